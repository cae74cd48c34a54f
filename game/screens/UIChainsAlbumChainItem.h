#pragma once
// One chain of an album theme: its title, every object of the chain (found or not), and the chain's
// reward, claimed once the whole chain was found.
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class GameObject;
}

namespace game {

template <class T>
class PoolManager;
class LocalizedLabel;
class UIBaseObjectCellOnScreen;
class UIChainObjectCell;

class UIChainsAlbumChainItem : public engine::ClonableComponent<UIChainsAlbumChainItem> {
public:
    // (chain type)
    engine::Event<const std::string&> OnGotReward;

    // Set by the builder.
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<LocalizedLabel> _objectTypeTitleLocalization;
    engine::Ref<engine::RectTransform> _chainObjectsParent;
    engine::Ref<UIChainObjectCell> _chainObjectTemplate;
    engine::Ref<engine::GameObject> _inactiveButtonGO;
    engine::Ref<UIBaseObjectCellOnScreen> _rewardObject;
    engine::Ref<engine::GameObject> _checkGO;

    static constexpr auto CloneRefs() {
        return std::tuple{&UIChainsAlbumChainItem::_claimButton,        &UIChainsAlbumChainItem::_objectTypeTitleLocalization,
                          &UIChainsAlbumChainItem::_chainObjectsParent, &UIChainsAlbumChainItem::_chainObjectTemplate,
                          &UIChainsAlbumChainItem::_inactiveButtonGO,   &UIChainsAlbumChainItem::_rewardObject,
                          &UIChainsAlbumChainItem::_checkGO};
    }

    UIChainsAlbumChainItem();
    // A copy starts with its own empty pool and no chain.
    UIChainsAlbumChainItem(const UIChainsAlbumChainItem& other);
    ~UIChainsAlbumChainItem() override;

    void Initialize(const std::string& type, const std::string& reward, bool canReward, bool gotReward);
    // False when nothing was granted (claimed before, or no game state).
    bool OnClaimClicked();
    void SentRewardsToQueue();

    const std::string& Type() const { return _type; }
    int CellsCount() const;

    static UIChainsAlbumChainItem* BuildTemplate(engine::GameObject* parent, engine::Vector2 size);

private:
    void Awake() override;

    std::unique_ptr<PoolManager<UIChainObjectCell>> _chainObjectsPool;
    std::string _reward;
    std::string _type;
};

}  // namespace game
