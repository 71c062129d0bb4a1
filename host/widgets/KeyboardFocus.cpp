// Routing key presses to a KeyHandler or the focus, and drawing the ring (KeyboardFocus.h).
#include "host/widgets/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "host/core/StableSort.h"
#include "host/scene/Component.h"
#include "host/scene/HostServices.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "host/widgets/ButtonWidget.h"
#include "host/widgets/EventSystem.h"

namespace host {

namespace {

// Offers each key press to the front-most uncovered KeyHandler or, when there is none, uses it to
// move or press a button focus, and draws four bars as a ring around the result. Used keys leave
// the frame's list together with their releases. Nodes are remembered by id and looked up again at
// each use, so one that has gone is noticed. Process must have stored the view before a button can
// count as reachable, and what a hit test finds at a button's centre decides the rest.
constexpr float kRingGap = 6;    // canvas units between a control and its ring
constexpr float kRingWidth = 5;  // the ring's stroke
constexpr Color kRingColor{1.0f, 0.84f, 0.2f, 1};

bool IsNavigationKey(int code) {
    // The range test needs the four arrow codes to be contiguous, with left lowest and down
    // highest.
    return code == kKeyTab || (code >= kKeyLeft && code <= kKeyDown);
}

Vec2 DirectionOf(int code) {
    switch (code) {
        case kKeyLeft:
            return {-1, 0};
        case kKeyRight:
            return {1, 0};
        case kKeyUp:
            return {0, 1};
        default:
            return {0, -1};
    }
}

// Reading order: top row first (y up), then left to right; centres within half a row count as
// one row.
bool ReadsBefore(Vec2 a, Vec2 b) {
    if (std::fabs(a.y - b.y) > 20) return a.y > b.y;
    return a.x < b.x;
}

bool Inside(const Node& node, const Node& owner) {
    for (const Node* n = &node; n; n = n->Parent()) {
        if (n == &owner) return true;
    }
    return false;
}

}  // namespace

KeyboardFocus::KeyboardFocus(HostServices& host, EventSystem& events)
    : host_(host), events_(events) {}

// Only a press hides the ring; moves and releases leave it alone. The focused id is kept, so the
// next key carries on from the same control.
void KeyboardFocus::NotePointers(const std::vector<PointerEvent>& events) {
    const bool pressed = std::any_of(events.begin(), events.end(), [](const PointerEvent& e) {
        return e.kind == PointerEvent::Kind::Down;
    });
    if (!pressed) return;
    ringShown_ = false;
    Scene& scene = host_.GetScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        for (KeyHandler* handler : scene.RootAt(i)->GetComponentsInChildren<KeyHandler>()) {
            handler->OnPointerInput();
        }
    }
}

void KeyboardFocus::Process(std::vector<KeyEvent>& keys, const Rect& view) {
    view_ = view;
    std::vector<KeyEvent> kept;
    for (const KeyEvent& key : keys) {
        if (!key.down) {
            // A release is dropped exactly when its press was used here; erasing the code also
            // readies it for the next press.
            if (!swallowed_.erase(key.code)) kept.push_back(key);
            continue;
        }
        // Looked up anew for each key, since handling the previous one may have changed which
        // screen is in front. While an owner exists Navigate is not tried, even if the owner
        // declines the key.
        KeyHandler* owner = Owner();
        if (owner ? owner->OnKeyDown(key.code) : Navigate(key.code)) {
            // Set after the key is handled, because Navigate reads the earlier value to tell
            // whether the ring was already visible.
            ringShown_ = true;
            swallowed_.insert(key.code);
        } else {
            kept.push_back(key);
        }
    }
    keys.swap(kept);
}

KeyHandler* KeyboardFocus::Owner() const {
    Scene& scene = host_.GetScene();
    std::vector<KeyHandler*> handlers;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        for (KeyHandler* h : scene.RootAt(i)->GetComponentsInChildren<KeyHandler>()) {
            handlers.push_back(h);
        }
    }
    // The last in tree order is drawn in front.
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
        // KeyHandler does not derive from Component, so the cast crosses to the other base; a
        // handler that is not a component is passed over.
        auto* component = dynamic_cast<Component*>(*it);
        if (!component || !component->IsActiveAndEnabled()) continue;
        if (!Uncovered(component->GetNode(), (*it)->KeyProbePoint())) continue;
        return *it;
    }
    return nullptr;
}

// Returns whether the key was used. With no reachable button it returns false, leaving Tab, Enter
// and the arrows to whoever reads the frame's keys next.
bool KeyboardFocus::Navigate(int code) {
    const bool press = code == kKeyEnter || code == kKeySpace;
    if (!press && !IsNavigationKey(code)) return false;
    std::vector<ButtonWidget*> candidates = Candidates();
    if (candidates.empty()) return false;
    ButtonWidget* current = Focused();
    if (!current) {
        // The first key only shows where the focus is: on the control nearest the one that had
        // it (greyed out, or under a dialog now), else the first in reading order.
        std::size_t pick = 0;
        float best = -1;
        // Without an earlier focus the loop is skipped and pick stays 0, the first in reading
        // order. Squared distances are enough for comparing, and a tie keeps the earlier
        // candidate.
        for (std::size_t i = 0; hadFocus_ && i < candidates.size(); ++i) {
            const Vec2 d = candidates[i]->GetNode().WorldRect().Center() - lastCentre_;
            const float distance = d.x * d.x + d.y * d.y;
            if (best < 0 || distance < best) best = distance, pick = i;
        }
        focused_ = candidates[pick]->GetNode().Id();
        return true;
    }
    if (press) {
        // After a touch has hidden the ring, the first Enter or Space only brings it back; the
        // next one taps. This keeps a player from pressing a control they cannot see is focused.
        if (ringShown_) {
            current->Tap();
        }
        return true;
    }
    const auto at = std::find(candidates.begin(), candidates.end(), current);
    if (code == kKeyTab) {
        // Wraps round: with 4 candidates, index 3 goes on to (3 + 1) % 4 = 0.
        const std::size_t next =
            (static_cast<std::size_t>(at - candidates.begin()) + 1) % candidates.size();
        focused_ = candidates[next]->GetNode().Id();
        return true;
    }
    std::vector<Vec2> centres;
    for (ButtonWidget* b : candidates) centres.push_back(b->GetNode().WorldRect().Center());
    // The current button is among the centres too, but lies 0 ahead of itself, so NearestToward
    // skips it.
    const int next =
        NearestToward(current->GetNode().WorldRect().Center(), DirectionOf(code), centres);
    if (next >= 0) focused_ = candidates[static_cast<std::size_t>(next)]->GetNode().Id();
    return true;  // at the edge the focus stays, and the key is still spent on it
}

// Splits each offset into its distance along the direction and its distance off to the side, which
// counts double. Going right from (0, 0), a centre at (100, 0) scores 100 and one at (60, 30)
// scores 60 + 2 * 30 = 120, so the farther but straighter one wins. Equal scores keep the lower
// index.
int KeyboardFocus::NearestToward(Vec2 from, Vec2 direction, const std::vector<Vec2>& centres) {
    int best = -1;
    float bestScore = 0;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const Vec2 v = centres[i] - from;
        const float ahead = v.x * direction.x + v.y * direction.y;
        // Drops what lies behind or level with the start, including the start itself.
        if (ahead < 1) continue;
        const float aside = std::fabs(v.x * direction.y - v.y * direction.x);
        const float score = ahead + 2 * aside;
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

std::vector<ButtonWidget*> KeyboardFocus::Candidates() const {
    std::vector<ButtonWidget*> found;
    Scene& scene = host_.GetScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        for (ButtonWidget* b : scene.RootAt(i)->GetComponentsInChildren<ButtonWidget>()) {
            if (Reachable(*b)) found.push_back(b);
        }
    }
    StableSort(found, [](ButtonWidget* a, ButtonWidget* b) {
        return ReadsBefore(a->GetNode().WorldRect().Center(), b->GetNode().WorldRect().Center());
    });
    return found;
}

// Uses the view from the latest Process call, so calls made between frames judge by that
// rectangle.
bool KeyboardFocus::Reachable(const ButtonWidget& button) const {
    if (!button.interactable || !button.IsActiveAndEnabled() || button.IsDestroyed()) return false;
    const Rect rect = button.GetNode().WorldRect();
    const Vec2 centre = rect.Center();
    if (rect.Size().x <= 0 || rect.Size().y <= 0 || !view_.Contains(centre)) return false;
    // Only what a tap on its centre would reach: not under a dialog, not clipped away.
    Node* hit = events_.HitTest(centre);
    // HandlerFor climbs from the hit node, so a hit on a label inside the button still counts as
    // long as no nearer handler takes it.
    return hit && EventSystem::HandlerFor(hit) == &button;
}

// An unreachable button yields null but keeps its id, so it regains the focus if it becomes
// reachable before a key picks another. The centre is saved only while it is reachable, which
// gives Navigate the last good place to search from.
ButtonWidget* KeyboardFocus::Focused() {
    if (!focused_) return nullptr;
    Node* node = host_.GetScene().FindById(focused_);
    ButtonWidget* button = node ? node->GetComponent<ButtonWidget>() : nullptr;
    if (!button || !Reachable(*button)) return nullptr;
    lastCentre_ = button->GetNode().WorldRect().Center();
    hadFocus_ = true;
    return button;
}

void KeyboardFocus::SetRingTarget(const Node* node) {
    ringTarget_ = node ? node->Id() : 0;
}

bool KeyboardFocus::Uncovered(const Node& owner, Vec2 probe) const {
    Node* hit = events_.HitTest(probe);
    return !hit || Inside(*hit, owner);
}

Node* KeyboardFocus::RingNode() {
    if (!ringShown_) return nullptr;
    if (ringTarget_) {
        // The handler's target counts only while it is active and some handler owns the keyboard;
        // otherwise the ring falls back to the focused button.
        Node* target = host_.GetScene().FindById(ringTarget_);
        if (target && target->ActiveInHierarchy() && Owner()) return target;
    }
    ButtonWidget* focused = Focused();
    return focused ? &focused->GetNode() : nullptr;
}

// Clears the old button's mark before setting the new one, so at most one is marked through here.
// Id 0 just clears.
void KeyboardFocus::MarkFocused(uint64_t id) {
    if (id == marked_) return;
    if (Node* old = marked_ ? host_.GetScene().FindById(marked_) : nullptr) {
        if (ButtonWidget* b = old->GetComponent<ButtonWidget>()) b->SetFocusShown(false);
    }
    marked_ = id;
    if (Node* now = id ? host_.GetScene().FindById(id) : nullptr) {
        if (ButtonWidget* b = now->GetComponent<ButtonWidget>()) b->SetFocusShown(true);
    }
}

void KeyboardFocus::DrawRing(DrawList& list) {
    Node* node = RingNode();
    // Comes before the early return so that hiding the ring also clears the mark.
    MarkFocused(node && !ringTarget_ ? node->Id() : 0);
    if (!node) return;
    Rect r = node->WorldRect();
    r.min = r.min - Vec2{kRingGap, kRingGap};
    r.max = r.max + Vec2{kRingGap, kRingGap};
    const float w = kRingWidth;
    // The top and bottom bars take the corners, so the bars do not overlap. For a node spanning
    // 0..100 by 0..40, r is -6..106 by -6..46: the top bar covers x -11..111, y 46..51, and the
    // left one x -11..-6, y -6..46.
    const Rect sides[] = {
        {{r.min.x - w, r.max.y}, {r.max.x + w, r.max.y + w}},  // top
        {{r.min.x - w, r.min.y - w}, {r.max.x + w, r.min.y}},  // bottom
        {{r.min.x - w, r.min.y}, {r.min.x, r.max.y}},          // left
        {{r.max.x, r.min.y}, {r.max.x + w, r.max.y}},          // right
    };
    for (const Rect& side : sides) {
        DrawItem item;
        item.rect = side;
        item.color = kRingColor;
        list.items.push_back(item);
    }
}

}  // namespace host
