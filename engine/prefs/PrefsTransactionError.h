#pragma once
// A prefs transaction that cannot be opened or ended where it was asked for: another thread holds
// the store's transaction, or the database refuses to open one. Thrown before anything is written,
// so the work that wanted the transaction does not run at all.
#include <stdexcept>

namespace engine {

class PrefsTransactionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
