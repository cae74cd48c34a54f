#pragma once
// One chapter row of the story popup: finished, current or closed; the chapter's title and picture;
// and a button that pays the finished location's 20 gems once. The button takes a tap only for a
// finished chapter whose reward was not taken, and the gems and the taken mark are kept together.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class LocationDataController;

class UIStoryChapterItem : public engine::Component {
public:
    static constexpr int RewardGems = 20;
    static constexpr int FlyingGems = 5;
    static constexpr float FirstChapterHeight = 1.2f;

    engine::Ref<engine::RectTransform> _backRectTransform;
    engine::Ref<engine::GameObject> _statusDoneBackObject;
    engine::Ref<engine::GameObject> _statusInprocessBackObject;
    engine::Ref<engine::GameObject> _statusClosedBackObject;
    engine::Ref<engine::GameObject> _signCheckObject;
    engine::Ref<engine::GameObject> _rewardPanel;
    engine::Ref<engine::GameObject> _inactiveButton;
    engine::Ref<engine::GameObject> _activeButton;
    engine::Ref<engine::Image> _activeLocImage;
    engine::Ref<engine::Image> _inactiveLocImage;
    engine::Ref<engine::GameObject> _closedLocationGO;
    std::vector<std::string> _locSprites;
    engine::Ref<engine::Text> _chapterlLocalizationParams;  // the title, with parameters "0" and "1"
    engine::Ref<engine::Button> _takeRewardButton;

    void Init(int chapter, LocationDataController* locationDataController);
    void TakeReward();

    int ChapterIndex() const { return _chapterIndex; }
    // The chapter's look: "done", "current" or "closed".
    std::string Look() const;
    // The reward can be taken now.
    bool CanTake() const;
    // The title's text for a chapter in the current language.
    static std::string TitleOf(int chapter);

    void Start() override;

private:
    int _chapterIndex = 0;
    LocationDataController* _locationDataController = nullptr;
    float _templateHeight = 0;
    bool _bound = false;
};

}  // namespace game
