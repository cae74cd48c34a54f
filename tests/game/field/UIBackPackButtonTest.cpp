/*
 * Drives the backpack strip with presses, moves and taps and checks that its row of views, the
 * backpack data and the field agree afterwards. Most tests store objects first, call Open to start
 * the views, and then act on the strip. RowIds reads the views and StoredIds the data, so a test
 * can tell which side went wrong. The last test covers the popup's cell, which is built directly
 * and needs no open field view.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/field/UIBackpackObjectCell.h"
#include "game/screens/UIBackpackScreen.h"
#include "game/screens/UIObjectsChainScreen.h"
#include "tests/game/field/StripFixture.h"

namespace {

class BackpackStripTest : public strips_test::StripTest {
protected:
    engine::Transform* Row() const { return strip->_contentRectTransform.get(); }
    // Walks the children in their order in the row. Inactive views and views without an object are
    // left out, so the result lists only what the row really shows.
    std::vector<std::string> RowIds() const {
        std::vector<std::string> out;
        for (int i = 0; i < Row()->childCount(); ++i) {
            auto* cell = Row()->GetChild(i)->gameObject()->GetComponent<game::UIBackPackButtonObjectCell>();
            if (cell && cell->gameObject()->activeSelf() && cell->GetFieldObjectCell())
                out.push_back(cell->GetFieldObjectCell()->Id);
        }
        return out;
    }
    std::vector<std::string> StoredIds() const {
        std::vector<std::string> out;
        for (const auto& c : Backpack().Objects()) out.push_back(c->Id);
        return out;
    }
    // Drags the strip's view at `index` to a screen point through the event system. The drag
    // starts just past the threshold, so the view ends within a few pixels of the pointer.
    void DragStripCell(int index, engine::Vector2 to) {
        // Read before the press, because the view moves with the pointer afterwards.
        const engine::Vector2 from = StripCellOnScreen(index);
        ui->Press(from);
        ui->Move(from + engine::Vector2{0, -11});
        // Goes to the target in quarters of the way, so the drag sees several moves and the last
        // one is already at the drop point.
        for (int step = 1; step <= 4; ++step) ui->Move(from + (to - from) * (step / 4.f));
        ui->Release(to);
        ui->Frames(1);
    }
};

TEST_F(BackpackStripTest, InitShowsStoredObjectsInOrderAndNewOnesAtOnce) {
    Stored("wood02", 0, 0);
    Stored("stone03", 1, 0);
    Open();
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"wood02", "stone03"}));
    // The template and the views the backpack can ever need (eight cells), less the two in the row.
    EXPECT_EQ(strip->_objectCellsParent->childCount(), 1 + 8 - 2);

    // Dragged off the field onto the strip: in the row at once.
    Put("tool01", 2, 0);
    const engine::Vector2 from = SlotOnScreen(2, 0), to = ui->ScreenCenter("Canvas/BackpackStrip/BagButton");
    ui->Press(from);
    ui->Move(from + engine::Vector2{0, 11});
    ui->Move(to);
    ui->Release(to);
    // No frame runs between the release and these checks, so the drop itself has to update the
    // store and the row.
    EXPECT_TRUE(Store().IsCellFreeAtIndex(2, 0));
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"wood02", "stone03", "tool01"}));
    EXPECT_EQ(strip->ActiveCells().size(), 3u);
}

TEST_F(BackpackStripTest, BagButtonOpensTheBackpackPopup) {
    Open();
    std::vector<std::pair<bool, bool>> shown;
    // Subscribed before the tap, so that the request is caught. The list also shows that one tap
    // sends exactly one request.
    game::UIBackpackScreen::OnShowRequested().Add(this, [&](bool a, bool f) { shown.emplace_back(a, f); });
    ASSERT_TRUE(ui->Tap("Canvas/BackpackStrip/BagButton"));
    EXPECT_EQ(shown, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

TEST_F(BackpackStripTest, DropOnAFreeSlotPutsTheObjectThere) {
    Stored("wood02", 0, 0);
    Open();
    DragStripCell(0, SlotOnScreen(4, 6));
    // A successful drop has to show in four places: the slot is taken, the backpack is empty, the
    // strip has no view left, and the field has a view for the object.
    ASSERT_FALSE(Store().IsCellFreeAtIndex(4, 6));
    EXPECT_EQ(CountOnField("wood02"), 1);
    EXPECT_TRUE(Backpack().Objects().empty());
    EXPECT_TRUE(strip->ActiveCells().empty());
    EXPECT_TRUE(RowIds().empty());
    EXPECT_NE(field->FindCell(4, 6), nullptr);
}

// Every failed drop leaves the object stored and its view back in the row, in the backpack's order.
TEST_F(BackpackStripTest, DropsThatFailReturnToTheStrip) {
    Stored("wood02", 0, 0);
    Stored("stone03", 1, 0);
    Put("stone01", 3, 3);
    Open();
    // Each point makes the drop fail for a different reason: a slot held by stone01, a spot near
    // the screen's corner away from both areas, and the strip itself.
    const std::vector<std::pair<const char*, engine::Vector2>> cases{
        {"occupied slot", SlotOnScreen(3, 3)},
        {"outside both rectangles", {4, 4}},
        {"on the strip", ui->ScreenCenter("Canvas/BackpackStrip/BagButton")},
    };
    // The cases run on one strip and drag the same first view, so each also depends on the one
    // before having put everything back.
    for (const auto& [name, where] : cases) {
        SCOPED_TRACE(name);
        DragStripCell(0, where);
        EXPECT_EQ(StoredIds(), (std::vector<std::string>{"wood02", "stone03"}));
        EXPECT_EQ(RowIds(), (std::vector<std::string>{"wood02", "stone03"}));
        // Checks the view itself and not just its id: it must hang under the row again and no
        // longer count as dragged.
        EXPECT_EQ(strip->ActiveCells()[0]->transform()->parent(), Row());
        EXPECT_FALSE(strip->ActiveCells()[0]->Dragging());
        EXPECT_EQ(CountOnField("wood02"), 0);
    }
}

TEST_F(BackpackStripTest, TapTakesTheObjectToTheFirstFreeSlotUnlessTheFieldIsFull) {
    Stored("wood02", 0, 0);
    Stored("stone03", 1, 0);
    // Storing the two objects freed their slots, so stone01 can take (0, 0), which leaves (1, 0)
    // as the first free slot.
    Put("stone01", 0, 0);
    Open();
    ui->TapAt(StripCellOnScreen(0));
    ui->Frames(1);
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"stone03"});
    EXPECT_EQ(RowIds(), std::vector<std::string>{"stone03"});
    ASSERT_FALSE(Store().IsCellFreeAtIndex(1, 0));

    // After the first tap stone03 is at index 0. With no slot free the second tap must change
    // neither the data nor the row.
    FillField("stone01");
    ui->TapAt(StripCellOnScreen(0));
    ui->Frames(1);
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"stone03"});
    EXPECT_EQ(RowIds(), std::vector<std::string>{"stone03"});
}

TEST_F(BackpackStripTest, OnlyStripViewsGoBackToItsPool) {
    Stored("wood02", 0, 0);
    Open();
    // Placed after Open, so its view has to come from the field reacting to the new object.
    Put("stone01", 1, 1);
    auto* fieldView = field->FindCell(1, 1);
    ASSERT_NE(fieldView, nullptr);
    // A view that belongs to the field and a null are both ignored: the field's view stays active
    // and the strip keeps its one view.
    strip->PutUICellToPool(fieldView);
    strip->PutUICellToPool(nullptr);
    EXPECT_TRUE(fieldView->gameObject()->activeSelf());
    EXPECT_EQ(strip->ActiveCells().size(), 1u);
}

TEST_F(BackpackStripTest, PopupCellShowsItsMarkAndOpensTheChain) {
    auto* popupCell = game::UIBackpackObjectCell::BuildTemplate(canvas, {130, 130});
    popupCell->gameObject()->SetActive(true);
    // The popup cell is given a raw pointer, so obj has to stay alive until the test ends.
    auto obj = Put("wood02", 0, 0);
    int clicks = 0;
    // The first argument decides the mark: true shows it here, and false hides it in the second
    // call.
    popupCell->Initialize(true, nullptr, obj.get(), [&](game::UIBaseObjectCell*) { ++clicks; }, nullptr);
    EXPECT_TRUE(popupCell->_markObject->activeSelf());
    popupCell->SetPosition({12, 34, 0});
    EXPECT_EQ(popupCell->transform()->position(), (engine::Vector3{12, 34, 0}));

    std::vector<std::string> chains;
    game::UIObjectsChainScreen::OnShowRequested().Add(this, [&](const std::string& id) { chains.push_back(id); });
    // Initialised again: the info button keeps one listener.
    popupCell->Initialize(false, nullptr, obj.get(), nullptr, nullptr);
    EXPECT_FALSE(popupCell->_markObject->activeSelf());
    popupCell->_infoButton->Press();
    // One press gives one entry; a listener left over from the first Initialize would add a
    // second.
    EXPECT_EQ(chains, std::vector<std::string>{"wood02"});
}

}  // namespace
