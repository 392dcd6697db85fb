#include "core/io/resource.h"

#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "core/string/string_name.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>

namespace {

class CountingRes : public Resource {
	GDCLASS(CountingRes, Resource);

public:
	int path_changes = 0;
	int resets = 0;
	int value = 0;

	void _resource_path_changed() override { path_changes++; }
	void reset_state() override { resets++; }

	void set_value(int p_v) {
		value = p_v;
		emit_changed();
	}
	int get_value() const { return value; }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_value", "v"), &CountingRes::set_value);
		ClassDB::bind_method(D_METHOD("get_value"), &CountingRes::get_value);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "value"), "set_value", "get_value");
	}
};

class ChangeCounter : public Object {
	GDCLASS(ChangeCounter, Object);

public:
	int count = 0;
	void on_changed() { count++; }
};

class ResourceTest : public ::testing::Test {
protected:
	void SetUp() override {
		register_test_classes<Resource, CountingRes, ChangeCounter>();
	}
};

TEST_F(ResourceTest, PathRegistersInTheCache) {
	Ref<CountingRes> a = memnew(CountingRes);
	a->set_path("res://cache_a.tres");
	EXPECT_EQ(a->path_changes, 1);
	EXPECT_TRUE(ResourceCache::has("res://cache_a.tres"));
	EXPECT_EQ(ResourceCache::get_ref("res://cache_a.tres"), Ref<Resource>(a));

	// The same path again calls no hook.
	a->set_path("res://cache_a.tres");
	EXPECT_EQ(a->path_changes, 1);

	// Another resource may not take the path without taking it over.
	Ref<CountingRes> b = memnew(CountingRes);
	{
		ErrorCapture capture;
		b->set_path("res://cache_a.tres");
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().message, "Another resource is loaded from path 'res://cache_a.tres' (possible cyclic resource inclusion).");
	}
	EXPECT_EQ(b->get_path(), "");
	EXPECT_EQ(b->path_changes, 0);

	b->take_over_path("res://cache_a.tres");
	EXPECT_EQ(b->get_path(), "res://cache_a.tres");
	EXPECT_EQ(a->get_path(), "");
	EXPECT_EQ(ResourceCache::get_ref("res://cache_a.tres"), Ref<Resource>(b));

	// An empty path unregisters; take-over has no effect there.
	b->set_path("", true);
	EXPECT_FALSE(ResourceCache::has("res://cache_a.tres"));

	// Destruction removes the entry only when it is this resource's.
	b->set_path("res://cache_b.tres");
	a->set_path_cache("res://cache_b.tres");
	a.unref();
	EXPECT_EQ(ResourceCache::get_ref("res://cache_b.tres"), Ref<Resource>(b));
	b.unref();
	EXPECT_FALSE(ResourceCache::has("res://cache_b.tres"));
}

TEST_F(ResourceTest, CachedResourcesAndCount) {
	const int before = ResourceCache::get_cached_resource_count();
	Ref<Resource> a = memnew(Resource);
	Ref<Resource> b = memnew(Resource);
	a->set_path("res://count_a.tres");
	b->set_path("res://count_b.tres");
	EXPECT_EQ(ResourceCache::get_cached_resource_count(), before + 2);
	List<Ref<Resource>> list;
	ResourceCache::get_cached_resources(&list);
	int found = 0;
	for (const Ref<Resource> &r : list) {
		found += (r == a || r == b) ? 1 : 0;
	}
	EXPECT_EQ(found, 2);
}

TEST_F(ResourceTest, BuiltInPaths) {
	Ref<Resource> r = memnew(Resource);
	EXPECT_TRUE(r->is_built_in());
	r->set_path("res://scene.tscn::abc");
	EXPECT_TRUE(r->is_built_in());
	r->set_path("local://3");
	EXPECT_TRUE(r->is_built_in());
	r->set_path("res://file.tres");
	EXPECT_FALSE(r->is_built_in());
	EXPECT_EQ(r->get_base_extension(), "res");
}

TEST_F(ResourceTest, SceneUniqueIds) {
	const std::string alphabet = "abcdefghijklmnopqrstuvwxy012345678";
	Resource::seed_scene_unique_id(1234);
	std::string first[4];
	for (std::string &id : first) {
		id = std::string(Resource::generate_scene_unique_id().utf8().get_data());
		ASSERT_EQ(id.size(), 5u);
		for (char c : id) {
			EXPECT_NE(alphabet.find(c), std::string::npos) << id;
		}
	}
	Resource::seed_scene_unique_id(1234);
	for (const std::string &id : first) {
		EXPECT_EQ(std::string(Resource::generate_scene_unique_id().utf8().get_data()), id);
	}

	Ref<Resource> r = memnew(Resource);
	r->set_scene_unique_id("Abc_12");
	EXPECT_EQ(r->get_scene_unique_id(), "Abc_12");
	r->set_scene_unique_id("");
	EXPECT_EQ(r->get_scene_unique_id(), "");
	r->set_scene_unique_id("prev");
	ErrorCapture capture;
	r->set_scene_unique_id("a-b");
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message, "The scene unique ID must contain only letters, numbers, and underscores.");
	const String id = r->get_scene_unique_id();
	EXPECT_EQ(id.length(), 5);
	EXPECT_NE(id, "a-b");
	EXPECT_NE(id, "prev");
}

TEST_F(ResourceTest, ChangedEmissionsCollapseWhileBlocked) {
	Ref<CountingRes> r = memnew(CountingRes);
	ChangeCounter *counter = memnew(ChangeCounter);
	r->connect_changed(callable_mp(counter, &ChangeCounter::on_changed));
	// A second plain connection is ignored.
	r->connect_changed(callable_mp(counter, &ChangeCounter::on_changed));

	r->emit_changed();
	EXPECT_EQ(counter->count, 1);

	r->_block_emit_changed();
	for (int i = 0; i < 10; i++) {
		r->emit_changed();
	}
	EXPECT_EQ(counter->count, 1);
	r->_unblock_emit_changed();
	EXPECT_EQ(counter->count, 2);

	r->_block_emit_changed();
	r->_unblock_emit_changed();
	EXPECT_EQ(counter->count, 2);

	r->set_name("n");
	EXPECT_EQ(counter->count, 3);

	r->disconnect_changed(callable_mp(counter, &ChangeCounter::on_changed));
	r->emit_changed();
	EXPECT_EQ(counter->count, 3);
	memdelete(counter);
}

TEST_F(ResourceTest, CopyFromTakesStoredPropertiesWithOneEmission) {
	Ref<CountingRes> src = memnew(CountingRes);
	src->value = 5;
	src->set_name("src");
	src->set_path("res://copy_src.tres");

	Ref<CountingRes> dst = memnew(CountingRes);
	ChangeCounter *counter = memnew(ChangeCounter);
	dst->connect_changed(callable_mp(counter, &ChangeCounter::on_changed));
	EXPECT_EQ(dst->copy_from(src), OK);
	EXPECT_EQ(dst->value, 5);
	EXPECT_EQ(dst->get_name(), "src");
	EXPECT_EQ(dst->get_path(), "");
	EXPECT_EQ(dst->resets, 1);
	EXPECT_EQ(counter->count, 1);

	Ref<Resource> other = memnew(Resource);
	EXPECT_EQ(dst->copy_from(other), ERR_INVALID_PARAMETER);
	ErrorCapture capture;
	EXPECT_EQ(dst->copy_from(Ref<Resource>()), ERR_INVALID_PARAMETER);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Condition \"p_resource.is_null()\" is true. Returning: ERR_INVALID_PARAMETER");
	memdelete(counter);
}

TEST_F(ResourceTest, IdsPerReferrer) {
	Ref<Resource> r = memnew(Resource);
	r->set_path("res://ids_texture.tres");
	EXPECT_EQ(r->get_id_for_path("res://ids_scene.tscn"), "");
	r->set_id_for_path("res://ids_scene.tscn", "1_abc");
	EXPECT_EQ(r->get_id_for_path("res://ids_scene.tscn"), "1_abc");
	EXPECT_EQ(r->get_id_for_path("res://other.tscn"), "");
	Resource::set_resource_id_for_path("res://ids_scene.tscn", "res://ids_texture.tres", "2_def");
	EXPECT_EQ(r->get_id_for_path("res://ids_scene.tscn"), "2_def");
	r->set_id_for_path("res://ids_scene.tscn", "");
	EXPECT_EQ(r->get_id_for_path("res://ids_scene.tscn"), "");
}

TEST_F(ResourceTest, StringForm) {
	Ref<Resource> r = memnew(Resource);
	const String plain = r->to_string();
	EXPECT_TRUE(plain.begins_with("():<Resource#")) << plain.utf8().get_data();
	r->set_name("Named");
	r->set_path("res://named.tres");
	EXPECT_TRUE(r->to_string().begins_with("Named (res://named.tres):<Resource#"));
}

TEST_F(ResourceTest, ScriptInterface) {
	for (const char *m : { "set_id_for_path", "get_id_for_path", "set_path", "take_over_path", "get_path", "set_path_cache", "set_name", "get_name", "get_rid", "set_local_to_scene",
				 "is_local_to_scene", "setup_local_to_scene", "reset_state", "is_built_in", "generate_scene_unique_id", "set_scene_unique_id",
				 "get_scene_unique_id", "emit_changed", "duplicate", "duplicate_deep" }) {
		EXPECT_TRUE(ClassDB::has_method("Resource", m)) << m;
	}
	EXPECT_TRUE(ClassDB::has_signal("Resource", "changed"));
	EXPECT_TRUE(ClassDB::has_signal("Resource", "setup_local_to_scene_requested"));

	struct Prop {
		const char *name;
		bool stored;
		bool shown;
	};
	const Prop props[] = {
		{ "resource_local_to_scene", true, true },
		{ "resource_path", false, true },
		{ "resource_name", true, true },
		{ "resource_scene_unique_id", false, false },
	};
	List<PropertyInfo> list;
	ClassDB::get_property_list("Resource", &list, true);
	for (const Prop &p : props) {
		bool found = false;
		for (const PropertyInfo &pi : list) {
			if (pi.name == p.name) {
				found = true;
				EXPECT_EQ(bool(pi.usage & PROPERTY_USAGE_STORAGE), p.stored) << p.name;
				EXPECT_EQ(bool(pi.usage & PROPERTY_USAGE_EDITOR), p.shown) << p.name;
			}
		}
		EXPECT_TRUE(found) << p.name;
	}
}

} // namespace

namespace {

// Looks itself up in the cache while it is being destroyed.
class DyingRes : public Resource {
	GDCLASS(DyingRes, Resource);

public:
	static bool seen_by_has;
	static bool seen_by_get_ref;
	static bool seen_in_list;

	~DyingRes() override {
		const String path = get_path();
		seen_by_has = ResourceCache::has(path);
		seen_by_get_ref = ResourceCache::get_ref(path).is_valid();
		List<Ref<Resource>> list;
		ResourceCache::get_cached_resources(&list);
		seen_in_list = false;
		for (const Ref<Resource> &r : list) {
			seen_in_list = seen_in_list || r.ptr() == this;
		}
	}
};

bool DyingRes::seen_by_has = true;
bool DyingRes::seen_by_get_ref = true;
bool DyingRes::seen_in_list = true;

} // namespace

TEST_F(ResourceTest, DyingResourceIsInvisibleToTheCache) {
	Ref<DyingRes> r = memnew(DyingRes);
	r->set_path("res://dying.tres");
	ASSERT_TRUE(ResourceCache::has("res://dying.tres"));
	r.unref();
	EXPECT_FALSE(DyingRes::seen_by_has);
	EXPECT_FALSE(DyingRes::seen_by_get_ref);
	EXPECT_FALSE(DyingRes::seen_in_list);
	EXPECT_FALSE(ResourceCache::has("res://dying.tres"));
}

// A cached resource dies on one thread while another looks its path up: the
// lookup that finds it dying clears its path, which the destructor reads only
// under the cache's lock. (The thread checker sees the race otherwise.)
TEST_F(ResourceTest, DyingWhileAnotherThreadLooksItUp) {
	const String path = "res://looked_up_while_dying.tres";
	std::atomic<bool> stop = false;
	std::thread looker([&]() {
		while (!stop.load()) {
			ResourceCache::has(path);
			ResourceCache::get_ref(path);
		}
	});
	for (int i = 0; i < 5000; i++) {
		Ref<CountingRes> r = memnew(CountingRes);
		// The looker may still hold the one before.
		r->set_path(path, true);
		EXPECT_EQ(r->get_path(), path);
	}
	stop = true;
	looker.join();
	EXPECT_FALSE(ResourceCache::has(path));
}
