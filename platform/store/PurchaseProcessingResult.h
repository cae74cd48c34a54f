#pragma once

namespace platform {
// The game's answer to a delivered purchase: Complete closes it; Pending keeps it unconfirmed (it is
// delivered again at every start) until the game confirms it.
enum class PurchaseProcessingResult { Complete, Pending };
}  // namespace platform
