#include "servers/register_server_types.h"

#include "core/config/engine.h"
#include "core/object/class_db.h"
#include "core/os/os.h"
#include "servers/audio_server.h"
#include "servers/camera/camera_feed.h"
#include "servers/camera_server.h"
#include "servers/movie_writer/movie_writer.h"
#include "servers/movie_writer/movie_writer_pngwav.h"
#include "servers/display/display_server.h"
#include "servers/display/native_menu.h"
#include "servers/xr_server.h"

static MovieWriterPNGWAV *writer_pngwav = nullptr;

// Each server family registers its classes in the slot below that names it;
// keep the order of the slots.

void register_server_types() {
	OS::get_singleton()->benchmark_begin_measure("Servers", "Register Extensions");

	// Shader types table.

	// Text.

	// Server feature callback.

	// Server interfaces and the rendering device.
	GDREGISTER_ABSTRACT_CLASS(DisplayServer);
	GDREGISTER_CLASS(NativeMenu);

	// Audio.
	register_audio_server_classes();

	// Shader includes and rendering-device records.

	// Render data for custom rendering callbacks.

	// Camera feeds and movie writers.
	GDREGISTER_CLASS(CameraServer);
	GDREGISTER_CLASS(CameraFeed);
	GDREGISTER_VIRTUAL_CLASS(MovieWriter);

	// Servers' debugger support.

	// 2D navigation.

	// 2D physics.

	// 3D navigation.

	// 3D physics.

	// XR.
	register_xr_server_classes();

	// PNG and WAV movie writer.
	writer_pngwav = memnew(MovieWriterPNGWAV);
	MovieWriter::add_writer(writer_pngwav);

	OS::get_singleton()->benchmark_end_measure("Servers", "Register Extensions");
}

void register_server_singletons() {
	OS::get_singleton()->benchmark_begin_measure("Servers", "Register Singletons");

	// AudioServer.
	Engine::get_singleton()->add_singleton(Engine::Singleton("AudioServer", AudioServer::get_singleton(), "AudioServer"));
	// CameraServer.
	Engine::get_singleton()->add_singleton(Engine::Singleton("CameraServer", CameraServer::get_singleton(), "CameraServer"));
	Engine::get_singleton()->add_singleton(Engine::Singleton("DisplayServer", DisplayServer::get_singleton(), "DisplayServer"));
	Engine::get_singleton()->add_singleton(Engine::Singleton("NativeMenu", NativeMenu::get_singleton(), "NativeMenu"));
	// RenderingServer.
	// NavigationServer2D.
	// NavigationServer3D.
	// PhysicsServer2D.
	// PhysicsServer3D.
	// XRServer.
	Engine::get_singleton()->add_singleton(Engine::Singleton("XRServer", XRServer::get_singleton(), "XRServer"));

	OS::get_singleton()->benchmark_end_measure("Servers", "Register Singletons");
}

void unregister_server_types() {
	OS::get_singleton()->benchmark_begin_measure("Servers", "Unregister Extensions");

	// Servers' debugger support.

	// Shader types table.

	// PNG and WAV movie writer.
	if (writer_pngwav) {
		memdelete(writer_pngwav);
		writer_pngwav = nullptr;
	}

	OS::get_singleton()->benchmark_end_measure("Servers", "Unregister Extensions");
}
