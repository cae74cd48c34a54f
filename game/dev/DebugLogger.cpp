#include "game/dev/DebugLogger.h"

#include <cctype>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/PrefsManager.h"

namespace game {

void DebugLogger::Initialize() {
    if (_initialized) return;
    _initialized = true;
    _logLevel = PrefsManager::GetInt(EPrefsKey::dev_debug_log_level, 0);
    _stackLevel = PrefsManager::GetInt(EPrefsKey::dev_debug_stack_level, 1);

    const std::string dataDir = engine::Application::persistentDataPath();
    if (!dataDir.empty()) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path folder = fs::path(dataDir) / "Logs";
        fs::create_directories(folder, ec);
        const auto now = engine::Runtime::Current().Clock().NowUtc();
        std::string stamp = now.ToString();
        for (char& c : stamp)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        fs::path file = folder / ("log_" + stamp + ".log");
        _file = ec ? nullptr : std::fopen(file.string().c_str(), "a");
        if (_file)
            _logFilePath = file.string();
        else
            engine::Log::Warning("DebugLogger -> Initialize -> cannot open a log file in '{0}'", folder.string());
    }
    const int minimum = _logLevel;
    _hookId = engine::Log::AddHook([this, minimum](const engine::LogRecord& record) {
        if (!_file || static_cast<int>(record.level) < minimum) return;
        std::fprintf(_file, "[%s] %s\n", engine::Log::LevelName(record.level), record.text.c_str());
    });
}

void DebugLogger::FlushLogsFile() {
    if (_file) std::fflush(_file);
}

DebugLogger::~DebugLogger() {
    if (_hookId) engine::Log::RemoveHook(_hookId);
    if (_file) std::fclose(_file);
}

}  // namespace game
