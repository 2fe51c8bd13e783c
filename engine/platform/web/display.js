// The browser's side of the display: SDL sizes the canvas at the device pixel ratio, which
// is capped here (Module.maxPixelRatio, 2 unless the page says otherwise) so that a dense
// phone screen does not cost the frame rate.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, Module['maxPixelRatio'] || 2);
  },
});
