#pragma once

// What the run-time checkers compiled into this build are, for the few places
// that must behave differently under them.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOREL_ASAN 1
#endif
#if __has_feature(thread_sanitizer)
#define VOREL_TSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VOREL_ASAN)
#define VOREL_ASAN 1
#endif
#if defined(__SANITIZE_THREAD__) && !defined(VOREL_TSAN)
#define VOREL_TSAN 1
#endif

// The address and thread checkers and libFuzzer catch the fault signals
// themselves to report the fault (and keep the input that caused it): the
// engine's crash handler stays out of their way. VOREL_FUZZING is set by the
// fuzz build.
#if defined(VOREL_ASAN) || defined(VOREL_TSAN) || defined(VOREL_FUZZING)
#define VOREL_CHECKERS_OWN_FAULT_SIGNALS 1
#endif

// The address checker about doubles the native frames.
#if defined(VOREL_ASAN)
#define VOREL_NATIVE_FRAME_SCALE 2
#else
#define VOREL_NATIVE_FRAME_SCALE 1
#endif

// A function that faults on purpose (to test what follows a crash): the
// checkers leave it unchecked, so the fault itself is what happens.
#define VOREL_FAULTS_ON_PURPOSE __attribute__((noinline, no_sanitize("address", "undefined")))
