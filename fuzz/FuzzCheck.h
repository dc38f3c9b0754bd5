#pragma once
// A check inside a fuzz target: a broken promise aborts, which both libFuzzer and the corpus
// replay report as a failure (plain assert would vanish in release builds).
#include <cstdio>
#include <cstdlib>

#define QUILLOW_FUZZ_CHECK(condition)                                                    \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)
