#pragma once
// One card of the field screen's quest strip: the quest's goal objects with found marks, its name
// and a button that opens the quest (or, for a ready location quest, the location view).
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/locations/EUpgradeItem.h"
#include "game/locations/EUpgradeState.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleEmitter;
class Text;
}  // namespace engine

namespace game {

struct BaseQuestItem;

class UIQuestPanelItem : public engine::ClonableComponent<UIQuestPanelItem> {
public:
    // Set by the template builder.
    engine::Ref<engine::Text> _devQuestIdText;
    engine::Ref<engine::Text> _upgradeObjectNameText;
    engine::Color _greenObjectNameColor{0.16f, 0.55f, 0.18f, 1};
    engine::Color _commonObjectNameColor{0.36f, 0.27f, 0.18f, 1};
    // The localised name label; the term it shows is kept beside it.
    engine::Ref<engine::Text> _upgradeObjectNameLocalization;
    engine::Ref<engine::Button> _questButton;
    engine::Ref<engine::GameObject> _activeItems;
    engine::Ref<engine::GameObject> _inactiveItems;
    engine::Ref<engine::Image> _backImage;
    std::string _canCompleteBackSprite;
    std::string _commonBackSprite;
    std::vector<engine::Ref<engine::Image>> _objectsImages;
    std::vector<engine::Ref<engine::Image>> _objectsBacks;
    std::string _locDefaultSprite;
    std::string _locCompleteSprite;
    std::string _sideDefaultSprite;
    std::string _sideCompleteSprite;
    std::vector<engine::Ref<engine::GameObject>> _marksSceneObjects;
    engine::Ref<engine::Text> _buttonLoc;
    engine::Ref<engine::ParticleEmitter> _completeAnim;
    float _completeAnimTime = 1.2f;

    const BaseQuestItem* BaseQuestItemModel() const { return _baseQuestItemModel; }
    // The slot state a location quest pays for; Empty for a side quest.
    EUpgradeState State() const;
    // The slot of a location quest; None (-1) for a side quest.
    EUpgradeItem UpgradeItem() const;

    void Initialize(const BaseQuestItem* quest);
    void UpdateState(bool ready, const std::vector<bool>& found);
    void OnQuestButtonClicked();
    // The popup's completion for this card: side quests only.
    bool TryComplete();
    // A side quest's completion through the current game state; false for anything else.
    static bool CompleteSideQuest(const BaseQuestItem* quest);

    // Read back by tests and the developer tools.
    bool PreviousState() const { return _previousState; }
    const std::string& NameTerm() const { return _nameTerm; }
    const std::string& ButtonTerm() const { return _buttonTerm; }
    int CompleteAnimPlays() const { return _completeAnimPlays; }

    void Awake() override;
    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = UIQuestPanelItem;
        return std::tuple{&T::_devQuestIdText, &T::_upgradeObjectNameText, &T::_upgradeObjectNameLocalization,
                          &T::_questButton, &T::_activeItems, &T::_inactiveItems, &T::_backImage, &T::_objectsImages,
                          &T::_objectsBacks, &T::_marksSceneObjects, &T::_buttonLoc, &T::_completeAnim};
    }

    // The card template (inactive) for a quest of 1, 2 or 3 objects.
    static UIQuestPanelItem* BuildTemplate(engine::GameObject* parent, int objectsCount);

private:
    void PlayCompleteAnim();

    const BaseQuestItem* _baseQuestItemModel = nullptr;
    bool _previousState = false;
    std::string _nameTerm;
    std::string _buttonTerm;
    int _completeAnimPlays = 0;
    engine::RoutineHandle _completeAnimRoutine;
};

}  // namespace game
