// The messages screen: loaded by its first message, an empty text shows no toast, a new message
// replaces the one on screen and runs its full time, and the backdrop's fade in, stay and fade out.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/MessageTextItemController.h"
#include "game/screens/ScreenSingletonSlot.h"
#include "game/screens/UIMessagesScreen.h"
#include "support/TestRuntime.h"

namespace {

using game::UIMessagesScreen;

class MessagesScreenTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto* canvas = engine::RectTransform::Create("Canvas")->gameObject();
        canvas->AddComponent<engine::Canvas>();
        placeholder = UIMessagesScreen::PlaceUnder(canvas);
        rt->Frames(1);
    }
    UIMessagesScreen* Real() {
        auto* screen = game::ScreenSingletonSlot<UIMessagesScreen>::Registered();
        return screen && !screen->IsResourcesWrapper() ? screen : nullptr;
    }
    bool ToastShown() {
        auto* toast = Real() ? Real()->_messagePopup.get() : nullptr;
        return toast && toast->_mainObject->activeInHierarchy();
    }
    std::string ToastText() { return Real()->_messagePopup->_messageText->text; }

    UIMessagesScreen* placeholder = nullptr;
};

TEST_F(MessagesScreenTest, AnEmptyTextLoadsTheScreenButShowsNoToastAndRunsNoCallback) {
    EXPECT_EQ(Real(), nullptr);
    int called = 0;
    UIMessagesScreen::ShowMessage("", true, [&] { ++called; });
    ASSERT_NE(Real(), nullptr);
    rt->RunFor(3);
    EXPECT_FALSE(ToastShown());
    EXPECT_EQ(called, 0);
    // The banners start hidden and stay so.
    for (auto& [kind, item] : Real()->_messages) EXPECT_FALSE(item->_mainObject->activeSelf());
}

TEST_F(MessagesScreenTest, ASecondMessageReplacesTheFirstAtOnceAndRunsItsFullTime) {
    std::vector<std::string> done;
    UIMessagesScreen::ShowMessage("first", false, [&] { done.push_back("first"); });
    UIMessagesScreen::ShowMessage("first again", false, {});  // the screen stays loaded once
    rt->RunFor(1.5);
    EXPECT_TRUE(ToastShown());
    UIMessagesScreen::ShowMessage("second", false, [&] { done.push_back("second"); });
    EXPECT_EQ(ToastText(), "second");
    rt->RunFor(1.8);
    EXPECT_TRUE(ToastShown()) << "the second runs 2 s from its own start";
    rt->RunFor(0.4);
    EXPECT_FALSE(ToastShown());
    EXPECT_EQ(done, std::vector<std::string>{"second"}) << "the replaced message never calls back";
}

TEST_F(MessagesScreenTest, TheBackdropFadesInStaysAndFadesOut) {
    UIMessagesScreen::ShowMessage("no ad now", true, {});
    auto* toast = Real()->_messagePopup.get();
    auto* fade = toast->_fadeImage.get();
    rt->RunFor(0.25);
    EXPECT_GT(fade->color.a, 0.05f);
    EXPECT_LT(fade->color.a, toast->_fadeColor.a);
    rt->RunFor(0.5);  // 0.75 s: fully in
    EXPECT_FLOAT_EQ(fade->color.a, toast->_fadeColor.a);
    rt->RunFor(1.2);  // 1.95 s: still up (0.5 in + 1.5 up)
    EXPECT_FLOAT_EQ(fade->color.a, toast->_fadeColor.a);
    rt->RunFor(0.3);  // 2.25 s: on its way out
    EXPECT_LT(fade->color.a, toast->_fadeColor.a);
    rt->RunFor(0.5);
    EXPECT_FALSE(toast->FadeShown());
    EXPECT_FALSE(fade->enabled());
}

}  // namespace
