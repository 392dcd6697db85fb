#include "scene/resources/navigation_mesh.h"

#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

namespace {

class NavigationMeshTest : public ::testing::Test {
protected:
	Ref<NavigationMesh> nm;

	void SetUp() override {
		if (!ClassDB::class_exists("NavigationMesh")) {
			GDREGISTER_CLASS(NavigationMesh);
		}
		nm.instantiate();
	}
};

struct ChangeCounter : public Object {
	int changed = 0;
	void on_changed() { changed++; }
};

bool has_property(const Ref<NavigationMesh> &p_nm, const String &p_name) {
	List<PropertyInfo> props;
	p_nm->get_property_list(&props);
	for (const PropertyInfo &pi : props) {
		if (pi.name == p_name) {
			return pi.usage != PROPERTY_USAGE_NONE;
		}
	}
	return false;
}

} // namespace

TEST_F(NavigationMeshTest, Defaults) {
	EXPECT_FLOAT_EQ(nm->get_cell_size(), 0.25f);
	EXPECT_FLOAT_EQ(nm->get_cell_height(), 0.25f);
	EXPECT_FLOAT_EQ(nm->get_border_size(), 0.0f);
	EXPECT_FLOAT_EQ(nm->get_agent_height(), 1.5f);
	EXPECT_FLOAT_EQ(nm->get_agent_radius(), 0.5f);
	EXPECT_FLOAT_EQ(nm->get_agent_max_climb(), 0.25f);
	EXPECT_FLOAT_EQ(nm->get_agent_max_slope(), 45.0f);
	EXPECT_FLOAT_EQ(nm->get_region_min_size(), 2.0f);
	EXPECT_FLOAT_EQ(nm->get_region_merge_size(), 20.0f);
	EXPECT_FLOAT_EQ(nm->get_edge_max_length(), 0.0f);
	EXPECT_FLOAT_EQ(nm->get_edge_max_error(), 1.3f);
	EXPECT_FLOAT_EQ(nm->get_vertices_per_polygon(), 6.0f);
	EXPECT_FLOAT_EQ(nm->get_detail_sample_distance(), 6.0f);
	EXPECT_FLOAT_EQ(nm->get_detail_sample_max_error(), 1.0f);
	EXPECT_EQ(nm->get_sample_partition_type(), NavigationMesh::SAMPLE_PARTITION_WATERSHED);
	EXPECT_EQ(nm->get_parsed_geometry_type(), NavigationMesh::PARSED_GEOMETRY_BOTH);
	EXPECT_EQ(nm->get_collision_mask(), 0xFFFFFFFFu);
	EXPECT_EQ(nm->get_source_geometry_mode(), NavigationMesh::SOURCE_GEOMETRY_ROOT_NODE_CHILDREN);
	EXPECT_EQ(nm->get_source_group_name(), StringName("navigation_mesh_source_group"));
	EXPECT_EQ(nm->get_filter_baking_aabb(), AABB());
	EXPECT_EQ(nm->get_polygon_count(), 0);
	EXPECT_TRUE(nm->get_vertices().is_empty());
}

TEST_F(NavigationMeshTest, FloatSettersRefuseOutOfRangeValues) {
	struct Case {
		void (NavigationMesh::*set)(float);
		float (NavigationMesh::*get)() const;
		float value;
		bool accepted;
		const char *condition;
	};
	const Case cases[] = {
		{ &NavigationMesh::set_cell_size, &NavigationMesh::get_cell_size, 0.0f, false, "p_value <= 0" },
		{ &NavigationMesh::set_cell_height, &NavigationMesh::get_cell_height, -1.0f, false, "p_value <= 0" },
		{ &NavigationMesh::set_border_size, &NavigationMesh::get_border_size, 0.0f, true, "" },
		{ &NavigationMesh::set_agent_radius, &NavigationMesh::get_agent_radius, -0.1f, false, "p_value < 0" },
		{ &NavigationMesh::set_agent_max_slope, &NavigationMesh::get_agent_max_slope, 90.0f, true, "" },
		{ &NavigationMesh::set_agent_max_slope, &NavigationMesh::get_agent_max_slope, 90.5f, false, "p_value < 0 || p_value > 90" },
		{ &NavigationMesh::set_vertices_per_polygon, &NavigationMesh::get_vertices_per_polygon, 2.9f, false, "p_value < 3" },
		{ &NavigationMesh::set_detail_sample_distance, &NavigationMesh::get_detail_sample_distance, 0.09f, false, "double(p_value) < 0.1" },
		{ &NavigationMesh::set_detail_sample_distance, &NavigationMesh::get_detail_sample_distance, 0.1f, true, "" },
		{ &NavigationMesh::set_edge_max_error, &NavigationMesh::get_edge_max_error, -2.0f, false, "p_value < 0" },
	};
	for (const Case &c : cases) {
		Ref<NavigationMesh> m;
		m.instantiate();
		const float before = (m.ptr()->*c.get)();
		ErrorCapture errors;
		(m.ptr()->*c.set)(c.value);
		if (c.accepted) {
			EXPECT_EQ((m.ptr()->*c.get)(), c.value);
			EXPECT_TRUE(errors.empty());
		} else {
			EXPECT_EQ((m.ptr()->*c.get)(), before) << c.condition;
			EXPECT_NE(errors.last().error.find(c.condition), std::string::npos) << errors.last().error;
		}
	}
}

TEST_F(NavigationMeshTest, EnumSettersAndCollisionLayers) {
	ErrorCapture errors;
	nm->set_sample_partition_type(NavigationMesh::SamplePartitionType(3));
	nm->set_sample_partition_type(NavigationMesh::SamplePartitionType(-1));
	EXPECT_EQ(nm->get_sample_partition_type(), NavigationMesh::SAMPLE_PARTITION_WATERSHED);
	EXPECT_EQ(errors.count(), 2u);
	nm->set_sample_partition_type(NavigationMesh::SAMPLE_PARTITION_LAYERS);
	EXPECT_EQ(nm->get_sample_partition_type(), NavigationMesh::SAMPLE_PARTITION_LAYERS);

	nm->set_collision_mask_value(1, false);
	EXPECT_EQ(nm->get_collision_mask(), 0xFFFFFFFEu);
	EXPECT_FALSE(nm->get_collision_mask_value(1));
	EXPECT_TRUE(nm->get_collision_mask_value(32));
	errors.clear();
	nm->set_collision_mask_value(0, false);
	nm->set_collision_mask_value(33, false);
	EXPECT_EQ(nm->get_collision_mask(), 0xFFFFFFFEu);
	EXPECT_FALSE(nm->get_collision_mask_value(33));
	EXPECT_EQ(errors.count(), 3u);
	EXPECT_NE(errors.last().message.find("between 1 and 32"), std::string::npos);
}

TEST_F(NavigationMeshTest, PropertyVisibilityFollowsModes) {
	nm->set_source_geometry_mode(NavigationMesh::SOURCE_GEOMETRY_ROOT_NODE_CHILDREN);
	EXPECT_TRUE(has_property(nm, "geometry_collision_mask"));
	EXPECT_FALSE(has_property(nm, "geometry_source_group_name"));
	nm->set_parsed_geometry_type(NavigationMesh::PARSED_GEOMETRY_MESH_INSTANCES);
	nm->set_source_geometry_mode(NavigationMesh::SOURCE_GEOMETRY_GROUPS_EXPLICIT);
	EXPECT_FALSE(has_property(nm, "geometry_collision_mask"));
	EXPECT_TRUE(has_property(nm, "geometry_source_group_name"));
	EXPECT_FALSE(has_property(nm, "polygon_verts_per_poly"));
}

TEST_F(NavigationMeshTest, OldVertexLimitKeyGoesThroughTheSetter) {
	bool valid = false;
	nm->set("polygon_verts_per_poly", 4, &valid);
	EXPECT_TRUE(valid);
	EXPECT_FLOAT_EQ(nm->get_vertices_per_polygon(), 4.0f);
	{
		ErrorCapture errors;
		nm->set("polygon_verts_per_poly", 2);
		EXPECT_FALSE(errors.empty());
	}
	EXPECT_FLOAT_EQ(nm->get_vertices_per_polygon(), 4.0f);
	EXPECT_EQ(double(nm->get("polygon_verts_per_poly")), 4.0);
}

TEST_F(NavigationMeshTest, PolygonsRoundTripAndIndexChecks) {
	nm->set_vertices(Vector<Vector3>({ Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 0, 1) }));
	nm->add_polygon(Vector<int>({ 0, 1, 2 }));
	Array stored = nm->get("polygons");
	ASSERT_EQ(stored.size(), 1);
	EXPECT_EQ(stored[0].get_type(), Variant::PACKED_INT32_ARRAY);

	Ref<NavigationMesh> copy;
	copy.instantiate();
	copy->set("polygons", stored);
	ASSERT_EQ(copy->get_polygon_count(), 1);
	EXPECT_EQ(copy->get_polygon(0), Vector<int>({ 0, 1, 2 }));

	ErrorCapture errors;
	EXPECT_TRUE(nm->get_polygon(-1).is_empty());
	EXPECT_TRUE(nm->get_polygon(1).is_empty());
	EXPECT_EQ(errors.count(), 2u);

	nm->clear_polygons();
	EXPECT_EQ(nm->get_polygon_count(), 0);
	EXPECT_EQ(nm->get_vertices().size(), 3);
	nm->clear();
	EXPECT_TRUE(nm->get_vertices().is_empty());

	Vector<Vector<int>> polys;
	polys.push_back(Vector<int>({ 2, 1, 0 }));
	nm->set_data(Vector<Vector3>({ Vector3(), Vector3(), Vector3() }), polys);
	Vector<Vector3> v;
	Vector<Vector<int>> p;
	nm->get_data(v, p);
	EXPECT_EQ(v.size(), 3);
	ASSERT_EQ(p.size(), 1);
	EXPECT_EQ(p[0][0], 2);
}

TEST_F(NavigationMeshTest, OnlyBakingBoxSettersEmitChanged) {
	ChangeCounter counter;
	nm->connect("changed", callable_mp(&counter, &ChangeCounter::on_changed));
	nm->set_cell_size(0.5f);
	nm->set_vertices(Vector<Vector3>({ Vector3() }));
	nm->add_polygon(Vector<int>({ 0 }));
	nm->set_collision_mask(3);
	EXPECT_EQ(counter.changed, 0);
	nm->set_filter_baking_aabb(AABB(Vector3(), Vector3(1, 1, 1)));
	nm->set_filter_baking_aabb_offset(Vector3(1, 0, 0));
	EXPECT_EQ(counter.changed, 2);
}

TEST_F(NavigationMeshTest, ScriptInterface) {
	List<MethodInfo> methods;
	ClassDB::get_method_list("NavigationMesh", &methods, true);
	EXPECT_EQ(methods.size(), 60);
	EXPECT_TRUE(ClassDB::has_method("NavigationMesh", "create_from_mesh", true));
	MethodBind *mb = ClassDB::get_method("NavigationMesh", "set_detail_sample_distance");
	ASSERT_NE(mb, nullptr);
	EXPECT_EQ(String(mb->get_argument_names()[0]), "detail_sample_dist");
	EXPECT_EQ(ClassDB::get_integer_constant("NavigationMesh", "SOURCE_GEOMETRY_GROUPS_EXPLICIT"), 2);
	bool valid = false;
	Variant def = ClassDB::class_get_default_property_value("NavigationMesh", "geometry_collision_mask", &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(int64_t(def), 4294967295LL);
}
