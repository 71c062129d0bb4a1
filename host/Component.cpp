/*
 * Passes a component's changes on to its node's scene: enabling and destroying each set a flag,
 * ignore a repeated request, and leave the scene to act on it.
 */
#include "host/Component.h"

#include "host/Json.h"
#include "host/Node.h"
#include "host/Scene.h"

namespace host {

Host& Component::GetHost() const {
    return node_->GetScene().GetHost();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    node_->GetScene().RefreshComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return live_;
}

void Component::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    node_->GetScene().QueueDestroy(this);
}

void Component::Describe(Json&) const {}

}  // namespace host
