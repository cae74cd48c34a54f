#pragma once
// A saved task list: one record per task of the list's class, under its prefs key (global, written
// with an immediate save). A stored text that cannot be read is kept under a backup key before
// anything replaces it.
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/core/EPrefsKey.h"
#include "game/core/PrefsManager.h"

namespace game {

template <class Record, class Task>
class BaseTasksSaveModel {
public:
    virtual ~BaseTasksSaveModel() = default;

    std::vector<Record> Tasks;

    // One record per task that is of the list's class.
    virtual void save(const std::vector<std::shared_ptr<Task>>& tasks) {
        Tasks.clear();
        for (const auto& task : tasks)
            if (auto record = CreateTask(task.get())) Tasks.push_back(std::move(*record));
    }
    virtual std::optional<Record> CreateTask(const Task* task) const {
        if (!task) return std::nullopt;
        return Record(*task);
    }

    // The document under `key`; nothing when there is none or it cannot be read (then its text is
    // kept under `key` + "_backup_<time>", and the log names it).
    template <class Doc>
    static std::optional<Doc> Load(EPrefsKey key) {
        if (!PrefsManager::HasKey(key)) return std::nullopt;
        const std::string text = PrefsManager::GetString(key);
        if (text.empty()) return std::nullopt;
        Doc doc;
        std::string error;
        engine::Json::Document parsed;
        std::string why;
        if (!engine::JsonReader::TryParse(text, parsed, why)) error = "not JSON (" + why + ")";
        else if (!parsed.is_object()) error = "not an object";
        else if (!parsed.contains("tasks") || !parsed["tasks"].is_array()) error = "no task list";
        else if (engine::Json::TryFromJson(parsed, doc, error)) return doc;
        const std::string postfix = "_backup_" + engine::Runtime::Current().Clock().NowLocal().ToTimestamp();
        PrefsManager::SetString(key, postfix, text, false, true);
        engine::Log::Error("BaseTasksSaveModel -> Load -> unreadable '{0}': {1}; kept under '{2}'",
                           engine::EnumToString(key), error, PrefsManager::GetKey(key, false, postfix));
        return std::nullopt;
    }

protected:
    // Writes the model under `key` with an immediate save.
    template <class Doc>
    static void Write(EPrefsKey key, const Doc& doc) {
        std::string text, error;
        if (!engine::Json::TryWrite(doc, text, error)) {
            engine::Log::Error("BaseTasksSaveModel -> save -> '{0}' not written: {1}", engine::EnumToString(key), error);
            return;
        }
        PrefsManager::SetString(key, text, false, true);
    }
};

}  // namespace game
