#include "scene/resources/packed_scene.h"

#include "core/error/error_macros.h"
#include "scene/main/node.h"

Node *SceneState::instantiate(GenEditState p_edit_state) const {
	ERR_FAIL_COND_V_MSG(nodes.is_empty(), nullptr, vformat("Failed to instantiate scene state of \"%s\", node count is 0. Make sure the PackedScene resource is valid.", path));
	return nullptr;
}

Ref<Resource> SceneState::get_remap_resource(const Ref<Resource> &p_resource, LocalResourceMap &p_remap, const Ref<Resource> &p_fallback, Node *p_for_scene) {
	ERR_FAIL_COND_V(p_resource.is_null(), Ref<Resource>());
	return p_resource;
}
