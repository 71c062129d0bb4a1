// The cleared line's streaks: made, placed, grown and flattened (EffectXiaoChuLine.h).
#include "effects/EffectXiaoChuLine.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "host/motion/Tween.h"
#include "host/runtime/Host.h"
#include "host/scene/NodeClone.h"

namespace {
constexpr float kSpacing = 26;
constexpr float kBodyInset = 50;  // the glow reaches this far past each end of the body
constexpr float kFlattenSeconds = 0.1f;

void SetWidth(host::Node* node, float width) {
    // Only the width changes; the height set in the template is kept.
    if (node) node->SetSizeDelta({width, node->SizeDelta().y});
}
}  // namespace

host::ImageWidget* EffectXiaoChuLine::GlowImageOf(host::Node& glowCopy) const {
    if (!HaloRect || !HaloImage) return nullptr;
    // The copy's image is the one in the same place among the glow's images.
    const auto originals = HaloRect->GetComponentsInChildren<host::ImageWidget>(true);
    const auto copies = glowCopy.GetComponentsInChildren<host::ImageWidget>(true);
    const auto at = std::find(originals.begin(), originals.end(), HaloImage);
    // If HaloImage is not found under HaloRect, this equals the number of originals, which is past
    // the end of an equally built copy, and the result is null.
    const auto index = static_cast<std::size_t>(at - originals.begin());
    return index < copies.size() ? copies[index] : nullptr;
}

EffectXiaoChuLine::Copy EffectXiaoChuLine::MakeCopy() {
    host::Node& parent = GetNode();
    Copy copy;
    if (trail) copy.trail = host::CloneNode(*trail, parent)->Id();
    if (HaloRect) {
        host::Node* glow = host::CloneNode(*HaloRect, parent);
        copy.glow = glow->Id();
        copy.glowImage = GlowImageOf(*glow);
    }
    if (LineRect) copy.body = host::CloneNode(*LineRect, parent)->Id();
    return copy;
}

void EffectXiaoChuLine::Restore(const Copy& copy, bool reattach) {
    host::Scene& scene = GetNode().GetScene();
    host::Node* head = scene.FindById(copy.trail);
    host::Node* glow = scene.FindById(copy.glow);
    host::Node* body = scene.FindById(copy.body);
    if (reattach) {
        for (host::Node* n : {head, glow, body}) {
            if (n) n->SetParent(&GetNode());
        }
    }
    // What the effect changes on a streak besides its place (SetIndexPos): the copy is left as
    // a new copy of the first streak would be.
    if (glow && HaloRect) SetWidth(glow, HaloRect->SizeDelta().x);
    if (body && LineRect) SetWidth(body, LineRect->SizeDelta().x);
    if (copy.glowImage && HaloImage) copy.glowImage->SetColor(HaloImage->GetColor());
}

void EffectXiaoChuLine::CreatEffectLine(int count) {
    if (count > kMaxStreaks) {
        GetHost().GetLog().Warning("line effect: " + std::to_string(count) +
                                   " streaks asked for; " + std::to_string(kMaxStreaks) +
                                   " are drawn");
        count = kMaxStreaks;
    }
    count = std::max(count, 1);
    InitCom();
    LineRects = {LineRect};
    HaloRects = {HaloRect};
    HaloImages = {HaloImage};
    Trails = {trail};
    host::Scene& scene = GetNode().GetScene();
    const auto wanted = static_cast<std::size_t>(count - 1);
    // Copies in use past the count leave the tree, the last first, so those kept stay in order.
    while (inUse_ > wanted) {
        const Copy& copy = copies_[--inUse_];
        for (uint64_t id : {copy.body, copy.glow, copy.trail}) {
            if (host::Node* n = scene.FindById(id)) n->Park();
        }
    }
    for (std::size_t i = 0; i < wanted; ++i) {
        if (i == copies_.size()) {
            copies_.push_back(MakeCopy());
        } else {
            // A parked copy comes back after those in use, where a new one would go.
            Restore(copies_[i], i >= inUse_);
        }
        inUse_ = std::max(inUse_, i + 1);
        const Copy& copy = copies_[i];
        Trails.push_back(scene.FindById(copy.trail));
        HaloRects.push_back(scene.FindById(copy.glow));
        HaloImages.push_back(copy.glowImage);
        LineRects.push_back(scene.FindById(copy.body));
        SetIndexPos(static_cast<int>(i + 1), kSpacing * static_cast<float>(i + 1) -
                                                 kSpacing / 2 * static_cast<float>(count - 1));
    }
    SetIndexPos(0, -kSpacing / 2 * static_cast<float>(count - 1));
}

void EffectXiaoChuLine::InitCom() {
    SetWidth(LineRect, 0);
    SetWidth(HaloRect, 0);
    if (trail) trail->SetLocalPosition({0, 0});
    // The end of a play shrinks the vertical scale to 0, so it has to be restored before the next
    // one can be seen.
    if (LineRect) LineRect->SetScale({1, 1});
    if (HaloRect) HaloRect->SetScale({1, 1});
}

void EffectXiaoChuLine::SetIndexPos(int index, float y) {
    const auto i = static_cast<std::size_t>(index);
    // Checking one list is enough, as all four are filled to the same length.
    if (index < 0 || i >= LineRects.size()) return;
    if (host::Node* head = Trails[i]) head->SetLocalPosition({0, y});
    if (host::Node* glow = HaloRects[i]) {
        glow->SetLocalPosition({0, y});
        glow->SetScale({1, 1});
    }
    if (host::Node* body = LineRects[i]) {
        body->SetLocalPosition({kBodyInset, y});
        body->SetScale({1, 1});
    }
}

void EffectXiaoChuLine::PlayAnimation(float with, host::Color color, float time, int count) {
    CreatEffectLine(count);
    host::TweenEngine& tweens = GetHost().Tweens();
    host::TweenEngine* engine = &tweens;
    // By id: whatever is gone by the time the streaks flatten is skipped.
    std::vector<uint64_t> flatten;
    // The ids of every streak are gathered before any tween starts, because the callback attached
    // to the first glow takes its copy of the list then.
    for (std::size_t i = 0; i < LineRects.size(); ++i) {
        if (LineRects[i]) flatten.push_back(LineRects[i]->Id());
        if (HaloRects[i]) flatten.push_back(HaloRects[i]->Id());
    }
    for (std::size_t i = 0; i < LineRects.size(); ++i) {
        if (HaloImages[i]) HaloImages[i]->SetColor(color);
        if (LineRects[i]) {
            tweens.Animate(*LineRects[i], host::NodeProperty::Size, host::Axis::X, with, time);
        }
        if (HaloRects[i]) {
            // The glow grows by 50 at each end: for a body of 300 it reaches 400, while the body
            // starts 50 further right.
            host::TweenHandle glow = tweens.Animate(*HaloRects[i], host::NodeProperty::Size,
                                                    host::Axis::X, with + 2 * kBodyInset, time);
            // All streaks stretch for the same time, so the first glow's end serves as the signal
            // for the whole group. The callback holds the scene and the engine rather than this
            // component, which may be gone by then.
            if (i == 0) {
                host::Scene* scene = &GetNode().GetScene();
                glow.WhenDone([scene, flatten, engine] {
                    for (uint64_t id : flatten) {
                        if (host::Node* n = scene->FindById(id)) {
                            engine->Animate(*n, host::NodeProperty::Scale, host::Axis::Y, 0,
                                            kFlattenSeconds);
                        }
                    }
                });
            }
        }
        if (Trails[i]) {
            tweens.Animate(*Trails[i], host::NodeProperty::LocalPosition, host::Axis::X, with,
                           time);
        }
    }
}

void EffectXiaoChuLine::OnDestroyed() {
    // Copies in the tree go with the effect; the parked ones are the effect's to remove.
    host::Scene& scene = GetNode().GetScene();
    for (std::size_t i = inUse_; i < copies_.size(); ++i) {
        for (uint64_t id : {copies_[i].trail, copies_[i].glow, copies_[i].body}) {
            if (host::Node* n = scene.FindById(id)) n->Destroy();
        }
    }
}
