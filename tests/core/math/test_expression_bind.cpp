#include "core/math/a_star.h"
#include "core/math/expression.h"

#include "core/object/class_db.h"
#include "core/object/method_bind.h"
#include "core/string/string_name.h"
#include "core/variant/array.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

class ExpressionBindTest : public ::testing::Test {
protected:
	void SetUp() override {
		register_test_classes<Expression, AStar3D>();
	}

	static Ref<Expression> make() {
		Object *obj = ClassDB::instantiate("Expression");
		EXPECT_NE(obj, nullptr);
		return Ref<Expression>(Object::cast_to<Expression>(obj));
	}
};

TEST_F(ExpressionBindTest, FourMethodsWithTheirSignatures) {
	struct Row {
		const char *name;
		std::vector<const char *> args;
		std::vector<Variant::Type> types;
		std::vector<Variant> defaults;
		Variant::Type ret;
		bool is_const;
	};
	const Row rows[] = {
		{ "parse", { "expression", "input_names" }, { Variant::STRING, Variant::PACKED_STRING_ARRAY }, { Variant(PackedStringArray()) }, Variant::INT, false },
		{ "execute", { "inputs", "base_instance", "show_error", "const_calls_only" }, { Variant::ARRAY, Variant::OBJECT, Variant::BOOL, Variant::BOOL }, { Variant(Array()), Variant(), Variant(true), Variant(false) }, Variant::NIL, false },
		{ "has_execute_failed", {}, {}, {}, Variant::BOOL, true },
		{ "get_error_text", {}, {}, {}, Variant::STRING, true },
	};
	for (const Row &r : rows) {
		SCOPED_TRACE(r.name);
		MethodBind *mb = ClassDB::get_method("Expression", r.name);
		ASSERT_NE(mb, nullptr);
		ASSERT_EQ(mb->get_argument_count(), (int)r.args.size());
		for (size_t i = 0; i < r.args.size(); i++) {
			EXPECT_EQ(str(mb->get_argument_names()[i]), r.args[i]);
			EXPECT_EQ(mb->get_argument_type((int)i), r.types[i]);
		}
		const Vector<Variant> &defs = mb->get_default_arguments();
		ASSERT_EQ(defs.size(), (int)r.defaults.size());
		for (size_t i = 0; i < r.defaults.size(); i++) {
			EXPECT_EQ(defs[i].get_type(), r.defaults[i].get_type()) << "default " << i;
			EXPECT_EQ(defs[i], r.defaults[i]) << "default " << i;
		}
		EXPECT_EQ(mb->get_return_info().type, r.ret);
		EXPECT_EQ(mb->is_const(), r.is_const);
	}
	// execute answers any value.
	EXPECT_NE(ClassDB::get_method("Expression", "execute")->get_return_info().usage & PROPERTY_USAGE_NIL_IS_VARIANT, 0u);

	// No properties, signals or constants.
	List<PropertyInfo> props;
	ClassDB::get_property_list("Expression", &props, true);
	EXPECT_EQ(props.size(), 0);
	List<MethodInfo> signals;
	ClassDB::get_signal_list("Expression", &signals, true);
	EXPECT_EQ(signals.size(), 0);
	List<String> constants;
	ClassDB::get_integer_constant_list("Expression", &constants, true);
	EXPECT_EQ(constants.size(), 0);
	List<MethodInfo> methods;
	ClassDB::get_method_list("Expression", &methods, true);
	EXPECT_EQ(methods.size(), 4);
}

TEST_F(ExpressionBindTest, ScriptUsesParseAndExecute) {
	Ref<Expression> e = make();
	PackedStringArray names;
	names.push_back("a");
	names.push_back("b");
	EXPECT_EQ(call_object(e.ptr(), "parse", { String("a + b * 2"), names }), Variant((int)OK));
	Array inputs;
	inputs.push_back(1);
	inputs.push_back(4);
	EXPECT_EQ(call_object(e.ptr(), "execute", { inputs }), Variant(9));
	EXPECT_EQ(call_object(e.ptr(), "has_execute_failed"), Variant(false));

	// Defaults: no input names, no inputs, no base.
	EXPECT_EQ(call_object(e.ptr(), "parse", { String("2 + 3") }), Variant((int)OK));
	EXPECT_EQ(call_object(e.ptr(), "execute"), Variant(5));
}

TEST_F(ExpressionBindTest, ScriptSeesFailures) {
	Ref<Expression> e = make();
	ErrorCapture errors;
	EXPECT_EQ(call_object(e.ptr(), "parse", { String("1 +") }), Variant((int)ERR_INVALID_PARAMETER));
	EXPECT_FALSE(str(String(call_object(e.ptr(), "get_error_text"))).empty());

	EXPECT_EQ(call_object(e.ptr(), "parse", { String("$3") }), Variant((int)OK));
	errors.clear();
	Variant r = call_object(e.ptr(), "execute", { Array(), Variant(), false });
	EXPECT_EQ(r.get_type(), Variant::NIL);
	EXPECT_TRUE(errors.empty());
	EXPECT_EQ(call_object(e.ptr(), "has_execute_failed"), Variant(true));
	EXPECT_EQ(call_object(e.ptr(), "get_error_text"), Variant(String("Invalid input 3 (not passed) in expression")));

	// With the default show_error the failure is logged.
	call_object(e.ptr(), "execute");
	EXPECT_EQ(errors.count(), 1u);
}

TEST_F(ExpressionBindTest, BaseInstanceIsAnyRegisteredObject) {
	Ref<AStar3D> graph;
	graph.instantiate();
	graph->add_point(4, Vector3());
	graph->add_point(9, Vector3(1, 0, 0));

	Ref<Expression> e = make();
	ASSERT_EQ(call_object(e.ptr(), "parse", { String("get_point_count() * 10 + int(has_point(9))") }), Variant((int)OK));
	EXPECT_EQ(call_object(e.ptr(), "execute", { Array(), Variant(graph.ptr()) }), Variant(21));
	EXPECT_EQ(call_object(e.ptr(), "has_execute_failed"), Variant(false));

	// Only const methods with const_calls_only: has_point is const, add_point is not.
	ASSERT_EQ(call_object(e.ptr(), "parse", { String("has_point(4)") }), Variant((int)OK));
	EXPECT_EQ(call_object(e.ptr(), "execute", { Array(), Variant(graph.ptr()), true, true }), Variant(true));
	ASSERT_EQ(call_object(e.ptr(), "parse", { String("add_point(5, Vector3())") }), Variant((int)OK));
	call_object(e.ptr(), "execute", { Array(), Variant(graph.ptr()), false, true });
	EXPECT_EQ(call_object(e.ptr(), "has_execute_failed"), Variant(true));
	EXPECT_FALSE(graph->has_point(5));
}

} // namespace
