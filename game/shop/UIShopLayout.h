#pragma once
// The pieces the shop popups are laid out from, in the canvas's 1080x1920 reference units: the
// framed panel with its title, close button, backdrop and slide tween, a scrolled list, section
// titles, product rows, exchange rows and the block image.
#include <string>

#include "engine/core/Math.h"
#include "game/shop/EInAppPurchaseItem.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class IPopupScreen;
class ScreenTweener;
class ShopButtonWithCountUI;
class UIShopExchangeButton;

class UIShopLayout {
public:
    static constexpr engine::Vector2 kRowSize{900, 150};
    static constexpr engine::Vector2 kIconSize{110, 110};
    static constexpr engine::Vector2 kBuyButtonSize{260, 110};
    static constexpr int kRowTextSize = 52, kPriceTextSize = 44;

    struct Frame {
        engine::GameObject* root = nullptr;
        engine::GameObject* panel = nullptr;
        engine::Button* close = nullptr;
        engine::Image* fade = nullptr;
        ScreenTweener* tweener = nullptr;
        float headerHeight = 0;
    };
    struct List {
        engine::GameObject* content = nullptr;
        engine::ScrollRect* scroll = nullptr;
    };

    // An inactive root named `name` under `parent` with a panel of `size` titled by `titleTerm`.
    static Frame MakeFrame(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                           const std::string& titleTerm);
    // Gives the popup its panel, backdrop, tween and close button.
    static void Attach(IPopupScreen* screen, const Frame& frame);
    // A vertical list of `size` filling the panel below its header.
    static List MakeList(const Frame& frame, engine::Vector2 size);
    static void Section(const std::string& term, engine::GameObject* list);
    // A framed row of the list, `height` tall.
    static engine::RectTransform* Row(const std::string& name, engine::GameObject* list, float height = kRowSize.y);
    static engine::Text* RowText(engine::GameObject* row, engine::Vector2 pos, engine::Vector2 size,
                                 const std::string& text, int textSize = kRowTextSize);
    static engine::Button* BuyButton(const std::string& name, engine::GameObject* row, engine::Text*& priceText);
    static ShopButtonWithCountUI* ProductRow(EInAppPurchaseItem id, engine::GameObject* list, const char* icon);
    static UIShopExchangeButton* ExchangeRow(const std::string& name, engine::GameObject* list, const char* priceIcon,
                                             const char* rewardIcon);
    // Covers the panel while a purchase waits for the store.
    static engine::GameObject* BlockImage(const Frame& frame);

    // The developer overlay's content of the regular and the objects shop: "Show" (while closed)
    // and "Hide" (while open), then the offer state's debug switches.
    static void DrawDevContent(IPopupScreen& popup);
    // One "Show" / "Hide" row by the popup's state.
    static void DrawDevShowHide(IPopupScreen& popup);
};

}  // namespace game
