#pragma once
// What went wrong while reading or writing a JSON value, with the member path where it happened.
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class JsonError : public std::runtime_error {
public:
    explicit JsonError(std::string message, std::string path = {});

    const std::string& message() const { return _message; }
    // "f.o[2].cc": members joined by dots, array items as [index]; empty at the top.
    const std::string& path() const { return _path; }

    // The same error one level further out: `member` names the enclosing member.
    JsonError InMember(std::string_view member) const;
    JsonError AtIndex(size_t index) const;

private:
    std::string _message;
    std::string _path;
};

}  // namespace engine
