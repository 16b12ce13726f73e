// The page around the game: downloads the program and the resources with a loading bar, then starts
// it on the canvas.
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
  var downloads = ['velluto.wasm', 'velluto.data'];

  var cover = document.getElementById('cover');
  var message = document.getElementById('message');
  var fill = document.getElementById('fill');
  var startedAt = performance.now();

  function say(text) {
    message.textContent = text;
    cover.hidden = false;
  }

  function programArguments(query) {
    var args = [];
    valueOptions.forEach(function(name) {
      if (query.has(name)) args.push('--' + name, query.get(name));
    });
    flagOptions.forEach(function(name) {
      if (query.has(name)) args.push('--' + name);
    });
    if (query.has('script')) args.push('--script', scriptPath);
    return args;
  }

  // Fetches every file, reporting the bytes come so far against the bytes of all of them.
  function fetchAll(names, progress) {
    var loaded = names.map(function() { return 0; });
    var totals = names.map(function() { return 0; });
    function report() {
      var total = totals.reduce(function(a, b) { return a + b; }, 0);
      var done = loaded.reduce(function(a, b) { return a + b; }, 0);
      if (total > 0) progress(Math.min(1, done / total));
    }
    return Promise.all(names.map(function(name, index) {
      return fetch(name).then(function(response) {
        if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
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
    }));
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

  var query = new URLSearchParams(testing ? location.search : '');
  var failed = false;

  window.addEventListener('velluto-ended', function() {
    say('The game has ended. Reload the page to play again.');
    fill.parentNode.hidden = true;
  });

  fetchAll(downloads, function(share) {
    fill.style.width = Math.round(share * 100) + '%';
  }).then(function(files) {
    say('Starting…');
    window.Module = {
      canvas: document.getElementById('canvas'),
      arguments: programArguments(query),
      wasmBinary: files[0],
      getPreloadedPackage: function() { return files[1]; },
      preRun: [function() {
        ['/storage', '/shots'].forEach(function(folder) { FS.mkdirTree(folder); });
        if (query.has('script')) FS.writeFile(scriptPath, query.get('script'));
      }],
      postRun: [function() {
        if (failed) return;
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
    return loadScript('velluto.data.js').then(function() { return loadScript('velluto.js'); });
  }).catch(function(error) {
    say('The game could not be loaded: ' + error.message);
  });
})();
