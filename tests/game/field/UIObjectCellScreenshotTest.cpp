// How the field object views look in their states (540x960, software renderer).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "game/config/TweenVariablesConfig.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/UIObjectCell.h"
#include "game/screens/ScreenBuild.h"
#include "support/UiDriver.h"
#include "tests/game/field/FieldFixture.h"
#include "tests/game/screens/ReferenceScreens.h"

namespace {

using game::FieldObjectCell;
using game::UIObjectCell;

// The difference between step and cell leaves a gap of 16 units between neighbouring slots.
constexpr float kCell = 240;
constexpr float kStep = 256;

// Builds a board of 4 by 3 slots and places views on it without a field controller. The scene
// callback fills the canvas and the template, so both are valid only after LoadScene has run in
// SetUp.
class UIObjectCellScreenshotTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Text measuring and sprite sizes are installed before the scene is loaded, so they are in
        // place when its pictures and the template are built.
        engine::InstallTextMeasurer(rt->runtime());
        engine::InstallSpriteSizes(rt->runtime());
        bundle = field_test::MakeBundle();
        auto& sm = rt->runtime().Scenes();
        sm.RegisterScene("Field", [this](engine::Scene& s) {
            canvas = game::ScreenBuild::CanvasRoot("FieldCanvas", s, 0);
            game::ScreenBuild::Stretch("Back", canvas)->gameObject()->AddComponent<engine::Image>()->color =
                engine::Color::FromRgba(0x2b452dff);
            // The background is 4 * 256 + 40 = 1064 wide and 3 * 256 + 40 = 808 high. The slots
            // span 1008 by 752, which leaves a border of 28 on every side.
            game::ScreenBuild::Picture("Field", canvas, {0.5f, 0.5f}, {0, 0}, {4 * kStep + 40, 3 * kStep + 40},
                                       "field_bg");
            // Slots alternate by the parity of column plus row, which gives a chequered board: (0,
            // 0) is light, (1, 0) and (0, 1) are dark.
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c)
                    game::ScreenBuild::Picture("Slot", canvas, {0.5f, 0.5f}, Local(c, r), {kCell, kCell},
                                               (c + r) % 2 ? "cell_dark" : "cell");
            tmpl = UIObjectCell::BuildTemplate(canvas, {kCell, kCell});
            canvas->SetActive(true);
        });
        ASSERT_NE(sm.LoadScene("Field"), nullptr);
        ui = std::make_unique<testing_support::UiDriver>(*rt);
    }
    // Centres the grid on the canvas: columns 0 to 3 lie at x = -384, -128, 128 and 384, rows 0 to
    // 2 at y = 256, 0 and -256. Row 0 is the top one because y grows upwards.
    static engine::Vector2 Local(int c, int r) { return {(c - 1.5f) * kStep, (1 - r) * kStep}; }

    // Makes an object, lets the caller set its state, then binds a fresh copy of the template to
    // it. The setup has to run before Initialize so that the view is bound to an object already in
    // its final state.
    UIObjectCell* Place(const std::string& id, int c, int r, const std::function<void(FieldObjectCell&)>& setup) {
        auto obj = std::make_shared<FieldObjectCell>(bundle->ObjectsConfig().GetObjectItemById(id), std::pair{c, r});
        setup(*obj);
        // The view receives only a raw pointer, so the fixture keeps the object alive for as long
        // as the test runs.
        objects.push_back(obj);
        auto* go = engine::GameObject::Instantiate(*tmpl->gameObject(), canvas);
        go->SetActive(true);
        auto* view = go->GetComponent<UIObjectCell>();
        // These ids differ from the names of their pictures. Any other path is used as the sprite
        // name unchanged.
        const std::map<std::string, std::string> icons = {
            {"chest01", "chest_basic01"}, {"booster01", "booster_accel01"}, {"auto01", "coin_box"}};
        // The lookup from position to slot is a constant and both view callbacks are null, because
        // nothing is dragged, tapped or released here.
        view->Initialize(
            engine::RectTransform::Of(canvas),
            [icons](const std::string& path) {
                auto it = icons.find(path);
                return it == icons.end() ? path : it->second;
            },
            obj.get(),
            [this](int col, int row) {
                const engine::Vector2 p = Local(col, row);
                return canvas->transform()->TransformPoint({p.x, p.y, 0});
            },
            [](engine::Vector3) {
                return std::pair{0, 0};
            },
            nullptr, nullptr);
        return view;
    }

    std::shared_ptr<game::GameConfigModel> bundle;
    std::vector<std::shared_ptr<FieldObjectCell>> objects;
    engine::GameObject* canvas = nullptr;
    UIObjectCell* tmpl = nullptr;
    std::unique_ptr<testing_support::UiDriver> ui;
};

TEST_F(UIObjectCellScreenshotTest, ObjectViewsInTheirStates) {
    // Row 0: a reloading generator, a bubble, a locked object, a crate.
    Place("toolbox01", 0, 0, [](FieldObjectCell& o) {
        o.CurrentCap = 0;
        o.ReloadingLeftTime = 40;
    });
    Place("wood02", 1, 0, [](FieldObjectCell& o) { o.SetBubbleState(5, game::EInventoryItem::NONE); });
    Place("wood01", 2, 0, [](FieldObjectCell& o) { o.Active = false; });
    Place("wood01", 3, 0, [](FieldObjectCell& o) { o.Available = false; });
    // Row 1: a generator with energy, a running booster, a closed chest, a quest object.
    Place("toolbox01", 0, 1, [](FieldObjectCell& o) { o.CurrentCap = 4; });
    Place("booster01", 1, 1, [](FieldObjectCell& o) { o.ReloadingLeftTime = 20; });
    Place("chest01", 2, 1, [](FieldObjectCell& o) {
        // No capacity together with -1 as the remaining time is a chest that nobody has started to
        // open. A positive time would show it being opened, with a timer.
        o.CurrentCap = 0;
        o.ReloadingLeftTime = -1;
    });
    Place("wood02", 3, 1, [](FieldObjectCell& o) { o.SetMark(true); });
    // Row 2: an automatic generator holding capacity, a hovered object.
    Place("auto01", 0, 2, [](FieldObjectCell& o) { o.CurrentCap = 1; });
    // Hovering belongs to the view and not to the object, so it is switched on after binding and
    // the setup has nothing to do.
    Place("wood01", 1, 2, [](FieldObjectCell&) {})->SetActiveHoverAnim(true);
    // At a moment of the pulse where the energy sign is opaque, the bubble faded in.
    const auto& tv = *game::TweenVariablesConfig::Instance();
    // One full period of the energy sign: the time it stays opaque, then fading out, then fading
    // in.
    const double pulse = tv.GeneratorEnergyIntervalTime + tv.GeneratorEnergyFadeOutTime + tv.GeneratorEnergyFadeInTime;
    ASSERT_TRUE(rt->RunUntil([&] {
        const double t = engine::Time::time(), phase = std::fmod(t, pulse);
        // The pulse follows the global clock, so the phase is the time modulo the period. With an
        // interval of 1 s and a period of 1.5 s, t = 1.6 gives phase 0.1, which is accepted. The
        // margin of 0.05 keeps the picture off both fades, and the 0.2 s gives the bubble time to
        // appear.
        return t > 0.2 && phase > 0.05 && phase < tv.GeneratorEnergyIntervalTime - 0.05;
    }));
    auto shot = engine::RenderToImage(ui->DrawList());
    ASSERT_NE(shot, nullptr);
    // The states share one picture, so a change in the look of any of them fails this single
    // comparison.
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*shot, "object_cells"));
}

}  // namespace
