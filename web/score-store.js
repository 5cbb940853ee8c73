// The score list kept in the browser: the file's bytes in IndexedDB (database "kasettihuma",
// store "files", key "SCORES.DAT"), one list for every tab of the site. A change is made in
// one read-write transaction, so that two tabs never write over each other's results.
//
//   khScoreStore.read()          resolves to the list's bytes, null when there is none, or
//                                undefined when the browser gives no storage
//   khScoreStore.update(change)  calls change(bytes or null) inside one transaction; what it
//                                returns is stored (a Uint8Array), deleted (null) or left
//                                (undefined); resolves to true once that is committed
//   khScoreStore.onChange(fn)    fn() after any tab of the site committed a change
'use strict';
self.khScoreStore = (function() {
  const DATABASE = 'kasettihuma';
  const STORE = 'files';
  const KEY = 'SCORES.DAT';
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(DATABASE) : null;
  let db = null;
  let opening = null;

  // Opened again after the site's data was cleared or another tab asked to upgrade: the old
  // connection is let go, and the next use makes the store anew.
  function connect() {
    if (db) return Promise.resolve(db);
    if (!opening) {
      opening = new Promise((resolve) => {
        let request;
        try {
          request = indexedDB.open(DATABASE, 1);
        } catch (e) {
          resolve(null);
          return;
        }
        request.onupgradeneeded = () => request.result.createObjectStore(STORE);
        request.onsuccess = () => {
          const opened = request.result;
          const forget = () => {
            if (db === opened) db = null;
          };
          opened.onversionchange = () => {
            opened.close();
            forget();
          };
          opened.onclose = forget;
          db = opened;
          resolve(opened);
        };
        request.onerror = () => resolve(null);
        request.onblocked = () => resolve(null);
      }).then((opened) => {
        opening = null;
        return opened;
      });
    }
    return opening;
  }

  // Resolves to true once the transaction committed; false when it failed or none could be
  // had. A connection closed under us is opened again once.
  function transact(mode, body, again = true) {
    return connect().then((opened) => {
      if (!opened) return false;
      let t;
      try {
        t = opened.transaction(STORE, mode);
      } catch (e) {
        if (db === opened) db = null;
        return again ? transact(mode, body, false) : false;
      }
      return new Promise((resolve) => {
        t.oncomplete = () => resolve(true);
        t.onerror = t.onabort = () => resolve(false);
        try {
          body(t.objectStore(STORE), t);
        } catch (e) {
          try {
            t.abort();
          } catch (ignored) {
            // Already finished: its own event tells.
          }
          resolve(false);
        }
      });
    });
  }

  const asList = (value) => (value instanceof Uint8Array ? value : null);

  return {
    read() {
      let bytes = null;
      return transact('readonly', (store) => {
        const get = store.get(KEY);
        get.onsuccess = () => (bytes = asList(get.result));
      }).then((ok) => (ok ? bytes : undefined));
    },
    update(change) {
      let changed = false;
      return transact('readwrite', (store, t) => {
        const get = store.get(KEY);
        get.onsuccess = () => {
          const next = change(asList(get.result));
          if (next === undefined) return;
          changed = true;
          if (next === null) store.delete(KEY);
          else store.put(next, KEY);
          // A page that is going away gives a pending transaction no time of its own.
          if (t.commit) t.commit();
        };
      }).then((ok) => {
        if (ok && changed && channel) channel.postMessage('changed');
        return ok;
      });
    },
    onChange(fn) {
      if (channel) channel.addEventListener('message', () => fn());
    },
  };
})();
