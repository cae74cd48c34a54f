/*
 * Tells kinds of message apart; zero is Undefined, so an unset value matches no real kind.
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EMessageType : int32_t { Undefined = 0, AdsError = 1, PurchaseError = 2, LockedItem = 3, WordAlreadySolved = 4, EndGame = 5 };

}  // namespace game

ENGINE_ENUM(game::EMessageType, Undefined, AdsError, PurchaseError, LockedItem, WordAlreadySolved, EndGame)
