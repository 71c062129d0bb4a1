// Laying out text in lines (breaks at words and CJK characters), measuring it and drawing it.
#include "host/widgets/TextWidget.h"

#include <algorithm>
#include <cstdint>

#include "host/assets/ResourceLoader.h"
#include "host/core/Log.h"
#include "host/scene/HostServices.h"
#include "host/scene/WidgetSupport.h"

namespace host {

namespace {

constexpr float kFitSlack = 0.01f;  // rounding must not push a line that fits onto the next

// Built on first use, so it is ready even if a measurer is set during static initialisation.
std::shared_ptr<const TextMeasurer>& MeasurerSlot() {
    static std::shared_ptr<const TextMeasurer> slot;
    return slot;
}

// Counts the measurers and draw scales set, so a layout knows the one it was made with even when
// a new measurer takes the place of a freed one in memory.
unsigned& MeasurerGeneration() {
    static unsigned generation = 0;
    return generation;
}

float& DrawScaleSlot() {
    static float pixelsPerUnit = 1;
    return pixelsPerUnit;
}

// Decodes the code point at `i` and returns its length in bytes; a malformed byte counts as one
// character of its own, so broken input still lays out.
std::size_t DecodeAt(const std::string& s, std::size_t i, uint32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0 for one byte, 110 for two, 1110 for three,
    // 11110 for four. A stray continuation byte matches none of them and gets 0.
    std::size_t length = b < 0x80           ? 1
                         : (b >> 5) == 0x6  ? 2
                         : (b >> 4) == 0xE  ? 3
                         : (b >> 3) == 0x1E ? 4
                                            : 0;
    if (length == 0 || i + length > s.size()) {
        cp = 0xFFFD;
        return 1;
    }
    // The mask keeps the lead byte's payload, and each later byte adds six bits. For E3 80 81 the
    // length is 3 and the mask 0x0F, so cp goes 0x3, 0xC0, 0x3001.
    cp = length == 1 ? b : b & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 0x2) {
            cp = 0xFFFD;
            // Stepping one byte, not the whole length, lets a good character right after a broken
            // sequence still be decoded.
            return 1;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    return length;
}

// Ideographs, kana, hangul and full-width forms: a full em wide, and a line may break on either
// side of each.
bool IsCjk(uint32_t cp) {
    // The first range includes CJK punctuation from 0x3000 up, so those marks are also measured a
    // full em wide.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Closing punctuation of CJK text, which never begins a line: it stays with what comes before.
bool NoBreakBefore(uint32_t cp) {
    switch (cp) {
        case 0x3001:  // 、
        case 0x3002:  // 。
        case 0x3009:  // 〉
        case 0x300B:  // 》
        case 0x300D:  // 」
        case 0x300F:  // 』
        case 0x3011:  // 】
        case 0x3015:  // 〕
        case 0xFF01:  // ！
        case 0xFF09:  // ）
        case 0xFF0C:  // ，
        case 0xFF0E:  // ．
        case 0xFF1A:  // ：
        case 0xFF1B:  // ；
        case 0xFF1F:  // ？
            return true;
        default:
            return false;
    }
}

struct Token {
    std::string text;
    bool space = false;
};

// Runs of spaces, runs of other characters, and each CJK character alone (with the closing
// punctuation that follows it).
std::vector<Token> Tokenize(const std::string& s) {
    std::vector<Token> tokens;
    bool lastCjk = false;
    for (std::size_t i = 0; i < s.size();) {
        uint32_t cp = 0;
        const std::size_t n = DecodeAt(s, i, cp);
        // Only the ASCII space counts. An ideographic space (0x3000) falls under IsCjk and becomes
        // a token that is not dropped at a wrap.
        const bool space = cp == ' ';
        const bool cjk = IsCjk(cp);
        const bool glued = NoBreakBefore(cp) && !tokens.empty() && !tokens.back().space;
        // lastCjk closes a CJK token to whatever follows, closing punctuation aside. "你好。a b"
        // becomes 你, 好。, a, a space and b.
        if (!glued && (tokens.empty() || cjk || lastCjk || tokens.back().space != space)) {
            tokens.push_back({{}, space});
        }
        tokens.back().text.append(s, i, n);
        lastCjk = cjk;
        i += n;
    }
    return tokens;
}

}  // namespace

float TextMeasurer::Advance(const FontAsset*, float size, const std::string& utf8) const {
    float ems = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        uint32_t cp = 0;
        i += DecodeAt(utf8, i, cp);
        // The estimate ignores the font: "ab 你" is 0.55 + 0.55 + 0.3 + 1 = 2.4 ems, or 48 at size
        // 20.
        ems += cp == ' ' ? 0.3f : IsCjk(cp) ? 1.0f : 0.55f;
    }
    return ems * size;
}

float TextMeasurer::LineHeight(const FontAsset*, float size) const {
    return size * 1.2f;
}

void TextWidget::SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
    MeasurerSlot() = std::move(measurer);
    // Kept layouts are not visited; each one fails its generation check at its next use.
    ++MeasurerGeneration();
}

void TextWidget::SetDrawScale(float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0) || pixelsPerUnit == DrawScaleSlot()) return;
    DrawScaleSlot() = pixelsPerUnit;
    ++MeasurerGeneration();
}

float TextWidget::DrawScale() {
    return DrawScaleSlot();
}

void TextWidget::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    layout_.valid = false;
}

void TextWidget::SetFont(std::shared_ptr<const FontAsset> font) {
    font_ = std::move(font);
    layout_.valid = false;
}

void TextWidget::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    layout_.valid = false;
}

// Don't hold the reference across SetTextMeasurer, which may free the measurer behind it.
const TextMeasurer& TextWidget::Measurer() {
    static const TextMeasurer estimate;
    return MeasurerSlot() ? *MeasurerSlot() : estimate;
}

void TextWidget::OnCreated() {
    if (fontName_.empty() || font_) return;
    auto asset = GetServices().Resources().Load("Font/" + fontName_, AssetKind::Font);
    // Going through SetFont also drops any layout made without the font.
    SetFont(std::dynamic_pointer_cast<const FontAsset>(asset));
    if (!font_) {
        GetServices().GetLog().Error(
            "TextWidget on " + GetNode().Path() + ": no font \"" + fontName_ + "\"", "UI");
    }
}

// The kept layout is left out, so a clone lays out for itself when first drawn.
std::unique_ptr<Component> TextWidget::CloneSettings() const {
    auto copy = std::make_unique<TextWidget>();
    copy->alignment = alignment;
    copy->lineSpacing = lineSpacing;
    copy->wrap = wrap;
    copy->raycastTarget = raycastTarget;
    copy->text_ = text_;
    copy->font_ = font_;
    copy->fontName_ = fontName_;
    copy->fontSize_ = fontSize_;
    copy->color_ = color_;
    return copy;
}

float TextWidget::LineHeight() const {
    return Measurer().LineHeight(font_.get(), fontSize_);
}

float TextWidget::HeightOf(std::size_t lines, float lineHeight) const {
    if (lines == 0) return 0;
    // The first line takes its full height and later ones add a spaced step: three lines of 24 at
    // spacing 1.5 make 24 * (1 + 2 * 1.5) = 96.
    return lineHeight * (1 + static_cast<float>(lines - 1) * lineSpacing);
}

std::vector<TextLine> TextWidget::LayOut(float maxWidth) const {
    std::vector<TextLine> out;
    if (text_.empty()) return out;
    const TextMeasurer& m = Measurer();
    const auto measure = [&](const std::string& s) { return m.Advance(font_.get(), fontSize_, s); };
    const auto fits = [&](const std::string& s) { return measure(s) <= maxWidth + kFitSlack; };
    std::size_t start = 0;
    while (start <= text_.size()) {
        std::size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        std::string paragraph = text_.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        start = end + 1;
        if (maxWidth <= 0) {
            out.push_back({paragraph, measure(paragraph)});
            continue;
        }
        const std::size_t firstLine = out.size();
        std::string line, spaces;
        std::string tried;  // the line with the next word, measured in one buffer kept for all
        const auto flush = [&] {
            out.push_back({line, measure(line)});
            line.clear();
            spaces.clear();
        };
        for (const Token& t : Tokenize(paragraph)) {
            if (t.space) {
                // Leading spaces indent the paragraph; those at a wrap vanish.
                if (line.empty() && out.size() == firstLine) {
                    line = t.text;
                } else if (!line.empty()) {
                    spaces += t.text;
                }
                continue;
            }
            tried.assign(line).append(spaces).append(t.text);
            if (fits(tried)) {
                line.swap(tried);
                spaces.clear();
                continue;
            }
            if (!line.empty()) flush();
            if (fits(t.text)) {
                line = t.text;
                continue;
            }
            for (std::size_t i = 0; i < t.text.size();) {
                uint32_t cp = 0;
                const std::string ch = t.text.substr(i, DecodeAt(t.text, i, cp));
                i += ch.size();
                if (!line.empty() && !fits(line + ch)) flush();
                line += ch;
            }
        }
        flush();
    }
    return out;
}

bool TextWidget::LaidOutFor(float maxWidth) const {
    return layout_.valid && layout_.maxWidth == maxWidth &&
           layout_.measurer == MeasurerGeneration();
}

const TextWidget::Layout& TextWidget::LaidOut(float maxWidth) const {
    if (LaidOutFor(maxWidth)) return layout_;
    layout_.lines = LayOut(maxWidth);
    layout_.maxWidth = maxWidth;
    layout_.measurer = MeasurerGeneration();
    layout_.lineHeight = LineHeight();
    layout_.font.clear();
    if (font_) {
        layout_.font = font_->File().empty() ? font_->Family() : font_->File().generic_string();
    }
    layout_.valid = true;
    return layout_;
}

std::vector<TextLine> TextWidget::Lines() const {
    // Once drawn, only drawing lays out into the kept layout, so the lines of the frame's items
    // stay put. Before, no item points into it, and a text fitted before it is first shown (as a
    // screen's are when it opens) keeps that layout for its draw.
    const float maxWidth = wrap ? GetNode().RectSize().x : 0;
    if (LaidOutFor(maxWidth)) return layout_.lines;
    return layout_.drawn ? LayOut(maxWidth) : LaidOut(maxWidth).lines;
}

float TextWidget::PreferredHeight() const {
    // Counted without copying the lines: a text fitted every frame asks each frame.
    const float maxWidth = wrap ? GetNode().RectSize().x : 0;
    if (LaidOutFor(maxWidth)) return HeightOf(layout_.lines.size(), LineHeight());
    const std::size_t lines =
        layout_.drawn ? LayOut(maxWidth).size() : LaidOut(maxWidth).lines.size();
    return HeightOf(lines, LineHeight());
}

float TextWidget::PreferredWidth() const {
    float widest = 0;
    // Width 0 turns wrapping off, so this is the widest paragraph whatever `wrap` says, and the
    // kept layout is left alone.
    for (const TextLine& line : LayOut(0)) widest = std::max(widest, line.width);
    return widest;
}

Rect TextWidget::LineBox(const Layout& layout, const Rect& r, std::size_t i) const {
    const float lineHeight = layout.lineHeight;
    const float block = HeightOf(layout.lines.size(), lineHeight);
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const float top = row == 0 ? r.max.y : row == 1 ? r.Center().y + block * 0.5f : r.min.y + block;
    const float w = layout.lines[i].width;
    const float left = column == 0 ? r.min.x : column == 1 ? r.Center().x - w * 0.5f : r.max.x - w;
    const float lineTop = top - static_cast<float>(i) * lineHeight * lineSpacing;
    return {{left, lineTop - lineHeight}, {left + w, lineTop}};
}

std::vector<Rect> TextWidget::LineBoxes() const {
    const Rect r = GetNode().LocalRect();
    const Layout& layout = LaidOut(wrap ? r.Size().x : 0);
    std::vector<Rect> boxes;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (!layout.lines[i].text.empty()) boxes.push_back(LineBox(layout, r, i));
    }
    return boxes;
}

void TextWidget::AppendDrawItems(DrawList& list, const DrawPlace& at) const {
    const Layout& layout = LaidOut(wrap ? at.node.size.x : 0);
    layout_.drawn = true;
    Color color = color_;
    color.a *= at.alpha;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (layout.lines[i].text.empty()) continue;
        DrawItem& item = list.items.emplace_back();
        item.kind = DrawItem::Kind::Text;
        item.transform = at.node.world;
        item.rect = LineBox(layout, at.node.rect, i);
        item.color = color;
        item.text = layout.lines[i].text;
        item.font = layout.font;
        item.fontSize = fontSize_;
    }
}

void TextWidget::Describe(Json& out) const {
    out.Set("text", text_);
    if (font_) {
        // Reports the loaded font's family, or the requested name marked as missing when no font
        // is held.
        out.Set("font", font_->Family());
    } else if (!fontName_.empty()) {
        out.Set("font", fontName_ + " (missing)");
    }
    out.Set("fontSize", RoundedJson(fontSize_));
    out.Set("color", ColorHex(color_));
}

}  // namespace host
