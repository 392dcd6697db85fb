#include "servers/rendering/rendering_device_binds.h"

#include "core/object/class_db.h"
#include "core/string/print_string.h"
#include "core/variant/typed_array.h"

void RDShaderSPIRV::set_stage_bytecode(RenderingDeviceCommons::ShaderStage p_stage, const Vector<uint8_t> &p_bytecode) {
	ERR_FAIL_INDEX(p_stage, RenderingDeviceCommons::SHADER_STAGE_MAX);
	bytecode[p_stage] = p_bytecode;
}

Vector<uint8_t> RDShaderSPIRV::get_stage_bytecode(RenderingDeviceCommons::ShaderStage p_stage) const {
	ERR_FAIL_INDEX_V(p_stage, RenderingDeviceCommons::SHADER_STAGE_MAX, Vector<uint8_t>());
	return bytecode[p_stage];
}

void RDShaderSPIRV::set_stage_compile_error(RenderingDeviceCommons::ShaderStage p_stage, const String &p_compile_error) {
	ERR_FAIL_INDEX(p_stage, RenderingDeviceCommons::SHADER_STAGE_MAX);
	compile_error[p_stage] = p_compile_error;
}

String RDShaderSPIRV::get_stage_compile_error(RenderingDeviceCommons::ShaderStage p_stage) const {
	ERR_FAIL_INDEX_V(p_stage, RenderingDeviceCommons::SHADER_STAGE_MAX, String());
	return compile_error[p_stage];
}

Vector<RenderingDeviceCommons::ShaderStageSPIRVData> RDShaderSPIRV::get_stages() const {
	Vector<RenderingDeviceCommons::ShaderStageSPIRVData> stages;
	for (int i = 0; i < RenderingDeviceCommons::SHADER_STAGE_MAX; i++) {
		if (bytecode[i].size()) {
			RenderingDeviceCommons::ShaderStageSPIRVData stage;
			stage.shader_stage = RenderingDeviceCommons::ShaderStage(i);
			stage.spirv = bytecode[i];
			stages.push_back(stage);
		}
	}
	return stages;
}

void RDShaderSPIRV::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_stage_bytecode", "stage", "bytecode"), &RDShaderSPIRV::set_stage_bytecode);
	ClassDB::bind_method(D_METHOD("get_stage_bytecode", "stage"), &RDShaderSPIRV::get_stage_bytecode);
	ClassDB::bind_method(D_METHOD("set_stage_compile_error", "stage", "compile_error"), &RDShaderSPIRV::set_stage_compile_error);
	ClassDB::bind_method(D_METHOD("get_stage_compile_error", "stage"), &RDShaderSPIRV::get_stage_compile_error);
}

void RDShaderFile::set_bytecode(const Ref<RDShaderSPIRV> &p_bytecode, const StringName &p_version) {
	ERR_FAIL_COND(p_bytecode.is_null());
	versions[p_version] = p_bytecode;
	emit_changed();
}

Ref<RDShaderSPIRV> RDShaderFile::get_spirv(const StringName &p_version) const {
	ERR_FAIL_COND_V(!versions.has(p_version), Ref<RDShaderSPIRV>());
	return versions[p_version];
}

Vector<RenderingDeviceCommons::ShaderStageSPIRVData> RDShaderFile::get_spirv_stages(const StringName &p_version) const {
	ERR_FAIL_COND_V(!versions.has(p_version), Vector<RenderingDeviceCommons::ShaderStageSPIRVData>());
	return versions[p_version]->get_stages();
}

TypedArray<StringName> RDShaderFile::get_version_list() const {
	Vector<StringName> vnames;
	for (const KeyValue<StringName, Ref<RDShaderSPIRV>> &E : versions) {
		vnames.push_back(E.key);
	}
	vnames.sort_custom<StringName::AlphCompare>();
	TypedArray<StringName> ret;
	ret.resize(vnames.size());
	for (int i = 0; i < vnames.size(); i++) {
		ret[i] = vnames[i];
	}
	return ret;
}

void RDShaderFile::set_base_error(const String &p_error) {
	base_error = p_error;
	emit_changed();
}

String RDShaderFile::get_base_error() const {
	return base_error;
}

void RDShaderFile::print_errors(const String &p_file) {
	if (!base_error.is_empty()) {
		ERR_PRINT("Error parsing shader '" + p_file + "':\n\n" + base_error);
	} else {
		static const char *stage_str[RenderingDeviceCommons::SHADER_STAGE_MAX] = {
			"vertex",
			"fragment",
			"tesselation_control",
			"tesselation_evaluation",
			"compute"
		};
		for (const KeyValue<StringName, Ref<RDShaderSPIRV>> &E : versions) {
			for (int i = 0; i < RenderingDeviceCommons::SHADER_STAGE_MAX; i++) {
				String error = E.value->get_stage_compile_error(RenderingDeviceCommons::ShaderStage(i));
				if (!error.is_empty()) {
					print_error("Error parsing shader '" + p_file + "', version '" + String(E.key) + "', stage '" + stage_str[i] + "':\n\n" + error);
				}
			}
		}
	}
}

void RDShaderFile::_set_versions(const Dictionary &p_versions) {
	versions.clear();
	for (const Variant &key : p_versions.get_key_list()) {
		StringName vname = key;
		Ref<RDShaderSPIRV> bc = p_versions[key];
		ERR_CONTINUE(bc.is_null());
		versions[vname] = bc;
	}
	emit_changed();
}

Dictionary RDShaderFile::_get_versions() const {
	TypedArray<StringName> vnames = get_version_list();
	Dictionary ret;
	for (int i = 0; i < vnames.size(); i++) {
		ret[vnames[i]] = versions[vnames[i]];
	}
	return ret;
}

void RDShaderFile::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_bytecode", "bytecode", "version"), &RDShaderFile::set_bytecode, DEFVAL(StringName()));
	ClassDB::bind_method(D_METHOD("get_spirv", "version"), &RDShaderFile::get_spirv, DEFVAL(StringName()));
	ClassDB::bind_method(D_METHOD("get_version_list"), &RDShaderFile::get_version_list);

	ClassDB::bind_method(D_METHOD("set_base_error", "error"), &RDShaderFile::set_base_error);
	ClassDB::bind_method(D_METHOD("get_base_error"), &RDShaderFile::get_base_error);

	ClassDB::bind_method(D_METHOD("_set_versions", "versions"), &RDShaderFile::_set_versions);
	ClassDB::bind_method(D_METHOD("_get_versions"), &RDShaderFile::_get_versions);

	ADD_PROPERTY(PropertyInfo(Variant::DICTIONARY, "_versions", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NO_EDITOR | PROPERTY_USAGE_INTERNAL), "_set_versions", "_get_versions");
	ADD_PROPERTY(PropertyInfo(Variant::STRING, "base_error"), "set_base_error", "get_base_error");
}
