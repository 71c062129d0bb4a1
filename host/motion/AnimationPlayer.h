// Keyframed animation clips and the AnimationPlayer that plays them on a node's children.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/scene/Component.h"

namespace host {

// What a track moves on its node (docs/animation-clips.md).
enum class AnimatedProperty { AnchoredX, AnchoredY, ScaleX, ScaleY, Rotation, Alpha, Active };

struct AnimationTrack {
    std::string path;  // below the player's node; "" is the node itself
    AnimatedProperty property = AnimatedProperty::AnchoredX;
    std::vector<std::pair<float, float>> keys;  // (time, value) in time order; active: 0 or 1

    // Linear between keys, the end keys' values beyond them; `active` holds each key's value
    // until the next.
    float Sample(float time) const;
};

struct AnimationClip {
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

// Reads a clip document; on a fault gives none and `error` names the field.
std::optional<AnimationClip> ReadAnimationClip(const Json& doc, std::string* error);

// Plays clips from "Animator/" on the nodes below its own, one at a time, advancing by each
// frame's delta time. A clip started during a frame first advances in the next one; playing
// sets the clip's starting pose at once.
class AnimationPlayer : public Component {
  public:
    // A clip started whenever the player becomes enabled (a screen shown); empty: none.
    std::string playOnEnable;

    // Starts `clip` from its beginning in place of the one playing. A clip that is missing or
    // faulty logs an error naming it, and then nothing plays.
    bool Play(const std::string& clip);
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(const std::string& clip) const { return playing_ && name_ == clip; }
    // The clip last started and how far it has played.
    const std::string& CurrentClip() const { return name_; }
    float Time() const { return time_; }

    void Describe(Json& out) const override;

  protected:
    void OnEnabled() override;
    void OnFrame() override;

  private:
    std::shared_ptr<const AnimationClip> Find(const std::string& clip);
    void Apply(float time);

    std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> clip_;
    std::vector<uint64_t> targets_;  // node id per track; 0 when its path led nowhere
    std::string name_;
    float time_ = 0;
    uint32_t startFrame_ = 0;
    bool playing_ = false;
};

}  // namespace host
