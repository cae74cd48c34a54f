/*
 * Remembers between runs whether the overlay starts switched on, using the mere existence of a
 * marker file in the persistent data folder; its content is never read.
 */
#include "game/dev/DevProperties.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"

namespace game {

const std::string& DevProperties::EnableByDefaultFileName() {
    auto& s = S();
    if (!s._nameComputed) {
        // Set before the attempt, so a failed or empty path is not tried again and the name stays
        // empty, which turns the file operations off.
        s._nameComputed = true;
        try {
            std::string dir = engine::Application::persistentDataPath();
            if (!dir.empty()) s._enableByDefaultFileName = (std::filesystem::path(dir) / "devUIbyDefault.bin").string();
        } catch (...) {
            s._enableByDefaultFileName.clear();
        }
    }
    return s._enableByDefaultFileName;
}

bool DevProperties::CheckEnableByDefaultFile() {
    const auto& name = EnableByDefaultFileName();
    if (name.empty()) return false;
    std::error_code ec;
    // A folder or a file that cannot be read counts as absent.
    if (!std::filesystem::is_regular_file(name, ec)) return false;
    return std::ifstream(name).good();
}

void DevProperties::SetIsEnableByDefault(bool value) {
    auto& s = S();
    // The disk is touched only on a change, and file errors are ignored: the value in memory is
    // set either way.
    if (value != s._isEnableByDefault) {
        const auto& name = EnableByDefaultFileName();
        std::error_code ec;
        if (!name.empty()) {
            if (value && !std::filesystem::exists(name, ec)) std::ofstream(name, std::ios::binary).close();
            else if (!value && std::filesystem::exists(name, ec)) std::filesystem::remove(name, ec);
        }
    }
    s._isEnableByDefault = value;
}

}  // namespace game
