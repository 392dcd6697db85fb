#pragma once

#include "core/io/file_access.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"
#include "core/io/resource_uid.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "core/templates/rb_map.h"
#include "core/variant/variant_parser.h"

class PackedScene;

// Reads one text scene or resource file forward once, for one operation.
class ResourceLoaderText {
	bool translation_remapped = false;
	String file_path;
	String main_path;
	String parse_message;

	Ref<FileAccess> file;
	VariantParser::StreamFile stream = VariantParser::StreamFile(false);

	bool scene_file = false;
	int file_format = 4;
	String main_type;

	struct ExtResource {
		Ref<ResourceLoader::LoadToken> token;
		String path;
		String type;
	};

	bool skip_resource_loads = false;
	HashMap<String, ExtResource> external_table;
	HashMap<String, Ref<Resource>> internal_table;

	int progress_total = 0;
	int progress_done = 0;
	String main_script_class;

	VariantParser::Tag current_tag;
	ResourceFormatLoader::CacheMode own_cache_mode = ResourceFormatLoader::CACHE_MODE_REUSE;
	ResourceFormatLoader::CacheMode external_cache_mode = ResourceFormatLoader::CACHE_MODE_REUSE;
	bool distribute_loads = false;
	float *progress_out = nullptr;

	int line = 0;
	int64_t file_uid = ResourceUID::INVALID_ID;

	VariantParser::ResourceParser reference_parser;

	Error status = OK;
	Ref<Resource> result;

	struct DummyReadData {
		bool null_references = true;
	};

	friend class ResourceFormatLoaderText;
	friend class ResourceFormatSaverText;

	void _printerr();
	void _count_progress();
	Error _parse_ext_resource(VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &r_line, String &r_err_str);
	Error _parse_sub_resource(VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &r_line, String &r_err_str);
	static Error _parse_ext_resources(void *p_self, VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &r_line, String &r_err_str);
	static Error _parse_sub_resources(void *p_self, VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &r_line, String &r_err_str);
	static Error _parse_ext_resource_dummys(void *p_self, VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &r_line, String &r_err_str);
	static Error _parse_sub_resource_dummys(void *p_self, VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &r_line, String &r_err_str);

	Ref<Resource> _create_resource(const String &p_type);
	void _assign(Object *p_target, const String &p_name, const Variant &p_value, Dictionary &r_missing, bool p_missing_enabled);
	Ref<PackedScene> _parse_node_tag(VariantParser::ResourceParser &p_parser);
	String _header_text(int64_t p_uid) const;
	Error _read_header(bool p_report);

public:
	Error load();
	Ref<Resource> get_resource() const { return result; }
	int get_stage() const { return progress_done; }
	int get_stage_count() const { return progress_total; }
	void set_translation_remapped(bool p_remapped) { translation_remapped = p_remapped; }

	void open(Ref<FileAccess> p_f, bool p_skip_first_tag = false);
	String recognize(Ref<FileAccess> p_f);
	String recognize_script_class(Ref<FileAccess> p_f);
	int64_t get_uid(Ref<FileAccess> p_f);
	void get_dependencies(Ref<FileAccess> p_f, List<String> *p_dependencies, bool p_add_types);
	Error get_classes_used(HashSet<StringName> *r_classes);
	Error rename_dependencies(Ref<FileAccess> p_f, const String &p_path, const HashMap<String, String> &p_map);
	Error set_uid(Ref<FileAccess> p_f, int64_t p_uid);

	ResourceLoaderText();
};

class ResourceFormatLoaderText : public ResourceFormatLoader {
	GDCLASS(ResourceFormatLoaderText, ResourceFormatLoader);

public:
	static ResourceFormatLoaderText *singleton;

	virtual Ref<Resource> load(const String &p_path, const String &p_original_path = "", Error *r_error = nullptr, bool p_use_sub_threads = false, float *r_progress = nullptr, CacheMode p_cache_mode = CACHE_MODE_REUSE) override;
	virtual void get_recognized_extensions_for_type(const String &p_type, List<String> *p_extensions) const override;
	virtual void get_recognized_extensions(List<String> *p_extensions) const override;
	virtual bool handles_type(const String &p_type) const override;
	virtual void get_classes_used(const String &p_path, HashSet<StringName> *r_classes) override;
	virtual String get_resource_type(const String &p_path) const override;
	virtual String get_resource_script_class(const String &p_path) const override;
	virtual int64_t get_resource_uid(const String &p_path) const override;
	virtual bool has_custom_uid_support() const override;
	virtual void get_dependencies(const String &p_path, List<String> *p_dependencies, bool p_add_types = false) override;
	virtual Error rename_dependencies(const String &p_path, const HashMap<String, String> &p_map) override;

	ResourceFormatLoaderText() { singleton = this; }
};

// Writes one resource or scene as text, for one save.
class ResourceFormatSaverTextInstance {
	String target_local_path;
	Ref<PackedScene> scene;

	bool replace_subresource_paths = false;
	bool write_relative_paths = false;
	bool embed_all = false;
	bool omit_editor_properties = false;

	struct NonPersistentKey {
		Ref<Resource> base;
		StringName property;
		bool operator<(const NonPersistentKey &p_key) const;
	};

	RBMap<NonPersistentKey, Variant> non_persistent_values;
	HashSet<Ref<Resource>> embedded_set;
	List<Ref<Resource>> embed_order;
	HashMap<Ref<Resource>, String> external_ids;
	HashMap<Ref<Resource>, String> internal_ids;
	bool compatible_values = true;

	struct ResourceSort {
		Ref<Resource> resource;
		String id;
		bool operator<(const ResourceSort &p_right) const { return id.naturalnocasecmp_to(p_right.id) < 0; }
	};

	void _find_resources(const Variant &p_variant, bool p_main = false);
	static String _write_resources(void *ud, const Ref<Resource> &p_resource);
	String _write_resource(const Ref<Resource> &p_resource);
	String _value_text(const Variant &p_value);
	Error _write_properties(Ref<FileAccess> p_f, const Ref<Resource> &p_resource);
	Error _write_scene(Ref<FileAccess> p_f);

public:
	Error save(const String &p_path, const Ref<Resource> &p_resource, uint32_t p_flags = 0);
};

class ResourceFormatSaverText : public ResourceFormatSaver {
	GDCLASS(ResourceFormatSaverText, ResourceFormatSaver);

public:
	static ResourceFormatSaverText *singleton;

	virtual Error save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags = 0) override;
	virtual Error set_uid(const String &p_path, int64_t p_uid) override;
	virtual bool recognize(const Ref<Resource> &p_resource) const override;
	virtual void get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions) const override;

	ResourceFormatSaverText() { singleton = this; }
};
