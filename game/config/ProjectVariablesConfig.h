#pragma once
// Project variables ("Configs/ProjectVariablesConfig"): declared, never loaded by the game.
#include <string>

#include "game/core/BaseSingletonProjectConfigs.h"

namespace game {

class ProjectVariablesConfig : public BaseSingletonProjectConfigs<ProjectVariablesConfig> {
public:
    static std::string TemplatePath() { return "Configs/ProjectVariablesConfig"; }
    float DoubleTapTime = 0.1f;
    bool FromJson(const nlohmann::json& document, std::string&) override {
        DoubleTapTime = document.value("DoubleTapTime", DoubleTapTime);
        return true;
    }
};

}  // namespace game
