#pragma once

#include "core/templates/hash_map.h"
#include "core/templates/rid_owner.h"
#include "servers/rendering/storage/material_storage.h"

namespace RendererDummy {

// Shaders and materials keep their ids and links; global shader parameters
// keep their names and types.
class MaterialStorage : public RendererMaterialStorage {
	static MaterialStorage *singleton;

	HashMap<StringName, RS::GlobalShaderParameterType> global_shader_variables;

	struct DummyShader {
		String code;
	};
	mutable RID_Owner<DummyShader, true> shader_owner;

	struct DummyMaterial {
		RID shader;
		RID next_pass;
	};
	mutable RID_Owner<DummyMaterial, true> material_owner;

public:
	static MaterialStorage *get_singleton() { return singleton; }

	void global_shader_parameter_add(const StringName &p_name, RS::GlobalShaderParameterType p_type, const Variant &p_value) override;
	void global_shader_parameter_remove(const StringName &p_name) override;
	Vector<StringName> global_shader_parameter_get_list() const override;
	RS::GlobalShaderParameterType global_shader_parameter_get_type(const StringName &p_name) const override;
	void global_shader_parameters_load_settings(bool p_load_textures) override;

	bool owns_shader(RID p_rid) override { return shader_owner.owns(p_rid); }
	RID shader_allocate() override;
	void shader_initialize(RID p_rid) override;
	void shader_free(RID p_rid) override;
	void shader_set_code(RID p_shader, const String &p_code) override;

	bool owns_material(RID p_rid) override { return material_owner.owns(p_rid); }
	RID material_allocate() override;
	void material_initialize(RID p_rid) override;
	void material_free(RID p_rid) override;
	void material_set_shader(RID p_shader_material, RID p_shader) override;
	void material_set_next_pass(RID p_material, RID p_next_material) override;

	MaterialStorage();
	~MaterialStorage() override;
};

} // namespace RendererDummy
