// EffectPool: copies of one effect template, parked when their time is up and used again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/core/Vec2.h"
#include "host/scene/Node.h"

// Copies of the effect template "Effect/NAME" for one owner (a board screen). A copy whose
// AutoDestory's time is up is parked instead of destroyed, and the next Take puts it back where
// a new copy would land. The effect's own components put back what they change on it (the line
// streaks: EffectXiaoChuLine::CreatEffectLine); the pool resets the copy's place. A template with
// no AutoDestory is copied anew each time. Its owner clears it when it goes (the host's end
// removes whatever is still parked then).
class EffectPool {
  public:
    explicit EffectPool(std::string name) : name_(std::move(name)) {}
    EffectPool(const EffectPool&) = delete;
    EffectPool& operator=(const EffectPool&) = delete;

    // A copy under `parent` as its last child, at position zero, unturned, in the template's
    // scale; null when the template cannot be made.
    host::Node* Take(host::Node& parent);
    // A copy made ahead of its use and parked at once (under `parent` for the making: its layer);
    // null when the template cannot be made or its copies are not kept.
    host::Node* MakeSpare(host::Node& parent);
    // The `index`th parked copy in the order Take hands them out, or null.
    host::Node* Parked(std::size_t index);
    // The copies kept, in use or parked.
    std::size_t Size();
    // Removes the parked copies and forgets them all; those in the tree go with their parent.
    void Clear();

  private:
    host::Node* Make(host::Node& parent);
    // Forgets the copies destroyed with their parent.
    void DropGone();

    std::string name_;
    host::Scene* scene_ = nullptr;
    std::vector<uint64_t> copies_;  // node ids; a copy destroyed with its parent is dropped
    host::Vec2 scale_{1, 1};        // the template's own
};
