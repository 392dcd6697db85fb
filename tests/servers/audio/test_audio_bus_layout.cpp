#include "core/error_capture.h"
#include "core/io/io_test_helpers.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"
#include "tests/servers/audio/audio_test_common.h"

namespace {

using AudioLayout = AudioServerTest;

int stored_property_count(const Ref<AudioBusLayout> &p_layout) {
	List<PropertyInfo> list;
	p_layout->get_property_list(&list);
	int count = 0;
	for (const PropertyInfo &pi : list) {
		if (String(pi.name).begins_with("bus/")) {
			EXPECT_EQ(pi.usage, uint32_t(PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL));
			count++;
		}
	}
	return count;
}

TEST(AudioBusLayoutResource, NewLayoutHasOneMasterBus) {
	register_audio_test_classes();
	Ref<AudioBusLayout> layout;
	layout.instantiate();
	EXPECT_EQ(layout->get_bus_count(), 1);
	EXPECT_EQ(layout->get("bus/0/name"), Variant(StringName("Master")));
	EXPECT_EQ(float(layout->get("bus/0/volume_db")), 0.0f);
	EXPECT_EQ(layout->get("bus/0/send"), Variant(StringName()));
	EXPECT_EQ(stored_property_count(layout), 6);

	List<PropertyInfo> list;
	layout->get_property_list(&list);
	std::vector<std::string> names;
	for (const PropertyInfo &pi : list) {
		if (String(pi.name).begins_with("bus/")) {
			names.push_back(io_test::u8(pi.name));
		}
	}
	EXPECT_EQ(names, (std::vector<std::string>{ "bus/0/name", "bus/0/solo", "bus/0/mute", "bus/0/bypass_fx", "bus/0/volume_db", "bus/0/send" }));
}

TEST(AudioBusLayoutResource, WritingGrowsBusesAndEffects) {
	register_audio_test_classes();
	Ref<AudioBusLayout> layout;
	layout.instantiate();
	layout->set("bus/3/volume_db", -6.0);
	EXPECT_EQ(layout->get_bus_count(), 4);
	EXPECT_EQ(layout->get("bus/1/name"), Variant(StringName()));
	EXPECT_EQ(float(layout->get("bus/3/volume_db")), -6.0f);

	layout->set("bus/0/effect/2/enabled", true);
	EXPECT_EQ(layout->get_bus_effect_count(0), 3);
	EXPECT_EQ(stored_property_count(layout), 4 * 6 + 3 * 2);

	bool valid = true;
	layout->get("bus/7/name", &valid);
	EXPECT_FALSE(valid);
	layout->get("bus/0/effect/3/enabled", &valid);
	EXPECT_FALSE(valid);
	layout->get("bus/0/color", &valid);
	EXPECT_FALSE(valid);
	// An unknown field still grows the list before it is refused.
	layout->set("bus/4/color", 1);
	EXPECT_EQ(layout->get_bus_count(), 5);
}

TEST(AudioBusLayoutResource, IndicesFromFilesAreBounded) {
	register_audio_test_classes();
	Ref<AudioBusLayout> layout;
	layout.instantiate();
	const char *refused[] = {
		"bus/-1/name",
		"bus/256/name",
		"bus/2147483647/volume_db",
		"bus/99999999999999/solo",
		"bus/0/effect/-3/enabled",
		"bus/0/effect/1024/enabled",
		"bus/0/effect/4294967296/effect",
	};
	for (const char *name : refused) {
		bool valid = true;
		layout->set(name, 1, &valid);
		EXPECT_FALSE(valid) << name;
	}
	EXPECT_EQ(layout->get_bus_count(), 1);
	EXPECT_EQ(layout->get_bus_effect_count(0), 0);
	bool valid = false;
	layout->set("bus/255/name", "Last", &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(layout->get_bus_count(), 256);
}

TEST(AudioBusLayoutResource, NonEffectObjectsBecomeNull) {
	register_audio_test_classes();
	Ref<AudioBusLayout> layout;
	layout.instantiate();
	Ref<AudioBusLayout> other;
	other.instantiate();
	layout->set("bus/0/effect/0/effect", other);
	EXPECT_EQ(layout->get("bus/0/effect/0/effect").operator Object *(), nullptr);
	EXPECT_EQ(layout->get_bus_effect_count(0), 1);
}

TEST_F(AudioLayout, ApplyingSkipsNullEffectsAndForcesTheMasterName) {
	Ref<AudioBusLayout> layout;
	layout.instantiate();
	Ref<ScaleEffect> fx;
	fx.instantiate();
	layout->set("bus/0/name", StringName("Music"));
	layout->set("bus/0/send", StringName("Nowhere"));
	layout->set("bus/0/effect/2/effect", fx);
	layout->set("bus/0/effect/2/enabled", true);
	layout->set("bus/1/name", StringName("Sfx"));
	layout->set("bus/1/send", StringName("Master"));
	layout->set("bus/1/mute", true);
	layout->set("bus/1/volume_db", -3.0f);
	server->set_bus_count(5);
	server->set_bus_layout(layout);
	ASSERT_EQ(server->get_bus_count(), 2);
	EXPECT_EQ(server->get_bus_name(0), "Master");
	EXPECT_EQ(server->get_bus_send(0), StringName());
	EXPECT_EQ(server->get_bus_effect_count(0), 1);
	EXPECT_EQ(server->get_bus_effect(0, 0), fx);
	EXPECT_TRUE(server->is_bus_effect_enabled(0, 0));
	EXPECT_TRUE(server->get_bus_effect_instance(0, 0).is_valid());
	EXPECT_EQ(server->get_bus_name(1), "Sfx");
	EXPECT_TRUE(server->is_bus_mute(1));
	EXPECT_EQ(server->get_bus_volume_db(1), -3.0f);
	EXPECT_EQ(server->get_bus_index("Sfx"), 1);
	EXPECT_FALSE(server->is_edited());
	EXPECT_EQ(server->get_bus_channels(1), 1);

	// The new buses mix.
	play("Sfx");
	server->set_bus_mute(1, false);
	server->set_bus_volume_db(1, 0.0f);
	EXPECT_EQ(mix_left(512)[100], driver_sample(0.5f));
}

TEST_F(AudioLayout, GeneratedLayoutReproducesTheBuses) {
	server->set_bus_count(3);
	server->set_bus_name(1, "Music");
	server->set_bus_send(2, "Music");
	server->set_bus_solo(2, true);
	server->set_bus_bypass_effects(1, true);
	server->set_bus_volume_db(2, -12.0f);
	Ref<ScaleEffect> a;
	a.instantiate();
	Ref<ScaleEffect> b;
	b.instantiate();
	server->add_bus_effect(1, a);
	server->add_bus_effect(1, b);
	server->set_bus_effect_enabled(1, 1, false);

	const Ref<AudioBusLayout> layout = server->generate_bus_layout();
	server->set_bus_count(1);
	server->set_bus_layout(layout);

	ASSERT_EQ(server->get_bus_count(), 3);
	EXPECT_EQ(server->get_bus_name(1), "Music");
	EXPECT_EQ(server->get_bus_send(2), StringName("Music"));
	EXPECT_TRUE(server->is_bus_solo(2));
	EXPECT_TRUE(server->is_bus_bypassing_effects(1));
	EXPECT_EQ(server->get_bus_volume_db(2), -12.0f);
	ASSERT_EQ(server->get_bus_effect_count(1), 2);
	EXPECT_EQ(server->get_bus_effect(1, 0), a);
	EXPECT_EQ(server->get_bus_effect(1, 1), b);
	EXPECT_TRUE(server->is_bus_effect_enabled(1, 0));
	EXPECT_FALSE(server->is_bus_effect_enabled(1, 1));
}

TEST_F(AudioLayout, NullOrEmptyLayoutsChangeNothing) {
	server->set_bus_count(2);
	QuietErrors quiet;
	ErrorCapture errors;
	server->set_bus_layout(Ref<AudioBusLayout>());
	EXPECT_EQ(server->get_bus_count(), 2);
	EXPECT_TRUE(errors.has_error("Condition \"p_bus_layout.is_null() || p_bus_layout->buses.is_empty()\" is true."));
}

class AudioLayoutFiles : public AudioServerTest {
protected:
	String dir;
	void SetUp() override {
		AudioServerTest::SetUp();
		dir = String("/tmp/vorel_audio_layout_") + itos(getpid());
		DirAccess::make_dir_recursive_absolute(dir);
	}
	void TearDown() override {
		const std::string cmd = "rm -rf '" + io_test::u8(dir) + "'";
		(void)system(cmd.c_str());
		AudioServerTest::TearDown();
	}
};

TEST_F(AudioLayoutFiles, DefaultLayoutLoadsFromTheSettingOrIsLeftAlone) {
	io_test::ResourceRoot root(dir);
	ProjectSettings::get_singleton()->set_setting("audio/buses/default_bus_layout", "res://missing.res");
	server->load_default_bus_layout();
	EXPECT_EQ(server->get_bus_count(), 1);

	server->set_bus_count(3);
	server->set_bus_name(2, "Voices");
	ASSERT_EQ(ResourceSaver::save(server->generate_bus_layout(), "res://layout.res"), OK);
	server->set_bus_count(1);
	ProjectSettings::get_singleton()->set_setting("audio/buses/default_bus_layout", "res://layout.res");
	server->load_default_bus_layout();
	ASSERT_EQ(server->get_bus_count(), 3);
	EXPECT_EQ(server->get_bus_name(2), "Voices");

	// Another type of resource at the path is ignored.
	Ref<AudioStream> stream;
	stream.instantiate();
	ASSERT_EQ(ResourceSaver::save(stream, "res://stream.res"), OK);
	ProjectSettings::get_singleton()->set_setting("audio/buses/default_bus_layout", "res://stream.res");
	server->set_bus_count(2);
	server->load_default_bus_layout();
	EXPECT_EQ(server->get_bus_count(), 2);
}

} // namespace
