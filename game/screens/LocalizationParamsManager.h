#pragma once
// A label whose localised template takes named parameters: "{[0]}" in the text of `key` is
// replaced by parameter "0", and so on. Setting a parameter re-localises the label when asked.
#include <map>
#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/ELanguage.h"
#include "game/core/ELocalizationGroup.h"

namespace game {

class LocalizationParamsManager : public engine::ClonableComponent<LocalizationParamsManager> {
public:
    std::string key;
    ELocalizationGroup group = ELocalizationGroup::Default;
    engine::Ref<engine::Text> target;

    void SetParameterValue(const std::string& name, const std::string& value, bool localize = true);
    std::string GetParameterValue(const std::string& name) const;
    void OnLocalize();

    void Awake() override;
    void OnDestroy() override;

    // The handles a copy remaps: a copy in a pooled template's clone labels its own text.
    static constexpr auto CloneRefs() { return std::tuple{&LocalizationParamsManager::target}; }

private:
    void OnLanguageChanged(ELanguage language);

    std::map<std::string, std::string> _params;
};

}  // namespace game
