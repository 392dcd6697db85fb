#include "core/extension/vlextension_library_loader.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/extension/vlextension.h"
#include "core/io/config_file.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/os/os.h"

namespace {

const uint32_t ENGINE_MAJOR = 4;
const uint32_t ENGINE_MINOR = 6;
const uint32_t ENGINE_PATCH = 0;

String join_relative(const String &p_base_dir, const String &p_path) {
	return p_path.is_relative_path() ? p_base_dir.path_join(p_path) : p_path;
}

// Splits a version text at "." into up to three numbers; parts that are
// missing or negative keep the fill value.
void parse_version(const String &p_text, uint32_t p_fill, uint32_t r_parts[3]) {
	r_parts[0] = r_parts[1] = r_parts[2] = p_fill;
	const Vector<String> parts = p_text.split(".");
	for (int i = 0; i < parts.size() && i < 3; i++) {
		const int64_t value = parts[i].to_int();
		if (value >= 0) {
			r_parts[i] = uint32_t(value);
		}
	}
}

// Whether every tag of a list passes the feature test.
bool tags_hold(const Vector<String> &p_tags, const std::function<bool(const String &)> &p_has_feature) {
	for (const String &tag : p_tags) {
		if (!p_has_feature(tag.strip_edges())) {
			return false;
		}
	}
	return true;
}

const char *const ARCHITECTURE_TAGS[] = { "x86_64", "x86_32", "arm64", "arm32", "rv64", "ppc64", "ppc32", "wasm32", "loongarch64", "arm", "universal" };

} // namespace

String VLExtensionLibraryLoader::get_native_architecture() {
#if defined(__x86_64__) || defined(_M_X64)
	return "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
	return "arm64";
#elif defined(__i386__) || defined(_M_IX86)
	return "x86_32";
#elif defined(__arm__)
	return "arm32";
#elif defined(__riscv) && __riscv_xlen == 64
	return "rv64";
#else
	return "unknown";
#endif
}

bool VLExtensionLibraryLoader::has_native_feature(const String &p_feature) {
	// A native library must match the processor it runs on, whatever target
	// the engine reports to projects.
	for (const char *tag : ARCHITECTURE_TAGS) {
		if (p_feature == tag) {
			return p_feature == get_native_architecture();
		}
	}
#ifdef __linux__
	if (p_feature == "linux") {
		return true;
	}
#endif
	return OS::get_singleton()->has_feature(p_feature);
}

bool VLExtensionLibraryLoader::is_valid_entry_symbol(const String &p_symbol) {
	if (p_symbol.is_empty() || p_symbol.length() > 255) {
		return false;
	}
	for (int i = 0; i < p_symbol.length(); i++) {
		const char32_t c = p_symbol[i];
		const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
		const bool digit = c >= '0' && c <= '9';
		if (!alpha && !(digit && i > 0)) {
			return false;
		}
	}
	return true;
}

String VLExtensionLibraryLoader::find_extension_library(const String &p_path, const Ref<ConfigFile> &p_config, const std::function<bool(const String &)> &p_has_feature, Vector<String> *r_tags) {
	const String base_dir = p_path.get_base_dir();

	if (p_config->has_section("libraries")) {
		const PackedStringArray keys = p_config->get_section_keys("libraries");
		String best_key;
		Vector<String> best_tags;
		bool found = false;
		for (const String &key : keys) {
			const Vector<String> tags = key.split(".");
			if (!tags_hold(tags, p_has_feature)) {
				continue;
			}
			if (!found || tags.size() > best_tags.size()) {
				found = true;
				best_key = key;
				best_tags = tags;
			}
		}
		if (found) {
			if (r_tags) {
				r_tags->append_array(best_tags);
			}
			return join_relative(base_dir, String(p_config->get_value("libraries", best_key)));
		}
	}

	const String prefix_setting = p_config->get_value("configuration", "autodetect_library_prefix", String());
	if (prefix_setting.is_empty()) {
		return String();
	}
	const String autodetect_path = join_relative(base_dir, prefix_setting);

	String folder;
	String file_prefix;
	if (DirAccess::exists(autodetect_path)) {
		folder = autodetect_path;
	} else if (DirAccess::exists(autodetect_path.get_base_dir())) {
		folder = autodetect_path.get_base_dir();
		file_prefix = autodetect_path.get_file();
	} else {
		ERR_FAIL_V_MSG(String(), vformat("Error in extension: %s. Could not find folder for automatic detection of libraries files. autodetect_library_prefix=\"%s\"", p_path, prefix_setting));
	}

	Ref<DirAccess> dir = DirAccess::open(folder);
	ERR_FAIL_COND_V_MSG(dir.is_null(), String(), vformat("Error in extension: %s. Could not open folder for automatic detection of libraries files. autodetect_library_prefix=\"%s\"", p_path, prefix_setting));

	String best_file;
	Vector<String> best_tags;
	dir->list_dir_begin();
	for (String file = dir->get_next(); !file.is_empty(); file = dir->get_next()) {
		if (dir->current_is_dir() || !file.begins_with(file_prefix)) {
			continue;
		}
		String rest = file.substr(file_prefix.length());
		rest = rest.substr(0, rest.length() - file.get_extension().length());
		const Vector<String> tags = rest.split(".", false);
		if (tags.is_empty() || !tags_hold(tags, p_has_feature)) {
			continue;
		}
		if (tags.size() > best_tags.size()) {
			best_file = file;
			best_tags = tags;
		}
	}
	dir->list_dir_end();

	if (best_file.is_empty()) {
		return String();
	}
	if (r_tags) {
		for (const String &tag : best_tags) {
			r_tags->push_back(tag.strip_edges());
		}
	}
	return folder.path_join(best_file);
}

Vector<VLExtensionLibraryLoader::SharedObject> VLExtensionLibraryLoader::find_extension_dependencies(const String &p_path, const Ref<ConfigFile> &p_config, const std::function<bool(const String &)> &p_has_feature) {
	Vector<SharedObject> dependencies;
	if (!p_config->has_section("dependencies")) {
		return dependencies;
	}
	const String base_dir = p_path.get_base_dir();
	for (const String &key : p_config->get_section_keys("dependencies")) {
		const Vector<String> tags = key.split(".");
		if (!tags_hold(tags, p_has_feature)) {
			continue;
		}
		const Dictionary entries = p_config->get_value("dependencies", key);
		const Array sources = entries.keys();
		for (int i = 0; i < sources.size(); i++) {
			SharedObject so;
			so.path = join_relative(base_dir, String(sources[i]));
			so.tags = tags;
			so.target = String(entries[sources[i]]);
			dependencies.push_back(so);
		}
		break;
	}
	return dependencies;
}

Error VLExtensionLibraryLoader::parse_vlextension_file(const String &p_path) {
	resource_path = p_path;

	Ref<ConfigFile> config;
	config.instantiate();
	Error err;
	{
		// Bound what is read: a configuration file is a few lines of text.
		Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ, &err);
		if (f.is_valid() && f->get_length() > MAX_CONFIG_FILE_SIZE) {
			ERR_PRINT(vformat("Error loading VLExtension configuration file: '%s'.", p_path));
			ERR_FAIL_V_MSG(ERR_INVALID_DATA, vformat("VLExtension configuration file is larger than %d bytes: '%s'.", int64_t(MAX_CONFIG_FILE_SIZE), p_path));
		}
		if (err == OK) {
			err = config->load(p_path);
		}
	}
	ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Error loading VLExtension configuration file: '%s'.", p_path));

	ERR_FAIL_COND_V_MSG(!config->has_section_key("configuration", "entry_symbol"), ERR_INVALID_DATA, vformat("VLExtension configuration file must contain a \"configuration/entry_symbol\" key: '%s'.", p_path));
	entry_symbol = config->get_value("configuration", "entry_symbol");
	ERR_FAIL_COND_V_MSG(!is_valid_entry_symbol(entry_symbol), ERR_INVALID_DATA, vformat("VLExtension entry symbol '%s' is not a valid C identifier: '%s'.", entry_symbol, p_path));

	ERR_FAIL_COND_V_MSG(!config->has_section_key("configuration", "compatibility_minimum"), ERR_INVALID_DATA, vformat("VLExtension configuration file must contain a \"configuration/compatibility_minimum\" key: '%s'.", p_path));
	uint32_t minimum[3];
	parse_version(config->get_value("configuration", "compatibility_minimum"), 0, minimum);
	ERR_FAIL_COND_V_MSG(minimum[0] < 4 || (minimum[0] == 4 && minimum[1] == 0), ERR_INVALID_DATA, vformat("VLExtension's compatibility_minimum (%d.%d.%d) must be at least 4.1.0: %s", minimum[0], minimum[1], minimum[2], p_path));

	bool compatible = true;
	if (ENGINE_MAJOR != minimum[0]) {
		compatible = ENGINE_MAJOR > minimum[0];
	} else if (ENGINE_MINOR != minimum[1]) {
		compatible = ENGINE_MINOR > minimum[1];
	} else {
		compatible = ENGINE_PATCH >= minimum[2];
	}
	ERR_FAIL_COND_V_MSG(!compatible, ERR_INVALID_DATA, vformat("VLExtension only compatible with Vorel version %d.%d.%d or later: %s, but your Vorel version is %d.%d.%d", minimum[0], minimum[1], minimum[2], p_path, ENGINE_MAJOR, ENGINE_MINOR, ENGINE_PATCH));

	if (config->has_section_key("configuration", "compatibility_maximum")) {
		const String maximum_text = config->get_value("configuration", "compatibility_maximum");
		uint32_t maximum[3];
		parse_version(maximum_text, 9999, maximum);
		const bool met = maximum[0] > ENGINE_MAJOR || (maximum[0] == ENGINE_MAJOR && (maximum[1] > ENGINE_MINOR || (maximum[1] == ENGINE_MINOR && maximum[2] >= ENGINE_PATCH)));
		ERR_FAIL_COND_V_MSG(!met, ERR_INVALID_DATA, vformat("VLExtension only compatible with Vorel version %s or earlier: %s, but your Vorel version is %d.%d.%d", maximum_text, p_path, ENGINE_MAJOR, ENGINE_MINOR, ENGINE_PATCH));
	}

	const std::function<bool(const String &)> has_feature = &has_native_feature;
	library_path = find_extension_library(p_path, config, has_feature);
	ERR_FAIL_COND_V_MSG(library_path.is_empty(), ERR_FILE_NOT_FOUND, vformat("No VLExtension library found for current OS and architecture (%s) in configuration file: %s", OS::get_singleton()->get_name().to_lower() + "." + get_native_architecture(), p_path));
	if (!library_path.is_resource_file() && !library_path.is_absolute_path()) {
		library_path = p_path.get_base_dir().path_join(library_path);
	}

	is_reloadable = config->get_value("configuration", "reloadable", false);

	update_last_modified_time(FileAccess::get_modified_time(resource_path), FileAccess::get_modified_time(library_path));

	library_dependencies = find_extension_dependencies(p_path, config, has_feature);

	if (config->has_section("icons")) {
		for (const String &key : config->get_section_keys("icons")) {
			class_icon_paths[key] = join_relative(p_path.get_base_dir(), String(config->get_value("icons", key)));
		}
	}
	return OK;
}

void VLExtensionLibraryLoader::update_last_modified_time(uint64_t p_resource_time, uint64_t p_library_time) {
	resource_last_modified_time = p_resource_time;
	library_last_modified_time = p_library_time;
}

Error VLExtensionLibraryLoader::open_library(const String &p_path) {
	Error err = parse_vlextension_file(p_path);
	if (err != OK) {
		return err;
	}

	const String abs_path = ProjectSettings::get_singleton()->globalize_path(library_path);
	Vector<String> abs_dependencies;
	for (const SharedObject &so : library_dependencies) {
		abs_dependencies.push_back(ProjectSettings::get_singleton()->globalize_path(so.path));
	}

	OS::VLExtensionData data;
	data.also_set_library_path = true;
	data.r_resolved_path = &library_path;
	data.vlextension_editor = Engine::get_singleton()->is_editor_hint();
	data.library_dependencies = &abs_dependencies;

	// One attempt at the chosen path: an empty path would open the program
	// itself, so a failure is final.
	return OS::get_singleton()->open_dynamic_library(abs_path, library, &data);
}

Error VLExtensionLibraryLoader::initialize(VLExtensionInterfaceGetProcAddress p_get_proc_address, const Ref<VLExtension> &p_extension, VLExtensionInitialization *r_initialization) {
	p_extension->set_reloadable(is_reloadable && Engine::get_singleton()->is_extension_reloading_enabled());
	for (const KeyValue<String, String> &E : class_icon_paths) {
		p_extension->class_icon_paths[E.key] = E.value;
	}

	void *entry_funcptr = nullptr;
	Error err = OS::get_singleton()->get_dynamic_library_symbol_handle(library, entry_symbol, entry_funcptr, false);
	ERR_FAIL_COND_V_MSG(err != OK, err, vformat("VLExtension entry point '%s' not found in library %s.", entry_symbol, library_path));

	VLExtensionInitializationFunction initialization_function = (VLExtensionInitializationFunction)entry_funcptr;
	if (initialization_function(p_get_proc_address, p_extension.ptr(), r_initialization)) {
		return OK;
	}
	ERR_FAIL_V_MSG(FAILED, vformat("VLExtension initialization function '%s' returned an error.", entry_symbol));
}

void VLExtensionLibraryLoader::close_library() {
	OS::get_singleton()->close_dynamic_library(library);
	library = nullptr;
}

bool VLExtensionLibraryLoader::is_library_open() const {
	return library != nullptr;
}

bool VLExtensionLibraryLoader::has_library_changed() const {
	return FileAccess::get_modified_time(resource_path) != resource_last_modified_time || FileAccess::get_modified_time(library_path) != library_last_modified_time;
}

bool VLExtensionLibraryLoader::library_exists() const {
	return FileAccess::exists(resource_path);
}
