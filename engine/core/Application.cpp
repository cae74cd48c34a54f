/*
 * Serves process facts and switches from the current Runtime. The facts fall back to fixed answers
 * when there is no runtime, and Quit then does nothing; the frame rate, quality and sleep
 * accessors make no such check, so they need a current runtime. systemLanguage reads only the
 * environment.
 */
#include "engine/core/Application.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

bool Application::isPlaying() { return Runtime::HasCurrent(); }
bool Application::isQuitting() { return Runtime::HasCurrent() && Runtime::Current().IsQuitting(); }
bool Application::isHeadless() { return !Runtime::HasCurrent() || Runtime::Current().Options().headless; }
std::string Application::persistentDataPath() { return Runtime::HasCurrent() ? Runtime::Current().Options().dataDir : std::string(); }
std::string Application::version() { return Runtime::HasCurrent() ? Runtime::Current().Options().version : std::string("0.1.0"); }
std::string Application::identifier() {
    return Runtime::HasCurrent() ? Runtime::Current().Options().identifier : std::string("brindlemoor.free");
}

// The first variable that names a language wins. With LC_ALL=C and LANG=pt_BR.UTF-8, the first is
// passed over and the second gives "pt".
std::string Application::systemLanguage() {
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* v : vars) {
        const char* val = std::getenv(v);
        if (!val || !*val) continue;
        std::string s(val);
        // These locales name no language, so the search moves on instead of returning "c".
        if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) continue;
        std::string code;
        for (char c : s) {
            if (c == '_' || c == '.' || c == '@' || c == '-') break;
            code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        // A value such as "_US" leaves nothing before the separator, so the next variable is
        // tried.
        if (!code.empty()) return code;
    }
    return "en";
}

int Application::targetFrameRate() { return Runtime::Current().targetFrameRate; }
void Application::set_targetFrameRate(int fps) { Runtime::Current().targetFrameRate = fps; }
int Application::qualityLevel() { return Runtime::Current().qualityLevel; }
void Application::set_qualityLevel(int level) { Runtime::Current().qualityLevel = level; }
bool Application::screenNeverSleep() { return Runtime::Current().screenNeverSleep; }
void Application::set_screenNeverSleep(bool value) { Runtime::Current().screenNeverSleep = value; }

void Application::Quit() {
    if (Runtime::HasCurrent()) Runtime::Current().RequestQuit();
}

void Application::OpenURL(const std::string& url) {
    // Never handed to a shell: the desktop build only records and logs the request.
    Log::Info("Application -> OpenURL -> url = '{0}'", url);
    // Listeners hear of the request only while a runtime exists.
    if (Runtime::HasCurrent()) Runtime::Current().urlOpened.Invoke(url);
}

}  // namespace engine
