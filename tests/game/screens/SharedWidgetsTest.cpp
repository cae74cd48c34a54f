// The small shared widgets: multi-target button, haptic button, notification badge, masked image.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "game/config/TweenVariablesConfig.h"
#include "game/core/VibrationManager.h"
#include "game/screens/ButtonExt.h"
#include "game/screens/CustomMaterialForMaskingImage.h"
#include "game/screens/MultiButton.h"
#include "game/screens/UIBouncedRedPimp.h"
#include "platform/device/VibratorService.h"

namespace {

using namespace engine;
using game::ButtonExt;
using game::CustomMaterialForMaskingImage;
using game::EVibrationMode;
using game::MultiButton;
using game::MultiButtonTarget;
using game::UIBouncedRedPimp;

// Counts vibration requests in place of a real device. It reports full support, so a count of 0
// means the button asked for nothing and not that the device was unable.
class CountingVibrator : public platform::IVibratorService {
public:
    int SdkInt() override { return 30; }
    bool HasVibrator() override { return true; }
    bool HasAmplitudeControl() override { return true; }
    int DefaultAmplitude() override { return 255; }
    void Vibrate(int64_t) override { ++calls; }
    void Vibrate(const std::vector<int64_t>&, int) override { ++calls; }
    void VibrateEffect(const std::string&, const std::vector<int64_t>&, const std::vector<int>&, int) override { ++calls; }
    void Cancel() override {}
    int calls = 0;
};

// Gives each test a fresh canvas to build its widgets on.
class SharedWidgetsTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    Canvas* canvas = nullptr;
};

TEST_F(SharedWidgetsTest, MultiButtonTargetsShowTheButtonStateAndIgnoreTheirOwnInput) {
    Image* face = Img("Button", canvas->gameObject(), {0, 0}, {200, 100});
    auto* button = face->gameObject()->AddComponent<MultiButton>();
    // Without a fade a colour change is complete at once, so tints can be compared right after a
    // press without running frames.
    button->colors.fadeDuration = 0;
    auto makeTarget = [&](const std::string& name, Vector2 pos) {
        auto* target = Img(name, canvas->gameObject(), pos, {100, 100})->gameObject()->AddComponent<MultiButtonTarget>();
        target->colors.fadeDuration = 0;
        // The pressed colour differs from the button's, which shows that a target takes over the
        // state but draws it with its own colours.
        target->colors.pressedColor = Color(1, 0, 0, 1);  // its own colours, the button's state
        return target;
    };
    MultiButtonTarget* icon = makeTarget("Icon", {0, 300});
    MultiButtonTarget* label = makeTarget("Label", {0, -300});
    // The empty reference in the middle is deliberate: the button has to skip it and still reach
    // the label behind it.
    button->m_TargetGraphics = {Ref<MultiButtonTarget>(icon), {}, Ref<MultiButtonTarget>(label)};
    rt->Frames(1);
    auto tint = [](MultiButtonTarget* t) { return t->targetGraphic->tintColor(); };

    ui->Press(ui->ScreenCenter("Canvas/Button"));
    EXPECT_EQ(tint(icon), Color(1, 0, 0, 1));
    EXPECT_EQ(tint(label), Color(1, 0, 0, 1));
    ui->Release(ui->ScreenCenter("Canvas/Button"));
    // Only "no longer red" is checked, because after the release the button is still selected and
    // need not be back at its normal colour.
    EXPECT_NE(tint(icon), Color(1, 0, 0, 1));

    // Pressing a target itself changes nothing.
    ui->TapAt({5, 5});  // the press selected the button: leave it
    const Color before = tint(icon);
    EXPECT_EQ(before, icon->colors.normalColor);
    ui->Press(ui->ScreenCenter("Canvas/Icon"));
    EXPECT_EQ(tint(icon), before);
    ui->Release(ui->ScreenCenter("Canvas/Icon"));

    button->set_interactable(false);
    // The targets are checked one frame after the switch, which gives the button's new state time
    // to reach them.
    rt->Frames(1);
    for (MultiButtonTarget* t : {icon, label}) {
        EXPECT_FALSE(t->interactable());
        EXPECT_EQ(tint(t), t->colors.disabledColor);
    }
    button->set_interactable(true);
    rt->Frames(1);
    EXPECT_TRUE(icon->interactable());
    EXPECT_EQ(tint(icon), icon->colors.normalColor);
}

TEST_F(SharedWidgetsTest, ButtonExtVibratesAndNamesItsSoundsOnlyWhenInteractable) {
    auto vibrator = std::make_shared<CountingVibrator>();
    game::VibrationManager::UseVibratorService(vibrator);
    game::VibrationManager::SetIsEnable(true);
    // One row holds the button's settings and what a single tap must leave behind: the log lines
    // in exact order and the number of vibrations.
    struct Case {
        bool interactable;
        EVibrationMode impact;
        bool click, close;
        std::vector<std::string> lines;
        int vibrations;
    };
    // The vibration line comes before the sounds, and the click sound before the close sound. None
    // leaves out the vibration but not the sounds, and a button that is not interactable produces
    // nothing at all, whatever its other settings.
    const Case cases[] = {
        {true, EVibrationMode::Light, true, false,
         {"ButtonExt->Vibration: Ext -> Light", "ButtonExt->Sound: Ext -> button_click"}, 1},
        {true, EVibrationMode::None, true, true,
         {"ButtonExt->Sound: Ext -> button_click", "ButtonExt->Sound: Ext -> button_close_click"}, 0},
        {true, EVibrationMode::Heavy, false, false, {"ButtonExt->Vibration: Ext -> Heavy"}, 1},
        {false, EVibrationMode::Heavy, true, true, {}, 0},
    };
    Image* face = Img("Ext", canvas->gameObject(), {0, 0}, {200, 100});
    auto* button = face->gameObject()->AddComponent<ButtonExt>();
    // The defaults are checked here because the loop below overwrites all three fields.
    EXPECT_EQ(button->impactType, EVibrationMode::None);
    EXPECT_TRUE(button->PlayClickSound);
    EXPECT_FALSE(button->PlayCloseSound);
    int clicks = 0;
    button->onClick.AddListener(this, [&] { ++clicks; });
    rt->Frames(1);
    for (const Case& c : cases) {
        button->set_interactable(c.interactable);
        button->impactType = c.impact;
        button->PlayClickSound = c.click;
        button->PlayCloseSound = c.close;
        // The log, the vibration counter and the click counter are cleared before each tap, so a
        // case is judged by its own tap alone.
        rt->logs().Clear();
        vibrator->calls = 0;
        clicks = 0;
        ui->TapAt(ui->ScreenCenter("Canvas/Ext"));
        std::vector<std::string> lines;
        // Other parts may write to the log as well, so only records that begin with the button's
        // prefix are compared.
        for (auto& r : rt->logs().Records())
            if (r.text.rfind("ButtonExt->", 0) == 0) {
                EXPECT_EQ(r.level, LogLevel::Warning);
                lines.push_back(r.text);
            }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(vibrator->calls, c.vibrations);
        EXPECT_EQ(clicks, c.interactable ? 1 : 0);
    }
}

// Holds a built badge and direct pointers to its parts. The pointers are taken once in SetUp and
// stay usable when a test clears the badge's own reference to its text.
class BadgeTest : public SharedWidgetsTest {
protected:
    void SetUp() override {
        SharedWidgetsTest::SetUp();
        config = game::TweenVariablesConfig::Instance();
        ASSERT_NE(config, nullptr);
        badge = UIBouncedRedPimp::Build(canvas->gameObject(), {0.5f, 0.5f}, {0, 0});
        EXPECT_FALSE(badge->gameObject()->activeSelf());
        EXPECT_TRUE(badge->_setTextCount);
        group = badge->_notificationCanvasGroup.get();
        move = badge->_notificationMoveRectTransform.get();
        text = badge->_notificationText.get();
        ASSERT_TRUE(group && move && text);
        // A marker value that no test passes as a count: if it is still there later, the badge did
        // not write the text.
        text->text = "7";
    }
    // The fade and the upward move run one after the other, so their sum is the time from Show to
    // the start of the bounce.
    float AppearTime() const { return config->RedNotificationFadeTime + config->RedNotificationYMoveTime; }

    const game::TweenVariablesConfig* config = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* move = nullptr;
    Text* text = nullptr;
    UIBouncedRedPimp* badge = nullptr;
};

TEST_F(BadgeTest, ShowFadesInJumpsAndBouncesAndARepeatedShowDoesNotRestart) {
    badge->Show(3);
    EXPECT_EQ(text->text, "3");
    EXPECT_TRUE(badge->gameObject()->activeSelf());
    // No frame has run since Show, so the fade must still be at its very start.
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // The extra 0.05 seconds carries the badge past the end of the fade. Adding the move time
    // below then ends just behind the whole appearance, with the bounce already running.
    rt->RunFor(config->RedNotificationFadeTime + 0.05);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    rt->RunFor(config->RedNotificationYMoveTime);
    EXPECT_TRUE(badge->BounceSequence().IsPlaying());
    EXPECT_FALSE(badge->AppearSequence().IsPlaying());
    // Bouncing between the two heights.
    float lowest = 1e9f, highest = -1e9f;
    // The path is sampled frame by frame, and a frame need not land exactly on a turning point.
    // That is why 80 percent of the configured height is enough on either side.
    for (int i = 0; i < 120; ++i) {
        rt->Frames(1);
        lowest = std::min(lowest, move->anchoredPosition().y);
        highest = std::max(highest, move->anchoredPosition().y);
    }
    EXPECT_LT(lowest, -config->RedNotificationYMoveValue * 0.8f);
    EXPECT_GT(highest, config->RedNotificationYMoveValue * 0.8f);

    // Show(0) while bouncing: the number stays and the animation goes on from where it is.
    const float y = move->anchoredPosition().y;
    badge->Show(0);
    EXPECT_EQ(text->text, "3");
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // No frame runs between reading `y` and this check, so a restart from the rest position would
    // show up as a jump.
    EXPECT_FLOAT_EQ(move->anchoredPosition().y, y);
    EXPECT_TRUE(badge->BounceSequence().IsPlaying());
}

TEST_F(BadgeTest, AfterHideTheNextShowStartsAgainFromTheRestPosition) {
    badge->Show(2);
    // The extra 0.3 seconds puts the badge in the middle of its bounce, so hiding it has a moving
    // animation to stop.
    rt->RunFor(AppearTime() + 0.3);
    // The ids are kept to tell later whether the same sequences run again or new ones were made.
    const TweenId appear = badge->AppearSequence().id();
    const TweenId bounce = badge->BounceSequence().id();

    // The count of 5 is not written when hiding. The check after the next show still finds the 2
    // from the first one.
    badge->SetActive(false, 5);
    EXPECT_FALSE(badge->gameObject()->activeSelf());
    EXPECT_FALSE(badge->AppearSequence().IsPlaying());
    EXPECT_FALSE(badge->BounceSequence().IsPlaying());
    const float frozen = move->anchoredPosition().y;
    rt->Frames(10);
    EXPECT_FLOAT_EQ(move->anchoredPosition().y, frozen);

    badge->SetActive(true, 0);
    EXPECT_EQ(text->text, "2");
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // The badge was frozen somewhere in its bounce, yet it is back at rest before any frame runs.
    // Starting from the frozen height would shift the whole next bounce.
    EXPECT_EQ(move->anchoredPosition(), Vector2(0, 0));
    EXPECT_TRUE(badge->AppearSequence().IsPlaying());
    // The bounce must wait for the appearance to finish. If both ran at once, they would pull on
    // the same position.
    EXPECT_FALSE(badge->BounceSequence().IsPlaying());
    rt->Frames(2);
    EXPECT_GT(group->alpha, 0);
    // The sequences are reused, not rebuilt.
    EXPECT_EQ(badge->AppearSequence().id(), appear);
    EXPECT_EQ(badge->BounceSequence().id(), bounce);

    // ResetAnim drops them and shows 1.
    badge->ResetAnim();
    EXPECT_EQ(text->text, "1");
    EXPECT_FALSE(badge->AppearSequence().id() == appear);
    EXPECT_TRUE(badge->AppearSequence().IsPlaying());
}

TEST_F(BadgeTest, StartOnEnableShowsOnEveryEnableAndTheTextIsOptional) {
    // With this flag, switching the object on starts the animation by itself, without a call to
    // Show.
    badge->_startOnEnable = true;
    badge->_notificationText = {};
    badge->gameObject()->SetActive(true);
    EXPECT_TRUE(badge->AppearSequence().IsPlaying());
    badge->Show(9);  // no text to write
    // The badge has lost its reference, but the fixture still points to the same text. The marker
    // 7 shows that Show(9) did not reach it by another way.
    EXPECT_EQ(text->text, "7");
    rt->RunFor(AppearTime() + 0.2);
    badge->Hide();
    // Switched on a second time after Hide, because the start must belong to every enable and not
    // only to the first one.
    badge->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_TRUE(badge->AppearSequence().IsPlaying());

    // Without the count switch the text is left alone too.
    badge->_notificationText = Ref<Text>(text);
    badge->_setTextCount = false;
    badge->Show(4);
    EXPECT_EQ(text->text, "7");
}

TEST_F(SharedWidgetsTest, MaskingImageIsClippedByTheMasksAroundItAndKeepsItsOwnMaterial) {
    Image* view = Img("View", canvas->gameObject(), {0, 0}, {400, 400});
    view->gameObject()->AddComponent<Mask>();
    Image* inner = Img("Inner", view->gameObject(), {100, 0}, {200, 200});
    // This mask draws nothing of its own but still clips, so it counts as the second level around
    // the glow.
    inner->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    auto* glow = Rt("Glow", inner->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300})
                     ->gameObject()->AddComponent<CustomMaterialForMaskingImage>();
    // The sprite name is how the glow is recognized in the draw list below.
    glow->sprite = "sparkle";
    glow->material = std::make_shared<CustomMaterialForMaskingImage::Material>("UI/Glow");
    glow->material->SetFloat("_GlowPower", 2);
    rt->Frames(1);

    // Drawn between the inner mask's clip (cut down to the outer one) and its end.
    const auto& commands = drawList().commands;
    // Follows the nesting while walking the draw list: a push goes one level deeper, a pop comes
    // back up. The walk stops at the glow, so `glowDepth` is the number of clips open around it,
    // or -1 if it was never drawn.
    int depth = 0, glowDepth = -1;
    Rect clip;
    for (auto& c : commands) {
        if (c.kind == DrawKind::PushClip) {
            ++depth;
            clip = c.rect;
        } else if (c.kind == DrawKind::PopClip) {
            --depth;
        } else if (c.sprite == "sparkle") {
            glowDepth = depth;
            break;
        }
    }
    EXPECT_EQ(glowDepth, 2);
    // The inner mask starts at the canvas centre and is 200 by 200 units, which is 100 by 100
    // pixels here. Its left edge is at x = 270, and centred on y = 480 it runs from 430 to 530.
    // The 300 by 300 glow is larger, so the clip really cuts it.
    ui_test::ExpectRect(clip, 270, 430, 100, 100);

    auto base = std::make_shared<CustomMaterialForMaskingImage::Material>("UI/Default");
    // A value that fits no mask, to show that the stencil settings are worked out anew and not
    // carried over from the material passed in.
    base->SetFloat("_Stencil", 99);
    auto first = glow->GetModifiedMaterial(base);
    EXPECT_EQ(first->shader, "UI/Glow");
    EXPECT_FLOAT_EQ(first->GetFloat("_GlowPower"), 2);
    // Two masks set the bits 1 and 2, and 1 + 2 = 3. The read mask has to be 3 as well, so that
    // both bits take part in the comparison.
    EXPECT_FLOAT_EQ(first->GetFloat("_Stencil"), 3);  // both mask bits
    EXPECT_FLOAT_EQ(first->GetFloat("_StencilComp"), CustomMaterialForMaskingImage::kCompareEqual);
    EXPECT_FLOAT_EQ(first->GetFloat("_StencilReadMask"), 3);
    // The image only tests the stencil and must not change it, or siblings drawn later under the
    // same masks would be clipped differently.
    EXPECT_FLOAT_EQ(first->GetFloat("_StencilWriteMask"), 0);
    EXPECT_FALSE(glow->material->HasProperty("_Stencil"));  // the own material is untouched
    EXPECT_NE(glow->GetModifiedMaterial(base), first);      // a new copy every time

    // Outside every mask nothing is clipped.
    glow->rectTransform()->SetParent(canvas->transform());
    // The depth follows the current parents, so moving the glow directly under the canvas takes it
    // from 2 to 0. The comparison then has to pass everywhere.
    EXPECT_EQ(glow->MaskDepth(), 0);
    EXPECT_FLOAT_EQ(glow->GetModifiedMaterial(base)->GetFloat("_StencilComp"),
                    CustomMaterialForMaskingImage::kCompareAlways);
    // Without a material of its own the copy starts empty.
    glow->material = nullptr;
    // Both sources are null here, the glow's own material and the one passed in. A usable copy
    // must still come back, with no shader name but with the stencil properties set.
    auto plain = glow->GetModifiedMaterial(nullptr);
    EXPECT_TRUE(plain->shader.empty());
    EXPECT_TRUE(plain->HasProperty("_StencilOp"));
}

}  // namespace
