/*
 * Fills named values into a text label. With a key, each pass fetches the template afresh through
 * LocalizationManager, so values can change any number of times. Without one, the label's present
 * text is the template, and a placeholder already replaced is not there for a later value.
 * SetParameterValue stores a value and by default redraws at once; a language change redraws keyed
 * labels.
 */
#include "game/screens/LocalizationParamsManager.h"

#include "game/core/LocalizationManager.h"
#include "platform/localization/LocalizationSource.h"

namespace game {

void LocalizationParamsManager::Awake() {
    LocalizationManager::OnLanguageChanged().Add(this, &LocalizationParamsManager::OnLanguageChanged);
}

void LocalizationParamsManager::OnDestroy() {
    LocalizationManager::OnLanguageChanged().Remove(this, &LocalizationParamsManager::OnLanguageChanged);
}

// A keyed label texts itself in the new language; one without a key holds a filled text already.
void LocalizationParamsManager::OnLanguageChanged(ELanguage) {
    if (!key.empty()) OnLocalize();
}

void LocalizationParamsManager::SetParameterValue(const std::string& name, const std::string& value, bool localize) {
    // Subscribes here as well as in Awake, so a label given values before it wakes still follows
    // the language.
    LocalizationManager::OnLanguageChanged().Add(this, &LocalizationParamsManager::OnLanguageChanged);
    _params[name] = value;
    if (localize) OnLocalize();
}

std::string LocalizationParamsManager::GetParameterValue(const std::string& name) const {
    auto it = _params.find(name);
    return it == _params.end() ? std::string() : it->second;
}

void LocalizationParamsManager::OnLocalize() {
    engine::Text* text = target.get();
    // With no target set, the label is the Text on this component's own object.
    if (!text) text = gameObject()->GetComponent<engine::Text>();
    if (!text) return;
    text->text = key.empty() ? platform::LocalizationSource::ApplyParameters(text->text, _params)
                             : LocalizationManager::GetLocalization(key, group, _params);
}

}  // namespace game
