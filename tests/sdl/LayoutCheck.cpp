#include "tests/sdl/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/runtime/Host.h"
#include "host/runtime/WindowFit.h"
#include "host/scene/ClipRect.h"
#include "host/scene/GroupOpacity.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "host/widgets/EventSystem.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "ui/UIManager.h"

namespace testing_support {

namespace {

using host::Node;
using host::Rect;
using host::Vec2;

// Rounding of layout and measuring: less than this is no overlap and no overflow.
constexpr float kSlack = 0.5f;
// Fainter than this is not seen.
constexpr float kUnseen = 0.02f;

const char* const kCanvases[] = {"BottomCanvas", "MiddleCanvas", "TopCanvas"};

// Celebrations play over the board for a moment and are free to cover anything: the combo word,
// the record banner and the effects (lines, bursts, fireworks).
bool IsCelebration(const Node& node) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        const std::string& kind = node.ComponentAt(i)->Kind();
        if (kind == "ComboItem" || kind == "HighScoreItem" || kind == "AutoDestory" ||
            kind == "EffectXiaoChuLine" || kind == "EffectSoundPlay" || kind == "ParticleEmitter") {
            return true;
        }
    }
    return false;
}

// The score pop-up ("+N") counts up over the board and flies into the score: it may lie over the
// cells, never over anything else.
bool IsScorePopup(const Node& node) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        if (node.ComponentAt(i)->Kind() == "ScoreEffectItem") return true;
    }
    return false;
}

// The pieces of the help's pictures play moves: carried from their tray onto the cells, they
// may lie over anything in their own picture, and over nothing else.
bool IsDemoPiece(const Node& node) {
    if (node.Name().rfind("Piece", 0) != 0) return false;
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        if (node.ComponentAt(i)->Kind() == "RingsPicture") return true;
    }
    return false;
}

bool IsCell(const Node& node) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        if (node.ComponentAt(i)->Kind() == "ChessesItem") return true;
    }
    return false;
}

Rect Intersection(const Rect& a, const Rect& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

bool Overlap(const Rect& a, const Rect& b) {
    const Rect i = Intersection(a, b);
    return i.max.x - i.min.x > kSlack && i.max.y - i.min.y > kSlack;
}

bool Empty(const Rect& r) {
    return r.max.x - r.min.x <= kSlack || r.max.y - r.min.y <= kSlack;
}

bool Inside(const Rect& inner, const Rect& outer, float margin = 0) {
    return inner.min.x >= outer.min.x + margin - kSlack &&
           inner.min.y >= outer.min.y + margin - kSlack &&
           inner.max.x <= outer.max.x - margin + kSlack &&
           inner.max.y <= outer.max.y - margin + kSlack;
}

std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(v));
    return buffer;
}

std::string Describe(const Rect& r) {
    return "[" + Number(r.min.x) + ", " + Number(r.min.y) + ", " + Number(r.max.x) + ", " +
           Number(r.max.y) + "]";
}

struct Screen {
    const Node* root = nullptr;
    int canvas = 0;        // 0 bottom, 1 middle, 2 top
    bool managed = false;  // a screen of the screen manager (else the ad overlay)
};

struct Item {
    enum class Kind { Control, Image, Text };
    Kind kind = Kind::Image;
    const Node* node = nullptr;
    std::string path;
    Rect rect;  // in the canvas, clipped to any clip above it
    int screen = 0;
    int order = 0;                // drawing order
    const Node* owner = nullptr;  // the control this is part of, if any
    bool backdrop = false;        // stretched over the window's width, or covering it all
    bool covers = false;          // covers the whole window
    bool celebration = false;
    bool scorePopup = false;
    const Node* cell = nullptr;   // the cell this is part of, if any
    const Node* piece = nullptr;  // the help picture's piece this is part of, if any
};

class Walk {
  public:
    Walk(host::Host& host, LayoutScope scope) : scope_(scope) {
        const Vec2 size = host.CanvasSize();
        window_ = {{-size.x / 2, -size.y / 2}, {size.x / 2, size.y / 2}};
    }

    void Screens(const Node& uiRoot) {
        for (int canvas = 0; canvas < 3; ++canvas) {
            const Node* container = uiRoot.FindChild(kCanvases[canvas]);
            if (!container || !container->ActiveSelf()) continue;
            for (std::size_t i = 0; i < container->ChildCount(); ++i) {
                const Node* root = container->ChildAt(i);
                if (!root->ActiveSelf()) continue;
                Screen screen;
                screen.root = root;
                screen.canvas = canvas;
                screen.managed = UIManager::Instance().IsTheUIShowing(root->Name());
                screens_.push_back(screen);
                Visit(*root, 1, false, {}, nullptr, false, false, nullptr, nullptr);
            }
        }
    }

    std::vector<LayoutFault> Faults() {
        CheckWindow();
        CheckOverlaps();
        CheckAdsUnderOverlays();
        return std::move(faults_);
    }

  private:
    static std::string PathOf(const Node& node) {
        std::string path = node.Path();
        const std::string prefix = "/UIRoot/";
        return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
    }

    bool Covers(const Rect& r) const { return Inside(window_, r); }

    void Visit(const Node& node, float alpha, bool clipped, Rect clip, const Node* owner,
               bool celebration, bool scorePopup, const Node* cell, const Node* piece) {
        if (!node.ActiveSelf()) return;
        const Vec2 scale = node.WorldScale();
        if (std::fabs(scale.x) < 1e-3f || std::fabs(scale.y) < 1e-3f) return;
        bool control = false, fill = false;
        for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
            const host::Component* c = node.ComponentAt(i);
            if (!c->Enabled()) continue;
            if (const auto* group = dynamic_cast<const host::GroupOpacity*>(c)) {
                alpha *= group->Alpha();
            }
            if (dynamic_cast<const host::PointerHandler*>(c)) control = true;
            if (dynamic_cast<const host::WindowFill*>(c)) fill = true;
            if (dynamic_cast<const host::ClipRect*>(c)) {
                clip = clipped ? Intersection(clip, node.WorldRect()) : node.WorldRect();
                clipped = true;
            }
        }
        if (alpha < kUnseen) return;
        celebration = celebration || IsCelebration(node);
        scorePopup = scorePopup || IsScorePopup(node);
        if (IsCell(node)) cell = &node;
        if (IsDemoPiece(node)) piece = &node;
        if (control) owner = &node;

        const Rect world = node.WorldRect();
        const auto add = [&](Item::Kind kind, Rect rect) {
            if (clipped) rect = Intersection(rect, clip);
            if (Empty(rect)) return;
            Item item;
            item.kind = kind;
            item.node = &node;
            item.path = PathOf(node);
            item.rect = rect;
            item.screen = static_cast<int>(screens_.size()) - 1;
            item.order = order_++;
            item.owner = owner;
            item.covers = Covers(rect);
            item.backdrop = fill || item.covers;
            item.celebration = celebration;
            item.scorePopup = scorePopup;
            item.cell = cell;
            item.piece = piece;
            items_.push_back(std::move(item));
        };
        if (control) add(Item::Kind::Control, world);
        for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
            const host::Component* c = node.ComponentAt(i);
            if (!c->Enabled()) continue;
            if (const auto* image = dynamic_cast<const host::ImageWidget*>(c)) {
                if (image->GetColor().a * alpha >= kUnseen) add(Item::Kind::Image, world);
            } else if (const auto* text = dynamic_cast<const host::TextWidget*>(c)) {
                if (text->Text().empty() || text->GetColor().a * alpha < kUnseen) continue;
                if (scope_ == LayoutScope::Everything || scorePopup) CheckFit(node, *text);
                add(Item::Kind::Text, InkOf(node, *text));
            }
        }
        for (std::size_t i = 0; i < node.ChildCount(); ++i) {
            Visit(*node.ChildAt(i), alpha, clipped, clip, owner, celebration, scorePopup, cell,
                  piece);
        }
    }

    // Every line within the box's width, all of them within its height.
    void CheckFit(const Node& node, const host::TextWidget& text) {
        const Vec2 box = node.RectSize();
        const std::vector<host::TextLine> lines = text.Lines();
        const std::string what = PathOf(node) + ": text \"" + text.Text().substr(0, 40) + "\"";
        for (const host::TextLine& line : lines) {
            if (line.width > box.x + kSlack) {
                faults_.push_back({what + " is wider than its box",
                                   "the line \"" + line.text + "\" is " + Number(line.width) +
                                       " wide in a box " + Number(box.x) + " wide"});
                break;
            }
        }
        const float height = text.PreferredHeight();
        if (height > box.y + kSlack) {
            faults_.push_back({what + " is taller than its box",
                               std::to_string(lines.size()) + " line(s) take " + Number(height) +
                                   " in a box " + Number(box.y) + " high"});
        }
    }

    // Where the lines are drawn: each as wide as measured, placed by the alignment.
    static Rect InkOf(const Node& node, const host::TextWidget& text) {
        const std::vector<Rect> boxes = text.LineBoxes();
        if (boxes.empty()) return {};
        Rect ink = boxes.front();
        for (const Rect& box : boxes) {
            ink.min = {std::min(ink.min.x, box.min.x), std::min(ink.min.y, box.min.y)};
            ink.max = {std::max(ink.max.x, box.max.x), std::max(ink.max.y, box.max.y)};
        }
        return host::BoundsOf(node.LocalToWorld(), ink);
    }

    void CheckWindow() {
        for (const Item& item : items_) {
            if (item.backdrop || item.celebration || !InScope(item)) continue;
            const bool control = item.kind == Item::Kind::Control;
            if (!Inside(item.rect, window_)) {
                faults_.push_back({item.path + " reaches out of the window",
                                   Describe(item.rect) + " in " + Describe(window_)});
            } else if (control && !Inside(item.rect, window_, kEdgeMargin)) {
                faults_.push_back({item.path + " is a control within " + Number(kEdgeMargin) +
                                       " of the window's edge",
                                   Describe(item.rect) + " in " + Describe(window_)});
            }
        }
    }

    static bool Related(const Item& a, const Item& b) {
        if (a.node == b.node || a.node->IsAncestorOf(*b.node) || b.node->IsAncestorOf(*a.node)) {
            return true;
        }
        return a.owner && a.owner == b.owner;
    }

    static std::string Name(const Item& item) {
        if (item.owner) return PathOf(*item.owner) + " (control)";
        return item.path + (item.kind == Item::Kind::Text ? " (text)" : "");
    }

    // Whether `b`, drawn after `a`, may overlap it.
    static bool MayOverlap(const Item& a, const Item& b) {
        if (a.scorePopup || b.scorePopup) {
            const Item& other = a.scorePopup ? b : a;
            return other.cell != nullptr;  // over the board's cells only
        }
        if (a.piece || b.piece) {
            const Item& other = a.piece ? b : a;
            const Node* picture = (a.piece ? a.piece : b.piece)->Parent();
            if (picture && picture->IsAncestorOf(*other.node)) return true;
        }
        if (a.owner && b.owner) return false;  // two controls
        if (a.kind == Item::Kind::Text && b.kind == Item::Kind::Text) return false;
        // Something drawn wholly on something drawn before it: a button on its panel, a label on
        // a box.
        return Inside(b.rect, a.rect);
    }

    void CheckOverlaps() {
        std::set<std::pair<std::string, std::string>> told;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const Item& a = items_[i];
            if (a.backdrop || a.celebration) continue;
            for (std::size_t j = i + 1; j < items_.size(); ++j) {
                const Item& b = items_[j];
                if (b.backdrop || b.celebration || !Overlap(a.rect, b.rect)) continue;
                if (!InScope(a) && !InScope(b)) continue;
                if (!SameOrUnder(a, b) || Related(a, b) || MayOverlap(a, b)) continue;
                const std::string first = Name(a), second = Name(b);
                if (!told.insert({first, second}).second) continue;
                faults_.push_back({first + " and " + second + " overlap",
                                   Describe(a.rect) + " and " + Describe(b.rect)});
            }
        }
    }

    // Two things of one screen; or a control of a screen and, drawn over it, something of the ad
    // overlay that is not part of a full-window ad (the banner), with no dimming between them.
    bool SameOrUnder(const Item& a, const Item& b) const {
        if (a.screen == b.screen) return true;
        const Screen& upper = screens_[b.screen];
        return !upper.managed && a.kind == Item::Kind::Control && !CoveredBefore(b) &&
               !CoveredAfter(a);
    }

    // Whether `item` of the ad overlay lies under a full-window cover of its own overlay.
    bool CoveredBefore(const Item& item) const {
        for (const Item& other : items_) {
            if (other.order >= item.order) break;
            if (other.screen == item.screen && other.covers) return true;
        }
        return false;
    }

    // Whether a cover was drawn after `item` (it is dimmed or hidden).
    bool CoveredAfter(const Item& item) const {
        for (const Item& other : items_) {
            if (other.order > item.order && other.covers) return true;
        }
        return false;
    }

    // The ad overlay's banner belongs under the screens of the top canvas: a box's dimming
    // covers it as it covers the board.
    void CheckAdsUnderOverlays() {
        if (scope_ != LayoutScope::Everything) return;
        for (const Item& ad : items_) {
            const Screen& own = screens_[ad.screen];
            // Over a full-screen ad of its own overlay, or hidden by a cover drawn after it, the
            // banner lies over no screen.
            if (own.managed || CoveredBefore(ad) || CoveredAfter(ad)) continue;
            for (const Item& other : items_) {
                const Screen& screen = screens_[other.screen];
                if (other.order < ad.order && screen.managed && screen.canvas == 2) {
                    faults_.push_back({ad.path + " is drawn over " + PathOf(*screen.root) +
                                           ", a screen of the top canvas",
                                       ""});
                    return;
                }
            }
        }
    }

    bool InScope(const Item& item) const {
        return scope_ == LayoutScope::Everything || item.scorePopup;
    }

    LayoutScope scope_;
    Rect window_;
    std::vector<Screen> screens_;
    std::vector<Item> items_;
    std::vector<LayoutFault> faults_;
    int order_ = 0;
};

}  // namespace

std::vector<LayoutFault> FindLayoutFaults(host::Host& host, LayoutScope scope) {
    const Node* uiRoot = host.GetScene().Find("/UIRoot");
    if (!uiRoot) return {{"no /UIRoot in the scene", ""}};
    Walk walk(host, scope);
    walk.Screens(*uiRoot);
    return walk.Faults();
}

}  // namespace testing_support
