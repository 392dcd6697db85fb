#include "core/io/resource_loader.h"

#include "core/io/resource_saver.h"
#include "core/string/translation_server.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/binary_resource_test_common.h"
#include "tests/core/io/io_test_helpers.h"
#include "tests/core/string/translation_test_helpers.h"

#include <gtest/gtest.h>

using namespace io_test;

namespace {

class ResourceRemapTest : public ScratchTest {
protected:
	ResourceRoot *root = nullptr;
	ServerScope *server = nullptr;

	void SetUp() override {
		ScratchTest::SetUp();
		register_binary_test_classes();
		root = new ResourceRoot(dir);
		server = new ServerScope;
	}
	void TearDown() override {
		ResourceLoader::clear_translation_remaps();
		delete server;
		delete root;
		ScratchTest::TearDown();
	}

	void save_named(const char *p_file, const char *p_name) {
		Ref<DynRes> r;
		r.instantiate();
		r->set("name", p_name);
		ASSERT_EQ(ResourceSaver::save(r, String("res://") + p_file), OK);
	}
};

} // namespace

TEST_F(ResourceRemapTest, RemapFilesRedirect) {
	save_named("real.res", "real");
	write_file(path("shown.res.remap"), bytes("[remap]\n\npath=\"res://real.res\"\n"));
	EXPECT_EQ(u8(ResourceLoader::path_remap("res://shown.res")), "res://real.res");
	Ref<DynRes> r = ResourceLoader::load("res://shown.res");
	ASSERT_TRUE(r.is_valid());
	EXPECT_EQ(u8(String(r->get("name"))), "real");
	EXPECT_EQ(u8(r->get_path()), "res://shown.res");

	// Another key first, or a syntax error: no redirect.
	write_file(path("other.res.remap"), bytes("[remap]\nkind=\"x\"\npath=\"res://real.res\"\n"));
	EXPECT_EQ(u8(ResourceLoader::path_remap("res://other.res")), "res://other.res");
	ErrorCapture capture;
	write_file(path("broken.res.remap"), bytes("[remap\npath=\"res://real.res\"\n"));
	EXPECT_EQ(u8(ResourceLoader::path_remap("res://broken.res")), "res://broken.res");
	EXPECT_EQ(capture.last().error.rfind("Parse error: res://broken.res.remap:", 0), 0u) << capture.last().error;
}

TEST_F(ResourceRemapTest, TranslationRemapsPickTheBestLocale) {
	save_named("hello.res", "base");
	save_named("hello_fr.res", "fr");
	save_named("hello_fr_ca.res", "fr_CA");
	Vector<String> list;
	list.push_back("res://hello_fr.res:fr");
	list.push_back("res://hello_fr_ca.res:fr_CA");
	list.push_back("res://hello_missing.res:de");
	ResourceLoader::translation_remaps["res://hello.res"] = list;

	struct Case {
		const char *locale;
		const char *path;
	};
	const Case cases[] = {
		{ "fr_CA", "res://hello_fr_ca.res" },
		{ "fr", "res://hello_fr.res" },
		{ "ja", "res://hello.res" },
		{ "de", "res://hello.res" }, // The remap's file is missing.
	};
	for (const Case &c : cases) {
		TranslationServer::get_singleton()->set_locale(c.locale);
		ErrorCapture capture;
		bool remapped = false;
		EXPECT_EQ(u8(ResourceLoader::_path_remap("res://hello.res", &remapped)), c.path) << c.locale;
		EXPECT_TRUE(remapped) << c.locale;
	}

	TranslationServer::get_singleton()->set_locale("fr");
	Ref<DynRes> r = ResourceLoader::load("res://hello.res");
	ASSERT_TRUE(r.is_valid());
	EXPECT_EQ(u8(String(r->get("name"))), "fr");
	EXPECT_TRUE(r->is_translation_remapped());

	// A locale change reloads the remapped resources in place.
	TranslationServer::get_singleton()->set_locale("fr_CA");
	ResourceLoader::reload_translation_remaps();
	EXPECT_EQ(u8(String(r->get("name"))), "fr_CA");

	ResourceLoader::clear_translation_remaps();
	EXPECT_FALSE(r->is_translation_remapped());
	EXPECT_EQ(u8(ResourceLoader::path_remap("res://hello.res")), "res://hello.res");
}

TEST_F(ResourceRemapTest, ListingAFolderKeepsLoadableNamesOnce) {
	save_named("a.res", "a");
	write_file(path("b.res.remap"), bytes("[remap]\npath=\"res://a.res\"\n"));
	write_file(path("a.res.uid"), bytes("uid://b\n"));
	write_file(path("notes.txt"), bytes("x"));
	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(path("sub")), OK);
	const Vector<String> names = ResourceLoader::list_directory(dir);
	ASSERT_EQ(names.size(), 3);
	EXPECT_EQ(u8(names[0]), "a.res");
	EXPECT_EQ(u8(names[1]), "b.res");
	EXPECT_EQ(u8(names[2]), "sub/");
	EXPECT_TRUE(ResourceLoader::list_directory(path("none")).is_empty());
}

namespace {

// Asks for a reference override of a class while loading.
class OverrideLoader : public ResourceFormatLoader {
public:
	String override_class;
	Ref<Resource> got;
	uint64_t objects_before = 0;
	uint64_t objects_after = 0;

	bool recognize_path(const String &p_path, const String &) const override { return p_path.ends_with(".ovr"); }
	Ref<Resource> load(const String &p_path, const String &, Error *r_error, bool, float *, CacheMode) override {
		got.unref();
		objects_before = ObjectDB::get_object_count();
		got = ResourceLoader::ensure_resource_ref_override_for_outer_load("res://other_" + override_class + ".res", override_class);
		objects_after = ObjectDB::get_object_count();
		if (r_error) {
			*r_error = OK;
		}
		Ref<DynRes> r;
		r.instantiate();
		return r;
	}
};

} // namespace

TEST_F(ResourceRemapTest, ReferenceOverridesMakeOnlyResources) {
	Ref<OverrideLoader> loader;
	loader.instantiate();
	ResourceLoader::add_resource_format_loader(loader, true);
	write_file(path("a.ovr"), bytes("x"));
	write_file(path("b.ovr"), bytes("x"));

	loader->override_class = "DynRes";
	ASSERT_TRUE(ResourceLoader::load("res://a.ovr", "", ResourceFormatLoader::CACHE_MODE_IGNORE).is_valid());
	EXPECT_TRUE(loader->got.is_valid());

	ErrorCapture capture;
	loader->override_class = "RefCounted";
	ASSERT_TRUE(ResourceLoader::load("res://b.ovr", "", ResourceFormatLoader::CACHE_MODE_IGNORE).is_valid());
	EXPECT_TRUE(loader->got.is_null());
	EXPECT_EQ(loader->objects_after, loader->objects_before);
	EXPECT_EQ(capture.last().message, "Class 'RefCounted' is not a resource.");
	ResourceLoader::remove_resource_format_loader(loader);
}
