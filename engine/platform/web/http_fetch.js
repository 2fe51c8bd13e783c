// The browser's fetch for the engine's HTTP client. Each request is a handle that the C++ side
// polls once a frame; nothing calls back into the game. The body is read as a stream and the
// request aborted as soon as it passes its limit.
mergeInto(LibraryManager.library, {
  $dvFetch: {
    next: 1,
    requests: {},
    // Outcomes, as the C++ side reads them.
    RUNNING: 0,
    COMPLETE: 1,
    TOO_LARGE: 2,
    TIMED_OUT: 3,
    FAILED: 4,
  },

  dv_fetch_start__deps: ['$dvFetch'],
  dv_fetch_start: function (urlPtr, timeoutMs, maxBytes) {
    var id = dvFetch.next++;
    var req = {
      outcome: dvFetch.RUNNING,
      status: 0,
      body: null,
      message: '',
      controller: new AbortController(),
    };
    dvFetch.requests[id] = req;
    var end = function (outcome, message) {
      if (req.outcome !== dvFetch.RUNNING) return;
      clearTimeout(req.timer);
      req.outcome = outcome;
      req.message = message || '';
      if (outcome !== dvFetch.COMPLETE) {
        req.body = null;
        req.controller.abort();
      }
    };
    req.timer = setTimeout(function () {
      end(dvFetch.TIMED_OUT);
    }, timeoutMs);
    fetch(UTF8ToString(urlPtr), {
      signal: req.controller.signal,
      credentials: 'omit',
      redirect: 'follow',
    })
      .then(function (response) {
        req.status = response.status;
        var declared = Number(response.headers.get('Content-Length'));
        if (declared > maxBytes) return end(dvFetch.TOO_LARGE);
        var reader = response.body.getReader();
        var chunks = [];
        var size = 0;
        var pump = function () {
          return reader.read().then(function (part) {
            if (req.outcome !== dvFetch.RUNNING) return;
            if (part.done) {
              var body = new Uint8Array(size);
              var at = 0;
              chunks.forEach(function (c) {
                body.set(c, at);
                at += c.length;
              });
              req.body = body;
              return end(dvFetch.COMPLETE);
            }
            size += part.value.length;
            if (size > maxBytes) return end(dvFetch.TOO_LARGE);
            chunks.push(part.value);
            return pump();
          });
        };
        return pump();
      })
      .catch(function (e) {
        // The browser tells a page no more than this of a refused or failed fetch.
        end(dvFetch.FAILED, String((e && e.message) || e));
      });
    return id;
  },

  dv_fetch_outcome__deps: ['$dvFetch'],
  dv_fetch_outcome: function (id) {
    var req = dvFetch.requests[id];
    return req ? req.outcome : dvFetch.FAILED;
  },

  dv_fetch_status__deps: ['$dvFetch'],
  dv_fetch_status: function (id) {
    var req = dvFetch.requests[id];
    return req ? req.status : 0;
  },

  dv_fetch_body_size__deps: ['$dvFetch'],
  dv_fetch_body_size: function (id) {
    var req = dvFetch.requests[id];
    return req && req.body ? req.body.length : 0;
  },

  dv_fetch_copy_body__deps: ['$dvFetch'],
  dv_fetch_copy_body: function (id, ptr) {
    var req = dvFetch.requests[id];
    if (req && req.body) HEAPU8.set(req.body, ptr);
  },

  dv_fetch_message__deps: ['$dvFetch'],
  dv_fetch_message: function (id, ptr, capacity) {
    var req = dvFetch.requests[id];
    stringToUTF8(req ? req.message : '', ptr, capacity);
  },

  // Forgets a request, aborting it if it still runs.
  dv_fetch_close__deps: ['$dvFetch'],
  dv_fetch_close: function (id) {
    var req = dvFetch.requests[id];
    if (!req) return;
    if (req.outcome === dvFetch.RUNNING) {
      clearTimeout(req.timer);
      req.controller.abort();
    }
    delete dvFetch.requests[id];
  },
});
