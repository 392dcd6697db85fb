#include "scene/resources/navigation_polygon.h"

#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "scene/resources/navigation_mesh.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

namespace {

Ref<NavigationPolygon> make_polygon() {
	if (!ClassDB::class_exists("NavigationPolygon")) {
		GDREGISTER_CLASS(NavigationPolygon);
	}
	if (!ClassDB::class_exists("NavigationMesh")) {
		GDREGISTER_CLASS(NavigationMesh);
	}
	Ref<NavigationPolygon> p;
	p.instantiate();
	return p;
}

struct ChangedCounter : public Object {
	int changed = 0;
	void on_changed() { changed++; }
};

} // namespace

TEST(NavigationPolygon, Defaults) {
	Ref<NavigationPolygon> p = make_polygon();
	EXPECT_EQ(p->get_polygon_count(), 0);
	EXPECT_EQ(p->get_outline_count(), 0);
	EXPECT_EQ(p->get_cell_size(), 1.0);
	EXPECT_EQ(p->get_border_size(), 0.0);
	EXPECT_EQ(p->get_agent_radius(), 10.0);
	EXPECT_EQ(p->get_parsed_collision_mask(), 4294967295u);
	EXPECT_EQ(p->get_parsed_geometry_type(), NavigationPolygon::PARSED_GEOMETRY_BOTH);
	EXPECT_EQ(p->get_sample_partition_type(), NavigationPolygon::SAMPLE_PARTITION_CONVEX_PARTITION);
	EXPECT_EQ(p->get_source_geometry_group_name(), StringName("navigation_polygon_source_geometry_group"));
}

TEST(NavigationPolygon, NavigationMeshIsCachedUntilTheMeshChanges) {
	Ref<NavigationPolygon> p = make_polygon();
	p->set_vertices(Vector<Vector2>({ Vector2(1, 2), Vector2(3, 4), Vector2(5, 6) }));
	p->add_polygon(Vector<int>({ 0, 1, 2 }));
	p->set_cell_size(3.0);
	Ref<NavigationMesh> nm = p->get_navigation_mesh();
	ASSERT_TRUE(nm.is_valid());
	EXPECT_EQ(nm->get_vertices(), Vector<Vector3>({ Vector3(1, 0, 2), Vector3(3, 0, 4), Vector3(5, 0, 6) }));
	ASSERT_EQ(nm->get_polygon_count(), 1);
	EXPECT_EQ(nm->get_polygon(0), Vector<int>({ 0, 1, 2 }));
	EXPECT_FLOAT_EQ(nm->get_cell_size(), 3.0f);
	EXPECT_EQ(p->get_navigation_mesh(), nm);

	p->set_cell_size(2.0);
	EXPECT_EQ(p->get_navigation_mesh(), nm);
	EXPECT_FLOAT_EQ(nm->get_cell_size(), 2.0f);

	{
		ErrorCapture errors;
		p->set_cell_size(0.0);
		EXPECT_EQ(p->get_cell_size(), 0.0);
		EXPECT_FALSE(errors.empty());
		EXPECT_FLOAT_EQ(nm->get_cell_size(), 2.0f);
	}

	p->add_outline(Vector<Vector2>({ Vector2(), Vector2(1, 0), Vector2(0, 1) }));
	EXPECT_EQ(p->get_navigation_mesh(), nm);
	p->add_polygon(Vector<int>({ 2, 1, 0 }));
	EXPECT_NE(p->get_navigation_mesh(), nm);
}

TEST(NavigationPolygon, OutlinesAndClearAreIndependent) {
	Ref<NavigationPolygon> p = make_polygon();
	const Vector<Vector2> tri({ Vector2(), Vector2(1, 0), Vector2(0, 1) });
	p->add_outline(tri);
	p->set_vertices(tri);
	p->add_polygon(Vector<int>({ 0, 1, 2 }));
	p->clear();
	EXPECT_EQ(p->get_outline_count(), 1);
	EXPECT_TRUE(p->get_vertices().is_empty());
	p->set_vertices(tri);
	p->clear_outlines();
	EXPECT_EQ(p->get_vertices().size(), 3);

	p->add_outline(tri);
	p->add_outline_at_index(Vector<Vector2>({ Vector2(5, 5) }), p->get_outline_count());
	EXPECT_EQ(p->get_outline(1).size(), 1);
	ErrorCapture errors;
	p->add_outline_at_index(tri, p->get_outline_count() + 1);
	EXPECT_EQ(p->get_outline_count(), 2);
	EXPECT_TRUE(p->get_outline(7).is_empty());
	p->set_outline(-1, tri);
	p->remove_outline(2);
	EXPECT_EQ(p->get_outline_count(), 2);
	EXPECT_GE(errors.count(), 4u);
	p->remove_outline(0);
	EXPECT_EQ(p->get_outline(0).size(), 1);
}

TEST(NavigationPolygon, SettingChecksAndCollisionLayers) {
	Ref<NavigationPolygon> p = make_polygon();
	ErrorCapture errors;
	p->set_border_size(-1);
	p->set_agent_radius(-1);
	p->set_sample_partition_type(NavigationPolygon::SAMPLE_PARTITION_MAX);
	p->set_parsed_geometry_type(NavigationPolygon::ParsedGeometryType(3));
	EXPECT_EQ(p->get_border_size(), 0.0);
	EXPECT_EQ(p->get_agent_radius(), 10.0);
	EXPECT_EQ(p->get_sample_partition_type(), 0);
	EXPECT_EQ(p->get_parsed_geometry_type(), 2);
	EXPECT_TRUE(errors.has_error("Condition \"p_value < 0.0\" is true."));
	EXPECT_TRUE(errors.has_error("Condition \"p_value < 0\" is true."));

	p->set_parsed_collision_mask_value(32, false);
	EXPECT_EQ(p->get_parsed_collision_mask(), 2147483647u);
	errors.clear();
	p->set_parsed_collision_mask_value(0, true);
	p->set_parsed_collision_mask_value(33, true);
	EXPECT_FALSE(p->get_parsed_collision_mask_value(0));
	EXPECT_EQ(errors.count(), 3u);
	EXPECT_EQ(p->get_parsed_collision_mask(), 2147483647u);
}

TEST(NavigationPolygon, EditorRectIgnoresShortOutlinesAndClickTest) {
	Ref<NavigationPolygon> p = make_polygon();
	EXPECT_EQ(p->_edit_get_rect(), Rect2());
	p->add_outline(Vector<Vector2>({ Vector2(0, 0), Vector2(10, 0), Vector2(10, 5) }));
	p->add_outline(Vector<Vector2>({ Vector2(20, 20), Vector2(30, 30) }));
	EXPECT_EQ(p->_edit_get_rect(), Rect2(0, 0, 10, 5));
	EXPECT_TRUE(p->_edit_is_selected_on_click(Vector2(9, 1), 0.0));
	EXPECT_FALSE(p->_edit_is_selected_on_click(Vector2(25, 25), 100.0));
	p->add_outline(Vector<Vector2>({ Vector2(-4, -4), Vector2(-3, -4), Vector2(-3, -3) }));
	EXPECT_EQ(p->_edit_get_rect(), Rect2(-4, -4, 14, 9));
}

TEST(NavigationPolygon, StoredFormsAndSignals) {
	Ref<NavigationPolygon> p = make_polygon();
	p->add_polygon(Vector<int>({ 0, 1, 2 }));
	p->add_outline(Vector<Vector2>({ Vector2(1, 1), Vector2(2, 2), Vector2(3, 1) }));
	Array polys = p->get("polygons");
	Array outs = p->get("outlines");
	ASSERT_EQ(polys.size(), 1);
	EXPECT_EQ(polys[0].get_type(), Variant::PACKED_INT32_ARRAY);
	EXPECT_EQ(outs[0].get_type(), Variant::PACKED_VECTOR2_ARRAY);

	Ref<NavigationPolygon> copy = make_polygon();
	copy->set("polygons", polys);
	copy->set("outlines", outs);
	EXPECT_EQ(copy->get_polygons(), p->get_polygons());
	EXPECT_EQ(copy->get_outlines(), p->get_outlines());

	ChangedCounter counter;
	copy->connect("changed", callable_mp(&counter, &ChangedCounter::on_changed));
	copy->set_vertices(Vector<Vector2>({ Vector2() }));
	copy->set_agent_radius(3);
	EXPECT_EQ(counter.changed, 0);
	copy->set_baking_rect(Rect2(0, 0, 5, 5));
	copy->set_baking_rect_offset(Vector2(1, 1));
	EXPECT_EQ(counter.changed, 2);

	List<PropertyInfo> props;
	copy->get_property_list(&props);
	bool mask_listed = false;
	bool group_listed = false;
	for (const PropertyInfo &pi : props) {
		mask_listed |= pi.name == "parsed_collision_mask" && pi.usage != PROPERTY_USAGE_NONE;
		group_listed |= pi.name == "source_geometry_group_name" && pi.usage != PROPERTY_USAGE_NONE;
	}
	EXPECT_TRUE(mask_listed);
	EXPECT_FALSE(group_listed);
}
