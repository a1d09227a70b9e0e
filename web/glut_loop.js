// GLUT's loop as the desktop runs it, on top of Emscripten's GLUT.
//
// On the desktop the idle callback runs whenever no events wait, and each
// call posts one redisplay: one tumble step per drawn frame. Emscripten's
// GLUT runs the idle callback on a 4 ms timer of its own instead, about two
// steps per frame at 60 frames a second. Here it runs once per animation
// frame, just as often as the frames it asks for are drawn.
//
// exit() from a callback ends the program as on the desktop: nothing is
// called any more, and the page hears the status through Module.onExit.

mergeInto(LibraryManager.library, {
  $benzeneLoop__deps: ['$GLUT', '$callUserCallback'],
  $benzeneLoop__postset: 'benzeneLoop.guardKeys();',
  $benzeneLoop: {
    running: false,

    // GLUT's key handlers call the program straight from the browser's
    // event; an exit() there unwinds as an exception, which the runtime's
    // callback guard takes as the end of the program rather than an error.
    // Once the program has ended, the guard drops every further key.
    guardKeys: function() {
      ['onKeydown', 'onKeyup'].forEach(function(name) {
        var handler = GLUT[name];
        GLUT[name] = function(event) {
          callUserCallback(function() { handler(event); });
        };
      });
    },
  },

  glutIdleFunc__deps: ['$benzeneLoop', '$GLUT', '$Browser', '$callUserCallback', '$runtimeKeepalivePush'],
  glutIdleFunc: function(func) {
    GLUT.idleFunc = func;
    if (benzeneLoop.running) return;
    benzeneLoop.running = true;
    // main hands over to the loop and returns; the loop keeps the program
    // alive, as glutMainLoop does on the desktop.
    runtimeKeepalivePush();
    function frame() {
      if (ABORT) return;  // the program has ended
      if (GLUT.idleFunc) {
        callUserCallback(function() { {{{ makeDynCall('v', 'GLUT.idleFunc') }}}(); });
      }
      Browser.requestAnimationFrame(frame);
    }
    Browser.requestAnimationFrame(frame);
  },

  // The C library's exit(). The loop's hold on the runtime goes first, so
  // that the program really ends: the runtime then runs the exit handlers,
  // flushes standard output and tells the page through Module.onExit.
  exit__deps: ['$benzeneLoop', '$runtimeKeepalivePop'],
  exit: function(status) {
    if (benzeneLoop.running) {
      benzeneLoop.running = false;
      runtimeKeepalivePop();
    }
    exit(status);
  },
});
