#pragma once

#include "core/object/class_db.h"
#include "core/os/thread.h"
#include "servers/rendering/dummy/rasterizer_dummy.h"
#include "servers/rendering/rendering_server_default.h"

// A rendering server with the dummy renderer on the calling thread, made the
// main thread for its lifetime. T is the server class (a RenderingServerDefault
// constructed with its threading flag).
template <typename T>
class HeadlessServerOf {
	bool was_main = false;

public:
	T *rs = nullptr;

	HeadlessServerOf() {
		if (!ClassDB::class_exists("RenderingServer")) {
			GDREGISTER_ABSTRACT_CLASS(RenderingServer);
		}
		if (!ClassDB::class_exists("RenderingServerDefault")) {
			GDREGISTER_ABSTRACT_CLASS(RenderingServerDefault);
		}
		was_main = Thread::is_main_thread();
		Thread::make_main_thread();
		RasterizerDummy::make_current();
		rs = memnew(T(false));
		rs->init();
	}

	~HeadlessServerOf() {
		rs->sync();
		rs->finish();
		memdelete(rs);
		if (!was_main) {
			Thread::release_main_thread();
		}
	}

	RenderingServer *operator->() const { return rs; }
};

using HeadlessRenderingServer = HeadlessServerOf<RenderingServerDefault>;
