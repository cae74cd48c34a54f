/*
 * Converts an event's live state to a small JSON object and back. Reading is lenient: a member of
 * the wrong type is passed over and the rest is still used, so one damaged value does not cost the
 * whole entry.
 */
#include "game/rewards/GameEventSaveDataModel.h"

#include "engine/core/Log.h"
#include "game/field/GameFieldSaveModel.h"
#include "game/rewards/GameEventData.h"

namespace game {

GameEventSaveDataModel::GameEventSaveDataModel(const GameEventData& data)
    : EventName(data.EventName), SentFinished(data.SentFinished), ClickedOnce(data.ClickedOnce) {
    const auto& la = data.LastActivation();
    // 125000 ms becomes 125000 - 5000 = 120000 ms. A restored event therefore starts, and ends, up
    // to a minute earlier than the live one.
    LastActivation = engine::DateTime{la.ms - la.ms % 60000, la.kind};
}

nlohmann::ordered_json GameEventSaveDataModel::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["en"] = EventName;
    j["la"] = GameFieldSaveModel::DateToText(LastActivation);
    // Leaving out false is harmless because a fresh model starts with both flags false.
    if (SentFinished) j["sf"] = true;
    if (ClickedOnce) j["co"] = true;
    return j;
}

bool GameEventSaveDataModel::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) {
        engine::Log::Error("GameEventSaveDataModel -> FromJson -> not an object: '{0}'",
                           engine::Log::Excerpt(j.dump()));
        return false;
    }
    if (auto it = j.find("en"); it != j.end() && it->is_string()) EventName = it->get<std::string>();
    if (auto it = j.find("la"); it != j.end() && !it->is_null()) {
        std::optional<engine::DateTime> d;
        if (it->is_string()) d = GameFieldSaveModel::DateFromText(it->get<std::string>());
        if (d) {
            LastActivation = *d;
            // Starts are compared with the local clock, so a real date is marked local; the
            // never-started mark is left as it is.
            if (LastActivation != engine::DateTime::MinValue()) LastActivation.kind = engine::DateTimeKind::Local;
        } else {
            // Only the date is lost: it keeps its former value and the method still returns true.
            engine::Log::Error("GameEventSaveDataModel -> FromJson -> bad 'la' '{0}', never started",
                               engine::Log::Excerpt(it->dump()));
        }
    }
    if (auto it = j.find("sf"); it != j.end() && it->is_boolean()) SentFinished = it->get<bool>();
    if (auto it = j.find("co"); it != j.end() && it->is_boolean()) ClickedOnce = it->get<bool>();
    return true;
}

}  // namespace game
