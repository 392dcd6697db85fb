#include "servers/navigation_2d/navigation_path_query_parameters_2d.h"
#include "servers/navigation_2d/navigation_path_query_result_2d.h"
#include "servers/navigation_3d/navigation_path_query_parameters_3d.h"
#include "servers/navigation_3d/navigation_path_query_result_3d.h"

#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "servers/navigation_2d/navigation_server_2d_dummy.h"
#include "servers/navigation_3d/navigation_server_3d_dummy.h"
#include "servers/servers_test_registry.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

namespace {

template <typename T>
class NavigationPathQueryParametersTest : public ::testing::Test {
protected:
	void SetUp() override { servers_test_register_navigation_classes(); }
};

using ParameterTypes = ::testing::Types<NavigationPathQueryParameters2D, NavigationPathQueryParameters3D>;
TYPED_TEST_SUITE(NavigationPathQueryParametersTest, ParameterTypes);

TYPED_TEST(NavigationPathQueryParametersTest, Defaults) {
	Ref<TypeParam> p;
	p.instantiate();
	EXPECT_EQ(p->get_pathfinding_algorithm(), 0);
	EXPECT_EQ(p->get_path_postprocessing(), 0);
	EXPECT_FALSE(p->get_map().is_valid());
	EXPECT_EQ(p->get_start_position(), decltype(p->get_start_position())());
	EXPECT_EQ(p->get_target_position(), decltype(p->get_target_position())());
	EXPECT_EQ(p->get_navigation_layers(), 1u);
	EXPECT_EQ(int64_t(p->get_metadata_flags()), 7);
	EXPECT_FALSE(p->get_simplify_path());
	EXPECT_EQ(p->get_simplify_epsilon(), 0.0);
	EXPECT_TRUE(p->get_included_regions().is_empty());
	EXPECT_TRUE(p->get_excluded_regions().is_empty());
	EXPECT_EQ(p->get_path_return_max_length(), 0.0);
	EXPECT_EQ(p->get_path_return_max_radius(), 0.0);
	EXPECT_EQ(p->get_path_search_max_polygons(), 4096);
	EXPECT_EQ(p->get_path_search_max_distance(), 0.0);
}

TYPED_TEST(NavigationPathQueryParametersTest, NegativeDistancesClampButPolygonLimitDoesNot) {
	Ref<TypeParam> p;
	p.instantiate();
	p->set_simplify_epsilon(-1);
	p->set_path_return_max_length(-5);
	p->set_path_return_max_radius(-5);
	p->set_path_search_max_distance(-5);
	p->set_path_search_max_polygons(-5);
	EXPECT_EQ(p->get_simplify_epsilon(), 0.0);
	EXPECT_EQ(p->get_path_return_max_length(), 0.0);
	EXPECT_EQ(p->get_path_return_max_radius(), 0.0);
	EXPECT_EQ(p->get_path_search_max_distance(), 0.0);
	EXPECT_EQ(p->get_path_search_max_polygons(), -5);
	p->set_path_return_max_radius(2.5);
	EXPECT_EQ(p->get_path_return_max_radius(), 2.5);
}

// Only the three post-processing values are ever held: any other falls back
// to the corridor funnel with a warning, from code, scripts and files alike.
TYPED_TEST(NavigationPathQueryParametersTest, PostProcessingOutsideTheEnumerationFallsBack) {
	Ref<TypeParam> p;
	p.instantiate();
	const std::string warning = "No match for used PathPostProcessing - fallback to default";
	for (int64_t value : { 0, 1, 2 }) {
		ErrorCapture errors;
		p->set("path_postprocessing", value);
		EXPECT_EQ(int64_t(p->get_path_postprocessing()), value);
		EXPECT_TRUE(errors.empty());
	}
	for (int64_t value : { 3, 9, -1 }) {
		p->set_path_postprocessing(TypeParam::PATH_POSTPROCESSING_NONE);
		ErrorCapture errors;
		p->set("path_postprocessing", value);
		EXPECT_EQ(p->get_path_postprocessing(), TypeParam::PATH_POSTPROCESSING_CORRIDORFUNNEL) << value;
		EXPECT_TRUE(errors.has_report(warning)) << value;
	}
	ErrorCapture errors;
	p->set_path_postprocessing(typename TypeParam::PathPostProcessing(9));
	EXPECT_EQ(p->get_path_postprocessing(), TypeParam::PATH_POSTPROCESSING_CORRIDORFUNNEL);
	EXPECT_TRUE(errors.has_report(warning));
}

TYPED_TEST(NavigationPathQueryParametersTest, RegionListsCopyInOrder) {
	Ref<TypeParam> p;
	p.instantiate();
	TypedArray<RID> regions;
	regions.push_back(RID::from_uint64(3));
	regions.push_back(RID::from_uint64(1));
	p->set_included_regions(regions);
	TypedArray<RID> got = p->get_included_regions();
	ASSERT_EQ(got.size(), 2);
	EXPECT_EQ(RID(got[0]), RID::from_uint64(3));
	EXPECT_EQ(RID(got[1]), RID::from_uint64(1));
	// A fresh array: changing it leaves the stored list alone.
	got[0] = RID::from_uint64(9);
	EXPECT_EQ(RID(p->get_included_regions()[0]), RID::from_uint64(3));
	EXPECT_TRUE(p->get_excluded_regions().is_empty());

	p->set_included_regions(TypedArray<RID>());
	EXPECT_TRUE(p->get_included_regions().is_empty());
}

TYPED_TEST(NavigationPathQueryParametersTest, ScriptInterface) {
	const StringName cls = TypeParam::get_class_static();
	List<MethodInfo> methods;
	ClassDB::get_method_list(cls, &methods, true);
	EXPECT_EQ(methods.size(), 30);
	List<PropertyInfo> props;
	ClassDB::get_property_list(cls, &props, true);
	const char *order[] = { "map", "start_position", "target_position", "navigation_layers", "pathfinding_algorithm",
		"path_postprocessing", "metadata_flags", "simplify_path", "simplify_epsilon", "excluded_regions", "included_regions",
		"path_return_max_length", "path_return_max_radius", "path_search_max_polygons", "path_search_max_distance" };
	ASSERT_EQ(props.size(), 15);
	int i = 0;
	const bool is_3d = std::is_same<TypeParam, NavigationPathQueryParameters3D>::value;
	for (const PropertyInfo &pi : props) {
		EXPECT_EQ(pi.name, StringName(order[i++]));
		if (pi.name == "navigation_layers") {
			EXPECT_EQ(pi.hint, is_3d ? PROPERTY_HINT_LAYERS_3D_NAVIGATION : PROPERTY_HINT_LAYERS_2D_NAVIGATION);
		}
		if (pi.name == "start_position") {
			EXPECT_EQ(pi.type, is_3d ? Variant::VECTOR3 : Variant::VECTOR2);
		}
	}
	MethodBind *mb = ClassDB::get_method(cls, "set_metadata_flags");
	ASSERT_NE(mb, nullptr);
	EXPECT_EQ(String(mb->get_argument_names()[0]), "flags");
	bool ok = false;
	EXPECT_EQ(ClassDB::get_integer_constant(cls, "PATH_METADATA_INCLUDE_ALL", &ok), 7);
	EXPECT_TRUE(ok);
	EXPECT_TRUE(ClassDB::is_enum_bitfield(cls, "PathMetadataFlags"));
	EXPECT_EQ(ClassDB::get_integer_constant(cls, "PATH_POSTPROCESSING_NONE"), 2);
}

} // namespace

TEST(NavigationPathQueryResult, SetDataResetAndLength) {
	servers_test_register_navigation_classes();
	Ref<NavigationPathQueryResult3D> r;
	r.instantiate();
	EXPECT_EQ(r->get_path_length(), 0.0);

	LocalVector<Vector3> points;
	points.push_back(Vector3(1, 2, 3));
	points.push_back(Vector3(4, 5, 6));
	LocalVector<int32_t> types;
	types.push_back(NavigationPathQueryResult3D::PATH_SEGMENT_TYPE_LINK);
	LocalVector<RID> rids;
	rids.push_back(RID::from_uint64(11));
	r->set_path_length(7.5);
	r->set_data(points, types, rids, LocalVector<int64_t>());
	ASSERT_EQ(r->get_path().size(), 2);
	EXPECT_EQ(r->get_path()[1], Vector3(4, 5, 6));
	ASSERT_EQ(r->get_path_types().size(), 1);
	EXPECT_EQ(r->get_path_types()[0], 1);
	ASSERT_EQ(r->get_path_rids().size(), 1);
	EXPECT_EQ(RID(r->get_path_rids()[0]), RID::from_uint64(11));
	EXPECT_TRUE(r->get_path_owner_ids().is_empty());
	EXPECT_EQ(r->get_path_length(), 7.5);

	// New data replaces the old lists entirely.
	r->set_data(LocalVector<Vector3>(), LocalVector<int32_t>(), LocalVector<RID>(), LocalVector<int64_t>());
	EXPECT_TRUE(r->get_path().is_empty());
	EXPECT_TRUE(r->get_path_types().is_empty());
	EXPECT_TRUE(r->get_path_rids().is_empty());

	PackedInt64Array owners;
	owners.push_back(42);
	r->set_path_owner_ids(owners);
	r->set_path(PackedVector3Array({ Vector3(1, 1, 1) }));
	r->reset();
	EXPECT_TRUE(r->get_path().is_empty());
	EXPECT_TRUE(r->get_path_owner_ids().is_empty());
	EXPECT_EQ(r->get_path_length(), 7.5);
}

TEST(NavigationPathQueryResult, ScriptInterface2D) {
	servers_test_register_navigation_classes();
	List<MethodInfo> methods;
	ClassDB::get_method_list("NavigationPathQueryResult2D", &methods, true);
	EXPECT_EQ(methods.size(), 11);
	EXPECT_FALSE(ClassDB::has_method("NavigationPathQueryResult2D", "set_data"));
	EXPECT_EQ(ClassDB::get_integer_constant("NavigationPathQueryResult2D", "PATH_SEGMENT_TYPE_LINK"), 1);
	List<PropertyInfo> props;
	ClassDB::get_property_list("NavigationPathQueryResult2D", &props, true);
	ASSERT_EQ(props.size(), 5);
	EXPECT_EQ(props.front()->get().type, Variant::PACKED_VECTOR2_ARRAY);
}

namespace {

struct CallbackCounter : public Object {
	int calls = 0;
	void on_done() { calls++; }
};

} // namespace

TEST(NavigationPathQueryServers, QueryPathIsBoundWithOptionalCallback) {
	servers_test_register_navigation_classes();
	for (const char *cls : { "NavigationServer2D", "NavigationServer3D" }) {
		MethodBind *mb = ClassDB::get_method(cls, "query_path");
		ASSERT_NE(mb, nullptr) << cls;
		ASSERT_EQ(mb->get_argument_count(), 3) << cls;
		EXPECT_EQ(String(mb->get_argument_names()[2]), "callback");
		EXPECT_EQ(mb->get_default_argument_count(), 1) << cls;
		EXPECT_TRUE(Callable(mb->get_default_argument(2)).is_null()) << cls;
	}
}

TEST(NavigationPathQueryServers, DummyQueryLeavesResultAndNeverCalls) {
	servers_test_register_navigation_classes();
	NavigationServer3DDummy *nav3d = memnew(NavigationServer3DDummy);
	Ref<NavigationPathQueryParameters3D> params;
	params.instantiate();
	params->set_target_position(Vector3(5, 0, 0));
	Ref<NavigationPathQueryResult3D> result;
	result.instantiate();
	result->set_path(PackedVector3Array({ Vector3(1, 2, 3) }));
	CallbackCounter counter;
	nav3d->query_path(params, result, callable_mp(&counter, &CallbackCounter::on_done));
	EXPECT_EQ(result->get_path().size(), 1);
	EXPECT_EQ(counter.calls, 0);
	memdelete(nav3d);

	NavigationServer2DDummy *nav2d = memnew(NavigationServer2DDummy);
	Ref<NavigationPathQueryResult2D> result2d;
	result2d.instantiate();
	nav2d->query_path(Ref<NavigationPathQueryParameters2D>(), result2d, Callable());
	EXPECT_TRUE(result2d->get_path().is_empty());
	memdelete(nav2d);
}

TEST(NavigationPathQueryServers, ResourceTakingMethodsAreBound) {
	servers_test_register_navigation_classes();
	struct Case {
		const char *cls;
		const char *method;
		int args;
		const char *first_arg;
	};
	const Case cases[] = {
		{ "NavigationServer2D", "region_set_navigation_polygon", 2, "region" },
		{ "NavigationServer2D", "parse_source_geometry_data", 4, "navigation_polygon" },
		{ "NavigationServer2D", "bake_from_source_geometry_data", 3, "navigation_polygon" },
		{ "NavigationServer2D", "bake_from_source_geometry_data_async", 3, "navigation_polygon" },
		{ "NavigationServer2D", "is_baking_navigation_polygon", 1, "navigation_polygon" },
		{ "NavigationServer3D", "region_set_navigation_mesh", 2, "region" },
		{ "NavigationServer3D", "region_bake_navigation_mesh", 2, "navigation_mesh" },
		{ "NavigationServer3D", "parse_source_geometry_data", 4, "navigation_mesh" },
		{ "NavigationServer3D", "bake_from_source_geometry_data", 3, "navigation_mesh" },
		{ "NavigationServer3D", "bake_from_source_geometry_data_async", 3, "navigation_mesh" },
		{ "NavigationServer3D", "is_baking_navigation_mesh", 1, "navigation_mesh" },
	};
	for (const Case &c : cases) {
		MethodBind *mb = ClassDB::get_method(c.cls, c.method);
		ASSERT_NE(mb, nullptr) << c.cls << "." << c.method;
		EXPECT_EQ(mb->get_argument_count(), c.args) << c.method;
		EXPECT_EQ(String(mb->get_argument_names()[0]), c.first_arg) << c.method;
	}
	EXPECT_FALSE(ClassDB::has_method("NavigationServer3D", "get_baking_navigation_mesh_state_msg"));

	// Every operation but the five life-cycle ones, plus the two debug switches.
	List<MethodInfo> methods;
	ClassDB::get_method_list("NavigationServer2D", &methods, true);
	EXPECT_EQ(methods.size(), 137);
	// The 3D server also leaves out its bake state message.
	methods.clear();
	ClassDB::get_method_list("NavigationServer3D", &methods, true);
	EXPECT_EQ(methods.size(), 154);
}
