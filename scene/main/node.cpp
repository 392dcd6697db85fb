#include "scene/main/node.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/os/thread.h"
#include "core/os/thread_safe.h"
#include "scene/main/scene_tree.h"
#include "scene/main/viewport.h"
#include "scene/resources/packed_scene.h"

#include <algorithm>

std::atomic<int64_t> Node::total_node_count{ 0 };
SafeRefCount Node::node_hrcr_count;
thread_local Node *Node::current_process_thread_group = nullptr;

static const int zone_rank[3] = { 1, 0, 2 };

bool Node::ComparatorByIndex::operator()(const Node *p_a, const Node *p_b) const {
	const int ra = zone_rank[p_a->data.internal_mode];
	const int rb = zone_rank[p_b->data.internal_mode];
	return ra == rb ? p_a->data.index < p_b->data.index : ra < rb;
}

void Node::init_node_hrcr() {
	node_hrcr_count.init(1);
}

void Node::_update_children_cache_impl() const {
	data.children_cache.resize(data.children.size());
	uint32_t i = 0;
	for (const KeyValue<StringName, Node *> &E : data.children) {
		data.children_cache[i++] = E.value;
	}
	std::stable_sort(data.children_cache.ptr(), data.children_cache.ptr() + data.children_cache.size(), ComparatorByIndex());
	data.internal_children_front_count_cache = 0;
	data.internal_children_back_count_cache = 0;
	data.external_children_count_cache = 0;
	for (Node *child : data.children_cache) {
		switch (child->data.internal_mode) {
			case INTERNAL_MODE_FRONT:
				child->data.index = data.internal_children_front_count_cache++;
				break;
			case INTERNAL_MODE_BACK:
				child->data.index = data.internal_children_back_count_cache++;
				break;
			default:
				child->data.index = data.external_children_count_cache++;
				break;
		}
	}
	data.children_cache_dirty = false;
}

void Node::add_child(Node *p_child, bool p_force_readable_name, InternalMode p_internal) {
	ERR_FAIL_COND_MSG(data.tree && !Thread::is_main_thread(), "Adding children to a node inside the SceneTree is only allowed from the main thread. Use call_deferred(\"add_child\",node).");
	ERR_THREAD_GUARD
	ERR_FAIL_NULL(p_child);
	ERR_FAIL_COND_MSG(p_child == this, vformat("Can't add child '%s' to itself.", p_child->get_name()));
	ERR_FAIL_COND_MSG(p_child->data.parent, vformat("Can't add child '%s' to '%s', already has a parent '%s'.", p_child->get_name(), get_name(), p_child->data.parent->get_name()));
	ERR_FAIL_COND_MSG(p_child->is_ancestor_of(this), vformat("Can't add child '%s' to '%s' as it would result in a cyclic dependency since '%s' is already a parent of '%s'.", p_child->get_name(), get_name(), p_child->get_name(), get_name()));
	ERR_FAIL_COND_MSG(data.blocked > 0, "Parent node is busy setting up children, `add_child()` failed. Consider using `add_child.call_deferred(child)` instead.");

	_validate_child_name(p_child, p_force_readable_name);
	if (p_child->data.owner && p_child->data.owner != this && !p_child->data.owner->is_ancestor_of(this)) {
		WARN_PRINT(vformat("Adding '%s' as child to '%s' will make owner '%s' inconsistent. Consider unsetting the owner beforehand.", p_child->get_name(), get_name(), p_child->data.owner->get_name()));
	}
	_add_child_nocheck(p_child, p_child->data.name, p_internal);
}

void Node::_add_child_nocheck(Node *p_child, const StringName &p_name, InternalMode p_internal_mode) {
	p_child->data.name = p_name;
	data.children.insert(p_name, p_child);

	p_child->data.internal_mode = p_internal_mode;
	switch (p_internal_mode) {
		case INTERNAL_MODE_FRONT:
			p_child->data.index = data.internal_children_front_count_cache++;
			break;
		case INTERNAL_MODE_BACK:
			p_child->data.index = data.internal_children_back_count_cache++;
			break;
		default:
			p_child->data.index = data.external_children_count_cache++;
			break;
	}
	p_child->data.parent = this;

	const bool at_end = p_internal_mode == INTERNAL_MODE_BACK ||
			(p_internal_mode == INTERNAL_MODE_DISABLED && data.internal_children_back_count_cache == 0) ||
			(p_internal_mode == INTERNAL_MODE_FRONT && data.external_children_count_cache == 0 && data.internal_children_back_count_cache == 0);
	if (!data.children_cache_dirty && at_end) {
		data.children_cache.push_back(p_child);
	} else {
		data.children_cache_dirty = true;
	}

	p_child->notification(NOTIFICATION_PARENTED);
	if (data.tree) {
		p_child->_set_tree(data.tree);
	}
	add_child_notify(p_child);
	notification(NOTIFICATION_CHILD_ORDER_CHANGED);
	emit_signal(SNAME("child_order_changed"));
}

void Node::add_sibling(Node *p_sibling, bool p_force_readable_name) {
	ERR_FAIL_COND_MSG(data.tree && !Thread::is_main_thread(), "Adding a sibling to a node inside the SceneTree is only allowed from the main thread. Use call_deferred(\"add_sibling\",node).");
	ERR_FAIL_NULL(p_sibling);
	ERR_FAIL_COND_MSG(p_sibling == this, vformat("Can't add sibling '%s' to itself.", p_sibling->get_name()));
	ERR_FAIL_NULL(data.parent);
	ERR_FAIL_COND_MSG(data.parent->data.blocked > 0, "Parent node is busy setting up children, `add_sibling()` failed. Consider using `add_sibling.call_deferred(sibling)` instead.");

	data.parent->add_child(p_sibling, p_force_readable_name, data.internal_mode);
	data.parent->_update_children_cache();
	data.parent->_move_child(p_sibling, get_index(true) + 1);
}

void Node::remove_child(Node *p_child) {
	ERR_FAIL_COND_MSG(data.tree && !Thread::is_main_thread(), "Removing children from a node inside the SceneTree is only allowed from the main thread. Use call_deferred(\"remove_child\",node).");
	ERR_FAIL_NULL(p_child);
	ERR_FAIL_COND_MSG(data.blocked > 0, "Parent node is busy adding/removing children, `remove_child()` can't be called at this time. Consider using `remove_child.call_deferred(child)` instead.");
	ERR_FAIL_COND(p_child->data.parent != this);

	data.blocked++;
	p_child->_set_tree(nullptr);
	remove_child_notify(p_child);
	p_child->notification(NOTIFICATION_UNPARENTED);
	data.blocked--;

	data.children_cache_dirty = true;
	bool success = data.children.erase(p_child->data.name);
	ERR_FAIL_COND_MSG(!success, "Children name does not match parent name in hashtable, this is a bug.");

	p_child->data.parent = nullptr;
	p_child->data.index = -1;

	notification(NOTIFICATION_CHILD_ORDER_CHANGED);
	emit_signal(SNAME("child_order_changed"));

	if (data.tree) {
		p_child->_propagate_after_exit_tree();
	}
}

void Node::move_child(Node *p_child, int p_index) {
	ERR_FAIL_COND_MSG(data.tree && !Thread::is_main_thread(), "Moving child node positions inside the SceneTree is only allowed from the main thread. Use call_deferred(\"move_child\",child,index).");
	ERR_FAIL_NULL(p_child);
	ERR_FAIL_COND_MSG(p_child->data.parent != this, "Child is not a child of this node.");

	_update_children_cache();
	switch (p_child->data.internal_mode) {
		case INTERNAL_MODE_FRONT: {
			if (p_index < 0) {
				p_index += data.internal_children_front_count_cache;
			}
			ERR_FAIL_INDEX_MSG(p_index, data.internal_children_front_count_cache, vformat("Invalid new child index: %d. Child is internal.", p_index));
			_move_child(p_child, p_index);
		} break;
		case INTERNAL_MODE_BACK: {
			if (p_index < 0) {
				p_index += data.internal_children_back_count_cache;
			}
			ERR_FAIL_INDEX_MSG(p_index, data.internal_children_back_count_cache, vformat("Invalid new child index: %d. Child is internal.", p_index));
			_move_child(p_child, (int)data.children_cache.size() - data.internal_children_back_count_cache + p_index);
		} break;
		default: {
			if (p_index < 0) {
				p_index += get_child_count(false);
			}
			ERR_FAIL_INDEX_MSG(p_index, (int)data.children_cache.size() + 1 - data.internal_children_front_count_cache - data.internal_children_back_count_cache, vformat("Invalid new child index: %d.", p_index));
			_move_child(p_child, p_index + data.internal_children_front_count_cache);
		} break;
	}
}

void Node::_move_child(Node *p_child, int p_index, bool p_ignore_end) {
	ERR_FAIL_COND_MSG(data.blocked > 0, "Parent node is busy setting up children, `move_child()` failed. Consider using `move_child.call_deferred(child, index)` instead (or `popup.call_deferred()` if this is from a popup).");
	_update_children_cache();
	const int size = (int)data.children_cache.size();
	switch (p_child->data.internal_mode) {
		case INTERNAL_MODE_FRONT:
			if (p_index == data.internal_children_front_count_cache) {
				p_index--;
			}
			break;
		case INTERNAL_MODE_BACK:
			if (p_index == size) {
				p_index--;
			}
			break;
		default:
			if (p_index == size - data.internal_children_back_count_cache) {
				p_index--;
			}
			break;
	}
	const int motion_from = p_child->get_index(true);
	if (motion_from == p_index) {
		return;
	}
	data.children_cache.remove_at(motion_from);
	data.children_cache.insert(p_index, p_child);
	if (data.tree) {
		data.tree->tree_changed();
	}

	data.blocked++;
	const int from = MIN(motion_from, p_index);
	const int to = MAX(motion_from, p_index);
	for (int i = from; i <= to; i++) {
		Node *c = data.children_cache[i];
		switch (c->data.internal_mode) {
			case INTERNAL_MODE_FRONT:
				c->data.index = i;
				break;
			case INTERNAL_MODE_BACK:
				c->data.index = i - data.internal_children_front_count_cache - data.external_children_count_cache;
				break;
			default:
				c->data.index = i - data.internal_children_front_count_cache;
				break;
		}
	}
	move_child_notify(p_child);
	notification(NOTIFICATION_CHILD_ORDER_CHANGED);
	emit_signal(SNAME("child_order_changed"));
	p_child->_propagate_groups_dirty();
	data.blocked--;
}

int Node::get_child_count(bool p_include_internal) const {
	ERR_THREAD_GUARD_V(0);
	if (p_include_internal) {
		return data.children.size();
	}
	_update_children_cache();
	return data.children_cache.size() - data.internal_children_front_count_cache - data.internal_children_back_count_cache;
}

Node *Node::get_child(int p_index, bool p_include_internal) const {
	ERR_THREAD_GUARD_V(nullptr);
	_update_children_cache();
	if (p_include_internal) {
		if (p_index < 0) {
			p_index += data.children_cache.size();
		}
		ERR_FAIL_INDEX_V(p_index, (int)data.children_cache.size(), nullptr);
		return data.children_cache[p_index];
	}
	if (p_index < 0) {
		p_index += data.children_cache.size() - data.internal_children_front_count_cache - data.internal_children_back_count_cache;
	}
	ERR_FAIL_INDEX_V(p_index, (int)data.children_cache.size() - data.internal_children_front_count_cache - data.internal_children_back_count_cache, nullptr);
	return data.children_cache[p_index + data.internal_children_front_count_cache];
}

TypedArray<Node> Node::get_children(bool p_include_internal) const {
	ERR_THREAD_GUARD_V(TypedArray<Node>());
	TypedArray<Node> arr;
	const int count = get_child_count(p_include_internal);
	for (int i = 0; i < count; i++) {
		arr.push_back(get_child(i, p_include_internal));
	}
	return arr;
}

int Node::get_index(bool p_include_internal) const {
	ERR_FAIL_COND_V_MSG(!p_include_internal && data.internal_mode != INTERNAL_MODE_DISABLED, -1, "Node is internal. Can't get index with 'include_internal' being false.");
	if (!data.parent) {
		return data.index;
	}
	data.parent->_update_children_cache();
	if (!p_include_internal) {
		return data.index;
	}
	switch (data.internal_mode) {
		case INTERNAL_MODE_FRONT:
			return data.index;
		case INTERNAL_MODE_BACK:
			return data.parent->data.internal_children_front_count_cache + data.parent->data.external_children_count_cache + data.index;
		default:
			return data.parent->data.internal_children_front_count_cache + data.index;
	}
}

Node *Node::_get_child_by_name(const StringName &p_name) const {
	Node *const *child = data.children.getptr(p_name);
	return child ? *child : nullptr;
}

SceneTree *Node::get_tree() const {
	ERR_FAIL_NULL_V(data.tree, nullptr);
	return data.tree;
}

// Names.

void Node::set_name(const StringName &p_name) {
	ERR_FAIL_COND_MSG(data.tree && !Thread::is_main_thread(), "Changing the name to nodes inside the SceneTree is only allowed from the main thread. Use `set_name.call_deferred(new_name)`.");
	ERR_FAIL_COND(p_name.is_empty());
	const StringName old_name = data.name;
	if (data.unique_name_in_owner && data.owner) {
		_release_unique_name_in_owner();
	}
	const String validated = String(p_name).validate_node_name();
	data.name = validated == String(p_name) ? p_name : StringName(validated);

	if (data.parent) {
		data.parent->_validate_child_name(this, true);
		bool success = data.parent->data.children.replace_key(old_name, data.name);
		ERR_FAIL_COND_MSG(!success, "Renaming child in hashtable failed, this is a bug.");
	}
	if (data.unique_name_in_owner && data.owner) {
		_acquire_unique_name_in_owner();
	}
	propagate_notification(NOTIFICATION_PATH_RENAMED);
	if (is_inside_tree()) {
		emit_signal(SNAME("renamed"));
		data.tree->node_renamed(this);
		data.tree->tree_changed();
	}
}

String Node::_get_name_num_separator() {
	switch (GLOBAL_GET("editor/naming/node_name_num_separator").operator int()) {
		case 0:
			return "";
		case 1:
			return " ";
		case 2:
			return "_";
		case 3:
			return "-";
	}
	return " ";
}

String Node::adjust_name_casing(const String &p_name) {
	switch (GLOBAL_GET("editor/naming/node_name_casing").operator int()) {
		case NAME_CASING_PASCAL_CASE:
			return p_name.to_pascal_case();
		case NAME_CASING_CAMEL_CASE:
			return p_name.to_camel_case();
		case NAME_CASING_SNAKE_CASE:
			return p_name.to_snake_case();
		case NAME_CASING_KEBAB_CASE:
			return p_name.to_kebab_case();
	}
	return p_name;
}

String Node::validate_child_name(Node *p_child) {
	return _generate_serial_child_name(p_child, p_child->data.name);
}

String Node::prevalidate_child_name(Node *p_child, StringName p_name) {
	return _generate_serial_child_name(p_child, p_name);
}

void Node::_validate_child_name(Node *p_child, bool p_force_human_readable) {
	if (p_force_human_readable) {
		p_child->data.name = _generate_serial_child_name(p_child, p_child->data.name);
		return;
	}
	bool unique = true;
	if (p_child->data.name == StringName()) {
		unique = false;
	} else {
		Node *const *existing = data.children.getptr(p_child->data.name);
		unique = !existing || *existing == p_child;
	}
	if (unique) {
		return;
	}
	const uint32_t n = node_hrcr_count.refval();
	ERR_FAIL_COND(n == 0);
	p_child->data.name = StringName("@" + String(p_child->get_class_name()) + "@" + itos(n));
}

static String increase_numeric_string(const String &p_string) {
	String res = p_string;
	bool carry = true;
	for (int i = res.length() - 1; i >= 0 && carry; i--) {
		char32_t c = res[i];
		if (c == '9') {
			res[i] = '0';
		} else {
			res[i] = c + 1;
			carry = false;
		}
	}
	if (carry) {
		res = "1" + res;
	}
	return res;
}

String Node::_generate_serial_child_name(const Node *p_child, StringName p_name) const {
	if (p_name == StringName()) {
		p_name = p_child->get_class_name();
	}
	Node *const *existing = data.children.getptr(p_name);
	if (!existing || *existing == p_child) {
		return p_name;
	}

	const String name_string = p_name;
	String nums;
	for (int i = name_string.length() - 1; i >= 0; i--) {
		char32_t n = name_string[i];
		if (is_digit(n)) {
			nums = String::chr(n) + nums;
		} else {
			break;
		}
	}
	String nnsep = _get_name_num_separator();
	const int name_last_index = name_string.length() - nnsep.length() - nums.length();
	String nnbase;
	if (!nums.is_empty() && name_last_index >= 0 && name_string.substr(name_last_index, nnsep.length()) == nnsep) {
		nnbase = name_string.substr(0, name_string.length() - nums.length());
	} else {
		nnbase = name_string;
		nums = String();
	}

	for (;;) {
		const StringName attempt = nnbase + nums;
		existing = data.children.getptr(attempt);
		if (!existing || *existing == p_child) {
			return attempt;
		}
		if (nums.is_empty()) {
			nums = "2";
			nnbase += nnsep;
		} else {
			nums = increase_numeric_string(nums);
		}
	}
}

static String _unique_key(const StringName &p_name) {
	return "%" + String(p_name);
}

void Node::_acquire_unique_name_in_owner() {
	ERR_FAIL_NULL(data.owner);
	const StringName key = _unique_key(data.name);
	Node **which = data.owner->data.unique_nodes.getptr(key);
	if (which != nullptr && *which != this) {
		String which_path = is_inside_tree() ? String((*which)->get_path()) : String(data.owner->get_path_to(*which));
		String this_path = is_inside_tree() ? String(get_path()) : String(data.owner->get_path_to(this));
		WARN_PRINT(vformat("Setting node name '%s' to be unique within scene for '%s', but it's already claimed by '%s'.\n'%s' is no longer set as having a unique name.",
				get_name(), this_path, which_path, which_path));
		data.unique_name_in_owner = false;
		return;
	}
	data.owner->data.unique_nodes[key] = this;
}

void Node::_release_unique_name_in_owner() {
	ERR_FAIL_NULL(data.owner);
	const StringName key = _unique_key(data.name);
	Node **which = data.owner->data.unique_nodes.getptr(key);
	if (which == nullptr || *which != this) {
		return;
	}
	data.owner->data.unique_nodes.erase(key);
}

void Node::set_unique_name_in_owner(bool p_enabled) {
	ERR_MAIN_THREAD_GUARD
	if (data.unique_name_in_owner == p_enabled) {
		return;
	}
	if (data.unique_name_in_owner && data.owner != nullptr) {
		_release_unique_name_in_owner();
	}
	data.unique_name_in_owner = p_enabled;
	if (data.unique_name_in_owner && data.owner != nullptr) {
		_acquire_unique_name_in_owner();
	}
	update_configuration_warnings();
	_emit_editor_state_changed();
}

Node::Node() {
	_define_ancestry(AncestralClass::NODE);
	total_node_count.fetch_add(1);

	data.process_mode = PROCESS_MODE_INHERIT;
	data.physics_interpolation_mode = PHYSICS_INTERPOLATION_MODE_INHERIT;
	data.auto_translate_mode = AUTO_TRANSLATE_MODE_INHERIT;
	data.physics_process = false;
	data.process = false;
	data.physics_process_internal = false;
	data.process_internal = false;
	data.input = false;
	data.shortcut_input = false;
	data.unhandled_input = false;
	data.unhandled_key_input = false;
	data.physics_interpolated = true;
	data.physics_interpolation_reset_requested = false;
	data.physics_interpolated_client_side = false;
	data.use_identity_transform = false;
	data.use_placeholder = false;
	data.display_folded = false;
	data.editable_instance = false;
	data.ready_sent = false;
	data.ready_pending = true;
	data.is_auto_translating = true;
	data.is_auto_translate_dirty = true;
	data.is_translation_domain_inherited = true;
	data.is_translation_domain_dirty = true;
}

Node::~Node() {
	data.groups.clear();
	data.owned.clear();
	data.children.clear();
	data.children_cache.clear();
	if (data.path_cache) {
		memdelete(data.path_cache);
		data.path_cache = nullptr;
	}
	ERR_FAIL_COND(data.parent);
	total_node_count.fetch_sub(1);
}
