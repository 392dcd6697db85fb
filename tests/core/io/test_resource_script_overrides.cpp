#include "core/io/resource.h"
#include "core/io/resource_importer.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"

#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "core/string/string_name.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/fake_script_instance.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::string u8s(const String &p_s) {
	return std::string(p_s.utf8().get_data());
}

// A script instance that answers the methods given to it.
class AnsweringInstance : public StubScriptInstance {
public:
	std::map<std::string, Variant> answers;
	std::map<std::string, std::vector<Variant>> args;

	bool has_method(const StringName &p_method) const override { return answers.count(u8s(p_method)) > 0; }
	Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override {
		const std::string name = u8s(p_method);
		auto it = answers.find(name);
		if (it == answers.end()) {
			r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
			return Variant();
		}
		std::vector<Variant> &seen = args[name];
		seen.clear();
		for (int i = 0; i < p_argcount; i++) {
			seen.push_back(*p_args[i]);
		}
		r_error.error = Callable::CallError::CALL_OK;
		return it->second;
	}
};

PackedStringArray strings(std::initializer_list<const char *> p_items) {
	PackedStringArray ret;
	for (const char *s : p_items) {
		ret.push_back(s);
	}
	return ret;
}

class ResourceScriptOverrideTest : public ::testing::Test {
protected:
	void SetUp() override {
		register_test_classes<Resource, ResourceFormatLoader, ResourceFormatSaver>();
		ClassDB::register_abstract_class<ResourceImporter>();
	}

	template <typename T>
	static AnsweringInstance *attach(const Ref<T> &p_object) {
		AnsweringInstance *si = memnew(AnsweringInstance);
		p_object->set_script_instance(si);
		return si;
	}

	static std::set<std::string> virtual_names(const char *p_class) {
		List<MethodInfo> methods;
		ClassDB::get_virtual_methods(p_class, &methods, true);
		std::set<std::string> names;
		for (const MethodInfo &m : methods) {
			names.insert(u8s(m.name));
		}
		return names;
	}
};

TEST_F(ResourceScriptOverrideTest, OverridableMethodsAreDeclared) {
	const std::set<std::string> loader = { "_get_recognized_extensions", "_recognize_path", "_handles_type", "_get_resource_type",
		"_get_resource_script_class", "_get_resource_uid", "_get_dependencies", "_rename_dependencies", "_exists",
		"_get_classes_used", "_load" };
	EXPECT_EQ(virtual_names("ResourceFormatLoader"), loader);
	const std::set<std::string> saver = { "_save", "_set_uid", "_recognize", "_get_recognized_extensions", "_recognize_path" };
	EXPECT_EQ(virtual_names("ResourceFormatSaver"), saver);
	const std::set<std::string> resource = { "_setup_local_to_scene", "_get_rid", "_reset_state", "_set_path_cache" };
	EXPECT_EQ(virtual_names("Resource"), resource);
	EXPECT_EQ(virtual_names("ResourceImporter"), std::set<std::string>{ "_get_build_dependencies" });
}

TEST_F(ResourceScriptOverrideTest, ScriptLoaderAnswersTheQueries) {
	Ref<ResourceFormatLoader> loader = memnew(ResourceFormatLoader);
	AnsweringInstance *si = attach(loader);
	si->answers["_get_recognized_extensions"] = strings({ "tres", "res" });
	si->answers["_handles_type"] = true;
	si->answers["_get_resource_type"] = "Thing";
	si->answers["_get_resource_script_class"] = "MyThing";
	si->answers["_get_dependencies"] = strings({ "res://dep.tres" });
	si->answers["_get_classes_used"] = strings({ "A", "B" });
	si->answers["_exists"] = false;

	List<String> exts;
	loader->get_recognized_extensions(&exts);
	ASSERT_EQ(exts.size(), 2);
	// The default path test uses the script's extensions.
	EXPECT_TRUE(loader->recognize_path("res://a.TRES"));
	EXPECT_FALSE(loader->recognize_path("res://a.png"));
	EXPECT_TRUE(loader->handles_type("Thing"));
	ASSERT_EQ(si->args["_handles_type"].size(), 1u);
	EXPECT_EQ(si->args["_handles_type"][0].get_type(), Variant::STRING_NAME);
	EXPECT_EQ(loader->get_resource_type("res://a.tres"), "Thing");
	EXPECT_EQ(loader->get_resource_script_class("res://a.tres"), "MyThing");
	List<String> deps;
	loader->get_dependencies("res://a.tres", &deps, true);
	ASSERT_EQ(deps.size(), 1);
	EXPECT_EQ(si->args["_get_dependencies"][1], Variant(true));
	HashSet<StringName> classes;
	loader->get_classes_used("res://a.tres", &classes);
	EXPECT_EQ(classes.size(), 2u);
	EXPECT_TRUE(classes.has("B"));
	EXPECT_FALSE(loader->exists("/"));

	// A path test of its own replaces the extension test.
	si->answers["_recognize_path"] = false;
	EXPECT_FALSE(loader->recognize_path("res://a.tres"));
	EXPECT_EQ(si->args["_recognize_path"][1].get_type(), Variant::STRING_NAME);

	// No custom UIDs until the script answers for them.
	EXPECT_FALSE(loader->has_custom_uid_support());
	si->answers["_get_resource_uid"] = 77;
	EXPECT_TRUE(loader->has_custom_uid_support());
	EXPECT_EQ(loader->get_resource_uid("res://a.tres"), 77);

	// Renames go over as a dictionary.
	si->answers["_rename_dependencies"] = int(ERR_FILE_CANT_WRITE);
	HashMap<String, String> renames;
	renames["res://old.tres"] = "res://new.tres";
	EXPECT_EQ(loader->rename_dependencies("res://a.tres", renames), ERR_FILE_CANT_WRITE);
	const Dictionary sent = si->args["_rename_dependencies"][1];
	EXPECT_EQ(sent["res://old.tres"], Variant("res://new.tres"));
}

TEST_F(ResourceScriptOverrideTest, ScriptLoadResults) {
	Ref<ResourceFormatLoader> loader = memnew(ResourceFormatLoader);
	AnsweringInstance *si = attach(loader);

	// A resource.
	Ref<Resource> made = memnew(Resource);
	si->answers["_load"] = made;
	Error err = FAILED;
	EXPECT_EQ(loader->load("res://a.tres", "res://orig.tres", &err, true, nullptr, ResourceFormatLoader::CACHE_MODE_REPLACE), made);
	EXPECT_EQ(err, OK);
	const std::vector<Variant> &a = si->args["_load"];
	ASSERT_EQ(a.size(), 4u);
	EXPECT_EQ(a[1], Variant("res://orig.tres"));
	EXPECT_EQ(a[2], Variant(true));
	EXPECT_EQ(a[3], Variant(2));

	// An integer is an error code.
	si->answers["_load"] = int(ERR_FILE_CORRUPT);
	EXPECT_TRUE(loader->load("res://a.tres", "", &err).is_null());
	EXPECT_EQ(err, ERR_FILE_CORRUPT);

	// Anything else that is no resource gives nothing, and OK.
	si->answers["_load"] = "text";
	err = FAILED;
	EXPECT_TRUE(loader->load("res://a.tres", "", &err).is_null());
	EXPECT_EQ(err, OK);
}

TEST_F(ResourceScriptOverrideTest, ScriptSaver) {
	Ref<ResourceFormatSaver> saver = memnew(ResourceFormatSaver);
	AnsweringInstance *si = attach(saver);
	Ref<Resource> res = memnew(Resource);

	EXPECT_EQ(saver->save(res, "res://a.tres", 0), ERR_METHOD_NOT_FOUND);
	si->answers["_get_recognized_extensions"] = strings({ "tres" });
	EXPECT_TRUE(saver->recognize_path(res, "res://a.TRES"));
	si->answers["_get_recognized_extensions"] = strings({ ".tres" });
	EXPECT_FALSE(saver->recognize_path(res, "res://a.tres"));

	si->answers["_recognize"] = true;
	si->answers["_save"] = int(OK);
	si->answers["_set_uid"] = int(ERR_BUSY);
	si->answers["_get_recognized_extensions"] = strings({ "tres" });
	EXPECT_TRUE(saver->recognize(res));
	EXPECT_EQ(saver->set_uid("res://a.tres", 5), ERR_BUSY);
	EXPECT_EQ(si->args["_set_uid"][1], Variant(5));

	ResourceSaver::add_resource_format_saver(saver);
	EXPECT_EQ(ResourceSaver::save(res, "res://saved.tres", ResourceSaver::FLAG_COMPRESS), OK);
	ResourceSaver::remove_resource_format_saver(saver);
	ASSERT_EQ(si->args["_save"].size(), 3u);
	EXPECT_EQ(si->args["_save"][1], Variant("res://saved.tres"));
	EXPECT_EQ(si->args["_save"][2], Variant(32));
}

TEST_F(ResourceScriptOverrideTest, ResourceHooks) {
	Ref<Resource> res = memnew(Resource);
	AnsweringInstance *si = attach(res);
	si->answers["_reset_state"] = Variant();
	si->answers["_set_path_cache"] = Variant();
	si->answers["_setup_local_to_scene"] = Variant();
	si->answers["_get_rid"] = RID::from_uint64(99);

	res->reset_state();
	EXPECT_EQ(si->args.count("_reset_state"), 1u);
	res->set_path_cache("res://cached.tres");
	EXPECT_EQ(res->get_path(), "res://cached.tres");
	ASSERT_EQ(si->args["_set_path_cache"].size(), 1u);
	EXPECT_EQ(si->args["_set_path_cache"][0], Variant("res://cached.tres"));
	res->setup_local_to_scene();
	EXPECT_EQ(si->args.count("_setup_local_to_scene"), 1u);
	EXPECT_EQ(res->get_rid().get_id(), 99u);

	Ref<Resource> plain = memnew(Resource);
	EXPECT_FALSE(plain->get_rid().is_valid());
}

class DepImporter : public ResourceImporter {
public:
	String get_importer_name() const override { return "dep"; }
	String get_visible_name() const override { return "Dep"; }
	void get_recognized_extensions(List<String> *) const override {}
	String get_save_extension() const override { return "res"; }
	String get_resource_type() const override { return "Resource"; }
	void get_import_options(const String &, List<ImportOption> *, int) const override {}
	bool get_option_visibility(const String &, const String &, const HashMap<StringName, Variant> &) const override { return true; }
	Error import(int64_t, const String &, const String &, const HashMap<StringName, Variant> &, List<String> *, List<String> *, Variant *) override { return OK; }
};

TEST_F(ResourceScriptOverrideTest, ImporterBuildDependencies) {
	Ref<DepImporter> importer = memnew(DepImporter);
	HashSet<String> deps;
	importer->get_build_dependencies("res://a.src", &deps);
	EXPECT_TRUE(deps.is_empty());

	AnsweringInstance *si = attach(importer);
	si->answers["_get_build_dependencies"] = strings({ "res://x.png", "res://y.png", "res://x.png" });
	importer->get_build_dependencies("res://a.src", &deps);
	EXPECT_EQ(deps.size(), 2u);
	EXPECT_TRUE(deps.has("res://y.png"));
	EXPECT_EQ(si->args["_get_build_dependencies"][0], Variant("res://a.src"));
}

} // namespace
