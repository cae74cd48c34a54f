#pragma once
// A 32-bit float preference, stored as the store's float.
#include <string>

#include "game/core/ISaver.h"

namespace game {

class FloatSaver final : public ISaver<float> {
public:
    using ISaver<float>::ISaver;
    using ISaver<float>::GetValue;
    using ISaver<float>::SetValue;

    float GetValue(const std::string& key, const float& defaultValue) override;
    void SetValue(const std::string& key, const float& value) override;
};

}  // namespace game
