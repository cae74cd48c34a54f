#include "game/shop/AdsConfigs.h"

#include "engine/core/Log.h"
#include "game/core/ApplicationController.h"
#include "game/shop/AdsController.h"
#include "game/shop/ApplovinAdsManager.h"

namespace game {

bool AdsConfigs::FromJson(const nlohmann::json& document, std::string& error) {
    if (!document.is_object()) {
        error = "the advertising configuration is not an object";
        return false;
    }
    return true;
}

void AdsConfigs::Initialize() {
    if (AdsController::HasInstance()) return;
    engine::Log::Info("Ads: Initialize");
    const bool debug = ApplicationController::DevUser();
    ApplovinAdsManager::SetDebug(debug);
    AdsController::CreateInstance(debug);
}

}  // namespace game
