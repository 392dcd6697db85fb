#include "core/error_capture.h"
#include "core/object/callable_method_pointer.h"
#include "tests/servers/audio/audio_test_common.h"

namespace {

using AudioBuses = AudioServerTest;

struct RenameListener : Object {
	int calls = 0;
	int bus = -1;
	StringName old_name;
	StringName new_name;
	void on_renamed(int p_bus, const StringName &p_old, const StringName &p_new) {
		calls++;
		bus = p_bus;
		old_name = p_old;
		new_name = p_new;
	}
};

std::vector<std::string> bus_names(AudioServer *p_server) {
	std::vector<std::string> names;
	for (int i = 0; i < p_server->get_bus_count(); i++) {
		names.push_back(p_server->get_bus_name(i).utf8().get_data());
	}
	return names;
}

TEST_F(AudioBuses, InitLeavesOneUneditedMasterBus) {
	ASSERT_EQ(server->get_bus_count(), 1);
	EXPECT_EQ(server->get_bus_name(0), "Master");
	EXPECT_EQ(server->get_bus_volume_db(0), 0.0f);
	EXPECT_EQ(server->get_bus_send(0), StringName());
	EXPECT_FALSE(server->is_edited());
	EXPECT_EQ(server->get_bus_channels(0), 1);
	EXPECT_EQ(server->thread_get_mix_buffer_size(), 512);
	EXPECT_EQ(server->get_driver_name(), "Dummy");
}

TEST_F(AudioBuses, SetBusCountNamesNewBusesAndSendsThemToMaster) {
	server->set_bus_count(3);
	EXPECT_EQ(bus_names(server), (std::vector<std::string>{ "Master", "New Bus", "New Bus 2" }));
	EXPECT_EQ(server->get_bus_send(1), StringName("Master"));
	EXPECT_EQ(server->get_bus_send(2), StringName("Master"));
	EXPECT_TRUE(server->is_edited());

	QuietErrors quiet;
	ErrorCapture errors;
	server->set_bus_count(256);
	EXPECT_EQ(server->get_bus_count(), 3);
	server->set_bus_count(0);
	EXPECT_EQ(server->get_bus_count(), 3);
	EXPECT_EQ(errors.count(), 2u);
	server->set_bus_count(255);
	EXPECT_EQ(server->get_bus_count(), 255);
	server->set_bus_count(2);
	EXPECT_EQ(bus_names(server), (std::vector<std::string>{ "Master", "New Bus" }));
	EXPECT_EQ(server->get_bus_index("New Bus 2"), -1);
}

TEST_F(AudioBuses, AddBusAtZeroAppendsOrInsertsAtOne) {
	server->add_bus(0);
	EXPECT_EQ(bus_names(server), (std::vector<std::string>{ "Master", "New Bus" }));
	server->set_bus_name(1, "A");
	server->add_bus(0);
	EXPECT_EQ(bus_names(server), (std::vector<std::string>{ "Master", "New Bus", "A" }));
	server->add_bus();
	EXPECT_EQ(bus_names(server), (std::vector<std::string>{ "Master", "New Bus", "A", "New Bus 2" }));
	// A new bus from add_bus has no send.
	EXPECT_EQ(server->get_bus_send(3), StringName());

	QuietErrors quiet;
	ErrorCapture errors;
	server->add_bus(-2);
	EXPECT_EQ(server->get_bus_count(), 4);
	EXPECT_EQ(errors.count(), 1u);
}

TEST_F(AudioBuses, MoveBusCountsPositionsBeforeTheRemoval) {
	server->set_bus_count(4);
	server->set_bus_name(1, "A");
	server->set_bus_name(2, "B");
	server->set_bus_name(3, "C");
	server->move_bus(1, 3);
	EXPECT_EQ(bus_names(server), (std::vector<std::string>{ "Master", "B", "A", "C" }));
	server->move_bus(1, -1);
	EXPECT_EQ(bus_names(server), (std::vector<std::string>{ "Master", "A", "C", "B" }));
	server->move_bus(3, 1);
	EXPECT_EQ(bus_names(server), (std::vector<std::string>{ "Master", "B", "A", "C" }));

	QuietErrors quiet;
	ErrorCapture errors;
	server->move_bus(0, 2);
	server->move_bus(1, 0);
	server->move_bus(1, 5);
	EXPECT_EQ(errors.count(), 3u);
	EXPECT_EQ(bus_names(server), (std::vector<std::string>{ "Master", "B", "A", "C" }));
}

TEST_F(AudioBuses, RenamingKeepsNamesUniqueAndTheMasterFixed) {
	server->set_bus_count(3);
	server->set_bus_name(1, "Music");

	RenameListener *listener = memnew(RenameListener);
	server->connect("bus_renamed", callable_mp(listener, &RenameListener::on_renamed));
	server->set_bus_name(2, "Music");
	EXPECT_EQ(server->get_bus_name(2), "Music 2");
	EXPECT_EQ(listener->calls, 1);
	EXPECT_EQ(listener->bus, 2);
	EXPECT_EQ(listener->old_name, StringName("New Bus 2"));
	EXPECT_EQ(listener->new_name, StringName("Music 2"));
	EXPECT_EQ(server->get_bus_index("Music 2"), 2);
	EXPECT_EQ(server->get_bus_index("New Bus 2"), -1);

	server->set_bus_name(0, "Sfx");
	EXPECT_EQ(server->get_bus_name(0), "Master");
	server->set_bus_name(2, "Music 2");
	EXPECT_EQ(listener->calls, 1);
	memdelete(listener);
}

TEST_F(AudioBuses, VolumeLinearAndDbAgree) {
	server->set_bus_volume_linear(0, 0.5f);
	EXPECT_NEAR(server->get_bus_volume_db(0), -6.0206f, 1e-3f);
	EXPECT_NEAR(server->get_bus_volume_linear(0), 0.5f, 1e-6f);
	server->set_bus_volume_linear(0, 0.0f);
	EXPECT_TRUE(std::isinf(server->get_bus_volume_db(0)));
}

TEST_F(AudioBuses, BadIndicesReportAndReturnNeutralValues) {
	QuietErrors quiet;
	ErrorCapture errors;
	EXPECT_EQ(server->get_bus_name(4), "");
	EXPECT_FALSE(server->is_bus_mute(-1));
	EXPECT_EQ(server->get_bus_peak_volume_left_db(0, 1), 0.0f);
	EXPECT_TRUE(server->get_bus_effect(0, 0).is_null());
	EXPECT_EQ(server->thread_get_channel_mix_buffer(3, 0), nullptr);
	EXPECT_FALSE(server->thread_has_channel_mix_buffer(0, 1));
	EXPECT_TRUE(server->thread_has_channel_mix_buffer(0, 0));
	server->remove_bus(0);
	EXPECT_EQ(server->get_bus_count(), 1);
	EXPECT_TRUE(errors.has_error("Index p_bus = 4 is out of bounds (buses.size() = 1)."));
	EXPECT_TRUE(errors.has_error("Index p_buffer = 0 is out of bounds (buses[p_bus]->channels.size() = 1).") ||
			errors.has_error("Index p_bus = 3 is out of bounds (buses.size() = 1)."));
	EXPECT_TRUE(errors.has_error("Condition \"p_index == 0\" is true."));
}

TEST_F(AudioBuses, EffectListChangesRecreateEveryInstance) {
	Ref<ScaleEffect> a;
	a.instantiate();
	Ref<ScaleEffect> b;
	b.instantiate();
	server->add_bus_effect(0, a);
	server->add_bus_effect(0, b, 0);
	ASSERT_EQ(server->get_bus_effect_count(0), 2);
	EXPECT_EQ(server->get_bus_effect(0, 0), b);
	EXPECT_EQ(a->instances, 2); // Added, then recreated when b came in.
	const Ref<AudioEffectInstance> before = server->get_bus_effect_instance(0, 1);
	server->swap_bus_effects(0, 0, 1);
	EXPECT_EQ(server->get_bus_effect(0, 0), a);
	EXPECT_NE(server->get_bus_effect_instance(0, 0), before);
	EXPECT_EQ(a->instances, 3);

	server->set_bus_effect_enabled(0, 1, false);
	EXPECT_FALSE(server->is_bus_effect_enabled(0, 1));
	EXPECT_TRUE(server->is_bus_effect_enabled(0, 0));

	QuietErrors quiet;
	ErrorCapture errors;
	server->remove_bus_effect(0, 5);
	EXPECT_EQ(server->get_bus_effect_count(0), 2);
	server->add_bus_effect(0, Ref<AudioEffect>());
	EXPECT_EQ(server->get_bus_effect_count(0), 2);
	server->remove_bus_effect(0, 0);
	EXPECT_EQ(server->get_bus_effect(0, 0), b);
}

TEST_F(AudioBuses, CompletionOffersQuotedBusNames) {
	server->set_bus_count(2);
	List<String> options;
	server->get_argument_options("set_bus_send", 1, &options);
	ASSERT_GE(options.size(), 2);
	EXPECT_EQ(options.front()->get(), "\"Master\"");
	EXPECT_EQ(options.front()->next()->get(), "\"New Bus\"");

	List<String> none;
	server->get_argument_options("set_bus_send", 0, &none);
	for (const String &s : none) {
		EXPECT_NE(s, "\"Master\"");
	}
}

TEST_F(AudioBuses, ScriptInterfaceDeclaresPropertiesSignalsAndEnums) {
	bool valid = false;
	const Variant def = ClassDB::class_get_default_property_value("AudioServer", "input_device", &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(def, Variant("Default"));
	EXPECT_TRUE(ClassDB::has_signal("AudioServer", "bus_layout_changed"));
	EXPECT_TRUE(ClassDB::has_signal("AudioServer", "bus_renamed"));
	EXPECT_EQ(ClassDB::get_integer_constant("AudioServer", "SPEAKER_SURROUND_71"), 3);
	EXPECT_EQ(ClassDB::get_integer_constant("AudioServer", "PLAYBACK_TYPE_MAX"), 3);
	EXPECT_TRUE(ClassDB::has_method("AudioServer", "get_input_frames"));
	EXPECT_TRUE(ClassDB::has_method("AudioServer", "register_stream_as_sample"));

	// add_bus() from a script appends.
	server->set_bus_count(2);
	server->call("add_bus");
	EXPECT_EQ(server->get_bus_count(), 3);
	EXPECT_EQ(int(server->get("bus_count")), 3);
}

} // namespace
