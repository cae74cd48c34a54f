#pragma once
// A developer overlay panel (tab GAME); developer builds only draw it.
#include "game/dev/DevPanel.h"

namespace game {

class GameDevMethodsDevGUI : public DevPanel<GameDevMethodsDevGUI, EDevGroup::GAME> {
public:
    const char* DevName() const;
    void DrawContent();
    void DrawDevGUI();

    bool _isShowObjectsDevGUI = false;
    bool _isShowCurrencyDevGUI = false;
};

}  // namespace game
