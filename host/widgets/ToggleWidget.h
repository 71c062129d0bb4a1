// ToggleWidget: a button that flips on or off with each click.
#pragma once

#include <vector>

#include "host/widgets/ButtonWidget.h"

namespace host {

// A button that flips on or off with each click; its checkmark node shows while it is on.
class ToggleWidget : public ButtonWidget {
  public:
    Node* checkmark = nullptr;

    bool IsOn() const { return isOn_; }
    // Listeners hear the new value when it changes, unless `notify` is false.
    void SetIsOn(bool on, bool notify = true);

    void AddValueChangedListener(const Callback<bool>& listener);
    void RemoveValueChangedListener(const Callback<bool>& listener);

    void Describe(Json& out) const override;

  protected:
    void OnCreated() override;
    void OnPointerClick(const PointerData& data) override;

  private:
    void ShowCheckmark();

    bool isOn_ = false;
    std::vector<Callback<bool>> valueListeners_;
};

}  // namespace host
