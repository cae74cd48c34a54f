// The dialogue runner over the overlay: when a caller's callback runs, chains and questions, what
// waits for an open dialogue, and lines without an overlay.
#include <gtest/gtest.h>

#include "game/core/ELocalizationItem.h"
#include "game/locations/NarrativeCatalogue.h"
#include "game/locations/NarrativeUIData.h"
#include "NarrativeFixture.h"
#include "engine/render/Screenshot.h"
#include "tests/game/screens/ReferenceScreens.h"

namespace {

using game::ENarrativeAnswer;
using game::ENarrativeCharacter;
using game::ENarrativeShowSide;
using game::ENarrativeType;
using game::ELocalizationItem;
using narrative_test::NarrativeTest;

class NarrativeControllerTest : public NarrativeTest {};

// The callback pushes "cb" into the same order list where the fixture records Narrative_Disable,
// so one comparison shows which came first. With wait true the hide comes before the callback,
// with wait false after it, and with full false no hide is recorded at all.
TEST_F(NarrativeControllerTest, TheCallbackRunsOnceBeforeOrAfterTheHideAsWaitAndFullHideSay) {
    struct Case {
        bool wait;
        bool full;
        std::vector<std::string> expected;  // from the tap on
        bool openAfter;
    };
    const Case cases[] = {
        {true, true, {"Narrative_Disable", "cb"}, false},
        {false, true, {"cb", "Narrative_Disable"}, false},
        {true, false, {"cb"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wait " << c.wait << " full " << c.full);
        Runner().ShowLocationNarrative(ENarrativeType::L1Anna1, ENarrativeCharacter::Anna, ELocalizationItem::NONE,
                                       "Good morning!", 1, c.wait, c.full, [this] { order.push_back("cb"); },
                                       ENarrativeShowSide::FROM_LEFT);
        Settle();
        EXPECT_EQ(Overlay()->PageText(), "Good morning!");
        EXPECT_TRUE(Overlay()->IsOpen());
        // Showing the line has already recorded events. They are dropped here so that the list
        // holds only what the tap causes.
        order.clear();
        ASSERT_TRUE(TapBackdrop());
        Settle();
        EXPECT_EQ(order, c.expected);
        EXPECT_EQ(Overlay()->IsOpen(), c.openAfter);
        // The runner is free in the third case too, although the overlay is still open there: busy
        // and open are separate states.
        EXPECT_FALSE(Runner().IsBusy());
        // With full false the overlay outlives the tap, so the pass closes it from code and waits.
        // The next case then starts from a closed overlay whatever the order of the table.
        Runner().HideNarrativeCharacter({}, false, true);
        Settle();
    }
}

TEST_F(NarrativeControllerTest, AQuestionChainGoesOnWithYesAndClosesWithNo) {
    for (ENarrativeAnswer answer : {ENarrativeAnswer::NO, ENarrativeAnswer::YES}) {
        SCOPED_TRACE(engine::EnumToString(answer));
        // Both answers run in one fixture, so the members heard in the NO pass must not leak into
        // the YES pass.
        members.clear();
        int done = 0;
        Runner().ShownL1Anna9([&] { ++done; });
        Settle();
        ASSERT_TRUE(Overlay()->IsQuestion());
        EXPECT_EQ(Overlay()->VisibleAnswers(), (std::vector<std::string>{"NO", "YES"}));
        ASSERT_TRUE(ui->Tap(answer == ENarrativeAnswer::YES
                                ? "NarrativeUI/Narratives/LocationNarrativeQuestionCharacter/Character/Bubble/Answers/AnswerYES"
                                : "NarrativeUI/Narratives/LocationNarrativeQuestionCharacter/Character/Bubble/Answers/AnswerNO"));
        // TapThrough returns false as soon as it meets an open question, which is why the answer
        // is tapped first. After NO it only waits for the runner to finish; after YES it also taps
        // through the two lines that follow.
        ASSERT_TRUE(TapThrough());
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(Overlay()->IsOpen());
        const std::vector<std::string> expected = answer == ENarrativeAnswer::YES
                                                      ? std::vector<std::string>{"ShownL1Anna9", "ShownL1Tom1", "Shown_L1_Anna_10"}
                                                      : std::vector<std::string>{"ShownL1Anna9"};
        // OnShowRequested records a member for each link asked for. NO leaves just the question,
        // while YES adds two more links, yet done is 1 in both passes: the caller's callback
        // belongs to the end of the chain and not to a link.
        EXPECT_EQ(members, expected);
    }
}

TEST_F(NarrativeControllerTest, AChainKeepsTheBackdropBetweenLinksAndClosesOnceAtItsEnd) {
    int done = 0;
    Runner().Shown_NarrativeL1Josephine1([&] { ++done; });
    ASSERT_TRUE(TapThrough());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(members, (std::vector<std::string>{"Shown_NarrativeL1Josephine1", "Shown_NarrativeL1Anna5", "Shown_NarrativeL1Josephine2"}));
    // Three links were shown but only one Narrative_Disable was recorded. A hide between links
    // would raise this count to 2 or 3.
    EXPECT_EQ(Count("Narrative_Disable"), 1);
}

TEST_F(NarrativeControllerTest, ALineAskedForWhileAnotherWaitsForItsTapWaitsItsTurn) {
    std::vector<std::string> done;
    Runner().ShowNarrativeTutorial_Step2_03([&] { done.push_back("step"); });
    Settle();
    // The tutorial's line 2 s after the first quest: it must not cut the step's line.
    Runner().ShowNarrativeTutorial_Step3_01([&] { done.push_back("hint"); });
    Settle();
    EXPECT_EQ(Runner().CurrentDialogue().member, "ShowNarrativeTutorial_Step2_03");
    // The second request is held in the queue and has not replaced the current dialogue. The one
    // tap below then finishes the first line and brings up the second, without another request.
    EXPECT_EQ(Runner().QueuedCount(), 1u);
    TapBackdrop();
    Settle();
    // Only the first callback has run. The queued line is on screen by now, but its own callback
    // still waits for its own tap.
    EXPECT_EQ(done, std::vector<std::string>{"step"});
    EXPECT_EQ(Runner().CurrentDialogue().member, "ShowNarrativeTutorial_Step3_01");
    ASSERT_TRUE(TapThrough());
    EXPECT_EQ(done, (std::vector<std::string>{"step", "hint"}));
}

TEST_F(NarrativeControllerTest, ALineAskedForFromACallbackStartsAtOnce) {
    int second = 0;
    // The second line is requested while the first one's callback is running. After a single tap
    // it must be the current dialogue with nothing queued, so code may chain lines from callbacks
    // without an extra tap.
    Runner().ShowDogPrizeTutor([&] { Runner().ShowDogGenTutor([&] { ++second; }); });
    Settle();
    TapBackdrop();
    Settle();
    EXPECT_EQ(Runner().CurrentDialogue().member, "ShowDogGenTutor");
    EXPECT_EQ(Runner().QueuedCount(), 0u);
    ASSERT_TRUE(TapThrough());
    EXPECT_EQ(second, 1);
}

TEST_F(NarrativeControllerTest, PagesShowOneByOneAndATapWhileTypingCompletesThePage) {
    int done = 0;
    // The text splits at the bars into three pages, and the spaces around a bar are trimmed: "
    // Second " is later read as "Second". The first page is long so that it is still typing when
    // the clock stops below.
    Runner().ShowLocationNarrative(ENarrativeType::L1Anna1, ENarrativeCharacter::Anna, ELocalizationItem::NarrativeL1Anna1,
                                   " First page, long enough to type a while. | Second |Third", 1, true, true,
                                   [&] { ++done; }, ENarrativeShowSide::FROM_LEFT);
    rt->RunFor(1.3);  // the backdrop and the slide are over, the typing is not
    ASSERT_TRUE(Overlay()->IsTyping());
    TapBackdrop();
    EXPECT_FALSE(Overlay()->IsTyping());
    EXPECT_EQ(ui->TextOf("NarrativeUI/Narratives/LocationNarrativeCharacter/Character/Bubble/Message"),
              "First page, long enough to type a while.");
    // Page numbers start at 1, and the tap that completed the typing did not move to page 2.
    EXPECT_EQ(Overlay()->Page(), 1);
    EXPECT_EQ(Overlay()->Pages(), 3);
    TapBackdrop();
    Settle();
    EXPECT_EQ(Overlay()->PageText(), "Second");
    TapBackdrop();
    Settle();
    EXPECT_EQ(Overlay()->PageText(), "Third");
    // This is the fourth tap for three pages. The first one only completed the typing; the other
    // three came after the typing was over, so two turned the page and this one closes the
    // dialogue.
    TapBackdrop();
    Settle();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Count("Narrative_Enable"), 3);  // one per page
    EXPECT_EQ(Count("Narrative_Disable"), 1);
}

TEST_F(NarrativeControllerTest, TypingTakesAThirdOfASecondPerStartedTenCharactersAndKeepsRichTags) {
    // 25 characters are three started tens, so 3 * 0.3 = 0.9. An empty text has no started ten and
    // takes no time.
    EXPECT_FLOAT_EQ(game::NarrativeUIData::TypingTime(std::string(25, 'a'), 0.3f), 0.9f);
    EXPECT_FLOAT_EQ(game::NarrativeUIData::TypingTime("", 0.3f), 0.f);
    EXPECT_FLOAT_EQ(game::NarrativeUIData::TypingTime("Привет, мир", 0.3f), 0.6f);  // 11 letters, not 20 bytes
    // Tags take no part in the count: without <b> and </b> the text is "Hi there", 8 characters.
    EXPECT_EQ(game::NarrativeUIData::VisibleLength("<b>Hi</b> there"), 8u);
    EXPECT_EQ(game::NarrativeUIData::VisiblePrefix("<b>Hi</b> there", 1), "<b>H");
    // The opening tag comes along free with the first letter. Once the second letter is reached,
    // the closing tag right behind it is included as well, so a finished bold run is not left
    // open.
    EXPECT_EQ(game::NarrativeUIData::VisiblePrefix("<b>Hi</b> there", 2), "<b>Hi</b>");
    EXPECT_EQ(game::NarrativeUIData::VisiblePrefix("Ёж <x>", 5), "Ёж <x");  // an unknown tag is text
}

TEST_F(NarrativeControllerTest, AQuestionKeepsItsBarAndAnswersOnlyOnce) {
    std::vector<ENarrativeAnswer> got;
    // A question is not split into pages, so the bar stays in its text. YES takes the label Ok,
    // and the other label is NONE, which leaves NO hidden.
    Runner().ShowLocationQuestionNarrative(ENarrativeType::Chef_Info, ENarrativeCharacter::Chef, ELocalizationItem::NONE,
                                           "One|two", 0, false, true, ELocalizationItem::Ok, ELocalizationItem::NONE,
                                           [&](ENarrativeAnswer a) { got.push_back(a); }, ENarrativeShowSide::FROM_LEFT);
    Settle();
    EXPECT_EQ(Overlay()->PageText(), "One|two");
    EXPECT_EQ(Overlay()->VisibleAnswers(), std::vector<std::string>{"YES"});
    const std::string yes = "NarrativeUI/Narratives/LocationNarrativeQuestionCharacter/Character/Bubble/Answers/AnswerYES";
    EXPECT_EQ(ui->TextOf(yes), "OK");
    TapBackdrop();  // the backdrop answers nothing
    Settle();
    ASSERT_TRUE(got.empty());
    ASSERT_TRUE(ui->Tap(yes));
    EXPECT_EQ(got, std::vector<ENarrativeAnswer>{ENarrativeAnswer::YES});  // at the press, before the hide
    // A second press straight after the first, before any time has passed for the hide. Whether
    // this tap lands is not checked, only that the answer list still has one entry afterwards.
    ui->Tap(yes);
    Settle();
    EXPECT_EQ(got.size(), 1u);
    EXPECT_FALSE(Overlay()->IsOpen());
}

TEST_F(NarrativeControllerTest, MarsUsesHisOwnPanelAndTheOthersTheSharedOne) {
    Runner().ShowL1Dog1();
    Settle();
    EXPECT_TRUE(ui->IsActive("NarrativeUI/Narratives/DogNotification"));
    EXPECT_FALSE(ui->IsActive("NarrativeUI/Narratives/LocationNarrativeCharacter"));
    EXPECT_EQ(ui->TextOf("NarrativeUI/Narratives/DogNotification/Character/Bubble/NameTag/Text"), "Mars");
    // The first line has to be closed before the next is asked for; otherwise the second would
    // wait in the queue and Mars's panel would still be showing at the checks below.
    ASSERT_TRUE(TapThrough());
    Runner().ShowL1Anna1();
    Settle();
    EXPECT_FALSE(ui->IsActive("NarrativeUI/Narratives/DogNotification"));
    EXPECT_TRUE(ui->IsActive("NarrativeUI/Narratives/LocationNarrativeCharacter"));
    EXPECT_EQ(ui->TextOf("NarrativeUI/Narratives/LocationNarrativeCharacter/Character/Bubble/NameTag/Text"), "Anna");
    ASSERT_TRUE(TapThrough());
}

TEST_F(NarrativeControllerTest, AnUnknownMemberIsRefusedAndItsCallbackRuns) {
    int done = 0;
    // Play reports the refusal by its result and has run the callback by the time it returns, with
    // no time advanced. A caller that continues from its callback is therefore not left hanging.
    EXPECT_FALSE(Runner().Play("ShowNothing", [&] { ++done; }));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(rt->logs().Contains("unknown member 'ShowNothing'"));
}

class NarrativeWithoutOverlayTest : public NarrativeTest {
protected:
    // SetUp reads withOverlay while it loads the scene, and gtest constructs the fixture before
    // calling SetUp. Setting it in a test body would be too late, as the overlay would already be
    // placed.
    NarrativeWithoutOverlayTest() { withOverlay = false; }
};

TEST_F(NarrativeWithoutOverlayTest, ALineCompletesAtOnceAndAQuestionAnswersNo) {
    int line = 0;
    Runner().ShowL1Anna1([&] { ++line; });
    // No Settle comes before this check or the ones below: without an overlay the callbacks run
    // inside the call itself.
    EXPECT_EQ(line, 1);
    std::vector<ENarrativeAnswer> got;
    Runner().ShowNotificationRequest([&](ENarrativeAnswer a) { got.push_back(a); });
    EXPECT_EQ(got, std::vector<ENarrativeAnswer>{ENarrativeAnswer::NO});
    int chain = 0;
    Runner().ShownL7Andres3([&] { ++chain; });  // a question chain: NO closes it
    EXPECT_EQ(chain, 1);
    EXPECT_FALSE(Runner().IsBusy());
    EXPECT_TRUE(rt->logs().Contains("no dialogue overlay"));
}

}  // namespace


namespace {

TEST_F(NarrativeControllerTest, LooksOfAnnasFirstLineTheEndQuestionAndMarsHint) {
    // Renders the interface as it stands at the moment of the call. Each shot is taken after a
    // Settle, since a slide or typing still in progress would give a different picture from the
    // reference.
    auto shot = [this] { return engine::RenderToImage(ui->DrawList()); };
    Runner().ShowL1Anna1();
    Settle();
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*shot(), "dialogue_anna_first"));
    ASSERT_TRUE(TapThrough());
    Runner().ShownL1Anna9();
    Settle();
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*shot(), "dialogue_question_l1_end"));
    // NO ends the chain, so the overlay is free for the third picture. YES would start two more
    // lines, and the hint would have to wait behind them.
    ASSERT_TRUE(ui->Tap("NarrativeUI/Narratives/LocationNarrativeQuestionCharacter/Character/Bubble/Answers/AnswerNO"));
    Settle();
    Runner().ShowNarrativeTutorialFeededGen();
    Settle();
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*shot(), "dialogue_mars_feed"));
}

}  // namespace
