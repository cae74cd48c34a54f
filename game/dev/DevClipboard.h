#pragma once
// The system clipboard as text for the developer panels: the window's clipboard when there is a
// window, else one kept in memory (headless runs and tests).
#include <string>

namespace game {

class DevClipboard {
public:
    static std::string GetText();
    static void SetText(const std::string& text);
};

}  // namespace game
