#pragma once
// The advertising configuration asset held by the application root; its start creates the
// mediation adapter and the advertising facade once.
#include "game/core/BaseProjectConfigs.h"

namespace game {

class AdsConfigs : public BaseProjectConfigs_<AdsConfigs> {
public:
    bool FromJson(const nlohmann::json& document, std::string& error) override;
    // Nothing when the facade already exists.
    void Initialize();
};

}  // namespace game
