#pragma once
// The local store's purchase dialog: while a purchase is held it shows the product, its title and
// price over everything, with the buttons Approve, Decline, Cancel and Pending.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace platform {

class StoreDialog : public engine::Component {
public:
    // Builds the dialog once per runtime, in the scene that outlives scene loads.
    static StoreDialog* Ensure();

    void OnDestroy() override;
    void Refresh();

    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _price;
};

}  // namespace platform
