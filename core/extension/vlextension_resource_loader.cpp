#include "core/extension/vlextension_resource_loader.h"

#include "core/extension/vlextension_manager.h"
#include "core/object/class_db.h"

Error VLExtensionResourceLoader::load_vlextension_resource(const String &p_path, Ref<VLExtension> &p_extension) {
	ERR_FAIL_COND_V_MSG(p_extension.is_valid() && p_extension->is_library_open(), ERR_ALREADY_IN_USE, "Cannot load VLExtension resource into already opened library.");
	VLExtensionManager *manager = VLExtensionManager::get_singleton();
	const VLExtensionManager::LoadStatus status = manager->load_extension(p_path);
	if (status != VLExtensionManager::LOAD_STATUS_OK && status != VLExtensionManager::LOAD_STATUS_ALREADY_LOADED) {
		return FAILED;
	}
	p_extension = manager->get_extension(p_path);
	return OK;
}

Ref<Resource> VLExtensionResourceLoader::load(const String &p_path, const String &p_original_path, Error *r_error, bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode) {
	VLExtensionManager *manager = VLExtensionManager::get_singleton();
	if (manager->is_extension_loaded(p_path)) {
		return manager->get_extension(p_path);
	}
	Ref<VLExtension> extension;
	const Error err = load_vlextension_resource(p_path, extension);
	if (err != OK && r_error) {
		*r_error = err;
	}
	return extension;
}

void VLExtensionResourceLoader::get_recognized_extensions(List<String> *p_extensions) const {
	p_extensions->push_back("vlextension");
}

bool VLExtensionResourceLoader::handles_type(const String &p_type) const {
	return p_type == "VLExtension";
}

String VLExtensionResourceLoader::get_resource_type(const String &p_path) const {
	return p_path.get_extension().to_lower() == "vlextension" ? "VLExtension" : "";
}

void VLExtensionResourceLoader::get_classes_used(const String &p_path, HashSet<StringName> *r_classes) {
	Ref<VLExtension> extension = ResourceLoader::load(p_path);
	if (extension.is_null()) {
		return;
	}
	for (const String &name : extension->get_classes_used()) {
		if (ClassDB::class_exists(name)) {
			r_classes->insert(name);
		}
	}
}
