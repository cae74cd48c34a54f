// The local ad network's pictures over the game. Budget: a whole warm frame drawn by the software
// back-end within a 60 fps frame (16.7 ms) with the rewarded video counting down over the open
// energy popup, and with the banner strip over the busy field screen.
// BRINDLEMOOR_BENCH_PNG=path also writes the frame as a picture, to look at.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/shop/AdsConfigs.h"
#include "game/shop/AdsController.h"
#include "game/shop/ApplovinAdsManager.h"
#include "game/shop/EShopReason.h"
#include "game/shop/UIAddEnergyScreen.h"
#include "game/shop/UILocalAdsOverlay.h"
#include "platform/ads/LocalAdNetwork.h"
#include "bench/AllocationCounter.h"
#include "bench/BusyFieldScreen.h"
#include "bench/SoftwareFrames.h"
#include "BuildPaths.h"

namespace {

// The busy field screen (with the game's popups placed and the quests popup open, when asked), the
// facade over the local network and its overlay.
struct AdsScreen {
    bench_screens::BusyFieldScreen busy;
    std::shared_ptr<game::AdsConfigs> configs = std::make_shared<game::AdsConfigs>();

    explicit AdsScreen(bool popups) : busy(popups) {
        configs->Initialize();
        game::UILocalAdsOverlay::Ensure();
        for (int i = 0; i < 180 && !Ready(); ++i) busy.rt->Frame(1.f / 60.f);
    }
    static bool Ready() {
        auto* a = game::AdsController::Adapter();
        return a && a->CanReward(game::EAdsPlacement::default_);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) busy.rt->Frame(1.f / 60.f);
    }
};

void BM_VideoOverTheEnergyPopup(benchmark::State& state) {
    AdsScreen s(true);
    game::UIAddEnergyScreen::Show(game::EShopReason::dev, true, false);
    s.Frames(60);
    // A video of the longest length, so it counts down through the whole run.
    auto settings = platform::LocalAdNetwork::Instance().Settings();
    settings.rewardedSeconds = platform::AdNetworkSettings::MaxVideoSeconds;
    platform::LocalAdNetwork::Instance().ChangeSettings(settings);
    s.Frames(2);
    if (!game::AdsController::ShowRewardedVideo(game::EAdsPlacement::rw_energy, "", nullptr) ||
        !platform::LocalAdNetwork::Instance().Current()) {
        state.SkipWithError("no video on screen");
        return;
    }
    s.Frames(30);
    bench_screens::SoftwareFrames(state, *s.busy.rt);
}
BENCHMARK(BM_VideoOverTheEnergyPopup)->Unit(benchmark::kMillisecond);

void BM_BannerOverTheField(benchmark::State& state) {
    AdsScreen s(false);
    game::AdsController::ShowBanner(game::EAdsPlacement::Banner_bot_test, true);
    s.Frames(10);
    if (!platform::LocalAdNetwork::Instance().BannerVisible()) {
        state.SkipWithError("no banner");
        return;
    }
    bench_screens::SoftwareFrames(state, *s.busy.rt);
}
BENCHMARK(BM_BannerOverTheField)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
