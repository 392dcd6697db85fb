#include "servers/register_server_types.h"

#include "core/config/engine.h"
#include "core/os/os.h"
#include "servers/rendering/rendering_device_binds.h"
#include "servers/rendering_server.h"

static bool has_server_feature_callback(const String &p_feature) {
	if (RenderingServer::get_singleton()) {
		if (RenderingServer::get_singleton()->has_os_feature(p_feature)) {
			return true;
		}
	}
	return false;
}

// Each server family registers its classes in the slot below that names it;
// keep the order of the slots.

void register_server_types() {
	OS::get_singleton()->benchmark_begin_measure("Servers", "Register Extensions");

	// Shader types table.

	// Text.

	// Server feature callback.
	OS::get_singleton()->set_has_server_feature_callback(has_server_feature_callback);

	// Server interfaces and the rendering device.
	GDREGISTER_ABSTRACT_CLASS(RenderingServer);

	// Audio.

	// Shader includes and rendering-device records.
	GDREGISTER_CLASS(RDShaderSPIRV);
	GDREGISTER_CLASS(RDShaderFile);

	// Render data for custom rendering callbacks.

	// Camera feeds and movie writers.

	// Servers' debugger support.

	// 2D navigation.

	// 2D physics.

	// 3D navigation.

	// 3D physics.

	// XR.

	// PNG and WAV movie writer.

	OS::get_singleton()->benchmark_end_measure("Servers", "Register Extensions");
}

void register_server_singletons() {
	OS::get_singleton()->benchmark_begin_measure("Servers", "Register Singletons");

	// AudioServer.
	// CameraServer.
	// DisplayServer.
	// NativeMenu.
	// RenderingServer.
	Engine::get_singleton()->add_singleton(Engine::Singleton("RenderingServer", RenderingServer::get_singleton(), "RenderingServer"));
	// NavigationServer2D.
	// NavigationServer3D.
	// PhysicsServer2D.
	// PhysicsServer3D.
	// XRServer.

	OS::get_singleton()->benchmark_end_measure("Servers", "Register Singletons");
}

void unregister_server_types() {
	OS::get_singleton()->benchmark_begin_measure("Servers", "Unregister Extensions");

	// Servers' debugger support.

	// Shader types table.

	// PNG and WAV movie writer.

	OS::get_singleton()->benchmark_end_measure("Servers", "Unregister Extensions");
}
