#include "servers/physics_3d/physics_server_3d_extension.h"

#include "core/config/project_settings.h"
#include "core/error_capture.h"
#include "servers/servers_test_registry.h"

#include <gtest/gtest.h>

TEST(Physics3DExtension, MissingHooksReportOnceAndAnswerDefaults) {
	servers_test_register_physics_classes();
	ProjectSettings *own_settings = ProjectSettings::get_singleton() ? nullptr : memnew(ProjectSettings);
	PhysicsServer3DExtension *server = memnew(PhysicsServer3DExtension);
	ErrorCapture errors;
	EXPECT_FALSE(server->body_create().is_valid());
	EXPECT_EQ(errors.last().error, "Required virtual method PhysicsServer3DExtension::_body_create must be overridden before calling.");
	const size_t reported = errors.count();
	EXPECT_FALSE(server->body_create().is_valid());
	EXPECT_EQ(errors.count(), reported);
	EXPECT_EQ(server->shape_get_type(RID()), PhysicsServer3D::SHAPE_WORLD_BOUNDARY);
	EXPECT_EQ(server->area_get_shape_transform(RID(), 0), Transform3D());

	List<RID> exceptions;
	exceptions.push_back(RID::from_uint64(1));
	exceptions.push_back(RID::from_uint64(2));
	server->soft_body_get_collision_exceptions(RID(), &exceptions);
	EXPECT_EQ(exceptions.size(), 2);

	PhysicsServer3D::MotionParameters params;
	params.exclude_objects.insert(ObjectID(uint64_t(7)));
	EXPECT_FALSE(server->body_test_motion(RID(), params, nullptr));
	EXPECT_FALSE(bool(server->call("body_test_motion_is_excluding_object", 7)));

	PhysicsDirectSpaceState3DExtension *space = memnew(PhysicsDirectSpaceState3DExtension);
	EXPECT_EQ(space->get_closest_point_to_object_volume(RID(), Vector3(1, 2, 3)), Vector3());
	PhysicsDirectBodyState3DExtension *body = memnew(PhysicsDirectBodyState3DExtension);
	EXPECT_EQ(body->get_principal_inertia_axes(), Basis());

	List<MethodInfo> hooks;
	ClassDB::get_virtual_methods("PhysicsServer3DExtension", &hooks, true);
	EXPECT_EQ(hooks.size(), 194);
	memdelete(body);
	memdelete(space);
	memdelete(server);
	if (own_settings) {
		memdelete(own_settings);
	}
}
