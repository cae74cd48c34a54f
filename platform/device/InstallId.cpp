/*
 * Reads the install id from the data folder, or makes a random one and writes it there when the
 * file is missing or does not hold one.
 */
#include "platform/device/InstallId.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Log.h"

namespace platform {

std::string InstallId::Get(const std::string& dataDir) {
    auto path = std::filesystem::path(dataDir) / FileName;
    {
        std::ifstream in(path);
        std::string id;
        if (in && std::getline(in, id) && id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos)
            return id;
        if (std::filesystem::exists(path))
            engine::Log::Warning("InstallId -> Get -> '{0}' is not an id; a new one is made", path.string());
    }
    std::random_device rd;
    char buf[33];
    // Zero padding matters: 0x1f must give 0000001f, or the text would be shorter than the 32
    // digits checked on the next start.
    std::snprintf(buf, sizeof buf, "%08x%08x%08x%08x", rd(), rd(), rd(), rd());
    std::string id = buf;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // The mode counts only when the file is created; an existing one keeps its own.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || write(fd, (id + "\n").data(), id.size() + 1) != ssize_t(id.size() + 1))
        engine::Log::Warning("InstallId -> Get -> cannot write '{0}'; the id lasts this run", path.string());
    if (fd >= 0) close(fd);
    return id;
}

}  // namespace platform
