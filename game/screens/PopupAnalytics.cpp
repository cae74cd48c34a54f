#include "game/screens/PopupAnalytics.h"

namespace game {

void PopupAnalytics::TrackPopupShow(EScreenId /*screenId*/, const std::string& /*reason*/) {}

void PopupAnalytics::TrackPopupHide(EScreenId /*screenId*/, const engine::DateTime& /*showTime*/) {}

}  // namespace game
