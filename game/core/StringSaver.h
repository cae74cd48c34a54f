#pragma once
// A text preference (JSON documents included), stored as the store's text.
#include <string>

#include "game/core/ISaver.h"

namespace game {

class StringSaver final : public ISaver<std::string> {
public:
    using ISaver<std::string>::ISaver;
    using ISaver<std::string>::GetValue;
    using ISaver<std::string>::SetValue;

    std::string GetValue(const std::string& key, const std::string& defaultValue) override;
    void SetValue(const std::string& key, const std::string& value) override;
};

}  // namespace game
