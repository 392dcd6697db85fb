#include "core/io/resource_importer.h"

#include "core/io/config_file.h"
#include "core/io/resource_uid.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/binary_resource_test_common.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

using namespace io_test;

namespace {

class FakeImporter : public ResourceImporter {
public:
	String name = "fake";
	String save_extension = "res";
	float priority = 1.0f;
	String get_importer_name() const override { return name; }
	String get_visible_name() const override { return name; }
	void get_recognized_extensions(List<String> *p_extensions) const override { p_extensions->push_back("src"); }
	String get_save_extension() const override { return save_extension; }
	String get_resource_type() const override { return "Resource"; }
	float get_priority() const override { return priority; }
	int get_import_order() const override { return 7; }
	void get_import_options(const String &, List<ImportOption> *, int) const override {}
	bool get_option_visibility(const String &, const String &, const HashMap<StringName, Variant> &) const override { return true; }
	Error import(int64_t, const String &, const String &, const HashMap<StringName, Variant> &, List<String> *, List<String> *, Variant *) override { return OK; }
};

class ResourceImporterTest : public ScratchTest {
protected:
	ResourceRoot *root = nullptr;
	Ref<FakeImporter> importer;

	void SetUp() override {
		ScratchTest::SetUp();
		register_binary_test_classes();
		root = new ResourceRoot(dir);
		importer.instantiate();
		ResourceFormatImporter::get_singleton()->add_importer(importer);
	}
	void TearDown() override {
		ResourceFormatImporter::get_singleton()->remove_importer(importer);
		importer.unref();
		ResourceUID::get_singleton()->clear();
		delete root;
		ScratchTest::TearDown();
	}

	void import_file(const char *p_source, const std::string &p_import) {
		write_file(path(p_source), bytes("source bytes"));
		write_file(String(path(p_source)) + ".import", bytes(p_import));
	}
};

} // namespace

TEST_F(ResourceImporterTest, SourcesLoadAsTheirArtefacts) {
	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(path(".vorel/imported")), OK);
	Ref<DynRes> artefact;
	artefact.instantiate();
	artefact->set("pixels", 42);
	ASSERT_EQ(ResourceSaver::save(artefact, "res://.vorel/imported/icon.src-1.res"), OK);
	import_file("icon.src",
			"[remap]\n\nimporter=\"fake\"\ntype=\"DynRes\"\nuid=\"uid://ba\"\npath=\"res://.vorel/imported/icon.src-1.res\"\ngroup_file=\"res://g.grp\"\n\n[deps]\n\nsource_file=\"res://icon.src\"\n");

	ResourceFormatImporter *rfi = ResourceFormatImporter::get_singleton();
	EXPECT_TRUE(rfi->recognize_path("res://icon.src", "AnyType"));
	EXPECT_TRUE(ResourceLoader::is_imported("res://icon.src"));
	EXPECT_TRUE(ResourceLoader::is_import_valid("res://icon.src"));
	EXPECT_EQ(u8(rfi->get_resource_type("res://icon.src")), "DynRes");
	EXPECT_EQ(rfi->get_resource_uid("res://icon.src"), 34);
	EXPECT_EQ(u8(rfi->get_import_group_file("res://icon.src")), "res://g.grp");
	EXPECT_EQ(rfi->get_import_order("res://icon.src"), 7);
	EXPECT_EQ(u8(ResourceLoader::import_remap("res://icon.src")), "res://.vorel/imported/icon.src-1.res");
	EXPECT_EQ(u8(ResourceLoader::import_remap("res://plain.res")), "res://plain.res");

	Ref<DynRes> loaded = ResourceLoader::load("res://icon.src");
	ASSERT_TRUE(loaded.is_valid());
	EXPECT_EQ(int(loaded->get("pixels")), 42);
	EXPECT_EQ(u8(loaded->get_path()), "res://icon.src");
	EXPECT_EQ(u8(loaded->get_import_path()), "res://.vorel/imported/icon.src-1.res");

	// The UID is written into the ".import" file.
	ASSERT_EQ(ResourceSaver::set_uid("res://icon.src", 1), OK);
	Ref<ConfigFile> cf;
	cf.instantiate();
	ASSERT_EQ(cf->load(path("icon.src.import")), OK);
	EXPECT_EQ(u8(String(cf->get_value("remap", "uid"))), "uid://b");
	EXPECT_EQ(rfi->get_resource_uid("res://icon.src"), 1);
}

TEST_F(ResourceImporterTest, ImportFileReading) {
	ResourceFormatImporter *rfi = ResourceFormatImporter::get_singleton();
	struct Case {
		const char *name;
		std::string text;
		const char *path; // Empty: the file does not read.
	};
	const Case cases[] = {
		{ "first path wins", "[remap]\npath=\"res://a\"\npath=\"res://b\"\ntype=\"Resource\"\n[x]\n", "res://a" },
		{ "unknown feature is skipped", "[remap]\npath.nosuchfeature=\"res://f\"\npath=\"res://p\"\ntype=\"Resource\"\n[x]\n", "res://p" },
		{ "editor variant", "[remap]\npath=\"res://t.ctex\"\ntype=\"Resource\"\nmetadata={\"has_editor_variant\": true}\n[x]\n", "res://t.editor.ctex" },
		{ "no type", "[remap]\npath=\"res://a\"\n[x]\n", "" },
		{ "no path, importer saves files", "[remap]\nimporter=\"fake\"\ntype=\"Resource\"\n[x]\n", "" },
		{ "syntax error", "[remap\npath=\"res://a\"\n", "" },
	};
	for (const Case &c : cases) {
		import_file("x.src", c.text);
		ErrorCapture capture;
		EXPECT_EQ(u8(rfi->get_internal_resource_path("res://x.src")), c.path) << c.name;
	}

	// An importer that writes no artefact needs no path.
	importer->save_extension = "";
	import_file("y.src", "[remap]\nimporter=\"fake\"\ntype=\"Resource\"\n[x]\n");
	EXPECT_EQ(u8(rfi->get_resource_type("res://y.src")), "Resource");

	import_file("z.src", "[remap]\nimporter=\"fake\"\ntype=\"Resource\"\npath=\"res://a\"\nvalid=false\n");
	EXPECT_FALSE(rfi->is_import_valid("res://z.src"));
	EXPECT_FALSE(rfi->is_import_valid("res://nothing.src"));
	List<String> paths;
	import_file("w.src", "[remap]\npath.s3tc=\"res://w.s3tc\"\npath.etc2=\"res://w.etc2\"\ntype=\"Resource\"\n[deps]\n");
	rfi->get_internal_resource_path_list("res://w.src", &paths);
	ASSERT_EQ(paths.size(), 2);
	EXPECT_EQ(u8(paths.front()->get()), "res://w.s3tc");
}

TEST_F(ResourceImporterTest, ImporterChoiceByExtensionAndPriority) {
	ResourceFormatImporter *rfi = ResourceFormatImporter::get_singleton();
	Ref<FakeImporter> second;
	second.instantiate();
	second->name = "second";
	rfi->add_importer(second);
	EXPECT_EQ(rfi->get_importer_by_file("res://a.SRC"), Ref<ResourceImporter>(importer));
	second->priority = 2.0f;
	EXPECT_EQ(rfi->get_importer_by_file("res://a.src"), Ref<ResourceImporter>(second));
	importer->priority = 0.0f;
	second->priority = 0.0f;
	EXPECT_TRUE(rfi->get_importer_by_file("res://a.src").is_null());
	EXPECT_EQ(rfi->get_importer_by_name("second"), Ref<ResourceImporter>(second));
	List<Ref<ResourceImporter>> for_file;
	rfi->get_importers_for_file("res://b.src", &for_file);
	EXPECT_EQ(for_file.size(), 2);
	rfi->remove_importer(second);
	EXPECT_EQ(u8(rfi->get_import_base_path("res://dir/icon.png")), u8("res://.vorel/imported/icon.png-" + String("res://dir/icon.png").md5_text()));
}
