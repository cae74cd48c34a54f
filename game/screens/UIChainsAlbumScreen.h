#pragma once
// The chain album, opened from the location's top bar: the album's themes with their discovery
// progress; a found theme slides over to its chains, each with all its objects and the reward
// claimed once the whole chain was found.
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/config/ChainAlbumConfig.h"
#include "game/screens/IResourcesPopupScreen.h"

namespace engine {
class ContentSizeFitter;
class GameObject;
class VerticalLayoutGroup;
}  // namespace engine

namespace game {

template <class T>
class PoolManager;
class UIChainsAlbumChainItem;
class UIChainsAlbumThemeItem;

class UIChainsAlbumScreen : public IResourcesPopupScreen<UIChainsAlbumScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UIChainsAlbumScreen", "ChainsAlbumScreen", 127};

    // (animated, force): raised by every Open.
    static engine::Event<bool, bool>& OnShowRequested() { return Statics().OnShowRequested; }
    // What the location's top bar calls: shows the album of the loaded scenes.
    static void Open(bool animated, bool force);

    UIChainsAlbumScreen();
    ~UIChainsAlbumScreen() override;

    // Set by the builder.
    engine::Ref<engine::Image> _themeProgressBarFg;
    engine::Ref<engine::Text> _themeProgressBarText;
    engine::Ref<UIChainsAlbumThemeItem> _chainsAlbumThemeTemplate;
    engine::Ref<engine::RectTransform> _themeItemsParent;
    engine::Ref<engine::GameObject> _themesPanel;
    engine::Ref<engine::ScrollRect> _themesScroll;
    engine::Ref<engine::Image> _chainsProgressBarFg;
    engine::Ref<engine::Text> _chainsProgressBarText;
    engine::Ref<UIChainsAlbumChainItem> _chainItemTemplate;
    engine::Ref<engine::RectTransform> _chainItemParent;
    engine::Ref<engine::GameObject> _chainsPanel;
    engine::Ref<engine::Button> _goToThemesButton;
    engine::Ref<engine::ScrollRect> _chainScroll;
    engine::Ref<engine::VerticalLayoutGroup> _chainsVerticalLayoutGroup;
    engine::Ref<engine::ContentSizeFitter> _chainContentSizeFitter;
    engine::Ref<engine::RectTransform> _panelsParent;
    float _themePanelsParentPoint = -1000;
    float _movingTimePanelsParent = 0.3f;

    void OnStarted() override;
    void OnBeforeShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override;
    void SetView(bool openThemes, bool force);
    void OnThemeClick(const ChainCollectionModel& model);
    void OnClickBackToThemes();
    void ReorderThemes();
    void SetAtiveObjects(bool openThemes);
    void TurnOffLayout();

    // Read back by tests and the dump.
    const std::vector<engine::Ref<UIChainsAlbumThemeItem>>& ThemeItems() const { return _themeItems; }
    const std::vector<engine::Ref<UIChainsAlbumChainItem>>& ChainItems() const { return _chainItems; }
    bool ShowsThemes() const;
    bool Sliding() const { return _activeAnim; }
    void WriteDumpEntry(nlohmann::json& entry) override;

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    struct StaticState {
        engine::Event<bool, bool> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
    struct Progress {
        int found = 0;
        int all = 0;
        bool claimable = false;
    };
    // A theme's sums over its chains; a chain type the objects do not know is logged and left out.
    static Progress ThemeProgress(const ChainCollectionModel& row);
    void ApplyThemeOrder(UIChainsAlbumThemeItem& item, const Progress& progress);
    void ReturnChainItems();

    std::vector<engine::Ref<UIChainsAlbumThemeItem>> _themeItems;
    ChainAlbumConfig _chainAlbumConfig;
    engine::Tween _panelsParentMovingTween;
    std::unique_ptr<PoolManager<UIChainsAlbumChainItem>> _chainItemsPool;
    std::vector<engine::Ref<UIChainsAlbumChainItem>> _chainItems;
    std::vector<engine::Ref<UIChainsAlbumChainItem>> _rewardedItems;
    std::vector<engine::Ref<UIChainsAlbumChainItem>> _canRewardItems;
    bool _activeAnim = false;
    engine::Vector2 _newAnchorPosForMove{0, 0};
};

}  // namespace game
