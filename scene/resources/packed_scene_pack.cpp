#include "scene/resources/packed_scene.h"

#include "core/error/error_macros.h"
#include "scene/main/node.h"

Error SceneState::pack(Node *p_scene) {
	ERR_FAIL_NULL_V(p_scene, ERR_INVALID_PARAMETER);
	clear();
	return ERR_UNAVAILABLE;
}
