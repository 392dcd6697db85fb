// Processing, process modes, thread groups and the caller-thread guards.

#include "scene/main/node.h"

#include "core/config/engine.h"
#include "core/input/input_event.h"
#include "core/object/script_language.h"
#include "core/os/thread.h"
#include "core/os/thread_safe.h"
#include "scene/animation/tween.h"
#include "scene/main/scene_tree.h"
#include "scene/main/viewport.h"
#include "scene/main/window.h"
#include "servers/display/display_server.h"

// Caller-thread guards.

bool Node::is_accessible_from_caller_thread() const {
	if (current_process_thread_group == nullptr) {
		return !data.tree || is_current_thread_safe_for_nodes();
	}
	return current_process_thread_group == data.process_thread_group_owner;
}

bool Node::is_readable_from_caller_thread() const {
	return current_process_thread_group != nullptr || is_current_thread_safe_for_nodes() || !data.tree;
}

// Process groups.

void Node::_add_process_group() {
	data.process_group = memnew(SceneTreeProcessGroup);
	data.process_group->owner = this;
	data.tree->_add_process_group(data.process_group);
}

void Node::_remove_process_group() {
	if (data.process_group) {
		data.tree->_remove_process_group(data.process_group);
		data.process_group = nullptr;
	}
}

void Node::_add_to_process_thread_group() {
	data.tree->_add_node_to_process_group(data.process_group, this);
}

void Node::_remove_from_process_thread_group() {
	data.tree->_remove_node_from_process_group(data.process_group, this);
}

void Node::_remove_tree_from_process_thread_group() {
	if (!is_inside_tree()) {
		return;
	}
	for (KeyValue<StringName, Node *> &K : data.children) {
		if (K.value->data.process_thread_group == PROCESS_THREAD_GROUP_INHERIT) {
			K.value->_remove_tree_from_process_thread_group();
		}
	}
	if (_is_any_processing()) {
		_remove_from_process_thread_group();
	}
}

void Node::_add_tree_to_process_thread_group(Node *p_owner) {
	data.process_thread_group_owner = p_owner;
	data.process_group = p_owner ? p_owner->data.process_group : &data.tree->default_process_group;
	if (_is_any_processing()) {
		_add_to_process_thread_group();
	}
	for (KeyValue<StringName, Node *> &K : data.children) {
		if (K.value->data.process_thread_group == PROCESS_THREAD_GROUP_INHERIT) {
			K.value->_add_tree_to_process_thread_group(p_owner);
		}
	}
}

void Node::set_process_thread_group(ProcessThreadGroup p_mode) {
	ERR_FAIL_COND_MSG(data.tree && !Thread::is_main_thread(), "Changing the process thread group can only be done from the main thread. Use call_deferred(\"set_process_thread_group\",mode).");
	if (data.process_thread_group == p_mode) {
		return;
	}
	if (!is_inside_tree()) {
		data.process_thread_group = p_mode;
		return;
	}
	_remove_tree_from_process_thread_group();
	if (data.process_thread_group != PROCESS_THREAD_GROUP_INHERIT) {
		_remove_process_group();
	}
	data.process_thread_group = p_mode;
	if (p_mode != PROCESS_THREAD_GROUP_INHERIT) {
		data.process_thread_group_owner = this;
		_add_process_group();
	} else {
		data.process_thread_group_owner = data.parent ? data.parent->data.process_thread_group_owner : nullptr;
	}
	_add_tree_to_process_thread_group(data.process_thread_group_owner);
	notify_property_list_changed();
}

void Node::set_process_thread_group_order(int p_order) {
	ERR_THREAD_GUARD
	if (data.process_thread_group_order == p_order) {
		return;
	}
	data.process_thread_group_order = p_order;
	if (is_inside_tree() && data.process_thread_group_owner == this) {
		MutexLock lock(data.tree->process_group_mutex);
		data.tree->process_groups_dirty = true;
	}
}

void Node::set_process_thread_messages(BitField<ProcessThreadMessages> p_flags) {
	ERR_THREAD_GUARD
	data.process_thread_messages = p_flags;
}

void Node::_validate_property(PropertyInfo &p_property) const {
	if ((p_property.name == "process_thread_group_order" || p_property.name == "process_thread_messages") && data.process_thread_group == PROCESS_THREAD_GROUP_INHERIT) {
		p_property.usage = PROPERTY_USAGE_NONE;
	}
}

void Node::call_deferred_thread_groupp(const StringName &p_method, const Variant **p_args, int p_argcount, bool p_show_error) {
	ERR_FAIL_COND(!is_inside_tree());
	data.process_group->call_queue.push_callp(this, p_method, p_args, p_argcount, p_show_error);
}

void Node::set_deferred_thread_group(const StringName &p_property, const Variant &p_value) {
	ERR_FAIL_COND(!is_inside_tree());
	data.process_group->call_queue.push_set(this, p_property, p_value);
}

void Node::notify_deferred_thread_group(int p_notification) {
	ERR_FAIL_COND(!is_inside_tree());
	data.process_group->call_queue.push_notification(this, p_notification);
}

void Node::call_thread_safep(const StringName &p_method, const Variant **p_args, int p_argcount, bool p_show_error) {
	if (is_accessible_from_caller_thread()) {
		Callable::CallError ce;
		Object::callp(p_method, p_args, p_argcount, ce);
		if (p_show_error && ce.error != Callable::CallError::CALL_OK) {
			ERR_FAIL_MSG("Error calling method from 'call_threadp': " + Variant::get_call_error_text(this, p_method, p_args, p_argcount, ce) + ".");
		}
	} else {
		call_deferred_thread_groupp(p_method, p_args, p_argcount, p_show_error);
	}
}

void Node::set_thread_safe(const StringName &p_property, const Variant &p_value) {
	if (is_accessible_from_caller_thread()) {
		Object::set(p_property, p_value);
	} else {
		set_deferred_thread_group(p_property, p_value);
	}
}

void Node::notify_thread_safe(int p_notification) {
	if (is_accessible_from_caller_thread()) {
		notification(p_notification);
	} else {
		notify_deferred_thread_group(p_notification);
	}
}

static Variant _deferred_call_args_check(const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	if (p_argcount < 1) {
		r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
		r_error.expected = 1;
		return false;
	}
	if (!p_args[0]->is_string()) {
		r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
		r_error.argument = 0;
		r_error.expected = Variant::STRING_NAME;
		return false;
	}
	r_error.error = Callable::CallError::CALL_OK;
	return true;
}

Variant Node::_call_deferred_thread_group_bind(const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	if (_deferred_call_args_check(p_args, p_argcount, r_error)) {
		call_deferred_thread_groupp(*p_args[0], &p_args[1], p_argcount - 1, true);
	}
	return Variant();
}

Variant Node::_call_thread_safe_bind(const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	if (_deferred_call_args_check(p_args, p_argcount, r_error)) {
		call_thread_safep(*p_args[0], &p_args[1], p_argcount - 1, true);
	}
	return Variant();
}

// Processing switches.

void Node::_set_process_flag(bool Data::*, int p_bit, bool p_enable) {
	bool current = false;
	switch (p_bit) {
		case 0:
			current = data.process;
			break;
		case 1:
			current = data.physics_process;
			break;
		case 2:
			current = data.process_internal;
			break;
		default:
			current = data.physics_process_internal;
			break;
	}
	if (current == p_enable) {
		return;
	}
	const bool in_tree = is_inside_tree();
	if (in_tree && _is_any_processing()) {
		_remove_from_process_thread_group();
	}
	switch (p_bit) {
		case 0:
			data.process = p_enable;
			break;
		case 1:
			data.physics_process = p_enable;
			break;
		case 2:
			data.process_internal = p_enable;
			break;
		default:
			data.physics_process_internal = p_enable;
			break;
	}
	if (in_tree && _is_any_processing()) {
		_add_to_process_thread_group();
	}
}

void Node::set_process(bool p_process) {
	ERR_THREAD_GUARD
	_set_process_flag(nullptr, 0, p_process);
}

void Node::set_physics_process(bool p_process) {
	ERR_THREAD_GUARD
	_set_process_flag(nullptr, 1, p_process);
}

void Node::set_process_internal(bool p_process) {
	ERR_THREAD_GUARD
	_set_process_flag(nullptr, 2, p_process);
}

void Node::set_physics_process_internal(bool p_process) {
	ERR_THREAD_GUARD
	_set_process_flag(nullptr, 3, p_process);
}

void Node::set_process_priority(int p_priority) {
	ERR_THREAD_GUARD
	if (data.process_priority == p_priority) {
		return;
	}
	const bool regroup = is_inside_tree() && _is_any_processing();
	if (regroup) {
		_remove_from_process_thread_group();
	}
	data.process_priority = p_priority;
	if (regroup) {
		_add_to_process_thread_group();
	}
}

void Node::set_physics_process_priority(int p_priority) {
	ERR_THREAD_GUARD
	if (data.physics_process_priority == p_priority) {
		return;
	}
	const bool regroup = is_inside_tree() && _is_any_processing();
	if (regroup) {
		_remove_from_process_thread_group();
	}
	data.physics_process_priority = p_priority;
	if (regroup) {
		_add_to_process_thread_group();
	}
}

#define NODE_INPUT_SWITCH(m_func, m_field, m_prefix)                                   \
	void Node::m_func(bool p_enable) {                                                 \
		ERR_THREAD_GUARD                                                               \
		if (data.m_field == p_enable) {                                                \
			return;                                                                    \
		}                                                                              \
		data.m_field = p_enable;                                                       \
		if (!is_inside_tree() || !get_viewport()) {                                    \
			return;                                                                    \
		}                                                                              \
		const StringName group = m_prefix + itos(get_viewport()->get_instance_id()); \
		if (p_enable) {                                                                \
			add_to_group(group);                                                       \
		} else {                                                                       \
			remove_from_group(group);                                                  \
		}                                                                              \
	}

NODE_INPUT_SWITCH(set_process_input, input, "_vp_input")
NODE_INPUT_SWITCH(set_process_shortcut_input, shortcut_input, "_vp_shortcut_input")
NODE_INPUT_SWITCH(set_process_unhandled_input, unhandled_input, "_vp_unhandled_input")
NODE_INPUT_SWITCH(set_process_unhandled_key_input, unhandled_key_input, "_vp_unhandled_key_input")

#undef NODE_INPUT_SWITCH

// Process modes.

Node::ProcessMode Node::_effective_process_mode() const {
	if (data.process_mode != PROCESS_MODE_INHERIT) {
		return data.process_mode;
	}
	return data.process_owner ? data.process_owner->data.process_mode : PROCESS_MODE_PAUSABLE;
}

bool Node::_can_process(bool p_paused) const {
	const ProcessMode process_mode = _effective_process_mode();
	ERR_FAIL_COND_V(process_mode == PROCESS_MODE_INHERIT, false);
	if (process_mode == PROCESS_MODE_DISABLED) {
		return false;
	}
	if (process_mode == PROCESS_MODE_ALWAYS) {
		return true;
	}
	return p_paused ? process_mode == PROCESS_MODE_WHEN_PAUSED : process_mode == PROCESS_MODE_PAUSABLE;
}

bool Node::can_process() const {
	ERR_FAIL_COND_V(!is_inside_tree(), false);
	if (data.tree->is_suspended()) {
		return false;
	}
	return _can_process(data.tree->is_paused());
}

bool Node::_is_enabled() const {
	return _effective_process_mode() != PROCESS_MODE_DISABLED;
}

bool Node::is_enabled() const {
	ERR_FAIL_COND_V(!is_inside_tree(), false);
	return _is_enabled();
}

bool Node::can_process_notification(int p_what) const {
	switch (p_what) {
		case NOTIFICATION_PHYSICS_PROCESS:
			return data.physics_process;
		case NOTIFICATION_PROCESS:
			return data.process;
		case NOTIFICATION_INTERNAL_PROCESS:
			return data.process_internal;
		case NOTIFICATION_INTERNAL_PHYSICS_PROCESS:
			return data.physics_process_internal;
	}
	return true;
}

void Node::set_process_mode(ProcessMode p_mode) {
	ERR_THREAD_GUARD
	if (data.process_mode == p_mode) {
		return;
	}
	if (!is_inside_tree()) {
		data.process_mode = p_mode;
		return;
	}
	const bool prev_can_process = can_process();
	const bool prev_enabled = _is_enabled();

	Node *owner = this;
	if (p_mode == PROCESS_MODE_INHERIT) {
		ERR_FAIL_NULL_MSG(data.parent, "The root node can't be set to Inherit process mode.");
		owner = data.parent->data.process_owner;
	}
	data.process_mode = p_mode;
	data.process_owner = owner;

	const bool next_can_process = can_process();
	const bool next_enabled = _is_enabled();

	int pause_notification = 0;
	if (prev_can_process && !next_can_process) {
		pause_notification = NOTIFICATION_PAUSED;
	} else if (!prev_can_process && next_can_process) {
		pause_notification = NOTIFICATION_UNPAUSED;
	}
	int enabled_notification = 0;
	if (prev_enabled && !next_enabled) {
		enabled_notification = NOTIFICATION_DISABLED;
	} else if (!prev_enabled && next_enabled) {
		enabled_notification = NOTIFICATION_ENABLED;
	}
	_propagate_process_owner(owner, pause_notification, enabled_notification);

	if (Engine::get_singleton() && Engine::get_singleton()->is_editor_hint()) {
		data.tree->emit_signal(SNAME("tree_process_mode_changed"));
	}
	_emit_editor_state_changed();
}

void Node::_propagate_process_owner(Node *p_owner, int p_pause_notification, int p_enabled_notification) {
	data.process_owner = p_owner;
	if (p_pause_notification != 0) {
		notification(p_pause_notification);
	}
	if (p_enabled_notification != 0) {
		notification(p_enabled_notification);
	}
	data.blocked++;
	for (KeyValue<StringName, Node *> &K : data.children) {
		if (K.value->data.process_mode == PROCESS_MODE_INHERIT) {
			K.value->_propagate_process_owner(p_owner, p_pause_notification, p_enabled_notification);
		}
	}
	data.blocked--;
}

void Node::_propagate_pause_notification(bool p_enable) {
	const bool prev_can_process = _can_process(!p_enable);
	const bool next_can_process = _can_process(p_enable);
	if (prev_can_process && !next_can_process) {
		notification(NOTIFICATION_PAUSED);
	} else if (!prev_can_process && next_can_process) {
		notification(NOTIFICATION_UNPAUSED);
	}
	data.blocked++;
	for (KeyValue<StringName, Node *> &K : data.children) {
		K.value->_propagate_pause_notification(p_enable);
	}
	data.blocked--;
}

void Node::_propagate_suspend_notification(bool p_enable) {
	notification(p_enable ? NOTIFICATION_SUSPENDED : NOTIFICATION_UNSUSPENDED);
	data.blocked++;
	for (KeyValue<StringName, Node *> &K : data.children) {
		K.value->_propagate_suspend_notification(p_enable);
	}
	data.blocked--;
}

void Node::_propagate_physics_interpolated(bool p_interpolated) {
	switch (data.physics_interpolation_mode) {
		case PHYSICS_INTERPOLATION_MODE_INHERIT:
			break;
		case PHYSICS_INTERPOLATION_MODE_OFF:
			p_interpolated = false;
			break;
		case PHYSICS_INTERPOLATION_MODE_ON:
			p_interpolated = true;
			break;
	}
	if (data.physics_interpolated == p_interpolated) {
		return;
	}
	data.physics_interpolated = p_interpolated;
	_physics_interpolated_changed();
	update_configuration_warnings();
	data.blocked++;
	for (KeyValue<StringName, Node *> &K : data.children) {
		K.value->_propagate_physics_interpolated(p_interpolated);
	}
	data.blocked--;
}

void Node::set_physics_interpolation_mode(PhysicsInterpolationMode p_mode) {
	ERR_THREAD_GUARD
	if (data.physics_interpolation_mode == p_mode) {
		return;
	}
	data.physics_interpolation_mode = p_mode;
	bool interpolate = true;
	switch (p_mode) {
		case PHYSICS_INTERPOLATION_MODE_INHERIT:
			interpolate = (is_inside_tree() && data.parent) ? data.parent->is_physics_interpolated() : true;
			break;
		case PHYSICS_INTERPOLATION_MODE_OFF:
			interpolate = false;
			break;
		case PHYSICS_INTERPOLATION_MODE_ON:
			interpolate = true;
			break;
	}
	_propagate_physics_interpolated(interpolate);
	if (is_physics_interpolated() && is_inside_tree()) {
		propagate_notification(NOTIFICATION_RESET_PHYSICS_INTERPOLATION);
	}
}

bool Node::is_physics_interpolated_and_enabled() const {
	return data.tree && data.tree->is_physics_interpolation_enabled() && is_physics_interpolated();
}

void Node::reset_physics_interpolation() {
	if (!is_inside_tree() || !data.tree->is_physics_interpolation_enabled()) {
		return;
	}
	propagate_notification(NOTIFICATION_RESET_PHYSICS_INTERPOLATION);
	_propagate_physics_interpolation_reset_requested(false);
}

void Node::_propagate_physics_interpolation_reset_requested(bool p_requested) {
	if (is_physics_interpolated()) {
		data.physics_interpolation_reset_requested = p_requested;
	}
	data.blocked++;
	for (KeyValue<StringName, Node *> &K : data.children) {
		K.value->_propagate_physics_interpolation_reset_requested(p_requested);
	}
	data.blocked--;
}

// Accessibility.

RID Node::get_accessibility_element() const {
	if (is_part_of_edited_scene()) {
		return RID();
	}
	if (data.accessibility_element.is_null() && data.tree && DisplayServer::get_singleton()) {
		// Only the root window has a native window so far.
		Window *w = get_window();
		if (w && (Node *)w == (Node *)data.tree->get_root()) {
			data.accessibility_element = DisplayServer::get_singleton()->accessibility_create_element(DisplayServer::MAIN_WINDOW_ID, DisplayServer::ROLE_CONTAINER);
		}
	}
	return data.accessibility_element;
}

RID Node::get_focused_accessibility_element() const {
	ScriptInstance *si = get_script_instance();
	if (si && si->has_method(SNAME("_get_focused_accessibility_element"))) {
		Callable::CallError err;
		return si->callp(SNAME("_get_focused_accessibility_element"), nullptr, 0, err);
	}
	return get_accessibility_element();
}

PackedStringArray Node::get_accessibility_configuration_warnings() const {
	PackedStringArray warnings;
	ScriptInstance *si = get_script_instance();
	if (si && si->has_method(SNAME("_get_accessibility_configuration_warnings"))) {
		Callable::CallError err;
		PackedStringArray own = si->callp(SNAME("_get_accessibility_configuration_warnings"), nullptr, 0, err);
		warnings.append_array(own);
	}
	return warnings;
}

void Node::queue_accessibility_update() {
	if (!is_inside_tree() || is_part_of_edited_scene()) {
		return;
	}
	data.tree->_accessibility_notify_change(this);
}

void Node::request_ready() {
	ERR_THREAD_GUARD
	data.ready_pending = true;
}

Ref<Tween> Node::create_tween() {
	ERR_THREAD_GUARD_V(Ref<Tween>());
	SceneTree *tree = data.tree ? data.tree : SceneTree::get_singleton();
	ERR_FAIL_NULL_V_MSG(tree, Ref<Tween>(), "No available SceneTree to create the Tween.");
	Ref<Tween> tween = tree->create_tween();
	tween->bind_node(this);
	return tween;
}

double Node::get_process_delta_time() const {
	return data.tree ? data.tree->get_process_time() : 0;
}

double Node::get_physics_process_delta_time() const {
	return data.tree ? data.tree->get_physics_process_time() : 0;
}

// Translation.

void Node::set_auto_translate_mode(AutoTranslateMode p_mode) {
	ERR_THREAD_GUARD
	if (data.auto_translate_mode == p_mode) {
		return;
	}
	if (p_mode == AUTO_TRANSLATE_MODE_INHERIT && data.tree && !data.parent) {
		ERR_FAIL_MSG("The root node can't be set to Inherit auto translate mode.");
	}
	data.auto_translate_mode = p_mode;
	data.is_auto_translating = p_mode != AUTO_TRANSLATE_MODE_DISABLED;
	data.is_auto_translate_dirty = true;
	propagate_notification(NOTIFICATION_TRANSLATION_CHANGED);
}

bool Node::can_auto_translate() const {
	ERR_READ_THREAD_GUARD_V(false);
	if (!data.is_auto_translate_dirty || data.auto_translate_mode != AUTO_TRANSLATE_MODE_INHERIT) {
		return data.is_auto_translating;
	}
	bool value = data.is_auto_translating;
	for (const Node *n = data.parent; n; n = n->data.parent) {
		if (n->data.auto_translate_mode != AUTO_TRANSLATE_MODE_INHERIT) {
			value = n->data.auto_translate_mode == AUTO_TRANSLATE_MODE_ALWAYS;
			break;
		}
	}
	// The cache bits share their word with the other flags: only a caller
	// that may write the node refreshes them, others just compute.
	if (is_accessible_from_caller_thread()) {
		data.is_auto_translating = value;
		data.is_auto_translate_dirty = false;
	}
	return value;
}

StringName Node::get_translation_domain() const {
	ERR_READ_THREAD_GUARD_V(StringName());
	if (data.is_translation_domain_inherited && data.is_translation_domain_dirty) {
		const StringName domain = data.parent ? data.parent->get_translation_domain() : StringName();
		if (!is_accessible_from_caller_thread()) {
			return domain;
		}
		const_cast<Node *>(this)->Object::set_translation_domain(domain);
		data.is_translation_domain_dirty = false;
	}
	return Object::get_translation_domain();
}

void Node::set_translation_domain(const StringName &p_domain) {
	ERR_THREAD_GUARD
	if (!data.is_translation_domain_inherited && Object::get_translation_domain() == p_domain) {
		return;
	}
	Object::set_translation_domain(p_domain);
	data.is_translation_domain_inherited = false;
	data.is_translation_domain_dirty = false;
	_propagate_translation_domain_dirty();
}

void Node::set_translation_domain_inherited() {
	ERR_THREAD_GUARD
	if (data.is_translation_domain_inherited) {
		return;
	}
	data.is_translation_domain_inherited = true;
	data.is_translation_domain_dirty = true;
	_propagate_translation_domain_dirty();
}

void Node::_propagate_translation_domain_dirty() {
	for (KeyValue<StringName, Node *> &K : data.children) {
		Node *child = K.value;
		if (child->data.is_translation_domain_inherited) {
			child->data.is_translation_domain_dirty = true;
			child->_propagate_translation_domain_dirty();
		}
	}
	if (is_inside_tree() && data.auto_translate_mode != AUTO_TRANSLATE_MODE_DISABLED) {
		notification(NOTIFICATION_TRANSLATION_CHANGED);
	}
}

String Node::atr(const String &p_message, const StringName &p_context) const {
	if (can_auto_translate()) {
		return tr(p_message, p_context);
	}
	return p_message;
}

String Node::atr_n(const String &p_message, const StringName &p_message_plural, int p_n, const StringName &p_context) const {
	if (can_auto_translate()) {
		return tr_n(p_message, p_message_plural, p_n, p_context);
	}
	return p_n == 1 ? p_message : String(p_message_plural);
}

// Multiplayer.

void Node::set_multiplayer_authority(int p_peer_id, bool p_recursive) {
	ERR_THREAD_GUARD
	data.multiplayer_authority = p_peer_id;
	if (p_recursive) {
		for (KeyValue<StringName, Node *> &K : data.children) {
			K.value->set_multiplayer_authority(p_peer_id, true);
		}
	}
}

void Node::rpc_config(const StringName &p_method, const Variant &p_config) {
	ERR_THREAD_GUARD
	if (data.rpc_config.get_type() != Variant::DICTIONARY) {
		data.rpc_config = Dictionary();
	}
	Dictionary node_config = data.rpc_config;
	if (p_config.get_type() == Variant::NIL) {
		node_config.erase(p_method);
	} else {
		ERR_FAIL_COND(p_config.get_type() != Variant::DICTIONARY);
		node_config[p_method] = p_config;
	}
}

Variant Node::_get_node_rpc_config_bind() const {
	return data.rpc_config.duplicate(true);
}

// Input entry points: the script override sees every event but the engine's
// internal ones, before the native hook; marking the input handled there
// keeps the native hook from running.

static const int INTERNAL_INPUT_DEVICE = -2;

#define NODE_INPUT_ENTRY(m_entry, m_script_method, m_hook)                                   \
	void Node::m_entry(const Ref<InputEvent> &p_event) {                                     \
		if (p_event.is_valid() && p_event->get_device() != INTERNAL_INPUT_DEVICE) {          \
			ScriptInstance *si = get_script_instance();                                      \
			if (si && si->has_method(SNAME(m_script_method))) {                              \
				Variant ev = p_event;                                                        \
				const Variant *args[1] = { &ev };                                            \
				Callable::CallError err;                                                     \
				si->callp(SNAME(m_script_method), args, 1, err);                             \
			}                                                                                \
		}                                                                                    \
		if (!is_inside_tree()) {                                                             \
			return;                                                                          \
		}                                                                                    \
		if (get_viewport() && !get_viewport()->is_input_handled()) {                         \
			m_hook(p_event);                                                                 \
		}                                                                                    \
	}

NODE_INPUT_ENTRY(_call_input, "_input", input)
NODE_INPUT_ENTRY(_call_shortcut_input, "_shortcut_input", shortcut_input)
NODE_INPUT_ENTRY(_call_unhandled_input, "_unhandled_input", unhandled_input)
NODE_INPUT_ENTRY(_call_unhandled_key_input, "_unhandled_key_input", unhandled_key_input)

#undef NODE_INPUT_ENTRY
