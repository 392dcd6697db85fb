#include "core/object/class_db.h"
#include "servers/rendering/rendering_device_binds.h"

#include <gtest/gtest.h>

namespace {

void ensure_registered() {
	if (!ClassDB::class_exists("RDShaderSPIRV")) {
		GDREGISTER_CLASS(RDShaderSPIRV);
		GDREGISTER_CLASS(RDShaderFile);
	}
}

Ref<RDShaderSPIRV> make_spirv(RenderingDeviceCommons::ShaderStage p_stage) {
	Ref<RDShaderSPIRV> spirv;
	spirv.instantiate();
	spirv->set_stage_bytecode(p_stage, Vector<uint8_t>({ 1, 2, 3 }));
	return spirv;
}

TEST(RDShaderFile, VersionsAndOrder) {
	ensure_registered();
	Ref<RDShaderFile> file;
	file.instantiate();
	file->set_bytecode(make_spirv(RenderingDeviceCommons::SHADER_STAGE_COMPUTE));
	EXPECT_TRUE(file->get_spirv().is_valid());

	for (const char *name : { "b", "a", "c" }) {
		file->set_bytecode(make_spirv(RenderingDeviceCommons::SHADER_STAGE_VERTEX), name);
	}
	TypedArray<StringName> list = file->get_version_list();
	ASSERT_EQ(list.size(), 4);
	EXPECT_EQ(StringName(list[1]), StringName("a"));
	EXPECT_EQ(StringName(list[3]), StringName("c"));

	Vector<RenderingDeviceCommons::ShaderStageSPIRVData> stages = file->get_spirv_stages();
	ASSERT_EQ(stages.size(), 1);
	EXPECT_EQ(stages[0].shader_stage, RenderingDeviceCommons::SHADER_STAGE_COMPUTE);
	EXPECT_TRUE(file->get_spirv_stages("missing").is_empty());
	EXPECT_TRUE(file->get_spirv("missing").is_null());

	// Saved and loaded through the "_versions" property.
	Dictionary saved = file->get("_versions");
	EXPECT_EQ(saved.size(), 4);
	Ref<RDShaderFile> loaded;
	loaded.instantiate();
	saved["broken"] = Variant();
	loaded->set("_versions", saved);
	EXPECT_EQ(loaded->get_version_list().size(), 4);

	Ref<RDShaderSPIRV> spirv;
	spirv.instantiate();
	EXPECT_EQ(spirv->get_stage_compile_error(RenderingDeviceCommons::ShaderStage(5)), String());
}

} // namespace
