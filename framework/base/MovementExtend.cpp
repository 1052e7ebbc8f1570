/*
 * Solves jumps of constant acceleration from the shape wanted, and evaluates Bézier curves as
 * weighted sums of their control points. The first jump form and OffsetAxis split the flight at
 * its turning point: fall time over rise time is the square root of the two distances' ratio.
 */
#include "framework/base/MovementExtend.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

namespace {

// C(n, k) as a float; exact for the curve degrees in use.
float Binomial(int n, int k) {
    // Each step leaves a whole number, as in C(4, 2): 1, 3, 6.
    double r = 1;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return static_cast<float>(r);
}

float Bernstein(int n, int i, float t) {
    // pow(0, 0) is 1, so t = 0 or t = 1 gives exactly the first or last point.
    return Binomial(n, i) * std::pow(1 - t, static_cast<float>(n - i)) * std::pow(t, static_cast<float>(i));
}

// One horizontal axis of the offset jump.
void OffsetAxis(float d, float o, float t, float& g, float& u) {
    // No turning point, so the speed is constant; the formula below would divide by o.
    if (o == 0) {
        g = 0;
        u = d / t;
        return;
    }
    float s = o >= 0 ? 1.0f : -1.0f;
    float t1 = t / (1 + std::sqrt(std::fabs((d - o) / o)));
    g = -2 * s * std::fabs(o) / (t1 * t1);
    u = s * std::sqrt(std::fabs(-2 * o * g));
}

}  // namespace

JumpData MovementExtend::CalculateJumpData(float h, float p, float t) {
    // With h = 4, p = 3 and t = 3 the rise takes 2, so g = -2 and the starting speed is 4.
    float t1 = t / (1 + std::sqrt((h - p) / h));
    float g = -2 * h / (t1 * t1);
    return JumpData(g, std::sqrt(-2 * h * g));
}

JumpData3D MovementExtend::CalculateJumpData(const Vector3& start, const Vector3& end, float h, float g,
                                             float& time) {
    float dy = end.y - start.y;
    // Rise from the start to the peak, then fall from there to end.y.
    time = std::sqrt(-2 * h / g) + std::sqrt(2 * (dy - h) / g);
    float s = g >= 0 ? 1.0f : -1.0f;
    Vector3 u((end.x - start.x) / time, 0, (end.z - start.z) / time);
    u.y -= s * std::sqrt(-2 * g * h);
    return JumpData3D(Vector3(0, g, 0), u);
}

JumpData3D MovementExtend::CalculateJumpData(const Vector3& start, const Vector3& end, const Vector3& offset,
                                             float t) {
    Vector3 g, u;
    OffsetAxis(end.x - start.x, offset.x, t, g.x, u.x);
    OffsetAxis(end.z - start.z, offset.z, t, g.z, u.z);
    g.y = -2 * (start.y + offset.y) / (t * t);
    // Whatever g.y is, this speed reaches end.y after t, which must not be 0.
    u.y = (end.y - start.y - 0.5f * g.y * t * t) / t;
    return JumpData3D(g, u);
}

float MovementExtend::CalculateBezier(float t, const std::vector<float>& p) {
    int n = static_cast<int>(p.size());
    float sum = 0;
    for (int i = 0; i < n; ++i) sum += Bernstein(n - 1, i, t) * p[static_cast<std::size_t>(i)];
    return sum;
}

Vector3 MovementExtend::CalculateBezier(float t, const std::vector<Vector3>& p) {
    int n = static_cast<int>(p.size());
    Vector3 sum = Vector3::zero();
    for (int i = 0; i < n; ++i) sum = sum + p[static_cast<std::size_t>(i)] * Bernstein(n - 1, i, t);
    return sum;
}

Vector3 MovementExtend::CalculateQuadraticVelocity(float t, const Vector3& p0, const Vector3& p1,
                                                   const Vector3& p2) {
    t = std::clamp(t, 0.0f, 1.0f);
    return (p1 - p0) * (2 * (1 - t)) + (p2 - p1) * (2 * t);
}
