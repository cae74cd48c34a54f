#pragma once
// The play-script commands of the shop and the local store:
//   shop open regular|objects|energy|starter     opens a shop popup as the game's own buttons do
//   shop press WHAT                              presses a shown button of the open shop popup
//   store approve|decline [REASON]|cancel|pending decides the held (else the oldest deferred) purchase
//   store kill-after-pay                         approves, records the payment, ends the process
//   store kill-before-confirm                    ends the process at the game's next confirmation
namespace engine {
class ScriptCommands;
}

namespace game {

class ShopScriptCommands {
public:
    static void Register(engine::ScriptCommands& commands);
};

}  // namespace game
