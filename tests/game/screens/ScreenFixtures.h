/*
 * Builds canvases, popups and full screens for the screen tests, along with the minimal popup and
 * screen classes placed on them. A test makes a canvas first, passes it as the parent of a popup
 * or screen, and then drives the returned component. With an empty resources path the result is
 * the real popup or screen; with a path it is a placeholder that loads the prefab registered there
 * when first shown.
 */
#pragma once
// Small popups and full screens built in code for the framework's tests.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/IResourcesPopupScreen.h"
#include "game/screens/IResourcesScreen.h"

namespace screens_test {

// Counts its after-hide calls, so a test can tell one run from two, and reports its show and hide
// under the Settings id. The hide is reported only while _showEvent is set, but the counter rises
// on every call. Its states come from the base class, unlike those of TestScreen.
class TestPopup : public game::IResourcesPopupScreen<TestPopup> {
public:
    int afterHideCalls = 0;
    void OnBeforeShow() override {
        IResourcesPopupScreen::OnBeforeShow();
        ReportShow(game::EScreenId::Settings, "test");
    }
    void OnAfterHide() override {
        ++afterHideCalls;
        if (_showEvent) ReportHide(game::EScreenId::Settings);
        IResourcesPopupScreen::OnAfterHide();
    }
};

// Sets its four states from its own hooks, so a test that waits for OPEN or CLOSE depends on these
// overrides. CLOSE is set after the base's after-hide work, so a listener that sees it finds that
// work done.
class TestScreen : public game::IResourcesScreen<TestScreen> {
public:
    void OnBeforeShow() override {
        set_ScreenState(game::EScreenState::OPENING);
        IResourcesScreen::OnBeforeShow();
    }
    void OnAfterShow() override { set_ScreenState(game::EScreenState::OPEN); }
    void OnBeforeHide() override { set_ScreenState(game::EScreenState::CLOSING); }
    void OnAfterHide() override {
        IResourcesScreen::OnAfterHide();
        set_ScreenState(game::EScreenState::CLOSE);
    }
};

// Canvas "Root" (1080x1920 reference) holding a popup "Popup": backdrop "Fade", panel "Panel"
// (the main object, moved by the tweener) with a close button "Close".
// Show keyframes: from (0,-1000) scale 0.5 to (0,0) scale 1 over 0.5 s.
// Hide keyframes: from (0,0) to (0,-1000) scale 0.5 over 0.5 s.
// `T` is TestPopup or a class derived from it.
template <class T = TestPopup>
T* BuildPopup(engine::GameObject* parent, const std::string& name = "Popup", const std::string& resourcesPath = {}) {
    auto* root = engine::RectTransform::Create(name, parent)->gameObject();
    // Kept off until all fields are filled, so the popup and the tweener first become active with
    // their references and keyframes in place.
    root->SetActive(false);
    auto* rootRect = engine::RectTransform::Of(root);
    rootRect->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* fade = engine::RectTransform::Create("Fade", root);
    fade->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* fadeImage = fade->gameObject()->AddComponent<engine::Image>();
    fadeImage->color = engine::Color(0, 0, 0, 0);
    auto* panel = engine::RectTransform::Create("Panel", root);
    panel->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600});
    panel->gameObject()->AddComponent<engine::Image>();
    auto* close = engine::RectTransform::Create("Close", panel->gameObject());
    close->SetLayout({1, 1}, {1, 1}, {-60, -60}, {100, 100});
    close->gameObject()->AddComponent<engine::Image>();
    auto* closeButton = close->gameObject()->AddComponent<engine::Button>();

    auto* tweener = root->AddComponent<game::ScreenTweener>();
    tweener->_rectTransform = panel;
    // With linear easing the halfway point, at 0.25 s, is (0,-500) at scale 0.75, which the
    // animation test checks.
    tweener->_pointsShow = {{0, {0, -1000}, engine::Ease::Linear, {0.5f, 0.5f, 1}},
                            {0.5f, {0, 0}, engine::Ease::Linear, {1, 1, 1}}};
    tweener->_pointsHide = {{0, {0, 0}}, {0.5f, {0, -1000}, engine::Ease::Linear, {0.5f, 0.5f, 1}}};
    auto* popup = root->AddComponent<T>();
    popup->_resourcesPath = resourcesPath;
    popup->_mainSceneObject = panel->gameObject();
    popup->_fadeImage = fadeImage;
    popup->_screenTweener = tweener;
    popup->_closeButtons = {closeButton};
    root->SetActive(true);
    return popup;
}

// The default name is the first part of tap paths such as "Root/Popup/Panel/Close", so changing it
// breaks them.
inline engine::GameObject* BuildCanvas(const std::string& name = "Root") {
    auto* rect = engine::RectTransform::Create(name);
    rect->gameObject()->AddComponent<engine::Canvas>();
    rect->gameObject()->AddComponent<engine::CanvasScaler>();
    return rect->gameObject();
}

// A full screen gets no tweener, backdrop or close button, just a root and the content object that
// is switched on and off.
inline TestScreen* BuildScreen(engine::GameObject* parent, const std::string& name = "Screen",
                               const std::string& resourcesPath = {}) {
    auto* root = engine::RectTransform::Create(name, parent)->gameObject();
    root->SetActive(false);
    auto* content = engine::RectTransform::Create("Content", root);
    auto* screen = root->AddComponent<TestScreen>();
    screen->_resourcesPath = resourcesPath;
    screen->_mainSceneObject = content->gameObject();
    root->SetActive(true);
    return screen;
}

}  // namespace screens_test
