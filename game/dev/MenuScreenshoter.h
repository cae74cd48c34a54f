#pragma once
// Test component: a picture of one camera at a high resolution, taken when asked or when "k" goes
// down, once per frame at most. Pictures go to screenshots/ in the data folder. Developer builds only.
#if BRINDLEMOOR_DEV_TOOLS
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace game {

class MenuScreenshoter : public engine::Component {
public:
    static constexpr const char* Folder = "screenshots";

    engine::Ref<engine::Camera> camera;
    int resWidth = 2550;
    int resHeight = 3300;
    bool takeHiResShot = false;

    void TakeHiResShot() { takeHiResShot = true; }
    // After every update of the frame.
    void LateUpdate() override;
    // "screen_{w}x{h}_{yyyy-MM-dd_HH-mm-ss}.png"; a name already taken gets "-2", "-3"...
    static std::string ScreenShotName(int width, int height, const engine::DateTime& localTime, int part);
    // The last picture's path; empty before the first.
    const std::string& LastPath() const { return _lastPath; }

private:
    void TakeShot();
    std::string _lastPath;
};

}  // namespace game
#endif
