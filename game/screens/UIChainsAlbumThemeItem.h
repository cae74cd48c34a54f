#pragma once
// One theme of the chain album: icon, title, discovery bar and count, the badge while a chain of
// it can be claimed. Tappable once something of it was found.
#include <functional>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/ChainCollectionModel.h"

namespace engine {
class GameObject;
}

namespace game {

class LocalizedLabel;
class UIBouncedRedPimp;

class UIChainsAlbumThemeItem : public engine::ClonableComponent<UIChainsAlbumThemeItem> {
public:
    using OnClickAction = std::function<void(const ChainCollectionModel&)>;

    // Set by the builder.
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _themeIcon;
    engine::Ref<LocalizedLabel> _themeTitleLocalize;
    engine::Ref<engine::Image> _progressBarFg;
    engine::Ref<engine::Text> _progressCount;
    engine::Ref<UIBouncedRedPimp> _bouncedNotif;
    std::vector<engine::Ref<engine::GameObject>> _openedStateObjects;
    std::vector<engine::Ref<engine::GameObject>> _closedStateObjects;

    static constexpr auto CloneRefs() {
        return std::tuple{&UIChainsAlbumThemeItem::_button,          &UIChainsAlbumThemeItem::_themeIcon,
                          &UIChainsAlbumThemeItem::_themeTitleLocalize, &UIChainsAlbumThemeItem::_progressBarFg,
                          &UIChainsAlbumThemeItem::_progressCount,    &UIChainsAlbumThemeItem::_bouncedNotif,
                          &UIChainsAlbumThemeItem::_openedStateObjects, &UIChainsAlbumThemeItem::_closedStateObjects};
    }

    UIChainsAlbumThemeItem() = default;
    // A copy holds no theme and no callback.
    UIChainsAlbumThemeItem(const UIChainsAlbumThemeItem& other);

    void Init(const ChainCollectionModel& model, int allObjectsCount, int foundObjectsCount, OnClickAction onClick,
              bool haveRewardToClaim);
    void UpdateNotification(bool canReward);
    void OnClick();
    const ChainCollectionModel& GetChainCollectionModel() const { return _chainCollectionModel; }

    // A bar's fill for `found` of `all`; `all` of 0 or less is a full bar.
    static float Fill(int found, int all);
    static UIChainsAlbumThemeItem* BuildTemplate(engine::GameObject* parent, engine::Vector2 size);

private:
    void Awake() override;

    ChainCollectionModel _chainCollectionModel;
    OnClickAction _onClick;
};

}  // namespace game
