// HowToPlayDemos: the moving pictures of the "How to play" steps.
#pragma once

#include "host/motion/Sequence.h"
#include "host/scene/Node.h"

namespace HowToPlayDemos {

// The endless picture of step `index` (0 based) below `step`, its node in the screen's
// template: it sets the picture's first state itself, so it may start at any time. Started on
// `step`, it stops when the step is hidden; its tweens are the caller's to kill.
host::Sequence Play(int index, host::Node& step);

}  // namespace HowToPlayDemos
