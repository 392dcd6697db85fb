#pragma once

#include "core/io/resource.h"
#include "servers/rendering_server.h"

// Base of every material resource: the server material, the next pass, the
// render priority and the initialisation protocol of generated-shader
// materials.
class Material : public Resource {
	GDCLASS(Material, Resource);

	RID material;
	Ref<Material> next_pass;
	int render_priority = 0;

	enum {
		INIT_STATE_NONE,
		INIT_STATE_PENDING,
		INIT_STATE_READY,
	} init_state = INIT_STATE_NONE;

	void inspect_native_shader_code();

protected:
	_FORCE_INLINE_ void _set_material(RID p_material) { material = p_material; }
	_FORCE_INLINE_ RID _get_material() const { return material; }
	static void _bind_methods();
	virtual bool _can_do_next_pass() const;
	virtual bool _can_use_render_priority() const;

	void _validate_property(PropertyInfo &p_property) const;

	void _mark_ready();
	void _mark_initialized(const Callable &p_add_to_dirty_list, const Callable &p_update_shader);
	bool _is_initialized() { return init_state == INIT_STATE_READY; }

	GDVIRTUAL0RC_REQUIRED(RID, _get_shader_rid)
	GDVIRTUAL0RC_REQUIRED(RS::ShaderMode, _get_shader_mode)
	GDVIRTUAL0RC(bool, _can_do_next_pass)
	GDVIRTUAL0RC(bool, _can_use_render_priority)

public:
	enum {
		RENDER_PRIORITY_MAX = RS::MATERIAL_RENDER_PRIORITY_MAX,
		RENDER_PRIORITY_MIN = RS::MATERIAL_RENDER_PRIORITY_MIN,
	};

	void set_next_pass(const Ref<Material> &p_pass);
	Ref<Material> get_next_pass() const;

	void set_render_priority(int p_priority);
	int get_render_priority() const;

	virtual RID get_rid() const override;
	virtual RID get_shader_rid() const;
	virtual RS::ShaderMode get_shader_mode() const;

	virtual Ref<Resource> create_placeholder() const;

	String get_base_extension() const override { return "material"; }
	String get_save_class() const override { return "Material"; }
	static void register_custom_data_to_otdb() { ClassDB::add_resource_base_extension("material", get_class_static()); }

	Material();
	virtual ~Material();
};

// Stands in for a material stripped from an export.
class PlaceholderMaterial : public Material {
	GDCLASS(PlaceholderMaterial, Material);

public:
	virtual RID get_shader_rid() const override { return RID(); }
	virtual RS::ShaderMode get_shader_mode() const override { return RS::SHADER_CANVAS_ITEM; }
};
