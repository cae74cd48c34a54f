#include "platform/analytics/JsonlEventLog.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace platform {

namespace {

std::string UtcStamp() {
    engine::DateTime t = engine::Runtime::Current().Clock().NowUtc();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                       t.Second(), t.Millisecond());
}

}  // namespace

const char* JsonlEventLog::TypeOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::string: return "string";
        case nlohmann::json::value_t::boolean: return "bool";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "int";
        case nlohmann::json::value_t::number_float: return "float";
        case nlohmann::json::value_t::null: return "null";
        default: return "json";
    }
}

std::string JsonlEventLog::FilePath() const {
    if (!_path.empty()) return _path;
    if (!engine::Runtime::HasCurrent()) return {};
    const std::string& dir = engine::Runtime::Current().Options().dataDir;
    if (dir.empty()) return {};
    return (std::filesystem::path(dir) / _fileName).string();
}

void JsonlEventLog::Append(const std::string& name, const EventParams* params) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    if (params)
        for (auto& [key, value] : *params)
            list.push_back(nlohmann::ordered_json{{"key", key}, {"type", TypeOf(value)}, {"value", value}});
    Push(nlohmann::ordered_json{{"time", UtcStamp()}, {"name", name}, {"params", std::move(list)}});
}

void JsonlEventLog::Append(const std::string& name, const TextParams& params) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (auto& [key, value] : params)
        list.push_back(nlohmann::ordered_json{{"key", key}, {"type", "string"}, {"value", value}});
    Push(nlohmann::ordered_json{{"time", UtcStamp()}, {"name", name}, {"params", std::move(list)}});
}

void JsonlEventLog::Push(nlohmann::ordered_json line) {
    if (_path.empty()) _path = FilePath();
    // Text that is not valid UTF-8 is written with replacement characters rather than lost.
    _lines.push_back(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    if (_lines.size() >= AutoFlushLines) Flush();
}

bool JsonlEventLog::Flush() {
    if (_lines.empty()) return true;
    if (_path.empty()) _path = FilePath();
    if (_path.empty()) return false;
    std::ofstream out(_path, std::ios::binary | std::ios::app);
    for (auto& l : _lines) out << l << '\n';
    out.flush();
    if (!out) {
        if (engine::Runtime::HasCurrent()) engine::Log::Warning("JsonlEventLog -> Flush -> cannot write '{0}'", _path);
        return false;
    }
    _lines.clear();
    return true;
}

}  // namespace platform
