// The tween drivers: node properties by axis, plain floats, alphas and shakes.
#include "host/motion/TweenDriver.h"

#include "host/motion/Shake.h"
#include "host/scene/AlphaTarget.h"
#include "host/scene/Component.h"
#include "host/scene/Node.h"

namespace host::detail {

namespace {

// Turns eased progress into a value on a node, a component or a pair of callbacks. Begin must run
// before Apply, because it stores the start that Apply works from. Properties, floats and alphas
// go along the straight line from start to end; a shake adds an offset from its path to a base
// that follows moves made by others. Returning false tells the engine to drop the tween, which
// happens here when an alpha's component has gone.
float Lerp(float a, float b, float p) {
    // The end is returned as given, since a + (b - a) can round: from 1e8 to 1 in floats it gives
    // 0. Progress outside 0..1 runs past the ends: from 0 to 10, 1.1 gives 11.
    return p == 1 ? b : a + (b - a) * p;
}

Vec2 Read(const Node& node, NodeProperty property) {
    switch (property) {
        case NodeProperty::WorldPosition:
            return node.WorldPosition();
        case NodeProperty::LocalPosition:
            return node.LocalPosition();
        case NodeProperty::AnchoredPosition:
            return node.AnchoredPosition();
        case NodeProperty::Scale:
            return node.Scale();
        case NodeProperty::Size:
            return node.SizeDelta();
    }
    return {};
}

// Must pair with Read case by case, because PropertyDriver writes back what it read on the axis it
// leaves alone.
void Write(Node& node, NodeProperty property, Vec2 v) {
    switch (property) {
        case NodeProperty::WorldPosition:
            node.SetWorldPosition(v);
            return;
        case NodeProperty::LocalPosition:
            node.SetLocalPosition(v);
            return;
        case NodeProperty::AnchoredPosition:
            node.SetAnchoredPosition(v);
            return;
        case NodeProperty::Scale:
            node.SetScale(v);
            return;
        case NodeProperty::Size:
            node.SetSizeDelta(v);
            return;
    }
}

class PropertyDriver final : public TweenDriver {
  public:
    PropertyDriver(NodeProperty property, Axis axis, Vec2 end)
        : property_(property), axis_(axis), end_(end) {}

    bool Begin(Node& node) override {
        start_ = Read(node, property_);
        return true;
    }
    bool Apply(Node& node, float p) override {
        // Re-read, so that the axis left alone keeps whatever else sets it meanwhile.
        Vec2 v = Read(node, property_);
        // Axis::X passes the first test and fails the second, Axis::Y the reverse, and Axis::Both
        // passes both.
        if (axis_ != Axis::Y) v.x = Lerp(start_.x, end_.x, p);
        if (axis_ != Axis::X) v.y = Lerp(start_.y, end_.y, p);
        Write(node, property_, v);
        return true;
    }

  private:
    NodeProperty property_;
    Axis axis_;
    Vec2 end_;
    Vec2 start_;
};

class FloatDriver final : public TweenDriver {
  public:
    FloatDriver(Function<float()> get, Function<void(float)> set, float end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    bool Begin(Node&) override {
        start_ = get_();
        return true;
    }
    bool Apply(Node&, float p) override {
        // The value is worked out from the stored start, so changes made to it elsewhere are
        // overwritten at the next step.
        set_(Lerp(start_, end_, p));
        return true;
    }

  private:
    Function<float()> get_;
    Function<void(float)> set_;
    float end_;
    float start_ = 0;
};

class AlphaDriver final : public TweenDriver {
  public:
    AlphaDriver(const Component& component, float end) : component_(&component), end_(end) {}

    bool Begin(Node& node) override {
        AlphaTarget* target = Find(node);
        if (target) start_ = target->Alpha();
        // False here makes the engine end the tween without its callback.
        return target != nullptr;
    }
    bool Apply(Node& node, float p) override {
        AlphaTarget* target = Find(node);
        if (target) target->SetAlpha(Lerp(start_, end_, p));
        return target != nullptr;
    }

  private:
    // A component can be destroyed without its node, so it is looked up on the node each time
    // and never used through the remembered pointer.
    AlphaTarget* Find(const Node& node) const {
        for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
            Component* c = node.ComponentAt(i);
            // Compares addresses first and then calls through the node's own pointer, so a
            // component that has been freed is not touched.
            if (c == component_ && !c->IsDestroyed()) return dynamic_cast<AlphaTarget*>(c);
        }
        return nullptr;
    }

    const Component* component_;
    float end_;
    float start_ = 0;
};

// Adds a shake's offset to the anchored position or the rotation. When something else moves
// the value during the shake, that move becomes part of the base the shake returns to;
// otherwise the base is the start value itself, so the shake ends on it exactly.
class ShakeDriver final : public TweenDriver {
  public:
    ShakeDriver(bool rotation, std::vector<Vec2> path)
        : rotation_(rotation), path_(std::move(path)) {}

    bool Begin(Node& node) override {
        base_ = Get(node);
        written_ = base_;
        return true;
    }
    bool Apply(Node& node, float p) override {
        const Vec2 now = Get(node);
        // Example: base 100 and offset 5 wrote 105; something then sets 125, so the base becomes
        // 120 and an offset of -3 writes 117. This must come before the new offset is stored.
        // Without an outside move the base is left as it is, which keeps rounding from building
        // up.
        if (!(now == written_)) base_ = now - offset_;
        offset_ = ShakeOffset(path_, p);
        written_ = base_ + offset_;
        Set(node, written_);
        return true;
    }

  private:
    Vec2 Get(const Node& node) const {
        // A rotation travels in x with y at 0; the path's y must be 0 too, or the value read back
        // would differ from written_ and look like an outside move.
        return rotation_ ? Vec2{node.Rotation(), 0} : node.AnchoredPosition();
    }
    void Set(Node& node, Vec2 v) const {
        if (rotation_) {
            node.SetRotation(v.x);
        } else {
            node.SetAnchoredPosition(v);
        }
    }

    bool rotation_;
    std::vector<Vec2> path_;
    Vec2 base_;
    Vec2 offset_;
    Vec2 written_;
};

}  // namespace

std::unique_ptr<TweenDriver> MakePropertyDriver(NodeProperty property, Axis axis, Vec2 end) {
    return std::make_unique<PropertyDriver>(property, axis, end);
}

std::unique_ptr<TweenDriver> MakeFloatDriver(Function<float()> get, Function<void(float)> set,
                                             float end) {
    return std::make_unique<FloatDriver>(std::move(get), std::move(set), end);
}

std::unique_ptr<TweenDriver> MakeAlphaDriver(const Component& component, float end) {
    return std::make_unique<AlphaDriver>(component, end);
}

std::unique_ptr<TweenDriver> MakeShakeDriver(bool rotation, std::vector<Vec2> path) {
    return std::make_unique<ShakeDriver>(rotation, std::move(path));
}

}  // namespace host::detail
