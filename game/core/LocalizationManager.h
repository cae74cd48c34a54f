#pragma once
// The game's language and its texts: decides the language at the first start from the device,
// keeps the player's later choice in `locale`, and turns text keys into terms ("Group/Key").
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/ELanguage.h"
#include "game/core/ELocalizationGroup.h"
#include "game/core/ELocalizationItem.h"

namespace platform {
class LocalizationSource;
}

namespace game {

class LocalizationManager {
public:
    static ELanguage CurrentLanguage();
    static void SetCurrentLanguage(ELanguage language);
    static std::string CurrentLanguageString();
    static std::string CurrentLanguageCodeString();

    static void Initialize();
    static void SetLanguage(ELanguage lang, bool force = false);
    static void SwitchLanguage(bool clearAndReload);
    // Raised after the language changed, so every label made from a term texts itself again.
    static engine::Event<ELanguage>& OnLanguageChanged();

    static std::string GetLocalization(ELocalizationItem item, ELocalizationGroup group = ELocalizationGroup::Default);
    static std::string GetLocalization(const std::string& key, ELocalizationGroup group = ELocalizationGroup::Default);
    // With named parameters filled ("{[NAME]}"), for texts such as count-downs.
    static std::string GetLocalization(const std::string& key, ELocalizationGroup group,
                                       const std::map<std::string, std::string>& parameters);
    static std::string GetTermWithGroup(const std::string& key, ELocalizationGroup group);

    // The package; loaded from assets/Localization on first use.
    static platform::LocalizationSource& Source();
    // Device language as a two-letter code ("uk", "de"); tests may override it.
    static void SetSystemLanguageOverride(const std::string& code);

    static const std::map<ELanguage, std::string>& _languagesStrings();
    static const std::vector<std::pair<ELanguage, std::vector<std::string>>>& _languagesSystem();
};

}  // namespace game
