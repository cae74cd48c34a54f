/*
 * Builds a JSON error's path from the inside out: each enclosing level makes a new error with its
 * own step in front, reusing the bare message so prefixes don't pile up.
 */
#include "engine/json/JsonError.h"

namespace engine {
namespace {

std::string Describe(const std::string& message, const std::string& path) {
    return path.empty() ? message : "at '" + path + "': " + message;
}

}  // namespace

// The base is initialised first, so Describe sees both strings before they are moved from.
JsonError::JsonError(std::string message, std::string path)
    : std::runtime_error(Describe(message, path)), _message(std::move(message)), _path(std::move(path)) {}

JsonError JsonError::InMember(std::string_view member) const {
    std::string path(member);
    if (!_path.empty()) {
        // Member "o" before "[2].cc" gives "o[2].cc", while "f" before "o" gives "f.o".
        if (_path.front() != '[') path += '.';
        path += _path;
    }
    return JsonError(_message, std::move(path));
}

JsonError JsonError::AtIndex(size_t index) const {
    std::string path = "[" + std::to_string(index) + "]";
    if (!_path.empty()) {
        if (_path.front() != '[') path += '.';
        path += _path;
    }
    return JsonError(_message, std::move(path));
}

}  // namespace engine
