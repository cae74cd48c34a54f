// The popup object cells: filling, click binding and the parts each variant shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "game/core/LocalizationManager.h"
#include "game/screens/UIBaseObjectCellOnScreen.h"
#include "game/screens/UIChainObjectCell.h"
#include "game/screens/UIObjectCellWithCount.h"
#include "game/screens/UIQuestObjectCell.h"

namespace {

using namespace engine;
using game::EInventoryItem;
using game::ObjectItemModel;
using game::UIBaseObjectCellOnScreen;
using game::UIChainObjectCell;
using game::UIObjectCellWithCount;
using game::UIQuestObjectCell;

// The type is "garden" whatever the id, even for coins or a chest, so nothing here may depend on
// type and id agreeing. Fields not set here keep the model's own defaults; a test that needs
// another one, such as CustomIconPath, sets it on the returned model.
ObjectItemModel Model(const std::string& id, int level, bool isGen = false,
                      EInventoryItem item = EInventoryItem::NONE, int count = 1) {
    ObjectItemModel m;
    m.Id = id;
    m.Type = "garden";
    m.ChainLevel = level;
    m.IsGen = isGen;
    m.InventoryItem = item;
    m.Count = count;
    return m;
}

// An unset reference counts as hidden, so EXPECT_FALSE on the result holds for an absent part as
// well as for an inactive one. It asks for the part's own flag and not for that of its parents.
bool Shown(const Ref<GameObject>& part) { return part && part->activeSelf(); }

// Gives each test its own canvas to build cells under. The tap paths in the tests start from this
// object, so they depend on the name MakeCanvas gives it, "Canvas".
class ObjectCellsOnScreenTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    Canvas* canvas = nullptr;
};

// The id and the icon path differ, so the checks tell which field feeds which part: "brick03" can
// only come from CustomIconPath, while the name key is built from the id "garden03".
TEST_F(ObjectCellsOnScreenTest, PlainCellShowsIconLevelNameAndCount) {
    UIBaseObjectCellOnScreen* cell = UIBaseObjectCellOnScreen::Build(canvas->gameObject());
    ObjectItemModel model = Model("garden03", 3, false, EInventoryItem::NONE, 12);
    model.CustomIconPath = "brick03";  // the icon comes from the objects atlas by icon path
    cell->Initialize(model, nullptr);

    EXPECT_EQ(cell->_objectIcon->sprite, "brick03");
    EXPECT_EQ(cell->_chainLevel->text, "3");
    EXPECT_EQ(cell->_count->text, "12");
    EXPECT_EQ(cell->_nameLocalize->key, "garden03_name");
    // The key is kept without its group. Joined, the group Objects and the key "garden03_name"
    // give the full term.
    EXPECT_EQ(game::LocalizationManager::GetTermWithGroup(cell->_nameLocalize->key, cell->_nameLocalize->group),
              "Objects/garden03_name");
    EXPECT_EQ(cell->_name->text, game::LocalizationManager::GetLocalization("garden03_name",
                                                                            game::ELocalizationGroup::Objects));
    EXPECT_EQ(cell->ObjectRectTransform(), cell->_objectIcon->rectTransform());
    EXPECT_EQ(cell->Model().Id, "garden03");

    // Missing optional parts are skipped.
    cell->_chainLevel = {};
    cell->_count = {};
    cell->_nameLocalize = {};
    // No icon path is set on this model, so the sprite name is the id itself.
    cell->Initialize(Model("decor04", 4), nullptr);
    EXPECT_EQ(cell->_objectIcon->sprite, "decor04");
    // An id with no matching sprite must clear the icon; otherwise the cell would go on showing
    // "decor04" for another object.
    cell->Initialize(Model("no_such_object", 1), nullptr);
    EXPECT_EQ(cell->_objectIcon->sprite, "");
}

// Each Initialize takes the place of the binding before it. If handlers piled up, the second tap
// would add another "a:" entry beside "b:garden02" and the list would be longer than two.
TEST_F(ObjectCellsOnScreenTest, ReinitialisingReplacesOrRemovesTheClickAction) {
    UIBaseObjectCellOnScreen* cell = UIBaseObjectCellOnScreen::Build(canvas->gameObject());
    std::vector<std::string> clicks;
    rt->Frames(1);
    cell->Initialize(Model("garden01", 1), [&](const ObjectItemModel& m) { clicks.push_back("a:" + m.Id); });
    // Only this tap is asserted to land, which proves the path. The later ones are judged by what
    // they add to clicks.
    ASSERT_TRUE(ui->Tap("Canvas/ObjectCell/Button"));
    cell->Initialize(Model("garden02", 2), [&](const ObjectItemModel& m) { clicks.push_back("b:" + m.Id); });
    ui->Tap("Canvas/ObjectCell/Button");
    cell->Initialize(Model("garden03", 3), nullptr);
    ui->Tap("Canvas/ObjectCell/Button");
    EXPECT_EQ(clicks, (std::vector<std::string>{"a:garden01", "b:garden02"}));
    // A null action leaves no listener on the button, rather than one that does nothing.
    EXPECT_EQ(cell->_button->onClick.Count(), 0);
}

// A chest has IsGen set like a generator, but it is also an inventory item. The chain and counted
// cells leave out the mark for it, while the quest cell still shows it.
TEST_F(ObjectCellsOnScreenTest, GeneratorMarkDependsOnTheCellKind) {
    UIChainObjectCell* chain = UIChainObjectCell::Build(canvas->gameObject());
    UIQuestObjectCell* quest = UIQuestObjectCell::Build(canvas->gameObject());
    UIObjectCellWithCount* counted = UIObjectCellWithCount::Build(canvas->gameObject());
    struct Case {
        const char* what;
        ObjectItemModel model;
        bool chainMark, questMark, countedMark;
    };
    const Case cases[] = {
        {"generator", Model("gen_garden", 1, true), true, true, true},
        {"chest", Model("chest01", 1, true, EInventoryItem::CHEST), false, true, false},
        {"plain object", Model("garden01", 1), false, false, false},
    };
    // The three cells are reused from row to row, so a mark turned on by the generator row has to
    // be turned off again by a later one. A cell that only ever switched its mark on would fail
    // here.
    for (const Case& c : cases) {
        // The flags after the click action are opened, selected and arrow, in that order.
        chain->Initialize(c.model, nullptr, true, false, false);
        quest->Initialize(c.model, nullptr, true);
        counted->Initialize(c.model, nullptr, 1, false);
        EXPECT_EQ(Shown(chain->_genMark), c.chainMark) << c.what;
        EXPECT_EQ(Shown(quest->_genMark), c.questMark) << c.what;
        EXPECT_EQ(Shown(counted->_genMark), c.countedMark) << c.what;
    }
    // An undiscovered generator step hides its mark.
    chain->Initialize(Model("gen_garden", 1, true), nullptr, false, true, false);
    EXPECT_FALSE(Shown(chain->_genMark));
}

// The icon shows when the step is opened or selected, and the inactive back shows only when it is
// neither. The selected back and the arrow each follow their own flag. In the third row the step
// is not opened but is selected, so it shows its icon on the selected back.
TEST_F(ObjectCellsOnScreenTest, ChainCellShowsDiscoveredUndiscoveredAndAskedSteps) {
    UIChainObjectCell* cell = UIChainObjectCell::Build(canvas->gameObject());
    struct Case {
        bool opened, selected, arrow;
        bool inactiveBack, icon, selectedBack;
    };
    // In each row the first three values go into Initialize and the last three are the parts
    // expected to show.
    const Case cases[] = {
        {true, false, true, false, true, false},
        {false, false, false, true, false, false},
        {false, true, true, false, true, true},
        {true, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        cell->Initialize(Model("garden02", 2), nullptr, c.opened, c.selected, c.arrow);
        SCOPED_TRACE(testing::Message() << "opened " << c.opened << " selected " << c.selected);
        EXPECT_EQ(Shown(cell->_inactiveBack), c.inactiveBack);
        EXPECT_EQ(cell->_objectIcon->gameObject()->activeSelf(), c.icon);
        EXPECT_EQ(Shown(cell->_selectedObjectBack), c.selectedBack);
        EXPECT_EQ(Shown(cell->_arrowToNextObjectGO), c.arrow);
    }
}

// The last argument of the quest cell says whether the object is present, and exactly one of the
// two marks shows for either value. For the counted cell, the count passed in wins over the one in
// the model: the model says 40, the text says 5.
TEST_F(ObjectCellsOnScreenTest, QuestCellMarksPresenceAndCountedCellWritesTheGivenCount) {
    UIQuestObjectCell* quest = UIQuestObjectCell::Build(canvas->gameObject());
    quest->Initialize(Model("garden05", 5), nullptr, true);
    EXPECT_TRUE(Shown(quest->_existMark));
    EXPECT_FALSE(Shown(quest->_nonExistMark));
    quest->Initialize(Model("garden05", 5), nullptr, false);
    EXPECT_FALSE(Shown(quest->_existMark));
    EXPECT_TRUE(Shown(quest->_nonExistMark));

    UIObjectCellWithCount* counted = UIObjectCellWithCount::Build(canvas->gameObject());
    // Set before Initialize because that call writes the text; changing the flag later shows only
    // after the next Initialize, as the second half of the test does.
    counted->_addPlusToCount = true;
    counted->Initialize(Model("coins01", 1, false, EInventoryItem::COINS, 40), nullptr, 5, true);
    EXPECT_EQ(counted->_count->text, "+5");
    // The last argument of Initialize decides whether the button object is active, even though no
    // click action is given.
    EXPECT_TRUE(counted->_button->gameObject()->activeSelf());
    counted->_addPlusToCount = false;
    counted->Initialize(Model("coins01", 1, false, EInventoryItem::COINS, 40), nullptr, 5, false);
    EXPECT_EQ(counted->_count->text, "5");
    EXPECT_FALSE(counted->_button->gameObject()->activeSelf());
}

// Copying has to point the copy's references at its own children. If they still led to the
// original's parts, initialising the copy would blank the original's icon and hide its arrow,
// which the last checks would catch.
TEST_F(ObjectCellsOnScreenTest, ACopiedCellUsesItsOwnPartsAndStartsUnbound) {
    UIChainObjectCell* original = UIChainObjectCell::Build(canvas->gameObject());
    int clicks = 0;
    original->Initialize(Model("brick01", 1), [&](const ObjectItemModel&) { ++clicks; }, true, false, true);
    GameObject* copyObject = GameObject::Instantiate(*original->gameObject(), canvas->gameObject());
    auto* copy = copyObject->GetComponent<UIChainObjectCell>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->_objectIcon->gameObject()->parent(), copyObject);
    EXPECT_EQ(copy->_arrowToNextObjectGO->parent(), copyObject);
    // The original's click action does not travel with the copy; the copy stays unbound until its
    // own Initialize.
    EXPECT_EQ(copy->_button->onClick.Count(), 0);
    copy->Initialize(Model("garden02", 2), nullptr, false, false, false);
    EXPECT_EQ(original->_objectIcon->sprite, "brick01");
    // The copy's step is neither opened nor selected, so its sprite name stays empty instead of
    // becoming "garden02".
    EXPECT_EQ(copy->_objectIcon->sprite, "");
    EXPECT_TRUE(Shown(original->_arrowToNextObjectGO));
    EXPECT_FALSE(Shown(copy->_arrowToNextObjectGO));
}

}  // namespace
