#include "core/math/a_star.h"
#include "core/math/a_star_grid_2d.h"

#include "core/object/class_db.h"
#include "core/object/object_vlextension.h"
#include "core/object/script_language.h"
#include "core/string/string_name.h"
#include "core/variant/array.h"
#include "core/variant/variant.h"
#include "tests/core/object/fake_script_instance.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// A script instance whose methods are C++ functions; every other name is
// reported as missing so that the object's own methods answer.
class LambdaScriptInstance : public StubScriptInstance {
public:
	using Method = std::function<Variant(const Variant **, int)>;

	HashMap<StringName, Method> methods;
	std::vector<std::string> *calls = nullptr;

	void get_method_list(List<MethodInfo> *p_list) const override {
		for (const KeyValue<StringName, Method> &E : methods) {
			p_list->push_back(MethodInfo(E.key));
		}
	}
	bool has_method(const StringName &p_method) const override { return methods.has(p_method); }
	Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override {
		const Method *m = methods.getptr(p_method);
		if (!m) {
			r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
			return Variant();
		}
		if (calls) {
			std::string entry = str(p_method);
			for (int i = 0; i < p_argcount; i++) {
				entry += " " + str(p_args[i]->stringify());
			}
			calls->push_back(entry);
		}
		r_error.error = Callable::CallError::CALL_OK;
		return (*m)(p_args, p_argcount);
	}
};

class AStarOverrideTest : public ::testing::Test {
protected:
	void SetUp() override {
		register_test_classes<AStar3D, AStar2D, AStarGrid2D>();
	}

	// Attaches a script instance to p_obj; the object owns and frees it.
	static LambdaScriptInstance *attach(Object *p_obj) {
		LambdaScriptInstance *si = memnew(LambdaScriptInstance);
		si->owner = p_obj;
		p_obj->set_script_instance(si);
		return si;
	}
};

std::vector<int64_t> ids(const Variant &p_path) {
	std::vector<int64_t> out;
	PackedInt64Array arr = p_path;
	for (int64_t id : arr) {
		out.push_back(id);
	}
	return out;
}

// Two equal routes from 0 to 3: through 1 (above) and through 2 (below).
template <typename T, typename V>
void diamond(T &p_graph, V p_above, V p_below, V p_end) {
	p_graph.add_point(0, V());
	p_graph.add_point(1, p_above);
	p_graph.add_point(2, p_below);
	p_graph.add_point(3, p_end);
	p_graph.connect_points(0, 1);
	p_graph.connect_points(0, 2);
	p_graph.connect_points(1, 3);
	p_graph.connect_points(2, 3);
}

// Step cost 100 into p_expensive, 1 otherwise.
LambdaScriptInstance::Method expensive_step(int64_t p_expensive) {
	return [p_expensive](const Variant **p_args, int p_argc) -> Variant {
		return (int64_t)*p_args[1] == p_expensive ? 100.0 : 1.0;
	};
}

TEST_F(AStarOverrideTest, OverridableMethodsAreDeclared) {
	struct Row {
		const char *cls;
		const char *name;
		std::vector<const char *> args;
		Variant::Type arg_type;
		Variant::Type ret;
	};
	const Row rows[] = {
		{ "AStar3D", "_filter_neighbor", { "from_id", "neighbor_id" }, Variant::INT, Variant::BOOL },
		{ "AStar3D", "_estimate_cost", { "from_id", "end_id" }, Variant::INT, Variant::FLOAT },
		{ "AStar3D", "_compute_cost", { "from_id", "to_id" }, Variant::INT, Variant::FLOAT },
		{ "AStar2D", "_filter_neighbor", { "from_id", "neighbor_id" }, Variant::INT, Variant::BOOL },
		{ "AStar2D", "_estimate_cost", { "from_id", "end_id" }, Variant::INT, Variant::FLOAT },
		{ "AStar2D", "_compute_cost", { "from_id", "to_id" }, Variant::INT, Variant::FLOAT },
		{ "AStarGrid2D", "_estimate_cost", { "from_id", "end_id" }, Variant::VECTOR2I, Variant::FLOAT },
		{ "AStarGrid2D", "_compute_cost", { "from_id", "to_id" }, Variant::VECTOR2I, Variant::FLOAT },
	};
	for (const char *cls : { "AStar3D", "AStar2D", "AStarGrid2D" }) {
		List<MethodInfo> list;
		ClassDB::get_virtual_methods(cls, &list, true);
		EXPECT_EQ(list.size(), std::string(cls) == "AStarGrid2D" ? 2 : 3) << cls;
	}
	for (const Row &r : rows) {
		SCOPED_TRACE(std::string(r.cls) + "." + r.name);
		List<MethodInfo> list;
		ClassDB::get_virtual_methods(r.cls, &list, true);
		const MethodInfo *found = nullptr;
		for (const MethodInfo &mi : list) {
			if (mi.name == r.name) {
				found = &mi;
			}
		}
		ASSERT_NE(found, nullptr);
		EXPECT_EQ(found->flags, (uint32_t)(METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST));
		EXPECT_EQ(found->return_value.type, r.ret);
		ASSERT_EQ(found->arguments.size(), (int)r.args.size());
		for (size_t i = 0; i < r.args.size(); i++) {
			EXPECT_EQ(str(found->arguments[i].name), r.args[i]);
			EXPECT_EQ(found->arguments[i].type, r.arg_type);
		}
	}
	// Declared in this order.
	List<MethodInfo> list;
	ClassDB::get_virtual_methods("AStar3D", &list, true);
	std::vector<std::string> order;
	for (const MethodInfo &mi : list) {
		order.push_back(str(mi.name));
	}
	EXPECT_EQ(order, (std::vector<std::string>{ "_filter_neighbor", "_estimate_cost", "_compute_cost" }));
}

TEST_F(AStarOverrideTest, ScriptComputeCostSteersTheSearch3D) {
	Ref<AStar3D> a;
	a.instantiate();
	diamond(*a.ptr(), Vector3(1, 1, 0), Vector3(1, -1, 0), Vector3(2, 0, 0));
	LambdaScriptInstance *si = attach(a.ptr());
	std::vector<std::string> calls;
	si->calls = &calls;

	si->methods["_compute_cost"] = expensive_step(1);
	EXPECT_EQ(ids(call_object(a.ptr(), "get_id_path", { 0, 3 })), (std::vector<int64_t>{ 0, 2, 3 }));
	EXPECT_FALSE(calls.empty());
	EXPECT_EQ(calls[0].rfind("_compute_cost", 0), 0u) << calls[0];

	si->methods["_compute_cost"] = expensive_step(2);
	EXPECT_EQ(ids(call_object(a.ptr(), "get_id_path", { 0, 3 })), (std::vector<int64_t>{ 0, 1, 3 }));

	// The overridden cost is what the native call answers too.
	EXPECT_FLOAT_EQ(a->_compute_cost(0, 2), 100.0f);
	EXPECT_FLOAT_EQ(a->_compute_cost(0, 1), 1.0f);
}

TEST_F(AStarOverrideTest, ScriptEstimateIsCalledWithBeginAndEnd) {
	Ref<AStar3D> a;
	a.instantiate();
	diamond(*a.ptr(), Vector3(1, 1, 0), Vector3(1, -1, 0), Vector3(2, 0, 0));
	LambdaScriptInstance *si = attach(a.ptr());
	std::vector<std::string> calls;
	si->calls = &calls;
	si->methods["_estimate_cost"] = [](const Variant **, int) -> Variant { return 0.25; };

	EXPECT_EQ(ids(call_object(a.ptr(), "get_id_path", { 0, 3 })).size(), 3u);
	// Begin's f score and remaining estimate take two calls; then one per new neighbour.
	ASSERT_GE(calls.size(), 2u);
	EXPECT_EQ(calls[0], "_estimate_cost 0 3");
	EXPECT_EQ(calls[1], "_estimate_cost 0 3");
	EXPECT_FLOAT_EQ(a->_estimate_cost(1, 3), 0.25f);
}

TEST_F(AStarOverrideTest, ScriptFilterVetoesOnlyWhenEnabled) {
	Ref<AStar3D> a;
	a.instantiate();
	diamond(*a.ptr(), Vector3(1, 1, 0), Vector3(1, -1, 0), Vector3(2, 0, 0));
	LambdaScriptInstance *si = attach(a.ptr());
	std::vector<std::string> calls;
	si->calls = &calls;
	// Refuse every step into 1 and into 2 in turn.
	int64_t refused = 1;
	si->methods["_filter_neighbor"] = [&refused](const Variant **p_args, int) -> Variant { return (int64_t)*p_args[1] == refused; };
	si->methods["_compute_cost"] = expensive_step(2); // Without the filter, 1 is cheaper.

	EXPECT_EQ(ids(call_object(a.ptr(), "get_id_path", { 0, 3 })), (std::vector<int64_t>{ 0, 1, 3 }));
	for (const std::string &c : calls) {
		EXPECT_NE(c.rfind("_filter_neighbor", 0), 0u) << "filter called while disabled";
	}

	call_object(a.ptr(), "set_neighbor_filter_enabled", { true });
	EXPECT_EQ(ids(call_object(a.ptr(), "get_id_path", { 0, 3 })), (std::vector<int64_t>{ 0, 2, 3 }));
	refused = 2;
	EXPECT_EQ(ids(call_object(a.ptr(), "get_id_path", { 0, 3 })), (std::vector<int64_t>{ 0, 1, 3 }));
	refused = 3;
	EXPECT_TRUE(ids(call_object(a.ptr(), "get_id_path", { 0, 3 })).empty());
}

TEST_F(AStarOverrideTest, ScriptWithoutTheMethodKeepsTheDefault) {
	Ref<AStar3D> a;
	a.instantiate();
	a->add_point(0, Vector3());
	a->add_point(1, Vector3(3, 4, 0));
	LambdaScriptInstance *si = attach(a.ptr());
	si->methods["unrelated"] = [](const Variant **, int) -> Variant { return 7; };
	EXPECT_FLOAT_EQ(a->_compute_cost(0, 1), 5.0f);
	EXPECT_FLOAT_EQ(a->_estimate_cost(1, 0), 5.0f);

	si->methods["_compute_cost"] = [](const Variant **, int) -> Variant { return 1.5; };
	EXPECT_FLOAT_EQ(a->_compute_cost(0, 1), 1.5f);
	EXPECT_FLOAT_EQ(a->_estimate_cost(1, 0), 5.0f);
}

TEST_F(AStarOverrideTest, AStar2DConsultsItsOwnOverrides) {
	Ref<AStar2D> a;
	a.instantiate();
	diamond(*a.ptr(), Vector2(1, 1), Vector2(1, -1), Vector2(2, 0));
	LambdaScriptInstance *si = attach(a.ptr());
	si->methods["_compute_cost"] = expensive_step(1);
	EXPECT_EQ(ids(call_object(a.ptr(), "get_id_path", { 0, 3 })), (std::vector<int64_t>{ 0, 2, 3 }));
	si->methods["_compute_cost"] = expensive_step(2);
	Variant pts = call_object(a.ptr(), "get_point_path", { 0, 3 });
	PackedVector2Array path = pts;
	ASSERT_EQ(path.size(), 3);
	EXPECT_EQ(path[1], Vector2(1, 1));

	si->methods["_filter_neighbor"] = [](const Variant **p_args, int) -> Variant { return (int64_t)*p_args[1] == 1; };
	a->set_neighbor_filter_enabled(true);
	EXPECT_EQ(ids(call_object(a.ptr(), "get_id_path", { 0, 3 })), (std::vector<int64_t>{ 0, 2, 3 }));

	si->methods["_estimate_cost"] = [](const Variant **, int) -> Variant { return 0.5; };
	EXPECT_FLOAT_EQ(a->_estimate_cost(0, 3), 0.5f);
}

TEST_F(AStarOverrideTest, GridScriptCostsTakeCellIds) {
	Ref<AStarGrid2D> g;
	g.instantiate();
	g->set_region(Rect2i(0, 0, 2, 2));
	g->set_diagonal_mode(AStarGrid2D::DIAGONAL_MODE_NEVER);
	g->update();
	LambdaScriptInstance *si = attach(g.ptr());
	std::vector<std::string> calls;
	si->calls = &calls;
	Vector2i expensive(1, 0);
	si->methods["_compute_cost"] = [&expensive](const Variant **p_args, int) -> Variant {
		EXPECT_EQ(p_args[0]->get_type(), Variant::VECTOR2I);
		EXPECT_EQ(p_args[1]->get_type(), Variant::VECTOR2I);
		return Vector2i(*p_args[1]) == expensive ? 50.0 : 1.0;
	};
	si->methods["_estimate_cost"] = [](const Variant **, int) -> Variant { return 0.0; };

	Array path = call_object(g.ptr(), "get_id_path", { Vector2i(0, 0), Vector2i(1, 1) });
	ASSERT_EQ(path.size(), 3);
	EXPECT_EQ(path[1], Variant(Vector2i(0, 1)));
	expensive = Vector2i(0, 1);
	path = call_object(g.ptr(), "get_id_path", { Vector2i(0, 0), Vector2i(1, 1) });
	ASSERT_EQ(path.size(), 3);
	EXPECT_EQ(path[1], Variant(Vector2i(1, 0)));
	ASSERT_FALSE(calls.empty());
	EXPECT_EQ(calls[0], "_estimate_cost (0, 0) (1, 1)");

	EXPECT_FLOAT_EQ(g->_compute_cost(Vector2i(0, 0), Vector2i(0, 1)), 50.0f);
	EXPECT_FLOAT_EQ(g->_estimate_cost(Vector2i(0, 0), Vector2i(1, 1)), 0.0f);

	// Without a script the selected heuristic answers.
	g->set_script_instance(nullptr);
	g->set_default_compute_heuristic(AStarGrid2D::HEURISTIC_MANHATTAN);
	EXPECT_FLOAT_EQ(g->_compute_cost(Vector2i(0, 0), Vector2i(1, 1)), 2.0f);
}

// A native extension class deriving from AStar3D that supplies _compute_cost.
int ext_cost_calls = 0;
int64_t ext_expensive = 1;

void ext_compute_cost(VLExtensionClassInstancePtr, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret) {
	ext_cost_calls++;
	const int64_t to = *reinterpret_cast<const int64_t *>(p_args[1]);
	*reinterpret_cast<double *>(r_ret) = to == ext_expensive ? 100.0 : 1.0;
}

VLExtensionClassCallVirtual ext_get_virtual(void *, VLExtensionConstStringNamePtr p_name, uint32_t p_hash) {
	const StringName &name = *reinterpret_cast<const StringName *>(p_name);
	if (name == StringName("_compute_cost")) {
		return ext_compute_cost;
	}
	return nullptr;
}

TEST_F(AStarOverrideTest, ExtensionComputeCostSteersTheSearch) {
	ObjectVLExtension ext;
	ext.class_name = "AStarTestExtGraph";
	ext.parent_class_name = "AStar3D";
	ext.is_abstract = true;
	ext.get_virtual = ext_get_virtual;
	ext.create_vltype();
	ClassDB::register_extension_class(&ext);

	{
		Ref<AStar3D> a;
		a.instantiate();
		ClassDB::set_object_extension_instance(a.ptr(), "AStarTestExtGraph", nullptr);
		diamond(*a.ptr(), Vector3(1, 1, 0), Vector3(1, -1, 0), Vector3(2, 0, 0));
		ext_cost_calls = 0;
		ext_expensive = 1;
		EXPECT_EQ(ids(call_object(a.ptr(), "get_id_path", { 0, 3 })), (std::vector<int64_t>{ 0, 2, 3 }));
		EXPECT_GT(ext_cost_calls, 0);
		ext_expensive = 2;
		EXPECT_EQ(ids(call_object(a.ptr(), "get_id_path", { 0, 3 })), (std::vector<int64_t>{ 0, 1, 3 }));
		// The extension has no estimate: the Euclidean one stays.
		EXPECT_FLOAT_EQ(a->_estimate_cost(0, 3), 2.0f);

		// A script instance wins over the extension.
		LambdaScriptInstance *si = attach(a.ptr());
		si->methods["_compute_cost"] = expensive_step(1);
		const int before = ext_cost_calls;
		EXPECT_EQ(ids(call_object(a.ptr(), "get_id_path", { 0, 3 })), (std::vector<int64_t>{ 0, 2, 3 }));
		EXPECT_EQ(ext_cost_calls, before);
	}
	ClassDB::unregister_extension_class("AStarTestExtGraph");
}

// A native subclass overrides the costs directly; searches started by name use them.
class TollGraph : public AStar3D {
	GDCLASS(TollGraph, AStar3D);

public:
	int64_t toll_point = 1;
	real_t _compute_cost(int64_t p_from_id, int64_t p_to_id) override {
		return p_to_id == toll_point ? 1000 : AStar3D::_compute_cost(p_from_id, p_to_id);
	}
};

TEST_F(AStarOverrideTest, NativeSubclassCostsApplyToScriptCalls) {
	ClassDB::register_class<TollGraph>();
	Object *obj = ClassDB::instantiate("TollGraph");
	ASSERT_NE(obj, nullptr);
	Ref<TollGraph> t(Object::cast_to<TollGraph>(obj));
	diamond(*t.ptr(), Vector3(1, 1, 0), Vector3(1, -1, 0), Vector3(2, 0, 0));
	EXPECT_EQ(ids(call_object(t.ptr(), "get_id_path", { 0, 3 })), (std::vector<int64_t>{ 0, 2, 3 }));
	t->toll_point = 2;
	EXPECT_EQ(ids(call_object(t.ptr(), "get_id_path", { 0, 3 })), (std::vector<int64_t>{ 0, 1, 3 }));
}

} // namespace
