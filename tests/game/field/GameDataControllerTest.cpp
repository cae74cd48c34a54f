/*
 * Checks how the per-mode game data is created, switched, saved, loaded, repaired and cleared, and
 * how quests draw on the field and the backpack. Init makes a mode current, reading its stored
 * document or building the initial layout, and tests then inspect the field, the stored text, the
 * backup and the log. ClearProgress drops the loaded data, so tests that load several documents
 * call it between Init calls. Time is moved by hand, which matters because ordinary saves are
 * throttled.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "engine/prefs/SqlitePrefsStore.h"
#include "game/config/FieldSize.h"
#include "game/config/QuestItemModel.h"
#include "game/config/SideQuestModel.h"
#include "game/field/BackpackDataController.h"
#include "game/field/FieldController.h"
#include "game/field/GameDataSaver.h"
#include "game/field/RewardQueueDataController.h"
#include "tests/game/field/GameDataFixture.h"

using namespace gamedata_test;
using game::EGameMode;
using game::FieldSize;
using game::GameDataController;

namespace {

// Saves are counted by their log line, so a save that writes the same text again is still seen.
int Saves(testing_support::TestRuntime& rt, const std::string& mode) {
    return rt.logs().Count("GameDataController -> SaveData " + mode);
}

TEST_F(GameDataTest, FirstStartBuildsTheInitialLayoutAndWritesAtTheFirstSave) {
    EXPECT_FALSE(GameDataController::HasInstance());
    EXPECT_EQ(GameDataController::GameMode(), EGameMode::Default);
    // The static accessors have to answer before any mode is loaded: Default as the mode and null
    // for the field.
    EXPECT_EQ(GameDataController::GameFieldDataController(), nullptr);

    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    ASSERT_TRUE(GameDataController::HasInstance());
    EXPECT_EQ(GameDataController::DefaultDataController(), GameDataController::Instance());
    EXPECT_EQ(CountOnField("toolbox01"), 1);
    EXPECT_EQ(CountOnField("wood02"), 1);
    // Building the layout writes nothing; the document appears with the first save.
    EXPECT_FALSE(HasStored("Default"));

    GameDataController::SaveData(false);
    // ordered_json keeps the members as written; the plain json type sorts its keys and would hide
    // a change of order.
    auto doc = nlohmann::ordered_json::parse(Stored("Default"));
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"f", "bp", "ld", "qd", "qs", "ss"}));
    EXPECT_EQ(doc["f"]["cls"].size(), 3u);
}

TEST_F(GameDataTest, SwitchingSavesTheOutgoingModeAtOnceAndEverySaveWritesEveryLoadedMode) {
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    auto* main = GameDataController::Instance();
    GameDataController::SaveData(false);
    Put("wood01", 5, 5);
    // One second after a save an ordinary save would be held back, so the text found below proves
    // that switching ignores the throttle.
    Seconds(1);
    GameDataController::InitGameDataWithGameMode(EGameMode::VoraZadever);
    EXPECT_NE(GameDataController::Instance(), main);
    EXPECT_EQ(GameDataController::GameMode(), EGameMode::VoraZadever);
    EXPECT_EQ(GameDataController::DefaultDataController(), main);
    // The three initial objects plus the wood01 placed at 5, 5.
    EXPECT_EQ(nlohmann::json::parse(Stored("Default"))["f"]["cls"].size(), 4u);
    EXPECT_FALSE(GameDataController::IsCurrentStore(main->InstanceGameFieldDataController()));
    // Only the current root's store counts as current; the default one stays loaded but fails the
    // check above.
    EXPECT_TRUE(GameDataController::IsCurrentStore(&Field()));

    // The event field is its own; coming back finds the same root.
    EXPECT_EQ(CountOnField("wood02"), 1);
    EXPECT_EQ(CountOnField("wood01"), 0);
    // Past the throttle, one ordinary save also writes the event document, which was not stored
    // before.
    Seconds(11);
    GameDataController::SaveData(false);
    EXPECT_TRUE(HasStored("VoraZadever"));
    EXPECT_EQ(GameDataController::LoadedControllers().size(), 2u);
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    EXPECT_EQ(GameDataController::Instance(), main);
    // One wood01 from the initial layout and the one placed before the switch: the root stayed in
    // memory and was not rebuilt.
    EXPECT_EQ(CountOnField("wood01"), 2);
}

TEST_F(GameDataTest, ThrottleCountsOnTheMonotonicClockAndPauseSavesWhatChanged) {
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    GameDataController::SaveData(false);
    ASSERT_EQ(Saves(*rt, "Default"), 1);
    struct Case { double after; bool pause; bool change; bool saved; };
    int x = 0;
    // The times add up from the save above. At 5 seconds the change is held back; at 10 a pause
    // writes it, though nothing new happened. At 11 a pause finds nothing unsaved, and at 12 it
    // writes a fresh change despite the throttle. Eleven seconds later an ordinary save goes
    // through even without a change, and one second after that a change has to wait again.
    for (auto c : {Case{5, false, true, false}, Case{5, true, false, true}, Case{1, true, false, false},
                   Case{1, true, true, true}, Case{11, false, false, true}, Case{1, false, true, false}}) {
        Seconds(c.after);
        // x moves on only when an object is placed, so each change takes a new slot in row 7.
        if (c.change) Put("wood01", x++, 7);
        const int before = Saves(*rt, "Default");
        GameDataController::SaveData(c.pause);
        EXPECT_EQ(Saves(*rt, "Default") - before, c.saved ? 1 : 0) << c.after << " " << c.pause << " " << c.change;
    }
    // Setting the wall clock back a day blocks nothing.
    rt->clock().JumpWall(engine::TimeSpan::FromDays(-1));
    Seconds(11);
    const int before = Saves(*rt, "Default");
    GameDataController::SaveData(false);
    EXPECT_EQ(Saves(*rt, "Default") - before, 1);
}

TEST_F(GameDataTest, TheOlderUnsuffixedKeyMovesOverAndGoesOnlyOnceItsTextIsSafe) {
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    Put("wood02", 2, 2);
    const std::string text = GameDataController::GetCurrentStateSaveString(GameDataController::Instance());
    // Drops the loaded root, so the next Init has to read the text stored below.
    GameDataController::Instance()->ClearProgress();

    Store("", text);
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    // One from the initial layout and the one added before the text was taken, so the older text
    // was really loaded.
    EXPECT_EQ(CountOnField("wood02"), 2);
    EXPECT_FALSE(HasStored(""));
    // The text moves over byte for byte and is not written anew from the loaded state.
    EXPECT_EQ(Stored("Default"), text);

    GameDataController::Instance()->ClearProgress();
    // Cut off in the middle of a list. The old key may go because the backup holds the text by
    // then, and the field starts from the initial layout.
    Store("", "{\"f\":{\"cls\":[");
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    EXPECT_FALSE(HasStored(""));
    EXPECT_EQ(BackupText(), "{\"f\":{\"cls\":[");
    EXPECT_EQ(CountOnField("toolbox01"), 1);
}

TEST_F(GameDataTest, BadDocumentsAreKeptAsideAndLoadSoundly) {
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    const std::string good = GameDataController::GetCurrentStateSaveString(GameDataController::Instance());
    GameDataController::Instance()->ClearProgress();
    // Wraps one object, or none for an empty argument, in a document that is otherwise sound, so a
    // failure comes from that object alone.
    auto withObject = [](const std::string& obj) {
        return "{\"f\":{\"cls\":[" + obj + "],\"uif\":false,\"wlfs\":false,\"lad\":\"2026-03-14T09:00:00.000\"}}";
    };
    // Far deeper than any stack takes when walked recursively: the reader refuses it at its limit.
    const std::string deepList = std::string(60000, '[') + std::string(60000, ']');
    std::string deepObject;
    for (int i = 0; i < 60000; ++i) deepObject += "{\"a\":";
    deepObject += "0" + std::string(60000, '}');
    // wood02 is the expected count on the field. The initial layout has exactly one, so 1 is what
    // falling back to it gives.
    struct Case { std::string name, text; int wood02; };
    const std::vector<Case> cases{
        {"unreadable", "not json at all", 1},
        {"truncated", good.substr(0, good.size() / 2), 1},
        {"not an object", "[1,2,3]", 1},
        // Without the field or its object list there is no field to build: the initial one.
        {"no field", "{}", 1},
        {"null field", "{\"f\":null}", 1},
        {"field of the wrong kind", "{\"f\":5}", 1},
        {"no object list", "{\"f\":{}}", 1},
        {"null object list", "{\"f\":{\"cls\":null,\"uif\":true}}", 1},
        {"deep document", "{\"f\":{\"cls\":[]},\"bp\":" + deepList + "}", 1},
        {"deep feed state", withObject("{\"id\":\"wood02\",\"t\":\"wood\",\"ot\":0,\"fs\":" + deepList +
                                       ",\"c\":1,\"r\":1}"), 1},
        {"deep shop state", "{\"f\":{\"cls\":[]},\"ss\":" + deepObject + "}", 1},
        {"unknown id", withObject("{\"id\":\"nope99\",\"t\":\"nope\",\"ot\":0,\"c\":1,\"r\":1}"), 0},
        {"bad position", withObject("{\"id\":\"wood02\",\"t\":\"wood\",\"ot\":0,\"c\":40,\"r\":-3}"), 1},
    };
    for (const auto& c : cases) {
        rt->logs().Clear();
        Store("Default", c.text);
        GameDataController::InitGameDataWithGameMode(EGameMode::Default);
        ASSERT_TRUE(GameDataController::HasInstance()) << c.name;
        // The backup must hold the complete original text, also where the document was loaded in
        // part.
        EXPECT_EQ(BackupText(), c.text) << c.name;
        EXPECT_EQ(CountOnField("wood02"), c.wood02) << c.name;
        // Without this the mode would stay loaded and the next case would never be read.
        GameDataController::Instance()->ClearProgress();
    }
    // A bad text is quoted once and cut short.
    rt->logs().Clear();
    Store("Default", "x" + deepList);
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    EXPECT_EQ(rt->logs().Count("x[[["), 1);
    // The stored text is over 120000 characters long, so a record under 600 proves that the quote
    // was shortened.
    for (const auto& record : rt->logs().Records()) EXPECT_LT(record.text.size(), 600u) << record.text.substr(0, 80);
    GameDataController::Instance()->ClearProgress();
    // A sound document keeps no backup, and a field really without objects stays empty.
    for (const std::string& text : {good, withObject("")}) {
        rt->logs().Clear();
        Store("Default", text);
        GameDataController::InitGameDataWithGameMode(EGameMode::Default);
        EXPECT_EQ(BackupText(), "");
        // The saved good text brings its toolbox back; the empty object list gives none, which
        // shows that it was not replaced by the initial layout.
        EXPECT_EQ(CountOnField("toolbox01"), text == good ? 1 : 0);
        GameDataController::Instance()->ClearProgress();
    }
}

TEST_F(GameDataTest, AStoredValueThatIsNoTextIsKeptAsBytesBeforeTheInitialField) {
    // A real database file is needed here, since the test writes value kinds into it with SQL.
    // Opening the store first gives the INSERT below its prefs table.
    rt->runtime().SetPrefs(engine::SqlitePrefsStore::OpenOrFallback(rt->dataDir()));
    struct Case { const char* name; const char* value; std::string bytes; };
    const std::vector<Case> cases{
        {"blob", "'string', x'7b2266223a00'", std::string("{\"f\":\0", 6)},
        {"null", "'string', NULL", ""},
        {"number", "'int', 42", "42"},
        {"unknown kind", "'json', '{}'", "{}"},
    };
    for (const auto& c : cases) {
        rt->logs().Clear();
        sqlite3* db = nullptr;
        // A second connection writes behind the store's back and is closed before the controller
        // reads.
        ASSERT_EQ(sqlite3_open((rt->dataDir() + "/prefs.db").c_str(), &db), SQLITE_OK);
        const std::string sql = std::string("INSERT OR REPLACE INTO prefs VALUES('_game_save_dataDefault', ") + c.value + ")";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << c.name;
        sqlite3_close(db);

        GameDataController::InitGameDataWithGameMode(EGameMode::Default);
        EXPECT_EQ(CountOnField("toolbox01"), 1) << c.name;
        EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "the stored value is not a text")) << c.name;
        // Each kind is backed up in its byte form: the number as its digits, a null as empty text,
        // and the blob with its zero byte.
        EXPECT_EQ(BackupText(), c.bytes) << c.name;
        GameDataController::Instance()->ClearProgress();
    }
}

TEST_F(GameDataTest, OnlyTheNewestBackupsOfAModeAreKept) {
    std::vector<std::string> keys;
    // Seven broken documents in turn, each backed up when it is loaded. ClearProgress must leave
    // the backups alone, as the check inside the loop shows.
    for (int i = 0; i < 7; ++i) {
        rt->logs().Clear();
        Store("Default", "broken " + std::to_string(i));
        GameDataController::InitGameDataWithGameMode(EGameMode::Default);
        GameDataController::Instance()->ClearProgress();
        ASSERT_EQ(BackupText(), "broken " + std::to_string(i));
    }
    auto list = nlohmann::json::parse(Stored("Default_backups"));
    ASSERT_EQ(list.size(), game::GameDataSaver::MaxBackups);
    // The list runs from oldest to newest, so with 0 and 1 dropped it starts at 2 and ends at 6.
    EXPECT_EQ(engine::Runtime::Current().Prefs().GetString(list.front().get<std::string>(), ""), "broken 2");
    EXPECT_FALSE(game::PrefsManager::HasKey(list.front().get<std::string>() + "_2"));
}

TEST_F(GameDataTest, SavedObjectsWithoutASlotGoToTheRewardQueue) {
    nlohmann::ordered_json cls = nlohmann::ordered_json::array();
    for (int i = 0; i < FieldSize::Slots + 1; ++i)
        cls.push_back({{"id", "wood01"},
                       {"t", "wood"},
                       {"ot", 0},
                       {"c", FieldSize::Column(i)},
                       {"r", FieldSize::Row(i) % FieldSize::Rows}});
    nlohmann::ordered_json doc = {{"f", {{"cls", cls}}}};
    Store("Default", doc.dump());
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    EXPECT_EQ(Field().CountActiveObjects(), FieldSize::Slots);
    // The field's list of displaced objects is only a stop on the way; loading has to empty it
    // into the reward queue.
    EXPECT_TRUE(Field().DisplacedObjects().empty());
    auto& queue = GameDataController::RewardQueueDataController()->ObjectRewardsQueue();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.front(), "wood01");
    // The document loaded, but not every object kept its place, so the original text is kept as
    // well.
    EXPECT_NE(BackupText(), "");
    GameDataController::Instance()->ClearProgress();

    // A backpack saved with more objects than its cells keeps what fits; the rest waits in the queue.
    game::PrefsManager::SetInt(game::EPrefsKey::backpack_capacity, 2);
    nlohmann::ordered_json bcls = nlohmann::ordered_json::array();
    for (const char* id : {"wood01", "wood02", "toolbox01", "wood02"})
        bcls.push_back({{"id", id}, {"t", std::string(id).substr(0, std::string(id).size() - 2)}, {"ot", 0}});
    Store("Default", nlohmann::ordered_json{{"f", {{"cls", nlohmann::ordered_json::array()}}}, {"bp", {{"bcls", bcls}}}}.dump());
    rt->logs().Clear();
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    auto* backpack = GameDataController::BackpackDataController();
    ASSERT_EQ(backpack->Objects().size(), 2u);
    EXPECT_EQ(backpack->Objects()[1]->Id, "wood02");
    EXPECT_EQ(GameDataController::RewardQueueDataController()->ObjectRewardsQueue(),
              (std::deque<std::string>{"toolbox01", "wood02"}));
    EXPECT_NE(BackupText(), "");
}

TEST_F(GameDataTest, AnEventClearedWhileCurrentIsNeverWrittenAgain) {
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    GameDataController::InitGameDataWithGameMode(EGameMode::VoraZadever);
    GameDataController::SaveData(true);
    ASSERT_TRUE(HasStored("VoraZadever"));
    // The event is still the current mode, so its root stays usable while its stored document is
    // gone.
    GameDataController::ClearProgreessOfEvent(EGameMode::VoraZadever);
    EXPECT_FALSE(HasStored("VoraZadever"));
    EXPECT_EQ(GameDataController::GameMode(), EGameMode::VoraZadever);
    Put("wood01", 4, 4);
    // From here on the pause save, the save on switching and an ordinary save past the throttle
    // each get a chance to write the event back, and none may do so.
    GameDataController::SaveData(true);
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    Seconds(11);
    GameDataController::SaveData(false);
    EXPECT_FALSE(HasStored("VoraZadever"));
    // A new visit starts from the event's initial layout.
    GameDataController::InitGameDataWithGameMode(EGameMode::VoraZadever);
    EXPECT_EQ(CountOnField("wood01"), 0);
    EXPECT_EQ(CountOnField("wood02"), 1);
}

TEST_F(GameDataTest, ClearProgressForgetsEveryModeAndCustomSaveImportsTheDefaultDocument) {
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    Put("wood02", 2, 2);
    const std::string text = GameDataController::GetCurrentStateSaveString(GameDataController::Instance());
    GameDataController::InitGameDataWithGameMode(EGameMode::VoraZadever);
    // Called while the event is current, yet the text goes to the default document. Every loaded
    // mode is dropped, so nothing in memory can overwrite the import and the caller has to run
    // Init again.
    GameDataController::CustomSave(text);
    EXPECT_FALSE(GameDataController::HasInstance());
    EXPECT_TRUE(GameDataController::LoadedControllers().empty());
    EXPECT_FALSE(HasStored("VoraZadever"));
    EXPECT_EQ(Stored("Default"), text);
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    EXPECT_EQ(CountOnField("wood02"), 2);
}

TEST_F(GameDataTest, ALoadedShopMemberIsWrittenBackFromTheOfferState) {
    const std::string ss = "{\"spb\":true,\"si\":null,\"extra\":[1,2],\"bs\":[{\"mc\":0,\"obj\":\"wood_box2\",\"c\":3}]}";
    // The field list is empty but present, so the document counts as sound and its shop member is
    // read.
    Store("Default", "{\"f\":{\"cls\":[]},\"ss\":" + ss + "}");
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    // Takes the text from the loaded state without saving, so it shows what a save would write.
    auto out = nlohmann::ordered_json::parse(GameDataController::GetCurrentStateSaveString(GameDataController::Instance()));
    EXPECT_EQ(out["ss"]["spb"], true);
    EXPECT_EQ(out["ss"]["bs"][0]["c"], 3);
    EXPECT_FALSE(out["ss"].contains("extra"));  // what the state does not hold is not written back
}

// Starts the quest tests from an empty field, so the counts they check come only from the objects
// they place. The quest needs two wood01 and one wood02 and rewards another wood02.
class GameDataQuestTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        GameDataController::InitGameDataWithGameMode(EGameMode::Default);
        Field().ClearField();
        quest.Id = "q_test";
        quest.Objects = {"wood01", "wood01", "wood02"};
        quest.Rewards = {"wood02"};
        quest.UpgradeObjectId = 1;
    }
    game::QuestItemModel quest;
};

TEST_F(GameDataQuestTest, ALocationQuestRemovesEachRequiredObjectOnceAndNeverABubble) {
    // The bubble is placed at the first slot, so a search that did not skip bubbles would take it
    // first.
    Put("wood01", 0, 0)->SetBubbleState(30, game::EInventoryItem::NONE);
    Put("wood01", 1, 0);
    Put("wood01", 2, 0);
    Put("wood01", 3, 0);
    Put("wood02", 4, 0);
    Put("wood02", 5, 0);
    int completed = 0;
    GameDataController::Instance()->OnQuestCompleted.Add(this, [&](const game::BaseQuestItem*) { ++completed; });
    EXPECT_TRUE(GameDataController::Instance()->TryCompleteLocationQuest(&quest, true));
    // Of four wood01 the quest takes those at columns 1 and 2; the bubble and the one at column 3
    // remain.
    EXPECT_EQ(CountOnField("wood01"), 2);
    EXPECT_TRUE(Field().GetObject(0, 0) && Field().GetObject(0, 0)->IsBubble());
    EXPECT_TRUE(Field().GetObject(3, 0));
    EXPECT_EQ(CountOnField("wood02"), 1);
    EXPECT_EQ(completed, 1);
    // The reward waits in the queue and is not put on the field, which is why the count of wood02
    // above is 1.
    EXPECT_EQ(GameDataController::RewardQueueDataController()->ObjectRewardsQueue().back(), "wood02");
    EXPECT_TRUE(rt->logs().Contains("GameDataController -> SaveData Default"));
    const auto* sent = LastSent("quest_action");
    ASSERT_TRUE(sent && sent->params);
    EXPECT_EQ(sent->params->at("quest_id").get<std::string>(), "0_1");
}

TEST_F(GameDataQuestTest, QuestsWithoutTheirObjectsOrOfTheWrongKindChangeNothing) {
    Put("wood01", 1, 0);
    auto* root = GameDataController::Instance();
    EXPECT_FALSE(root->CanCompleteQuest(nullptr));
    EXPECT_TRUE(rt->logs().Contains("GameDataController -> CanCompleteQuest -> questItemModel is null"));
    EXPECT_FALSE(root->TryCompleteLocationQuest(nullptr, true));
    game::SideQuestModel side;
    side.Id = "side";
    // Its one object is on the field, so the refusal below comes from the kind of quest and not
    // from a missing object.
    side.Objects = {"wood01"};
    EXPECT_FALSE(root->TryCompleteLocationQuest(&side, true));
    EXPECT_FALSE(root->TryCompleteLocationQuest(&quest, false));
    EXPECT_EQ(CountOnField("wood01"), 1);
}

TEST_F(GameDataQuestTest, CountsTakeTheFieldAndTheBackpackAndMarkWhatTheyCount) {
    auto a = Put("wood01", 1, 0);
    auto b = Put("wood01", 2, 0);
    GameDataController::BackpackDataController()->BackpackCapacity = 12;
    ASSERT_TRUE(GameDataController::BackpackDataController()->AddObject(b));
    // The backpack takes the object before the field lets it go, and b keeps it alive in between.
    Field().RemoveObjectFromFieldByBackPack(b.get());
    auto* root = GameDataController::Instance();
    EXPECT_TRUE(root->HaveActiveObjectOnFieldOrInBackPack("wood01"));
    EXPECT_FALSE(root->HaveActiveObjectOnFieldOrInBackPack("wood02"));
    // One from the field and one from the backpack. Counting also marks the objects until
    // ClearMarks.
    EXPECT_EQ(root->CountActiveObjectOnFieldOrInBackPackAndMark("wood01"), 2);
    EXPECT_TRUE(a->MarkStatus());
    root->ClearMarks();
    EXPECT_FALSE(a->MarkStatus());
    // The backpack's object goes when the field has none left.
    root->RemoveObjectFromByQuest("wood01");
    root->RemoveObjectFromByQuest("wood01");
    EXPECT_EQ(root->CountActiveObjectOnFieldOrInBackPackAndMark("wood01"), 0);
    // Nothing is left to remove, and the call has to cope with that.
    root->RemoveObjectFromByQuest("wood01");
}

TEST_F(GameDataTest, MergesReEvaluateTheCurrentModeOnlyAndUnlockTheInitialField) {
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    auto* main = GameDataController::Instance();
    int updates = 0;
    main->OnFieldStateUpdate.Add(this, [&] { ++updates; });
    // Raises the shared merge event by hand, without an object, in place of a real merge.
    game::FieldController::OnMergeOrUnlockObject()(nullptr);
    EXPECT_EQ(updates, 1);
    // The locked object of the initial layout is still on the field, so a merge alone does not
    // unlock it.
    EXPECT_FALSE(Field().UnlockedInitialField);
    auto* locked = Field().GetObject(6, 8).get();
    ASSERT_TRUE(locked);
    Field().RemoveObjectFromField(locked);
    // Removing an object is a state update in its own right, but the unlock is only noticed at the
    // next merge event.
    EXPECT_EQ(updates, 2);
    game::FieldController::OnMergeOrUnlockObject()(nullptr);
    EXPECT_TRUE(Field().UnlockedInitialField);
    EXPECT_EQ(Sent("start_field_unlock"), 1);

    GameDataController::InitGameDataWithGameMode(EGameMode::VoraZadever);
    game::FieldController::OnMergeOrUnlockObject()(nullptr);
    EXPECT_EQ(updates, 3);  // the left mode's subscribers are gone
    EXPECT_EQ(Sent("start_field_unlock"), 2);  // the event field has nothing locked
    EXPECT_EQ(main->OnFieldStateUpdate.Count(), 0);
    // Back again, merges reach the default root once more.
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    // Switching modes dropped the earlier listener, so the test has to subscribe again.
    main->OnFieldStateUpdate.Add(this, [&] { ++updates; });
    game::FieldController::OnMergeOrUnlockObject()(nullptr);
    EXPECT_EQ(updates, 4);
    // The default field was unlocked before, so coming back and merging must not report it a
    // second time.
    EXPECT_EQ(Sent("start_field_unlock"), 2);
}

TEST_F(GameDataTest, TheUnlockFieldPreferenceOfOlderInstallsIsTakenOver) {
    game::PrefsManager::SetBool(game::EPrefsKey::unlock_field, true);
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    // The locked object is still on the field, so the flag can only come from the preference,
    // which is removed once it has been taken over.
    GameDataController::Instance()->CheckInitialCells();
    EXPECT_TRUE(Field().UnlockedInitialField);
    EXPECT_FALSE(game::PrefsManager::HasKey(game::EPrefsKey::unlock_field));
}

}  // namespace
