#pragma once
// A developer overlay panel (tab DEV); developer builds only draw it.
#include "game/dev/DevPanel.h"

namespace game {

class DevLogsDevGUI : public DevPanel<DevLogsDevGUI, EDevGroup::DEV> {
public:
    const char* DevName() const;
    void DrawContent();
    void DrawDevGUI();
};

}  // namespace game
