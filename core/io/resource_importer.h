#pragma once

#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "core/variant/variant.h"

// Turns a source asset into an imported resource. The editor's importers
// derive from it; the base gives the defaults of every optional operation.
class ResourceImporter : public RefCounted {
	GDCLASS(ResourceImporter, RefCounted);

	// Resolved once: whether an override of _get_build_dependencies exists.
	enum class BuildDependenciesLookup : uint8_t {
		UNRESOLVED,
		RESOLVED,
		ABSENT,
	};
	BuildDependenciesLookup build_dependencies_lookup = BuildDependenciesLookup::UNRESOLVED;

protected:
	static void _bind_methods();

public:
	enum ImportOrder {
		IMPORT_ORDER_DEFAULT = 0,
		IMPORT_ORDER_SCENE = 100,
	};

	// One import option: its description and its default value.
	struct ImportOption {
		PropertyInfo option;
		Variant default_value;

		ImportOption(const PropertyInfo &p_info, const Variant &p_default) :
				option(p_info), default_value(p_default) {}
		ImportOption() {}
	};

	~ResourceImporter() override {}

	virtual String get_importer_name() const = 0;
	virtual String get_visible_name() const = 0;
	virtual void get_recognized_extensions(List<String> *p_extensions) const = 0;
	virtual String get_save_extension() const = 0;
	virtual String get_resource_type() const = 0;
	virtual float get_priority() const { return 1.0; }
	virtual int get_import_order() const { return IMPORT_ORDER_DEFAULT; }
	virtual int get_format_version() const { return 0; }
	virtual bool has_advanced_options() const { return false; }
	virtual void show_advanced_options(const String &p_path) {}
	virtual int get_preset_count() const { return 0; }
	virtual String get_preset_name(int p_idx) const { return String(); }
	virtual void get_import_options(const String &p_path, List<ImportOption> *r_options, int p_preset = 0) const = 0;
	virtual bool get_option_visibility(const String &p_path, const String &p_option, const HashMap<StringName, Variant> &p_options) const = 0;
	virtual void handle_compatibility_options(HashMap<StringName, Variant> &p_import_params) const {}
	virtual String get_option_group_file() const { return String(); }
	virtual Error import(int64_t p_source_id, const String &p_source_file, const String &p_save_path, const HashMap<StringName, Variant> &p_options, List<String> *r_platform_variants, List<String> *r_gen_files = nullptr, Variant *r_metadata = nullptr) = 0;
	virtual bool can_import_threaded() const { return false; }
	virtual void import_threaded_begin() {}
	virtual void import_threaded_end() {}
	virtual Error import_group_file(const String &p_group_file, const HashMap<String, HashMap<StringName, Variant>> &p_source_file_options, const HashMap<String, String> &p_base_paths) { return ERR_UNAVAILABLE; }
	virtual bool are_import_settings_valid(const String &p_path, const Dictionary &p_meta) const { return true; }
	virtual String get_import_settings_string() const { return String(); }
	virtual void get_build_dependencies(const String &p_path, HashSet<String> *r_build_dependencies);
};
