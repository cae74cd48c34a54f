#pragma once
// The level popup: the player's level, the experience within it and the level's reward objects.
// When a passed level's reward waits, the popup shows that level complete and its claim button
// sends the rewards to the default game's reward queue and raises the claimed level by one.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/IResourcesPopupScreen.h"

namespace engine {
class GameObject;
}

namespace game {

class UILevelRewardObjectCell;
class UITutorFinger;

class UILevelScreen : public IResourcesPopupScreen<UILevelScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UILevelScreen", "LevelScreen", 125};

    // Raised after each claim.
    static engine::Event<>& OnLevelIncreased() { return Statics().OnLevelIncreased; }
    // (animated, force): raised by every Open, shown or not.
    static engine::Event<bool, bool>& OnShowRequested() { return Statics().OnShowRequested; }
    // What the top bar's level widget calls: shows the popup of the loaded scenes.
    static void Open(bool animated, bool force);

    // Set by the builder.
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Text> _expText;
    engine::Ref<engine::Image> _progressImage;
    engine::Ref<UILevelRewardObjectCell> _objectTemplate;
    engine::Ref<engine::RectTransform> _objectsParent;
    engine::Ref<engine::Button> _button;
    engine::Ref<UITutorFinger> _tutorialFinger;

    void OnCreated() override;
    void OnBeforeShow() override;
    void OnAfterHide() override;
    void UpdateState();
    void SetCells(const std::vector<std::string>& rewards);
    void OnButtonClick();

    // Read back by tests.
    const std::vector<engine::Ref<UILevelRewardObjectCell>>& Cells() const { return _activeCells; }
    bool CanClaim() const;
    void WriteDumpEntry(nlohmann::json& entry) override;

    // Fill of the bar for `gained` of `span`; a span of 0 or less is a full bar.
    static float Fill(int gained, int span);

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    struct StaticState {
        engine::Event<> OnLevelIncreased;
        engine::Event<bool, bool> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }

    std::vector<engine::Ref<UILevelRewardObjectCell>> _activeCells;
};

}  // namespace game
