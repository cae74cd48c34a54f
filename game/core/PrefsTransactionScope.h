#pragma once
// Several prefs writes (typed keys of any kind, set and delete) and statements on the game's own
// tables in prefs.db (PrefsManager::Execute), committed together or not at all:
//   {
//       PrefsTransactionScope grant;
//       PrefsManager::IncInt(EPrefsKey::coins, 50);           // the thing granted
//       PrefsManager::SetBool(takenKey, chestId, true);        // and its "taken" mark
//   }  // after any kill: both, or neither
// The scope commits when it ends, and rolls back when it ends by an exception or after Rollback().
// Reads inside it see its own writes. A scope opened inside another joins it: its writes commit with
// the outer one; its rollback undoes only its own. A scope is the thread's that opened it: opening
// one while another thread holds a transaction throws engine::PrefsTransactionError before anything
// is written. onChangeValue for its writes comes after the outermost scope commits; a rollback raises
// none. Saves asked for inside it (autosave) are asked again once it ends.
#include "engine/prefs/PrefsTransaction.h"

namespace game {

class PrefsTransactionScope {
public:
    PrefsTransactionScope();
    ~PrefsTransactionScope();
    PrefsTransactionScope(const PrefsTransactionScope&) = delete;
    PrefsTransactionScope& operator=(const PrefsTransactionScope&) = delete;

    // Ends the scope early. True when its writes are kept: for a nested scope, joined to the outer one
    // (which may still roll back); for the outermost, committed to prefs.db.
    bool Commit();
    void Rollback();

private:
    bool End(bool commit);

    engine::PrefsTransaction _transaction;
    int _exceptions;
};

}  // namespace game
