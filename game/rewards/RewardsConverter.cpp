#include "game/rewards/RewardsConverter.h"

#include <cstdint>
#include <stdexcept>

#include "engine/json/Json.h"

namespace game {

namespace {

template <class J>
std::vector<std::shared_ptr<RewardModel>> ReadAny(const J& j) {
    std::vector<std::shared_ptr<RewardModel>> result;
    if (!j.is_array()) return result;
    for (const auto& element : j) {
        if (!element.is_object()) continue;
        auto model = std::make_shared<RewardModel>();
        engine::JsonValue::Read(element, *model, engine::JsonOptions{});
        for (auto& entry : engine::EnumEntries<EInventoryItem>()) {
            for (auto it = element.begin(); it != element.end(); ++it) {
                if (!engine::AsciiEqualsIgnoreCase(it.key(), entry.name)) continue;
                if (!it.value().is_number_integer())
                    throw std::runtime_error(std::string("RewardsConverter -> '") + it.key() + "' is no whole number");
                // A count past the 32-bit range would wrap into a different reward.
                const bool fits = it.value().is_number_unsigned()
                                      ? it.value().template get<uint64_t>() <= uint64_t{INT32_MAX}
                                      : it.value().template get<int64_t>() >= INT32_MIN &&
                                            it.value().template get<int64_t>() <= INT32_MAX;
                if (!fits)
                    throw std::runtime_error(std::string("RewardsConverter -> '") + it.key() +
                                             "' is outside the 32-bit range");
                model->RewardItems.push_back(std::make_shared<RewardItem>(entry.value, it.value().template get<int32_t>()));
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
