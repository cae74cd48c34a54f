// The catalogue of the 137 members and the location trigger table over it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/locations/LocationsNarrativesManager.h"
#include "game/locations/NarrativeCatalogue.h"

namespace {

using game::EUpgradeItem;
using game::EUpgradeState;
using game::LocationsNarrativesManager;
using game::NarrativeCatalogue;

// What other subsystems call by name.
const std::set<std::string> kEntryPoints = {
    "ShowL1Dog1", "ShowNarrativeTutorial_Step2_01", "ShowNarrativeTutorial_Step2_02", "ShowNarrativeTutorial_Step2_03",
    "ShowNarrativeTutorial_Step4_01", "ShowNarrativeTutorial_Step4_02", "ShowNarrativeTutorial_Step5_01",
    "ShowNarrativeTutorial_Step6_01", "ShowNarrativeTutorial_Step7_01", "ShowNarrativeTutorial_Step8_01",
    "ShowNarrativeTutorial_Step10_01", "ShowNarrativeTutorial_Step11_01", "ShowNarrativeTutorialShop1",
    "ShowDogChest1Tutor", "ShowDogChest2Tutor", "ShowNarrativeTutorialEventScreen", "ShowNarrativeTutorial_Step3_01",
    "ShowNarrativeTutorialFeededGen", "ShowNarrativeTutorialShop2", "ShowChestInfo", "Show_Leaderboard_Enable",
    "ShowNotificationRequest"};

// Collects the members the trigger table can name by asking for each combination of 13 locations,
// 5 slots and 5 states, 325 lookups in all. The set keeps a member once even if several
// combinations lead to it. A new location has to be added to the list here, or its members are
// left out of the counts below.
std::set<std::string> TriggerMembers() {
    std::set<std::string> found;
    for (int loc : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1001, 1002})
        for (int slot = 0; slot <= 4; ++slot)
            for (int state = 0; state <= 4; ++state)
                if (auto name = LocationsNarrativesManager::GetUpgradeNarrativeName(loc, static_cast<EUpgradeItem>(slot),
                                                                                    static_cast<EUpgradeState>(state)))
                    found.insert(*name);
    return found;
}

// Besides uniqueness and links, this sorts the catalogue into four groups by how a member is
// reached: by a trigger, only through a chain, by name from elsewhere, or not at all. The counts
// are exact, so adding or rewiring an entry means working them out again.
TEST(NarrativeCatalogueTest, HoldsTheMembersOnceWithEveryChainEndingInAMember) {
    const auto& entries = NarrativeCatalogue::Entries();
    ASSERT_EQ(entries.size(), 137u);
    std::set<std::string> names;
    std::set<std::string> followers;
    for (const auto& e : entries) {
        // insert reports false for a name already in the set, which exposes a duplicate.
        EXPECT_TRUE(names.insert(e.member).second) << e.member;
        if (!e.HasThen()) continue;
        // Each link is followed one step only; the follower's own link is checked when the loop
        // reaches its entry. The assertion has to come first, since the kind of the follower is
        // read through this pointer.
        const NarrativeCatalogue::Entry* next = NarrativeCatalogue::Find(e.then);
        ASSERT_NE(next, nullptr) << e.member << " -> " << e.then;
        followers.insert(e.then);
        // A line that leads into a question ends in one; the others in a line or a further link.
        EXPECT_EQ(e.kind == NarrativeCatalogue::Kind::LineToQuestion, next->kind == NarrativeCatalogue::Kind::Question) << e.member;
        // Links keep the backdrop, except the one that closes and reopens it.
        if (std::string(e.member) != "ShownL2Anna1") {
            EXPECT_FALSE(e.fullHide) << e.member;
        }
    }
    EXPECT_EQ(NarrativeCatalogue::Find("ShowNothing"), nullptr);

    const std::set<std::string> triggered = TriggerMembers();
    EXPECT_EQ(triggered.size(), 68u);
    std::set<std::string> chainOnly;
    for (const auto& f : followers)
        if (!triggered.count(f) && !kEntryPoints.count(f)) chainOnly.insert(f);
    // Two followers are questions of never-called lines; the others are the chains' own links.
    chainOnly.erase("Show_Special_Zoo_ActivationQuestion");
    chainOnly.erase("Show_Special_Clinic_Activation2");
    // The two questions removed above are no longer chain links for the count, so they fall into
    // the unreached group below.
    EXPECT_EQ(chainOnly.size(), 23u);
    for (const auto& e : kEntryPoints) EXPECT_TRUE(names.count(e)) << e;
    int never = 0;
    for (const auto& e : entries) {
        const std::string m = e.member;
        if (!triggered.count(m) && !chainOnly.count(m) && !kEntryPoints.count(m)) ++never;
    }
    // The groups add up to the whole catalogue: 68 triggered, 23 chain links, 22 entry points and
    // these 24 make 137.
    EXPECT_EQ(never, 24);
}

// A member's name can't be used to work out its other columns. The first entry has Anna in its
// name and type but Josephine as speaker, the second has 0_4_1 in its name and 0_0_1 in its type,
// and ShowL1Dog1 has location index 0.
TEST(NarrativeCatalogueTest, TypeSpeakerAndKeyAreIndependentColumns) {
    const auto* josephine = NarrativeCatalogue::Find("Show_L1002_Anna_4_3_1");
    ASSERT_NE(josephine, nullptr);
    EXPECT_EQ(josephine->type, game::ENarrativeType::L1002_Anna_4_3_1);
    EXPECT_EQ(josephine->speaker, game::ENarrativeCharacter::Josephine);
    EXPECT_EQ(NarrativeCatalogue::Find("Show_L1002_Josephine_0_4_1")->type, game::ENarrativeType::L1002_Josephine_0_0_1);
    const auto* dog = NarrativeCatalogue::Find("ShowL1Dog1");
    EXPECT_EQ(dog->locationIndex, 0);
    EXPECT_EQ(dog->side, game::ENarrativeShowSide::FROM_RIGHT);
    EXPECT_EQ(NarrativeCatalogue::Find("ShowSpecialParisLevelNoLevelsAvailable")->noAnswer, game::ELocalizationItem::NONE);
}

TEST(NarrativeCatalogueTest, TheTriggerTableAnswersItsEntriesAndNothingElse) {
    struct Case {
        int loc;
        EUpgradeItem slot;
        EUpgradeState state;
        const char* member;  // empty: none
    };
    // The same slot and state can differ by location: Fourth at Empty has a member in location 1
    // and none in location 3. The last two rows pass a slot and a state outside the table, which
    // must give no answer rather than a neighbouring entry.
    const Case cases[] = {
        {1, EUpgradeItem::Fourth, EUpgradeState::Empty, "ShownL1Anna9"},
        {1, EUpgradeItem::Environment, EUpgradeState::Empty, "ShowL1Anna1"},
        {4, EUpgradeItem::Fourth, EUpgradeState::Fourth, "ShownL4Anna3"},
        {7, EUpgradeItem::Third, EUpgradeState::Third, "ShownL7Andres3"},
        {3, EUpgradeItem::Fourth, EUpgradeState::Empty, ""},
        {9, EUpgradeItem::Environment, EUpgradeState::Empty, ""},
        {11, EUpgradeItem::Environment, EUpgradeState::Empty, ""},
        {1, EUpgradeItem::None, EUpgradeState::Empty, ""},
        {1, EUpgradeItem::Environment, static_cast<EUpgradeState>(9), ""},
    };
    for (const Case& c : cases) {
        auto name = LocationsNarrativesManager::GetUpgradeNarrativeName(c.loc, c.slot, c.state);
        EXPECT_EQ(name.value_or(""), c.member) << c.loc;
        // The name lookup and the callable lookup must agree: a callable exists exactly where the
        // row expects a member name.
        EXPECT_EQ(static_cast<bool>(LocationsNarrativesManager::GetUpgradeNarrative(c.loc, c.slot, c.state)), c.member[0] != '\0');
    }
    EXPECT_TRUE(LocationsNarrativesManager::GetEndLocationNarrative(1));
    EXPECT_TRUE(LocationsNarrativesManager::GetEndLocationNarrative(2));
    // Only the first two of these eight locations have a closing dialogue; for the others the
    // result must be empty, so a caller has to test it before calling.
    for (int loc = 3; loc <= 8; ++loc) EXPECT_FALSE(LocationsNarrativesManager::GetEndLocationNarrative(loc)) << loc;
    int called = 0;
    // With no opening dialogue the result is empty and the callback handed in is not run, so the
    // caller has to carry on by itself.
    EXPECT_FALSE(LocationsNarrativesManager::GetStartLocationNarrative(9, [&] { ++called; }));
    EXPECT_EQ(called, 0);
    // Every member the table names is in the catalogue.
    for (const auto& m : TriggerMembers()) EXPECT_NE(NarrativeCatalogue::Find(m), nullptr) << m;
}

}  // namespace
