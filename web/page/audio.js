// The game's sounds through Web Audio. The game (WebAudioDevice) calls these. Browsers
// refuse to start sound before the player touches the page, so the context resumes on the
// first touchend, click or key (touchstart is refused); it is suspended while the page is
// hidden.
"use strict";
(function () {
  var Context = window.AudioContext || window.webkitAudioContext;
  var ctx = null;
  var buffers = {};   // clip id -> AudioBuffer
  var sources = {};   // source id -> { gain, node }
  var counts = { starts: 0, oneShots: 0 };

  function context() {
    if (!ctx && Context) {
      try { ctx = new Context(); } catch (e) { ctx = null; }
    }
    return ctx;
  }

  function resume() {
    var c = context();
    if (c && c.state === "suspended" && !document.hidden) c.resume().catch(function () {});
  }
  ["touchend", "click", "keydown"].forEach(function (type) {
    document.addEventListener(type, resume, { capture: true, passive: true });
  });
  document.addEventListener("visibilitychange", function () {
    if (!ctx) return;
    if (document.hidden) ctx.suspend().catch(function () {});
    else resume();
  });

  function stopNode(s) {
    if (!s.node) return;
    try { s.node.stop(); } catch (e) {}
    s.node.disconnect();
    s.node = null;
  }

  function play(buffer, loop, destination) {
    var node = ctx.createBufferSource();
    node.buffer = buffer;
    node.loop = loop;
    node.connect(destination);
    node.start();
    return node;
  }

  window.quorvaneAudio = {
    available: function () { return !!context(); },
    counts: counts,
    state: function () { return ctx ? ctx.state : "none"; },
    // What plays now, source by source: whether it loops and how loud (what the tests hear).
    playing: function () {
      return Object.keys(sources).filter(function (id) { return sources[id].node; }).map(function (id) {
        return { loop: sources[id].node.loop, gain: sources[id].gain.gain.value };
      });
    },
    clip: function (id, samples, channels, rate) {
      var c = context();
      if (!c || channels < 1) return;
      var frames = Math.floor(samples.length / channels);
      if (frames < 1) return;
      var buffer = c.createBuffer(channels, frames, rate);
      for (var ch = 0; ch < channels; ch++) {
        var out = buffer.getChannelData(ch);
        for (var i = 0, j = ch; i < frames; i++, j += channels) out[i] = samples[j] / 32768;
      }
      buffers[id] = buffer;
    },
    start: function (source, clip, loop, gain) {
      var c = context();
      if (!c) return;
      var s = sources[source];
      if (!s) {
        s = sources[source] = { gain: c.createGain(), node: null };
        s.gain.connect(c.destination);
      }
      stopNode(s);
      s.gain.gain.value = gain;
      counts.starts++;
      if (buffers[clip]) s.node = play(buffers[clip], loop, s.gain);
    },
    update: function (source, loop, gain) {
      var s = sources[source];
      if (!s) return;
      s.gain.gain.value = gain;
      if (s.node) s.node.loop = loop;
    },
    stop: function (source) {
      if (sources[source]) stopNode(sources[source]);
    },
    oneShot: function (clip, gain) {
      var c = context();
      if (!c || !buffers[clip]) return;
      counts.oneShots++;
      var g = c.createGain();
      g.gain.value = gain;
      g.connect(c.destination);
      var node = play(buffers[clip], false, g);
      node.onended = function () { g.disconnect(); };
    },
    forget: function (source) {
      var s = sources[source];
      if (!s) return;
      stopNode(s);
      s.gain.disconnect();
      delete sources[source];
    },
  };
})();
