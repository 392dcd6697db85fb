#include "scene/resources/resource_format_lmres.h"

#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/missing_resource.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"
#include "core/io/resource_uid.h"
#include "core/os/os.h"
#include "scene/resources/curve.h"
#include "scene/resources/gradient.h"
#include "tests/core/io/binary_resource_test_common.h"
#include "tests/scene/resources/resource_test_common.h"

namespace {

using io_test::u8;

class LMresFormatTest : public SceneResourceTest {
protected:
	Ref<ResourceFormatLoaderLMres> loader;
	Ref<ResourceFormatSaverLMres> saver;

	void SetUp() override {
		SceneResourceTest::SetUp();
		register_binary_test_classes();
		loader.instantiate();
		saver.instantiate();
	}
	void TearDown() override {
		ResourceLoader::set_create_missing_resources_if_class_unavailable(false);
		ResourceLoader::set_abort_on_missing_resources(true);
		saver.unref();
		loader.unref();
		SceneResourceTest::TearDown();
	}

	void put(const char *p_name, const std::string &p_text) { io_test::write_file(path(p_name), io_test::bytes(p_text)); }
	std::string get(const char *p_name) { return io_test::text(io_test::read_file(path(p_name))); }
	void put_data(const char *p_data_name, const char *p_name) { io_test::write_file(path(p_name), io_test::read_file(scene_test_data(p_data_name))); }

	Ref<Resource> load(const char *p_name, Error *r_error = nullptr, ResourceFormatLoader::CacheMode p_mode = ResourceFormatLoader::CACHE_MODE_IGNORE) {
		return loader->load(String("res://") + p_name, "", r_error, false, nullptr, p_mode);
	}
	Error save(const Ref<Resource> &p_res, const char *p_name, uint32_t p_flags = 0) {
		return saver->save(p_res, String("res://") + p_name, p_flags);
	}
};

TEST_F(LMresFormatTest, GoldenGradientLoadsAndSavesTheSameBytes) {
	put_data("gradient.lmres", "g.lmres");
	Ref<Gradient> g = load("g.lmres");
	ASSERT_TRUE(g.is_valid());
	EXPECT_EQ(g->get_interpolation_mode(), Gradient::GRADIENT_INTERPOLATE_CUBIC);
	ASSERT_EQ(g->get_point_count(), 2);
	EXPECT_EQ(g->get_colors()[1], Color(0, 0.5, 1, 0.25));
	ASSERT_EQ(save(g, "out.lmres"), OK);
	EXPECT_EQ(get("out.lmres"), get("g.lmres"));
}

TEST_F(LMresFormatTest, GoldenMixedDocumentRoundTripsExactly) {
	Ref<Curve> c;
	c.instantiate();
	c->add_point(Vector2(0.5, 0.5));
	ASSERT_EQ(save(c, "curve.lmres"), OK);
	put_data("mixed.lmres", "m.lmres");
	Ref<DynRes> r = load("m.lmres");
	ASSERT_TRUE(r.is_valid());
	Ref<Curve> ext = r->get("ext");
	ASSERT_TRUE(ext.is_valid());
	EXPECT_EQ(ext->get_point_count(), 1);
	Ref<Gradient> grad = r->get("grad");
	ASSERT_TRUE(grad.is_valid());
	EXPECT_EQ(grad->get_scene_unique_id(), "Gradient_ab12c");
	const Array list = r->get("list");
	ASSERT_EQ(list.size(), 4);
	EXPECT_EQ(int64_t(list[0]), (int64_t(1) << 53) + 1);
	EXPECT_TRUE(std::signbit(double(list[1])));
	EXPECT_EQ(String(list[3]), String::utf8("café"));
	ASSERT_EQ(save(r, "m.lmres"), OK);
	EXPECT_EQ(get("m.lmres"), io_test::text(io_test::read_file(scene_test_data("mixed.lmres"))));
}

TEST_F(LMresFormatTest, DocumentErrors) {
	const struct {
		const char *text;
		Error code;
		const char *message;
	} cases[] = {
		{ "[1]", ERR_PARSE_ERROR, "LMres root must be a Dictionary." },
		{ R"({"resource":{"type":"Resource"}})", ERR_PARSE_ERROR, "Missing lmres_version." },
		{ R"({"lmres_version":2,"resource":{"type":"Resource"}})", ERR_PARSE_ERROR, "Unsupported lmres_version 2." },
		{ R"({"lmres_version":1})", ERR_PARSE_ERROR, "Missing resource section." },
		{ R"({"lmres_version":1,"ext_resources":[{"id":"1"}],"resource":{"type":"Resource"}})", ERR_PARSE_ERROR, "ext_resources entry missing id/type/path." },
		{ R"({"lmres_version":1,"sub_resources":[{"id":"1"}],"resource":{"type":"Resource"}})", ERR_PARSE_ERROR, "sub_resources entry missing id/type." },
		{ R"({"lmres_version":1,"resource":{}})", ERR_PARSE_ERROR, "resource section missing type." },
		{ R"({"lmres_version":1,"resource":{"type":"NoSuchClass"}})", ERR_FILE_CORRUPT, "Can't create resource of type 'NoSuchClass'" },
		{ R"({"lmres_version":1,"resource":{"type":"Node"}})", ERR_FILE_CORRUPT, "Resource 'Node' is not a Resource type." },
		{ R"({"lmres_version":1,"ext_resources":[{"id":"1","type":"Curve","path":"res://missing.lmres"}],"resource":{"type":"Resource","props":{"metadata/m":{"type":"ResourceRef","value":{"kind":"ext","id":"1"}}}}})", ERR_FILE_MISSING_DEPENDENCIES, "Missing ext_resource at path: res://missing.lmres" },
	};
	for (const auto &c : cases) {
		LMresLoader l;
		l.local_path = "res://x.lmres";
		l.res_path = l.local_path;
		l.cache_mode = ResourceFormatLoader::CACHE_MODE_IGNORE;
		Dictionary root;
		String text;
		int line = 0;
		Error err;
		if (!_lmres_parse_json(String::utf8(c.text), root, text, line)) {
			err = ERR_PARSE_ERROR;
		} else {
			ErrorCapture quiet;
			err = l.load_from_root(root);
			text = l.error_text;
		}
		EXPECT_EQ(err, c.code) << c.text;
		EXPECT_EQ(u8(text), c.message) << c.text;
	}
	const int nodes_before = ObjectDB::get_object_count();
	put("node.lmres", R"({"lmres_version":1,"resource":{"type":"Node"}})");
	Error err = OK;
	{
		ErrorCapture quiet;
		EXPECT_TRUE(load("node.lmres", &err).is_null());
	}
	EXPECT_EQ(err, ERR_FILE_CORRUPT);
	EXPECT_EQ(ObjectDB::get_object_count(), nodes_before);
}

TEST_F(LMresFormatTest, MinimalDocumentsAndVersionAsFloat) {
	put("min.lmres", R"({"lmres_version":1.0,"resource":{"type":"Resource"}})");
	Ref<Resource> r = load("min.lmres");
	ASSERT_TRUE(r.is_valid());
	EXPECT_EQ(r->get_class(), "Resource");
}

TEST_F(LMresFormatTest, ProbesAndExtensions) {
	List<String> exts;
	loader->get_recognized_extensions_for_type("Resource", &exts);
	EXPECT_EQ(exts.size(), 2);
	exts.clear();
	loader->get_recognized_extensions_for_type("Curve", &exts);
	ASSERT_EQ(exts.size(), 1);
	EXPECT_EQ(exts.front()->get(), "lmres");
	exts.clear();
	loader->get_recognized_extensions_for_type("", &exts);
	EXPECT_EQ(exts.front()->get(), "lmres");
	EXPECT_TRUE(loader->handles_type("Resource"));
	EXPECT_TRUE(loader->handles_type("Curve"));
	EXPECT_TRUE(loader->handles_type("Gradient"));
	EXPECT_FALSE(loader->handles_type("Node"));
	EXPECT_FALSE(loader->handles_type("Object"));

	put("a.lmscn", R"({"anything":true})");
	EXPECT_EQ(loader->get_resource_type("res://a.lmscn"), "PackedScene");
	put("b.lmres", R"({"lmres_version":1,"resource":{"script_class":"Foo","type":"Gradient","uid":"uid://d2"},"sub_resources":[{"id":"a","type":"Curve"}],"ext_resources":[{"id":"1","path":"res://x.png","type":"Texture2D"}]})");
	EXPECT_EQ(loader->get_resource_type("res://b.lmres"), "Gradient");
	EXPECT_EQ(loader->get_resource_type("res://b.txt"), "");
	EXPECT_EQ(loader->get_resource_script_class("res://b.lmres"), "Foo");
	EXPECT_EQ(loader->get_resource_uid("res://b.lmres"), ResourceUID::get_singleton()->text_to_id("uid://d2"));
	HashSet<StringName> classes;
	loader->get_classes_used("res://b.lmres", &classes);
	EXPECT_TRUE(classes.has("Gradient"));
	EXPECT_TRUE(classes.has("Curve"));
	List<String> deps;
	loader->get_dependencies("res://b.lmres", &deps, true);
	ASSERT_EQ(deps.size(), 1);
	EXPECT_EQ(deps.front()->get(), "res://x.png::Texture2D");
}

TEST_F(LMresFormatTest, SaverRefusesWrongExtensionAndLeavesNoTemporaryFile) {
	Ref<Curve> c;
	c.instantiate();
	EXPECT_EQ(save(c, "c.lmscn"), ERR_FILE_UNRECOGNIZED);
	EXPECT_FALSE(FileAccess::exists(path("c.lmscn")));
	ASSERT_EQ(save(c, "c.lmres"), OK);
	ASSERT_EQ(save(c, "c.lmres"), OK);
	Ref<DirAccess> d = DirAccess::open(dir);
	d->list_dir_begin();
	int files = 0;
	for (String f = d->get_next(); !f.is_empty(); f = d->get_next()) {
		if (!d->current_is_dir()) {
			files++;
			EXPECT_EQ(f, "c.lmres");
		}
	}
	EXPECT_EQ(files, 1);
	ErrorCapture quiet;
	EXPECT_EQ(save(c, "no/such/dir/c.lmres"), ERR_CANT_OPEN);
}

TEST_F(LMresFormatTest, ResourceGraphRoundTripWithStableIds) {
	Ref<Curve> ext;
	ext.instantiate();
	ext->add_point(Vector2(0.25, 0.5));
	ASSERT_EQ(save(ext, "ext.lmres"), OK);
	ext->set_path("res://ext.lmres");

	Ref<Gradient> shared;
	shared.instantiate();
	shared->add_point(0.5, Color(1, 0, 0));
	Ref<DynRes> child;
	child.instantiate();
	child->set("gradient", shared);
	Ref<DynRes> main;
	main.instantiate();
	main->set("child", child);
	main->set("again", shared);
	main->set("ext", ext);
	main->set("uid", int64_t(0x7FFFFFFFFFFFFFF1));
	Ref<Resource> skipped;
	skipped.instantiate();
	skipped->set_meta("_skip_save_", true);
	main->set("skipped", skipped);
	main->set_meta("lm_annotations", Vector2(1, 2));

	ASSERT_EQ(save(main, "main.lmres"), OK);
	const std::string first = get("main.lmres");
	ASSERT_EQ(save(main, "main.lmres"), OK);
	EXPECT_EQ(get("main.lmres"), first);

	Ref<DynRes> back = load("main.lmres");
	ASSERT_TRUE(back.is_valid());
	Ref<DynRes> back_child = back->get("child");
	ASSERT_TRUE(back_child.is_valid());
	Ref<Gradient> g1 = back_child->get("gradient");
	Ref<Gradient> g2 = back->get("again");
	ASSERT_TRUE(g1.is_valid());
	EXPECT_EQ(g1, g2);
	EXPECT_EQ(g1->get_point_count(), 3);
	EXPECT_EQ(int64_t(back->get("uid")), int64_t(0x7FFFFFFFFFFFFFF1));
	EXPECT_TRUE(Ref<Resource>(back->get("skipped")).is_null());
	Ref<Curve> back_ext = back->get("ext");
	ASSERT_TRUE(back_ext.is_valid());
	EXPECT_EQ(back_ext->get_path(), "res://ext.lmres");
	// Annotations travel as plain JSON: the vector comes back as its text.
	EXPECT_EQ(back->get_meta("lm_annotations").get_type(), Variant::STRING);

	// Saving what was loaded keeps every id; what is saved then is stable.
	ASSERT_EQ(save(back, "main.lmres"), OK);
	const std::string second = get("main.lmres");
	const std::string ext_id = u8(ext->get_id_for_path("res://main.lmres"));
	ASSERT_FALSE(ext_id.empty());
	EXPECT_NE(first.find("\"id\": \"" + ext_id + "\""), std::string::npos);
	EXPECT_NE(second.find("\"id\": \"" + ext_id + "\""), std::string::npos);
	back = load("main.lmres");
	ASSERT_EQ(save(back, "main.lmres"), OK);
	EXPECT_EQ(get("main.lmres"), second);
}

TEST_F(LMresFormatTest, SharedSubIdsAreMadeUnique) {
	Ref<Gradient> a;
	a.instantiate();
	a->set_scene_unique_id("same");
	Ref<Gradient> b;
	b.instantiate();
	b->set_scene_unique_id("same");
	Ref<DynRes> main;
	main.instantiate();
	main->set("a", a);
	main->set("b", b);
	ASSERT_EQ(save(main, "ids.lmres"), OK);
	EXPECT_EQ(a->get_scene_unique_id(), "same");
	EXPECT_TRUE(b->get_scene_unique_id().begins_with("Gradient_"));
}

TEST_F(LMresFormatTest, EditorPropertiesOmittedOnRequest) {
	Ref<DynRes> r;
	r.instantiate();
	r->set("__editor_state", 1);
	r->set("kept", 2);
	ASSERT_EQ(save(r, "e.lmres", ResourceSaver::FLAG_OMIT_EDITOR_PROPERTIES), OK);
	EXPECT_EQ(get("e.lmres").find("__editor_state"), std::string::npos);
	ASSERT_EQ(save(r, "f.lmres"), OK);
	EXPECT_NE(get("f.lmres").find("__editor_state"), std::string::npos);
}

TEST_F(LMresFormatTest, MissingClassesAndMissingExternalFiles) {
	ResourceLoader::set_create_missing_resources_if_class_unavailable(true);
	put("m.lmres", R"({"lmres_version":1,
		"sub_resources":[{"id":"u","type":"Unknown","props":{"k":{"type":"int","value":4}}}],
		"resource":{"type":"DynRes","props":{"thing":{"type":"ResourceRef","value":{"kind":"sub","id":"u"}}}}})");
	Ref<DynRes> r = load("m.lmres");
	ASSERT_TRUE(r.is_valid());
	const Dictionary missing = r->get_meta("_missing_resources", Dictionary());
	ASSERT_TRUE(missing.has("thing"));
	Ref<MissingResource> mr = missing["thing"];
	ASSERT_TRUE(mr.is_valid());
	EXPECT_EQ(mr->get_original_class(), "Unknown");
	EXPECT_EQ(int(mr->get("k")), 4);

	ResourceLoader::set_abort_on_missing_resources(false);
	put("e.lmres", R"({"lmres_version":1,
		"ext_resources":[{"id":"1_a","type":"Curve","path":"sub/../gone.lmres"}],
		"resource":{"type":"DynRes","props":{"c":{"type":"ResourceRef","value":{"kind":"ext","id":"1_a"}}}}})");
	ErrorCapture quiet;
	Ref<DynRes> e = load("e.lmres");
	ASSERT_TRUE(e.is_valid());
	Ref<Resource> placeholder = e->get("c");
	ASSERT_TRUE(placeholder.is_valid());
	EXPECT_EQ(String(placeholder->get_meta("__load_path__")), "res://gone.lmres");
}

TEST_F(LMresFormatTest, CacheModesAndProgress) {
	Ref<Gradient> cached;
	cached.instantiate();
	cached->set_path("res://c.lmres");
	cached->add_point(0.5, Color(1, 0, 0));
	put("c.lmres", R"({"lmres_version":1,"sub_resources":[{"id":"s","type":"Curve"},{"id":"t","type":"Curve"}],"resource":{"type":"Gradient","props":{"interpolation_mode":{"type":"int","value":1}}}})");

	float progress = 0;
	Error err = FAILED;
	Ref<Resource> same = loader->load("res://c.lmres", "", &err, false, &progress, ResourceFormatLoader::CACHE_MODE_REPLACE);
	EXPECT_EQ(err, OK);
	EXPECT_EQ(same, Ref<Resource>(cached));
	// Refilled with the file's properties.
	EXPECT_EQ(cached->get_interpolation_mode(), Gradient::GRADIENT_INTERPOLATE_CONSTANT);
	EXPECT_FLOAT_EQ(progress, 1.0f);

	Ref<Resource> fresh = loader->load("res://c.lmres", "", &err, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE);
	EXPECT_NE(fresh, Ref<Resource>(cached));
	cached->set_path("");
}

TEST_F(LMresFormatTest, RenameDependenciesAndSetUid) {
	const std::string text = R"({"lmres_version":1,"ext_resources":[{"id":"1","type":"Curve","path":"res://a.lmres","uid":"uid://b"}],"resource":{"type":"Resource"}})";
	put("d.lmres", text);
	HashMap<String, String> none;
	none["res://zzz.lmres"] = "res://y.lmres";
	EXPECT_EQ(loader->rename_dependencies("res://d.lmres", none), OK);
	EXPECT_EQ(get("d.lmres"), text);
	HashMap<String, String> map;
	map["res://a.lmres"] = "res://moved/a.lmres";
	EXPECT_EQ(loader->rename_dependencies("res://d.lmres", map), OK);
	EXPECT_FALSE(FileAccess::exists(path("d.lmres.depren")));
	List<String> deps;
	loader->get_dependencies("res://d.lmres", &deps);
	EXPECT_EQ(deps.front()->get(), "res://moved/a.lmres");
	EXPECT_NE(get("d.lmres").find("\"uid\": \"uid://b\""), std::string::npos);

	EXPECT_EQ(saver->set_uid("res://d.lmres", 12345), OK);
	EXPECT_EQ(loader->get_resource_uid("res://d.lmres"), 12345);
	EXPECT_FALSE(FileAccess::exists(path("d.lmres.uidren")));
	EXPECT_EQ(saver->set_uid("res://d.txt", 1), ERR_FILE_UNRECOGNIZED);
}

// The test root's mapping, with user:// mapped to the user data folder as the
// project settings do.
String (*resource_root_globalize)(const String &) = nullptr;
String globalize_with_user_data(const String &p_path) {
	if (p_path.begins_with("user://")) {
		return ProjectPaths::replace_root(p_path, "user://", OS::get_singleton()->get_user_data_dir());
	}
	return resource_root_globalize(p_path);
}

TEST_F(LMresFormatTest, UserDataFilesReadBackTheirReferences) {
	resource_root_globalize = ProjectPaths::globalize_path_func;
	ProjectPaths::globalize_path_func = globalize_with_user_data;
	// A user data folder of the test's own.
	const char *old_home = getenv("XDG_DATA_HOME");
	const bool had_home = old_home != nullptr;
	const std::string saved_home = had_home ? old_home : "";
	setenv("XDG_DATA_HOME", u8(dir.path_join("data")).c_str(), 1);
	// The body runs apart so that a failed assertion still restores the variable.
	[&]() {
		ASSERT_EQ(DirAccess::make_dir_recursive_absolute(OS::get_singleton()->get_user_data_dir()), OK);

		{
			Ref<Curve> ext;
			ext.instantiate();
			ext->add_point(Vector2(0.25, 0.5));
			ASSERT_EQ(saver->save(ext, "user://ext.lmres"), OK);
			ext->set_path("user://ext.lmres");
			Ref<DynRes> main;
			main.instantiate();
			main->set("ext", ext);
			ASSERT_EQ(saver->save(main, "user://main.lmres"), OK);
		}
		Error err = FAILED;
		Ref<DynRes> back = loader->load("user://main.lmres", "", &err, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE);
		EXPECT_EQ(err, OK);
		ASSERT_TRUE(back.is_valid());
		Ref<Curve> back_ext = back->get("ext");
		ASSERT_TRUE(back_ext.is_valid());
		EXPECT_EQ(back_ext->get_path(), "user://ext.lmres");
		EXPECT_EQ(back_ext->get_point_count(), 1);
		back_ext.unref();
		back.unref();

		// Paths that leave the roots stay refused.
		const char *outside[] = { "user://../x.lmres", "user://a/../../x.lmres", "user://..\\\\x.lmres", "res://../x.lmres", "/tmp/x.lmres", "file:///tmp/x.lmres" };
		for (const char *path : outside) {
			const std::string text = std::string(R"({"lmres_version":1,"ext_resources":[{"id":"1","type":"Resource","path":")") + path + R"("}],"resource":{"type":"Resource"}})";
			FileAccess::open("user://out.lmres", FileAccess::WRITE)->store_string(String::utf8(text.c_str()));
			ErrorCapture capture;
			EXPECT_TRUE(loader->load("user://out.lmres", "", &err, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE).is_null()) << path;
			EXPECT_EQ(err, ERR_FILE_CORRUPT) << path;
			bool refused = false;
			for (const CapturedError &e : capture.errors) {
				refused = refused || e.error.find("outside the project") != std::string::npos || e.message.find("outside the project") != std::string::npos;
			}
			EXPECT_TRUE(refused) << path;
		}
	}();

	ProjectPaths::globalize_path_func = resource_root_globalize;
	if (had_home) {
		setenv("XDG_DATA_HOME", saved_home.c_str(), 1);
	} else {
		unsetenv("XDG_DATA_HOME");
	}
}

TEST_F(LMresFormatTest, DamagedFilesFailCleanly) {
	const char *damaged[] = {
		R"({"lmres_version":1,"resource":{"type":"Curve2D","props":{"bake_interval":{"type":"Vector2","value":[]}}}})",
		R"({"lmres_version":1,"resource":{"type":"DynRes","props":{"x":{"type":"Array","value":[{"type":"Projection","value":[[1],[2]]}]}}}})",
		R"({"lmres_version":1,"resource":{"type":"DynRes","props":{"x":{"type":"ResourceRef","value":{"kind":"path","path":"/etc/passwd"}}}}})",
		R"({"lmres_version":1,"ext_resources":[{"id":"1","type":"Resource","path":"/etc/hosts"}],"resource":{"type":"Resource"}})",
		R"({"lmres_version":1,"ext_resources":[{"id":"1","type":"Resource","path":"../../../etc/hosts"}],"resource":{"type":"Resource"}})",
		R"({"lmres_version":1,"ext_resources":[{"id":"1","type":"Resource","path":"user://../x.lmres"}],"resource":{"type":"Resource"}})",
	};
	int i = 0;
	for (const char *text : damaged) {
		const std::string name = "bad" + std::to_string(i++) + ".lmres";
		put(name.c_str(), text);
		Error err = OK;
		ErrorCapture quiet;
		EXPECT_TRUE(load(name.c_str(), &err).is_null());
		EXPECT_EQ(err, ERR_FILE_CORRUPT) << text;
	}
}

} // namespace
