/*
 * Builds keyframe curves and samples them. The sorting constructor, Linear and AddKey all leave
 * the keys in ascending time, and Evaluate depends on that order for its end checks and its binary
 * search. Keys with equal times keep the order they came in, so two of them make a step.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(const std::vector<std::pair<float, float>>& points) {
    std::vector<std::pair<float, float>> sorted = points;
    std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Keyframe> keys;
    keys.reserve(sorted.size());
    auto slope = [](const std::pair<float, float>& a, const std::pair<float, float>& b) {
        float dt = b.first - a.first;
        return dt > 0 ? (b.second - a.second) / dt : 0.f;
    };
    // The first key has no segment before it and the last none after, so those tangents stay 0.
    // Points (0,0), (1,2), (3,2) give the middle key an in tangent of 2 and an out tangent of 0.
    for (size_t i = 0; i < sorted.size(); ++i) {
        Keyframe k{sorted[i].first, sorted[i].second, 0, 0};
        if (i > 0) k.inTangent = slope(sorted[i - 1], sorted[i]);
        if (i + 1 < sorted.size()) k.outTangent = slope(sorted[i], sorted[i + 1]);
        keys.push_back(k);
    }
    AnimationCurve c;
    c._keys = std::move(keys);
    return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
    auto it = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    _keys.insert(it, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // Between the end keys this finds the first key later than time, so a.time <= time < b.time
    // and a key before it exists.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // A key may hold its value up to the next one (an infinite tangent).
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float t = (time - a.time) / dt;
    float t2 = t * t;
    float t3 = t2 * t;
    // Tangents are per unit of time, so dt scales them to the segment. EaseInOut(0, 0, 1, 10) at
    // 0.25 has flat tangents and h01 = 0.15625, which gives 1.5625.
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
