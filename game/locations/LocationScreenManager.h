#pragma once
// The location screen's manager, so far the part the game shell's loader drives: it places the
// current location's scene object under the location parent of "L3_Location" and, once the field
// is loaded, marks the field view current. The location view itself comes with its screen.
#include <functional>

#include "engine/core/Object.h"
#include "game/core/SceneComponentSingleton.h"

namespace game {

class LocationItem;

class LocationScreenManager : public SceneComponentSingleton<LocationScreenManager> {
public:
    using Action = std::function<void()>;

    // Where location objects go; set by the scene's builder.
    engine::Ref<engine::GameObject> _locationParent;

    // Places the location's object under the parent and calls back. Answers false (and never calls
    // back) when there is no parent or no location.
    bool LoadLocation(LocationItem* locationItem, bool sync, Action callback);
    void Initialize();

    engine::GameObject* LocationObject() const { return _locationObject.get(); }
    bool IsFieldViewCurrent() const { return _fieldViewCurrent; }

    static void BuildScene(engine::Scene& scene);

private:
    engine::Ref<engine::GameObject> _locationObject;
    bool _fieldViewCurrent = false;
};

}  // namespace game
