#pragma once
// A 32-bit integer preference, stored as the store's integer.
#include <string>

#include "game/core/ISaver.h"

namespace game {

class IntSaver final : public ISaver<int> {
public:
    using ISaver<int>::ISaver;
    using ISaver<int>::GetValue;
    using ISaver<int>::SetValue;

    int GetValue(const std::string& key, const int& defaultValue) override;
    void SetValue(const std::string& key, const int& value) override;
};

}  // namespace game
