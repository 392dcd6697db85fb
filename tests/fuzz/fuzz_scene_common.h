#pragma once

// Set-up shared by the fuzz targets that need the scene types.

#include "core/object/message_queue.h"
#include "scene/register_scene_types.h"
#include "tests/fuzz/fuzz_common.h"

#include <cstdlib>

// The core set-up, a message queue and the scene types; the scene types are
// unregistered at exit before the core teardown registered by fuzz_setup.
inline void fuzz_setup_scene() {
	fuzz_setup();
	if (!MessageQueue::get_main_singleton()) {
		memnew(MessageQueue);
	}
	register_scene_types();
	atexit([] { unregister_scene_types(); });
}
