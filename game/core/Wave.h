#pragma once
// The sprite wave: scale, displacement power and alpha follow curves over one run of `_duration`
// seconds, looping or holding the last look.
#include <map>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace game {

class Wave : public engine::Component {
public:
    static constexpr const char* SHADER_PROPERRTY_DISPLACEMENT_POWER = "_DisplacementPower";

    float _duration = 1;
    engine::AnimationCurve _scaleProgress;
    engine::AnimationCurve _propertyProgress;
    engine::AnimationCurve _alphaProgress;
    engine::Vector3 _scalePower{1, 1, 1};
    float _propertyPower = 1;
    bool _isLoop = false;

    float ElapsedTime() const { return _elapsedTime; }
    // The value last written into the property block under `name` (0 when never written).
    float Property(const std::string& name) const;

    void Start() override;
    void OnEnable() override { _elapsedTime = 0; }
    void LateUpdate() override;

private:
    void Apply(float t);
    float _elapsedTime = 0;
    engine::Ref<engine::Image> _renderer;
    std::map<std::string, float> _propertyBlock;
};

}  // namespace game
