#include "game/field/GameDataSaver.h"

#include <cstdio>
#include <map>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/json/JsonReader.h"
#include "game/core/ApplicationController.h"
#include "game/core/EPrefsKey.h"
#include "game/core/PrefsManager.h"
#include "game/field/GameDataController.h"
#include "game/rewards/GameEventsConfig.h"

namespace game {

namespace {

struct State {
    // Monotonic seconds of the last throttled save; none before the first.
    std::optional<double> lastSave;
    // The text last written (or read) per mode, so a pause save can tell what changed.
    std::map<EGameMode, std::string> lastText;
};

State& S() { return engine::Runtime::Current().Singletons().Get<State>(); }

std::string ModeName(EGameMode mode) { return engine::EnumToString(mode); }

std::string Stamp() {
    const auto now = engine::Runtime::Current().Clock().NowUtc();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    return buf;
}

void SaveEvents() {
    if (auto* events = GameEventsConfig::Instance()) events->SaveData();
}

}  // namespace

void GameDataSaver::SaveAll(bool pause) {
    auto& s = S();
    const double now = engine::Runtime::Current().Clock().Monotonic();
    const double limit = pause ? PauseSaveInterval : SaveInterval;
    const auto roots = GameDataController::LoadedControllers();
    if (s.lastSave && now - *s.lastSave < limit) {
        if (pause) {
            // However recent the last save, what changed since is not left to a kill.
            bool any = false;
            for (auto* root : roots) {
                std::string text = DocumentText(root);
                auto it = s.lastText.find(root->InstanceGameMode());
                if (it != s.lastText.end() && it->second == text) continue;
                if (!any) {
                    any = true;
                    SaveEvents();
                }
                Write(text, root->InstanceGameMode());
            }
            if (any) {
                s.lastSave = now;
                return;
            }
        }
        if (ApplicationController::DevUser())
            engine::Log::Info("GameDataController -> SaveData -> _lastSave-{0} now-{1}, not save", *s.lastSave, now);
        return;
    }
    s.lastSave = now;
    SaveEvents();
    for (auto* root : roots) Write(DocumentText(root), root->InstanceGameMode());
}

void GameDataSaver::Write(const std::string& text, EGameMode mode) {
    engine::Log::Info("GameDataController -> SaveData " + ModeName(mode));
    if (text.empty()) {
        GameDataController::ClearData();
        return;
    }
    PrefsManager::SetString(EPrefsKey::game_save_data, ModeName(mode), text, false, true);
    S().lastText[mode] = text;
}

std::string GameDataSaver::DocumentText(const GameDataController* root) {
    if (!root) return std::string();
    try {
        return GameDataSaveModel(*root).ToJson().dump();
    } catch (const std::exception& e) {
        engine::Log::Error("JsonEngineExtensions -> TrySerializeObject -> text = '{0}'", "GameDataSaveModel");
        engine::Log::Exception(e);
        return std::string();
    }
}

std::string GameDataSaver::StoredText(EGameMode mode) {
    return PrefsManager::GetString(EPrefsKey::game_save_data, ModeName(mode), std::string());
}

void GameDataSaver::KeepBackup(EGameMode mode, const std::string& text, const std::string& why) {
    std::string postfix = ModeName(mode) + "_backup_" + Stamp();
    // Two backups within a second both stay.
    for (int n = 2; PrefsManager::HasKey(EPrefsKey::game_save_data, postfix); ++n)
        postfix = ModeName(mode) + "_backup_" + Stamp() + "_" + std::to_string(n);
    const std::string key = PrefsManager::GetKey(EPrefsKey::game_save_data, false, postfix);
    PrefsManager::SetString(EPrefsKey::game_save_data, postfix, text, false, true);
    engine::Log::Error("GameDataController -> LoadData -> {0}; the document of '{1}' is kept under '{2}'", why,
                       ModeName(mode), key);

    // The backups of a mode are listed under one key; only the newest few are kept.
    const std::string listPostfix = ModeName(mode) + "_backups";
    nlohmann::json keys = nlohmann::json::array();
    std::string error;
    if (!engine::JsonReader::TryParse(PrefsManager::GetString(EPrefsKey::game_save_data, listPostfix, "[]"), keys,
                                      error) ||
        !keys.is_array())
        keys = nlohmann::json::array();
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& k : keys)
        if (k.is_string() && k.get<std::string>() != key) kept.push_back(k);
    kept.push_back(key);
    while (kept.size() > MaxBackups) {
        PrefsManager::DeleteKey(kept.front().get<std::string>());
        kept.erase(kept.begin());
    }
    PrefsManager::SetString(EPrefsKey::game_save_data, listPostfix, kept.dump(), false, true);
}

std::optional<GameDataSaveModel> GameDataSaver::Read(EGameMode mode, bool& repaired, std::string& text) {
    engine::Log::Info("GameDataController -> LoadData");
    repaired = false;
    const bool fromOldKey = mode == EGameMode::Default && PrefsManager::HasKey(EPrefsKey::game_save_data);
    const auto stored = PrefsManager::GetRaw(EPrefsKey::game_save_data, fromOldKey ? std::string() : ModeName(mode));
    if (!stored) return std::nullopt;
    text = stored->bytes;
    std::optional<GameDataSaveModel> model;
    std::string why = "unreadable document";
    if (!stored->isText) {
        // A blob, a number or NULL: no document, but perhaps the player's progress all the same.
        why += " (the stored value is not a text)";
    } else if (text.empty()) {
        if (fromOldKey) PrefsManager::DeleteKey(EPrefsKey::game_save_data, std::string(), false, true);
        GameDataController::ClearData();
        return std::nullopt;
    } else {
        nlohmann::ordered_json j;
        std::string error;
        if (!engine::JsonReader::TryParse(text, j, error)) {
            engine::Log::Error("JsonEngineExtensions -> TryDeserializeObject -> text = '{0}'",
                               engine::Log::Excerpt(text));
            engine::Log::Exception(error);
        } else if (!GameDataSaveModel::IsReadable(j, error)) {
            why += " (" + error + ")";
        } else {
            bool fixed = false;
            model = GameDataSaveModel::FromJson(j, &fixed);
            repaired = fixed;
        }
    }
    // The text would be written over at the next save: keep it aside first.
    if (!model) KeepBackup(mode, text, why);
    if (fromOldKey) {
        // The older single-mode key goes only once its text is stored elsewhere.
        if (model) Write(text, mode);
        PrefsManager::DeleteKey(EPrefsKey::game_save_data, std::string(), false, true);
    } else if (model) {
        S().lastText[mode] = text;
    }
    return model;
}

void GameDataSaver::Delete(EGameMode mode) {
    S().lastText.erase(mode);
    PrefsManager::DeleteKey(EPrefsKey::game_save_data, ModeName(mode), false, true);
}

void GameDataSaver::ForgetWritten() { S().lastText.clear(); }

}  // namespace game
