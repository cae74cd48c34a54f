// The shipped locations and their data files: every step of every slot of every location changes
// something on screen, and a bad file is refused with its file and member named, the mock-up
// showing in its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationItem.h"
#include "game/locations/LocationSceneData.h"
#include "game/locations/LocationUpgradesItems.h"
#include "game/locations/LocationUpgradesTemplate.h"
#include "game/locations/LocationUpgradesViewController.h"
#include "game/locations/ResourcesLocationLoader.h"
#include "game/locations/UpgradeItemCell.h"
#include "game/locations/UpgradeRepairObject.h"
#include "support/TestRuntime.h"

namespace {

using game::EUpgradeItem;
using game::EUpgradeState;

class LocationContentTest : public testing_support::RuntimeTest {};

// Something of the slot changes between `from` and the next state: a look newly in view, an object
// hidden or shown, or a repair object playing.
bool StepChangesAnObject(game::IUpgradeItem* item, EUpgradeState from) {
    // `from` must be below Fourth, since the next state is simply its number plus one: First (1)
    // gives Second (2).
    const auto to = static_cast<EUpgradeState>(static_cast<int>(from) + 1);
    // A repair object counts if it has an animation for the new state, or if it is inactive in
    // exactly one of the two states. Hidden in state 1 and shown in state 2 counts; hidden in both
    // does not.
    if (auto* repair = dynamic_cast<game::UpgradeRepairObject*>(item))
        return repair->HasAnimation(to) || repair->IsInactiveUpgradeState(from) != repair->IsInactiveUpgradeState(to);
    // An item that is neither a repair object nor a cell leaves this pointer null and counts as no
    // change.
    auto* cell = dynamic_cast<game::UpgradeItemCell*>(item);
    return cell && (cell->GetUpgradeObject(to) || cell->IsInactiveUpgradeState(from) != cell->IsInactiveUpgradeState(to));
}

// Each location is built once, then every slot is taken through its four steps, 0 to 1 up to 3 to
// 4. A step passes when at least one of the slot's objects answers that it changes.
TEST_F(LocationContentTest, EveryStepOfEverySlotOfEveryLocationChangesAnObject) {
    for (int location = 1; location <= game::LocationDataController::LastLocation; ++location) {
        const std::string path = game::ResourcesLocationLoader::PathOf(location);
        auto found = game::LocationUpgradesTemplate::Load(path);
        ASSERT_TRUE(found) << path;
        // The tree is built without a parent, so nothing else removes it; it is destroyed at the
        // end of the pass, before the next location is built.
        engine::GameObject* root = found->Instantiate(nullptr);
        auto* view = root->GetComponent<game::LocationUpgradesViewController>();
        ASSERT_TRUE(view && view->HasUpgrades()) << path;
        for (EUpgradeItem slot : game::LocationUpgradesItems::GetItemKeys()) {
            for (int from = 0; from < 4; ++from) {
                // A new record for each step keeps the slots apart: only the slot under test is
                // moved, so steps made earlier in the loop cannot influence this one.
                game::LocationUpgradesItems slots(true);
                slots.SetUpgradeState(slot, static_cast<EUpgradeState>(from));
                // The view is put into the `from` state first, so the objects are asked about the
                // next step from where a player would stand.
                view->SetState(slots, true, {});
                bool changes = false;
                // Several objects may belong to one slot and a single changing one is enough.
                // Empty entries in the list are passed over.
                for (auto& item : view->_upgradeItemCells)
                    if (item && item->UpgradeId() == slot) changes = changes || StepChangesAnObject(item.get(), static_cast<EUpgradeState>(from));
                EXPECT_TRUE(changes) << path << " slot " << engine::EnumToString(slot) << " step " << from << " -> " << from + 1;
            }
        }
        engine::GameObject::DestroyImmediate(root);
    }
    // Objects that change are not enough: loading and showing the shipped files must not log a
    // single error either.
    EXPECT_EQ(rt->logs().CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(LocationContentTest, ABadFileIsRefusedWithItsFileAndMemberNamed) {
    // The well-formed text is parsed first to show that the skeleton shared by the cases is
    // accepted. The refusals below then come from the one defect put into each.
    const std::string good = R"({"location": 3, "objects": [{"name": "Hut", "slot": "First",
        "looks": [{"states": [0], "parts": [{"sprite": "loc_shadow"}]}]}]})";
    std::string error;
    ASSERT_TRUE(game::LocationSceneData::ParseText(good, "L3.json", {}, error)) << error;
    // Just one sprite name is known, so any other is refused. Most of the cases draw a Rect shape
    // instead, which keeps sprite names out of their errors.
    const auto known = [](const std::string& sprite) { return sprite == "loc_shadow"; };
    // `member` is the place the message must name. Text that is no JSON at all has no member, so
    // it gives "(document)"; otherwise the path leads to the defect with indexes from 0, as in
    // "objects[0].slot" for the first object's slot.
    struct Case {
        const char* what;
        std::string text;
        const char* member;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "(document)"},
        {"not JSON", "\x01\x02 binary", "(document)"},
        {"unknown sprite", R"({"location": 3, "objects": [{"name": "Hut", "slot": "First",
            "looks": [{"states": [0], "parts": [{"sprite": "no_such_sprite"}]}]}]})", "objects[0].looks[0].parts[0]"},
        {"unknown slot", R"({"location": 3, "objects": [{"name": "Hut", "slot": "Sixth",
            "looks": [{"states": [0], "parts": [{"shape": "Rect"}]}]}]})", "objects[0].slot"},
        {"unknown state", R"({"location": 3, "objects": [{"name": "Hut", "slot": "First",
            "looks": [{"states": [9], "parts": [{"shape": "Rect"}]}]}]})", "objects[0].looks[0].states"},
        {"look without a picture", R"({"location": 3, "objects": [{"name": "Hut", "slot": "First",
            "looks": [{"states": [0], "parts": []}]}]})", "objects[0].looks[0].parts"},
        {"bad length", R"({"location": 3, "animLengths": {"First": [-2]}, "objects": [{"name": "Hut", "slot": "First",
            "looks": [{"states": [0], "parts": [{"shape": "Rect"}]}]}]})", "animLengths"},
        {"wrong type", R"({"location": 3, "objects": {"name": "Hut"}})", "objects"},
    };
    for (const Case& c : cases) {
        // A message left from the previous case could otherwise satisfy the checks even if this
        // refusal wrote none.
        error.clear();
        EXPECT_FALSE(game::LocationSceneData::ParseText(c.text, "L3.json", known, error)) << c.what;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(error.rfind("L3.json: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.member), std::string::npos) << c.what << ": " << error;
    }
}

// Two failures have to end alike: file 3 is there but cut off, file 5 is not there at all. In both
// the mock-up stands in and the player's upgrades are not touched.
TEST_F(LocationContentTest, AMissingOrBadLocationFileShowsTheMockupAndLeavesProgressAlone) {
    namespace fs = std::filesystem;
    // The assets are redirected to a folder inside the test's own data directory, so the shipped
    // locations are not found and nothing is written among them.
    const fs::path assets = fs::path(rt->dataDir()) / "assets";
    fs::create_directories(assets / "LocationUpgrades");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before anything reads it.
    std::ofstream(assets / "LocationUpgrades" / "LocationUpgrades3.json") << R"({"location": 3, "objects": [)";
    rt->runtime().Assets().SetRoot(assets.string());

    for (int location : {3, 5}) {  // truncated, missing
        game::LocationItem item(location);
        // A state other than the initial one is set, so that a reset of the progress by the failed
        // load would show.
        item.UpgradesItems()->SetUpgradeState(EUpgradeItem::First, EUpgradeState::Second);
        const std::string path = game::ResourcesLocationLoader::PathOf(location);
        EXPECT_FALSE(game::LocationUpgradesTemplate::Load(path)) << path;
        game::ResourcesLocationLoader::Template shown;
        // `shown` is read right after the call, so the callback must have run by the time the call
        // returns.
        game::ResourcesLocationLoader::GetLocationUpgrades(item, nullptr, false,
                                                           [&](game::ResourcesLocationLoader::Template t) { shown = t; });
        ASSERT_TRUE(shown) << path;
        EXPECT_EQ(shown->Path(), game::ResourcesLocationLoader::LocationUpgradesMockupPath);
        EXPECT_EQ(item.UpgradesItems()->GetStateForItem(EUpgradeItem::First), EUpgradeState::Second);
        EXPECT_TRUE(rt->logs().Contains("LocationUpgrades" + std::to_string(location) + ".json: (document)")) << path;
        // Asked again, the cached mock-up answers without reading anything.
        const int errors = rt->logs().Count("LocationUpgradesTemplate -> Load");
        // The earlier failures have already been logged, so the count is compared with its value
        // before this call and not with zero.
        game::ResourcesLocationLoader::GetLocationUpgrades(item, nullptr, false,
                                                           [&](game::ResourcesLocationLoader::Template t) { shown = t; });
        EXPECT_EQ(rt->logs().Count("LocationUpgradesTemplate -> Load"), errors);
        EXPECT_EQ(shown->Path(), game::ResourcesLocationLoader::LocationUpgradesMockupPath);
    }
}

}  // namespace
