#pragma once
// A local date as ISO 8601 text with its UTC offset ("2026-03-15T04:00:00+01:00", milliseconds
// after a dot when there are any), as JSON documents write dates. Read back in the device's current
// zone; text without an offset is local time. A value that is no such text reads as the minimum
// date with a warning, so a broken date never costs the document around it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/json/JsonOptions.h"

namespace game {

class IsoDateTimeConverter {
public:
    static std::string ToText(const engine::DateTime& local);
    static std::optional<engine::DateTime> FromText(std::string_view text);

    template <class J>
    void ReadJson(const J& j, engine::DateTime& value, const engine::JsonOptions&) const {
        std::optional<engine::DateTime> read;
        if (j.is_string()) read = FromText(j.template get<std::string>());
        if (!read) engine::Log::Warning("IsoDateTimeConverter -> ReadJson -> unreadable date '{0}'", j.dump());
        value = read.value_or(engine::DateTime::MinValue());
    }
    template <class J>
    void WriteJson(J& j, const engine::DateTime& value, const engine::JsonOptions&) const {
        j = ToText(value);
    }
};

}  // namespace game
