/*
 * Spawns the backend program and learns its port from what the child first writes to its standard
 * output. Start stops an earlier child, joins a pipe to the new one, then reads until a newline,
 * the time limit, the size limit or the end of the pipe; without a usable port the child is
 * stopped again. Stop asks with SIGTERM, kills if that is not enough, and reaps the child.
 */
#include "platform/backend/BackendProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace platform {

std::string BackendProcess::Start(const std::string& binary, const std::string& dataDir, bool admin, int waitMs,
                                  std::string& error) {
    Stop();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    int out[2];
    // O_CLOEXEC keeps both ends out of the child; the dup2 action below gives it a copy as
    // descriptor 1 without that flag.
    if (pipe2(out, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return {};
    }
    std::string logPath = dataDir + "/backend.log";
    int logFd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (logFd >= 0) posix_spawn_file_actions_adddup2(&actions, logFd, 2);
    std::string parent = std::to_string(getpid());
    std::vector<std::string> args = {binary, "--data", dataDir, "--port", "0", "--parent-pid", parent};
    if (admin) args.push_back("--admin");
    // Points into the strings of args, which must not change from here until the spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // If the parent kept this write end open, read would never report the end of a child that
    // died.
    close(out[1]);
    if (logFd >= 0) close(logFd);
    if (rc != 0) {
        close(out[0]);
        error = "cannot start '" + binary + "': " + std::strerror(rc);
        return {};
    }
    _pid = pid;

    // The first line says where it listens.
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (line.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            error = "the backend did not say its port in time";
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        // A time-out or an interrupted wait settles nothing; the loop goes round and checks the
        // deadline.
        if (poll(&p, 1, int(left.count())) <= 0) continue;
        char buf[256];
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) {
            error = "the backend ended before it listened";
            break;
        }
        line.append(buf, size_t(n));
        if (line.size() > 1024) break;
    }
    close(out[0]);
    const std::string prefix = "listening 127.0.0.1:";
    auto at = line.find(prefix);
    int port = at == std::string::npos ? 0 : std::atoi(line.c_str() + at + prefix.size());
    if (port <= 0 || port > 65535) {
        if (error.empty()) error = "the backend's first line is not its address";
        Stop();
        return {};
    }
    return "http://127.0.0.1:" + std::to_string(port);
}

void BackendProcess::Stop() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    // 100 tries of 20 ms give the child about two seconds to end by itself.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(_pid, nullptr, WNOHANG) == _pid) {
            _pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
    // Once the child is reaped its number may be reused, so it must not be signalled again.
    _pid = -1;
}

}  // namespace platform
