#include "core/io/json.h"

#include "core/config/engine.h"
#include "core/io/file_access.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"
#include "core/object/class_db.h"
#include "core/object/method_bind.h"
#include "core/string/string_name.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"
#include "tests/core/object/object_test_common.h"
#include "tests/core/object/script_test_common.h"

#include <gtest/gtest.h>

using namespace io_test;

namespace {

// Gives a MockScript for every ".vs" path that exists.
class MockScriptLoader : public ResourceFormatLoader {
public:
	Ref<Resource> load(const String &p_path, const String &, Error *r_error, bool, float *, CacheMode) override {
		if (r_error) {
			*r_error = OK;
		}
		Ref<MockScript> script;
		script.instantiate();
		return script;
	}
	void get_recognized_extensions(List<String> *p_extensions) const override { p_extensions->push_back("vs"); }
	bool handles_type(const String &p_type) const override { return p_type == "Script"; }
};

class JSONResourceTest : public ScratchTest {
protected:
	Ref<ResourceFormatLoaderJSON> loader;
	Ref<ResourceFormatSaverJSON> saver;

	void SetUp() override {
		ScratchTest::SetUp();
		register_test_classes<Resource, JSON, ResourceFormatLoader, ResourceFormatSaver, ResourceFormatLoaderJSON, ResourceFormatSaverJSON>();
		loader.instantiate();
		saver.instantiate();
		ResourceLoader::add_resource_format_loader(loader);
		ResourceSaver::add_resource_format_saver(saver);
	}
	void TearDown() override {
		ResourceLoader::remove_resource_format_loader(loader);
		ResourceSaver::remove_resource_format_saver(saver);
		ScratchTest::TearDown();
	}

	void write(const String &p_path, const String &p_text) {
		Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
		f->store_string(p_text);
	}
};

TEST_F(JSONResourceTest, NewObjectAndParseState) {
	Ref<JSON> json;
	json.instantiate();
	EXPECT_EQ(json->get_data().get_type(), Variant::NIL);
	EXPECT_EQ(json->get_parsed_text(), "");
	EXPECT_EQ(json->get_error_message(), "");
	EXPECT_EQ(json->get_error_line(), 0);

	const String good = "{\"a\": [1, 2]}";
	EXPECT_EQ(json->parse(good, true), OK);
	EXPECT_EQ(json->get_parsed_text(), good);
	json->set_data(5);
	EXPECT_EQ(json->get_parsed_text(), "");
	EXPECT_EQ(json->get_data(), Variant(5));

	// A failed parse records the line and keeps the text when asked.
	const String bad = "{\n\"a\": [1,\n}";
	EXPECT_EQ(json->parse(bad, true), ERR_PARSE_ERROR);
	EXPECT_EQ(json->get_parsed_text(), bad);
	EXPECT_EQ(json->get_error_line(), 2); // Lines count from 0.
	EXPECT_FALSE(json->get_error_message().is_empty());
	EXPECT_EQ(json->parse("[]"), OK);
	EXPECT_EQ(json->get_error_line(), 0);
}

TEST_F(JSONResourceTest, ScriptInterface) {
	struct Bound {
		const char *name;
		int args;
		bool is_static;
	};
	const Bound bound[] = {
		{ "stringify", 4, true },
		{ "parse_string", 1, true },
		{ "parse", 2, false },
		{ "get_data", 0, false },
		{ "set_data", 1, false },
		{ "get_parsed_text", 0, false },
		{ "get_error_line", 0, false },
		{ "get_error_message", 0, false },
		{ "from_native", 2, true },
		{ "to_native", 2, true },
	};
	for (const Bound &b : bound) {
		MethodBind *mb = ClassDB::get_method("JSON", b.name);
		ASSERT_NE(mb, nullptr) << b.name;
		EXPECT_EQ(mb->get_argument_count(), b.args) << b.name;
		EXPECT_EQ(mb->is_static(), b.is_static) << b.name;
	}

	// stringify with only a value: compact, keys sorted.
	Dictionary d;
	d["b"] = 1;
	d["a"] = 2;
	MethodBind *mb = ClassDB::get_method("JSON", "stringify");
	const Variant arg = d;
	const Variant *args[] = { &arg };
	Callable::CallError err;
	const Variant text = mb->call(nullptr, args, 1, err);
	EXPECT_EQ(err.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(String(text), "{\"a\":2,\"b\":1}");

	// The data property, stored and shown, of any type.
	List<PropertyInfo> props;
	ClassDB::get_property_list("JSON", &props, true);
	bool found = false;
	for (const PropertyInfo &p : props) {
		if (p.name == "data") {
			found = true;
			EXPECT_EQ(p.type, Variant::NIL);
			EXPECT_EQ(p.usage, uint32_t(PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_EDITOR | PROPERTY_USAGE_NIL_IS_VARIANT));
		}
	}
	EXPECT_TRUE(found);
}

TEST_F(JSONResourceTest, TypeQueries) {
	List<String> exts;
	loader->get_recognized_extensions(&exts);
	ASSERT_EQ(exts.size(), 1);
	EXPECT_EQ(exts.front()->get(), "json");
	EXPECT_TRUE(loader->handles_type("JSON"));
	EXPECT_FALSE(loader->handles_type("json"));
	EXPECT_FALSE(loader->handles_type("Resource"));
	EXPECT_EQ(loader->get_resource_type("res://a.json"), "JSON");
	EXPECT_EQ(loader->get_resource_type("res://a.JSON"), "JSON");
	EXPECT_EQ(loader->get_resource_type("res://a.txt"), "");
	EXPECT_EQ(loader->get_resource_uid("res://a.json"), -1);
	EXPECT_TRUE(loader->has_custom_uid_support());
	EXPECT_EQ(ResourceLoader::get_resource_type(path("x.Json")), "JSON");
	EXPECT_FALSE(ResourceLoader::should_create_uid_file(path("x.json")));

	Ref<JSON> json;
	json.instantiate();
	Ref<Resource> other;
	other.instantiate();
	EXPECT_TRUE(saver->recognize(json));
	EXPECT_FALSE(saver->recognize(other));
	List<String> save_exts;
	saver->get_recognized_extensions(other, &save_exts);
	EXPECT_TRUE(save_exts.is_empty());
	saver->get_recognized_extensions(json, &save_exts);
	ASSERT_EQ(save_exts.size(), 1);
	EXPECT_EQ(save_exts.front()->get(), "json");
}

TEST_F(JSONResourceTest, LoadAndSaveThroughTheRegistries) {
	const String file = path("data.json");
	write(file, "{\"name\": \"x\", \"list\": [1, 2.5]}");

	Error err = FAILED;
	Ref<JSON> json = ResourceLoader::load(file, "", ResourceFormatLoader::CACHE_MODE_IGNORE, &err);
	ASSERT_TRUE(json.is_valid());
	EXPECT_EQ(err, OK);
	const Dictionary d = json->get_data();
	EXPECT_EQ(d["name"], Variant("x"));
	// Outside the editor no text is kept, so saving writes the data.
	EXPECT_EQ(json->get_parsed_text(), "");

	Dictionary out;
	out["z"] = 1;
	out["a"] = 0.1;
	Array list;
	list.push_back(true);
	out["list"] = list;
	json->set_data(out);
	const String saved = path("saved.json");
	EXPECT_EQ(ResourceSaver::save(json, saved), OK);
	EXPECT_EQ(FileAccess::get_file_as_string(saved), "{\n\t\"z\": 1,\n\t\"a\": 0.1,\n\t\"list\": [\n\t\ttrue\n\t]\n}");

	// Missing file: not found, without a report from the JSON loader.
	ErrorCapture capture;
	EXPECT_TRUE(loader->load(path("none.json"), "", &err).is_null());
	EXPECT_EQ(err, ERR_FILE_NOT_FOUND);
	EXPECT_TRUE(capture.empty());
}

TEST_F(JSONResourceTest, DamagedFileFailsAtRunTime) {
	const String file = path("bad.json");
	write(file, "{\n\"a\": 1,,\n}");
	ErrorCapture capture;
	Error err = OK;
	EXPECT_TRUE(loader->load(file, "", &err).is_null());
	EXPECT_EQ(err, ERR_PARSE_ERROR);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().type, ERR_HANDLER_ERROR);
	Ref<JSON> probe;
	probe.instantiate();
	probe->parse("{\n\"a\": 1,,\n}");
	EXPECT_EQ(capture.last().error, u8("Error parsing JSON file at '" + file + "', on line " + itos(probe->get_error_line()) + ": " + probe->get_error_message()));
}

TEST_F(JSONResourceTest, DamagedFileLoadsInTheEditorAndSavesBackUnchanged) {
	Engine engine;
	Engine::get_singleton()->set_editor_hint(true);
	const String file = path("bad.json");
	const String text = "{ \"a\": [1,\n  2,, ] }";
	write(file, text);

	ErrorCapture capture;
	Error err = FAILED;
	Ref<JSON> json = loader->load(file, "", &err);
	Engine::get_singleton()->set_editor_hint(false);
	ASSERT_TRUE(json.is_valid());
	EXPECT_EQ(err, OK);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().type, ERR_HANDLER_WARNING);
	EXPECT_EQ(json->get_parsed_text(), text);

	const String copy = path("copy.json");
	EXPECT_EQ(saver->save(json, copy, 0), OK);
	EXPECT_EQ(FileAccess::get_file_as_string(copy), text);

	// Replacing the data forgets the text.
	json->set_data(Array());
	EXPECT_EQ(saver->save(json, copy, 0), OK);
	EXPECT_EQ(FileAccess::get_file_as_string(copy), "[]");
}

TEST_F(JSONResourceTest, SaverFailures) {
	Ref<Resource> other;
	other.instantiate();
	ErrorCapture capture;
	EXPECT_EQ(saver->save(other, path("x.json"), 0), ERR_INVALID_PARAMETER);
	EXPECT_EQ(capture.count(), 1u);

	capture.clear();
	Ref<JSON> json;
	json.instantiate();
	const String target = path("no_such_dir/x.json");
	const Error err = saver->save(json, target, 0);
	EXPECT_NE(err, OK);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message, u8(vformat("Cannot save json '%s'.", target)));
}

TEST_F(JSONResourceTest, ContainerTypeFromDictionary) {
	auto typed_array = [](const char *p_elem) {
		Dictionary d;
		d["type"] = "Array";
		if (p_elem) {
			d["elem_type"] = p_elem;
		}
		d["args"] = Array();
		return d;
	};

	Array ints = JSON::to_native(typed_array("int"));
	EXPECT_EQ(ints.get_typed_builtin(), uint32_t(Variant::INT));
	Array untyped = JSON::to_native(typed_array(nullptr));
	EXPECT_FALSE(untyped.is_typed());

	Array objects = JSON::to_native(typed_array("Object"), true);
	EXPECT_EQ(objects.get_typed_builtin(), uint32_t(Variant::OBJECT));
	EXPECT_EQ(objects.get_typed_class_name(), StringName("Object"));
	Array refs = JSON::to_native(typed_array("RefCounted"), true);
	EXPECT_EQ(refs.get_typed_class_name(), StringName("RefCounted"));

	{
		ErrorCapture capture;
		EXPECT_EQ(JSON::to_native(typed_array("RefCounted"), false).get_type(), Variant::NIL);
		EXPECT_TRUE(capture.has_error("Condition \"!p_allow_objects\" is true. Returning: false"));
	}
	{
		ErrorCapture capture;
		EXPECT_EQ(JSON::to_native(typed_array("Nothing"), true).get_type(), Variant::NIL);
		bool found = false;
		for (const CapturedError &e : capture.errors) {
			found = found || e.message == "Invalid type \"Nothing\".";
		}
		EXPECT_TRUE(found);
	}
}

TEST_F(JSONResourceTest, ContainerTypeFromScriptPath) {
	ResourceRoot root(dir);
	Ref<MockScriptLoader> script_loader = memnew(MockScriptLoader);
	ResourceLoader::add_resource_format_loader(script_loader);
	write(path("s.vs"), "script");

	Dictionary d;
	d["type"] = "Array";
	d["elem_type"] = "res://s.vs";
	d["args"] = Array();
	Array typed = JSON::to_native(d, true);
	EXPECT_EQ(typed.get_typed_builtin(), uint32_t(Variant::OBJECT));
	EXPECT_EQ(typed.get_typed_class_name(), StringName("Object"));
	EXPECT_TRUE(Ref<Script>(typed.get_typed_script()).is_valid());

	{
		ErrorCapture capture;
		d["elem_type"] = "res://missing.vs";
		EXPECT_EQ(JSON::to_native(d, true).get_type(), Variant::NIL);
		bool found = false;
		for (const CapturedError &e : capture.errors) {
			found = found || e.message == "Invalid script path \"res://missing.vs\".";
		}
		EXPECT_TRUE(found);
	}
	{
		ErrorCapture capture;
		d["elem_type"] = "res://s.vs";
		EXPECT_EQ(JSON::to_native(d, false).get_type(), Variant::NIL);
		EXPECT_FALSE(capture.empty());
	}
	ResourceLoader::remove_resource_format_loader(script_loader);
}

} // namespace
