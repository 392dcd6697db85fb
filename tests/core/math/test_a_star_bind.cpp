#include "core/math/a_star.h"
#include "core/math/a_star_grid_2d.h"

#include "core/object/class_db.h"
#include "core/object/method_bind.h"
#include "core/object/script_language.h"
#include "core/string/string_name.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

void register_path_classes() {
	register_test_classes<AStar3D, AStar2D, AStarGrid2D>();
}

class AStarBindTest : public ::testing::Test {
protected:
	void SetUp() override { register_path_classes(); }
};

// An instance created by class name, as a script creates one.
template <typename T>
Ref<T> instantiate(const char *p_class) {
	Object *obj = ClassDB::instantiate(p_class);
	EXPECT_NE(obj, nullptr) << p_class;
	T *typed = Object::cast_to<T>(obj);
	EXPECT_NE(typed, nullptr) << p_class;
	return Ref<T>(typed);
}

struct MethodRow {
	const char *name;
	std::vector<const char *> args;
	std::vector<Variant> defaults;
	Variant::Type ret;
};

void check_method(const char *p_class, const MethodRow &p_row) {
	SCOPED_TRACE(std::string(p_class) + "." + p_row.name);
	MethodBind *mb = ClassDB::get_method(p_class, p_row.name);
	ASSERT_NE(mb, nullptr);
	ASSERT_EQ(mb->get_argument_count(), (int)p_row.args.size());
	const Vector<StringName> names = mb->get_argument_names();
	ASSERT_EQ(names.size(), (int)p_row.args.size());
	for (size_t i = 0; i < p_row.args.size(); i++) {
		EXPECT_EQ(str(names[i]), p_row.args[i]) << "argument " << i;
	}
	const Vector<Variant> &defs = mb->get_default_arguments();
	ASSERT_EQ(defs.size(), (int)p_row.defaults.size());
	for (size_t i = 0; i < p_row.defaults.size(); i++) {
		EXPECT_EQ(defs[i].get_type(), p_row.defaults[i].get_type()) << "default " << i;
		EXPECT_EQ(defs[i], p_row.defaults[i]) << "default " << i;
	}
	EXPECT_EQ(mb->get_return_info().type, p_row.ret);
	EXPECT_EQ(ClassDB::get_method_argument_count(p_class, p_row.name), (int)p_row.args.size());
}

// Methods of the class itself, without the overridable ones.
int bound_method_count(const char *p_class) {
	List<MethodInfo> methods;
	ClassDB::get_method_list(p_class, &methods, true);
	int count = 0;
	for (const MethodInfo &mi : methods) {
		if (!(mi.flags & METHOD_FLAG_VIRTUAL)) {
			count++;
		}
	}
	return count;
}

const std::vector<MethodRow> &graph_methods_3d() {
	static const std::vector<MethodRow> rows = {
		{ "get_available_point_id", {}, {}, Variant::INT },
		{ "add_point", { "id", "position", "weight_scale" }, { Variant(1.0) }, Variant::NIL },
		{ "get_point_position", { "id" }, {}, Variant::VECTOR3 },
		{ "set_point_position", { "id", "position" }, {}, Variant::NIL },
		{ "get_point_weight_scale", { "id" }, {}, Variant::FLOAT },
		{ "set_point_weight_scale", { "id", "weight_scale" }, {}, Variant::NIL },
		{ "remove_point", { "id" }, {}, Variant::NIL },
		{ "has_point", { "id" }, {}, Variant::BOOL },
		{ "get_point_connections", { "id" }, {}, Variant::PACKED_INT64_ARRAY },
		{ "get_point_ids", {}, {}, Variant::PACKED_INT64_ARRAY },
		{ "set_point_disabled", { "id", "disabled" }, { Variant(true) }, Variant::NIL },
		{ "is_point_disabled", { "id" }, {}, Variant::BOOL },
		{ "set_neighbor_filter_enabled", { "enabled" }, {}, Variant::NIL },
		{ "is_neighbor_filter_enabled", {}, {}, Variant::BOOL },
		{ "connect_points", { "id", "to_id", "bidirectional" }, { Variant(true) }, Variant::NIL },
		{ "disconnect_points", { "id", "to_id", "bidirectional" }, { Variant(true) }, Variant::NIL },
		{ "are_points_connected", { "id", "to_id", "bidirectional" }, { Variant(true) }, Variant::BOOL },
		{ "get_point_count", {}, {}, Variant::INT },
		{ "get_point_capacity", {}, {}, Variant::INT },
		{ "reserve_space", { "num_nodes" }, {}, Variant::NIL },
		{ "clear", {}, {}, Variant::NIL },
		{ "get_closest_point", { "to_position", "include_disabled" }, { Variant(false) }, Variant::INT },
		{ "get_closest_position_in_segment", { "to_position" }, {}, Variant::VECTOR3 },
		{ "get_point_path", { "from_id", "to_id", "allow_partial_path" }, { Variant(false) }, Variant::PACKED_VECTOR3_ARRAY },
		{ "get_id_path", { "from_id", "to_id", "allow_partial_path" }, { Variant(false) }, Variant::PACKED_INT64_ARRAY },
	};
	return rows;
}

Variant::Type planar(Variant::Type p_type) {
	switch (p_type) {
		case Variant::VECTOR3:
			return Variant::VECTOR2;
		case Variant::PACKED_VECTOR3_ARRAY:
			return Variant::PACKED_VECTOR2_ARRAY;
		default:
			return p_type;
	}
}

TEST_F(AStarBindTest, GraphMethodsWithArgumentNamesDefaultsAndResults) {
	for (const MethodRow &row : graph_methods_3d()) {
		check_method("AStar3D", row);
		MethodRow row2d = row;
		row2d.ret = planar(row.ret);
		check_method("AStar2D", row2d);
	}

	// Positions are taken in each class's own vector type.
	const std::vector<std::pair<const char *, int>> position_args = {
		{ "add_point", 1 }, { "set_point_position", 1 }, { "get_closest_point", 0 }, { "get_closest_position_in_segment", 0 }
	};
	for (const auto &pa : position_args) {
		EXPECT_EQ(ClassDB::get_method("AStar3D", pa.first)->get_argument_type(pa.second), Variant::VECTOR3) << pa.first;
		EXPECT_EQ(ClassDB::get_method("AStar2D", pa.first)->get_argument_type(pa.second), Variant::VECTOR2) << pa.first;
	}

	// The class's own list holds the bound methods and nothing else.
	for (const char *cls : { "AStar3D", "AStar2D" }) {
		EXPECT_EQ(bound_method_count(cls), (int)graph_methods_3d().size()) << cls;
	}
}

TEST_F(AStarBindTest, ConnectPointsHashIsStable) {
	MethodBind *mb = ClassDB::get_method("AStar2D", "connect_points");
	ASSERT_NE(mb, nullptr);
	EXPECT_EQ(mb->get_hash(), 3710494224u);
	EXPECT_EQ(ClassDB::get_method("AStar3D", "connect_points")->get_hash(), 3710494224u);
}

TEST_F(AStarBindTest, NeighborFilterProperty) {
	for (const char *cls : { "AStar3D", "AStar2D" }) {
		SCOPED_TRACE(cls);
		PropertyInfo info;
		ASSERT_TRUE(ClassDB::get_property_info(cls, "neighbor_filter_enabled", &info, true));
		EXPECT_EQ(info.type, Variant::BOOL);
		EXPECT_EQ(info.hint, PROPERTY_HINT_NONE);
		EXPECT_EQ(info.usage, (uint32_t)PROPERTY_USAGE_DEFAULT);
		EXPECT_EQ(str(ClassDB::get_property_setter(cls, "neighbor_filter_enabled")), "set_neighbor_filter_enabled");
		EXPECT_EQ(str(ClassDB::get_property_getter(cls, "neighbor_filter_enabled")), "is_neighbor_filter_enabled");

		Object *obj = ClassDB::instantiate(cls);
		ASSERT_NE(obj, nullptr);
		Ref<RefCounted> keep(Object::cast_to<RefCounted>(obj));
		bool valid = false;
		obj->set("neighbor_filter_enabled", true, &valid);
		EXPECT_TRUE(valid);
		EXPECT_EQ(call_object(obj, "is_neighbor_filter_enabled"), Variant(true));
		EXPECT_EQ(obj->get("neighbor_filter_enabled"), Variant(true));
	}
}

TEST_F(AStarBindTest, ScriptCallsUseDefaults3D) {
	Ref<AStar3D> a = instantiate<AStar3D>("AStar3D");
	call_object(a.ptr(), "add_point", { 1, Vector3(0, 0, 0) });
	call_object(a.ptr(), "add_point", { 2, Vector3(3, 4, 0), 2.5 });
	call_object(a.ptr(), "add_point", { 3, Vector3(3, 4, 5) });
	EXPECT_EQ(call_object(a.ptr(), "get_point_weight_scale", { 1 }), Variant(1.0));
	EXPECT_EQ(call_object(a.ptr(), "get_point_weight_scale", { 2 }), Variant(2.5));

	call_object(a.ptr(), "connect_points", { 1, 2 }); // Bidirectional by default.
	call_object(a.ptr(), "connect_points", { 2, 3, false });
	EXPECT_EQ(call_object(a.ptr(), "are_points_connected", { 2, 1, false }), Variant(true));
	EXPECT_EQ(call_object(a.ptr(), "are_points_connected", { 3, 2, false }), Variant(false));
	EXPECT_EQ(call_object(a.ptr(), "are_points_connected", { 3, 2 }), Variant(true));

	Variant ids = call_object(a.ptr(), "get_id_path", { 1, 3 });
	ASSERT_EQ(ids.get_type(), Variant::PACKED_INT64_ARRAY);
	PackedInt64Array id_path = ids;
	ASSERT_EQ(id_path.size(), 3);
	EXPECT_EQ(id_path[0], 1);
	EXPECT_EQ(id_path[1], 2);
	EXPECT_EQ(id_path[2], 3);
	EXPECT_EQ(PackedInt64Array(call_object(a.ptr(), "get_id_path", { 3, 1 })).size(), 0);

	Variant pts = call_object(a.ptr(), "get_point_path", { 1, 3 });
	ASSERT_EQ(pts.get_type(), Variant::PACKED_VECTOR3_ARRAY);
	PackedVector3Array pt_path = pts;
	ASSERT_EQ(pt_path.size(), 3);
	EXPECT_EQ(pt_path[2], Vector3(3, 4, 5));

	// A disabled goal: empty by default, partial on request.
	call_object(a.ptr(), "set_point_disabled", { 3 });
	EXPECT_EQ(call_object(a.ptr(), "is_point_disabled", { 3 }), Variant(true));
	EXPECT_EQ(PackedInt64Array(call_object(a.ptr(), "get_id_path", { 1, 3 })).size(), 0);
	EXPECT_EQ(PackedInt64Array(call_object(a.ptr(), "get_id_path", { 1, 3, true })).size(), 2);

	EXPECT_EQ(call_object(a.ptr(), "get_closest_point", { Vector3(3, 4, 4) }), Variant(2));
	EXPECT_EQ(call_object(a.ptr(), "get_closest_point", { Vector3(3, 4, 4), true }), Variant(3));
	EXPECT_EQ(call_object(a.ptr(), "get_point_capacity"), Variant(16));
	EXPECT_EQ(call_object(a.ptr(), "get_point_count"), Variant(3));
}

TEST_F(AStarBindTest, ScriptCallsUseDefaults2D) {
	Ref<AStar2D> a = instantiate<AStar2D>("AStar2D");
	call_object(a.ptr(), "add_point", { 0, Vector2(0, 0) });
	call_object(a.ptr(), "add_point", { 1, Vector2(2, 0) });
	call_object(a.ptr(), "add_point", { 2, Vector2(2, 2) });
	call_object(a.ptr(), "connect_points", { 0, 1 });
	call_object(a.ptr(), "connect_points", { 1, 2 });
	EXPECT_EQ(call_object(a.ptr(), "get_point_position", { 2 }), Variant(Vector2(2, 2)));
	EXPECT_EQ(call_object(a.ptr(), "get_closest_position_in_segment", { Vector2(3, 1) }), Variant(Vector2(2, 1)));

	Variant pts = call_object(a.ptr(), "get_point_path", { 2, 0 });
	ASSERT_EQ(pts.get_type(), Variant::PACKED_VECTOR2_ARRAY);
	PackedVector2Array path = pts;
	ASSERT_EQ(path.size(), 3);
	EXPECT_EQ(path[0], Vector2(2, 2));
	EXPECT_EQ(path[2], Vector2(0, 0));

	Variant ids = call_object(a.ptr(), "get_point_ids");
	ASSERT_EQ(ids.get_type(), Variant::PACKED_INT64_ARRAY);
	EXPECT_EQ(PackedInt64Array(ids).size(), 3);
	Variant conns = call_object(a.ptr(), "get_point_connections", { 1 });
	EXPECT_EQ(PackedInt64Array(conns).size(), 2);
}

TEST_F(AStarBindTest, TwoArgumentPathFormsRemainCallable) {
	struct Case {
		const char *cls;
		const char *method;
		Variant::Type ret;
	};
	const Case cases[] = {
		{ "AStar3D", "get_id_path", Variant::PACKED_INT64_ARRAY },
		{ "AStar3D", "get_point_path", Variant::PACKED_VECTOR3_ARRAY },
		{ "AStar2D", "get_id_path", Variant::PACKED_INT64_ARRAY },
		{ "AStar2D", "get_point_path", Variant::PACKED_VECTOR2_ARRAY },
		{ "AStarGrid2D", "get_id_path", Variant::ARRAY },
		{ "AStarGrid2D", "get_point_path", Variant::PACKED_VECTOR2_ARRAY },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(c.cls) + "." + c.method);
		const Vector<uint32_t> hashes = ClassDB::get_method_compatibility_hashes(c.cls, c.method);
		ASSERT_EQ(hashes.size(), 1);
		MethodBind *current = ClassDB::get_method(c.cls, c.method);
		ASSERT_NE(current, nullptr);
		EXPECT_NE(hashes[0], current->get_hash());
		bool deprecated = false;
		MethodBind *old = ClassDB::get_method_with_compatibility(c.cls, c.method, hashes[0], nullptr, &deprecated);
		ASSERT_NE(old, nullptr);
		EXPECT_TRUE(deprecated);
		EXPECT_EQ(old->get_argument_count(), 2);
		EXPECT_EQ(old->get_default_argument_count(), 0);
		EXPECT_EQ(str(old->get_argument_names()[0]), "from_id");
		EXPECT_EQ(str(old->get_argument_names()[1]), "to_id");
		EXPECT_EQ(old->get_return_info().type, c.ret);
	}

	// The old form runs the search without a partial path.
	Ref<AStar3D> a = instantiate<AStar3D>("AStar3D");
	a->add_point(0, Vector3());
	a->add_point(1, Vector3(1, 0, 0));
	a->add_point(2, Vector3(2, 0, 0));
	a->connect_points(0, 1);
	a->set_point_disabled(2);
	MethodBind *old = ClassDB::get_method_with_compatibility("AStar3D", "get_id_path", ClassDB::get_method_compatibility_hashes("AStar3D", "get_id_path")[0]);
	ASSERT_NE(old, nullptr);
	Variant from = 0;
	Variant to = 1;
	const Variant *args[] = { &from, &to };
	Callable::CallError err;
	Variant ret = old->call(a.ptr(), args, 2, err);
	ASSERT_EQ(err.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(PackedInt64Array(ret).size(), 2);
	to = 2;
	ret = old->call(a.ptr(), args, 2, err);
	EXPECT_EQ(PackedInt64Array(ret).size(), 0);
}

// ---- AStarGrid2D -----------------------------------------------------------

TEST_F(AStarBindTest, GridMethodsWithArgumentNamesAndDefaults) {
	const std::vector<MethodRow> rows = {
		{ "set_region", { "region" }, {}, Variant::NIL },
		{ "get_region", {}, {}, Variant::RECT2I },
		{ "set_size", { "size" }, {}, Variant::NIL },
		{ "get_size", {}, {}, Variant::VECTOR2I },
		{ "set_offset", { "offset" }, {}, Variant::NIL },
		{ "get_offset", {}, {}, Variant::VECTOR2 },
		{ "set_cell_size", { "cell_size" }, {}, Variant::NIL },
		{ "get_cell_size", {}, {}, Variant::VECTOR2 },
		{ "set_cell_shape", { "cell_shape" }, {}, Variant::NIL },
		{ "get_cell_shape", {}, {}, Variant::INT },
		{ "is_in_bounds", { "x", "y" }, {}, Variant::BOOL },
		{ "is_in_boundsv", { "id" }, {}, Variant::BOOL },
		{ "is_dirty", {}, {}, Variant::BOOL },
		{ "update", {}, {}, Variant::NIL },
		{ "set_jumping_enabled", { "enabled" }, {}, Variant::NIL },
		{ "is_jumping_enabled", {}, {}, Variant::BOOL },
		{ "set_diagonal_mode", { "mode" }, {}, Variant::NIL },
		{ "get_diagonal_mode", {}, {}, Variant::INT },
		{ "set_default_compute_heuristic", { "heuristic" }, {}, Variant::NIL },
		{ "get_default_compute_heuristic", {}, {}, Variant::INT },
		{ "set_default_estimate_heuristic", { "heuristic" }, {}, Variant::NIL },
		{ "get_default_estimate_heuristic", {}, {}, Variant::INT },
		{ "set_point_solid", { "id", "solid" }, { Variant(true) }, Variant::NIL },
		{ "is_point_solid", { "id" }, {}, Variant::BOOL },
		{ "set_point_weight_scale", { "id", "weight_scale" }, {}, Variant::NIL },
		{ "get_point_weight_scale", { "id" }, {}, Variant::FLOAT },
		{ "fill_solid_region", { "region", "solid" }, { Variant(true) }, Variant::NIL },
		{ "fill_weight_scale_region", { "region", "weight_scale" }, {}, Variant::NIL },
		{ "clear", {}, {}, Variant::NIL },
		{ "get_point_position", { "id" }, {}, Variant::VECTOR2 },
		{ "get_point_data_in_region", { "region" }, {}, Variant::ARRAY },
		{ "get_point_path", { "from_id", "to_id", "allow_partial_path" }, { Variant(false) }, Variant::PACKED_VECTOR2_ARRAY },
		{ "get_id_path", { "from_id", "to_id", "allow_partial_path" }, { Variant(false) }, Variant::ARRAY },
	};
	for (const MethodRow &row : rows) {
		check_method("AStarGrid2D", row);
	}
	EXPECT_EQ(bound_method_count("AStarGrid2D"), (int)rows.size());

	// The array results name their element types.
	PropertyInfo data_ret = ClassDB::get_method("AStarGrid2D", "get_point_data_in_region")->get_return_info();
	EXPECT_EQ(data_ret.hint, PROPERTY_HINT_ARRAY_TYPE);
	EXPECT_EQ(str(data_ret.hint_string), "Dictionary");
	PropertyInfo ids_ret = ClassDB::get_method("AStarGrid2D", "get_id_path")->get_return_info();
	EXPECT_EQ(ids_ret.hint, PROPERTY_HINT_ARRAY_TYPE);
	EXPECT_EQ(str(ids_ret.hint_string), "Vector2i");
}

TEST_F(AStarBindTest, GridPropertiesInOrderWithHints) {
	struct Row {
		const char *name;
		Variant::Type type;
		PropertyHint hint;
		const char *hint_string;
		const char *setter;
		const char *getter;
	};
	const Row rows[] = {
		{ "region", Variant::RECT2I, PROPERTY_HINT_NONE, "", "set_region", "get_region" },
		{ "size", Variant::VECTOR2I, PROPERTY_HINT_NONE, "", "set_size", "get_size" },
		{ "offset", Variant::VECTOR2, PROPERTY_HINT_NONE, "", "set_offset", "get_offset" },
		{ "cell_size", Variant::VECTOR2, PROPERTY_HINT_NONE, "", "set_cell_size", "get_cell_size" },
		{ "cell_shape", Variant::INT, PROPERTY_HINT_ENUM, "Square,IsometricRight,IsometricDown", "set_cell_shape", "get_cell_shape" },
		{ "jumping_enabled", Variant::BOOL, PROPERTY_HINT_NONE, "", "set_jumping_enabled", "is_jumping_enabled" },
		{ "default_compute_heuristic", Variant::INT, PROPERTY_HINT_ENUM, "Euclidean,Manhattan,Octile,Chebyshev", "set_default_compute_heuristic", "get_default_compute_heuristic" },
		{ "default_estimate_heuristic", Variant::INT, PROPERTY_HINT_ENUM, "Euclidean,Manhattan,Octile,Chebyshev", "set_default_estimate_heuristic", "get_default_estimate_heuristic" },
		{ "diagonal_mode", Variant::INT, PROPERTY_HINT_ENUM, "Always,Never,At Least One Walkable,Only If No Obstacles", "set_diagonal_mode", "get_diagonal_mode" },
	};
	List<PropertyInfo> props;
	ClassDB::get_property_list("AStarGrid2D", &props, true);
	ASSERT_EQ(props.size(), (int)(sizeof(rows) / sizeof(rows[0])));
	int i = 0;
	for (const PropertyInfo &pi : props) {
		const Row &r = rows[i++];
		SCOPED_TRACE(r.name);
		EXPECT_EQ(str(pi.name), r.name);
		EXPECT_EQ(pi.type, r.type);
		EXPECT_EQ(pi.hint, r.hint);
		EXPECT_EQ(str(pi.hint_string), r.hint_string);
		EXPECT_EQ(pi.usage, (uint32_t)PROPERTY_USAGE_DEFAULT);
		EXPECT_EQ(str(ClassDB::get_property_setter("AStarGrid2D", r.name)), r.setter);
		EXPECT_EQ(str(ClassDB::get_property_getter("AStarGrid2D", r.name)), r.getter);
	}

	// Writing through the properties reaches the grid.
	Ref<AStarGrid2D> g = instantiate<AStarGrid2D>("AStarGrid2D");
	g->set("region", Rect2i(1, 2, 3, 4));
	EXPECT_EQ(g->get_region(), Rect2i(1, 2, 3, 4));
	EXPECT_EQ(g->get("size"), Variant(Vector2i(3, 4)));
	g->set("diagonal_mode", 2);
	EXPECT_EQ(g->get_diagonal_mode(), AStarGrid2D::DIAGONAL_MODE_AT_LEAST_ONE_WALKABLE);
	EXPECT_EQ(g->get("diagonal_mode"), Variant(2));
	EXPECT_TRUE(g->is_dirty());
}

TEST_F(AStarBindTest, GridEnumConstants) {
	struct Row {
		const char *enum_name;
		std::vector<std::pair<const char *, int>> constants;
	};
	const Row rows[] = {
		{ "Heuristic", { { "HEURISTIC_EUCLIDEAN", 0 }, { "HEURISTIC_MANHATTAN", 1 }, { "HEURISTIC_OCTILE", 2 }, { "HEURISTIC_CHEBYSHEV", 3 }, { "HEURISTIC_MAX", 4 } } },
		{ "DiagonalMode", { { "DIAGONAL_MODE_ALWAYS", 0 }, { "DIAGONAL_MODE_NEVER", 1 }, { "DIAGONAL_MODE_AT_LEAST_ONE_WALKABLE", 2 }, { "DIAGONAL_MODE_ONLY_IF_NO_OBSTACLES", 3 }, { "DIAGONAL_MODE_MAX", 4 } } },
		{ "CellShape", { { "CELL_SHAPE_SQUARE", 0 }, { "CELL_SHAPE_ISOMETRIC_RIGHT", 1 }, { "CELL_SHAPE_ISOMETRIC_DOWN", 2 }, { "CELL_SHAPE_MAX", 3 } } },
	};
	List<StringName> enums;
	ClassDB::get_enum_list("AStarGrid2D", &enums, true);
	EXPECT_EQ(enums.size(), 3);
	for (const Row &r : rows) {
		SCOPED_TRACE(r.enum_name);
		EXPECT_TRUE(ClassDB::has_enum("AStarGrid2D", r.enum_name, true));
		List<StringName> names;
		ClassDB::get_enum_constants("AStarGrid2D", r.enum_name, &names, true);
		ASSERT_EQ(names.size(), (int)r.constants.size());
		int i = 0;
		for (const StringName &n : names) {
			EXPECT_EQ(str(n), r.constants[i].first);
			bool ok = false;
			EXPECT_EQ(ClassDB::get_integer_constant("AStarGrid2D", n, &ok), r.constants[i].second);
			EXPECT_TRUE(ok);
			EXPECT_EQ(str(ClassDB::get_integer_constant_enum("AStarGrid2D", n, true)), r.enum_name);
			i++;
		}
	}
}

// Enumeration arguments and results are integers named by the grid's own
// enumerations.
TEST_F(AStarBindTest, GridEnumTypedArgumentsAndResults) {
	struct Row {
		const char *method;
		int arg; // -1 for the result.
		const char *enum_name;
	};
	const Row rows[] = {
		{ "set_cell_shape", 0, "AStarGrid2D.CellShape" },
		{ "get_cell_shape", -1, "AStarGrid2D.CellShape" },
		{ "set_diagonal_mode", 0, "AStarGrid2D.DiagonalMode" },
		{ "get_diagonal_mode", -1, "AStarGrid2D.DiagonalMode" },
		{ "set_default_compute_heuristic", 0, "AStarGrid2D.Heuristic" },
		{ "get_default_compute_heuristic", -1, "AStarGrid2D.Heuristic" },
		{ "set_default_estimate_heuristic", 0, "AStarGrid2D.Heuristic" },
		{ "get_default_estimate_heuristic", -1, "AStarGrid2D.Heuristic" },
	};
	for (const Row &r : rows) {
		SCOPED_TRACE(r.method);
		MethodBind *mb = ClassDB::get_method("AStarGrid2D", r.method);
		ASSERT_NE(mb, nullptr);
		PropertyInfo info = r.arg < 0 ? mb->get_return_info() : mb->get_argument_info(r.arg);
		EXPECT_EQ(info.type, Variant::INT);
		EXPECT_EQ(str(info.class_name), r.enum_name);
		EXPECT_NE(info.usage & PROPERTY_USAGE_CLASS_IS_ENUM, 0u);
	}
}

TEST_F(AStarBindTest, GridEnumArgumentsAreCastIntegers) {
	Ref<AStarGrid2D> g = instantiate<AStarGrid2D>("AStarGrid2D");
	call_object(g.ptr(), "set_cell_shape", { 2 });
	EXPECT_EQ(call_object(g.ptr(), "get_cell_shape"), Variant(2));
	call_object(g.ptr(), "set_default_compute_heuristic", { 3 });
	EXPECT_EQ(g->get_default_compute_heuristic(), AStarGrid2D::HEURISTIC_CHEBYSHEV);

	// Values outside the enumeration are refused by the setters' own checks.
	ErrorCapture errors;
	call_object(g.ptr(), "set_diagonal_mode", { 7 });
	call_object(g.ptr(), "set_default_estimate_heuristic", { -1 });
	call_object(g.ptr(), "set_cell_shape", { 3 });
	EXPECT_EQ(errors.count(), 3u);
	EXPECT_EQ(g->get_diagonal_mode(), AStarGrid2D::DIAGONAL_MODE_ALWAYS);
	EXPECT_EQ(g->get_default_estimate_heuristic(), AStarGrid2D::HEURISTIC_EUCLIDEAN);
	EXPECT_EQ(g->get_cell_shape(), AStarGrid2D::CELL_SHAPE_ISOMETRIC_DOWN);
}

TEST_F(AStarBindTest, GridScriptResults) {
	Ref<AStarGrid2D> g = instantiate<AStarGrid2D>("AStarGrid2D");
	call_object(g.ptr(), "set_region", { Rect2i(0, 0, 3, 2) });
	call_object(g.ptr(), "update");
	call_object(g.ptr(), "set_point_solid", { Vector2i(1, 0) });
	call_object(g.ptr(), "set_point_weight_scale", { Vector2i(2, 1), 4.0 });

	Variant data = call_object(g.ptr(), "get_point_data_in_region", { Rect2i(1, 0, 5, 5) });
	ASSERT_EQ(data.get_type(), Variant::ARRAY);
	Array cells = data;
	EXPECT_EQ(cells.get_typed_builtin(), (uint32_t)Variant::DICTIONARY);
	ASSERT_EQ(cells.size(), 4);
	const Vector2i expected_ids[] = { Vector2i(1, 0), Vector2i(2, 0), Vector2i(1, 1), Vector2i(2, 1) };
	for (int i = 0; i < 4; i++) {
		Dictionary d = cells[i];
		Array keys = d.keys();
		ASSERT_EQ(keys.size(), 4);
		EXPECT_EQ(String(keys[0]), String("id"));
		EXPECT_EQ(String(keys[1]), String("position"));
		EXPECT_EQ(String(keys[2]), String("solid"));
		EXPECT_EQ(String(keys[3]), String("weight_scale"));
		EXPECT_EQ(d["id"], Variant(expected_ids[i]));
		EXPECT_EQ(d["position"], Variant((Vector2)expected_ids[i]));
	}
	EXPECT_EQ(Dictionary(cells[0])["solid"], Variant(true));
	EXPECT_EQ(Dictionary(cells[1])["solid"], Variant(false));
	EXPECT_EQ(Dictionary(cells[3])["weight_scale"], Variant(4.0));

	call_object(g.ptr(), "set_diagonal_mode", { (int)AStarGrid2D::DIAGONAL_MODE_NEVER });
	Variant ids = call_object(g.ptr(), "get_id_path", { Vector2i(0, 0), Vector2i(2, 0) });
	ASSERT_EQ(ids.get_type(), Variant::ARRAY);
	Array id_path = ids;
	EXPECT_EQ(id_path.get_typed_builtin(), (uint32_t)Variant::VECTOR2I);
	ASSERT_EQ(id_path.size(), 5);
	EXPECT_EQ(id_path[0], Variant(Vector2i(0, 0)));
	EXPECT_EQ(id_path[1], Variant(Vector2i(0, 1)));
	EXPECT_EQ(id_path[4], Variant(Vector2i(2, 0)));

	Variant pts = call_object(g.ptr(), "get_point_path", { Vector2i(0, 0), Vector2i(0, 1) });
	ASSERT_EQ(pts.get_type(), Variant::PACKED_VECTOR2_ARRAY);
	EXPECT_EQ(PackedVector2Array(pts).size(), 2);

	// Refusals reach scripts as empty results of the bound types.
	ErrorCapture errors;
	call_object(g.ptr(), "set_region", { Rect2i(0, 0, 4, 4) });
	Variant refused = call_object(g.ptr(), "get_id_path", { Vector2i(0, 0), Vector2i(1, 1) });
	EXPECT_EQ(refused.get_type(), Variant::ARRAY);
	EXPECT_EQ(Array(refused).size(), 0);
	Variant refused_data = call_object(g.ptr(), "get_point_data_in_region", { Rect2i(0, 0, 4, 4) });
	EXPECT_EQ(Array(refused_data).size(), 0);
	EXPECT_EQ(errors.count(), 2u);
}

} // namespace
