// The page's side of the web backend: windows as canvases on the page's desktop, the blocking
// wait, the clipboard events. Declared for C++ in platform/web/page.h.
//
// Every top-level surface is a <div class="window"> on #desktop holding a <canvas
// class="client"> for the surface's pixels and, for a captioned surface, a <canvas
// class="caption"> above it for the caption bar that the backend draws. Sizes are in device
// pixels: each surface pixel is a square of `scale` device pixels, placed on whole device
// pixels, so nothing is smoothed.

mergeInto(LibraryManager.library, {
  $QuorvanePage__postset: 'QuorvanePage.init();',
  $QuorvanePage: {
    windows: {},
    resume: null,      // ends the current wait, while the program waits
    resumeQueued: false,
    copied: null,      // what the program copied while handling the last key
    init: function() {
      // What the tests and the page read: first frame (ms since navigation start), frames
      // drawn (and a function called after each), and the exit status once the program has
      // ended.
      var state = window.quorvane = window.quorvane || {};
      state.firstFrame = null;
      state.frames = 0;
      state.onFrame = null;
      state.exitCode = null;
      // The clipboard through the browser's own copy and paste, which reach only the focused
      // text field: the hidden #keys field holds the focus while the program runs.
      var onCopy = function(event) {
        if (QuorvanePage.copied === null) return;
        event.clipboardData.setData('text/plain', QuorvanePage.copied);
        QuorvanePage.copied = null;
        event.preventDefault();
      };
      document.addEventListener('copy', onCopy);
      document.addEventListener('cut', onCopy);
      // The field is read-only, so that no caret of its own blinks (and repaints the page) while
      // the program idles; it becomes editable only for the moment a paste key is handled, since
      // the browser pastes only into something editable.
      var keys = document.getElementById('keys');
      var isPasteKey = function(event) {
        var only = function(ctrl, shift) {
          return event.ctrlKey === ctrl && event.shiftKey === shift && !event.altKey;
        };
        return (only(true, false) && (event.key === 'v' || event.key === 'V' || event.code === 'KeyV')) ||
               (only(false, true) && event.key === 'Insert');
      };
      if (keys) {
        keys.readOnly = true;
        window.addEventListener('keydown', function(event) {
          if (isPasteKey(event)) keys.readOnly = false;
        }, true);
        window.addEventListener('keyup', function() { keys.readOnly = true; }, true);
      }
      document.addEventListener('paste', function(event) {
        var text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
        event.preventDefault();
        if (keys) keys.readOnly = true;
        if (!Module['_web_paste']) return;
        var length = lengthBytesUTF8(text) + 1;
        var buffer = _malloc(length);
        stringToUTF8(text, buffer, length);
        Module['_web_paste'](buffer);
        _free(buffer);
      });
    },
    desktop: function() {
      return document.getElementById('desktop');
    },
    // Device pixels to CSS pixels.
    css: function(devicePixels) {
      return (devicePixels / (window.devicePixelRatio || 1)) + 'px';
    },
    canvas: function(id, part) {
      var found = QuorvanePage.windows[id];
      return found ? (part ? found.caption : found.client) : null;
    },
  },

  web_wait__deps: ['$QuorvanePage'],
  web_wait: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) {
      var timer = 0;
      QuorvanePage.resume = function() {
        QuorvanePage.resume = null;
        if (timer) clearTimeout(timer);
        wakeUp();
      };
      if (milliseconds >= 0) {
        timer = setTimeout(function() {
          timer = 0;
          if (QuorvanePage.resume) QuorvanePage.resume();
        }, milliseconds);
      }
    });
  },

  // Input arrived: the waiting program goes on once the event handler has returned (a
  // microtask, so still before the browser's own handling of the event, such as a copy).
  web_resume_soon__deps: ['$QuorvanePage'],
  web_resume_soon: function() {
    if (QuorvanePage.resumeQueued) return;
    QuorvanePage.resumeQueued = true;
    queueMicrotask(function() {
      QuorvanePage.resumeQueued = false;
      if (QuorvanePage.resume) QuorvanePage.resume();
    });
  },

  web_create_window__deps: ['$QuorvanePage'],
  web_create_window: function(id, captioned, titlePointer) {
    var frame = document.createElement('div');
    frame.className = 'window';
    frame.dataset.surface = id;
    frame.style.display = 'none';
    frame.setAttribute('role', 'dialog');
    frame.setAttribute('aria-label', UTF8ToString(titlePointer));
    var made = {frame: frame, client: document.createElement('canvas'), caption: null};
    if (captioned) {
      made.caption = document.createElement('canvas');
      made.caption.className = 'caption';
      frame.appendChild(made.caption);
    }
    made.client.className = 'client';
    frame.appendChild(made.client);
    QuorvanePage.windows[id] = made;
    QuorvanePage.desktop().appendChild(frame);
  },

  web_destroy_window__deps: ['$QuorvanePage'],
  web_destroy_window: function(id) {
    var found = QuorvanePage.windows[id];
    if (!found) return;
    found.frame.remove();
    delete QuorvanePage.windows[id];
  },

  // Place and size in device pixels; the frame's border is one surface pixel.
  web_place_window__deps: ['$QuorvanePage'],
  web_place_window: function(id, x, y, width, height, captionHeight, scale) {
    var found = QuorvanePage.windows[id];
    if (!found) return;
    var css = QuorvanePage.css;
    // A captioned window has a frame of one surface pixel around caption and client; a popup
    // draws its frame into its surface.
    var border = found.caption ? scale : 0;
    // Where the surface is on the screen, in its own pixels, for whoever looks at the page.
    found.frame.dataset.x = x / scale;
    found.frame.dataset.y = (y + captionHeight) / scale;
    var style = found.frame.style;
    style.left = css(x - border);
    style.top = css(y - border);
    style.borderWidth = css(border);
    var parts = [[found.caption, captionHeight], [found.client, height]];
    for (var i = 0; i < parts.length; ++i) {
      var canvas = parts[i][0];
      if (!canvas) continue;
      if (canvas.width !== width || canvas.height !== parts[i][1]) {
        canvas.width = width;
        canvas.height = parts[i][1];
      }
      canvas.style.width = css(width);
      canvas.style.height = css(parts[i][1]);
    }
  },

  web_show_window__deps: ['$QuorvanePage'],
  web_show_window: function(id, shown, stacking) {
    var found = QuorvanePage.windows[id];
    if (!found) return;
    found.frame.style.display = shown ? 'block' : 'none';
    found.frame.style.zIndex = stacking;
  },

  web_title_window__deps: ['$QuorvanePage'],
  web_title_window: function(id, titlePointer) {
    var found = QuorvanePage.windows[id];
    if (found) found.frame.setAttribute('aria-label', UTF8ToString(titlePointer));
  },

  // RGBA rows (already enlarged) into the client (part 0) or caption (part 1) canvas.
  web_put_pixels__deps: ['$QuorvanePage'],
  web_put_pixels: function(id, part, pixels, width, height, top) {
    var canvas = QuorvanePage.canvas(id, part);
    if (!canvas || width <= 0 || height <= 0) return;
    var data = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    // A canvas in the page's memory rather than the GPU's: the backend only ever puts pixels,
    // a few rows at a time, and that is a copy there instead of an upload.
    var context = canvas.getContext('2d', {alpha: false, willReadFrequently: true});
    context.putImageData(new ImageData(data, width, height), 0, top);
    var state = window.quorvane;
    if (state.firstFrame === null) state.firstFrame = performance.now();
    state.frames++;
    if (state.onFrame) state.onFrame();
  },

  // The surface under a point of the page and the point in the surface's client pixels; with
  // `captured` non-zero, the point relative to that surface wherever it is. 0 when none.
  web_locate__deps: ['$QuorvanePage'],
  web_locate: function(captured, clientX, clientY, scale, position) {
    var id = captured;
    if (!id) {
      var under = document.elementFromPoint(clientX, clientY);
      var frame = under && under.closest ? under.closest('.window') : null;
      if (!frame) return 0;
      id = Number(frame.dataset.surface);
    }
    var canvas = QuorvanePage.canvas(id, 0);
    if (!canvas) return 0;
    var box = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    HEAP32[position >> 2] = Math.floor((clientX - box.left) * ratio / scale);
    HEAP32[(position >> 2) + 1] = Math.floor((clientY - box.top) * ratio / scale);
    return id;
  },

  // Keeps the keyboard (and so copy and paste) on the page's hidden field.
  web_focus_keys: function() {
    var keys = document.getElementById('keys');
    if (keys && document.activeElement !== keys) keys.focus({preventScroll: true});
  },

  web_copied__deps: ['$QuorvanePage'],
  web_copied: function(text) {
    QuorvanePage.copied = UTF8ToString(text);
  },

  web_query_setting: function(name, value, size) {
    var found = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (found === null) return 0;
    stringToUTF8(found, value, size);
    return 1;
  },

  web_warn: function(text) {
    console.warn(UTF8ToString(text));
  },

  web_program_ended__deps: ['$QuorvanePage'],
  web_program_ended: function(code) {
    for (var id in QuorvanePage.windows) QuorvanePage.windows[id].frame.remove();
    QuorvanePage.windows = {};
    window.quorvane.exitCode = code;
    if (window.quorvaneEnded) window.quorvaneEnded(code);
  },
});
