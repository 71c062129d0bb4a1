// ButtonWidget: a tappable widget whose target graphic is tinted by state.
#pragma once

#include <vector>

#include "host/core/Callback.h"
#include "host/scene/Component.h"
#include "host/scene/DrawList.h"
#include "host/widgets/EventSystem.h"

namespace host {

class ImageWidget;

// A tappable widget: a down and an up on it, with no drag begun between, is a click. Its target
// graphic is tinted by state. The pointer hooks are virtual so that the game's buttons can add
// to them; an override calls the base first.
class ButtonWidget : public Component, public PointerHandler {
  public:
    bool interactable = true;
    // None: the ImageWidget on the same node.
    ImageWidget* targetGraphic = nullptr;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Listeners run in the order they were added.
    void AddClickListener(const Callback<>& listener);
    // Removes the first listener equal to `listener`.
    void RemoveClickListener(const Callback<>& listener);
    void RemoveAllClickListeners() { clickListeners_.clear(); }
    std::size_t ClickListenerCount() const { return clickListeners_.size(); }
    // Runs the listeners as a tap would, if the button can be clicked now.
    void Click();
    // A press and release on its centre, hooks and all, as a finger's: the keyboard's press.
    void Tap();
    // Set while the keyboard's focus ring is around the button (the scene dump shows it).
    void SetFocusShown(bool shown) { focusShown_ = shown; }
    bool FocusShown() const { return focusShown_; }

    bool IsPressed() const { return pressed_; }
    bool IsHovered() const { return hovered_; }
    ImageWidget* TargetGraphic() const;

    // Drags pass on, to a list the button sits in.
    bool TakesDrags() const override { return false; }
    void Describe(Json& out) const override;

  protected:
    // Derived buttons extend these and call the base, so they exist even when empty.
    void OnCreated() override {}
    void OnDestroyed() override {}
    void OnFrame() override { RefreshTint(); }
    void OnDisabled() override;

    void OnPointerEnter(const PointerData& data) override;
    void OnPointerExit(const PointerData& data) override;
    void OnPointerDown(const PointerData& data) override;
    void OnPointerUp(const PointerData& data) override;
    void OnPointerClick(const PointerData& data) override;

    bool Clickable() const { return interactable && IsActiveAndEnabled(); }
    void RefreshTint();

  private:
    std::vector<Callback<>> clickListeners_;
    bool pressed_ = false;
    bool hovered_ = false;
    bool focusShown_ = false;
};

}  // namespace host
