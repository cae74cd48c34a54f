#pragma once
// Process facts and switches the game reads (the engine's "application" object).
#include <string>

namespace engine {

class Application {
public:
    static bool isPlaying();
    static bool isQuitting();
    static bool isHeadless();
    static std::string persistentDataPath();
    static std::string version();
    static std::string identifier();
    // Two-letter code from the environment's LANG ("en" when unset).
    static std::string systemLanguage();
    static int targetFrameRate();
    static void set_targetFrameRate(int fps);
    static int qualityLevel();
    static void set_qualityLevel(int level);
    static bool screenNeverSleep();
    static void set_screenNeverSleep(bool value);
    // Asks the frame loop to end after this frame (quit callbacks run first).
    static void Quit();
    // Opens a URL; the desktop build hands it to the system opener and logs it.
    static void OpenURL(const std::string& url);
};

}  // namespace engine
