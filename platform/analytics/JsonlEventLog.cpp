/*
 * Builds single lines of JSON text by hand, buffers them and appends them to a file. Both Append
 * forms put a line together from LineStart, AppendParam and a value, then give it to Push, which
 * flushes once enough lines wait. The path is kept as soon as a runtime with a data folder
 * supplies it, so Flush can run later without a runtime.
 */
#include "platform/analytics/JsonlEventLog.h"

#include <charconv>
#include <cmath>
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

// AppendValue switches over the same kinds, so a change in one needs a look at the other. Signed
// and unsigned numbers share int; arrays and objects fall to json.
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
    // An empty answer means there is no runtime or data folder yet; Push and Flush then ask again
    // next time.
    if (!_path.empty()) return _path;
    if (!engine::Runtime::HasCurrent()) return {};
    const std::string& dir = engine::Runtime::Current().Options().dataDir;
    if (dir.empty()) return {};
    return (std::filesystem::path(dir) / _fileName).string();
}

namespace {

// JSON text of a string: quotes, backslashes and control characters escaped, and bytes that are not
// UTF-8 replaced (U+FFFD), so every line reads back as JSON.
void AppendString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = p[i];
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out.push_back(kHex[c >> 4]);
                        out.push_back(kHex[c & 15]);
                    } else {
                        out.push_back(static_cast<char>(c));
                    }
            }
            ++i;
            continue;
        }
        // Length of the sequence by its lead byte. Stray continuation bytes, C0, C1 and F5 upwards
        // get 0, as no valid UTF-8 character starts with them.
        size_t len = (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3 : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) ok = (p[i + k] & 0xC0) == 0x80;
        // E0 followed by less than A0 would be an overlong form, ED followed by more than 9F a
        // surrogate; neither is valid UTF-8.
        if (ok && len == 3) ok = !(c == 0xE0 && p[i + 1] < 0xA0) && !(c == 0xED && p[i + 1] > 0x9F);
        // F0 followed by less than 90 is overlong again, and F4 followed by more than 8F would
        // pass U+10FFFF.
        if (ok && len == 4) ok = !(c == 0xF0 && p[i + 1] < 0x90) && !(c == 0xF4 && p[i + 1] > 0x8F);
        if (ok) {
            out.append(s.data() + i, len);
            i += len;
        } else {
            // Only one byte is skipped, so a good character right behind a bad one survives: C3 28
            // becomes U+FFFD and then an opening parenthesis.
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out.push_back('"');
}

void AppendValue(std::string& out, const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::string: AppendString(out, v.get_ref<const std::string&>()); break;
        case nlohmann::json::value_t::boolean: out += v.get<bool>() ? "true" : "false"; break;
        case nlohmann::json::value_t::number_integer: out += std::to_string(v.get<int64_t>()); break;
        case nlohmann::json::value_t::number_unsigned: out += std::to_string(v.get<uint64_t>()); break;
        case nlohmann::json::value_t::null: out += "null"; break;
        case nlohmann::json::value_t::number_float: {
            // The game's fractions are floats: a double that is one is written as the float's
            // shortest text (1.99, not 1.9900000095367432).
            double d = v.get<double>();
            char buf[32];
            std::to_chars_result r;
            // A double such as 0.1 changes on the way through float and is written with the
            // double's own shortest text. A whole 5.0 comes out as 5, so only the type word marks
            // it as a fraction.
            if (std::isfinite(d) && static_cast<double>(static_cast<float>(d)) == d)
                r = std::to_chars(buf, buf + sizeof(buf), static_cast<float>(d));
            else if (std::isfinite(d))
                r = std::to_chars(buf, buf + sizeof(buf), d);
            else {
                out += "null";  // JSON has no infinity
                break;
            }
            out.append(buf, r.ptr);
            break;
        }
        // Indent -1 keeps arrays and objects on one line, and replace stops dump from throwing on
        // text that is not UTF-8.
        default: out += v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); break;
    }
}

std::string LineStart(const std::string& name) {
    std::string line;
    line.reserve(96 + 64 * 16);
    line += "{\"time\":\"";
    line += UtcStamp();
    line += "\",\"name\":";
    AppendString(line, name);
    line += ",\"params\":[";
    return line;
}

// Leaves the object open after the value key: the caller adds the value and the closing brace.
void AppendParam(std::string& line, bool& first, std::string_view key, const char* type) {
    if (!first) line.push_back(',');
    first = false;
    line += "{\"key\":";
    AppendString(line, key);
    line += ",\"type\":\"";
    line += type;
    line += "\",\"value\":";
}

}  // namespace

void JsonlEventLog::Append(const std::string& name, const EventParams* params) {
    std::string line = LineStart(name);
    bool first = true;
    if (params)
        for (auto& [key, value] : *params) {
            AppendParam(line, first, key, TypeOf(value));
            AppendValue(line, value);
            line.push_back('}');
        }
    line += "]}";
    Push(std::move(line));
}

void JsonlEventLog::Append(const std::string& name, const TextParams& params) {
    std::string line = LineStart(name);
    bool first = true;
    for (auto& [key, value] : params) {
        AppendParam(line, first, key, "string");
        AppendString(line, value);
        line.push_back('}');
    }
    line += "]}";
    Push(std::move(line));
}

void JsonlEventLog::Push(std::string line) {
    if (_path.empty()) _path = FilePath();
    _lines.push_back(std::move(line));
    // A failed flush leaves the lines in place, so the next Push tries again.
    if (_lines.size() >= AutoFlushLines) Flush();
}

bool JsonlEventLog::Flush() {
    // Nothing buffered counts as success and does not create the file.
    if (_lines.empty()) return true;
    if (_path.empty()) _path = FilePath();
    if (_path.empty()) return false;
    std::ofstream out(_path, std::ios::binary | std::ios::app);
    for (auto& l : _lines) out << l << '\n';
    // Errors of buffered writes may show only here, so the stream is checked after it.
    out.flush();
    if (!out) {
        if (engine::Runtime::HasCurrent()) engine::Log::Warning("JsonlEventLog -> Flush -> cannot write '{0}'", _path);
        return false;
    }
    _lines.clear();
    return true;
}

}  // namespace platform
