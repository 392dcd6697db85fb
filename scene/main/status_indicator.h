#pragma once

#include "scene/main/node.h"

class Texture2D;

// An icon in the system's status area, shown while the node is inside the
// tree and visible; the display server owns the indicator itself.
class StatusIndicator : public Node {
	GDCLASS(StatusIndicator, Node);

	Ref<Texture2D> icon;
	String tooltip;
	bool visible = true;
	int iid = -1;
	NodePath menu;

	bool _has_indicator_feature() const;
	Node *_get_menu_node() const;
	void _create_indicator();
	void _delete_indicator();

protected:
	void _notification(int p_what);
	static void _bind_methods();

	void _callback(int p_mouse_button, const Point2i &p_position);

public:
	void set_icon(const Ref<Texture2D> &p_icon);
	Ref<Texture2D> get_icon() const;
	void set_tooltip(const String &p_tooltip);
	String get_tooltip() const { return tooltip; }
	void set_visible(bool p_visible);
	bool is_visible() const { return visible; }
	void set_menu(const NodePath &p_menu);
	NodePath get_menu() const { return menu; }
	Rect2 get_rect() const;
	int get_indicator_id() const { return iid; }

	StatusIndicator();
	~StatusIndicator();
};
