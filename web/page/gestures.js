// What a browser grants only from inside a person's tap, click or key: sound, full screen and
// a held mouse pointer. Loaded before the game so every audio context it makes is seen here.
'use strict';

(function () {
  // Every AudioContext made on the page (emscripten's OpenAL makes one per context it opens).
  // A browser starts them suspended until a gesture; emscripten resumes them on the first
  // touchstart, which is not a gesture that counts, and then stops listening: a phone would
  // stay silent. So the page resumes them itself on the gestures that count, every time one
  // is found suspended (a phone call or another tab may suspend them again).
  const contexts = [];
  const Native = window.AudioContext || window.webkitAudioContext;
  if (Native) {
    class TrackedAudioContext extends Native {
      constructor(...options) {
        super(...options);
        contexts.push(this);
      }
    }
    window.AudioContext = TrackedAudioContext;
    if (window.webkitAudioContext) window.webkitAudioContext = TrackedAudioContext;
  }
  function resumeSound() {
    for (const context of contexts)
      if (context.state === 'suspended') context.resume().catch(() => {});
  }
  for (const type of ['pointerup', 'touchend', 'mousedown', 'keydown', 'click'])
    window.addEventListener(type, resumeSound, { capture: true, passive: true });

  // Full screen and landscape, both only from a tap. A phone that refuses the orientation lock
  // (most do outside full screen, some always) still gets the full screen.
  const button = document.getElementById('fullscreen');
  const root = document.documentElement;
  const request = root.requestFullscreen || root.webkitRequestFullscreen;
  const fullscreenElement = () => document.fullscreenElement || document.webkitFullscreenElement;
  function showButton() {
    button.hidden = !request || !!fullscreenElement();
  }
  button.addEventListener('click', (event) => {
    event.stopPropagation();
    let asked;
    try {
      asked = Promise.resolve(request.call(root, { navigationUI: 'hide' }));
    } catch (e) {
      asked = Promise.reject(e);
    }
    asked
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch((e) => console.warn(`page: full screen or landscape refused: ${e && e.message}`));
  });
  document.addEventListener('fullscreenchange', showButton);
  document.addEventListener('webkitfullscreenchange', showButton);
  showButton();

  // Mouse look holds the pointer; a browser grants that only inside a click, and gives it back
  // on Escape without asking the game. SDL asks when the game takes the pointer, but only once:
  // after an Escape the game still believes it holds it. So a click on the canvas asks again
  // whenever the game says it holds the pointer and the browser says it does not.
  const canvas = document.getElementById('canvas');
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'mouse' || document.pointerLockElement === canvas) return;
    const game = window.shatterhouse;
    const state = game && game.ready ? game.state() : null;
    if (!state || !state.cursorLocked) return;
    try {
      const asked = canvas.requestPointerLock();
      if (asked && asked.catch) asked.catch(() => {});
    } catch (e) { /* refused: the next click asks again */ }
  });

  // The states of the page's audio contexts ("suspended", "running"): sound started or not.
  window.shatterhouse = Object.assign(window.shatterhouse || {}, { audioStates: () => contexts.map((c) => c.state) });
})();
