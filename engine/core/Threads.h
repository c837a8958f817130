#pragma once
// A page built without threads (Emscripten without pthreads) cannot start one: what a desktop
// service does on its own thread runs from the browser's event loop instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define PAWLISH_NO_THREADS 1
#endif
