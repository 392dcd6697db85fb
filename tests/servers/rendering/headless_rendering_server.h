#pragma once

#include "core/object/class_db.h"
#include "core/os/thread.h"
#include "servers/rendering/dummy/rasterizer_dummy.h"
#include "servers/rendering/rendering_server_default.h"

// A rendering server with the dummy renderer on the calling thread, made the
// main thread for its lifetime.
class HeadlessRenderingServer {
	bool was_main = false;

public:
	RenderingServerDefault *rs = nullptr;

	HeadlessRenderingServer() {
		if (!ClassDB::class_exists("RenderingServer")) {
			GDREGISTER_ABSTRACT_CLASS(RenderingServer);
		}
		if (!ClassDB::class_exists("RenderingServerDefault")) {
			GDREGISTER_ABSTRACT_CLASS(RenderingServerDefault);
		}
		was_main = Thread::is_main_thread();
		Thread::make_main_thread();
		RasterizerDummy::make_current();
		rs = memnew(RenderingServerDefault(false));
		rs->init();
	}

	~HeadlessRenderingServer() {
		rs->sync();
		rs->finish();
		memdelete(rs);
		if (!was_main) {
			Thread::release_main_thread();
		}
	}

	RenderingServer *operator->() const { return rs; }
};
