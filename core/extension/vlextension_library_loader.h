#pragma once

// Loads an extension described by a ".vlextension" configuration file: picks
// the native library for this system, opens it and calls its entry function.

#include "core/extension/vlextension_loader.h"
#include "core/templates/hash_map.h"

#include <functional>

class ConfigFile;

class VLExtensionLibraryLoader : public VLExtensionLoader {
	GDCLASS(VLExtensionLibraryLoader, VLExtensionLoader);

public:
	// A dependency library: where it is, the tags that chose it, and where an
	// export puts it.
	struct SharedObject {
		String path;
		Vector<String> tags;
		String target;
	};

	// Configuration files larger than this are refused unread.
	static constexpr uint64_t MAX_CONFIG_FILE_SIZE = 1024 * 1024;

private:
	friend class VLExtensionManager;

	String resource_path;
	void *library = nullptr;
	String library_path;
	String entry_symbol;
	bool is_reloadable = false;
	Vector<SharedObject> library_dependencies;
	HashMap<String, String> class_icon_paths;
	uint64_t resource_last_modified_time = 0;
	uint64_t library_last_modified_time = 0;

public:
	virtual Error open_library(const String &p_path) override;
	virtual Error initialize(VLExtensionInterfaceGetProcAddress p_get_proc_address, const Ref<VLExtension> &p_extension, VLExtensionInitialization *r_initialization) override;
	virtual void close_library() override;
	virtual bool is_library_open() const override;
	virtual bool has_library_changed() const override;
	virtual bool library_exists() const override;

	Error parse_vlextension_file(const String &p_path);
	void update_last_modified_time(uint64_t p_resource_time, uint64_t p_library_time);

	const String &get_library_path() const { return library_path; }
	const String &get_entry_symbol() const { return entry_symbol; }
	bool get_is_reloadable() const { return is_reloadable; }
	const Vector<SharedObject> &get_library_dependencies() const { return library_dependencies; }
	const HashMap<String, String> &get_class_icon_paths() const { return class_icon_paths; }

	static String find_extension_library(const String &p_path, const Ref<ConfigFile> &p_config, const std::function<bool(const String &)> &p_has_feature, Vector<String> *r_tags = nullptr);
	static Vector<SharedObject> find_extension_dependencies(const String &p_path, const Ref<ConfigFile> &p_config, const std::function<bool(const String &)> &p_has_feature);
	// The feature test for choosing native libraries: the host's real
	// processor for architecture tags, "linux" on Linux, else the OS's features.
	static bool has_native_feature(const String &p_feature);
	static String get_native_architecture();
	// True for a name that a C compiler accepts as an identifier.
	static bool is_valid_entry_symbol(const String &p_symbol);
};
