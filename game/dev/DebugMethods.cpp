/*
 * Carries out the developer actions and the reset of the data folder. ClearDataPath works on the
 * files themselves and is built everywhere, while the rest need BRINDLEMOOR_DEV_TOOLS and hand the
 * work to the controllers that own the wallet, field, scenes, language and tutorial. The wallet
 * actions look the wallet up anew on each call and return false when there is none.
 */
#include "game/dev/DebugMethods.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/SqlitePrefsStore.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "engine/core/EnumNames.h"
#include "game/core/ApplicationController.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/core/ScenesController.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/locations/NarrativeController.h"
#include "game/online/NotificationController.h"
#include "game/rewards/ERewardsReason.h"
#include "game/rewards/TutorialController.h"
#endif

namespace game {

namespace {

// The files the game itself writes in its data folder. The player's own settings there
// (remote_config.json, settings.json) are not the game's to delete.
bool IsGameFile(const std::filesystem::path& name, bool withPrefs) {
    const std::string n = name.filename().string();
    // With position 0, rfind can match only at the start, so "prefs.db-wal" counts and
    // "old-prefs.db" does not. The database and its side files thus stay or go together.
    if (n.rfind(engine::SqlitePrefsStore::FileName, 0) == 0) return withPrefs;  // prefs.db and its -wal/-shm/-journal
    // These are whole-name matches, and a name not listed is kept, so a new file that a reset must
    // remove has to be added here.
    return n == "remote_config_state.json" || n == "analytics_events.jsonl" || n == "analytics_attribution.jsonl" ||
           n == "devUIbyDefault.bin" || n == "Logs" || n == "screenshots";
}

}  // namespace

// A folder without the game's prefs.db may be any folder the user named with --data-dir: it is
// left alone. Links are removed as links, never followed.
void DebugMethods::ClearDataPath(bool full) {
    namespace fs = std::filesystem;
    auto& runtime = engine::Runtime::Current();
    const std::string dir = runtime.Options().dataDir;
    std::error_code ec;
    const fs::path prefs = fs::path(dir) / engine::SqlitePrefsStore::FileName;
    // symlink_status looks at a link itself, so neither a linked folder nor a link named prefs.db
    // gets past this test. With the error_code overloads a missing path fails the test instead of
    // throwing.
    if (dir.empty() || fs::is_symlink(fs::symlink_status(dir, ec)) || !fs::is_regular_file(fs::symlink_status(prefs, ec))) {
        engine::Log::Warning("ApplicationController -> ClearData -> '{0}' holds no {1}: nothing deleted", dir,
                             engine::SqlitePrefsStore::FileName);
        return;
    }
    // The store is closed while its files go, so none is held open or half-written.
    const bool reopen = dynamic_cast<engine::SqlitePrefsStore*>(&runtime.Prefs()) != nullptr;
    // Only a SQLite store is closed and reopened; a store of another type stays in place through
    // the deletion.
    if (reopen) runtime.SetPrefs(nullptr);
    // The first failure ends the pass: what is already deleted stays deleted, the rest remains,
    // and control still reaches the reopening below.
    try {
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!IsGameFile(entry.path(), full)) continue;
            fs::remove_all(entry.path());
        }
    } catch (const std::exception& e) {
        engine::Log::Warning("ApplicationController -> ClearData -> {0}", e.what());
    }
    // Runs after a failed pass too, so the runtime gets a store back in place of the null set
    // above.
    if (reopen) runtime.SetPrefs(engine::SqlitePrefsStore::OpenOrFallback(dir));
}

#if BRINDLEMOOR_DEV_TOOLS

namespace {
PlayerDataController* Wallet() { return ApplicationController::PlayerDataController_(); }
}  // namespace

// The forced way asks the scene manager for the loading scene directly, while the other goes
// through ScenesController.
void DebugMethods::ReloadApp(bool force) {
    if (force) engine::Runtime::Current().Scenes().LoadScene("L0_Loading");
    else ScenesController::LoadLoading(true, true);
}

void DebugMethods::SetLanguage(ELanguage language) {
    LocalizationManager::SetLanguage(language, true);
    ReloadApp(false);
}

// The prefs are wiped twice because destroying the application object and starting the load may
// write to them; the second wipe removes anything saved in between.
void DebugMethods::ClearAppData() {
    PrefsManager::DeleteAll(true);
    if (auto* app = ApplicationController::Instance()) engine::GameObject::Destroy(app->gameObject());
    ScenesController::LoadLoading(true, true);
    PrefsManager::DeleteAll(true);
}

// False means either that there is no wallet or that the wallet itself returned false; the other
// wallet actions follow the same pattern.
bool DebugMethods::AddCoins(int value) {
    auto* w = Wallet();
    return w && w->ChangeCoinsCount(value, true, false, ERewardsReason::DEV, "");
}
bool DebugMethods::AddEnergy(int value) {
    auto* w = Wallet();
    return w && w->ChangeEnergyCount(value, true, false, ERewardsReason::DEV);
}
bool DebugMethods::AddExp(int value) {
    auto* w = Wallet();
    return w && w->ChangeExpCount(value, true, false, ERewardsReason::DEV);
}
bool DebugMethods::AddGems(int value) {
    auto* w = Wallet();
    return w && w->ChangeGemsCount(value, true, false, ERewardsReason::DEV, "");
}
// Clearing is a change by the negated balance: with 120 coins the wallet is asked for -120, which
// leaves 0.
bool DebugMethods::ClerCoins() {
    auto* w = Wallet();
    return w && w->ChangeCoinsCount(-w->CoinsCount(), true, false, ERewardsReason::DEV, "");
}
bool DebugMethods::ClearGems() {
    auto* w = Wallet();
    return w && w->ChangeGemsCount(-w->GemsCount(), true, false, ERewardsReason::DEV, "");
}
bool DebugMethods::ClearEnergy() {
    auto* w = Wallet();
    return w && w->ChangeEnergyCount(-w->EnergyCount(), true, false, ERewardsReason::DEV);
}

bool DebugMethods::AddObjectOnField(const std::string& id) {
    auto* field = GameDataController::GameFieldDataController();
    return field && field->OnTryGeneratedObjectDev(id);
}
bool DebugMethods::AddCoinOnField() { return AddObjectOnField("coins01"); }
bool DebugMethods::AddGemOnField() { return AddObjectOnField("gem01"); }
bool DebugMethods::AddExpOnField() { return AddObjectOnField("exp01"); }
bool DebugMethods::AddEnergyOnField() { return AddObjectOnField("energy01"); }

void DebugMethods::ClearField() {
    if (auto* field = GameDataController::GameFieldDataController()) field->ClearField();
}

void DebugMethods::ResetUpgrades() { ReloadApp(false); }

void DebugMethods::FinishAllTutorial() { TutorialController::Instance()->FinishAllTutorial(); }

void DebugMethods::RequestNotificationPermission() {
    if (auto* notifications = NotificationController::Instance()) notifications->InitializeAndAllowNext();
}

void DebugMethods::RequestNarrativeNotificationPermission() {
    auto* narratives = NarrativeController::Instance();
    if (!narratives) return;
    // The permission is requested from the callback, so it waits for the player's answer, and an
    // answer other than YES ends the matter.
    narratives->ShowNotificationRequest([](ENarrativeAnswer answer) {
        if (answer == ENarrativeAnswer::YES) RequestNotificationPermission();
    });
}

#endif

}  // namespace game
