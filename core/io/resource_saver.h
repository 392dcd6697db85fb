#pragma once

#include "core/io/resource.h"
#include "core/templates/list.h"

// Writes one or more resource file formats. Registered with ResourceSaver,
// which picks the first saver that accepts a resource and a path.
class ResourceFormatSaver : public RefCounted {
	GDCLASS(ResourceFormatSaver, RefCounted);

protected:
	static void _bind_methods() {}

public:
	virtual Error save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags = 0) { return ERR_METHOD_NOT_FOUND; }
	virtual Error set_uid(const String &p_path, int64_t p_uid) { return ERR_FILE_UNRECOGNIZED; }
	virtual bool recognize(const Ref<Resource> &p_resource) const { return false; }
	virtual void get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions) const {}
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

	enum SaverFlags {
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

	static void set_timestamp_on_save(bool p_timestamp) { timestamp_on_save = p_timestamp; }
	static bool get_timestamp_on_save() { return timestamp_on_save; }
	static void set_save_callback(ResourceSavedCallback p_callback) { save_callback = p_callback; }
	static void set_get_resource_id_for_path(ResourceSaverGetResourceIDForPath p_callback) { save_get_id_for_path = p_callback; }
	static int64_t get_resource_id_for_path(const String &p_path, bool p_generate = false);
};
