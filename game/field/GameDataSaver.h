#pragma once
// Where the game-mode documents live in the prefs, and when they are written: the throttled save
// of every loaded mode, the reading rules of a stored document and the backups of what could not
// be read as stored. The log lines keep the game state root's name, as they always read.
#include <cstddef>
#include <optional>
#include <string>

#include "game/core/EGameMode.h"
#include "game/field/GameDataSaveModel.h"

namespace game {

class GameDataController;

class GameDataSaver {
public:
    // Backups kept per mode (listed under "game_save_data" + mode + "_backups"); older ones go.
    static constexpr size_t MaxBackups = 5;
    // The throttle's intervals on the monotonic clock, in seconds.
    static constexpr double SaveInterval = 10.0;
    static constexpr double PauseSaveInterval = 2.0;

    // Every loaded mode, in loading order, at most once per interval; within its interval a pause
    // save still writes every document that changed since it was last written.
    static void SaveAll(bool pause);
    // Writes one mode's document now (an empty text writes nothing).
    static void Write(const std::string& text, EGameMode mode);
    // The document of a root as it is written; empty when it cannot be written.
    static std::string DocumentText(const GameDataController* root);
    static std::string StoredText(EGameMode mode);

    // The stored document of `mode`, or nothing: no key, an empty text, or one that cannot be
    // read (kept under a backup key first). `text` answers what was stored, for a later backup.
    static std::optional<GameDataSaveModel> Read(EGameMode mode, bool& repaired, std::string& text);
    // Keeps `text` under a fresh backup key of the mode, logs `why` and the key, drops the oldest.
    static void KeepBackup(EGameMode mode, const std::string& text, const std::string& why);

    // The mode's document is gone: its key is deleted and nothing of it is remembered.
    static void Delete(EGameMode mode);
    // Nothing written is remembered (every document is written at the next save).
    static void ForgetWritten();
};

}  // namespace game
