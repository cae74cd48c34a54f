// The dialogues through the executable, headless, from a player past the tutorial: the story popup
// pays a finished chapter's gems once, also when the game is killed right after the tap or at any
// moment of the claim; Mars gives his hint the first time a feedable generator is selected.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "e2e/ExecutableFixture.h"
#include "e2e/StoredValues.h"

namespace {

using e2e::ReadFile;
using nlohmann::json;

constexpr const char* kToLocation = "menu-play\nview location\nwait 1\ndismiss-dialogues\n";
constexpr const char* kToField = "menu-play\nview field\nwait 0.5\ndismiss-dialogues\n";
// Opens the story popup and takes chapter 1's reward.
constexpr const char* kClaim = "tap-button StoryButton\nwait 1\ntap-button RewardButton_1\nwait 0.5\n";

class DialogueFlowTest : public e2e::ExecutableTest {
protected:
    std::string Data() const { return dir + "/data"; }
    std::vector<std::string> Args(const std::string& play) const {
        return {"--headless", "--data-dir", Data(), "--seed", "7", "--script", play};
    }
    std::string DumpPath() { return dir + "/dump-" + std::to_string(++dumps) + ".json"; }
    json RunAndDump(const std::string& play, int code = 0, std::string* log = nullptr) {
        const std::string dump = DumpPath();
        auto r = Exec(Args(Script(play + "dump " + dump + "\n")));
        EXPECT_EQ(r.code, code) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
        if (log) *log = r.out + r.err;
        return json::parse(ReadFile(dump), nullptr, false);
    }
    // A player past the tutorial, the backpack step too (the story button shows), at `location`.
    void PastTheTutorialAt(int location) {
        RunAndDump(std::string(kToField) + "dev-action tutorial-finish-all\nwait 1\ndismiss-dialogues\n");
        e2e::StoreValue(Data(), "_ETutorialStepS11_backpack", "'int', -1");
        e2e::EditSave(Data(), [&](json& doc) { e2e::SetLocation(doc, location, {0, 0, 0, 0, 0}); });
    }
    static int Gems(const json& d) { return d["wallet"]["gems"].get<int>(); }
    int dumps = 0;
};

TEST_F(DialogueFlowTest, AFinishedChaptersGemsArePaidOnceAndOnlyForFinishedChapters) {
    PastTheTutorialAt(3);
    const json before = RunAndDump(kToLocation);
    ASSERT_TRUE(before.is_object());
    EXPECT_EQ(before["location"]["rewarded"], json::array());
    const int gems = Gems(before);

    // Killed right after the tap, long before any save of the game: the mark went in with the gems.
    const std::string claimed = DumpPath();
    pid_t pid = Start(Args(Script(std::string(kToLocation) + kClaim + "dump " + claimed + "\nwait 3600\n")));
    ASSERT_GT(pid, 0);
    // Until the claim's dump is written (a bound, not a speed check).
    for (int i = 0; i < 2400 && !std::filesystem::exists(claimed); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(pid, SIGKILL);
    EXPECT_EQ(Finish(pid).code, 128 + SIGKILL);
    const json atTap = json::parse(ReadFile(claimed), nullptr, false);
    ASSERT_TRUE(atTap.is_object());
    EXPECT_EQ(Gems(atTap), gems + 20);

    const json restarted = RunAndDump(kToLocation);
    EXPECT_EQ(Gems(restarted), gems + 20);
    EXPECT_EQ(restarted["location"]["rewarded"], json::parse("[1]"));

    // The taken chapter and the current one take no tap; chapter 2 still pays.
    std::string log;
    for (const char* button : {"RewardButton_1", "RewardButton_3"}) {
        RunAndDump(std::string(kToLocation) + "tap-button StoryButton\nwait 1\ntap-button " + button + "\n", 1, &log);
        EXPECT_NE(log.find(std::string("cannot tap '") + button + "'"), std::string::npos) << button;
    }
    const json second = RunAndDump(std::string(kToLocation) + "tap-button StoryButton\nwait 1\ntap-button RewardButton_2\nwait 0.5\n");
    EXPECT_EQ(Gems(second), gems + 40);
    EXPECT_EQ(second["location"]["rewarded"], json::parse("[1,2]"));
}

TEST_F(DialogueFlowTest, AClaimKilledAtAnyMomentIsPaidOnceOrNotAtAll) {
    PastTheTutorialAt(2);
    const int gems = Gems(RunAndDump(kToLocation));
    namespace fs = std::filesystem;
    const fs::path saved = dir + "/saved";
    fs::copy(Data(), saved, fs::copy_options::recursive);

    const std::string script = Script(std::string(kToLocation) + kClaim);
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(Exec(Args(script)).code, 0);
    const int runMs = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count());
    std::mt19937 rng(20261228);
    std::uniform_int_distribution<int> delayMs(runMs * 3 / 5, std::max(runMs * 3 / 5 + 1, runMs));
    int paid = 0, unpaid = 0;
    for (int attempt = 0; attempt < 6; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        fs::remove_all(Data());
        fs::copy(saved, Data(), fs::copy_options::recursive);
        pid_t pid = Start(Args(script));
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(pid, SIGKILL);
        Finish(pid);
        // Taken with its gems, or neither; then a claim pays only what is left to pay.
        const json after = RunAndDump(kToLocation);
        const bool taken = after["location"]["rewarded"] == json::parse("[1]");
        EXPECT_TRUE(taken || after["location"]["rewarded"] == json::array()) << after["location"]["rewarded"];
        EXPECT_EQ(Gems(after), gems + (taken ? 20 : 0));
        ++(taken ? paid : unpaid);
        if (taken) continue;
        const json claimed = RunAndDump(std::string(kToLocation) + kClaim);
        EXPECT_EQ(Gems(claimed), gems + 20);
        EXPECT_EQ(claimed["location"]["rewarded"], json::parse("[1]"));
    }
    RecordProperty("paid", paid);
    RecordProperty("unpaid", unpaid);
}

TEST_F(DialogueFlowTest, MarsGivesHisHintTheFirstTimeAFeedableGeneratorIsSelected) {
    PastTheTutorialAt(1);
    e2e::EditSave(Data(), [](json& doc) {
        doc["f"]["cls"].push_back({{"id", "workshop05"}, {"t", "workshop"}, {"ot", 3}, {"c", 2}, {"r", 1}});
    });
    const std::string shot = dir + "/hint.png", shown = DumpPath();
    RunAndDump(std::string(kToField) + "tap-cell 2 1\nwait 2\nexpect-dialogue ShowNarrativeTutorialFeededGen\nscreenshot " + shot +
               "\ndump " + shown + "\ndismiss-dialogues\nexpect-dialogue none\n");
    const json hint = json::parse(ReadFile(shown), nullptr, false);
    ASSERT_TRUE(hint.is_object() && hint["dialogue"].is_object());
    EXPECT_EQ(hint["dialogue"]["id"], "ShowNarrativeTutorialFeededGen");
    EXPECT_EQ(hint["dialogue"]["speaker"], "Mars");
    EXPECT_EQ(hint["dialogue"]["type"], "DogNotification");
    EXPECT_FALSE(hint["dialogue"]["line"].get<std::string>().empty());
    EXPECT_TRUE(std::filesystem::exists(shot));

    // Said once: after a restart the same selection says nothing.
    const json after = RunAndDump(std::string(kToField) + "tap-cell 2 1\nwait 2\nexpect-dialogue none\n");
    EXPECT_TRUE(after["dialogue"].is_null());
}

}  // namespace

TEST_F(DialogueFlowTest, ScriptsNameWhatIsWrongWithADialogueStep) {
    // Read before anything runs: an unknown member stops the script with its line.
    const auto unknown = Exec(Args(Script("menu-play\nexpect-dialogue ShowNobody\n")));
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find(":2: expect-dialogue: 'ShowNobody' is no dialogue member"), std::string::npos) << unknown.err;

    struct Case {
        const char* play;
        const char* says;
    };
    const Case cases[] = {
        {"wait 4\nexpect-dialogue ShowL1Dog1\n", "expect-dialogue: expected 'ShowL1Dog1', open is 'ShowL1Anna1'"},
        {"wait 4\ndismiss-dialogues\nexpect-dialogue ShowL1Anna1\n", "expected 'ShowL1Anna1', open is 'none'"},
        {"wait 4\ndismiss-dialogues\ntap NarrativeUI/FadeButton\n", "cannot tap 'NarrativeUI/FadeButton'"},
    };
    for (const Case& c : cases) {
        std::string log;
        RunAndDump(c.play, 1, &log);
        EXPECT_NE(log.find(c.says), std::string::npos) << c.play;
    }
}
