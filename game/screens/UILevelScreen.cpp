/*
 * Draws the level popup from the wallet's experience and turns a passed level into rewards. Each
 * opening runs UpdateState, which picks between an unclaimed level and progress within the current
 * one, then hands the reward ids to SetCells to fill a reused row of cells. The button's
 * interactable flag carries the outcome to OnButtonClick, which works out the level and rewards
 * again from the wallet before granting. BuildTemplate assembles the objects and fills the fields
 * these methods use.
 */
#include "game/screens/UILevelScreen.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectFinder.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/config/GameConfigModel.h"
#include "game/config/LevelsConfig.h"
#include "game/config/ObjectsConfig.h"
#include "game/core/ApplicationController.h"
#include "game/core/EGameMode.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/field/GameDataController.h"
#include "game/field/RewardQueueDataController.h"
#include "game/field/UIRewardQueueController.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/ETutorialStep.h"
#include "game/rewards/TutorialData.h"
#include "game/screens/LocalizedLabel.h"
#include "game/screens/PopupFrame.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/UILevelRewardObjectCell.h"
#include "game/screens/UITopBarManager.h"
#include "game/screens/UITutorFinger.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr engine::Vector2 kPanelSize{920, 1060};
constexpr engine::Vector2 kStarSize{230, 230};
// Negative offsets go with the {0.5, 1} anchor at the panel's top edge; kClaimY goes with {0.5, 0}
// at the bottom.
constexpr float kStarY = -300;
constexpr engine::Vector2 kBarSize{700, 70};
constexpr float kBarY = -470;
constexpr float kRewardsTitleY = -570;
constexpr float kRewardsY = -720;
constexpr engine::Vector2 kCellSize{180, 180};
constexpr engine::Vector2 kClaimSize{440, 140};
constexpr float kClaimY = 120;
constexpr engine::Color kTitleColor{1, 1, 1, 1};
constexpr engine::Color kTextColor{0.36f, 0.27f, 0.18f, 1};

// Prefers the current controller's own configuration and falls back to the static one. The result
// can be null, so callers test it.
const GameConfigModel* Config() {
    if (auto* root = GameDataController::Instance(); root && root->InstanceGameConfigModel())
        return root->InstanceGameConfigModel();
    return GameDataController::GameConfigModel();
}

// The default game's root, even while an event mode is current.
GameDataController* DefaultRoot() {
    // A default root that is not yet Initialized is passed over, so callers get null rather than a
    // half-loaded game.
    for (GameDataController* root : GameDataController::LoadedControllers())
        if (root && root->InstanceGameMode() == EGameMode::Default && root->Initialized()) return root;
    return nullptr;
}

}  // namespace

float UILevelScreen::Fill(int gained, int span) {
    // Also keeps the division below from a zero span. Otherwise 30 of 120 gives 0.25, 150 of 120
    // is cut to 1 and a negative gain to 0.
    if (span <= 0) return 1.f;
    const float fill = static_cast<float>(gained) / static_cast<float>(span);
    return fill < 0 ? 0.f : (fill > 1 ? 1.f : fill);
}

void UILevelScreen::Open(bool animated, bool force) {
    engine::Log::Info("UILevelScreen -> Show -> animated = '{0}', force = '{1}'", animated, force);
    // Raised before the instance is looked up, so listeners hear the request even when there is no
    // screen to show.
    Statics().OnShowRequested.Invoke(animated, force);
    if (auto* screen = Instance()) screen->Show(animated, force);
}

void UILevelScreen::OnCreated() {
    IResourcesPopupScreen::OnCreated();
    if (IsResourcesWrapper()) return;
    if (auto* button = _button.get()) {
        // The listener keeps a Ref and tests it on each click instead of holding a bare pointer to
        // the screen.
        engine::Ref<UILevelScreen> self(this);
        button->onClick.AddListener(this, [self] {
            if (auto* s = self.get()) s->OnButtonClick();
        });
    }
}

void UILevelScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    UpdateState();
    // The level popup has no screen id of its own in the analytics vocabulary.
    ReportShow(EScreenId::None, "", false, true);
}

void UILevelScreen::OnAfterHide() {
    if (_showEvent) ReportHide(EScreenId::None);
    IResourcesPopupScreen::OnAfterHide();
}

// The button's interactable flag is the only record that a claim is open; a missing button means
// no claim.
bool UILevelScreen::CanClaim() const {
    const auto* button = _button.get();
    return button && button->interactable();
}

void UILevelScreen::UpdateState() {
    // Hidden first, so the finger is visible afterwards only if the waiting branch below shows it
    // again.
    if (auto* finger = _tutorialFinger.get()) finger->HideFinger(true);
    PlayerDataController* wallet = ApplicationController::PlayerDataController_();
    const GameConfigModel* config = Config();
    if (!wallet || !config) {
        engine::Log::Error("UILevelScreen -> UpdateState -> no wallet or configuration");
        if (auto* button = _button.get()) button->set_interactable(false);
        SetCells({});
        return;
    }
    const LevelsConfig& levels = config->LevelsConfig();
    const int exp = wallet->ExpCount();
    const int level = levels.GetLevelByExp(exp);
    const auto [start, span] = levels.GetExpRangeByLevel(level);
    const int rewarded = wallet->LastRewardedLevel();
    // Levels below the current one are passed. At level 5 with 3 rewarded, 3 < 4 and level 4
    // waits; with 4 rewarded nothing does.
    const bool waiting = rewarded < level - 1;
    // A claim goes to the default game's queue: without its state loaded it would be lost.
    const bool canClaim = waiting && DefaultRoot() != nullptr;
    if (waiting && !canClaim)
        engine::Log::Warning("UILevelScreen -> UpdateState -> level '{0}' waits, but the default game is not loaded",
                             rewarded + 1);
    auto* levelText = _levelText.get();
    auto* expText = _expText.get();
    auto* bar = _progressImage.get();
    if (waiting) {
        // Shows the oldest unclaimed level, not the current one, so several waiting levels are
        // claimed one by one in order.
        const auto [start2, span2] = levels.GetExpRangeByLevel(rewarded + 1);
        if (levelText) levelText->text = std::to_string(rewarded + 1);
        // Experience goes on counting past the waiting level: with start 100, span 50 and 170
        // experience the text reads 70/50, while the bar is simply set full.
        if (expText) expText->text = fmt::format("{0}/{1}", exp - start2, span2);
        if (bar) bar->fillAmount = 1.f;
        // The lookup takes an experience amount, so the waiting level's start is passed; the
        // player's present experience would ask for the current level's rewards.
        const auto* rewards = levels.GetRewardForCurrentLevel(start2);
        SetCells(rewards ? *rewards : std::vector<std::string>{});
        if (auto* button = _button.get()) button->set_interactable(canClaim);
        if (canClaim && level > 1 && !TutorialData::IsDoneTutorialStep(ETutorialStep::S8_new_level))
            if (auto* finger = _tutorialFinger.get()) finger->Show(true, EFingerGesture::Click, 0, true);
        return;
    }
    if (levelText) levelText->text = std::to_string(level);
    if (expText) expText->text = fmt::format("{0}/{1}", exp - start, span);
    // Here the text and bar agree: start 100, span 50 and 120 experience give 20/50 and a fill of
    // 0.4.
    if (bar) bar->fillAmount = Fill(exp - start, span);
    const auto* rewards = levels.GetRewardForCurrentLevel(exp);
    SetCells(rewards ? *rewards : std::vector<std::string>{});
    if (auto* button = _button.get()) button->set_interactable(false);
}

// Cells are kept between calls: the list grows to the longest reward list seen and spare cells are
// switched off. After three rewards, a call with two leaves the third cell inactive, and an empty
// list clears the row.
void UILevelScreen::SetCells(const std::vector<std::string>& rewards) {
    auto* parent = _objectsParent.get();
    auto* tmpl = _objectTemplate.get();
    while (tmpl && parent && _activeCells.size() < rewards.size()) {
        engine::GameObject* copy = engine::GameObject::Instantiate(*tmpl->gameObject(), parent->gameObject());
        // An entry is added even when the copy fails, which keeps the loop finite; the null is
        // skipped wherever cells are used.
        _activeCells.emplace_back(copy ? copy->GetComponent<UILevelRewardObjectCell>() : nullptr);
    }
    const GameConfigModel* config = Config();
    for (size_t i = 0; i < _activeCells.size(); ++i) {
        auto* cell = _activeCells[i].get();
        if (!cell) continue;
        const bool active = i < rewards.size();
        if (cell->gameObject()->activeSelf() != active) cell->gameObject()->SetActive(active);
        if (!active) continue;
        const ObjectItemModel* row = config ? config->ObjectsConfig().GetObjectItemById(rewards[i]) : nullptr;
        if (row)
            cell->Initialize(*row, nullptr);
        else
            engine::Log::Error("UILevelScreen -> SetCells -> No " + rewards[i] + " in " +
                               (config ? config->ObjectsConfig().ConfigName() : std::string()));
    }
}

// Looks up the wallet, configuration and default root afresh, since any of them may have changed
// since UpdateState enabled the button.
void UILevelScreen::OnButtonClick() {
    // One claim per opening: the button is off from the claim until the next UpdateState.
    if (!CanClaim()) return;
    PlayerDataController* wallet = ApplicationController::PlayerDataController_();
    const GameConfigModel* config = Config();
    GameDataController* defaultRoot = DefaultRoot();
    if (!wallet || !config || !defaultRoot) {
        engine::Log::Warning("UILevelScreen -> OnButtonClick -> nothing to claim into");
        if (auto* button = _button.get()) button->set_interactable(false);
        return;
    }
    const int rewarded = wallet->LastRewardedLevel();
    // The opposite of the waiting test in UpdateState: at level 5 with 4 rewarded, 4 >= 4 and
    // nothing is granted.
    if (rewarded >= config->LevelsConfig().GetLevelByExp(wallet->ExpCount()) - 1) return;  // claimed already
    // Once this step is done, UpdateState no longer shows the finger.
    TutorialData::FinishTutorialStep(ETutorialStep::S8_new_level);
    AnalyticsController::TrackTutorial(8, ETutorialStep::S8_new_level, EAnalyticsFlags::AppMetrica);
    const auto* list =
        config->LevelsConfig().GetRewardForCurrentLevel(config->LevelsConfig().GetExpRangeByLevel(rewarded + 1).first);
    // A level without a reward list gives an empty vector, and the claim still goes on to raise
    // the rewarded level.
    const std::vector<std::string> rewards = list ? *list : std::vector<std::string>{};

    // Only the on-screen hand-over depends on the current mode; the grant below goes to the
    // default game in every mode.
    if (GameDataController::GameMode() == EGameMode::Default) {
        std::vector<engine::Vector3> positions;
        // Positions follow cell order, so with no null cells the first ones line up with rewards.
        // Switched-off spare cells add further entries after them.
        for (auto& ref : _activeCells)
            if (auto* cell = ref.get()) {
                engine::RectTransform* icon = cell->ObjectRectTransform();
                positions.push_back(icon ? icon->position() : cell->transform()->position());
            }
        if (auto* queue = engine::FindObjectOfType<UIRewardQueueController>()) queue->SentRewardsToQueue(rewards, positions);
    }
    {
        // The credited currencies, the queued objects (in the default game's document, written now)
        // and the claimed level commit together: after a kill the level is claimed once or not at all.
        PrefsTransactionScope grant;
        if (auto* queue = defaultRoot->InstanceRewardQueueDataController()) queue->AddRewardObjects(rewards);
        // The state string must be built after AddRewardObjects, or the saved document would lack
        // the new rewards. The mode is named because an event may be current.
        GameDataController::SaveData(GameDataController::GetCurrentStateSaveString(defaultRoot), EGameMode::Default);
        wallet->SetLastRewardedLevel(rewarded + 1);
    }
    // Raised outside the transaction scope, so listeners run when the grant is complete and the
    // rewarded level already raised.
    Statics().OnLevelIncreased.Invoke();
    if (auto* bar = UITopBarManager::Instance(); bar && bar->Exp()) bar->Exp()->Show();
    // Needed while the popup hides: at level 5, raising the rewarded level from 2 to 3 leaves
    // level 4 waiting, so the rewarded-level test alone would let a second click claim it.
    if (auto* button = _button.get()) button->set_interactable(false);
    Hide(true, false);
    if (auto* finger = _tutorialFinger.get()) finger->HideFinger(true);
}

void UILevelScreen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    entry["canClaim"] = CanClaim();
}

engine::GameObject* UILevelScreen::BuildTemplate(engine::GameObject* parent) {
    const PopupFrame frame = PopupFrame::Build("UILevelScreen", parent, kPanelSize);
    engine::GameObject* root = frame.root;
    engine::GameObject* p = frame.panel->gameObject();
    LocalizedLabel::Attach(frame.title, "LevelButtonTitle");

    auto* star = ScreenBuild::Picture("Level", p, {0.5f, 1}, {0, kStarY}, kStarSize, "exp");
    auto* levelText = ScreenBuild::Label(star->gameObject(), "1", 90, kTitleColor);

    auto* barBack = ScreenBuild::Picture("Bar", p, {0.5f, 1}, {0, kBarY}, kBarSize, "bar_bg");
    // Twelve units smaller each way, 688 by 58 inside 700 by 70, which leaves a 6-unit rim of the
    // back visible.
    auto* fill = ScreenBuild::Picture("Fill", barBack->gameObject(), {0.5f, 0.5f}, {0, 0},
                                      kBarSize - engine::Vector2{12, 12}, "bar_fill_gold");
    // The horizontal filled type is what lets UpdateState draw part of the bar through fillAmount.
    fill->type = engine::ImageFill::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 0;
    auto* expText = ScreenBuild::Label(barBack->gameObject(), "0/0", 40, kTitleColor);

    auto* rewardsTitle = ScreenBuild::Box("RewardsTitle", p, {0.5f, 1}, {0, kRewardsTitleY}, {800, 70});
    LocalizedLabel::Attach(ScreenBuild::Label(rewardsTitle->gameObject(), "", 44, kTextColor), "QUEST_SCREEN_REWARD_TEXT");
    auto* cells = ScreenBuild::Box("Rewards", p, {0.5f, 1}, {0, kRewardsY}, {860, kCellSize.y + 40});
    auto* layout = cells->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    layout->spacing = 30;
    // Without forced expansion the cells stay together in the middle. Four take 4 * 180 + 3 * 30 =
    // 810 of the row's 860 units; five would need 1020.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    auto* tmpl = UILevelRewardObjectCell::Build(cells->gameObject(), kCellSize);
    // The template sits in the same row as its copies, so it stays off; SetCells switches on the
    // copies it uses.
    tmpl->gameObject()->SetActive(false);

    auto* claimRect = ScreenBuild::Box("ClaimButton", p, {0.5f, 0}, {0, kClaimY}, kClaimSize);
    claimRect->gameObject()->AddComponent<engine::Image>()->sprite = "button_green";
    auto* claimLabel = ScreenBuild::Label(claimRect->gameObject(), "", 54, engine::Color::white());
    LocalizedLabel::Attach(claimLabel, "LevelClaimButton");
    // No click listener is added here; OnCreated attaches it through _button.
    auto* claim = claimRect->gameObject()->AddComponent<engine::Button>();

    auto* screen = root->AddComponent<UILevelScreen>();
    frame.Bind(*screen);
    screen->_levelText = levelText;
    screen->_expText = expText;
    screen->_progressImage = fill;
    screen->_objectTemplate = tmpl;
    screen->_objectsParent = cells;
    screen->_button = claim;
    // The finger is optional, and its users test for null.
    if (auto* finger = UITutorFinger::Build(claimRect->gameObject())) screen->_tutorialFinger = finger;
    // Activated last, when the screen's fields are already filled.
    root->SetActive(true);
    return root;
}

}  // namespace game
