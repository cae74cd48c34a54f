/*
 * Puts a share on disk as a JSON description, with an optional picture in the same folder, and
 * copies the text to the clipboard. The path WritePicture returns can be passed to Open, which
 * only refers to the picture and doesn't check that it exists.
 */
#include "platform/share/ShareSheet.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace platform {

namespace fs = std::filesystem;

std::string ShareSheet::WritePicture(const std::string& dataDir, const std::string& name,
                                     const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    fs::path dir = fs::path(dataDir) / Folder;
    // The error code is not looked at: without the folder the stream can't open, and the check
    // after the write reports it.
    fs::create_directories(dir, ec);
    fs::path path = dir / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        engine::Log::Warning("ShareSheet -> WritePicture -> cannot write '{0}'", path.string());
        return {};
    }
    return path.string();
}

bool ShareSheet::Open(const std::string& dataDir, const std::string& chooserTitle, const std::string& subject,
                      const std::string& text, const std::string& picturePath) {
    std::error_code ec;
    fs::path dir = fs::path(dataDir) / Folder;
    fs::create_directories(dir, ec);
    nlohmann::json doc{{"chooser", chooserTitle},
                       {"subject", subject},
                       {"text", text},
                       {"type", picturePath.empty() ? "text/plain" : "image/png"},
                       {"picture", picturePath.empty() ? nlohmann::json() : nlohmann::json("file://" + picturePath)}};
    std::ofstream out(dir / "share.json", std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << '\n';
    if (!out) {
        engine::Log::Warning("ShareSheet -> Open -> cannot write '{0}'", (dir / "share.json").string());
        return false;
    }
    // SDL's clipboard needs the video subsystem. A refusal is only logged, since the share file is
    // already written.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) != 0)
        engine::Log::Warning("ShareSheet -> Open -> the clipboard refused the text: {0}", SDL_GetError());
    return true;
}

}  // namespace platform
