// Reading animation clips, sampling their tracks, and playing them on nodes.
#include "host/motion/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "host/assets/ResourceLoader.h"
#include "host/core/Clock.h"
#include "host/core/Log.h"
#include "host/scene/AlphaTarget.h"
#include "host/scene/HostServices.h"
#include "host/scene/Scene.h"
#include "host/scene/WidgetSupport.h"

namespace host {

namespace {

// Turns a clip document into checked tracks of keys, samples those tracks at a given time and
// writes the results onto nodes. Play gets the clip through Find, which loads, reads and caches
// it, then resolves each track's path to a node id and applies the pose at time 0. From the next
// frame on, OnFrame advances the time and Apply writes each track's sampled value. The clip and
// the list of target ids are shared by these steps and run in parallel, one id per track, so they
// must be replaced together.
constexpr const char* kLogTag = "Animation";

struct PropertyName {
    const char* name;
    AnimatedProperty property;
};
// ReadTrack uses this table both to look a property up and to list the choices in its error, so a
// new row serves both. A new property also needs a case in AnimationPlayer::Apply.
constexpr PropertyName kProperties[] = {
    {"anchoredPosition.x", AnimatedProperty::AnchoredX},
    {"anchoredPosition.y", AnimatedProperty::AnchoredY},
    {"scale.x", AnimatedProperty::ScaleX},
    {"scale.y", AnimatedProperty::ScaleY},
    {"rotation", AnimatedProperty::Rotation},
    {"alpha", AnimatedProperty::Alpha},
    {"active", AnimatedProperty::Active},
};

bool IsFinite(const Json& v) {
    return v.IsNumber() && std::isfinite(v.AsNumber());
}

// The first field of `object` not in `allowed`, or none.
const std::string* UnknownField(const Json& object, std::initializer_list<const char*> allowed) {
    for (const auto& member : object.Members()) {
        const std::string& key = member.first;
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
            return &key;
        }
    }
    return nullptr;
}

// Fills `track` as it goes, so after a failure it is only partly read and the caller drops it. The
// message starts with the field, and ReadAnimationClip puts the track in front: "tracks[2]." and
// "keys[0]: must be [time, value]" join into one path.
bool ReadTrack(const Json& t, float length, AnimationTrack& track, std::string& error) {
    const auto fail = [&](std::string what) {
        error = std::move(what);
        return false;
    };
    if (!t.IsObject()) return fail("must be an object");
    if (const std::string* field = UnknownField(t, {"path", "property", "keys"})) {
        return fail(*field + ": unknown field");
    }
    const Json& path = t.Get("path");
    if (!path.IsNull() && !path.IsString()) return fail("path: must be a string");
    track.path = path.AsString();
    const std::string& property = t.Get("property").AsString();
    const auto* found = std::find_if(std::begin(kProperties), std::end(kProperties),
                                     [&](const PropertyName& p) { return property == p.name; });
    if (found == std::end(kProperties)) {
        std::string choices;
        for (const auto& p : kProperties) {
            choices += (choices.empty() ? "" : ", ") + std::string(p.name);
        }
        return fail("property: must be one of " + choices);
    }
    track.property = found->property;
    const bool active = track.property == AnimatedProperty::Active;
    const Json& keys = t.Get("keys");
    if (!keys.IsArray() || keys.Size() == 0) return fail("keys: must be a non-empty array");
    for (std::size_t i = 0; i < keys.Size(); ++i) {
        const Json& k = keys.At(i);
        const std::string where = "keys[" + std::to_string(i) + "]: ";
        if (!k.IsArray() || k.Size() != 2 || !IsFinite(k.At(0))) {
            return fail(where + "must be [time, value]");
        }
        const float time = k.At(0).AsFloat();
        if (time < 0 || time > length) return fail(where + "time outside 0..length");
        // Equal times pass, which allows a jump. With keys (0, 10), (1, 20), (1, 50), (2, 60), the
        // value climbs to 20 just before time 1 and is 50 at time 1, because Sample continues from
        // the last key at that time.
        if (i > 0 && time < track.keys.back().first) return fail(where + "out of time order");
        const Json& v = k.At(1);
        if (active && !v.IsBool()) return fail(where + "value must be true or false");
        if (!active && !IsFinite(v)) return fail(where + "value must be a number");
        // Booleans are stored as 1 or 0 so that all properties share one key type; Apply turns
        // them back.
        track.keys.emplace_back(time, active ? (v.AsBool() ? 1.0f : 0.0f) : v.AsFloat());
    }
    return true;
}

// Takes the first component in list order that is not destroyed and implements AlphaTarget. The
// lookup is repeated on each use instead of keeping a pointer, so a component removed while a clip
// plays leaves nothing dangling.
AlphaTarget* AlphaOf(const Node& node) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        Component* c = node.ComponentAt(i);
        if (c->IsDestroyed()) continue;
        if (auto* target = dynamic_cast<AlphaTarget*>(c)) return target;
    }
    return nullptr;
}

}  // namespace

// The early returns leave only times strictly between the first and last key, so the search below
// finds a key with another before it. Keys (0, 10) and (2, 30) at time 0.5 give 10 + 20 * 0.5 / 2
// = 15.
float AnimationTrack::Sample(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().first) return keys.front().second;
    if (time >= keys.back().first) return keys.back().second;
    // The first key after `time`; the one before it exists since time is past the first key.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float t, const std::pair<float, float>& k) { return t < k.first; });
    const auto& [t0, v0] = *(next - 1);
    const auto& [t1, v1] = *next;
    // An `active` track steps instead of blending: keys (0, 1) and (1, 0) still give 1 at time
    // 0.9.
    if (property == AnimatedProperty::Active || t1 == t0) return v0;
    return v0 + (v1 - v0) * (time - t0) / (t1 - t0);
}

// One faulty track rejects the whole clip. `error` may be null when the caller doesn't want the
// reason.
std::optional<AnimationClip> ReadAnimationClip(const Json& doc, std::string* error) {
    std::string e;
    AnimationClip clip;
    const auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return std::nullopt;
    };
    if (!doc.IsObject()) return fail("a clip must be an object");
    if (const std::string* field = UnknownField(doc, {"length", "loop", "tracks"})) {
        return fail(*field + ": unknown field");
    }
    const Json& length = doc.Get("length");
    // The length is read before the tracks because ReadTrack checks key times against it. It must
    // be above 0 because OnFrame takes the time modulo the length, and fmod by 0 gives NaN.
    if (!IsFinite(length) || length.AsNumber() <= 0)
        return fail("length: must be a number above 0");
    clip.length = length.AsFloat();
    const Json& loop = doc.Get("loop");
    if (!loop.IsNull() && !loop.IsBool()) return fail("loop: must be true or false");
    clip.loop = loop.AsBool();
    const Json& tracks = doc.Get("tracks");
    if (!tracks.IsArray()) return fail("tracks: must be an array");
    for (std::size_t i = 0; i < tracks.Size(); ++i) {
        AnimationTrack track;
        if (!ReadTrack(tracks.At(i), clip.length, track, e)) {
            return fail("tracks[" + std::to_string(i) + "]." + e);
        }
        clip.tracks.push_back(std::move(track));
    }
    return clip;
}

// Only clips that were read without a fault are cached, so a missing or faulty one is looked up
// and logged again at each Play. A cached clip is reused for as long as this player lives.
std::shared_ptr<const AnimationClip> AnimationPlayer::Find(const std::string& clip) {
    if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
    HostServices& host = GetServices();
    const std::string path = "Animator/" + clip;
    auto doc = std::dynamic_pointer_cast<const JsonAsset>(
        host.Resources().Load(path, AssetKind::AnimationClip));
    if (!doc) {
        host.GetLog().Error("AnimationPlayer on " + GetNode().Path() + ": no clip " + path,
                            kLogTag);
        return nullptr;
    }
    std::string error;
    auto read = ReadAnimationClip(doc->Document(), &error);
    if (!read) {
        host.GetLog().Error(path + ": " + error, kLogTag);
        return nullptr;
    }
    auto shared = std::make_shared<const AnimationClip>(std::move(*read));
    clips_[clip] = shared;
    return shared;
}

// Stopping first means a failed lookup leaves nothing playing, though the name and time of the
// former clip remain. A track without a usable target is logged and skipped; the others still play
// and the result is true.
bool AnimationPlayer::Play(const std::string& clip) {
    Stop();
    auto found = Find(clip);
    if (!found) return false;
    clip_ = std::move(found);
    name_ = clip;
    targets_.clear();
    for (std::size_t i = 0; i < clip_->tracks.size(); ++i) {
        const AnimationTrack& track = clip_->tracks[i];
        Node* node = GetNode().Find(track.path);
        const char* missing = nullptr;
        if (!node) {
            missing = "no node";
        } else if (track.property == AnimatedProperty::Alpha && !AlphaOf(*node)) {
            missing = "nothing with an alpha on node";
        }
        if (missing) {
            GetServices().GetLog().Error("Animator/" + clip + ": tracks[" + std::to_string(i) +
                                             "]: " + missing + " \"" + track.path + "\" below " +
                                             GetNode().Path(),
                                         kLogTag);
        }
        // The 0 holds the place of a track without a target, so that index i means the same track
        // in both lists.
        targets_.push_back(missing ? 0 : node->Id());
    }
    time_ = 0;
    // OnFrame may still run in this frame after Play; remembering the frame keeps it from moving
    // the clip past its starting pose too early.
    startFrame_ = GetServices().GetClock().FrameCount();
    playing_ = true;
    Apply(0);
    return true;
}

// Leaves the nodes in the pose they have reached. There is no resuming: Play starts again from
// time 0.
void AnimationPlayer::Stop() {
    playing_ = false;
}

void AnimationPlayer::OnEnabled() {
    if (!playOnEnable.empty()) Play(playOnEnable);
}

void AnimationPlayer::OnFrame() {
    if (!playing_ || startFrame_ == GetServices().GetClock().FrameCount()) return;
    time_ += GetServices().GetClock().DeltaTime();
    // With length 2, a time of 1.9 and a delta of 0.3 make 2.2: a looping clip goes on at 0.2, any
    // other is set to 2 and ends. fmod also copes with a delta longer than the clip, 5.1 becoming
    // 1.1. Play is over before the Apply below, which still sets the final pose.
    if (time_ >= clip_->length) {
        if (clip_->loop) {
            time_ = std::fmod(time_, clip_->length);
        } else {
            time_ = clip_->length;
            playing_ = false;
        }
    }
    Apply(time_);
}

void AnimationPlayer::Apply(float time) {
    const Scene& scene = GetNode().GetScene();
    for (std::size_t i = 0; i < clip_->tracks.size(); ++i) {
        // Targets are found by id each time because a node may have been destroyed since Play; its
        // track is then skipped.
        Node* node = scene.FindById(targets_[i]);
        if (!node || node->IsDestroyed()) continue;
        const AnimationTrack& track = clip_->tracks[i];
        const float v = track.Sample(time);
        // Read afresh for each track, so that separate x and y tracks on one node add up: each
        // write keeps the other axis as the track before left it.
        Vec2 p = node->AnchoredPosition();
        Vec2 s = node->Scale();
        switch (track.property) {
            case AnimatedProperty::AnchoredX:
                node->SetAnchoredPosition({v, p.y});
                break;
            case AnimatedProperty::AnchoredY:
                node->SetAnchoredPosition({p.x, v});
                break;
            case AnimatedProperty::ScaleX:
                node->SetScale({v, s.y});
                break;
            case AnimatedProperty::ScaleY:
                node->SetScale({s.x, v});
                break;
            case AnimatedProperty::Rotation:
                node->SetRotation(v);
                break;
            case AnimatedProperty::Alpha:
                if (AlphaTarget* target = AlphaOf(*node)) target->SetAlpha(v);
                break;
            case AnimatedProperty::Active:
                node->SetActive(v >= 0.5f);
                break;
        }
    }
}

void AnimationPlayer::Describe(Json& out) const {
    if (!playing_) return;
    out.Set("playing", name_);
    out.Set("time", RoundedJson(time_));
}

}  // namespace host
