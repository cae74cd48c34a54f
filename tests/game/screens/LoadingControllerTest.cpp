// The loading screen: its five stages against the services' readiness, on the test clock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/config/RemoteConfigController.h"
#include "game/core/ApplicationController.h"
#include "game/dev/DebugProperties.h"
#include "game/online/FirebaseController.h"
#include "game/screens/LoadingController.h"
#include "game/screens/LoadingUI.h"
#include "game/shop/ApplovinAdsManager.h"
#include "tests/game/shop/AdsFixture.h"
#include "platform/ads/MediationSdk.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "support/TestRuntime.h"

namespace {

using game::LoadingController;

// Runs the loading screen against services whose readiness each test chooses, and watches the
// progress bar and the arrival of the menu. The usual path is Prepare, which settles the services,
// then Open, which loads the screen, then ProgressAfter, which moves the clock to a given second
// and reads the bar. The menu scene is replaced by a builder that only raises a flag, so reaching
// it costs nothing. Other tests set the progress by hand, or look at the quality choice, the
// handler count and the separate timed loader.
class LoadingControllerTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        menuBuilt = false;
        rt->runtime().Scenes().RegisterScene(LoadingController::MENU_SCENE, [this](engine::Scene&) { menuBuilt = true; });
        rt->runtime().Scenes().RegisterScene("Loading", [this](engine::Scene& scene) {
            screen = engine::Ref<LoadingController>(LoadingController::PlaceInScene(scene));
        });
    }
    // Readies the services the stages wait for before the screen exists.
    void Prepare(bool remoteArrives, bool mediationStarts) {
        if (!remoteArrives) {
            // The script must be in place before Firebase is initialised, so that the fetch
            // started from there finds it. A pending fetch never answers.
            platform::RemoteConfigService::FetchScript pending;
            pending.kind = platform::RemoteConfigService::FetchScript::Kind::Pending;
            platform::RemoteConfigService::Instance().ScriptFetch(pending);
        }
        game::ApplicationController::InitializeFirebase();
        if (mediationStarts) ads_test::StartAds(*rt);
        // Stored values must be loaded in every case, but remote values and mediation are waited
        // for only when the case provides them; otherwise the wait could not succeed.
        ASSERT_TRUE(rt->RunUntil([&] {
            return game::FirebaseController::Initialized() && game::RemoteConfigController::IsLoadedValues() &&
                   (!remoteArrives || game::RemoteConfigController::IsRemoteLoaded()) &&
                   (!mediationStarts || game::ApplovinAdsManager::IsInitialized());
        }));
    }
    void Open() { ASSERT_NE(rt->runtime().Scenes().LoadScene("Loading"), nullptr); }
    // Takes seconds since the screen opened, not a step, and runs just the difference: 0.5 and
    // then 2.0 run 0.5 s and 1.5 s. The arguments must therefore not decrease.
    float ProgressAfter(double seconds) {
        rt->RunFor(seconds - elapsed);
        elapsed = seconds;
        // Once the menu has replaced the screen the reference may be empty, and the last value
        // read is returned instead.
        if (screen) last = screen->Progress();
        return last;
    }
    bool menuBuilt = false;
    engine::Ref<LoadingController> screen;
    float last = -1;
    double elapsed = 0;
};

TEST_F(LoadingControllerTest, TheStagesWaitForTheServicesThatAreReady) {
    struct Point {
        double at;
        float progress;  // -1: not checked
        bool menu;
    };
    struct Case {
        const char* name;
        bool remoteArrives, mediationStarts;
        std::vector<Point> points;
    };
    // Between two stage values the bar moves evenly. With all ready, 0.5 s is halfway from 0.3 to
    // 0.45, so 0.375; 2.0 s is halfway through the two-second stretch from 0.45 to 0.7, so 0.575;
    // 3.25 s is halfway from 0.7 to 0.9, so 0.8. Without mediation the two seconds drop out and
    // that same 0.8 comes at 1.25 s.
    const Case cases[] = {
        // 0.3 at once, 0.45 after 1 s, 0.7 after 2 s more, 0.9 after 0.5 s, then the fill.
        {"all ready", true, true, {{0.5, 0.375f, false}, {2.0, 0.575f, false}, {3.25f, 0.8f, false}, {3.45, -1, false},
                                   {3.8, -1, true}}},
        // The server never answers: stage 4 holds the bar at 0.9 for its 3 s.
        {"no remote values", false, true, {{3.25, 0.8f, false}, {4.0, 0.9f, false}, {5.9, 0.9f, false}, {6.4, -1, true}}},
        // The advertising SDK never starts: stage 3 passes at once, so stage 4 starts from its 0.7.
        {"no mediation", true, false, {{0.5, 0.375f, false}, {1.25, 0.8f, false}, {1.8, -1, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // SetUp does not reset these two, and the fixture object is shared by the cases. An old
        // elapsed time would make the first step of the next case too short or negative.
        elapsed = 0;
        last = -1;
        // The services settle before the screen opens, so the time they take is not counted in the
        // points.
        Prepare(c.remoteArrives, c.mediationStarts);
        Open();
        for (const Point& p : c.points) {
            const float progress = ProgressAfter(p.at);
            if (p.progress >= 0) {
                EXPECT_NEAR(progress, p.progress, 0.03f) << "at " << p.at;
            }
            EXPECT_EQ(menuBuilt, p.menu) << "at " << p.at;
        }
    }
}

TEST_F(LoadingControllerTest, PicturesAreGreyAtTheStartAndInColourAtTheEndAndTheTextShowsWholePercents) {
    Prepare(true, true);
    Open();
    ASSERT_NE(screen, nullptr);
    // The screen works on its own copy of the grey material, and that copy also lists the images
    // drawn with it. The asset's material is compared at the end.
    auto material = screen->GrayScaleMaterialCopy();
    ASSERT_NE(material, nullptr);
    ASSERT_FALSE(material->Images().empty());
    engine::Image* tile = material->Images()[0].get();
    screen->SetProgress(0);
    // The effect amount runs against the progress: 1 at an empty bar, 0 at a full one. Equal red,
    // green and blue in the tile mean grey.
    EXPECT_FLOAT_EQ(material->GetFloat(LoadingController::EffectAmountId()), 1);
    EXPECT_NEAR(tile->color.r, tile->color.g, 0.001f);
    EXPECT_NEAR(tile->color.g, tile->color.b, 0.001f);
    struct Shown {
        float p;
        const char* text;
    };
    // The value is limited to 0 to 1 and then rounded to a whole percent: 0.456 is 45.6 and shows
    // 46%, 0.004 is 0.4 and shows 0%, -1 shows 0% and 1.7 shows 100%. No frame runs between these
    // calls, so the loading stages cannot move the bar.
    for (const Shown& s : {Shown{0.456f, "46%"}, Shown{-1, "0%"}, Shown{1.7f, "100%"}, Shown{0.004f, "0%"}}) {
        screen->SetProgress(s.p);
        EXPECT_EQ(screen->_progressText->text, s.text) << s.p;
    }
    screen->SetProgress(1);
    EXPECT_FLOAT_EQ(material->GetFloat(LoadingController::EffectAmountId()), 0);
    EXPECT_GT(std::abs(tile->color.r - tile->color.b), 0.1f);
    // The asset's own material is left as it was.
    EXPECT_FLOAT_EQ(screen->_grayMaterial->GetFloat(LoadingController::EffectAmountId()), 1);
}

TEST_F(LoadingControllerTest, AWeakDeviceRunsAtThirtyFramesOnTheLowLevel) {
    struct Case {
        bool weak;
        int fps;
        const char* level;
    };
    for (const Case& c : {Case{true, 30, "Low"}, Case{false, 60, "Simple"}}) {
        TearDown();
        SetUp();
        // Must be set before the screen opens, since the frame rate and quality level are checked
        // right after loading, with no frame run in between.
        game::DebugProperties::ForceWeakDevice().SetValue(c.weak);
        Open();
        EXPECT_EQ(engine::Application::targetFrameRate(), c.fps);
        // The quality level is an index into the list of names, so the test compares names and
        // does not depend on their order.
        EXPECT_EQ(LoadingController::QualityNames()[engine::Application::qualityLevel()], c.level);
        EXPECT_TRUE(engine::Application::screenNeverSleep());
        EXPECT_TRUE(rt->logs().Contains(std::string("LoadingController -> CheckQuality -> qualityName = ") + c.level));
    }
}

TEST_F(LoadingControllerTest, ASecondLoadingScreenDoesNotAddASecondMediationHandler) {
    Open();
    // Compared with the count after the first screen rather than with 1, so handlers added
    // elsewhere do not matter.
    const int once = game::ApplovinAdsManager::OnInitialized().Count();
    Open();
    EXPECT_EQ(game::ApplovinAdsManager::OnInitialized().Count(), once);
}

TEST_F(LoadingControllerTest, TheTimedLoaderLetsTheSceneInOnlyWhenTheTimeIsUpAndTheSceneWaits) {
    rt->runtime().Scenes().RegisterScene("Empty", nullptr);
    engine::Scene* empty = rt->runtime().Scenes().LoadScene("Empty");
    ASSERT_NE(empty, nullptr);
    auto* go = engine::GameObject::CreateInScene("Loader", *empty);
    // The object stays inactive until the time and the scene name are set, so the loader starts
    // with these values and not with its defaults.
    go->SetActive(false);
    auto* loader = go->AddComponent<game::LoadingUI>();
    loader->loadingTime = 1;
    loader->sceneToLoad = LoadingController::MENU_SCENE;
    go->SetActive(true);
    rt->RunFor(0.5);
    EXPECT_FALSE(menuBuilt);
    ASSERT_TRUE(loader->loading);
    // Halfway through the 1 s the load already exists, but its scene is held back by this flag.
    EXPECT_FALSE(loader->loading->allowSceneActivation);
    rt->RunFor(0.6);
    // By now 1.1 s have passed, so the time is up. Activation may still need some frames, hence a
    // wait with a limit instead of a check at a fixed moment.
    EXPECT_TRUE(rt->RunUntil([&] { return menuBuilt; }, 30));
}

}  // namespace
