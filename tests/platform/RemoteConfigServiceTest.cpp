/*
 * Checks how remote values move from the server file through a fetch and an activation into the
 * visible set, with defaults filling in before that. The server is a JSON file that the tests
 * rewrite between fetches, or a script that sets the outcome directly. Answers arrive on a later
 * frame, so the helpers make the call, check that nothing has come yet and then run one frame. The
 * restart and damaged-file tests end the fixture's runtime and build their own over a directory
 * they control.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/remoteconfig/RemoteConfigService.h"
#include "support/TestRuntime.h"

using platform::ConfigValues;
using platform::LastFetchStatus;
using platform::RemoteConfigService;
using platform::TaskStatus;

namespace {

class RemoteConfigServiceTest : public testing_support::RuntimeTest {
protected:
    RemoteConfigService& S() { return RemoteConfigService::Instance(); }
    // Replaces the whole file, and the temporary stream closes it before the next statement can
    // fetch.
    void Server(const std::string& json) { std::ofstream(S().ServerFilePath(), std::ios::binary) << json; }
    // One fetch and its answer.
    TaskStatus Fetch(engine::TimeSpan expiry = {}) {
        std::optional<TaskStatus> answer;
        S().FetchAsync(expiry, [&](TaskStatus t) { answer = t; });
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        rt->Frames(1);
        EXPECT_TRUE(answer.has_value());
        // The fallback only keeps the helper from reading an empty optional; the expectation above
        // has already failed by then.
        return answer.value_or(TaskStatus::Canceled);
    }
    // Returns whether the visible values changed, so false also means that there was nothing new
    // to activate.
    bool Activate() {
        std::optional<bool> answer;
        S().ActivateAsync([&](bool changed) { answer = changed; });
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        rt->Frames(1);
        return answer.value_or(false);
    }
    std::string Value(const std::string& key) {
        for (auto& [k, v] : S().AllValues())
            if (k == key) return v;
        return "<none>";
    }
};

}  // namespace

TEST_F(RemoteConfigServiceTest, NoServerFileIsAFailureNeverPending) {
    S().SetDefaultsAsync({{"a", "1"}}, nullptr);
    EXPECT_EQ(Fetch(), TaskStatus::Faulted);
    EXPECT_EQ(S().Info().LastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(S().Info().LastFetchFailureReason, platform::FetchFailureReason::Error);
    // A failed fetch leaves the defaults in place.
    EXPECT_EQ(Value("a"), "1");

    Server("[1, 2]");  // not an object
    EXPECT_EQ(Fetch(), TaskStatus::Faulted);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "RemoteConfigService -> Fetch -> "));
}

TEST_F(RemoteConfigServiceTest, FetchedValuesCountOnlyOnceActivated) {
    S().SetDefaultsAsync({{"a", "1"}, {"b", "2"}}, nullptr);
    // Numbers and booleans come out as text: 3 becomes "3" and true becomes "true". "b" replaces
    // its default, while "a", absent here, keeps its own.
    Server(R"({"b": "20", "c": 3, "d": true})");
    EXPECT_EQ(Fetch(), TaskStatus::Completed);
    EXPECT_EQ(S().Info().LastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(Value("b"), "2");
    EXPECT_TRUE(Activate());
    EXPECT_EQ(S().AllValues(), (ConfigValues{{"a", "1"}, {"b", "20"}, {"c", "3"}, {"d", "true"}}));
    EXPECT_FALSE(Activate());  // nothing new
}

TEST_F(RemoteConfigServiceTest, AFetchWithinTheExpiryAnswersFromTheLastOne) {
    Server(R"({"k": "old"})");
    Fetch(engine::TimeSpan::FromHours(4));
    Activate();
    Server(R"({"k": "new"})");
    // One hour into a four-hour expiry the fetch still reports Completed but does not take up the
    // new file, so "old" stays even after another activation.
    rt->AdvanceWallClock(engine::TimeSpan::FromHours(1));
    EXPECT_EQ(Fetch(engine::TimeSpan::FromHours(4)), TaskStatus::Completed);
    Activate();
    EXPECT_EQ(Value("k"), "old");
    EXPECT_EQ(Fetch(engine::TimeSpan()), TaskStatus::Completed);  // no expiry: the server again
    Activate();
    EXPECT_EQ(Value("k"), "new");
}

TEST_F(RemoteConfigServiceTest, WhatWasFetchedSurvivesARestart) {
    // The fixture's runtime ends first, because this test needs two in turn over the same
    // directory.
    rt.reset();
    std::string dir = testing_support::MakeTempDir();
    testing_support::TestRuntimeOptions o;
    o.dataDir = dir;
    engine::DateTime at;
    {
        testing_support::TestRuntime first(o);
        auto& s = RemoteConfigService::Instance();
        std::ofstream(s.ServerFilePath(), std::ios::binary) << R"({"k": "v1"})";
        s.FetchAsync(engine::TimeSpan::FromHours(4), nullptr);
        // Asked for before the fetch has answered; the single frame below completes both, in the
        // order of the calls.
        s.ActivateAsync(nullptr);
        first.Frames(1);
        at = first.runtime().Clock().NowUtc();
    }
    testing_support::TestRuntime second(o);
    // Sets the second clock 10 minutes after the first one's last reading, well inside the 4
    // hours, so the result does not depend on where a new runtime's clock starts.
    second.clock().SetUtc(at.AddMinutes(10));
    auto& s = RemoteConfigService::Instance();
    s.SetDefaultsAsync({{"k", "default"}}, nullptr);
    // The activated value is back before any fetch in this runtime, and it wins over the default.
    EXPECT_EQ(s.AllValues(), (ConfigValues{{"k", "v1"}}));
    std::ofstream(s.ServerFilePath(), std::ios::binary) << R"({"k": "v2"})";
    std::optional<TaskStatus> answer;
    s.FetchAsync(engine::TimeSpan::FromHours(4), [&](TaskStatus t) { answer = t; });
    s.ActivateAsync(nullptr);
    second.Frames(1);
    EXPECT_EQ(answer, TaskStatus::Completed);
    EXPECT_EQ(s.AllValues(), (ConfigValues{{"k", "v1"}}));  // still within the expiry
    testing_support::RemoveDir(dir);
}

TEST_F(RemoteConfigServiceTest, ScriptedOutcomesAndDelays) {
    RemoteConfigService::FetchScript script;
    script.kind = RemoteConfigService::FetchScript::Kind::Success;
    script.values = {{"x", "1"}};
    script.delaySeconds = 0.5;
    S().ScriptFetch(script);
    std::optional<TaskStatus> answer;
    S().FetchAsync({}, [&](TaskStatus t) { answer = t; });
    // Brackets the 0.5 s delay: no answer at 0.25 s, one by 0.75 s in total.
    rt->RunFor(0.25);
    EXPECT_FALSE(answer.has_value());
    rt->RunFor(0.5);
    EXPECT_EQ(answer, TaskStatus::Completed);

    // Resetting the script also drops the delay, which Fetch() relies on because it runs only one
    // frame.
    script = {};
    script.kind = RemoteConfigService::FetchScript::Kind::Canceled;
    S().ScriptFetch(script);
    EXPECT_EQ(Fetch(), TaskStatus::Canceled);

    S().ScriptDependencies(platform::DependencyStatus::UnavailableMissing);
    std::optional<platform::DependencyStatus> status;
    S().CheckAndFixDependenciesAsync([&](platform::DependencyStatus d) { status = d; });
    EXPECT_FALSE(status.has_value());
    rt->Frames(1);
    EXPECT_EQ(status, platform::DependencyStatus::UnavailableMissing);
}

TEST_F(RemoteConfigServiceTest, ADamagedStateFileIsDroppedWithAWarning) {
    rt.reset();
    std::string dir = testing_support::MakeTempDir();
    // Written before the runtime exists, so the service meets it when it loads its state. The
    // closing brace is missing, which makes the text invalid JSON.
    std::ofstream(std::filesystem::path(dir) / RemoteConfigService::StateFileName) << "{\"fetched\": 7";
    testing_support::TestRuntimeOptions o;
    o.dataDir = dir;
    {
        // The inner scope ends this runtime before its directory is removed.
        testing_support::TestRuntime second(o);
        RemoteConfigService::Instance().SetDefaultsAsync({{"k", "d"}}, nullptr);
        EXPECT_EQ(RemoteConfigService::Instance().AllValues(), (ConfigValues{{"k", "d"}}));
        EXPECT_TRUE(second.logs().Contains(engine::LogLevel::Warning, "RemoteConfigService -> LoadState"));
    }
    testing_support::RemoveDir(dir);
}
