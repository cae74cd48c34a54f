/*
 * Keeps one developer flag between runs as a marker file in the data folder, where presence is the
 * value and the contents do not matter. CheckEnableByDefaultFile fills in the path on its first
 * call, so it has to run before SetIsEnableByDefault can touch the file.
 */
#include "game/dev/DebugProperties.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace game {
namespace {
constexpr const char* kMarker = "devUIbyDefault.bin";
}

bool DebugProperties::CheckEnableByDefaultFile() {
    auto& s = S();
    if (s.ENABLE_BY_DEFAULT_FILE_NAME.empty())
        s.ENABLE_BY_DEFAULT_FILE_NAME = (std::filesystem::path(engine::Application::persistentDataPath()) / kMarker).string();
    std::error_code ec;
    // A folder or a file that cannot be read counts as absent.
    if (!std::filesystem::is_regular_file(s.ENABLE_BY_DEFAULT_FILE_NAME, ec)) return false;
    return std::ifstream(s.ENABLE_BY_DEFAULT_FILE_NAME).good();
}

void DebugProperties::SetIsEnableByDefault(bool value) {
    auto& s = S();
    if (value != s._isEnableByDefault) {
        // What is thrown inside is caught and logged, so a failed file operation does not reach
        // the caller.
        try {
            if (s.ENABLE_BY_DEFAULT_FILE_NAME.empty()) throw std::runtime_error("marker file name is not known yet");
            std::error_code ec;
            if (value) {
                if (!std::filesystem::exists(s.ENABLE_BY_DEFAULT_FILE_NAME, ec)) {
                    std::ofstream out(s.ENABLE_BY_DEFAULT_FILE_NAME, std::ios::binary);
                    if (!out) throw std::runtime_error("cannot create " + s.ENABLE_BY_DEFAULT_FILE_NAME);
                }
            } else if (std::filesystem::exists(s.ENABLE_BY_DEFAULT_FILE_NAME, ec)) {
                if (!std::filesystem::remove(s.ENABLE_BY_DEFAULT_FILE_NAME, ec) || ec)
                    throw std::runtime_error("cannot delete " + s.ENABLE_BY_DEFAULT_FILE_NAME);
            }
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "DebugProperties -> IsEnableByDefault");
        }
    }
    // Takes the new value even after a failed file step; a repeated call with that value then
    // skips the file.
    s._isEnableByDefault = value;
}

}  // namespace game
