#include "core/extension/vlextension.h"
#include "core/extension/vlextension_function_loader.h"
#include "core/extension/vlextension_interface_header_generator.h"
#include "core/extension/vlextension_interface_table.h"
#include "core/extension/vlextension_library_loader.h"
#include "core/extension/vlextension_manager.h"
#include "core/extension/vlextension_method_bind.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/io/config_file.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/resource_loader.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "core/os/os.h"
#include "core/version.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <string>

namespace {

std::string u8(const String &p_str) {
	return std::string(p_str.utf8().get_data());
}

// The interface table is filled once for the whole test program, as core
// extension registration does; the test environment empties it at exit.
void ensure_interface() {
	static bool done = false;
	if (!done) {
		VLExtension::initialize_vlextensions();
		done = true;
	}
}

template <typename F>
F lookup(const char *p_name) {
	return reinterpret_cast<F>(vlextension_get_proc_address(p_name));
}

// One folder per process: copying a library over one that another test
// program has loaded would change that program's mapped code.
std::string process_temp_dir_utf8;

String process_temp_dir() {
	const String dir = OS::get_singleton()->get_temp_path().path_join(vformat("vorel_vlextension_tests_%d", OS::get_singleton()->get_process_id()));
	process_temp_dir_utf8 = dir.utf8().get_data();
	return dir;
}

// Removes the process's folder once every test has run (the engine may be
// gone by then, so plain file-system calls).
class TempDirCleanup : public testing::Environment {
public:
	void TearDown() override {
		if (!process_temp_dir_utf8.empty()) {
			std::error_code ec;
			std::filesystem::remove_all(process_temp_dir_utf8, ec);
		}
	}
};
testing::Environment *const temp_dir_cleanup = testing::AddGlobalTestEnvironment(new TempDirCleanup);

String temp_dir(const String &p_name) {
	const String dir = process_temp_dir().path_join(p_name);
	DirAccess::make_dir_recursive_absolute(dir);
	return dir;
}

void write_text(const String &p_path, const String &p_text) {
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::WRITE);
	ASSERT_TRUE(f.is_valid());
	f->store_string(p_text);
}

String built_extension(int p_version) {
	return OS::get_singleton()->get_executable_path().get_base_dir().path_join("extension").path_join(vformat("libvorel_test_extension_v%d.so", p_version));
}

} // namespace

// Lookup and the table.

TEST(VLExtensionInterface, EveryTableFunctionIsRegisteredAndFound) {
	ensure_interface();
	size_t count = 0;
	const VLExtensionInterfaceTable::Function *functions = VLExtensionInterfaceTable::get_functions(count);
	ASSERT_EQ(count, 176u);
	for (size_t i = 0; i < count; i++) {
		EXPECT_NE(vlextension_get_proc_address(functions[i].name), nullptr) << functions[i].name;
	}
	// Deprecated names stay usable.
	EXPECT_NE(vlextension_get_proc_address("array_ref"), nullptr);
	EXPECT_NE(vlextension_get_proc_address("classdb_construct_object"), nullptr);
}

TEST(VLExtensionInterface, NamesAreMatchedExactly) {
	ensure_interface();
	const char *const wrong[] = { "MEM_ALLOC2", "mem_alloc2 ", "mem_alloc3", "classdb_register_extension_class6", "" };
	for (const char *name : wrong) {
		ErrorCapture ec;
		EXPECT_EQ(vlextension_get_proc_address(name), nullptr) << name;
		ASSERT_FALSE(ec.errors.empty());
		EXPECT_EQ(ec.errors.back().message, vformat("Attempt to get non-existent interface function: '%s'.", name).utf8().get_data());
	}
}

TEST(VLExtensionInterface, DuplicateRegistrationKeepsTheFirst) {
	ensure_interface();
	VLExtensionInterfaceFunctionPtr before = vlextension_get_proc_address("mem_free2");
	ErrorCapture ec;
	VLExtension::register_interface_function("mem_free2", (VLExtensionInterfaceFunctionPtr)&ensure_interface);
	EXPECT_EQ(vlextension_get_proc_address("mem_free2"), before);
	ASSERT_FALSE(ec.errors.empty());
	EXPECT_EQ(ec.errors.front().message, "Attempt to register interface function 'mem_free2', which appears to be already registered.");
}

TEST(VLExtensionInterface, VersionQueries) {
	ensure_interface();
	VLExtensionVorelVersion v1;
	VLExtensionVorelVersion2 v2;
	lookup<void (*)(VLExtensionVorelVersion *)>("get_vorel_version")(&v1);
	lookup<void (*)(VLExtensionVorelVersion2 *)>("get_vorel_version2")(&v2);
	EXPECT_EQ(v1.major, 4u);
	EXPECT_EQ(v1.minor, 6u);
	EXPECT_EQ(v1.patch, 0u);
	EXPECT_STREQ(v1.string, "Quib Engine v4.6.quib.1.40.custom_build");
	EXPECT_EQ(v2.hex, 0x040600u);
	EXPECT_STREQ(v2.status, "quib");
	EXPECT_STREQ(v2.build, "custom_build");
	EXPECT_STREQ(v2.string, v1.string);
}

TEST(VLExtensionInterface, NativeStructSize) {
	ensure_interface();
	auto size_of = lookup<uint64_t (*)(VLExtensionConstStringNamePtr)>("get_native_struct_size");
	const StringName object_id("ObjectID");
	EXPECT_EQ(size_of(&object_id), 8u);
	ErrorCapture ec;
	const StringName unknown("NoSuchStruct");
	EXPECT_EQ(size_of(&unknown), 0u);
	EXPECT_FALSE(ec.errors.empty());
}

TEST(VLExtensionInterface, StringsAndVariants) {
	ensure_interface();
	alignas(8) uint8_t storage[sizeof(String)];
	lookup<void (*)(void *, const char *, VLExtensionInterfaceInt)>("string_new_with_latin1_chars_and_len")(storage, "abc\0def", 7);
	String *s = reinterpret_cast<String *>(storage);
	EXPECT_EQ(u8(*s), "abc");
	char out[8] = {};
	EXPECT_EQ(lookup<VLExtensionInterfaceInt (*)(const void *, char *, VLExtensionInterfaceInt)>("string_to_utf8_chars")(s, out, 2), 3);
	EXPECT_EQ(std::string(out), "ab");
	EXPECT_EQ(lookup<char32_t *(*)(void *, VLExtensionInterfaceInt)>("string_operator_index")(s, 3), nullptr);
	EXPECT_EQ(lookup<char32_t *(*)(void *, VLExtensionInterfaceInt)>("string_operator_index")(s, -1), nullptr);
	s->~String();

	Variant a = 6, b = 7;
	alignas(8) uint8_t result[sizeof(Variant)];
	VLExtensionInterfaceBool valid = false;
	lookup<void (*)(uint32_t, const void *, const void *, void *, VLExtensionInterfaceBool *)>("variant_evaluate")(Variant::OP_MULTIPLY, &a, &b, result, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(int(*reinterpret_cast<Variant *>(result)), 42);
	lookup<void (*)(void *)>("variant_destroy")(result);

	Array arr;
	arr.push_back(1);
	EXPECT_NE(lookup<void *(*)(void *, VLExtensionInterfaceInt)>("array_operator_index")(&arr, 0), nullptr);
	EXPECT_EQ(lookup<void *(*)(void *, VLExtensionInterfaceInt)>("array_operator_index")(&arr, 1), nullptr);
}

// The generated header is committed beside the C test extension, which is
// compiled against it with -std=c99 -Wall -Werror.
TEST(VLExtensionInterfaceHeader, MatchesTheCommittedHeader) {
	const String header = VLExtensionInterfaceHeaderGenerator::make_vlextension_interface_header();
	ASSERT_FALSE(header.is_empty());
	EXPECT_TRUE(header.begins_with("/****"));
	EXPECT_TRUE(header.contains("typedef void (*VLExtensionInterfaceGetVorelVersion2)(VLExtensionVorelVersion2 *r_vorel_version);"));
	EXPECT_TRUE(header.contains("typedef void *(*VLExtensionInterfaceMemAlloc)(size_t p_bytes);"));
	EXPECT_TRUE(header.contains(" * @deprecated Deprecated in Vorel 4.6. Does not allow explicitly requesting padding. Use `mem_alloc2` instead.\n"));
	EXPECT_TRUE(header.contains("typedef void (*VLExtensionsInterfaceEditorHelpLoadXmlFromUtf8Chars)(const char *p_data);"));

	// Source paths are recorded relative to the source root, where the engine
	// executable's folder also lives.
	String source_file = __FILE__;
	if (source_file.is_relative_path()) {
		source_file = String(VOREL_SOURCE_DIR).path_join(source_file);
	}
	const String committed_path = source_file.get_base_dir().path_join("../../extension/vlextension_interface.h").simplify_path();
	const String committed = FileAccess::get_file_as_string(committed_path);
	if (committed != header) {
		const String fresh = OS::get_singleton()->get_executable_path().get_base_dir().path_join("vlextension_interface.h.new");
		write_text(fresh, header);
		FAIL() << "The committed interface header is out of date; a fresh one is at " << u8(fresh);
	}
}

TEST(VLExtensionInterfaceHeader, UnwritablePath) {
	ErrorCapture ec;
	VLExtensionInterfaceHeaderGenerator::generate_vlextension_interface_header("/nonexistent_dir/vlextension_interface.h");
	ASSERT_FALSE(ec.errors.empty());
	EXPECT_EQ(ec.errors.back().message, "Cannot open file '/nonexistent_dir/vlextension_interface.h' for writing.");
}

// The configuration file.

namespace {

struct ParseCase {
	const char *name;
	const char *configuration;
	Error expected;
	const char *message; // Part of the last report, or null.
};

String config_text(const String &p_configuration, const String &p_library) {
	return "[configuration]\n" + p_configuration + "\n[libraries]\nlinux.x86_64 = \"" + p_library + "\"\n";
}

} // namespace

TEST(VLExtensionLibraryLoader, ParsesVersionsAndEntrySymbols) {
	Engine engine;
	const String dir = temp_dir("parse");
	const ParseCase cases[] = {
		{ "plain", "entry_symbol = \"init\"\ncompatibility_minimum = \"4.1\"", OK, nullptr },
		{ "patch_missing", "entry_symbol = \"init\"\ncompatibility_minimum = \"4.6\"", OK, nullptr },
		{ "below_4_1", "entry_symbol = \"init\"\ncompatibility_minimum = \"4.0.9\"", ERR_INVALID_DATA, "must be at least 4.1.0" },
		{ "old_major", "entry_symbol = \"init\"\ncompatibility_minimum = \"3.5.0\"", ERR_INVALID_DATA, "(3.5.0) must be at least 4.1.0" },
		{ "negative_minor", "entry_symbol = \"init\"\ncompatibility_minimum = \"4.-1.0\"", ERR_INVALID_DATA, "(4.0.0) must be at least 4.1.0" },
		{ "newer_engine_needed", "entry_symbol = \"init\"\ncompatibility_minimum = \"4.6.1\"", ERR_INVALID_DATA, "only compatible with Vorel version 4.6.1 or later" },
		{ "maximum_met", "entry_symbol = \"init\"\ncompatibility_minimum = \"4.1\"\ncompatibility_maximum = \"4\"", OK, nullptr },
		{ "maximum_exact", "entry_symbol = \"init\"\ncompatibility_minimum = \"4.1\"\ncompatibility_maximum = \"4.6.0\"", OK, nullptr },
		{ "maximum_below", "entry_symbol = \"init\"\ncompatibility_minimum = \"4.1\"\ncompatibility_maximum = \"4.5.9\"", ERR_INVALID_DATA, "version 4.5.9 or earlier" },
		{ "no_entry", "compatibility_minimum = \"4.1\"", ERR_INVALID_DATA, "must contain a \"configuration/entry_symbol\" key" },
		{ "no_minimum", "entry_symbol = \"init\"", ERR_INVALID_DATA, "must contain a \"configuration/compatibility_minimum\" key" },
		{ "entry_with_blank", "entry_symbol = \"init now\"\ncompatibility_minimum = \"4.1\"", ERR_INVALID_DATA, "is not a valid C identifier" },
		{ "entry_with_digit_first", "entry_symbol = \"1init\"\ncompatibility_minimum = \"4.1\"", ERR_INVALID_DATA, "is not a valid C identifier" },
		{ "entry_empty", "entry_symbol = \"\"\ncompatibility_minimum = \"4.1\"", ERR_INVALID_DATA, "is not a valid C identifier" },
	};
	for (const ParseCase &c : cases) {
		const String path = dir.path_join(String(c.name) + ".vlextension");
		write_text(path, config_text(c.configuration, "lib.so"));
		Ref<VLExtensionLibraryLoader> loader;
		loader.instantiate();
		ErrorCapture ec;
		EXPECT_EQ(loader->parse_vlextension_file(path), c.expected) << c.name;
		if (c.message) {
			ASSERT_FALSE(ec.errors.empty()) << c.name;
			EXPECT_NE(ec.errors.back().message.find(c.message), std::string::npos) << c.name << ": " << ec.errors.back().message;
		} else {
			EXPECT_EQ(u8(loader->get_library_path()), u8(dir.path_join("lib.so"))) << c.name;
		}
	}
}

TEST(VLExtensionLibraryLoader, RefusesOversizedFiles) {
	Engine engine;
	const String path = temp_dir("parse").path_join("huge.vlextension");
	String text = config_text("entry_symbol = \"init\"\ncompatibility_minimum = \"4.1\"", "lib.so");
	text += "; " + String("x").repeat(int(VLExtensionLibraryLoader::MAX_CONFIG_FILE_SIZE)) + "\n";
	write_text(path, text);
	Ref<VLExtensionLibraryLoader> loader;
	loader.instantiate();
	ErrorCapture ec;
	EXPECT_EQ(loader->parse_vlextension_file(path), ERR_INVALID_DATA);
	EXPECT_TRUE(loader->get_entry_symbol().is_empty());
}

TEST(VLExtensionLibraryLoader, ChoosesTheMostSpecificLibrary) {
	Ref<ConfigFile> config;
	config.instantiate();
	config->set_value("libraries", "macos", "a.dylib");
	config->set_value("libraries", "macos.arm64", "b.dylib");
	config->set_value("libraries", "macos.debug", "c.dylib");
	config->set_value("libraries", "windows.arm64.debug", "d.dll");
	auto macos_arm64 = [](const String &p_tag) { return p_tag == "macos" || p_tag == "arm64" || p_tag == "debug"; };
	Vector<String> tags;
	EXPECT_EQ(u8(VLExtensionLibraryLoader::find_extension_library("res://ext/x.vlextension", config, macos_arm64, &tags)), "res://ext/b.dylib");
	ASSERT_EQ(tags.size(), 2);
	EXPECT_EQ(u8(tags[1]), "arm64");

	auto nothing = [](const String &) { return false; };
	EXPECT_TRUE(VLExtensionLibraryLoader::find_extension_library("res://ext/x.vlextension", config, nothing).is_empty());

	// Architecture tags follow the real processor.
	EXPECT_TRUE(VLExtensionLibraryLoader::has_native_feature(VLExtensionLibraryLoader::get_native_architecture()));
	EXPECT_FALSE(VLExtensionLibraryLoader::has_native_feature(VLExtensionLibraryLoader::get_native_architecture() == "arm64" ? "x86_64" : "arm64"));
}

TEST(VLExtensionLibraryLoader, AutodetectsLibraries) {
	const String dir = temp_dir("autodetect");
	for (const char *name : { "lib.macos.dylib", "lib.macos.arm64.dylib", "lib.dylib", "other.macos.arm64.debug.dylib" }) {
		write_text(dir.path_join(name), "x");
	}
	Ref<ConfigFile> config;
	config.instantiate();
	config->set_value("configuration", "autodetect_library_prefix", "lib");
	auto macos_arm64 = [](const String &p_tag) { return p_tag == "macos" || p_tag == "arm64" || p_tag == "debug"; };
	EXPECT_EQ(u8(VLExtensionLibraryLoader::find_extension_library(dir.path_join("x.vlextension"), config, macos_arm64)), u8(dir.path_join("lib.macos.arm64.dylib")));

	config->set_value("configuration", "autodetect_library_prefix", "missing/lib");
	ErrorCapture ec;
	EXPECT_TRUE(VLExtensionLibraryLoader::find_extension_library(dir.path_join("x.vlextension"), config, macos_arm64).is_empty());
	ASSERT_FALSE(ec.errors.empty());
	EXPECT_NE(ec.errors.back().message.find("Could not find folder for automatic detection"), std::string::npos);
}

TEST(VLExtensionLibraryLoader, DependenciesUseTheFirstMatchingKey) {
	Ref<ConfigFile> config;
	config.instantiate();
	Dictionary first;
	first["dep/a.so"] = "a_target";
	Dictionary second;
	second["/abs/b.so"] = "b_target";
	config->set_value("dependencies", "macos", first);
	config->set_value("dependencies", "macos.arm64", second);
	auto macos_arm64 = [](const String &p_tag) { return p_tag == "macos" || p_tag == "arm64"; };
	const Vector<VLExtensionLibraryLoader::SharedObject> deps = VLExtensionLibraryLoader::find_extension_dependencies("res://ext/x.vlextension", config, macos_arm64);
	ASSERT_EQ(deps.size(), 1);
	EXPECT_EQ(u8(deps[0].path), "res://ext/dep/a.so");
	EXPECT_EQ(u8(deps[0].target), "a_target");
}

// Opening native libraries.

TEST(VLExtensionLibraryLoader, NeverOpensTheProgramOrTheCurrentDirectory) {
	Engine engine;
	void *handle = nullptr;
	{
		ErrorCapture ec;
		EXPECT_EQ(OS::get_singleton()->open_dynamic_library("", handle), ERR_FILE_NOT_FOUND);
		EXPECT_EQ(handle, nullptr);
	}
	// A bare name that exists only in the current directory is not found.
	const String dir = temp_dir("cwd");
	write_text(dir.path_join("libcwd_only_test.so"), "not a library");
	const String old_cwd = OS::get_singleton()->get_cwd();
	ASSERT_EQ(OS::get_singleton()->set_cwd(dir), OK);
	{
		ErrorCapture ec;
		EXPECT_EQ(OS::get_singleton()->open_dynamic_library("libcwd_only_test.so", handle), ERR_FILE_NOT_FOUND);
		ASSERT_FALSE(ec.errors.empty());
		EXPECT_EQ(ec.errors.back().message, "Can't open dynamic library: libcwd_only_test.so. Error: file not found.");
	}
	OS::get_singleton()->set_cwd(old_cwd);

	// A configured library that does not exist fails once, naming the path.
	const String config = dir.path_join("missing.vlextension");
	write_text(config, config_text("entry_symbol = \"init\"\ncompatibility_minimum = \"4.1\"", dir.path_join("nowhere.so")));
	Ref<VLExtensionLibraryLoader> loader;
	loader.instantiate();
	ErrorCapture ec;
	EXPECT_EQ(loader->open_library(config), ERR_FILE_NOT_FOUND);
	EXPECT_FALSE(loader->is_library_open());
	int opening_reports = 0;
	for (const CapturedError &e : ec.errors) {
		if (e.message.find("Can't open dynamic library") != std::string::npos) {
			opening_reports++;
			EXPECT_NE(e.message.find("nowhere.so"), std::string::npos);
		}
	}
	EXPECT_EQ(opening_reports, 1);
}

// The function loader and the extension object.

namespace {

int initialize_calls[4];
int deinitialize_calls[4];

void count_initialize(void *, VLExtensionInitializationLevel p_level) {
	initialize_calls[p_level]++;
}

void count_deinitialize(void *, VLExtensionInitializationLevel p_level) {
	deinitialize_calls[p_level]++;
}

VLExtensionInterfaceBool counting_entry(VLExtensionInterfaceGetProcAddress, VLExtensionClassLibraryPtr, VLExtensionInitialization *r_initialization) {
	r_initialization->minimum_initialization_level = VLEXTENSION_INITIALIZATION_CORE;
	r_initialization->userdata = nullptr;
	r_initialization->initialize = count_initialize;
	r_initialization->deinitialize = count_deinitialize;
	return true;
}

VLExtensionInterfaceBool failing_entry(VLExtensionInterfaceGetProcAddress, VLExtensionClassLibraryPtr, VLExtensionInitialization *) {
	return false;
}

} // namespace

TEST(VLExtensionFunctionLoader, PathsAndFunction) {
	Ref<VLExtensionFunctionLoader> loader;
	loader.instantiate();
	ErrorCapture ec;
	EXPECT_EQ(loader->open_library("res://ext/x.vlextension"), ERR_FILE_NOT_FOUND);
	EXPECT_EQ(loader->open_library("libvorel://main"), ERR_DOES_NOT_EXIST);
	loader->set_initialization_function(counting_entry);
	EXPECT_EQ(loader->open_library("libvorel://main"), OK);
	EXPECT_TRUE(loader->is_library_open());
	loader->close_library();
	EXPECT_FALSE(loader->is_library_open());
	EXPECT_EQ(loader->open_library("libvorel://main"), ERR_DOES_NOT_EXIST);
}

TEST(VLExtension, LevelsGoUpAndDownOneAtATime) {
	ensure_interface();
	memset(initialize_calls, 0, sizeof(initialize_calls));
	memset(deinitialize_calls, 0, sizeof(deinitialize_calls));
	Ref<VLExtensionFunctionLoader> loader;
	loader.instantiate();
	loader->set_initialization_function(counting_entry);
	Ref<VLExtension> extension;
	extension.instantiate();
	ASSERT_EQ(extension->open_library("libvorel://levels", loader), OK);
	extension->initialize_library(VLExtension::INITIALIZATION_LEVEL_CORE);
	extension->initialize_library(VLExtension::INITIALIZATION_LEVEL_SERVERS);
	{
		ErrorCapture ec;
		extension->initialize_library(VLExtension::INITIALIZATION_LEVEL_SERVERS);
		ASSERT_FALSE(ec.errors.empty());
		EXPECT_EQ(ec.errors.back().message, "Level '1' must be higher than the current level '1'");
		extension->deinitialize_library(VLExtension::INITIALIZATION_LEVEL_SCENE);
	}
	EXPECT_EQ(initialize_calls[1], 1);
	EXPECT_EQ(deinitialize_calls[2], 0);
	extension->deinitialize_library(VLExtension::INITIALIZATION_LEVEL_SERVERS);
	EXPECT_EQ(extension->get_level_initialized(), 0);
	EXPECT_EQ(deinitialize_calls[1], 1);

	// The library path of a function-based extension is empty.
	alignas(8) uint8_t storage[sizeof(String)];
	lookup<void (*)(void *, void *)>("get_library_path")(extension.ptr(), storage);
	EXPECT_TRUE(reinterpret_cast<String *>(storage)->is_empty());
	reinterpret_cast<String *>(storage)->~String();

	Ref<VLExtensionFunctionLoader> failing;
	failing.instantiate();
	failing->set_initialization_function(failing_entry);
	Ref<VLExtension> refused;
	refused.instantiate();
	ErrorCapture ec;
	EXPECT_EQ(refused->open_library("libvorel://refused", failing), FAILED);
	EXPECT_FALSE(refused->is_library_open());
}

// The manager and a real native library.

class VLExtensionEndToEnd : public testing::Test {
protected:
	Engine engine;
	VLExtensionManager *manager = nullptr;

	void SetUp() override {
		ensure_interface();
		manager = VLExtensionManager::get_singleton();
		ASSERT_NE(manager, nullptr);
		if (manager->get_level() < 0) {
			manager->initialize_extensions(VLExtension::INITIALIZATION_LEVEL_CORE);
		}
	}

	void TearDown() override {
		for (const String &path : manager->get_loaded_extensions()) {
			manager->unload_extension(path);
		}
		manager->deinitialize_extensions(VLExtension::INITIALIZATION_LEVEL_CORE);
		Engine::get_singleton()->set_extension_reloading_enabled(false);
	}

	// A configuration file beside a copy of the chosen build of the library.
	String install(const String &p_name, int p_version, bool p_reloadable, const String &p_entry = "native_counter_init") {
		const String dir = temp_dir(p_name);
		const String library = dir.path_join("libnative_counter.so");
		EXPECT_EQ(DirAccess::copy_absolute(built_extension(p_version), library), OK);
		const String config = dir.path_join("native_counter.vlextension");
		write_text(config, "[configuration]\nentry_symbol = \"" + p_entry + "\"\ncompatibility_minimum = \"4.1\"\nreloadable = " + (p_reloadable ? "true" : "false") + "\n\n[libraries]\nlinux.x86_64 = \"libnative_counter.so\"\nlinux.arm64 = \"libnative_counter.so\"\n");
		return config;
	}
};

TEST_F(VLExtensionEndToEnd, RegistersAClassWithMethodPropertyAndSignal) {
	const String config = install("load", 1, false);
	ASSERT_EQ(manager->load_extension(config), VLExtensionManager::LOAD_STATUS_OK);
	EXPECT_EQ(manager->load_extension(config), VLExtensionManager::LOAD_STATUS_ALREADY_LOADED);
	ASSERT_TRUE(ClassDB::class_exists("NativeCounter"));
	EXPECT_EQ(u8(ClassDB::get_parent_class("NativeCounter")), "Object");
	EXPECT_TRUE(ClassDB::has_method("NativeCounter", "add"));
	EXPECT_TRUE(ClassDB::has_signal("NativeCounter", "changed"));

	Object *counter = ClassDB::instantiate("NativeCounter");
	ASSERT_NE(counter, nullptr);
	EXPECT_EQ(u8(counter->get_class()), "NativeCounter");

	Array seen;
	counter->connect("changed", callable_mp_static(+[](int64_t p_value, Array p_seen) { p_seen.push_back(p_value); }).bind(seen));
	EXPECT_EQ(int64_t(counter->call("add", 5)), 5);
	EXPECT_EQ(int64_t(counter->call("add", 2)), 7);
	ASSERT_EQ(seen.size(), 2);
	EXPECT_EQ(int64_t(seen[1]), 7);

	bool valid = false;
	counter->set("value", 40, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(int64_t(counter->get("value")), 40);

	// The raw-pointer path of the same bind.
	MethodBind *add = ClassDB::get_method("NativeCounter", "add");
	ASSERT_NE(add, nullptr);
	const int64_t amount = 2;
	const void *args[] = { &amount };
	int64_t result = 0;
	add->ptrcall(counter, args, &result);
	EXPECT_EQ(result, 42);

	// Errors the library reports come back through the call error.
	Callable::CallError ce;
	const Variant text = "x";
	const Variant *bad_args[] = { &text };
	counter->callp("add", bad_args, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);

	memdelete(counter);
	EXPECT_EQ(manager->unload_extension(config), VLExtensionManager::LOAD_STATUS_OK);
	EXPECT_FALSE(ClassDB::class_exists("NativeCounter"));
	EXPECT_EQ(manager->unload_extension(config), VLExtensionManager::LOAD_STATUS_NOT_LOADED);
}

TEST_F(VLExtensionEndToEnd, HotReloadSwapsTheLibraryAndKeepsInstances) {
	Engine::get_singleton()->set_extension_reloading_enabled(true);
	const String config = install("reload", 1, true);
	ASSERT_EQ(manager->load_extension(config), VLExtensionManager::LOAD_STATUS_OK);
	Ref<VLExtension> extension = manager->get_extension(config);
	ASSERT_TRUE(extension->is_reloadable());

	Object *counter = ClassDB::instantiate("NativeCounter");
	ASSERT_NE(counter, nullptr);
	const ObjectID id = counter->get_instance_id();
	counter->set("value", 10);
	EXPECT_EQ(int64_t(counter->call("get_version")), 1);
	MethodBind *cached = ClassDB::get_method("NativeCounter", "add");

	// The second build goes where the first was, under a new file.
	const String library = config.get_base_dir().path_join("libnative_counter.so");
	DirAccess::remove_absolute(library);
	ASSERT_EQ(DirAccess::copy_absolute(built_extension(2), library), OK);
	FileAccess::set_unix_permissions(library, 0755);
	ASSERT_EQ(manager->reload_extension(config), VLExtensionManager::LOAD_STATUS_OK);

	ASSERT_EQ(ObjectDB::get_instance(id), counter);
	EXPECT_EQ(int64_t(counter->call("get_version")), 2);
	EXPECT_EQ(int64_t(counter->get("value")), 10);
	EXPECT_EQ(int64_t(counter->call("add", 1)), 12);
	// An unchanged signature keeps the same bind.
	EXPECT_EQ(ClassDB::get_method("NativeCounter", "add"), cached);

	memdelete(counter);
}

TEST_F(VLExtensionEndToEnd, RefusedAndMissingLibraries) {
	ErrorCapture ec;
	EXPECT_EQ(manager->load_extension(install("refuse", 1, false, "native_counter_refuse")), VLExtensionManager::LOAD_STATUS_FAILED);
	EXPECT_EQ(manager->load_extension(install("no_symbol", 1, false, "no_such_symbol")), VLExtensionManager::LOAD_STATUS_FAILED);
	EXPECT_TRUE(manager->get_loaded_extensions().is_empty());
	EXPECT_FALSE(ClassDB::class_exists("NativeCounter"));
}

TEST_F(VLExtensionEndToEnd, LevelsMoveOneStepAtATime) {
	memset(initialize_calls, 0, sizeof(initialize_calls));
	ASSERT_EQ(manager->load_extension_from_function("libvorel://counting", counting_entry), VLExtensionManager::LOAD_STATUS_OK);
	EXPECT_EQ(initialize_calls[0], 1);
	ErrorCapture ec;
	manager->initialize_extensions(VLExtension::INITIALIZATION_LEVEL_SCENE);
	EXPECT_EQ(manager->get_level(), 0);
	EXPECT_EQ(initialize_calls[2], 0);
}

TEST_F(VLExtensionEndToEnd, CommandLineToolsCanSkipTheExtensionList) {
	// Without a project the list cannot even be located: a run that reads it
	// reports that, a run with extensions switched off does not look.
	ASSERT_EQ(ProjectSettings::get_singleton(), nullptr);
	VLExtensionManager::set_extensions_disabled(true);
	{
		ErrorCapture ec;
		manager->load_extensions();
		EXPECT_TRUE(ec.errors.empty());
	}
	VLExtensionManager::set_extensions_disabled(false);
	{
		ErrorCapture ec;
		manager->load_extensions();
		EXPECT_FALSE(ec.errors.empty());
	}
	EXPECT_TRUE(manager->get_loaded_extensions().is_empty());
}

TEST_F(VLExtensionEndToEnd, LoadsAsAResourceAndAnnouncesIt) {
	const String config = install("resource", 1, false);
	Array announced;
	const Callable announce = callable_mp_static(+[](Object *p_extension, Array p_announced) { p_announced.push_back(p_extension); }).bind(announced);
	manager->connect("extension_loaded", announce);
	Ref<Resource> first = ResourceLoader::load(config);
	ASSERT_TRUE(first.is_valid());
	EXPECT_EQ(u8(first->get_class()), "VLExtension");
	EXPECT_EQ(first, manager->get_extension(config));
	EXPECT_EQ(ResourceLoader::load(config), first);
	EXPECT_EQ(announced.size(), 1);

	// The library path the library can ask for is the resolved one.
	auto library_path = lookup<void (*)(void *, void *)>("get_library_path");
	alignas(8) uint8_t storage[sizeof(String)];
	library_path(first.ptr(), storage);
	String *path = reinterpret_cast<String *>(storage);
	EXPECT_EQ(u8(*path), u8(config.get_base_dir().path_join("libnative_counter.so")));
	path->~String();
	first.unref();
	// The connection holds the extension: let both go with the test, so the
	// library is closed by the fixture and not at program exit.
	manager->disconnect("extension_loaded", announce);
	announced.clear();
}

// Script instances made from a library's callbacks.

namespace {

struct FakeScriptData {
	int calls = 0;
	bool freed = false;
};

void *fake_language = reinterpret_cast<void *>(uintptr_t(0x1234));

VLExtensionInterfaceBool fake_has_method(void *, VLExtensionConstStringNamePtr p_name) {
	return *reinterpret_cast<const StringName *>(p_name) == StringName("ping");
}

void fake_call(void *p_data, VLExtensionConstStringNamePtr, const VLExtensionConstVariantPtr *, VLExtensionInterfaceInt p_count, VLExtensionVariantPtr r_return, VLExtensionCallError *r_error) {
	FakeScriptData *data = reinterpret_cast<FakeScriptData *>(p_data);
	data->calls++;
	*reinterpret_cast<Variant *>(r_return) = int64_t(p_count) + 100;
	r_error->error = VLEXTENSION_CALL_OK;
}

void *fake_get_language(void *) {
	return fake_language;
}

void fake_free(void *p_data) {
	reinterpret_cast<FakeScriptData *>(p_data)->freed = true;
}

} // namespace

TEST(VLExtensionScriptInstance, CallsReachTheLibraryAndFreeItsData) {
	ensure_interface();
	// The record of the current form: 26 callbacks in declaration order.
	void *info[26] = {};
	info[13] = (void *)&fake_has_method;
	info[15] = (void *)&fake_call;
	info[24] = (void *)&fake_get_language;
	info[25] = (void *)&fake_free;
	FakeScriptData data;
	auto create = lookup<void *(*)(const void *, void *)>("script_instance_create3");
	auto attach = lookup<void (*)(void *, void *)>("object_set_script_instance");
	auto data_of = lookup<void *(*)(const void *, void *)>("object_get_script_instance");

	Object *object = memnew(Object);
	attach(object, create(info, &data));
	EXPECT_EQ(data_of(object, fake_language), &data);
	EXPECT_EQ(data_of(object, object), nullptr);
	EXPECT_TRUE(object->has_method("ping"));
	Callable::CallError ce;
	const Variant arg = 1;
	const Variant *args[] = { &arg };
	EXPECT_EQ(int64_t(object->callp("ping", args, 1, ce)), 101);
	EXPECT_EQ(data.calls, 1);
	memdelete(object);
	EXPECT_TRUE(data.freed);

	ErrorCapture ec;
	attach(nullptr, nullptr);
	ASSERT_FALSE(ec.errors.empty());
	EXPECT_EQ(ec.errors.back().error, "Parameter \"p_object\" is null.");
}
