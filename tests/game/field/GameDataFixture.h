/*
 * Prepares a repeatable world for the game-state tests: a fixed clock, recorded analytics, and a
 * configuration provider that picks a layout by game mode. SetUp builds no game, so a test calls
 * InitGameDataWithGameMode before it uses the field helpers. The remaining helpers look at results
 * from outside, through stored documents, log lines and the analytics journal.
 */
#pragma once
// A game-state root over the small field bundle: an initial layout of three objects (one locked),
// the registry reset per test, and helpers to read the stored documents.
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/prefs/IPrefsStore.h"
#include "game/core/PrefsManager.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "tests/game/field/FieldFixture.h"
#include "tests/game/online/AnalyticsTestRecorder.h"
#include "BuildPaths.h"

namespace gamedata_test {

// The id is put together before object is moved from; the other order would build it from a
// moved-from string. Initial("wood01", 0, 0) gets the id wood01_0_0.
inline game::InitialFieldStateObjectModel Initial(std::string object, int x, int y, bool inactive = false) {
    game::InitialFieldStateObjectModel m;
    m.Id = object + "_" + std::to_string(x) + "_" + std::to_string(y);
    m.Object = std::move(object);
    m.XPos = x;
    m.YPos = y;
    m.Inactive = inactive;
    return m;
}

// Trailing line breaks are cut so that a data file may end in a newline and still equal the
// written document. A file that cannot be opened gives an empty string, which then fails the
// comparison.
inline std::string ReadData(const std::string& name) {
    std::ifstream in(std::string(BRINDLEMOOR_TEST_DATA) + "/field/" + name);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

class GameDataTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        journal = std::make_shared<analytics_test::Journal>();
        // The backend and the fixture share one journal, which is how Sent and LastSent see what
        // the manager sends.
        game::AnalyticsManager::PlaceInScene(rt->runtime().Scenes().DontDestroyScene())
            ->Initialize({std::make_shared<analytics_test::RecordingEventBackend>(journal)});
        rt->clock().SetLocal(*engine::DateTime::FromCivil(2026, 3, 14, 9, 0, 0));
        bundle = field_test::MakeBundle({Initial("toolbox01", 3, 4), Initial("wood01", 0, 0),
                                         Initial("wood02", 6, 8, true)});
        eventBundle = field_test::MakeBundle({Initial("wood02", 1, 1)});
        // The lambda reads the bundle members at each call, so a test can replace them before
        // building a game. Modes other than Default get eventBundle. It captures this and must not
        // be called once the fixture is gone.
        game::GameDataController::SetConfigProvider(
            [this](game::EGameMode mode) -> std::shared_ptr<const game::GameConfigModel> {
                return mode == game::EGameMode::Default ? bundle : eventBundle;
            });
    }

    // A missing document also reads as empty text; HasStored tells the two apart.
    static std::string Stored(const std::string& postfix) {
        return game::PrefsManager::GetString(game::EPrefsKey::game_save_data, postfix, std::string());
    }
    static bool HasStored(const std::string& postfix) {
        return game::PrefsManager::HasKey(game::EPrefsKey::game_save_data, postfix);
    }
    static void Store(const std::string& postfix, const std::string& text) {
        game::PrefsManager::SetString(game::EPrefsKey::game_save_data, postfix, text, false, true);
    }
    // Dereferences the controller unchecked, so a game has to be built first.
    static game::GameFieldDataController& Field() { return *game::GameDataController::GameFieldDataController(); }
    // The cell is returned even if placing it failed, as the check records the failure without
    // stopping the test.
    std::shared_ptr<game::FieldObjectCell> Put(const std::string& id, int c, int r) {
        auto& store = Field();
        auto cell = std::make_shared<game::FieldObjectCell>(store.GameConfig()->ObjectsConfig().GetObjectItemById(id),
                                                            std::pair{c, r});
        EXPECT_TRUE(store.TryAddObjectOnField(cell, {c, r}));
        return cell;
    }
    int CountOnField(const std::string& id) {
        int n = 0;
        // Empty cells are null and count as zero.
        for (const auto& c : Field().ObjectCells()) n += c && c->Id == id;
        return n;
    }
    // The text a backup line names, or empty.
    std::string BackupText() {
        // The first record with this marker decides the result: the text between the quotes is
        // used as a complete key, and a key that is not stored gives an empty string without a
        // look at later records.
        const std::string marker = "is kept under '";
        for (const auto& record : rt->logs().Records()) {
            const std::string& line = record.text;
            auto at = line.find(marker);
            if (at == std::string::npos) continue;
            auto key = line.substr(at + marker.size());
            key = key.substr(0, key.find('\''));
            return game::PrefsManager::HasKey(key) ? engine::Runtime::Current().Prefs().GetString(key, "") : "";
        }
        return {};
    }
    // The analytics events sent so far, by name.
    int Sent(const std::string& name) const {
        int n = 0;
        for (const auto& c : journal->calls) n += c.name == name;
        return n;
    }
    const analytics_test::Recorded* LastSent(const std::string& name) const {
        // Searches from the newest record back. The pointer refers into the journal, so read it
        // before more events are recorded.
        for (auto it = journal->calls.rbegin(); it != journal->calls.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    void Seconds(double s) { rt->clock().Advance(engine::TimeSpan::FromSeconds(s)); }

    std::shared_ptr<analytics_test::Journal> journal;
    std::shared_ptr<game::GameConfigModel> bundle;
    std::shared_ptr<game::GameConfigModel> eventBundle;
};

}  // namespace gamedata_test
