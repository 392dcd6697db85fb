#pragma once

#include "scene/main/node.h"

// Replaces the values of chosen global shader parameters while it is inside
// the tree; only the first such node to enter is active.
class ShaderGlobalsOverride : public Node {
	GDCLASS(ShaderGlobalsOverride, Node);

public:
	struct Override {
		bool in_use = false;
		Variant override;
	};

private:
	StringName *_remap(const StringName &p_name) const;
	bool active = false;
	mutable HashMap<StringName, Override> overrides;
	mutable HashMap<StringName, StringName> param_remaps;
	void _activate();
	void _send_override(const StringName &p_param, const Variant &p_value);

protected:
	bool _set(const StringName &p_name, const Variant &p_value);
	bool _get(const StringName &p_name, Variant &r_ret) const;
	void _get_property_list(List<PropertyInfo> *p_list) const;
	static void _bind_methods();
	void _notification(int p_what);

public:
	bool is_active() const { return active; }
	PackedStringArray get_configuration_warnings() const override;

	ShaderGlobalsOverride();
};
