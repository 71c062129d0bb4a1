// A component's host, enabling, liveness and destruction (Component.h).
#include "host/scene/Component.h"

#include "host/data/Json.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"

namespace host {

Host& Component::GetHost() const {
    return node_->GetScene().GetHost();
}

HostServices& Component::GetServices() const {
    return node_->GetScene().GetServices();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    node_->GetScene().RefreshComponent(*this);
}

void Component::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    node_->GetScene().TreeChanged();  // it answers no more hit tests or raycasts
    node_->GetScene().QueueDestroy(this);
}

void Component::Describe(Json&) const {}

}  // namespace host
