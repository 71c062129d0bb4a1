// Making the debug overlays' text boxes under "/UIRoot" (DebugLabel.h).
#include "frame/DebugLabel.h"

#include "frame/ResourceManager.h"
#include "host/runtime/Host.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"

host::Node* MakeDebugLabel(host::Host& h, const std::string& name, host::Vec2 anchor,
                           host::Vec2 size) {
    host::Node* uiRoot = h.GetScene().Find("/UIRoot");
    // Without the UI root there is no box; callers must be ready for null.
    if (!uiRoot) return nullptr;
    host::Node* label = uiRoot->CreateChild(name);
    label->SetAnchors(anchor, anchor);
    // With both anchors and the pivot on one point, the box keeps its size and sits inside that
    // corner: {1, 1} is the top right.
    label->SetPivot(anchor);
    label->SetSizeDelta(size);
    auto& back = label->AddComponent<host::ImageWidget>();
    back.SetColor({0, 0, 0, 0.6f});
    // Keeps the panel from catching clicks meant for what lies beneath it.
    back.raycastTarget = false;
    host::Node* textNode = label->CreateChild("Text");
    textNode->SetAnchors({0, 0}, {1, 1});
    // Relative to the stretched anchors: a 250 by 130 box leaves 242 by 122 for the text.
    textNode->SetSizeDelta({-8, -8});
    auto& text = textNode->AddComponent<host::TextWidget>();
    if (auto* resources = ResourceManager::Instance()) text.SetFont(resources->LoadFont("mljxx"));
    text.SetFontSize(16);
    text.SetColor({1, 1, 1, 1});
    return label;
}

host::TextWidget* DebugLabelText(host::Node& label) {
    // The name must match the child made in MakeDebugLabel.
    host::Node* text = label.Find("Text");
    return text ? text->GetComponent<host::TextWidget>() : nullptr;
}
