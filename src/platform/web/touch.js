// Touch play: gestures on the picture and big buttons, sent to the game as key presses of their
// own codes (Touch...), so the game steers by touch exactly as by keys. A horizontal swipe moves
// a column for every column the finger travels, a tap turns clockwise, a swipe up turns back,
// a swipe down drops, and a tap is the "any key" that closes help and goes on after a level.
(function() {
  'use strict';
  var root = document.documentElement;

  // The game reads the keys once a tick (50 ms): a short press stays down long enough for one
  // read, and the key stays up long enough for one read before it is pressed again.
  var SHORT_PRESS = 60;
  var BETWEEN_PRESSES = 60;

  function send(type, code, ctrl, alt) {
    var init = {code: code, key: '', ctrlKey: !!ctrl, altKey: !!alt};
    window.dispatchEvent(new KeyboardEvent(type, init));
  }

  // Every press of every gesture and button waits its turn, in the order the finger made them,
  // so a drop never overtakes the moves of the flick before it. A press of a steering button
  // stays down while its finger does; the presses after it go on meanwhile. A key goes down
  // again only a while after it came up, so the game reads two presses, not one.
  var queue = [];
  var sending = false;  // a press is going out; the next waits for it
  var resting = {};     // the codes that are down, or came up too recently to go down again
  function press(code, ctrl, alt) {
    queue.push({code: code, ctrl: !!ctrl, alt: !!alt, hold: false});
    if (!sending) next();
  }
  function hold(code) {
    var held = {code: code, ctrl: false, alt: false, hold: true, lifted: false, since: 0};
    queue.push(held);
    if (!sending) next();
    return held;
  }
  function next() {
    var p = queue[0];
    sending = !!p && !resting[p.code];
    if (!sending) return;
    queue.shift();
    resting[p.code] = true;
    send('keydown', p.code, p.ctrl, p.alt);
    p.since = performance.now();
    if (p.hold && !p.lifted) {
      p.down = true;
      setTimeout(next, SHORT_PRESS);
      return;
    }
    setTimeout(function() {
      up(p.code);
      setTimeout(next, BETWEEN_PRESSES);
    }, SHORT_PRESS);
  }
  function up(code) {
    send('keyup', code);
    setTimeout(function() {
      delete resting[code];
      if (!sending) next();
    }, BETWEEN_PRESSES);
  }
  // The finger left a steering button: its key comes up, down for one read at least; one that
  // is still waiting goes out as a short press.
  function release(held) {
    held.lifted = true;
    if (!held.down) return;
    setTimeout(function() { up(held.code); },
               Math.max(0, held.since + SHORT_PRESS - performance.now()));
  }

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

  // The bar: one press of the command's key when the finger lifts, which is when the browser
  // allows full screen and sound.
  document.querySelectorAll('#bar button').forEach(function(button) {
    button.addEventListener('click', function() {
      // Left with the focus, the button would take the next Space or Enter of a keyboard.
      button.blur();
      press(button.dataset.code, 'ctrl' in button.dataset, 'alt' in button.dataset);
    });
  });

  // The steering buttons: held as long as the finger stays, but down for one read at least.
  document.querySelectorAll('.pad button').forEach(function(button) {
    var code = button.dataset.hold, finger = null, held = null;
    var lift = function(event) {
      if (finger === null || event.pointerId !== finger) return;
      finger = null;
      button.classList.remove('down');
      release(held);
    };
    button.addEventListener('pointerdown', function(event) {
      event.preventDefault();
      if (finger !== null) return;
      finger = event.pointerId;
      button.setPointerCapture(event.pointerId);
      button.classList.add('down');
      held = hold(code);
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
  var TAP_SLOP = 10;       // CSS pixels a tap may wander
  var TAP_TIME = 350;      // ms a tap may last
  var MIN_COLUMN = 20;     // CSS pixels of travel per column, at least
  var MIN_SWIPE = 40;      // CSS pixels down or up that drop or turn back, at least
  var swipe = null;

  stage.addEventListener('pointerdown', function(event) {
    if (event.pointerType !== 'touch' || swipe) return;
    if (event.target.closest('#prompt')) return;
    // The bottom of the toolbar strip and a well column's width in CSS pixels, as the game
    // placed its picture; nothing to steer before the game has shown it.
    var placed = window.velmira && window.velmira.touchGeometry && window.velmira.touchGeometry();
    if (!placed) return;
    if (event.clientY < placed.stripBottom && event.target === canvas) return;
    swipe = {id: event.pointerId, x: event.clientX, y: event.clientY, anchor: event.clientX,
             at: performance.now(), column: Math.max(MIN_COLUMN, placed.column), moved: false,
             done: false};
  });
  stage.addEventListener('pointermove', function(event) {
    if (!swipe || event.pointerId !== swipe.id || swipe.done) return;
    var dx = event.clientX - swipe.x, dy = event.clientY - swipe.y;
    while (event.clientX - swipe.anchor >= swipe.column) {
      press('TouchRight');
      swipe.anchor += swipe.column;
      swipe.moved = true;
    }
    while (swipe.anchor - event.clientX >= swipe.column) {
      press('TouchLeft');
      swipe.anchor -= swipe.column;
      swipe.moved = true;
    }
    // Mostly vertical and far enough: one drop or one turn back for the whole swipe.
    var far = Math.max(MIN_SWIPE, 2 * swipe.column);
    if (!swipe.moved && Math.abs(dy) >= far && Math.abs(dy) > 2 * Math.abs(dx)) {
      press(dy > 0 ? 'TouchDrop' : 'TouchTurnBack');
      swipe.done = true;
    }
  });
  var end = function(event) {
    if (!swipe || event.pointerId !== swipe.id) return;
    var tap = event.type === 'pointerup' && !swipe.moved && !swipe.done &&
              Math.abs(event.clientX - swipe.x) <= TAP_SLOP &&
              Math.abs(event.clientY - swipe.y) <= TAP_SLOP &&
              performance.now() - swipe.at <= TAP_TIME;
    swipe = null;
    if (tap) press('TouchTurn');
  };
  stage.addEventListener('pointerup', end);
  stage.addEventListener('pointercancel', end);
})();
