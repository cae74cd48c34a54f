#pragma once
// The dialogue runner: the one way to show the game's story lines, hints and questions. Two generic
// operations (a line, a question) drive the dialogue overlay; 137 named members each play one row
// of NarrativeCatalogue and may chain into the next. The caller's callback runs exactly once: before
// the hide when the line does not wait, else after the speaker (and with a full hide the overlay)
// has gone. A dialogue asked for while another is open waits until that one has finished (its
// callback run, its hide done); one asked for from a dialogue's completion (a chain's next link, a
// caller's callback) starts at once. Without an overlay a line completes at once and a question
// answers NO, with a warning.
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "game/core/CreatedComponentSingleton.h"
#include "game/core/ELocalizationItem.h"
#include "game/locations/ENarrativeAnswer.h"
#include "game/locations/ENarrativeCharacter.h"
#include "game/locations/ENarrativeShowSide.h"
#include "game/locations/ENarrativeType.h"
#include "game/rewards/EChestStyle.h"

namespace game {

class INarrativeOverlay;

class NarrativeController : public CreatedComponentSingleton<NarrativeController> {
public:
    using Action = std::function<void()>;
    using AnswerAction = std::function<void(ENarrativeAnswer)>;

    // What is on screen now, for the dump and scripts.
    struct Current {
        std::string member;  // empty for a line asked for without a member
        ELocalizationItem key = ELocalizationItem::NONE;
        ENarrativeType type = ENarrativeType::DogNotification;
        ENarrativeCharacter speaker = ENarrativeCharacter::None;
        bool question = false;
    };

    void ShowLocationNarrative(ENarrativeType type, ENarrativeCharacter character, ELocalizationItem localizeKey,
                               int locationIndex, bool waitHideCharacter, bool fullHideCharacter, Action callback,
                               ENarrativeShowSide showSide);
    void ShowLocationNarrative(ENarrativeType type, ENarrativeCharacter character, ELocalizationItem localizeKey,
                               const std::string& text, int locationIndex, bool waitHideCharacter, bool fullHideCharacter,
                               Action callback, ENarrativeShowSide showSide);
    void ShowLocationQuestionNarrative(ENarrativeType type, ENarrativeCharacter character, ELocalizationItem localizeKey,
                                       int locationIndex, bool waitHideCharacter, bool fullHideCharacter,
                                       ELocalizationItem yesAnswer, ELocalizationItem noAnswer, AnswerAction callback,
                                       ENarrativeShowSide showSide);
    void ShowLocationQuestionNarrative(ENarrativeType type, ENarrativeCharacter character, ELocalizationItem localizeKey,
                                       const std::string& text, int locationIndex, bool waitHideCharacter,
                                       bool fullHideCharacter, ELocalizationItem yesAnswer, ELocalizationItem noAnswer,
                                       AnswerAction callback, ENarrativeShowSide showSide);
    // Hides the speaker (fading the backdrop out with `fadeOut`), closes the overlay (posting
    // Narrative_Disable with `sendEvent`), then runs `callback`. Asked for from outside a dialogue's
    // completion while a dialogue is open, it ends that dialogue: its callback does not run.
    void HideNarrativeCharacter(Action callback, bool sendEvent, bool fadeOut);

    // The chest hint: the text of "Narrative_Chest_<style>" with its named parameters taken from `data`.
    void ShowChestInfo(EChestStyle style, const std::map<std::string, std::string>& data, Action callback = {});
    void ShowSpecialParisLevelNoLevelsAvailable(int needCount, AnswerAction callback = {});

    // A member by name (the trigger table, scripts); false, with an error line, for an unknown
    // name, and `callback` then runs at once. An answer member called so drops its answer.
    bool Play(const std::string& member, Action callback = {});
    bool PlayAnswer(const std::string& member, AnswerAction callback = {});

    // A dialogue is open: a line or question on screen, or its hide still running.
    bool IsBusy() const { return _inFlight > 0; }
    const Current& CurrentDialogue() const { return _current; }
    size_t QueuedCount() const { return _queue.size(); }

    void OnWake() override;
    void OnDestroyed() override;
    // The overlay went away: what was open is dropped, and so is what waited.
    void OnOverlayGone();

    // The name of every member asked for, as it is asked (before it may wait for an open dialogue).
    static engine::Event<const std::string&>& OnShowRequested() { return Statics().OnShowRequested; }

    // The members, each playing its catalogue row.
    void ShowL1001Chef0(Action callback = {});
    void ShowL1001Chef12(Action callback = {});
    void ShowL1001Chef21(Action callback = {});
    void ShowL1001Chef33(Action callback = {});
    void ShowL1001Chef42(Action callback = {});
    void ShowSpecialParisLevelLocked(Action callback = {});
    void ShowSpecialLevelNoLives(Action callback = {});
    void Show_Special_Paris_Complete(Action callback = {});
    void Show_Special_Paris_Certificate_Needed(Action callback = {});
    void ShowSpecialParisLevelAvailableNew(AnswerAction callback = {});
    void ShowSpecialParisLevelAvailableFirst(AnswerAction callback = {});
    void Show_Special_Paris_LockedStoryMode(AnswerAction callback = {});
    void Show_L1002_Anna_0_0_1(Action callback = {});
    void Show_L1002_Josephine_0_0_1(Action callback = {});
    void Show_L1002_Anna_0_1_1(Action callback = {});
    void Show_L1002_Josephine_0_4_1(Action callback = {});
    void Show_L1002_Anna_4_3_1(Action callback = {});
    void Show_Special_Zoo_End(Action callback = {});
    void Show_Special_Zoo_Complete(Action callback = {});
    void Show_SpecialFood_Tutorial(Action callback = {});
    void Show_Special_Zoo_Activation(AnswerAction callback = {});
    void Show_Special_Zoo_ActivationQuestion(AnswerAction callback = {});
    void Show_Special_Clinic_End(Action callback = {});
    void Show_Special_Clinic_Complete(Action callback = {});
    void Show_Special_Timer_Tutorial(Action callback = {});
    void Show_Special_Clinic_Activation(AnswerAction callback = {});
    void Show_Special_Clinic_Activation2(AnswerAction callback = {});
    void Show_Special_Clinic_ActivationQuestion(AnswerAction callback = {});
    void ShownL10Anna0(Action callback = {});
    void ShowL10Anna1(Action callback = {});
    void ShownL10Gilroy1(Action callback = {});
    void ShownL10Anna2(Action callback = {});
    void ShowL10Gilroy2(Action callback = {});
    void ShowL10Anna3(Action callback = {});
    void ShowL10Sofia1(Action callback = {});
    void ShowL1Anna1(Action callback = {});
    void ShowL1Dog1(Action callback = {});
    void ShownL1Anna4(Action callback = {});
    void ShownL1Anna6(Action callback = {});
    void ShownL1Anna7(Action callback = {});
    void ShownL1Anna8(Action callback = {});
    void Shown_NarrativeL1Josephine1(Action callback = {});
    void Shown_NarrativeL1Anna5(Action callback = {});
    void Shown_NarrativeL1Josephine2(Action callback = {});
    void ShownL1Anna9(Action callback = {});
    void ShownL1Tom1(Action callback = {});
    void Shown_L1_Anna_10(Action callback = {});
    void ShownL2Tom1(Action callback = {});
    void ShownL2Anna1(Action callback = {});
    void ShownL2Tom2(Action callback = {});
    void ShownL2Tom3(Action callback = {});
    void ShownL2Anna2(Action callback = {});
    void Shown_L2Tom6(Action callback = {});
    void Shown_L2Tom4(Action callback = {});
    void Shown_L2Anna3(Action callback = {});
    void Shown_L2Tom5(Action callback = {});
    void Shown_L3_Tom_0_0_1(Action callback = {});
    void Shown_L3_Jane_0_0_1(Action callback = {});
    void Shown_L3_Anna_0_0_1(Action callback = {});
    void Shown_L3_Anna_3_1_1(Action callback = {});
    void Shown_L3_Jane_4_3_1(Action callback = {});
    void Shown_L3_Tom_4_3_1(Action callback = {});
    void ShownL3Anna2(Action callback = {});
    void ShownL3Jane1(Action callback = {});
    void ShownL3Tom1(Action callback = {});
    void ShownL4Anna1(Action callback = {});
    void ShownL4Anna2(Action callback = {});
    void ShownL4Anna3(Action callback = {});
    void ShownL4Jane1(Action callback = {});
    void ShownL4Jane2(Action callback = {});
    void ShownL4Tom1(Action callback = {});
    void ShownL4Tom2(Action callback = {});
    void Shown_L5_Anna_1_4_1(Action callback = {});
    void Shown_L5_Jane_4_4_1(Action callback = {});
    void ShownL5Anna1(Action callback = {});
    void ShownL5Anna2(Action callback = {});
    void ShownL5Jane1(Action callback = {});
    void ShownL5Jane2(Action callback = {});
    void ShownL5Tom1(Action callback = {});
    void ShownL5Tom2(Action callback = {});
    void Shown_L6_Anna_3_2_1(Action callback = {});
    void Shown_L6_Josephine_3_2_1(Action callback = {});
    void Shown_L6_Anna_3_2_2(Action callback = {});
    void Shown_L6_Josephine_3_2_2(Action callback = {});
    void ShownL6Anna0(Action callback = {});
    void ShownL6Anna1(Action callback = {});
    void ShownL6Anna2(Action callback = {});
    void ShownL6Anna3(Action callback = {});
    void ShownL6Anna4(Action callback = {});
    void ShownL6Anna5(Action callback = {});
    void ShownL7Anna0(Action callback = {});
    void ShownL7Anna1(Action callback = {});
    void ShownL7Anna2(Action callback = {});
    void ShownL7Andres1(Action callback = {});
    void ShownL7Andres2(Action callback = {});
    void ShownL7Andres3(Action callback = {});
    void ShownL7Jim1(Action callback = {});
    void ShownL7Batty1(Action callback = {});
    void ShownL7Anna3(Action callback = {});
    void ShownL7AJim2(Action callback = {});
    void ShownL7Anna4(Action callback = {});
    void ShownL7Jim3(Action callback = {});
    void ShownL8Jim0(Action callback = {});
    void ShownL8Anna1(Action callback = {});
    void ShownL8Jim1(Action callback = {});
    void ShowL8Anna2(Action callback = {});
    void ShowL8Anna3(Action callback = {});
    void ShowL8Jim2(Action callback = {});
    void ShowL8Jim3(Action callback = {});
    void ShowL8Jim4(Action callback = {});
    void ShowDogPrizeTutor(Action callback = {});
    void ShowDogGenTutor(Action callback = {});
    void ShowDogChest1Tutor(Action callback = {});
    void ShowDogChest2Tutor(Action callback = {});
    void ShowNarrativeTutorial_Step2_01(Action callback = {});
    void ShowNarrativeTutorial_Step2_02(Action callback = {});
    void ShowNarrativeTutorial_Step2_03(Action callback = {});
    void ShowNarrativeTutorial_Step3_01(Action callback = {});
    void ShowNarrativeTutorial_Step4_01(Action callback = {});
    void ShowNarrativeTutorial_Step4_02(Action callback = {});
    void ShowNarrativeTutorial_Step5_01(Action callback = {});
    void ShowNarrativeTutorial_Step6_01(Action callback = {});
    void ShowNarrativeTutorial_Step7_01(Action callback = {});
    void ShowNarrativeTutorial_Step8_01(Action callback = {});
    void ShowNarrativeTutorial_Step10_01(Action callback = {});
    void ShowNarrativeTutorial_Step11_01(Action callback = {});
    void ShowNarrativeTutorialShop1(Action callback = {});
    void ShowNarrativeTutorialShop2(Action callback = {});
    void ShowNarrativeTutorialFeededGen(Action callback = {});
    void ShowNarrativeTutorialEventScreen(Action callback = {});
    void ShowNotificationRequest(AnswerAction callback = {});
    void Show_Leaderboard_Enable(AnswerAction callback = {});
    void Show_Leaderboard_FirstScores(Action callback = {});
    void Show_Leaderboard_SecondInfo(Action callback = {});
    void Show_Leaderboard_NotAvailable(Action callback = {});

private:
    struct Request {
        Current what;
        std::string text;
        int locationIndex = 0;
        bool wait = true;
        bool fullHide = true;
        ENarrativeShowSide side = ENarrativeShowSide::FROM_LEFT;
        ELocalizationItem yesAnswer = ELocalizationItem::NONE;
        ELocalizationItem noAnswer = ELocalizationItem::NONE;
        Action callback;
        AnswerAction answerCallback;
    };

    static Request LocationRequest(ENarrativeType type, ENarrativeCharacter character, ELocalizationItem localizeKey,
                                   const std::string& text, int locationIndex, bool waitHideCharacter,
                                   bool fullHideCharacter, ENarrativeShowSide showSide, bool question);
    void Submit(Request request);
    void StartLine(Request request);
    void StartQuestion(Request request);
    void LineDone(Request request);
    void QuestionDone(Request request, ENarrativeAnswer answer);
    void Hide(Action then, bool sendEvent, bool fadeOut);
    // Runs a callback as a completion: what it asks for starts at once.
    void RunCompletion(const Action& callback);
    void Finish(unsigned generation);
    void PumpQueue();
    Request FromEntry(const std::string& member) const;
    std::string TextOf(ELocalizationItem key);
    INarrativeOverlay* Overlay(const char* operation) const;
    bool InCompletion() const { return _completionDepth > 0; }

    struct StaticState {
        engine::Event<const std::string&> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }

    int _inFlight = 0;
    int _completionDepth = 0;
    // Raised when an open dialogue is dropped, so its late completions do nothing.
    unsigned _generation = 1;
    Current _current;
    std::deque<Action> _queue;
    std::set<std::string> _missingReported;
};

}  // namespace game
