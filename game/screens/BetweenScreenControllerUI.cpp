/*
 * Builds and drives a world-space overlay that carries a picture of the field above a long panel.
 * Build assembles the hierarchy and leaves its canvas disabled; the setters then fit scale, panel
 * length and picture, and SetStatus shows or hides the result. SetScreenSize belongs before
 * SetScreenshot, because only SetScreenshot recomputes the middle image from the panel's height.
 * The registered sprite name is owned here and released on replacement or destruction.
 */
#include "game/screens/BetweenScreenControllerUI.h"

#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/RuntimeImages.h"
#include "engine/ui/Camera.h"

namespace game {

void BetweenScreenControllerUI::SetScreenScale(float scaleFactor) {
    if (!_mainCanvas) return;
    if (scaleFactor == 0) {
        engine::Log::Warning("BetweenScreenControllerUI -> SetScreenScale -> scaleFactor '0' ignored");
        return;
    }
    // The canvas gets the inverse scale, so a factor of 2 gives 0.5; zero was turned away above
    // because it would divide by zero.
    const float s = 1.f / scaleFactor;
    _mainCanvas->transform()->set_localScale({s, s, s});
}

void BetweenScreenControllerUI::SetScreenSize(float ySize) {
    // The lower anchor lies ySize canvas heights below the canvas. With the upper anchor at 1,
    // ySize 2 makes the panel three canvas heights tall.
    if (_betweenPanel) _betweenPanel->set_anchorMin({0, -ySize});
}

void BetweenScreenControllerUI::SetScreenshot(std::shared_ptr<const engine::Bitmap> renderTexture) {
    // A missing or empty picture leaves the previous one and the layout in place.
    if (!renderTexture || renderTexture->empty()) {
        engine::Log::Warning("BetweenScreenControllerUI -> SetScreenshot -> no picture");
        return;
    }
    // The size is read first because the pointer is moved into Register below.
    const int width = renderTexture->width(), height = renderTexture->height();
    if (auto* images = engine::RuntimeImages::Current()) {
        ReleaseScreenshot();
        _screenshotSprite = images->Register(std::move(renderTexture));
        if (_gameScreenRawImage) _gameScreenRawImage->sprite = _screenshotSprite;
    }
    // One canvas unit becomes one picture pixel. This has to precede CalculateMidImageSize, since
    // the panel's height follows the canvas: a height of 1920 with ySize 2 gives 5760.
    if (_mainCanvas)
        if (auto* rect = engine::RectTransform::Of(_mainCanvas->transform()))
            rect->set_sizeDelta({static_cast<float>(width), static_cast<float>(height)});
    CalculateMidImageSize();
}

void BetweenScreenControllerUI::CalculateMidImageSize() {
    if (!_topImageRectTransform || !_bottomImageRectTransform || !_midImageRectTransform || !_betweenPanel) return;
    const float t = _topImageRectTransform->sizeDelta().y;
    const float b = _bottomImageRectTransform->sizeDelta().y;
    const float h = _betweenPanel->rect().height;
    const engine::Vector2 position = _midImageRectTransform->anchoredPosition();
    const engine::Vector2 size = _midImageRectTransform->sizeDelta();
    _midImageRectTransform->set_anchoredPosition({position.x, 100 - t});
    // The middle image hangs from the panel's top, shifted by 100 - t, and ends 200 below the
    // upper edge of the bottom image, so no gap opens between them. With Build's bands (t = 100, b
    // = 140) and h = 5760 the shift is 0 and the height 5820.
    _midImageRectTransform->set_sizeDelta({size.x, (100 - t) + h - b + 200});
}

// Only the canvases are switched; the objects stay active, so the controller keeps working while
// hidden.
void BetweenScreenControllerUI::SetStatus(bool status) {
    for (auto& canvas : _canvases)
        if (canvas) canvas->set_enabled(status);
}

void BetweenScreenControllerUI::OnDestroyed() {
    SceneComponentSingleton::OnDestroyed();
    ReleaseScreenshot();
}

void BetweenScreenControllerUI::ReleaseScreenshot() {
    // An empty name means nothing is registered, which makes repeated calls harmless.
    if (_screenshotSprite.empty()) return;
    if (auto* images = engine::RuntimeImages::Current()) images->Release(_screenshotSprite);
    _screenshotSprite.clear();
}

namespace {
// The move's picture, in pixels of the field's picture: a shadow band under the field, a sky
// between, clouds over the location.
constexpr float kTopBand = 100;
constexpr float kBottomBand = 140;
}  // namespace

BetweenScreenControllerUI* BetweenScreenControllerUI::Build(engine::GameObject* parent, engine::Camera* camera) {
    auto* rect = engine::RectTransform::Create("BetweenScreen", parent);
    engine::GameObject* root = rect->gameObject();
    // The root stays inactive until the references are assigned, so activation finds the
    // controller fully wired.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->worldCamera = engine::Ref<engine::Camera>(camera);
    rect->set_pivot({0.5f, 0.5f});
    rect->set_sizeDelta({1080, 1920});
    rect->set_localPosition({0, 0, 0});

    auto* panel = engine::RectTransform::Create("Panel", root);
    // Same lower anchor as SetScreenSize(2) would set.
    panel->SetLayout({0, -2}, {1, 1}, {0, 0}, {0, 0});
    auto* mid = engine::RectTransform::Create("Mid", panel->gameObject());
    mid->SetLayout({0, 1}, {1, 1}, {0, 0}, {0, 0});
    mid->set_pivot({0.5f, 1});
    auto* midImage = mid->gameObject()->AddComponent<engine::Image>();
    midImage->sprite = "between_mid";
    midImage->raycastTarget = false;
    auto* bottom = engine::RectTransform::Create("Bottom", panel->gameObject());
    // Pivot 0 at the panel's lower edge makes this band grow upwards into the panel.
    bottom->SetLayout({0, 0}, {1, 0}, {0, 0}, {0, kBottomBand});
    bottom->set_pivot({0.5f, 0});
    auto* bottomImage = bottom->gameObject()->AddComponent<engine::Image>();
    bottomImage->sprite = "between_bottom";
    bottomImage->type = engine::ImageFill::Tiled;
    bottomImage->raycastTarget = false;

    auto* picture = engine::RectTransform::Create("GameScreen", root);
    // Stretched over the whole canvas, so resizing the canvas to the picture shows it undistorted.
    // It has no sprite until SetScreenshot.
    picture->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* pictureImage = picture->gameObject()->AddComponent<engine::Image>();
    pictureImage->raycastTarget = false;
    auto* top = engine::RectTransform::Create("Top", root);
    // Anchored to the canvas's lower edge with pivot 1, so the band hangs below the field's
    // picture, from 0 down to -100.
    top->SetLayout({0, 0}, {1, 0}, {0, 0}, {0, kTopBand});
    top->set_pivot({0.5f, 1});
    auto* topImage = top->gameObject()->AddComponent<engine::Image>();
    topImage->sprite = "between_top";
    topImage->raycastTarget = false;

    auto* between = root->AddComponent<BetweenScreenControllerUI>();
    between->_betweenPanel = engine::Ref<engine::RectTransform>(panel);
    between->_mainCanvas = engine::Ref<engine::Canvas>(canvas);
    between->_canvases = {engine::Ref<engine::Canvas>(canvas)};
    between->_gameScreenRawImage = engine::Ref<engine::Image>(pictureImage);
    between->_topImageRectTransform = engine::Ref<engine::RectTransform>(top);
    between->_topImage = engine::Ref<engine::Image>(topImage);
    between->_bottomImageRectTransform = engine::Ref<engine::RectTransform>(bottom);
    between->_bottomImage = engine::Ref<engine::Image>(bottomImage);
    between->_midImageRectTransform = engine::Ref<engine::RectTransform>(mid);
    root->SetActive(true);
    // Needs _canvases filled; before that the loop would switch nothing.
    between->SetStatus(false);
    return between;
}

}  // namespace game
