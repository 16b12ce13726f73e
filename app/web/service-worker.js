// Keeps the game for offline play: every file of the page in one cache named by the build's version.
// scripts/build-web writes the version and the file list in place of the marker below. A new build is
// a new worker: it fills a cache of its own, takes over, and the old cache goes.
'use strict';

var build = '@VELLUTO_FILES@';
var cacheName = 'velluto-' + build.version;
var files = ['./'].concat(build.files);

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(cacheName).then(function(cache) {
    // From the server, not from the browser's cache of an older version.
    return cache.addAll(files.map(function(name) { return new Request(name, {cache: 'reload'}); }));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('velluto-') === 0 && name !== cacheName;
    }).map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's address may carry a query (its tests' options): it is the same page.
  var cached = request.mode === 'navigate' ? caches.match('./', {cacheName: cacheName})
                                           : caches.match(request, {cacheName: cacheName, ignoreSearch: true});
  event.respondWith(cached.then(function(response) { return response || fetch(request); }));
});
