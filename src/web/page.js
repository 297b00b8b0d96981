// The page's side of the browser build, run before emscripten's own code (--pre-js): the records'
// folder in IndexedDB read in before main and copied back after every save, the one tab that may
// play on them, the page's host object, and the functions a page calls (window.quillfen).
//
//   window.quillfenHost = { request(type, evalText) { ... } }   // optional, defined before this script
//   quillfen.reply(target, jsonText)   // a host's answer: target is the request's "eval" ("KoSdkMgr.OnUserInfo")
//   quillfen.persisted()               // a promise: every save so far is in IndexedDB (or failed)
//   quillfen.command(line)             // one automation line (pages opened with ?automation): its answer
var quillfenPage = (function () {
  var dataFolder = '/quillfen-data';
  var params = new URLSearchParams(location.search);
  var automation = params.has('automation');
  var ownsProfile = false;
  var storageError = null;   // why IndexedDB keeps nothing (missing, refused); null while it works
  var lease = null;          // the localStorage lease where there are no Web Locks

  // One tab plays on the records: the first holds a Web Lock for as long as it is open (a
  // localStorage lease renewed every second where the browser has no Web Locks).
  function claimProfile(done) {
    var name = 'quillfen-profile';
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request(name, { ifAvailable: true }, function (lock) {
        ownsProfile = lock !== null;
        done();
        return lock ? new Promise(function () {}) : undefined;
      }).catch(function () { claimByLease(name, done); });
      return;
    }
    claimByLease(name, done);
  }
  function claimByLease(name, done) {
    var me = String(Math.random()), ttl = 3000;
    try {
      var held = JSON.parse(localStorage.getItem(name) || 'null');
      if (held && held.until > Date.now() && held.id !== me) { ownsProfile = false; return done(); }
      var renew = function () { localStorage.setItem(name, JSON.stringify({ id: me, until: Date.now() + ttl })); };
      renew();
      lease = setInterval(renew, 1000);
      addEventListener('pagehide', function () { clearInterval(lease); localStorage.removeItem(name); });
    } catch (e) {
      // No localStorage either (a private window that refuses it): nothing can be shared, so
      // nothing can be undone by another tab.
    }
    ownsProfile = true;
    done();
  }

  function readRecords(done) {
    try {
      FS.mkdir(dataFolder);
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser has no IndexedDB');
      FS.mount(IDBFS, {}, dataFolder);
    } catch (e) {
      storageError = String(e && e.message || e);
      return done();
    }
    FS.syncfs(true, function (error) {
      if (error) storageError = String(error && error.message || error);
      done();
    });
  }

  // Copies of the folder to IndexedDB, one at a time: saves that come while one is on its way
  // go together in the next. Each save's number is answered once its copy is through.
  var copying = false, waiting = [], idle = [];
  function persist(id) {
    waiting.push(id);
    if (!copying) copy();
  }
  function copy() {
    var batch = waiting;
    waiting = [];
    copying = true;
    var finish = function (kind) {
      copying = false;
      batch.forEach(function (id) { Module._quillfen_persisted(id, kind); });
      if (waiting.length) return copy();
      idle.splice(0).forEach(function (resolve) { resolve(); });
    };
    if (storageError) return finish(2);
    try {
      FS.syncfs(false, function (error) {
        if (!error) return finish(0);
        console.warn('quillfen: the records were not copied to IndexedDB:', error);
        finish(String(error && (error.name || error.message)).indexOf('Quota') >= 0 ? 1 : 2);
      });
    } catch (e) {
      finish(2);
    }
  }

  function host() {
    var h = typeof window !== 'undefined' && window.quillfenHost;
    return h && typeof h.request === 'function' ? h : null;
  }

  function notice(title, text) {
    var box = document.getElementById('notice');
    if (!box) return alert(title + '\n' + text);
    box.textContent = '';
    var head = document.createElement('h1');
    head.textContent = title;
    var body = document.createElement('p');
    body.textContent = text;
    box.appendChild(head);
    box.appendChild(body);
    box.hidden = false;
  }

  window.quillfen = {
    reply: function (target, text) {
      return Module.ccall('quillfen_reply', 'number', ['string', 'string'], [String(target), String(text)]) === 1;
    },
    persisted: function () {
      return new Promise(function (resolve) {
        if (!copying && !waiting.length) return resolve();
        idle.push(resolve);
      });
    },
    storageError: function () { return storageError; },
    ready: new Promise(function (resolve) { Module.onQuillfenStarted = resolve; }),
  };
  if (automation) {
    window.quillfen.command = function (line) {
      return Module.ccall('quillfen_command', 'string', ['string'], [String(line)]);
    };
  }

  // The options of an automation page (?automation&args=--now%20...&args=--seed%207): those a
  // script run takes, the data folder apart.
  var args = [];
  if (automation) {
    args.push('--automation');
    params.getAll('args').forEach(function (a) { a.split(' ').forEach(function (w) { if (w) args.push(w); }); });
  }
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');
  Module.preRun = (Module.preRun || []).concat([function () {
    addRunDependency('quillfen-records');
    claimProfile(function () {
      if (!ownsProfile) return removeRunDependency('quillfen-records');
      readRecords(function () { removeRunDependency('quillfen-records'); });
    });
  }]);
  Module.postRun = (Module.postRun || []).concat([function () { Module.onQuillfenStarted(); }]);
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };

  return {
    ownsProfile: function () { return ownsProfile; },
    hasHost: function () { return host() !== null; },
    hostRequest: function (type, text) {
      try {
        host().request(type, text);
      } catch (e) {
        console.error('quillfen: the page host failed on request ' + type + ':', e);
      }
    },
    persist: persist,
    notice: notice,
    // The time from the page's start to the game's first frame on the canvas (tools/web/measure.py).
    firstFrame: function () { performance.mark('quillfen-first-frame'); },
    ended: function (status) {
      if (status === 0) notice('成语填字', '游戏已退出。刷新页面可以再玩。');
    },
  };
})();
Module.quillfenPage = quillfenPage;
