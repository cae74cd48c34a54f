#pragma once
// The application versions this device has run, the install time and the weak-device test.
#include <string>
#include <utility>
#include <vector>

namespace game {

class AppDataManager {
public:
    // The legacy single version under `buildVersion` (read, never written).
    static std::string BuildVersion();
    // The versions under `build_versions`.
    static std::vector<std::string> BuildVersions();

    // Records the install time on first sight and the current version; answers (first session, new version).
    static std::pair<bool, bool> UpdateBuildVersion();
    // The version this build reports: the build settings asset's, else the application's.
    static std::string CurrentVersion();

    static bool IsWeakDevice();
    // Hands log files to the system share sheet (the desktop: logs what would be shared).
    static void ShareLogsCurrent();
    static void ShareLogsAll();
};

}  // namespace game
