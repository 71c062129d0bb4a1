// The step pictures of the "How to play" screen as timed sequences of tweens (HowToPlayDemos.h).
#include "ui/HowToPlayDemos.h"

#include <string>

#include "host/motion/Tween.h"
#include "host/runtime/Host.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "ui/RingsPicture.h"

namespace HowToPlayDemos {

namespace {

using host::Node;
using host::NodeProperty;
using host::Vec2;

// Each picture is a row of three cells over a tray; these are their places in the picture.
constexpr float kCellY = 45, kTrayY = -85, kCellStep = 104;
constexpr float kNearCell = 60;  // a piece held under a cell, not yet over it
constexpr float kMove = 0.5f;    // a piece carried to a cell, slower than a finger to be followed
constexpr float kReturn = 0.2f;  // a piece that does not fit going back to the tray
constexpr float kBreak = 0.4f;   // rings fading away, as on the board

Vec2 CellPlace(int column) {
    return {kCellStep * static_cast<float>(column - 1), kCellY};
}

struct Rings {
    int small = 0, middle = 0, big = 0;
};

// The nodes of one picture, found by the names the template gives them.
class Picture {
  public:
    explicit Picture(Node& step) : picture_(step.FindChild("Picture")) {}

    Node* Find(const std::string& name) const {
        return picture_ ? picture_->FindChild(name) : nullptr;
    }
    void SetRings(const std::string& name, Rings rings) const {
        Node* node = Find(name);
        RingsPicture* picture = node ? node->GetComponent<RingsPicture>() : nullptr;
        if (!picture) return;
        picture->small = rings.small;
        picture->middle = rings.middle;
        picture->big = rings.big;
        picture->Refresh();
    }
    // A piece back in the tray at `x`, on show.
    void PlacePiece(const std::string& name, float x, Rings rings) const {
        Node* node = Find(name);
        if (!node) return;
        node->SetActive(true);
        node->SetAnchoredPosition({x, kTrayY});
        SetRings(name, rings);
    }
    void SetText(const std::string& name, const std::string& text) const {
        Node* node = Find(name);
        auto* widget = node ? node->GetComponent<host::TextWidget>() : nullptr;
        if (widget) widget->SetText(text);
    }
    void Show(const std::string& name, bool on) const {
        if (Node* node = Find(name)) node->SetActive(on);
    }

  private:
    Node* picture_;
};

host::TweenEngine& Tweens() {
    return host::Host::Current().Tweens();
}

// A tween of a node that is missing is one that has ended.
host::TweenHandle Glide(Node* node, Vec2 to, float seconds) {
    if (!node) return {};
    return Tweens().Animate(*node, NodeProperty::AnchoredPosition, to, seconds);
}

// The little shake of a piece a cell cannot take.
host::TweenHandle Shake(Node* node) {
    if (!node) return {};
    return Tweens().ShakePosition(*node, 0.3f, 8.0f);
}

host::WaitWhile Over(host::TweenHandle tween) {
    return host::WaitWhile{[tween] { return tween.IsRunning(); }};
}

// Slots as bits, for the rings that clear.
constexpr int kSmall = 1, kMiddle = 2, kBig = 4, kWholeCell = kSmall | kMiddle | kBig;

// The rings of the given slots of a cell fade away, as a cell's rings do on the board.
host::TweenHandle Break(const Picture& picture, const std::string& cell, int slots) {
    Node* node = picture.Find(cell);
    host::TweenHandle last;
    for (int slot = 0; slot < 3; ++slot) {
        Node* ring = node ? node->FindChild("Index" + std::to_string(slot + 1)) : nullptr;
        auto* image = ring ? ring->GetComponent<host::ImageWidget>() : nullptr;
        if (!image || !(slots & (1 << slot))) continue;
        last = Tweens().AnimateAlpha(*image, 0, kBreak).WithEase(host::EaseKind::InCirc);
    }
    return last;
}

// A score or combo label that pops in with `text`.
host::TweenHandle Pop(const Picture& picture, const std::string& name, const std::string& text) {
    Node* node = picture.Find(name);
    if (!node) return {};
    picture.SetText(name, text);
    node->SetActive(true);
    node->SetScale({0.2f, 0.2f});
    return Tweens()
        .Animate(*node, NodeProperty::Scale, Vec2{1, 1}, 0.25f)
        .WithEase(host::EaseKind::OutBack);
}

// A piece goes to a cell whose slots are taken and comes back, then into one with free slots.
host::Sequence DragOntoAFreeCell(Node& step) {
    const Picture p(step);
    for (;;) {
        p.SetRings("Cell0", {0, 0, 4});
        p.SetRings("Cell1", {1, 0, 0});
        p.SetRings("Cell2", {});
        p.PlacePiece("Piece", 0, {3, 2, 0});
        co_await host::WaitSeconds{0.6f};
        // Short of the middle cell, so that its small ring stays in view: the piece's small
        // ring has no room there, and it shakes and goes back.
        co_await Over(Glide(p.Find("Piece"), CellPlace(1) - Vec2{0, kNearCell}, kMove));
        co_await Over(Shake(p.Find("Piece")));
        co_await Over(Glide(p.Find("Piece"), {0, kTrayY}, kReturn));
        co_await host::WaitSeconds{0.4f};
        co_await Over(Glide(p.Find("Piece"), CellPlace(0), kMove));
        p.Show("Piece", false);
        p.SetRings("Cell0", {3, 2, 4});
        co_await host::WaitSeconds{1.6f};
    }
}

// A middle ring completes a cell of one colour, which clears.
host::Sequence FullCellClears(Node& step) {
    const Picture p(step);
    for (;;) {
        p.SetRings("Cell0", {0, 0, 2});
        p.SetRings("Cell1", {1, 0, 1});
        p.SetRings("Cell2", {4, 0, 0});
        p.PlacePiece("Piece", 0, {0, 1, 0});
        p.Show("ScoreTxt", false);
        co_await host::WaitSeconds{0.6f};
        co_await Over(Glide(p.Find("Piece"), CellPlace(1), kMove));
        p.Show("Piece", false);
        p.SetRings("Cell1", {1, 1, 1});
        co_await host::WaitSeconds{0.3f};
        co_await Over(Break(p, "Cell1", kWholeCell));
        p.SetRings("Cell1", {});
        co_await Over(Pop(p, "ScoreTxt", "+3"));
        co_await host::WaitSeconds{1.4f};
    }
}

// A small red ring puts red in all three cells of the row, and the red rings clear.
host::Sequence LineClears(Node& step) {
    const Picture p(step);
    for (;;) {
        p.SetRings("Cell0", {2, 0, 1});
        p.SetRings("Cell1", {});
        p.SetRings("Cell2", {0, 1, 0});
        p.PlacePiece("Piece", 0, {1, 0, 0});
        p.Show("ScoreTxt", false);
        co_await host::WaitSeconds{0.6f};
        co_await Over(Glide(p.Find("Piece"), CellPlace(1), kMove));
        p.Show("Piece", false);
        p.SetRings("Cell1", {1, 0, 0});
        co_await host::WaitSeconds{0.3f};
        Break(p, "Cell0", kBig);
        Break(p, "Cell1", kSmall);
        co_await Over(Break(p, "Cell2", kMiddle));
        p.SetRings("Cell0", {2, 0, 0});
        p.SetRings("Cell1", {});
        p.SetRings("Cell2", {});
        co_await Over(Pop(p, "ScoreTxt", "+3"));
        co_await host::WaitSeconds{1.4f};
    }
}

// Two clearing moves in a row: a line at combo 1 (three rings, +3, combo 2), then a full cell
// at combo 2 (three rings, +6, combo 3).
host::Sequence ComboGrows(Node& step) {
    const Picture p(step);
    for (;;) {
        p.SetRings("Cell0", {0, 0, 1});
        p.SetRings("Cell1", {});
        p.SetRings("Cell2", {2, 1, 2});
        p.PlacePiece("Piece", -60, {1, 0, 0});
        p.PlacePiece("Piece2", 60, {0, 2, 0});
        p.Show("ScoreTxt", false);
        p.Show("ComboTxt", false);
        co_await host::WaitSeconds{0.6f};
        co_await Over(Glide(p.Find("Piece"), CellPlace(1), kMove));
        p.Show("Piece", false);
        p.SetRings("Cell1", {1, 0, 0});
        co_await host::WaitSeconds{0.2f};
        Break(p, "Cell0", kBig);
        Break(p, "Cell1", kSmall);
        co_await Over(Break(p, "Cell2", kMiddle));
        p.SetRings("Cell0", {});
        p.SetRings("Cell1", {});
        p.SetRings("Cell2", {2, 0, 2});
        Pop(p, "ScoreTxt", "+3");
        co_await Over(Pop(p, "ComboTxt", "X2"));
        co_await host::WaitSeconds{0.6f};
        co_await Over(Glide(p.Find("Piece2"), CellPlace(2), kMove));
        p.Show("Piece2", false);
        p.SetRings("Cell2", {2, 2, 2});
        co_await host::WaitSeconds{0.2f};
        co_await Over(Break(p, "Cell2", kWholeCell));
        p.SetRings("Cell2", {});
        Pop(p, "ScoreTxt", "+6");
        co_await Over(Pop(p, "ComboTxt", "X3"));
        co_await host::WaitSeconds{1.6f};
    }
}

// The undo, revive and refresh buttons light up in turn.
host::Sequence Helpers(Node& step) {
    const Picture p(step);
    for (;;) {
        for (const char* name : {"Undo", "Revive", "Refresh"}) {
            Node* button = p.Find(name);
            if (!button) continue;
            button->SetScale({1, 1});
            co_await Over(Tweens()
                              .Animate(*button, NodeProperty::Scale, Vec2{1.15f, 1.15f}, 0.3f)
                              .WithLoops(2, host::LoopKind::Yoyo));
            co_await host::WaitSeconds{0.5f};
        }
    }
}

// An empty picture: a step the template has and the code draws nothing for.
host::Sequence Still() {
    co_return;
}

}  // namespace

host::Sequence Play(int index, Node& step) {
    switch (index) {
        case 0:
            return DragOntoAFreeCell(step);
        case 1:
            return FullCellClears(step);
        case 2:
            return LineClears(step);
        case 3:
            return ComboGrows(step);
        case 4:
            return Helpers(step);
        default:
            return Still();
    }
}

}  // namespace HowToPlayDemos
