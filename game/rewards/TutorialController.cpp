/*
 * Runs the tutorial as a state machine whose progress lives in the done flags of TutorialData,
 * while the object itself keeps just the current step and what it needs to show it.
 * CheckNewTutorStep picks a step from the flags: the first ready row of Chain() in the default
 * mode, or the feeding step in an event mode. Field hooks such as OnMerge and OnAddObject compare
 * what happened with that step and finish it, which sets the flag and picks again. OnIdle supplies
 * the finger hints and ends some steps the field can no longer satisfy. The shop step runs beside
 * the chain in _parallelStep. Init must link a field store before a step can become current, and
 * screen effects are skipped while no view is set.
 */
#include "game/rewards/TutorialController.h"

#include "engine/core/Log.h"
#include "game/config/GameConfigModel.h"
#include "game/config/TweenVariablesConfig.h"
#include "game/core/ApplicationController.h"
#include "game/core/PlayerDataController.h"
#include "game/core/RoutineExecutor.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/NarrativeController.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/ITutorialView.h"
#include "game/rewards/TutorialData.h"
#include "game/rewards/TutorialObjects.h"

namespace game {

namespace {
using S = ETutorialStep;

bool Done(ETutorialStep s) { return TutorialData::IsDoneTutorialStep(s); }
bool DefaultMode() { return GameDataController::GameMode() == EGameMode::Default; }

// The current location of the game state; -1 without one (an event mode, or no game yet).
int CurrentLocationIndex() {
    // Event modes and a game not yet created give no location controller, and the -1 then fails
    // CanOpenShop's "above 1" test like an early location does.
    auto* locations = GameDataController::LocationDataController();
    return locations ? locations->CurrentLocationId() : -1;
}

// The object ids the steps name, made once: the idle hook runs on every field tick.
struct Ids {
    using O = TutorialObjects;
    std::string toolbox = O::Toolbox;
    std::string screwdriver = O::Screwdriver;
    std::string spatula = O::Spatula;
    std::string trowel = O::Trowel;
    std::string blade = O::Blade;
    std::string pallet1 = O::Pallet1;
    std::string pallet2 = O::Pallet2;
    std::string pallet3 = O::Pallet3;
    std::string pallet4 = O::Pallet4;
    std::string wood1 = O::Wood1;
    std::string wood2 = O::Wood2;
    std::string wood3 = O::Wood3;
    std::string woodBox = O::WoodBox;
    std::string chest = O::Chest;
    std::string foodhouse = O::FoodHouse;
};
// The strings live until the program ends, so callers may keep references and pointers to them, as
// OnIdle and WaitForPalletMerge do.
const Ids& Id() {
    static const Ids ids;
    return ids;
}

// The step lines go to the dialogues by their member names; without the dialogue runner (the game
// is quitting) the line is skipped and its completion runs at once.
void Say(const char* member, NarrativeController::Action callback = {}) {
    if (auto* narratives = NarrativeController::Instance())
        narratives->Play(member, std::move(callback));
    else if (callback)
        callback();
}

bool IsOneOf(ETutorialStep step, std::initializer_list<ETutorialStep> steps) {
    for (ETutorialStep s : steps)
        if (s == step) return true;
    return false;
}

// Takes group before skip, the reverse of ChainRow's field order, so that a plain row can stop
// after its group number and leave the rest to the defaults. Swapping arguments to match the
// struct would break the rows.
constexpr TutorialController::ChainRow Row(S step, S previous, bool gen, int group, const char* skip = nullptr,
                                           const char* line = nullptr, float delay = 0, bool swipe = false,
                                           bool hideClick = false, bool hideUIClick = false) {
    return {step, previous, gen, skip, group, line, delay, swipe, hideClick, hideUIClick};
}
}  // namespace

// Each row after the first names the step of the row above as its previous one, so finishing a
// step makes the next row ready. A step inserted in the middle needs the row below it relinked,
// and ChainLength raised by one. From the S2 rows on, merge and completion steps turn the
// generators off, so the player can't fill the field instead of merging.
const std::array<TutorialController::ChainRow, TutorialController::ChainLength>& TutorialController::Chain() {
    static constexpr std::array<ChainRow, ChainLength> chain{{
        Row(S::S1_merge1, S::S1_Dog, true, 1),
        Row(S::S1_merge2, S::S1_merge1, true, 1),
        Row(S::S1_merge3, S::S1_merge2, true, 1),
        Row(S::S2_q1_gen1, S::S1_merge3, true, 2, nullptr, "ShowNarrativeTutorial_Step2_01", 1, false, true),
        Row(S::S2_q1_merge1, S::S2_q1_gen1, false, 2, nullptr, "ShowNarrativeTutorial_Step2_02", 1),
        Row(S::S2_q1_merge2, S::S2_q1_merge1, false, 2),
        Row(S::S3_q1_complete, S::S2_q1_merge2, false, 3, nullptr, "ShowNarrativeTutorial_Step2_03", 1, true),
        Row(S::S4_q2_gen1, S::S3_q1_complete, true, 4, nullptr, "ShowNarrativeTutorial_Step4_01", 0),
        Row(S::S4_q2_gen2, S::S4_q2_gen1, true, 4),
        Row(S::S4_q2_gen3, S::S4_q2_gen2, true, 4),
        Row(S::S4_q2_merge1, S::S4_q2_gen3, false, 4, TutorialObjects::Blade),
        Row(S::S4_q2_merge2, S::S4_q2_merge1, false, 4, TutorialObjects::Blade),
        Row(S::S4_q2_merge3, S::S4_q2_merge2, false, 4),
        Row(S::S4_q2_merge4, S::S4_q2_merge3, false, 4),
        Row(S::S4_q2_complete, S::S4_q2_merge4, false, 4, nullptr, "ShowNarrativeTutorial_Step4_02", 1, true),
        Row(S::S5_q3_gen1, S::S4_q2_complete, true, 5),
        Row(S::S5_q3_gen2, S::S5_q3_gen1, true, 5),
        Row(S::S5_q3_gen3, S::S5_q3_gen2, true, 5),
        Row(S::S5_q3_gen4, S::S5_q3_gen3, true, 5),
        Row(S::S6_q3_waitPM1, S::S5_q3_gen4, true, 6),
        Row(S::S6_q3_waitPM4, S::S6_q3_waitPM1, true, 6),
        Row(S::S6_q3_gen5, S::S6_q3_waitPM4, true, 6, nullptr, "ShowNarrativeTutorial_Step6_01", 1),
        Row(S::S6_q3_gen6, S::S6_q3_gen5, true, 6),
        Row(S::S6_q3_merge1, S::S6_q3_gen6, false, 6),
        Row(S::S6_q3_merge2, S::S6_q3_merge1, false, 6),
        Row(S::S6_q3_complete, S::S6_q3_merge2, false, 6, nullptr, nullptr, 0, true),
        Row(S::S7_get_chest, S::S6_q3_complete, true, 7, nullptr, "ShowNarrativeTutorial_Step7_01", 0),
        Row(S::S7_obj_from_chest, S::S7_get_chest, true, 7),
        Row(S::S8_new_level, S::S7_obj_from_chest, true, 8),
        Row(S::S9_open_chest, S::S8_new_level, true, 9, nullptr, nullptr, 0, false, false, true),
        Row(S::S10_speed_up, S::S9_open_chest, true, 10),
        Row(S::S11_backpack, S::S10_speed_up, true, 11),
    }};
    return chain;
}

// Read once: a player who finished the shop step earlier never gets it started again by this
// object.
TutorialController::TutorialController() { _shopOpened = Done(ETutorialStep::ShopTutorial); }

// --- the static questions

bool TutorialController::Active() {
    return !(Done(ETutorialStep::S11_backpack) && Done(ETutorialStep::ShopTutorial) &&
             Done(ETutorialStep::FeededGenFeed));
}

// Reads None once the tutorial is over, whatever _tutorStep still holds. The hooks that use
// _tutorStep directly skip this check.
ETutorialStep TutorialController::Step() { return Active() ? Instance()->_tutorStep : ETutorialStep::None; }

ETutorialStep TutorialController::ParallelStep() {
    return Active() ? Instance()->_parallelStep : ETutorialStep::None;
}

bool TutorialController::StartedTutorial() {
    return Done(ETutorialStep::S1_Dog) || Done(ETutorialStep::S1_merge1) || Done(ETutorialStep::S2_q1_gen1) ||
           Done(ETutorialStep::S3_q1_complete);
}

bool TutorialController::ForceStartWithLocation() { return !Done(ETutorialStep::S1_Anna); }

// An event mode opens the shop at once. In the default mode it takes a location index of 2 or
// more, or the check for 6 completed quests.
bool TutorialController::CanOpenShop() {
    return GameDataController::GameMode() != EGameMode::Default || CurrentLocationIndex() > 1 ||
           LocationDataController::CheckNumberOfCompletedQuests(6);
}

bool TutorialController::CanOpenLevelScreen() { return Done(ETutorialStep::S7_obj_from_chest); }

bool TutorialController::CanHintOnMarkedObject() { return Active() && !Done(ETutorialStep::S6_q3_complete); }

// While the tutorial runs, speeding up waits for the new level step, so it is open by the time
// S10_speed_up teaches it.
bool TutorialController::CanSpeedUp() { return !Active() || Done(ETutorialStep::S8_new_level); }

// _canUseGen holds the setting of the step chosen last, so it counts only while the tutorial is
// active and in the default mode.
bool TutorialController::CanUseGen() {
    return !Active() || Instance()->_canUseGen || GameDataController::GameMode() != EGameMode::Default;
}

// --- the field store

void TutorialController::Init(GameFieldDataController* gameFieldDataController) {
    // Linking the same store again keeps the remembered objects; a different store drops them,
    // because they belong to the old field.
    if (_gameFieldDataController != gameFieldDataController) {
        _tempObject.reset();
        _tempObject2.reset();
    }
    _gameFieldDataController = gameFieldDataController;
}

GameFieldDataController* TutorialController::Store() {
    if (_gameFieldDataController && !GameDataController::IsCurrentStore(_gameFieldDataController)) {
        _gameFieldDataController = nullptr;
        _tempObject.reset();
        _tempObject2.reset();
    }
    return _gameFieldDataController;
}

// Turns a plain pointer into shared ownership by finding the slot that holds the same object, so a
// remembered object stays alive even after the field drops it. The result is empty when the cell
// is null, no store is linked, or the object is not in the linked store.
std::shared_ptr<FieldObjectCell> TutorialController::Share(FieldObjectCell* cell) {
    GameFieldDataController* store = Store();
    if (!cell || !store) return {};
    for (const auto& slot : store->ObjectCells())
        if (slot.get() == cell) return slot;
    return {};
}

FieldObjectCell* TutorialController::Find(const std::string& id) {
    GameFieldDataController* store = Store();
    return store ? store->FindObject(id, true, true, false) : nullptr;
}

// --- choosing the step

bool TutorialController::CheckTutorialAndStart(ETutorialStep checkTutur, ETutorialStep previousTutor, bool canGen,
                                               const char* completeIfNoActiveObjectId) {
    // A row is ready when its predecessor is done and it is not. The flags alone decide this, so
    // the chain resumes at the right row after a restart without any saved current step.
    const bool ready = Done(previousTutor) && !Done(checkTutur);
    GameFieldDataController* store = Store();
    if (!store && ApplicationController::DevUser())
        engine::Log::Info("TutorialController -> CheckTutorialAndStart ->  _gameFieldDataController == null "
                          "check-{0} prev-{1}",
                          engine::EnumToString(checkTutur), engine::EnumToString(previousTutor));
    if (!ready) return false;
    // Without a store the row still counts as current and stops the search, but the step and the
    // generator setting stay as they were.
    if (!store) return true;
    // Compared before _tutorStep is overwritten: choosing the same step again keeps the mark that
    // its line was shown, while a new step may speak once more.
    if (checkTutur != _tutorStep) _stepNarrativeWasShown = false;
    _tutorStep = checkTutur;
    _canUseGen = canGen;
    if (!completeIfNoActiveObjectId || !*completeIfNoActiveObjectId) return true;
    if (store->IsObjectActiveOnField(completeIfNoActiveObjectId)) return true;
    // Marking the step done makes the next row ready within the same pass. With no active blade on
    // the field, S4_q2_merge1 is marked and refused, S4_q2_merge2 goes the same way, and
    // S4_q2_merge3, which has no skip id, becomes the current step.
    TutorialData::FinishTutorialStep(checkTutur);
    return false;
}

void TutorialController::CheckNewTutorStep() {
    if (DefaultMode())
        CheckDefaultChain();
    else
        CheckEventTutorial();
}

void TutorialController::CheckDefaultChain() {
    CheckShopTutorial();
    if (_view) _view->CheckRewardQueueFinger();
    // Must run before the loop below replaces _tutorStep. It catches a level step whose flag was
    // set without going through FinishStep, and clears the finger that OnChangeExp had put on the
    // experience bar.
    if (Step() == ETutorialStep::S8_new_level && Done(ETutorialStep::S8_new_level) && _view)
        _view->HideUIClickFinger(true);
    if (Done(ETutorialStep::S1_Anna) && !Done(ETutorialStep::S1_Dog)) {
        // The flag is set before the nested checks below, so they pass this branch and go on to
        // the chain instead of recursing without end.
        TutorialData::FinishTutorialStep(ETutorialStep::S1_Dog);
        AnalyticsController::TrackTutorial(1, ETutorialStep::S1_Dog, EAnalyticsFlags::AppMetrica);
        Say("ShowL1Dog1", [] {
            if (auto* self = Instance()) self->CheckNewTutorStep();
        });
        // The first merge step starts at once rather than after the dog's line; the callback above
        // checks again when the line is over.
        CheckNewTutorStep();
        return;
    }
    // The order of the rows matters, as the first ready one wins and the loop stops there. If none
    // is ready, _tutorStep keeps its value.
    for (const ChainRow& row : Chain()) {
        const bool current = CheckTutorialAndStart(row.step, row.previous, row.canUseGen, row.skipId);
        if (row.step == ETutorialStep::S8_new_level) {
            // The level step has no start action of its own, since its prompt depends on
            // experience. Passing in the present amount covers a player who reached the level
            // before this step became current; otherwise the prompt waits for a later OnChangeExp.
            if (_tutorStep == ETutorialStep::S8_new_level)
                if (auto* wallet = ApplicationController::PlayerDataController_()) OnChangeExp(wallet->ExpCount());
            continue;
        }
        if (current) {
            RunStartAction(row);
            return;
        }
    }
}

// Old fingers are hidden before the line and the swipe finger start, so the step's own finger is
// not removed again.
void TutorialController::RunStartAction(const ChainRow& row) {
    if (row.hideClickFinger && _view) _view->HideClickFinger(true);
    if (row.hideUIClickFinger && _view) _view->HideUIClickFinger(true);
    if (row.line) ShowStepLine(row.line, row.lineDelay);
    if (row.swipeFinger && _view) _view->ShowFingerSwipeToLoc();
}

void TutorialController::ShowStepLine(const char* member, float delay) {
    if (_stepNarrativeWasShown) return;
    // Set before the delay starts, not when the line plays, so further checks during the wait
    // don't schedule it twice.
    _stepNarrativeWasShown = true;
    if (delay > 0)
        RoutineExecutor::Perform([member] { Say(member); }, delay);
    else
        Say(member);
}

void TutorialController::CheckEventTutorial() {
    if (Done(ETutorialStep::FeededGenFeed)) return;
    _tutorStep = ETutorialStep::FeededGenFeed;
    // Once the food house is remembered it is not searched again; from then on OnMerge supplies
    // the food object when the player makes it.
    if (_tempObject && _tempObject->Id == Id().foodhouse) return;
    _tempObject = Share(Find(Id().foodhouse));
    if (!_tempObject) return;
    const auto& feed = _tempObject->FeedObjects();
    // The hint needs a house that accepts food now and takes exactly one kind, because the finger
    // can only drag one known object onto it.
    if (!_tempObject->CanBeFeeded() || feed.size() != 1) return;
    if (auto found = Share(Find(feed.front()))) _tempObject2 = std::move(found);
}

// May be called as often as wanted: _parallelStep and the done flag keep the line and the finger
// from starting twice. The step stays out of _tutorStep, so the main chain goes on meanwhile.
void TutorialController::CheckShopTutorial() {
    if (_shopOpened || !CanOpenShop() || Done(ETutorialStep::ShopTutorial) ||
        _parallelStep == ETutorialStep::ShopTutorial)
        return;
    _parallelStep = ETutorialStep::ShopTutorial;
    Say("ShowNarrativeTutorialShop1");
    if (_view) _view->SetActiveShopTutorialFinger(true);
}

void TutorialController::FinishShopTutor() {
    TutorialData::FinishTutorialStep(ETutorialStep::ShopTutorial);
    _parallelStep = ETutorialStep::None;
}

// --- finishing

void TutorialController::FinishTutorial(ETutorialStep step, int stepGroupNumber, bool hideFingers) {
    Instance()->FinishStep(step, stepGroupNumber, hideFingers);
}

void TutorialController::FinishTutorialWithoutEvent(ETutorialStep step, bool hideFingers) {
    Instance()->FinishStepWithoutEvent(step, hideFingers);
}

// The report comes before the next step is chosen, so when that choice sends a report of its own,
// the two arrive in order.
void TutorialController::FinishStep(ETutorialStep step, int group, bool hideFingers) {
    TutorialData::FinishTutorialStep(step);
    AnalyticsController::TrackTutorial(group, step, EAnalyticsFlags::AppMetrica);
    FinishStepWithoutEvent(step, hideFingers);
}

void TutorialController::FinishStepWithoutEvent(ETutorialStep step, bool hideFingers) {
    _tempObject.reset();
    _tutorStep = ETutorialStep::None;
    TutorialData::FinishTutorialStep(step);
    // Hidden before the next step is chosen; done afterwards, this would also remove a finger
    // which that step has just shown.
    if (hideFingers) HideAllFingers();
    CheckNewTutorStep();
    // Cleared again because choosing the next step in an event mode may have remembered objects of
    // its own.
    _tempObject.reset();
    _tempObject2.reset();
}

void TutorialController::HideAllFingers() {
    if (!_view) return;
    _view->HideUIClickFinger(true);
    _view->HideMergeFinger();
    _view->HideClickFinger(true);
}

void TutorialController::AfterFinishMergeTutorial(ETutorialStep step, int group) {
    if (_view) {
        _view->HideMergeFinger();
        _view->HintUpdateCells({});
    }
    FinishStep(step, group, false);
}

// The click finger goes only after the next step is chosen. That is fine here because the chain's
// start actions show a swipe or a control finger, not one on a field object.
void TutorialController::AfterFinishClickTutorial(ETutorialStep step, int group) {
    FinishStep(step, group, false);
    if (_view) _view->HideClickFinger(true);
}

void TutorialController::FinishAllTutorial() {
    // Walks the numeric values of the enum, so a step declared between these two is marked as
    // well, and reordering the enum changes what gets marked. S11_backpack is not marked by name,
    // which lets the check below choose it.
    for (int s = static_cast<int>(ETutorialStep::S1_Dog); s <= static_cast<int>(ETutorialStep::S10_speed_up); ++s)
        TutorialData::FinishTutorialStep(static_cast<ETutorialStep>(s));
    TutorialData::FinishTutorialStep(ETutorialStep::UpgradeItem);
    TutorialData::FinishTutorialStep(ETutorialStep::None);
    if (auto* narratives = NarrativeController::Instance()) narratives->HideNarrativeCharacter({}, true, true);
    CheckNewTutorStep();
    if (!_view) return;
    _view->HideClickFinger(true);
    _view->HideUIClickFinger(true);
    _view->HideMergeFinger();
}

// --- the field hooks

void TutorialController::OnMerge(FieldObjectCell* cell) {
    if (!cell) return;
    Store();  // lets go of a left mode's objects
    if (!DefaultMode()) {
        if (_tempObject && _tempObject->CanBeFeeded() && !Done(ETutorialStep::FeededGenFeed)) {
            const auto& feed = _tempObject->FeedObjects();
            // The merge has just produced the food the house wants, so the finger can point from
            // it to the house on a later idle tick.
            if (feed.size() == 1 && feed.front() == cell->Id) _tempObject2 = Share(cell);
        }
        return;
    }
    // Copied because finishing a step changes _tutorStep; one merge must not count for the next
    // step too.
    const ETutorialStep step = _tutorStep;
    switch (step) {
        case S::S1_merge1:
        case S::S1_merge2:
        case S::S1_merge3: AfterFinishMergeTutorial(step, 1); break;
        // Here the result matters, not just the merge: two screwdrivers give the spatula that ends
        // this step, and two spatulas give the trowel that ends the next. Other merges leave the
        // step open. The wood steps below work the same way.
        case S::S2_q1_merge1:
            if (cell->Id == Id().spatula) AfterFinishMergeTutorial(step, 2);
            break;
        case S::S2_q1_merge2:
            if (cell->Id == Id().trowel) AfterFinishMergeTutorial(step, 2);
            break;
        case S::S4_q2_merge1:
        case S::S4_q2_merge2:
        case S::S4_q2_merge3:
        case S::S4_q2_merge4: AfterFinishMergeTutorial(step, 4); break;
        case S::S6_q3_waitPM4:
            // Each merge up the chain moves the pallet finger on to the next pair.
            if (_view) _view->HideMergeFinger();
            if (cell->Id == Id().pallet4) FinishStep(S::S6_q3_waitPM4, 6, false);
            break;
        case S::S6_q3_merge1:
            if (cell->Id == Id().wood2) AfterFinishMergeTutorial(step, 6);
            break;
        case S::S6_q3_merge2:
            if (cell->Id == Id().wood3) AfterFinishMergeTutorial(step, 6);
            break;
        default: break;
    }
}

// The first switch counts any object that appears, so the three S4 generator steps take three new
// objects, one each. The steps after it depend on the kind of object, which can be looked up only
// through the view; without one the kind is NONE and the box and chest cases don't match.
void TutorialController::OnAddObject(UIObjectCell* view) {
    if (!DefaultMode()) return;
    const ETutorialStep step = _tutorStep;
    switch (step) {
        case S::S2_q1_gen1: AfterFinishClickTutorial(step, 2); return;
        case S::S4_q2_gen1:
        case S::S4_q2_gen2:
        case S::S4_q2_gen3: AfterFinishClickTutorial(step, 4); return;
        case S::S5_q3_gen1:
        case S::S5_q3_gen2:
        case S::S5_q3_gen3: AfterFinishClickTutorial(step, 5); return;
        case S::S5_q3_gen4:
            // Scheduled directly rather than through ShowStepLine, so the line still plays after
            // the step has changed.
            RoutineExecutor::Perform([] { Say("ShowNarrativeTutorial_Step5_01"); }, 2.f);
            AfterFinishClickTutorial(step, 5);
            return;
        case S::S6_q3_gen5:
        case S::S6_q3_gen6:
        case S::S6_q3_gen7: AfterFinishClickTutorial(step, 6); return;
        default: break;
    }
    FieldObjectCell* cell = _view && view ? _view->ObjectOf(view) : nullptr;
    const EInventoryItem kind = cell ? cell->InventoryItem() : EInventoryItem::NONE;
    const ETutorialStep current = Step();
    if (kind == EInventoryItem::BOX && current == S::S7_get_chest) {
        FinishStep(S::S7_get_chest, 7, false);
    } else if (current == S::S7_obj_from_chest) {
        if (_view) _view->HideUIClickFinger(true);
        AfterFinishClickTutorial(S::S7_obj_from_chest, 7);
    } else if (kind == EInventoryItem::CHEST && current == S::S9_open_chest) {
        auto* timings = TweenVariablesConfig::Instance();
        // Waits for the longest reward flight plus half a second, so that the dog speaks after the
        // chest has landed: a flight time of 1.5 gives 2 seconds, and without the config it is
        // 0.5.
        const float delay = (timings ? timings->RewardMaxFlyTime() : 0.f) + 0.5f;
        RoutineExecutor::Perform([] { Say("ShowDogChest1Tutor"); }, delay);
    } else if (current == S::S11_backpack) {
        ShowStepLine("ShowNarrativeTutorial_Step11_01", 0);
        FinishStep(S::S11_backpack, 11, true);
        if (_view) _view->SetActiveBackpack(true);
    }
}

// Runs on field ticks with the idle time so far, and handles one step per call, returning after it
// because finishing a step changes the current one. Most fingers wait for more than a second of
// idleness and are skipped while one of their kind is showing, so a running hint isn't restarted.
void TutorialController::OnIdle(float seconds) {
    const ETutorialStep step = Step();
    const bool longIdle = seconds > 1;
    ITutorialView* view = _view;
    if (!view) return;
    if (!DefaultMode()) {
        Store();  // lets go of a left mode's objects
        if (step == S::FeededGenFeed && _tempObject && _tempObject2 && !view->IsMergeFingerActive() &&
            _tempObject->CanBeFeeded()) {
            const auto& feed = _tempObject->FeedObjects();
            // Checked again on the tick, as the house may want something else by now than when the
            // object was remembered.
            if (!feed.empty() && feed.front() == _tempObject2->Id)
                view->ShowMergeFinger(_tempObject2.get(), _tempObject.get());
        }
        return;
    }
    if (IsOneOf(step, {S::S1_merge1, S::S1_merge2, S::S1_merge3, S::S2_q1_merge1, S::S2_q1_merge2, S::S4_q2_merge1,
                       S::S4_q2_merge2, S::S4_q2_merge3, S::S4_q2_merge4}) &&
        !view->IsMergeFingerActive()) {
        // Points the hint at the pair whose result OnMerge accepts: screwdrivers for the spatula,
        // spatulas for the trowel.
        if (step == S::S2_q1_merge1) view->HintUpdateCells(Id().screwdriver);
        if (step == S::S2_q1_merge2) view->HintUpdateCells(Id().spatula);
        // The blade steps make the second quest's object: the blades first, else any pair.
        if ((step == S::S4_q2_merge1 || step == S::S4_q2_merge2) && longIdle && !view->HintUpdateCells(Id().blade))
            view->HintUpdateCells(std::string());
        if (longIdle) ShowMergeFingerForPassiveObjects();
        return;
    }
    const ETutorialStep tutor = _tutorStep;
    if (IsOneOf(tutor, {S::S2_q1_gen1, S::S4_q2_gen1, S::S4_q2_gen2, S::S4_q2_gen3, S::S5_q3_gen1, S::S5_q3_gen2,
                        S::S5_q3_gen3, S::S5_q3_gen4})) {
        if (longIdle && !view->IsClickFingerActive())
            if (FieldObjectCell* gen = Find(Id().toolbox)) view->ShowClickOnObject(gen, false, false);
        return;
    }
    if (tutor == S::S6_q3_waitPM1) {
        WaitForCoveredPallet(longIdle);
        return;
    }
    if (tutor == S::S6_q3_waitPM4) {
        WaitForPalletMerge(longIdle);
        return;
    }
    if (tutor == S::S6_q3_gen5 || tutor == S::S6_q3_gen6) {
        if (longIdle && !view->IsClickFingerActive())
            if (FieldObjectCell* gen = Find(Id().pallet4)) view->ShowClickOnObject(gen, false, false);
        return;
    }
    if ((step == S::S6_q3_merge1 || step == S::S6_q3_merge2) && !view->IsMergeFingerActive()) {
        const std::string& id = step == S::S6_q3_merge1 ? Id().wood1 : Id().wood2;
        // No such pair on the field means the merge can't be made, so the step ends instead of
        // blocking the chain. Without two wood1 objects, S6_q3_merge1 finishes and the next tick
        // looks for a wood2 pair.
        if (!view->HintUpdateCells(id)) {
            FinishStep(step, 6, false);
            return;
        }
        if (longIdle) ShowMergeFingerForPassiveObjects();
        return;
    }
    if (step == S::S7_obj_from_chest) {
        if (longIdle && !view->IsClickFingerActive())
            if (FieldObjectCell* box = Find(Id().woodBox)) view->ShowClickOnObject(box, false, false);
        return;
    }
    if (step == S::S9_open_chest && longIdle && !view->IsClickUIFingerActive()) {
        // Opening takes two taps, so the finger follows the player: first onto the chest, then,
        // once a chest is selected, onto the open button of the info panel.
        FieldObjectCell* selected = view->SelectedObject();
        if (selected && selected->InventoryItem() == EInventoryItem::CHEST)
            view->ShowClickOnControl(ETutorialControl::InfoPanelOpenButton, false);
        else if (FieldObjectCell* chest = Find(Id().chest))
            view->ShowClickOnObject(chest, true, false);
    }
}

// The pallet steps must not wait for what the field can no longer give: with no covered
// "palletwithmaterials01" left the first ends, and the merge finger shows a neighbour of the covered
// one merged with its twin, which uncovers it.
void TutorialController::WaitForCoveredPallet(bool longIdle) {
    GameFieldDataController* store = Store();
    // Without a field nothing can be said about its pallets, so the step is left open.
    if (!store) return;
    const FieldObjectCell* covered = nullptr;
    for (const auto& slot : store->ObjectCells())
        if (slot && !slot->Available && slot->Id == Id().pallet1) {
            covered = slot.get();
            break;
        }
    if (!covered) {
        FinishStep(S::S6_q3_waitPM1, 6, false);
        return;
    }
    if (!longIdle || !_view || _view->IsMergeFingerActive()) return;
    // Column and row offsets of the four side neighbours. For a covered pallet at column 3, row 4
    // they give (3,3), (3,5), (2,4) and (4,4), tried in that order.
    const int near[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& d : near) {
        FieldObjectCell* target = store->GetObject(covered->Collumn() + d[0], covered->Row() + d[1]).get();
        if (!target || !target->CanMergeIn()) continue;
        for (const auto& slot : store->ObjectCells())
            if (slot && slot.get() != target && slot->Id == target->Id && slot->Active && slot->CanMergeIn()) {
                _view->ShowMergeFinger(slot.get(), target);
                return;
            }
    }
}

// Up the pallet chain to "palletwithmaterials04", the highest pair first; one already on the field,
// or no pallet pair left to merge, ends the step.
void TutorialController::WaitForPalletMerge(bool longIdle) {
    if (Find(Id().pallet4)) {
        FinishStep(S::S6_q3_waitPM4, 6, false);
        return;
    }
    // Searched once per showing: a failed search stops the hint, so each tick would restart it.
    if (!_view || !longIdle || _view->IsMergeFingerActive()) return;
    // With two pallet1 and one pallet2 on the field, the first two searches fail and the pallet1
    // pair is shown. Merging it gives a second pallet2, OnMerge hides the finger, and the next
    // search finds the pallet2 pair.
    for (const std::string* id : {&Id().pallet3, &Id().pallet2, &Id().pallet1})
        if (_view->HintUpdateCells(*id)) {
            ShowMergeFingerForPassiveObjects();
            return;
        }
    _view->HideMergeFinger();
    FinishStep(S::S6_q3_waitPM4, 6, false);
}

void TutorialController::ShowMergeFingerForPassiveObjects() {
    if (_view) _view->ShowMergeFingerOnHintPair();
}

// The first object that can be sped up is remembered and gets the tip, and selecting it again
// repeats the finger. Choosing a different object afterwards, or no longer having the gems, ends
// the step without a report. With a price of 5, a player holding 7 gems sees the tip, while one
// holding 3 moves on to the backpack step.
void TutorialController::OnSelectObject(UIObjectCell* view) {
    if (!DefaultMode() || Step() != S::S10_speed_up) return;
    FieldObjectCell* cell = _view && view ? _view->ObjectOf(view) : nullptr;
    if (!cell) return;
    auto* wallet = ApplicationController::PlayerDataController_();
    const bool affordable = wallet && wallet->GemsCount() >= cell->SpeedUpPrice();
    const bool candidate = cell->CanSpeedUp() && !cell->IsChest();
    if (!_tempObject && candidate) {
        if (!affordable) {
            FinishStepWithoutEvent(S::S10_speed_up, true);
            return;
        }
        _tempObject = Share(cell);
    }
    if (!_tempObject || _tempObject.get() == cell) {
        // An object that can't be sped up neither shows the tip nor ends the step, so the player
        // may look at other things first.
        if (!candidate) return;
        if (affordable) {
            ShowSpeedUpTutor();
            return;
        }
    }
    FinishStepWithoutEvent(S::S10_speed_up, true);
}

void TutorialController::OnGeneratorEmpty(FieldObjectCell* cell) {
    if (!cell || !DefaultMode() || Step() != S::S10_speed_up) return;
    // Chests are left out although they may be speedable, as in OnSelectObject, because this step
    // teaches the price button on generators.
    if (!cell->CanSpeedUp() || cell->IsChest()) return;
    auto* wallet = ApplicationController::PlayerDataController_();
    if (!wallet || wallet->GemsCount() < cell->SpeedUpPrice()) {
        FinishStepWithoutEvent(S::S10_speed_up, true);
        return;
    }
    ShowSpeedUpTutor();
    // Remembered so that selecting this generator later repeats the finger, while selecting
    // another object ends the step.
    _tempObject = Share(cell);
}

void TutorialController::ShowSpeedUpTutor() {
    ShowStepLine("ShowNarrativeTutorial_Step10_01", 0);
    if (_view) _view->ShowClickOnControl(ETutorialControl::InfoPanelGemButton, true);
}

void TutorialController::ObjectInfoOnOpenChest(FieldObjectCell* cell) {
    if (!cell || !DefaultMode() || cell->InventoryItem() != EInventoryItem::CHEST || Step() != S::S9_open_chest)
        return;
    FinishStep(S::S9_open_chest, 9, false);
    // Said directly because FinishStep has already made the speed-up step current; ShowStepLine
    // would use up the one line that step is allowed.
    Say("ShowDogChest2Tutor");
    if (!_view) return;
    _view->HideUIClickFinger(true);
    _view->HideClickFinger(true);
    _view->HideMergeFinger();
}

void TutorialController::OnObjectActivate(FieldObjectCell* cell) {
    if (!cell || !DefaultMode()) return;
    const ETutorialStep step = Step();
    // The pallet may be uncovered while the last S5 generator step is still open. S6_q3_waitPM1 is
    // then marked done ahead of its turn and the check chooses S5_q3_gen4 again; when that ends,
    // the chain goes straight to S6_q3_waitPM4.
    if ((step == S::S6_q3_waitPM1 || step == S::S5_q3_gen4) && cell->Id == Id().pallet1) {
        if (step == S::S6_q3_waitPM1 && _view) _view->HideMergeFinger();  // the uncovering finger's work is done
        FinishStep(S::S6_q3_waitPM1, 6, false);
    }
}

void TutorialController::OnObjectFeeded(FieldObjectCell* /*cell*/) {
    if (DefaultMode() || Done(ETutorialStep::FeededGenFeed)) return;
    // Ends without a report. The flag counts for all event modes, since CheckEventTutorial stops
    // on it before it looks for a food house.
    FinishStepWithoutEvent(ETutorialStep::FeededGenFeed, false);
}

void TutorialController::OnObjectReloadFinish(FieldObjectCell* /*cell*/) {}  // Empty by design: no step waits for a reload.

// Shows the prompt but doesn't finish the step. Experience that still maps to level 1 does
// nothing, so this can be called on each change; the line plays once, while the finger is
// requested again each time.
void TutorialController::OnChangeExp(int exp) {
    if (!DefaultMode() || _tutorStep != S::S8_new_level) return;
    const GameConfigModel* bundle = GameDataController::GameConfigModel();
    if (!bundle || bundle->LevelsConfig().GetLevelByExp(exp) <= 1) return;
    ShowStepLine("ShowNarrativeTutorial_Step8_01", 0);
    _tutorStep = S::S8_new_level;
    if (_view) _view->ShowClickOnControl(ETutorialControl::TopBarExperience, true);
}

// A new level can coincide with the shop's opening condition, so the shop step is tried here
// without touching the main chain.
void TutorialController::OnNewLevel(int /*level*/) {
    if (DefaultMode()) CheckShopTutorial();
}

}  // namespace game
