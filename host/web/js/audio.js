// Web Audio behind the engine's audio player (WebAudio.cpp). Sounds are
// decoded by the browser (MP3, WAV) from the bytes the game read out of its
// pack; decoding is asynchronous, so a play asked for before its sound is
// ready starts when it is (unless it was stopped meanwhile). Browsers keep
// an audio context silent until the page is touched: the page resumes it on
// the first touch, click or key (page/loader.js).
mergeInto(LibraryManager.library, {
  $webAudio: {
    context: null,
    sounds: {},      // sound id -> {buffer, waiting: [callbacks]}
    plays: {},       // effect handle -> {source, gain, sound, loop, paused, startedAt, offset}
    music: null,     // {sound, loop, source, gain, paused, startedAt, offset}
    musicVolume: 1,
    effectsVolume: 1,
    ensure: function() {
      if (webAudio.context) return webAudio.context;
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      webAudio.context = new Context();
      window.deepSeaAudioContext = webAudio.context;
      window.deepSeaAudio = webAudio;  // for the page's checks: what is decoded and playing
      return webAudio.context;
    },
    whenReady: function(id, callback) {
      const sound = webAudio.sounds[id];
      if (!sound) return;
      if (sound.buffer) callback(sound.buffer);
      else if (sound.waiting) sound.waiting.push(callback);
    },
    start: function(play, buffer, volume) {
      const context = webAudio.context;
      const source = context.createBufferSource();
      source.buffer = buffer;
      source.loop = play.loop;
      const gain = context.createGain();
      gain.gain.value = volume;
      source.connect(gain).connect(context.destination);
      source.onended = function() {
        if (play.source !== source || play.paused) return;
        play.ended = true;
        if (play.onEnd) play.onEnd();
      };
      play.source = source;
      play.gain = gain;
      play.startedAt = context.currentTime - play.offset;
      source.start(0, play.offset % buffer.duration);
    },
    // Pauses or resumes a play; `wanted` tells a resumed play whose sound is
    // still decoding whether it is still the one to start.
    setPaused: function(play, paused, wanted, volume) {
      if (!play || play.ended || play.paused === !!paused) return;
      play.paused = !!paused;
      if (paused) {
        if (play.source) play.offset = webAudio.context.currentTime - play.startedAt;
        webAudio.halt(play);
        return;
      }
      webAudio.whenReady(play.sound, function(buffer) {
        if (wanted() && !play.paused) webAudio.start(play, buffer, volume());
      });
    },
    halt: function(play) {
      if (!play.source) return;
      play.source.onended = null;
      try { play.source.stop(); } catch (e) {}
      play.source.disconnect();
      play.source = null;
    },
  },

  web_audio_available__deps: ['$webAudio'],
  web_audio_available: function() { return webAudio.ensure() ? 1 : 0; },

  // Copies the bytes at once: the game frees them after the call.
  web_audio_load__deps: ['$webAudio'],
  web_audio_load: function(id, bytes, length) {
    const context = webAudio.ensure();
    if (!context) return;
    const copy = HEAPU8.slice(bytes, bytes + length).buffer;
    const sound = {buffer: null, waiting: []};
    webAudio.sounds[id] = sound;
    context.decodeAudioData(copy).then(function(buffer) {
      sound.buffer = buffer;
      const waiting = sound.waiting;
      sound.waiting = null;
      waiting.forEach(function(callback) { callback(buffer); });
    }, function() {
      sound.waiting = null;  // not a sound the browser can decode: it stays silent
    });
  },

  web_audio_unload__deps: ['$webAudio'],
  web_audio_unload: function(id) { delete webAudio.sounds[id]; },

  web_audio_effect_play__deps: ['$webAudio'],
  web_audio_effect_play: function(id, handle, loop) {
    if (!webAudio.context) return;
    const play = {sound: id, loop: !!loop, paused: false, ended: false, offset: 0, source: null};
    // An effect that has played out is forgotten (a shot makes one each).
    play.onEnd = function() {
      if (webAudio.plays[handle] === play) delete webAudio.plays[handle];
    };
    webAudio.plays[handle] = play;
    webAudio.whenReady(id, function(buffer) {
      if (webAudio.plays[handle] === play && !play.paused) webAudio.start(play, buffer, webAudio.effectsVolume);
    });
  },

  web_audio_effect_stop__deps: ['$webAudio'],
  web_audio_effect_stop: function(handle) {
    const play = webAudio.plays[handle];
    if (!play) return;
    webAudio.halt(play);
    delete webAudio.plays[handle];
  },

  web_audio_effect_pause__deps: ['$webAudio'],
  web_audio_effect_pause: function(handle, paused) {
    const play = webAudio.plays[handle];
    webAudio.setPaused(play, paused, function() { return webAudio.plays[handle] === play; },
                       function() { return webAudio.effectsVolume; });
  },

  // Sounding: started or waiting for its sound, neither ended nor paused.
  web_audio_effect_playing__deps: ['$webAudio'],
  web_audio_effect_playing: function(handle) {
    const play = webAudio.plays[handle];
    if (!play || play.ended || play.paused) return 0;
    const sound = webAudio.sounds[play.sound];
    return sound && (sound.buffer || sound.waiting) ? 1 : 0;
  },

  web_audio_effects_volume__deps: ['$webAudio'],
  web_audio_effects_volume: function(volume) {
    webAudio.effectsVolume = volume;
    Object.keys(webAudio.plays).forEach(function(handle) {
      const play = webAudio.plays[handle];
      if (play.gain) play.gain.gain.value = volume;
    });
  },

  web_audio_music_play__deps: ['$webAudio'],
  web_audio_music_play: function(id, loop) {
    if (!webAudio.context) return;
    if (webAudio.music) webAudio.halt(webAudio.music);
    const music = {sound: id, loop: !!loop, paused: false, ended: false, offset: 0, source: null};
    webAudio.music = music;
    webAudio.whenReady(id, function(buffer) {
      if (webAudio.music === music && !music.paused) webAudio.start(music, buffer, webAudio.musicVolume);
    });
  },

  web_audio_music_stop__deps: ['$webAudio'],
  web_audio_music_stop: function() {
    if (webAudio.music) webAudio.halt(webAudio.music);
    webAudio.music = null;
  },

  web_audio_music_pause__deps: ['$webAudio'],
  web_audio_music_pause: function(paused) {
    const music = webAudio.music;
    webAudio.setPaused(music, paused, function() { return webAudio.music === music; },
                       function() { return webAudio.musicVolume; });
  },

  web_audio_music_playing__deps: ['$webAudio'],
  web_audio_music_playing: function() {
    const music = webAudio.music;
    return music && !music.ended && !music.paused ? 1 : 0;
  },

  web_audio_music_volume__deps: ['$webAudio'],
  web_audio_music_volume: function(volume) {
    webAudio.musicVolume = volume;
    if (webAudio.music && webAudio.music.gain) webAudio.music.gain.gain.value = volume;
  },
});
