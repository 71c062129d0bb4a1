// TextWidget: a text laid out in its node's rectangle; TextMeasurer, the font metrics.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/assets/Asset.h"
#include "host/scene/AlphaTarget.h"
#include "host/scene/Component.h"
#include "host/scene/Drawable.h"
#include "host/widgets/EventSystem.h"

namespace host {

// Font metrics. The host has no fonts of its own, so the default estimates; a backend that
// renders text sets a measurer that reads the real fonts.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Width of `utf8` set on one line. Estimate: CJK 1 em, space 0.3 em, others 0.55 em.
    virtual float Advance(const FontAsset* font, float size, const std::string& utf8) const;
    // Top of one line to the top of the next at line spacing 1. Estimate: 1.2 em.
    virtual float LineHeight(const FontAsset* font, float size) const;
};

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextLine {
    std::string text;
    float width = 0;
};

// A text in its node's rectangle: lines break at '\n' and, with `wrap`, between words (and
// between CJK characters) where the rectangle's width ends; a rectangle without width does not
// wrap. A word wider than the whole width breaks between its characters.
class TextWidget : public Component, public Drawable, public AlphaTarget, public TouchSurface {
  public:
    // None puts the estimate back.
    static void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);
    static const TextMeasurer& Measurer();
    // Pixels per canvas unit that texts are drawn at (the host sets it from the screen), so a
    // measurer that reads real fonts measures at the size the picture uses; a change lays every
    // text out again.
    static void SetDrawScale(float pixelsPerUnit);
    static float DrawScale();

    TextAlignment alignment = TextAlignment::UpperLeft;
    float lineSpacing = 1;  // a multiple of the line height between lines
    bool wrap = true;
    bool raycastTarget = false;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    const FontAsset* Font() const { return font_.get(); }
    void SetFont(std::shared_ptr<const FontAsset> font);
    // For templates: the font "Font/NAME" is loaded when the widget is created.
    void SetFontName(std::string name) { fontName_ = std::move(name); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    Color GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }

    // The lines as they are laid out in the rectangle's current width.
    std::vector<TextLine> Lines() const;
    float PreferredHeight() const;
    // The widest line before wrapping.
    float PreferredWidth() const;
    // Where the lines that show are drawn, in the node's own units: each as wide as measured,
    // placed in the node's rectangle by the alignment.
    std::vector<Rect> LineBoxes() const;

    float Alpha() const override { return color_.a; }
    void SetAlpha(float a) override { color_.a = a; }
    bool ReceivesTouches() const override { return raycastTarget; }
    void AppendDrawItems(DrawList& list, const DrawPlace& at) const override;
    void Describe(Json& out) const override;

  protected:
    void OnCreated() override;
    std::unique_ptr<Component> CloneSettings() const override;

  private:
    // The lines as last laid out and what they were laid out for: a frame lays the text out
    // again only when the text, its font, its size, its width or the measurer changed.
    struct Layout {
        bool valid = false;
        bool drawn = false;  // a draw list has pointed into these lines
        float maxWidth = 0;
        unsigned measurer = 0;  // which measurer and draw scale (see SetTextMeasurer)
        std::vector<TextLine> lines;
        float lineHeight = 0;
        std::string font;  // the font's file, or its family without one, as items name it
    };

    float LineHeight() const;
    float HeightOf(std::size_t lines, float lineHeight) const;
    std::vector<TextLine> LayOut(float maxWidth) const;
    bool LaidOutFor(float maxWidth) const;
    // For drawing: the items of a frame point into these lines.
    const Layout& LaidOut(float maxWidth) const;
    // Where line `i` of `layout` sits in the rectangle `r`.
    Rect LineBox(const Layout& layout, const Rect& r, std::size_t i) const;

    std::string text_;
    std::shared_ptr<const FontAsset> font_;
    std::string fontName_;
    float fontSize_ = 14;
    Color color_{0, 0, 0, 1};
    mutable Layout layout_;
};

}  // namespace host
