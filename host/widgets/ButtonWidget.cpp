// A button's click listeners, its pointer hooks and its state tint (ButtonWidget.h).
#include "host/widgets/ButtonWidget.h"

#include <algorithm>

#include "host/scene/Node.h"
#include "host/widgets/ImageWidget.h"

namespace host {

// Keeps a button's pressed and hovered flags from its pointer hooks, turns them into a tint and
// runs the click listeners. Enter, exit, down and up each change one flag and call RefreshTint;
// OnPointerClick goes to Click, where Clickable decides whether listeners run. Tap drives the same
// hooks without a pointer.
void ButtonWidget::AddClickListener(const Callback<>& listener) {
    clickListeners_.push_back(listener);
}

void ButtonWidget::RemoveClickListener(const Callback<>& listener) {
    auto it = std::find(clickListeners_.begin(), clickListeners_.end(), listener);
    if (it != clickListeners_.end()) clickListeners_.erase(it);
}

void ButtonWidget::Click() {
    if (!Clickable()) return;
    // A listener may add or remove listeners, or destroy the button.
    const std::vector<Callback<>> listeners = clickListeners_;
    // The copy fixes who is called: a listener removed during the loop still runs this time, and
    // one added waits for the next click.
    for (const Callback<>& listener : listeners) listener();
}

void ButtonWidget::Tap() {
    PointerData data;
    data.pointerId = -1;
    data.world = data.pressWorld = GetNode().WorldRect().Center();
    data.pressed = &GetNode();
    OnPointerDown(data);
    OnPointerUp(data);
    OnPointerClick(data);
}

ImageWidget* ButtonWidget::TargetGraphic() const {
    return targetGraphic ? targetGraphic : GetNode().GetComponent<ImageWidget>();
}

void ButtonWidget::RefreshTint() {
    ImageWidget* graphic = TargetGraphic();
    if (!graphic) return;
    // Disabled wins over a press. The pressed colour needs both flags, so sliding off a held
    // button shows the normal colour and sliding back shows the pressed one again.
    if (!interactable) {
        graphic->SetTint(disabledColor);
    } else if (pressed_ && hovered_) {
        graphic->SetTint(pressedColor);
    } else {
        graphic->SetTint(normalColor);
    }
}

void ButtonWidget::OnDisabled() {
    // The event system does not deliver to inactive components, so the up or exit may never come;
    // without this the button would return still looking pressed.
    pressed_ = hovered_ = false;
    RefreshTint();
}

void ButtonWidget::OnPointerEnter(const PointerData&) {
    hovered_ = true;
    RefreshTint();
}

void ButtonWidget::OnPointerExit(const PointerData&) {
    hovered_ = false;
    RefreshTint();
}

void ButtonWidget::OnPointerDown(const PointerData&) {
    pressed_ = interactable;
    RefreshTint();
}

void ButtonWidget::OnPointerUp(const PointerData&) {
    pressed_ = false;
    RefreshTint();
}

void ButtonWidget::OnPointerClick(const PointerData&) {
    Click();
}

void ButtonWidget::Describe(Json& out) const {
    if (!interactable) out.Set("interactable", false);
    if (pressed_) out.Set("pressed", true);
    if (focusShown_) out.Set("focused", true);
}

}  // namespace host
