/*
 * Puts together in code the screen that the info panel tests run on. SetUp builds on the base
 * fixture's rules and wallet, finishes the tutorial steps, assembles an inactive screen with the
 * panel on it and switches it on. The field view comes after that, on the same rules object, and
 * is handed the panel. A test then passes an object to the panel and reads the outcome through
 * Shown and TextOf.
 */
#pragma once
// The info panel under a field view whose rules object is the fixture's, with the tutorial over,
// the shop open and enough currency for every purchase.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/FieldSize.h"
#include "game/field/UIBaseObjectCell.h"
#include "game/field/UIFieldController.h"
#include "game/field/UIObjectCell.h"
#include "game/field/UIObjectInfoPanel.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/TutorialData.h"
#include "tests/game/field/FieldControllerFixture.h"

namespace field_test {

// A field view with 63 anchors and the object view template, initialised on `rules`.
inline game::UIFieldController* BuildTestFieldView(engine::GameObject* parent, game::FieldController* rules) {
    auto* root = engine::RectTransform::Create("Field", parent)->gameObject();
    auto* view = root->AddComponent<game::UIFieldController>();
    view->_canvasRect = root->GetComponent<engine::RectTransform>();
    auto* cells = engine::RectTransform::Create("Cells", root);
    for (int i = 0; i < game::FieldSize::Slots; ++i) {
        auto* anchor = engine::RectTransform::Create("Cell" + std::to_string(i), cells->gameObject());
        // Columns run to the right and rows run down, 150 units apart, so column 3 of row 2 sits
        // at (450, -300). The 140 unit cells of the template leave a gap of 10 between neighbours.
        anchor->set_anchoredPosition({150.f * static_cast<float>(game::FieldSize::Column(i)),
                                      -150.f * static_cast<float>(game::FieldSize::Row(i))});
        view->_emptyCells.push_back(anchor);
    }
    view->_objectCellsParent = engine::RectTransform::Create("Objects", root);
    view->_dragParent = engine::RectTransform::Create("Drag", root);
    view->_selectionRect = engine::RectTransform::Create("Selection", root);
    view->_uiObjectCellTemplate = game::UIObjectCell::BuildTemplate(root, {140, 140});
    // Comes last because the anchors, parents and template above are assigned by hand and have to
    // be in place when the view starts on the rules.
    view->Initialize(rules);
    return view;
}

class InfoPanelTest : public FieldControllerTest {
protected:
    void SetUp() override {
        FieldControllerTest::SetUp();
        for (auto step : {game::ETutorialStep::S11_backpack, game::ETutorialStep::ShopTutorial,
                          game::ETutorialStep::FeededGenFeed, game::ETutorialStep::S8_new_level})
            game::TutorialData::FinishTutorialStep(step);
        game::AnalyticsController::AdditionalData().SetQuestCountCompleted(6);
        Wallet().ChangeGemsCount(500, false, false, game::ERewardsReason::NONE, "");
        Wallet().ChangeCoinsCount(500, false, false, game::ERewardsReason::NONE, "");
        screen = engine::GameObject::Create("FieldScreen");
        screen->SetActive(false);
        screen->AddComponent<engine::RectTransform>();
        screen->AddComponent<engine::Canvas>();
        screen->AddComponent<engine::CanvasScaler>();
        panel = game::UIObjectInfoPanel::Build(screen);
        screen->SetActive(true);
        view = BuildTestFieldView(screen, &Rules());
        view->_objectInfoPanel = panel;
        rt->Frames(1);
    }

    // Looks at the whole hierarchy, so a button under a hidden parent counts as hidden. An unset
    // reference also gives false.
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    // The marker keeps an unset text apart from an empty one, which is what the panel shows after
    // a reset.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text : std::string("<none>"); }

    engine::GameObject* screen = nullptr;
    game::UIFieldController* view = nullptr;
    game::UIObjectInfoPanel* panel = nullptr;
};

}  // namespace field_test
