#pragma once
// The camera registry: every part of the game finds the main, interface, field, location and book
// cameras here. Made on first access; the loaded scenes' CameraItems are searched once.
#include <cstdint>
#include <map>

#include "engine/core/EnumNames.h"
#include "game/core/CreatedComponentSingleton.h"

namespace engine {
class Camera;
}

namespace game {

class CamerasController : public CreatedComponentSingleton<CamerasController> {
public:
    enum class ECameraType : uint8_t { MAIN = 0, UI = 1, GAME = 2, LOCATION = 3, BOOK = 4 };

    // The registered camera of `type`, or null (screen space = canvas space of an overlay canvas).
    engine::Camera* GetCamera(ECameraType type);
    // Adds when the type is free; replaces an entry only when forced.
    void AddCamera(ECameraType type, engine::Camera* camera, bool force);
    // Registers every active CameraItem of the loaded scenes, the first time or when forced.
    void CheckCameras(bool force);

private:
    std::map<ECameraType, engine::Ref<engine::Camera>> _cameras;
    bool _checked = false;
};

}  // namespace game

ENGINE_ENUM(game::CamerasController::ECameraType, MAIN, UI, GAME, LOCATION, BOOK)
