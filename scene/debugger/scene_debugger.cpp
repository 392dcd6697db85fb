#include "scene/debugger/scene_debugger.h"

#include "core/config/engine.h"
#include "core/debugger/debugger_marshalls.h"
#include "core/debugger/engine_debugger.h"
#include "core/input/input_event.h"
#include "core/input/shortcut.h"
#include "core/io/resource.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"
#include "core/math/math_fieldwise.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "scene/3d/camera_3d.h"
#include "scene/main/node.h"
#include "scene/main/scene_tree.h"
#include "scene/main/window.h"
#include "scene/resources/packed_scene.h"
#include "servers/audio_server.h"
#include "servers/rendering_server.h"

SceneDebugger *SceneDebugger::singleton = nullptr;
HashMap<String, SceneDebugger::ParseMessageFunc> SceneDebugger::message_handlers;

namespace {

constexpr int OBJECT_SIZE_CAP = 1048576;

void send(const String &p_msg, const Array &p_args) {
	if (EngineDebugger::get_singleton()) {
		EngineDebugger::get_singleton()->send_message(p_msg, p_args);
	}
}

// Root window input: sends "request_quit" when the quit shortcut is pressed.
void handle_quit_input(const Ref<InputEvent> &p_event, const Ref<Shortcut> &p_shortcut) {
	Ref<InputEventKey> k = p_event;
	if (p_shortcut.is_valid() && k.is_valid() && k->is_pressed() && !k->is_echo() && p_shortcut->matches_event(k)) {
		send("request_quit", Array());
	}
}

// Root window input of a game embedded in the editor.
void handle_embed_input(const Ref<InputEvent> &p_event, const Dictionary &p_settings) {
	Ref<InputEventKey> k = p_event;
	if (k.is_null() || !k->is_pressed()) {
		return;
	}
	const Ref<Shortcut> next_frame = p_settings.get("editor/next_frame_embedded_project", Variant());
	if (next_frame.is_valid() && next_frame->matches_event(k)) {
		// Echoes count: holding the key steps frame after frame.
		send("request_embed_next_frame", Array());
		return;
	}
	if (k->is_echo()) {
		return;
	}
	const Ref<Shortcut> suspend = p_settings.get("editor/suspend_resume_embedded_project", Variant());
	if (suspend.is_valid() && suspend->matches_event(k)) {
		send("request_embed_suspend_toggle", Array());
	}
}

} // namespace

SceneDebugger::SceneDebugger() {
	singleton = this;
	LiveEditor::singleton = memnew(LiveEditor);
	RuntimeNodeSelect::singleton = memnew(RuntimeNodeSelect);
	EngineDebugger::register_message_capture("scene", EngineDebugger::Capture(nullptr, SceneDebugger::parse_message));
}

SceneDebugger::~SceneDebugger() {
	if (LiveEditor::singleton) {
		EngineDebugger::unregister_message_capture("scene");
		memdelete(LiveEditor::singleton);
		LiveEditor::singleton = nullptr;
	}
	if (RuntimeNodeSelect::singleton) {
		memdelete(RuntimeNodeSelect::singleton);
		RuntimeNodeSelect::singleton = nullptr;
	}
	singleton = nullptr;
}

void SceneDebugger::initialize() {
	if (EngineDebugger::is_active()) {
		_init_message_handlers();
		memnew(SceneDebugger);
	}
}

void SceneDebugger::deinitialize() {
	if (singleton) {
		memdelete(singleton);
	}
}

Error SceneDebugger::parse_message(void *p_user, const String &p_msg, const Array &p_args, bool &r_captured) {
	ERR_FAIL_NULL_V(SceneTree::get_singleton(), ERR_UNCONFIGURED);
	ERR_FAIL_NULL_V(LiveEditor::get_singleton(), ERR_UNCONFIGURED);
	ERR_FAIL_NULL_V(RuntimeNodeSelect::get_singleton(), ERR_UNCONFIGURED);

	ParseMessageFunc *fn_ptr = message_handlers.getptr(p_msg);
	if (fn_ptr) {
		r_captured = true;
		return (*fn_ptr)(p_args);
	}

	if (p_msg.begins_with("live_") || p_msg.begins_with("runtime_node_select_")) {
		// Messages of these families without a handler are swallowed.
		r_captured = true;
		return ERR_SKIP;
	}

	r_captured = false;
	return OK;
}

// Handlers.

// Connects the root window's input signal, once windows emit it.
static void connect_window_input(const Callable &p_callable) {
	Window *root = SceneTree::get_singleton()->get_root();
	static const StringName window_input("window_input");
	if (root && root->has_signal(window_input)) {
		root->connect(window_input, p_callable);
	}
}

Error SceneDebugger::_msg_setup_scene(const Array &p_args) {
	connect_window_input(callable_mp_static(handle_quit_input).bind(DebuggerMarshalls::deserialize_key_shortcut(p_args)));
	return OK;
}

Error SceneDebugger::_msg_setup_embedded_shortcuts(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.is_empty() || p_args[0].get_type() != Variant::DICTIONARY, ERR_INVALID_DATA);
	const Dictionary serialized = p_args[0];
	Dictionary dict;
	for (const KeyValue<Variant, Variant> &kv : serialized) {
		dict[kv.key] = DebuggerMarshalls::deserialize_key_shortcut(kv.value);
	}
	connect_window_input(callable_mp_static(handle_embed_input).bind(dict));
	return OK;
}

Error SceneDebugger::_msg_request_scene_tree(const Array &p_args) {
	LiveEditor::get_singleton()->_send_tree();
	return OK;
}

Error SceneDebugger::_msg_save_node(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 2, ERR_INVALID_DATA);
	_save_node(p_args[0], p_args[1]);
	Array arr;
	arr.append(p_args[1]);
	send("filesystem:update_file", arr);
	return OK;
}

Error SceneDebugger::_msg_inspect_objects(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 2, ERR_INVALID_DATA);
	const Array ids = p_args[0];
	Vector<ObjectID> obj_ids;
	for (int i = 0; i < ids.size(); i++) {
		obj_ids.push_back(ObjectID(uint64_t(ids[i])));
	}
	_send_object_ids(obj_ids, p_args[1]);
	return OK;
}

Error SceneDebugger::_msg_inspect_object(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.is_empty(), ERR_INVALID_DATA);
	const ObjectID id = ObjectID(uint64_t(p_args[0]));

	SceneDebuggerObject obj(id);
	if (obj.id.is_null()) {
		send("scene:inspect_object", Array());
		return OK;
	}

	Array arr;
	obj.serialize(arr, OBJECT_SIZE_CAP);
	send("scene:inspect_object", arr);
	return OK;
}

Error SceneDebugger::_msg_clear_selection(const Array &p_args) {
	RuntimeNodeSelect::get_singleton()->_clear_selection();
	return OK;
}

Error SceneDebugger::_msg_suspend_changed(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.is_empty(), ERR_INVALID_DATA);
	const bool suspended = p_args[0];
	SceneTree::get_singleton()->set_suspend(suspended);
	RuntimeNodeSelect::get_singleton()->_update_input_state();
	return OK;
}

Error SceneDebugger::_msg_next_frame(const Array &p_args) {
	_next_frame();
	return OK;
}

Error SceneDebugger::_msg_request_quit(const Array &p_args) {
	SceneTree::get_singleton()->quit(0);
	return OK;
}

Error SceneDebugger::_msg_speed_changed(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.is_empty(), ERR_INVALID_DATA);
	const double time_scale_user = p_args[0];
	if (Engine::get_singleton()) {
		Engine::get_singleton()->set_user_time_scale(time_scale_user);
	}
	return OK;
}

Error SceneDebugger::_msg_debug_mute_audio(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.is_empty(), ERR_INVALID_DATA);
	const bool do_mute = p_args[0];
	if (AudioServer::get_singleton()) {
		AudioServer::get_singleton()->set_debug_mute(do_mute);
	}
	return OK;
}

Error SceneDebugger::_msg_override_cameras(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.is_empty(), ERR_INVALID_DATA);
	ERR_FAIL_COND_V(p_args.size() < 2, ERR_INVALID_DATA);
	const bool enable = p_args[0];
	const bool from_editor = p_args[1];
	// The 2D override follows once viewports have 2D cameras.
	SceneTree::get_singleton()->get_root()->enable_camera_3d_override(enable);
	RuntimeNodeSelect::get_singleton()->_set_camera_override_enabled(enable && !from_editor);
	return OK;
}

Error SceneDebugger::_msg_transform_camera_2d(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.is_empty(), ERR_INVALID_DATA);
	// Moving the overriding 2D camera waits for 2D cameras.
	RuntimeNodeSelect::get_singleton()->_queue_selection_update();
	return OK;
}

Error SceneDebugger::_msg_transform_camera_3d(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 5, ERR_INVALID_DATA);
	ERR_FAIL_COND_V(!SceneTree::get_singleton()->get_root()->is_camera_3d_override_enabled(), ERR_BUG);
	const Transform3D transform = p_args[0];
	const bool is_perspective = p_args[1];
	const float size_or_fov = p_args[2];
	const float depth_near = p_args[3];
	const float depth_far = p_args[4];

	Camera3D *override_camera = SceneTree::get_singleton()->get_root()->get_override_camera_3d();
	ERR_FAIL_NULL_V(override_camera, ERR_BUG);
	if (is_perspective) {
		override_camera->set_perspective(size_or_fov, depth_near, depth_far);
	} else {
		override_camera->set_orthogonal(size_or_fov, depth_near, depth_far);
	}
	override_camera->set_transform(transform);
	RuntimeNodeSelect::get_singleton()->_queue_selection_update();
	return OK;
}

Error SceneDebugger::_msg_set_object_property(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 3, ERR_INVALID_DATA);
	_set_object_property(ObjectID(uint64_t(p_args[0])), p_args[1], p_args[2]);
	RuntimeNodeSelect::get_singleton()->_queue_selection_update();
	return OK;
}

Error SceneDebugger::_msg_set_object_property_field(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 4, ERR_INVALID_DATA);
	_set_object_property(ObjectID(uint64_t(p_args[0])), p_args[1], p_args[2], p_args[3]);
	RuntimeNodeSelect::get_singleton()->_queue_selection_update();
	return OK;
}

Error SceneDebugger::_msg_reload_cached_files(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.is_empty(), ERR_INVALID_DATA);
	const PackedStringArray files = p_args[0];
	reload_cached_files(files);
	return OK;
}

// Live editing.

Error SceneDebugger::_msg_live_set_root(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 2, ERR_INVALID_DATA);
	LiveEditor::get_singleton()->_root_func(p_args[0], p_args[1]);
	return OK;
}

Error SceneDebugger::_msg_live_node_path(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 2, ERR_INVALID_DATA);
	LiveEditor::get_singleton()->_node_path_func(p_args[0], p_args[1]);
	return OK;
}

Error SceneDebugger::_msg_live_res_path(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 2, ERR_INVALID_DATA);
	LiveEditor::get_singleton()->_res_path_func(p_args[0], p_args[1]);
	return OK;
}

Error SceneDebugger::_msg_live_node_prop_res(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 3, ERR_INVALID_DATA);
	LiveEditor::get_singleton()->_node_set_res_func(p_args[0], p_args[1], p_args[2]);
	return OK;
}

Error SceneDebugger::_msg_live_node_prop(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 3, ERR_INVALID_DATA);
	LiveEditor::get_singleton()->_node_set_func(p_args[0], p_args[1], p_args[2]);
	return OK;
}

Error SceneDebugger::_msg_live_res_prop_res(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 3, ERR_INVALID_DATA);
	LiveEditor::get_singleton()->_res_set_res_func(p_args[0], p_args[1], p_args[2]);
	return OK;
}

Error SceneDebugger::_msg_live_res_prop(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 3, ERR_INVALID_DATA);
	LiveEditor::get_singleton()->_res_set_func(p_args[0], p_args[1], p_args[2]);
	return OK;
}

namespace {

// The call arguments of a "live_*_call" message: everything after [1].
LocalVector<const Variant *> call_arguments(const Array &p_args) {
	LocalVector<const Variant *> args;
	for (int i = 2; i < p_args.size(); i++) {
		args.push_back(&p_args[i]);
	}
	return args;
}

} // namespace

Error SceneDebugger::_msg_live_node_call(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 2, ERR_INVALID_DATA);
	LocalVector<const Variant *> args = call_arguments(p_args);
	LiveEditor::get_singleton()->_node_call_func(p_args[0], p_args[1], args.is_empty() ? nullptr : args.ptr(), args.size());
	return OK;
}

Error SceneDebugger::_msg_live_res_call(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 2, ERR_INVALID_DATA);
	LocalVector<const Variant *> args = call_arguments(p_args);
	LiveEditor::get_singleton()->_res_call_func(p_args[0], p_args[1], args.is_empty() ? nullptr : args.ptr(), args.size());
	return OK;
}

Error SceneDebugger::_msg_live_create_node(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 3, ERR_INVALID_DATA);
	LiveEditor::get_singleton()->_create_node_func(p_args[0], p_args[1], p_args[2]);
	return OK;
}

Error SceneDebugger::_msg_live_instantiate_node(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 3, ERR_INVALID_DATA);
	LiveEditor::get_singleton()->_instance_node_func(p_args[0], p_args[1], p_args[2]);
	return OK;
}

Error SceneDebugger::_msg_live_remove_node(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.is_empty(), ERR_INVALID_DATA);
	LiveEditor::get_singleton()->_remove_node_func(p_args[0]);
	RuntimeNodeSelect::get_singleton()->_queue_selection_update();
	return OK;
}

Error SceneDebugger::_msg_live_remove_and_keep_node(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 2, ERR_INVALID_DATA);
	LiveEditor::get_singleton()->_remove_and_keep_node_func(p_args[0], ObjectID(uint64_t(p_args[1])));
	RuntimeNodeSelect::get_singleton()->_queue_selection_update();
	return OK;
}

Error SceneDebugger::_msg_live_restore_node(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 3, ERR_INVALID_DATA);
	LiveEditor::get_singleton()->_restore_node_func(ObjectID(uint64_t(p_args[0])), p_args[1], p_args[2]);
	return OK;
}

Error SceneDebugger::_msg_live_duplicate_node(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 2, ERR_INVALID_DATA);
	LiveEditor::get_singleton()->_duplicate_node_func(p_args[0], p_args[1]);
	return OK;
}

Error SceneDebugger::_msg_live_reparent_node(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.size() < 4, ERR_INVALID_DATA);
	LiveEditor::get_singleton()->_reparent_node_func(p_args[0], p_args[1], p_args[2], p_args[3]);
	return OK;
}

// Runtime node selection.

Error SceneDebugger::_msg_runtime_node_select_setup(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.is_empty() || p_args[0].get_type() != Variant::DICTIONARY, ERR_INVALID_DATA);
	RuntimeNodeSelect::get_singleton()->_setup(p_args[0]);
	return OK;
}

Error SceneDebugger::_msg_runtime_node_select_set_type(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.is_empty(), ERR_INVALID_DATA);
	const int64_t type = p_args[0];
	ERR_FAIL_COND_V_MSG(type < 0 || type > RuntimeNodeSelect::NODE_TYPE_3D, ERR_INVALID_DATA, vformat("Invalid node type %d.", type));
	RuntimeNodeSelect::get_singleton()->_node_set_type(RuntimeNodeSelect::NodeType(type));
	return OK;
}

Error SceneDebugger::_msg_runtime_node_select_set_mode(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.is_empty(), ERR_INVALID_DATA);
	const int64_t mode = p_args[0];
	ERR_FAIL_COND_V_MSG(mode < 0 || mode > RuntimeNodeSelect::SELECT_MODE_LIST, ERR_INVALID_DATA, vformat("Invalid selection mode %d.", mode));
	RuntimeNodeSelect::get_singleton()->_select_set_mode(RuntimeNodeSelect::SelectMode(mode));
	return OK;
}

Error SceneDebugger::_msg_runtime_node_select_set_visible(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.is_empty(), ERR_INVALID_DATA);
	RuntimeNodeSelect::get_singleton()->_set_selection_visible(p_args[0]);
	return OK;
}

Error SceneDebugger::_msg_runtime_node_select_set_avoid_locked(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.is_empty(), ERR_INVALID_DATA);
	RuntimeNodeSelect::get_singleton()->_set_avoid_locked(p_args[0]);
	return OK;
}

Error SceneDebugger::_msg_runtime_node_select_set_prefer_group(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.is_empty(), ERR_INVALID_DATA);
	RuntimeNodeSelect::get_singleton()->_set_prefer_group(p_args[0]);
	return OK;
}

Error SceneDebugger::_msg_runtime_node_select_reset_camera_2d(const Array &p_args) {
	RuntimeNodeSelect::get_singleton()->_reset_camera_2d();
	return OK;
}

Error SceneDebugger::_msg_runtime_node_select_reset_camera_3d(const Array &p_args) {
	RuntimeNodeSelect::get_singleton()->_reset_camera_3d();
	return OK;
}

Error SceneDebugger::_msg_rq_screenshot(const Array &p_args) {
	ERR_FAIL_COND_V(p_args.is_empty(), ERR_INVALID_DATA);
	// Capturing the root viewport's image waits for viewport textures.
	ERR_FAIL_V_MSG(ERR_UNCONFIGURED, "Cannot get a viewport texture from the main screen.");
}

// Helpers.

void SceneDebugger::_save_node(ObjectID p_id, const String &p_path) {
	Node *node = Object::cast_to<Node>(ObjectDB::get_instance(p_id));
	ERR_FAIL_NULL(node);

	HashMap<const Node *, Node *> duplimap;
	Node *copy = node->duplicate_from_editor(duplimap);
	if (!copy) {
		return;
	}
	for (int i = 0; i < copy->get_child_count(); i++) {
		_set_node_owner_recursive(copy->get_child(i), copy);
	}
	copy->set_unique_name_in_owner(false);

	Ref<PackedScene> ps;
	ps.instantiate();
	ps->pack(copy);
	ResourceSaver::save(ps, p_path);

	memdelete(copy);
}

void SceneDebugger::_set_node_owner_recursive(Node *p_node, Node *p_owner) {
	if (!p_node->get_owner()) {
		p_node->set_owner(p_owner);
	}
	for (int i = 0; i < p_node->get_child_count(); i++) {
		_set_node_owner_recursive(p_node->get_child(i), p_owner);
	}
}

void SceneDebugger::_set_object_property(ObjectID p_id, const String &p_property, const Variant &p_value, const String &p_field) {
	Object *obj = ObjectDB::get_instance(p_id);
	if (!obj) {
		return;
	}

	String prop_name = p_property;
	if (p_property.begins_with("Members/")) {
		Vector<String> ss = p_property.split("/");
		prop_name = ss[ss.size() - 1];
	}

	Variant value;
	if (p_value.get_type() == Variant::STRING || p_value.get_type() == Variant::STRING_NAME) {
		bool valid = false;
		const Variant::Type type = ClassDB::get_property_type(obj->get_class_name(), prop_name, &valid);
		if ((valid && type == Variant::OBJECT) || p_property == "script") {
			value = ResourceLoader::load(p_value);
		} else {
			value = p_value;
		}
	} else {
		value = p_value;
	}

	if (!p_field.is_empty()) {
		value = fieldwise_assign(obj->get(prop_name), value, p_field);
	}

	obj->set(prop_name, value);
}

void SceneDebugger::_send_object_ids(const Vector<ObjectID> &p_ids, bool p_update_selection) {
	RuntimeNodeSelect *node_select = RuntimeNodeSelect::get_singleton();
	ERR_FAIL_NULL(node_select);

	Vector<ObjectID> ids = p_ids;
	if (ids.size() > node_select->max_selection) {
		ids.resize(node_select->max_selection);
		send("show_selection_limit_warning", Array());
	}

	LocalVector<Node *> nodes;
	Array objs;
	bool objs_missing = false;

	for (const ObjectID &id : ids) {
		SceneDebuggerObject obj(id);
		if (obj.id.is_null()) {
			objs_missing = true;
			continue;
		}

		if (p_update_selection) {
			if (Node *node = Object::cast_to<Node>(ObjectDB::get_instance(id))) {
				nodes.push_back(node);
			}
		}

		Array arr;
		obj.serialize(arr, OBJECT_SIZE_CAP);
		objs.push_back(arr);
	}

	if (p_update_selection) {
		Vector<Node *> selected;
		for (Node *n : nodes) {
			selected.push_back(n);
		}
		node_select->_set_selected_nodes(selected);
	}

	if (objs_missing) {
		Array invalid_selection;
		for (const ObjectID &id : ids) {
			invalid_selection.push_back(uint64_t(id));
		}
		Array args;
		args.push_back(invalid_selection);
		send("remote_selection_invalidated", args);
		send(objs.is_empty() ? "remote_nothing_selected" : "remote_objects_selected", objs);
		return;
	}

	send(p_update_selection ? "remote_objects_selected" : "scene:inspect_objects", objs);
}

void SceneDebugger::_next_frame() {
	SceneTree *scene_tree = SceneTree::get_singleton();
	if (!scene_tree->is_suspended()) {
		return;
	}
	ERR_FAIL_NULL(RenderingServer::get_singleton());
	scene_tree->set_suspend(false);
	// Suspend again once the next frame was drawn.
	RenderingServer::get_singleton()->connect(StringName("frame_post_draw"), callable_mp(scene_tree, &SceneTree::set_suspend).bind(true), Object::CONNECT_ONE_SHOT);
}

void SceneDebugger::add_to_cache(const String &p_filename, Node *p_node) {
	LiveEditor *debugger = LiveEditor::get_singleton();
	if (!debugger) {
		return;
	}

	if (EngineDebugger::get_script_debugger() && !p_filename.is_empty()) {
		debugger->live_scene_edit_cache[p_filename].insert(p_node);
	}
}

void SceneDebugger::remove_from_cache(const String &p_filename, Node *p_node) {
	LiveEditor *debugger = LiveEditor::get_singleton();
	if (!debugger) {
		return;
	}

	HashMap<String, HashSet<Node *>> &edit_cache = debugger->live_scene_edit_cache;
	HashMap<String, HashSet<Node *>>::Iterator E = edit_cache.find(p_filename);
	if (E) {
		E->value.erase(p_node);
		if (E->value.is_empty()) {
			edit_cache.remove(E);
		}
	}

	HashMap<Node *, HashMap<ObjectID, Node *>> &remove_list = debugger->live_edit_remove_list;
	HashMap<Node *, HashMap<ObjectID, Node *>>::Iterator F = remove_list.find(p_node);
	if (F) {
		for (const KeyValue<ObjectID, Node *> &G : F->value) {
			memdelete(G.value);
		}
		remove_list.remove(F);
	}
}

void SceneDebugger::reload_cached_files(const PackedStringArray &p_files) {
	for (const String &file : p_files) {
		Ref<Resource> res = ResourceCache::get_ref(file);
		if (res.is_valid()) {
			res->reload_from_file();
		}
	}
}

void SceneDebugger::_init_message_handlers() {
#define HANDLER(m_name) message_handlers[#m_name] = _msg_##m_name;
	HANDLER(setup_scene);
	HANDLER(setup_embedded_shortcuts);
	HANDLER(request_scene_tree);
	HANDLER(save_node);
	HANDLER(inspect_objects);
	HANDLER(inspect_object);
	HANDLER(clear_selection);
	HANDLER(suspend_changed);
	HANDLER(next_frame);
	HANDLER(request_quit);
	HANDLER(speed_changed);
	HANDLER(debug_mute_audio);
	HANDLER(override_cameras);
	HANDLER(transform_camera_2d);
	HANDLER(transform_camera_3d);
	HANDLER(set_object_property);
	HANDLER(set_object_property_field);
	HANDLER(reload_cached_files);
	HANDLER(live_set_root);
	HANDLER(live_node_path);
	HANDLER(live_res_path);
	HANDLER(live_node_prop_res);
	HANDLER(live_node_prop);
	HANDLER(live_res_prop_res);
	HANDLER(live_res_prop);
	HANDLER(live_node_call);
	HANDLER(live_res_call);
	HANDLER(live_create_node);
	HANDLER(live_instantiate_node);
	HANDLER(live_remove_node);
	HANDLER(live_remove_and_keep_node);
	HANDLER(live_restore_node);
	HANDLER(live_duplicate_node);
	HANDLER(live_reparent_node);
	HANDLER(runtime_node_select_setup);
	HANDLER(runtime_node_select_set_type);
	HANDLER(runtime_node_select_set_mode);
	HANDLER(runtime_node_select_set_visible);
	HANDLER(runtime_node_select_set_avoid_locked);
	HANDLER(runtime_node_select_set_prefer_group);
	HANDLER(runtime_node_select_reset_camera_2d);
	HANDLER(runtime_node_select_reset_camera_3d);
	HANDLER(rq_screenshot);
#undef HANDLER
}
