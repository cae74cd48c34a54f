#pragma once
// One remote value as text.
#include <string>

namespace game {

class RemoteConfigItem {
public:
    RemoteConfigItem() = default;
    explicit RemoteConfigItem(std::string value) : _value(std::move(value)) {}

    const std::string& StringValue() const { return _value; }
    void SetStringValue(std::string value) { _value = std::move(value); }

private:
    std::string _value;  // JSON "_value"
};

}  // namespace game
