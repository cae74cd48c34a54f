#pragma once
// A developer overlay panel (tab LOCATION); developer builds only draw it.
#include "game/dev/DevPanel.h"

namespace game {

class LocationDevMethodsDevGUI : public DevPanel<LocationDevMethodsDevGUI, EDevGroup::LOCATION> {
public:
    const char* DevName() const;
    void DrawContent();
    void DrawDevGUI();
};

}  // namespace game
