#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "servers/audio_server.h"
#include "servers/camera_server.h"
#include "servers/movie_writer/movie_writer.h"
#include "servers/register_server_types.h"
#include "servers/xr_server.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Registration changes process-wide tables for good: the checks run in a
// child process. Each failed check gives its own exit code.
int registration_checks() {
	Engine engine;
	ProjectSettings *settings = ProjectSettings::get_singleton() ? ProjectSettings::get_singleton() : memnew(ProjectSettings);

	register_server_types();

	if (!ClassDB::is_virtual("AudioEffect") || !ClassDB::is_virtual("AudioEffectInstance") || !ClassDB::is_virtual("AudioStreamPlaybackResampled") || !ClassDB::is_virtual("MovieWriter")) {
		return 1;
	}
	if (ClassDB::is_virtual("XRInterfaceExtension") || ClassDB::can_instantiate("XRInterface") || ClassDB::can_instantiate("XRTracker")) {
		return 2;
	}
	if (!ClassDB::can_instantiate("XRPose") || !ClassDB::can_instantiate("AudioBusLayout") || !ClassDB::can_instantiate("CameraFeed")) {
		return 3;
	}
	// The PNG and WAV writer is there before any module adds its writers.
	if (MovieWriter::find_writer_for_file("res://take.png") == nullptr || MovieWriter::find_writer_for_file("take.mp4") != nullptr) {
		return 4;
	}
	if (!settings->has_setting("editor/movie_writer/mix_rate") || int(settings->get_setting("editor/movie_writer/fps")) != 60) {
		return 5;
	}
	// The dummy audio driver is the last registered driver.
	const int drivers = AudioDriverManager::get_driver_count();
	if (drivers < 1 || String(AudioDriverManager::get_driver(drivers - 1)->get_name()) != "Dummy") {
		return 6;
	}

	AudioServer *audio = memnew(AudioServer);
	XRServer *xr = memnew(XRServer);
	CameraServer *camera = CameraServer::create();
	register_server_singletons();
	if (engine.get_singleton_object("AudioServer") != audio || engine.get_singleton_object("XRServer") != xr || engine.get_singleton_object("CameraServer") != camera) {
		return 7;
	}

	unregister_server_types();
	memdelete(camera);
	memdelete(xr);
	memdelete(audio);
	return 0;
}

TEST(RegisterServerTypes, RegistersTheAudioXrCameraAndMovieClasses) {
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(_exit(registration_checks()), testing::ExitedWithCode(0), "");
}

} // namespace
