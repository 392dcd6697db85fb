#include "core/config/project_settings.h"
#include "core/io/image.h"
#include "core/object/class_db.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/message_queue.h"
#include "core/object/worker_thread_pool.h"
#include "core/os/os.h"
#include "core/os/thread.h"
#include "servers/rendering/dummy/rasterizer_dummy.h"
#include "servers/rendering/rendering_server_default.h"
#include "tests/core/error_capture.h"
#include "tests/servers/rendering/headless_rendering_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A server with the dummy renderer, on the main thread or on a render thread
// of its own.
class RenderingServerDefaultTest : public testing::TestWithParam<bool> {
protected:
	RenderingServerDefault *rs = nullptr;
	MessageQueue *message_queue = nullptr;
	bool threaded = false;
	bool was_main = false;

	void SetUp() override {
		if (!ClassDB::class_exists("RenderingServer")) {
			GDREGISTER_ABSTRACT_CLASS(RenderingServer);
		}
		if (!ClassDB::class_exists("RenderingServerDefault")) {
			GDREGISTER_ABSTRACT_CLASS(RenderingServerDefault);
		}
		threaded = GetParam();
		// As at start-up: the thread that creates the servers is the main one.
		was_main = Thread::is_main_thread();
		Thread::make_main_thread();
		if (threaded) {
			WorkerThreadPool::get_singleton()->init(4);
			if (!MessageQueue::get_main_singleton()) {
				message_queue = memnew(MessageQueue);
			}
		}
		RasterizerDummy::make_current();
		rs = memnew(RenderingServerDefault(threaded));
		rs->init();
	}

	void TearDown() override {
		rs->sync();
		rs->finish();
		memdelete(rs);
		if (threaded) {
			if (message_queue) {
				message_queue->flush();
				memdelete(message_queue);
			}
			WorkerThreadPool::get_singleton()->finish();
		}
		if (!was_main) {
			Thread::release_main_thread();
		}
	}

	// Runs the main thread's side until p_done holds: in the single-threaded
	// mode the queued calls of other threads run in sync().
	template <typename F>
	void pump_until(F p_done) {
		const uint64_t start = OS::get_singleton()->get_ticks_msec();
		while (!p_done() && OS::get_singleton()->get_ticks_msec() - start < 10000) {
			rs->sync();
			OS::get_singleton()->delay_usec(200);
		}
		ASSERT_TRUE(p_done());
	}

	static Ref<Image> make_image(int p_size, uint8_t p_fill) {
		Vector<uint8_t> data;
		data.resize(p_size * p_size * 4);
		data.fill(p_fill);
		return Image::create_from_data(p_size, p_size, false, Image::FORMAT_RGBA8, data);
	}
};

TEST_P(RenderingServerDefaultTest, HeadlessFrameWithResources) {
	Ref<Image> image = make_image(8, 42);
	RID texture = rs->texture_2d_create(image);
	ASSERT_TRUE(texture.is_valid());
	// The stored image is a copy: once the texture is built, later changes to
	// the caller's image stay outside.
	rs->sync();
	image->set_pixel(0, 0, Color(1, 0, 0, 1));
	Ref<Image> back = rs->texture_2d_get(texture);
	ASSERT_TRUE(back.is_valid());
	EXPECT_EQ(back->get_width(), 8);
	EXPECT_EQ(back->get_data()[0], 42);
	EXPECT_EQ(rs->texture_get_format(texture), Image::FORMAT_MAX);

	RID mesh = rs->mesh_create();
	RenderingServer::SurfaceData surface;
	surface.primitive = RenderingServer::PRIMITIVE_POINTS;
	surface.format = RenderingServer::ARRAY_FORMAT_VERTEX | RenderingServer::ARRAY_FLAG_FORMAT_CURRENT_VERSION;
	surface.vertex_count = 1;
	surface.vertex_data.resize(12);
	surface.vertex_data.fill(0);
	rs->mesh_add_surface(mesh, surface);
	rs->mesh_add_surface(mesh, surface);
	EXPECT_EQ(rs->mesh_get_surface_count(mesh), 2);
	EXPECT_EQ(rs->mesh_get_surface(mesh, 1).vertex_count, 1u);
	// Out of range: an empty surface, not a read past the end.
	EXPECT_EQ(rs->mesh_get_surface(mesh, 2).vertex_count, 0u);

	RID multimesh = rs->multimesh_create();
	PackedFloat32Array buffer;
	for (int i = 0; i < 12; i++) {
		buffer.push_back(i * 0.5f);
	}
	rs->multimesh_set_buffer(multimesh, buffer);
	EXPECT_EQ(rs->multimesh_get_buffer(multimesh), buffer);
	EXPECT_EQ(rs->multimesh_get_instance_count(multimesh), 0);

	RID shader = rs->shader_create();
	RID material = rs->material_create();
	rs->material_set_shader(material, shader);

	RID viewport = rs->viewport_create();
	EXPECT_TRUE(viewport.is_valid());
	RID scenario = rs->scenario_create();
	RID instance = rs->instance_create2(mesh, scenario);
	EXPECT_TRUE(instance.is_valid());
	RID canvas = rs->canvas_create();
	RID item = rs->canvas_item_create();
	rs->canvas_item_set_parent(item, canvas);
	static_cast<RenderingServer *>(rs)->canvas_item_add_rect(item, Rect2(0, 0, 10, 10), Color(1, 1, 1));
	RID light = rs->directional_light_create();
	EXPECT_FALSE(light.is_valid());

	EXPECT_TRUE(rs->has_changed());
	const uint64_t frame_before = RendererCompositor::get_singleton() ? RendererCompositor::get_singleton()->get_frame_number() : 0;
	rs->draw(false, 0.5);
	EXPECT_FALSE(rs->has_changed());
	rs->sync();
	EXPECT_EQ(RendererCompositor::get_singleton()->get_frame_number(), frame_before + 1);
	EXPECT_DOUBLE_EQ(RendererCompositor::get_singleton()->get_total_time(), 0.5);

	for (RID rid : { item, canvas, instance, scenario, viewport, material, shader, multimesh, mesh, texture, light }) {
		rs->free_rid(rid);
	}
	rs->sync();
	EXPECT_FALSE(RendererDummy::TextureStorage::get_singleton()->owns_texture(texture));
	EXPECT_FALSE(RendererDummy::MeshStorage::get_singleton()->owns_mesh(mesh));
}

TEST_P(RenderingServerDefaultTest, RenderThreadIdentity) {
	if (threaded) {
		EXPECT_FALSE(rs->is_on_render_thread());
		EXPECT_NE(rs->get_server_task_id(), -1);
	} else {
		EXPECT_TRUE(rs->is_on_render_thread());
		EXPECT_EQ(rs->get_server_task_id(), -1);
	}
	std::atomic<int> on_thread{ -1 };
	std::thread worker([&]() { on_thread = rs->is_on_render_thread() ? 1 : 0; });
	worker.join();
	EXPECT_EQ(on_thread.load(), 0);
}

TEST_P(RenderingServerDefaultTest, GettersSeeEarlierSetters) {
	RID mesh = rs->mesh_create();
	for (int i = 0; i < 50; i++) {
		rs->mesh_set_blend_shape_mode(mesh, RenderingServer::BlendShapeMode(i % 2));
		EXPECT_EQ(rs->mesh_get_blend_shape_mode(mesh), RenderingServer::BlendShapeMode(i % 2));
	}
	rs->free_rid(mesh);
}

TEST_P(RenderingServerDefaultTest, CallsFromSeveralThreads) {
	const int thread_count = 4;
	const int per_thread = 25;
	std::atomic<int> finished{ 0 };
	std::atomic<int> failures{ 0 };
	std::vector<std::thread> workers;
	for (int t = 0; t < thread_count; t++) {
		workers.emplace_back([&, t]() {
			for (int i = 0; i < per_thread; i++) {
				RID mesh = rs->mesh_create();
				rs->mesh_set_blend_shape_count(mesh, 0);
				rs->mesh_set_blend_shape_mode(mesh, RenderingServer::BlendShapeMode((t + i) % 2));
				// A synchronous call: waits for the commands pushed before it.
				if (rs->mesh_get_blend_shape_mode(mesh) != RenderingServer::BlendShapeMode((t + i) % 2)) {
					failures++;
				}
				rs->free_rid(mesh);
			}
			finished++;
		});
	}
	pump_until([&]() { return finished.load() == thread_count; });
	for (std::thread &w : workers) {
		w.join();
	}
	rs->sync();
	EXPECT_EQ(failures.load(), 0);
}

TEST_P(RenderingServerDefaultTest, FreeFromAnotherThreadWaitsForSync) {
	RID mesh = rs->mesh_create();
	rs->sync();
	std::thread worker([&]() { rs->free_rid(mesh); });
	worker.join();
	rs->sync();
	EXPECT_FALSE(RendererDummy::MeshStorage::get_singleton() && RendererDummy::MeshStorage::get_singleton()->owns_mesh(mesh));
}

TEST_P(RenderingServerDefaultTest, DrawOffTheMainThreadIsRefused) {
	rs->mesh_create();
	std::thread worker([&]() { rs->draw(false, 0.0); });
	worker.join();
	// Refused: the change counter is untouched.
	EXPECT_TRUE(rs->has_changed());
}

TEST_P(RenderingServerDefaultTest, TestCubeIsMadeOnce) {
	RID a = rs->get_test_cube();
	RID b = rs->get_test_cube();
	EXPECT_EQ(a, b);
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderingServerDefaultTest, testing::Values(false, true),
		[](const testing::TestParamInfo<bool> &p_info) { return p_info.param ? std::string("RenderThread") : std::string("MainThread"); });

} // namespace

namespace {

TEST(RenderingServerSettings, RegisteredWhenTheServerIsMade) {
	ProjectSettings *own = ProjectSettings::get_singleton() ? nullptr : memnew(ProjectSettings);
	{
		HeadlessRenderingServer rs;
	}
	ProjectSettings *ps = ProjectSettings::get_singleton();
	ASSERT_NE(ps, nullptr);
	EXPECT_TRUE(ps->has_setting("rendering/textures/vram_compression/import_s3tc_bptc"));
	EXPECT_EQ(int(ps->get_setting("rendering/textures/webp_compression/compression_method")), 2);
	EXPECT_EQ(int(ps->get_setting("rendering/textures/decals/filter")), 3);
	EXPECT_EQ(int(ps->get_setting("rendering/lights_and_shadows/directional_shadow/size")), 4096);
	EXPECT_EQ(ps->get_setting("rendering/limits/global_shader_variables/buffer_size"), Variant(65536));
	if (own) {
		memdelete(own);
	}
}

} // namespace

namespace {

struct WarningCatcher {
	ErrorHandlerList handler;
	std::vector<std::string> warnings;

	static void on_error(void *p_self, const char *p_function, const char *p_file, int p_line, const char *p_error, const char *p_message, bool p_editor_notify, ErrorHandlerType p_type) {
		if (p_type == ERR_HANDLER_WARNING) {
			static_cast<WarningCatcher *>(p_self)->warnings.push_back(std::string(p_function) + "|" + p_file + "|" + p_error);
		}
	}
	WarningCatcher() {
		handler.errfunc = on_error;
		handler.userdata = this;
		add_error_handler(&handler);
	}
	~WarningCatcher() { remove_error_handler(&handler); }
};

// Synchronous calls from the main thread on every drawn frame: quiet for six
// frames, a warning naming the call from the seventh on, and quiet again
// after one frame without such a call.
// A server with a render thread of its own, torn down however the test ends.
struct ThreadedServer {
	Engine *own_engine = nullptr;
	MessageQueue *mq = nullptr;
	bool was_main = false;
	RenderingServerDefault *rs = nullptr;

	ThreadedServer() {
		own_engine = Engine::get_singleton() ? nullptr : memnew(Engine);
		WorkerThreadPool::get_singleton()->init(2);
		mq = MessageQueue::get_main_singleton() ? nullptr : memnew(MessageQueue);
		was_main = Thread::is_main_thread();
		Thread::make_main_thread();
		RasterizerDummy::make_current();
		rs = memnew(RenderingServerDefault(true));
		rs->init();
	}
	~ThreadedServer() {
		rs->sync();
		rs->finish();
		memdelete(rs);
		if (mq) {
			mq->flush();
			memdelete(mq);
		}
		WorkerThreadPool::get_singleton()->finish();
		if (!was_main) {
			Thread::release_main_thread();
		}
		if (own_engine) {
			memdelete(own_engine);
		}
	}
};

TEST(RenderingServerSyncWarning, WarnsAfterSixFramesInARow) {
	ThreadedServer server;
	RenderingServerDefault *rs = server.rs;
	RID mesh = rs->mesh_create();

	WarningCatcher catcher;
	auto frame = [&](bool p_sync_call) {
		if (p_sync_call) {
			rs->mesh_get_surface_count(mesh);
		}
		rs->draw(false, 0.0);
		rs->sync();
		Engine::get_singleton()->increment_frames_drawn();
	};
	// A frame without such a call starts the count afresh.
	frame(false);
	for (int i = 0; i < 6; i++) {
		frame(true);
	}
	EXPECT_TRUE(catcher.warnings.empty());
	frame(true);
	ASSERT_EQ(catcher.warnings.size(), 1u);
	EXPECT_NE(catcher.warnings[0].find("mesh_get_surface_count|servers/rendering/rendering_server_default|Call to mesh_get_surface_count causing RenderingServer synchronizations on every frame."), std::string::npos) << catcher.warnings[0];
	frame(false);
	frame(true);
	EXPECT_EQ(catcher.warnings.size(), 1u);

	// From another thread: never a warning.
	for (int i = 0; i < 8; i++) {
		std::thread worker([&]() { rs->mesh_get_surface_count(mesh); });
		worker.join();
		frame(false);
	}
	EXPECT_EQ(catcher.warnings.size(), 1u);
	rs->free_rid(mesh);
}

std::atomic<int> render_thread_calls{ 0 };
int frame_drawn_calls = 0;

void count_render_thread_call() {
	render_thread_calls++;
}

void count_frame_drawn_call() {
	frame_drawn_calls++;
}

TEST_P(RenderingServerDefaultTest, CallOnRenderThreadAndFrameCallbacks) {
	render_thread_calls = 0;
	rs->call_on_render_thread(callable_mp_static(&count_render_thread_call));
	rs->sync();
	EXPECT_EQ(render_thread_calls.load(), 1);

	frame_drawn_calls = 0;
	rs->request_frame_drawn_callback(callable_mp_static(&count_frame_drawn_call));
	rs->draw(false, 0.0);
	rs->sync();
	if (message_queue) {
		message_queue->flush();
	} else if (MessageQueue::get_main_singleton()) {
		MessageQueue::get_main_singleton()->flush();
	}
	EXPECT_EQ(frame_drawn_calls, 1);
	// Runs once: a second frame does not call it again.
	rs->draw(false, 0.0);
	rs->sync();
	if (MessageQueue::get_main_singleton()) {
		MessageQueue::get_main_singleton()->flush();
	}
	EXPECT_EQ(frame_drawn_calls, 1);
}

} // namespace

namespace {

TEST(RenderingServerRenderThread, IdentityAcrossInitAndFinish) {
	WorkerThreadPool::get_singleton()->init(2);
	const bool was_main = Thread::is_main_thread();
	Thread::make_main_thread();
	RasterizerDummy::make_current();
	RenderingServerDefault *rs = memnew(RenderingServerDefault(true));
	EXPECT_TRUE(rs->is_on_render_thread());
	EXPECT_EQ(rs->get_server_task_id(), -1);
	rs->init();
	EXPECT_FALSE(rs->is_on_render_thread());
	EXPECT_NE(rs->get_server_task_id(), -1);
	rs->finish();
	EXPECT_TRUE(rs->is_on_render_thread());
	EXPECT_EQ(rs->get_server_task_id(), -1);
	memdelete(rs);
	WorkerThreadPool::get_singleton()->finish();
	if (!was_main) {
		Thread::release_main_thread();
	}
}

} // namespace

namespace {

// Counts the convex queries that reach the server and answers each with one
// object, as a renderer matching everything would.
class ConvexQuerySpy : public RenderingServerDefault {
public:
	mutable int queries = 0;
	mutable int planes = -1;

	explicit ConvexQuerySpy(bool p_threaded) :
			RenderingServerDefault(p_threaded) {}

	Vector<ObjectID> instances_cull_convex(const Vector<Plane> &p_convex, RID p_scenario) const override {
		queries++;
		planes = p_convex.size();
		Vector<ObjectID> ids;
		ids.push_back(ObjectID(uint64_t(7)));
		return ids;
	}
};

TEST(RenderingServerCulling, ConvexQueryRefusesElementsThatAreNotPlanes) {
	HeadlessServerOf<ConvexQuerySpy> rs;
	const Plane a(Vector3(0, 1, 0), 1);
	const Plane b(Vector3(1, 0, 0), 2);
	TypedArray<Plane> typed;
	typed.push_back(a);
	typed.push_back(b);

	struct Case {
		Array convex;
		int planes; // -1: the server is not asked.
	};
	const Case cases[] = {
		{ Array({ a, b }), 2 },
		{ typed, 2 },
		{ Array(), 0 },
		{ Array({ a, "not a plane", b }), -1 },
		{ Array({ Vector3(1, 2, 3) }), -1 },
		{ Array({ Variant(), a }), -1 },
	};
	for (const Case &c : cases) {
		rs.rs->queries = 0;
		rs.rs->planes = -1;
		ErrorCapture errors;
		const PackedInt64Array found = rs.rs->call("instances_cull_convex", c.convex);
		if (c.planes < 0) {
			EXPECT_EQ(rs.rs->queries, 0) << Variant(c.convex).stringify().utf8().get_data();
			EXPECT_TRUE(found.is_empty());
			ASSERT_EQ(errors.count(), 1u);
			EXPECT_EQ(errors.last().error, "Condition \"v.get_type() != Variant::PLANE\" is true. Returning: PackedInt64Array()");
		} else {
			EXPECT_EQ(rs.rs->queries, 1);
			EXPECT_EQ(rs.rs->planes, c.planes);
			EXPECT_EQ(found, PackedInt64Array({ 7 }));
			EXPECT_TRUE(errors.empty());
		}
	}

	// Declared to scripts and extensions as an array of planes, which a
	// pointer call passes as an Array.
	MethodBind *mb = ClassDB::get_method("RenderingServer", "instances_cull_convex");
	ASSERT_NE(mb, nullptr);
	const PropertyInfo arg = mb->get_argument_info(0);
	EXPECT_EQ(arg.type, Variant::ARRAY);
	EXPECT_EQ(arg.hint, PROPERTY_HINT_ARRAY_TYPE);
	EXPECT_EQ(arg.hint_string, "Plane");
	const Array convex = Array({ a });
	const RID scenario;
	const void *args[2] = { &convex, &scenario };
	PackedInt64Array ret;
	rs.rs->queries = 0;
	mb->ptrcall(rs.rs, args, &ret);
	EXPECT_EQ(rs.rs->queries, 1);
	EXPECT_EQ(rs.rs->planes, 1);
	EXPECT_EQ(ret, PackedInt64Array({ 7 }));
}

} // namespace
