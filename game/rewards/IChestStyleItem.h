#pragma once
// One look variant placed in a chest's template: the groups, pictures and objects it shows when
// chosen. A variant scores a bundle (lower is better); the chest shows the best and hides the rest.
#include <tuple>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace game {

class RewardModel;

class IChestStyleItem {
public:
    virtual ~IChestStyleItem() = default;

    std::vector<engine::Ref<engine::CanvasGroup>> _groups;
    std::vector<engine::Ref<engine::Graphic>> _images;
    std::vector<engine::Ref<engine::GameObject>> _objects;

    virtual int CheckState(const RewardModel& bundle) const = 0;
    virtual void SetState(bool on);
    // The handles a copy of the chest remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = IChestStyleItem;
        return std::tuple{&T::_groups, &T::_images, &T::_objects};
    }
    // Points the handles at a copy's objects (a variant that adds handles lists them too).
    virtual void RemapRefs(const engine::CloneMap& map);
};

}  // namespace game
