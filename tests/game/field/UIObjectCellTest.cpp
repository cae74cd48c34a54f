/*
 * Tests single field object views without a field controller around them. The fixture loads a
 * scene with a canvas and an inactive template; each test makes a data object, sets its state, and
 * binds a copy of the template to it through Initialize. From then on changes made through the
 * object's methods reach the view as notifications, and the tests read the view's parts at once or
 * after running some frames. Releases and clicks come back through callbacks and are collected in
 * two vectors. State written straight into an object's fields is set before binding, since binding
 * is what draws it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/TweenVariablesConfig.h"
#include "game/dev/DebugProperties.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/UIObjectCell.h"
#include "game/screens/ScreenBuild.h"
#include "support/CloneRefsCheck.h"
#include "support/UiDriver.h"
#include "tests/game/field/FieldFixture.h"

namespace {

using game::FieldObjectCell;
using game::UIObjectCell;
using ObjectPtr = std::shared_ptr<FieldObjectCell>;

constexpr float kCell = 140;
constexpr float kStep = 150;

// Holds everything a bound view depends on: the configuration the rows come from, the objects
// themselves, and the canvas and template that are filled in while the scene loads.
class UIObjectCellTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        bundle = field_test::MakeBundle();
        auto& sm = rt->runtime().Scenes();
        sm.RegisterScene("Field", [this](engine::Scene& s) {
            canvas = game::ScreenBuild::CanvasRoot("FieldCanvas", s, 0);
            tmpl = UIObjectCell::BuildTemplate(canvas, {kCell, kCell});
            canvas->SetActive(true);
        });
        ASSERT_NE(sm.LoadScene("Field"), nullptr);
        // The template is created inside the scene callback, so this shows that the callback
        // really ran before any test copies from it.
        ASSERT_NE(tmpl, nullptr);
    }

    const game::ObjectItemModel* RowOf(const std::string& id) { return bundle->ObjectsConfig().GetObjectItemById(id); }
    ObjectPtr Obj(const std::string& id, int c = 0, int r = 0) {
        auto obj = std::make_shared<FieldObjectCell>(RowOf(id), std::pair{c, r});
        // Views get a raw pointer from Bind, so the fixture shares ownership and the object lives
        // on even when the test drops its own pointer.
        objects.push_back(obj);
        return obj;
    }
    // Takes the row itself instead of an id, so a test can pass an edited copy of a row.
    ObjectPtr ObjOf(const game::ObjectItemModel* row, int c = 0, int r = 0) {
        auto obj = std::make_shared<FieldObjectCell>(row, std::pair{c, r});
        objects.push_back(obj);
        return obj;
    }
    // The anchors of a 7 x 9 grid around the canvas centre.
    engine::Vector3 Anchor(int c, int r) const {
        // Column 3, row 4 is the centre of the canvas. Anchor(0, 0) is 450 to the left and 600 up
        // in canvas units, and the result is in world space like the positions it is compared
        // with.
        return canvas->transform()->TransformPoint({(c - 3) * kStep, (4 - r) * kStep, 0});
    }
    // Copies the template and binds the copy. The copy is switched on before Bind, because the
    // template it comes from is inactive.
    UIObjectCell* View(const ObjectPtr& obj) {
        auto* go = engine::GameObject::Instantiate(*tmpl->gameObject(), canvas);
        // The running number gives each view a path of its own, such as FieldCanvas/View1 for the
        // second one, by which a test can tap it.
        go->set_name("View" + std::to_string(views++));
        go->SetActive(true);
        auto* view = go->GetComponent<UIObjectCell>();
        Bind(view, obj);
        return view;
    }
    // Kept apart from View so that a view already used and released can be bound to another
    // object, as a pool would do.
    void Bind(UIObjectCell* view, const ObjectPtr& obj) {
        view->Initialize(
            engine::RectTransform::Of(canvas), [](const std::string& path) { return path; }, obj.get(),
            [this](int c, int r) { return Anchor(c, r); },
            [](engine::Vector3) {
                return std::pair{0, 0};
            },
            [this](game::UIBaseObjectCell* v) { released.push_back(v); },
            [this](game::UIBaseObjectCell* v) { clicked.push_back(v); });
    }
    // An effect counts as on while its own object is switched on; whether it is playing is a
    // separate question. A missing effect counts as off.
    static bool On(const engine::Ref<engine::ParticleEmitter>& effect) {
        return effect && effect->gameObject()->activeSelf();
    }
    // Looks only at the part's own switch, so a part under a hidden parent still counts as shown.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    static float Scale(const engine::Ref<engine::RectTransform>& t) { return t->localScale().x; }
    // Compares x and y only and allows 0.01 for rounding in the transforms; depth plays no part.
    static bool Near(engine::Vector3 a, engine::Vector3 b) {
        return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f;
    }
    // Durations and sizes are read from the configuration wherever the tests need them, so
    // retuning an animation does not break them.
    const game::TweenVariablesConfig& Tv() { return *game::TweenVariablesConfig::Instance(); }

    std::shared_ptr<game::GameConfigModel> bundle;
    std::vector<ObjectPtr> objects;
    engine::GameObject* canvas = nullptr;
    UIObjectCell* tmpl = nullptr;
    std::vector<game::UIBaseObjectCell*> released, clicked;
    int views = 0;
};

TEST_F(UIObjectCellTest, CopiesOfTheTemplateOwnEveryPart) {
    EXPECT_FALSE(tmpl->gameObject()->activeSelf());
    auto* view = View(Obj("wood01"));
    ASSERT_NE(view, tmpl);
    // If a copy still pointed at a part of the template, the checks for null would pass, yet
    // changing one view would change the template. That is why every part is traced to its owner.
    const engine::Component* parts[] = {view->_iconImage.get(),
                                        view->_inactiveImage.get(),
                                        view->_unavailableImage.get(),
                                        view->_bubbleImage.get(),
                                        view->_currentCapText.get(),
                                        view->_reloadingTime.get(),
                                        view->_scaleTargetTransform.get(),
                                        view->_generatorScaleTargetTransform.get(),
                                        view->_moveTransform.get(),
                                        view->_energySignImage.get(),
                                        view->_timerFilledImage.get(),
                                        view->_timeraArrow.get(),
                                        view->_appearAnim.get(),
                                        view->_mergeAnim.get(),
                                        view->_brokeBoxAnim.get(),
                                        view->_accelerateAnim.get(),
                                        view->_hoverAnim.get()};
    for (const engine::Component* part : parts) {
        ASSERT_NE(part, nullptr);
        bool inside = false;
        // Walks up the parents to the root. Somewhere on the way it must meet the copy itself.
        for (auto* g = part->gameObject(); g; g = g->parent()) inside = inside || g == view->gameObject();
        EXPECT_TRUE(inside) << part->gameObject()->Path();
    }
    for (engine::GameObject* go : {view->_markObject.get(), view->_bubbleObject.get(), view->_showHideObjectView.get(),
                                   view->_chestOpenSign.get(), view->_energySign.get(), view->_autogenAnimGO.get(),
                                   view->_timerObject.get(), view->_accelerateGO.get()})
        ASSERT_NE(go, nullptr);
    EXPECT_EQ(view->_timerFilledImage->fillMethod, engine::FillMethod::Radial360);
    EXPECT_TRUE(Near(view->transform()->position(), Anchor(0, 0)));
    EXPECT_FALSE(rt->logs().Contains(engine::LogLevel::Warning, "cannot be copied"));

    // A locked object shows no icon, yet a tap anywhere on the cell reaches its view.
    auto locked = Obj("wood01", 2, 2);
    // The state is set before View, so the locked look is there from the first drawing.
    locked->Active = false;
    auto* lockedView = View(locked);
    rt->Frames(1);
    testing_support::UiDriver ui(*rt);
    EXPECT_TRUE(ui.Tap("FieldCanvas/View1"));
    // Comparing the whole vector also shows that the tap arrived once and at no other view.
    ASSERT_EQ(clicked, (std::vector<game::UIBaseObjectCell*>{lockedView}));
}

TEST_F(UIObjectCellTest, ACopyOfABoundViewRemapsEveryHandleItsClassesDeclare) {
    // Awake and bound, so the handles set at wake-up and by Initialize are there too; the canvas
    // lies outside the view and stays shared.
    auto* view = View(Obj("toolbox01"));
    // Copies a view in use and not the template, so handles that are empty in the template are
    // filled here and can be checked as well.
    auto* copy = engine::GameObject::Instantiate(*view->gameObject(), canvas)->GetComponent<UIObjectCell>();
    ASSERT_NE(copy, nullptr);
    testing_support::ExpectRemapsEveryCloneRef(*view, *copy);
}

TEST_F(UIObjectCellTest, EveryStateHasItsLook) {
    struct Case {
        const char* name;
        const char* id;
        std::function<void(FieldObjectCell&)> setup;
        // The flags follow the order of the checks in the loop, and each row of the table fills
        // them in that order.
        bool icon, locked, crate, energy, timer, autogen, chest, booster, bubble;
    };
    const Case cases[] = {
        {"plain", "wood01", [](FieldObjectCell&) {}, true, false, false, false, false, false, false, false, false},
        {"unavailable", "wood01", [](FieldObjectCell& o) { o.Available = false; },  //
         false, false, true, false, false, false, false, false, false},
        {"locked", "wood01", [](FieldObjectCell& o) { o.Active = false; },  //
         false, true, false, false, false, false, false, false, false},
        {"manual generator holding capacity", "toolbox01", [](FieldObjectCell& o) { o.CurrentCap = 4; },  //
         true, false, false, true, false, false, false, false, false},
        {"manual generator reloading", "toolbox01",
         [](FieldObjectCell& o) {
             o.CurrentCap = 0;
             o.ReloadingLeftTime = 30;
         },
         true, false, false, false, true, false, false, false, false},
        {"automatic generator refilling", "auto01",
         [](FieldObjectCell& o) {
             o.CurrentCap = 0;
             // An automatic generator keeps its refill progress in this field. The manual one
             // above uses ReloadingLeftTime.
             o.PassiveCapReloadingTime = 2.5f;
         },
         true, false, false, false, true, false, false, false, false},
        {"automatic generator holding capacity", "auto01", [](FieldObjectCell& o) { o.CurrentCap = 1; },  //
         true, false, false, false, false, true, false, false, false},
        {"running booster", "booster01", [](FieldObjectCell& o) { o.ReloadingLeftTime = 10; },  //
         true, false, false, false, true, false, false, true, false},
        {"closed chest", "chest01",
         [](FieldObjectCell& o) {
             o.CurrentCap = 0;
             // Only the remaining time separates this case from the next: -1 gives the sign of a
             // closed chest, 20 gives the timer of one being opened.
             o.ReloadingLeftTime = -1;
         },
         true, false, false, false, false, false, true, false, false},
        {"chest being opened", "chest01",
         [](FieldObjectCell& o) {
             o.CurrentCap = 0;
             o.ReloadingLeftTime = 20;
         },
         true, false, false, false, true, false, false, false, false},
        {"bubble", "wood01", [](FieldObjectCell& o) { o.SetBubbleState(5, game::EInventoryItem::NONE); },  //
         true, false, false, false, false, false, false, false, true},
        {"generator inside a bubble", "toolbox01",
         [](FieldObjectCell& o) {
             // With this capacity alone the generator would show its energy sign and pulse. The
             // bubble must suppress both.
             o.CurrentCap = 4;
             o.SetBubbleState(5, game::EInventoryItem::NONE);
         },
         true, false, false, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto obj = Obj(c.id);
        c.setup(*obj);
        auto* view = View(obj);
        rt->Frames(1);
        EXPECT_EQ(Shown(view->_iconImage.get()), c.icon);
        EXPECT_EQ(Shown(view->_inactiveImage.get()), c.locked);
        // The locked picture carries the sprite of the object itself, so the player can still tell
        // what is locked. The name is fixed because the locked case uses wood01.
        if (c.locked) {
            EXPECT_EQ(view->_inactiveImage->sprite, "wood01");
        }
        EXPECT_EQ(Shown(view->_unavailableImage.get()), c.crate);
        EXPECT_EQ(view->EnergySignShown(), c.energy);
        // Both kinds of generator pulse while they hold capacity, though only the manual one shows
        // the energy sign.
        EXPECT_EQ(view->GeneratorPulsePlaying(), c.energy || c.autogen);
        EXPECT_EQ(view->TimerShown(), c.timer);
        EXPECT_EQ(view->AutogenEffectOn(), c.autogen);
        EXPECT_EQ(view->ChestSignShown(), c.chest);
        EXPECT_EQ(view->AccelerationOn(), c.booster);
        // A booster shows the effect at full size. A generator within reach of one gets it at 0.6,
        // which is checked further down.
        if (c.booster) {
            EXPECT_FLOAT_EQ(view->AccelerationScale(), 1.0f);
        }
        EXPECT_EQ(view->BubbleShown(), c.bubble);
        EXPECT_FALSE(view->HoverOn());
    }
}

TEST_F(UIObjectCellTest, TimerPictureFollowsTheRemainingTime) {
    struct Case {
        const char* name;
        const char* id;
        std::function<void(FieldObjectCell&)> setup;
        float fill;
        bool clockwise;
        float hand;
    };
    const Case cases[] = {
        // 30 of 60 minutes left.
        {"manual generator", "toolbox01",
         [](FieldObjectCell& o) {
             // The full reload is 60, so with 45 left a quarter is done: (60 - 45) / 60 = 0.25.
             // The hand stands at 360 - 0.25 * 360 = 270 degrees.
             o.CurrentCap = 0;
             o.ReloadingLeftTime = 45;
         },
         0.25f, true, 270},
        // 7.5 of 10 minutes left.
        {"automatic generator", "auto01",
         [](FieldObjectCell& o) {
             o.CurrentCap = 0;
             // This value counts up and not down: 2.5 of 10 is a quarter done, which gives the
             // same dial as the manual case above.
             o.PassiveCapReloadingTime = 2.5f;
         },
         0.25f, true, 270},
        // 10 of 30 minutes left: two thirds done, the dial runs the other way.
        {"booster", "booster01", [](FieldObjectCell& o) { o.ReloadingLeftTime = 10; }, 1.f / 3, false, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto obj = Obj(c.id);
        c.setup(*obj);
        auto* view = View(obj);
        // No frame has run since View, so binding alone must already draw the dial.
        EXPECT_TRUE(view->TimerShown());
        EXPECT_NEAR(view->TimerFill(), c.fill, 1e-4);
        EXPECT_EQ(view->TimerClockwise(), c.clockwise);
        // Generators turn the hand to 360 * (1 - fill). The booster's fill is the share that
        // remains, 10 / 30, and its hand stands at 360 / 3 = 120.
        EXPECT_NEAR(view->TimerHandDegrees(), c.hand, 1e-2);
    }

    // The picture follows the ticks of the object.
    auto gen = Obj("toolbox01");
    gen->CurrentCap = 0;
    gen->ReloadingLeftTime = 60;
    auto* view = View(gen);
    EXPECT_NEAR(view->TimerFill(), 0, 1e-4);
    // Takes 15 off the 60 that remain, leaving 45, so the dial must match the first case. The
    // check follows without a frame, so the view redraws inside this call.
    gen->OnUpdate(15, false);
    EXPECT_NEAR(view->TimerFill(), 0.25f, 1e-4);
    EXPECT_NEAR(view->TimerHandDegrees(), 270, 1e-2);
}

TEST_F(UIObjectCellTest, TimerWithAZeroLengthReloadShowsAFullDialNotNaN) {
    // The rows are copied by value so that the zero lengths do not change the shared
    // configuration.
    auto manual = *RowOf("toolbox01");
    manual.RecoveryTime = 0;
    auto automatic = *RowOf("auto01");
    automatic.Recovery1Time = 0;
    auto booster = *RowOf("booster01");
    booster.RecoveryTime = 0;
    struct Case {
        const char* name;
        const game::ObjectItemModel* row;
        std::function<void(FieldObjectCell&)> setup;
        // Only the hand differs between the cases: a full dial is expected for all, which puts the
        // hand at 0 when it runs clockwise and at 360 for the booster.
        float hand;
    };
    const Case cases[] = {
        {"manual generator reloading", &manual,
         [](FieldObjectCell& o) {
             o.CurrentCap = 0;
             // A plain division would give (0 - 5) / 0, an infinity.
             o.ReloadingLeftTime = 5;
         },
         0},
        {"manual generator at 0 of 0", &manual,
         [](FieldObjectCell& o) {
             o.CurrentCap = 0;
             // Here the division would be 0 / 0, which is NaN. Every comparison with NaN is false,
             // so it could slip past checks for a range.
             o.ReloadingLeftTime = 0;
         },
         0},
        {"automatic generator", &automatic, [](FieldObjectCell& o) { o.CurrentCap = 0; }, 0},
        {"booster", &booster, [](FieldObjectCell& o) { o.ReloadingLeftTime = 3; }, 360},
        {"bubble of no life", RowOf("wood01"),
         [](FieldObjectCell& o) { o.SetBubbleState(0, game::EInventoryItem::NONE); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto obj = ObjOf(c.row);
        c.setup(*obj);
        auto* view = View(obj);
        // Called directly so that the dial is worked out in each case, even for a bubble, which
        // does not show the timer.
        view->FieldObjectCellOnReloadingUpdate();
        EXPECT_TRUE(std::isfinite(view->TimerFill()));
        EXPECT_FLOAT_EQ(view->TimerFill(), 1);
        EXPECT_TRUE(std::isfinite(view->TimerHandDegrees()));
        EXPECT_FLOAT_EQ(view->TimerHandDegrees(), c.hand);
    }
}

TEST_F(UIObjectCellTest, GeneratorsMadeAtDifferentMomentsPulseInStep) {
    auto a = Obj("toolbox01", 0, 0);
    a->CurrentCap = 4;
    auto* first = View(a);
    // The second view is bound 0.37 s later. Pulses counted from the moment of binding would be
    // apart by that much; equal values need a common clock.
    rt->RunFor(0.37);
    auto b = Obj("toolbox01", 1, 0);
    b->CurrentCap = 4;
    auto* second = View(b);
    // Each starts at the opposite end of its range, so the first frames replace them and they end
    // as the real extremes.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 120; ++i) {
        rt->Frames(1);
        // Checked on every frame and not only at the end, since two pulses that are out of step
        // still cross now and then.
        ASSERT_NEAR(first->_energySignImage->color.a, second->_energySignImage->color.a, 1e-4) << i;
        ASSERT_NEAR(Scale(first->_generatorScaleTargetTransform), Scale(second->_generatorScaleTargetTransform), 1e-4);
        lowest = std::min(lowest, first->_energySignImage->color.a);
        highest = std::max(highest, Scale(first->_generatorScaleTargetTransform));
    }
    // Two views that never moved would also agree on every frame. These bounds prove that the
    // pulse really ran.
    EXPECT_LT(lowest, 0.2f);    // the sign fades out and back
    EXPECT_GT(highest, 1.05f);  // the body swells
}

TEST_F(UIObjectCellTest, EmptiedGeneratorShowsItsTimerThenPulsesAgainInStep) {
    // This generator is never emptied, so its pulse serves as the measure for the one that stops
    // and starts again.
    auto other = Obj("toolbox01", 1, 0);
    other->CurrentCap = 4;
    auto* reference = View(other);
    auto gen = Obj("toolbox01", 0, 0);
    gen->CurrentCap = 1;
    auto* view = View(gen);
    rt->RunFor(0.5);
    ASSERT_TRUE(view->GeneratorPulsePlaying());

    // Takes the last unit of capacity, 1 - 1 = 0, and so switches the view from pulsing to its
    // timer.
    gen->ReduceCap(1);
    EXPECT_TRUE(view->TimerShown());
    EXPECT_FALSE(view->EnergySignShown());
    EXPECT_FALSE(view->GeneratorPulsePlaying());
    // The stop may come at any size, so the body has to go back to 1 at once and not stay swollen.
    EXPECT_FLOAT_EQ(Scale(view->_generatorScaleTargetTransform), 1);
    // A tween left running would change the scale during this time.
    rt->RunFor(0.8);
    EXPECT_FLOAT_EQ(Scale(view->_generatorScaleTargetTransform), 1);

    // One more than the full reload of 60, so the generator is filled again by a single tick.
    gen->OnUpdate(61, false);
    EXPECT_FALSE(view->TimerShown());
    EXPECT_TRUE(view->EnergySignShown());
    EXPECT_TRUE(view->GeneratorPulsePlaying());
    for (int i = 0; i < 30; ++i) {
        rt->Frames(1);
        // The restarted pulse must join at the current phase. Starting from its beginning would
        // put it out of step with the reference.
        ASSERT_NEAR(Scale(view->_generatorScaleTargetTransform), Scale(reference->_generatorScaleTargetTransform),
                    1e-4);
    }
}

TEST_F(UIObjectCellTest, PoppedBubbleViewStaysUntilItsFadeOutEnds) {
    auto plain = Obj("wood01", 1, 0);
    auto* plainView = View(plain);
    // Without a bubble there is nothing to fade, so the view is handed back during the call
    // itself.
    plain->Release();
    ASSERT_EQ(released, (std::vector<game::UIBaseObjectCell*>{plainView}));
    // Emptied so that the next checks see only what the bubble's view reports.
    released.clear();

    auto obj = Obj("wood01", 0, 0);
    obj->SetBubbleState(5, game::EInventoryItem::NONE);
    auto* view = View(obj);
    // Gives the bubble time to fade in, so that the release starts from a fully shown bubble with
    // its idle animation running.
    rt->RunFor(0.5);
    EXPECT_NEAR(view->_bubbleImage->color.a, 1, 1e-4);
    EXPECT_TRUE(view->BubbleIdleSequence().IsPlaying());

    obj->Release();
    // The object is gone, but the view must wait for its animation. Handed back now, it could be
    // given to another object in the middle of the fade.
    EXPECT_TRUE(released.empty());
    EXPECT_TRUE(view->Releasing());
    rt->RunFor(Tv().BubbleDisappearScaleOutTime * 0.5);
    EXPECT_TRUE(released.empty());
    EXPECT_GT(view->_bubbleTransform->localScale().x, 1.1f);
    // 0.5 and 0.6 of the fade time add up to 1.1, just past the end, so the release falls into
    // this second stretch.
    rt->RunFor(Tv().BubbleDisappearScaleOutTime * 0.6);
    EXPECT_EQ(released, (std::vector<game::UIBaseObjectCell*>{view}));
    EXPECT_FALSE(view->Releasing());
    EXPECT_FALSE(view->BubbleShown());
    EXPECT_FALSE(view->BubbleIdleSequence().IsPlaying());

    // A bubble bought open fades away but the view stays with its object.
    auto bought = Obj("wood01", 2, 0);
    bought->SetBubbleState(5, game::EInventoryItem::NONE);
    auto* boughtView = View(bought);
    rt->RunFor(0.5);
    // The bubble goes but the object stays, so in contrast to Release the view must not be handed
    // back when the fade ends.
    bought->RemoveBubble();
    EXPECT_TRUE(On(boughtView->_appearAnim));
    rt->RunFor(0.6);
    EXPECT_FALSE(boughtView->BubbleShown());
    // Still the one release from the popped bubble above.
    EXPECT_EQ(released.size(), 1u);
}

TEST_F(UIObjectCellTest, CrateBreaksOnceWhenTheObjectBecomesAvailable) {
    auto obj = Obj("wood01");
    obj->Available = false;
    auto* view = View(obj);
    EXPECT_TRUE(Shown(view->_unavailableImage.get()));
    // Showing a crate must not play the effect of breaking it.
    EXPECT_FALSE(On(view->_brokeBoxAnim));

    obj->SetAvailable();
    EXPECT_FALSE(Shown(view->_unavailableImage.get()));
    EXPECT_TRUE(On(view->_brokeBoxAnim));
    EXPECT_TRUE(view->_brokeBoxAnim->isPlaying());
    // The effect switches itself off after its own time; the extra 0.1 s allows for frame steps.
    rt->RunFor(view->_brokeBoxAnimTime + 0.1);
    EXPECT_FALSE(On(view->_brokeBoxAnim));
    // A plain refresh of an object that is already available must not break the crate a second
    // time.
    obj->OnUpdateView();
    EXPECT_FALSE(On(view->_brokeBoxAnim));

    // A pooled view that showed a crate does not break it for its next, available object.
    auto locked = Obj("wood02", 1, 0);
    locked->Available = false;
    auto* reused = View(locked);
    locked->Release();
    // The view last showed a crate and now gets an available object. The break may play only when
    // one and the same object changes, so the view has to forget its old state on release or
    // binding.
    Bind(reused, Obj("wood01", 2, 0));
    EXPECT_FALSE(Shown(reused->_unavailableImage.get()));
    EXPECT_FALSE(On(reused->_brokeBoxAnim));
}

TEST_F(UIObjectCellTest, SecondTapRestartsThePunchFromScaleOne) {
    auto obj = Obj("wood01");
    auto* view = View(obj);
    view->Clicked();
    ASSERT_EQ(clicked.size(), 1u);
    // Stops in the middle of the punch, where the scale is clearly away from 1; the next tap then
    // has something to reset.
    rt->RunFor(0.25);
    // This handle keeps naming the first sequence after the view starts another, which makes it
    // possible to see that the first was ended and not left running beside the second.
    const engine::Sequence first = view->ScaleSequence();
    ASSERT_TRUE(first.IsActive());
    EXPECT_GT(std::fabs(Scale(view->_scaleTargetTransform) - 1), 0.05f);

    view->Clicked();
    EXPECT_EQ(clicked.size(), 2u);
    EXPECT_FALSE(first.IsActive());
    ASSERT_TRUE(view->ScaleSequence().IsActive());
    rt->Frames(6);  // the 0.1 s back to 1
    EXPECT_NEAR(Scale(view->_scaleTargetTransform), 1, 0.02f);
    // Waits for the whole punch and a little more. At the end the scale is exactly 1 and the view
    // has let go of its sequence.
    rt->RunFor(Tv().ClickDuration + 0.1);
    EXPECT_FLOAT_EQ(Scale(view->_scaleTargetTransform), 1);
    EXPECT_TRUE(view->ScaleSequence().IsNull());
}

TEST_F(UIObjectCellTest, MergeGrowsFromNothingAndPlaysItsEffect) {
    auto obj = Obj("wood01");
    auto* view = View(obj);
    obj->OnMerge();
    // No frame has run yet: the scale drops to 0 inside the notification, so the merged object is
    // never seen at full size before it grows.
    EXPECT_FLOAT_EQ(Scale(view->_scaleTargetTransform), 0);
    EXPECT_TRUE(On(view->_mergeAnim));
    rt->RunFor(Tv().MergeToBigTime);
    // A frame need not end exactly at the peak, hence the wider tolerance here than at rest.
    EXPECT_NEAR(Scale(view->_scaleTargetTransform), Tv().MergeToBigValue, 0.02f);
    rt->RunFor(Tv().MergeToNormalTime + 0.05);
    EXPECT_FLOAT_EQ(Scale(view->_scaleTargetTransform), 1);
    // The effect has its own duration, separate from the growth, so it gets its own wait.
    rt->RunFor(view->_mergeAnimTime);
    EXPECT_FALSE(On(view->_mergeAnim));
}

TEST_F(UIObjectCellTest, FlyInStartsAtTheSourceAndLandsOnTheAnchor) {
    auto obj = Obj("wood01", 4, 6);
    auto* view = View(obj);
    const engine::Vector3 source = Anchor(1, 2);
    view->FlyOnCreate(source);
    EXPECT_TRUE(Near(view->_moveTransform->position(), source));
    EXPECT_FALSE(On(view->_appearAnim));
    // The two axes have separate times, so the flight lasts as long as the slower one.
    const float flight = std::max(Tv().GenerateFlyXTime, Tv().GenerateFlyYTime);
    rt->RunFor(flight * 0.5);
    const engine::Vector3 mid = view->_moveTransform->position();
    EXPECT_FALSE(Near(mid, source));
    EXPECT_FALSE(Near(mid, Anchor(4, 6)));
    rt->RunFor(flight * 0.5 + 0.05);
    EXPECT_TRUE(Near(view->_moveTransform->position(), Anchor(4, 6)));
    // The appear effect belongs to the landing. It was off right after the start and comes on only
    // when the object has reached its slot.
    EXPECT_TRUE(On(view->_appearAnim));
    EXPECT_FLOAT_EQ(Scale(view->_scaleTargetTransform), 1);
    EXPECT_TRUE(view->FlySequence().IsNull());

    // Released mid-flight, the view's moving part is back at rest for the next object.
    view->FlyOnCreate(source);
    // Stops at about a third of the way, so the moving part is well off its place when the object
    // is released.
    rt->RunFor(flight * 0.3);
    obj->Release();
    // The flight moves a part inside the view. An offset left there would shift every later object
    // shown by this view, even with the view itself on the right anchor.
    EXPECT_TRUE(Near(view->_moveTransform->localPosition(), {0, 0, 0}));
}

TEST_F(UIObjectCellTest, NotificationsMoveAndSwapTheViewUntilItIsReleased) {
    auto obj = Obj("wood01", 0, 0);
    auto* view = View(obj);
    // The move takes effect at once: the view stands on the new anchor before any frame runs.
    obj->ChangePostition(3, 5, true);
    EXPECT_TRUE(Near(view->transform()->position(), Anchor(3, 5)));
    EXPECT_TRUE(Near(view->GetCellPosition(), Anchor(3, 5)));

    obj->SwapFromTo(3, 5, 6, 8);
    // In contrast to the move above, a swap is animated, so right after the call the view is still
    // at its old anchor.
    EXPECT_TRUE(Near(view->transform()->position(), Anchor(3, 5)));
    rt->RunFor(Tv().RewardMaxFlyTime() + 0.05);
    EXPECT_TRUE(Near(view->transform()->position(), Anchor(6, 8)));

    obj->Release();
    ASSERT_EQ(released.size(), 1u);
    // A view still listening would set its scale to 0 here, as a merge does, and the pooled view
    // would turn invisible.
    obj->OnMerge();  // nothing reaches a released view
    EXPECT_FLOAT_EQ(Scale(view->_scaleTargetTransform), 1);

    // A released generator's view stops pulsing in the pool.
    auto gen = Obj("toolbox01", 1, 1);
    gen->CurrentCap = 4;
    auto* genView = View(gen);
    EXPECT_TRUE(genView->GeneratorPulsePlaying());
    gen->Release();
    EXPECT_FALSE(genView->GeneratorPulsePlaying());
}

TEST_F(UIObjectCellTest, BoosterReachHoverAndAutomaticProduction) {
    auto gen = Obj("toolbox01");
    gen->CurrentCap = 4;
    auto* view = View(gen);
    gen->OnUpdate(0, true);  // inside a running booster's reach
    // The reach of a booster is stored on the object and shown by the view's own update. A step of
    // 0 lets the test apply it without moving time on.
    view->UpdateCall(0);
    EXPECT_TRUE(view->AccelerationOn());
    EXPECT_FLOAT_EQ(view->AccelerationScale(), 0.6f);
    gen->OnUpdate(0, false);
    view->UpdateCall(0);
    EXPECT_FALSE(view->AccelerationOn());

    view->SetActiveHoverAnim(true);
    EXPECT_TRUE(view->HoverOn());
    EXPECT_TRUE(view->_hoverAnim->isPlaying());
    // Any refresh of the object ends the hover, so whoever hovers must switch it on again
    // afterwards.
    gen->OnUpdateView();
    EXPECT_FALSE(view->HoverOn());

    // A manual generator's production does not punch; an automatic one's does.
    gen->OnGenerate();
    // The manual generator already has its pulse and the player's tap as feedback, so no sequence
    // may exist here.
    EXPECT_TRUE(view->ScaleSequence().IsNull());
    auto automatic = Obj("auto01", 1, 0);
    automatic->CurrentCap = 1;
    auto* autoView = View(automatic);
    automatic->OnGenerate();
    EXPECT_TRUE(autoView->ScaleSequence().IsActive());

    view->HideView();
    EXPECT_FALSE(view->ViewShown());
    view->ShowView();
    EXPECT_TRUE(view->ViewShown());
}

TEST_F(UIObjectCellTest, DeveloperOverlayShowsCapacityAndReloadTexts) {
    // The switch is set on the class and not on a view, so it is turned on before binding and the
    // first drawing already includes the texts.
    game::DebugProperties::SetIsEnableByDefault(true);
    auto gen = Obj("toolbox01");
    gen->CurrentCap = 0;
    gen->ReloadingLeftTime = 12.345f;
    auto* view = View(gen);
    EXPECT_TRUE(Shown(view->_reloadingTime.get()));
    // Two decimals, rounded: 12.345 becomes 12.35.
    EXPECT_EQ(view->_reloadingTime->text, "12.35");
    EXPECT_TRUE(Shown(view->_currentCapText.get()));
    EXPECT_EQ(view->_currentCapText->text, "0");

    // Turned off before the second view is bound. As the setting is shared, this also keeps the
    // overlay out of tests that run later in the same process.
    game::DebugProperties::SetIsEnableByDefault(false);
    auto quiet = Obj("toolbox01", 1, 0);
    quiet->CurrentCap = 0;
    quiet->ReloadingLeftTime = 5;
    auto* quietView = View(quiet);
    EXPECT_FALSE(Shown(quietView->_reloadingTime.get()));
    EXPECT_FALSE(Shown(quietView->_currentCapText.get()));
}

}  // namespace
