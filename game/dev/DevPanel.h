#pragma once
// What the developer overlay's panels share: a key made at construction, registration of the
// panel's drawing under its tab, and the common drawing (a box, a header toggle that folds the
// content, the content). The panels' contents are developer-only.
#include <string>

#include "game/core/CreatedSingleton.h"
#include "game/dev/EDevGroup.h"
#include "game/dev/GUIDevController.h"
#include "game/dev/GUIExtensions.h"
#include "game/screens/IScreen.h"

namespace game {

template <class T, EDevGroup Group>
class DevPanel : public CreatedSingleton<T> {
public:
    static constexpr EDevGroup DevGroup = Group;

    void Initialize() { RegisterDevGUI(GUIDevController::Instance()); }
    void RegisterDevGUI(GUIDevController* overlay) {
        if (_isDevGUISubscribed || !overlay) return;
        overlay->AddDevMethod(Group, _devMark, [this] { static_cast<T*>(this)->DrawDevGUI(); });
        _isDevGUISubscribed = true;
    }
    void RegisterDevGUI() { RegisterDevGUI(GUIDevController::Instance()); }
    void UnregisterDevGUI() {
        if (!_isDevGUISubscribed) return;
        if (auto* overlay = GUIDevController::Instance()) overlay->RemoveDevMethod(Group, _devMark);
        _isDevGUISubscribed = false;
    }
    bool IsDevGUISubscribed() const { return _isDevGUISubscribed; }
    bool IsShowDevGUI() const { return _isShowDevGUI; }
    const std::string& DevMark() const { return _devMark; }

    // A box with the header toggle; the content while unfolded.
    void DrawDevGUI() {
        GUIExtensions::BeginBox();
        GUIExtensions::PrintBoolToggle(static_cast<T*>(this)->DevName(), _isShowDevGUI);
        if (_isShowDevGUI) static_cast<T*>(this)->DrawContent();
        GUIExtensions::EndBox();
    }

protected:
    // A section header inside a panel: a click flips only the header it hits.
    static bool Section(const std::string& label, bool& flag) {
        GUIExtensions::PrintBoolToggle(label, flag);
        return flag;
    }

    bool _isDevGUISubscribed = false;
    bool _isShowDevGUI = true;
    std::string _devMark = IScreen::NewGuidText();
};

}  // namespace game
