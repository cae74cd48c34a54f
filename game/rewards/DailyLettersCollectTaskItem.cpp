#include "game/rewards/DailyLettersCollectTaskItem.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "game/core/ELocalizationGroup.h"
#include "game/core/LocalizationManager.h"

namespace game {

DailyLettersCollectTaskItem::DailyLettersCollectTaskItem(std::shared_ptr<AchievementTaskModel> row,
                                                         const RewardModel* bundle, EAppEvent action)
    : DailyTaskItem(std::move(row), bundle, action) {
    if (!Achievement || !Achievement->Params()) return;
    // The letter is the first character of the "letter" text.
    nlohmann::json doc;
    std::string error;
    if (engine::JsonReader::TryParse(*Achievement->Params(), doc, error)) {
        if (doc.is_object() && doc.contains("letter") && doc["letter"].is_string()) {
            const std::string text = doc["letter"].get<std::string>();
            if (!text.empty()) {
                _params = Params{text[0]};
                SetParam(std::any(text[0]));
                return;
            }
        }
    }
    engine::Log::Error("DailyLettersCollectTaskItem -> ctor -> unreadable params '{0}' of row '{1}'",
                       *Achievement->Params(), Achievement->UID());
}

std::string DailyLettersCollectTaskItem::GetName() const {
    if (!Achievement) return {};
    return LocalizationManager::GetLocalization(
        Achievement->AchievementIdText(), ELocalizationGroup::Tasks,
        {{"COUNT", std::to_string(Target())}, {"LETTER", _params ? std::string(1, _params->Letter) : std::string()}});
}

}  // namespace game
