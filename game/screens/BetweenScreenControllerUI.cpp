#include "game/screens/BetweenScreenControllerUI.h"

#include "engine/core/Log.h"
#include "engine/render/RuntimeImages.h"

namespace game {

void BetweenScreenControllerUI::SetScreenScale(float scaleFactor) {
    if (!_mainCanvas) return;
    if (scaleFactor == 0) {
        engine::Log::Warning("BetweenScreenControllerUI -> SetScreenScale -> scaleFactor '0' ignored");
        return;
    }
    const float s = 1.f / scaleFactor;
    _mainCanvas->transform()->set_localScale({s, s, s});
}

void BetweenScreenControllerUI::SetScreenSize(float ySize) {
    if (_betweenPanel) _betweenPanel->set_anchorMin({0, -ySize});
}

void BetweenScreenControllerUI::SetScreenshot(std::shared_ptr<const engine::Bitmap> renderTexture) {
    if (!renderTexture || renderTexture->empty()) {
        engine::Log::Warning("BetweenScreenControllerUI -> SetScreenshot -> no picture");
        return;
    }
    const int width = renderTexture->width(), height = renderTexture->height();
    if (auto* images = engine::RuntimeImages::Current()) {
        ReleaseScreenshot();
        _screenshotSprite = images->Register(std::move(renderTexture));
        if (_gameScreenRawImage) _gameScreenRawImage->sprite = _screenshotSprite;
    }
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
    _midImageRectTransform->set_sizeDelta({size.x, (100 - t) + h - b + 200});
}

void BetweenScreenControllerUI::SetStatus(bool status) {
    for (auto& canvas : _canvases)
        if (canvas) canvas->set_enabled(status);
}

void BetweenScreenControllerUI::OnDestroyed() {
    SceneComponentSingleton::OnDestroyed();
    ReleaseScreenshot();
}

void BetweenScreenControllerUI::ReleaseScreenshot() {
    if (_screenshotSprite.empty()) return;
    if (auto* images = engine::RuntimeImages::Current()) images->Release(_screenshotSprite);
    _screenshotSprite.clear();
}

}  // namespace game
