#pragma once
// A developer overlay panel (tab SDK); developer builds only draw it.
#include "game/dev/DevPanel.h"

namespace game {

class SDKDevMethodsDevGUI : public DevPanel<SDKDevMethodsDevGUI, EDevGroup::SDK> {
public:
    const char* DevName() const;
    void DrawContent();
    void DrawDevGUI();
};

}  // namespace game
