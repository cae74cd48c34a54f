#pragma once
// The overlay shown while the game screen moves between the merge field and the location: a
// picture of the field inside a panel framed by a top, a middle and a bottom image.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneComponentSingleton.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class BetweenScreenControllerUI : public SceneComponentSingleton<BetweenScreenControllerUI> {
public:
    void SetScreenScale(float scaleFactor);
    void SetScreenSize(float ySize);
    // The picture is kept (drawn by its runtime sprite name) until the next one or destruction.
    void SetScreenshot(std::shared_ptr<const engine::Bitmap> renderTexture);
    void SetStatus(bool status);

    void OnDestroyed() override;

    // The overlay as a world canvas under `parent` (at the field's place), drawn by `camera`; off.
    static BetweenScreenControllerUI* Build(engine::GameObject* parent, engine::Camera* camera);

    // Set by the builder.
    engine::Ref<engine::RectTransform> _betweenPanel;
    engine::Ref<engine::Canvas> _mainCanvas;
    std::vector<engine::Ref<engine::Canvas>> _canvases;
    engine::Ref<engine::Image> _gameScreenRawImage;
    engine::Ref<engine::RectTransform> _topImageRectTransform;
    engine::Ref<engine::Image> _topImage;
    engine::Ref<engine::RectTransform> _bottomImageRectTransform;
    engine::Ref<engine::Image> _bottomImage;
    engine::Ref<engine::RectTransform> _midImageRectTransform;

    const std::string& screenshotSprite() const { return _screenshotSprite; }

private:
    void CalculateMidImageSize();
    void ReleaseScreenshot();
    std::string _screenshotSprite;
};

}  // namespace game
