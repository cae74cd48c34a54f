#pragma once
// The advertising facade. Only the process-wide flag that others read exists so far; the facade's
// units and results arrive with the advertising layer.
#include "engine/core/StaticValue.h"

namespace game {

class AdsController {
public:
    // True from the moment a full-screen advertisement is asked to show until its result arrives.
    static bool IsShowVideoAd() { return _isShowVideoAd.Get(); }
    static void SetIsShowVideoAd(bool value) { _isShowVideoAd = value; }

private:
    static inline engine::StaticValue<bool> _isShowVideoAd{false};
};

}  // namespace game
