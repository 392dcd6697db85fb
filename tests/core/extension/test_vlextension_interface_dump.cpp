#include "core/extension/vlextension_editor_plugins.h"
#include "core/extension/vlextension_interface_dump.h"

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

String document_text() {
	const Vector<uint8_t> bytes = VLExtensionInterfaceDump::load_vlextension_interface_file();
	return String::utf8((const char *)bytes.ptr(), bytes.size());
}

} // namespace

TEST(VLExtensionInterfaceDump, DocumentShape) {
	const String text = document_text();
	ASSERT_TRUE(text.ends_with("\n"));
	EXPECT_TRUE(text.begins_with("{\n    \"_copyright\": [\n        \"/****"));

	const Dictionary doc = JSON::parse_string(text);
	const Array keys = doc.keys();
	ASSERT_EQ(keys.size(), 5);
	EXPECT_EQ(u8(keys[0]), "_copyright");
	EXPECT_EQ(u8(keys[1]), "$schema");
	EXPECT_EQ(u8(keys[4]), "interface");
	EXPECT_EQ(int(doc["format_version"]), 1);

	const Array copyright = doc["_copyright"];
	ASSERT_EQ(copyright.size(), 27);
	for (int i = 0; i < copyright.size(); i++) {
		EXPECT_EQ(String(copyright[i]).length(), 76) << i;
	}

	const Array types = doc["types"];
	ASSERT_GE(types.size(), 2);
	EXPECT_EQ(u8(Dictionary(types[0])["name"]), "VLExtensionVariantType");
	EXPECT_EQ(u8(Dictionary(types[1])["name"]), "VLExtensionVariantOperator");
	int enum_values = 0;
	for (int i = 0; i < types.size(); i++) {
		const Dictionary t = types[i];
		if (String(t["kind"]) == "enum") {
			enum_values += Array(t["values"]).size();
		}
		if (String(t["name"]) == "VLExtensionClassMethodFlags") {
			EXPECT_TRUE(bool(t["is_bitfield"]));
		}
		if (String(t["name"]) == "VLExtensionConstStringPtr") {
			EXPECT_EQ(u8(t["parent"]), "VLExtensionStringPtr");
			EXPECT_TRUE(bool(t["is_const"]));
		}
	}
	EXPECT_EQ(enum_values, 100);

	const Array functions = doc["interface"];
	ASSERT_GE(functions.size(), 2);
	const Dictionary first = functions[0];
	EXPECT_EQ(u8(first["name"]), "get_vorel_version");
	EXPECT_EQ(u8(first["since"]), "4.1");
	EXPECT_EQ(u8(Dictionary(first["deprecated"])["replace_with"]), "get_vorel_version2");
	const Array args = first["arguments"];
	ASSERT_EQ(args.size(), 1);
	EXPECT_EQ(u8(Dictionary(args[0])["type"]), "VLExtensionVorelVersion*");
	EXPECT_EQ(u8(Array(Dictionary(args[0])["description"])[0]), "A pointer to the structure to write the version information into.");
	EXPECT_EQ(u8(Dictionary(functions[1])["name"]), "get_vorel_version2");
	EXPECT_EQ(u8(Dictionary(functions[1])["since"]), "4.5");
}

TEST(VLExtensionInterfaceDump, WritesTheDocument) {
	const String path = OS::get_singleton()->get_temp_path().path_join("vlextension_interface_test.json");
	VLExtensionInterfaceDump::generate_vlextension_interface_file(path);
	VLExtensionInterfaceDump::generate_vlextension_interface_file(path);
	EXPECT_EQ(FileAccess::get_file_as_bytes(path), VLExtensionInterfaceDump::load_vlextension_interface_file());

	ErrorCapture ec;
	VLExtensionInterfaceDump::generate_vlextension_interface_file("/nonexistent_dir/vlextension_interface.json");
	EXPECT_EQ(ec.last().message, "Cannot open file '/nonexistent_dir/vlextension_interface.json' for writing.");
}

TEST(VLExtensionEditorPlugins, QueueBeforeTheEditor) {
	Vector<StringName> &queued = VLExtensionEditorPlugins::get_extension_classes();
	queued.clear();
	VLExtensionEditorPlugins::add_extension_class("PluginA");
	VLExtensionEditorPlugins::add_extension_class("PluginB");
	VLExtensionEditorPlugins::add_extension_class("PluginA");
	ASSERT_EQ(queued.size(), 3);
	VLExtensionEditorPlugins::remove_extension_class("PluginA");
	ASSERT_EQ(queued.size(), 2);
	EXPECT_EQ(queued[0], StringName("PluginB"));
	EXPECT_EQ(queued[1], StringName("PluginA"));
	queued.clear();
}
