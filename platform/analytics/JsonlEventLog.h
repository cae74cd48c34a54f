#pragma once
// One JSON line per event, kept in memory and appended to a file in the data folder when flushed
// (and when the buffer grows large, so a long session cannot pile up lines).
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace platform {

// Event parameters in their order; values are texts, whole numbers, fractions, flags or null.
using EventParams = nlohmann::ordered_map<std::string, nlohmann::json>;
using TextParams = nlohmann::ordered_map<std::string, std::string>;

class JsonlEventLog {
public:
    static constexpr size_t AutoFlushLines = 256;

    explicit JsonlEventLog(std::string fileName) : _fileName(std::move(fileName)) {}
    ~JsonlEventLog() { Flush(); }
    JsonlEventLog(const JsonlEventLog&) = delete;
    JsonlEventLog& operator=(const JsonlEventLog&) = delete;

    // {"time": UTC "yyyy-MM-ddTHH:mm:ss.fffZ", "name": ..., "params": [{"key", "type", "value"}, ...]}
    void Append(const std::string& name, const EventParams* params);
    void Append(const std::string& name, const TextParams& params);
    // Appends the buffered lines to the file; false when it cannot be written (the lines are kept).
    bool Flush();

    std::string FilePath() const;
    size_t Buffered() const { return _lines.size(); }
    // The parameter type word a line records for a value.
    static const char* TypeOf(const nlohmann::json& value);

private:
    void Push(std::string line);

    std::string _fileName;
    std::string _path;  // fixed at the first append, so a flush at teardown needs no runtime
    std::vector<std::string> _lines;
};

}  // namespace platform
