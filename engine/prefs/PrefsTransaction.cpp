/*
 * Ties a store transaction to a scope: the constructor begins it, and Commit, Rollback or the
 * destructor ends it through End.
 */
#include "engine/prefs/PrefsTransaction.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsTransactionError.h"

namespace engine {

PrefsTransaction::PrefsTransaction(IPrefsStore& store) : _store(store), _exceptions(std::uncaught_exceptions()) {
    _store.BeginTransaction();
}

PrefsTransaction::~PrefsTransaction() {
    if (!_open) return;
    try {
        // Compared with the count at construction, not with zero, so a scope opened during
        // unwinding can still commit: 1 <= 1 commits, 1 <= 0 rolls back.
        End(std::uncaught_exceptions() <= _exceptions);
    } catch (const std::exception& e) {
        Log::Exception(e, "PrefsTransaction -> ~PrefsTransaction");
    }
}

bool PrefsTransaction::Commit() { return End(true); }

void PrefsTransaction::Rollback() { End(false); }

bool PrefsTransaction::End(bool commit) {
    if (!_open) throw PrefsTransactionError("PrefsTransaction -> End -> the transaction is already ended");
    const bool kept = _store.EndTransaction(commit);
    _open = false;
    return kept;
}

}  // namespace engine
