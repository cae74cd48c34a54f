#pragma once
// The popup with the whole chain of one object: every step (undiscovered ones hidden unless an
// active quest asks for them; the asked object always shown, highlighted), the chain's title and
// description and, for a generator, what it produces; tapping a product shows that product's chain.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/IResourcesPopupScreen.h"

namespace engine {
class GameObject;
}

namespace game {

struct ObjectItemModel;
template <class T>
class PoolManager;
class UIChainObjectCell;

class UIObjectsChainScreen : public IResourcesPopupScreen<UIObjectsChainScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UIObjectsChainScreen", "ObjectsChainScreen", 126};

    // What the object cells, the backpack and the info panel call: the chain of `objectId` in the
    // popup of the loaded scenes.
    static void Open(const std::string& objectId);
    // (object id): raised by every Open.
    static engine::Event<const std::string&>& OnShowRequested() { return Statics().OnShowRequested; }
    // The arrow to the next step: not after every fourth step nor after the last.
    static bool ShowsArrow(int position, int count) { return position % 4 != 0 && position != count; }

    UIObjectsChainScreen();
    ~UIObjectsChainScreen() override;

    // Set by the builder.
    engine::Ref<engine::Text> _groupDescLocalize;
    engine::Ref<engine::Text> _objectDescLocalize;
    engine::Ref<engine::RectTransform> _objectsChainParent;
    engine::Ref<UIChainObjectCell> _chainObjectCell;
    engine::Ref<engine::GameObject> _producesObjectsPanel;
    engine::Ref<engine::RectTransform> _producesObjectsParent;
    engine::Ref<UIChainObjectCell> _producesObjectTemplate;
    engine::Ref<engine::GameObject> _onlyGenObjects;
    engine::Ref<engine::GameObject> _onlySimleObjectObjects;

    using IResourcesPopupScreen::Show;
    // False (logged) when the id has no object row: the popup does not open.
    virtual bool Show(const std::string& objectId);
    void OnObjectClicked(const ObjectItemModel& product);
    void OnBeforeShow() override;
    void OnAfterHide() override;

    // Read back by tests.
    const std::string& ShownId() const { return _shownId; }
    std::vector<UIChainObjectCell*> ChainCells() const;
    std::vector<UIChainObjectCell*> ProductCells() const;
    void WriteDumpEntry(nlohmann::json& entry) override;

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    struct StaticState {
        engine::Event<const std::string&> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
    void ReturnCells();

    std::unique_ptr<PoolManager<UIChainObjectCell>> _chainObjectsPool;
    std::unique_ptr<PoolManager<UIChainObjectCell>> _producesObjectsPool;
    std::string _shownId;
};

}  // namespace game
