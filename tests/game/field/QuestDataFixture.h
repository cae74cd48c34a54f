/*
 * Builds a small quest configuration by hand and gives tests a location controller and a quest
 * controller to run over it. MakeQuestBundle joins the rows from LocationQuests and Side with the
 * field fixture's object rows, and SetUp hands the result to the store. A test then calls Start or
 * StartOn, which initializes the location data before the quest data, because the quest controller
 * is given a pointer to the location one.
 */
#pragma once
// A quest table over the field fixture's objects: location 1 with a quest for every slot and level,
// a location 2 quest asking for too many objects, and three side quests in a chain.
#include <memory>
#include <string>
#include <vector>

#include "game/config/RemoteConfigController.h"
#include "game/core/PrefsManager.h"
#include "game/field/LocationDataSaveModel.h"
#include "game/field/QuestDataController.h"
#include "game/field/QuestDataSaveModel.h"
#include "game/locations/LocationDataController.h"
#include "tests/game/field/FieldFixture.h"

namespace quest_test {

// Location 1, slot 2, level 0 gives "L1_s2_l0". The table and the tests' expectations both call
// this, so a change of format reaches both.
inline std::string LocationQuestId(int location, int slot, int level) {
    return "L" + std::to_string(location) + "_s" + std::to_string(slot) + "_l" + std::to_string(level);
}

// Objects per slot of location 1; slot 3 waits for the side quest "side1".
inline std::vector<std::string> SlotObjects(int slot) {
    // A repeated id asks for that many copies: slot 2 needs two wood01, not one. The loop in
    // LocationQuests reaches the default branch with slot 4.
    switch (slot) {
        case 0: return {"wood01"};
        case 1: return {"wood02"};
        case 2: return {"wood01", "wood01"};
        case 3: return {"toolbox01"};
        default: return {"wood02", "wood01", "wood02"};
    }
}

// Gives 5 slots x 4 levels = 20 rows for location 1, then one row for location 2. The levels of a
// slot share their objects and differ only in id and level.
inline std::vector<game::QuestItemModel> LocationQuests() {
    std::vector<game::QuestItemModel> rows;
    for (int slot = 0; slot < 5; ++slot)
        for (int level = 0; level < 4; ++level) {
            game::QuestItemModel q;
            q.Id = LocationQuestId(1, slot, level);
            q.LocationId = 1;
            q.UpgradeObjectId = slot;
            q.UpgradeObjectLvl = level;
            q.Objects = SlotObjects(slot);
            q.ObjectsCount = static_cast<int>(q.Objects.size());
            // This text must equal the id passed to Side in MakeQuestBundle, or slot 3 would wait
            // for a quest that is not in the table.
            if (slot == 3) q.Condition1 = "side1";
            rows.push_back(q);
        }
    // Four objects, one more than the longest list in location 1. Fields not set here keep the
    // model's own defaults.
    game::QuestItemModel wide;
    wide.Id = LocationQuestId(2, 0, 0);
    wide.LocationId = 2;
    wide.Objects = {"wood01", "wood02", "wood01", "wood02"};
    rows.push_back(wide);
    return rows;
}

inline game::SideQuestModel Side(std::string id, std::string condition, std::vector<std::string> objects) {
    game::SideQuestModel q;
    q.Id = std::move(id);
    q.Condition1 = std::move(condition);
    q.Objects = std::move(objects);
    // Counted from the row, because the parameter has been moved from by now.
    q.ObjectsCount = static_cast<int>(q.Objects.size());
    return q;
}

inline std::shared_ptr<game::GameConfigModel> MakeQuestBundle() {
    // side1 has no condition, side2 names side1, and side3 names a location quest, so both kinds
    // of condition occur.
    std::vector<game::SideQuestModel> side{Side("side1", "", {"wood02"}), Side("side2", "side1", {"wood01"}),
                                           Side("side3", LocationQuestId(1, 0, 0), {"wood01", "wood02"})};
    return std::make_shared<game::GameConfigModel>(
        std::make_shared<game::ObjectsConfig>(field_test::Rows(), std::vector<game::GenQueueModel>{}, "test"),
        std::make_shared<game::QuestsConfig>(LocationQuests(), "quests"),
        std::make_shared<game::SideQuestConfig>(std::move(side), "side"),
        std::make_shared<std::vector<game::InitialFieldStateObjectModel>>(),
        std::make_shared<game::LevelsConfig>(), std::make_shared<game::BackpackConfig>(),
        std::make_shared<game::ChainAlbumConfig>(), std::make_shared<game::ShopSpecialOfferConfig>());
}

class QuestTest : public field_test::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        // The store comes from the base fixture, so it is emptied and unsubscribed before it is
        // initialized again on the quest bundle.
        store.ClearField();
        store.Unsubscribe();
        bundle = MakeQuestBundle();
        store.Initialize(nullptr, {}, false, bundle.get());
    }
    // The remote switch of side quests, as a cached remote text.
    static void EnableSideQuests(bool enable) {
        // The stored text is {"enable_sidequests":"true"}, with the value as a JSON string and not
        // a boolean. It is written before Initialize so that the new text is there to be read.
        game::PrefsManager::SetString(game::EPrefsKey::remote_configs,
                                      std::string(R"({"enable_sidequests":")") + (enable ? "true" : "false") + "\"}");
        game::RemoteConfigController::Initialize();
    }
    // Location data read from an "ld" text, then the quest progress over it.
    void Start(const std::string& ld = "{}", const std::string& qd = "{}") { StartOn(location, quests, ld, qd); }
    // Taking the controllers as arguments lets a test run another pair over the same store and
    // bundle. Both save models are locals, so Initialize must take what it needs from them before
    // this returns. Text that is not valid JSON makes parse throw.
    void StartOn(game::LocationDataController& l, game::QuestDataController& q, const std::string& ld,
                 const std::string& qd = "{}") {
        auto locationModel = game::LocationDataSaveModel::FromJson(nlohmann::json::parse(ld));
        l.Initialize(&locationModel, game::EGameMode::Default);
        auto questModel = game::QuestDataSaveModel::FromJson(nlohmann::json::parse(qd));
        q.Initialize(&questModel, &store, nullptr, &l, bundle.get());
    }
    const game::BaseQuestItem* Quest(const std::string& id) { return quests.GetQuest(id); }

    // Members are destroyed in reverse order, so quests, which was given a pointer to location,
    // goes first.
    game::LocationDataController location;
    game::QuestDataController quests;
};

}  // namespace quest_test
