#pragma once
// A developer overlay panel (tab UI); developer builds only draw it.
#include "game/dev/DevPanel.h"

namespace game {

class UIDevMethodsDevGUI : public DevPanel<UIDevMethodsDevGUI, EDevGroup::UI> {
public:
    const char* DevName() const;
    void DrawContent();
    void DrawDevGUI();
};

}  // namespace game
