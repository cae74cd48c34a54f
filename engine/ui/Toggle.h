#pragma once
// An on/off selectable: a click flips isOn and raises onValueChanged; its graphic (the check mark)
// is shown while on.
#include <tuple>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public ClonableComponent<Toggle, Selectable>, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return _isOn; }
    void set_isOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() { return std::tuple_cat(Selectable::CloneRefs(), std::tuple{&Toggle::graphic}); }

private:
    void Set(bool value, bool notify);
    void PlayEffect(bool instant);
    bool _isOn = true;
};

}  // namespace engine
