#pragma once
// The full-screen tap catcher behind the location's bars: a tap on an upgraded object opens that
// object's back-narrative bubble; a tap elsewhere closes the bubble and toggles the bars.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/StaticValue.h"

namespace engine {
class Button;
class Collider2D;
}  // namespace engine

namespace game {

class UpgradeCellRaycaster;

class LocationClickButton : public engine::Component {
public:
    // Set by the builder.
    int _layers = -1;
    engine::Ref<engine::Button> _button;
    int _maxCasts = 5;
    float _maxDistance = 100;

    // The last woken one.
    static LocationClickButton* Instance();

    void Initialize(std::function<void(bool)> action);
    void OnClick();
    // Whether the last tap found an upgraded object that answered.
    bool CheckUpgradeCellClick();
    bool CheckUpgradeNarrative(UpgradeCellRaycaster* raycaster);
    engine::Vector3 LastTapWorld() const { return _mousePosition; }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Vector3 _mousePosition{};
    std::vector<engine::Collider2D*> _raycastHit2Ds;
    std::function<void(bool)> _onLocationClickAction;
};

}  // namespace game
