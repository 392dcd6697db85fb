#pragma once

// Profiler hooks: called at program entry and at exit (and at the OS's
// clean-up). No profiler is built in, so they do nothing.
void vorel_init_profiler();
void vorel_cleanup_profiler();
