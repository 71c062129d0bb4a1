// KeyboardFocus: keys for players who would rather not touch: a focus ring over the controls,
// and KeyHandler, the hook for screens that play with keys of their own.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "host/core/Input.h"
#include "host/scene/DrawList.h"

namespace host {

class ButtonWidget;
class EventSystem;
class HostServices;
class Node;

// Implemented by components that take keys of their own (a board: choosing and placing
// pieces). The front-most live one that no other screen covers hears every key press first.
class KeyHandler {
  public:
    virtual ~KeyHandler() = default;
    // A key went down; true when it was used, so nothing else hears it (nor its release).
    virtual bool OnKeyDown(int code) = 0;
    // A finger or the mouse went down somewhere: keyboard play gives way to it.
    virtual void OnPointerInput() {}
    // The point that must not be covered by another screen for the handler to hear keys.
    virtual Vec2 KeyProbePoint() const = 0;
};

// Routes the frame's key presses: to the front-most uncovered KeyHandler when there is one, else
// to the focus: Tab and the arrow keys move it over the buttons a tap could reach now (active,
// interactable, in view and not covered by another screen), Enter and Space press the focused
// one as a tap would. A ring is drawn around the focus while the keyboard is in use; a touch hides
// it until the next key. Keys used here are taken out of the frame, so the screens' own key
// checks (the back key) do not hear them twice.
class KeyboardFocus {
  public:
    KeyboardFocus(HostServices& host, EventSystem& events);

    // Before the pointer events of the frame reach the widgets.
    void NotePointers(const std::vector<PointerEvent>& events);
    // Takes the used keys out of `keys`. `view` is the screen in canvas units: a control outside
    // it cannot take the focus.
    void Process(std::vector<KeyEvent>& keys, const Rect& view);
    // Appends the ring, drawn over everything else.
    void DrawRing(DrawList& list);

    // The focused control, when it can still take a press; none otherwise.
    ButtonWidget* Focused();
    bool RingShown() const { return ringShown_; }
    // A KeyHandler's own focus (a tray piece, a cell): the ring goes around `node` while the
    // keyboard is in use; none gives the ring back to the focused control.
    void SetRingTarget(const Node* node);

    // Whether `owner`'s screen is the front-most at `probe`: nothing there, or `owner` or one of
    // its descendants is what a tap would hit.
    bool Uncovered(const Node& owner, Vec2 probe) const;
    // The candidate whose centre lies nearest `from` in `direction` (a unit axis), favouring
    // those straight ahead; -1 when none lies that way.
    static int NearestToward(Vec2 from, Vec2 direction, const std::vector<Vec2>& centres);

  private:
    // The front-most live KeyHandler that no other screen covers: it has the keyboard.
    KeyHandler* Owner() const;
    bool Navigate(int code);
    std::vector<ButtonWidget*> Candidates() const;
    bool Reachable(const ButtonWidget& button) const;
    Node* RingNode();
    void MarkFocused(uint64_t id);

    HostServices& host_;
    EventSystem& events_;
    uint64_t focused_ = 0;     // node id of the focused control
    uint64_t ringTarget_ = 0;  // node id a KeyHandler put the ring on
    bool ringShown_ = false;
    Vec2 lastCentre_;  // where the focused control was when last seen reachable
    bool hadFocus_ = false;
    uint64_t marked_ = 0;      // node id of the button whose dump says it has the focus
    std::set<int> swallowed_;  // codes whose press was used: their release is taken too
    Rect view_;
};

}  // namespace host
