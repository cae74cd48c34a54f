/*
 * Builds a developer scene and a popup template in code and registers both by name with the
 * runtime. BuildScene makes three canvases, sorted 0 for the main screen, 100 for popups and 1000
 * for the fade, then starts the fade that uncovers them. The popup canvas holds a DevDemoPopup
 * given just a template path, while the panel itself is made by BuildPopup. The buttons and the
 * end of the first fade find their targets through Instance() and do nothing when it returns null.
 * Objects whose components need wiring are built inactive and activated afterwards.
 */
#include "game/dev/DevDemo.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/FadeScreenController.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr engine::Color kBackground{0.93f, 0.89f, 0.80f, 1};
// Shared by the fade image and the controller's own colour, so the covered start and the later
// fades match.
constexpr engine::Color kFadeColor{0.08f, 0.07f, 0.12f, 1};
constexpr engine::Vector2 kButtonSize{520, 150};
// Offsets from the middle of the canvas. With buttons 150 high, this one ends at 80 - 75 = 5 and
// the next starts at -120 + 75 = -45, which leaves a gap of 50.
constexpr float kOpenButtonY = 80;
constexpr float kFadeButtonY = -120;
constexpr float kTitleY = -260;
constexpr engine::Vector2 kPanelSize{900, 760};
constexpr engine::Vector2 kCloseSize{120, 120};
// Far enough to hide the panel: centred and 760 high, it has its top edge at -1500 + 380 = -1120,
// below the screen's bottom edge at -960.
constexpr float kPopupHiddenY = -1500;
constexpr int kPopupsSortOrder = 100;
constexpr int kFadeSortOrder = 1000;
constexpr float kStartDelay = 0.2f;

// Anchors at opposite corners with no offset and no extra size make the child fill its parent.
engine::RectTransform* Stretch(const std::string& name, engine::GameObject* parent) {
    auto* rect = engine::RectTransform::Create(name, parent);
    rect->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    return rect;
}

// Both anchors are the same point, so the size is absolute and pos is measured from that point of
// the parent.
engine::RectTransform* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 pos, engine::Vector2 size) {
    auto* rect = engine::RectTransform::Create(name, parent);
    rect->SetLayout(anchor, anchor, pos, size);
    return rect;
}

engine::Text* Label(engine::GameObject* parent, const std::string& text, int size, engine::Color color) {
    auto* rect = Stretch("Text", parent);
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = true;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // The text lies over its parent's image, so it must not catch the pointer meant for a button
    // there.
    label->raycastTarget = false;
    return label;
}

engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, float y, const std::string& sprite,
                           const std::string& text) {
    auto* rect = Box(name, parent, {0.5f, 0.5f}, {0, y}, kButtonSize);
    rect->gameObject()->AddComponent<engine::Image>()->sprite = sprite;
    Label(rect->gameObject(), text, 60, engine::Color::white());
    return rect->gameObject()->AddComponent<engine::Button>();
}

engine::Canvas* MakeCanvas(engine::GameObject* go, int sortOrder) {
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortOrder;
    go->AddComponent<engine::CanvasScaler>();
    return canvas;
}

// The popup's template: a dimmed backdrop and a panel that rises from below.
engine::GameObject* BuildPopup(engine::GameObject* parent) {
    auto* root = Stretch("DevDemoPopup", parent)->gameObject();
    // Stays inactive until the tweener and the popup below have their fields set; activation is
    // the last step before the return.
    root->SetActive(false);
    auto* backdrop = Stretch("Backdrop", root);
    auto* fade = backdrop->gameObject()->AddComponent<engine::Image>();
    // Starts fully transparent; the popup receives this image as its _fadeImage.
    fade->color = engine::Color(0, 0, 0, 0);
    auto* panel = Box("Panel", root, {0.5f, 0.5f}, {0, 0}, kPanelSize);
    panel->gameObject()->AddComponent<engine::Image>()->sprite = "panel";
    auto* title = Box("Title", panel->gameObject(), {0.5f, 1}, {0, -140}, {800, 120});
    Label(title->gameObject(), "Brindlemoor", 72, engine::Color(0.25f, 0.2f, 0.15f, 1));
    auto* body = Box("Body", panel->gameObject(), {0.5f, 0.5f}, {0, -40}, {780, 200});
    Label(body->gameObject(), "A popup over the screen", 48, engine::Color(0.35f, 0.3f, 0.25f, 1));
    auto* close = Box("Close", panel->gameObject(), {1, 1}, {-50, -50}, kCloseSize);
    close->gameObject()->AddComponent<engine::Image>()->sprite = "button_close";
    auto* closeButton = close->gameObject()->AddComponent<engine::Button>();

    auto* tweener = root->AddComponent<ScreenTweener>();
    tweener->_rectTransform = panel;
    // The first number is the length of a step, not a running time, as 0.1 follows 0.3. The panel
    // is put below the screen at 0.6 scale, rises in 0.3 to 40 above its place at 1.05 scale, then
    // settles in 0.1, so 0.4 in all.
    tweener->_pointsShow = {{0, {0, kPopupHiddenY}, engine::Ease::Linear, {0.6f, 0.6f, 1}},
                            {0.3f, {0, 40}, engine::Ease::OutQuad, {1.05f, 1.05f, 1}},
                            {0.1f, {0, 0}, engine::Ease::InOutSine, {1, 1, 1}}};
    // Begins where the show ended and goes back to the hidden position in one step, without the
    // overshoot.
    tweener->_pointsHide = {{0, {0, 0}}, {0.3f, {0, kPopupHiddenY}, engine::Ease::InQuad, {0.6f, 0.6f, 1}}};
    auto* popup = root->AddComponent<DevDemoPopup>();
    popup->_mainSceneObject = panel->gameObject();
    popup->_fadeImage = fade;
    popup->_screenTweener = tweener;
    popup->_closeButtons = {closeButton};
    popup->_drawDevUI = true;
    root->SetActive(true);
    return root;
}

void BuildScene(engine::Scene& scene) {
    auto* fadeRoot = engine::GameObject::CreateInScene("FadeScreen", scene);
    fadeRoot->SetActive(false);
    fadeRoot->AddComponent<engine::RectTransform>();
    auto* fadeRect = engine::RectTransform::Create("Image", fadeRoot);
    fadeRect->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* fadeImage = fadeRect->gameObject()->AddComponent<engine::Image>();
    fadeImage->color = kFadeColor;  // the scene opens covered and uncovers, as after a load
    auto* fadeCanvas = MakeCanvas(fadeRoot, kFadeSortOrder);
    auto* fade = fadeRoot->AddComponent<FadeScreenController>();
    fade->_canvas = fadeCanvas;
    fade->_fadeImage = fadeImage;
    // The controller gets its canvas, image and colour while its object is still inactive.
    fade->_color = kFadeColor;
    fadeRoot->SetActive(true);

    auto* canvas = engine::GameObject::CreateInScene("Canvas", scene);
    canvas->SetActive(false);
    canvas->AddComponent<engine::RectTransform>();
    MakeCanvas(canvas, 0);
    Stretch("Background", canvas)->gameObject()->AddComponent<engine::Image>()->color = kBackground;
    auto* title = Box("Title", canvas, {0.5f, 1}, {0, kTitleY}, {1000, 160});
    Label(title->gameObject(), "Screens", 96, engine::Color(0.3f, 0.25f, 0.2f, 1));
    auto* open = MakeButton("OpenButton", canvas, kOpenButtonY, "button_green", "Open");
    auto* fadeButton = MakeButton("FadeButton", canvas, kFadeButtonY, "button_blue", "Fade");

    canvas->SetActive(true);

    auto* popups = engine::GameObject::CreateInScene("Popups", scene);
    popups->AddComponent<engine::RectTransform>();
    MakeCanvas(popups, kPopupsSortOrder);
    // Carries the popup component without any panel; the path must be set before the object is
    // activated, as it is what leads to the template.
    auto* standIn = Stretch("DevDemoPopup", popups)->gameObject();
    standIn->SetActive(false);
    standIn->AddComponent<DevDemoPopup>()->_resourcesPath = DevDemo::POPUP_PATH;
    standIn->SetActive(true);

    open->onClick.AddListener(open, [] {
        if (auto* popup = DevDemoPopup::Instance()) popup->Show(true, false);
    });
    fadeButton->onClick.AddListener(fadeButton, [] {
        if (auto* f = FadeScreenController::Instance())
            f->FadeIn(FadeScreenController::DEFAULT_FADE_LENGTH, false, nullptr);
    });

    // Uncover, then bring the popup in once.
    fade->FadeOut(FadeScreenController::DEFAULT_FADE_LENGTH, kStartDelay, [] {
        if (auto* popup = DevDemoPopup::Instance()) popup->Show(true, false);
    });
}

}  // namespace

// The base hook runs first and the report second; OnAfterHide reverses this, so both reports fall
// between the two base calls.
void DevDemoPopup::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    ReportShow(EScreenId::None, "");
}

void DevDemoPopup::OnAfterHide() {
    // A hide is reported just when _showEvent is set, and before the base hook runs.
    if (_showEvent) ReportHide(EScreenId::None);
    IResourcesPopupScreen::OnAfterHide();
}

void DevDemo::Register(engine::Runtime& runtime) {
    // Each name is checked first, so calling Register again leaves existing entries alone. The
    // builders are passed as functions and nothing is built here.
    if (!runtime.Assets().HasPrefab(POPUP_PATH)) runtime.Assets().RegisterPrefab(POPUP_PATH, BuildPopup);
    if (!runtime.Scenes().HasScene(SCENE_NAME)) runtime.Scenes().RegisterScene(SCENE_NAME, BuildScene);
}

}  // namespace game
#endif
