// The easing curves that shape a tween's progress.
#pragma once

namespace host {

// How a tween's progress is shaped over its run.
enum class EaseKind {
    Linear,
    OutQuad,  // fast start, gentle landing: what every tween uses unless told otherwise
    OutBack,  // passes the end a little, then settles on it
    InBack,   // pulls back below the start first
    InCirc,   // slow start, steep finish
};

// Progress at time `t` in [0, 1] (clamped). Exactly 0 at t = 0 and exactly 1 at t = 1, so a
// finished tween lands on its end value; the back curves leave [0, 1] in between.
float Ease(EaseKind kind, float t);

}  // namespace host
