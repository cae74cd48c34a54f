#pragma once
// A curve of keyframes with in and out tangents (cubic Hermite between keys), used as a custom
// ease for tweens and as a property track of an animator state. Outside its keys it holds the
// first or last value.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight segments through the points (time, value): each key's tangents are the slopes of
    // its neighbouring segments.
    static AnimationCurve Linear(const std::vector<std::pair<float, float>>& points);
    // A flat-tangent S-curve from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }
    bool empty() const { return _keys.empty(); }

private:
    std::vector<Keyframe> _keys;  // sorted by time
};

}  // namespace engine
