/*
 * Shows scripted dialogue on the overlay and runs the chains of the catalogue. A named member
 * turns its row into a Request, Submit starts or queues it, and the overlay's reply comes back
 * through LineDone or QuestionDone, which hide the speaker, run the caller's callback and call
 * Finish. _inFlight counts the requests still open, _completionDepth marks that a callback is
 * running, and _generation makes replies from before a reset do nothing. Without an overlay the
 * same path runs straight through, so the callbacks still come.
 */
#include "game/locations/NarrativeController.h"

#include <utility>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "game/core/ELocalizationGroup.h"
#include "game/core/LocalizationManager.h"
#include "game/locations/INarrativeOverlay.h"
#include "game/locations/NarrativeCatalogue.h"

namespace game {

namespace {

// Counts a completion on the stack, also when its callback throws.
struct CompletionScope {
    // A reference to the controller's own counter, so nested callbacks add up: a callback that
    // runs another one inside it gives depth 2, and the count is back at 0 only when the outer one
    // returns.
    int& depth;
    explicit CompletionScope(int& d) : depth(d) { ++depth; }
    ~CompletionScope() { --depth; }
};

}  // namespace

void NarrativeController::OnWake() {
    // The overlay starts closed, without an event; the base's wake is not asked (the slot is the
    // creator's).
    if (INarrativeOverlay* overlay = Overlay("OnWake")) overlay->HideNarrativeUI(false);
}

void NarrativeController::OnDestroyed() { CreatedComponentSingleton::OnDestroyed(); }

// Drops everything that hangs on the lost overlay. The callbacks of the open and the waiting
// requests are not run; a reply that still arrives carries the old generation and is ignored.
void NarrativeController::OnOverlayGone() {
    // Logged before the reset below, which clears the member name and the queue that the message
    // reports.
    if (_inFlight > 0 || !_queue.empty())
        engine::Log::Warning("NarrativeController -> OnOverlayGone -> dropped '{0}' and {1} waiting", _current.member,
                             _queue.size());
    // Raising the generation is what disarms the closures already handed out: each one compares
    // the number it captured with this one before it touches the controller.
    ++_generation;
    _inFlight = 0;
    _queue.clear();
    _current = {};
}

// Looks the current overlay up anew for each operation, because it can go away between a show and
// its hide. A null result is logged here with the operation's name, and the caller must still
// finish its request without an overlay.
INarrativeOverlay* NarrativeController::Overlay(const char* operation) const {
    INarrativeOverlay* overlay = INarrativeOverlay::Current();
    if (!overlay) engine::Log::Warning("NarrativeController -> {0} -> no dialogue overlay", operation);
    return overlay;
}

// The enum member's name serves as the localization term. A lookup that gives the term itself back
// counts as missing; the name is still returned, so the panel then shows the term instead of an
// empty bubble.
std::string NarrativeController::TextOf(ELocalizationItem key) {
    const std::string name = engine::EnumToString(key);
    std::string text = LocalizationManager::GetLocalization(name, ELocalizationGroup::Narrative);
    // The insert runs only for a missing text, and its second is true only the first time, so a
    // name is reported once however often its line is shown.
    if (text == name && _missingReported.insert(name).second)
        engine::Log::Warning("NarrativeController -> no text for '{0}'",
                             LocalizationManager::GetTermWithGroup(name, ELocalizationGroup::Narrative));
    return text;
}

// Collects what lines and questions have in common; the caller adds the callback and, for a
// question, the two answers. The question flag decides later which start method Submit picks.
NarrativeController::Request NarrativeController::LocationRequest(ENarrativeType type, ENarrativeCharacter character,
                                                                  ELocalizationItem localizeKey, const std::string& text,
                                                                  int locationIndex, bool waitHideCharacter,
                                                                  bool fullHideCharacter, ENarrativeShowSide showSide,
                                                                  bool question) {
    Request request;
    // The member name stays empty because these requests do not come from a catalogue row, so the
    // logs show '' for them. The key stands before the type here, unlike in the parameter list.
    request.what = {std::string(), localizeKey, type, character, question};
    request.text = text;
    request.locationIndex = locationIndex;
    request.wait = waitHideCharacter;
    request.fullHide = fullHideCharacter;
    request.side = showSide;
    return request;
}

// Resolves the text from the key and hands over to the overload below. A caller with a text that
// is already formatted uses that overload directly; the key then only identifies the line. Neither
// overload raises OnShowRequested, which belongs to the named members.
void NarrativeController::ShowLocationNarrative(ENarrativeType type, ENarrativeCharacter character,
                                                ELocalizationItem localizeKey, int locationIndex, bool waitHideCharacter,
                                                bool fullHideCharacter, Action callback, ENarrativeShowSide showSide) {
    ShowLocationNarrative(type, character, localizeKey, TextOf(localizeKey), locationIndex, waitHideCharacter,
                          fullHideCharacter, std::move(callback), showSide);
}

void NarrativeController::ShowLocationNarrative(ENarrativeType type, ENarrativeCharacter character,
                                                ELocalizationItem localizeKey, const std::string& text, int locationIndex,
                                                bool waitHideCharacter, bool fullHideCharacter, Action callback,
                                                ENarrativeShowSide showSide) {
    Request request = LocationRequest(type, character, localizeKey, text, locationIndex, waitHideCharacter,
                                      fullHideCharacter, showSide, false);
    request.callback = std::move(callback);
    Submit(std::move(request));
}

// The question counterpart of the line operation: the text comes from the key, and the callback
// receives the answer instead of a plain end.
void NarrativeController::ShowLocationQuestionNarrative(ENarrativeType type, ENarrativeCharacter character,
                                                        ELocalizationItem localizeKey, int locationIndex,
                                                        bool waitHideCharacter, bool fullHideCharacter,
                                                        ELocalizationItem yesAnswer, ELocalizationItem noAnswer,
                                                        AnswerAction callback, ENarrativeShowSide showSide) {
    ShowLocationQuestionNarrative(type, character, localizeKey, TextOf(localizeKey), locationIndex, waitHideCharacter,
                                  fullHideCharacter, yesAnswer, noAnswer, std::move(callback), showSide);
}

void NarrativeController::ShowLocationQuestionNarrative(ENarrativeType type, ENarrativeCharacter character,
                                                        ELocalizationItem localizeKey, const std::string& text,
                                                        int locationIndex, bool waitHideCharacter, bool fullHideCharacter,
                                                        ELocalizationItem yesAnswer, ELocalizationItem noAnswer,
                                                        AnswerAction callback, ENarrativeShowSide showSide) {
    Request request = LocationRequest(type, character, localizeKey, text, locationIndex, waitHideCharacter,
                                      fullHideCharacter, showSide, true);
    request.yesAnswer = yesAnswer;
    request.noAnswer = noAnswer;
    // Only answerCallback is set for a question and only callback for a line; QuestionDone and
    // LineDone each read just their own one.
    request.answerCallback = std::move(callback);
    Submit(std::move(request));
}

// The single gate for lines and questions. A request from outside waits while another is open. A
// request made inside a completion callback starts at once, because it continues the open
// conversation: with A open and X waiting, a B submitted by A's callback runs before X.
void NarrativeController::Submit(Request request) {
    if (IsBusy() && !InCompletion()) {
        // A line that replaced the open one would drop its tap, and with it the open one's callback.
        engine::Log::Info("NarrativeController -> waits -> '{0}' after '{1}'", request.what.member, _current.member);
        engine::Ref<NarrativeController> self(this);
        // The entry holds its own copy of the request, callbacks included, and goes through Submit
        // again when its turn comes, so it is checked anew and may have to wait once more.
        _queue.push_back([self, request] {
            if (auto* runner = self.get()) runner->Submit(request);
        });
        return;
    }
    if (request.what.question)
        StartQuestion(std::move(request));
    else
        StartLine(std::move(request));
}

// Opens one line and binds its end to LineDone. The count goes up before anything is shown,
// because without an overlay the end comes within this very call and Finish takes the count down
// again.
void NarrativeController::StartLine(Request request) {
    ++_inFlight;
    _current = request.what;
    engine::Log::Info("NarrativeController -> ShowLocationNarrative -> member = '{0}' key = '{1}'", request.what.member,
                      engine::EnumToString(request.what.key));
    const unsigned generation = _generation;
    engine::Ref<NarrativeController> self(this);
    // The closure keeps a copy of the request, since this call has returned long before the player
    // taps. LineDone gets a further copy and may move the callback out of it.
    auto done = [self, generation, request] {
        auto* runner = self.get();
        // A reply from before HideNarrativeCharacter or OnOverlayGone is dropped here. For
        // example, a line opened at generation 4 does nothing when its tap comes at generation 5.
        if (runner && generation == runner->_generation) runner->LineDone(request);
    };
    INarrativeOverlay* overlay = Overlay("ShowLocationNarrative");
    // With nowhere to show the line it counts as read at once, so a chain or a tutorial that waits
    // for the callback goes on instead of hanging.
    if (!overlay) {
        done();
        return;
    }
    overlay->ShowLocationNarrative(request.what.type, request.what.speaker, request.what.key, request.text,
                                   request.locationIndex, done, true, request.side);
}

// Works like StartLine, but the overlay reports an answer, which is passed on to QuestionDone
// together with the request.
void NarrativeController::StartQuestion(Request request) {
    ++_inFlight;
    _current = request.what;
    engine::Log::Info("NarrativeController -> ShowLocationQuestionNarrative -> member = '{0}' key = '{1}'",
                      request.what.member, engine::EnumToString(request.what.key));
    const unsigned generation = _generation;
    engine::Ref<NarrativeController> self(this);
    auto answered = [self, generation, request](ENarrativeAnswer answer) {
        auto* runner = self.get();
        if (runner && generation == runner->_generation) runner->QuestionDone(request, answer);
    };
    INarrativeOverlay* overlay = Overlay("ShowLocationQuestionNarrative");
    if (!overlay) {
        // A question nobody could see is answered NO, so a QuestionChain does not go on with its
        // next member without consent.
        answered(ENarrativeAnswer::NO);
        return;
    }
    overlay->ShowQuestionLocationNarrative(request.what.type, request.what.speaker, request.what.key, request.text,
                                           request.locationIndex, request.yesAnswer, request.noAnswer, answered, true,
                                           request.side);
}

// Ends a line after the tap. The request's wait flag sets the order: with it, the speaker is
// hidden first and the callback runs afterwards; without it, the callback runs first and the hide
// follows. In both cases Finish comes last and the callback runs once.
void NarrativeController::LineDone(Request request) {
    Action held = std::move(request.callback);
    if (!request.wait) {
        Action now = std::move(held);
        // A moved-from callable is not guaranteed to be empty, so it is cleared explicitly;
        // otherwise the closure below might run the callback a second time.
        held = {};
        RunCompletion(now);
    }
    const unsigned generation = _generation;
    engine::Ref<NarrativeController> self(this);
    // Runs when the hide is over, which may be many frames later, so it checks again that the
    // controller is alive and that no reset has come in between.
    Action after = [self, generation, held] {
        auto* runner = self.get();
        if (!runner || generation != runner->_generation) return;
        runner->RunCompletion(held);
        // Must follow the callback. If the callback starts the next line, the count rises from 1
        // to 2 and falls back to 1 here, so waiting requests stay behind the chain. Finishing
        // first would let the queue start in between.
        runner->Finish(generation);
    };
    // A full hide closes the whole dialogue with an event and a fade. Otherwise only the speaker
    // goes and the dialogue stays open for a following line.
    if (request.fullHide) {
        Hide(std::move(after), true, true);
    } else if (INarrativeOverlay* overlay = Overlay("LineDone")) {
        overlay->HideCurrentCharacter(false, std::move(after));
    } else {
        after();
    }
}

// The counterpart of LineDone for questions, with the same order of callback, hide and Finish. The
// answer is kept in the closure, so a callback that waits for the hide still receives what the
// player chose.
void NarrativeController::QuestionDone(Request request, ENarrativeAnswer answer) {
    AnswerAction held = std::move(request.answerCallback);
    if (!request.wait) {
        AnswerAction now = std::move(held);
        held = {};
        // The test is needed because the wrapping lambda itself is never empty: RunCompletion
        // would accept it and then call an empty callback. Capturing by reference works since
        // RunCompletion calls it before returning.
        if (now) RunCompletion([&now, answer] { now(answer); });
    }
    const unsigned generation = _generation;
    engine::Ref<NarrativeController> self(this);
    Action after = [self, generation, held, answer] {
        auto* runner = self.get();
        if (!runner || generation != runner->_generation) return;
        // The same test as above, for the callback that was held back until the speaker is gone.
        if (held) runner->RunCompletion([&held, answer] { held(answer); });
        runner->Finish(generation);
    };
    if (request.fullHide) {
        Hide(std::move(after), true, true);
    } else if (INarrativeOverlay* overlay = Overlay("QuestionDone")) {
        overlay->HideCurrentCharacter(false, std::move(after));
    } else {
        after();
    }
}

// Closes in two steps: the speaker leaves first, and only when that has ended is the dialogue
// itself closed and the continuation run. Without an overlay there is nothing to close and the
// continuation runs at once. The continuation is called without a test, so it must not be empty.
void NarrativeController::Hide(Action then, bool sendEvent, bool fadeOut) {
    INarrativeOverlay* overlay = Overlay("HideNarrativeCharacter");
    if (!overlay) {
        then();
        return;
    }
    overlay->HideCurrentCharacter(fadeOut, [then, sendEvent] {
        // Asked for again, because the overlay may have gone while the speaker was leaving. The
        // continuation runs either way.
        if (INarrativeOverlay* o = INarrativeOverlay::Current()) o->HideNarrativeUI(sendEvent);
        then();
    });
}

// Closes the dialogue on request, and the hide itself then counts as an open request until it
// ends. Called from outside, it cuts off the open line or question, whose held callback is lost.
// Called from a completion callback, it belongs to the running chain and cuts off nothing.
void NarrativeController::HideNarrativeCharacter(Action callback, bool sendEvent, bool fadeOut) {
    if (IsBusy() && !InCompletion()) {
        engine::Log::Info("NarrativeController -> HideNarrativeCharacter -> ends '{0}'", _current.member);
        // For one open line at generation 4, this gives generation 5 and a count of 0; the hide
        // below then makes it 1. The old line's closures still hold 4 and can neither run their
        // callback nor lower the new count.
        ++_generation;
        _inFlight = 0;
        // Removes the ended line's tap handler, so that a tap during the hide is not taken as its
        // end. The queue is left alone: its requests start after this hide.
        if (INarrativeOverlay* overlay = INarrativeOverlay::Current()) overlay->DropTapAction();
    }
    // Holds back other requests while the dialogue closes; a line started during the hide would be
    // closed along with it.
    ++_inFlight;
    const unsigned generation = _generation;
    engine::Ref<NarrativeController> self(this);
    Hide(
        [self, generation, callback] {
            auto* runner = self.get();
            if (!runner || generation != runner->_generation) return;
            runner->RunCompletion(callback);
            runner->Finish(generation);
        },
        sendEvent, fadeOut);
}

// Runs a callback with the completion depth raised, which is how Submit and HideNarrativeCharacter
// recognise a call made from inside it. An empty callback is skipped, so callers may pass one
// without a test.
void NarrativeController::RunCompletion(const Action& callback) {
    if (!callback) return;
    CompletionScope scope(_completionDepth);
    callback();
}

// Closes one request. Only the last open one clears the current member and lets the queue move:
// when a callback has started a follow-up, the count is still above 0 here and the follow-up's own
// Finish does the rest.
void NarrativeController::Finish(unsigned generation) {
    // The callback that ran just before may itself have caused a reset; the count then no longer
    // includes this request.
    if (generation != _generation) return;
    if (--_inFlight > 0) return;
    _inFlight = 0;
    _current = {};
    PumpQueue();
}

// Starts waiting requests in the order they came. Usually one start makes the controller busy and
// ends the loop, so with B and C waiting, C stays until B has finished. If a request ends within
// its own start, the loop takes the next one.
void NarrativeController::PumpQueue() {
    while (!IsBusy() && !_queue.empty()) {
        // Taken out of the queue before it runs, because running it can add to the queue or clear
        // it, and the closure must survive that.
        Action next = std::move(_queue.front());
        _queue.pop_front();
        next();
    }
}

// Copies a catalogue row into a request. The text and the callbacks are not part of the row and
// remain for the caller to fill in. An unknown member gives a default request, so callers that
// take free names check the row themselves first.
NarrativeController::Request NarrativeController::FromEntry(const std::string& member) const {
    const NarrativeCatalogue::Entry* entry = NarrativeCatalogue::Find(member);
    Request request;
    if (!entry) return request;
    request.what = {member, entry->key, entry->type, entry->speaker, entry->IsQuestion()};
    request.locationIndex = entry->locationIndex;
    request.wait = entry->wait;
    request.fullHide = entry->fullHide;
    request.side = entry->side;
    request.yesAnswer = entry->yesAnswer;
    request.noAnswer = entry->noAnswer;
    return request;
}

// The row supplies speaker, place and hide flags, but the text depends on the chest: its term is
// the fixed prefix followed by the name of the style, and the data fills the placeholders in it.
void NarrativeController::ShowChestInfo(EChestStyle style, const std::map<std::string, std::string>& data,
                                        Action callback) {
    Statics().OnShowRequested.Invoke("ShowChestInfo");
    const std::string key = "Narrative_Chest_" + engine::EnumToString(style);
    std::string text = LocalizationManager::GetLocalization(key, ELocalizationGroup::Narrative, data);
    // Shares the reported set with TextOf, so a missing chest text is also logged once per term.
    if (text == key && _missingReported.insert(key).second)
        engine::Log::Warning("NarrativeController -> no text for '{0}'",
                             LocalizationManager::GetTermWithGroup(key, ELocalizationGroup::Narrative));
    Request request = FromEntry("ShowChestInfo");
    request.text = std::move(text);
    request.callback = std::move(callback);
    Submit(std::move(request));
}

// Has its own body because its text contains a number, which Play and PlayAnswer cannot receive. A
// needCount of 3 is passed as the text "3" for COUNT.
void NarrativeController::ShowSpecialParisLevelNoLevelsAvailable(int needCount, AnswerAction callback) {
    Statics().OnShowRequested.Invoke("ShowSpecialParisLevelNoLevelsAvailable");
    Request request = FromEntry("ShowSpecialParisLevelNoLevelsAvailable");
    const std::string name = engine::EnumToString(request.what.key);
    TextOf(request.what.key);  // reports a missing text once
    request.text = LocalizationManager::GetLocalization(name, ELocalizationGroup::Narrative,
                                                        {{"COUNT", std::to_string(needCount)}});
    request.answerCallback = std::move(callback);
    Submit(std::move(request));
}

// Plays a member and everything its row chains to, and runs the callback once the chain ends.
// Answers are not reported to the caller. The result only tells whether the member is known: true
// is returned even if the request still waits in the queue.
bool NarrativeController::Play(const std::string& member, Action callback) {
    const NarrativeCatalogue::Entry* entry = NarrativeCatalogue::Find(member);
    if (!entry) {
        engine::Log::Error("NarrativeController -> Play -> unknown member '{0}'", member);
        // An unknown name must not stall the caller's sequence, so its callback runs immediately,
        // before any open line has ended.
        if (callback) callback();
        return false;
    }
    // The two members with arguments of their own are sent to their methods with fixed values: a
    // GOLD chest without data, and a count of 0. They leave before the event below, because those
    // methods raise it themselves.
    if (member == "ShowChestInfo") {
        ShowChestInfo(EChestStyle::GOLD, {}, std::move(callback));
        return true;
    }
    if (member == "ShowSpecialParisLevelNoLevelsAvailable") {
        ShowSpecialParisLevelNoLevelsAvailable(0, [callback](ENarrativeAnswer) {
            if (callback) callback();
        });
        return true;
    }
    // Raised when the member is asked for, not when it appears, so it also comes for a request
    // that then has to wait. In a chain it comes for each member, as every link passes through
    // here or through PlayAnswer.
    Statics().OnShowRequested.Invoke(member);
    Request request = FromEntry(member);
    request.text = TextOf(entry->key);
    engine::Ref<NarrativeController> self(this);
    // Copied into a string so that the closures below own the name; an empty one marks the end of
    // the chain.
    const std::string next = entry->HasThen() ? entry->then : "";
    switch (entry->kind) {
        case NarrativeCatalogue::Kind::Line:
            if (next.empty()) {
                request.callback = std::move(callback);
            } else {
                // Hands the caller's callback down the chain. If X goes on with Y and Y has no
                // successor, Play(X, cb) gives X a closure that calls Play(Y, cb), and only Y gets
                // cb itself, so cb runs once, after Y.
                request.callback = [self, next, callback] {
                    if (auto* runner = self.get())
                        runner->Play(next, callback);
                    else if (callback)
                        callback();
                };
            }
            break;
        case NarrativeCatalogue::Kind::LineToQuestion:
            request.callback = [self, next, callback] {
                // The caller of Play takes no answer, so the question's YES and NO are both turned
                // into the plain callback.
                AnswerAction answered = [callback](ENarrativeAnswer) {
                    if (callback) callback();
                };
                if (auto* runner = self.get()) runner->PlayAnswer(next, answered);
            };
            break;
        case NarrativeCatalogue::Kind::Question:
            // Either answer simply ends the member here; a caller that needs to know which one
            // uses PlayAnswer.
            request.answerCallback = [callback](ENarrativeAnswer) {
                if (callback) callback();
            };
            break;
        case NarrativeCatalogue::Kind::QuestionChain:
            // YES passes the callback on to the next member; NO passes it to the closing hide.
            // This runs inside the question's completion, so both start at once, ahead of waiting
            // requests, and the hide does not cut off the question it came from.
            request.answerCallback = [self, next, callback](ENarrativeAnswer answer) {
                auto* runner = self.get();
                if (!runner) return;
                if (answer == ENarrativeAnswer::YES)
                    runner->Play(next, callback);
                else
                    runner->HideNarrativeCharacter(callback, true, true);
            };
            break;
    }
    Submit(std::move(request));
    return true;
}

// Like Play, but for callers that need the answer. Whatever path is taken for a known or unknown
// name, the callback receives a definite value: the player's choice from the question, or NO where
// there is none to give.
bool NarrativeController::PlayAnswer(const std::string& member, AnswerAction callback) {
    const NarrativeCatalogue::Entry* entry = NarrativeCatalogue::Find(member);
    if (!entry) {
        engine::Log::Error("NarrativeController -> PlayAnswer -> unknown member '{0}'", member);
        // The same default as for a missing overlay: the caller must not act on a consent that was
        // never given.
        if (callback) callback(ENarrativeAnswer::NO);
        return false;
    }
    // Tested before the row's kind, because this member needs its number even when no caller
    // supplies one; 0 is used.
    if (member == "ShowSpecialParisLevelNoLevelsAvailable") {
        ShowSpecialParisLevelNoLevelsAvailable(0, std::move(callback));
        return true;
    }
    // A plain line and a QuestionChain both go through Play. For the latter the caller gets NO
    // even after a YES, since the YES has already been used to go on with the chain. Play raises
    // the event for them, which is why it is raised here only further down.
    if (entry->kind != NarrativeCatalogue::Kind::Question && entry->kind != NarrativeCatalogue::Kind::LineToQuestion) {
        // A member that answers nothing: its end counts as NO.
        return Play(member, [callback] {
            if (callback) callback(ENarrativeAnswer::NO);
        });
    }
    Statics().OnShowRequested.Invoke(member);
    Request request = FromEntry(member);
    request.text = TextOf(entry->key);
    if (entry->kind == NarrativeCatalogue::Kind::Question) {
        request.answerCallback = std::move(callback);
    } else {
        engine::Ref<NarrativeController> self(this);
        // A LineToQuestion row has to name its question: a string cannot be built from a null
        // pointer, and an empty name would end as an unknown member with the answer NO.
        const std::string next = entry->then;
        // The line itself yields no answer; its end asks the question, and the caller's callback
        // travels on to that one. If the question's row is again a LineToQuestion, the same step
        // repeats.
        request.callback = [self, next, callback] {
            if (auto* runner = self.get()) runner->PlayAnswer(next, callback);
        };
    }
    Submit(std::move(request));
    return true;
}

// From here on each method passes its own name as the key of its catalogue row, so a method and
// its row must be renamed together. A name without a row still compiles; it shows nothing, logs an
// error and runs the callback at once. The result of Play is not passed on.
void NarrativeController::ShowL1001Chef0(Action callback) { Play("ShowL1001Chef0", std::move(callback)); }
void NarrativeController::ShowL1001Chef12(Action callback) { Play("ShowL1001Chef12", std::move(callback)); }
void NarrativeController::ShowL1001Chef21(Action callback) { Play("ShowL1001Chef21", std::move(callback)); }
void NarrativeController::ShowL1001Chef33(Action callback) { Play("ShowL1001Chef33", std::move(callback)); }
void NarrativeController::ShowL1001Chef42(Action callback) { Play("ShowL1001Chef42", std::move(callback)); }
void NarrativeController::ShowSpecialParisLevelLocked(Action callback) { Play("ShowSpecialParisLevelLocked", std::move(callback)); }
void NarrativeController::ShowSpecialLevelNoLives(Action callback) { Play("ShowSpecialLevelNoLives", std::move(callback)); }
void NarrativeController::Show_Special_Paris_Complete(Action callback) { Play("Show_Special_Paris_Complete", std::move(callback)); }
void NarrativeController::Show_Special_Paris_Certificate_Needed(Action callback) { Play("Show_Special_Paris_Certificate_Needed", std::move(callback)); }
// Methods with an AnswerAction go through PlayAnswer, the ones with a plain Action through Play.
// Changing a row's kind does not change the signature: a row turned from a question into a line
// would still compile here and answer NO every time.
void NarrativeController::ShowSpecialParisLevelAvailableNew(AnswerAction callback) { PlayAnswer("ShowSpecialParisLevelAvailableNew", std::move(callback)); }
void NarrativeController::ShowSpecialParisLevelAvailableFirst(AnswerAction callback) { PlayAnswer("ShowSpecialParisLevelAvailableFirst", std::move(callback)); }
void NarrativeController::Show_Special_Paris_LockedStoryMode(AnswerAction callback) { PlayAnswer("Show_Special_Paris_LockedStoryMode", std::move(callback)); }
void NarrativeController::Show_L1002_Anna_0_0_1(Action callback) { Play("Show_L1002_Anna_0_0_1", std::move(callback)); }
void NarrativeController::Show_L1002_Josephine_0_0_1(Action callback) { Play("Show_L1002_Josephine_0_0_1", std::move(callback)); }
void NarrativeController::Show_L1002_Anna_0_1_1(Action callback) { Play("Show_L1002_Anna_0_1_1", std::move(callback)); }
void NarrativeController::Show_L1002_Josephine_0_4_1(Action callback) { Play("Show_L1002_Josephine_0_4_1", std::move(callback)); }
void NarrativeController::Show_L1002_Anna_4_3_1(Action callback) { Play("Show_L1002_Anna_4_3_1", std::move(callback)); }
void NarrativeController::Show_Special_Zoo_End(Action callback) { Play("Show_Special_Zoo_End", std::move(callback)); }
void NarrativeController::Show_Special_Zoo_Complete(Action callback) { Play("Show_Special_Zoo_Complete", std::move(callback)); }
void NarrativeController::Show_SpecialFood_Tutorial(Action callback) { Play("Show_SpecialFood_Tutorial", std::move(callback)); }
// An answer method may show a line before its question; the row's kind decides, and the callback
// comes only with the answer to the question.
void NarrativeController::Show_Special_Zoo_Activation(AnswerAction callback) { PlayAnswer("Show_Special_Zoo_Activation", std::move(callback)); }
void NarrativeController::Show_Special_Zoo_ActivationQuestion(AnswerAction callback) { PlayAnswer("Show_Special_Zoo_ActivationQuestion", std::move(callback)); }
void NarrativeController::Show_Special_Clinic_End(Action callback) { Play("Show_Special_Clinic_End", std::move(callback)); }
void NarrativeController::Show_Special_Clinic_Complete(Action callback) { Play("Show_Special_Clinic_Complete", std::move(callback)); }
void NarrativeController::Show_Special_Timer_Tutorial(Action callback) { Play("Show_Special_Timer_Tutorial", std::move(callback)); }
void NarrativeController::Show_Special_Clinic_Activation(AnswerAction callback) { PlayAnswer("Show_Special_Clinic_Activation", std::move(callback)); }
// A member can be started directly through its method or reached as the successor of another row.
// Both ways look it up by name, so it behaves the same and raises its own event either way.
void NarrativeController::Show_Special_Clinic_Activation2(AnswerAction callback) { PlayAnswer("Show_Special_Clinic_Activation2", std::move(callback)); }
void NarrativeController::Show_Special_Clinic_ActivationQuestion(AnswerAction callback) { PlayAnswer("Show_Special_Clinic_ActivationQuestion", std::move(callback)); }
// The spelling of the prefix varies between Show, Shown and their forms with an underscore. It is
// part of the key, so it has to be kept as it stands.
void NarrativeController::ShownL10Anna0(Action callback) { Play("ShownL10Anna0", std::move(callback)); }
void NarrativeController::ShowL10Anna1(Action callback) { Play("ShowL10Anna1", std::move(callback)); }
void NarrativeController::ShownL10Gilroy1(Action callback) { Play("ShownL10Gilroy1", std::move(callback)); }
void NarrativeController::ShownL10Anna2(Action callback) { Play("ShownL10Anna2", std::move(callback)); }
void NarrativeController::ShowL10Gilroy2(Action callback) { Play("ShowL10Gilroy2", std::move(callback)); }
void NarrativeController::ShowL10Anna3(Action callback) { Play("ShowL10Anna3", std::move(callback)); }
void NarrativeController::ShowL10Sofia1(Action callback) { Play("ShowL10Sofia1", std::move(callback)); }
void NarrativeController::ShowL1Anna1(Action callback) { Play("ShowL1Anna1", std::move(callback)); }
void NarrativeController::ShowL1Dog1(Action callback) { Play("ShowL1Dog1", std::move(callback)); }
void NarrativeController::ShownL1Anna4(Action callback) { Play("ShownL1Anna4", std::move(callback)); }
void NarrativeController::ShownL1Anna6(Action callback) { Play("ShownL1Anna6", std::move(callback)); }
void NarrativeController::ShownL1Anna7(Action callback) { Play("ShownL1Anna7", std::move(callback)); }
void NarrativeController::ShownL1Anna8(Action callback) { Play("ShownL1Anna8", std::move(callback)); }
void NarrativeController::Shown_NarrativeL1Josephine1(Action callback) { Play("Shown_NarrativeL1Josephine1", std::move(callback)); }
void NarrativeController::Shown_NarrativeL1Anna5(Action callback) { Play("Shown_NarrativeL1Anna5", std::move(callback)); }
void NarrativeController::Shown_NarrativeL1Josephine2(Action callback) { Play("Shown_NarrativeL1Josephine2", std::move(callback)); }
void NarrativeController::ShownL1Anna9(Action callback) { Play("ShownL1Anna9", std::move(callback)); }
void NarrativeController::ShownL1Tom1(Action callback) { Play("ShownL1Tom1", std::move(callback)); }
void NarrativeController::Shown_L1_Anna_10(Action callback) { Play("Shown_L1_Anna_10", std::move(callback)); }
void NarrativeController::ShownL2Tom1(Action callback) { Play("ShownL2Tom1", std::move(callback)); }
void NarrativeController::ShownL2Anna1(Action callback) { Play("ShownL2Anna1", std::move(callback)); }
void NarrativeController::ShownL2Tom2(Action callback) { Play("ShownL2Tom2", std::move(callback)); }
void NarrativeController::ShownL2Tom3(Action callback) { Play("ShownL2Tom3", std::move(callback)); }
void NarrativeController::ShownL2Anna2(Action callback) { Play("ShownL2Anna2", std::move(callback)); }
void NarrativeController::Shown_L2Tom6(Action callback) { Play("Shown_L2Tom6", std::move(callback)); }
void NarrativeController::Shown_L2Tom4(Action callback) { Play("Shown_L2Tom4", std::move(callback)); }
void NarrativeController::Shown_L2Anna3(Action callback) { Play("Shown_L2Anna3", std::move(callback)); }
void NarrativeController::Shown_L2Tom5(Action callback) { Play("Shown_L2Tom5", std::move(callback)); }
// Calling several of these in a row from outside is allowed: the first opens and the others wait
// in order. Calling the next one from the callback of the previous one puts it ahead of whatever
// already waits.
void NarrativeController::Shown_L3_Tom_0_0_1(Action callback) { Play("Shown_L3_Tom_0_0_1", std::move(callback)); }
void NarrativeController::Shown_L3_Jane_0_0_1(Action callback) { Play("Shown_L3_Jane_0_0_1", std::move(callback)); }
void NarrativeController::Shown_L3_Anna_0_0_1(Action callback) { Play("Shown_L3_Anna_0_0_1", std::move(callback)); }
void NarrativeController::Shown_L3_Anna_3_1_1(Action callback) { Play("Shown_L3_Anna_3_1_1", std::move(callback)); }
void NarrativeController::Shown_L3_Jane_4_3_1(Action callback) { Play("Shown_L3_Jane_4_3_1", std::move(callback)); }
void NarrativeController::Shown_L3_Tom_4_3_1(Action callback) { Play("Shown_L3_Tom_4_3_1", std::move(callback)); }
void NarrativeController::ShownL3Anna2(Action callback) { Play("ShownL3Anna2", std::move(callback)); }
void NarrativeController::ShownL3Jane1(Action callback) { Play("ShownL3Jane1", std::move(callback)); }
void NarrativeController::ShownL3Tom1(Action callback) { Play("ShownL3Tom1", std::move(callback)); }
void NarrativeController::ShownL4Anna1(Action callback) { Play("ShownL4Anna1", std::move(callback)); }
void NarrativeController::ShownL4Anna2(Action callback) { Play("ShownL4Anna2", std::move(callback)); }
void NarrativeController::ShownL4Anna3(Action callback) { Play("ShownL4Anna3", std::move(callback)); }
void NarrativeController::ShownL4Jane1(Action callback) { Play("ShownL4Jane1", std::move(callback)); }
void NarrativeController::ShownL4Jane2(Action callback) { Play("ShownL4Jane2", std::move(callback)); }
void NarrativeController::ShownL4Tom1(Action callback) { Play("ShownL4Tom1", std::move(callback)); }
void NarrativeController::ShownL4Tom2(Action callback) { Play("ShownL4Tom2", std::move(callback)); }
void NarrativeController::Shown_L5_Anna_1_4_1(Action callback) { Play("Shown_L5_Anna_1_4_1", std::move(callback)); }
void NarrativeController::Shown_L5_Jane_4_4_1(Action callback) { Play("Shown_L5_Jane_4_4_1", std::move(callback)); }
void NarrativeController::ShownL5Anna1(Action callback) { Play("ShownL5Anna1", std::move(callback)); }
void NarrativeController::ShownL5Anna2(Action callback) { Play("ShownL5Anna2", std::move(callback)); }
void NarrativeController::ShownL5Jane1(Action callback) { Play("ShownL5Jane1", std::move(callback)); }
void NarrativeController::ShownL5Jane2(Action callback) { Play("ShownL5Jane2", std::move(callback)); }
void NarrativeController::ShownL5Tom1(Action callback) { Play("ShownL5Tom1", std::move(callback)); }
void NarrativeController::ShownL5Tom2(Action callback) { Play("ShownL5Tom2", std::move(callback)); }
void NarrativeController::Shown_L6_Anna_3_2_1(Action callback) { Play("Shown_L6_Anna_3_2_1", std::move(callback)); }
void NarrativeController::Shown_L6_Josephine_3_2_1(Action callback) { Play("Shown_L6_Josephine_3_2_1", std::move(callback)); }
void NarrativeController::Shown_L6_Anna_3_2_2(Action callback) { Play("Shown_L6_Anna_3_2_2", std::move(callback)); }
void NarrativeController::Shown_L6_Josephine_3_2_2(Action callback) { Play("Shown_L6_Josephine_3_2_2", std::move(callback)); }
void NarrativeController::ShownL6Anna0(Action callback) { Play("ShownL6Anna0", std::move(callback)); }
void NarrativeController::ShownL6Anna1(Action callback) { Play("ShownL6Anna1", std::move(callback)); }
void NarrativeController::ShownL6Anna2(Action callback) { Play("ShownL6Anna2", std::move(callback)); }
void NarrativeController::ShownL6Anna3(Action callback) { Play("ShownL6Anna3", std::move(callback)); }
void NarrativeController::ShownL6Anna4(Action callback) { Play("ShownL6Anna4", std::move(callback)); }
void NarrativeController::ShownL6Anna5(Action callback) { Play("ShownL6Anna5", std::move(callback)); }
void NarrativeController::ShownL7Anna0(Action callback) { Play("ShownL7Anna0", std::move(callback)); }
void NarrativeController::ShownL7Anna1(Action callback) { Play("ShownL7Anna1", std::move(callback)); }
void NarrativeController::ShownL7Anna2(Action callback) { Play("ShownL7Anna2", std::move(callback)); }
void NarrativeController::ShownL7Andres1(Action callback) { Play("ShownL7Andres1", std::move(callback)); }
void NarrativeController::ShownL7Andres2(Action callback) { Play("ShownL7Andres2", std::move(callback)); }
void NarrativeController::ShownL7Andres3(Action callback) { Play("ShownL7Andres3", std::move(callback)); }
void NarrativeController::ShownL7Jim1(Action callback) { Play("ShownL7Jim1", std::move(callback)); }
void NarrativeController::ShownL7Batty1(Action callback) { Play("ShownL7Batty1", std::move(callback)); }
void NarrativeController::ShownL7Anna3(Action callback) { Play("ShownL7Anna3", std::move(callback)); }
// The extra letter in this name belongs to the key as well; the string, the method and the row
// have to agree on it.
void NarrativeController::ShownL7AJim2(Action callback) { Play("ShownL7AJim2", std::move(callback)); }
void NarrativeController::ShownL7Anna4(Action callback) { Play("ShownL7Anna4", std::move(callback)); }
void NarrativeController::ShownL7Jim3(Action callback) { Play("ShownL7Jim3", std::move(callback)); }
void NarrativeController::ShownL8Jim0(Action callback) { Play("ShownL8Jim0", std::move(callback)); }
void NarrativeController::ShownL8Anna1(Action callback) { Play("ShownL8Anna1", std::move(callback)); }
void NarrativeController::ShownL8Jim1(Action callback) { Play("ShownL8Jim1", std::move(callback)); }
void NarrativeController::ShowL8Anna2(Action callback) { Play("ShowL8Anna2", std::move(callback)); }
void NarrativeController::ShowL8Anna3(Action callback) { Play("ShowL8Anna3", std::move(callback)); }
void NarrativeController::ShowL8Jim2(Action callback) { Play("ShowL8Jim2", std::move(callback)); }
void NarrativeController::ShowL8Jim3(Action callback) { Play("ShowL8Jim3", std::move(callback)); }
void NarrativeController::ShowL8Jim4(Action callback) { Play("ShowL8Jim4", std::move(callback)); }
void NarrativeController::ShowDogPrizeTutor(Action callback) { Play("ShowDogPrizeTutor", std::move(callback)); }
void NarrativeController::ShowDogGenTutor(Action callback) { Play("ShowDogGenTutor", std::move(callback)); }
void NarrativeController::ShowDogChest1Tutor(Action callback) { Play("ShowDogChest1Tutor", std::move(callback)); }
void NarrativeController::ShowDogChest2Tutor(Action callback) { Play("ShowDogChest2Tutor", std::move(callback)); }
// When the callback runs relative to the hide is set by the wait flag of the row, not here. A step
// that must begin on a cleared screen needs a row that waits.
void NarrativeController::ShowNarrativeTutorial_Step2_01(Action callback) { Play("ShowNarrativeTutorial_Step2_01", std::move(callback)); }
void NarrativeController::ShowNarrativeTutorial_Step2_02(Action callback) { Play("ShowNarrativeTutorial_Step2_02", std::move(callback)); }
void NarrativeController::ShowNarrativeTutorial_Step2_03(Action callback) { Play("ShowNarrativeTutorial_Step2_03", std::move(callback)); }
void NarrativeController::ShowNarrativeTutorial_Step3_01(Action callback) { Play("ShowNarrativeTutorial_Step3_01", std::move(callback)); }
void NarrativeController::ShowNarrativeTutorial_Step4_01(Action callback) { Play("ShowNarrativeTutorial_Step4_01", std::move(callback)); }
void NarrativeController::ShowNarrativeTutorial_Step4_02(Action callback) { Play("ShowNarrativeTutorial_Step4_02", std::move(callback)); }
void NarrativeController::ShowNarrativeTutorial_Step5_01(Action callback) { Play("ShowNarrativeTutorial_Step5_01", std::move(callback)); }
void NarrativeController::ShowNarrativeTutorial_Step6_01(Action callback) { Play("ShowNarrativeTutorial_Step6_01", std::move(callback)); }
void NarrativeController::ShowNarrativeTutorial_Step7_01(Action callback) { Play("ShowNarrativeTutorial_Step7_01", std::move(callback)); }
void NarrativeController::ShowNarrativeTutorial_Step8_01(Action callback) { Play("ShowNarrativeTutorial_Step8_01", std::move(callback)); }
void NarrativeController::ShowNarrativeTutorial_Step10_01(Action callback) { Play("ShowNarrativeTutorial_Step10_01", std::move(callback)); }
void NarrativeController::ShowNarrativeTutorial_Step11_01(Action callback) { Play("ShowNarrativeTutorial_Step11_01", std::move(callback)); }
void NarrativeController::ShowNarrativeTutorialShop1(Action callback) { Play("ShowNarrativeTutorialShop1", std::move(callback)); }
void NarrativeController::ShowNarrativeTutorialShop2(Action callback) { Play("ShowNarrativeTutorialShop2", std::move(callback)); }
void NarrativeController::ShowNarrativeTutorialFeededGen(Action callback) { Play("ShowNarrativeTutorialFeededGen", std::move(callback)); }
void NarrativeController::ShowNarrativeTutorialEventScreen(Action callback) { Play("ShowNarrativeTutorialEventScreen", std::move(callback)); }
// The answer is NO as well when the question could not be shown, so a NO here does not prove that
// the player refused.
void NarrativeController::ShowNotificationRequest(AnswerAction callback) { PlayAnswer("ShowNotificationRequest", std::move(callback)); }
void NarrativeController::Show_Leaderboard_Enable(AnswerAction callback) { PlayAnswer("Show_Leaderboard_Enable", std::move(callback)); }
// Back to plain callbacks: the caller learns only that the member and its chain have ended.
void NarrativeController::Show_Leaderboard_FirstScores(Action callback) { Play("Show_Leaderboard_FirstScores", std::move(callback)); }
void NarrativeController::Show_Leaderboard_SecondInfo(Action callback) { Play("Show_Leaderboard_SecondInfo", std::move(callback)); }
void NarrativeController::Show_Leaderboard_NotAvailable(Action callback) { Play("Show_Leaderboard_NotAvailable", std::move(callback)); }

}  // namespace game
