#pragma once
// A passive two-unit label (days and hours, or hours and minutes) fed by its owner with the span left.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "game/screens/LocalizationParamsManager.h"

namespace game {

class UITimer2Parts : public engine::Component {
public:
    engine::Ref<LocalizationParamsManager> _timerLocalize;
    engine::Ref<LocalizationParamsManager> _timerText;
    std::string _dhTerm;
    std::string _hmTerm;

    void OnEnable() override { OnEnabled(); }
    void UpdateTimer(engine::TimeSpan timeSpan, bool forceLocalize = false);
    void SetActive(bool active);

private:
    void OnEnabled();
    void ChooseTerm(engine::TimeSpan timeSpan, bool force);

    engine::TimeSpan _previosTimeSpan{INT64_MAX};
    bool _dhMode = true;
};

}  // namespace game
