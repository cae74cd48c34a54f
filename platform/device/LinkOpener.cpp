/*
 * Opens links through an opener kept in the current runtime's singletons. LinkOpener::Open logs
 * the url and forwards it to that opener, a RecordingLinkOpener until Install puts another in its
 * place; DesktopLinkOpener passes it to xdg-open.
 */
#include "platform/device/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

extern char** environ;

namespace platform {

namespace {
struct OpenerSlot {
    std::unique_ptr<ILinkOpener> opener = std::make_unique<RecordingLinkOpener>();
};
}  // namespace

bool DesktopLinkOpener::Open(const std::string& url) {
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        engine::Log::Error("LinkOpener -> Open -> cannot start xdg-open: {0}", std::strerror(rc));
        return false;
    }
    // Reaps the child so that it does not stay behind as a zombie. Open does not wait, so true
    // means only that xdg-open was started.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

ILinkOpener& LinkOpener::Current() { return *engine::Runtime::Current().Singletons().Get<OpenerSlot>().opener; }

void LinkOpener::Install(std::unique_ptr<ILinkOpener> opener) {
    // A null opener is refused because Current dereferences the slot without a check.
    if (!opener || !engine::Runtime::HasCurrent()) return;
    engine::Runtime::Current().Singletons().Get<OpenerSlot>().opener = std::move(opener);
}

RecordingLinkOpener* LinkOpener::Recording() {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    return dynamic_cast<RecordingLinkOpener*>(&Current());
}

bool LinkOpener::Open(const std::string& url) {
    if (!engine::Runtime::HasCurrent()) return false;
    engine::Log::Info("LinkOpener -> Open -> url = '{0}'", url);
    return Current().Open(url);
}

}  // namespace platform
