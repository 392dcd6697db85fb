// Scene tree construction from the project settings, pause, suspension,
// input delivery to node groups and the script-facing interface.

#include "scene/main/scene_tree.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/input/input_event.h"
#include "core/io/image_loader.h"
#include "core/io/resource_loader.h"
#include "core/math/math_funcs.h"
#include "core/object/callable_method_pointer.h"
#include "core/os/os.h"
#include "core/os/thread.h"
#include "scene/animation/tween.h"
#include "scene/main/multiplayer_api.h"
#include "scene/main/scene_tree_fti.h"
#include "scene/resources/3d/world_3d.h"
#include "scene/resources/material.h"
#include "scene/resources/packed_scene.h"
#include "scene/main/viewport.h"
#include "scene/main/window.h"
#include "servers/display/display_server.h"
#include "servers/physics_2d/physics_server_2d.h"
#include "servers/physics_3d/physics_server_3d.h"

static void set_physics_servers_active(bool p_active) {
	if (PhysicsServer3D::get_singleton()) {
		PhysicsServer3D::get_singleton()->set_active(p_active);
	}
	if (PhysicsServer2D::get_singleton()) {
		PhysicsServer2D::get_singleton()->set_active(p_active);
	}
}

// A setting declared elsewhere, or its default when nobody declared it.
static Variant setting_or(const String &p_name, const Variant &p_default) {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	return ps->has_setting(p_name) ? ps->get_setting_with_override(p_name) : p_default;
}

// Pause and suspension.

void SceneTree::set_pause(bool p_enabled) {
	ERR_FAIL_COND_MSG(!Thread::is_main_thread(), "Pause can only be set from the main thread.");
	ERR_FAIL_COND_MSG(suspended, "Pause state cannot be modified while suspended.");
	if (p_enabled == paused) {
		return;
	}
	paused = p_enabled;
	set_physics_servers_active(!p_enabled);
	if (root) {
		root->_propagate_pause_notification(p_enabled);
	}
}

void SceneTree::set_suspend(bool p_enabled) {
	ERR_FAIL_COND_MSG(!Thread::is_main_thread(), "Suspend can only be set from the main thread.");
	if (p_enabled == suspended) {
		return;
	}
	suspended = p_enabled;
	if (Engine::get_singleton()) {
		Engine::get_singleton()->set_freeze_time_scale(p_enabled);
	}
	set_physics_servers_active(!p_enabled && !paused);
	if (root) {
		root->_propagate_suspend_notification(p_enabled);
	}
}

// Input delivery.

void SceneTree::_call_input_pause(const StringName &p_group, CallInputType p_call_type, const Ref<InputEvent> &p_input, Viewport *p_viewport) {
	Vector<Node *> nodes_copy;
	if (!_copy_group_nodes(p_group, nodes_copy)) {
		return;
	}
	_enter_group_call();

	LocalVector<ObjectID> deferred_controls;
	for (int i = nodes_copy.size() - 1; i >= 0; i--) {
		if (p_viewport->is_input_handled()) {
			break;
		}
		Node *n = nodes_copy[i];
		{
			MutexLock lock(tree_lock);
			if (nodes_removed_during_group_call.has(n)) {
				continue;
			}
		}
		if (!n->can_process()) {
			continue;
		}
		switch (p_call_type) {
			case CALL_INPUT_TYPE_INPUT:
				n->_call_input(p_input);
				break;
			case CALL_INPUT_TYPE_SHORTCUT_INPUT: {
				// Controls without a shortcut context take the event after the
				// others.
				if (n->is_class("Control")) {
					if (n->call(SNAME("get_shortcut_context")).get_validated_object() == nullptr) {
						deferred_controls.push_back(n->get_instance_id());
						break;
					}
					if (!n->call(SNAME("is_focus_owner_in_shortcut_context")).booleanize()) {
						break;
					}
				}
				n->_call_shortcut_input(p_input);
			} break;
			case CALL_INPUT_TYPE_UNHANDLED_INPUT:
				n->_call_unhandled_input(p_input);
				break;
			case CALL_INPUT_TYPE_UNHANDLED_KEY_INPUT:
				n->_call_unhandled_key_input(p_input);
				break;
		}
	}

	for (const ObjectID &id : deferred_controls) {
		if (p_viewport->is_input_handled()) {
			break;
		}
		Node *n = Object::cast_to<Node>(ObjectDB::get_instance(id));
		if (n) {
			n->_call_shortcut_input(p_input);
		}
	}

	_leave_group_call();
}

// Accessibility updates.

bool SceneTree::is_accessibility_supported() const {
	DisplayServer *ds = DisplayServer::get_singleton();
	return ds && ds->has_feature(DisplayServer::FEATURE_ACCESSIBILITY_SCREEN_READER) && DisplayServer::accessibility_get_mode() != DisplayServer::ACCESSIBILITY_DISABLED;
}

bool SceneTree::is_accessibility_enabled() const {
	DisplayServer *ds = DisplayServer::get_singleton();
	if (!ds || !ds->has_feature(DisplayServer::FEATURE_ACCESSIBILITY_SCREEN_READER)) {
		return false;
	}
	const DisplayServer::AccessibilityMode mode = DisplayServer::accessibility_get_mode();
	return mode != DisplayServer::ACCESSIBILITY_DISABLED && (mode == DisplayServer::ACCESSIBILITY_ALWAYS || ds->accessibility_screen_reader_active() == 1);
}

void SceneTree::_flush_accessibility_changes() {
	if (!is_accessibility_enabled()) {
		return;
	}
	const uint64_t now = OS::get_singleton()->get_ticks_msec();
	if (!accessibility_update_forced && accessibility_updates_per_second > 0 && now - accessibility_last_update_msec < 1000 / accessibility_updates_per_second) {
		return;
	}
	accessibility_update_forced = false;
	accessibility_last_update_msec = now;
	DisplayServer::get_singleton()->accessibility_update_if_active(callable_mp(this, &SceneTree::_process_accessibility_changes));
}

void SceneTree::_process_accessibility_changes(int p_window_id) {
	// Windows carry no native id yet: every queued node belongs to the main
	// window.
	LocalVector<ObjectID> done;
	for (const ObjectID &id : accessibility_change_queue) {
		Node *n = Object::cast_to<Node>(ObjectDB::get_instance(id));
		if (n && n->is_inside_tree() && p_window_id == DisplayServer::MAIN_WINDOW_ID) {
			n->notification(Node::NOTIFICATION_ACCESSIBILITY_UPDATE);
		}
		if (!n || !n->is_inside_tree() || p_window_id == DisplayServer::MAIN_WINDOW_ID) {
			done.push_back(id);
		}
	}
	for (const ObjectID &id : done) {
		accessibility_change_queue.erase(id);
	}
}

// Completion of group-name arguments.

void SceneTree::get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const {
	static const HashSet<String> first_arg = { "add_to_group", "call_group", "get_first_node_in_group", "get_node_count_in_group", "get_nodes_in_group", "has_group", "notify_group", "set_group" };
	static const HashSet<String> second_arg = { "call_group_flags", "notify_group_flags", "set_group_flags" };
	const String pf = p_function;
	if (((p_idx == 0 && first_arg.has(pf)) || (p_idx == 1 && second_arg.has(pf))) && ProjectSettings::get_singleton()) {
		for (const KeyValue<StringName, String> &E : ProjectSettings::get_singleton()->get_global_groups_list()) {
			r_options->push_back(String(E.key).quote());
		}
	}
	MainLoop::get_argument_options(p_function, p_idx, r_options);
}

// Construction.

SceneTree::SceneTree() {
	scene_tree_fti = memnew(SceneTreeFTI);
	if (singleton == nullptr) {
		singleton = this;
	}

	debug_collisions_color = GLOBAL_DEF("debug/shapes/collision/shape_color", Color(0.0, 0.6, 0.7, 0.42));
	debug_collision_contact_color = GLOBAL_DEF("debug/shapes/collision/contact_color", Color(1.0, 0.2, 0.1, 0.8));
	debug_paths_color = GLOBAL_DEF("debug/shapes/paths/geometry_color", Color(0.1, 1.0, 0.7, 0.4));
	debug_paths_width = GLOBAL_DEF(PropertyInfo(Variant::FLOAT, "debug/shapes/paths/geometry_width", PROPERTY_HINT_RANGE, "0.01,10,0.001,or_greater"), 2.0);
	collision_debug_contacts = GLOBAL_DEF(PropertyInfo(Variant::INT, "debug/shapes/collision/max_contacts_displayed", PROPERTY_HINT_RANGE, "0,20000,1"), 10000);
	accessibility_updates_per_second = (uint32_t)int(setting_or("accessibility/general/updates_per_second", 60));
	GLOBAL_DEF("debug/shapes/collision/draw_2d_outlines", true);

	Math::randomize();

	root = memnew(Window);
	root->set_min_size(Size2i(64, 64));
	root->set_process_mode(Node::PROCESS_MODE_PAUSABLE);
	root->set_name("root");
	if (Engine::get_singleton() && Engine::get_singleton()->is_editor_hint()) {
		root->set_wrap_controls(true);
		root->set_auto_translate_mode(Node::AUTO_TRANSLATE_MODE_ALWAYS);
	} else {
		const bool translate = setting_or("internationalization/rendering/root_node_auto_translate", true);
		root->set_auto_translate_mode(translate ? Node::AUTO_TRANSLATE_MODE_ALWAYS : Node::AUTO_TRANSLATE_MODE_DISABLED);
	}
	root->set_title(String(setting_or("application/config/name", String())));

	if (root->get_world_3d().is_null()) {
		root->set_world_3d(Ref<World3D>(memnew(World3D)));
	}
	root->set_as_audio_listener_3d(true);

	const bool interpolation = GLOBAL_DEF("physics/common/physics_interpolation", false);
	set_physics_interpolation_enabled(interpolation);
	if (is_physics_interpolation_enabled() && Engine::get_singleton()) {
		Engine::get_singleton()->set_physics_jitter_fix(0.0);
	}

	set_multiplayer(MultiplayerAPI::create_default_interface());

	root->set_as_audio_listener_2d(true);
	current_scene = nullptr;

	Viewport::RootOptions &opt = root->root_options;
	opt.msaa_2d = setting_or("rendering/anti_aliasing/quality/msaa_2d", 0);
	opt.msaa_3d = setting_or("rendering/anti_aliasing/quality/msaa_3d", 0);
	opt.transparent_background = GLOBAL_DEF("rendering/viewport/transparent_background", false);
	opt.hdr_2d = setting_or("rendering/viewport/hdr_2d", false);
	opt.screen_space_aa = GLOBAL_DEF_BASIC(PropertyInfo(Variant::INT, "rendering/anti_aliasing/quality/screen_space_aa", PROPERTY_HINT_ENUM, "Disabled (Fastest),FXAA (Fast),SMAA (Average)"), 0);
	opt.use_taa = GLOBAL_DEF_BASIC("rendering/anti_aliasing/quality/use_taa", false);
	opt.use_debanding = setting_or("rendering/anti_aliasing/quality/use_debanding", false);
	opt.use_occlusion_culling = GLOBAL_DEF("rendering/occlusion_culling/use_occlusion_culling", false);
	opt.mesh_lod_threshold = GLOBAL_DEF(PropertyInfo(Variant::FLOAT, "rendering/mesh_lod/lod_change/threshold_pixels", PROPERTY_HINT_RANGE, "0,1024,0.1"), 1.0);
	opt.snap_2d_transforms_to_pixel = GLOBAL_DEF_BASIC("rendering/2d/snap/snap_2d_transforms_to_pixel", false);
	opt.snap_2d_vertices_to_pixel = GLOBAL_DEF("rendering/2d/snap/snap_2d_vertices_to_pixel", false);
	opt.vrs_mode = GLOBAL_DEF(PropertyInfo(Variant::INT, "rendering/vrs/mode", PROPERTY_HINT_ENUM, "Disabled,Texture,XR"), 0);
	const String vrs_texture = String(GLOBAL_DEF(PropertyInfo(Variant::STRING, "rendering/vrs/texture", PROPERTY_HINT_FILE, "*.bmp,*.png,*.tga,*.webp"), String())).strip_edges();
	if (opt.vrs_mode == 1 && !vrs_texture.is_empty()) {
		// The image is kept until the viewport makes a texture of it.
		Ref<Image> vrs_image;
		vrs_image.instantiate();
		if (ImageLoader::load_image(vrs_texture, vrs_image) != OK) {
			ERR_PRINT("Non-existing or invalid VRS texture at '" + vrs_texture + "'.");
		} else {
			opt.vrs_image = vrs_image;
		}
	}

	opt.positional_shadow_atlas_size = GLOBAL_DEF(PropertyInfo(Variant::INT, "rendering/lights_and_shadows/positional_shadow/atlas_size", PROPERTY_HINT_RANGE, "256,16384"), 4096);
	GLOBAL_DEF("rendering/lights_and_shadows/positional_shadow/atlas_size.mobile", 2048);
	opt.positional_shadow_atlas_16_bits = setting_or("rendering/lights_and_shadows/positional_shadow/atlas_16_bits", true);
	const char *subdiv_hint = "Disabled,1 Shadow,4 Shadows,16 Shadows,64 Shadows,256 Shadows,1024 Shadows";
	const int subdiv_defaults[4] = { 2, 2, 3, 4 };
	for (int i = 0; i < 4; i++) {
		opt.positional_shadow_atlas_quadrant_subdiv[i] = GLOBAL_DEF(PropertyInfo(Variant::INT, "rendering/lights_and_shadows/positional_shadow/atlas_quadrant_" + itos(i) + "_subdiv", PROPERTY_HINT_ENUM, subdiv_hint), subdiv_defaults[i]);
	}
	opt.sdf_oversize = GLOBAL_DEF(PropertyInfo(Variant::INT, "rendering/2d/sdf/oversize", PROPERTY_HINT_ENUM, "100%,120%,150%,200%"), 1);
	opt.sdf_scale = GLOBAL_DEF(PropertyInfo(Variant::INT, "rendering/2d/sdf/scale", PROPERTY_HINT_ENUM, "100%,50%,25%"), 1);

	{
		List<String> extensions;
		ResourceLoader::get_recognized_extensions_for_type("Environment", &extensions);
		String ext_hint;
		for (const String &E : extensions) {
			if (!ext_hint.is_empty()) {
				ext_hint += ",";
			}
			ext_hint += "*." + E;
		}
		const String env_path = String(GLOBAL_DEF(PropertyInfo(Variant::STRING, "rendering/environment/defaults/default_environment", PROPERTY_HINT_FILE, ext_hint), String())).strip_edges();
		if (!env_path.is_empty()) {
			Ref<Resource> env = ResourceLoader::load(env_path, "", ResourceFormatLoader::CACHE_MODE_REUSE);
			if (env.is_valid() && env->is_class("Environment")) {
				root->get_world_3d()->set_fallback_environment(env);
			} else if (Engine::get_singleton() && Engine::get_singleton()->is_editor_hint()) {
				ProjectSettings::get_singleton()->set("rendering/environment/defaults/default_environment", "");
			} else {
				ERR_PRINT("Default Environment as specified in the project setting \"rendering/environment/defaults/default_environment\" could not be loaded.");
			}
		}
	}

	opt.physics_object_picking = GLOBAL_DEF("physics/common/enable_object_picking", true);

	process_groups.push_back(&default_process_group);
}

void SceneTree::_bind_methods() {
	ClassDB::bind_method(D_METHOD("get_root"), &SceneTree::get_root);
	ClassDB::bind_method(D_METHOD("has_group", "name"), &SceneTree::has_group);
	ClassDB::bind_method(D_METHOD("is_accessibility_enabled"), &SceneTree::is_accessibility_enabled);
	ClassDB::bind_method(D_METHOD("is_accessibility_supported"), &SceneTree::is_accessibility_supported);
	ClassDB::bind_method(D_METHOD("is_auto_accept_quit"), &SceneTree::is_auto_accept_quit);
	ClassDB::bind_method(D_METHOD("set_auto_accept_quit", "enabled"), &SceneTree::set_auto_accept_quit);
	ClassDB::bind_method(D_METHOD("is_quit_on_go_back"), &SceneTree::is_quit_on_go_back);
	ClassDB::bind_method(D_METHOD("set_quit_on_go_back", "enabled"), &SceneTree::set_quit_on_go_back);
	ClassDB::bind_method(D_METHOD("set_debug_collisions_hint", "enable"), &SceneTree::set_debug_collisions_hint);
	ClassDB::bind_method(D_METHOD("is_debugging_collisions_hint"), &SceneTree::is_debugging_collisions_hint);
	ClassDB::bind_method(D_METHOD("set_debug_paths_hint", "enable"), &SceneTree::set_debug_paths_hint);
	ClassDB::bind_method(D_METHOD("is_debugging_paths_hint"), &SceneTree::is_debugging_paths_hint);
	ClassDB::bind_method(D_METHOD("set_debug_navigation_hint", "enable"), &SceneTree::set_debug_navigation_hint);
	ClassDB::bind_method(D_METHOD("is_debugging_navigation_hint"), &SceneTree::is_debugging_navigation_hint);
	ClassDB::bind_method(D_METHOD("set_edited_scene_root", "scene"), &SceneTree::set_edited_scene_root);
	ClassDB::bind_method(D_METHOD("get_edited_scene_root"), &SceneTree::get_edited_scene_root);
	ClassDB::bind_method(D_METHOD("set_pause", "enable"), &SceneTree::set_pause);
	ClassDB::bind_method(D_METHOD("is_paused"), &SceneTree::is_paused);
	ClassDB::bind_method(D_METHOD("create_timer", "time_sec", "process_always", "process_in_physics", "ignore_time_scale"), &SceneTree::create_timer, DEFVAL(true), DEFVAL(false), DEFVAL(false));
	ClassDB::bind_method(D_METHOD("create_tween"), &SceneTree::create_tween);
	ClassDB::bind_method(D_METHOD("get_processed_tweens"), &SceneTree::get_processed_tweens);
	ClassDB::bind_method(D_METHOD("get_node_count"), &SceneTree::get_node_count);
	ClassDB::bind_method(D_METHOD("get_frame"), &SceneTree::get_frame);
	ClassDB::bind_method(D_METHOD("quit", "exit_code"), &SceneTree::quit, DEFVAL(EXIT_SUCCESS));
	ClassDB::bind_method(D_METHOD("set_physics_interpolation_enabled", "enabled"), &SceneTree::set_physics_interpolation_enabled);
	ClassDB::bind_method(D_METHOD("is_physics_interpolation_enabled"), &SceneTree::is_physics_interpolation_enabled);
	ClassDB::bind_method(D_METHOD("queue_delete", "obj"), &SceneTree::queue_delete);

	{
		MethodInfo mi;
		mi.name = "call_group_flags";
		mi.arguments.push_back(PropertyInfo(Variant::INT, "flags"));
		mi.arguments.push_back(PropertyInfo(Variant::STRING_NAME, "group"));
		mi.arguments.push_back(PropertyInfo(Variant::STRING_NAME, "method"));
		ClassDB::bind_vararg_method(METHOD_FLAGS_DEFAULT, "call_group_flags", &SceneTree::_call_group_flags, mi);
	}
	ClassDB::bind_method(D_METHOD("notify_group_flags", "call_flags", "group", "notification"), &SceneTree::notify_group_flags);
	ClassDB::bind_method(D_METHOD("set_group_flags", "call_flags", "group", "property", "value"), &SceneTree::set_group_flags);
	{
		MethodInfo mi;
		mi.name = "call_group";
		mi.arguments.push_back(PropertyInfo(Variant::STRING_NAME, "group"));
		mi.arguments.push_back(PropertyInfo(Variant::STRING_NAME, "method"));
		ClassDB::bind_vararg_method(METHOD_FLAGS_DEFAULT, "call_group", &SceneTree::_call_group, mi);
	}
	ClassDB::bind_method(D_METHOD("notify_group", "group", "notification"), &SceneTree::notify_group);
	ClassDB::bind_method(D_METHOD("set_group", "group", "property", "value"), &SceneTree::set_group);
	ClassDB::bind_method(D_METHOD("get_nodes_in_group", "group"), &SceneTree::_get_nodes_in_group);
	ClassDB::bind_method(D_METHOD("get_first_node_in_group", "group"), &SceneTree::get_first_node_in_group);
	ClassDB::bind_method(D_METHOD("get_node_count_in_group", "group"), &SceneTree::get_node_count_in_group);

	ClassDB::bind_method(D_METHOD("set_current_scene", "child_node"), &SceneTree::set_current_scene);
	ClassDB::bind_method(D_METHOD("get_current_scene"), &SceneTree::get_current_scene);
	ClassDB::bind_method(D_METHOD("change_scene_to_file", "path"), &SceneTree::change_scene_to_file);
	ClassDB::bind_method(D_METHOD("change_scene_to_packed", "packed_scene"), &SceneTree::change_scene_to_packed);
	ClassDB::bind_method(D_METHOD("change_scene_to_node", "node"), &SceneTree::change_scene_to_node);
	ClassDB::bind_method(D_METHOD("reload_current_scene"), &SceneTree::reload_current_scene);
	ClassDB::bind_method(D_METHOD("unload_current_scene"), &SceneTree::unload_current_scene);

	ClassDB::bind_method(D_METHOD("set_multiplayer", "multiplayer", "root_path"), &SceneTree::set_multiplayer, DEFVAL(NodePath()));
	ClassDB::bind_method(D_METHOD("get_multiplayer", "for_path"), &SceneTree::get_multiplayer, DEFVAL(NodePath()));
	ClassDB::bind_method(D_METHOD("set_multiplayer_poll_enabled", "enabled"), &SceneTree::set_multiplayer_poll_enabled);
	ClassDB::bind_method(D_METHOD("is_multiplayer_poll_enabled"), &SceneTree::is_multiplayer_poll_enabled);

	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "auto_accept_quit"), "set_auto_accept_quit", "is_auto_accept_quit");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "quit_on_go_back"), "set_quit_on_go_back", "is_quit_on_go_back");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "debug_collisions_hint"), "set_debug_collisions_hint", "is_debugging_collisions_hint");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "debug_paths_hint"), "set_debug_paths_hint", "is_debugging_paths_hint");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "debug_navigation_hint"), "set_debug_navigation_hint", "is_debugging_navigation_hint");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "paused"), "set_pause", "is_paused");
	ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "edited_scene_root", PROPERTY_HINT_RESOURCE_TYPE, "Node", PROPERTY_USAGE_NONE), "set_edited_scene_root", "get_edited_scene_root");
	ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "current_scene", PROPERTY_HINT_RESOURCE_TYPE, "Node", PROPERTY_USAGE_NONE), "set_current_scene", "get_current_scene");
	ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "root", PROPERTY_HINT_RESOURCE_TYPE, "Node", PROPERTY_USAGE_NONE), "", "get_root");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "multiplayer_poll"), "set_multiplayer_poll_enabled", "is_multiplayer_poll_enabled");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "physics_interpolation"), "set_physics_interpolation_enabled", "is_physics_interpolation_enabled");

	ADD_SIGNAL(MethodInfo("tree_changed"));
	ADD_SIGNAL(MethodInfo("scene_changed"));
	ADD_SIGNAL(MethodInfo("tree_process_mode_changed"));
	ADD_SIGNAL(MethodInfo("node_added", PropertyInfo(Variant::OBJECT, "node", PROPERTY_HINT_RESOURCE_TYPE, "Node")));
	ADD_SIGNAL(MethodInfo("node_removed", PropertyInfo(Variant::OBJECT, "node", PROPERTY_HINT_RESOURCE_TYPE, "Node")));
	ADD_SIGNAL(MethodInfo("node_renamed", PropertyInfo(Variant::OBJECT, "node", PROPERTY_HINT_RESOURCE_TYPE, "Node")));
	ADD_SIGNAL(MethodInfo("node_configuration_warning_changed", PropertyInfo(Variant::OBJECT, "node", PROPERTY_HINT_RESOURCE_TYPE, "Node")));
	ADD_SIGNAL(MethodInfo("process_frame"));
	ADD_SIGNAL(MethodInfo("physics_frame"));

	BIND_ENUM_CONSTANT(GROUP_CALL_DEFAULT);
	BIND_ENUM_CONSTANT(GROUP_CALL_REVERSE);
	BIND_ENUM_CONSTANT(GROUP_CALL_DEFERRED);
	BIND_ENUM_CONSTANT(GROUP_CALL_UNIQUE);
}
