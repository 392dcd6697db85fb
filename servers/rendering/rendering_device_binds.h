#pragma once

#include "core/io/resource.h"
#include "core/templates/hash_map.h"
#include "servers/rendering/rendering_device_commons.h"

// The SPIR-V bytecode and compile error of each stage of one shader.
class RDShaderSPIRV : public Resource {
	GDCLASS(RDShaderSPIRV, Resource)

	Vector<uint8_t> bytecode[RenderingDeviceCommons::SHADER_STAGE_MAX];
	String compile_error[RenderingDeviceCommons::SHADER_STAGE_MAX];

protected:
	static void _bind_methods();

public:
	void set_stage_bytecode(RenderingDeviceCommons::ShaderStage p_stage, const Vector<uint8_t> &p_bytecode);
	Vector<uint8_t> get_stage_bytecode(RenderingDeviceCommons::ShaderStage p_stage) const;
	void set_stage_compile_error(RenderingDeviceCommons::ShaderStage p_stage, const String &p_compile_error);
	String get_stage_compile_error(RenderingDeviceCommons::ShaderStage p_stage) const;

	// The stages that have bytecode, in stage order.
	Vector<RenderingDeviceCommons::ShaderStageSPIRVData> get_stages() const;
};

// A shader file for the rendering device: named versions, each compiled per
// stage, and the error that kept the file from parsing, if any.
class RDShaderFile : public Resource {
	GDCLASS(RDShaderFile, Resource)

	HashMap<StringName, Ref<RDShaderSPIRV>> versions;
	String base_error;

protected:
	static void _bind_methods();

public:
	void set_bytecode(const Ref<RDShaderSPIRV> &p_bytecode, const StringName &p_version = StringName());
	Ref<RDShaderSPIRV> get_spirv(const StringName &p_version = StringName()) const;
	Vector<RenderingDeviceCommons::ShaderStageSPIRVData> get_spirv_stages(const StringName &p_version = StringName()) const;
	TypedArray<StringName> get_version_list() const;

	void set_base_error(const String &p_error);
	String get_base_error() const;

	void print_errors(const String &p_file);

	void _set_versions(const Dictionary &p_versions);
	Dictionary _get_versions() const;
};
