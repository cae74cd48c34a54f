/*
 * Picks the entry for LocalizationManager's current language, with English standing in for a
 * language that has no entry.
 */
#include "game/core/SceneObjectLocalization.h"

#include "game/core/LocalizationManager.h"

namespace game {

void SceneObjectLocalization::OnChangeLocalization() { SetLanguage(LocalizationManager::CurrentLanguage()); }

void SceneObjectLocalization::SetLanguage(ELanguage language) {
    ELanguage target = objects.count(language) ? language : ELanguage::English;
    // Hiding comes first, so an object listed under two languages still ends up shown.
    for (auto& [lang, obj] : objects)
        if (lang != target && obj) obj->SetActive(false);
    for (auto& [lang, obj] : objects)
        if (lang == target && obj) obj->SetActive(true);
}

}  // namespace game
