// The browser side of the web platform layer: the canvas, the page's events, the timer, Web
// Audio, the gamepad, local storage, full screen and the link. Everything the game decides is
// decided in C++; this file only carries events in and pixels, sounds and calls out.

var LibraryVelmira = {
  $Velmira: {
    canvas: null,
    hintCanvas: null,
    context: null,
    hintContext: null,
    images: {},  // ImageData over the heap, made again when the heap grows
    timer: 0,
    audio: null,
    cues: [],
    audible: false,
    audioRest: 0,
    quietFrom: 0,
    ended: false,
    fullScreen: false,
    asking: false,  // a request for full screen waits for the browser's answer
    exiting: null,  // the browser is leaving full screen: the promise of its exit
    lastError: '',
    heapImage: function(layer, pointer, width, height) {
      var key = layer + ':' + pointer + ':' + width + 'x' + height;
      var image = Velmira.images[layer];
      if (!image || image.key !== key || image.data.data.buffer !== HEAPU8.buffer) {
        var bytes = new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
        image = {key: key, data: new ImageData(bytes, width, height)};
        Velmira.images[layer] = image;
      }
      return image.data;
    },
    // The picture's own pixels (800 x pictureHeight) under a pointer event, whatever the
    // canvas's size on the page and in device pixels.
    pictureHeight: 629,
    stripRows: 0,     // the toolbar strip's rows on the canvas, in device pixels
    columnWidth: 0,   // a well column's width on the canvas, in device pixels
    canvasPoint: function(event) {
      var box = Velmira.canvas.getBoundingClientRect();
      if (box.width <= 0 || box.height <= 0) return null;
      return {
        x: Math.floor((event.clientX - box.left) * 800 / box.width),
        y: Math.floor((event.clientY - box.top) * Velmira.pictureHeight / box.height),
      };
    },
    // The space the page gives the picture, in device pixels; the game answers with the
    // canvas's size (velmira_web_canvas).
    fit: function() {
      if (!Velmira.canvas) return;
      var stage = document.getElementById('stage');
      var ratio = window.devicePixelRatio || 1;
      Velmira.call('_velmira_fit', ['number', 'number'],
                   [Math.round(stage.clientWidth * ratio), Math.round(stage.clientHeight * ratio)]);
      // A zoom may change the ratio and leave the device pixels as they were.
      Velmira.showCanvas(Velmira.canvas.width, Velmira.canvas.height);
    },
    showCanvas: function(width, height) {
      var ratio = window.devicePixelRatio || 1;
      [Velmira.canvas, Velmira.hintCanvas].forEach(function(c) {
        if (c.width !== width) c.width = width;
        if (c.height !== height) c.height = height;
        c.style.width = (width / ratio) + 'px';
        c.style.height = (height / ratio) + 'px';
      });
    },
    // The note on a real full screen: shown the first time the game fills the window in
    // its stead, for a while; never where the game already runs as an app of its own.
    told: false,
    tipTimer: 0,
    tellFullScreen: function(show) {
      var tip = document.getElementById('tip');
      if (!tip) return;
      var app = window.navigator.standalone ||
                (window.matchMedia && window.matchMedia('(display-mode: standalone)').matches);
      if (show && !Velmira.told && !app) {
        Velmira.told = true;
        tip.hidden = false;
        Velmira.tipTimer = setTimeout(function() { tip.hidden = true; }, 8000);
      } else if (!show) {
        clearTimeout(Velmira.tipTimer);
        tip.hidden = true;
      }
    },
    // A short note above the picture, gone after a while.
    noteTimer: 0,
    say: function(text) {
      var note = document.getElementById('note');
      var tip = document.getElementById('tip');
      if (!note && tip) {
        note = tip.cloneNode(true);
        note.id = 'note';
        tip.parentNode.insertBefore(note, tip.nextSibling);
      }
      if (!note) return;
      note.firstElementChild.textContent = text;
      note.hidden = false;
      clearTimeout(Velmira.noteTimer);
      Velmira.noteTimer = setTimeout(function() { note.hidden = true; }, 4000);
    },
    modifiers: function(event) {
      return (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.shiftKey ? 4 : 0) |
             (event.metaKey ? 8 : 0);
    },
    ownKey: function(event) {
      var target = event.target;
      return !!(target && target.closest && target.closest('button')) &&
             (event.key === 'Enter' || event.key === ' ') &&
             !(event.ctrlKey || event.altKey || event.metaKey);
    },
    focused: function() {
      return document.visibilityState === 'visible' && document.hasFocus();
    },
    // Browsers keep Web Audio silent until the player has pressed a key or clicked; from
    // then on the page may wake it whenever a cue plays.
    gestured: false,
    wake: function() {
      if (Velmira.gestured || !Velmira.audio) return;
      Velmira.gestured = true;
      if (Velmira.audible && Velmira.audio.state === 'suspended') {
        Velmira.audio.resume().catch(function() {});
        Velmira.rest();
      }
    },
    // A running audio context keeps the browser's audio thread busy even in silence: it rests
    // a second after the last cue has ended, and wakes for the next.
    rest: function() {
      if (Velmira.audioRest) clearTimeout(Velmira.audioRest);
      var wait = Math.max(0, Velmira.quietFrom - performance.now()) + 1000;
      Velmira.audioRest = setTimeout(function() {
        Velmira.audioRest = 0;
        if (Velmira.audio && Velmira.audio.state === 'running' &&
            performance.now() >= Velmira.quietFrom)
          Velmira.audio.suspend().catch(function() {});
      }, wait);
    },
    call: function(name, types, args) {
      if (Velmira.ended && name !== '_velmira_page_hidden') return 0;
      return ccall(name.substring(1), 'number', types, args);
    },
  },

  velmira_web_start__deps: ['$Velmira'],
  velmira_web_start: function() {
    var canvas = document.getElementById('screen');
    var hint = document.getElementById('hint');
    Velmira.canvas = canvas;
    Velmira.hintCanvas = hint;
    Velmira.context = canvas.getContext('2d', {alpha: false});
    Velmira.hintContext = hint.getContext('2d');
    window.velmira = window.velmira || {};
    window.velmira.cuesStarted = 0;
    window.velmira.ticks = 0;
    window.velmira.frames = 0;
    // For touch.js: the strip's bottom on the page and a column's width, in CSS pixels, as
    // the canvas shows the game's device pixels now.
    window.velmira.touchGeometry = function() {
      var box = canvas.getBoundingClientRect();
      if (!Velmira.columnWidth || box.width <= 0 || !canvas.width || !canvas.height) return null;
      return {stripBottom: box.top + Velmira.stripRows * box.height / canvas.height,
              column: Velmira.columnWidth * box.width / canvas.width};
    };

    window.addEventListener('keydown', function(event) {
      Velmira.wake();
      // The window the game fills in place of a full screen is left as a full screen is.
      if (event.code === 'Escape' && Velmira.fullScreen &&
          document.documentElement.classList.contains('filled')) {
        Velmira.call('_velmira_full_screen_left', [], []);
        return;
      }
      // Enter and Space on a page's button are the button's: a keyboard presses it with them.
      if (Velmira.ownKey(event)) return;
      var prevent = Velmira.call('_velmira_key_down', ['string', 'string', 'number'],
                                 [event.code, event.key, Velmira.modifiers(event)]);
      if (prevent) event.preventDefault();
    });
    window.addEventListener('keyup', function(event) {
      Velmira.call('_velmira_key_up', ['string'], [event.code]);
    });
    canvas.addEventListener('pointermove', function(event) {
      var p = Velmira.canvasPoint(event);
      if (p) Velmira.call('_velmira_pointer_move', ['number', 'number'], [p.x, p.y]);
    });
    canvas.addEventListener('pointerdown', function(event) {
      Velmira.wake();
      var p = Velmira.canvasPoint(event);
      if (p) Velmira.call('_velmira_pointer_down', ['number', 'number', 'number'],
                          [p.x, p.y, event.button]);
    });
    window.addEventListener('pointerup', function(event) {
      var p = Velmira.canvasPoint(event);
      if (p) Velmira.call('_velmira_pointer_up', ['number', 'number', 'number'],
                          [p.x, p.y, event.button]);
    });
    canvas.addEventListener('pointerleave', function() {
      Velmira.call('_velmira_pointer_leave', [], []);
    });
    canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    var focusChanged = function() {
      Velmira.call('_velmira_focus', ['number'], [Velmira.focused() ? 1 : 0]);
    };
    window.addEventListener('focus', focusChanged);
    window.addEventListener('blur', focusChanged);
    document.addEventListener('visibilitychange', focusChanged);
    document.addEventListener('fullscreenchange', function() {
      // The change a pending request or exit brings is the game's own, not the browser's.
      if (!document.fullscreenElement && Velmira.fullScreen && !Velmira.asking && !Velmira.exiting)
        Velmira.call('_velmira_full_screen_left', [], []);
      Velmira.fit();
    });
    window.addEventListener('resize', function() { Velmira.fit(); });
    // Leaving the page is the browser's way of closing the window.
    window.addEventListener('pagehide', function() {
      Velmira.call('_velmira_page_hidden', [], []);
    });
    Velmira.fit();
    setTimeout(focusChanged, 0);
  },

  velmira_web_now: function() {
    return performance.now();
  },

  velmira_web_arm_timer__deps: ['$Velmira'],
  velmira_web_arm_timer: function(delay) {
    if (Velmira.timer) clearTimeout(Velmira.timer);
    Velmira.timer = 0;
    if (delay < 0 || Velmira.ended) {
      // No tick is due (paused, over, hidden): touch.js keeps no presses for later.
      if (window.velmira && window.velmira.keysIdle) window.velmira.keysIdle();
      return;
    }
    Velmira.timer = setTimeout(function() {
      Velmira.timer = 0;
      var ran = Velmira.call('_velmira_timer', [], []) || 0;
      window.velmira.ticks += ran;
      // The tick read the keys: touch.js hands the game its next press.
      if (ran && window.velmira.keysRead) window.velmira.keysRead();
    }, delay);
  },

  velmira_web_layout__deps: ['$Velmira'],
  velmira_web_layout: function(fullScreen, height) {
    Velmira.pictureHeight = height;
    Velmira.fullScreen = !!fullScreen;
    var stage = document.getElementById('stage');
    stage.classList.toggle('full', !!fullScreen);
    // The page's game area goes to full screen, so a touch player keeps the buttons beside
    // the picture; the stage inside it gets what they leave.
    var area = document.getElementById('game') || stage;
    // Where no element of a page may take the screen (an iPhone), the game has the browser's
    // window to itself, and the page says once how to get the whole screen. A page that may
    // not have it here (in a frame without leave to) stays as it was, and says so.
    var own = typeof area.requestFullscreen === 'function';
    document.documentElement.classList.toggle('filled', !!fullScreen && !own);
    Velmira.tellFullScreen(!!fullScreen && !own);
    if (fullScreen && own && document.fullscreenElement !== area) {
      var refused = function(error) {
        Velmira.asking = false;
        if (!Velmira.fullScreen) return;
        Velmira.say(document.fullscreenEnabled ? 'Der Browser gibt kein Vollbild.'
                                                : 'Vollbild ist auf dieser Seite nicht erlaubt.');
        Velmira.call('_velmira_full_screen_refused', ['string'], [String(error && error.message || error)]);
      };
      var ask = function() {
        if (!Velmira.fullScreen) return;
        try {
          Velmira.asking = true;
          var asked = area.requestFullscreen();
          if (asked && asked.then) asked.then(function() { Velmira.asking = false; }, refused);
          else Velmira.asking = false;
        } catch (error) {
          setTimeout(function() { refused(error); }, 0);
        }
      };
      // Asked, the browser would refuse too, after a while without the strip. Answered once
      // the game is done with its switch.
      if (!document.fullscreenEnabled)
        setTimeout(function() { refused('not allowed on this page'); }, 0);
      // A browser refuses full screen while it is still leaving it.
      else if (Velmira.exiting) Velmira.exiting.then(ask);
      else ask();
    } else if (!fullScreen && document.fullscreenElement) {
      Velmira.exiting = document.exitFullscreen().catch(function() {}).then(function() {
        Velmira.exiting = null;
      });
    }
    Velmira.fit();
  },

  // Device pixels shown one to one: the game has scaled its picture into them.
  velmira_web_canvas__deps: ['$Velmira'],
  velmira_web_canvas: function(width, height) {
    Velmira.showCanvas(width, height);
  },

  // The game's placement of its picture on the canvas, which the page's gestures go by: the
  // strip's rows keep their taps for the toolbar, and a column is as wide as the well shows it.
  velmira_web_touch_geometry__deps: ['$Velmira'],
  velmira_web_touch_geometry: function(stripRows, columnWidth) {
    Velmira.stripRows = stripRows;
    Velmira.columnWidth = columnWidth;
  },

  // The tests read the game's own pixels, whatever size the canvas shows them at.
  velmira_web_game_picture__deps: ['$Velmira'],
  velmira_web_game_picture: function(width, height) {
    window.velmira.picture = function(x, y, w, h) {
      // Made for each read, so the game converts nothing while no test looks.
      var pointer = ccall('velmira_game_picture', 'number', [], []);
      var out = new Uint8ClampedArray(w * h * 4);
      for (var row = 0; row < h; ++row) {
        var from = pointer + ((y + row) * width + x) * 4;
        out.set(HEAPU8.subarray(from, from + w * 4), row * w * 4);
      }
      return {data: out, width: width, height: height};
    };
  },

  // The game's words for what a player sees change, in the page's live region for screen
  // readers. A region whose text stays is not read again: the same words twice differ by a
  // space.
  velmira_web_say: function(words) {
    var region = document.getElementById('status');
    if (!region) return;
    var text = UTF8ToString(words);
    region.textContent = region.textContent === text ? text + '\u00a0' : text;
  },

  velmira_web_put__deps: ['$Velmira'],
  velmira_web_put: function(layer, pointer, width, height, x, y, w, h) {
    var context = layer ? Velmira.hintContext : Velmira.context;
    var image = Velmira.heapImage(layer, pointer, width, height);
    context.putImageData(image, 0, 0, x, y, w, h);
  },

  velmira_web_hint_shown__deps: ['$Velmira'],
  velmira_web_hint_shown: function(shown) {
    var hint = Velmira.hintCanvas;
    if (!shown) Velmira.hintContext.clearRect(0, 0, hint.width, hint.height);
    hint.style.visibility = shown ? 'visible' : 'hidden';
  },

  // A frame of the game went out: counted, and the first one's time kept, for the tests.
  velmira_web_frame_shown: function() {
    if (!window.velmira.firstFrame) window.velmira.firstFrame = performance.now();
    window.velmira.frames++;
  },

  velmira_web_cursor__deps: ['$Velmira'],
  velmira_web_cursor: function(kind) {
    Velmira.canvas.style.cursor = ['default', 'pointer', 'none'][kind] || 'default';
  },

  velmira_web_cue_load__deps: ['$Velmira'],
  velmira_web_cue_load: function(id, pointer, length) {
    if (!Velmira.audio) {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return 0;
      try {
        Velmira.audio = new Context();
      } catch (error) {
        return 0;
      }
    }
    Velmira.rest();
    var bytes = HEAPU8.slice(pointer, pointer + length).buffer;
    Velmira.audio.decodeAudioData(bytes).then(function(buffer) {
      Velmira.cues[id] = buffer;
    }, function() {
      err('velmira: sound: cue ' + id + ' cannot be decoded by the browser; it stays silent');
    });
    return 1;
  },

  // Every start is a source node of its own, so cues overlap without limit.
  velmira_web_cue_play__deps: ['$Velmira'],
  velmira_web_cue_play: function(id) {
    var audio = Velmira.audio, buffer = Velmira.cues[id];
    if (!audio || !buffer || !Velmira.audible || audio.state === 'closed') return;
    // Before the player's first key or click the browser refuses, and the cue stays unheard.
    if (audio.state === 'suspended') audio.resume().catch(function() {});
    var source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.start();
    window.velmira.cuesStarted++;
    Velmira.quietFrom = Math.max(Velmira.quietFrom, performance.now() + buffer.duration * 1000);
    Velmira.rest();
  },

  velmira_web_audible__deps: ['$Velmira'],
  velmira_web_audible: function(on) {
    Velmira.audible = !!on;
    if (!Velmira.audio) return;
    if (on)
      Velmira.rest();
    else if (Velmira.audio.state === 'running')
      Velmira.audio.suspend().catch(function() {});
  },

  // The n-th connected gamepad, 0 when there are fewer: its index and a number made of its
  // name, the direction pad, buttons 1 to 32, then 16 axes from -32768 to 32767 (browser.h
  // says how they are laid out). Pad 0 asks the browser afresh, the others are read from that
  // same answer.
  velmira_web_pad__deps: ['$Velmira'],
  velmira_web_pad: function(n, out) {
    if (!navigator.getGamepads) return 0;
    // A pad plugged in again in the same slot, while the game read no keys, is another device
    // that must rest before it steers: each plugging counts into its number.
    if (!Velmira.padPlugs) {
      Velmira.padPlugs = {count: 0};
      window.addEventListener('gamepadconnected', function(event) {
        if (event.gamepad) Velmira.padPlugs[event.gamepad.index] = ++Velmira.padPlugs.count;
      });
    }
    if (n === 0)
      Velmira.pads = Array.prototype.filter.call(navigator.getGamepads() || [], function(pad) {
        return pad && pad.connected;
      });
    var pad = Velmira.pads ? Velmira.pads[n] : null;
    if (!pad) return 0;
    // The standard layout's axes are its two sticks, its triggers being buttons; any other
    // device's are all it reports, pedals and throttles among them.
    var axes = pad.mapping === 'standard' ? Math.min(4, pad.axes.length) : pad.axes.length;
    var axis = function(n) {
      var v = n < axes ? pad.axes[n] : 0;
      // Beyond the travel is no position: a hat shown as an axis reads so while centred.
      if (!(v >= -1 && v <= 1)) return 0;
      return Math.max(-32768, Math.min(32767, Math.round(v * 32767)));
    };
    var pressed = function(n) {
      return pad.buttons.length > n && pad.buttons[n].pressed;
    };
    var buttons = 0;
    for (var b = 0; b < 32 && b < pad.buttons.length; ++b)
      if (pressed(b)) buttons |= (1 << b);
    var directions = 0;
    if (pad.mapping === 'standard')
      directions = (pressed(12) ? 1 : 0) | (pressed(13) ? 2 : 0) | (pressed(14) ? 4 : 0) |
                   (pressed(15) ? 8 : 0);
    var name = 0;
    for (var c = 0; c < pad.id.length; ++c) name = (name * 31 + pad.id.charCodeAt(c)) | 0;
    name = (name * 31 + (Velmira.padPlugs[pad.index] || 0)) | 0;
    var at = out >> 2;
    HEAP32[at] = pad.index;
    HEAP32[at + 1] = name;
    HEAP32[at + 2] = directions;
    HEAP32[at + 3] = buttons;
    for (var a = 0; a < 16; ++a) HEAP32[at + 4 + a] = axis(a);
    return 1;
  },

  // Local storage. Texts cross as UTF-8 bytes with their length, not up to a NUL, so a text
  // with a NUL in it comes and goes whole.
  // Read: -1 for no item, -2 when the storage cannot be used (why: velmira_web_error);
  // otherwise the item's length in UTF-8 bytes, of which the first size at most are copied.
  velmira_web_storage_read__deps: ['$Velmira'],
  velmira_web_storage_read: function(name, buffer, size) {
    try {
      var text = window.localStorage.getItem(UTF8ToString(name));
      if (text === null) return -1;
      var bytes = new TextEncoder().encode(text);
      HEAPU8.set(bytes.subarray(0, Math.min(size, bytes.length)), buffer);
      return bytes.length;
    } catch (error) {
      Velmira.lastError = String(error && error.name || error);
      return -2;
    }
  },

  velmira_web_storage_usable__deps: ['$Velmira'],
  velmira_web_storage_usable: function() {
    try {
      return window.localStorage ? 1 : 0;
    } catch (error) {
      Velmira.lastError = String(error && error.name || error);
      return 0;
    }
  },

  // Writes length bytes of UTF-8 text; 0 when the browser refused. A byte order mark at the
  // start is part of the text.
  velmira_web_storage_write__deps: ['$Velmira'],
  velmira_web_storage_write: function(name, text, length) {
    try {
      var decoder = new TextDecoder('utf-8', {ignoreBOM: true});
      window.localStorage.setItem(UTF8ToString(name), decoder.decode(HEAPU8.subarray(text, text + length)));
      return 1;
    } catch (error) {
      Velmira.lastError = String(error && error.name || error);
      return 0;
    }
  },

  // Puts an item under another name, as the browser holds it, however long. 1 when moved; 0
  // when the browser refused and the item stays; -1 when the storage is full even with the
  // item removed first, which leaves it removed: a damaged text the game cannot move aside
  // would keep every later start from saving anything.
  velmira_web_storage_move__deps: ['$Velmira'],
  velmira_web_storage_move: function(from, to) {
    var source = UTF8ToString(from), target = UTF8ToString(to);
    var storage = null, text = null;
    var refused = function(error) {
      Velmira.lastError = String(error && error.name || error);
    };
    try {
      storage = window.localStorage;
      text = storage.getItem(source);
      if (text === null) return 1;  // another tab moved it meanwhile
      storage.setItem(target, text);
      storage.removeItem(source);
      return 1;
    } catch (error) {
      refused(error);
      if (text === null || !/quota/i.test(String(error && error.name))) return 0;
    }
    // No room for two: the copy takes the place the item leaves.
    try {
      storage.removeItem(source);
    } catch (error) {
      return 0;
    }
    try {
      storage.setItem(target, text);
      return 1;
    } catch (error) {
      refused(error);
      return -1;
    }
  },

  velmira_web_error__deps: ['$Velmira'],
  velmira_web_error: function(buffer, size) {
    stringToUTF8(Velmira.lastError || 'unknown error', buffer, size);
  },

  velmira_web_open_url: function(url) {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  },

  // The program has closed: no more ticks, sounds or input; the page says how to play again.
  velmira_web_end__deps: ['$Velmira'],
  velmira_web_end: function() {
    Velmira.ended = true;
    if (Velmira.timer) clearTimeout(Velmira.timer);
    Velmira.timer = 0;
    if (Velmira.audio) Velmira.audio.close().catch(function() {});
    if (document.fullscreenElement) document.exitFullscreen().catch(function() {});
    document.getElementById('stage').hidden = true;
    document.getElementById('ended').hidden = false;
  },
};

mergeInto(LibraryManager.library, LibraryVelmira);
