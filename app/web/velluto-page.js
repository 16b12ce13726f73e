// The page around the game: downloads the program and the loading screen's files with a loading bar,
// fits the game's frame to the screen, starts it on the canvas, and brings the rest of the resources
// while the loading screen plays (the game waits for them before it leaves that screen, and the page
// shows its bar then). Kept for offline play by the service worker (service-worker.js);
// velluto-files.js and velluto-packages.js (written by scripts/build-web) give the build's version,
// the files' sizes and what each resource package holds.
//
// The page's own tests (tests/web) drive it through its address, the desktop's options as a query:
//   index.html?scene=engine-test&seed=1&frame=720x1280
//   index.html?seed=1&script=<the script's text, URL-encoded>     (the same language as --script)
// The address is anyone's to write (a link), so the query is read only when the tests have set
// window.vellutoPageTests before the page ran; a player's page plays the game and nothing else.
// Paths (--resources, --storage, --shots) are the page's own.
'use strict';

(function() {
  var valueOptions = ['scene', 'start', 'choice', 'seed', 'frame', 'seconds'];
  var flagOptions = ['demo'];
  var testing = window.vellutoPageTests === true;
  var scriptPath = '/page.script';
  var resourceFolder = '/resources';
  var firstPackage = 'velluto-first.data';
  var restPackage = 'velluto-rest.data';
  // The frame's long side at most, in device pixels: sharp on any phone, and a frame a phone's GPU
  // fills sixty times a second (a 1440 x 3120 screen draws a 665 x 1440 frame, shown scaled).
  var kLongSideCap = 1440;
  // Below this short side (CSS pixels) the screen is a phone's: held sideways it asks to be turned.
  var kPhoneShortSide = 600;
  // A landscape screen that is no phone's shows the game upright in the middle, at this aspect.
  var kUprightAspect = 3 / 4;
  var kRetryDelays = [1000, 2000, 4000, 8000];

  var cover = document.getElementById('cover');
  var message = document.getElementById('message');
  var bar = document.getElementById('bar');
  var fill = document.getElementById('fill');
  var again = document.getElementById('again');
  var waitBar = document.getElementById('wait');
  var waitFill = document.getElementById('wait-fill');
  var startedAt = performance.now();
  var build = window.vellutoFiles || {version: '', sizes: {}};
  var packages = window.vellutoPackages || {};

  function say(text) {
    message.textContent = text;
    cover.hidden = false;
  }

  function coarsePointer() {
    return window.matchMedia && matchMedia('(pointer: coarse)').matches;
  }

  function standalone() {
    return window.matchMedia && matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches;
  }

  // Full screen is asked for on the first touch where the browser has it; the frame is made for the
  // screen it will fill then.
  function willGoFullScreen() {
    return !!(document.fullscreenEnabled && document.documentElement.requestFullscreen) && coarsePointer() &&
      !standalone();
  }

  // The frame in device pixels: the page's (or, before the first touch asks for it, the full
  // screen's) shape held upright, so that the game grows its design area to it and no bars are left,
  // at the screen's density up to the cap.
  function frameForScreen(atStart) {
    var fullScreen = atStart && willGoFullScreen();
    var width = fullScreen ? screen.width : window.innerWidth;
    var height = fullScreen ? screen.height : window.innerHeight;
    var shortSide = Math.min(width, height);
    var longSide = Math.max(width, height);
    if (width > height && Math.min(screen.width, screen.height) >= kPhoneShortSide) {
      // A tablet or a desk held sideways: the game stands upright in the middle.
      shortSide = height * kUprightAspect;
      longSide = height;
    }
    var ratio = Math.min(window.devicePixelRatio || 1, kLongSideCap / longSide);
    return Math.max(1, Math.round(shortSide * ratio)) + 'x' + Math.max(1, Math.round(longSide * ratio));
  }

  function programArguments(query) {
    var args = [];
    valueOptions.forEach(function(name) {
      if (query.has(name)) args.push('--' + name, query.get(name));
    });
    flagOptions.forEach(function(name) {
      if (query.has(name)) args.push('--' + name);
    });
    if (!query.has('frame')) args.push('--frame', frameForScreen(true));
    if (query.has('script')) args.push('--script', scriptPath);
    return args;
  }

  // After the start the frame follows the page's shape (the phone turned, full screen left or refused):
  // once the page has settled (a turn resizes it several times), the host takes the frame it asks for
  // in its next animation frame (WebPage.js). A frame the page's tests gave stays.
  var kSettleMilliseconds = 250;
  var settling = 0;
  function refitFrame() {
    if (query.has('frame') || !window.Module) return;
    clearTimeout(settling);
    settling = setTimeout(function() {
      Module.vellutoWantedFrame = frameForScreen(false).split('x').map(Number);
    }, kSettleMilliseconds);
  }
  window.addEventListener('resize', refitFrame);
  document.addEventListener('fullscreenchange', refitFrame);

  // The first touch: full screen, and the screen locked upright, where the browser allows it.
  function askForFullScreenOnFirstTouch() {
    if (!willGoFullScreen()) return;
    window.addEventListener('touchend', function() {
      document.documentElement.requestFullscreen({navigationUI: 'hide'}).then(function() {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
      }).catch(function() {
        // Refused (an embedded page, a browser setting): the game plays in the page as it is, with a
        // frame made for the page rather than the screen.
        refitFrame();
      });
    }, {once: true, capture: true});
  }

  // Fetches every file, reporting the bytes come so far against the bytes of all of them. The sizes
  // are the files' own (a compressing server's length is of the compressed bytes); a file that
  // breaks off is fetched again, a few times, before the player is asked.
  function fetchAll(names, progress) {
    var loaded = names.map(function() { return 0; });
    var totals = names.map(function(name) { return build.sizes[name] || 0; });
    function report() {
      var total = totals.reduce(function(a, b) { return a + b; }, 0);
      var done = loaded.reduce(function(a, b) { return a + b; }, 0);
      if (total > 0) progress(Math.min(1, done / total));
    }
    function fetchOne(name, index) {
      loaded[index] = 0;
      report();
      return fetch(name).then(function(response) {
        if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
        if (!totals[index] && !response.headers.get('Content-Encoding'))
          totals[index] = Number(response.headers.get('Content-Length')) || 0;
        if (!response.body || !totals[index]) return response.arrayBuffer();
        var reader = response.body.getReader();
        var chunks = [];
        function pump() {
          return reader.read().then(function(part) {
            if (part.done) return new Blob(chunks).arrayBuffer();
            chunks.push(part.value);
            loaded[index] += part.value.length;
            report();
            return pump();
          });
        }
        return pump();
      });
    }
    function withRetries(name, index, attempt) {
      return fetchOne(name, index).catch(function(error) {
        // A server's answer (404) is not a lost connection: no use asking again.
        if (/: \d{3} /.test(error.message) || attempt >= kRetryDelays.length) throw error;
        return new Promise(function(resolve) { setTimeout(resolve, kRetryDelays[attempt]); }).then(function() {
          return withRetries(name, index, attempt + 1);
        });
      });
    }
    return Promise.all(names.map(function(name, index) { return withRetries(name, index, 0); }));
  }

  function loadScript(src) {
    return new Promise(function(resolve, reject) {
      var element = document.createElement('script');
      element.src = src;
      element.onload = resolve;
      element.onerror = function() { reject(new Error('cannot load ' + src)); };
      document.body.appendChild(element);
    });
  }

  // Writes a package's files into the resource folder. The file system keeps views of the package's
  // bytes rather than copies.
  function unpack(name, buffer) {
    var bytes = new Uint8Array(buffer);
    var files = packages[name] || [];
    var expected = files.reduce(function(total, file) { return total + file[1]; }, 0);
    if (bytes.length !== expected) throw new Error(name + ': ' + bytes.length + ' bytes where ' + expected + ' were expected');
    var offset = 0;
    files.forEach(function(file) {
      var path = resourceFolder + '/' + file[0];
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes.subarray(offset, offset + file[1]), {canOwn: true});
      offset += file[1];
    });
  }

  // A big button on the cover; the next tap on it runs `action`.
  function offer(text, action) {
    say(text);
    bar.hidden = true;
    again.hidden = false;
    again.onclick = function() {
      again.hidden = true;
      action();
    };
  }

  var query = new URLSearchParams(testing ? location.search : '');
  var failed = false;

  // After "yes" to the exit question the game has given back its entry in the history (WebPage.js):
  // back leaves the page, and a tap plays again.
  window.addEventListener('velluto-ended', function() {
    offer('', function() { location.reload(); });
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', function() {
      navigator.serviceWorker.register('service-worker.js').catch(function(error) {
        console.warn('velluto: no offline copy: ' + error);
      });
    });
  }

  // The rest of the resources, while the game plays; the game (WebPage.js) asks whether they have come,
  // and has the bar shown when it waits for them.
  var rest = {come: false, showWait: function() { waitBar.hidden = false; }};

  function bringTheRest() {
    fetchAll([restPackage], function(share) {
      waitFill.style.width = Math.round(share * 100) + '%';
    }).then(function(files) {
      unpack(restPackage, files[0]);
      rest.come = true;
      waitBar.hidden = true;
    }).catch(function(error) {
      console.warn('velluto: the game could not be loaded: ' + error.message);
      offer('The game could not be loaded. Check the connection and tap to try again.', function() {
        cover.hidden = true;
        bringTheRest();
      });
    });
  }

  function start() {
    bar.hidden = false;
    say('Loading…');
    // A player's game starts on the loading screen's files. The page's tests may start on any screen,
    // and a script plays in one go without handing the page back: they get every file first.
    var everything = ['scene', 'start', 'script'].some(function(name) { return query.has(name); });
    var downloads = ['velluto.wasm', firstPackage].concat(everything ? [restPackage] : []);
    fetchAll(downloads, function(share) {
      fill.style.width = Math.round(share * 100) + '%';
    }).then(function(files) {
      say('Starting…');
      askForFullScreenOnFirstTouch();
      window.Module = {
        canvas: document.getElementById('canvas'),
        arguments: programArguments(query),
        wasmBinary: files[0],
        vellutoRest: everything ? null : rest,
        preRun: [function() {
          ['/storage', '/shots'].forEach(function(folder) { FS.mkdirTree(folder); });
          unpack(firstPackage, files[1]);
          if (everything) unpack(restPackage, files[2]);
          if (query.has('script')) FS.writeFile(scriptPath, query.get('script'));
        }],
        postRun: [function() {
          if (failed) return;
          if (!everything) bringTheRest();
          requestAnimationFrame(function() {
            window.vellutoFirstFrame = performance.now() - startedAt;
            console.log('velluto: first frame ' + Math.round(window.vellutoFirstFrame) + ' ms after the page began');
            cover.hidden = true;
          });
        }],
        print: function(text) { console.log(text); },
        printErr: function(text) {
          console.warn(text);
          if (/^velluto: /.test(text)) {
            failed = true;
            say(text.replace(/^velluto: /, ''));
          }
        },
        onAbort: function(what) { failed = true; say('The game stopped: ' + what); },
      };
      return loadScript('velluto.js');
    }).catch(function(error) {
      console.warn('velluto: the game could not be loaded: ' + error.message);
      offer('The game could not be loaded. Check the connection and tap to try again.', start);
    });
  }

  start();
})();
