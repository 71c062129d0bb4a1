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
    if (node) node->SetSizeDelta({width, node->SizeDelta().y});
}
}  // namespace

host::ImageWidget* EffectXiaoChuLine::GlowImageOf(host::Node& glowCopy) const {
    if (!HaloRect || !HaloImage) return nullptr;
    // The copy's image is the one in the same place among the glow's images.
    const auto originals = HaloRect->GetComponentsInChildren<host::ImageWidget>(true);
    const auto copies = glowCopy.GetComponentsInChildren<host::ImageWidget>(true);
    const auto at = std::find(originals.begin(), originals.end(), HaloImage);
    const auto index = static_cast<std::size_t>(at - originals.begin());
    return index < copies.size() ? copies[index] : nullptr;
}

void EffectXiaoChuLine::CreatEffectLine(int count) {
    if (count > kMaxStreaks) {
        GetHost().GetLog().Warning("line effect: " + std::to_string(count) +
                                   " streaks asked for; " + std::to_string(kMaxStreaks) +
                                   " are drawn");
        count = kMaxStreaks;
    }
    count = std::max(count, 1);
    LineRects = {LineRect};
    HaloRects = {HaloRect};
    HaloImages = {HaloImage};
    Trails = {trail};
    if (count == 1) {
        InitCom();
    } else {
        host::Node& parent = GetNode();
        for (int i = 1; i < count; ++i) {
            host::Node* trailCopy = trail ? host::CloneNode(*trail, parent) : nullptr;
            host::Node* glowCopy = HaloRect ? host::CloneNode(*HaloRect, parent) : nullptr;
            host::Node* bodyCopy = LineRect ? host::CloneNode(*LineRect, parent) : nullptr;
            Trails.push_back(trailCopy);
            HaloRects.push_back(glowCopy);
            HaloImages.push_back(glowCopy ? GlowImageOf(*glowCopy) : nullptr);
            LineRects.push_back(bodyCopy);
            SetIndexPos(i, kSpacing * i - kSpacing / 2 * (count - 1));
        }
    }
    SetIndexPos(0, -kSpacing / 2 * (count - 1));
}

void EffectXiaoChuLine::InitCom() {
    SetWidth(LineRect, 0);
    SetWidth(HaloRect, 0);
    if (trail) trail->SetLocalPosition({0, 0});
    if (LineRect) LineRect->SetScale({1, 1});
    if (HaloRect) HaloRect->SetScale({1, 1});
}

void EffectXiaoChuLine::SetIndexPos(int index, float y) {
    const auto i = static_cast<std::size_t>(index);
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
            host::TweenHandle glow = tweens.Animate(*HaloRects[i], host::NodeProperty::Size,
                                                    host::Axis::X, with + 2 * kBodyInset, time);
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
