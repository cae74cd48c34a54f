#pragma once
// The field rules fixture with the field screen's views on a 540x960 headless screen: an overlay
// canvas (1080x1920 reference), the field view with its 63 anchors (row 0 at the top), the reward
// queue button and the backpack strip under the field. Pointer input goes through the event system.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/config/FieldSize.h"
#include "game/field/UIBackPackButton.h"
#include "game/field/UIBackPackButtonObjectCell.h"
#include "game/field/UIFieldController.h"
#include "game/field/UIObjectCell.h"
#include "game/field/UIRewardQueueController.h"
#include "game/rewards/TutorialData.h"
#include "support/UiDriver.h"
#include "tests/game/field/FieldControllerFixture.h"

namespace strips_test {

constexpr float Cell = 130;

class StripTest : public field_test::FieldControllerTest {
protected:
    void SetUp() override {
        FieldControllerTest::SetUp();
        rt->runtime().Service<engine::ScreenState>().Resize(540, 960);
        ui = std::make_unique<testing_support::UiDriver>(*rt);
        game::TutorialData::FinishTutorialStep(game::ETutorialStep::S1_merge2);
        game::TutorialData::FinishTutorialStep(game::ETutorialStep::S11_backpack);
        // The rules fixture's bundle has no price table: six free cells, two to buy.
        const_cast<game::BackpackConfig&>(bundle->BackpackConfig()) = game::BackpackConfig{{{7, 100}, {8, 250}}};
        Backpack().Initialize(nullptr, &Store(), &bundle->BackpackConfig(), &bundle->ObjectsConfig());

        auto* canvasRect = engine::RectTransform::Create("Canvas");
        canvasRect->gameObject()->AddComponent<engine::CanvasScaler>();
        canvasRect->gameObject()->AddComponent<engine::Canvas>();
        canvas = canvasRect->gameObject();

        fieldRect = engine::RectTransform::Create("Field", canvas);
        fieldRect->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 250},
                             {game::FieldSize::Columns * Cell, game::FieldSize::Rows * Cell});
        auto* viewObject = engine::RectTransform::Create("FieldView", canvas)->gameObject();
        field = viewObject->AddComponent<game::UIFieldController>();
        field->_canvasRect = canvasRect;
        field->_cellsGridParent = fieldRect;
        for (int i = 0; i < game::FieldSize::Slots; ++i) {
            auto* anchor = engine::RectTransform::Create("Anchor" + std::to_string(i), fieldRect->gameObject());
            anchor->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f},
                              AnchorLocal(game::FieldSize::Column(i), game::FieldSize::Row(i)), {Cell, Cell});
            field->_emptyCells.emplace_back(anchor);
        }
        auto* objects = engine::RectTransform::Create("Objects", fieldRect->gameObject());
        objects->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
        field->_objectCellsParent = objects;
        field->_uiObjectCellTemplate = game::UIObjectCell::BuildTemplate(objects->gameObject(), {Cell, Cell});
        auto* selection = engine::RectTransform::Create("Selection", fieldRect->gameObject());
        selection->set_sizeDelta({Cell, Cell});
        field->_selectionRect = selection;

        strip = game::UIBackPackButton::Build(canvas, fieldRect);
        field->_backPackButton = strip;
        queue = game::UIRewardQueueController::Build(canvas);
        engine::RectTransform::Of(queue->gameObject())->set_anchoredPosition({380, -800});

        auto* dragLayer = engine::RectTransform::Create("FieldDrag", canvas);
        dragLayer->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
        field->_dragParent = dragLayer;
    }
    void TearDown() override {
        ui.reset();
        FieldControllerTest::TearDown();
    }

    // Initialises the field view on the rules and lets the views start.
    void Open() {
        field->Initialize(&Rules());
        ui->Frames(2);
    }

    static engine::Vector2 AnchorLocal(int column, int row) {
        return {-3 * Cell + column * Cell, 4 * Cell - row * Cell};
    }
    // Screen pixels of a field slot's centre.
    engine::Vector2 SlotOnScreen(int column, int row) const {
        return ui->ScreenCenter("Canvas/Field/Anchor" + std::to_string(game::FieldSize::Index(column, row)));
    }
    engine::Vector2 StripCellOnScreen(int index) const {
        return engine::RectTransformUtility::GetScreenRect(
                   engine::RectTransform::Of(strip->ActiveCells().at(index)->gameObject()))
            .center();
    }
    // Puts a field object into the backpack as a drop on the strip would.
    std::shared_ptr<game::FieldObjectCell> Stored(const std::string& id, int c, int r) {
        auto cell = Put(id, c, r);
        EXPECT_TRUE(Rules().PutObjectInBackPack(cell.get()));
        return cell;
    }

    std::unique_ptr<testing_support::UiDriver> ui;
    engine::GameObject* canvas = nullptr;
    engine::RectTransform* fieldRect = nullptr;
    game::UIFieldController* field = nullptr;
    game::UIBackPackButton* strip = nullptr;
    game::UIRewardQueueController* queue = nullptr;
};

}  // namespace strips_test
