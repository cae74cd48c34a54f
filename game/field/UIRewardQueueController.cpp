/*
 * Drives a button that shows the front object of a reward queue, and the pictures that fly to and
 * from it. Start subscribes to the queue's change event, and changes lead to UpdateButton, which
 * shows or hides the button. A tap asks the queue to put its front object on the field, then flies
 * a picture to the cell and reveals the cell's view on landing. For incoming rewards the Sent
 * methods start the flights and raise _shouldDelay, which makes the next queue change wait before
 * the button is redrawn, so they have to be called before that change.
 */
#include "game/field/UIRewardQueueController.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GameConfigModel.h"
#include "game/config/TweenVariablesConfig.h"
#include "game/core/GameStateController.h"
#include "game/core/RoutineExecutor.h"
#include "game/field/GameDataController.h"
#include "game/field/RewardQueueDataController.h"
#include "game/field/UIFieldController.h"
#include "game/field/UIObjectCell.h"
#include "game/rewards/TutorialController.h"
#include "game/rewards/TutorialData.h"
#include "game/screens/SpriteDataConfigs.h"
#include "game/screens/UILocationManager.h"
#include "game/screens/UILocationTopBar.h"
#include "game/screens/UITopBarManager.h"
#include "game/screens/UITutorFinger.h"

namespace game {

namespace {

// The code's timings when the asset is missing.
struct DefaultTweening {
    TweenVariablesConfig config;
};

const TweenVariablesConfig& Tweening() {
    const TweenVariablesConfig* config = TweenVariablesConfig::Instance();
    // The fallback is held by the runtime's singletons rather than built here, so the returned
    // reference does not point at a local.
    return config ? *config : engine::Runtime::Current().Singletons().Get<DefaultTweening>().config;
}

std::string ObjectSprite(const ObjectItemModel* row) {
    if (!row) return {};
    SpriteDataConfigs* sprites = SpriteDataConfigs::Instance();
    return sprites ? sprites->GetObjectSprite(row->IconPath()) : std::string();
}

// A move of one world axis of `t` towards `end`, the end taken when the tween is made.
engine::Tween MoveWorldAxis(engine::Transform* t, int axis, float end, float duration, engine::Ease ease) {
    // The tween's callbacks hold a Ref and test it on each call, because the transform may be
    // destroyed while the tween is still running.
    engine::Ref<engine::Transform> ref(t);
    auto tween = engine::Tweens::To<float>(
        [ref, axis] {
            if (!ref) return 0.f;
            engine::Vector3 p = ref->position();
            return axis == 0 ? p.x : p.y;
        },
        [ref, axis](float v) {
            if (!ref) return;
            // The position is read afresh and only one component is replaced, which lets an x
            // tween and a y tween run on the same transform without undoing each other.
            engine::Vector3 p = ref->position();
            (axis == 0 ? p.x : p.y) = v;
            ref->set_position(p);
        },
        end, duration);
    tween.SetEase(ease).SetTarget(t);
    return tween;
}

}  // namespace

UIRewardQueueController::~UIRewardQueueController() = default;

void UIRewardQueueController::Start() {
    if (_rewardItemSceneObject) _rewardItemTransform = _rewardItemSceneObject->transform();
    _queue = GameDataController::RewardQueueDataController();
    _gameConfigModel = GameDataController::GameConfigModel();
    // Without a queue the component still starts: UpdateButton then finds no reward and keeps the
    // button hidden.
    if (_queue)
        _queue->OnRewardQueueChanged.Add(this, &UIRewardQueueController::RewardQueueDataControllerOnRewardQueueChenged);
    else
        engine::Log::Warning("UIRewardQueueController -> Start -> no reward queue");
    if (_rewardItemButton) _rewardItemButton->onClick.AddListener(this, [this] { OnRewardItemClicked(); });
    // Rewards queued before the subscription raise no event here, so the button is brought up to
    // date once by hand.
    UpdateButton();
    if (_uiTutorFinger) _uiTutorFinger->HideFinger(true);
    if (_flyRewardItemImage) {
        _flyRewardItemImage->gameObject()->SetActive(false);
        _flyRewardItemTtransform = _flyRewardItemImage->transform();
    }
    ResetFlyingRewards();
}

void UIRewardQueueController::OnDestroy() {
    _flySequence.Kill(false);
    for (auto& s : _flyInSequences) s.Kill(false);
    if (_rewardItemButton) _rewardItemButton->onClick.RemoveListener(this);
    // The queue may be gone with its game data; only a loaded one is touched.
    if (!_queue) return;
    // _queue is a raw pointer, so it is not dereferenced until a loaded controller is found that
    // still owns it; if none does, the pointer is just dropped.
    for (GameDataController* root : GameDataController::LoadedControllers())
        if (root && root->InstanceRewardQueueDataController() == _queue) {
            _queue->OnRewardQueueChanged.Remove(this,
                                                &UIRewardQueueController::RewardQueueDataControllerOnRewardQueueChenged);
            break;
        }
    _queue = nullptr;
}

void UIRewardQueueController::RewardQueueDataControllerOnRewardQueueChenged() {
    // The flag is cleared before the wait is scheduled, so the delayed call falls through to
    // UpdateButton. If another batch raises it in the meantime, that call waits once more.
    if (_shouldDelay) {
        // Rewards are flying in: the button changes when they land.
        _shouldDelay = false;
        engine::Ref<UIRewardQueueController> self(this);
        RoutineExecutor::Perform(
            [self] {
                // The wait can outlast this component, hence the check before calling back into
                // it.
                if (self && !self->IsDestroyed()) self->RewardQueueDataControllerOnRewardQueueChenged();
            },
            Tweening().RewardMaxFlyInQueueTimeAndDelay(), gameObject());
        return;
    }
    UpdateButton();
}

void UIRewardQueueController::UpdateButton() {
    if (!_rewardItemSceneObject) return;
    const bool hasReward = _queue && !_queue->ObjectRewardsQueue().empty();
    // An empty queue hides the whole button object, and the sprite is left as it was because
    // front() may not be called on an empty queue.
    _rewardItemSceneObject->SetActive(hasReward);
    if (!hasReward || !_rewardItemImage) return;
    _rewardItemImage->sprite = ObjectSprite(FindRow(_queue->ObjectRewardsQueue().front()));
}

const ObjectItemModel* UIRewardQueueController::FindRow(const std::string& id) const {
    // The config cached in Start is preferred; when it was not there at that time, it is looked up
    // again on each call.
    const GameConfigModel* config = _gameConfigModel ? _gameConfigModel : GameDataController::GameConfigModel();
    return config ? config->ObjectsConfig().GetObjectItemById(id) : nullptr;
}

bool UIRewardQueueController::FlyOutRunning() const { return _flySequence.IsActive() && _flySequence.IsPlaying(); }

bool UIRewardQueueController::ButtonShown() const {
    return _rewardItemSceneObject && _rewardItemSceneObject->activeSelf();
}

void UIRewardQueueController::OnRewardItemClicked() {
    // One picture serves all flights to the field, so a tap during a flight is ignored and takes
    // nothing from the queue.
    if (FlyOutRunning()) {
        engine::Log::Info("UIRewardQueueController -> OnRewardItemClicked -> ignored, '{0}' is still flying",
                          _clickedObject);
        return;
    }
    if (!_queue) return;
    // The id is copied before the put, since the front of the queue may be a different object
    // afterwards, and the sprite lookup below needs the one that was tapped.
    _clickedObject = _queue->ObjectRewardsQueue().empty() ? std::string() : _queue->ObjectRewardsQueue().front();
    RewardQueueDataController::CellPtr cell;
    if (!_queue->TryPutRewardOnField(cell) || !cell) return;

    UIFieldController* field = UIFieldController::Instance();
    UIObjectCell* view = field ? field->FindCell(cell->Collumn(), cell->Row()) : nullptr;
    _flySequence.Kill(true);
    if (_flyRewardItemImage) _flyRewardItemImage->gameObject()->SetActive(false);
    // The object is already on the field at this point, so a missing view costs only the flight,
    // not the reward.
    if (!view) {
        engine::Log::Warning("UIRewardQueueController -> OnRewardItemClicked -> no view for '{0}' at '({1}, {2})'",
                             _clickedObject, cell->Collumn(), cell->Row());
        return;
    }
    // The cell's view stays hidden during the flight so that the object is not seen in two places.
    // Each path from here on has to show it again: the early return below does so at once, the
    // flight when it completes.
    view->HideView();
    if (!_flyRewardItemImage || !_flyRewardItemTtransform || !_rewardItemImage) {
        view->ShowView();
        return;
    }
    _flyRewardItemImage->gameObject()->SetActive(true);
    _flyRewardItemTtransform->set_position(_rewardItemImage->transform()->position());
    _flyRewardItemImage->sprite = ObjectSprite(FindRow(_clickedObject));

    const auto& tw = Tweening();
    const engine::Vector3 target = view->GetCellPosition();
    engine::Ref<UIObjectCell> viewRef(view);
    engine::Ref<engine::Image> picture(_flyRewardItemImage.get());
    _flySequence = engine::Tweens::NewSequence();
    // The x and y moves start together but have their own times and eases, so the path can curve.
    // With 0.5 s for x and 0.8 s for y, the sequence completes after 0.8 s.
    _flySequence.Append(MoveWorldAxis(_flyRewardItemTtransform.get(), 0, target.x, tw.RewardFlyXTime, tw.RewardFlyXEase));
    _flySequence.Join(MoveWorldAxis(_flyRewardItemTtransform.get(), 1, target.y, tw.RewardFlyYTime, tw.RewardFlyYEase));
    _flySequence.OnComplete([picture, viewRef] {
        if (picture) picture->gameObject()->SetActive(false);
        if (viewRef) viewRef->ShowView();
    });
}

void UIRewardQueueController::SentRewardsToQueue(const std::vector<std::string>& rewards,
                                                 const std::vector<engine::Vector3>& positions) {
    if (rewards.size() > _flyRewardsToQueue.size())
        engine::Log::Warning(
            "UIRewardQueueController -> SentRewardsToQueue -> '{0}' rewards for '{1}' pictures, the rest fly unseen",
            rewards.size(), _flyRewardsToQueue.size());
    // A shortage of positions is only logged. With 3 rewards and 2 positions, rewards 0 and 1 can
    // fly and reward 2 is skipped in the loop.
    if (positions.size() < rewards.size())
        engine::Log::Warning("UIRewardQueueController -> SentRewardsToQueue -> '{0}' positions for '{1}' rewards",
                             positions.size(), rewards.size());
    for (size_t i = 0; i < rewards.size(); ++i) {
        const ObjectItemModel* row = FindRow(rewards[i]);
        if (!row) continue;
        if (i >= positions.size()) continue;
        if (row->CanBeObtained()) {
            FlyCurrencyToTopBar(*row, positions[i]);
            continue;
        }
        // The picture index is the reward's index in the list, so skipped and currency rewards
        // leave their picture unused: for a currency reward followed by an object, the object
        // flies with picture 1.
        FlyRewardToQueue(*row, positions[i], i);
    }
    _shouldDelay = true;
}

void UIRewardQueueController::SentRewardToQueue(const std::string& reward, engine::Vector3 position) {
    const ObjectItemModel* row = FindRow(reward);
    if (!row) return;
    if (row->CanBeObtained()) {
        FlyCurrencyToTopBar(*row, position);
        return;
    }
    // A single reward uses picture 0, so a second call during a flight stops the first and starts
    // again from the new position.
    FlyRewardToQueue(*row, position, 0);
    _shouldDelay = true;
}

void UIRewardQueueController::FlyCurrencyToTopBar(const ObjectItemModel& row, engine::Vector3 position) {
    // The game state decides which top bar receives the currency; if that bar is absent, nothing
    // flies.
    if (GameStateController::IsGame()) {
        if (auto* bar = UITopBarManager::Instance()) bar->FlyInventoryItem(row.InventoryItem, row.ChainLevel, position, true);
    } else if (auto* bar = UILocationManager::CurrentTopBar()) {
        bar->FlyInventoryItem(row.InventoryItem, row.ChainLevel, position, true);
    }
}

void UIRewardQueueController::FlyRewardToQueue(const ObjectItemModel& row, engine::Vector3 position,
                                               size_t pictureIndex) {
    // More rewards than pictures: the extra ones still enter the queue, they just fly unseen.
    if (pictureIndex >= _flyRewardsToQueue.size()) return;
    engine::Image* picture = _flyRewardsToQueue[pictureIndex].get();
    if (!picture || !_rewardItemTransform) return;
    // The sequences are sized to match the pictures before being indexed, so that one index serves
    // both lists.
    if (_flyInSequences.size() < _flyRewardsToQueue.size()) _flyInSequences.resize(_flyRewardsToQueue.size());
    // An earlier flight of this picture has to stop first, or two tweens would write its position
    // at once.
    _flyInSequences[pictureIndex].Kill(false);

    picture->sprite = ObjectSprite(&row);
    picture->gameObject()->SetActive(true);
    picture->transform()->set_position(position);

    const auto& tw = Tweening();
    const engine::Vector3 target = _rewardItemTransform->position();
    engine::Ref<UIRewardQueueController> self(this);
    auto& sequence = _flyInSequences[pictureIndex];
    sequence = engine::Tweens::NewSequence();
    sequence.AppendInterval(tw.RewardFlyInQueueDelay);
    sequence.Append(
        MoveWorldAxis(picture->transform(), 0, target.x, tw.RewardFlyInQueueXTime, tw.RewardFlyInQueueXEase));
    sequence.Join(MoveWorldAxis(picture->transform(), 1, target.y, tw.RewardFlyInQueueYTime, tw.RewardFlyInQueueYEase));
    // Landing hides all the pictures, not just this one; flights started by the same call share
    // one delay and the same durations, so they end together.
    sequence.OnComplete([self] {
        if (self) self->ResetFlyingRewards();
    });
}

void UIRewardQueueController::ResetFlyingRewards() {
    for (auto& picture : _flyRewardsToQueue)
        if (picture) picture->gameObject()->SetActive(false);
}

void UIRewardQueueController::CheckTutorStep() {
    if (!TutorialController::Active() || !_uiTutorFinger) return;
    // The finger is shown only between the two steps: once S6_q3_complete is done and until
    // S7_get_chest is. Before the first of them its state is left alone.
    if (TutorialData::IsDoneTutorialStep(ETutorialStep::S6_q3_complete) &&
        !TutorialData::IsDoneTutorialStep(ETutorialStep::S7_get_chest))
        _uiTutorFinger->Show(true, EFingerGesture::Click, 1.0f, true);
    else if (TutorialData::IsDoneTutorialStep(ETutorialStep::S7_get_chest))
        _uiTutorFinger->HideFinger(true);
}

UIRewardQueueController* UIRewardQueueController::Build(engine::GameObject* parent) {
    constexpr float ButtonSize = 160;
    constexpr float IconSize = 120;
    constexpr int FlyInPictures = 6;

    auto* root = engine::RectTransform::Create("RewardQueue", parent);
    root->set_sizeDelta({ButtonSize, ButtonSize});

    auto* item = engine::RectTransform::Create("RewardItem", root->gameObject());
    item->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* back = item->gameObject()->AddComponent<engine::Image>();
    back->sprite = "strip_reward_button";
    auto* button = item->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = back;
    auto* icon = engine::RectTransform::Create("Icon", item->gameObject());
    icon->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {IconSize, IconSize});
    auto* iconImage = icon->gameObject()->AddComponent<engine::Image>();
    iconImage->preserveAspect = true;
    iconImage->raycastTarget = false;

    auto makePicture = [&](const std::string& name) {
        auto* rect = engine::RectTransform::Create(name, root->gameObject());
        rect->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {IconSize, IconSize});
        auto* image = rect->gameObject()->AddComponent<engine::Image>();
        image->preserveAspect = true;
        // Flying pictures take no raycasts, so they cannot swallow a tap meant for the button
        // beneath them.
        image->raycastTarget = false;
        rect->gameObject()->SetActive(false);
        return image;
    };
    auto* self = root->gameObject()->AddComponent<UIRewardQueueController>();
    // The number of pictures limits how many rewards of one batch are seen flying: with 6, indices
    // 0 to 5 have a picture and a seventh reward has none.
    for (int i = 0; i < FlyInPictures; ++i) self->_flyRewardsToQueue.emplace_back(makePicture("FlyToQueue" + std::to_string(i)));
    self->_flyRewardItemImage = makePicture("FlyToField");

    auto* finger = UITutorFinger::Build(root->gameObject());
    if (auto* rect = finger->ScreenRect()) rect->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {ButtonSize, ButtonSize});

    // Start reads these references to add the click listener and cache the transforms, so they
    // must be set before it runs.
    self->_rewardItemSceneObject = item->gameObject();
    self->_rewardItemImage = iconImage;
    self->_rewardItemButton = button;
    self->_uiTutorFinger = finger;
    return self;
}

}  // namespace game
