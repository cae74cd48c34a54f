/*
 * Ties one prefs transaction to a C++ scope: Commit, Rollback and the destructor all finish
 * through End, which tells PrefsManager whether the writes were kept.
 */
#include "game/core/PrefsTransactionScope.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/PrefsManager.h"

namespace game {

PrefsTransactionScope::PrefsTransactionScope()
    : _transaction(engine::Runtime::Current().Prefs()), _exceptions(std::uncaught_exceptions()) {
    PrefsManager::ScopeOpened();
}

PrefsTransactionScope::~PrefsTransactionScope() {
    // Already ended by Commit or Rollback; a second End would report the same scope closed twice.
    if (!_transaction.Open()) return;
    try {
        // A count above the one taken at construction means an exception is unwinding this scope:
        // 1 against 0 rolls back, while a scope opened during unwinding compares 1 with 1 and
        // commits.
        End(std::uncaught_exceptions() <= _exceptions);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "PrefsTransactionScope -> ~PrefsTransactionScope");
    }
}

bool PrefsTransactionScope::Commit() { return End(true); }

void PrefsTransactionScope::Rollback() { End(false); }

bool PrefsTransactionScope::End(bool commit) {
    bool kept = false;
    if (commit) {
        kept = _transaction.Commit();
    } else {
        _transaction.Rollback();
    }
    PrefsManager::ScopeClosed(kept);
    return kept;
}

}  // namespace game
