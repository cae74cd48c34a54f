/*
 * Checks how events, application callbacks and routines behave on a test runtime whose clock,
 * frames, pauses and scenes are driven by hand. LogAction sends an event through a short, a scene
 * and a global tier of listeners, and the tests compare what arrived with expected counts, order
 * and log text. Scene unloads empty some of the tiers, a resume can start a session or report a
 * return, and routines and queued actions wait for a frame. Several tests create a singleton
 * before the loads, frames or pauses it has to observe, so the order of their set-up calls
 * matters.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/AppCallbacksManager.h"
#include "game/core/AppEventsController.h"
#include "game/core/RoutineExecutor.h"
#include "game/online/FacebookController.h"
#include "game/shop/AdsController.h"
#include "support/TestRuntime.h"

using game::AppEventsController;
using game::EAppEvent;
using testing_support::RuntimeTest;

namespace {

// Collects "name:event" entries from several tiers into one list, so the order across tiers can be
// compared. The listener captures this, so a recorder must stay at the same address while a tier
// can still call it. The tier's address goes in as the third argument, which gives each tier its
// own value under the same owner.
struct Recorder {
    std::vector<std::string> seen;
    void Listen(game::AppEvent& tier, const std::string& name) {
        tier.Add(this, [this, name](EAppEvent e, const std::any&) { seen.push_back(name + ":" + engine::EnumToString(e)); },
                 reinterpret_cast<std::uintptr_t>(&tier));
    }
};

void RegisterScenes(engine::SceneManager& sm) {
    sm.RegisterScene("Main", nullptr);
    sm.RegisterScene("Extra", nullptr);
}

}  // namespace

TEST_F(RuntimeTest, PostWithoutSubscribersStillLogsAndTiersRunInOrder) {
    AppEventsController::LogAction(EAppEvent::MergeObjects);
    EXPECT_TRUE(rt->logs().Contains("GameEventsManager -> LogActionHandler -> action = MergeObjects"));

    Recorder r;
    // Subscribing starts with the global tier on purpose: the expected order of short, scene,
    // global then cannot come from the order of subscription.
    r.Listen(AppEventsController::onHappenedGlobalAction(), "global");
    r.Listen(AppEventsController::onHappenedAction(), "short");
    r.Listen(AppEventsController::onHappenedSceneAction(), "scene");
    AppEventsController::LogAction(EAppEvent::ChangeCoins, 5);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"short:ChangeCoins", "scene:ChangeCoins", "global:ChangeCoins"}));
}

TEST_F(RuntimeTest, TiersAreClearedByTheRightUnloads) {
    auto& sm = rt->runtime().Scenes();
    RegisterScenes(sm);
    // The manager has to exist before the first load, so that it is there when the scenes below
    // come and go.
    game::AppCallbacksManager::Instance();
    sm.LoadScene("Main");
    Recorder r;
    auto listenAll = [&] {
        r.Listen(AppEventsController::onHappenedAction(), "short");
        r.Listen(AppEventsController::onHappenedSceneAction(), "scene");
        r.Listen(AppEventsController::onHappenedGlobalAction(), "global");
    };
    listenAll();
    sm.LoadScene("Extra", engine::LoadSceneMode::Additive);
    sm.UnloadSceneAsync("Extra");
    // UnloadSceneAsync does not finish at once, so frames must run before the tiers are inspected.
    // Unloading an additive scene empties the short tier and leaves the other two alone.
    rt->Frames(2);
    EXPECT_TRUE(AppEventsController::onHappenedAction().Empty());
    EXPECT_FALSE(AppEventsController::onHappenedSceneAction().Empty());
    EXPECT_FALSE(AppEventsController::onHappenedGlobalAction().Empty());

    sm.LoadScene("Extra");  // single: unloads "Main", which was loaded single
    EXPECT_TRUE(AppEventsController::onHappenedSceneAction().Empty());
    // Only the global listener outlives the unload of a scene that was loaded single.
    EXPECT_EQ(AppEventsController::onHappenedGlobalAction().Count(), 1);
}

TEST_F(RuntimeTest, ThrowingListenerDoesNotEndThePost) {
    int later = 0;
    // The throwing listener sits on the short tier, which runs before the global one, so the later
    // count proves that the post went on past the exception. The exception itself ends up in the
    // log.
    AppEventsController::onHappenedAction().Add(this, [](EAppEvent, const std::any&) { throw std::runtime_error("boom"); });
    AppEventsController::onHappenedGlobalAction().Add(this, [&](EAppEvent, const std::any&) { ++later; });
    AppEventsController::LogAction(EAppEvent::AddCoins, 1);
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Exception, "boom"));
}

TEST_F(RuntimeTest, SessionStartsOnFirstFrameAndAfterLongBackgroundStays) {
    int sessions = 0;
    AppEventsController::onHappenedGlobalAction().Add(this, [&](EAppEvent e, const std::any&) {
        if (e == EAppEvent::SessionStart) ++sessions;
    });
    AppEventsController::Instance();
    rt->Frames(1);
    EXPECT_EQ(sessions, 1);
    EXPECT_TRUE(rt->logs().Contains("GameEventsManager -> OnNewSession -> SESSIONS_DELAY = 1800"));

    // The limit is exclusive: 1800 seconds away equals the delay and starts nothing, while 1801
    // seconds exceeds it and starts one session.
    struct Case { double away; int expected; };
    for (Case c : {Case{1800, 0}, Case{1801, 1}}) {
        // Reset for each case, which also discards the session of the first frame.
        sessions = 0;
        rt->runtime().Pause(true);
        rt->clock().Advance(engine::TimeSpan::FromSeconds(c.away));
        rt->runtime().Pause(false);
        EXPECT_EQ(sessions, c.expected) << "away " << c.away;
    }
}

TEST_F(RuntimeTest, ReturnWithoutRecordedBackgroundStartsNoSession) {
    AppEventsController::Instance();
    // Uses up the session start of the first frame before the listener is added, so the count
    // below begins clean at zero.
    rt->Frames(1);
    int sessions = 0;
    AppEventsController::onHappenedGlobalAction().Add(this, [&](EAppEvent e, const std::any&) {
        if (e == EAppEvent::SessionStart) ++sessions;
    });
    rt->clock().Advance(engine::TimeSpan::FromHours(5));
    // Calls the resume callback directly, with no pause before it. Without a recorded start of the
    // background stay, the five hours on the clock must not count as time away.
    game::AppCallbacksManager::Instance()->onApplicationPause.Invoke(false);
    EXPECT_EQ(sessions, 0);
}

TEST_F(RuntimeTest, CountHandlerNeedsThreeEventsWithinGap) {
    AppEventsController::Instance();
    int fired = 0;
    // Fires on the third MergeObjects when neighbouring events are at most 2 seconds apart; a
    // SpendCoins in between discards the count.
    auto handler = std::make_shared<game::CountActionHandler>(std::vector<EAppEvent>{EAppEvent::MergeObjects},
                                                              std::vector<EAppEvent>{EAppEvent::SpendCoins},
                                                              [&](game::IActionHandler&) { ++fired; }, 2.f, 3);
    AppEventsController::AddActionHandler(handler);
    // Advances the clock before posting, so the second argument is the gap since the previous
    // event.
    auto post = [&](EAppEvent e, double after) {
        rt->clock().Advance(engine::TimeSpan::FromSeconds(after));
        AppEventsController::LogAction(e);
    };
    post(EAppEvent::MergeObjects, 0);
    post(EAppEvent::MergeObjects, 1);
    post(EAppEvent::MergeObjects, 1);
    EXPECT_EQ(fired, 1);
    // Firing switches the handler off, which is why it has to be added again before it can count
    // once more.
    EXPECT_FALSE(handler->Active);

    AppEventsController::AddActionHandler(handler);  // active again
    post(EAppEvent::MergeObjects, 0);
    post(EAppEvent::MergeObjects, 3);  // gap too long: counting restarts at this one
    post(EAppEvent::MergeObjects, 1);
    EXPECT_EQ(fired, 1);
    // The count stands at two here, from the restart and the event one second later. The break
    // drops it to zero, so the next two events reach two again and only the one after them fires.
    post(EAppEvent::SpendCoins, 0.5);  // break
    post(EAppEvent::MergeObjects, 0.5);
    post(EAppEvent::MergeObjects, 0.5);
    EXPECT_EQ(fired, 1);
    post(EAppEvent::MergeObjects, 0.5);
    EXPECT_EQ(fired, 2);
}

TEST_F(RuntimeTest, ResumePostsFromMinimizeOnlyWhenNothingFullScreenRuns) {
    auto* cb = game::AppCallbacksManager::Instance();
    int fromMinimize = 0, pauses = 0;
    cb->onApplicationPause.Add(this, [&](bool) { ++pauses; });
    AppEventsController::onHappenedGlobalAction().Add(this, [&](EAppEvent e, const std::any&) {
        if (e == EAppEvent::App_from_minimize) ++fromMinimize;
    });
    auto cycle = [&] {
        // Each cycle calls the pause callback twice, once with true and once with false, hence two
        // pauses after one cycle.
        rt->runtime().Pause(true);
        rt->runtime().Pause(false);
    };
    game::AdsController::SetIsShowVideoAd(true);
    cycle();
    EXPECT_EQ(fromMinimize, 0);
    // The pause callbacks still arrive while a video ad is showing; what is held back is the
    // App_from_minimize event.
    EXPECT_EQ(pauses, 2);
    game::AdsController::SetIsShowVideoAd(false);

    game::FacebookController::MarkLoginStarted();
    // A login started 60 seconds ago still counts as running and suppresses the event; at 130
    // seconds it no longer does.
    rt->clock().Advance(engine::TimeSpan::FromSeconds(60));
    cycle();
    EXPECT_EQ(fromMinimize, 0);
    rt->clock().Advance(engine::TimeSpan::FromSeconds(70));  // 130 s after the login started
    cycle();
    EXPECT_EQ(fromMinimize, 1);
}

TEST_F(RuntimeTest, SceneUnloadReportsTheModeItWasLoadedWith) {
    auto& sm = rt->runtime().Scenes();
    RegisterScenes(sm);
    auto* cb = game::AppCallbacksManager::Instance();
    std::vector<std::pair<std::string, engine::LoadSceneMode>> unloaded;
    cb->onSceneUnloaded.Add(this, [&](engine::Scene& s, engine::LoadSceneMode m) { unloaded.emplace_back(s.name(), m); });
    sm.LoadScene("Main");  // unloads the start scene, whose load was never seen
    sm.LoadScene("Extra", engine::LoadSceneMode::Additive);
    sm.UnloadSceneAsync("Extra");
    rt->Frames(1);
    ASSERT_EQ(unloaded.size(), 2u);
    // A scene whose load was not observed is reported as Single, the mode used when none was
    // recorded.
    EXPECT_EQ(unloaded[0].second, engine::LoadSceneMode::Single);
    EXPECT_EQ(unloaded[1], std::make_pair(std::string("Extra"), engine::LoadSceneMode::Additive));
    EXPECT_TRUE(rt->logs().Contains("AppCallbacksManager -> OnSceneUnloaded -> scene = 'Extra'"));
}

TEST_F(RuntimeTest, PerformRunsNextFrameAndSkipsDestroyedTargets) {
    int ran = 0;
    game::RoutineExecutor::Perform([&] { ++ran; }, 0.f, nullptr);
    // Even a zero delay does not run the action inside the call; it waits for the next frame.
    EXPECT_EQ(ran, 0);
    rt->Frames(1);
    EXPECT_EQ(ran, 1);

    auto* target = engine::GameObject::Create("Target");
    int targeted = 0;
    game::RoutineExecutor::Perform([&] { ++targeted; }, 2.f, target);
    rt->RunFor(1.0);
    // The target goes after 1 of the 2 seconds. Running on to 3 seconds passes the due time, so a
    // zero count means the action was dropped and is not merely pending.
    engine::GameObject::Destroy(target);
    rt->RunFor(2.0);
    EXPECT_EQ(targeted, 0);
}

TEST_F(RuntimeTest, UnloadingAdditiveSceneStopsOnlyItsLocalRoutines) {
    auto& sm = rt->runtime().Scenes();
    RegisterScenes(sm);
    sm.LoadScene("Main");
    game::RoutineExecutor::Instance();  // lives in the keep-alive scene
    engine::GameObject* inExtra = nullptr;
    // Registers Extra again with a builder, because the test needs an object that belongs to that
    // scene to own a routine.
    sm.RegisterScene("Extra", [&](engine::Scene& s) { inExtra = engine::GameObject::CreateInScene("X", s); });
    sm.LoadScene("Extra", engine::LoadSceneMode::Additive);
    int extraTicks = 0, rootTicks = 0;
    // Counts one tick per resumption, without end. The coroutine holds a reference to the counter,
    // so the integers must outlive the routines.
    auto counter = [](int& n) -> engine::Routine {
        for (;;) {
            ++n;
            co_await engine::NextFrame();
        }
    };
    game::RoutineExecutor::LocalExecute(counter(extraTicks), inExtra);
    game::RoutineExecutor::LocalExecute(counter(rootTicks), game::RoutineExecutor::Instance()->gameObject());
    rt->Frames(2);
    sm.UnloadSceneAsync("Extra");
    rt->Frames(1);
    // Sampled after the unload has had its frame. Over the next three frames the routine in Extra
    // must stand still, while the one on the executor's own object gains exactly three.
    int extraAtUnload = extraTicks, rootAtUnload = rootTicks;
    rt->Frames(3);
    EXPECT_EQ(extraTicks, extraAtUnload);
    EXPECT_EQ(rootTicks, rootAtUnload + 3);
}

TEST_F(RuntimeTest, ActionsFromOtherThreadsRunNextFrameInOrderOnce) {
    game::RoutineExecutor::Instance();
    std::vector<int> order;
    std::thread producer([&] {
        for (int i = 0; i < 100; ++i) game::RoutineExecutor::RunOnMainThread([&order, i] { order.push_back(i); });
    });
    // Joining first means that all 100 actions are queued before any frame runs, so the empty list
    // shows that none ran on the producer thread.
    producer.join();
    EXPECT_TRUE(order.empty());
    rt->Frames(1);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
    // A second frame would run the actions again if the queue were not emptied after use.
    rt->Frames(1);
    EXPECT_EQ(order.size(), 100u);
}
