#include "servers/rendering/dummy/storage/material_storage.h"

#include "core/config/project_settings.h"
#include "core/string/print_string.h"

using namespace RendererDummy;

MaterialStorage *MaterialStorage::singleton = nullptr;

MaterialStorage::MaterialStorage() {
	singleton = this;
}

MaterialStorage::~MaterialStorage() {
	singleton = nullptr;
}

void MaterialStorage::global_shader_parameter_add(const StringName &p_name, RS::GlobalShaderParameterType p_type, const Variant &p_value) {
	ERR_FAIL_COND(global_shader_variables.has(p_name));
	global_shader_variables[p_name] = p_type;
}

void MaterialStorage::global_shader_parameter_remove(const StringName &p_name) {
	if (!global_shader_variables.has(p_name)) {
		return;
	}
	global_shader_variables.erase(p_name);
}

Vector<StringName> MaterialStorage::global_shader_parameter_get_list() const {
	Vector<StringName> names;
	for (const KeyValue<StringName, RS::GlobalShaderParameterType> &E : global_shader_variables) {
		names.push_back(E.key);
	}
	names.sort_custom<StringName::AlphCompare>();
	return names;
}

RS::GlobalShaderParameterType MaterialStorage::global_shader_parameter_get_type(const StringName &p_name) const {
	if (!global_shader_variables.has(p_name)) {
		print_line("don't have name, sorry");
		return RS::GLOBAL_VAR_TYPE_MAX;
	}
	return global_shader_variables[p_name];
}

static const char *global_var_type_names[RS::GLOBAL_VAR_TYPE_MAX] = {
	"bool", "bvec2", "bvec3", "bvec4", "int", "ivec2", "ivec3", "ivec4", "rect2i", "uint", "uvec2", "uvec3", "uvec4",
	"float", "vec2", "vec3", "vec4", "color", "rect2", "mat2", "mat3", "mat4", "transform_2d", "transform",
	"sampler2D", "sampler2DArray", "sampler3D", "samplerCube", "samplerExternalOES"
};

void MaterialStorage::global_shader_parameters_load_settings(bool p_load_textures) {
	List<PropertyInfo> settings;
	ProjectSettings::get_singleton()->get_property_list(&settings);

	for (const PropertyInfo &E : settings) {
		if (!E.name.begins_with("shader_globals/")) {
			continue;
		}
		StringName name = E.name.get_slicec('/', 1);
		Dictionary d = GLOBAL_GET(E.name);

		ERR_CONTINUE(!d.has("type"));
		ERR_CONTINUE(!d.has("value"));

		String type = d["type"];
		RS::GlobalShaderParameterType gvtype = RS::GLOBAL_VAR_TYPE_MAX;
		for (int i = 0; i < RS::GLOBAL_VAR_TYPE_MAX; i++) {
			if (global_var_type_names[i] == type) {
				gvtype = RS::GlobalShaderParameterType(i);
				break;
			}
		}
		ERR_CONTINUE(gvtype == RS::GLOBAL_VAR_TYPE_MAX);

		if (!global_shader_variables.has(name)) {
			global_shader_parameter_add(name, gvtype, Variant());
		}
	}
}

RID MaterialStorage::shader_allocate() {
	return shader_owner.allocate_rid();
}

void MaterialStorage::shader_initialize(RID p_rid) {
	shader_owner.initialize_rid(p_rid, DummyShader());
}

void MaterialStorage::shader_free(RID p_rid) {
	DummyShader *shader = shader_owner.get_or_null(p_rid);
	ERR_FAIL_NULL(shader);
	shader_owner.free(p_rid);
}

void MaterialStorage::shader_set_code(RID p_shader, const String &p_code) {
	DummyShader *shader = shader_owner.get_or_null(p_shader);
	ERR_FAIL_NULL(shader);
	if (p_code.is_empty()) {
		return;
	}
	// The code is kept; its uniforms are listed once a shader compiler exists.
	shader->code = p_code;
}

RID MaterialStorage::material_allocate() {
	return material_owner.allocate_rid();
}

void MaterialStorage::material_initialize(RID p_rid) {
	material_owner.initialize_rid(p_rid, DummyMaterial());
}

void MaterialStorage::material_free(RID p_rid) {
	DummyMaterial *material = material_owner.get_or_null(p_rid);
	ERR_FAIL_NULL(material);
	material_owner.free(p_rid);
}

void MaterialStorage::material_set_shader(RID p_shader_material, RID p_shader) {
	DummyMaterial *material = material_owner.get_or_null(p_shader_material);
	ERR_FAIL_NULL(material);
	material->shader = p_shader;
}

void MaterialStorage::material_set_next_pass(RID p_material, RID p_next_material) {
	DummyMaterial *material = material_owner.get_or_null(p_material);
	ERR_FAIL_NULL(material);
	material->next_pass = p_next_material;
}
