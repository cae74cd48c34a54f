/*
 * Reads and writes clipboard text through SDL when video is running, and otherwise through a
 * string held by the current runtime, so a headless run never touches the system clipboard.
 */
#include "game/dev/DevClipboard.h"

#include <SDL.h>

#include "engine/core/Runtime.h"

namespace game {
namespace {
struct Memory {
    std::string text;
};
bool HasWindowClipboard() {
    return engine::Runtime::HasCurrent() && !engine::Runtime::Current().Options().headless &&
           SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

std::string DevClipboard::GetText() {
    if (HasWindowClipboard()) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        // SDL returns an allocated string that the caller must free, hence the copy first.
        SDL_free(text);
        return out;
    }
    return engine::Runtime::Current().Singletons().Get<Memory>().text;
}

void DevClipboard::SetText(const std::string& text) {
    if (HasWindowClipboard()) {
        SDL_SetClipboardText(text.c_str());
        return;
    }
    engine::Runtime::Current().Singletons().Get<Memory>().text = text;
}

}  // namespace game
