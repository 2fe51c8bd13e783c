// The browser's side of the sound device. SDL plays through a Web Audio context that the
// browser keeps suspended until the player's first gesture; the page resumes it then.
mergeInto(LibraryManager.library, {
  dv_web_audio_running: function () {
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext && sdl.audioContext.state === 'running' ? 1 : 0;
  },
});
