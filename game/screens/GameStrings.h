#pragma once
// Localised message texts shared by the screens, and the location-name key.
#include <string>

#include "game/screens/EMessageType.h"

namespace game {

class GameStrings {
public:
    // The text of "MessageText" + the member name of `type`, group Default.
    static std::string GetLocalizedMessageText(EMessageType type);
    // "NameLocation_{0}" with `index`: a key, not looked up.
    static std::string GetLocationName1(int index);
};

}  // namespace game
