#include "servers/physics_3d/physics_server_3d.h"
#include "servers/physics_3d/physics_server_3d_dummy.h"
#include "servers/physics_3d/physics_server_3d_wrap_mt.h"

#include "core/config/project_settings.h"
#include "core/error_capture.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/worker_thread_pool.h"
#include "servers/servers_test_registry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Counts the shape creators it is asked for and keeps soft-body masks.
class RecordingServer3D : public PhysicsServer3DDummy {
public:
	Vector<String> created;
	HashMap<RID, uint32_t> masks;
	std::atomic<uint64_t> change_thread{ 0 };

	RID sphere_shape_create() override {
		created.push_back("sphere");
		return RID::from_uint64(1);
	}
	RID custom_shape_create() override {
		created.push_back("custom");
		return RID::from_uint64(2);
	}
	RID heightmap_shape_create() override {
		created.push_back("heightmap");
		return RID::from_uint64(3);
	}
	void soft_body_set_collision_mask(RID p_body, uint32_t p_mask) override {
		masks[p_body] = p_mask;
		change_thread = Thread::get_caller_id();
	}
	uint32_t soft_body_get_collision_mask(RID p_body) const override {
		const uint32_t *mask = masks.getptr(p_body);
		return mask ? *mask : 0;
	}
	void soft_body_update_rendering_server(RID p_body, PhysicsServer3DRenderingServerHandler *p_handler) override {
		p_handler->set_vertex(0, Vector3(1, 2, 3));
		p_handler->set_normal(0, Vector3(0, 1, 0));
		p_handler->set_aabb(AABB());
	}
};

class Physics3DTest : public ::testing::Test {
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

PhysicsServer3D *_make_dummy_3d() {
	return memnew(PhysicsServer3DDummy);
}

} // namespace

TEST_F(Physics3DTest, ShapeCreateMapsTypesToCreators) {
	RecordingServer3D *server = memnew(RecordingServer3D);
	EXPECT_EQ(server->shape_create(PhysicsServer3D::SHAPE_SPHERE), RID::from_uint64(1));
	EXPECT_EQ(server->shape_create(PhysicsServer3D::SHAPE_CUSTOM), RID::from_uint64(2));
	EXPECT_EQ(server->shape_create(PhysicsServer3D::SHAPE_HEIGHTMAP), RID::from_uint64(3));
	ErrorCapture errors;
	EXPECT_FALSE(server->shape_create(PhysicsServer3D::SHAPE_SOFT_BODY).is_valid());
	EXPECT_FALSE(server->shape_create(PhysicsServer3D::ShapeType(42)).is_valid());
	EXPECT_TRUE(errors.empty());
	EXPECT_EQ(server->created, Vector<String>({ "sphere", "custom", "heightmap" }));
	memdelete(server);
}

TEST_F(Physics3DTest, SettingsAndSingleton) {
	PhysicsServer3DDummy *server = memnew(PhysicsServer3DDummy);
	ProjectSettings *ps = ProjectSettings::get_singleton();
	EXPECT_EQ(Vector3(ps->get_setting("physics/3d/default_gravity_vector")), Vector3(0, -1, 0));
	EXPECT_DOUBLE_EQ(double(ps->get_setting("physics/3d/solver/contact_max_separation")), 0.05);
	EXPECT_EQ(PhysicsServer3D::get_singleton(), server);
	EXPECT_EQ(server->shape_get_type(RID()), PhysicsServer3D::SHAPE_SPHERE);
	memdelete(server);
	EXPECT_EQ(PhysicsServer3D::get_singleton(), nullptr);
}

TEST_F(Physics3DTest, ManagerHintOrder) {
	GLOBAL_DEF(PropertyInfo(Variant::STRING, PhysicsServer3DManager::setting_property_name, PROPERTY_HINT_ENUM, "DEFAULT"), "DEFAULT");
	PhysicsServer3DManager *manager = memnew(PhysicsServer3DManager);
	manager->register_server("Dummy", callable_mp_static(_make_dummy_3d));
	manager->register_server("VorelPhysics3D", callable_mp_static(_make_dummy_3d));
	manager->register_server("Jolt Physics", callable_mp_static(_make_dummy_3d));
	List<PropertyInfo> props;
	ProjectSettings::get_singleton()->get_property_list(&props);
	String hint;
	for (const PropertyInfo &pi : props) {
		if (pi.name == "physics/3d/physics_engine") {
			hint = pi.hint_string;
		}
	}
	EXPECT_EQ(hint, "DEFAULT,Jolt Physics,VorelPhysics3D,Dummy");
	manager->set_default_server("VorelPhysics3D", 0);
	PhysicsServer3D *created = manager->new_default_server();
	ASSERT_NE(created, nullptr);
	memdelete(created);
	memdelete(manager);
}

TEST_F(Physics3DTest, MotionResultIndexedGetters) {
	Ref<PhysicsTestMotionParameters3D> params;
	params.instantiate();
	EXPECT_FLOAT_EQ(params->get_margin(), 0.001f);
	EXPECT_EQ(params->get_max_collisions(), 1);
	params->set_max_collisions(100);
	EXPECT_EQ(params->get_max_collisions(), 100);

	Ref<PhysicsTestMotionResult3D> result;
	result.instantiate();
	EXPECT_EQ(result->get_collision_count(), 0);
	ErrorCapture errors;
	EXPECT_EQ(result->get_collision_point(), Vector3());
	EXPECT_EQ(errors.last().error, "Index p_collision_index = 0 is out of bounds (result.collision_count = 0).");
	result->get_result_ptr()->collision_count = 1;
	result->get_result_ptr()->collisions[0].depth = 2.5;
	EXPECT_FLOAT_EQ(result->get_collision_depth(0), 2.5f);

	PhysicsDirectSpaceState3D::RayResult ray;
	EXPECT_EQ(ray.face_index, -1);
	Ref<PhysicsRayQueryParameters3D> rq = PhysicsRayQueryParameters3D::create(Vector3(), Vector3(1, 0, 0), UINT32_MAX, TypedArray<RID>());
	EXPECT_TRUE(rq->is_hit_back_faces_enabled());
	EXPECT_FALSE(rq->get_parameters().pick_ray);
}

TEST_F(Physics3DTest, WrapperThreadedModeQueuesSoftBodyCalls) {
	WorkerThreadPool::get_singleton()->init(4);
	RecordingServer3D *inner = memnew(RecordingServer3D);
	PhysicsServer3DWrapMT *wrap = memnew(PhysicsServer3DWrapMT(inner, true));
	wrap->init();

	std::vector<std::thread> threads;
	for (int t = 0; t < 3; t++) {
		threads.emplace_back([&, t]() {
			for (int i = 1; i <= 20; i++) {
				wrap->soft_body_set_collision_mask(RID::from_uint64(100 + t), uint32_t(i));
			}
		});
	}
	for (std::thread &t : threads) {
		t.join();
	}
	for (int t = 0; t < 3; t++) {
		EXPECT_EQ(wrap->soft_body_get_collision_mask(RID::from_uint64(100 + t)), 20u);
	}
	EXPECT_NE(inner->change_thread, uint64_t(Thread::MAIN_ID));

	ErrorCapture errors;
	Vector<Vector3> contacts;
	std::thread([&]() { contacts = wrap->space_get_contacts(RID()); }).join();
	EXPECT_TRUE(contacts.is_empty());
	EXPECT_EQ(errors.last().error, "Condition \"!Thread::is_main_thread()\" is true. Returning: Vector<Vector3>()");

	wrap->finish();
	memdelete(wrap);
	WorkerThreadPool::get_singleton()->finish();
}

TEST_F(Physics3DTest, RenderingHandlerReportsMissingOverridesOnce) {
	PhysicsServer3DRenderingServerHandler *handler = memnew(PhysicsServer3DRenderingServerHandler);
	ErrorCapture errors;
	handler->set_vertex(0, Vector3());
	handler->set_vertex(1, Vector3());
	EXPECT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Required virtual method PhysicsServer3DRenderingServerHandler::_set_vertex must be overridden before calling.");
	memdelete(handler);
}
