/*
 * Drives a transform's scale, a stored displacement power and an image's alpha from curves.
 * LateUpdate turns the elapsed time into a position from 0 up to 1, and Apply evaluates the curves
 * there.
 */
#include "game/core/Wave.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

float Wave::Property(const std::string& name) const {
    auto it = _propertyBlock.find(name);
    return it == _propertyBlock.end() ? 0.f : it->second;
}

void Wave::Start() { _renderer = GetComponent<engine::Image>(); }

void Wave::Apply(float t) {
    const engine::Vector3 scale{_scaleProgress.Evaluate(t) * _scalePower.x, _scaleProgress.Evaluate(t) * _scalePower.y,
                                _scaleProgress.Evaluate(t) * _scalePower.z};
    transform()->set_localScale(scale);
    // A curve may pass through 0; the power is then 0 rather than infinite.
    const float power = std::fabs(scale.x) > 1e-6f ? _propertyProgress.Evaluate(t) * _propertyPower / scale.x : 0.f;
    _propertyBlock[SHADER_PROPERRTY_DISPLACEMENT_POWER] = power;
    if (auto* renderer = _renderer.get()) renderer->color.a = _alphaProgress.Evaluate(t);
}

void Wave::LateUpdate() {
    if (_duration <= 0) return;
    // Time advances after Apply, so the position stays below 1: with a duration of 1 and frames of
    // 0.4 s it takes 0, 0.4 and 0.8, then a loop restarts at 0.
    if (_elapsedTime >= _duration) {
        if (!_isLoop) return;
        _elapsedTime = 0;
    }
    Apply(_elapsedTime / _duration);
    _elapsedTime += engine::Time::deltaTime();
}

}  // namespace game
