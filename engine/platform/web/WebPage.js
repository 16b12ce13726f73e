// The page's side of the web host and the web bridge (engine/platform/web/WebPage.h). Linked into
// velluto.js with --js-library. Downloads and shares are also noted in Module.vellutoOffers, so a
// test can see what the player was offered.

mergeInto(LibraryManager.library, {
  $vellutoPage__deps: ['$FS', '$PATH_FS'],
  $vellutoPage: {
    // Browser storage keys by the path of the file kept there.
    kept: {},
    renameWatched: false,
    // Set once the game has ended: the history is the browser's again.
    ended: false,

    typeOf: function(name) {
      if (/\.jpe?g$/i.test(name)) return 'image/jpeg';
      if (/\.png$/i.test(name)) return 'image/png';
      if (/\.html$/i.test(name)) return 'text/html';
      return 'application/octet-stream';
    },

    readFile: function(path) {
      try {
        return FS.readFile(path);
      } catch (e) {
        return null;
      }
    },

    note: function(kind, name, size) {
      (Module['vellutoOffers'] = Module['vellutoOffers'] || []).push({kind: kind, name: name, size: size});
    },

    download: function(data, name) {
      var url = URL.createObjectURL(new Blob([data], {type: vellutoPage.typeOf(name)}));
      var link = document.createElement('a');
      link.href = url;
      link.download = name;
      link.rel = 'noopener';
      document.body.appendChild(link);
      link.click();
      link.remove();
      // Long enough for the browser to have started reading it.
      setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
      vellutoPage.note('download', name, data.length);
    },

    store: function(path) {
      var key = vellutoPage.kept[path];
      if (!key) return;
      try {
        localStorage.setItem(key, FS.readFile(path, {encoding: 'utf8'}));
      } catch (e) {
        // Storage full or turned off: the game goes on with what it has in memory.
        err('velluto: cannot keep ' + path + ' in the browser storage: ' + e);
      }
    },

    // Files are replaced whole by a rename (FileUtils writes a temporary file first).
    watchRenames: function() {
      if (vellutoPage.renameWatched) return;
      vellutoPage.renameWatched = true;
      var rename = FS.rename;
      FS.rename = function(from, to) {
        var result = rename(from, to);
        vellutoPage.store(PATH_FS.resolve(to));
        return result;
      };
    },
  },

  velluto_page_watch_back_gesture__deps: ['$vellutoPage'],
  velluto_page_watch_back_gesture: function(callback, user) {
    // An entry of our own on top of the page's history: the back gesture takes it off (and the game
    // hears the back key) instead of leaving the game; it is put back for the next one.
    history.pushState({velluto: true}, '');
    window.addEventListener('popstate', function() {
      if (vellutoPage.ended) return;
      history.pushState({velluto: true}, '');
      {{{ makeDynCall('vi', 'callback') }}}(user);
    });
  },

  velluto_page_game_ended__deps: ['$vellutoPage'],
  velluto_page_game_ended: function() {
    // The game's own entry goes, so that back leaves the page as a phone user expects after "exit".
    vellutoPage.ended = true;
    if (history.state && history.state.velluto) history.back();
    window.dispatchEvent(new Event('velluto-ended'));
  },

  velluto_page_open_in_new_tab: function(address) {
    window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
  },

  velluto_page_open_file_in_new_tab__deps: ['$vellutoPage', '$PATH'],
  velluto_page_open_file_in_new_tab: function(path) {
    var filePath = UTF8ToString(path);
    var data = vellutoPage.readFile(filePath);
    if (!data) return 0;
    var name = PATH.basename(filePath);
    // The page lives in memory, as the game's other files do; its address lasts while the game's page does.
    var url = URL.createObjectURL(new Blob([data], {type: vellutoPage.typeOf(name)}));
    window.open(url, '_blank', 'noopener,noreferrer');
    vellutoPage.note('page', name, data.length);
    return 1;
  },

  velluto_page_offer_download__deps: ['$vellutoPage'],
  velluto_page_offer_download: function(path, name) {
    var data = vellutoPage.readFile(UTF8ToString(path));
    if (!data) return 0;
    vellutoPage.download(data, UTF8ToString(name));
    return 1;
  },

  velluto_page_share_picture__deps: ['$vellutoPage', '$PATH'],
  velluto_page_share_picture: function(path, title, text) {
    var filePath = UTF8ToString(path);
    var data = vellutoPage.readFile(filePath);
    if (!data) return 0;
    var name = PATH.basename(filePath);
    var file = new File([data], name, {type: vellutoPage.typeOf(name)});
    var shared = {files: [file], title: UTF8ToString(title), text: UTF8ToString(text)};
    if (!navigator.canShare || !navigator.canShare({files: [file]})) {
      vellutoPage.download(data, name);
      return 1;
    }
    vellutoPage.note('share', name, data.length);
    navigator.share(shared).catch(function(e) {
      // The player closing the share sheet is an answer; anything else falls back to a download.
      if (e.name !== 'AbortError') vellutoPage.download(data, name);
    });
    return 1;
  },

  // Module.vellutoRest is set by the page (velluto-page.js) when it starts the game before the rest of
  // the resources has come: {come: false, showWait: function}.
  velluto_page_resources_coming: function() {
    var rest = Module['vellutoRest'];
    return rest && !rest.come ? 1 : 0;
  },

  velluto_page_show_resource_wait: function() {
    var rest = Module['vellutoRest'];
    if (rest && !rest.come) rest.showWait();
  },

  // Module.vellutoWantedFrame is set by the page (velluto-page.js) once its shape has changed: [width, height].
  velluto_page_wanted_frame: function(width, height) {
    var wanted = Module['vellutoWantedFrame'];
    if (!wanted) return 0;
    HEAP32[width >> 2] = wanted[0];
    HEAP32[height >> 2] = wanted[1];
    return 1;
  },

  velluto_page_keep_in_storage__deps: ['$vellutoPage', '$PATH_FS', '$PATH'],
  velluto_page_keep_in_storage: function(path) {
    var filePath = PATH_FS.resolve(UTF8ToString(path));
    var key = 'velluto:' + filePath;
    var stored = null;
    try {
      stored = localStorage.getItem(key);
    } catch (e) {
      // Storage turned off (a private window in some browsers): nothing lasts past the visit.
    }
    if (stored !== null) {
      FS.mkdirTree(PATH.dirname(filePath));
      FS.writeFile(filePath, stored);
    }
    vellutoPage.kept[filePath] = key;
    vellutoPage.watchRenames();
  },
});
