/*
 * Turns a JSON array into reward bundles. Each object first fills the bundle's named members, then
 * its members are matched against the inventory kind names to build the entries. Elements that are
 * no objects are skipped, while a bad count throws and abandons the whole list.
 */
#include "game/rewards/RewardsConverter.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/json/Json.h"

namespace game {

namespace {

[[noreturn]] void Refuse(const std::string& key, const std::string& value, const char* why) {
    throw std::runtime_error("RewardsConverter -> '" + key + "' = '" + value + "' " + why);
}

// A count: a whole number within 32 bits, also when written as a float ("5.0").
template <class J>
int32_t Count(const std::string& key, const J& value) {
    // Signed and unsigned numbers are checked in their own 64-bit type: the largest uint64_t read
    // as int64_t would become -1 and seem to fit.
    if (value.is_number_integer()) {
        // A count past the 32-bit range would wrap into a different reward.
        const bool fits = value.is_number_unsigned()
                              ? value.template get<uint64_t>() <= uint64_t{INT32_MAX}
                              : value.template get<int64_t>() >= INT32_MIN && value.template get<int64_t>() <= INT32_MAX;
        if (!fits) Refuse(key, value.dump(), "is outside the 32-bit range");
        return value.template get<int32_t>();
    }
    // A quoted "5", a boolean or null is refused here.
    if (!value.is_number_float()) Refuse(key, value.dump(), "is no whole number");
    const double d = value.template get<double>();
    if (d != std::trunc(d)) Refuse(key, value.dump(), "is no whole number");
    // Checked before the cast, because converting an out-of-range double to int32_t is undefined
    // behaviour.
    if (d < INT32_MIN || d > INT32_MAX) Refuse(key, value.dump(), "is outside the 32-bit range");
    return static_cast<int32_t>(d);
}

template <class J>
std::vector<std::shared_ptr<RewardModel>> ReadAny(const J& j) {
    std::vector<std::shared_ptr<RewardModel>> result;
    if (!j.is_array()) return result;
    for (const auto& element : j) {
        if (!element.is_object()) continue;
        auto model = std::make_shared<RewardModel>();
        engine::JsonValue::Read(element, *model, engine::JsonOptions{});
        // Entries follow the order of the enum, not of the document. The break keeps one entry per
        // kind name, so if both "gem" and "GEM" are present, the first one iterated counts.
        for (auto& entry : engine::EnumEntries<EInventoryItem>()) {
            for (auto it = element.begin(); it != element.end(); ++it) {
                if (!engine::AsciiEqualsIgnoreCase(it.key(), entry.name)) continue;
                model->RewardItems.push_back(std::make_shared<RewardItem>(entry.value, Count(it.key(), it.value())));
                break;
            }
        }
        result.push_back(std::move(model));
    }
    return result;
}

}  // namespace

std::vector<std::shared_ptr<RewardModel>> RewardsConverter::Read(const nlohmann::ordered_json& j) { return ReadAny(j); }
std::vector<std::shared_ptr<RewardModel>> RewardsConverter::Read(const nlohmann::json& j) { return ReadAny(j); }

}  // namespace game
