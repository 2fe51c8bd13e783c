// The browser's side of the platform services (web_platform.cpp).
mergeInto(LibraryManager.library, {
  // Online as the browser last said, in its online and offline events.
  $dvNetwork__postset:
    'dvNetwork.online = navigator.onLine;' +
    "window.addEventListener('online', function () { dvNetwork.online = true; });" +
    "window.addEventListener('offline', function () { dvNetwork.online = false; });",
  $dvNetwork: { online: true },

  // 0 offline, 1 mobile data, 2 any other network.
  dv_web_reach__deps: ['$dvNetwork'],
  dv_web_reach: function () {
    if (!dvNetwork.online) return 0;
    var c = navigator.connection;
    return c && c.type === 'cellular' ? 1 : 2;
  },

  // The page stays where it is: the link opens in a new tab, cut off from this page before its
  // document loads. 0 when the browser refused the tab (a popup blocker).
  dv_web_open_link: function (urlPtr) {
    var tab = window.open(UTF8ToString(urlPtr), '_blank');
    if (!tab) return 0;
    tab.opener = null;
    return 1;
  },

  // The folder of the page's own http or https address into `ptr` ("https://host/game/"); 0
  // for any other (a file opened directly).
  dv_web_page_folder: function (ptr, capacity) {
    var folder = new URL('.', location.href).href;
    if (!/^https?:[/][/]/.test(folder) || lengthBytesUTF8(folder) >= capacity) return 0;
    stringToUTF8(folder, ptr, capacity);
    return 1;
  },

  dv_web_vibrate: function (ms) {
    return navigator.vibrate ? (navigator.vibrate(ms) ? 1 : 0) : 0;
  },

  $dvWakeLock: { lock: null },
  dv_web_keep_awake__deps: ['$dvWakeLock'],
  dv_web_keep_awake: function (awake) {
    if (!('wakeLock' in navigator)) return;
    if (!awake) {
      if (dvWakeLock.lock) dvWakeLock.lock.release();
      dvWakeLock.lock = null;
      return;
    }
    navigator.wakeLock.request('screen').then(
      function (lock) {
        dvWakeLock.lock = lock;
      },
      function () {}
    );
  },
});
