#pragma once
// The backend program started as a child of the game: on a free port of 127.0.0.1, its data in a
// folder of the game's, its log beside it. It ends with the game: stopped when this object goes,
// and by itself when the game dies in any other way (it watches its parent).
#include <string>
#include <sys/types.h>

namespace platform {

class BackendProcess {
public:
    BackendProcess() = default;
    ~BackendProcess() { Stop(); }
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    // Starts `binary` and waits (at most `waitMs`) for the port it listens on. Answers the base
    // address ("http://127.0.0.1:PORT"), or empty with `error` set.
    std::string Start(const std::string& binary, const std::string& dataDir, bool admin, int waitMs, std::string& error);
    void Stop();
    pid_t pid() const { return _pid; }
    bool running() const { return _pid > 0; }

private:
    pid_t _pid = -1;
};

}  // namespace platform
