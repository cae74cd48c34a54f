/*
 * Builds the widget trees the shop popups share and wires the widgets into the components that use
 * them. MakeFrame comes first; its Frame goes to Attach, MakeList and BlockImage, and the list's
 * content object becomes the parent for Section, ProductRow and ExchangeRow. Positions are offsets
 * from an anchor to the widget's centre, so much of the arithmetic is half a size plus a margin.
 * Rows come back with empty texts, their labels already handed to the component on the row. The
 * class keeps no state of its own.
 */
#include "game/shop/UIShopLayout.h"

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/LocalizationManager.h"
#include "game/dev/GUIExtensions.h"
#include "game/screens/IPopupScreen.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/ScreenTweener.h"
#include "game/shop/ShopButtonWithCountUI.h"
#include "game/shop/ShopDataController.h"
#include "game/shop/UIShopExchangeButton.h"

namespace game {

namespace {

constexpr engine::Vector2 kCloseSize{120, 120};
constexpr engine::Vector2 kSectionSize{900, 80};
constexpr engine::Vector2 kProfitSize{150, 60};
constexpr float kHeaderHeight = 170;
// At the reference height the canvas ends 960 units below its centre, so a panel centred at -2200
// is out of view as long as its scaled half height stays under 1240.
constexpr float kPanelHiddenY = -2200;
constexpr int kTitleTextSize = 64, kSectionTextSize = 44;
const engine::Color kTitleColor(1, 1, 1, 1);
const engine::Color kRowColor(0.35f, 0.22f, 0.12f, 1);
const engine::Color kSectionColor(0.55f, 0.35f, 0.2f, 1);

}  // namespace

UIShopLayout::Frame UIShopLayout::MakeFrame(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                                            const std::string& titleTerm) {
    Frame f;
    f.root = ScreenBuild::Stretch(name, parent)->gameObject();
    // Switched off before anything is put into it, so a half-built popup is not shown.
    f.root->SetActive(false);
    f.fade = ScreenBuild::Stretch("Fade", f.root)->gameObject()->AddComponent<engine::Image>();
    f.fade->color = engine::Color(0, 0, 0, 0);
    auto* panel = ScreenBuild::Box("Panel", f.root, {0.5f, 0.5f}, {0, -40}, size);
    panel->gameObject()->AddComponent<engine::Image>()->sprite = "panel";
    f.panel = panel->gameObject();
    // The centre sits half the header's height below the panel's top edge, at y = -85, which makes
    // the two top edges meet.
    auto* header = ScreenBuild::Picture("Header", f.panel, {0.5f, 1}, {0, -kHeaderHeight * 0.5f},
                                        {size.x, kHeaderHeight}, "panel_header");
    ScreenBuild::Label(header->gameObject(), LocalizationManager::GetLocalization(titleTerm), kTitleTextSize,
                       kTitleColor);
    // For a 120 button the offsets are -60 - 10 = -70 and -60 - 25 = -85: 10 units in from the
    // right edge, and level with the header's centre. A change to kHeaderHeight or kCloseSize
    // breaks that alignment unless the 25 changes too.
    f.close = ScreenBuild::MakeButton("Close", f.panel, {1, 1}, {-kCloseSize.x * 0.5f - 10, -kCloseSize.y * 0.5f - 25},
                                      kCloseSize, "button_close", "", 10);
    f.headerHeight = kHeaderHeight;
    f.tweener = f.root->AddComponent<ScreenTweener>();
    f.tweener->_rectTransform = panel;
    // The leading numbers are step durations, not points in time, since they do not ascend: 0.3 to
    // rise 30 units past the rest position at 102% scale, then 0.1 to settle, 0.4 in all.
    f.tweener->_pointsShow = {{0, {0, kPanelHiddenY}, engine::Ease::Linear, {0.7f, 0.7f, 1}},
                              {0.3f, {0, 30}, engine::Ease::OutQuad, {1.02f, 1.02f, 1}},
                              {0.1f, {0, 0}, engine::Ease::InOutSine, {1, 1, 1}}};
    // Ends at the position and scale where the show tween starts, so the next opening begins
    // without a jump.
    f.tweener->_pointsHide = {{0, {0, 0}}, {0.3f, {0, kPanelHiddenY}, engine::Ease::InQuad, {0.7f, 0.7f, 1}}};
    return f;
}

void UIShopLayout::Attach(IPopupScreen* screen, const Frame& frame) {
    screen->_mainSceneObject = frame.panel;
    screen->_fadeImage = frame.fade;
    screen->_screenTweener = frame.tweener;
    // Replaces the whole list. A popup with further close buttons has to add them after Attach.
    screen->_closeButtons = {frame.close};
}

UIShopLayout::List UIShopLayout::MakeList(const Frame& frame, engine::Vector2 size) {
    // Leaves a gap of 10 under the header. With a header of 170 and a list 1000 high, the centre
    // is at -170 - 500 - 10 = -680, so the viewport runs from 180 to 1180 below the panel's top.
    auto* viewport = ScreenBuild::Box("Viewport", frame.panel, {0.5f, 1}, {0, -frame.headerHeight - size.y * 0.5f - 10},
                                      size);
    // The mask takes its shape from this image, so the image must exist even though
    // showMaskGraphic keeps it from being drawn.
    viewport->gameObject()->AddComponent<engine::Image>()->color = {1, 1, 1, 0.01f};
    viewport->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* content = engine::RectTransform::Create("Content", viewport->gameObject());
    // Anchored across the viewport's top edge with the pivot at its own top, so the content grows
    // downwards and the first row stays in place as rows are added.
    content->SetLayout({0, 1}, {1, 1}, {0, 0}, {0, 0});
    content->set_pivot({0.5f, 1});
    auto* list = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    list->spacing = 14;
    list->childAlignment = engine::TextAnchor::UpperCenter;
    list->childForceExpandWidth = false;
    list->childForceExpandHeight = false;
    // The content's height follows from the preferred heights of its rows, which is why Section
    // and Row each add a LayoutElement. Three rows of 150 with a spacing of 14 give 3 * 150 + 2 *
    // 14 = 478, and the scroll range depends on that height.
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    scroll->vertical = true;
    return {content->gameObject(), scroll};
}

// The term serves both as localization key and, after "Section_", as the object's name.
void UIShopLayout::Section(const std::string& term, engine::GameObject* list) {
    auto* row = engine::RectTransform::Create("Section_" + term, list);
    row->set_sizeDelta(kSectionSize);
    auto* element = row->gameObject()->AddComponent<engine::LayoutElement>();
    element->set_preferredHeight(kSectionSize.y);
    element->set_preferredWidth(kSectionSize.x);
    ScreenBuild::Label(row->gameObject(), LocalizationManager::GetLocalization(term), kSectionTextSize, kSectionColor);
}

engine::RectTransform* UIShopLayout::Row(const std::string& name, engine::GameObject* list, float height) {
    auto* row = engine::RectTransform::Create(name, list);
    row->set_sizeDelta({kRowSize.x, height});
    auto* element = row->gameObject()->AddComponent<engine::LayoutElement>();
    element->set_preferredHeight(height);
    element->set_preferredWidth(kRowSize.x);
    auto* back = row->gameObject()->AddComponent<engine::Image>();
    back->sprite = "panel_inner";
    // The background is only decoration; it must not catch pointer input meant for the scrolled
    // list behind it.
    back->raycastTarget = false;
    return row;
}

// `pos` is the centre of the text box, measured from the middle of the row's left edge: {330, 0}
// with a width of 260 covers 200 to 460. The text is then aligned to the left side of that box.
engine::Text* UIShopLayout::RowText(engine::GameObject* row, engine::Vector2 pos, engine::Vector2 size,
                                    const std::string& text, int textSize) {
    auto* box = ScreenBuild::Box("Count", row, {0, 0.5f}, pos, size);
    auto* label = ScreenBuild::Label(box->gameObject(), text, textSize, kRowColor);
    label->alignment = engine::TextAnchor::MiddleLeft;
    return label;
}

// The button is made with an empty caption, and that caption's label is handed back through
// priceText. ExchangeRow uses the label unchecked, so MakeButton has to create one even for an
// empty text.
engine::Button* UIShopLayout::BuyButton(const std::string& name, engine::GameObject* row, engine::Text*& priceText) {
    // The centre lies 130 + 20 = 150 from the row's right edge, so in a 900 wide row the button
    // covers 620 to 880.
    auto* button = ScreenBuild::MakeButton(name, row, {1, 0.5f}, {-kBuyButtonSize.x * 0.5f - 20, 0}, kBuyButtonSize,
                                           "button_green", "", kPriceTextSize);
    priceText = button->gameObject()->GetComponentInChildren<engine::Text>(true);
    return button;
}

// The component goes on the row, not on the button, and gets the button and labels by reference.
// The enum's name labels both objects: "Product_" plus the name for the row, the bare name for the
// button.
ShopButtonWithCountUI* UIShopLayout::ProductRow(EInAppPurchaseItem id, engine::GameObject* list, const char* icon) {
    const std::string name = engine::EnumToString(id);
    auto* row = Row("Product_" + name, list);
    ScreenBuild::Picture("Icon", row->gameObject(), {0, 0.5f}, {90, 0}, kIconSize, icon);
    auto* count = RowText(row->gameObject(), {330, 0}, {260, 110}, "");
    auto* profitBox = ScreenBuild::Picture("Profit", row->gameObject(), {0.5f, 0.5f}, {60, 0}, kProfitSize,
                                           "button_orange");
    auto* profit = ScreenBuild::Label(profitBox->gameObject(), "", 36, engine::Color::white());
    engine::Text* price = nullptr;
    auto* button = BuyButton(name, row->gameObject(), price);
    auto* product = row->gameObject()->AddComponent<ShopButtonWithCountUI>();
    product->_itemId = id;
    product->_button = button;
    product->_priceValueText = price;
    product->_countText = count;
    product->_profitText = profit;
    // The badge starts hidden. The component holds only the label inside it, so showing the badge
    // means activating the label's parent.
    profitBox->gameObject()->SetActive(false);
    return product;
}

UIShopExchangeButton* UIShopLayout::ExchangeRow(const std::string& name, engine::GameObject* list,
                                                const char* priceIcon, const char* rewardIcon) {
    auto* row = Row("Exchange_" + name, list);
    ScreenBuild::Picture("RewardIcon", row->gameObject(), {0, 0.5f}, {90, 0}, kIconSize, rewardIcon);
    auto* reward = RowText(row->gameObject(), {330, 0}, {260, 110}, "");
    engine::Text* price = nullptr;
    auto* button = BuyButton(name, row->gameObject(), price);
    // Centred because the currency icon takes the button's left side: 70 wide around x = 50, it
    // covers 15 to 85.
    price->alignment = engine::TextAnchor::MiddleCenter;
    ScreenBuild::Picture("PriceIcon", button->gameObject(), {0, 0.5f}, {50, 0}, {70, 70}, priceIcon);
    auto* exchange = row->gameObject()->AddComponent<UIShopExchangeButton>();
    exchange->_button = button;
    exchange->_priceCountText = price;
    exchange->_rewardCountText = reward;
    // Only the button's transform is given for the animation, so the row and its icon stay still.
    exchange->_buttonTransformForAnim = button->transform();
    return exchange;
}

// Stretched over the panel alone, not the whole screen. It is returned without being switched off,
// so the caller has to hide it until it is needed.
engine::GameObject* UIShopLayout::BlockImage(const Frame& frame) {
    auto* block = ScreenBuild::Stretch("BlockImage", frame.panel);
    block->gameObject()->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.35f);
    return block->gameObject();
}

void UIShopLayout::DrawDevShowHide(IPopupScreen& popup) {
    // Read once, so both buttons are judged by the same state even if the Show click changes it.
    // In any state other than CLOSE and OPEN both are disabled.
    const EScreenState state = popup.ScreenState();
    GUIExtensions::SetEnabled(state == EScreenState::CLOSE);
    if (GUIExtensions::Button("Show")) popup.Show(true, false);
    GUIExtensions::SameRow();
    GUIExtensions::SetEnabled(state == EScreenState::OPEN);
    if (GUIExtensions::Button("Hide")) popup.Hide(true, false);
    // The enabled flag carries over to later widgets, so it is switched back on for whatever is
    // drawn next.
    GUIExtensions::SetEnabled(true);
}

void UIShopLayout::DrawDevContent(IPopupScreen& popup) {
    DrawDevShowHide(popup);
    // The toggles work on local copies; a change reaches the controller only through its setter.
    bool sales = ShopDataController::DebugSalesItems(), boxes = ShopDataController::DebugBoxItems(),
         prom = ShopDataController::DebugPromDayItems();
    if (GUIExtensions::PrintBoolToggle("DebugSalesItems", sales)) ShopDataController::SetDebugSalesItems(sales);
    if (GUIExtensions::PrintBoolToggle("DebugBoxItems", boxes)) ShopDataController::SetDebugBoxItems(boxes);
    if (GUIExtensions::PrintBoolToggle("DebugPromDayItems", prom)) ShopDataController::SetDebugPromDayItems(prom);
    GUIExtensions::SetEnabled(true);
}

}  // namespace game
