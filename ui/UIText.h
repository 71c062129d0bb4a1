// UIText: a text with a grey state, for disabled captions.
#pragma once

#include "host/scene/DrawList.h"
#include "host/widgets/TextOutline.h"
#include "host/widgets/TextWidget.h"

struct TextColor {
    host::Color Normal;
    host::Color Gray;
};

// A text with a grey state (for disabled captions).
class UIText : public host::TextWidget {
  public:
    host::Color colorGray{0.5f, 0.5f, 0.5f, 1};  // template field "colorGray"

    host::Color colorNormal() const { return GetColor(); }
    void SetColorNormal(const host::Color& c) { SetColor(c); }
    void SetGray(bool isGray);
    bool HasOutline() const { return _hasOutline; }

  protected:
    void OnCreated() override;

  private:
    // Set in OnCreated; outLine is used only when this is true, as the node may have no outline.
    bool _hasOutline = false;
    host::TextOutline* outLine = nullptr;
    TextColor outlineColor;
};
