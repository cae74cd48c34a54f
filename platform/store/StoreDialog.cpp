/*
 * Builds the purchase dialog from code and shows it while the store holds a purchase. Ensure
 * creates it on the first call, subscribes it to the store's onHeldChanged and returns the same
 * dialog while it exists. A button passes its decision to LocalStore, which updates the purchase
 * and raises the event; Refresh then reads Held again and hides or fills the panel. The dialog
 * keeps no purchase of its own, so what it shows comes from the store at each refresh.
 */
#include "platform/store/StoreDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/store/LocalStore.h"

namespace platform {

namespace {

// Layout in the canvas's 1080x1920 reference units.
constexpr engine::Vector2 kPanelSize{860, 800};
constexpr engine::Vector2 kButtonSize{360, 130};
// Measured from the panel's top edge: the rows lie at -450 and -610, and with buttons 130 high
// that leaves 30 units between them.
constexpr float kButtonsTop = -450, kButtonStep = 160;
constexpr int kSortOrder = 1000;

// Keeps the dialog among the runtime's singletons instead of in a static variable, so it belongs
// to the current runtime.
struct Slot {
    engine::Ref<StoreDialog> dialog;
};

// The one anchor serves as both minimum and maximum, so the box doesn't stretch with its parent
// and `size` is its real size.
engine::RectTransform* Box(const char* name, engine::GameObject* parent, engine::Vector2 anchor, engine::Vector2 pos,
                           engine::Vector2 size) {
    auto* rect = engine::RectTransform::Create(name, parent);
    rect->SetLayout(anchor, anchor, pos, size);
    return rect;
}

engine::Text* Label(engine::GameObject* parent, int size, engine::Color color) {
    auto* rect = engine::RectTransform::Create("Text", parent);
    // Anchors from corner to corner with no extra size make the text fill its parent.
    rect->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* t = rect->gameObject()->AddComponent<engine::Text>();
    t->fontSize = size;
    t->bold = true;
    t->color = color;
    t->alignment = engine::TextAnchor::MiddleCenter;
    // Lets a tap pass through the text to the button beneath it.
    t->raycastTarget = false;
    return t;
}

}  // namespace

StoreDialog* StoreDialog::Ensure() {
    auto& slot = engine::Runtime::Current().Singletons().Get<Slot>();
    if (slot.dialog) return slot.dialog.get();
    auto* root = engine::GameObject::CreateInScene("StoreDialog", engine::Runtime::Current().Scenes().DontDestroyScene());
    // The tree stays inactive while it is built and is switched on only after the dialog has its
    // panel and texts.
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortOrder;
    root->AddComponent<engine::CanvasScaler>();

    // Refresh switches this child on and off, while the root that carries StoreDialog stays
    // active.
    auto* panelRoot = engine::RectTransform::Create("Dialog", root);
    panelRoot->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* dim = panelRoot->gameObject()->AddComponent<engine::Image>();
    dim->color = engine::Color(0, 0, 0, 0.6f);
    auto* panel = Box("Panel", panelRoot->gameObject(), {0.5f, 0.5f}, {0, 0}, kPanelSize);
    panel->gameObject()->AddComponent<engine::Image>()->color = engine::Color(0.97f, 0.97f, 0.98f, 1);
    auto* heading = Box("Heading", panel->gameObject(), {0.5f, 1}, {0, -60}, {800, 80});
    Label(heading->gameObject(), 52, engine::Color(0.3f, 0.3f, 0.35f, 1))->text = "Store";
    auto* title = Box("Title", panel->gameObject(), {0.5f, 1}, {0, -185}, {800, 150});
    auto* titleText = Label(title->gameObject(), 56, engine::Color(0.1f, 0.1f, 0.15f, 1));
    auto* price = Box("Price", panel->gameObject(), {0.5f, 1}, {0, -310}, {800, 80});
    auto* priceText = Label(price->gameObject(), 60, engine::Color(0.1f, 0.45f, 0.2f, 1));

    struct Choice {
        const char* name;
        engine::Color color;
        int column, row;
    };
    const Choice choices[] = {{"Approve", {0.2f, 0.65f, 0.3f, 1}, 0, 0},
                              {"Decline", {0.8f, 0.3f, 0.25f, 1}, 1, 0},
                              {"Cancel", {0.5f, 0.5f, 0.55f, 1}, 0, 1},
                              {"Pending", {0.9f, 0.6f, 0.2f, 1}, 1, 1}};
    for (const auto& c : choices) {
        // Half a button plus 20 on either side of the middle: 180 + 20 puts the columns at -200
        // and 200, with a gap of 40 between the buttons.
        const float x = c.column == 0 ? -kButtonSize.x * 0.5f - 20 : kButtonSize.x * 0.5f + 20;
        auto* rect = Box(c.name, panel->gameObject(), {0.5f, 1}, {x, kButtonsTop - c.row * kButtonStep}, kButtonSize);
        rect->gameObject()->AddComponent<engine::Image>()->color = c.color;
        Label(rect->gameObject(), 48, engine::Color::white())->text = c.name;
        auto* button = rect->gameObject()->AddComponent<engine::Button>();
        // The click handler outlives this loop, so it captures its own copy of the name. That name
        // is both the label and the key: "Pending" falls through to Defer.
        const std::string choice = c.name;
        button->onClick.AddListener(root, [choice] {
            auto& store = LocalStore::Instance();
            if (choice == "Approve") store.Approve();
            else if (choice == "Decline") store.Decline();
            else if (choice == "Cancel") store.Cancel();
            else store.Defer();
        });
    }
    auto* dialog = root->AddComponent<StoreDialog>();
    dialog->_panel = panelRoot->gameObject();
    dialog->_title = titleText;
    dialog->_price = priceText;
    root->SetActive(true);
    panelRoot->gameObject()->SetActive(false);
    // Registered under the dialog's pointer, which OnDestroy uses to remove it; otherwise the
    // store would keep calling a destroyed dialog.
    LocalStore::Instance().onHeldChanged.Add(dialog, [dialog] { dialog->Refresh(); });
    slot.dialog = dialog;
    // A purchase may already be held before the dialog exists, and its event has passed, so the
    // first look is taken here.
    dialog->Refresh();
    return dialog;
}

void StoreDialog::OnDestroy() {
    // Instance goes through the current runtime, so it can't be asked for once that is gone.
    if (engine::Runtime::HasCurrent()) LocalStore::Instance().onHeldChanged.Remove(this);
}

// With nothing held, the panel is hidden and the old texts stay unseen. A product without a title
// shows its id instead, and one the store doesn't know gets an empty price.
void StoreDialog::Refresh() {
    auto& store = LocalStore::Instance();
    auto held = store.Held();
    if (auto* panel = _panel.get()) panel->SetActive(held.has_value());
    if (!held) return;
    const StoreProduct* product = store.WithId(held->productId);
    if (auto* t = _title.get()) t->text = product && !product->localizedTitle.empty() ? product->localizedTitle : held->productId;
    if (auto* p = _price.get()) p->text = product ? product->localizedPriceString : std::string();
}

}  // namespace platform
