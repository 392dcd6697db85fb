#pragma once

#include "core/io/resource_loader.h"

class FileAccess;

// Reads gettext catalogues, text PO and compiled MO files, into Translation
// resources.
class TranslationLoaderPO : public ResourceFormatLoader {
	GDCLASS(TranslationLoaderPO, ResourceFormatLoader);

public:
	static Ref<Resource> load_translation(Ref<FileAccess> p_file, Error *r_error = nullptr);

	Ref<Resource> load(const String &p_path, const String &p_original_path = "", Error *r_error = nullptr, bool p_use_sub_threads = false, float *r_progress = nullptr, CacheMode p_cache_mode = CACHE_MODE_REUSE) override;
	void get_recognized_extensions(List<String> *p_extensions) const override;
	bool handles_type(const String &p_type) const override;
	String get_resource_type(const String &p_path) const override;
	int64_t get_resource_uid(const String &p_path) const override { return -1; }
	bool has_custom_uid_support() const override { return true; }
};
