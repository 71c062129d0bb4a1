// Building the draw list in one walk down the tree, with clips and group opacities.
#include "host/scene/DrawWalk.h"

#include "host/scene/ClipRect.h"
#include "host/scene/Drawable.h"
#include "host/scene/GlitchPassSource.h"
#include "host/scene/GroupOpacity.h"
#include "host/scene/Scene.h"

namespace host {

void DrawWalk::Build(const Scene& scene, DrawList& list) {
    list.items.clear();
    list.glitch.reset();
    list_ = &list;
    alphas_.clear();
    groupNodes_.clear();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) Visit(*scene.RootAt(i), nullptr, false, {});
    list_ = nullptr;
}

float DrawWalk::AlphaHere() const {
    // The node's own groups first, then its parent's and so on up: the order of the products
    // the screen was drawn with before, so the same colours come out to the bit.
    float alpha = 1;
    // With a root group at 0.5 and a child group at 0.8, the runs are {0, 1} and {1, 2}, and the
    // child gets 0.8 * 0.5 = 0.4.
    for (std::size_t k = groupNodes_.size(); k-- > 0;) {
        for (std::size_t i = groupNodes_[k].first; i < groupNodes_[k].second; ++i) {
            alpha *= alphas_[i];
        }
    }
    return alpha;
}

void DrawWalk::Visit(const Node& node, const Placement* parent, bool clipped, const Rect& clip) {
    // Returning here leaves out the whole subtree, not just this node.
    if (!node.ActiveSelf()) return;
    const Placement place = node.PlaceIn(parent);
    Rect inner = clip;
    bool ownClip = false, draws = false;
    const std::size_t firstAlpha = alphas_.size();
    // Gathers fades and clips before anything is drawn, so a group or clip affects its node's
    // drawables even when it comes after them in component order.
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        const Component* c = node.ComponentAt(i);
        if (c->GetDrawRole() == DrawRole::None || !c->IsActiveAndEnabled()) continue;
        switch (c->GetDrawRole()) {
            case DrawRole::Draws:
                draws = true;
                break;
            case DrawRole::Fades:
                alphas_.push_back(static_cast<const GroupOpacity*>(c)->Alpha());
                break;
            case DrawRole::Clips:
                // Only the node's first usable clip counts.
                if (ownClip || c->IsDestroyed()) break;
                ownClip = true;
                inner = BoundsOf(place.world, place.rect);
                if (clipped) inner = Intersect(clip, inner);
                break;
            case DrawRole::Passes:
                // Asked now, after the frame's tweens, so the pass shows this frame's values.
                list_->glitch = static_cast<const GlitchPassSource*>(c)->Glitch();
                break;
            case DrawRole::None:
                break;
        }
    }
    const bool grouped = alphas_.size() > firstAlpha;
    // Nodes without groups add no run, so AlphaHere skips them.
    if (grouped) groupNodes_.emplace_back(firstAlpha, alphas_.size());
    clipped = clipped || ownClip;

    if (draws) {
        const DrawPlace at{place, AlphaHere()};
        // Remembers where this node's items begin, so that the clip is stamped on them alone,
        // however many each drawable appends.
        const std::size_t first = list_->items.size();
        for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
            const Component* c = node.ComponentAt(i);
            if (c->GetDrawRole() == DrawRole::Draws && c->IsActiveAndEnabled()) {
                c->AsDrawable()->AppendDrawItems(*list_, at);
            }
        }
        if (clipped) {
            for (std::size_t i = first; i < list_->items.size(); ++i) {
                list_->items[i].clipped = true;
                list_->items[i].clip = inner;
            }
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        // `place` lives in this frame of the recursion, so the pointer is valid for the child's
        // whole visit.
        Visit(*node.ChildAt(i), &place, clipped, inner);
    }
    if (grouped) groupNodes_.pop_back();
    // Drops this node's alphas before the next sibling is visited.
    alphas_.resize(firstAlpha);
}

}  // namespace host
