#include "scene/main/shader_globals_override.h"

#include "scene/main/scene_tree.h"
#include "scene/scene_string_names.h"
#include "servers/rendering_server.h"

StringName *ShaderGlobalsOverride::_remap(const StringName &p_name) const {
	StringName *r = param_remaps.getptr(p_name);
	if (!r) {
		const String s = p_name;
		if (s.begins_with("params/")) {
			const StringName pname = StringName(s.substr(7));
			param_remaps[p_name] = pname;
			r = param_remaps.getptr(p_name);
		}
	}
	return r;
}

void ShaderGlobalsOverride::_send_override(const StringName &p_param, const Variant &p_value) {
	if (!RenderingServer::get_singleton()) {
		return;
	}
	if (p_value.get_type() == Variant::OBJECT) {
		// Textures are overridden by their resource id.
		RID tex_rid = p_value;
		RenderingServer::get_singleton()->global_shader_parameter_set_override(p_param, tex_rid);
	} else {
		RenderingServer::get_singleton()->global_shader_parameter_set_override(p_param, p_value);
	}
}

bool ShaderGlobalsOverride::_set(const StringName &p_name, const Variant &p_value) {
	StringName *r = _remap(p_name);
	if (!r) {
		return false;
	}
	Override *o = overrides.getptr(*r);
	if (!o) {
		overrides[*r] = Override();
		o = overrides.getptr(*r);
	}
	o->override = p_value;
	if (active) {
		_send_override(*r, p_value);
	}
	o->in_use = p_value.get_type() != Variant::NIL;
	return true;
}

bool ShaderGlobalsOverride::_get(const StringName &p_name, Variant &r_ret) const {
	StringName *r = _remap(p_name);
	if (!r) {
		return false;
	}
	const Override *o = overrides.getptr(*r);
	if (!o) {
		return false;
	}
	r_ret = o->override;
	return true;
}

// The property form of each global shader parameter type, by type value.
struct ParamPropertyType {
	Variant::Type type;
	PropertyHint hint;
	const char *hint_string;
};
static const ParamPropertyType param_property_types[RS::GLOBAL_VAR_TYPE_MAX] = {
	{ Variant::BOOL, PROPERTY_HINT_NONE, "" }, // bool
	{ Variant::INT, PROPERTY_HINT_FLAGS, "x,y" }, // bvec2
	{ Variant::INT, PROPERTY_HINT_FLAGS, "x,y,z" }, // bvec3
	{ Variant::INT, PROPERTY_HINT_FLAGS, "x,y,z,w" }, // bvec4
	{ Variant::INT, PROPERTY_HINT_NONE, "" }, // int
	{ Variant::VECTOR2I, PROPERTY_HINT_NONE, "" }, // ivec2
	{ Variant::VECTOR3I, PROPERTY_HINT_NONE, "" }, // ivec3
	{ Variant::VECTOR4I, PROPERTY_HINT_NONE, "" }, // ivec4
	{ Variant::RECT2I, PROPERTY_HINT_NONE, "" }, // rect2i
	{ Variant::INT, PROPERTY_HINT_NONE, "" }, // uint
	{ Variant::VECTOR2I, PROPERTY_HINT_NONE, "" }, // uvec2
	{ Variant::VECTOR3I, PROPERTY_HINT_NONE, "" }, // uvec3
	{ Variant::VECTOR4I, PROPERTY_HINT_NONE, "" }, // uvec4
	{ Variant::FLOAT, PROPERTY_HINT_NONE, "" }, // float
	{ Variant::VECTOR2, PROPERTY_HINT_NONE, "" }, // vec2
	{ Variant::VECTOR3, PROPERTY_HINT_NONE, "" }, // vec3
	{ Variant::VECTOR4, PROPERTY_HINT_NONE, "" }, // vec4
	{ Variant::COLOR, PROPERTY_HINT_NONE, "" }, // color
	{ Variant::RECT2, PROPERTY_HINT_NONE, "" }, // rect2
	{ Variant::PACKED_FLOAT32_ARRAY, PROPERTY_HINT_NONE, "" }, // mat2
	{ Variant::BASIS, PROPERTY_HINT_NONE, "" }, // mat3
	{ Variant::PROJECTION, PROPERTY_HINT_NONE, "" }, // mat4
	{ Variant::TRANSFORM2D, PROPERTY_HINT_NONE, "" }, // transform 2D
	{ Variant::TRANSFORM3D, PROPERTY_HINT_NONE, "" }, // transform
	{ Variant::OBJECT, PROPERTY_HINT_RESOURCE_TYPE, "Texture2D" }, // sampler2D
	{ Variant::OBJECT, PROPERTY_HINT_RESOURCE_TYPE, "Texture2DArray" }, // sampler2DArray
	{ Variant::OBJECT, PROPERTY_HINT_RESOURCE_TYPE, "Texture3D" }, // sampler3D
	{ Variant::OBJECT, PROPERTY_HINT_RESOURCE_TYPE, "Cubemap" }, // samplerCube
	{ Variant::OBJECT, PROPERTY_HINT_RESOURCE_TYPE, "ExternalTexture" }, // samplerExternalOES
};

void ShaderGlobalsOverride::_get_property_list(List<PropertyInfo> *p_list) const {
	if (!RenderingServer::get_singleton()) {
		return;
	}
	Vector<StringName> variables = RenderingServer::get_singleton()->global_shader_parameter_get_list();
	for (const StringName &name : variables) {
		PropertyInfo pinfo;
		pinfo.name = "params/" + String(name);
		pinfo.usage = PROPERTY_USAGE_EDITOR | PROPERTY_USAGE_CHECKABLE;
		const int type = RenderingServer::get_singleton()->global_shader_parameter_get_type(name);
		if (type >= 0 && type < RS::GLOBAL_VAR_TYPE_MAX) {
			const ParamPropertyType &pt = param_property_types[type];
			pinfo.type = pt.type;
			pinfo.hint = pt.hint;
			pinfo.hint_string = pt.hint_string;
		}

		Override *o = overrides.getptr(name);
		if (!o) {
			Override ov;
			Callable::CallError ce;
			Variant::construct(pinfo.type, ov.override, nullptr, 0, ce);
			overrides[name] = ov;
			o = overrides.getptr(name);
		}
		if (o->in_use && o->override.get_type() != Variant::NIL) {
			pinfo.usage |= PROPERTY_USAGE_CHECKED | PROPERTY_USAGE_STORAGE;
		}
		p_list->push_back(pinfo);
	}
}

void ShaderGlobalsOverride::_activate() {
	ERR_FAIL_NULL(get_tree());
	List<Node *> nodes;
	get_tree()->get_nodes_in_group(SceneStringName(_shader_overrides_group_active_), &nodes);
	if (!nodes.is_empty()) {
		return;
	}
	active = true;
	add_to_group(SceneStringName(_shader_overrides_group_active_));
	for (const KeyValue<StringName, Override> &E : overrides) {
		if (E.value.in_use && E.value.override.get_type() != Variant::NIL) {
			_send_override(E.key, E.value.override);
		}
		update_configuration_warnings();
	}
}

void ShaderGlobalsOverride::_notification(int p_what) {
	switch (p_what) {
		case NOTIFICATION_ENTER_TREE: {
			add_to_group(SceneStringName(_shader_overrides_group_));
			_activate();
		} break;
		case NOTIFICATION_EXIT_TREE: {
			if (active) {
				for (const KeyValue<StringName, Override> &E : overrides) {
					if (E.value.in_use && RenderingServer::get_singleton()) {
						RenderingServer::get_singleton()->global_shader_parameter_set_override(E.key, Variant());
					}
				}
			}
			remove_from_group(SceneStringName(_shader_overrides_group_active_));
			remove_from_group(SceneStringName(_shader_overrides_group_));
			get_tree()->call_group_flags(SceneTree::GROUP_CALL_DEFERRED, SceneStringName(_shader_overrides_group_), "_activate");
			active = false;
		} break;
	}
}

PackedStringArray ShaderGlobalsOverride::get_configuration_warnings() const {
	PackedStringArray warnings = Node::get_configuration_warnings();
	if (!active) {
		warnings.push_back(RTR("ShaderGlobalsOverride is not active because another node of the same type is in the scene."));
	}
	return warnings;
}

void ShaderGlobalsOverride::_bind_methods() {
	ClassDB::bind_method(D_METHOD("_activate"), &ShaderGlobalsOverride::_activate);
}

ShaderGlobalsOverride::ShaderGlobalsOverride() {}
