/*
 * Gives screens their basic life cycle: creation forces them hidden and closed, Show and Hide run
 * their hooks back to back, and state changes are passed on as events. Enabling and disabling the
 * component adds and removes its developer panel. _showEvent links the two paths, marking a screen
 * whose after-hide work is still due.
 */
#include "game/screens/IScreen.h"

#include <cstdio>
#include <random>

#include "engine/core/GameObject.h"
#include "game/dev/GUIDevController.h"
#include "game/dev/GUIExtensions.h"

namespace game {

IScreen::IScreen() : _devMark(NewGuidText()) {}

std::string IScreen::NewGuidText() {
    std::random_device rd;
    std::mt19937_64 gen((static_cast<uint64_t>(rd()) << 32) ^ rd());
    uint64_t hi = gen(), lo = gen();
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC variant
    // 36 characters of GUID text plus the terminating zero.
    char buf[37];
    std::snprintf(buf, sizeof(buf), "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return buf;
}

// Stores the value before notifying, so a listener that reads the state sees the new one.
void IScreen::set_ScreenState(EScreenState value) {
    EScreenState old = _screenState;
    _screenState = value;
    OnScreenStateChange(value, old);
}

const std::string& IScreen::Name() {
    if (_name.empty() && gameObject()) _name = gameObject()->name();
    return _name;
}

void IScreen::OnCreated() { SetDefaultState(); }

void IScreen::SetDefaultState() {
    // Forced because a new screen is in state NONE, and an unforced Hide accepts only OPEN.
    Hide(false, true);
    set_ScreenState(EScreenState::CLOSE);
}

// A repeated state raises nothing. onHide or onShow fires before the general event.
void IScreen::OnScreenStateChange(EScreenState state, EScreenState oldState) {
    if (state == oldState) return;
    if (state == EScreenState::CLOSE) onHide.Invoke();
    if (state == EScreenState::OPEN) onShow.Invoke();
    onScreenStateChange.Invoke(state);
}

// Runs the hooks only; ScreenState is not changed here.
void IScreen::Show(bool /*animated*/, bool force) {
    if (ScreenState() != EScreenState::CLOSE && !force) return;
    OnBeforeShow();
    OnAfterShow();
}

void IScreen::Hide(bool /*animated*/, bool force) {
    if (ScreenState() != EScreenState::OPEN && !force) return;
    OnBeforeHide();
    OnAfterHide();
}

void IScreen::OnEnabled() { RegisterDevGUI(); }

void IScreen::OnDisabled() {
    // Switched off while shown: the after-hide work still has to run.
    if (_showEvent) OnAfterHide();
    UnregisterDevGUI();
}

void IScreen::OnBeforeShow() {
    _showEvent = true;
    SetScreenState(true);
}

void IScreen::OnAfterHide() {
    _showEvent = false;
    SetScreenState(false);
}

void IScreen::SetScreenState(bool state) {
    engine::GameObject* main = _mainSceneObject.get();
    if (!main || IsDestroyed()) return;
    if (main->activeSelf() != state) main->SetActive(state);
}

void IScreen::OnDestroyed() { UnregisterDevGUI(); }

void IScreen::OnShow(Action callback) {
    // Clear drops every listener of the event, including those added to it directly.
    onShow.Clear();
    if (callback) onShow.Add(this, [cb = std::move(callback)] { cb(); });
}

void IScreen::OnHide(Action callback) {
    onHide.Clear();
    if (callback) onHide.Add(this, [cb = std::move(callback)] { cb(); });
}

// Without an overlay the flag stays false, so the next enable tries again. The group and mark
// given here are the pair UnregisterDevGUI uses to remove the entry.
void IScreen::RegisterDevGUI() {
    if (_isDevGUISubscribed) return;
    auto* overlay = GUIDevController::Instance();
    if (!overlay) return;
    overlay->AddDevMethod(_devGroup, _devMark, [this] { DrawDevGUI(); });
    _isDevGUISubscribed = true;
}

void IScreen::UnregisterDevGUI() {
    if (!_isDevGUISubscribed) return;
    // The overlay may already be gone; the flag is cleared either way.
    if (auto* overlay = GUIDevController::Instance())
        overlay->RemoveDevMethod(_devGroup, _devMark);
    _isDevGUISubscribed = false;
}

void IScreen::DrawDevGUI() {
    if (!_drawDevUI) return;
    const std::string label = gameObject() ? gameObject()->name() : std::string("iScreen");
    GUIExtensions::BeginBox();
    // A true result means the toggle was used, so it flips the stored value.
    if (GUIDevController::Toggle(label, _isShowDevGUI)) _isShowDevGUI = !_isShowDevGUI;
    if (_isShowDevGUI) DrawDevGUIContent();
    GUIExtensions::EndBox();
}

}  // namespace game
