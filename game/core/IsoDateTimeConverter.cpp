/*
 * Writes a local date with the UTC offset in force on that date, and reads such text back by way
 * of UTC into the device's current zone. Reading is strict: fixed positions, fixed separators and
 * nothing left over at the end, with nullopt for text that does not fit. Both directions take the
 * zone rules from the runtime's clock.
 */
#include "game/core/IsoDateTimeConverter.h"

#include <fmt/format.h>

#include <cctype>
#include <cstdlib>

#include "engine/core/Runtime.h"

namespace game {

namespace {

// Reads exactly `count` digits and writes `out` only on success. The cast is needed because
// isdigit is undefined for negative char values.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        v = v * 10 + (text[i] - '0');
    }
    out = v;
    return true;
}

}  // namespace

std::string IsoDateTimeConverter::ToText(const engine::DateTime& local) {
    const engine::IClock& clock = engine::Runtime::Current().Clock();
    // Asked for the date itself and not for now, so a summer date written in winter keeps its
    // summer offset.
    const engine::TimeSpan offset = clock.UtcOffsetAt(clock.ToUtc(local));
    const int64_t minutes = offset.ms / 60000;
    // The sign is printed separately, since division and remainder would both carry it: -210
    // minutes becomes 210, then 3 and 30, written as "-03:30".
    const int64_t absMinutes = minutes < 0 ? -minutes : minutes;
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", local.Year(), local.Month(), local.Day(),
                                   local.Hour(), local.Minute(), local.Second());
    if (local.Millisecond() != 0) text += fmt::format(".{:03}", local.Millisecond());
    text += fmt::format("{}{:02}:{:02}", minutes < 0 ? '-' : '+', absMinutes / 60, absMinutes % 60);
    return text;
}

std::optional<engine::DateTime> IsoDateTimeConverter::FromText(std::string_view text) {
    int year, month, day, hour, minute, second;
    // The length test comes before the separators are indexed, so short text is refused without
    // reading past its end.
    if (!Digits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day) || (text[10] != 'T' && text[10] != ' ') ||
        !Digits(text, 11, 2, hour) || text[13] != ':' || !Digits(text, 14, 2, minute) || text[16] != ':' ||
        !Digits(text, 17, 2, second))
        return std::nullopt;
    size_t at = 19;
    int ms = 0;
    if (at < text.size() && text[at] == '.') {
        // Up to seven digits of a fraction; milliseconds are kept.
        size_t end = at + 1;
        while (end < text.size() && end - at <= 7 && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end == at + 1) return std::nullopt;
        std::string fraction(text.substr(at + 1, end - at - 1));
        // Pads or cuts to three digits: "5" becomes "500", and "1234567" becomes "123". An eighth
        // digit is left unread and fails the offset check below.
        fraction.resize(3, '0');
        ms = std::atoi(fraction.c_str());
        at = end;
    }
    auto civil = engine::DateTime::FromCivil(year, month, day, hour, minute, second, ms, engine::DateTimeKind::Local);
    if (!civil) return std::nullopt;
    // Without an offset the text is already local time and needs no conversion.
    if (at == text.size()) return civil;
    std::optional<engine::TimeSpan> offset;
    if (text[at] == 'Z' && at + 1 == text.size()) {
        offset = engine::TimeSpan(0);
    } else if ((text[at] == '+' || text[at] == '-') && at + 6 == text.size() && text[at + 3] == ':') {
        // The exact length rules out trailing characters and keeps the fixed positions for hours,
        // colon and minutes in range.
        int oh, om;
        if (!Digits(text, at + 1, 2, oh) || !Digits(text, at + 4, 2, om) || oh > 14 || om > 59) return std::nullopt;
        const int64_t sign = text[at] == '-' ? -1 : 1;
        offset = engine::TimeSpan(sign * (oh * 60 + om) * 60000);
    }
    if (!offset) return std::nullopt;
    // Local time minus offset gives UTC: 04:00 at +01:00 is an offset of 3600000 ms, so 03:00 UTC,
    // which the clock then turns into the device's zone.
    engine::DateTime utc = civil->Add(-*offset);
    utc.kind = engine::DateTimeKind::Utc;
    engine::DateTime local = engine::Runtime::Current().Clock().ToLocal(utc);
    local.kind = engine::DateTimeKind::Local;
    return local;
}

}  // namespace game
