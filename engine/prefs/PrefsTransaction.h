#pragma once
// Several prefs writes (any kind, set and delete) and statements on the game's own tables, committed
// together or not at all:
//   {
//       engine::PrefsTransaction tx(store);
//       store.SetInt("_coins", 120);
//       store.SetInt("_chest_taken", 1);
//   }  // both, or neither, after any kill
// The scope commits when it ends, and rolls back when it ends by an exception or after Rollback().
// Reads inside it see its own writes. A transaction opened inside another on the same store joins it:
// its writes commit with the outer one, and its rollback undoes only its own. Opening one while
// another thread holds the store's transaction throws PrefsTransactionError, before anything is
// written.
#include <thread>

#include "engine/prefs/IPrefsStore.h"

namespace engine {

class PrefsTransaction {
public:
    explicit PrefsTransaction(IPrefsStore& store);
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    // Ends the scope early. True when its writes are kept: for a nested one, joined to the outer
    // transaction (which may still roll back); for the outermost, committed to the database.
    bool Commit();
    void Rollback();
    bool Open() const { return _open; }

private:
    bool End(bool commit);

    IPrefsStore& _store;
    int _exceptions;
    bool _open = true;
};

}  // namespace engine
