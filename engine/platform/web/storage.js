// Browser storage for the data folder: IDBFS keeps its files in memory and writes them to
// IndexedDB only when synced, so the C++ side syncs after each frame that wrote, and the page
// syncs once more whenever it is hidden or closed.
mergeInto(LibraryManager.library, {
  $dvStorage: {
    loaded: false,
    syncing: false,
    again: false,
    error: '', // the first error only: one warning is enough
    reported: false,
    // Whether the browser keeps the storage under pressure rather than evicting it; asked for
    // after the first save that reached it, as a player's progress is worth keeping by then.
    persistent: false,
    persistAsked: false,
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
    flush: function () {
      if (!dvStorage.loaded) return;
      if (dvStorage.syncing) {
        dvStorage.again = true;
        return;
      }
      dvStorage.syncing = true;
      FS.syncfs(false, function (err) {
        dvStorage.syncing = false;
        if (err) dvStorage.fail('cannot write browser storage', err);
        else dvStorage.askPersistence();
        if (dvStorage.again) {
          dvStorage.again = false;
          dvStorage.flush();
        }
      });
    },
  },

  dv_storage_mount__deps: ['$dvStorage', '$FS', '$IDBFS'],
  dv_storage_mount: function (dirPtr) {
    var dir = UTF8ToString(dirPtr);
    var loaded = function (err) {
      if (err) dvStorage.fail('cannot read browser storage', err);
      dvStorage.loaded = true;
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
  },

  dv_storage_loaded__deps: ['$dvStorage'],
  dv_storage_loaded: function () {
    return dvStorage.loaded ? 1 : 0;
  },

  dv_storage_flush__deps: ['$dvStorage'],
  dv_storage_flush: function () {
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
