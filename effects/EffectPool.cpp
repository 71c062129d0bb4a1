// An effect template's copies, used again after each one's time is up (EffectPool.h).
#include "effects/EffectPool.h"

#include <algorithm>

#include "board/CommonFunction.h"
#include "effects/AutoDestory.h"
#include "frame/ResourceManager.h"
#include "host/scene/Scene.h"

// Keeps effect copies by node id, so one destroyed along with its parent is simply not found
// instead of leaving a dangling pointer. Take hands out the first parked copy or makes a new one,
// and MakeSpare fills the pool ahead of need. Both record the parent's scene, which the other
// methods use for lookups.
void EffectPool::Clear() {
    if (scene_) {
        for (uint64_t id : copies_) {
            host::Node* copy = scene_->FindById(id);
            if (copy && copy->IsParked()) copy->Destroy();
        }
    }
    copies_.clear();
}

void EffectPool::DropGone() {
    if (!scene_) return;
    // Callers may use FindById's result without a null check straight after this.
    std::erase_if(copies_, [this](uint64_t id) {
        const host::Node* copy = scene_->FindById(id);
        return !copy || copy->IsDestroyed();
    });
}

host::Node* EffectPool::Parked(std::size_t index) {
    DropGone();
    for (uint64_t id : copies_) {
        host::Node* copy = scene_->FindById(id);
        // The index counts down only on parked copies, since the left test is made first.
        if (copy->IsParked() && index-- == 0) return copy;
    }
    return nullptr;
}

std::size_t EffectPool::Size() {
    DropGone();
    return copies_.size();
}

host::Node* EffectPool::Take(host::Node& parent) {
    scene_ = &parent.GetScene();
    DropGone();
    for (uint64_t id : copies_) {
        host::Node* copy = scene_->FindById(id);
        if (!copy->IsParked()) continue;
        // As InstantiateTemplate places a new copy.
        copy->SetParent(&parent);
        copy->SetRotation(0);
        copy->SetLocalPosition({0, 0});
        copy->SetScale(scale_);
        return copy;
    }
    return Make(parent);
}

host::Node* EffectPool::MakeSpare(host::Node& parent) {
    scene_ = &parent.GetScene();
    const std::size_t kept = copies_.size();
    host::Node* copy = Make(parent);
    // An unchanged count means Make found no AutoDestory on the copy and did not keep it.
    if (!copy || copies_.size() == kept) return nullptr;
    copy->Park();
    return copy;
}

host::Node* EffectPool::Make(host::Node& parent) {
    auto templ = ResourceManager::Instance()->LoadEffectObj(name_);
    host::Node* copy = CommonFunction::InstantiateGameObject(templ.get(), &parent);
    if (!copy) return nullptr;
    if (auto* timer = copy->GetComponent<AutoDestory>()) {
        // Must be set before the copy's first frame, when AutoDestory reads it to choose between
        // parking and destroying.
        timer->recycle = true;
        scale_ = copy->Scale();
        copies_.push_back(copy->Id());
    }
    return copy;
}
