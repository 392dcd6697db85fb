#pragma once

// Set-up of the thread layer, run first by the OS start-up.
void init_thread_posix();
