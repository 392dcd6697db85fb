#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"

#include "core/io/file_access.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "core/object/message_queue.h"
#include "core/object/method_bind.h"
#include "core/os/thread.h"
#include "core/os/thread_safe.h"
#include "core/string/string_name.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"
#include "tests/core/object/object_test_common.h"
#include "tests/core/object/script_test_common.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace io_test;

namespace {

class TextRes : public Resource {
	GDCLASS(TextRes, Resource);

public:
	String text;
	void set_text(const String &p_text) { text = p_text; }
	String get_text() const { return text; }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_text", "text"), &TextRes::set_text);
		ClassDB::bind_method(D_METHOD("get_text"), &TextRes::get_text);
		ADD_PROPERTY(PropertyInfo(Variant::STRING, "text"), "set_text", "get_text");
	}
};

// Reads any file with one of its extensions as a TextRes.
class TextLoader : public ResourceFormatLoader {
public:
	Vector<String> extensions;
	String type = "TextRes";
	bool fail = false;
	Error fail_error = ERR_FILE_CORRUPT;
	int reads = 0;
	String last_original_path;

	explicit TextLoader(std::initializer_list<const char *> p_extensions = { "txr" }) {
		for (const char *e : p_extensions) {
			extensions.push_back(e);
		}
	}

	Ref<Resource> load(const String &p_path, const String &p_original_path, Error *r_error, bool, float *, CacheMode) override {
		reads++;
		last_original_path = p_original_path;
		if (fail) {
			if (r_error) {
				*r_error = fail_error;
			}
			return Ref<Resource>();
		}
		Ref<TextRes> res;
		res.instantiate();
		res->text = FileAccess::get_file_as_string(p_path);
		if (r_error) {
			*r_error = OK;
		}
		return res;
	}
	void get_recognized_extensions(List<String> *p_extensions) const override {
		for (const String &e : extensions) {
			p_extensions->push_back(e);
		}
	}
	bool handles_type(const String &p_type) const override { return p_type == type; }
};

class TextSaver : public ResourceFormatSaver {
public:
	Vector<String> extensions;
	Error result = OK;
	int saves = 0;
	String path_during_save;

	explicit TextSaver(std::initializer_list<const char *> p_extensions = { "txr" }) {
		for (const char *e : p_extensions) {
			extensions.push_back(e);
		}
	}

	Error save(const Ref<Resource> &p_resource, const String &p_path, uint32_t) override {
		saves++;
		path_during_save = p_resource->get_path();
		if (result != OK) {
			return result;
		}
		Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::WRITE);
		if (f.is_null()) {
			return ERR_CANT_CREATE;
		}
		f->store_string(Ref<TextRes>(p_resource)->text);
		return OK;
	}
	bool recognize(const Ref<Resource> &p_resource) const override { return Object::cast_to<TextRes>(p_resource.ptr()) != nullptr; }
	void get_recognized_extensions(const Ref<Resource> &, List<String> *p_extensions) const override {
		for (const String &e : extensions) {
			p_extensions->push_back(e);
		}
	}
};

class ResourceLoaderTest : public ScratchTest {
protected:
	std::vector<Ref<ResourceFormatLoader>> loaders;
	std::vector<Ref<ResourceFormatSaver>> savers;

	void SetUp() override {
		ScratchTest::SetUp();
		register_test_classes<Resource, TextRes, ResourceFormatLoader, ResourceFormatSaver>();
	}
	void TearDown() override {
		for (const Ref<ResourceFormatLoader> &l : loaders) {
			ResourceLoader::remove_resource_format_loader(l);
		}
		for (const Ref<ResourceFormatSaver> &s : savers) {
			ResourceSaver::remove_resource_format_saver(s);
		}
		ResourceSaver::set_save_callback(nullptr);
		ScratchTest::TearDown();
	}

	Ref<TextLoader> add_loader(Ref<TextLoader> p_loader, bool p_at_front = false) {
		ResourceLoader::add_resource_format_loader(p_loader, p_at_front);
		loaders.push_back(p_loader);
		return p_loader;
	}
	template <typename T>
	Ref<T> add_loader_ref(const Ref<T> &p_loader) {
		ResourceLoader::add_resource_format_loader(p_loader);
		loaders.push_back(p_loader);
		return p_loader;
	}
	Ref<TextSaver> add_saver(Ref<TextSaver> p_saver, bool p_at_front = false) {
		ResourceSaver::add_resource_format_saver(p_saver, p_at_front);
		savers.push_back(p_saver);
		return p_saver;
	}
	void write(const String &p_path, const char *p_text) {
		Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
		f->store_string(p_text);
	}
};

TEST_F(ResourceLoaderTest, RecognizePathByExtensionTail) {
	Ref<TextLoader> l = memnew(TextLoader({ "tres", ".res", "tar.gz" }));
	struct Case {
		const char *path;
		bool recognized;
	};
	const Case cases[] = {
		{ "res://a.tres", true },
		{ "res://a.TRES", true },
		{ "res://a.res", true },
		{ "res://a.Res", true },
		{ "res://a.tar.gz", true },
		{ "res://a.gz", false },
		{ "res://atres", false },
		{ "tres", false },
		{ "res://a.tres.bak", false },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(l->recognize_path(c.path), c.recognized) << c.path;
	}
	// With a type the loader does not handle, nothing is recognised.
	EXPECT_FALSE(l->recognize_path("res://a.tres", "Other"));
	EXPECT_TRUE(l->recognize_path("res://a.tres", "TextRes"));
}

TEST_F(ResourceLoaderTest, BaseLoaderResults) {
	Ref<ResourceFormatLoader> base;
	base.instantiate();
	const String file = path("f.dat");
	write(file, "x");
	EXPECT_TRUE(base->exists(file));
	EXPECT_FALSE(base->exists(path("none.dat")));
	EXPECT_FALSE(base->recognize_path(file));
	EXPECT_FALSE(base->handles_type("Resource"));
	EXPECT_EQ(base->get_resource_type(file), "");
	EXPECT_FALSE(base->has_custom_uid_support());
	EXPECT_TRUE(base->is_import_valid(file));
	EXPECT_FALSE(base->is_imported(file));
	EXPECT_EQ(base->get_import_order(file), 0);
	EXPECT_EQ(base->get_import_group_file(file), "");
	EXPECT_EQ(base->rename_dependencies(file, HashMap<String, String>()), OK);

	// The UID comes from the side file.
	EXPECT_EQ(base->get_resource_uid(file), -1);
	write(file + ".uid", "uid://b\n");
	EXPECT_EQ(base->get_resource_uid(file), 1);
	write(file + ".uid", "uid://ba\n");
	EXPECT_EQ(base->get_resource_uid(file), 34);
	write(file + ".uid", "uid://B\n");
	EXPECT_EQ(base->get_resource_uid(file), -1);

	EXPECT_EQ(ClassDB::get_integer_constant("ResourceFormatLoader", "CACHE_MODE_REPLACE_DEEP"), 4);

	// Reading is required: the base reports that once per run, gives no
	// resource and leaves the error untouched.
	ErrorCapture capture;
	Error err = ERR_BUG;
	EXPECT_TRUE(base->load(file, "", &err).is_null());
	EXPECT_TRUE(base->load(file, "", &err).is_null());
	EXPECT_EQ(err, ERR_BUG);
	EXPECT_LE(capture.count(), 1u);
	for (const CapturedError &e : capture.errors) {
		EXPECT_EQ(e.error, "Required virtual method ResourceFormatLoader::_load must be overridden before calling.");
	}
}

TEST_F(ResourceLoaderTest, RegistryOrderAndFallThrough) {
	const String file = path("a.txr");
	write(file, "hello");
	Ref<TextLoader> first = add_loader(memnew(TextLoader));
	Ref<TextLoader> second = add_loader(memnew(TextLoader));
	first->fail = true;

	Error err = FAILED;
	Ref<TextRes> res = ResourceLoader::load(file, "", ResourceFormatLoader::CACHE_MODE_IGNORE, &err);
	ASSERT_TRUE(res.is_valid());
	EXPECT_EQ(err, OK);
	EXPECT_EQ(res->text, "hello");
	EXPECT_EQ(first->reads, 1);
	EXPECT_EQ(second->reads, 1);

	// A loader added at the front is asked before the others.
	Ref<TextLoader> front = add_loader(memnew(TextLoader), true);
	res = ResourceLoader::load(file, "", ResourceFormatLoader::CACHE_MODE_IGNORE);
	EXPECT_TRUE(res.is_valid());
	EXPECT_EQ(front->reads, 1);
	EXPECT_EQ(first->reads, 1);
	EXPECT_EQ(second->reads, 1);
}

TEST_F(ResourceLoaderTest, RegistryLimitsAndRemoval) {
	const int before = ResourceLoader::get_loader_count();
	for (int i = before; i < ResourceLoader::MAX_LOADERS; i++) {
		add_loader(memnew(TextLoader));
	}
	EXPECT_EQ(ResourceLoader::get_loader_count(), 64);
	{
		ErrorCapture capture;
		Ref<TextLoader> extra = memnew(TextLoader);
		ResourceLoader::add_resource_format_loader(extra);
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().error, "Condition \"loader_count >= MAX_LOADERS\" is true.");
		EXPECT_EQ(ResourceLoader::get_loader_count(), 64);

		capture.clear();
		ResourceLoader::remove_resource_format_loader(extra);
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().error, "Condition \"i >= loader_count\" is true.");

		capture.clear();
		ResourceLoader::add_resource_format_loader(Ref<ResourceFormatLoader>());
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().error, "Condition \"p_format_loader.is_null()\" is true.");
	}
	// Removing keeps the order of the others.
	ResourceLoader::remove_resource_format_loader(loaders[0]);
	loaders.erase(loaders.begin());
	EXPECT_EQ(ResourceLoader::get_loader_count(), 63);
}

TEST_F(ResourceLoaderTest, MissingAndUnrecognizedFiles) {
	add_loader(memnew(TextLoader));
	ErrorCapture capture;
	Error err = OK;
	const String missing_other = path("missing.zzz");
	EXPECT_TRUE(ResourceLoader::load(missing_other, "", ResourceFormatLoader::CACHE_MODE_REUSE, &err).is_null());
	EXPECT_EQ(err, ERR_FILE_NOT_FOUND);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message, u8(vformat("Resource file not found: %s (expected type: unknown)", missing_other)));

	capture.clear();
	const String unknown = path("there.zzz");
	write(unknown, "x");
	EXPECT_TRUE(ResourceLoader::load(unknown, "Texture", ResourceFormatLoader::CACHE_MODE_REUSE, &err).is_null());
	EXPECT_EQ(err, ERR_FILE_UNRECOGNIZED);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message, u8(vformat("No loader found for resource: %s (expected type: Texture)", unknown)));
}

TEST_F(ResourceLoaderTest, RecognizedButFailedLoadKeepsTheLoaderError) {
	Ref<TextLoader> l = add_loader(memnew(TextLoader));
	l->fail = true;
	const String file = path("bad.txr");
	write(file, "x");
	ErrorCapture capture;
	Error err = OK;
	EXPECT_TRUE(ResourceLoader::load(file, "", ResourceFormatLoader::CACHE_MODE_REUSE, &err).is_null());
	EXPECT_EQ(err, ERR_FILE_CORRUPT);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message, u8(vformat("Failed loading resource: %s.", file)));
}

TEST_F(ResourceLoaderTest, CacheModes) {
	Ref<TextLoader> l = add_loader(memnew(TextLoader));
	const String file = path("c.txr");
	write(file, "one");

	Ref<TextRes> first = ResourceLoader::load(file);
	ASSERT_TRUE(first.is_valid());
	EXPECT_EQ(first->get_path(), file);
	EXPECT_EQ(ResourceCache::get_ref(file), Ref<Resource>(first));
	EXPECT_EQ(l->reads, 1);

	// Reuse: the cached object, without reading.
	Ref<TextRes> again = ResourceLoader::load(file, "", ResourceFormatLoader::CACHE_MODE_REUSE);
	EXPECT_EQ(again, first);
	EXPECT_EQ(l->reads, 1);

	// Replace: read again into the same object.
	write(file, "two");
	Ref<TextRes> replaced = ResourceLoader::load(file, "", ResourceFormatLoader::CACHE_MODE_REPLACE);
	EXPECT_EQ(replaced, first);
	EXPECT_EQ(l->reads, 2);
	EXPECT_EQ(first->text, "two");

	// Ignore: a new object carrying the path without owning the entry.
	write(file, "three");
	Ref<TextRes> ignored = ResourceLoader::load(file, "", ResourceFormatLoader::CACHE_MODE_IGNORE);
	ASSERT_TRUE(ignored.is_valid());
	EXPECT_NE(ignored, first);
	EXPECT_EQ(ignored->text, "three");
	EXPECT_EQ(ignored->get_path(), file);
	EXPECT_EQ(ResourceCache::get_ref(file), Ref<Resource>(first));

	// A failed reload with replace gives the cached object and the error.
	l->fail = true;
	{
		ErrorCapture capture;
		Error err = OK;
		Ref<TextRes> failed = ResourceLoader::load(file, "", ResourceFormatLoader::CACHE_MODE_REPLACE, &err);
		EXPECT_EQ(failed, first);
		EXPECT_EQ(err, ERR_FILE_CORRUPT);
	}
	ignored.unref();
	EXPECT_TRUE(ResourceCache::has(file));
	first.unref();
	again.unref();
	replaced.unref();
	EXPECT_FALSE(ResourceCache::has(file));
}

TEST_F(ResourceLoaderTest, RelativePathsBecomeProjectPaths) {
	ResourceRoot root(dir);
	add_loader(memnew(TextLoader));
	write(path("r.txr"), "rel");
	EXPECT_EQ(ResourceLoader::_validate_local_path("a/../r.txr"), "res://r.txr");
	EXPECT_EQ(ResourceLoader::_validate_local_path("res://x.txr"), "res://x.txr");
	EXPECT_EQ(ResourceLoader::_validate_local_path("uid://unknown"), "");

	Ref<TextRes> res = ResourceLoader::load("r.txr");
	ASSERT_TRUE(res.is_valid());
	EXPECT_EQ(res->get_path(), "res://r.txr");
	EXPECT_TRUE(ResourceLoader::exists("res://r.txr"));
	EXPECT_FALSE(ResourceLoader::exists("res://nothing.txr"));

	ErrorCapture capture;
	Error err = OK;
	EXPECT_TRUE(ResourceLoader::load("uid://unknown", "", ResourceFormatLoader::CACHE_MODE_REUSE, &err).is_null());
	EXPECT_EQ(err, FAILED);
	EXPECT_TRUE(capture.has_error("Condition \"local_path.is_empty()\" is true. Returning: Ref<Resource>()"));
}

TEST_F(ResourceLoaderTest, ExistsIsTrueForCachedPathsWithoutFile) {
	Ref<TextRes> res;
	res.instantiate();
	res->set_path("res://only_in_cache.txr");
	EXPECT_TRUE(ResourceLoader::exists("res://only_in_cache.txr"));
}

/* Saving */

TEST_F(ResourceLoaderTest, SaveToOwnPathAndFallThroughOnFailure) {
	Ref<TextSaver> failing = add_saver(memnew(TextSaver));
	Ref<TextSaver> working = add_saver(memnew(TextSaver));
	failing->result = ERR_FILE_CANT_WRITE;

	Ref<TextRes> res;
	res.instantiate();
	res->text = "saved";
	const String file = path("s.txr");
	res->set_path(file);
	EXPECT_EQ(ResourceSaver::save(res), OK);
	EXPECT_EQ(failing->saves, 1);
	EXPECT_EQ(working->saves, 1);
	EXPECT_EQ(FileAccess::get_file_as_string(file), "saved");

	// When every accepting saver fails, the last error is returned.
	working->result = ERR_BUSY;
	EXPECT_EQ(ResourceSaver::save(res, path("t.txr")), ERR_BUSY);
	// No saver for the extension.
	EXPECT_EQ(ResourceSaver::save(res, path("t.other")), ERR_FILE_UNRECOGNIZED);
}

TEST_F(ResourceLoaderTest, SaveChecksItsArguments) {
	ErrorCapture capture;
	EXPECT_EQ(ResourceSaver::save(Ref<Resource>(), "res://x.txr"), ERR_INVALID_PARAMETER);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message, "Can't save empty resource to path 'res://x.txr'.");

	capture.clear();
	Ref<TextRes> res;
	res.instantiate();
	EXPECT_EQ(ResourceSaver::save(res, ""), ERR_INVALID_PARAMETER);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message, "Can't save resource to empty path. Provide non-empty path or a Resource with non-empty resource_path.");

	capture.clear();
	EXPECT_EQ(ResourceSaver::set_uid("", 5), ERR_INVALID_PARAMETER);
	EXPECT_EQ(capture.last().message, "Can't update UID to empty path. Provide non-empty path.");
	EXPECT_EQ(ResourceSaver::set_uid("res://x.txr", 5), ERR_FILE_UNRECOGNIZED);

	capture.clear();
	List<String> exts;
	ResourceSaver::get_recognized_extensions(Ref<Resource>(), &exts);
	EXPECT_EQ(capture.last().message, "It's not a reference to a valid Resource object.");
	EXPECT_EQ(ResourceSaver::get_resource_id_for_path("res://x.txr", true), -1);
}

TEST_F(ResourceLoaderTest, SaveWithChangePathAndCallback) {
	ResourceRoot root(dir);
	Ref<TextSaver> saver = add_saver(memnew(TextSaver));
	static std::vector<std::string> saved;
	saved.clear();
	ResourceSaver::set_save_callback([](Ref<Resource>, const String &p_path) { saved.push_back(u8(p_path)); });

	Ref<TextRes> res;
	res.instantiate();
	res->set_path("res://before.txr");
	EXPECT_EQ(ResourceSaver::save(res, "res://after.txr", ResourceSaver::FLAG_CHANGE_PATH), OK);
	EXPECT_EQ(saver->path_during_save, "res://after.txr");
	EXPECT_EQ(res->get_path(), "res://before.txr");
	ASSERT_EQ(saved.size(), 1u);
	EXPECT_EQ(saved[0], "res://after.txr");

	// No callback outside the project.
	EXPECT_EQ(ResourceSaver::save(res, path("outside.txr")), OK);
	EXPECT_EQ(saved.size(), 1u);

	// A failed attempt leaves the project path of the target.
	saver->result = ERR_FILE_CANT_WRITE;
	EXPECT_EQ(ResourceSaver::save(res, "res://failed.txr", ResourceSaver::FLAG_CHANGE_PATH), ERR_FILE_CANT_WRITE);
	EXPECT_EQ(res->get_path(), "res://failed.txr");
}

TEST_F(ResourceLoaderTest, SaverRecognizesWholeExtensionsOnly) {
	Ref<TextRes> res;
	res.instantiate();
	Ref<TextSaver> plain = memnew(TextSaver({ "tres" }));
	Ref<TextSaver> dotted = memnew(TextSaver({ ".tres" }));
	EXPECT_TRUE(plain->recognize_path(res, "res://a.TRES"));
	EXPECT_FALSE(plain->recognize_path(res, "res://a.tres.bak"));
	EXPECT_FALSE(dotted->recognize_path(res, "res://a.tres"));

	Ref<ResourceFormatSaver> base;
	base.instantiate();
	EXPECT_EQ(base->save(res, "res://a.tres", 0), ERR_METHOD_NOT_FOUND);
	EXPECT_EQ(base->set_uid("res://a.tres", 1), ERR_FILE_UNRECOGNIZED);
	EXPECT_FALSE(base->recognize(res));
	EXPECT_FALSE(base->recognize_path(res, "res://a.tres"));
}

TEST_F(ResourceLoaderTest, SaverRegistryLimits) {
	const int before = ResourceSaver::get_saver_count();
	// What the built-in savers offer for the class (the binary format's "res").
	List<String> builtin_exts;
	{
		Ref<TextRes> probe;
		probe.instantiate();
		ResourceSaver::get_recognized_extensions(probe, &builtin_exts);
	}
	for (int i = before; i < ResourceSaver::MAX_SAVERS; i++) {
		add_saver(memnew(TextSaver));
	}
	ErrorCapture capture;
	Ref<TextSaver> extra = memnew(TextSaver);
	ResourceSaver::add_resource_format_saver(extra);
	EXPECT_EQ(capture.last().error, "Condition \"saver_count >= MAX_SAVERS\" is true.");
	EXPECT_EQ(ResourceSaver::get_saver_count(), 64);
	ResourceSaver::remove_resource_format_saver(extra);
	EXPECT_EQ(capture.last().error, "Condition \"i >= saver_count\" is true.");

	// Savers are listed in registry order, duplicates kept.
	Ref<TextRes> res;
	res.instantiate();
	List<String> exts;
	ResourceSaver::get_recognized_extensions(res, &exts);
	EXPECT_EQ(exts.size(), builtin_exts.size() + 64 - before);
}

TEST_F(ResourceLoaderTest, ReloadFromFileCopiesTheFileData) {
	ResourceRoot root(dir);
	add_loader(memnew(TextLoader));
	write(path("reload.txr"), "first");
	Ref<TextRes> res = ResourceLoader::load("res://reload.txr");
	ASSERT_TRUE(res.is_valid());
	write(path("reload.txr"), "second");
	res->reload_from_file();
	EXPECT_EQ(res->text, "second");
	EXPECT_EQ(ResourceCache::get_ref("res://reload.txr"), Ref<Resource>(res));
}

/* Nested loads */

// Loads for "outer.txr" read "inner.txr" first; the inner load makes an
// object on behalf of the outer one.
class NestingLoader : public ResourceFormatLoader {
public:
	Ref<Resource> made_for_outer;
	Ref<Resource> seen_by_outer;
	Error nested_error = OK;
	bool load_self = false;

	Ref<Resource> load(const String &p_path, const String &, Error *r_error, bool, float *, CacheMode) override {
		if (r_error) {
			*r_error = OK;
		}
		if (load_self) {
			ResourceLoader::load(p_path, "", CACHE_MODE_IGNORE, &nested_error);
		} else if (p_path.ends_with("outer.nst")) {
			ResourceLoader::load(p_path.get_base_dir().path_join("inner.nst"), "", CACHE_MODE_IGNORE);
			seen_by_outer = ResourceLoader::get_resource_ref_override("res://made.tres");
		} else {
			made_for_outer = ResourceLoader::ensure_resource_ref_override_for_outer_load("made.tres", "TextRes");
		}
		Ref<TextRes> res;
		res.instantiate();
		return res;
	}
	void get_recognized_extensions(List<String> *p_extensions) const override { p_extensions->push_back("nst"); }
};

TEST_F(ResourceLoaderTest, ReferenceOverridesReachTheOuterLoad) {
	{
		ErrorCapture capture;
		EXPECT_TRUE(ResourceLoader::ensure_resource_ref_override_for_outer_load("res://made.tres", "TextRes").is_null());
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().error, "Condition \"load_nesting == 0\" is true. Returning: Ref<Resource>()");
	}

	Ref<NestingLoader> l = memnew(NestingLoader);
	add_loader_ref(l);
	write(path("outer.nst"), "");
	write(path("inner.nst"), "");
	EXPECT_TRUE(ResourceLoader::load(path("outer.nst"), "", ResourceFormatLoader::CACHE_MODE_IGNORE).is_valid());
	ASSERT_TRUE(l->made_for_outer.is_valid());
	EXPECT_TRUE(Object::cast_to<TextRes>(l->made_for_outer.ptr()) != nullptr);
	EXPECT_EQ(l->seen_by_outer, l->made_for_outer);
	// Dropped when the outer load returned.
	EXPECT_TRUE(ResourceLoader::get_resource_ref_override("res://made.tres").is_null());
	EXPECT_FALSE(ResourceLoader::is_within_load());
}

TEST_F(ResourceLoaderTest, CyclicLoadOnOneThreadIsBusy) {
	Ref<NestingLoader> l = memnew(NestingLoader);
	l->load_self = true;
	add_loader_ref(l);
	write(path("self.nst"), "");
	EXPECT_TRUE(ResourceLoader::load(path("self.nst"), "", ResourceFormatLoader::CACHE_MODE_IGNORE).is_valid());
	EXPECT_EQ(l->nested_error, ERR_BUSY);
}

/* Loaders and savers written as scripts */

class BasedScript : public MockScript {
public:
	StringName base;
	StringName get_instance_base_type() const override { return base; }
	bool can_instantiate() const override { return true; }
	ScriptInstance *instance_create(Object *p_this) override { return memnew(PlaceHolderScriptInstance(nullptr, Ref<Script>(this), p_this)); }
};

class ScriptFileLoader : public ResourceFormatLoader {
public:
	Ref<Resource> load(const String &p_path, const String &, Error *r_error, bool, float *, CacheMode) override {
		if (r_error) {
			*r_error = OK;
		}
		if (!FileAccess::exists(p_path)) {
			if (r_error) {
				*r_error = ERR_FILE_NOT_FOUND;
			}
			return Ref<Resource>();
		}
		if (p_path.ends_with("plain.vs")) {
			Ref<TextRes> not_a_script;
			not_a_script.instantiate();
			return not_a_script;
		}
		Ref<BasedScript> s = memnew(BasedScript);
		s->base = p_path.get_file().get_basename().split("_")[0];
		return s;
	}
	void get_recognized_extensions(List<String> *p_extensions) const override { p_extensions->push_back("vs"); }
};

TEST_F(ResourceLoaderTest, CustomLoadersAndSaversFromScripts) {
	ResourceRoot root(dir);
	add_loader(memnew(TextLoader));
	Ref<ScriptFileLoader> scripts = memnew(ScriptFileLoader);
	add_loader_ref(scripts);
	for (const char *f : { "ResourceFormatLoader_a.vs", "ResourceFormatSaver_b.vs", "Object_c.vs", "plain.vs" }) {
		write(path(f), "");
	}

	const int loaders_before = ResourceLoader::get_loader_count();
	EXPECT_TRUE(ResourceLoader::add_custom_resource_format_loader("res://ResourceFormatLoader_a.vs"));
	EXPECT_FALSE(ResourceLoader::add_custom_resource_format_loader("res://ResourceFormatLoader_a.vs"));
	EXPECT_EQ(ResourceLoader::get_loader_count(), loaders_before + 1);
	Ref<ResourceFormatLoader> custom = ResourceLoader::_find_custom_resource_format_loader("res://ResourceFormatLoader_a.vs");
	ASSERT_TRUE(custom.is_valid());
	loaders.push_back(custom);

	{
		ErrorCapture capture;
		EXPECT_FALSE(ResourceLoader::add_custom_resource_format_loader("res://Object_c.vs"));
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().message, "Failed to add a custom resource loader, script 'res://Object_c.vs' does not inherit 'ResourceFormatLoader'.");
		capture.clear();
		EXPECT_FALSE(ResourceLoader::add_custom_resource_format_loader("res://plain.vs"));
		EXPECT_TRUE(capture.has_error("Condition \"!res->is_class(\"Script\")\" is true. Returning: false"));
		capture.clear();
		EXPECT_FALSE(ResourceLoader::add_custom_resource_format_loader("res://missing.vs"));
		EXPECT_TRUE(capture.has_error("Condition \"res.is_null()\" is true. Returning: false"));
	}

	const int savers_before = ResourceSaver::get_saver_count();
	EXPECT_TRUE(ResourceSaver::add_custom_resource_format_saver("res://ResourceFormatSaver_b.vs"));
	EXPECT_FALSE(ResourceSaver::add_custom_resource_format_saver("res://ResourceFormatSaver_b.vs"));
	EXPECT_EQ(ResourceSaver::get_saver_count(), savers_before + 1);
	Ref<ResourceFormatSaver> custom_saver = ResourceSaver::_find_custom_resource_format_saver("res://ResourceFormatSaver_b.vs");
	ASSERT_TRUE(custom_saver.is_valid());
	savers.push_back(custom_saver);
	{
		ErrorCapture capture;
		EXPECT_FALSE(ResourceSaver::add_custom_resource_format_saver("res://ResourceFormatLoader_a.vs"));
		EXPECT_EQ(capture.last().message, "Failed to add a custom resource saver, script 'res://ResourceFormatLoader_a.vs' does not inherit 'ResourceFormatSaver'.");
	}

	// Removing the script-defined ones leaves the others.
	ResourceLoader::remove_custom_loaders();
	ResourceSaver::remove_custom_savers();
	loaders.pop_back();
	savers.pop_back();
	EXPECT_EQ(ResourceLoader::get_loader_count(), loaders_before);
	EXPECT_EQ(ResourceSaver::get_saver_count(), savers_before);
	EXPECT_TRUE(ResourceLoader::_find_custom_resource_format_loader("res://ResourceFormatLoader_a.vs").is_null());
}

} // namespace

namespace {

std::vector<std::string> dependency_errors;
void record_dependency_error(const String &p_path, const String &p_dependency, const String &p_type) {
	dependency_errors.push_back((p_path + "|" + p_dependency + "|" + p_type).utf8().get_data());
}

} // namespace

// A missing dependency reported by a worker reaches the callback on the main
// thread, at the next flush of its queue.
TEST(ResourceLoaderNotify, DependencyErrorsRunOnTheMainThread) {
	Thread::make_main_thread(); // As the engine's start-up does.
	MessageQueue main_queue;
	dependency_errors.clear();
	ResourceLoader::notify_dependency_error("res://a.tres", "res://b.png", "Texture2D"); // No callback: nothing.
	ResourceLoader::set_dependency_error_notify_func(record_dependency_error);
	ResourceLoader::notify_dependency_error("res://a.tres", "res://b.png", "Texture2D");
	EXPECT_EQ(dependency_errors, std::vector<std::string>({ "res://a.tres|res://b.png|Texture2D" }));

	std::thread worker([] { ResourceLoader::notify_dependency_error("res://c.tscn", "res://d.vl", "Script"); });
	worker.join();
	EXPECT_EQ(dependency_errors.size(), 1u);
	main_queue.flush();
	EXPECT_EQ(dependency_errors, std::vector<std::string>({ "res://a.tres|res://b.png|Texture2D", "res://c.tscn|res://d.vl|Script" }));
	ResourceLoader::set_dependency_error_notify_func(nullptr);
}

/* Deferred calls made during a load */

namespace {

// Reads "*.dfr": each read defers one call; "outer.dfr" also loads "inner.dfr".
class DeferringLoader : public ResourceFormatLoader {
public:
	struct Seen {
		CallQueue *queue = nullptr;
		bool safe_for_nodes = false;
	};
	static std::atomic<int> calls_run;
	static std::atomic<uint64_t> ran_on;
	Seen outer;
	Seen inner;

	static void deferred() {
		calls_run++;
		ran_on = Thread::get_caller_id();
	}

	Ref<Resource> load(const String &p_path, const String &, Error *r_error, bool, float *, CacheMode) override {
		if (r_error) {
			*r_error = OK;
		}
		const bool is_outer = p_path.ends_with("outer.dfr");
		Seen &seen = is_outer ? outer : inner;
		seen.queue = MessageQueue::get_singleton();
		seen.safe_for_nodes = is_current_thread_safe_for_nodes();
		if (seen.queue) {
			seen.queue->push_callable(callable_mp_static(&DeferringLoader::deferred));
		}
		if (is_outer) {
			ResourceLoader::load(p_path.get_base_dir().path_join("inner.dfr"), "", CACHE_MODE_IGNORE);
		}
		Ref<TextRes> res;
		res.instantiate();
		return res;
	}
	void get_recognized_extensions(List<String> *p_extensions) const override { p_extensions->push_back("dfr"); }
};

std::atomic<int> DeferringLoader::calls_run{ 0 };
std::atomic<uint64_t> DeferringLoader::ran_on{ 0 };

} // namespace

TEST_F(ResourceLoaderTest, LoadOffTheMainThreadRunsItsDeferredCallsThere) {
	Thread::make_main_thread();
	MessageQueue main_queue;
	Ref<DeferringLoader> l = memnew(DeferringLoader);
	add_loader_ref(l);
	write(path("outer.dfr"), "");
	write(path("inner.dfr"), "");
	DeferringLoader::calls_run = 0;

	uint64_t worker_id = 0;
	CallQueue *queue_after = nullptr;
	bool loaded = false;
	std::thread worker([&] {
		worker_id = Thread::get_caller_id();
		loaded = ResourceLoader::load(path("outer.dfr"), "", ResourceFormatLoader::CACHE_MODE_IGNORE).is_valid();
		queue_after = MessageQueue::get_singleton();
	});
	worker.join();

	ASSERT_TRUE(loaded);
	// One queue of its own for the outermost load, shared by the nested one.
	EXPECT_NE(l->outer.queue, &main_queue);
	EXPECT_EQ(l->inner.queue, l->outer.queue);
	EXPECT_TRUE(l->outer.safe_for_nodes);
	// Both calls ran on the loading thread before the load returned.
	EXPECT_EQ(DeferringLoader::calls_run.load(), 2);
	EXPECT_EQ(DeferringLoader::ran_on.load(), worker_id);
	EXPECT_EQ(queue_after, &main_queue);
	main_queue.flush();
	EXPECT_EQ(DeferringLoader::calls_run.load(), 2);

	// On the main thread the calls go to the main queue as usual.
	DeferringLoader::calls_run = 0;
	ASSERT_TRUE(ResourceLoader::load(path("outer.dfr"), "", ResourceFormatLoader::CACHE_MODE_IGNORE).is_valid());
	EXPECT_EQ(l->outer.queue, &main_queue);
	EXPECT_EQ(DeferringLoader::calls_run.load(), 0);
	main_queue.flush();
	EXPECT_EQ(DeferringLoader::calls_run.load(), 2);
	EXPECT_EQ(DeferringLoader::ran_on.load(), Thread::get_caller_id());
}
