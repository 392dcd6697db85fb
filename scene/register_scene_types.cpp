#include "scene/register_scene_types.h"

#include "core/object/class_db.h"
#include "core/os/os.h"
#include "scene/animation/tween.h"
#include "scene/main/node.h"
#include "scene/main/scene_tree.h"
#include "scene/main/shader_globals_override.h"
#include "scene/main/status_indicator.h"
#include "scene/main/timer.h"
#include "scene/main/viewport.h"
#include "scene/main/window.h"
#include "scene/resources/packed_scene.h"
#include "scene/scene_string_names.h"

void register_scene_types() {
	OS::get_singleton()->benchmark_begin_measure("Scene", "Register Types");

	SceneStringNames::create();
	OS::get_singleton()->yield();
	Node::init_node_hrcr();

	OS::get_singleton()->yield();
	GDREGISTER_CLASS(Node);
	GDREGISTER_ABSTRACT_CLASS(Viewport);
	GDREGISTER_CLASS(Timer);
	GDREGISTER_CLASS(Window);
	GDREGISTER_CLASS(StatusIndicator);
	GDREGISTER_CLASS(ShaderGlobalsOverride);
	OS::get_singleton()->yield();

	GDREGISTER_CLASS(SceneTree);
	GDREGISTER_ABSTRACT_CLASS(SceneTreeTimer);
	GDREGISTER_CLASS(Tween);
	GDREGISTER_ABSTRACT_CLASS(Tweener);
	GDREGISTER_CLASS(PropertyTweener);
	GDREGISTER_CLASS(IntervalTweener);
	GDREGISTER_CLASS(CallbackTweener);
	GDREGISTER_CLASS(MethodTweener);
	GDREGISTER_CLASS(SubtweenTweener);

	GDREGISTER_CLASS(PackedScene);
	GDREGISTER_CLASS(SceneState);

	OS::get_singleton()->benchmark_end_measure("Scene", "Register Types");
}

void register_scene_singletons() {}

void unregister_scene_types() {
	SceneStringNames::free();
}
