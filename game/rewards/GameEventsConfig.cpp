#include "game/rewards/GameEventsConfig.h"

#include "engine/core/Log.h"

namespace game {

bool GameEventsConfig::FromJson(const nlohmann::json& doc, std::string& error) {
    if (!doc.is_object()) {
        error = "expected an object";
        return false;
    }
    _gameEventDataStorage.clear();
    const nlohmann::json events = doc.value("Events", nlohmann::json::array());
    if (!events.is_array()) {
        error = "Events: expected a list";
        return false;
    }
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        try {
            auto mode = engine::ParseEnumName<EGameMode>(e.at("GameMode").get<std::string>());
            if (!mode) throw std::runtime_error("unknown GameMode '" + e.at("GameMode").get<std::string>() + "'");
            bool twice = false;
            for (auto& [m, d] : _gameEventDataStorage) twice = twice || m == *mode;
            if (twice) throw std::runtime_error("a second event of mode '" + engine::EnumToString(*mode) + "'");
            GameEventData data;
            data.GameMode = *mode;
            data.EventName = e.at("EventName").get<std::string>();
            data.EventDescription = e.value("EventDescription", std::string());
            data.EventSprite = e.value("EventSprite", std::string());
            data._activateGradeCount = e.value("ActivateGradeCount", 0);
            data.DurationH = e.value("DurationH", 10);
            data.StartEventConfigKey = e.value("StartEventConfigKey", std::string("NONE"));
            _gameEventDataStorage.emplace_back(*mode, std::move(data));
        } catch (const std::exception& ex) {
            engine::Log::Error("GameEventsConfig -> FromJson -> Events row '{0}' -> {1}", i, ex.what());
        }
    }
    if (doc.contains("LastEventMode") && doc["LastEventMode"].is_string())
        LastEventMode = engine::ParseEnumName<EGameMode>(doc["LastEventMode"].get<std::string>()).value_or(EGameMode::Default);
    return true;
}

std::vector<GameEventData*> GameEventsConfig::AllGameEventsData() {
    std::vector<GameEventData*> out;
    for (auto& [mode, data] : _gameEventDataStorage) out.push_back(&data);
    return out;
}

GameEventData* GameEventsConfig::GetEventDataNameByMode(EGameMode mode) {
    for (auto& [m, data] : _gameEventDataStorage)
        if (m == mode) return &data;
    return nullptr;
}

std::string GameEventsConfig::GetBalanceNameByMode(EGameMode mode) {
    auto* data = GetEventDataNameByMode(mode);
    return data ? data->EventName : std::string();
}

}  // namespace game
