/*
 * Keeps one small record, location and level, in a cloud slot behind a replaceable wrapper.
 * Loading is asynchronous: LoadGame asks the wrapper, OnLoadGame checks and parses the answer, and
 * GetSavedLevel then reads the copy in memory. SaveGame writes to the cloud only and leaves that
 * copy as it was, so a saved level shows up there after the next successful load.
 */
#include "game/online/CloudSaveManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "game/dev/DebugProperties.h"
#include "game/online/AndroidCloudSaveWrapper.h"

namespace game {

namespace {
// Each part that is not a whole number gives 0.
int Part(const std::string& s) {
    // Nine characters are at most 999999999, which fits an int. A lone "-" passes this test, makes
    // stoi throw and so gives 0.
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789-") != std::string::npos) return 0;
    try {
        return std::stoi(s);
    } catch (const std::exception&) {
        return 0;
    }
}
}  // namespace

CloudSaveManager::SaveData::SaveData(const std::string& text) {
    auto cut = text.find('_');
    // Exactly one underscore is needed; otherwise both fields keep their default of 1. "3_12"
    // gives location 3 and level 12, "_5" gives location 0 and level 5, and "1_2_3" gives 1 and 1.
    if (cut == std::string::npos || text.find('_', cut + 1) != std::string::npos) return;
    LastLocation = Part(text.substr(0, cut));
    LastLevel = Part(text.substr(cut + 1));
}

CloudSaveManager::CloudSaveManager() : _cloudSaveWrapper(std::make_unique<AndroidCloudSaveWrapper>()) {}

CloudSaveManager& CloudSaveManager::Instance() { return engine::Runtime::Current().Singletons().Get<CloudSaveManager>(); }

void CloudSaveManager::Initialize() {
    // The callbacks here and below hold a plain this, so the manager must outlive any request
    // still running in the wrapper.
    _cloudSaveWrapper->Initialize([this](bool r) { OnAuthenticated(r); });
}

void CloudSaveManager::OnAuthenticated(bool result) {
    engine::Log::Info("CloudSaveManager -> OnAuthenticated -> result = {0}", result);
}

void CloudSaveManager::LoadGame() {
    if (DebugProperties::DisableCloudStorage().Value()) return;
    _cloudSaveWrapper->LoadGame([this](bool ok, const std::string& data) { OnLoadGame(ok, data); });
}

std::pair<int, int> CloudSaveManager::GetSavedLevel() const {
    // Zeros mark that nothing is loaded, unlike the default record, which holds ones.
    if (!_saveData) return {0, 0};
    return {_saveData->LastLocation, _saveData->LastLevel};
}

void CloudSaveManager::SaveGame(const std::string& levelIndexString) {
    if (DebugProperties::DisableCloudStorage().Value()) return;
    std::string json, error;
    engine::Json::TryWrite(SaveData(levelIndexString), json, error);
    _cloudSaveWrapper->SaveGame(json, [this](bool ok, const std::string& m) { OnSaveData(ok, m); });
}

void CloudSaveManager::ClearGame() {
    // The copy in memory goes at once, whatever the wrapper answers. The slot is not deleted but
    // overwritten with the default record, location 1 and level 1.
    _saveData.reset();
    std::string json, error;
    engine::Json::TryWrite(SaveData(), json, error);
    _cloudSaveWrapper->SaveGame(json, [this](bool ok, const std::string& m) { OnSaveData(ok, m); });
}

void CloudSaveManager::OnLoadGame(bool success, const std::string& gameData) {
    if (!success || gameData.empty()) {
        engine::Log::Warning("CloudSaveManager -> OnLoadGame -> gameData = {0}", gameData);
        return;
    }
    engine::Log::Info("CloudSaveManager -> OnLoadGame -> gameData = {0}", gameData);
    // Parsed into a local record first, so a read that fails halfway cannot damage the one in use.
    SaveData read;
    std::string error;
    // The size is tested first, so a text above 16384 bytes is never parsed; error is then still
    // empty, which selects the size message below.
    if (gameData.size() > 16 * 1024 || !engine::Json::TryRead(gameData, read, error)) {
        engine::Log::Error("CloudSaveManager -> OnLoadGame -> DeserializeObject -> exception.Message = {0}",
                           error.empty() ? std::string("the record is too large") : error);
        return;  // the previous record stays
    }
    _saveData = read;
}

void CloudSaveManager::OnSaveData(bool success, const std::string& message) {
    if (success) engine::Log::Info("CloudSaveManager -> OnSaveData -> success = {0} message = {1}", success, message);
    else engine::Log::Warning("CloudSaveManager -> OnSaveData -> success = {0} message = {1}", success, message);
}

}  // namespace game
