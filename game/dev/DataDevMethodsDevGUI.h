#pragma once
// A developer overlay panel (tab DATA); developer builds only draw it.
#include <string>

#include "game/dev/DevPanel.h"

namespace game {

class DataDevMethodsDevGUI : public DevPanel<DataDevMethodsDevGUI, EDevGroup::DATA> {
public:
    const char* DevName() const;
    void DrawContent();
    void DrawDevGUI();

    bool _isShowObjectData = false;
    // "Apply progress": false (and a log line) when the text is no save document.
    static bool ApplyProgress(const std::string& text);
};

}  // namespace game
