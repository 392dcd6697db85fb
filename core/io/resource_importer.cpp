#include "core/io/resource_importer.h"

#include "core/io/config_file.h"
#include "core/io/file_access.h"
#include "core/io/project_paths.h"
#include "core/io/remap_file.h"
#include "core/io/resource_uid.h"
#include "core/object/class_db.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant_parser.h"

void ResourceImporter::get_build_dependencies(const String &p_path, HashSet<String> *r_build_dependencies) {
	ERR_FAIL_NULL(r_build_dependencies);

	Vector<String> ret;
	if (GDVIRTUAL_CALL(_get_build_dependencies, p_path, ret)) {
		for (int i = 0; i < ret.size(); i++) {
			r_build_dependencies->insert(ret[i]);
		}
	}
}

void ResourceImporter::_bind_methods() {
	BIND_ENUM_CONSTANT(IMPORT_ORDER_DEFAULT);
	BIND_ENUM_CONSTANT(IMPORT_ORDER_SCENE);

	GDVIRTUAL_BIND(_get_build_dependencies, "path");
}

/* ResourceFormatImporter */

ResourceFormatImporter *ResourceFormatImporter::singleton = nullptr;

namespace {

bool matches_extension(const String &p_path, const String &p_extension) {
	return p_path.length() >= p_extension.length() && p_path.right(p_extension.length()).nocasecmp_to(p_extension) == 0;
}

} // namespace

Error ResourceFormatImporter::_get_path_and_type(const String &p_path, PathAndType &r_path_and_type, bool p_load, bool *r_valid) const {
	Error err;
	Ref<FileAccess> f = FileAccess::open(p_path + ".import", FileAccess::READ, &err);
	if (f.is_null()) {
		if (r_valid) {
			*r_valid = false;
		}
		return err;
	}
	if (r_valid) {
		*r_valid = true;
	}

	bool path_found = false;
	bool ended_by_section = false;
	int lines = 0;
	String error_text;
	err = remap_file::scan(f, lines, error_text, [&](const String &p_tag, const String &assign, const Variant &value) {
		if (assign.is_empty()) {
			ended_by_section = p_tag != "remap";
			return !ended_by_section;
		}
		if (!path_found && assign.begins_with("path.") && r_path_and_type.path.is_empty()) {
			// The artefact of the first feature the platform has. The
			// decompressible fallback joins once the image codecs exist.
			const String feature = assign.get_slicec('.', 1);
			if (OS::get_singleton() && OS::get_singleton()->has_feature(feature)) {
				r_path_and_type.path = value;
				path_found = true;
			}
		} else if (!path_found && assign == "path") {
			r_path_and_type.path = value;
			path_found = true;
		} else if (assign == "type") {
			r_path_and_type.type = ClassDB::get_compatibility_remapped_class(value);
		} else if (assign == "importer") {
			r_path_and_type.importer = value;
		} else if (assign == "uid") {
			r_path_and_type.uid = ResourceUID::get_singleton() ? ResourceUID::get_singleton()->text_to_id(value) : ResourceUID::INVALID_ID;
		} else if (assign == "group_file") {
			r_path_and_type.group_file = value;
		} else if (assign == "metadata") {
			r_path_and_type.metadata = value;
		} else if (assign == "valid" && r_valid) {
			*r_valid = value;
		}
		return true;
	});
	if (err != OK) {
		ERR_PRINT(vformat("ResourceFormatImporter::load - %s.import:%d error: %s.", p_path, lines, error_text));
		return err;
	}
	if (!ended_by_section) {
		// A file that ends inside its remap section is taken as it stands.
		return OK;
	}

	if (r_path_and_type.metadata.get_type() == Variant::DICTIONARY) {
		const Dictionary meta = r_path_and_type.metadata;
		if (meta.has("has_editor_variant") && !r_path_and_type.path.is_empty()) {
			r_path_and_type.path = r_path_and_type.path.get_basename() + ".editor." + r_path_and_type.path.get_extension();
		}
	}

	if (r_path_and_type.type.is_empty()) {
		return ERR_FILE_CORRUPT;
	}
	if (r_path_and_type.path.is_empty()) {
		// Importers that write no artefact have none.
		const Ref<ResourceImporter> importer = get_importer_by_name(r_path_and_type.importer);
		if (importer.is_valid() && importer->get_save_extension().is_empty()) {
			return OK;
		}
		return ERR_FILE_CORRUPT;
	}
	return OK;
}

Ref<Resource> ResourceFormatImporter::load(const String &p_path, const String &p_original_path, Error *r_error, bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode) {
	return load_internal(p_path, r_error, p_use_sub_threads, r_progress, p_cache_mode, false);
}

Ref<Resource> ResourceFormatImporter::load_internal(const String &p_path, Error *r_error, bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode, bool p_silence_errors) {
	PathAndType pat;
	const Error err = _get_path_and_type(p_path, pat, true);
	if (err != OK) {
		if (r_error) {
			*r_error = err;
		}
		return Ref<Resource>();
	}
	if (p_silence_errors && !pat.path.is_empty() && !FileAccess::exists(pat.path)) {
		return Ref<Resource>();
	}

	Ref<Resource> res = ResourceLoader::_load(pat.path, p_path, pat.type, p_cache_mode, r_error, p_use_sub_threads, r_progress);
	if (res.is_valid()) {
		res->set_import_last_modified_time(res->get_last_modified_time());
		res->set_import_path(pat.path);
	}
	return res;
}

bool ResourceFormatImporter::exists(const String &p_path) const {
	return FileAccess::exists(p_path + ".import");
}

void ResourceFormatImporter::get_recognized_extensions(List<String> *p_extensions) const {
	HashSet<String> found;
	for (int i = 0; i < importers.size(); i++) {
		List<String> local;
		importers[i]->get_recognized_extensions(&local);
		for (const String &F : local) {
			if (!found.has(F)) {
				p_extensions->push_back(F);
				found.insert(F);
			}
		}
	}
}

void ResourceFormatImporter::get_recognized_extensions_for_type(const String &p_type, List<String> *p_extensions) const {
	if (p_type.is_empty()) {
		get_recognized_extensions(p_extensions);
		return;
	}
	HashSet<String> found;
	for (int i = 0; i < importers.size(); i++) {
		const String res_type = importers[i]->get_resource_type();
		if (res_type.is_empty() || !ClassDB::is_parent_class(res_type, p_type)) {
			continue;
		}
		List<String> local;
		importers[i]->get_recognized_extensions(&local);
		for (const String &F : local) {
			if (!found.has(F)) {
				p_extensions->push_back(F);
				found.insert(F);
			}
		}
	}
}

bool ResourceFormatImporter::recognize_path(const String &p_path, const String &p_for_type) const {
	return FileAccess::exists(p_path + ".import");
}

bool ResourceFormatImporter::handles_type(const String &p_type) const {
	for (int i = 0; i < importers.size(); i++) {
		const String res_type = importers[i]->get_resource_type();
		if (!res_type.is_empty() && ClassDB::is_parent_class(res_type, p_type)) {
			return true;
		}
	}
	return false;
}

void ResourceFormatImporter::get_classes_used(const String &p_path, HashSet<StringName> *r_classes) {
	PathAndType pat;
	if (_get_path_and_type(p_path, pat, false) == OK) {
		ResourceLoader::get_classes_used(pat.path, r_classes);
	}
}

String ResourceFormatImporter::get_resource_type(const String &p_path) const {
	PathAndType pat;
	return _get_path_and_type(p_path, pat, false) == OK ? pat.type : String();
}

int64_t ResourceFormatImporter::get_resource_uid(const String &p_path) const {
	PathAndType pat;
	return _get_path_and_type(p_path, pat, false) == OK ? pat.uid : ResourceUID::INVALID_ID;
}

Variant ResourceFormatImporter::get_resource_metadata(const String &p_path) const {
	PathAndType pat;
	return _get_path_and_type(p_path, pat, false) == OK ? pat.metadata : Variant();
}

void ResourceFormatImporter::get_dependencies(const String &p_path, List<String> *p_dependencies, bool p_add_types) {
	PathAndType pat;
	if (_get_path_and_type(p_path, pat, false) == OK) {
		ResourceLoader::get_dependencies(pat.path, p_dependencies, p_add_types);
	}
}

bool ResourceFormatImporter::is_import_valid(const String &p_path) const {
	bool valid = true;
	PathAndType pat;
	_get_path_and_type(p_path, pat, false, &valid);
	return valid;
}

int ResourceFormatImporter::get_import_order(const String &p_path) const {
	Ref<ResourceImporter> importer;
	PathAndType pat;
	if (FileAccess::exists(p_path + ".import") && _get_path_and_type(p_path, pat, false) == OK) {
		importer = get_importer_by_name(pat.importer);
	} else {
		importer = get_importer_by_file(p_path);
	}
	return importer.is_valid() ? importer->get_import_order() : 0;
}

String ResourceFormatImporter::get_import_group_file(const String &p_path) const {
	bool valid = true;
	PathAndType pat;
	_get_path_and_type(p_path, pat, false, &valid);
	return valid ? pat.group_file : String();
}

String ResourceFormatImporter::get_internal_resource_path(const String &p_path) const {
	PathAndType pat;
	return _get_path_and_type(p_path, pat, false) == OK ? pat.path : String();
}

void ResourceFormatImporter::get_internal_resource_path_list(const String &p_path, List<String> *r_paths) const {
	Ref<FileAccess> f = FileAccess::open(p_path + ".import", FileAccess::READ);
	if (f.is_null()) {
		return;
	}
	int lines = 0;
	String error_text;
	const Error err = remap_file::scan(f, lines, error_text, [&](const String &p_tag, const String &p_key, const Variant &p_value) {
		if (p_key.is_empty()) {
			return p_tag == "remap";
		}
		if (p_key == "path" || p_key.begins_with("path.")) {
			r_paths->push_back(p_value);
		}
		return true;
	});
	if (err != OK) {
		ERR_PRINT(vformat("ResourceFormatImporter::get_internal_resource_path_list - %s.import:%d error: %s.", p_path, lines, error_text));
	}
}

Error ResourceFormatImporter::get_resource_import_info(const String &p_path, StringName &r_type, int64_t &r_uid, String &r_import_group_file) const {
	PathAndType pat;
	const Error err = _get_path_and_type(p_path, pat, false);
	if (err == OK) {
		r_type = pat.type;
		r_uid = pat.uid;
		r_import_group_file = pat.group_file;
	} else {
		r_type = "";
		r_uid = ResourceUID::INVALID_ID;
		r_import_group_file = "";
	}
	return err;
}

String ResourceFormatImporter::get_import_base_path(const String &p_for_file) const {
	return ProjectPaths::get_project_data_path().path_join("imported").path_join(p_for_file.get_file() + "-" + p_for_file.md5_text());
}

void ResourceFormatImporter::add_importer(const Ref<ResourceImporter> &p_importer, bool p_first_priority) {
	ERR_FAIL_COND(p_importer.is_null());
	if (p_first_priority) {
		importers.insert(0, p_importer);
	} else {
		importers.push_back(p_importer);
	}
}

void ResourceFormatImporter::remove_importer(const Ref<ResourceImporter> &p_importer) {
	importers.erase(p_importer);
}

Ref<ResourceImporter> ResourceFormatImporter::get_importer_by_name(const String &p_name) const {
	for (int i = 0; i < importers.size(); i++) {
		if (importers[i]->get_importer_name() == p_name) {
			return importers[i];
		}
	}
	return Ref<ResourceImporter>();
}

Ref<ResourceImporter> ResourceFormatImporter::get_importer_by_file(const String &p_file) const {
	Ref<ResourceImporter> importer;
	float priority = 0;
	for (int i = 0; i < importers.size(); i++) {
		List<String> local;
		importers[i]->get_recognized_extensions(&local);
		for (const String &F : local) {
			if (matches_extension(p_file, F) && importers[i]->get_priority() > priority) {
				importer = importers[i];
				priority = importers[i]->get_priority();
				break;
			}
		}
	}
	return importer;
}

void ResourceFormatImporter::get_importers_for_file(const String &p_file, List<Ref<ResourceImporter>> *r_importers) const {
	for (int i = 0; i < importers.size(); i++) {
		List<String> local;
		importers[i]->get_recognized_extensions(&local);
		for (const String &F : local) {
			if (matches_extension(p_file, F)) {
				r_importers->push_back(importers[i]);
				break;
			}
		}
	}
}

void ResourceFormatImporter::get_importers(List<Ref<ResourceImporter>> *r_importers) const {
	for (int i = 0; i < importers.size(); i++) {
		r_importers->push_back(importers[i]);
	}
}

ResourceFormatImporter::ResourceFormatImporter() {
	singleton = this;
}

ResourceFormatImporter::~ResourceFormatImporter() {
	if (singleton == this) {
		singleton = nullptr;
	}
}

/* ResourceFormatImporterSaver */

Error ResourceFormatImporterSaver::set_uid(const String &p_path, int64_t p_uid) {
	Ref<ConfigFile> cf;
	cf.instantiate();
	const Error err = cf->load(p_path + ".import");
	if (err != OK) {
		return err;
	}
	cf->set_value("remap", "uid", ResourceUID::get_singleton() ? ResourceUID::get_singleton()->id_to_text(p_uid) : String());
	cf->save(p_path + ".import");
	return OK;
}
