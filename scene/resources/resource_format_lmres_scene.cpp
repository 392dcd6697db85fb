#include "scene/resources/resource_format_lmres.h"

// Scenes are not available yet.

Error LMresLoader::_load_scene(const Dictionary &p_scene, const Ref<Resource> &p_packed) {
	error_text = "Scenes are not supported.";
	return ERR_UNAVAILABLE;
}

void _set_scene_path(const Ref<Resource> &p_scene, const String &p_path) {}

void ResourceFormatSaverLMresInstance::_find_scene_resources(const Ref<Resource> &p_scene) {}

Dictionary ResourceFormatSaverLMresInstance::_encode_scene(const Ref<Resource> &p_scene) {
	return Dictionary();
}
