// The browser's side of the web front-end: a wait the program sleeps in until a key or its
// time comes, and the canvas. The page (page.js) does the rest.
mergeInto(LibraryManager.library, {
  $khWeb: {wake: null, timer: 0, context: null, image: null, pixels: 0},
  // The page's key listener wakes a sleeping program.
  $khWeb__postset: 'Module["wake"] = function() { if (khWeb.wake) khWeb.wake(); };',

  kh_web_sleep__deps: ['$khWeb'],
  kh_web_sleep: function(ms, kind) {
    // Tests type from here, at a moment the program chose, as they do in the window. The
    // call is made again when the program wakes, to resume it: that one is no new sleep.
    if (Module['onSleep'] && Asyncify.state === Asyncify.State.Normal) Module['onSleep'](ms, kind);
    return Asyncify.handleSleep(function(wakeUp) {
      khWeb.wake = function() {
        clearTimeout(khWeb.timer);
        khWeb.wake = null;
        wakeUp();
      };
      if (ms >= 0) khWeb.timer = setTimeout(khWeb.wake, ms);
    });
  },

  kh_web_paint__deps: ['$khWeb'],
  kh_web_paint: function(pixels, top, rows) {
    if (!khWeb.context) khWeb.context = Module['canvas'].getContext('2d', {alpha: false});
    // The canvas reads the program's own pixels; a grown memory is a new buffer to view.
    if (!khWeb.image || khWeb.image.data.buffer !== HEAPU8.buffer || khWeb.pixels !== pixels) {
      khWeb.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, 640 * 400 * 4), 640);
      khWeb.pixels = pixels;
    }
    khWeb.context.putImageData(khWeb.image, 0, 0, 0, top, 640, rows);
    if (Module['onPaint']) Module['onPaint']();
  },

  kh_web_store_scores: function() {
    if (Module['storeScores']) Module['storeScores']();
  },

  kh_web_ended: function(status) {
    if (Module['onEnded']) Module['onEnded'](status);
  },
});
