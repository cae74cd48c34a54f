/*
 * Registers a writer that fills the "ads" member of the state dump when the dump calls it. The
 * writer gathers from three places: the adapter for readiness, the facade for requests, flags and
 * results, and the local network for what is on screen. It holds no state of its own, so the
 * values are those of the moment of the call.
 */
#include "game/shop/AdsStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/app/StateDump.h"
#include "game/shop/AdsController.h"
#include "game/shop/ApplovinAdsManager.h"
#include "platform/ads/LocalAdNetwork.h"

namespace game {

void AdsStateDump::Register(engine::Runtime& runtime) {
    engine::StateDump::Of(runtime).Register("ads", [](engine::Runtime&, nlohmann::json& out) {
        nlohmann::json a;
        BaseAdsAdapter* adapter = AdsController::Adapter();
        // The adapter's own answers: the facade's queries would write log lines.
        a["started"] = ApplovinAdsManager::IsInitialized();
        // The adapter pointer is tested before each query, so a missing adapter gives false for
        // all three types.
        a["ready"] = {{"rewarded", adapter && adapter->CanReward(EAdsPlacement::default_)},
                      {"interstitial", adapter && adapter->CanInterstitial(EAdsPlacement::default_)},
                      {"banner", adapter && adapter->CanBanner(EAdsPlacement::default_)}};
        auto& network = platform::LocalAdNetwork::Instance();
        const auto showing = AdsController::ShowingRequest();
        // Both the facade's request and the network's current ad are needed; if either is missing,
        // the member is written as null, not left out.
        if (showing && network.Current())
            a["video"] = {{"type", engine::EnumToString(showing->type)},
                          {"placement", engine::EnumToString(showing->placement)},
                          {"left", network.SecondsLeft()}};
        else a["video"] = nullptr;
        a["isShowVideoAd"] = AdsController::IsShowVideoAd();
        a["timeStopped"] = AdsController::IsTimeStopped();
        a["banner"] = {{"on", AdsController::IsShowBanner()},
                       {"hidden", AdsController::IsHideBanner()},
                       {"waiting", AdsController::NeedShowBanner()},
                       {"visible", network.BannerVisible()}};
        // Made as an array from the start because a default json value is null: with no results
        // yet, the dump shows [] and readers can still loop over it.
        auto results = nlohmann::json::array();
        for (const auto& r : AdsController::Results())
            results.push_back({{"type", engine::EnumToString(r.type)},
                               {"placement", engine::EnumToString(r.placement)},
                               {"result", engine::EnumToString(r.result)}});
        a["results"] = std::move(results);
        a["consent"] = {{"state", engine::EnumToString(ApplovinAdsManager::ConsentDialogState())},
                        {"shouldShowGDPR", ApplovinAdsManager::ShouldShowGDPR()},
                        {"haveConsent", ApplovinAdsManager::HaveConsent()}};
        out["ads"] = std::move(a);
    });
}

}  // namespace game
