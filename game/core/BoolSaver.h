#pragma once
// A bool preference, stored as the integer 1 or 0. A stored 1 reads as true, any other number as
// false, a missing key as the default.
#include <string>

#include "game/core/ISaver.h"

namespace game {

class BoolSaver final : public ISaver<bool> {
public:
    using ISaver<bool>::ISaver;
    using ISaver<bool>::GetValue;
    using ISaver<bool>::SetValue;

    bool GetValue(const std::string& key, const bool& defaultValue) override;
    void SetValue(const std::string& key, const bool& value) override;
};

}  // namespace game
