#include "scene/resources/navigation_mesh_source_geometry_data_2d.h"

#include "core/object/class_db.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

namespace {

using SourceGeometry2D = NavigationMeshSourceGeometryData2D;

Ref<SourceGeometry2D> make_geometry() {
	if (!ClassDB::class_exists("NavigationMeshSourceGeometryData2D")) {
		GDREGISTER_CLASS(NavigationMeshSourceGeometryData2D);
	}
	Ref<SourceGeometry2D> g;
	g.instantiate();
	return g;
}

PackedVector2Array outline(std::initializer_list<Vector2> p_points) {
	return PackedVector2Array(p_points);
}

} // namespace

TEST(NavigationMeshSourceGeometryData2D, NewAndOutlineRules) {
	Ref<SourceGeometry2D> g = make_geometry();
	EXPECT_FALSE(g->has_data());
	EXPECT_EQ(g->get_bounds(), Rect2());
	EXPECT_TRUE(g->get_traversable_outlines().is_empty());

	ErrorCapture errors;
	g->add_traversable_outline(outline({ Vector2(1, 1) }));
	EXPECT_FALSE(g->has_data());
	EXPECT_TRUE(errors.empty());

	g->add_obstruction_outline(outline({ Vector2(), Vector2(1, 0) }));
	g->add_projected_obstruction(Vector<Vector2>({ Vector2(), Vector2(1, 1) }), false);
	EXPECT_FALSE(g->has_data());

	g->add_traversable_outline(outline({ Vector2(), Vector2(1, 0) }));
	EXPECT_TRUE(g->has_data());

	g->add_projected_obstruction(Vector<Vector2>({ Vector2() }), false);
	EXPECT_TRUE(errors.has_error("Condition \"p_vertices.size() < 2\" is true."));
	EXPECT_EQ(g->get_projected_obstructions().size(), 1);

	g->parse_root_transform = Transform2D(0.5, Vector2(3, 4));
	g->clear();
	EXPECT_FALSE(g->has_data());
	EXPECT_TRUE(g->get_projected_obstructions().is_empty());
	EXPECT_EQ(g->parse_root_transform.get_origin(), Vector2(3, 4));
}

TEST(NavigationMeshSourceGeometryData2D, BoundsIncludeObstructionPoints) {
	Ref<SourceGeometry2D> g = make_geometry();
	g->add_traversable_outline(outline({ Vector2(0, 0), Vector2(10, 0) }));
	g->add_projected_obstruction(Vector<Vector2>({ Vector2(-5, 2), Vector2(3, 20) }), false);
	Rect2 r = g->get_bounds();
	EXPECT_EQ(r.position, Vector2(-5, 0));
	EXPECT_EQ(r.size, Vector2(15, 20));
	g->add_obstruction_outline(outline({ Vector2(0, 30), Vector2(0, 0) }));
	EXPECT_EQ(g->get_bounds().size, Vector2(15, 30));
}

TEST(NavigationMeshSourceGeometryData2D, ObstructionDictionaryFormAndPartialFailure) {
	Ref<SourceGeometry2D> g = make_geometry();
	g->add_projected_obstruction(Vector<Vector2>({ Vector2(1, 2), Vector2(3, 4) }), true);
	Array a = g->get_projected_obstructions();
	ASSERT_EQ(a.size(), 1);
	Dictionary d = a[0];
	ASSERT_EQ(d.size(), 3);
	EXPECT_EQ(int(d["version"]), 1);
	EXPECT_EQ(PackedFloat32Array(d["vertices"]), PackedFloat32Array({ 1, 2, 3, 4 }));
	EXPECT_TRUE(bool(d["carve"]));

	Ref<SourceGeometry2D> copy = make_geometry();
	copy->set("projected_obstructions", a);
	EXPECT_EQ(copy->get_projected_obstructions(), a);

	Dictionary no_version;
	no_version["vertices"] = PackedFloat32Array({ 0, 0, 1, 1 });
	Array mixed;
	mixed.push_back(d);
	mixed.push_back(no_version);
	mixed.push_back(d);
	copy->add_projected_obstruction(Vector<Vector2>({ Vector2(9, 9), Vector2(8, 8) }), false);
	ErrorCapture errors;
	copy->set_projected_obstructions(mixed);
	EXPECT_EQ(copy->get_projected_obstructions().size(), 1);
	EXPECT_TRUE(errors.has_error("Condition \"!data.has(\"version\")\" is true."));
}

TEST(NavigationMeshSourceGeometryData2D, AppendAndMergeKeepOrder) {
	Ref<SourceGeometry2D> g = make_geometry();
	g->add_traversable_outline(outline({ Vector2(0, 0), Vector2(1, 0) }));
	g->add_traversable_outline(outline({ Vector2(0, 1), Vector2(1, 1) }));
	TypedArray<Vector<Vector2>> more;
	for (int i = 2; i < 5; i++) {
		more.push_back(outline({ Vector2(0, i), Vector2(1, i) }));
	}
	g->append_traversable_outlines(more);
	TypedArray<Vector<Vector2>> all = g->get_traversable_outlines();
	ASSERT_EQ(all.size(), 5);
	for (int i = 0; i < 5; i++) {
		EXPECT_EQ(PackedVector2Array(all[i])[0].y, i);
	}

	g->add_obstruction_outline(outline({ Vector2(), Vector2(2, 2) }));
	g->merge(g);
	EXPECT_EQ(g->get_traversable_outlines().size(), 10);
	EXPECT_EQ(g->get_obstruction_outlines().size(), 2);
	ErrorCapture errors;
	g->merge(Ref<SourceGeometry2D>());
	EXPECT_TRUE(errors.has_error("Condition \"p_other_geometry.is_null()\" is true."));
	EXPECT_EQ(g->get_traversable_outlines().size(), 10);
}

TEST(NavigationMeshSourceGeometryData2D, ScriptInterface) {
	make_geometry();
	List<MethodInfo> methods;
	ClassDB::get_method_list("NavigationMeshSourceGeometryData2D", &methods, true);
	EXPECT_EQ(methods.size(), 16);
	EXPECT_FALSE(ClassDB::has_method("NavigationMeshSourceGeometryData2D", "set_data"));
	List<PropertyInfo> props;
	ClassDB::get_property_list("NavigationMeshSourceGeometryData2D", &props, true);
	ASSERT_EQ(props.size(), 3);
	EXPECT_EQ(props.back()->get().name, "projected_obstructions");
}
