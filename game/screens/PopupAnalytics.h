#pragma once
// The two analytics hooks every popup reports its show and hide to. They send nothing yet; the
// analytics controller takes them over when it lands, and the popups keep calling them here.
#include <string>

#include "engine/core/DateTime.h"
#include "game/screens/EScreenId.h"

namespace game {

class PopupAnalytics {
public:
    static void TrackPopupShow(EScreenId screenId, const std::string& reason);
    static void TrackPopupHide(EScreenId screenId, const engine::DateTime& showTime);
};

}  // namespace game
