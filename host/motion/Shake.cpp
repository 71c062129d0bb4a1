// Drawing a shake's turning points and reading its offset along them (Shake.h).
#include "host/motion/Shake.h"

#include <algorithm>
#include <cmath>

#include "host/core/Random.h"

namespace host {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// How much of the full strength point `i` of `legs` keeps: all of it without a fade, otherwise
// falling in even steps towards the final rest point.
float Fade(int i, int legs, bool fadeOut) {
    return fadeOut ? static_cast<float>(legs - 1 - i) / static_cast<float>(legs - 1) : 1.0f;
}

float ClampRandomness(float randomness) {
    return std::clamp(randomness, 0.0f, 180.0f);
}

}  // namespace

int ShakeLegCount(float duration, float turnsPerSecond) {
    const float legs = std::round(std::max(duration, 0.0f) * std::max(turnsPerSecond, 0.0f));
    return legs < 2 ? 2 : static_cast<int>(std::min(legs, 100000.0f));
}

std::vector<Vec2> PlaneShakePath(Random& random, int legs, Vec2 strength, float randomness,
                                 bool fadeOut) {
    legs = std::max(legs, 2);
    randomness = ClampRandomness(randomness);
    std::vector<Vec2> path;
    path.reserve(static_cast<std::size_t>(legs));
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i + 1 < legs; ++i) {
        if (i > 0) angle += 180.0f + random.Range(-randomness, randomness);
        angle = std::fmod(angle, 360.0f);  // keeps cos/sin accurate over long shakes
        const float f = Fade(i, legs, fadeOut);
        path.push_back({std::cos(angle * kDegrees) * strength.x * f,
                        std::sin(angle * kDegrees) * strength.y * f});
    }
    path.push_back({0, 0});
    return path;
}

std::vector<Vec2> LineShakePath(Random& random, int legs, float strength, float randomness,
                                bool fadeOut) {
    legs = std::max(legs, 2);
    randomness = ClampRandomness(randomness);
    std::vector<Vec2> path;
    path.reserve(static_cast<std::size_t>(legs));
    // The line is what a turning direction shows along one axis: a swing turned by d from the
    // opposite keeps cos(d) of its length, and goes the same way again past 90 degrees.
    float swing = random.Range(0, 2) == 0 ? 1.0f : -1.0f;
    for (int i = 0; i + 1 < legs; ++i) {
        if (i > 0) {
            const float back = swing < 0 ? 1.0f : -1.0f;
            swing = back * std::cos(random.Range(-randomness, randomness) * kDegrees);
        }
        path.push_back({swing * strength * Fade(i, legs, fadeOut), 0});
    }
    path.push_back({0, 0});
    return path;
}

Vec2 ShakeOffset(const std::vector<Vec2>& path, float progress) {
    if (path.empty() || !(progress > 0)) return {0, 0};
    if (progress >= 1) return path.back();
    const float n = static_cast<float>(path.size());
    const float x = progress * n;
    const std::size_t leg = std::min(static_cast<std::size_t>(x), path.size() - 1);
    const float u = x - static_cast<float>(leg);
    const Vec2 from = leg == 0 ? Vec2{0, 0} : path[leg - 1];
    return from + (path[leg] - from) * u;
}

}  // namespace host
