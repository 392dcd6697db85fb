#include "servers/rendering/renderer_geometry_instance.h"
#include "servers/rendering/storage/dependency.h"
#include "tests/servers/rendering/headless_rendering_server.h"

#include <gtest/gtest.h>

namespace {

struct Counters {
	int changed = 0;
	int deleted = 0;
	RID last_deleted;
};

void on_changed(Dependency::DependencyChangedNotification p_what, DependencyTracker *p_tracker) {
	static_cast<Counters *>(p_tracker->userdata)->changed++;
}

void on_deleted(const RID &p_rid, DependencyTracker *p_tracker) {
	Counters *c = static_cast<Counters *>(p_tracker->userdata);
	c->deleted++;
	c->last_deleted = p_rid;
}

TEST(DependencyTracker, PassesDropUndeclaredLinks) {
	Dependency a, b;
	DependencyTracker tracker;
	tracker.update_begin();
	tracker.update_dependency(&a);
	tracker.update_dependency(&b);
	tracker.update_end();
	EXPECT_EQ(tracker.get_dependency_count(), 2u);

	tracker.update_begin();
	tracker.update_dependency(&a);
	tracker.update_end();
	EXPECT_TRUE(tracker.has_dependency(&a));
	EXPECT_FALSE(tracker.has_dependency(&b));

	tracker.update_begin();
	tracker.update_end();
	EXPECT_EQ(tracker.get_dependency_count(), 0u);
}

TEST(DependencyTracker, Notifications) {
	Counters counters;
	Dependency dep;
	{
		DependencyTracker tracker;
		tracker.userdata = &counters;
		tracker.changed_callback = on_changed;
		tracker.deleted_callback = on_deleted;
		tracker.update_begin();
		tracker.update_dependency(&dep);
		tracker.update_end();
		dep.changed_notify(Dependency::DEPENDENCY_CHANGED_MESH);
		EXPECT_EQ(counters.changed, 1);
		tracker.clear();
		dep.changed_notify(Dependency::DEPENDENCY_CHANGED_MESH);
		EXPECT_EQ(counters.changed, 1);

		tracker.update_dependency(&dep);
		RID rid = RID::from_uint64(77);
		dep.deleted_notify(rid);
		EXPECT_EQ(counters.deleted, 1);
		EXPECT_EQ(counters.last_deleted, rid);
		EXPECT_EQ(tracker.get_dependency_count(), 0u);
	}
	// A tracker without callbacks is linked and unlinked like any other.
	DependencyTracker quiet;
	quiet.update_dependency(&dep);
	dep.changed_notify(Dependency::DEPENDENCY_CHANGED_AABB);
	dep.deleted_notify(RID());
	EXPECT_EQ(quiet.get_dependency_count(), 0u);
}

TEST(DependencyTracker, DestroyedDependencyUnlinksItself) {
	DependencyTracker tracker;
	{
		Dependency dep;
		tracker.update_dependency(&dep);
	}
	EXPECT_EQ(tracker.get_dependency_count(), 0u);
}

class TestGeometryInstance : public RenderGeometryInstanceBase {
public:
	void _mark_dirty() override {}
	void set_use_lightmap(RID p_lightmap_instance, const Rect2 &p_lightmap_uv_scale, int p_lightmap_slice_index) override {}
	void set_lightmap_capture(const Color *p_sh9) override {}
	void pair_light_instances(const RID *p_light_instances, uint32_t p_light_instance_count) override {}
	void pair_reflection_probe_instances(const RID *p_reflection_probe_instances, uint32_t p_reflection_probe_instance_count) override {}
	void pair_decal_instances(const RID *p_decal_instances, uint32_t p_decal_instance_count) override {}
	void pair_voxel_gi_instances(const RID *p_voxel_gi_instances, uint32_t p_voxel_gi_instance_count) override {}
	void set_softshadow_projector_pairing(bool p_softshadow, bool p_projector) override {}
};

TEST(RenderGeometryInstanceBase, Defaults) {
	TestGeometryInstance gi;
	EXPECT_EQ(gi.layer_mask, 1u);
	EXPECT_EQ(gi.parent_fade_alpha, 1.0f);
	EXPECT_EQ(gi.force_alpha, 1.0f);
	EXPECT_EQ(gi.shader_uniforms_offset, -1);
	EXPECT_TRUE(gi.use_aabb_on_sorting);
	EXPECT_EQ(gi.data, nullptr);
}

TEST(RasterizerDummy, FrameAccounting) {
	HeadlessRenderingServer rs;
	RendererCompositor *compositor = RendererCompositor::get_singleton();
	ASSERT_NE(compositor, nullptr);
	for (int i = 0; i < 3; i++) {
		compositor->begin_frame(0.5);
	}
	EXPECT_EQ(compositor->get_frame_number(), 4u);
	EXPECT_EQ(compositor->get_frame_delta_time(), 0.5);
	EXPECT_EQ(compositor->get_total_time(), 1.5);
	EXPECT_FALSE(compositor->can_create_resources_async());
}

TEST(RasterizerDummy, GeometryInstancesOnlyForGeometry) {
	HeadlessRenderingServer rs;
	RendererSceneRender *scene = RendererCompositor::get_singleton()->get_scene();
	RID mesh = rs->mesh_create();
	RenderGeometryInstance *instance = scene->geometry_instance_create(mesh);
	ASSERT_NE(instance, nullptr);
	EXPECT_EQ(instance->get_aabb(), AABB());
	scene->geometry_instance_free(instance);

	RID lightmap = rs->lightmap_create();
	EXPECT_TRUE(lightmap.is_valid());
	EXPECT_EQ(scene->geometry_instance_create(lightmap), nullptr);
	EXPECT_EQ(scene->geometry_instance_create(RID()), nullptr);
	EXPECT_TRUE(RendererCompositor::get_singleton()->get_canvas()->free(RID()));
	rs->free_rid(lightmap);
	rs->free_rid(mesh);
}

// The stored image is the one given at initialisation, for the texture's life.
TEST(RasterizerDummy, TextureKeepsTheImageItWasMadeFrom) {
	HeadlessRenderingServer rs;
	Ref<Image> given = Image::create_empty(8, 8, false, Image::FORMAT_RGBA8);
	given->fill(Color(1, 0, 0, 1));
	RID texture = rs->texture_2d_create(given);
	Ref<Image> stored = rs->texture_2d_get(texture);
	ASSERT_TRUE(stored.is_valid());
	EXPECT_NE(stored.ptr(), given.ptr());
	EXPECT_EQ(stored->get_data(), given->get_data());
	// The reference itself, not a copy per call.
	EXPECT_EQ(rs->texture_2d_get(texture).ptr(), stored.ptr());
	given->fill(Color(0, 0, 1, 1));
	EXPECT_EQ(stored->get_pixel(0, 0), Color(1, 0, 0, 1));

	Ref<Image> other = Image::create_empty(8, 8, false, Image::FORMAT_RGBA8);
	other->fill(Color(0, 1, 0, 1));
	rs->texture_2d_update(texture, other, 0);
	EXPECT_EQ(rs->texture_2d_get(texture).ptr(), stored.ptr());
	EXPECT_EQ(rs->texture_2d_get(texture)->get_pixel(0, 0), Color(1, 0, 0, 1));

	RID donor = rs->texture_2d_create(other);
	rs->texture_replace(texture, donor);
	rs->sync();
	EXPECT_FALSE(RendererDummy::TextureStorage::get_singleton()->owns_texture(donor));
	EXPECT_EQ(rs->texture_2d_get(texture).ptr(), stored.ptr());
	rs->free_rid(texture);
}

TEST(RasterizerDummy, StorageAnswers) {
	HeadlessRenderingServer rs;
	RID texture = rs->texture_2d_placeholder_create();
	Ref<Image> image = rs->texture_2d_get(texture);
	EXPECT_TRUE(image.is_null());
	// A replaced texture's donor is gone; the kept one keeps its id.
	RID other = rs->texture_2d_placeholder_create();
	rs->texture_replace(texture, other);
	EXPECT_FALSE(RendererDummy::TextureStorage::get_singleton()->owns_texture(other));
	EXPECT_TRUE(RendererDummy::TextureStorage::get_singleton()->owns_texture(texture));
	rs->free_rid(texture);

	RID fog = rs->fog_volume_create();
	rs->fog_volume_set_shape(fog, RS::FOG_VOLUME_SHAPE_CONE);
	EXPECT_EQ(RendererCompositor::get_singleton()->get_fog()->fog_volume_get_shape(fog), RS::FOG_VOLUME_SHAPE_BOX);
	EXPECT_EQ(rs->voxel_gi_get_to_cell_xform(RID()), Transform3D());
	EXPECT_EQ(RendererCompositor::get_singleton()->get_gi()->voxel_gi_get_baked_exposure_normalization(RID()), 1.0f);

	rs->global_shader_parameter_add("tint", RS::GLOBAL_VAR_TYPE_COLOR, Color());
	rs->global_shader_parameter_add("amount", RS::GLOBAL_VAR_TYPE_FLOAT, 1.0);
	Vector<StringName> names = rs.rs->global_shader_parameter_get_list();
	ASSERT_EQ(names.size(), 2);
	EXPECT_EQ(names[0], StringName("amount"));
	EXPECT_EQ(rs->global_shader_parameter_get_type("tint"), RS::GLOBAL_VAR_TYPE_COLOR);
	EXPECT_EQ(rs->global_shader_parameter_get_type("missing"), RS::GLOBAL_VAR_TYPE_MAX);
	TypedArray<StringName> script_names = rs.rs->call("global_shader_parameter_get_list");
	EXPECT_EQ(script_names.size(), 2);

	EXPECT_TRUE(rs->has_os_feature("s3tc"));
	EXPECT_FALSE(rs->has_os_feature("astc"));
	EXPECT_FALSE(rs->has_feature(RS::FEATURE_SHADERS));
}

} // namespace

namespace {

TEST(RenderingServerCompletion, ArgumentOptions) {
	HeadlessRenderingServer rs;
	rs->global_shader_parameter_add("wind", RS::GLOBAL_VAR_TYPE_VEC2, Vector2());
	List<String> options;
	rs->get_argument_options("global_shader_parameter_get", 0, &options);
	ASSERT_GE(options.size(), 1);
	EXPECT_EQ(options.front()->get(), String("\"wind\""));

	List<String> other;
	rs->get_argument_options("global_shader_parameter_get", 1, &other);
	EXPECT_EQ(other.find("\"wind\""), nullptr);

	List<String> features;
	rs->get_argument_options("has_os_feature", 0, &features);
	ASSERT_GE(features.size(), 6);
	const char *expected[] = { "\"rgtc\"", "\"s3tc\"", "\"bptc\"", "\"etc\"", "\"etc2\"", "\"astc\"" };
	int i = 0;
	for (const String &E : features) {
		if (i == 6) {
			break;
		}
		EXPECT_EQ(E, String(expected[i]));
		i++;
	}
	rs->global_shader_parameter_remove("wind");
}

} // namespace
