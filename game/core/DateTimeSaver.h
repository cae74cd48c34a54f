#pragma once
// A date preference, stored as the text "yyyyMMddHHmmssfff" with no zone. The text is ASCII digits
// written and parsed without any locale, so a date reads back the same whatever the device's culture.
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "game/core/ISaver.h"

namespace game {

class DateTimeSaver final : public ISaver<engine::DateTime> {
public:
    static constexpr std::string_view TimestampFormat = engine::TimestampFormat;

    using ISaver<engine::DateTime>::ISaver;
    using ISaver<engine::DateTime>::GetValue;
    using ISaver<engine::DateTime>::SetValue;

    // Empty, missing or malformed text reads as the default.
    engine::DateTime GetValue(const std::string& key, const engine::DateTime& defaultValue) override;
    void SetValue(const std::string& key, const engine::DateTime& value) override;
};

}  // namespace game
