// A toggle's on state, its value listeners and its checkmark (ToggleWidget.h).
#include "host/widgets/ToggleWidget.h"

#include <algorithm>

#include "host/data/Json.h"
#include "host/scene/Node.h"

namespace host {

// Keeps an on state, the checkmark node's visibility and the value listeners in step. Clicks flip
// the state through SetIsOn, which stores it, updates the checkmark and only then calls the
// listeners, so they see the finished change. Creation applies the initial state to the checkmark
// without notifying.
void ToggleWidget::OnCreated() {
    ButtonWidget::OnCreated();
    ShowCheckmark();
}

void ToggleWidget::SetIsOn(bool on, bool notify) {
    // Setting the current value again notifies nobody.
    if (isOn_ == on) return;
    isOn_ = on;
    ShowCheckmark();
    if (!notify) return;
    // Copied so that a listener may add or remove listeners while running.
    const std::vector<Callback<bool>> listeners = valueListeners_;
    for (const Callback<bool>& listener : listeners) listener(on);
}

void ToggleWidget::AddValueChangedListener(const Callback<bool>& listener) {
    valueListeners_.push_back(listener);
}

void ToggleWidget::RemoveValueChangedListener(const Callback<bool>& listener) {
    auto it = std::find(valueListeners_.begin(), valueListeners_.end(), listener);
    if (it != valueListeners_.end()) valueListeners_.erase(it);
}

void ToggleWidget::OnPointerClick(const PointerData& data) {
    if (Clickable()) SetIsOn(!isOn_);
    ButtonWidget::OnPointerClick(data);
}

void ToggleWidget::ShowCheckmark() {
    if (checkmark) checkmark->SetActive(isOn_);
}

void ToggleWidget::Describe(Json& out) const {
    ButtonWidget::Describe(out);
    out.Set("isOn", isOn_);
}

}  // namespace host
