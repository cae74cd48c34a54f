#include "game/screens/LocalizationParamsManager.h"

#include "game/core/LocalizationManager.h"
#include "platform/localization/LocalizationSource.h"

namespace game {

void LocalizationParamsManager::SetParameterValue(const std::string& name, const std::string& value, bool localize) {
    _params[name] = value;
    if (localize) OnLocalize();
}

std::string LocalizationParamsManager::GetParameterValue(const std::string& name) const {
    auto it = _params.find(name);
    return it == _params.end() ? std::string() : it->second;
}

void LocalizationParamsManager::OnLocalize() {
    engine::Text* text = target.get();
    if (!text) text = gameObject()->GetComponent<engine::Text>();
    if (!text) return;
    text->text = key.empty() ? platform::LocalizationSource::ApplyParameters(text->text, _params)
                             : LocalizationManager::GetLocalization(key, group, _params);
}

}  // namespace game
