#include "scene/scene_string_names.h"

#include "core/os/memory.h"

SceneStringNames *SceneStringNames::singleton = nullptr;

void SceneStringNames::create() {
	singleton = memnew(SceneStringNames);
}

void SceneStringNames::free() {
	memdelete(singleton);
	singleton = nullptr;
}
