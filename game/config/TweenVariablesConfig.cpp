/*
 * Reads animation timings from a JSON object into the config's members. The macro lists from the
 * header are expanded here, so each listed name gets its own read block and a place in the known
 * set, and an absent key leaves its member as it was. The first bad value throws, is caught below
 * and ends the load with an error text, while unknown keys and unequal ladder lengths are just
 * logged.
 */
#include "game/config/TweenVariablesConfig.h"

#include <set>

#include "engine/core/Log.h"

namespace game {

bool TweenVariablesConfig::FromJson(const nlohmann::json& doc, std::string& error) {
    if (!doc.is_object()) {
        error = "expected an object";
        return false;
    }
    // The two ladder arrays are outside the macro lists, so their names are entered by hand;
    // otherwise they would be logged as unknown.
    std::set<std::string> known{"PassiveHintRepeatesDelays", "PassiveHintRepeatesDelaysCount"};
    try {
// The value argument is unused here; it is declared because each list entry passes a name and a
// default.
#define BRINDLEMOOR_READ_NUMBER(name, value)                                      \
    known.insert(#name);                                                          \
    if (auto it = doc.find(#name); it != doc.end()) {                             \
        if (!it->is_number()) throw std::runtime_error(#name ": expected a number"); \
        it->get_to(name);                                                         \
    }
// A non-string value and an unknown ease name both end as an empty optional, so one check rejects
// both.
#define BRINDLEMOOR_READ_EASE(name, value)                                                        \
    known.insert(#name);                                                                          \
    if (auto it = doc.find(#name); it != doc.end()) {                                             \
        auto ease = it->is_string() ? engine::ParseEnumName<engine::Ease>(it->get<std::string>(), true) \
                                    : std::optional<engine::Ease>();                              \
        if (!ease) throw std::runtime_error(#name ": expected an ease name");                      \
        name = *ease;                                                                             \
    }
        BRINDLEMOOR_TWEEN_FLOATS(BRINDLEMOOR_READ_NUMBER)
        BRINDLEMOOR_TWEEN_INTS(BRINDLEMOOR_READ_NUMBER)
        BRINDLEMOOR_TWEEN_EASES(BRINDLEMOOR_READ_EASE)
#undef BRINDLEMOOR_READ_NUMBER
#undef BRINDLEMOOR_READ_EASE
        if (auto it = doc.find("PassiveHintRepeatesDelays"); it != doc.end())
            PassiveHintRepeatesDelays = it->get<std::vector<float>>();
        if (auto it = doc.find("PassiveHintRepeatesDelaysCount"); it != doc.end())
            PassiveHintRepeatesDelaysCount = it->get<std::vector<int32_t>>();
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    for (auto& [key, value] : doc.items())
        if (!known.count(key)) engine::Log::Warning("TweenVariablesConfig -> FromJson -> unknown member '{0}'", key);
    // Unequal lengths do not fail the load: the error is logged and the result is still true.
    if (PassiveHintRepeatesDelays.size() != PassiveHintRepeatesDelaysCount.size())
        engine::Log::Error("TweenVariablesConfig -> FromJson -> delay ladder lengths differ '{0}' '{1}'",
                           PassiveHintRepeatesDelays.size(), PassiveHintRepeatesDelaysCount.size());
    return true;
}

}  // namespace game
