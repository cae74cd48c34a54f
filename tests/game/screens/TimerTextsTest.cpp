// Count-down labels: text forms, alarm callbacks, stopping, and the two-unit label's template choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/screens/LocalizationParamsManager.h"
#include "game/screens/RichTextTimerText.h"
#include "game/screens/UITimer2Parts.h"
#include "game/screens/UITimerSecondsText.h"
#include "game/screens/UITimerText.h"
#include "support/TestRuntime.h"

namespace {

using engine::TimeSpan;
using game::BaseUITimerText;
using Style = BaseUITimerText::ETimerStyle;

// Loads a scene with one object that carries both label and timer. The events list records
// callbacks in the order they arrive, which lets tests compare the sequence and not just the
// count.
class TimerTextsTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto& sm = rt->runtime().Scenes();
        // The scene's builder fills root, so no timer can be made until the scene has loaded.
        sm.RegisterScene("Main", [this](engine::Scene& s) { root = engine::GameObject::CreateInScene("Timer", s); });
        ASSERT_NE(sm.LoadScene("Main"), nullptr);
    }
    // Adds a label and a timer of type T to root and connects them. The alarm handler writes
    // "onAlarm", while tests pass a StartTimer callback that writes "callback", so the two sources
    // stay distinguishable.
    template <class T>
    T* MakeTimer(Style style = Style::HH_MM_SS) {
        label = root->AddComponent<engine::Text>();
        auto* timer = root->AddComponent<T>();
        timer->_timerText = label;
        timer->_timerStyle = style;
        timer->onAlarm.Add(this, [this] { events.push_back("onAlarm"); });
        return timer;
    }
    engine::DateTime UtcNow() { return rt->runtime().Clock().NowUtc(); }
    engine::DateTime LocalNow() { return rt->runtime().Clock().NowLocal(); }

    engine::GameObject* root = nullptr;
    engine::Text* label = nullptr;
    std::vector<std::string> events;
};

TEST_F(TimerTextsTest, AlarmInThePastHidesAndCallsBackWithoutOnAlarm) {
    auto* timer = MakeTimer<game::UITimerText>();
    // An end five seconds ago is settled inside StartTimer: the callback has already run before
    // the first frame, and onAlarm is not raised.
    timer->StartTimer(UtcNow().AddSeconds(-5), true, [this] { events.push_back("callback"); });
    EXPECT_EQ(events, std::vector<std::string>{"callback"});
    EXPECT_FALSE(timer->IsActive());
    EXPECT_FALSE(label->enabled());
    // Further frames must not fire the finished alarm a second time.
    rt->Frames(5);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TimerTextsTest, AlarmExactlyNowEndsOnFirstPassWithBothCallbacks) {
    auto* timer = MakeTimer<game::UITimerText>();
    // An end equal to the current time does not count as past. The timer starts normally and
    // finishes during the frames, so onAlarm follows the callback here, unlike in the test above.
    timer->StartTimer(UtcNow(), true, [this] { events.push_back("callback"); });
    rt->Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "onAlarm"}));
    EXPECT_FALSE(timer->IsActive());
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(timer->GetTimeString(), "");
}

TEST_F(TimerTextsTest, StylesSplitTheSpanWithTruncatedUnits) {
    struct Case {
        Style style;
        TimeSpan left;
        const char* text;
    };
    // Fractions are cut, not rounded: 9.7 seconds shows 09 and 42.9 shows 42. The largest unit
    // does not wrap, so 75 minutes stays 75 and 30 hours stays 30. Style value 7 gives the
    // HH:MM:SS form, turning 61.2 seconds into 00:01:01.
    const Case cases[] = {
        {Style::HH_MM_SS, TimeSpan::FromMilliseconds(3 * 3600000 + 5 * 60000 + 9700), "03:05:09"},
        {Style::MM_SS, TimeSpan::FromSeconds(75 * 60 + 3.5), "75:03"},
        {Style::SS, TimeSpan::FromSeconds(42.9), "42"},
        {Style::HH_MM, TimeSpan::FromMinutes(30 * 60 + 15.5), "30:15"},
        {static_cast<Style>(7), TimeSpan::FromSeconds(61.2), "00:01:01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Every case gets its own child object, so no text or style carries over from the one
        // before.
        auto* go = engine::GameObject::Create("T", root);
        auto* text = go->AddComponent<engine::Text>();
        auto* timer = go->AddComponent<game::RichTextTimerText>();
        timer->_timerText = text;
        timer->_timerStyle = c.style;
        timer->StartTimer(UtcNow().Add(c.left), true);
        // A frame of zero length refreshes the label without moving the clock, so the full span is
        // still left when the text is compared.
        rt->Frames(1, 0.f);
        EXPECT_TRUE(timer->IsActive());
        EXPECT_TRUE(text->enabled());
        EXPECT_EQ(timer->GetTimeString(), c.text);
        EXPECT_EQ(text->text, c.text);
        timer->StopTimer();
    }
}

TEST_F(TimerTextsTest, CountsDownThenCallsBackBeforeOnAlarm) {
    auto* timer = MakeTimer<game::UITimerText>(Style::MM_SS);
    timer->StartTimer(UtcNow().AddSeconds(3), true, [this] { events.push_back("callback"); });
    rt->Frames(1, 0.f);
    EXPECT_EQ(label->text, "00:03");
    // 3 seconds minus 1.5 leaves 1.5, which is cut to 00:01.
    rt->RunFor(1.5, 0.25f);
    EXPECT_EQ(label->text, "00:01");
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(rt->RunUntil([&] { return !events.empty(); }, 100, 0.25f));
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "onAlarm"}));
    EXPECT_FALSE(label->enabled());
    EXPECT_FALSE(timer->IsActive());
}

TEST_F(TimerTextsTest, RestartKeepsOnlyTheNewAlarm) {
    auto* timer = MakeTimer<game::UITimerText>(Style::SS);
    int first = 0, second = 0;
    timer->StartTimer(UtcNow().AddSeconds(1), true, [&] { ++first; });
    // Starting again replaces the pending end and its callback. The run of 3 seconds passes both
    // the 1 second and the 2 second mark, yet only the second callback may count.
    timer->StartTimer(UtcNow().AddSeconds(2), true, [&] { ++second; });
    rt->RunFor(3.0, 0.25f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TimerTextsTest, DisablingOrStoppingNeverCallsBack) {
    // Way 0 disables the component and way 1 calls StopTimer; both must leave the same state.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        auto* go = engine::GameObject::Create("T", root);
        auto* text = go->AddComponent<engine::Text>();
        auto* timer = go->AddComponent<game::UITimerText>();
        timer->_timerText = text;
        int calls = 0;
        timer->onAlarm.Add(this, [&] { ++calls; });
        // The callback and onAlarm raise the same counter, so a final 0 rules out both.
        timer->StartTimer(UtcNow().AddSeconds(1), true, [&] { ++calls; });
        rt->Frames(1, 0.f);
        if (way == 0) timer->set_enabled(false);
        else timer->StopTimer();
        EXPECT_FALSE(timer->IsActive());
        EXPECT_FALSE(text->enabled());
        EXPECT_EQ(timer->GetTimeString(), "");
        // Runs well past the 1 second end, when a timer still alive would have fired.
        rt->RunFor(2.0, 0.25f);
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(TimerTextsTest, SecondsTextShowsWholeSecondsAgainstLocalClock) {
    auto* timer = MakeTimer<game::UITimerSecondsText>();
    // The end is given in local time, and the second argument is false to match; the tests using
    // UtcNow pass true.
    timer->StartTimer(LocalNow().AddSeconds(12.4), false);
    rt->Frames(1, 0.f);
    EXPECT_EQ(label->text, "12");
    // This timer writes its label, but its time string stays empty.
    EXPECT_EQ(timer->GetTimeString(), "");
    rt->RunFor(2.5, 0.25f);
    // 12.4 minus 2.5 leaves 9.9 seconds, and the label reads 10, not the 9 that cutting the
    // fraction would give.
    EXPECT_EQ(label->text, "10");
}

TEST_F(TimerTextsTest, TwoPartsSwitchesTemplateAndSkipsSmallSteps) {
    auto* params = root->AddComponent<game::LocalizationParamsManager>();
    auto* timer = root->AddComponent<game::UITimer2Parts>();
    // One params object serves as both template holder and text, so the test can read the key and
    // the values in one place.
    timer->_timerLocalize = params;
    timer->_timerText = params;
    // Switching the component off and on makes it start with its fields assigned. The day and hour
    // template is then chosen before any time has been passed in.
    timer->set_enabled(false);
    timer->set_enabled(true);
    EXPECT_EQ(params->key, "TEXTS_TimerDH");

    // 26 hours split into 1 day and 2 hours.
    timer->UpdateTimer(TimeSpan::FromHours(26));
    EXPECT_EQ(params->key, "TEXTS_TimerDH");
    EXPECT_EQ(params->GetParameterValue("d"), "1");
    EXPECT_EQ(params->GetParameterValue("h"), "2");

    // A marker value shows whether the timer writes the parameter again: 26 h 30 min still has
    // hour part 2, so the marker must survive.
    params->SetParameterValue("h", "stale", false);
    timer->UpdateTimer(TimeSpan::FromMinutes(26 * 60 + 30));  // same hour component: kept
    EXPECT_EQ(params->GetParameterValue("h"), "stale");

    // Below one day the template changes to hours and minutes, and both values are written, which
    // also replaces the marker.
    timer->UpdateTimer(TimeSpan::FromMinutes(23 * 60 + 59));
    EXPECT_EQ(params->key, "TEXTS_TimerHM");
    EXPECT_EQ(params->GetParameterValue("h"), "23");
    EXPECT_EQ(params->GetParameterValue("m"), "59");

    // With the template and the hour unchanged, a new minute is still enough to cause an update.
    timer->UpdateTimer(TimeSpan::FromMinutes(23 * 60 + 58));
    EXPECT_EQ(params->GetParameterValue("m"), "58");
    // A span below zero shows 0 and 0, never a negative number.
    timer->UpdateTimer(TimeSpan::FromSeconds(-30));
    EXPECT_EQ(params->GetParameterValue("h"), "0");
    EXPECT_EQ(params->GetParameterValue("m"), "0");
}

}  // namespace
