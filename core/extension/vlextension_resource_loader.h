#pragma once

// Lets the resource system load ".vlextension" files: the extension manager
// loads the extension and the resource is its extension object.

#include "core/io/resource_loader.h"

class VLExtension;

class VLExtensionResourceLoader : public ResourceFormatLoader {
	GDCLASS(VLExtensionResourceLoader, ResourceFormatLoader);

public:
	static Error load_vlextension_resource(const String &p_path, Ref<VLExtension> &p_extension);

	virtual Ref<Resource> load(const String &p_path, const String &p_original_path, Error *r_error, bool p_use_sub_threads = false, float *r_progress = nullptr, CacheMode p_cache_mode = CACHE_MODE_REUSE) override;
	virtual void get_recognized_extensions(List<String> *p_extensions) const override;
	virtual bool handles_type(const String &p_type) const override;
	virtual String get_resource_type(const String &p_path) const override;
	virtual void get_classes_used(const String &p_path, HashSet<StringName> *r_classes) override;
};
