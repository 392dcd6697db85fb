#pragma once

#include "core/templates/rid_owner.h"
#include "servers/rendering_server.h"

// Interface of the renderer component that owns shaders, materials and global shader parameters.
// Every operation has a neutral answer of its own.
class RendererMaterialStorage {
public:
	virtual void shader_free(RID p_rid) {}
	virtual bool owns_shader(RID p_rid) { return false; }
	virtual void material_free(RID p_rid) {}
	virtual bool owns_material(RID p_rid) { return false; }

	virtual RID shader_allocate() { return RID(); }
	virtual void shader_initialize(RID p_rid) {}
	virtual void shader_set_code(RID p_shader, const String &p_code) {}
	virtual void shader_set_path_hint(RID p_shader, const String &p_path) {}
	virtual String shader_get_code(RID p_shader) const { return String(); }
	virtual Variant shader_get_parameter_default(RID p_shader, const StringName &p_name) const { return Variant(); }
	virtual void shader_set_default_texture_parameter(RID p_shader, const StringName &p_name, RID p_texture, int p_index) {}
	virtual RID shader_get_default_texture_parameter(RID p_shader, const StringName &p_name, int p_index) const { return RID(); }
	virtual RID material_allocate() { return RID(); }
	virtual void material_initialize(RID p_rid) {}
	virtual void material_set_shader(RID p_shader_material, RID p_shader) {}
	virtual void material_set_param(RID p_material, const StringName &p_parameter, const Variant &p_value) {}
	virtual Variant material_get_param(RID p_material, const StringName &p_parameter) const { return Variant(); }
	virtual void material_set_render_priority(RID p_material, int p_priority) {}
	virtual void material_set_next_pass(RID p_material, RID p_next_material) {}
	virtual void global_shader_parameter_add(const StringName &p_name, RS::GlobalShaderParameterType p_type, const Variant &p_default_value) {}
	virtual void global_shader_parameter_remove(const StringName &p_name) {}
	virtual void global_shader_parameter_set(const StringName &p_name, const Variant &p_value) {}
	virtual void global_shader_parameter_set_override(const StringName &p_name, const Variant &p_value) {}
	virtual Variant global_shader_parameter_get(const StringName &p_name) const { return Variant(); }
	virtual RS::GlobalShaderParameterType global_shader_parameter_get_type(const StringName &p_name) const { return RS::GlobalShaderParameterType(); }
	virtual RS::ShaderNativeSourceCode shader_get_native_source_code(RID p_shader) const { return RS::ShaderNativeSourceCode(); }
	virtual Vector<StringName> global_shader_parameter_get_list() const { return Vector<StringName>(); }
	virtual void global_shader_parameters_load_settings(bool p_load_textures) {}
	virtual void global_shader_parameters_clear() {}
	virtual void get_shader_parameter_list(RID p_rid, List<PropertyInfo> *p_param_list) const {}

	virtual ~RendererMaterialStorage() {}
};
