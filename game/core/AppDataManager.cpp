/*
 * Keeps the record of versions run on this device in the preferences, and hands log files over for
 * sharing. UpdateBuildVersion compares the current version with both the legacy single value and
 * the newer list, and only the list is ever extended. The first-session answer comes from that
 * same stored data, so it has to be worked out before the current version is added. Failures in
 * reading the list or sharing logs are logged and go no further.
 */
#include "game/core/AppDataManager.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/json/JsonReader.h"
#include "game/core/PrefsManager.h"
#include "game/dev/BuildPipelineSettingsConfig.h"
#include "game/dev/DebugLogger.h"
#include "game/dev/DebugProperties.h"
#include "game/online/AnalyticsController.h"

namespace game {

namespace {

std::vector<std::string> ReadVersions() {
    // A first launch has no list yet: nothing to read, nothing to report.
    const std::string text = PrefsManager::GetString(EPrefsKey::build_versions);
    if (text.empty()) return {};
    // Text that does not parse, or is not an array of strings, counts as an empty list, so
    // start-up goes on.
    try {
        auto doc = engine::JsonReader::Parse(text);
        return doc.get<std::vector<std::string>>();
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "AppDataManager -> BuildVersions");
        return {};
    }
}

// What the desktop has in place of a share sheet: the line saying what would be shared.
void Share(const std::string& path, const std::string& title) {
    engine::Log::Info("AppDataManager -> Share -> title = '{0}' subject = 'Logs' type = 'text/plain' file = '{1}'",
                      title, path);
}

}  // namespace

std::string AppDataManager::BuildVersion() { return PrefsManager::GetString(EPrefsKey::buildVersion); }

std::vector<std::string> AppDataManager::BuildVersions() { return ReadVersions(); }

std::string AppDataManager::CurrentVersion() {
    // The build settings asset's version; the application's version without the asset.
    return BuildPipelineSettingsConfig::SafeBuildVersion();
}

std::pair<bool, bool> AppDataManager::UpdateBuildVersion() {
    // The key's presence marks the install as recorded, so later launches keep the first time.
    if (!PrefsManager::HasKey(EPrefsKey::install_time)) {
        PrefsManager::SetDateTime(EPrefsKey::install_time, engine::Runtime::Current().Clock().NowUtc(), false, true);
        AnalyticsController::AdditionalData().SetTimeLastQuest();
    }
    const std::string legacy = BuildVersion();
    std::vector<std::string> versions = ReadVersions();
    // Taken before the push below, after which the list would no longer be empty.
    const bool firstSession = legacy.empty() && versions.empty();
    const std::string current = CurrentVersion();
    bool newVersion = false;
    // With legacy "1.4", an empty list and current "1.5", the list becomes ["1.5"] and the answer
    // is (false, true). A current version equal to the legacy one is not added and is not new.
    // Going back to a version already listed is not new either.
    if (current != legacy && std::find(versions.begin(), versions.end(), current) == versions.end()) {
        versions.push_back(current);
        PrefsManager::SetString(EPrefsKey::build_versions, nlohmann::json(versions).dump(), false, true);
        newVersion = true;
    }
    return {firstSession, newVersion};
}

bool AppDataManager::IsWeakDevice() {
    if (DebugProperties::ForceWeakDevice().Value()) return true;
    // The desktop renderer takes every texture format the game ships.
    return false;
}

void AppDataManager::ShareLogsCurrent() {
    try {
        auto* logger = DebugLogger::Instance();
        if (!logger) return;
        // Flushed first, so the file also holds the lines logged up to now.
        logger->FlushLogsFile();
        Share(logger->LogFilePath(), logger->LogFilePath());
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "AppDataManager -> ShareLogsCurrent");
    }
}

void AppDataManager::ShareLogsAll() {
    try {
        // Without a logger the files of earlier runs are still shared.
        if (auto* logger = DebugLogger::Instance()) logger->FlushLogsFile();
        namespace fs = std::filesystem;
        fs::path folder = fs::path(engine::Application::persistentDataPath()) / "Logs";
        std::error_code ec;
        // The error_code form does not throw, so a missing folder simply means there is nothing to
        // share.
        if (!fs::is_directory(folder, ec)) return;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".log") Share(entry.path().string(), "ShareLogsAll");
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "AppDataManager -> ShareLogsAll");
    }
}

}  // namespace game
