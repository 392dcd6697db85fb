#include "core/profiling/profiling.h"

void vorel_init_profiler() {
}

void vorel_cleanup_profiler() {
}
