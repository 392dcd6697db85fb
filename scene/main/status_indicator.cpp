#include "scene/main/status_indicator.h"

#include "core/object/callable_method_pointer.h"
#include "core/os/thread_safe.h"
#include "scene/resources/texture.h"
#include "servers/display/display_server.h"

bool StatusIndicator::_has_indicator_feature() const {
	return DisplayServer::get_singleton() && DisplayServer::get_singleton()->has_feature(DisplayServer::FEATURE_STATUS_INDICATOR);
}

// The popup menu named by the menu path, or null.
Node *StatusIndicator::_get_menu_node() const {
	if (menu.is_empty() || !is_inside_tree()) {
		return nullptr;
	}
	Node *n = get_node_or_null(menu);
	return (n && n->is_class("PopupMenu")) ? n : nullptr;
}

void StatusIndicator::_create_indicator() {
	if (_has_indicator_feature() && visible && iid == DisplayServer::INVALID_INDICATOR_ID) {
		iid = DisplayServer::get_singleton()->create_status_indicator(icon, tooltip, callable_mp(this, &StatusIndicator::_callback));
	}
	Node *pm = _get_menu_node();
	if (pm && iid != DisplayServer::INVALID_INDICATOR_ID) {
		RID menu_rid = pm->call(SNAME("bind_global_menu"));
		DisplayServer::get_singleton()->status_indicator_set_menu(iid, menu_rid);
	}
}

void StatusIndicator::_delete_indicator() {
	if (!_has_indicator_feature() || iid == DisplayServer::INVALID_INDICATOR_ID) {
		return;
	}
	Node *pm = _get_menu_node();
	if (pm) {
		pm->call(SNAME("unbind_global_menu"));
		DisplayServer::get_singleton()->status_indicator_set_menu(iid, RID());
	}
	DisplayServer::get_singleton()->delete_status_indicator(iid);
	iid = DisplayServer::INVALID_INDICATOR_ID;
}

void StatusIndicator::_notification(int p_what) {
	ERR_MAIN_THREAD_GUARD;
	if (is_part_of_edited_scene()) {
		return;
	}
	switch (p_what) {
		case NOTIFICATION_ENTER_TREE:
			_create_indicator();
			break;
		case NOTIFICATION_EXIT_TREE:
			_delete_indicator();
			break;
	}
}

void StatusIndicator::_callback(int p_mouse_button, const Point2i &p_position) {
	emit_signal(SNAME("pressed"), p_mouse_button, p_position);
}

void StatusIndicator::set_icon(const Ref<Texture2D> &p_icon) {
	ERR_MAIN_THREAD_GUARD;
	icon = p_icon;
	if (iid != DisplayServer::INVALID_INDICATOR_ID) {
		DisplayServer::get_singleton()->status_indicator_set_icon(iid, icon);
	}
}

Ref<Texture2D> StatusIndicator::get_icon() const {
	return icon;
}

void StatusIndicator::set_tooltip(const String &p_tooltip) {
	ERR_MAIN_THREAD_GUARD;
	tooltip = p_tooltip;
	if (iid != DisplayServer::INVALID_INDICATOR_ID) {
		DisplayServer::get_singleton()->status_indicator_set_tooltip(iid, tooltip);
	}
}

void StatusIndicator::set_visible(bool p_visible) {
	ERR_MAIN_THREAD_GUARD;
	if (visible == p_visible) {
		return;
	}
	visible = p_visible;
	if (!is_inside_tree() || is_part_of_edited_scene() || !_has_indicator_feature()) {
		return;
	}
	if (visible) {
		_create_indicator();
	} else {
		_delete_indicator();
	}
}

void StatusIndicator::set_menu(const NodePath &p_menu) {
	Node *old = _get_menu_node();
	if (old) {
		old->call(SNAME("unbind_global_menu"));
		if (iid != DisplayServer::INVALID_INDICATOR_ID) {
			DisplayServer::get_singleton()->status_indicator_set_menu(iid, RID());
		}
	}
	menu = p_menu;
	Node *pm = _get_menu_node();
	if (pm && iid != DisplayServer::INVALID_INDICATOR_ID) {
		RID menu_rid = pm->call(SNAME("bind_global_menu"));
		DisplayServer::get_singleton()->status_indicator_set_menu(iid, menu_rid);
	}
}

Rect2 StatusIndicator::get_rect() const {
	if (iid == DisplayServer::INVALID_INDICATOR_ID) {
		return Rect2();
	}
	return DisplayServer::get_singleton()->status_indicator_get_rect(iid);
}

void StatusIndicator::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_tooltip", "tooltip"), &StatusIndicator::set_tooltip);
	ClassDB::bind_method(D_METHOD("get_tooltip"), &StatusIndicator::get_tooltip);
	ClassDB::bind_method(D_METHOD("set_icon", "texture"), &StatusIndicator::set_icon);
	ClassDB::bind_method(D_METHOD("get_icon"), &StatusIndicator::get_icon);
	ClassDB::bind_method(D_METHOD("set_visible", "visible"), &StatusIndicator::set_visible);
	ClassDB::bind_method(D_METHOD("is_visible"), &StatusIndicator::is_visible);
	ClassDB::bind_method(D_METHOD("set_menu", "menu"), &StatusIndicator::set_menu);
	ClassDB::bind_method(D_METHOD("get_menu"), &StatusIndicator::get_menu);
	ClassDB::bind_method(D_METHOD("get_rect"), &StatusIndicator::get_rect);

	ADD_SIGNAL(MethodInfo("pressed", PropertyInfo(Variant::INT, "mouse_button"), PropertyInfo(Variant::VECTOR2I, "mouse_position")));

	ADD_PROPERTY(PropertyInfo(Variant::STRING, "tooltip", PROPERTY_HINT_MULTILINE_TEXT), "set_tooltip", "get_tooltip");
	ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "icon", PROPERTY_HINT_RESOURCE_TYPE, "Texture2D"), "set_icon", "get_icon");
	ADD_PROPERTY(PropertyInfo(Variant::NODE_PATH, "menu", PROPERTY_HINT_NODE_PATH_VALID_TYPES, "PopupMenu"), "set_menu", "get_menu");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "visible"), "set_visible", "is_visible");
}

StatusIndicator::StatusIndicator() {}

StatusIndicator::~StatusIndicator() {}
