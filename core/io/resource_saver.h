#pragma once

#include "core/io/resource.h"
#include "core/templates/list.h"

// Writes one or more resource file formats. Registered with ResourceSaver,
// which picks the first saver that accepts a resource and a path.
class ResourceFormatSaver : public RefCounted {
	GDCLASS(ResourceFormatSaver, RefCounted);

protected:
	static void _bind_methods();

	GDVIRTUAL3R(Error, _save, Ref<Resource>, String, uint32_t)
	GDVIRTUAL2R(Error, _set_uid, String, int64_t)
	GDVIRTUAL1RC(bool, _recognize, Ref<Resource>)
	GDVIRTUAL1RC(Vector<String>, _get_recognized_extensions, Ref<Resource>)
	GDVIRTUAL2RC(bool, _recognize_path, Ref<Resource>, String)

public:
	virtual Error save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags = 0);
	virtual Error set_uid(const String &p_path, int64_t p_uid);
	virtual bool recognize(const Ref<Resource> &p_resource) const;
	virtual void get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions) const;
	virtual bool recognize_path(const Ref<Resource> &p_resource, const String &p_path) const;

	~ResourceFormatSaver() override {}
};

// The static front door for writing resources: the registry of format
// savers and the save itself.
class ResourceSaver {
public:
	enum {
		MAX_SAVERS = 64
	};

	enum SaverFlags : int {
		FLAG_NONE = 0,
		FLAG_RELATIVE_PATHS = 1,
		FLAG_BUNDLE_RESOURCES = 2,
		FLAG_CHANGE_PATH = 4,
		FLAG_OMIT_EDITOR_PROPERTIES = 8,
		FLAG_SAVE_BIG_ENDIAN = 16,
		FLAG_COMPRESS = 32,
		FLAG_REPLACE_SUBRESOURCE_PATHS = 64,
	};

	typedef void (*ResourceSavedCallback)(Ref<Resource> p_resource, const String &p_path);
	typedef int64_t (*ResourceSaverGetResourceIDForPath)(const String &p_path, bool p_generate);

private:
	static Ref<ResourceFormatSaver> saver[MAX_SAVERS];
	static int saver_count;
	static bool timestamp_on_save;
	static ResourceSavedCallback save_callback;
	static ResourceSaverGetResourceIDForPath save_get_id_for_path;

public:
	static Error save(const Ref<Resource> &p_resource, const String &p_path = "", uint32_t p_flags = FLAG_NONE);
	static Error set_uid(const String &p_path, int64_t p_uid);
	static void get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions);

	static void add_resource_format_saver(const Ref<ResourceFormatSaver> &p_format_saver, bool p_at_front = false);
	static void remove_resource_format_saver(const Ref<ResourceFormatSaver> &p_format_saver);
	static int get_saver_count() { return saver_count; }

	static bool add_custom_resource_format_saver(const String &p_script_path);
	static void add_custom_savers();
	static void remove_custom_savers();
	static Ref<ResourceFormatSaver> _find_custom_resource_format_saver(const String &p_script_path);

	static void set_timestamp_on_save(bool p_timestamp) { timestamp_on_save = p_timestamp; }
	static bool get_timestamp_on_save() { return timestamp_on_save; }
	static void set_save_callback(ResourceSavedCallback p_callback) { save_callback = p_callback; }
	static void set_get_resource_id_for_path(ResourceSaverGetResourceIDForPath p_callback) { save_get_id_for_path = p_callback; }
	static int64_t get_resource_id_for_path(const String &p_path, bool p_generate = false);

	// Whether a saver writes a property of a resource: stored properties, and
	// the properties a missing resource keeps for its class (p_missing, the
	// "_missing_resources" metadata); editor-only ones unless skipped.
	static bool is_saved_property(const PropertyInfo &p_property, const Dictionary &p_missing, bool p_skip_editor);
};
