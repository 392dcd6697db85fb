#include "core/extension/extension_api_dump.h"
#include "core/config/engine.h"
#include "core/extension/vlextension_special_compat_hashes.h"

#include "core/io/file_access.h"
#include "core/io/json.h"
#include "core/os/os.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string u8(const String &p_str) {
	return std::string(p_str.utf8().get_data());
}

Dictionary find_named(const Array &p_array, const String &p_name, const String &p_field = "name") {
	for (int i = 0; i < p_array.size(); i++) {
		const Dictionary d = p_array[i];
		if (String(d.get(p_field, String())) == p_name) {
			return d;
		}
	}
	return Dictionary();
}

int member_offset(const Dictionary &p_api, int p_config, const String &p_class, const String &p_member) {
	const Dictionary config = Array(p_api["builtin_class_member_offsets"])[p_config];
	const Dictionary cls = find_named(config["classes"], p_class);
	return int(find_named(cls["members"], p_member, "member")["offset"]);
}

bool has_key_anywhere(const Variant &p_value, const String &p_key) {
	if (p_value.get_type() == Variant::DICTIONARY) {
		const Dictionary d = p_value;
		if (d.has(p_key)) {
			return true;
		}
		for (const Variant &key : d.keys()) {
			if (has_key_anywhere(d[key], p_key)) {
				return true;
			}
		}
	} else if (p_value.get_type() == Variant::ARRAY) {
		const Array a = p_value;
		for (int i = 0; i < a.size(); i++) {
			if (has_key_anywhere(a[i], p_key)) {
				return true;
			}
		}
	}
	return false;
}

String write_api(const String &p_name, const Dictionary &p_api) {
	const String path = OS::get_singleton()->get_temp_path().path_join(p_name);
	Ref<FileAccess> f = FileAccess::open(path, FileAccess::WRITE);
	f->store_string(JSON::stringify(p_api, "\t", false) + "\n");
	return path;
}

} // namespace

TEST(ExtensionAPIDump, DocumentShape) {
	Engine engine;
	const Dictionary api = VLExtensionAPIDump::generate_extension_api(false);
	const Array keys = api.keys();
	ASSERT_GE(keys.size(), 9);
	EXPECT_EQ(u8(keys[0]), "header");
	EXPECT_EQ(u8(keys[1]), "builtin_class_sizes");

	const Dictionary header = api["header"];
	EXPECT_EQ(int(header["version_major"]), 4);
	EXPECT_EQ(int(header["version_minor"]), 6);
	EXPECT_EQ(u8(header["version_full_name"]), "Quib Engine v4.6.quib.1.40.custom_build");
	EXPECT_EQ(u8(header["precision"]), "single");

	const Array sizes = api["builtin_class_sizes"];
	ASSERT_EQ(sizes.size(), 4);
	const Dictionary double_64 = sizes[3];
	EXPECT_EQ(u8(double_64["build_configuration"]), "double_64");
	const Array double_sizes = double_64["sizes"];
	ASSERT_EQ(double_sizes.size(), 40);
	EXPECT_EQ(u8(Dictionary(double_sizes[39])["name"]), "Variant");
	EXPECT_EQ(int(Dictionary(double_sizes[39])["size"]), 40);
	EXPECT_EQ(int(find_named(double_sizes, "Object")["size"]), 8);

	EXPECT_EQ(member_offset(api, 0, "Vector2", "y"), 4);
	EXPECT_EQ(member_offset(api, 3, "Vector2", "y"), 8);
	EXPECT_EQ(member_offset(api, 0, "Transform3D", "origin"), 36);
	EXPECT_EQ(member_offset(api, 3, "Transform3D", "origin"), 72);
	EXPECT_EQ(member_offset(api, 3, "Color", "a"), 12);

	const Array builtins = api["builtin_classes"];
	EXPECT_TRUE(find_named(builtins, "Object").is_empty());
	const Dictionary nil = find_named(builtins, "Nil");
	ASSERT_FALSE(nil.is_empty());
	EXPECT_TRUE(nil.has("has_destructor"));
	// Unary operators carry no right-hand type.
	const Dictionary int_type = find_named(builtins, "int");
	bool unary_seen = false;
	for (const Variant &op : Array(int_type["operators"])) {
		const Dictionary o = op;
		if (String(o["name"]) == "unary-") {
			unary_seen = true;
			EXPECT_FALSE(o.has("right_type"));
		}
	}
	EXPECT_TRUE(unary_seen);

	const Dictionary object = find_named(api["classes"], "Object");
	ASSERT_FALSE(object.is_empty());
	EXPECT_EQ(u8(object["api_type"]), "core");
	const Dictionary get_class = find_named(object["methods"], "get_class");
	ASSERT_FALSE(get_class.is_empty());
	EXPECT_TRUE(get_class.has("hash"));
	EXPECT_EQ(u8(Dictionary(get_class["return_value"])["type"]), "String");

	const Array natives = api["native_structures"];
	for (int i = 1; i < natives.size(); i++) {
		EXPECT_LT(String(Dictionary(natives[i - 1])["name"]), String(Dictionary(natives[i])["name"]));
	}
	EXPECT_EQ(u8(find_named(natives, "ObjectID")["format"]), "uint64_t id = 0");

	EXPECT_FALSE(has_key_anywhere(api, "description"));
}

TEST(ExtensionAPIDump, ValidatesItsOwnDocument) {
	Engine engine;
	const Dictionary api = VLExtensionAPIDump::generate_extension_api(false);
	const String path = write_api("extension_api_same.json", api);
	ErrorCapture ec;
	EXPECT_EQ(VLExtensionAPIDump::validate_extension_json_file(path), OK);
}

TEST(ExtensionAPIDump, ReportsBreakingChanges) {
	Engine engine;
	Dictionary api = VLExtensionAPIDump::generate_extension_api(false).duplicate(true);
	// A changed hash on a method of Object and a constant that no longer exists.
	Array classes = api["classes"];
	for (int i = 0; i < classes.size(); i++) {
		Dictionary cls = classes[i];
		if (String(cls["name"]) == "Object") {
			Array methods = cls["methods"];
			Dictionary first = methods[0];
			first["hash"] = 12345;
		}
	}
	Dictionary gone;
	gone["name"] = "NO_SUCH_CONSTANT";
	gone["value"] = 1;
	gone["is_bitfield"] = false;
	Array constants = api["global_constants"];
	constants.push_back(gone);
	const String path = write_api("extension_api_changed.json", api);
	ErrorCapture ec;
	EXPECT_EQ(VLExtensionAPIDump::validate_extension_json_file(path), ERR_INVALID_DATA);
}

TEST(ExtensionAPIDump, RefusesOtherVersionsAndBadFiles) {
	Engine engine;
	Dictionary api;
	Dictionary header;
	header["version_major"] = 3;
	header["version_minor"] = 5;
	api["header"] = header;
	ErrorCapture ec;
	EXPECT_EQ(VLExtensionAPIDump::validate_extension_json_file(write_api("extension_api_v3.json", api)), ERR_INVALID_DATA);
	ASSERT_FALSE(ec.errors.empty());
	EXPECT_EQ(ec.errors.back().message, "JSON API dump is for a different engine version (3) than this one (4)");

	const String broken = OS::get_singleton()->get_temp_path().path_join("extension_api_broken.json");
	Ref<FileAccess> f = FileAccess::open(broken, FileAccess::WRITE);
	f->store_string("{\"header\": ");
	f.unref();
	EXPECT_NE(VLExtensionAPIDump::validate_extension_json_file(broken), OK);
	EXPECT_NE(VLExtensionAPIDump::validate_extension_json_file("/nonexistent_dir/api.json"), OK);
}

TEST(ExtensionAPIDump, WritesTheFile) {
	Engine engine;
	const String path = OS::get_singleton()->get_temp_path().path_join("extension_api_written.json");
	VLExtensionAPIDump::generate_extension_json_file(path, false);
	const String text = FileAccess::get_file_as_string(path);
	EXPECT_TRUE(text.begins_with("{\n\t\"header\": {"));
	EXPECT_TRUE(text.ends_with("}\n"));
	ErrorCapture ec;
	VLExtensionAPIDump::generate_extension_json_file("/nonexistent_dir/extension_api.json", false);
	ASSERT_FALSE(ec.errors.empty());
	EXPECT_EQ(ec.errors.back().message, "Cannot open file '/nonexistent_dir/extension_api.json' for writing.");
}

TEST(VLExtensionSpecialCompatHashes, LookupAndLegacyHashes) {
	VLExtensionSpecialCompatHashes::initialize();
	uint32_t current = 7;
	EXPECT_TRUE(VLExtensionSpecialCompatHashes::lookup_current_hash("AnimationPlayer", "play", 2221377757u, &current));
	EXPECT_EQ(current, 3118260607u);
	current = 7;
	EXPECT_FALSE(VLExtensionSpecialCompatHashes::lookup_current_hash("AnimationPlayer", "play", 1u, &current));
	EXPECT_FALSE(VLExtensionSpecialCompatHashes::lookup_current_hash("Object", "play", 2221377757u, &current));
	EXPECT_EQ(current, 7u);

	Array hashes;
	hashes.push_back(1);
	EXPECT_TRUE(VLExtensionSpecialCompatHashes::get_legacy_hashes("AnimationPlayer", "play", hashes, false));
	ASSERT_EQ(hashes.size(), 3);
	EXPECT_EQ(int64_t(hashes[0]), 1);
	EXPECT_EQ(int64_t(hashes[2]), 2221377757ll);

	// With validation, rows whose current hash names no bind are left out.
	Array checked;
	ErrorCapture ec;
	EXPECT_FALSE(VLExtensionSpecialCompatHashes::get_legacy_hashes("Node", "add_child", checked, true));
	EXPECT_TRUE(checked.is_empty());
	ASSERT_FALSE(ec.errors.empty());
	EXPECT_EQ(ec.errors.back().error, "Compatibility hash 3070154285 for Node::add_child() mapped to non-existent hash 3863233950 in vlextension_special_compat_hashes.");
}
