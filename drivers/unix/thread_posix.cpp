#include "drivers/unix/thread_posix.h"

void init_thread_posix() {
	// Threads need no set-up on this system.
}
