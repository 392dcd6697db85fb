#include "scene/main/scene_tree.h"
#include "core/os/os.h"

#include "core/config/engine.h"
#include "core/object/message_queue.h"
#include "core/os/thread.h"
#include "core/os/thread_safe.h"
#include "core/templates/sort_array.h"
#include "scene/animation/tween.h"
#include "scene/main/multiplayer_api.h"
#include "scene/main/scene_tree_fti.h"
#include "scene/resources/material.h"
#include "scene/main/window.h"
#include "servers/rendering_server.h"

#include <algorithm>

SceneTree *SceneTree::singleton = nullptr;

void SceneTreeTimer::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_time_left", "time"), &SceneTreeTimer::set_time_left);
	ClassDB::bind_method(D_METHOD("get_time_left"), &SceneTreeTimer::get_time_left);
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "time_left", PROPERTY_HINT_NONE, "suffix:s"), "set_time_left", "get_time_left");
	ADD_SIGNAL(MethodInfo("timeout"));
}

void SceneTreeTimer::release_connections() {
	List<Connection> signal_connections;
	get_all_signal_connections(&signal_connections);
	for (const Connection &connection : signal_connections) {
		disconnect(connection.signal.get_name(), connection.callable);
	}
}

// Tree hooks called by the nodes.

void SceneTree::tree_changed() {
	emit_signal(SNAME("tree_changed"));
}

void SceneTree::node_added(Node *p_node) {
	emit_signal(SNAME("node_added"), p_node);
}

void SceneTree::node_removed(Node *p_node) {
	if (current_scene == p_node) {
		current_scene = nullptr;
	}
	emit_signal(SNAME("node_removed"), p_node);
	if (group_call_depth > 0) {
		nodes_removed_during_group_call.insert(p_node);
	}
}

void SceneTree::node_renamed(Node *p_node) {
	emit_signal(SNAME("node_renamed"), p_node);
}

// Groups.

// Subtrees leave bottom-up, in reverse of the lists' tree order: searching
// from the back keeps removing a whole subtree linear.
static void erase_from_back(Vector<Node *> &r_list, Node *p_node) {
	const int64_t idx = r_list.rfind(p_node);
	if (idx >= 0) {
		r_list.remove_at(idx);
	}
}

SceneTree::Group *SceneTree::add_to_group(const StringName &p_group, Node *p_node) {
	MutexLock lock(tree_lock);
	HashMap<StringName, Group>::Iterator E = group_map.find(p_group);
	if (!E) {
		E = group_map.insert(p_group, Group());
	}
	// Nodes keep their own membership table and join each group once, so
	// no search of the member list is needed here.
	E->value.nodes.push_back(p_node);
	E->value.changed = true;
	return &E->value;
}

void SceneTree::remove_from_group(const StringName &p_group, Node *p_node) {
	MutexLock lock(tree_lock);
	HashMap<StringName, Group>::Iterator E = group_map.find(p_group);
	ERR_FAIL_COND(!E);
	erase_from_back(E->value.nodes, p_node);
	if (E->value.nodes.is_empty()) {
		group_map.erase(p_group);
	}
}

void SceneTree::make_group_changed(const StringName &p_group) {
	MutexLock lock(tree_lock);
	HashMap<StringName, Group>::Iterator E = group_map.find(p_group);
	if (E) {
		E->value.changed = true;
	}
}

void SceneTree::_update_group_order(Group &p_group) {
	if (!p_group.changed || p_group.nodes.is_empty()) {
		return;
	}
	Node **gr_nodes = p_group.nodes.ptrw();
	std::sort(gr_nodes, gr_nodes + p_group.nodes.size(), Node::Comparator());
	p_group.changed = false;
}

void SceneTree::_enter_group_call() {
	MutexLock lock(tree_lock);
	group_call_depth++;
}

void SceneTree::_leave_group_call() {
	MutexLock lock(tree_lock);
	group_call_depth--;
	if (group_call_depth == 0) {
		nodes_removed_during_group_call.clear();
	}
}

bool SceneTree::_copy_group_nodes(const StringName &p_group, Vector<Node *> &r_nodes) {
	MutexLock lock(tree_lock);
	HashMap<StringName, Group>::Iterator E = group_map.find(p_group);
	if (!E || E->value.nodes.is_empty()) {
		return false;
	}
	_update_group_order(E->value);
	r_nodes = E->value.nodes;
	return true;
}

// Members of a large group live far apart in memory: the walk fetches the
// object a few members ahead.
static constexpr int GROUP_PREFETCH_DISTANCE = 8;

void SceneTree::call_group_flagsp(uint32_t p_call_flags, const StringName &p_group, const StringName &p_function, const Variant **p_args, int p_argcount) {
	Vector<Node *> nodes_copy;
	{
		MutexLock lock(tree_lock);
		HashMap<StringName, Group>::Iterator E = group_map.find(p_group);
		if (!E || E->value.nodes.is_empty()) {
			return;
		}
		if ((p_call_flags & GROUP_CALL_UNIQUE) && (p_call_flags & GROUP_CALL_DEFERRED)) {
			UGCall ug;
			ug.call = p_function;
			ug.group = p_group;
			MutexLock ugc_lock(ugc_mutex);
			if (unique_group_calls.has(ug)) {
				return;
			}
			Vector<Variant> args;
			for (int i = 0; i < p_argcount; i++) {
				args.push_back(*p_args[i]);
			}
			unique_group_calls[ug] = args;
			unique_group_call_order.push_back(ug);
			return;
		}
		_update_group_order(E->value);
		nodes_copy = E->value.nodes;
	}

	_enter_group_call();
	const int gr_node_count = nodes_copy.size();
	const bool reverse = p_call_flags & GROUP_CALL_REVERSE;
	for (int i = 0; i < gr_node_count; i++) {
		if (i + GROUP_PREFETCH_DISTANCE < gr_node_count) {
			__builtin_prefetch(nodes_copy[reverse ? gr_node_count - 1 - i - GROUP_PREFETCH_DISTANCE : i + GROUP_PREFETCH_DISTANCE]);
		}
		Node *node = nodes_copy[reverse ? gr_node_count - 1 - i : i];
		if (!nodes_removed_during_group_call.is_empty() && nodes_removed_during_group_call.has(node)) {
			continue;
		}
		if (p_call_flags & GROUP_CALL_DEFERRED) {
			MessageQueue::get_singleton()->push_callp(node, p_function, p_args, p_argcount);
		} else {
			Callable::CallError ce;
			node->callp(p_function, p_args, p_argcount, ce);
			if (unlikely(ce.error != Callable::CallError::CALL_OK && ce.error != Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND)) {
				ERR_PRINT(vformat("Error calling group method on node \"%s\": %s.", node->get_name(), Variant::get_callable_error_text(Callable(node, p_function), p_args, p_argcount, ce)));
			}
		}
	}
	_leave_group_call();
}

void SceneTree::notify_group_flags(uint32_t p_call_flags, const StringName &p_group, int p_notification) {
	Vector<Node *> nodes_copy;
	if (!_copy_group_nodes(p_group, nodes_copy)) {
		return;
	}
	_enter_group_call();
	const int gr_node_count = nodes_copy.size();
	const bool reverse = p_call_flags & GROUP_CALL_REVERSE;
	for (int i = 0; i < gr_node_count; i++) {
		Node *node = nodes_copy[reverse ? gr_node_count - 1 - i : i];
		if (nodes_removed_during_group_call.has(node)) {
			continue;
		}
		if (p_call_flags & GROUP_CALL_DEFERRED) {
			MessageQueue::get_singleton()->push_notification(node, p_notification);
		} else {
			node->notification(p_notification, reverse);
		}
	}
	_leave_group_call();
}

void SceneTree::set_group_flags(uint32_t p_call_flags, const StringName &p_group, const String &p_name, const Variant &p_value) {
	Vector<Node *> nodes_copy;
	if (!_copy_group_nodes(p_group, nodes_copy)) {
		return;
	}
	_enter_group_call();
	const int gr_node_count = nodes_copy.size();
	const bool reverse = p_call_flags & GROUP_CALL_REVERSE;
	for (int i = 0; i < gr_node_count; i++) {
		if (i + GROUP_PREFETCH_DISTANCE < gr_node_count) {
			__builtin_prefetch(nodes_copy[reverse ? gr_node_count - 1 - i - GROUP_PREFETCH_DISTANCE : i + GROUP_PREFETCH_DISTANCE]);
		}
		Node *node = nodes_copy[reverse ? gr_node_count - 1 - i : i];
		if (!nodes_removed_during_group_call.is_empty() && nodes_removed_during_group_call.has(node)) {
			continue;
		}
		if (p_call_flags & GROUP_CALL_DEFERRED) {
			MessageQueue::get_singleton()->push_set(node, p_name, p_value);
		} else {
			node->set(p_name, p_value);
		}
	}
	_leave_group_call();
}

void SceneTree::_flush_ugc() {
	// The table is taken whole under its lock; unique calls queued by the
	// called methods land in the fresh table and run at the next flush.
	HashMap<UGCall, Vector<Variant>, UGCall> calls;
	List<UGCall> order;
	{
		MutexLock lock(ugc_mutex);
		calls = std::move(unique_group_calls);
		order = std::move(unique_group_call_order);
		unique_group_calls = HashMap<UGCall, Vector<Variant>, UGCall>();
		unique_group_call_order = List<UGCall>();
	}
	for (const UGCall &key : order) {
		const Vector<Variant> &args = calls[key];
		Vector<const Variant *> argptrs;
		for (int i = 0; i < args.size(); i++) {
			argptrs.push_back(&args[i]);
		}
		call_group_flagsp(GROUP_CALL_DEFAULT, key.group, key.call, argptrs.is_empty() ? nullptr : argptrs.ptrw(), args.size());
	}
}

void SceneTree::get_nodes_in_group(const StringName &p_group, List<Node *> *p_list) {
	MutexLock lock(tree_lock);
	HashMap<StringName, Group>::Iterator E = group_map.find(p_group);
	if (!E) {
		return;
	}
	_update_group_order(E->value);
	for (Node *n : E->value.nodes) {
		p_list->push_back(n);
	}
}

TypedArray<Node> SceneTree::_get_nodes_in_group(const StringName &p_group) {
	MutexLock lock(tree_lock);
	TypedArray<Node> ret;
	HashMap<StringName, Group>::Iterator E = group_map.find(p_group);
	if (!E) {
		return ret;
	}
	_update_group_order(E->value);
	for (Node *n : E->value.nodes) {
		ret.push_back(n);
	}
	return ret;
}

Node *SceneTree::get_first_node_in_group(const StringName &p_group) {
	MutexLock lock(tree_lock);
	HashMap<StringName, Group>::Iterator E = group_map.find(p_group);
	if (!E || E->value.nodes.is_empty()) {
		return nullptr;
	}
	_update_group_order(E->value);
	return E->value.nodes[0];
}

bool SceneTree::has_group(const StringName &p_identifier) const {
	MutexLock lock(tree_lock);
	return group_map.has(p_identifier);
}

int SceneTree::get_node_count_in_group(const StringName &p_group) const {
	MutexLock lock(tree_lock);
	const Group *g = group_map.getptr(p_group);
	return g ? g->nodes.size() : 0;
}

Variant SceneTree::_call_group_flags(const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	r_error.error = Callable::CallError::CALL_OK;
	ERR_FAIL_COND_V(p_argcount < 3, Variant());
	ERR_FAIL_COND_V(!p_args[0]->is_num(), Variant());
	ERR_FAIL_COND_V(!p_args[1]->is_string(), Variant());
	ERR_FAIL_COND_V(!p_args[2]->is_string(), Variant());
	call_group_flagsp(*p_args[0], *p_args[1], *p_args[2], p_args + 3, p_argcount - 3);
	return Variant();
}

Variant SceneTree::_call_group(const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	r_error.error = Callable::CallError::CALL_OK;
	ERR_FAIL_COND_V(p_argcount < 2, Variant());
	ERR_FAIL_COND_V(!p_args[0]->is_string(), Variant());
	ERR_FAIL_COND_V(!p_args[1]->is_string(), Variant());
	call_group_flagsp(GROUP_CALL_DEFAULT, *p_args[0], *p_args[1], p_args + 2, p_argcount - 2);
	return Variant();
}

// Process groups.

void SceneTree::_add_process_group(ProcessGroup *p_group) {
	ERR_FAIL_NULL(p_group);
	MutexLock lock(process_group_mutex);
	process_groups.push_back(p_group);
	process_groups_dirty = true;
}

void SceneTree::_remove_process_group(ProcessGroup *p_group) {
	MutexLock lock(process_group_mutex);
	p_group->removed = true;
	p_group->owner = nullptr;
	process_groups_dirty = true;
}

void SceneTree::_add_node_to_process_group(ProcessGroup *p_group, Node *p_node) {
	ERR_FAIL_NULL(p_group);
	MutexLock lock(process_group_mutex);
	if (p_node->data.process || p_node->data.process_internal) {
		p_group->nodes.push_back(p_node);
		p_group->node_order_dirty = true;
	}
	if (p_node->data.physics_process || p_node->data.physics_process_internal) {
		p_group->physics_nodes.push_back(p_node);
		p_group->physics_node_order_dirty = true;
	}
}

void SceneTree::_remove_node_from_process_group(ProcessGroup *p_group, Node *p_node) {
	ERR_FAIL_NULL(p_group);
	MutexLock lock(process_group_mutex);
	if (p_node->data.process || p_node->data.process_internal) {
		erase_from_back(p_group->nodes, p_node);
	}
	if (p_node->data.physics_process || p_node->data.physics_process_internal) {
		erase_from_back(p_group->physics_nodes, p_node);
	}
}

static bool _is_threaded_group(const SceneTreeProcessGroup *p_group) {
	return p_group->owner && p_group->owner->get_process_thread_group() == Node::PROCESS_THREAD_GROUP_SUB_THREAD;
}

static int _group_order(const SceneTreeProcessGroup *p_group) {
	return p_group->owner ? p_group->owner->get_process_thread_group_order() : 0;
}

void SceneTree::_process_group(ProcessGroup *p_group, bool p_physics) {
	p_group->call_queue.flush();

	Vector<Node *> nodes_copy;
	{
		MutexLock lock(process_group_mutex);
		Vector<Node *> &list = p_physics ? p_group->physics_nodes : p_group->nodes;
		if (list.is_empty()) {
			return;
		}
		bool &dirty = p_physics ? p_group->physics_node_order_dirty : p_group->node_order_dirty;
		if (dirty) {
			Node **ptr = list.ptrw();
			if (p_physics) {
				std::sort(ptr, ptr + list.size(), Node::ComparatorWithPhysicsPriority());
			} else {
				std::sort(ptr, ptr + list.size(), Node::ComparatorWithPriority());
			}
			dirty = false;
		}
		nodes_copy = list;
	}

	// The nodes live far apart in memory: fetch the parts of a node that the
	// pass reads a few nodes ahead.
	constexpr int PREFETCH_DISTANCE = 8;
	const int count = nodes_copy.size();
	Node *const *ptr = nodes_copy.ptr();
	for (int i = 0; i < count; i++) {
		if (i + PREFETCH_DISTANCE < count) {
			const Node *ahead = ptr[i + PREFETCH_DISTANCE];
			__builtin_prefetch(ahead);
			__builtin_prefetch((const char *)ahead + 64);
			__builtin_prefetch(&ahead->data.tree);
			__builtin_prefetch(&ahead->data.physics_process_priority);
		}
		Node *n = ptr[i];
		if (!nodes_removed_during_group_call.is_empty() && nodes_removed_during_group_call.has(n)) {
			continue;
		}
		if (!n->is_inside_tree() || !n->can_process()) {
			continue;
		}
		if (p_physics) {
			if (n->is_physics_processing_internal()) {
				n->notification(Node::NOTIFICATION_INTERNAL_PHYSICS_PROCESS);
			}
			if (n->is_physics_processing()) {
				n->notification(Node::NOTIFICATION_PHYSICS_PROCESS);
			}
		} else {
			if (n->is_processing_internal()) {
				n->notification(Node::NOTIFICATION_INTERNAL_PROCESS);
			}
			if (n->is_processing()) {
				n->notification(Node::NOTIFICATION_PROCESS);
			}
		}
	}

	p_group->call_queue.flush();
}

void SceneTree::_process_groups_thread(uint32_t p_index, bool p_physics) {
	ProcessGroup *group = process_group_batch[p_index];
	Node::current_process_thread_group = group->owner;
	_process_group(group, p_physics);
	Node::current_process_thread_group = nullptr;
}

void SceneTree::_process(bool p_physics) {
	uint32_t group_count;
	{
		MutexLock lock(process_group_mutex);
		if (process_groups_dirty) {
			for (uint32_t i = 0; i < process_groups.size();) {
				if (process_groups[i]->removed) {
					memdelete(process_groups[i]);
					process_groups[i] = process_groups[process_groups.size() - 1];
					process_groups.resize(process_groups.size() - 1);
				} else {
					i++;
				}
			}
			std::stable_sort(process_groups.ptr(), process_groups.ptr() + process_groups.size(), [](const ProcessGroup *a, const ProcessGroup *b) {
				const int oa = _group_order(a);
				const int ob = _group_order(b);
				if (oa != ob) {
					return oa < ob;
				}
				return _is_threaded_group(a) && !_is_threaded_group(b);
			});
			process_groups_dirty = false;
		}
		group_count = process_groups.size();
	}
	if (group_count == 0) {
		return;
	}

	process_pass_counter++;
	_enter_group_call();

	uint32_t batch_start = 0;
	int batch_order = _group_order(process_groups[0]);
	bool batch_threaded = _is_threaded_group(process_groups[0]);

	for (uint32_t i = 0; i <= group_count; i++) {
		ProcessGroup *pg = i < group_count ? process_groups[i] : nullptr;
		if (!pg || _group_order(pg) != batch_order || _is_threaded_group(pg) != batch_threaded) {
			// Run the batch that ends here.
			if (batch_threaded && !threading_disabled && WorkerThreadPool::get_singleton()) {
				process_group_batch.clear();
				for (uint32_t j = batch_start; j < i; j++) {
					if (process_groups[j]->last_pass == process_pass_counter) {
						process_group_batch.push_back(process_groups[j]);
					}
				}
				if (!process_group_batch.is_empty()) {
					WorkerThreadPool::GroupID id = WorkerThreadPool::get_singleton()->add_template_group_task(this, &SceneTree::_process_groups_thread, p_physics, process_group_batch.size(), -1, true, String());
					WorkerThreadPool::get_singleton()->wait_for_group_task_completion(id);
				}
			} else {
				for (uint32_t j = batch_start; j < i; j++) {
					if (process_groups[j]->last_pass == process_pass_counter) {
						_process_group(process_groups[j], p_physics);
					}
				}
			}
			if (!pg) {
				break;
			}
			batch_start = i;
			batch_order = _group_order(pg);
			batch_threaded = _is_threaded_group(pg);
		}
		if (pg->removed) {
			continue;
		}
		const uint32_t message_bit = p_physics ? Node::FLAG_PROCESS_THREAD_MESSAGES_PHYSICS : Node::FLAG_PROCESS_THREAD_MESSAGES;
		bool valid = p_physics ? !pg->physics_nodes.is_empty() : !pg->nodes.is_empty();
		if (!valid && pg->call_queue.has_messages()) {
			valid = pg == &default_process_group || (pg->owner && ((int64_t)pg->owner->get_process_thread_messages() & message_bit));
		}
		if (valid) {
			pg->last_pass = process_pass_counter;
		}
	}

	_leave_group_call();
}

// Frames.

void SceneTree::initialize() {
	ERR_FAIL_NULL(root);
	MainLoop::initialize();
	root->_set_tree(this);
}

void SceneTree::iteration_prepare() {
	if (_physics_interpolation_enabled) {
		flush_transform_notifications();
		scene_tree_fti->tick_update();
		if (RenderingServer::get_singleton()) {
			RenderingServer::get_singleton()->tick();
		}
	}
}

void SceneTree::iteration_end() {
	if (_physics_interpolation_enabled) {
		flush_transform_notifications();
		client_physics_interpolation.physics_process();
	}
}

bool SceneTree::physics_process(double p_time) {
	physics_frames++;
	flush_transform_notifications();
	if (MainLoop::physics_process(p_time)) {
		_quit = true;
	}
	physics_process_time = p_time;
	emit_signal(SNAME("physics_frame"));
	call_group(SNAME("_picking_viewports"), SNAME("_process_picking"));
	_process(true);
	_flush_ugc();
	if (MessageQueue::get_singleton()) {
		MessageQueue::get_singleton()->flush();
	}
	process_timers(p_time, true);
	process_tweens(p_time, true);
	flush_transform_notifications();
	_flush_delete_queue();
	return _quit;
}

bool SceneTree::process(double p_time) {
	if (scene_tree_fti->is_enabled()) {
		flush_transform_notifications();
		scene_tree_fti->frame_update(root, true);
	}
	if (MainLoop::process(p_time)) {
		_quit = true;
	}
	process_time = p_time;
	_poll_multiplayer();
	emit_signal(SNAME("process_frame"));
	if (MessageQueue::get_singleton()) {
		MessageQueue::get_singleton()->flush();
	}
	flush_transform_notifications();
	_process(false);
	_flush_ugc();
	if (MessageQueue::get_singleton()) {
		MessageQueue::get_singleton()->flush();
	}
	flush_transform_notifications();
	if (pending_new_scene_id.is_valid()) {
		_flush_scene_change();
	}
	process_timers(p_time, false);
	process_tweens(p_time, false);
	flush_transform_notifications();
	_flush_delete_queue();
	_flush_accessibility_changes();
	if (Engine::get_singleton() && Engine::get_singleton()->is_editor_hint()) {
		_refresh_editor_fallback_environment();
	}
	scene_tree_fti->frame_update(root, false);
	if (_physics_interpolation_enabled && RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->pre_draw(true);
	}
	return _quit;
}

void SceneTree::finalize() {
	_flush_delete_queue();
	_flush_ugc();
	if (root) {
		root->_set_tree(nullptr);
		root->_propagate_after_exit_tree();
		memdelete(root);
		root = nullptr;
		current_scene = nullptr;
	}
	MainLoop::finalize();
	for (Ref<SceneTreeTimer> &timer : timers) {
		timer->release_connections();
	}
	timers.clear();
	for (Ref<Tween> &tween : tweens) {
		tween->clear();
	}
	tweens.clear();
}

void SceneTree::_notification(int p_notification) {
	switch (p_notification) {
		case NOTIFICATION_TRANSLATION_CHANGED: {
			if (root) {
				root->propagate_notification(p_notification);
			}
		} break;
		case NOTIFICATION_OS_MEMORY_WARNING:
		case NOTIFICATION_OS_IME_UPDATE:
		case NOTIFICATION_WM_ABOUT:
		case NOTIFICATION_CRASH:
		case NOTIFICATION_APPLICATION_RESUMED:
		case NOTIFICATION_APPLICATION_PAUSED:
		case NOTIFICATION_APPLICATION_FOCUS_IN:
		case NOTIFICATION_APPLICATION_FOCUS_OUT: {
			if (root) {
				root->propagate_notification(p_notification);
			}
		} break;
		// Without a native window the OS layer hands quit requests (signals,
		// the desktop's quit) to the main loop; they count as the root
		// window's own close and go-back requests.
		case Node::NOTIFICATION_WM_CLOSE_REQUEST: {
			if (accept_quit) {
				_quit = true;
			}
		} break;
		case Node::NOTIFICATION_WM_GO_BACK_REQUEST: {
			if (quit_on_go_back) {
				_quit = true;
			}
		} break;
	}
}

void SceneTree::quit(int p_exit_code) {
	MutexLock lock(tree_lock);
	exit_code = p_exit_code;
	OS::get_singleton()->set_exit_code(p_exit_code);
	_quit = true;
}

void SceneTree::queue_delete(RequiredParam<Object> rp_object) {
	MutexLock lock(tree_lock);
	EXTRACT_PARAM_OR_FAIL(object, rp_object);
	object->_set_queued_for_deletion(true);
	delete_queue.push_back(object->get_instance_id());
}

void SceneTree::_flush_delete_queue() {
	MutexLock lock(tree_lock);
	while (delete_queue.size()) {
		Object *obj = ObjectDB::get_instance(delete_queue.front()->get());
		if (obj) {
			memdelete(obj);
		}
		delete_queue.pop_front();
	}
}

// Pause and suspension.

// Scenes.

void SceneTree::set_current_scene(Node *p_scene) {
	ERR_FAIL_COND_MSG(!Thread::is_main_thread(), "Changing scene can only be done from the main thread.");
	ERR_FAIL_COND(p_scene && p_scene->get_parent() != root);
	current_scene = p_scene;
}

void SceneTree::add_current_scene(Node *p_current) {
	ERR_FAIL_COND_MSG(!Thread::is_main_thread(), "Adding a current scene can only be done from the main thread.");
	current_scene = p_current;
	root->add_child(p_current);
}

Error SceneTree::change_scene_to_node(Node *p_node) {
	// The old scene leaves the tree at once, so other threads are refused.
	ERR_FAIL_COND_V_MSG(!Thread::is_main_thread(), ERR_INVALID_PARAMETER, "Changing scene can only be done from the main thread.");
	ERR_FAIL_NULL_V_MSG(p_node, ERR_INVALID_PARAMETER, "Can't change to a null node. Use unload_current_scene() if you wish to unload it.");
	ERR_FAIL_COND_V_MSG(p_node->is_inside_tree(), ERR_UNCONFIGURED, "The new scene node can't already be inside scene tree.");

	if (pending_new_scene_id.is_valid()) {
		Node *pending = Object::cast_to<Node>(ObjectDB::get_instance(pending_new_scene_id));
		if (pending) {
			queue_delete(pending);
		}
		pending_new_scene_id = ObjectID();
	}
	if (current_scene) {
		previous_scene_id = current_scene->get_instance_id();
		root->remove_child(current_scene);
	}
	pending_new_scene_id = p_node->get_instance_id();
	return OK;
}

void SceneTree::_flush_scene_change() {
	if (previous_scene_id.is_valid()) {
		Node *previous = Object::cast_to<Node>(ObjectDB::get_instance(previous_scene_id));
		if (previous) {
			memdelete(previous);
		}
		previous_scene_id = ObjectID();
	}
	Node *pending = Object::cast_to<Node>(ObjectDB::get_instance(pending_new_scene_id));
	pending_new_scene_id = ObjectID();
	if (pending) {
		current_scene = pending;
		root->add_child(pending);
		root->update_mouse_cursor_state();
		emit_signal(SNAME("scene_changed"));
	} else {
		current_scene = nullptr;
		ERR_PRINT("Scene instance has been freed before becoming the current scene. No current scene is set.");
	}
}

void SceneTree::unload_current_scene() {
	ERR_FAIL_COND_MSG(!Thread::is_main_thread(), "Unloading the current scene can only be done from the main thread.");
	if (current_scene) {
		memdelete(current_scene);
		current_scene = nullptr;
	}
}

// Timers.

Ref<SceneTreeTimer> SceneTree::create_timer(double p_delay_sec, bool p_process_always, bool p_process_in_physics, bool p_ignore_time_scale) {
	MutexLock lock(tree_lock);
	Ref<SceneTreeTimer> stt;
	stt.instantiate();
	stt->set_process_always(p_process_always);
	stt->set_time_left(p_delay_sec);
	stt->set_process_in_physics(p_process_in_physics);
	stt->set_ignore_time_scale(p_ignore_time_scale);
	timers.push_back(stt);
	return stt;
}

void SceneTree::process_timers(double p_delta, bool p_physics_frame) {
	MutexLock lock(tree_lock);
	const List<Ref<SceneTreeTimer>>::Element *L = timers.back();
	for (List<Ref<SceneTreeTimer>>::Element *E = timers.front(); E;) {
		List<Ref<SceneTreeTimer>>::Element *N = E->next();
		Ref<SceneTreeTimer> timer = E->get();
		if ((paused && !timer->is_process_always()) || (timer->is_process_in_physics() != p_physics_frame)) {
			if (E == L) {
				break;
			}
			E = N;
			continue;
		}
		double time_left = timer->get_time_left();
		if (timer->is_ignoring_time_scale() && Engine::get_singleton()) {
			time_left -= Engine::get_singleton()->get_process_step();
		} else {
			time_left -= p_delta;
		}
		timer->set_time_left(time_left);
		if (time_left <= 0) {
			E->get()->emit_signal(SNAME("timeout"));
			timers.erase(E);
		}
		if (E == L) {
			break;
		}
		E = N;
	}
}

Ref<Tween> SceneTree::create_tween() {
	MutexLock lock(tree_lock);
	Ref<Tween> tween = memnew(Tween(this));
	tweens.push_back(tween);
	return tween;
}

void SceneTree::remove_tween(const Ref<Tween> &p_tween) {
	MutexLock lock(tree_lock);
	for (List<Ref<Tween>>::Element *E = tweens.back(); E; E = E->prev()) {
		if (E->get() == p_tween) {
			E->erase();
			break;
		}
	}
}

TypedArray<Tween> SceneTree::get_processed_tweens() {
	MutexLock lock(tree_lock);
	TypedArray<Tween> ret;
	for (const Ref<Tween> &t : tweens) {
		ret.push_back(t);
	}
	return ret;
}

void SceneTree::process_tweens(double p_delta, bool p_physics) {
	MutexLock lock(tree_lock);
	const List<Ref<Tween>>::Element *L = tweens.back();
	const double unscaled_delta = Engine::get_singleton() ? Engine::get_singleton()->get_process_step() : p_delta;
	for (List<Ref<Tween>>::Element *E = tweens.front(); E;) {
		List<Ref<Tween>>::Element *N = E->next();
		const bool last = E == L;
		Ref<Tween> &tween = E->get();
		const bool wanted_pass = p_physics == (tween->get_process_mode() == Tween::TWEEN_PROCESS_PHYSICS);
		if (tween->can_process(paused) && wanted_pass) {
			if (!tween->step(tween->is_ignoring_time_scale() ? unscaled_delta : p_delta)) {
				tween->clear();
				tweens.erase(E);
			}
		}
		if (last) {
			break;
		}
		E = N;
	}
}

TypedArray<SceneTreeTimer> SceneTree::get_processed_timers() const {
	TypedArray<SceneTreeTimer> ret;
	for (const Ref<SceneTreeTimer> &t : timers) {
		ret.push_back(t);
	}
	return ret;
}

void SceneTree::_accessibility_notify_change(const Node *p_node, bool p_remove) {
	ERR_FAIL_NULL(p_node);
	if (p_remove) {
		accessibility_change_queue.erase(p_node->get_instance_id());
	} else {
		accessibility_change_queue.insert(p_node->get_instance_id());
	}
}

SceneTree::~SceneTree() {
	Node *pending = Object::cast_to<Node>(ObjectDB::get_instance(pending_new_scene_id));
	if (pending) {
		memdelete(pending);
	}
	Node *previous = Object::cast_to<Node>(ObjectDB::get_instance(previous_scene_id));
	if (previous) {
		memdelete(previous);
	}
	if (root) {
		root->_set_tree(nullptr);
		root->_propagate_after_exit_tree();
		memdelete(root);
	}
	for (ProcessGroup *pg : process_groups) {
		if (pg != &default_process_group) {
			memdelete(pg);
		}
	}
	xform_change_list.clear();
	client_physics_interpolation.clear();
	memdelete(scene_tree_fti);
	scene_tree_fti = nullptr;
	if (singleton == this) {
		singleton = nullptr;
		// The switches belong to the running tree.
		_physics_interpolation_enabled = false;
		_physics_interpolation_enabled_in_project = false;
	}
}
