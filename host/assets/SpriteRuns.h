// The sprite rasterizer's steps over a run of one row of one shape: measure, cover, paint, shade,
// blend, and the finished row turned to bytes.
//
// Each step is a loop with no branch inside, so the compiler turns it into vector code (these
// files are built with -fno-math-errno and -fno-trapping-math, which let a square root and a
// select be vectorised; neither changes a result). A value that must not be computed (a division
// by nothing) is given a harmless operand, then left unused. The arithmetic is the former
// pixel-at-a-time drawing's, step for step, so the pictures are the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/assets/SpriteSynth.h"

namespace host::raster {

// The per-pixel values of one run of a row.
struct Run {
    std::vector<float> sd;      // signed distance to the edge, negative inside
    std::vector<float> gx, gy;  // unit direction away from the nearest edge's inside
    std::vector<float> cover, t;
    std::vector<float> rgba[4];  // the paint, straight
    void Fit(size_t n) {
        if (sd.size() >= n) return;
        for (auto* v : {&sd, &gx, &gy, &cover, &t, &rgba[0], &rgba[1], &rgba[2], &rgba[3]}) {
            v->resize(n);
        }
    }
};

inline float Clamp01(float v) {
    return v < 0 ? 0.0f : 1 < v ? 1.0f : v;
}

// a where the mask is all ones, b where it is zero: a select the compiler does not take for a
// branch around a store, and whose mask comes straight from a vector comparison.
constexpr uint32_t kAll = ~0u;
inline float Pick(uint32_t mask, float a, float b) {
    uint32_t x, y;
    std::memcpy(&x, &a, sizeof x), std::memcpy(&y, &b, sizeof y);
    const uint32_t bits = (x & mask) | (y & ~mask);
    float picked;
    std::memcpy(&picked, &bits, sizeof picked);
    return picked;
}

// 1 / d, or 0 where d is too small to give a direction.
inline float Inverse(float d) {
    const bool some = d > 1e-6f;
    const float inv = 1 / (some ? d : 1.0f);
    return some ? inv : 0.0f;
}

void MeasureRound(const SpriteShape& s, int x, int n, float py, Run& run);
void MeasureRect(const SpriteShape& s, int x, int n, float py, Run& run);
// Coverage of each pixel from its distance.
void Cover(const SpriteShape& s, int n, Run& run);
// Whether the paint is one colour, or one colour along each row.
bool Flat(const SpriteShape& s);
bool FlatAlongRows(const SpriteShape& s);
// The paint of the run's pixels, straight.
void Paint(const SpriteShape& s, int x, int n, float py, Run& run);
// Lights the run's colours; the pointers are the run's, apart.
void Shade(const SpriteShape& s, int n, const float* __restrict sd, const float* __restrict gx,
           const float* __restrict gy, float* __restrict r, float* __restrict g,
           float* __restrict b);
// The run over the premultiplied row planes, from pixel `at`: in one colour, or in its paint.
void BlendFlat(const SpriteShape& s, const float c[4], int n, const Run& run,
               float* const planes[4], size_t at);
void Blend(const SpriteShape& s, int n, const Run& run, float* const planes[4], size_t at);
// The same for a run every pixel of which is wholly covered.
void BlendSolid(const SpriteShape& s, const float c[4], int n, float* const planes[4], size_t at);
// A row of premultiplied planes as RGBA bytes, each pixel's four in one word laid out as the image
// holds them; the planes are left clear.
void ToBytes(float* __restrict r, float* __restrict g, float* __restrict b, float* __restrict a,
             int n, uint32_t* __restrict out);

}  // namespace host::raster
