// Shakes: turning points drawn up front from the seeded source, and the offset along them.
#pragma once

#include <vector>

#include "host/core/Vec2.h"

namespace host {

class Random;

// The turning points of a shake, drawn up front from the host's random source so that a seed
// replays the same shake. A shake moves in straight legs from the start (offset 0) through each
// point in turn; the last point is always 0, so the shake ends exactly where it began.

// Legs in a shake of `duration` seconds turning `turnsPerSecond` times a second (at least 2).
int ShakeLegCount(float duration, float turnsPerSecond);

// A shake in the plane. Each new direction is the opposite of the previous one, turned by up to
// `randomness` degrees (0..180) either way; the points lie on the ellipse of radii `strength`,
// shrinking to nothing over the shake with `fadeOut`.
std::vector<Vec2> PlaneShakePath(Random& random, int legs, Vec2 strength, float randomness,
                                 bool fadeOut);

// A shake along one line (a rotation's angle), in x; y stays 0. Each swing goes back the other
// way, shortened or even turned around by a deviation of up to `randomness` degrees.
std::vector<Vec2> LineShakePath(Random& random, int legs, float strength, float randomness,
                                bool fadeOut);

// The offset at shake progress `progress` (clamped to [0, 1]).
Vec2 ShakeOffset(const std::vector<Vec2>& path, float progress);

}  // namespace host
