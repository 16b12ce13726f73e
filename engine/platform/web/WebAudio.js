// Web Audio for WebAudioBackend (engine/platform/web/WebAudioBackend.h). Linked into velluto.js with
// --js-library. Effects: one decoded buffer per file, a source per play (a source cannot pause, so a
// pause keeps the position and a resume starts a new source there). Music: one media element, streamed.

mergeInto(LibraryManager.library, {
  $vellutoAudio__deps: ['$FS'],
  $vellutoAudio: {
    context: null,
    effectsBus: null,
    musicGain: null,
    // Decoded buffers (promises of them) by path.
    buffers: {},
    // Effects by id: {path, loop, pitch, pan, gain, state, source, offset, startedAt, buffer}.
    effects: {},
    // {path, url, element, node, loop, state}; state is 'playing', 'paused' or 'stopped'.
    music: null,

    running: function() {
      return vellutoAudio.context && vellutoAudio.context.state === 'running';
    },

    bytesOf: function(path) {
      try {
        return FS.readFile(path);
      } catch (e) {
        return null;
      }
    },

    decode: function(path) {
      if (vellutoAudio.buffers[path]) return vellutoAudio.buffers[path];
      var bytes = vellutoAudio.bytesOf(path);
      if (!bytes) return null;
      // decodeAudioData takes the buffer over: give it a copy.
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      var decoded = new Promise(function(resolve, reject) {
        vellutoAudio.context.decodeAudioData(copy, resolve, reject);
      }).catch(function(e) {
        err('audio: the browser cannot decode ' + path + ': ' + e);
        delete vellutoAudio.buffers[path];
        return null;
      });
      vellutoAudio.buffers[path] = decoded;
      return decoded;
    },

    startSource: function(id, effect) {
      var context = vellutoAudio.context;
      var source = context.createBufferSource();
      source.buffer = effect.buffer;
      source.loop = effect.loop;
      source.playbackRate.value = effect.pitch;
      var gain = context.createGain();
      gain.gain.value = effect.gain;
      source.connect(gain);
      var last = gain;
      if (context.createStereoPanner) {
        var panner = context.createStereoPanner();
        panner.pan.value = effect.pan;
        gain.connect(panner);
        last = panner;
      }
      last.connect(vellutoAudio.effectsBus);
      source.onended = function() {
        if (effect.source === source && effect.state === 'playing') vellutoAudio.forget(id);
      };
      var offset = effect.offset % effect.buffer.duration;
      source.start(0, offset);
      effect.source = source;
      effect.startedAt = context.currentTime - offset / effect.pitch;
    },

    // Starts the effect when it can be heard: its data decoded and the sound unlocked.
    startWhenReady: function(id) {
      var effect = vellutoAudio.effects[id];
      if (!effect || effect.state !== 'playing' || effect.source || !effect.buffer) return;
      if (!vellutoAudio.running()) {
        // Before the first touch a one-shot is not heard at all; a loop waits for it.
        if (!effect.loop) vellutoAudio.forget(id);
        return;
      }
      vellutoAudio.startSource(id, effect);
    },

    stopSource: function(effect) {
      if (!effect.source) return;
      var source = effect.source;
      effect.source = null;
      source.onended = null;
      try {
        source.stop();
      } catch (e) {
        // Never started.
      }
      source.disconnect();
    },

    forget: function(id) {
      var effect = vellutoAudio.effects[id];
      if (!effect) return;
      effect.state = 'stopped';
      vellutoAudio.stopSource(effect);
      delete vellutoAudio.effects[id];
    },

    pause: function(id) {
      var effect = vellutoAudio.effects[id];
      if (!effect || effect.state !== 'playing') return;
      if (effect.source) {
        effect.offset = (vellutoAudio.context.currentTime - effect.startedAt) * effect.pitch;
        vellutoAudio.stopSource(effect);
      }
      effect.state = 'paused';
    },

    resume: function(id) {
      var effect = vellutoAudio.effects[id];
      if (!effect || effect.state !== 'paused') return;
      effect.state = 'playing';
      vellutoAudio.startWhenReady(id);
    },

    playMusicElement: function() {
      var music = vellutoAudio.music;
      if (!music || music.state !== 'playing' || !vellutoAudio.running()) return;
      music.element.play().catch(function(e) {
        // Still locked: the first touch starts it.
      });
    },

    // Browsers let sound play only after the player has touched the page; every later touch is cheap.
    unlock: function() {
      var context = vellutoAudio.context;
      if (!context || context.state === 'running' || context.state === 'closed') return;
      // Some browsers let a media element start only inside the touch's own handler.
      var music = vellutoAudio.music;
      if (music && music.state === 'playing') music.element.play().catch(function() {});
      context.resume().then(function() {
        for (var id in vellutoAudio.effects) vellutoAudio.startWhenReady(id);
      });
    },
  },

  velluto_audio_open__deps: ['$vellutoAudio'],
  velluto_audio_open: function() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var context = new Context();
    vellutoAudio.context = context;
    // Music and effects meet in a limiter, so sounds landing on each other never clip (as the
    // desktop's post-mix limiter): a fast, hard compressor just under full scale.
    var limiter = context.createDynamicsCompressor();
    limiter.threshold.value = -3;
    limiter.knee.value = 0;
    limiter.ratio.value = 20;
    limiter.attack.value = 0.002;
    limiter.release.value = 0.25;
    limiter.connect(context.destination);
    vellutoAudio.effectsBus = context.createGain();
    vellutoAudio.effectsBus.connect(limiter);
    vellutoAudio.musicGain = context.createGain();
    vellutoAudio.musicGain.connect(limiter);
    ['touchend', 'mousedown', 'keydown', 'pointerup'].forEach(function(type) {
      document.addEventListener(type, vellutoAudio.unlock, true);
    });
    context.onstatechange = function() {
      if (context.state === 'running') vellutoAudio.playMusicElement();
    };
    return 1;
  },

  velluto_audio_close__deps: ['$vellutoAudio', 'velluto_audio_stop_music', 'velluto_audio_stop_all_effects'],
  velluto_audio_close: function() {
    _velluto_audio_stop_all_effects();
    _velluto_audio_stop_music(1);
    ['touchend', 'mousedown', 'keydown', 'pointerup'].forEach(function(type) {
      document.removeEventListener(type, vellutoAudio.unlock, true);
    });
    if (vellutoAudio.context) vellutoAudio.context.close();
    vellutoAudio.context = null;
    vellutoAudio.buffers = {};
  },

  velluto_audio_play_music__deps: ['$vellutoAudio', 'velluto_audio_stop_music'],
  velluto_audio_play_music: function(path, loop) {
    var filePath = UTF8ToString(path);
    var music = vellutoAudio.music;
    if (!music || music.path !== filePath) {
      _velluto_audio_stop_music(1);
      var bytes = vellutoAudio.bytesOf(filePath);
      if (!bytes) return 0;
      var element = new Audio();
      var url = URL.createObjectURL(new Blob([bytes], {type: /\.mp3$/i.test(filePath) ? 'audio/mpeg' : ''}));
      element.src = url;
      var node = vellutoAudio.context.createMediaElementSource(element);
      node.connect(vellutoAudio.musicGain);
      music = vellutoAudio.music = {path: filePath, url: url, element: element, node: node, state: 'stopped'};
      element.onended = function() {
        if (vellutoAudio.music === music && !element.loop) music.state = 'stopped';
      };
      element.onerror = function() {
        err('audio: the browser cannot play ' + filePath);
        if (vellutoAudio.music === music) music.state = 'stopped';
      };
    }
    music.element.loop = !!loop;
    music.element.currentTime = 0;
    music.state = 'playing';
    vellutoAudio.playMusicElement();
    return 1;
  },

  velluto_audio_stop_music__deps: ['$vellutoAudio'],
  velluto_audio_stop_music: function(releaseData) {
    var music = vellutoAudio.music;
    if (!music) return;
    music.state = 'stopped';
    music.element.pause();
    if (!releaseData) return;
    music.node.disconnect();
    music.element.removeAttribute('src');
    URL.revokeObjectURL(music.url);
    vellutoAudio.music = null;
  },

  velluto_audio_pause_music__deps: ['$vellutoAudio'],
  velluto_audio_pause_music: function() {
    var music = vellutoAudio.music;
    if (!music || music.state !== 'playing') return;
    music.state = 'paused';
    music.element.pause();
  },

  velluto_audio_resume_music__deps: ['$vellutoAudio'],
  velluto_audio_resume_music: function() {
    var music = vellutoAudio.music;
    if (!music || music.state !== 'paused') return;
    music.state = 'playing';
    vellutoAudio.playMusicElement();
  },

  velluto_audio_music_playing__deps: ['$vellutoAudio'],
  velluto_audio_music_playing: function() {
    return vellutoAudio.music && vellutoAudio.music.state === 'playing' ? 1 : 0;
  },

  velluto_audio_set_music_volume__deps: ['$vellutoAudio'],
  velluto_audio_set_music_volume: function(volume) {
    vellutoAudio.musicGain.gain.value = volume;
  },

  velluto_audio_play_effect__deps: ['$vellutoAudio'],
  velluto_audio_play_effect: function(id, path, loop, pitch, pan, gain) {
    var filePath = UTF8ToString(path);
    var decoded = vellutoAudio.decode(filePath);
    if (!decoded) return 0;
    var effect = {path: filePath, loop: !!loop, pitch: pitch > 0 ? pitch : 1, pan: pan, gain: gain,
                  state: 'playing', source: null, offset: 0, startedAt: 0, buffer: null};
    vellutoAudio.effects[id] = effect;
    decoded.then(function(buffer) {
      if (vellutoAudio.effects[id] !== effect) return;
      if (!buffer) {
        vellutoAudio.forget(id);
        return;
      }
      effect.buffer = buffer;
      vellutoAudio.startWhenReady(id);
    });
    return 1;
  },

  velluto_audio_stop_effect__deps: ['$vellutoAudio'],
  velluto_audio_stop_effect: function(id) {
    vellutoAudio.forget(id);
  },

  velluto_audio_pause_effect__deps: ['$vellutoAudio'],
  velluto_audio_pause_effect: function(id) {
    vellutoAudio.pause(id);
  },

  velluto_audio_resume_effect__deps: ['$vellutoAudio'],
  velluto_audio_resume_effect: function(id) {
    vellutoAudio.resume(id);
  },

  velluto_audio_stop_all_effects__deps: ['$vellutoAudio'],
  velluto_audio_stop_all_effects: function() {
    for (var id in vellutoAudio.effects) vellutoAudio.forget(id);
  },

  velluto_audio_pause_all_effects__deps: ['$vellutoAudio'],
  velluto_audio_pause_all_effects: function() {
    for (var id in vellutoAudio.effects) vellutoAudio.pause(id);
  },

  velluto_audio_resume_all_effects__deps: ['$vellutoAudio'],
  velluto_audio_resume_all_effects: function() {
    for (var id in vellutoAudio.effects) vellutoAudio.resume(id);
  },

  velluto_audio_effect_state__deps: ['$vellutoAudio'],
  velluto_audio_effect_state: function(id) {
    var effect = vellutoAudio.effects[id];
    if (!effect) return 0;
    return effect.state === 'playing' ? 1 : effect.state === 'paused' ? 2 : 0;
  },

  velluto_audio_set_effects_volume__deps: ['$vellutoAudio'],
  velluto_audio_set_effects_volume: function(volume) {
    vellutoAudio.effectsBus.gain.value = volume;
  },

  velluto_audio_preload_effect__deps: ['$vellutoAudio'],
  velluto_audio_preload_effect: function(path) {
    return vellutoAudio.decode(UTF8ToString(path)) ? 1 : 0;
  },

  velluto_audio_unload_effect__deps: ['$vellutoAudio'],
  velluto_audio_unload_effect: function(path) {
    var filePath = UTF8ToString(path);
    for (var id in vellutoAudio.effects)
      if (vellutoAudio.effects[id].path === filePath) vellutoAudio.forget(id);
    delete vellutoAudio.buffers[filePath];
  },
});
