#pragma once
// The quest strip of the field screen: one card per location quest of the current location
// (default mode only) and per active side quest, ordered so that what can be done comes first.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class HorizontalLayoutGroup;
class LayoutElement;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

namespace game {

struct BaseQuestItem;
class BackpackDataController;
class FieldObjectCell;
class GameDataController;
class GameFieldDataController;
class UIQuestPanelItem;

class UIQuestPanelController : public engine::Component {
public:
    static constexpr size_t WorkListsCapacity = 10;
    static constexpr float FirstUpdateDelay = 1.0f;
    static constexpr float SetupRewardDelay = 0.5f;

    // Set by the builder.
    engine::Ref<engine::ScrollRect> _scroll;
    engine::Ref<engine::RectTransform> _questsItemsParrent;
    engine::Ref<UIQuestPanelItem> _questItem1;
    engine::Ref<UIQuestPanelItem> _questItem2;
    engine::Ref<UIQuestPanelItem> _questItem3;
    engine::Ref<engine::HorizontalLayoutGroup> _horizontalLayoutGroup;
    engine::Ref<engine::RectTransform> _rewardObjectTransform;
    engine::Ref<engine::LayoutElement> _rewardLayoutElement;
    engine::Ref<engine::RectTransform> _rewardTutorObjectTransform;
    engine::Ref<engine::RectTransform> _staticRewaredParent;
    engine::Ref<engine::RectTransform> _locEndButton;

    engine::RectTransform* RewardObjectTransform() const;

    // Called once by the field screen when the field is built.
    void Initialize();
    void UpdateLocQuests();
    void CheckSideQuests();
    void UpdateQuestsStates(FieldObjectCell* ignored = nullptr);
    void OnQuestCompleted(const BaseQuestItem* quest);
    void SetupRewaedObject();

    // The card table in insertion order.
    const std::vector<std::pair<std::string, engine::Ref<UIQuestPanelItem>>>& ActiveQuests() const {
        return _activeQuests;
    }
    UIQuestPanelItem* FindCard(const std::string& questId) const;

    void Start() override;
    void OnDestroy() override;

    // The strip with its templates, slots and layout, anchored along the top of `parent`.
    static UIQuestPanelController* Build(engine::GameObject* parent);

private:
    UIQuestPanelItem* CreateCard(const BaseQuestItem* quest);
    void Subscribe();
    void Unsubscribe();
    // The root we subscribed to, while it is still loaded.
    GameDataController* SubscribedRoot() const;
    void ApplyLayoutForMode();

    std::vector<engine::Ref<engine::Transform>> _canCompleteQuests;
    std::vector<engine::Ref<engine::Transform>> _questsHaveSomeItems;
    std::vector<std::pair<std::string, engine::Ref<UIQuestPanelItem>>> _activeQuests;

    GameDataController* _subscribedRoot = nullptr;
    GameFieldDataController* _subscribedField = nullptr;
    BackpackDataController* _subscribedBackpack = nullptr;
    bool _subscribedMerge = false;
};

}  // namespace game
