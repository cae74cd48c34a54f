/*
 * Builds the object rows that let the tutorial's merges, drops and feeding happen in a test. It
 * takes the caller's table by value, appends to it and returns it. Drops such as wood01 and
 * coins03 are not added here, so the incoming table must supply them.
 */
#pragma once
// The objects the tutorial's steps name, added to a test table: generators, their chains, the box,
// the chest and an event feeder.
#include <string>
#include <vector>

#include "tests/game/field/FieldFixture.h"

namespace tutorial_test {

using field_test::ObjectItemModel;
using field_test::Row;
using game::EInventoryItem;

inline std::vector<ObjectItemModel> TutorialRows(std::vector<ObjectItemModel> v) {
    v.push_back(Row("wood03", "wood", 3));
    // Appends to v through a reference, once all fields are filled. The one drop has probability
    // 1, so there is no second outcome to choose from.
    auto generator = [&v](const std::string& id, const std::string& type, int level, const std::string& drops) {
        auto g = Row(id, type, level);
        g.IsGen = true;
        g.CapSize = 20;
        g.MaxCapSize = 20;
        g.RecoveryTime = 60;
        g.RechargeGemsPrice = 10;
        g.GenObjectsArray = {drops};
        g.ProbabilityArray = {1};
        v.push_back(g);
    };
    generator("toolbox04", "toolbox", 4, "wt01_screwdriver");
    for (int level = 1; level <= 3; ++level) {
        // Levels start at 1 and the array at 0, so level 1 takes wt01_screwdriver.
        static const char* names[] = {"wt01_screwdriver", "wt02_spatula", "wt03_trowel"};
        v.push_back(Row(names[level - 1], "wt", level));
    }
    v.push_back(Row("wt04_hammer", "wt", 4));
    v.push_back(Row("st01_blade", "st", 1));
    v.push_back(Row("st02_saw", "st", 2));
    // Within this chain only level 4 is a generator; levels 1 to 3 and 5 are plain objects to
    // merge.
    for (int level = 1; level <= 3; ++level)
        v.push_back(Row("palletwithmaterials0" + std::to_string(level), "pallet", level));
    generator("palletwithmaterials04", "pallet", 4, "wood01");
    v.push_back(Row("palletwithmaterials05", "pallet", 5));
    auto box = Row("wood_box", "woodbox", 1);
    box.IsGen = true;
    box.AutoGen = true;
    box.CapSize = 2;
    box.MaxCapSize = 2;
    // Marks the object as a box for the inventory; the chest below is marked the same way with
    // CHEST.
    box.InventoryItem = EInventoryItem::BOX;
    box.GenObjectsArray = {"wood01"};
    box.ProbabilityArray = {1};
    v.push_back(box);
    auto chest = Row("chest_basic01", "chestbasic", 1);
    chest.IsGen = true;
    chest.CapSize = 2;
    chest.MaxCapSize = 2;
    chest.RecoveryTime = 60;
    chest.InventoryItem = EInventoryItem::CHEST;
    chest.GenObjectsArray = {"coins03"};
    chest.ProbabilityArray = {1};
    v.push_back(chest);
    v.push_back(Row("food01", "food", 1));
    v.push_back(Row("food02", "food", 2));
    auto house = Row("ac_foodhouse01", "foodhouse", 1);
    house.IsGen = true;
    house.CapSize = 2;
    house.MaxCapSize = 2;
    house.GenObjectsArray = {"coins03"};
    house.ProbabilityArray = {1};
    // The three feed arrays go together by position: one food02 is asked for, with probability 1.
    // food01 is not accepted as feed here, only food02 is listed.
    house.FeedObjectsArray = std::vector<game::StringList>{{{"food02"}}};
    house.FeedObjectsCountArray = {{{1}}};
    house.FeedProbabilitesArray = {1};
    v.push_back(house);
    return v;
}

}  // namespace tutorial_test
