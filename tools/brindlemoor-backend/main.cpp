// brindlemoor-backend: the game's online backend on 127.0.0.1.
//   brindlemoor-backend --data DIR [--port N] [--parent-pid PID] [--admin]
// Prints "listening 127.0.0.1:PORT" on its first line once it takes calls. With --parent-pid it
// ends when that process ends, however it ends.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <atomic>
#include <thread>

#include "BackendServer.h"

int main(int argc, char** argv) {
    std::string data;
    int port = 0;
    long parent = 0;
    bool admin = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "brindlemoor-backend: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--data") data = next();
        else if (a == "--port") port = std::atoi(next().c_str());
        else if (a == "--parent-pid") parent = std::atol(next().c_str());
        else if (a == "--admin") admin = true;
        else if (a == "--help") {
            std::printf("brindlemoor-backend --data DIR [--port N] [--parent-pid PID] [--admin]\n");
            return 0;
        } else {
            std::fprintf(stderr, "brindlemoor-backend: unknown argument '%s'\n", a.c_str());
            return 2;
        }
    }
    if (data.empty() || port < 0 || port > 65535) {
        std::fprintf(stderr, "brindlemoor-backend: --data DIR is required, --port is 0..65535\n");
        return 2;
    }
    if (parent > 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) return 0;  // the parent is already gone
    }
    // Signals are taken by one thread, which stops the server.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    signal(SIGPIPE, SIG_IGN);

    // The bench compares the kept week rankings with ranking every player on every query.
    const char* naive = std::getenv("BRINDLEMOOR_BACKEND_NAIVE_RANKING");
    backend::BackendServer server(data, admin, !(naive && std::string(naive) == "1"));
    if (!server.StoreNote().empty())
        std::fprintf(stderr, "backend -> the store could not be read; it was moved to '%s'\n", server.StoreNote().c_str());
    if (!server.StoreOk()) std::fprintf(stderr, "backend -> no store could be opened in '%s'\n", data.c_str());
    int bound = server.Bind(port);
    if (bound <= 0) {
        std::fprintf(stderr, "brindlemoor-backend: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::atomic<bool> done{false};
    std::thread watcher([&] {
        timespec wait{0, 300 * 1000 * 1000};
        while (!done) {
            int sig = sigtimedwait(&set, nullptr, &wait);
            if (sig > 0 || (parent > 0 && getppid() != parent)) break;
        }
        server.Stop();
    });
    std::printf("listening 127.0.0.1:%d\n", bound);
    std::fflush(stdout);
    server.Run();
    done = true;
    watcher.join();
    return 0;
}
