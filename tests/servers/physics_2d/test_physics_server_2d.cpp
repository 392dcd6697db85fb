#include "servers/physics_2d/physics_server_2d.h"
#include "servers/physics_2d/physics_server_2d_dummy.h"
#include "servers/physics_2d/physics_server_2d_wrap_mt.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/error_capture.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/worker_thread_pool.h"
#include "core/os/os.h"
#include "servers/servers_test_registry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Keeps collision layers per body and records the threads its calls ran on.
class RecordingServer2D : public PhysicsServer2DDummy {
public:
	mutable std::mutex lock;
	HashMap<RID, uint32_t> layers;
	std::atomic<uint64_t> last_change_thread{ 0 };
	std::atomic<uint64_t> init_thread{ 0 };
	std::atomic<uint64_t> step_thread{ 0 };
	std::atomic<int> changes{ 0 };
	std::atomic<int> steps{ 0 };
	std::atomic<uint64_t> next_id{ 1 };

	RID body_create() override { return RID::from_uint64(next_id++); }
	void body_set_collision_layer(RID p_body, uint32_t p_layer) override {
		std::lock_guard<std::mutex> guard(lock);
		layers[p_body] = p_layer;
		last_change_thread = Thread::get_caller_id();
		changes++;
	}
	uint32_t body_get_collision_layer(RID p_body) const override {
		std::lock_guard<std::mutex> guard(lock);
		const uint32_t *layer = layers.getptr(p_body);
		return layer ? *layer : 0;
	}
	void init() override {
		PhysicsServer2DDummy::init();
		init_thread = Thread::get_caller_id();
	}
	void step(real_t p_step) override {
		step_thread = Thread::get_caller_id();
		steps++;
	}
};

class Physics2DTest : public ::testing::Test {
protected:
	ProjectSettings *own_settings = nullptr;

	void SetUp() override {
		// The wrappers tell the main thread by its id, as the engine's start-up sets it.
		Thread::make_main_thread();
		servers_test_register_physics_classes();
		if (!ProjectSettings::get_singleton()) {
			own_settings = memnew(ProjectSettings);
		}
	}
	void TearDown() override {
		if (own_settings) {
			memdelete(own_settings);
		}
		Thread::release_main_thread();
	}
};

PhysicsServer2D *_make_dummy_2d() {
	return memnew(PhysicsServer2DDummy);
}

Object *_make_plain_object() {
	return memnew(Object);
}

// Runs p_step on the main thread until p_done or a time limit.
template <typename F>
bool _pump_until(const std::atomic<bool> &p_done, F p_step) {
	const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (!p_done) {
		if (std::chrono::steady_clock::now() > limit) {
			return false;
		}
		p_step();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return true;
}

} // namespace

TEST_F(Physics2DTest, ConstructorDeclaresSettingsAndKeepsProjectValues) {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	ps->set_setting("physics/2d/default_gravity", 20);
	PhysicsServer2DDummy *a = memnew(PhysicsServer2DDummy);
	EXPECT_EQ(PhysicsServer2D::get_singleton(), a);
	EXPECT_EQ(int(ps->get_setting("physics/2d/default_gravity")), 20);
	EXPECT_EQ(Vector2(ps->get_setting("physics/2d/default_gravity_vector")), Vector2(0, 1));
	EXPECT_EQ(int(ps->get_setting("physics/2d/solver/solver_iterations")), 16);
	EXPECT_NEAR(double(ps->get_setting("physics/2d/sleep_threshold_angular")), 0.13962634015954636, 1e-12);

	PhysicsServer2DDummy *b = memnew(PhysicsServer2DDummy);
	EXPECT_EQ(PhysicsServer2D::get_singleton(), b);
	memdelete(a);
	EXPECT_EQ(PhysicsServer2D::get_singleton(), nullptr);
	memdelete(b);
}

TEST_F(Physics2DTest, ManagerRegistryDefaultsAndHint) {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	GLOBAL_DEF(PropertyInfo(Variant::STRING, PhysicsServer2DManager::setting_property_name, PROPERTY_HINT_ENUM, "DEFAULT"), "DEFAULT");
	PhysicsServer2DManager *manager = memnew(PhysicsServer2DManager);
	manager->register_server("Dummy", callable_mp_static(_make_dummy_2d));
	manager->register_server("VorelPhysics2D", callable_mp_static(_make_dummy_2d));
	manager->register_server("Plain", callable_mp_static(_make_plain_object));

	List<PropertyInfo> props;
	ps->get_property_list(&props);
	String hint;
	for (const PropertyInfo &pi : props) {
		if (pi.name == "physics/2d/physics_engine") {
			hint = pi.hint_string;
		}
	}
	EXPECT_EQ(hint, "DEFAULT,Plain,VorelPhysics2D,Dummy");
	EXPECT_EQ(manager->find_server_id("Dummy"), 0);

	{
		ErrorCapture errors;
		manager->register_server("Dummy", Callable());
		EXPECT_EQ(manager->get_servers_count(), 3);
		EXPECT_EQ(errors.last().error, "Condition \"find_server_id(p_name) != -1\" is true.");
		EXPECT_EQ(manager->get_server_name(3), "");
		EXPECT_EQ(manager->get_server_name(-1), "");
		EXPECT_EQ(errors.count(), 3u);
	}

	EXPECT_EQ(manager->new_default_server(), nullptr);
	manager->set_default_server("Dummy", -1);
	EXPECT_EQ(manager->new_default_server(), nullptr);
	manager->set_default_server("VorelPhysics2D", 0);
	manager->set_default_server("Dummy", 0); // Equal priority: the earlier default stays.
	{
		ErrorCapture errors;
		EXPECT_EQ(manager->new_server("DEFAULT"), nullptr);
		EXPECT_EQ(manager->new_server("Plain"), nullptr);
		EXPECT_TRUE(errors.empty());
	}
	PhysicsServer2D *created = manager->new_default_server();
	ASSERT_NE(created, nullptr);
	memdelete(created);

	memdelete(manager);
}

TEST_F(Physics2DTest, DummyServerAnswersEmpty) {
	PhysicsServer2DDummy *server = memnew(PhysicsServer2DDummy);
	EXPECT_EQ(server->space_get_direct_state(RID()), nullptr);
	server->init();
	ErrorCapture errors;
	EXPECT_FALSE(server->body_create().is_valid());
	EXPECT_EQ(server->shape_get_type(RID()), PhysicsServer2D::SHAPE_CIRCLE);
	EXPECT_EQ(server->area_get_transform(RID()), Transform2D());
	PhysicsDirectSpaceState2D *space = server->space_get_direct_state(RID::from_uint64(1));
	EXPECT_EQ(space, server->space_get_direct_state(RID::from_uint64(2)));
	PhysicsDirectBodyState2D *body = server->body_get_direct_state(RID::from_uint64(3));
	ASSERT_NE(body, nullptr);
	EXPECT_EQ(body->get_space_state(), space);
	body->set_linear_velocity(Vector2(3, 4));
	EXPECT_EQ(body->get_linear_velocity(), Vector2());

	PhysicsDirectSpaceState2D::RayResult ray;
	ray.shape = 7;
	EXPECT_FALSE(space->intersect_ray(PhysicsDirectSpaceState2D::RayParameters(), ray));
	EXPECT_EQ(ray.shape, 7);

	Ref<PhysicsTestMotionParameters2D> params;
	params.instantiate();
	Ref<PhysicsTestMotionResult2D> result;
	result.instantiate();
	EXPECT_FALSE(bool(server->call("body_test_motion", RID(), params, result)));
	EXPECT_EQ(result->get_travel(), Vector2());
	EXPECT_TRUE(errors.empty());
	server->finish();
	memdelete(server);
}

TEST_F(Physics2DTest, DefaultForceIntegration) {
	PhysicsServer2DDummy *server = memnew(PhysicsServer2DDummy);
	server->init();
	struct State : public PhysicsDirectBodyState2DDummy {
		Vector2 lv = Vector2(10, 0);
		real_t av = 2;
		real_t step = 0.5;
		real_t linear_damp = 0;
		real_t angular_damp = 0;
		State() :
				PhysicsDirectBodyState2DDummy(nullptr) {}
		Vector2 get_total_gravity() const override { return Vector2(0, 10); }
		real_t get_total_linear_damp() const override { return linear_damp; }
		real_t get_total_angular_damp() const override { return angular_damp; }
		void set_linear_velocity(const Vector2 &p_velocity) override { lv = p_velocity; }
		Vector2 get_linear_velocity() const override { return lv; }
		void set_angular_velocity(real_t p_velocity) override { av = p_velocity; }
		real_t get_angular_velocity() const override { return av; }
		real_t get_step() const override { return step; }
		void integrate_forces() override { PhysicsDirectBodyState2D::integrate_forces(); }
	};
	State *s = memnew(State);
	s->integrate_forces();
	EXPECT_EQ(s->lv, Vector2(10, 5));
	EXPECT_FLOAT_EQ(s->av, 2);
	s->linear_damp = 4; // 0.5 * 4 >= 1: stops.
	s->angular_damp = -2; // Speeds up.
	s->integrate_forces();
	EXPECT_EQ(s->lv, Vector2());
	EXPECT_FLOAT_EQ(s->av, 4);
	memdelete(s);
	server->finish();
	memdelete(server);
}

TEST_F(Physics2DTest, QueryParameterObjects) {
	const RID a = RID::from_uint64(11);
	const RID b = RID::from_uint64(12);
	TypedArray<RID> ex;
	ex.push_back(a);
	ex.push_back(a);
	ex.push_back(b);
	Ref<PhysicsRayQueryParameters2D> ray = PhysicsRayQueryParameters2D::create(Vector2(1, 2), Vector2(3, 4), UINT32_MAX, ex);
	EXPECT_EQ(ray->get_from(), Vector2(1, 2));
	EXPECT_TRUE(ray->is_collide_with_bodies_enabled());
	EXPECT_FALSE(ray->is_collide_with_areas_enabled());
	const TypedArray<RID> got = ray->get_exclude();
	ASSERT_EQ(got.size(), 2);
	EXPECT_EQ(RID(got[0]), a);
	EXPECT_EQ(RID(got[1]), b);
	ray->set_exclude(TypedArray<RID>());
	EXPECT_EQ(ray->get_exclude().size(), 0);

	Ref<PhysicsShapeQueryParameters2D> shape;
	shape.instantiate();
	{
		ErrorCapture errors;
		shape->set_shape(Ref<Resource>());
		EXPECT_EQ(errors.count(), 1u);
	}
	Ref<Resource> res;
	res.instantiate();
	shape->set_shape(res);
	EXPECT_EQ(shape->get_shape(), res);
	shape->set_shape_rid(res->get_rid());
	EXPECT_EQ(shape->get_shape(), res);
	shape->set_shape_rid(a);
	EXPECT_TRUE(shape->get_shape().is_null());
	EXPECT_EQ(shape->get_shape_rid(), a);
	shape->set_margin(-1.0);
	EXPECT_FLOAT_EQ(shape->get_margin(), -1.0);
}

TEST_F(Physics2DTest, MotionObjects) {
	Ref<PhysicsTestMotionParameters2D> params;
	params.instantiate();
	EXPECT_FLOAT_EQ(params->get_margin(), 0.08f);
	EXPECT_EQ(params->get_from(), Transform2D());
	Object *obj = memnew(Object);
	TypedArray<uint64_t> ids;
	ids.push_back(0);
	ids.push_back(uint64_t(obj->get_instance_id()));
	{
		ErrorCapture errors;
		params->set_exclude_objects(ids);
		EXPECT_EQ(errors.last().error, "Condition \"object_id.is_null()\" is true. Continuing.");
	}
	ASSERT_EQ(params->get_exclude_objects().size(), 1);
	EXPECT_EQ(uint64_t(params->get_exclude_objects()[0]), uint64_t(obj->get_instance_id()));
	params->set_exclude_objects(TypedArray<uint64_t>());
	EXPECT_EQ(params->get_exclude_objects().size(), 0);
	memdelete(obj);

	PhysicsServer2D::MotionResult r;
	r.collision_normal = Vector2(0, -1);
	EXPECT_FLOAT_EQ(r.get_angle(Vector2(0, -1)), 0);
	EXPECT_NEAR(r.get_angle(Vector2(0, 1)), Math_PI, 1e-6);

	PhysicsServer2DDummy *server = memnew(PhysicsServer2DDummy);
	ErrorCapture errors;
	EXPECT_FALSE(bool(server->call("body_test_motion", RID(), Variant(), Variant())));
	EXPECT_EQ(errors.last().error, "Required object \"rp_parameters\" is null.");
	memdelete(server);
}

TEST_F(Physics2DTest, SpaceStateScriptQueriesRefuseNullParameters) {
	PhysicsServer2DDummy *server = memnew(PhysicsServer2DDummy);
	server->init();
	PhysicsDirectSpaceState2D *space = server->space_get_direct_state(RID());
	ErrorCapture errors;
	const Dictionary d = space->call("intersect_ray", Variant());
	EXPECT_TRUE(d.is_empty());
	EXPECT_EQ(errors.last().error, "Required object \"rp_ray_query\" is null.");
	Ref<PhysicsPointQueryParameters2D> point;
	point.instantiate();
	errors.clear();
	const Array none = space->call("intersect_point", point, 0);
	EXPECT_TRUE(none.is_empty());
	EXPECT_TRUE(errors.empty());
	const Array negative = space->call("intersect_point", point, -1);
	EXPECT_TRUE(negative.is_empty());
	EXPECT_EQ(errors.count(), 1u);
	server->finish();
	memdelete(server);
}

TEST_F(Physics2DTest, WrapperDirectModeQueuesOtherThreads) {
	RecordingServer2D *inner = memnew(RecordingServer2D);
	PhysicsServer2DWrapMT *wrap = memnew(PhysicsServer2DWrapMT(inner, false));
	EXPECT_EQ(PhysicsServer2D::get_singleton(), wrap);
	wrap->init();
	EXPECT_EQ(inner->init_thread, uint64_t(Thread::MAIN_ID));

	const RID body = wrap->body_create();
	wrap->body_set_collision_layer(body, 3);
	EXPECT_EQ(inner->body_get_collision_layer(body), 3u); // At once on the main thread.

	// A change from another thread waits for the main thread's next flush.
	std::thread([&]() { wrap->body_set_collision_layer(body, 5); }).join();
	EXPECT_EQ(inner->body_get_collision_layer(body), 3u);
	wrap->sync();
	EXPECT_EQ(inner->body_get_collision_layer(body), 5u);
	EXPECT_EQ(inner->last_change_thread, uint64_t(Thread::MAIN_ID));
	wrap->end_sync();

	// A read from another thread blocks until the main thread flushes.
	std::atomic<bool> done{ false };
	std::atomic<uint32_t> read{ 0 };
	std::thread reader([&]() {
		wrap->body_set_collision_layer(body, 9);
		read = wrap->body_get_collision_layer(body);
		done = true;
	});
	EXPECT_TRUE(_pump_until(done, [&]() {
		wrap->sync();
		wrap->end_sync();
	}));
	reader.join();
	EXPECT_EQ(read, 9u);

	// Main-thread-only queries are refused elsewhere.
	{
		ErrorCapture errors;
		PhysicsDirectBodyState2D *state = reinterpret_cast<PhysicsDirectBodyState2D *>(1);
		std::thread([&]() { state = wrap->body_get_direct_state(body); }).join();
		EXPECT_EQ(state, nullptr);
		EXPECT_EQ(errors.last().error, "Condition \"!Thread::is_main_thread()\" is true. Returning: nullptr");
	}
	wrap->step(0.1);
	EXPECT_EQ(inner->steps, 1);
	wrap->finish();
	memdelete(wrap);
}

TEST_F(Physics2DTest, WrapperThreadedModeWithManyThreads) {
	WorkerThreadPool::get_singleton()->init(4);
	RecordingServer2D *inner = memnew(RecordingServer2D);
	PhysicsServer2DWrapMT *wrap = memnew(PhysicsServer2DWrapMT(inner, true));
	wrap->init();
	const uint64_t physics_thread = inner->init_thread;
	EXPECT_NE(physics_thread, uint64_t(Thread::MAIN_ID));
	EXPECT_NE(wrap->get_server_task_id(), int64_t(-1));

	// Several threads create bodies and change them at once; every change
	// runs on the physics thread, in each thread's order.
	const int thread_count = 4;
	const int per_thread = 50;
	std::vector<RID> bodies(thread_count);
	std::vector<std::thread> threads;
	for (int t = 0; t < thread_count; t++) {
		threads.emplace_back([&, t]() {
			bodies[t] = wrap->body_create();
			for (int i = 1; i <= per_thread; i++) {
				wrap->body_set_collision_layer(bodies[t], uint32_t(t * 1000 + i));
			}
		});
	}
	for (std::thread &t : threads) {
		t.join();
	}
	// A read on the main thread outside the sync window waits for the queue.
	for (int t = 0; t < thread_count; t++) {
		EXPECT_EQ(wrap->body_get_collision_layer(bodies[t]), uint32_t(t * 1000 + per_thread));
	}
	EXPECT_EQ(inner->changes, thread_count * per_thread);
	EXPECT_EQ(inner->last_change_thread, physics_thread);

	// Inside the sync window, main-thread reads do not wait for the physics
	// thread and see the main thread's own earlier changes.
	wrap->sync();
	wrap->body_set_collision_layer(bodies[0], 77);
	EXPECT_EQ(wrap->body_get_collision_layer(bodies[0]), 77u);
	wrap->end_sync();

	wrap->step(0.016);
	EXPECT_EQ(wrap->body_get_collision_layer(bodies[1]), uint32_t(1000 + per_thread)); // Waits for the step.
	EXPECT_EQ(inner->steps, 1);
	EXPECT_EQ(inner->step_thread, physics_thread);

	wrap->finish();
	EXPECT_EQ(wrap->get_server_task_id(), int64_t(-1));
	// After finish the main thread reaches the wrapped server directly.
	wrap->body_set_collision_layer(bodies[2], 1);
	EXPECT_EQ(inner->body_get_collision_layer(bodies[2]), 1u);
	memdelete(wrap);
	WorkerThreadPool::get_singleton()->finish();
}

TEST_F(Physics2DTest, ScriptBindingsAndConstants) {
	EXPECT_TRUE(ClassDB::has_method("PhysicsServer2D", "body_test_motion"));
	EXPECT_FALSE(ClassDB::has_method("PhysicsServer2D", "shape_collide"));
	EXPECT_EQ(ClassDB::get_integer_constant("PhysicsServer2D", "BODY_PARAM_MAX"), 10);
	EXPECT_EQ(ClassDB::get_integer_constant("PhysicsServer2D", "JOINT_TYPE_MAX"), 3);
	MethodBind *pin = ClassDB::get_method("PhysicsServer2D", "joint_make_pin");
	ASSERT_NE(pin, nullptr);
	EXPECT_EQ(pin->get_default_argument_count(), 1);
}

TEST_F(Physics2DTest, WrapperWarnsAboutMainThreadWaitsFrameAfterFrame) {
	WorkerThreadPool::get_singleton()->init(2);
	RecordingServer2D *inner = memnew(RecordingServer2D);
	PhysicsServer2DWrapMT *wrap = memnew(PhysicsServer2DWrapMT(inner, true));
	wrap->init();
	const RID body = wrap->body_create();
	Engine *own_engine = Engine::get_singleton() ? nullptr : memnew(Engine);
	Engine::get_singleton()->increment_frames_drawn(); // A frame without waits resets the count.

	ErrorCapture errors;
	int first_warning_frame = -1;
	for (int frame = 1; frame <= 8; frame++) {
		wrap->body_get_collision_layer(body); // Waits for the physics thread.
		if (first_warning_frame < 0 && !errors.empty()) {
			first_warning_frame = frame;
		}
		Engine::get_singleton()->increment_frames_drawn();
	}
	EXPECT_EQ(first_warning_frame, 7);
	EXPECT_EQ(errors.last().error, "Call to body_get_collision_layer causing PhysicsServer2D synchronizations on every frame. This significantly affects performance.");
	EXPECT_EQ(errors.last().type, ERR_HANDLER_WARNING);

	// Reads inside the sync window neither wait nor count.
	errors.clear();
	for (int frame = 0; frame < 3; frame++) {
		wrap->sync();
		wrap->body_get_collision_layer(body);
		wrap->end_sync();
		Engine::get_singleton()->increment_frames_drawn();
	}
	EXPECT_TRUE(errors.empty());

	wrap->finish();
	memdelete(wrap);
	WorkerThreadPool::get_singleton()->finish();
	if (own_engine) {
		memdelete(own_engine);
	}
}

namespace {

// Claims more contacts than it was given room for.
class BoastingSpaceState2D : public PhysicsDirectSpaceState2DDummy {
public:
	int seen_max = -100;
	bool collide_shape(const ShapeParameters &p_parameters, Vector2 *r_results, int p_result_max, int &r_result_count) override {
		seen_max = p_result_max;
		for (int i = 0; i < p_result_max * 2; i++) {
			r_results[i] = Vector2(i, i);
		}
		r_result_count = p_result_max + 100;
		return true;
	}
	int intersect_point(const PointParameters &p_parameters, ShapeResult *r_results, int p_result_max) override {
		return p_result_max + 5;
	}
};

} // namespace

TEST_F(Physics2DTest, ScriptQueriesStayInsideTheirBuffers) {
	BoastingSpaceState2D *space = memnew(BoastingSpaceState2D);
	Ref<PhysicsShapeQueryParameters2D> shape;
	shape.instantiate();
	const Array two = space->call("collide_shape", shape, 2);
	EXPECT_EQ(space->seen_max, 2);
	EXPECT_EQ(two.size(), 4);
	{
		ErrorCapture errors;
		const Array huge = space->call("collide_shape", shape, INT32_MAX);
		EXPECT_EQ(space->seen_max, 0);
		EXPECT_TRUE(huge.is_empty());
	}
	Ref<PhysicsPointQueryParameters2D> point;
	point.instantiate();
	const Array points = space->call("intersect_point", point, 3);
	EXPECT_EQ(points.size(), 3);
	memdelete(space);
}
