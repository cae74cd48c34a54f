/*
 * Fills and opens the popup showing an object's whole chain and, for a generator, its products.
 * Open announces the request and calls Show, which passes from a placeholder to the real popup,
 * looks the object up, takes cells from two pools and opens the popup last. Both pools are created
 * on first need from templates made by BuildTemplate, and their cells go back before every refill
 * and after every hide. A tap on a product hides the popup and runs Show again for that product.
 */
#include "game/screens/UIObjectsChainScreen.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/config/GameConfigModel.h"
#include "game/config/ObjectsConfig.h"
#include "game/core/PoolManager.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/QuestDataController.h"
#include "game/screens/LocalizedLabel.h"
#include "game/screens/PopupFrame.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/UIChainObjectCell.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr engine::Vector2 kPanelSize{960, 1450};
constexpr engine::Vector2 kCellSize{170, 170};
constexpr engine::Vector2 kCellSpacing{40, 90};
// Room for four columns and three rows with their gaps: 4 * 170 + 3 * 40 = 800 wide and 3 * 170 +
// 2 * 90 = 690 high.
constexpr engine::Vector2 kChainSize{4 * 170 + 3 * 40, 3 * 170 + 2 * 90};
constexpr float kChainY = -190;
constexpr engine::Vector2 kDescSize{860, 150};
constexpr float kDescY = -960;
constexpr float kProducesY = 110;
constexpr engine::Vector2 kProducesSize{880, 320};
constexpr engine::Color kTextColor{0.36f, 0.27f, 0.18f, 1};

// Accepts an empty handle, so optional parts can be left unset, and skips the call when the state
// already matches.
void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (auto* go = ref.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

// Chain and product cells share a cell type that has a count label, which has no use in this
// popup.
void HideCount(UIChainObjectCell& cell) {
    if (auto* count = cell._count.get()) count->gameObject()->SetActive(false);
}

}  // namespace

UIObjectsChainScreen::UIObjectsChainScreen() = default;
UIObjectsChainScreen::~UIObjectsChainScreen() = default;

void UIObjectsChainScreen::Open(const std::string& objectId) {
    engine::Log::Info("UIObjectsChainScreen -> Show -> objectId = '{0}'", objectId);
    // Listeners hear of the request even when no popup exists or the id turns out to be unknown.
    Statics().OnShowRequested.Invoke(objectId);
    if (auto* screen = Instance()) screen->Show(objectId);
}

bool UIObjectsChainScreen::Show(const std::string& objectId) {
    // A placeholder has no content of its own, so it hands the call to the real popup and returns
    // false if there is none.
    if (IsResourcesWrapper()) {
        UIObjectsChainScreen* target = RealPopup();
        return target && target->Show(objectId);
    }
    const GameConfigModel* config = GameDataController::GameConfigModel();
    const ObjectItemModel* model = config ? config->ObjectsConfig().GetObjectItemById(objectId) : nullptr;
    // A missing configuration ends here too, just like an unknown id. Nothing has been changed
    // yet, so the cells and the id of the previous object stay as they were.
    if (!model) {
        engine::Log::Error("UIObjectsChainScreen -> Show -> no object '{0}' in the configuration; not opened", objectId);
        return false;
    }
    _shownId = objectId;
    // Cells from the last object go back before new ones are taken; otherwise a second Show
    // without a hide would add to the old chain.
    ReturnCells();
    if (!_chainObjectsPool && _chainObjectCell)
        _chainObjectsPool = std::make_unique<PoolManager<UIChainObjectCell>>(
            _chainObjectCell.get(), _objectsChainParent ? _objectsChainParent.get() : nullptr);
    const GameFieldDataController* field = GameDataController::GameFieldDataController();
    const QuestDataController* quests = GameDataController::QuestDataController();
    // The highest level opened so far for this type of object. Without field data it is 0, and
    // then only active quests can open steps with positive levels.
    const int found = field ? field->GetMaxOpenedObject(model->Type) : 0;
    const auto& chain = config->ObjectsConfig().GetObjectGroup(*model).ObjectItems();
    const int count = static_cast<int>(chain.size());
    // Positions count from 1, as ShowsArrow expects. In a chain of six the arrows follow steps 1,
    // 2, 3 and 5: step 4 ends a row of the grid and step 6 ends the chain.
    for (int k = 1; k <= count; ++k) {
        const ObjectItemModel* step = chain[static_cast<size_t>(k - 1)];
        UIChainObjectCell* cell = _chainObjectsPool ? _chainObjectsPool->GetObject(true) : nullptr;
        if (!step || !cell) continue;
        // A reused cell may sit anywhere among its siblings, and the grid lays cells out in
        // sibling order, so each one is moved to the end to keep the chain's order.
        cell->transform()->SetAsLastSibling();
        // With a highest level of 3, steps of levels 1 to 3 are open, while a step of level 5 is
        // open only if an active quest asks for it.
        const bool opened = found >= step->ChainLevel || (quests && quests->HaveObjectInActiveQuests(step->Id));
        cell->Initialize(*step, nullptr, opened, step->Id == model->Id, ShowsArrow(k, count));
        HideCount(*cell);
    }
    // The shipped content keeps the chains' titles and descriptions outside the Objects group.
    if (auto* l = _objectDescLocalize.get()) LocalizedLabel::Attach(l, model->GroupLocDesc());
    if (auto* l = _groupDescLocalize.get()) LocalizedLabel::Attach(l, model->GroupLocTitle());

    SetShown(_producesObjectsPanel, model->IsGen);
    if (model->IsGen) {
        if (!_producesObjectsPool && _producesObjectTemplate)
            _producesObjectsPool = std::make_unique<PoolManager<UIChainObjectCell>>(
                _producesObjectTemplate.get(), _producesObjectsParent ? _producesObjectsParent.get() : nullptr);
        // The tap handlers hold this handle rather than the raw pointer, so a tap arriving after
        // the popup is gone does nothing.
        engine::Ref<UIObjectsChainScreen> self(this);
        for (const std::string& id : model->GenObjectsArray) {
            const ObjectItemModel* product = config->ObjectsConfig().GetObjectItemById(id);
            // One bad product id costs only its own cell; the rest of the list is still shown.
            if (!product) {
                engine::Log::Warning("UIObjectsChainScreen -> Show -> generator '{0}' makes unknown '{1}'", objectId, id);
                continue;
            }
            UIChainObjectCell* cell = _producesObjectsPool ? _producesObjectsPool->GetObject(true) : nullptr;
            if (!cell) continue;
            cell->transform()->SetAsLastSibling();
            // The base version is called by name because a product has no opened state, highlight
            // or arrow to set.
            cell->UIBaseObjectCellOnScreen::Initialize(*product, [self](const ObjectItemModel& m) {
                if (auto* s = self.get()) s->OnObjectClicked(m);
            });
            HideCount(*cell);
        }
    }
    SetShown(_onlyGenObjects, model->IsGen);
    SetShown(_onlySimleObjectObjects, !model->IsGen);
    // Opening comes last, when the cells, texts and panels already match the new object.
    IResourcesPopupScreen::Show(true, false);
    return true;
}

void UIObjectsChainScreen::OnObjectClicked(const ObjectItemModel& product) {
    const std::string id = product.Id;  // the cell goes back to its pool with the hide
    // The popup is closed and opened again rather than refilled in place, so the product's chain
    // goes through the same path as a fresh request.
    Hide(false, true);
    Show(id);
}

void UIObjectsChainScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    ReportShow(EScreenId::ObjectChain, "", false, true);
}

void UIObjectsChainScreen::OnAfterHide() {
    // A hide is reported only if a show event exists to pair it with.
    if (_showEvent) ReportHide(EScreenId::ObjectChain);
    IResourcesPopupScreen::OnAfterHide();
    ReturnCells();
}

// Either pool may not exist yet: the products' pool, for one, appears only once a generator has
// been shown.
void UIObjectsChainScreen::ReturnCells() {
    if (_chainObjectsPool) _chainObjectsPool->ClearUsedObjects(true, false);
    if (_producesObjectsPool) _producesObjectsPool->ClearUsedObjects(true, false);
}

// Lists the cells now in use, leaving out handles whose cell is gone. Before the first chain is
// shown the list is empty.
std::vector<UIChainObjectCell*> UIObjectsChainScreen::ChainCells() const {
    std::vector<UIChainObjectCell*> out;
    if (_chainObjectsPool)
        for (auto& ref : _chainObjectsPool->UsedItems())
            if (auto* c = ref.get()) out.push_back(c);
    return out;
}

std::vector<UIChainObjectCell*> UIObjectsChainScreen::ProductCells() const {
    std::vector<UIChainObjectCell*> out;
    if (_producesObjectsPool)
        for (auto& ref : _producesObjectsPool->UsedItems())
            if (auto* c = ref.get()) out.push_back(c);
    return out;
}

void UIObjectsChainScreen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    // The id is not cleared on hide, so a closed popup still reports the last object it showed.
    entry["object"] = _shownId;
}

engine::GameObject* UIObjectsChainScreen::BuildTemplate(engine::GameObject* parent) {
    const PopupFrame frame = PopupFrame::Build("UIObjectsChainScreen", parent, kPanelSize, 48);
    engine::GameObject* root = frame.root;
    engine::GameObject* p = frame.panel->gameObject();
    // The box is placed by its middle: -190 - 345 = -535, which puts its top edge 190 units below
    // the panel's top.
    auto* chain = ScreenBuild::Box("Chain", p, {0.5f, 1}, {0, kChainY - kChainSize.y * 0.5f}, kChainSize);
    auto* grid = chain->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kCellSize;
    grid->spacing = kCellSpacing;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    auto* chainTemplate = UIChainObjectCell::Build(chain->gameObject(), kCellSize);
    // The template lives inside the grid it serves, so it must stay off or it would take up a
    // place in the chain.
    chainTemplate->gameObject()->SetActive(false);

    auto* descBox = ScreenBuild::Box("Description", p, {0.5f, 1}, {0, kDescY}, kDescSize);
    auto* desc = ScreenBuild::Label(descBox->gameObject(), "", 40, kTextColor, false);

    auto* produces = ScreenBuild::Picture("Produces", p, {0.5f, 0}, {0, kProducesY + kProducesSize.y * 0.5f},
                                          kProducesSize, "panel_inner");
    auto* producesTitle = ScreenBuild::Box("ProducesTitle", produces->gameObject(), {0.5f, 1}, {0, -40}, {800, 60});
    LocalizedLabel::Attach(ScreenBuild::Label(producesTitle->gameObject(), "", 40, kTextColor), "ChainProducesTitle");
    auto* row = ScreenBuild::Box("Products", produces->gameObject(), {0.5f, 0.5f}, {0, -30}, {840, kCellSize.y + 20});
    auto* rowLayout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    rowLayout->childAlignment = engine::TextAnchor::MiddleCenter;
    rowLayout->spacing = 24;
    rowLayout->childForceExpandWidth = false;
    rowLayout->childForceExpandHeight = false;
    auto* productTemplate = UIChainObjectCell::Build(row->gameObject(), kCellSize);
    productTemplate->gameObject()->SetActive(false);

    auto* screen = root->AddComponent<UIObjectsChainScreen>();
    frame.Bind(*screen);
    // The popup's own title label doubles as the chain's title, so Show rewrites it for every
    // object.
    screen->_groupDescLocalize = frame.title;
    screen->_objectDescLocalize = desc;
    screen->_objectsChainParent = chain;
    screen->_chainObjectCell = chainTemplate;
    screen->_producesObjectsPanel = produces->gameObject();
    screen->_producesObjectsParent = row;
    screen->_producesObjectTemplate = productTemplate;
    screen->_onlyGenObjects = producesTitle->gameObject();
    root->SetActive(true);
    return root;
}

}  // namespace game
