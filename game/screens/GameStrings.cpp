/*
 * Composes localisation keys from an enum member's name or from an index; the first is looked up
 * right away, the second is handed back unresolved.
 */
#include "game/screens/GameStrings.h"

#include "engine/core/Log.h"
#include "game/core/LocalizationManager.h"

namespace game {

std::string GameStrings::GetLocalizedMessageText(EMessageType type) {
    return LocalizationManager::GetLocalization(std::string("MessageText") + engine::EnumToString(type),
                                                ELocalizationGroup::Default);
}

std::string GameStrings::GetLocationName1(int index) { return engine::Log::Format("NameLocation_{0}", index); }

}  // namespace game
