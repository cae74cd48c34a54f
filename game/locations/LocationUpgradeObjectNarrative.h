#pragma once
// The back-narrative bubble: a small speech bubble beside a tapped renovated object of the location.
// It scales in, types one of its remarks (one part of the BackNarrative term, cut at "|", chosen at
// random) and closes on the next tap elsewhere, when a dialogue or a popup opens, at a level's end
// and when the location goes away. It listens to the bus only while open.
#include <any>
#include <string>

#include "engine/anim/Sequence.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/EAppEvent.h"
#include "game/core/SceneComponentSingleton.h"
#include "game/locations/EUpgradeState.h"
#include "game/locations/UpgradeCellRaycaster.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Scene;
class Text;
}  // namespace engine

namespace game {

class UpgradeItemCell;

class LocationUpgradeObjectNarrative : public SceneComponentSingleton<LocationUpgradeObjectNarrative> {
public:
    static constexpr const char* LocalizationTextFormat = "UpgradeText_{0}_{1}_{2}";
    static constexpr int SortOrder = 80;
    static constexpr float ScaleTime = 0.25f;

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _panelTransform;
    engine::Ref<engine::RectTransform> _imageTransform;
    engine::Ref<engine::Text> _text;
    float _speedText = 0.5f;

    void Show(UpgradeItemCell* upgradeItemCell, EUpgradeState upgradeState, engine::Vector3 pivotPosition,
              UpgradeCellRaycaster::Position position);
    // False when it was not open.
    bool Hide(bool force);

    bool IsOpen() const;
    UpgradeItemCell* LastUpgradeItem() const;
    // The remark chosen at the last opening.
    const std::string& Remark() const { return _remark; }

    virtual void OnGameEventHandler(EAppEvent action, const std::any& data);
    void OnDestroyed() override;

    // The bubble as a canvas of its own in `scene`.
    static LocationUpgradeObjectNarrative* PlaceInScene(engine::Scene& scene);

private:
    engine::Sequence& Sequence();
    void ResetSequence();
    void SetPosition(engine::Vector3 pivotPosition, UpgradeCellRaycaster::Position position);

    engine::Sequence _sequence;
    engine::Ref<UpgradeItemCell> _lastUpgradeItem;
    std::string _remark;
};

}  // namespace game
