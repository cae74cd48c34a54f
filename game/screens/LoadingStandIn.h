#pragma once
// Until the loading screen is built, this does the part of its start that the services built so
// far need: it starts the remote values, analytics and the mediation SDK (whose start notice
// creates the analytics back-ends), waits up to 3 s for the remote values and then finishes the
// application root's start (the wallet), then opens the default game's field. It stays in the
// loading scene.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Scene;
}

namespace game {

class LoadingStandIn : public engine::Component {
public:
    static constexpr double RemoteValuesWaitSeconds = 3.0;

    // The loading scene's objects: the analytics dispatcher, the application root and this.
    static void BuildScene(engine::Scene& scene);

    void Awake() override;
    void Start() override;

private:
    engine::Routine Stages();
};

}  // namespace game
