// Browser storage for the data folder. IDBFS loads the folder from IndexedDB at start; after
// that the folder lives in memory, and each flush writes every file in it to IndexedDB in one
// transaction, committed at once, so that the write is in the browser's hands within a few
// milliseconds of the frame that made it. The C++ side flushes after each frame that wrote;
// the page flushes once more whenever it is hidden or closed. A page that does not own the
// saves (another page of the game plays them: Module.ownsSaves) writes nothing. When the
// database goes while the game plays (the site's data cleared, the database deleted), the next
// flush opens it again and writes the whole folder.
mergeInto(LibraryManager.library, {
  $dvStorage: {
    dir: '',
    db: null,
    opened: false, // a database was open once: one that goes is opened again
    reopening: false,
    loaded: false,
    stored: {}, // the paths IndexedDB holds, as far as this page knows
    inFlight: 0,
    waiters: [],
    error: '', // the first error only: one warning is enough
    reported: false,
    // Whether the browser keeps the storage under pressure rather than evicting it; asked for
    // after the first save that reached it, as a player's progress is worth keeping by then.
    persistent: false,
    persistAsked: false,
    saved: false, // the game wrote its files (a flush on hiding the page may carry no save)
    askPersistence: function () {
      if (dvStorage.persistAsked || !navigator.storage || !navigator.storage.persist) return;
      dvStorage.persistAsked = true;
      navigator.storage.persist().then(
        function (granted) {
          dvStorage.persistent = granted;
        },
        function () {}
      );
    },
    fail: function (what, err) {
      if (!dvStorage.error) dvStorage.error = what + ' (' + ((err && err.message) || err) + ')';
    },
    // The folder's entries as IDBFS stores them, keyed by path.
    entries: function () {
      var out = {};
      var walk = function (path) {
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          out[path] = { timestamp: stat.mtime, mode: stat.mode };
          FS.readdir(path).forEach(function (name) {
            if (name !== '.' && name !== '..') walk(path + '/' + name);
          });
        } else if (FS.isFile(stat.mode)) {
          var node = FS.lookupPath(path).node;
          var contents = MEMFS.getFileDataAsTypedArray(node).slice();
          out[path] = { timestamp: stat.mtime, mode: stat.mode, contents: contents };
        }
      };
      FS.readdir(dvStorage.dir).forEach(function (name) {
        if (name !== '.' && name !== '..') walk(dvStorage.dir + '/' + name);
      });
      return out;
    },
    settle: function () {
      if (dvStorage.inFlight) return;
      var waiters = dvStorage.waiters;
      dvStorage.waiters = [];
      waiters.forEach(function (resolve) {
        resolve();
      });
    },
    // Keeps `db` until the browser closes it or another page deletes it.
    use: function (db) {
      dvStorage.db = db;
      dvStorage.opened = true;
      db.onversionchange = db.onclose = function () {
        dvStorage.forget(db);
      };
    },
    // Lets the database go, and what it held: the next flush opens it and writes everything.
    forget: function (db) {
      if (dvStorage.db !== db) return;
      db.close();
      dvStorage.db = null;
      dvStorage.stored = {};
      delete IDBFS.dbs[dvStorage.dir];
    },
    reopen: function () {
      if (dvStorage.reopening) return;
      dvStorage.reopening = true;
      dvStorage.inFlight++;
      IDBFS.getDB(dvStorage.dir, function (err, db) {
        dvStorage.reopening = false;
        if (err) {
          dvStorage.fail('cannot write browser storage', err);
        } else {
          dvStorage.use(db);
          dvStorage.flush();
        }
        dvStorage.inFlight--;
        dvStorage.settle();
      });
    },
    flush: function () {
      var owns = Module['ownsSaves'];
      if (owns && !owns()) return;
      if (!dvStorage.db) {
        if (dvStorage.opened) dvStorage.reopen();
        return;
      }
      var entries, tx;
      try {
        entries = dvStorage.entries();
        tx = dvStorage.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var store = tx.objectStore(IDBFS.DB_STORE_NAME);
        Object.keys(entries).forEach(function (path) {
          store.put(entries[path], path);
        });
        Object.keys(dvStorage.stored).forEach(function (path) {
          if (!entries[path]) store.delete(path);
        });
      } catch (e) {
        if (e.name === 'InvalidStateError') {
          // Closed under the page before it said so.
          dvStorage.forget(dvStorage.db);
          dvStorage.reopen();
        } else {
          dvStorage.fail('cannot write browser storage', e);
        }
        return;
      }
      dvStorage.stored = entries;
      dvStorage.inFlight++;
      var ended = function () {
        dvStorage.inFlight--;
        dvStorage.settle();
      };
      tx.oncomplete = function () {
        if (dvStorage.saved) dvStorage.askPersistence();
        ended();
      };
      tx.onabort = function () {
        dvStorage.fail('cannot write browser storage', tx.error || 'aborted');
        ended();
      };
      if (tx.commit) tx.commit();
    },
  },

  dv_storage_mount__deps: ['$dvStorage', '$FS', '$IDBFS', '$MEMFS'],
  dv_storage_mount: function (dirPtr) {
    var dir = UTF8ToString(dirPtr);
    dvStorage.dir = dir;
    var loaded = function (err) {
      if (err) {
        dvStorage.fail('cannot read browser storage', err);
        dvStorage.loaded = true;
        return;
      }
      IDBFS.getDB(dir, function (err, db) {
        if (err) dvStorage.fail('cannot read browser storage', err);
        else dvStorage.use(db);
        try {
          dvStorage.stored = dvStorage.entries();
        } catch (e) {}
        dvStorage.loaded = true;
      });
    };
    if (navigator.storage && navigator.storage.persisted) {
      navigator.storage.persisted().then(
        function (kept) {
          dvStorage.persistent = dvStorage.persistent || kept;
        },
        function () {}
      );
    }
    try {
      FS.mkdirTree(dir);
      FS.mount(IDBFS, {}, dir);
      FS.syncfs(true, loaded);
    } catch (e) {
      loaded(e);
    }
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') dvStorage.flush();
    });
    window.addEventListener('pagehide', dvStorage.flush);
    // Resolves once every write flushed so far is in IndexedDB (or failed, with its warning).
    Module['storageSettled'] = function () {
      return new Promise(function (resolve) {
        dvStorage.waiters.push(resolve);
        dvStorage.settle();
      });
    };
  },

  dv_storage_loaded__deps: ['$dvStorage'],
  dv_storage_loaded: function () {
    return dvStorage.loaded ? 1 : 0;
  },

  dv_storage_flush__deps: ['$dvStorage'],
  dv_storage_flush: function () {
    dvStorage.saved = true;
    dvStorage.flush();
  },

  dv_storage_persistent__deps: ['$dvStorage'],
  dv_storage_persistent: function () {
    return dvStorage.persistent ? 1 : 0;
  },

  // Copies the first storage error into `ptr`, once; 0 when there is none or it was taken.
  dv_storage_take_error__deps: ['$dvStorage'],
  dv_storage_take_error: function (ptr, capacity) {
    if (!dvStorage.error || dvStorage.reported) return 0;
    stringToUTF8(dvStorage.error, ptr, capacity);
    dvStorage.reported = true;
    return 1;
  },
});
