#pragma once

#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"
#include "core/object/gdvirtual.gen.inc"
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

protected:
	static void _bind_methods();

	// Its extension implementation is looked up once and kept.
	GDVIRTUAL1RC(Vector<String>, _get_build_dependencies, String)

public:
	enum ImportOrder : int {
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

VARIANT_ENUM_CAST(ResourceImporter::ImportOrder)

// The format loader that answers for source assets with their imported
// artefacts, read through the ".import" file beside the source, and the
// registry of importers.
class ResourceFormatImporter : public ResourceFormatLoader {
	GDCLASS(ResourceFormatImporter, ResourceFormatLoader);

public:
	struct PathAndType {
		String path;
		String type;
		String importer;
		String group_file;
		Variant metadata;
		int64_t uid = -1;
	};

private:
	Vector<Ref<ResourceImporter>> importers;
	static ResourceFormatImporter *singleton;

	Error _get_path_and_type(const String &p_path, PathAndType &r_path_and_type, bool p_load, bool *r_valid = nullptr) const;

public:
	static ResourceFormatImporter *get_singleton() { return singleton; }

	Ref<Resource> load(const String &p_path, const String &p_original_path = "", Error *r_error = nullptr, bool p_use_sub_threads = false, float *r_progress = nullptr, CacheMode p_cache_mode = CACHE_MODE_REUSE) override;
	Ref<Resource> load_internal(const String &p_path, Error *r_error, bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode, bool p_silence_errors);
	bool exists(const String &p_path) const override;
	void get_recognized_extensions(List<String> *p_extensions) const override;
	void get_recognized_extensions_for_type(const String &p_type, List<String> *p_extensions) const override;
	bool recognize_path(const String &p_path, const String &p_for_type = String()) const override;
	bool handles_type(const String &p_type) const override;
	void get_classes_used(const String &p_path, HashSet<StringName> *r_classes) override;
	String get_resource_type(const String &p_path) const override;
	int64_t get_resource_uid(const String &p_path) const override;
	bool has_custom_uid_support() const override { return true; }
	void get_dependencies(const String &p_path, List<String> *p_dependencies, bool p_add_types = false) override;
	bool is_import_valid(const String &p_path) const override;
	bool is_imported(const String &p_path) const override { return recognize_path(p_path); }
	int get_import_order(const String &p_path) const override;
	String get_import_group_file(const String &p_path) const override;
	Variant get_resource_metadata(const String &p_path) const;

	String get_internal_resource_path(const String &p_path) const;
	void get_internal_resource_path_list(const String &p_path, List<String> *r_paths) const;
	Error get_resource_import_info(const String &p_path, StringName &r_type, int64_t &r_uid, String &r_import_group_file) const;
	String get_import_base_path(const String &p_for_file) const;

	void add_importer(const Ref<ResourceImporter> &p_importer, bool p_first_priority = false);
	void remove_importer(const Ref<ResourceImporter> &p_importer);
	Ref<ResourceImporter> get_importer_by_name(const String &p_name) const;
	Ref<ResourceImporter> get_importer_by_file(const String &p_file) const;
	void get_importers_for_file(const String &p_file, List<Ref<ResourceImporter>> *r_importers) const;
	void get_importers(List<Ref<ResourceImporter>> *r_importers) const;

	ResourceFormatImporter();
	~ResourceFormatImporter() override;
};

// Writes the UID of an imported asset into its ".import" file.
class ResourceFormatImporterSaver : public ResourceFormatSaver {
	GDCLASS(ResourceFormatImporterSaver, ResourceFormatSaver);

public:
	Error set_uid(const String &p_path, int64_t p_uid) override;
};
