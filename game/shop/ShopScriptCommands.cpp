/*
 * Lets a play script drive purchases and shop popups. Each command has a parser, which rejects bad
 * words with an error text, and a handler, which gets the parsed Words. The store handler passes a
 * decision to the local store. The shop handler either opens one of four popups or finds a button
 * in the topmost popup of ShopPopups and invokes its click. After a successful action both wait
 * some frames, so the next script step sees the result.
 */
#include "game/shop/ShopScriptCommands.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/rewards/EInventoryItem.h"
#include "game/shop/EShopReason.h"
#include "game/shop/ShopPopups.h"
#include "game/shop/UIAddEnergyScreen.h"
#include "game/shop/UIObjectsShopScreen.h"
#include "game/shop/UIShopScreen.h"
#include "game/shop/UIStarterPackScreen.h"
#include "platform/store/LocalStore.h"

namespace game {

namespace {

// The parsed form both commands share. For the store command arg is the decline reason, empty when
// none was given; for the shop command it is always filled.
struct Words {
    std::string verb;
    std::string arg;
};

// The store answers through the dispatcher: a few frames let the game hear it.
constexpr int kAnswerFrames = 3;

engine::ScriptResult AfterFrames(engine::ScriptContext& context, int frames) {
    // Frames returning false means that the script has to stop, so the context's own reason is
    // passed on and no further step runs.
    if (!context.Frames(frames)) return engine::ScriptResult::Quit(context.StopReason());
    return engine::ScriptResult::Next();
}

// Scrolls the list that holds `button` so that it shows in the middle of its viewport.
void ScrollTo(engine::GameObject* button) {
    engine::ScrollRect* scroll = nullptr;
    // The climb starts at the parent and ends at the nearest ScrollRect above the button. A button
    // outside any list, such as one on the frame, leaves scroll null, and the function returns
    // without moving anything.
    for (engine::Transform* t = button->transform()->parent(); t && !scroll; t = t->parent())
        scroll = t->gameObject()->GetComponent<engine::ScrollRect>();
    if (!scroll || !scroll->content || !scroll->viewport) return;
    auto* target = dynamic_cast<engine::RectTransform*>(button->transform());
    if (!target) return;
    std::array<engine::Vector3, 4> content{}, viewport{}, own{};
    scroll->content->GetWorldCorners(content);
    scroll->viewport->GetWorldCorners(viewport);
    target->GetWorldCorners(own);
    // Corners run bottom-left, top-left, top-right, bottom-right.
    const float contentHeight = content[1].y - content[0].y, viewHeight = viewport[1].y - viewport[0].y;
    // A list that fits its viewport has nothing to scroll. Returning here also keeps the divisor
    // below above zero.
    if (contentHeight <= viewHeight) return;
    // Distance from the content's top edge down to the button's centre, in world units. With
    // content 1000 high, a view of 400 and a centre 500 down, t is (500 - 200) / 600 = 0.5. A
    // centre 100 down gives a negative value, which is clamped to 0, so the list rests at its top.
    const float fromTop = content[1].y - (own[0].y + own[1].y) * 0.5f;
    const float t = std::clamp((fromTop - viewHeight * 0.5f) / (contentHeight - viewHeight), 0.f, 1.f);
    // t grows downwards while the scroll position is 1 at the top, hence the inversion.
    scroll->set_verticalNormalizedPosition(1 - t);
}

}  // namespace

void ShopScriptCommands::Register(engine::ScriptCommands& commands) {
    commands.Register<Words>(
        "store", "store approve|decline [REASON]|cancel|pending|kill-after-pay|kill-before-confirm",
        [](const engine::ScriptWords& w, std::string& e) -> std::optional<Words> {
            if (w.empty() || w.size() > 2) {
                e = "expected a decision";
                return std::nullopt;
            }
            const std::string& v = w[0];
            const bool known = v == "approve" || v == "decline" || v == "cancel" || v == "pending" ||
                               v == "kill-after-pay" || v == "kill-before-confirm";
            if (!known) {
                e = "unknown decision '" + v + "'";
                return std::nullopt;
            }
            if (w.size() == 2) {
                if (v != "decline") {
                    e = "only decline takes a reason";
                    return std::nullopt;
                }
                // Checked while parsing because the handler dereferences the parsed reason without
                // testing it; both calls must keep the same flag, or a word accepted here could
                // fail there.
                if (!engine::ParseEnum<platform::PurchaseFailureReason>(w[1], true)) {
                    e = "unknown failure reason '" + w[1] + "'";
                    return std::nullopt;
                }
            }
            return Words{v, w.size() == 2 ? w[1] : std::string()};
        },
        [](engine::ScriptContext& context, const Words& a) {
            auto& store = platform::LocalStore::Instance();
            // Stays true for kill-before-confirm, which needs no purchase at this moment. The
            // other decisions overwrite it with the store's answer.
            bool done = true;
            if (a.verb == "approve") done = store.Approve();
            else if (a.verb == "decline")
                done = store.Decline(a.arg.empty() ? platform::PurchaseFailureReason::PaymentDeclined
                                                   : *engine::ParseEnum<platform::PurchaseFailureReason>(a.arg, true));
            else if (a.verb == "cancel") done = store.Cancel();
            else if (a.verb == "pending") done = store.Defer();
            else if (a.verb == "kill-after-pay") done = store.ApproveThenKill();
            else store.KillAtNextConfirmation();
            engine::Log::Info("Script -> store {0} -> {1}", a.verb, done ? "done" : "nothing to decide");
            // With no purchase to decide the step fails, so a script that runs ahead of its
            // purchase stops here instead of going on silently.
            if (!done) return engine::ScriptResult::Fail("store " + a.verb + ": no held or deferred purchase");
            return AfterFrames(context, kAnswerFrames);
        });
    commands.Register<Words>(
        "shop", "shop open regular|objects|energy|starter | shop press WHAT",
        [](const engine::ScriptWords& w, std::string& e) -> std::optional<Words> {
            // Both words are required. Only the shop's name is checked here; what can be pressed
            // depends on the popup open at run time, so the handler resolves that word.
            if (w.size() != 2 || (w[0] != "open" && w[0] != "press")) {
                e = "expected 'open WHICH' or 'press WHAT'";
                return std::nullopt;
            }
            if (w[0] == "open" && w[1] != "regular" && w[1] != "objects" && w[1] != "energy" && w[1] != "starter") {
                e = "unknown shop '" + w[1] + "'";
                return std::nullopt;
            }
            return Words{w[0], w[1]};
        },
        [](engine::ScriptContext& context, const Words& a) {
            if (a.verb == "open") {
                // As the developer panel and, for energy, the top bar open them.
                if (a.arg == "regular")
                    UIShopScreen::Show(EInventoryItem::NONE, EShopReason::dev, EShopReason::dev, true, false);
                else if (a.arg == "objects")
                    UIObjectsShopScreen::Show(EShopReason::dev, EShopReason::dev, true, false);
                else if (a.arg == "energy")
                    UIAddEnergyScreen::Show(EShopReason::normal, true, false);
                else
                    UIStarterPackScreen::ShowPopup(true, false);
                // Opening gets 30 frames, ten times the wait after a press or a store decision,
                // before the next step looks at the popup.
                return AfterFrames(context, 30);
            }
            // Only the topmost popup is searched, so a button of a popup underneath it cannot be
            // pressed.
            IShopPopup* popup = ShopPopups::Top();
            if (!popup) return engine::ScriptResult::Fail("shop press " + a.arg + ": no shop popup is open");
            engine::GameObject* button = popup->FindShopButton(a.arg);
            if (!button)
                return engine::ScriptResult::Fail("shop press " + a.arg + ": '" + popup->ShopPopupName() +
                                                  "' has no shown button for it");
            auto* b = button->GetComponent<engine::Button>();
            // The click is invoked directly, so the checks a real tap would meet are made here:
            // the button must be active in the hierarchy and interactable.
            if (!b || !button->activeInHierarchy() || !b->IsInteractable())
                return engine::ScriptResult::Fail("shop press " + a.arg + ": '" + button->name() +
                                                  "' is not shown or not interactable");
            ScrollTo(button);
            // Pressed through its click, so a dialogue drawn over it does not stop the script.
            b->onClick.Invoke();
            engine::Log::Info("Script -> shop press {0} -> pressed '{1}'", a.arg, button->name());
            return AfterFrames(context, kAnswerFrames);
        });
}

}  // namespace game
