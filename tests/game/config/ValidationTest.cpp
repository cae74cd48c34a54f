/*
 * Covers the two stages that balance data passes through: reading JSON into the raw model, and
 * checking the tables of that model against each other. Reading collects problems in a list and
 * drops or repairs bad rows, while validation writes a text report that is empty when nothing is
 * wrong. Some tests compare the whole report, so its wording, order and line breaks are part of
 * what is checked. The folder tests run the validator on asset files on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "game/config/ConfigAssetsValidator.h"
#include "game/config/GameConfigRawModel.h"
#include "game/config/GameConfigRawModelExtensions.h"
#include "support/TestRuntime.h"
#include "BuildPaths.h"

using game::GameConfigRawModel;
using game::GameConfigRawModelExtensions;

namespace {

std::string Data(const std::string& name) { return std::string(BRINDLEMOOR_TEST_DATA) + "/config/" + name; }

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Uses ordered_json because reports and config names follow the order of the source text, which
// plain json would sort by key. The problems list is dropped here: Read can return true and still
// have noted bad rows.
GameConfigRawModel ReadRaw(const std::string& text) {
    GameConfigRawModel raw;
    std::vector<std::string> problems;
    EXPECT_TRUE(raw.Read(nlohmann::ordered_json::parse(text), "fixture", problems));
    return raw;
}

game::ValidationSprites Sprites(std::set<std::string> names) {
    // Captures the names by copy, since the returned functions outlive the parameter. The same
    // lookup serves both sprite sources.
    auto has = [names](const std::string& n) { return names.count(n) != 0; };
    return {has, has};
}

std::string Validate(const GameConfigRawModel& raw, const game::ValidationSprites& sprites) {
    // Starts with text in it, so the exact comparisons also prove that Validate clears the report
    // first.
    std::string report = "left over";
    GameConfigRawModelExtensions::Validate(raw, report, "DEFAULT", sprites);
    return report;
}

// One fixture that trips every check; the report is compared line for line.
TEST(ValidationTest, EveryCheckReportsInOrder) {
    auto raw = ReadRaw(ReadText(Data("validator/tables.json")));
    // The name in square brackets is the balance. A heading is written only for a check that found
    // something, and two headings appear twice because quests and side quests, or objects and side
    // quests, are checked in separate passes. The balance 'noobj' has no objects table, so its
    // quest 'nq1' is checked against Objects[DEFAULT].
    const std::string expected =
        "---ValidateRawInitialFieldState---\n"
        "Нету предмета 'f2' из InitialFieldState[DEFAULT] в Objects[DEFAULT]\n"
        "Нету предмета 'f3' из InitialFieldState[ev] в Objects[ev]\n"
        "---ValidateRawQuests---\n"
        "Нету предмета 'nope' в Objects[DEFAULT] (quest-'q1'[DEFAULT])\n"
        "Нету предмета 'o1' в Objects[ev] (quest-'eq1'[ev])\n"
        "---ValidateRawQuests---\n"
        "Нету предмета 'nope2' в Objects[DEFAULT] (quest-'s7'[DEFAULT])\n"
        "---ValidateConfigsNames---\n"
        "Нету конфига квестов с именем 'lonely'\n"
        "Нету конфига объектов с именем 'noobj'\n"
        "---ValidateIds---\n"
        "Неверные символы в id квеста 'q-1' Конфиг-'DEFAULT'\n"
        "Неверные символы в id объекта 'bad-id' Конфиг-DEFAULT\n"
        "Неверные символы в id объекта для генератора 'bad-gen' (g1) Конфиг-DEFAULT\n"
        "Неверные символы в id объекта для фида 'bad-feed' (g1) Конфиг-DEFAULT\n"
        "---ValidateRawGeneratorsItems---\n"
        "В конфиге объектов[DEFAULT] нету предмета-награды из квеста-'q1'[DEFAULT] - 'nope'\n"
        "В конфиге объектов[ev] нету предмета из квеста-'eq1'[ev] - 'o1'\n"
        "В конфиге объектов[DEFAULT] нету предмета из квеста-'nq1'[noobj] - 'zz'\n"
        "В конфиге объектов[DEFAULT] нету предмета из сайдквеста-'s7'[DEFAULT] - 'nope2'\n"
        "---ValidateSideQuests---\n"
        "Нету квеста 'ghost' в Quests[DEFAULT] и в SideQuests[DEFAULT] нужного для 's6'[DEFAULT]\n"
        "---ValidateSideQuestAccesebility---\n"
        "Квесты 's3,s4'['DEFAULT'] не досягаяемы по логике включения. Проверить\n"
        "---ValidateIcons---\n"
        "Нету иконки для 'o2(icon_path-o2_icon)' Конфиг-DEFAULT\n"
        "Нету иконки для 'bad-id(icon_path-bad-id)' Конфиг-DEFAULT\n"
        "Нету иконки для '(icon_path-)' Конфиг-DEFAULT\n"
        "Нету иконки для 'e1(icon_path-e1)' Конфиг-ev\n"
        "Нету иконки для 'x1(icon_path-x1)' Конфиг-lonely\n"
        "---ValidateIcons---\n"
        "Нету иконки для 's8(icon_path-missing_icon)' Конфиг-DEFAULT\n";
    // Only these three names count as existing sprites, so 'o2' with the path 'o2_icon' is
    // reported.
    EXPECT_EQ(Validate(raw, Sprites({"o1", "g1", "ic"})), expected);
}

TEST(ValidationTest, CleanTablesGiveAnEmptyReport) {
    // Here s1 waits for s2, which waits for the main quest q1, so the order of rows does not
    // matter. The word not_reachable is accepted in either condition though no quest has that id,
    // and the quests using it are not reported.
    auto raw = ReadRaw(R"({
      "Objects": {"DEFAULT": {"Objects": [{"id": "a1", "type": "a", "chain_level": 1}]}},
      "Quests": {"DEFAULT": {"Quests": [{"id": "q1", "get_object1": "a1"}]}},
      "SideQuests": {"DEFAULT": {"SideQuests": [
        {"id": "s1", "condition1": "s2", "icon_path": "i"},
        {"id": "s2", "condition1": "q1", "condition2": "not_reachable", "icon_path": "i"},
        {"id": "s3", "condition1": "not_reachable", "icon_path": "i"}]}}
    })");
    // Object a1 has no icon_path, so its id serves as the sprite name.
    EXPECT_EQ(Validate(raw, Sprites({"a1", "i"})), "");
}

TEST(ValidationTest, AChainOfSideQuestsBehindACircleIsReportedWithIt) {
    // Quests a and b wait for each other and c waits for a, so none of the three can open; they
    // are listed in table order. Quest z has no condition, which lets it and free open.
    auto raw = ReadRaw(R"({
      "Objects": {"DEFAULT": {"Objects": []}}, "Quests": {"DEFAULT": {"Quests": []}},
      "SideQuests": {"B": {"SideQuests": [
        {"id": "c", "condition1": "a"}, {"id": "a", "condition1": "b"}, {"id": "b", "condition1": "a"},
        {"id": "free", "condition1": "z"}, {"id": "z"}]}}
    })");
    std::string report;
    // Calls this one check directly, so lines from the others, such as missing icons, stay out of
    // the report.
    GameConfigRawModelExtensions::ValidateRawSideQuestAccesebility(raw, report, "DEFAULT");
    EXPECT_EQ(report,
              "---ValidateSideQuestAccesebility---\n"
              "Квесты 'c,a,b'['B'] не досягаяемы по логике включения. Проверить\n");
}

TEST(ValidationTest, ShippedContentValidatesClean) {
    // The report itself is the result, so a failure prints the problems found.
    EXPECT_EQ(game::ConfigAssetsValidator::ValidateFolder(BRINDLEMOOR_SOURCE_ASSETS), "");
}

TEST(ValidationTest, FolderProblemsAreReportedNotThrown) {
    // A new folder has no config files, and that has to come back as an import problem in the
    // report and not as an exception.
    auto dir = testing_support::MakeTempDir("brindlemoor-validate");
    std::string report = game::ConfigAssetsValidator::ValidateFolder(dir);
    EXPECT_NE(report.find("---Import---"), std::string::npos);
    EXPECT_NE(report.find("Configs/GameConfig"), std::string::npos);
    testing_support::RemoveDir(dir);
    // The fixture folder names a missing and a broken balance.
    report = game::ConfigAssetsValidator::ValidateFolder(Data("assets"));
    // All these lines come from one run: an unreadable balance must not stop the checks on events,
    // shop offers and the tutorial.
    EXPECT_NE(report.find("Balances/missing.json' -> missing or unreadable"), std::string::npos) << report;
    EXPECT_NE(report.find("Balances/broken.json' -> "), std::string::npos) << report;
    EXPECT_NE(report.find("event name 'Alt' is no balance name"), std::string::npos) << report;
    EXPECT_NE(report.find("ShopOffers id '3' -> unknown object 'nope'"), std::string::npos) << report;
    // The tutorial's objects: the default balance's steps and an event balance's feeding step.
    EXPECT_NE(report.find("Objects[DEFAULT] -> no object 'toolbox04' for the tutorial"), std::string::npos) << report;
    EXPECT_NE(report.find("Objects[alt] -> no object 'ac_foodhouse01' for the tutorial"), std::string::npos) << report;
}

TEST(ImportTest, BadRowsAreLeftOutWithTheirFileAndRow) {
    GameConfigRawModel raw;
    std::vector<std::string> problems;
    // Read succeeds although many rows are bad. Row numbers in the messages start at 0. The second
    // a1 is at position 2 in this text but is reported as row 1, its place once the unreadable a2
    // is gone.
    ASSERT_TRUE(raw.Read(nlohmann::ordered_json::parse(R"({
      "Objects": {"DEFAULT": {"Objects": [
        {"id": "a1", "type": "a", "chain_level": 1, "coin_price": null},
        {"id": "a2", "type": "a", "chain_level": "two"},
        {"id": "a1", "type": "b", "chain_level": 1},
        {"id": "g", "type": "g", "chain_level": 1, "is_gen": true, "gen_objects": "a1, b1", "probability": "3"},
        {"id": "f", "type": "f", "chain_level": 1, "feed_objs": "a1,b1;c1", "feed_count": "2,1;x", "feed_prob": "1,1"}]}},
      "Quests": {"DEFAULT": {"Quests": [{"id": "q", "get_object1": "a1", "get_object2": "a1", "reward1": "c1, c2"},
                                        {"id": "q"}]}},
      "InitFieldObjects": {"DEFAULT": {"InitFieldObjects": [{"id": "i1", "object": "a1", "x": 7, "y": 0},
        {"id": "i2", "object": "a1", "x": 1, "y": 1}, {"id": "i3", "object": "a1", "x": 1, "y": 1}]}},
      "Levels": {"DEFAULT": {"Levels": [{"level": 1, "exp": 0}, {"level": 1, "exp": 5}]}},
      "GenQueues": [{"type": "g", "all": "a1,a1"}, {"type": "g", "all": "b1"}]
    })"),
                         "Balances/test", problems));
    // True if any message contains the fragment, so neither the order of the problems nor their
    // full wording matters.
    auto has = [&](const std::string& fragment) {
        for (auto& p : problems)
            if (p.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("'Balances/test' Objects[DEFAULT] row '1' -> at 'chain_level'")) << problems.front();
    EXPECT_TRUE(has("Objects[DEFAULT] row '1' -> duplicate id 'a1'"));
    EXPECT_TRUE(has("probability counts"));
    EXPECT_TRUE(has("feed_count '2,1;x' holds no whole number"));
    EXPECT_TRUE(has("Quests[DEFAULT] row '1' -> duplicate id 'q'"));
    EXPECT_TRUE(has("InitFieldObjects[DEFAULT] row '0' -> cell '7,0' is off the field"));
    EXPECT_TRUE(has("slot '8' is taken twice"));
    // Level numbers must rise strictly, so a repeated level is reported even though its exp is
    // higher.
    EXPECT_TRUE(has("Levels[DEFAULT] row '1' -> level '1' is not above"));
    EXPECT_TRUE(has("GenQueues -> type 'g' has a queue already"));

    auto& objects = raw.ObjectsData.Find("DEFAULT")->Objects;
    // Five rows went in. The one with chain_level "two" and the second a1 are left out, while a
    // null coin_price does not cost the first row its place. Asserted because the rows are indexed
    // below.
    ASSERT_EQ(objects.size(), 3u);
    // The duplicate had type b, so the first row with an id wins.
    EXPECT_EQ(objects[0].Type, "a");
    EXPECT_EQ(objects[1].GenObjectsArray, (std::vector<std::string>{"a1", "b1"}));
    // One probability was given for two objects: the mismatch is reported and the list is filled
    // up with 1.
    EXPECT_EQ(objects[1].ProbabilityArray, (std::vector<int32_t>{3, 1}));
    ASSERT_TRUE(objects[2].CanBeFeeded());
    // Semicolons part the groups and commas the objects within a group, so "a1,b1;c1" gives two
    // groups.
    EXPECT_EQ(objects[2].FeedObjectsArray->size(), 2u);
    // The unreadable x is reported but still leaves one count, so the second group stays matched
    // to its single object c1.
    EXPECT_EQ(objects[2].FeedObjectsCountArray[1].List.size(), 1u);
    auto& q = raw.QuestsData.Find("DEFAULT")->Quests;
    ASSERT_EQ(q.size(), 1u);
    // The numbered get_object fields are gathered into one list that keeps repeats, because asking
    // for the same object twice means two of it.
    EXPECT_EQ(q[0].Objects, (std::vector<std::string>{"a1", "a1"}));
    EXPECT_EQ(q[0].ObjectsCount, 2);
    EXPECT_EQ(q[0].Rewards, (std::vector<std::string>{"c1", "c2"}));
    // One of the three rows is off the field and two share a cell, so a single one is left.
    EXPECT_EQ(raw.InitialFieldState.Find("DEFAULT")->InitFieldObjects.size(), 1u);
    // The first queue for the type, with two entries, is the one kept.
    EXPECT_EQ(raw.GenQueueModelList.front().ObjectsArray.size(), 2u);
}

TEST(ImportTest, ConfigNamesInFirstSeenOrder) {
    // Names are taken from Objects, then Quests, then SideQuests, and a name already seen is
    // skipped: b and a, then c, then d.
    auto raw = ReadRaw(R"({"Objects": {"b": {}, "a": {}}, "Quests": {"a": {}, "c": {}}, "SideQuests": {"d": {}, "b": {}}})");
    EXPECT_EQ(raw.GetConfigNames(), (std::vector<std::string>{"b", "a", "c", "d"}));
}

}  // namespace
