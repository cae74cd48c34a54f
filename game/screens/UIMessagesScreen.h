#pragma once
// The full screen of short messages over the game: a text toast, with an optional dimmed backdrop,
// with which the shops and the advertising buttons report errors. It also carries the animated
// banners keyed by EMessageItem, hidden from the start (nothing plays them).
#include <functional>
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/screens/EMessageItem.h"
#include "game/screens/IResourcesScreen.h"

namespace game {

class MessageItemController;
class MessageTextItemController;

class UIMessagesScreen : public IResourcesScreen<UIMessagesScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UIMessagesScreen", "MessagesScreen", 900};

    // Every message asked for, shown or not.
    static engine::Event<const std::string&>& OnShowRequested() { return Statics().OnShowRequested; }
    // What callers use: the message on the screen of the loaded scenes (its placeholder loads it).
    static void ShowMessage(const std::string& text, bool withFade, std::function<void()> callback);

    // Set by the builder.
    std::map<EMessageItem, engine::Ref<MessageItemController>> _messages;
    engine::Ref<MessageTextItemController> _messagePopup;

    // Write-only, as the banners' caller left it.
    void set_PlayItem(EMessageItem /*item*/) {}

    void OnCreated() override;
    // The real screen's show of one message: an empty text shows the screen and nothing more.
    void ShowText(const std::string& text, bool withFade, std::function<void()> callback);

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    struct StaticState {
        engine::Event<const std::string&> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
};

}  // namespace game
