#include "core/config/engine.h"
#include "core/object/ref_counted.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

namespace {

TEST(Engine, FreshValues) {
	Engine e;
	EXPECT_EQ(Engine::get_singleton(), &e);
	EXPECT_EQ(e.get_physics_ticks_per_second(), 60);
	EXPECT_EQ(e.get_max_physics_steps_per_frame(), 8);
	EXPECT_EQ(e.get_physics_jitter_fix(), 0.5);
	EXPECT_EQ(e.get_max_fps(), 0);
	EXPECT_EQ(e.get_audio_output_latency(), 0);
	EXPECT_EQ(e.get_frame_delay(), 0u);
	EXPECT_EQ(e.get_time_scale(), 1.0);
	EXPECT_EQ(e.get_effective_time_scale(), 1.0);
	EXPECT_EQ(e.get_unfrozen_time_scale(), 1.0);
	EXPECT_EQ(e.get_gpu_index(), -1);
	EXPECT_EQ(e.get_frames_per_second(), 1.0);
	EXPECT_TRUE(e.is_printing_header());
}

TEST(Engine, RejectedAndClampedValues) {
	Engine e;
	ErrorCapture ec;
	e.set_physics_ticks_per_second(0);
	e.set_physics_ticks_per_second(-5);
	EXPECT_EQ(e.get_physics_ticks_per_second(), 60);
	EXPECT_EQ(ec.last().message, "Engine iterations per second must be greater than 0.");
	e.set_max_physics_steps_per_frame(0);
	EXPECT_EQ(e.get_max_physics_steps_per_frame(), 8);
	EXPECT_EQ(ec.last().message, "Maximum number of physics steps per frame must be greater than 0.");
	e.set_max_fps(-30);
	EXPECT_EQ(e.get_max_fps(), 0);
	e.set_audio_output_latency(0);
	EXPECT_EQ(e.get_audio_output_latency(), 1);
	e.set_audio_output_latency(-7);
	EXPECT_EQ(e.get_audio_output_latency(), 1);
	e.set_physics_jitter_fix(-0.25);
	EXPECT_EQ(e.get_physics_jitter_fix(), 0.0);
}

TEST(Engine, UserTimeScaleDerivesTicksAndSteps) {
	struct Case {
		double scale;
		int ticks;
		int steps;
	};
	const Case cases[] = { { 2.5, 150, 20 }, { 0.01, 1, 8 }, { 0.5, 30, 8 }, { 1.0, 60, 8 } };
	for (const Case &c : cases) {
		Engine e;
		e.set_user_time_scale(c.scale);
		EXPECT_EQ(e.get_user_physics_ticks_per_second(), c.ticks) << c.scale;
		EXPECT_EQ(e.get_user_max_physics_steps_per_frame(), c.steps) << c.scale;
	}
}

TEST(Engine, FreezeKeepsTheScales) {
	Engine e;
	e.set_time_scale(2);
	e.set_user_time_scale(1.5);
	EXPECT_EQ(e.get_effective_time_scale(), 3.0);
	e.set_freeze_time_scale(true);
	EXPECT_EQ(e.get_time_scale(), 0.0);
	EXPECT_EQ(e.get_effective_time_scale(), 0.0);
	EXPECT_EQ(e.get_unfrozen_time_scale(), 3.0);
	e.set_freeze_time_scale(false);
	EXPECT_EQ(e.get_time_scale(), 2.0);
}

TEST(Engine, ServerSyncCountsConsecutiveFrames) {
	Engine e;
	for (int i = 0; i < 6; i++) {
		EXPECT_FALSE(e.notify_frame_server_synced()) << i;
		e.increment_frames_drawn();
	}
	EXPECT_TRUE(e.notify_frame_server_synced());
	e.increment_frames_drawn();
	e.increment_frames_drawn(); // A frame without a sync resets the count.
	EXPECT_FALSE(e.notify_frame_server_synced());
	EXPECT_EQ(e.get_frames_drawn(), 8u);
}

TEST(Engine, VersionInfo) {
	Engine e;
	const Dictionary info = e.get_version_info();
	const char *keys[] = { "major", "minor", "patch", "hex", "status", "build", "hash", "timestamp", "string" };
	ASSERT_EQ(info.size(), 9);
	Array k = info.keys();
	for (int i = 0; i < 9; i++) {
		EXPECT_EQ(String(k[i]), keys[i]);
	}
	EXPECT_EQ(int(info["hex"]), 0x040600);
	EXPECT_EQ(String(info["string"]), "4.6-quib (custom_build)");
	EXPECT_FALSE(String(info["hash"]).is_empty());

	EXPECT_EQ(Array(e.get_author_info()["developers"]).size(), 1);
	EXPECT_EQ(e.get_donor_info().size(), 8);
	const TypedArray<Dictionary> copyright = e.get_copyright_info();
	ASSERT_GT(copyright.size(), 0);
	EXPECT_EQ(Dictionary(copyright[0]).keys(), Array({ "name", "parts" }));
	EXPECT_TRUE(e.get_license_info().has("Expat"));
	EXPECT_EQ(e.get_architecture_name(), "arm64");
}

// Every licence a component names has its text in the licence table.
TEST(Engine, CopyrightLicencesHaveTexts) {
	Engine e;
	const Dictionary licences = e.get_license_info();
	const TypedArray<Dictionary> copyright = e.get_copyright_info();
	ASSERT_GT(copyright.size(), 1);
	EXPECT_EQ(String(Dictionary(copyright[0])["name"]), "Quib Engine");
	for (int i = 0; i < copyright.size(); i++) {
		const Dictionary component = copyright[i];
		const Array parts = component["parts"];
		ASSERT_GT(parts.size(), 0) << String(component["name"]).utf8().get_data();
		for (int j = 0; j < parts.size(); j++) {
			const Dictionary part = parts[j];
			EXPECT_GT(Array(part["files"]).size(), 0);
			EXPECT_GT(Array(part["copyright"]).size(), 0);
			const Vector<String> ids = String(part["license"]).split(" and ");
			for (int k = 0; k < ids.size(); k++) {
				EXPECT_TRUE(licences.has(ids[k])) << ids[k].utf8().get_data();
				EXPECT_FALSE(String(licences.get(ids[k], "")).is_empty());
			}
		}
	}
	EXPECT_TRUE(e.get_license_text().begins_with("Copyright (c) the Quib Engine contributors."));
}

TEST(Engine, SingletonRegistry) {
	Engine e;
	Object a, b, ed;
	e.add_singleton(Engine::Singleton("A", &a));
	ErrorCapture ec;
	e.add_singleton(Engine::Singleton("A", &b));
	EXPECT_EQ(ec.last().message, "Can't register singleton 'A' because it already exists.");
	EXPECT_EQ(e.get_singleton_object("A"), &a);

	Engine::Singleton editor_only("Ed", &ed);
	editor_only.editor_only = true;
	e.add_singleton(editor_only);
	List<Engine::Singleton> list;
	e.get_singletons(&list);
	EXPECT_EQ(list.size(), 1);
	EXPECT_EQ(e.get_singleton_object("Ed"), nullptr);
	EXPECT_EQ(ec.last().message, "Can't retrieve singleton 'Ed' outside of editor.");
	EXPECT_TRUE(e.has_singleton("Ed"));
	EXPECT_TRUE(e.is_singleton_editor_only("Ed"));
	e.set_editor_hint(true);
	list.clear();
	e.get_singletons(&list);
	EXPECT_EQ(list.size(), 2);
	EXPECT_EQ(e.get_singleton_object("Ed"), &ed);

	ec.clear();
	e.remove_singleton("Nope");
	EXPECT_EQ(ec.count(), 1u);
	e.remove_singleton("A");
	EXPECT_FALSE(e.has_singleton("A"));

	// A reference-counted object that no Ref holds gets a warning.
	RefCounted *rc = memnew(RefCounted);
	ec.clear();
	Engine::Singleton s("R", rc);
	EXPECT_EQ(ec.last().error, "You must use Ref<> to ensure the lifetime of a RefCounted object intended to be used as a singleton.");
	memdelete(rc);
}

TEST(Engine, PrintSwitchesAreTheCoreGlobals) {
	Engine e;
	e.set_print_to_stdout(false);
	EXPECT_FALSE(e.is_printing_to_stdout());
	e.set_print_to_stdout(true);
	e.set_print_error_messages(false);
	EXPECT_FALSE(e.is_printing_error_messages());
	e.set_print_error_messages(true);
}

} // namespace
