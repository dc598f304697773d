// Touch play: gestures on the picture and big buttons, sent to the game as key presses of their
// own codes (Touch...), so the game steers by touch exactly as by keys. A horizontal swipe moves
// a column for every column the finger travels, a tap turns clockwise, a swipe up turns back,
// a swipe down drops, and a tap is the "any key" that closes help and goes on after a level.
// The keys and the gestures need no page: under Node, module.exports has them for the tests.
(function() {
  'use strict';

  // The presses of gestures and steering buttons, handed to the game in the order the finger
  // made them, one for each time the game reads the keys (read(), once a tick). A press goes
  // down and up at once: the game keeps a key pressed between two reads for the next read. A
  // held button's key stays down until its finger lifts, and the presses after it go on
  // meanwhile; a press of a key a finger holds is the hold's. A key the last read saw down is
  // pressed again only after a read that saw it up, or the game would take the two presses for
  // one. No timers: a press never waits for anything but the game's reads.
  function TouchKeys(send) {
    var queue = [];
    var handed = null;  // the code pressed since the last read; the next waits for the read
    var holding = {};   // the codes of held buttons, by their holds
    var down = {};      // the codes of held buttons whose keys are down
    var seen = {};      // the codes the last read saw down
    var idle = false;   // the game reads no keys (paused, over, hidden) until its next read

    function pump() {
      while (queue.length && handed === null) {
        var p = queue[0];
        if (seen[p.code]) return;
        queue.shift();
        handed = p.code;
        send('keydown', p.code, false, false);
        if (p.hold && !p.lifted) {
          down[p.code] = p;
          p.out = true;
        } else {
          send('keyup', p.code, false, false);
        }
      }
    }
    return {
      press: function(code) {
        if (holding[code]) return;
        // While the game reads nothing, one press waits for it as a key's press does; more
        // would be played, one a read, once the game goes on.
        if (idle && (handed !== null || queue.some(function(p) { return !p.hold; }))) return;
        queue.push({code: code, hold: false});
        pump();
      },
      hold: function(code) {
        var held = {code: code, hold: true, lifted: false, out: false};
        holding[code] = held;
        queue.push(held);
        pump();
        return held;
      },
      // A hold whose turn has not come yet goes out as a press.
      release: function(held) {
        if (!held || held.lifted) return;
        held.lifted = true;
        if (holding[held.code] === held) delete holding[held.code];
        if (held.out && down[held.code] === held) {
          delete down[held.code];
          send('keyup', held.code, false, false);
        }
      },
      // The window's commands (full screen, sound, pause, ...) act on the key's way down, in the
      // touch that gave them, as a browser wants for full screen; down and up at once, they are
      // never a key the game reads as held.
      command: function(code, ctrl, alt) {
        send('keydown', code, !!ctrl, !!alt);
        send('keyup', code, !!ctrl, !!alt);
      },
      // The game stopped reading: the presses not yet handed on are dropped, the holds kept.
      idle: function() {
        idle = true;
        queue = queue.filter(function(p) { return p.hold; });
      },
      read: function() {
        idle = false;
        seen = {};
        for (var code in down) seen[code] = true;
        if (handed !== null) seen[handed] = true;
        handed = null;
        pump();
      },
      waiting: function() { return queue.length; },
    };
  }

  // One finger's gestures on the picture, in CSS pixels; now() in milliseconds.
  var TAP_SLOP = 10;       // CSS pixels a tap may wander
  var TAP_TIME = 350;      // ms a tap may last
  var MIN_COLUMN = 20;     // CSS pixels of travel per column, at least
  var MIN_SWIPE = 40;      // CSS pixels down or up that drop or turn back, at least
  function Swipes(keys, now) {
    var swipe = null;
    return {
      // column: a well column's width as the game shows it.
      down: function(id, x, y, column) {
        if (swipe) return;
        swipe = {id: id, x: x, y: y, anchor: x, at: now(), column: Math.max(MIN_COLUMN, column),
                 moved: false, done: false};
      },
      move: function(id, x, y) {
        if (!swipe || id !== swipe.id || swipe.done) return;
        var dx = x - swipe.x, dy = y - swipe.y;
        while (x - swipe.anchor >= swipe.column) {
          keys.press('TouchRight');
          swipe.anchor += swipe.column;
          swipe.moved = true;
        }
        while (swipe.anchor - x >= swipe.column) {
          keys.press('TouchLeft');
          swipe.anchor -= swipe.column;
          swipe.moved = true;
        }
        // Mostly vertical and far enough: one drop or one turn back for the whole swipe.
        var far = Math.max(MIN_SWIPE, 2 * swipe.column);
        if (!swipe.moved && Math.abs(dy) >= far && Math.abs(dy) > 2 * Math.abs(dx)) {
          keys.press(dy > 0 ? 'TouchDrop' : 'TouchTurnBack');
          swipe.done = true;
        }
      },
      // lifted: false when the browser took the finger over (pointercancel).
      end: function(id, x, y, lifted) {
        if (!swipe || id !== swipe.id) return;
        var tap = lifted && !swipe.moved && !swipe.done && Math.abs(x - swipe.x) <= TAP_SLOP &&
                  Math.abs(y - swipe.y) <= TAP_SLOP && now() - swipe.at <= TAP_TIME;
        swipe = null;
        if (tap) keys.press('TouchTurn');
      },
    };
  }

  if (typeof document === 'undefined') {
    if (typeof module === 'object') module.exports = {TouchKeys: TouchKeys, Swipes: Swipes};
    return;
  }

  var root = document.documentElement;
  var keys = TouchKeys(function(type, code, ctrl, alt) {
    window.dispatchEvent(new KeyboardEvent(type, {code: code, key: '', ctrlKey: ctrl, altKey: alt}));
  });
  // The game calls this after each tick, which read the keys.
  window.velmira = window.velmira || {};
  window.velmira.keysRead = keys.read;
  window.velmira.keysIdle = keys.idle;

  // Touch is the input from the first touch on, or from the start where the only pointer is a
  // finger; a keyboard player's page stays as it was.
  function useTouch() {
    if (root.classList.contains('touch')) return;
    root.classList.add('touch');
    // The stage got smaller: the picture fits itself again.
    window.dispatchEvent(new Event('resize'));
  }
  var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)');
  if (coarse && coarse.matches) useTouch();
  window.addEventListener('pointerdown', function(event) {
    if (event.pointerType === 'touch') useTouch();
  }, true);

  // The bar: the command when the finger lifts, which is when the browser allows full screen
  // and sound.
  document.querySelectorAll('#bar button').forEach(function(button) {
    button.addEventListener('click', function() {
      // Left with the focus, the button would take the next Space or Enter of a keyboard.
      button.blur();
      keys.command(button.dataset.code, 'ctrl' in button.dataset, 'alt' in button.dataset);
    });
  });

  // The steering buttons: held as long as the finger stays.
  document.querySelectorAll('.pad button').forEach(function(button) {
    var code = button.dataset.hold, finger = null, held = null;
    var lift = function(event) {
      if (finger === null || event.pointerId !== finger) return;
      finger = null;
      button.classList.remove('down');
      keys.release(held);
    };
    button.addEventListener('pointerdown', function(event) {
      event.preventDefault();
      if (finger !== null) return;
      finger = event.pointerId;
      button.setPointerCapture(event.pointerId);
      button.classList.add('down');
      held = keys.hold(code);
    });
    button.addEventListener('pointerup', lift);
    button.addEventListener('pointercancel', lift);
  });

  // Where the browser does not heed touch-action (older Safari): no scrolling, pinching or
  // long-press menus under the fingers either.
  var game = document.getElementById('game');
  game.addEventListener('touchmove', function(event) { event.preventDefault(); }, {passive: false});
  document.addEventListener('gesturestart', function(event) { event.preventDefault(); });
  game.addEventListener('contextmenu', function(event) {
    if (root.classList.contains('touch')) event.preventDefault();
  });

  // Gestures on the stage, one finger at a time; the game's own toolbar strip keeps its taps.
  var stage = document.getElementById('stage');
  var canvas = document.getElementById('screen');
  var swipes = Swipes(keys, function() { return performance.now(); });
  stage.addEventListener('pointerdown', function(event) {
    if (event.pointerType !== 'touch') return;
    if (event.target.closest('#prompt')) return;
    // The bottom of the toolbar strip and a well column's width in CSS pixels, as the game
    // placed its picture; nothing to steer before the game has shown it.
    var placed = window.velmira.touchGeometry && window.velmira.touchGeometry();
    if (!placed) return;
    if (event.clientY < placed.stripBottom && event.target === canvas) return;
    swipes.down(event.pointerId, event.clientX, event.clientY, placed.column);
  });
  stage.addEventListener('pointermove', function(event) {
    swipes.move(event.pointerId, event.clientX, event.clientY);
  });
  var end = function(event) {
    swipes.end(event.pointerId, event.clientX, event.clientY, event.type === 'pointerup');
  };
  stage.addEventListener('pointerup', end);
  stage.addEventListener('pointercancel', end);
})();
