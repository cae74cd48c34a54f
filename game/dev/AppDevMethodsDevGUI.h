#pragma once
// A developer overlay panel (tab APP); developer builds only draw it.
#include "game/dev/DevPanel.h"

namespace game {

class AppDevMethodsDevGUI : public DevPanel<AppDevMethodsDevGUI, EDevGroup::APP> {
public:
    const char* DevName() const;
    void DrawContent();
    void DrawDevGUI();

    bool _isShowNotificationSection = true;
};

}  // namespace game
