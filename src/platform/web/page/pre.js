// The page's side of the game, run before it starts: saves in IndexedDB,
// sound unlocked by the first touch, and the hooks on window.sprout that
// the page and the tests use.

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // SDL keeps the game's folder under /libsdl; IndexedDB holds it between visits.
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('sprout-saves');
  FS.syncfs(true, function (err) {
    if (err) console.log('sprout: the saves could not be read: ' + err);
    removeRunDependency('sprout-saves');
  });
});

// The loading bar counts the code as well as the data: emscripten reports
// only the data, and the code is most of what downloads.
var sproutParts = {};
function sproutProgress(part, done, total) {
  sproutParts[part] = [Math.min(done, total), total];
  var done_all = 0, total_all = 0;
  for (var name in sproutParts) {
    done_all += sproutParts[name][0];
    total_all += sproutParts[name][1];
  }
  if (Module.onProgress && total_all > 0) Module.onProgress(done_all / total_all);
}
Module.setStatus = function (text) {
  var m = text.match(/\((\d+(\.\d+)?)\/(\d+)\)/);
  if (m) sproutProgress('data', +m[1], +m[3]);
};
Module.instantiateWasm = function (imports, done) {
  fetch('index.wasm', {credentials: 'same-origin'}).then(function (response) {
    if (!response.ok) throw new Error('index.wasm: ' + response.status);
    var total = +response.headers.get('Content-Length') || 0;
    var seen = 0;
    var reader = response.body.getReader();
    var counted = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (piece) {
          if (piece.done) {
            controller.close();
            return;
          }
          seen += piece.value.length;
          if (total) sproutProgress('code', seen, total);
          controller.enqueue(piece.value);
        });
      },
    });
    var wasm = new Response(counted, {headers: {'Content-Type': 'application/wasm'}});
    return WebAssembly.instantiateStreaming(wasm, imports);
  }).then(function (result) {
    done(result.instance, result.module);
  }, function (err) {
    Module.sproutFailed('the game did not load: ' + err);
  });
  return {};
};

// One flush at a time; a write during a flush asks for one more after it.
var sproutFlushing = null;
var sproutFlushAgain = false;
Module.sproutFlush = function () {
  if (sproutFlushing) {
    sproutFlushAgain = true;
    return;
  }
  sproutFlushing = new Promise(function (done) {
    FS.syncfs(false, function (err) {
      if (err) console.log('sprout: the save could not be stored: ' + err);
      sproutFlushing = null;
      if (sproutFlushAgain) {
        sproutFlushAgain = false;
        Module.sproutFlush();
      }
      done();
    });
  });
};

// Browsers start sound suspended and a touch's start is no gesture that may
// resume it; its end is.
function sproutResumeSound() {
  var ctx = Module.SDL2 && Module.SDL2.audioContext;
  if (ctx && ctx.state === 'suspended') ctx.resume();
}
['touchend', 'pointerup', 'mouseup', 'keydown'].forEach(function (type) {
  document.addEventListener(type, sproutResumeSound, true);
});

Module.sproutFirstFrame = function () {
  var ms = performance.now();
  window.sprout.firstFrameMs = ms;
  console.log('sprout: first frame ' + ms.toFixed(0) + ' ms after navigation');
  if (Module.onFirstFrame) Module.onFirstFrame();
};

Module.sproutClosed = function () {
  if (Module.onClosed) Module.onClosed();
};

Module.sproutFailed = function (why) {
  console.log('sprout: cannot start: ' + why);
  if (Module.onFailed) Module.onFailed(why);
};

window.sprout = {
  firstFrameMs: null,
  // The world as the driver's `dump -` gives it (a JSON text).
  dump: function () { return UTF8ToString(Module._sprout_dump()); },
  // The frames' times since the last call: median, 99th percentile, worst.
  frameStats: function () {
    var text = UTF8ToString(Module._sprout_frame_stats());
    console.log('sprout: ' + text);
    return text;
  },
  // Resolves once every save written so far is in IndexedDB.
  flushed: function () {
    var wait = function () { return sproutFlushing ? sproutFlushing.then(wait) : Promise.resolve(); };
    return wait();
  },
};
