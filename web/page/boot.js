// The page around the game: the loading indicator until the game's own loading screen
// takes over, a clear message where the browser cannot run it, the deal's number in the
// address and the title, the live region a screen reader follows, the service worker, and
// (with ?test in the address) the state query the browser tests read.
"use strict";
(function () {
  var loading = document.getElementById("loading");
  var problem = document.getElementById("problem");
  var announcements = document.getElementById("announcements");
  // The live region keeps the last few sentences: each new one is added as its own line,
  // which a screen reader reads even when it repeats the one before.
  var kKeptAnnouncements = 30;
  var announced = 0;

  function fail(reason) {
    loading.hidden = true;
    document.getElementById("problem-text").textContent = reason;
    problem.hidden = false;
  }

  window.quorvanePage = {
    ready: false,
    failed: function (reason) {
      fail("Quorvane cannot start in this browser: " + reason + ". Turning on hardware acceleration, or a current browser, helps.");
    },
    started: function (deal) {
      var fragment = "#deal=" + deal;
      if (window.location.hash !== fragment) history.replaceState(null, "", fragment);
      document.title = "Quorvane \u2013 deal " + deal;
      window.quorvanePage.ready = true;
    },
    // The game's own loading screen is on the canvas from its first frame.
    drawn: function () { loading.hidden = true; },
    announce: function (text) {
      var line = document.createElement("p");
      line.textContent = text;
      announcements.appendChild(line);
      announced++;
      while (announcements.childNodes.length > kKeptAnnouncements) announcements.removeChild(announcements.firstChild);
    },
    describe: function (text) { document.getElementById("how-to-play").textContent = text; },
  };

  // A link to another deal, followed in the open page, deals that game.
  window.addEventListener("hashchange", function () { window.location.reload(); });

  // WebGL is found out by the game itself (a context made only to ask costs a fraction
  // of a second on some machines); it calls failed() without one.
  if (typeof WebAssembly !== "object") {
    fail("This browser cannot run WebAssembly, which Quorvane needs. A current browser can.");
  }

  var canvas = document.getElementById("canvas");
  // The game takes the keys (Tab included) from the page; the canvas holds the focus, so a
  // screen reader passes them on to it.
  canvas.focus();
  canvas.addEventListener("pointerdown", function () { canvas.focus(); });
  // No context menu, no double-tap zoom, no pinch on the game.
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });
  document.addEventListener("dblclick", function (e) { e.preventDefault(); });

  window.Module = {
    canvas: canvas,
    // The game writes "[warning] ..." and "[error] ..." lines; only errors are errors.
    print: function (text) { console.log(text); },
    printErr: function (text) {
      if (/^\[error\]/.test(text)) console.error(text);
      else console.warn(text);
    },
    onAbort: function (what) { fail("The game stopped: " + what); },
  };

  if (/[?&]test\b/.test(window.location.search)) {
    window.quorvaneTest = {
      state: function () {
        if (!window.quorvanePage.ready) return null;
        return JSON.parse(window.Module.UTF8ToString(window.Module._quorvane_test_state()));
      },
      flyCards: function () { window.Module._quorvane_bench_fly(); },
      resetCounters: function () { window.Module._quorvane_bench_reset(); },
      frames: function () { return JSON.parse(window.Module.UTF8ToString(window.Module._quorvane_bench_frames())); },
      probe: function (iterations) { window.Module._quorvane_bench_probe(iterations); },
      heapBytes: function () { return window.Module.HEAP8.length; },
      announcements: function () {
        return Array.prototype.map.call(announcements.childNodes, function (n) { return n.textContent; });
      },
      announcementCount: function () { return announced; },
    };
  }

  if ("serviceWorker" in navigator && window.isSecureContext && !/[?&]nosw\b/.test(window.location.search)) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (e) { console.warn("No offline copy: " + e); });
    });
  }
})();
