// The shipped dialogue content against the catalogue: every term a dialogue shows has a text in each
// language with no empty page and none too long for the bubble, and every line's portrait is in an
// atlas the renderer draws.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/core/EnumNames.h"
#include "engine/render/SpriteCatalog.h"
#include "game/core/LocalizationManager.h"
#include "game/locations/NarrativeCatalogue.h"
#include "game/locations/NarrativeCharacterUIData.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationItem.h"
#include "game/rewards/EChestStyle.h"
#include "game/screens/SpriteDataConfigs.h"
#include "support/TestRuntime.h"

namespace {

using game::ELocalizationGroup;
using game::ELocalizationItem;
using game::LocalizationManager;
using game::NarrativeCatalogue;

// Measured in code points, not bytes, so the limit is equally strict for Latin and Cyrillic text.
constexpr size_t kMaxPageLength = 160;

// Counts the bytes that start a UTF-8 character and skips continuation bytes, whose top two bits
// are 10. For "é", stored as C3 A9, C3 counts and A9 does not, giving 1. A Cyrillic letter takes
// two bytes, so size() would report about double for Russian.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Empty pieces are kept so that the test can find them: "a||b" gives "a", "" and "b", a trailing
// bar gives a last empty page, and a text without bars gives one page.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> pages;
    size_t start = 0;
    for (size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1) pages.push_back(text.substr(start, bar - start));
    pages.push_back(text.substr(start));
    return pages;
}

// True for an empty string too, since nothing is found in it.
bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

struct Term {
    std::string key;
    ELocalizationGroup group;
    // Serves only the failure message, to lead from a missing text to the code that shows it.
    std::string usedBy;
    bool paged;  // split into "|" pages shown in the bubble
};

// Every term the dialogues, the bubble and the story popup look up, named after what uses it.
std::vector<Term> DialogueTerms() {
    std::vector<Term> terms;
    std::set<std::string> seen;
    // Duplicates are recognised by the full term, group included, so one key may appear under two
    // groups. The first caller wins: a later call for the same term changes neither usedBy nor
    // paged.
    auto add = [&](std::string key, ELocalizationGroup group, std::string usedBy, bool paged) {
        if (seen.insert(LocalizationManager::GetTermWithGroup(key, group)).second)
            terms.push_back({std::move(key), group, std::move(usedBy), paged});
    };
    for (const auto& e : NarrativeCatalogue::Entries()) {
        if (e.key != ELocalizationItem::NONE) add(engine::EnumToString(e.key), ELocalizationGroup::Narrative, e.member, true);
        for (ELocalizationItem answer : {e.yesAnswer, e.noAnswer})
            if (answer != ELocalizationItem::NONE) add(engine::EnumToString(answer), ELocalizationGroup::Default, e.member, false);
        if (e.speaker != game::ENarrativeCharacter::None)
            add(game::NarrativeCharacterUIData::NameKey(e.speaker), ELocalizationGroup::Default, e.member, false);
    }
    // Runs over the enum itself, so a newly added chest style needs a text in each language before
    // this test passes.
    for (const auto& style : engine::EnumEntries<game::EChestStyle>())
        if (style.value != game::EChestStyle::NONE)
            add(std::string("Narrative_Chest_") + style.name, ELocalizationGroup::Narrative, "ShowChestInfo", true);
    // The bubble's remarks: one term, "|" between remarks.
    add("", ELocalizationGroup::BackNarrative, "LocationUpgradeObjectNarrative", true);
    add("STORY_TITLE", ELocalizationGroup::Default, "UIStoryScreen", false);
    add("STORY_CHAPTER", ELocalizationGroup::Default, "UIStoryChapterItem", false);
    // The popup's rows: every location and the one to come.
    for (int chapter = 1; chapter <= game::LocationDataController::LastLocation + 1; ++chapter)
        add(game::LocationItem::NameLocalizationKeyByIndex(chapter), ELocalizationGroup::Locations, "UIStoryChapterItem", false);
    return terms;
}

using NarrativeContentTest = testing_support::RuntimeTest;

// The minimum size keeps the loops from passing on a list that has come out nearly empty. Terms
// that are not paged only need a non-empty text; the page checks are for those shown in the
// bubble.
TEST_F(NarrativeContentTest, EveryDialogueTermHasATextInEachLanguageWithShortNonEmptyPages) {
    const std::vector<Term> terms = DialogueTerms();
    ASSERT_GT(terms.size(), 150u);
    for (const char* lang : {"en", "es", "ru"}) {
        std::ifstream in(std::string(BRINDLEMOOR_SOURCE_ASSETS) + "/Localization/" + lang + ".json");
        // Parsing with exceptions off turns a missing or malformed file into a discarded value,
        // which fails the is_object check below with the language named.
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(doc.is_object() && doc.contains("terms")) << lang;
        const nlohmann::json& texts = doc["terms"];
        for (const Term& t : terms) {
            const std::string term = LocalizationManager::GetTermWithGroup(t.key, t.group);
            const auto found = texts.find(term);
            // The conditions run left to right: the iterator is tested before it is read, and the
            // type before the text is taken out.
            ASSERT_TRUE(found != texts.end() && found->is_string() && !found->get<std::string>().empty())
                << lang << ": no text for " << term << " (" << t.usedBy << ")";
            if (!t.paged) continue;
            for (const std::string& page : Split(found->get<std::string>())) {
                EXPECT_FALSE(Blank(page)) << lang << ": empty page in " << term;
                EXPECT_LE(CodePoints(page), kMaxPageLength) << lang << ": " << term << ": " << page;
            }
        }
    }
}

// A portrait has to pass two separate sources: the sprite configuration must resolve the type to a
// sprite of the same name, and the renderer's catalogue must hold that name. The catalogue is the
// main file with the extra files merged in, so a portrait may be in any of them.
TEST_F(NarrativeContentTest, EveryLinesPortraitIsInItsAtlasAndDrawable) {
    engine::SpriteCatalog drawn;
    const std::string sprites = std::string(BRINDLEMOOR_SOURCE_ASSETS) + "/Sprites";
    ASSERT_TRUE(drawn.LoadFile(sprites + "/SpriteCatalog.json"));
    for (const std::string& file : engine::SpriteCatalog::ExtraFiles(sprites)) ASSERT_TRUE(drawn.MergeFile(file)) << file;

    auto* configs = game::SpriteDataConfigs::Instance();
    ASSERT_NE(configs, nullptr);
    for (const auto& e : NarrativeCatalogue::Entries()) {
        // Mars's own panels take their portrait from the common atlas.
        const bool ownPanel = e.type == game::ENarrativeType::DogNotification || e.type == game::ENarrativeType::Dog_Sport;
        // The two panel types are looked up at their own location and also at 0, the common atlas;
        // other entries only at their own.
        for (int loc : ownPanel ? std::vector<int>{e.locationIndex, 0} : std::vector<int>{e.locationIndex}) {
            const std::string portrait = configs->GetLocationNarrativeSprite(e.type, loc);
            EXPECT_EQ(portrait, engine::EnumToString(e.type)) << e.member << " at " << loc;
            EXPECT_TRUE(drawn.Has(portrait)) << e.member << ": " << portrait;
        }
    }
    // Covers the whole loop: a lookup that logged an error fails the test even if the name it
    // returned matched.
    EXPECT_FALSE(rt->logs().Contains(engine::LogLevel::Error, "GetSprite"));
}

}  // namespace
