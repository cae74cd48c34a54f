#pragma once
// Easing curves of the usual Penner family. Member names are data (configuration assets name
// them), so the enumeration has a name table.
#include "engine/core/EnumNames.h"

namespace engine {

enum class Ease {
    Unset = 0,  // the tween manager's default ease
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Custom,  // an AnimationCurve set on the tween
};

class Easing {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;

    // Eased progress of `t` in [0, 1]. `overshootOrAmplitude` is the overshoot of the Back curves
    // and the amplitude of the Elastic ones; `period` (a fraction of the tween, 0 for the usual
    // 0.3) is the period of the Elastic curves. Unset and Custom evaluate as Linear here.
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);
};

}  // namespace engine

ENGINE_ENUM(engine::Ease, Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
            InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
            InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce,
            OutBounce, InOutBounce, Custom)
