#pragma once

// Test helpers for scene resources: the scene classes registered, a signal
// counter, and a round trip through the binary resource format.

#include "core/io/resource_format_binary.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/ref_counted.h"
#include "tests/core/io/io_test_helpers.h"
#include "tests/scene/main/scene_test_common.h"

#include <gtest/gtest.h>

// A hand-written file of the data folder beside these tests. Source paths
// are recorded relative to the source root, where the engine executable's
// folder also lives.
inline String scene_test_data(const char *p_name) {
	String source_file = __FILE__;
	if (source_file.is_relative_path()) {
		source_file = String(VOREL_SOURCE_DIR).path_join(source_file);
	}
	return source_file.get_base_dir().path_join("data").path_join(p_name);
}

// Counts emissions of the signals it is connected to.
class SignalCounter : public Object {
	GDCLASS(SignalCounter, Object);

protected:
	static void _bind_methods() {}

public:
	int count = 0;
	void on_signal() { count++; }
	void watch(Object *p_object, const StringName &p_signal) { p_object->connect(p_signal, callable_mp(this, &SignalCounter::on_signal)); }
};

class SceneResourceTest : public io_test::ScratchTest {
protected:
	io_test::ResourceRoot *root = nullptr;

	void SetUp() override {
		io_test::ScratchTest::SetUp();
		ensure_scene_test_env();
		root = new io_test::ResourceRoot(dir);
	}
	void TearDown() override {
		delete root;
		io_test::ScratchTest::TearDown();
	}

	// Saves and loads the resource back through the binary format.
	template <typename T>
	Ref<T> binary_round_trip(const Ref<T> &p_resource, const char *p_name = "r.res") {
		Ref<ResourceFormatSaverBinary> saver;
		saver.instantiate();
		Ref<ResourceFormatLoaderBinary> loader;
		loader.instantiate();
		const String file = String("res://") + p_name;
		EXPECT_EQ(saver->save(p_resource, file), OK);
		Error err = FAILED;
		Ref<T> loaded = loader->load(file, "", &err, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE);
		EXPECT_EQ(err, OK);
		return loaded;
	}
};
