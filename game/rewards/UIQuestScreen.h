/*
 * Declares a popup that is driven by one call, Show with a quest and a callback. The builder sets
 * the public references once; Show then refills the private state for each quest, and the const
 * getters read it back. Pools and cell lists outlive a single show, while the quest itself is only
 * borrowed and must stay alive as long as the popup may use it.
 */
#pragma once
// The single-quest popup: the quest's goal objects with found marks, its reward objects and the
// complete button, which is live only when the quest can be completed now.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/screens/IResourcesPopupScreen.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Runtime;
class Scene;
class Text;
}  // namespace engine

namespace game {

struct BaseQuestItem;
struct ObjectItemModel;
// Declared only by name, which is why the destructor is defined in the source file, where the full
// type is known.
template <class T>
class PoolManager;
class UIChainObjectCell;
class UIQuestObjectCell;
class UITutorFinger;

class UIQuestScreen : public IResourcesPopupScreen<UIQuestScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UIQuestScreen", "QuestScreen", 120};
    static constexpr size_t CellsCapacity = 10;
    using TryCompleteAction = std::function<bool()>;

    UIQuestScreen();
    ~UIQuestScreen() override;

    // Set by the builder.
    engine::Ref<engine::Text> _titleLocalization;
    engine::Ref<engine::RectTransform> _objectsChainParent;
    // Inactive original from which the goal pool makes its cells, under _objectsChainParent.
    engine::Ref<UIQuestObjectCell> _chainObjectCell;
    engine::Ref<engine::Text> _goalLocalization;
    engine::Ref<engine::GameObject> _producesObjectsPanel;
    engine::Ref<engine::RectTransform> _producesObjectsParent;
    engine::Ref<UIChainObjectCell> _producesObjectTemplate;
    engine::Ref<engine::Text> _rewardLocalization;
    engine::Ref<engine::Button> _completeButton;
    // Show switches on exactly one of this and _inActiveButtonObject.
    engine::Ref<engine::GameObject> _activeButtonObject;
    engine::Ref<engine::GameObject> _inActiveButtonObject;
    engine::Ref<UITutorFinger> _questCompleteTutorFinger;

    using IResourcesPopupScreen::Show;
    // The callback tries to complete the quest and returns whether it did. The using line above
    // keeps the inherited Show overloads visible, which this declaration would otherwise hide.
    virtual void Show(const BaseQuestItem* quest, TryCompleteAction onTryComplete);

    void OnBeforeShow() override;
    void OnAfterHide() override;
    void OnStarted() override;
    void OnCompleteButtonClicked();

    // Read back by tests and the developer tools.
    const BaseQuestItem* Quest() const { return _baseQuestItem; }
    // The answer from the last Show, not a fresh check.
    bool CanComplete() const { return _canComplete; }
    // The terms are localization keys, not translated text.
    const std::string& TitleTerm() const { return _titleTerm; }
    const std::string& GoalTerm() const { return _goalTerm; }
    const std::string& RewardTerm() const { return _rewardTerm; }
    std::vector<UIQuestObjectCell*> GoalCells() const;
    std::vector<UIChainObjectCell*> RewardCells() const;

    // The real screen, built under `parent`; registered at RESOURCE.path by the placement.
    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    static void OnObjectClicked(const ObjectItemModel& model);
    void ReturnCells();

    std::unique_ptr<PoolManager<UIQuestObjectCell>> _chainObjectsPool;
    std::unique_ptr<PoolManager<UIChainObjectCell>> _producesObjectsPool;
    TryCompleteAction _onTryComplete;
    // Reward cells in display order; a click on the complete button reads their models and
    // positions.
    std::vector<engine::Ref<UIChainObjectCell>> _producesCells;
    // Scratch list, rebuilt on each successful completion in the default mode.
    std::vector<engine::Vector3> _producesCellsPos;
    bool _canComplete = false;
    const BaseQuestItem* _baseQuestItem = nullptr;
    std::string _titleTerm;
    std::string _goalTerm;
    std::string _rewardTerm;
};

}  // namespace game
