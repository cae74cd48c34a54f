/*
 * Renders one camera off screen and saves the picture as a PNG in the data folder. LateUpdate
 * gathers the request flag and the key into a single decision per frame, then TakeShot draws,
 * reserves a file name and writes.
 */
#include "game/dev/MenuScreenshoter.h"

#if BRINDLEMOOR_DEV_TOOLS
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasPicture.h"

namespace game {

namespace fs = std::filesystem;

// Part 1 gets no suffix, so the first picture of a second has the plain name; part 2 ends in
// "-2.png".
std::string MenuScreenshoter::ScreenShotName(int width, int height, const engine::DateTime& t, int part) {
    char buf[96];
    std::snprintf(buf, sizeof(buf), "screen_%dx%d_%04d-%02d-%02d_%02d-%02d-%02d", width, height, t.Year(), t.Month(),
                  t.Day(), t.Hour(), t.Minute(), t.Second());
    std::string name = buf;
    if (part > 1) name += "-" + std::to_string(part);
    return name + ".png";
}

void MenuScreenshoter::LateUpdate() {
    bool key = false;
    for (const auto& input : engine::Runtime::Current().Service<engine::InputQueue>().keys)
        key = key || (input.key == engine::KeyCode::K && input.down);
    if (!takeHiResShot && !key) return;
    // Cleared before the shot, so a failed attempt is not repeated on every following frame. A
    // request and a key press in the same frame give one picture.
    takeHiResShot = false;
    TakeShot();
}

void MenuScreenshoter::TakeShot() {
    engine::Camera* cam = camera.get();
    const std::string dataDir = engine::Application::persistentDataPath();
    if (!cam || dataDir.empty()) {
        engine::Log::Warning("MenuScreenshoter -> TakeHiResShot -> no {0}", cam ? "data folder" : "camera");
        return;
    }
    engine::Texture picture(nullptr, "MenuScreenshoter");
    const engine::Color black{0, 0, 0, 1};
    // Drawing comes before any file work, so a failed render leaves no file behind.
    if (!engine::CanvasPicture::DrawCameraAt(picture, cam, resWidth, resHeight, &black) || !picture.image()) return;
    const fs::path folder = fs::path(dataDir) / Folder;
    std::error_code ec;
    // The error code keeps this call from throwing. A folder that could not be made shows up
    // below, when the file fails to open.
    fs::create_directories(folder, ec);
    // Read once, so all the names tried share one time and differ only in their part number.
    const auto now = engine::Runtime::Current().Clock().NowLocal();
    // Two pictures in one second get two names; an existing file is never written over.
    for (int part = 1; part < 1000; ++part) {
        const fs::path path = folder / ScreenShotName(resWidth, resHeight, now, part);
        // O_EXCL makes the existence check and the creation one step, so two writers can't both
        // claim a name. Only EEXIST moves on to the next part; other errors end the loop and reach
        // the warning, as does running out after part 999.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            break;
        }
        ::close(fd);
        if (!picture.image()->SavePng(path.string())) return;
        // Set only after a successful save, so LastPath keeps naming the last picture that was
        // written.
        _lastPath = path.string();
        engine::Log::Info("Took screenshot to: {0}", _lastPath);
        return;
    }
    engine::Log::Warning("MenuScreenshoter -> TakeHiResShot -> cannot make a file in '{0}'", folder.string());
}

}  // namespace game
#endif
