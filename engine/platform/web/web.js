// The JavaScript side of engine_web: requests through fetch, the save folder's copy in IndexedDB, Web
// Audio, vibration and the device's memory. Each function is called from C++ (engine/platform/web/*.cpp).
mergeInto(LibraryManager.library, {
  $WebHttp: {requests: {}},

  web_http_is_node: function() {
    return (typeof process === 'object' && process.versions && process.versions.node) ? 1 : 0;
  },

  // Failures are engine::HttpFailure: 0 none, 2 connect, 3 time-out, 4 too large, 8 cancelled.
  web_http_send__deps: ['$WebHttp', 'malloc', 'free'],
  web_http_send: function(client, id, method, url, headersJson, body, bodyLength, timeoutMs, maxBytes) {
    var key = client + ':' + id;
    var controller = new AbortController();
    var timedOut = false;
    var timer = setTimeout(function() { timedOut = true; controller.abort(); }, timeoutMs);
    var init = {method: UTF8ToString(method), headers: JSON.parse(UTF8ToString(headersJson)),
                signal: controller.signal, redirect: 'follow', credentials: 'omit'};
    if (bodyLength > 0) init.body = HEAPU8.slice(body, body + bodyLength);
    WebHttp.requests[key] = controller;
    function done(failure, status, bytes, error) {
      clearTimeout(timer);
      if (!(key in WebHttp.requests)) return;  // cancelled: nobody waits for it
      delete WebHttp.requests[key];
      var size = bytes ? bytes.length : 0;
      var data = size ? _malloc(size) : 0;
      if (size) HEAPU8.set(bytes, data);
      var text = error ? String(error) : '';
      var textSize = lengthBytesUTF8(text) + 1;
      var message = _malloc(textSize);
      stringToUTF8(text, message, textSize);
      _web_http_done(client, id, failure, status, data, size, message);
      if (data) _free(data);
      _free(message);
    }
    fetch(UTF8ToString(url), init).then(function(response) {
      var chunks = [];
      var total = 0;
      if (!response.body) { done(0, response.status, new Uint8Array(0), null); return; }
      var reader = response.body.getReader();
      function next() {
        return reader.read().then(function(part) {
          if (part.done) {
            var bytes = new Uint8Array(total);
            var at = 0;
            chunks.forEach(function(c) { bytes.set(c, at); at += c.length; });
            done(0, response.status, bytes, null);
            return;
          }
          total += part.value.length;
          if (total > maxBytes) {
            done(4, 0, null, 'answer over ' + maxBytes + ' bytes');
            controller.abort();
            return;
          }
          chunks.push(part.value);
          return next();
        });
      }
      return next();
    }).catch(function(error) {
      done(timedOut ? 3 : controller.signal.aborted ? 8 : 2, 0, null, timedOut ? 'timed out' : (error && error.message) || error);
    });
  },

  web_http_cancel__deps: ['$WebHttp'],
  web_http_cancel: function(client, id) {
    var key = client + ':' + id;
    var controller = WebHttp.requests[key];
    if (!controller) return;
    delete WebHttp.requests[key];
    controller.abort();
  },

  // The save folder's copy in IndexedDB, in the store IDBFS reads back at start (app/web/page-pre.js), in
  // IDBFS's own format. A copy is one readwrite transaction made in the very call that asks for it, with
  // every file changed since the last copy and every removal: a page being hidden or left has its
  // transaction under way before the event's handler returns, which a copy that first reads the store back
  // (FS.syncfs) cannot promise. Transactions on one store commit in the order they were made, so the last
  // copy asked for wins; one that fails writes nothing, and the next copy first reads again what the store
  // holds. Module.webStorage tells the page (and its test) how far it got.
  $WebStorage__deps: ['$FS', '$IDBFS', '$MEMFS'],
  $WebStorage: {
    folder: '',
    // What the store holds once every transaction made so far commits (path -> time stamp in ms); null
    // until the store was read.
    known: null,
    reading: false,
    again: false,
    pending: 0,
    failures: 0,  // in a row: the first is tried again at once, on a connection opened anew
    state: function() {
      return Module['webStorage'] || (Module['webStorage'] = {synced: 0, failed: 0, busy: false});
    },
    failed: function(what, error) {
      var state = WebStorage.state();
      state.failed++;
      console.error('Saving to the browser\'s storage failed (' + what + '): ' + (error && error.message || error));
      WebStorage.known = null;
      // Opened again for the next copy, in case the browser closed this connection (it closes once the
      // transactions made on it end).
      var db = IDBFS.dbs[WebStorage.folder];
      delete IDBFS.dbs[WebStorage.folder];
      if (db) try { db.close(); } catch (e) {}
      state.busy = WebStorage.pending > 0 || WebStorage.reading;
      if (++WebStorage.failures === 1) WebStorage.read(true);
    },
    mount: function() { return FS.lookupPath(WebStorage.folder).node.mount; },
    // Reads back what the store holds, then copies what differs (again: a copy was asked for meanwhile).
    read: function(again) {
      if (WebStorage.reading) { WebStorage.again = WebStorage.again || again; return; }
      WebStorage.reading = true;
      WebStorage.again = again;
      WebStorage.state().busy = true;
      IDBFS.getRemoteSet(WebStorage.mount(), function(error, remote) {
        WebStorage.reading = false;
        if (error) { WebStorage.failed('reading it', error); return; }
        WebStorage.known = {};
        Object.keys(remote.entries).forEach(function(path) {
          WebStorage.known[path] = remote.entries[path]['timestamp'].getTime();
        });
        if (WebStorage.again) WebStorage.write();
        WebStorage.state().busy = WebStorage.pending > 0;
      });
    },
    write: function() {
      var state = WebStorage.state();
      var db = IDBFS.dbs[WebStorage.folder];
      if (WebStorage.known === null || !db) { WebStorage.read(true); return; }
      var local;
      IDBFS.getLocalSet(WebStorage.mount(), function(error, set) {
        if (error) WebStorage.failed('listing the files', error);
        else local = set.entries;
      });
      if (!local) return;
      var known = WebStorage.known;
      var changed = Object.keys(local).filter(function(path) {
        return known[path] !== local[path]['timestamp'].getTime();
      }).sort();  // folders before the files in them
      var gone = Object.keys(known).filter(function(path) { return !(path in local); }).sort().reverse();
      if (!changed.length && !gone.length) return;
      var transaction = null;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        changed.forEach(function(path) {
          var stat = FS.stat(path);
          var entry = {'timestamp': stat.mtime, 'mode': stat.mode};
          // Only the file's bytes: its buffer may be larger.
          if (FS.isFile(stat.mode)) entry['contents'] = MEMFS.getFileDataAsTypedArray(FS.lookupPath(path).node).slice();
          store.put(entry, path);
        });
        gone.forEach(function(path) { store.delete(path); });
      } catch (error) {
        // All of it or nothing: the requests made so far go with the transaction.
        if (transaction) try { transaction.abort(); } catch (e) {}
        WebStorage.failed('writing it', error);
        return;
      }
      WebStorage.pending++;
      state.busy = true;
      transaction.oncomplete = function() {
        WebStorage.pending--;
        WebStorage.failures = 0;
        state.synced++;
        state.busy = WebStorage.pending > 0 || WebStorage.reading;
      };
      transaction.onabort = function() {
        WebStorage.pending--;
        WebStorage.failed('writing it', transaction.error || 'the transaction was aborted');
      };
      // Written now, not once the browser finds the transaction idle: the page may be going away.
      if (transaction.commit) transaction.commit();
      changed.forEach(function(path) { known[path] = local[path]['timestamp'].getTime(); });
      gone.forEach(function(path) { delete known[path]; });
    },
  },

  // The folder mirrored (its mount point, which names its database): what the store holds is read now, so
  // the copies asked for later start at once.
  web_storage_open__deps: ['$WebStorage'],
  web_storage_open: function(folder) {
    WebStorage.folder = UTF8ToString(folder);
    WebStorage.read(false);
  },

  // Copies the folder's changes to IndexedDB now.
  web_storage_sync__deps: ['$WebStorage'],
  web_storage_sync: function() {
    if (WebStorage.folder) WebStorage.write();
  },

  // Web Audio: buffers by number, voices by channel (a slot reused once its voice ended), two buses under a
  // master gain. The context starts suspended; the first press, touch or key of the page resumes it.
  $WebAudio: {context: null, buffers: [], voices: [], buses: [], master: null, started: 0},
  web_audio_open__deps: ['$WebAudio'],
  web_audio_open: function() {
    var Context = typeof window !== 'undefined' && (window.AudioContext || window.webkitAudioContext);
    if (!Context) return 0;
    try {
      var context = WebAudio.context = new Context({latencyHint: 'interactive'});
      WebAudio.master = context.createGain();
      WebAudio.master.connect(context.destination);
      for (var b = 0; b < 2; b++) {
        var bus = context.createGain();
        bus.connect(WebAudio.master);
        WebAudio.buses.push(bus);
      }
      var resume = function() {
        if (context.state !== 'running') context.resume();
        else ['pointerdown', 'touchend', 'keydown'].forEach(function(t) { window.removeEventListener(t, resume, true); });
      };
      ['pointerdown', 'touchend', 'keydown'].forEach(function(t) { window.addEventListener(t, resume, true); });
      return context.sampleRate;
    } catch (e) {
      return 0;
    }
  },
  web_audio_add_buffer__deps: ['$WebAudio'],
  web_audio_add_buffer: function(samples, count) {
    var context = WebAudio.context;
    var buffer = context.createBuffer(1, Math.max(1, count), context.sampleRate);
    buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
    WebAudio.buffers.push(buffer);
    return WebAudio.buffers.length - 1;
  },
  web_audio_play__deps: ['$WebAudio'],
  web_audio_play: function(buffer, bus, gain, loop, fadeIn, serial) {
    var context = WebAudio.context;
    var data = WebAudio.buffers[buffer];
    if (!data || !WebAudio.buses[bus]) return -1;
    var channel = WebAudio.voices.findIndex(function(v) { return !v; });
    if (channel < 0) { channel = WebAudio.voices.length; WebAudio.voices.push(null); }
    var source = context.createBufferSource();
    source.buffer = data;
    source.loop = !!loop;
    var level = context.createGain();
    var now = context.currentTime;
    if (fadeIn > 0) {
      level.gain.setValueAtTime(0, now);
      level.gain.linearRampToValueAtTime(gain, now + fadeIn);
    } else {
      level.gain.value = gain;
    }
    source.connect(level);
    level.connect(WebAudio.buses[bus]);
    var voice = {source: source, level: level, serial: serial};
    WebAudio.voices[channel] = voice;
    source.onended = function() {
      level.disconnect();
      if (WebAudio.voices[channel] === voice) WebAudio.voices[channel] = null;
    };
    source.start();
    WebAudio.started++;
    return channel;
  },
  web_audio_stop__deps: ['$WebAudio'],
  web_audio_stop: function(channel, serial, fadeOut) {
    var voice = WebAudio.voices[channel];
    if (!voice || voice.serial !== serial) return;  // ended, or its channel plays another voice now
    var now = WebAudio.context.currentTime;
    var end = now + Math.max(fadeOut, 0.005);
    voice.level.gain.cancelScheduledValues(now);
    voice.level.gain.setValueAtTime(voice.level.gain.value, now);
    voice.level.gain.linearRampToValueAtTime(0, end);
    voice.source.stop(end);
  },
  web_audio_bus_gain__deps: ['$WebAudio'],
  web_audio_bus_gain: function(bus, gain) {
    if (WebAudio.buses[bus]) WebAudio.buses[bus].gain.setTargetAtTime(gain, WebAudio.context.currentTime, 0.005);
  },
  web_audio_master_gain__deps: ['$WebAudio'],
  web_audio_master_gain: function(gain) {
    if (WebAudio.master) WebAudio.master.gain.setTargetAtTime(gain, WebAudio.context.currentTime, 0.005);
  },
  web_audio_frames__deps: ['$WebAudio'],
  web_audio_frames: function() {
    return WebAudio.context ? Math.floor(WebAudio.context.currentTime * WebAudio.context.sampleRate) : 0;
  },

  web_vibrate: function(pattern, count) {
    if (typeof navigator === 'undefined' || !navigator.vibrate) return 0;
    var steps = [];
    for (var i = 0; i < count; i++) steps.push(HEAP32[(pattern >> 2) + i]);
    try { return navigator.vibrate(steps) ? 1 : 0; } catch (e) { return 0; }
  },

  web_device_memory_gib: function() {
    return (typeof navigator !== 'undefined' && navigator.deviceMemory) ? navigator.deviceMemory : 0;
  },
});
