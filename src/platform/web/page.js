// The page around the game: it checks that the browser can run it, loads it, says what is
// happening (loading, waiting for the focus, a best score that cannot be kept, a browser that
// cannot play) and keeps the site for playing offline.
(function() {
  'use strict';
  var byId = function(id) { return document.getElementById(id); };

  // Instead of the game: why it cannot run here.
  function refuse(text) {
    byId('game').hidden = true;
    var message = byId('message');
    message.textContent = text;
    message.hidden = false;
  }

  if (location.protocol === 'file:') {
    return refuse('Velmira startet nicht aus einer Datei: Browser laden das Spiel nur über einen ' +
                  'Webserver. Den Ordner mit einem Webserver ausliefern (etwa „make serve-web“) ' +
                  'und die Adresse im Browser öffnen.');
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    return refuse('Dieser Browser kann Velmira nicht ausführen: Ihm fehlt WebAssembly. Mit einem ' +
                  'aktuellen Browser oder eingeschaltetem WebAssembly läuft das Spiel.');
  }
  var probe = document.createElement('canvas');
  if (!probe.getContext || !probe.getContext('2d')) {
    return refuse('Dieser Browser kann Velmira nicht zeigen: Ihm fehlt die Zeichenfläche ' +
                  '(Canvas). Mit einem aktuellen Browser läuft das Spiel.');
  }

  // The page is as high as the browser's own bars leave visible; a player who zoomed in keeps
  // the page as it was.
  var viewport = window.visualViewport;
  if (viewport) {
    var follow = function() {
      if (Math.abs(viewport.scale - 1) > 0.01) return;
      var height = viewport.height + 'px';
      if (byId('game').style.height === height) return;
      byId('game').style.height = height;
      // The stage changed its size: the picture fits itself again.
      window.dispatchEvent(new Event('resize'));
    };
    viewport.addEventListener('resize', follow);
    follow();
  }

  // The best score lives in local storage; where the browser keeps none or refuses to write,
  // the player hears it once, quietly.
  var kept = false;
  try {
    var item = 'Korvan-Games/Velmira.probe';
    window.localStorage.setItem(item, '1');
    window.localStorage.removeItem(item);
    kept = true;
  } catch (error) {
  }
  byId('notice').hidden = kept;

  // Waiting for the focus, the picture stays and the prompt says what to do.
  var focused = function() {
    return document.visibilityState === 'visible' && document.hasFocus();
  };
  var prompt = byId('prompt');
  var shown = false;
  function showFocus() {
    prompt.hidden = !shown || focused();
  }
  window.addEventListener('focus', showFocus);
  window.addEventListener('blur', showFocus);
  document.addEventListener('visibilitychange', showFocus);
  // A page hidden behind another tab without a blur gets its focus back without a focus
  // event, and the prompt would stay up: the player's click on it checks the focus itself.
  prompt.addEventListener('pointerdown', function() {
    window.focus();
    showFocus();
  });
  prompt.addEventListener('click', showFocus);

  // The loading note stays until the game's first frame is on the canvas.
  function waitForFrame() {
    if (!(window.velmira && window.velmira.firstFrame)) {
      requestAnimationFrame(waitForFrame);
      return;
    }
    byId('loading').hidden = true;
    shown = true;
    showFocus();
    keepOffline();
    keepStorage();
  }

  // A site's storage may go unasked: Safari clears it after seven days without a visit unless
  // the page was added to the home screen, others when the disk runs short. Asked to keep it,
  // Chromium and Safari decide without asking the player (Chromium's permission query says
  // "prompt" all the same); Firefox asks the player, so there only a permission already given
  // is taken up.
  function keepStorage() {
    var storage = navigator.storage;
    if (!kept || !storage || !storage.persist || !storage.persisted) return;
    var asksPlayer = / Firefox\//.test(navigator.userAgent);
    storage.persisted().then(function(already) {
      if (already) return;
      if (!asksPlayer) return storage.persist();
      if (!navigator.permissions || !navigator.permissions.query) return;
      return navigator.permissions.query({name: 'persistent-storage'}).then(function(status) {
        if (status.state === 'granted') return storage.persist();
      });
    }).catch(function(error) {
      console.warn('velmira: the browser may clear the best score: ' + error.message);
    });
  }

  // A click on the picture gives it the focus too: its ring is for a keyboard that came by
  // Tab, not for every player who clicked and then plays by keys.
  var screen = byId('screen');
  screen.addEventListener('pointerdown', function() { screen.classList.add('clicked'); });
  screen.addEventListener('blur', function() { screen.classList.remove('clicked'); });

  // The steering buttons follow the finger; from a keyboard each press is one short press.
  document.querySelectorAll('.pad button').forEach(function(button) {
    button.addEventListener('click', function(event) {
      if (event.detail !== 0) return;  // a finger's, which touch.js has handled
      ['keydown', 'keyup'].forEach(function(type) {
        window.dispatchEvent(new KeyboardEvent(type, {code: button.dataset.hold, key: ''}));
      });
    });
  });

  // After the game has started, so it does not compete with the game's own download.
  function keepOffline() {
    if (!navigator.serviceWorker) return;
    navigator.serviceWorker.register('service-worker.js').catch(function(error) {
      console.warn('velmira: the site is not kept for offline play: ' + error.message);
    });
  }

  window.Module = {
    postRun: [waitForFrame],
    onAbort: function() {
      refuse('Velmira ist unerwartet stehen geblieben. Die Seite neu laden startet es wieder.');
    },
  };
  var script = document.createElement('script');
  script.src = 'velmira.js';
  script.onerror = function() {
    refuse('Velmira konnte nicht geladen werden. Die Verbindung prüfen und die Seite neu laden.');
  };
  document.body.appendChild(script);
})();
