#include "servers/physics_2d/physics_server_2d_extension.h"

#include "core/config/project_settings.h"
#include "core/error_capture.h"
#include "servers/servers_test_registry.h"

#include <gtest/gtest.h>

namespace {

class Physics2DExtensionTest : public ::testing::Test {
protected:
	ProjectSettings *own_settings = nullptr;

	void SetUp() override {
		servers_test_register_physics_classes();
		if (!ProjectSettings::get_singleton()) {
			own_settings = memnew(ProjectSettings);
		}
	}
	void TearDown() override {
		if (own_settings) {
			memdelete(own_settings);
		}
	}
};

} // namespace

TEST_F(Physics2DExtensionTest, MissingHooksReportOnceAndAnswerDefaults) {
	PhysicsServer2DExtension *server = memnew(PhysicsServer2DExtension);
	ErrorCapture errors;
	EXPECT_FALSE(server->space_create().is_valid());
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Required virtual method PhysicsServer2DExtension::_space_create must be overridden before calling.");
	EXPECT_FALSE(server->space_create().is_valid());
	EXPECT_EQ(errors.count(), 1u);

	EXPECT_EQ(server->shape_get_type(RID()), PhysicsServer2D::SHAPE_WORLD_BOUNDARY);
	EXPECT_EQ(server->area_get_transform(RID()), Transform2D());

	List<RID> exceptions;
	exceptions.push_back(RID::from_uint64(5));
	server->body_get_collision_exceptions(RID(), &exceptions);
	EXPECT_EQ(exceptions.size(), 1);

	PhysicsServer2D::MotionParameters params;
	params.exclude_bodies.insert(RID::from_uint64(9));
	PhysicsServer2D::MotionResult result;
	result.collider_shape = 3;
	EXPECT_FALSE(server->body_test_motion(RID(), params, &result));
	EXPECT_EQ(result.collider_shape, 3);
	// Outside a motion test nothing is excluded.
	EXPECT_FALSE(bool(server->call("body_test_motion_is_excluding_body", RID::from_uint64(9))));
	memdelete(server);
}

TEST_F(Physics2DExtensionTest, StatesWithoutHooks) {
	PhysicsDirectSpaceState2DExtension *space = memnew(PhysicsDirectSpaceState2DExtension);
	PhysicsDirectBodyState2DExtension *body = memnew(PhysicsDirectBodyState2DExtension);
	ErrorCapture errors;

	PhysicsDirectSpaceState2D::RayParameters ray;
	ray.exclude.insert(RID::from_uint64(4));
	PhysicsDirectSpaceState2D::RayResult hit;
	hit.shape = 6;
	EXPECT_FALSE(space->intersect_ray(ray, hit));
	EXPECT_EQ(hit.shape, 6);
	EXPECT_EQ(errors.last().error, "Required virtual method PhysicsDirectSpaceState2DExtension::_intersect_ray must be overridden before calling.");
	EXPECT_FALSE(bool(space->call("is_body_excluded_from_query", RID::from_uint64(4))));

	errors.clear();
	body->integrate_forces();
	body->integrate_forces();
	EXPECT_EQ(errors.count(), 1u);
	EXPECT_EQ(body->get_space_state(), nullptr);
	EXPECT_EQ(body->get_transform(), Transform2D());

	List<MethodInfo> hooks;
	ClassDB::get_virtual_methods("PhysicsServer2DExtension", &hooks, true);
	EXPECT_EQ(hooks.size(), 138);
	memdelete(body);
	memdelete(space);
}
