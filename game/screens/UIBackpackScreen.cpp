/*
 * Shows the stored objects as pooled views laid over a grid of slots, and sells further slots for
 * coins. Opening prepares slots and the buy tile at once, then a short coroutine places the
 * objects. A click asks the backpack controller to move the object to the field; its view returns
 * to the pool through a callback given at initialisation. _emptyCells holds the slot objects and
 * _activeObjectCells the views in use, and the two are filled and cleared separately.
 */
#include "game/screens/UIBackpackScreen.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "game/config/BackpackConfig.h"
#include "game/config/GameConfigModel.h"
#include "game/core/ApplicationController.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PoolManager.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/field/BackpackDataController.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameDataController.h"
#include "game/field/QuestDataController.h"
#include "game/field/UIBackpackObjectCell.h"
#include "game/rewards/EInventoryItem.h"
#include "game/screens/LocalizedLabel.h"
#include "game/screens/PopupFrame.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/SpriteDataConfigs.h"
#include "game/shop/EShopReason.h"
#include "game/shop/UIShopScreen.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr engine::Vector2 kPanelSize{960, 1400};
constexpr engine::Vector2 kSlotSize{180, 180};
constexpr engine::Vector2 kSlotSpacing{24, 24};
constexpr int kColumns = 4;
// Four columns and three gaps: 4 * 180 + 3 * 24 = 792 wide. The 180 and 24 repeat the slot size
// and spacing above, so they have to change together. The height of 1000 holds five rows, 5 * 180
// + 4 * 24 = 996.
constexpr engine::Vector2 kGridSize{kColumns * 180 + (kColumns - 1) * 24, 1000};
constexpr float kGridY = -220;
constexpr engine::Vector2 kHelpSize{860, 90};
constexpr float kHelpY = 90;
constexpr engine::Color kTextColor{0.36f, 0.27f, 0.18f, 1};

// Can be null, so the callers check it before use.
BackpackDataController* Backpack() { return GameDataController::BackpackDataController(); }

// Used to size the view pool up front; falls back to the initial capacity while no configuration
// is loaded.
int MaxCapacity() {
    const GameConfigModel* config = GameDataController::GameConfigModel();
    return config ? config->BackpackConfig().MaxCapacity() : BackpackDataController::InitialCapacity;
}

// Accepts null and skips objects already in the wanted state, so refreshing the screen causes no
// needless activation.
void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

// Defaulted here, where the pool and cell types are complete, as destroying an owned pool
// requires.
UIBackpackScreen::UIBackpackScreen() = default;
UIBackpackScreen::~UIBackpackScreen() = default;

void UIBackpackScreen::Open(bool animated, bool force) {
    engine::Log::Info("UIBackpackScreen -> Show -> animated = '{0}' force = '{1}'", animated, force);
    // Raised before the instance is looked up, so listeners hear of the request even if there is
    // no screen to show.
    Statics().OnShowRequested.Invoke(animated, force);
    if (auto* screen = Instance()) screen->Show(animated, force);
}

void UIBackpackScreen::OnCreated() {
    // A resources wrapper gets neither pool nor click handler, just the base setup.
    if (!IsResourcesWrapper()) {
        const int max = MaxCapacity();
        // A negative capacity cast to size_t would ask for an enormous reservation, so it is taken
        // as 0.
        _activeObjectCells.reserve(static_cast<size_t>(max > 0 ? max : 0));
        if (auto* tmpl = _backpackObjectCellTemplate.get()) {
            _objectCellsPool = std::make_unique<PoolManager<UIBackpackObjectCell>>(
                tmpl, _cellsParent ? _cellsParent.get() : nullptr);
            _objectCellsPool->CreateObjects(max);
        }
        if (auto* button = _buyCellButton.get()) {
            engine::Ref<UIBackpackScreen> self(this);
            button->onClick.AddListener(this, [self] {
                if (auto* s = self.get()) s->OnBuyCell();
            });
        }
    }
    IResourcesPopupScreen::OnCreated();
}

void UIBackpackScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    // Returns views left from an earlier showing before new ones are taken, so an object isn't
    // shown twice.
    ClearObjects();
    UpdateBuyButton();
    UpdateField();
    // On the popup's own object, so a hide, a second show or the popup's end cancels it.
    CancelFill();
    _fillRoutine = StartCoroutine(FillLater());
    ReportShow(EScreenId::None, "", false, true);
}

// FillObjects copies the slots' positions, so it has to run after the grid has arranged them; the
// wait leaves time for that.
engine::Routine UIBackpackScreen::FillLater() {
    co_await engine::WaitForSeconds(FillDelay);
    FillObjects();
}

void UIBackpackScreen::CancelFill() {
    // Harmless with no fill pending. The handle is emptied so a later call doesn't stop the same
    // routine again.
    if (_fillRoutine) StopCoroutine(_fillRoutine);
    _fillRoutine = {};
}

void UIBackpackScreen::OnBeforeHide() {
    // Closing within the delay would otherwise let objects appear on a popup that is already going
    // away.
    CancelFill();
    IResourcesPopupScreen::OnBeforeHide();
}

void UIBackpackScreen::OnAfterHide() {
    // A hide is reported only if a show event is held, which keeps the two reports paired.
    if (_showEvent) ReportHide(EScreenId::None);
    IResourcesPopupScreen::OnAfterHide();
    // Done after the hide, so the objects stay visible while the popup closes.
    ClearObjects();
}

void UIBackpackScreen::OnDestroyed() {
    CancelFill();
    IResourcesPopupScreen::OnDestroyed();
}

// Grows the slot list by copying the first slot and shows as many as the capacity. The list only
// grows; surplus slots are hidden and reused.
void UIBackpackScreen::UpdateField() {
    BackpackDataController* backpack = Backpack();
    const int capacity = backpack ? backpack->BackpackCapacity : 0;
    if (_emptyCells.empty() && _firstEmptyCell) _emptyCells.push_back(_firstEmptyCell);
    engine::GameObject* first = _firstEmptyCell.get();
    engine::GameObject* slotParent = first ? first->parent() : nullptr;
    // The <= keeps one hidden spare: with a capacity of 6 the list grows to 7, and indices 0 to 5
    // are shown.
    while (first && static_cast<int>(_emptyCells.size()) <= capacity) {
        engine::GameObject* copy = engine::GameObject::Instantiate(*first, slotParent);
        _emptyCells.emplace_back(copy);
    }
    for (size_t i = 0; i < _emptyCells.size(); ++i) SetShown(_emptyCells[i].get(), static_cast<int>(i) < capacity);
    // New copies join the end of the grid's children, so the order is restored each time: the
    // object layer draws over the slots, and the buy tile takes the grid place after the last
    // visible slot.
    if (auto* objects = _realCellsParent.get()) objects->transform()->SetAsLastSibling();
    if (auto* buy = _buyCellTransform.get()) buy->transform()->SetAsLastSibling();
}

void UIBackpackScreen::UpdateBuyButton() {
    BackpackDataController* backpack = Backpack();
    const bool canBuy = backpack && backpack->CanBuyCell();
    if (canBuy)
        if (auto* price = _buyCellPrice.get()) price->text = std::to_string(backpack->BuyCellPrice());
    SetShown(_buyCellTransform.get(), canBuy);
    // The help text shows only while the backpack has a free slot.
    SetShown(_helpTextGO.get(),
             backpack && static_cast<int>(backpack->Objects().size()) < backpack->BackpackCapacity);
}

void UIBackpackScreen::FillObjects() {
    // The routine that called this is about to end by itself, so its handle is dropped and
    // CancelFill has nothing to stop.
    _fillRoutine = {};
    BackpackDataController* backpack = Backpack();
    if (!backpack || !_objectCellsPool) return;
    QuestDataController* quests = GameDataController::QuestDataController();
    const auto& objects = backpack->Objects();
    engine::Ref<UIBackpackScreen> self(this);
    // Object i goes on slot i. A null object leaves its slot empty and doesn't shift the ones
    // after it.
    for (size_t i = 0; i < objects.size() && i < _emptyCells.size(); ++i) {
        FieldObjectCell* obj = objects[i].get();
        engine::GameObject* slot = _emptyCells[i].get();
        if (!obj || !slot) continue;
        UIBackpackObjectCell* view = _objectCellsPool->GetObject(_cellsParent ? _cellsParent.get() : nullptr, true);
        if (!view) continue;
        _activeObjectCells.emplace_back(view);
        // The callbacks hold a checked handle to the screen, so a view that outlives it calls
        // nothing. The sprite source is looked up at each request for the same reason.
        view->Initialize(quests && quests->HaveObjectInActiveQuests(obj->Id),
                         [](const std::string& key) {
                             auto* sprites = SpriteDataConfigs::Instance();
                             return sprites ? sprites->GetObjectSprite(key) : std::string();
                         },
                         obj,
                         [self](UIBaseObjectCell* cell) {
                             if (auto* s = self.get()) s->OnObjectClicked(cell);
                         },
                         [self](UIBaseObjectCell* cell) {
                             if (auto* s = self.get()) s->PutUICellToPool(cell);
                         });
        // Views are children of the object layer, not of the slots, so the world position is
        // copied across.
        view->SetPosition(slot->transform()->position());
    }
}

// The view isn't recycled here; that is left to its callback, PutUICellToPool. Only the buy tile
// and help text are refreshed, as a slot may now be free.
void UIBackpackScreen::OnObjectClicked(UIBaseObjectCell* cell) {
    BackpackDataController* backpack = Backpack();
    if (backpack && cell) backpack->MoveObjectOnField(cell->GetFieldObjectCell());
    UpdateBuyButton();
}

void UIBackpackScreen::PutUICellToPool(UIBaseObjectCell* cell) {
    auto* view = dynamic_cast<UIBackpackObjectCell*>(cell);
    if (!view || !_objectCellsPool) return;
    auto it = std::find_if(_activeObjectCells.begin(), _activeObjectCells.end(),
                           [view](const engine::Ref<UIBackpackObjectCell>& r) { return r.get() == view; });
    // Removed from the active list so that ClearObjects won't hand the same view to the pool a
    // second time.
    if (it != _activeObjectCells.end()) _activeObjectCells.erase(it);
    _objectCellsPool->EnqueueCreatedObject(view, true, false);
}

// Views destroyed in the meantime read as null and are skipped; the list is emptied in either
// case.
void UIBackpackScreen::ClearObjects() {
    if (_objectCellsPool)
        for (auto& ref : _activeObjectCells)
            if (auto* view = ref.get()) _objectCellsPool->EnqueueCreatedObject(view, true, false);
    _activeObjectCells.clear();
}

void UIBackpackScreen::OnBuyCell() {
    BackpackDataController* backpack = Backpack();
    PlayerDataController* wallet = ApplicationController::PlayerDataController_();
    if (!backpack || !wallet) return;
    const int price = backpack->BuyCellPrice();
    // Having exactly the price is enough. With less, the shop opens on coins and nothing is
    // bought.
    if (wallet->CoinsCount() < price) {
        UIShopScreen::Show(EInventoryItem::COINS, EShopReason::low_soft, EShopReason::backpack_cell, true, false);
        return;
    }
    GameDataController* root = GameDataController::Instance();
    {
        // The coins and the slot (in the mode's document, written now) commit together.
        PrefsTransactionScope purchase;
        // The slot is taken first, so a refused purchase leaves before any coins are charged. The
        // save comes last and therefore includes the new slot.
        if (!backpack->BuyCell()) return;
        // The detail string joins reason and price, such as backpack_cell_50 for a price of 50.
        wallet->ChangeCoinsCount(-price, true, true, ERewardsReason::backpack_cell,
                                 fmt::format("{0}_{1}", engine::EnumToString(ERewardsReason::backpack_cell), price));
        if (root)
            GameDataController::SaveData(GameDataController::GetCurrentStateSaveString(root), root->InstanceGameMode());
    }
    // Shows the new slot, then the next price, or hides the tile if no more can be bought.
    UpdateField();
    UpdateBuyButton();
}

// Counts the slots' own active flags, so the hidden spare is left out and a closed popup doesn't
// change the result.
int UIBackpackScreen::ActiveSlotCount() const {
    int n = 0;
    for (auto& ref : _emptyCells)
        if (auto* go = ref.get(); go && go->activeSelf()) ++n;
    return n;
}

// Reports what is on screen, not what is stored: the object count stays 0 during the fill delay,
// and canBuy follows the visible tile.
void UIBackpackScreen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    entry["slots"] = ActiveSlotCount();
    entry["objects"] = _activeObjectCells.size();
    entry["canBuy"] = _buyCellTransform && _buyCellTransform->activeSelf();
}

// Builds the popup's hierarchy and binds it to the screen component. Slot and buy tile are direct
// children of the grid, which decides their positions, so the offsets passed for them don't
// matter.
engine::GameObject* UIBackpackScreen::BuildTemplate(engine::GameObject* parent) {
    const PopupFrame frame = PopupFrame::Build("UIBackpackScreen", parent, kPanelSize);
    engine::GameObject* root = frame.root;
    engine::GameObject* p = frame.panel->gameObject();
    LocalizedLabel::Attach(frame.title, "BackpackTitle");

    // Anchored at the panel's top with its centre at -220 - 500 = -720, so the grid begins 220
    // units below the upper edge.
    auto* grid = ScreenBuild::Box("Slots", p, {0.5f, 1}, {0, kGridY - kGridSize.y * 0.5f}, kGridSize);
    auto* layout = grid->gameObject()->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = kSlotSize;
    layout->spacing = kSlotSpacing;
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = kColumns;
    auto* slot = ScreenBuild::Picture("Slot", grid->gameObject(), {0.5f, 0.5f}, {0, 0}, kSlotSize, "cell");
    auto* objects = ScreenBuild::Stretch("Objects", grid->gameObject());
    // Without this the grid would treat the object layer as one more tile and squeeze it into a
    // cell.
    objects->gameObject()->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    auto* tmpl = UIBackpackObjectCell::BuildTemplate(objects->gameObject(), kSlotSize);
    auto* buy = ScreenBuild::Box("BuyCell", grid->gameObject(), {0.5f, 0.5f}, {0, 0}, kSlotSize);
    buy->gameObject()->AddComponent<engine::Image>()->sprite = "button_green";
    auto* buyButton = buy->gameObject()->AddComponent<engine::Button>();
    ScreenBuild::Picture("Plus", buy->gameObject(), {0.5f, 0.65f}, {0, 0}, {70, 70}, "button_plus");
    auto* priceBox = ScreenBuild::Box("Price", buy->gameObject(), {0.5f, 0.22f}, {0, 0}, {170, 60});
    auto* price = ScreenBuild::Label(priceBox->gameObject(), "0", 40, engine::Color::white());

    auto* help = ScreenBuild::Box("HelpText", p, {0.5f, 0}, {0, kHelpY}, kHelpSize);
    auto* helpText = ScreenBuild::Label(help->gameObject(), "", 38, kTextColor, false);
    LocalizedLabel::Attach(helpText, "BackpackHelpText");

    auto* screen = root->AddComponent<UIBackpackScreen>();
    frame.Bind(*screen);
    // The same layer serves as parent for the pooled views and as the object UpdateField raises
    // above the slots.
    screen->_cellsParent = objects;
    screen->_backpackObjectCellTemplate = tmpl;
    screen->_firstEmptyCell = slot->gameObject();
    screen->_helpTextGO = help->gameObject();
    screen->_realCellsParent = objects;
    screen->_buyCellTransform = buy->gameObject();
    screen->_buyCellButton = buyButton;
    screen->_buyCellPrice = price;
    // Activated after the screen's references are bound.
    root->SetActive(true);
    return root;
}

}  // namespace game
