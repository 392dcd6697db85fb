#include "servers_test_registry.h"

#include "core/object/class_db.h"
#include "servers/navigation_2d/navigation_path_query_parameters_2d.h"
#include "servers/navigation_2d/navigation_path_query_result_2d.h"
#include "servers/navigation_2d/navigation_server_2d.h"
#include "servers/navigation_2d/navigation_server_2d_manager.h"
#include "servers/navigation_3d/navigation_path_query_parameters_3d.h"
#include "servers/navigation_3d/navigation_path_query_result_3d.h"
#include "servers/navigation_3d/navigation_server_3d.h"
#include "servers/navigation_3d/navigation_server_3d_manager.h"
#include "servers/physics_2d/physics_server_2d.h"
#include "servers/physics_2d/physics_server_2d_extension.h"
#include "servers/physics_3d/physics_server_3d.h"
#include "servers/physics_3d/physics_server_3d_extension.h"
#include "servers/text/text_server_dummy.h"
#include "servers/text/text_server_manager.h"

void servers_test_register_text_classes() {
	if (ClassDB::class_exists("TextServer")) {
		return;
	}
	GDREGISTER_CLASS(TextServerManager);
	GDREGISTER_ABSTRACT_CLASS(TextServer);
	GDREGISTER_CLASS(TextServerExtension);
	GDREGISTER_CLASS(TextServerDummy);
}

void servers_test_register_physics_classes() {
	if (ClassDB::class_exists("PhysicsServer2D")) {
		return;
	}
	GDREGISTER_ABSTRACT_CLASS(PhysicsServer2D);
	GDREGISTER_VIRTUAL_CLASS(PhysicsServer2DExtension);
	GDREGISTER_ABSTRACT_CLASS(PhysicsDirectBodyState2D);
	GDREGISTER_VIRTUAL_CLASS(PhysicsDirectBodyState2DExtension);
	GDREGISTER_ABSTRACT_CLASS(PhysicsDirectSpaceState2D);
	GDREGISTER_VIRTUAL_CLASS(PhysicsDirectSpaceState2DExtension);
	GDREGISTER_CLASS(PhysicsRayQueryParameters2D);
	GDREGISTER_CLASS(PhysicsPointQueryParameters2D);
	GDREGISTER_CLASS(PhysicsShapeQueryParameters2D);
	GDREGISTER_CLASS(PhysicsTestMotionParameters2D);
	GDREGISTER_CLASS(PhysicsTestMotionResult2D);
	GDREGISTER_CLASS(PhysicsServer2DManager);

	GDREGISTER_ABSTRACT_CLASS(PhysicsServer3D);
	GDREGISTER_CLASS(PhysicsServer3DExtension);
	GDREGISTER_ABSTRACT_CLASS(PhysicsDirectBodyState3D);
	GDREGISTER_CLASS(PhysicsDirectBodyState3DExtension);
	GDREGISTER_ABSTRACT_CLASS(PhysicsDirectSpaceState3D);
	GDREGISTER_CLASS(PhysicsDirectSpaceState3DExtension);
	GDREGISTER_CLASS(PhysicsServer3DRenderingServerHandler);
	GDREGISTER_CLASS(PhysicsRayQueryParameters3D);
	GDREGISTER_CLASS(PhysicsPointQueryParameters3D);
	GDREGISTER_CLASS(PhysicsShapeQueryParameters3D);
	GDREGISTER_CLASS(PhysicsTestMotionParameters3D);
	GDREGISTER_CLASS(PhysicsTestMotionResult3D);
	GDREGISTER_CLASS(PhysicsServer3DManager);
}

void servers_test_register_navigation_classes() {
	if (!ClassDB::class_exists("NavigationPathQueryParameters2D")) {
		GDREGISTER_CLASS(NavigationPathQueryParameters2D);
		GDREGISTER_CLASS(NavigationPathQueryResult2D);
		GDREGISTER_CLASS(NavigationPathQueryParameters3D);
		GDREGISTER_CLASS(NavigationPathQueryResult3D);
	}
	if (ClassDB::class_exists("NavigationServer2D")) {
		return;
	}
	GDREGISTER_ABSTRACT_CLASS(NavigationServer2D);
	GDREGISTER_CLASS(NavigationServer2DManager);
	GDREGISTER_ABSTRACT_CLASS(NavigationServer3D);
	GDREGISTER_CLASS(NavigationServer3DManager);
}
