#pragma once
// Puts the game scene's screens into "L2_Game": the field's top bar, the quest popups, the goals
// popup, the chest calendar, the chest popup and the full-screen effects, which stay while the
// gameplay scene comes and goes.
namespace engine {
class Scene;
}

namespace game {

class GameScreens {
public:
    // Once per runtime; later calls add nothing.
    static void Register();
    // The templates and placeholders themselves, for a scene of a test.
    static void PlaceInScene(engine::Scene& scene);
};

}  // namespace game
