#include "modules/vlscript/vlscript_byte_codegen.h"
#include "modules/vlscript/vlscript_function.h"

#include "core/object/class_db.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "tests/core/error_capture.h"
#include "tests/modules/vlscript/vlscript_vm_test_utils.h"

#include <gtest/gtest.h>

namespace {

using Address = VLScriptCodeGenerator::Address;
using VF = VLScriptFunction;

VLScriptDataType native(const char *p_class) {
	VLScriptDataType type;
	type.kind = VLScriptDataType::NATIVE;
	type.builtin_type = Variant::OBJECT;
	type.native_type = p_class;
	return type;
}

struct Gen {
	VLScriptByteCodeGenerator gen;
	VLScriptFunction *function = nullptr;

	explicit Gen(const VLScriptDataType &p_return = VLScriptDataType()) {
		gen.write_start(nullptr, "f", false, Variant(), p_return);
	}
	Address temp(const VLScriptDataType &p_type = VLScriptDataType()) {
		return Address(Address::TEMPORARY, gen.add_temporary(p_type), p_type);
	}
	Address constant(const Variant &p_value, bool p_typed = true) {
		return Address(Address::CONSTANT, gen.add_or_get_constant(p_value), p_typed ? typed(p_value.get_type()) : VLScriptDataType());
	}
	const Vector<int> &words() const { return gen.get_code_words(); }
	VLScriptFunction *finish() {
		function = gen.write_end();
		return function;
	}
	~Gen() {
		if (function) {
			memdelete(function);
		}
	}
};

// Runtime type descriptor.

TEST(VLScriptDataType, UntypedAcceptsEverything) {
	VLScriptDataType any;
	EXPECT_FALSE(any.has_type());
	EXPECT_TRUE(any.can_contain_object());
	EXPECT_TRUE(any.is_type(Variant()));
	Object *gone = memnew(Object);
	Variant freed = gone;
	memdelete(gone);
	EXPECT_TRUE(any.is_type(freed));
}

TEST(VLScriptDataType, BuiltinAndContainerChecks) {
	EXPECT_FALSE(typed(Variant::INT).is_type(1.5));
	EXPECT_EQ(typed(Variant::INT).is_type(1.5, true), Variant::can_convert_strict(Variant::FLOAT, Variant::INT));

	Array untyped;
	Array ints;
	ints.set_typed(Variant::INT, StringName(), Variant());
	Array strings;
	strings.set_typed(Variant::STRING, StringName(), Variant());
	EXPECT_FALSE(typed_array(Variant::INT).is_type(untyped));
	EXPECT_FALSE(typed_array(Variant::INT).is_type(strings));
	EXPECT_TRUE(typed_array(Variant::INT).is_type(ints));
	EXPECT_TRUE(typed(Variant::ARRAY).is_type(untyped));
	EXPECT_TRUE(typed(Variant::ARRAY).is_type(strings));

	VLScriptDataType string_keys = typed(Variant::DICTIONARY);
	string_keys.set_container_element_type(0, typed(Variant::STRING));
	Dictionary keyed;
	keyed.set_typed(Variant::STRING, StringName(), Variant(), Variant::NIL, StringName(), Variant());
	EXPECT_TRUE(string_keys.is_type(keyed));
	EXPECT_FALSE(string_keys.is_type(Dictionary()));

	EXPECT_FALSE(typed(Variant::INT).can_contain_object());
	EXPECT_FALSE(typed_array(Variant::INT).can_contain_object());
	VLScriptDataType objects = typed(Variant::DICTIONARY);
	objects.set_container_element_type(0, typed(Variant::STRING));
	objects.set_container_element_type(1, typed(Variant::OBJECT));
	EXPECT_TRUE(objects.can_contain_object());
}

TEST(VLScriptDataType, NativeTypesAndElementAccess) {
	VLScriptDataType ref_type = native("RefCounted");
	Ref<RefCounted> ref;
	ref.instantiate();
	EXPECT_TRUE(ref_type.is_type(Variant()));
	EXPECT_TRUE(ref_type.is_type(ref));
	EXPECT_FALSE(ref_type.is_type(3));
	Object *gone = memnew(Object);
	Variant freed = gone;
	memdelete(gone);
	EXPECT_FALSE(ref_type.is_type(freed));
	Object *plain = memnew(Object);
	EXPECT_FALSE(ref_type.is_type(plain));
	memdelete(plain);

	VLScriptDataType dict = typed(Variant::DICTIONARY);
	dict.set_container_element_type(1, typed(Variant::INT));
	ASSERT_EQ(dict.container_element_types.size(), 2);
	EXPECT_FALSE(dict.container_element_types[0].has_type());
	EXPECT_TRUE(dict.container_element_types[1] == typed(Variant::INT));

	ErrorCapture capture;
	QuietErrors quiet;
	EXPECT_FALSE(dict.get_container_element_type(2).has_type());
	EXPECT_EQ(capture.count(), 1u);
	EXPECT_FALSE(dict.get_container_element_type_or_variant(2).has_type());
	EXPECT_EQ(capture.count(), 1u);
	dict.set_container_element_type(-1, typed(Variant::INT));
	EXPECT_TRUE(capture.has_report("Condition \"p_index < 0\" is true."));
	EXPECT_EQ(dict.container_element_types.size(), 2);
}

// Slots and tables.

TEST(VLScriptByteCodeGenerator, LocalsReuseSlotsAndTrackDirtiness) {
	Gen g;
	EXPECT_EQ(g.gen.add_parameter("a", false, VLScriptDataType()), 3u);
	EXPECT_EQ(g.gen.add_parameter("b", false, VLScriptDataType()), 4u);
	g.gen.start_block();
	EXPECT_EQ(g.gen.add_local("c", VLScriptDataType()), 5u);
	g.gen.end_block();
	g.gen.start_block();
	Address d(Address::LOCAL_VARIABLE, g.gen.add_local("d", VLScriptDataType()));
	EXPECT_EQ(d.address, 5u);
	EXPECT_TRUE(g.gen.is_local_dirty(d));
	g.gen.clear_address(d);
	EXPECT_FALSE(g.gen.is_local_dirty(d));
	g.gen.end_block();
	VLScriptFunction *f = g.finish();
	EXPECT_EQ(f->get_max_stack_size(), 6);
	EXPECT_EQ(f->get_argument_count(), 2);
}

TEST(VLScriptByteCodeGenerator, TemporariesArePooledByType) {
	Gen g;
	EXPECT_EQ(g.gen.add_temporary(typed(Variant::INT)), 0u);
	EXPECT_EQ(g.gen.add_temporary(typed(Variant::INT)), 1u);
	g.gen.pop_temporary();
	g.gen.pop_temporary();
	EXPECT_EQ(g.gen.add_temporary(typed(Variant::INT)), 1u);
	// Typed arrays and untyped values share the untyped pool.
	uint32_t array_temp = g.gen.add_temporary(typed_array(Variant::INT));
	g.gen.pop_temporary();
	EXPECT_EQ(g.gen.add_temporary(VLScriptDataType()), array_temp);
	g.gen.pop_temporary();
	g.gen.pop_temporary();

	ErrorCapture capture;
	QuietErrors quiet;
	g.gen.pop_temporary();
	EXPECT_TRUE(capture.has_report("Condition \"used_temporaries.is_empty()\" is true."));
}

TEST(VLScriptByteCodeGenerator, ConstantsAreSharedByValueAndType) {
	Gen g;
	EXPECT_EQ(g.gen.add_or_get_constant(String("x")), g.gen.add_or_get_constant(String("x")));
	EXPECT_NE(g.gen.add_or_get_constant(1), g.gen.add_or_get_constant(1.0));
	VLScriptFunction *f = g.finish();
	EXPECT_EQ(f->get_constant_count(), 3);
	ErrorCapture capture;
	QuietErrors quiet;
	EXPECT_EQ(f->get_constant(-1), Variant("<errconst>"));
	EXPECT_EQ(f->get_global_name(99), StringName("<errgname>"));
}

TEST(VLScriptByteCodeGenerator, StackSizeCountsLocalsAndTemporaries) {
	Gen empty;
	VLScriptFunction *e = empty.finish();
	EXPECT_EQ(e->get_code_size(), 1);
	EXPECT_EQ(e->get_code()[0], int(VF::OPCODE_END));
	EXPECT_EQ(e->get_max_stack_size(), 3);

	Gen g;
	g.gen.add_parameter("a", false, VLScriptDataType());
	g.gen.add_parameter("b", false, VLScriptDataType());
	g.gen.start_block();
	g.gen.add_local("x", VLScriptDataType());
	g.gen.add_local("y", VLScriptDataType());
	g.gen.add_local("z", VLScriptDataType());
	g.gen.end_block();
	for (int i = 0; i < 4; i++) {
		g.gen.add_temporary(typed(Variant::INT));
	}
	for (int i = 0; i < 4; i++) {
		g.gen.pop_temporary();
	}
	EXPECT_EQ(g.finish()->get_max_stack_size(), 12);
}

TEST(VLScriptByteCodeGenerator, DefaultArgumentTable) {
	Gen g;
	g.gen.add_parameter("a", false, VLScriptDataType());
	Address b(Address::FUNCTION_PARAMETER, g.gen.add_parameter("b", true, VLScriptDataType()));
	Address c(Address::FUNCTION_PARAMETER, g.gen.add_parameter("c", true, VLScriptDataType()));
	g.gen.start_parameters();
	EXPECT_EQ(g.words()[0], int(VF::OPCODE_JUMP_TO_DEFAULT_ARGUMENT));
	g.gen.write_assign_default_parameter(b, g.constant(1), false);
	int c_start = g.words().size();
	g.gen.write_assign_default_parameter(c, g.constant(2), false);
	int end = g.words().size();
	g.gen.end_parameters();
	VLScriptFunction *f = g.finish();
	EXPECT_EQ(f->get_argument_count(), 3);
	EXPECT_EQ(f->get_default_argument_count(), 2);
	// Run with one argument omitted: only c is initialised.
	Variant one = 1, two = 2;
	const Variant *args[] = { &one, &two };
	Callable::CallError err;
	f->call(nullptr, args, 2, err);
	EXPECT_EQ(err.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(c_start, 4);
	EXPECT_EQ(end, 7);
}

// Instruction forms.

TEST(VLScriptByteCodeGenerator, CallAndLiteralLayouts) {
	Gen g;
	Address base = g.temp();
	Address dst = g.temp();
	g.gen.write_call(dst, base, "m", { g.constant(1), g.constant(2), g.constant(3) });
	ASSERT_EQ(g.words().size(), 9);
	EXPECT_EQ(g.words()[0], int(VF::OPCODE_CALL_RETURN));
	EXPECT_EQ(g.words()[1], 5);
	EXPECT_EQ(g.words()[7], 3);

	int start = g.words().size();
	g.gen.write_construct_dictionary(dst, { g.constant(1), g.constant(2), g.constant(3), g.constant(4) });
	EXPECT_EQ(g.words().size() - start, 8);
	EXPECT_EQ(g.words()[start + 1], 5);
	EXPECT_EQ(g.words()[start + 7], 2);

	start = g.words().size();
	g.gen.write_unary_operator(dst, Variant::OP_NEGATE, base);
	EXPECT_EQ(g.words()[start], int(VF::OPCODE_OPERATOR));
	EXPECT_EQ(g.words()[start + 2], int(VF::STACK_SLOT_NIL));

	// A discarded result still gets a destination operand.
	start = g.words().size();
	g.gen.write_call(Address(), base, "m", {});
	EXPECT_EQ(g.words()[start], int(VF::OPCODE_CALL));
	EXPECT_EQ(g.words()[start + 1], 2);
	g.gen.pop_temporary();
	g.gen.pop_temporary();
}

TEST(VLScriptByteCodeGenerator, DivisionAndModuloStayGeneric) {
	struct Case {
		Variant::Type left, right;
		Variant::Operator op;
		VF::Opcode expected;
	};
	const Case cases[] = {
		{ Variant::INT, Variant::INT, Variant::OP_DIVIDE, VF::OPCODE_OPERATOR },
		{ Variant::FLOAT, Variant::INT, Variant::OP_DIVIDE, VF::OPCODE_OPERATOR_VALIDATED },
		{ Variant::INT, Variant::FLOAT, Variant::OP_DIVIDE, VF::OPCODE_OPERATOR_VALIDATED },
		{ Variant::INT, Variant::INT, Variant::OP_MODULE, VF::OPCODE_OPERATOR },
		{ Variant::VECTOR2I, Variant::INT, Variant::OP_DIVIDE, VF::OPCODE_OPERATOR },
		{ Variant::VECTOR2I, Variant::FLOAT, Variant::OP_DIVIDE, VF::OPCODE_OPERATOR_VALIDATED },
		{ Variant::VECTOR2I, Variant::VECTOR2I, Variant::OP_DIVIDE, VF::OPCODE_OPERATOR },
		{ Variant::INT, Variant::INT, Variant::OP_ADD, VF::OPCODE_OPERATOR_VALIDATED },
	};
	for (const Case &c : cases) {
		if (c.expected == VF::OPCODE_OPERATOR_VALIDATED) {
			ASSERT_NE(Variant::get_validated_operator_evaluator(c.op, c.left, c.right), nullptr);
		}
		Gen g;
		Address l = g.temp(typed(c.left));
		Address r = g.temp(typed(c.right));
		Address d(Address::LOCAL_VARIABLE, g.gen.add_local("d", VLScriptDataType()));
		g.gen.write_binary_operator(d, c.op, l, r);
		EXPECT_EQ(g.words()[0], int(c.expected)) << Variant::get_type_name(c.left).utf8().get_data() << " " << Variant::get_type_name(c.right).utf8().get_data();
		g.gen.pop_temporary();
		g.gen.pop_temporary();
	}
}

TEST(VLScriptByteCodeGenerator, PooledTemporariesAreAdjustedBeforeValidatedResults) {
	Gen g;
	Address l = g.temp(typed(Variant::INT));
	Address r = g.temp(typed(Variant::INT));
	Address dst = g.temp(typed(Variant::FLOAT));
	g.gen.write_binary_operator(dst, Variant::OP_ADD, l, r);
	EXPECT_EQ(g.words()[0], int(VF::OPCODE_TYPE_ADJUST_INT));
	EXPECT_EQ(g.words()[2], int(VF::OPCODE_OPERATOR_VALIDATED));
	int start = g.words().size();
	g.gen.write_type_adjust(dst, Variant::VECTOR4);
	EXPECT_EQ(g.words()[start], 127);
	g.gen.write_type_adjust(dst, Variant::VECTOR4I);
	EXPECT_EQ(g.words()[start + 2], 128);
	g.gen.pop_temporary();
	g.gen.pop_temporary();
	g.gen.pop_temporary();
}

TEST(VLScriptByteCodeGenerator, ConstructAndBuiltinCallsChooseValidatedForms) {
	Gen g;
	Address dst = g.temp();
	g.gen.write_construct(dst, Variant::VECTOR2, { g.constant(1.0), g.constant(2.0) });
	EXPECT_EQ(g.words()[0], int(VF::OPCODE_CONSTRUCT_VALIDATED));
	int start = g.words().size();
	g.gen.write_construct(dst, Variant::VECTOR2, { g.constant(1.0, false), g.constant(2.0, false) });
	EXPECT_EQ(g.words()[start], int(VF::OPCODE_CONSTRUCT));
	EXPECT_EQ(g.words()[start + 5], 2);
	EXPECT_EQ(g.words()[start + 6], int(Variant::VECTOR2));

	// A call that relies on a default argument is a call by name.
	Address text = g.temp(typed(Variant::STRING));
	start = g.words().size();
	g.gen.write_call_builtin_type(dst, text, Variant::STRING, "substr", { g.constant(1) });
	EXPECT_EQ(g.words()[start], int(VF::OPCODE_CALL_RETURN));
	g.gen.pop_temporary();
	g.gen.pop_temporary();
}

TEST(VLScriptByteCodeGenerator, ForLoopOpcodesFollowTheContainerType) {
	struct Case {
		VLScriptDataType type;
		bool range;
		int begin, step;
	};
	VLScriptDataType script_type;
	script_type.kind = VLScriptDataType::VLSCRIPT;
	const Case cases[] = {
		{ VLScriptDataType(), false, 70, 92 },
		{ typed_array(Variant::INT), false, 79, 101 },
		{ script_type, false, 90, 112 },
		{ typed(Variant::INT), true, 91, 113 },
	};
	for (const Case &c : cases) {
		Gen g;
		g.gen.start_block();
		g.gen.start_for(VLScriptDataType(), c.type, c.range);
		if (c.range) {
			g.gen.write_for_range_assignment(g.constant(0), g.constant(3), g.constant(1));
		} else {
			g.gen.write_for_list_assignment(Address());
		}
		Address x(Address::LOCAL_VARIABLE, g.gen.add_local("x", VLScriptDataType()));
		int begin_at = g.words().size();
		g.gen.write_for(x, false, c.range);
		EXPECT_EQ(g.words()[begin_at], c.begin);
		int step_at = begin_at + (c.range ? 7 : 5) + 2;
		EXPECT_EQ(g.words()[step_at], c.step);
		// The jump after the begin lands right after the step.
		EXPECT_EQ(g.words()[step_at - 1], step_at + (c.range ? 6 : 5));
		g.gen.write_endfor(c.range);
		g.gen.end_block();
	}
}

TEST(VLScriptByteCodeGenerator, TypedReturnForms) {
	struct Case {
		VLScriptDataType value_type;
		VF::Opcode expected;
	};
	const Case cases[] = {
		{ VLScriptDataType(), VF::OPCODE_RETURN_TYPED_BUILTIN },
		{ typed(Variant::INT), VF::OPCODE_RETURN },
		{ typed(Variant::FLOAT), VF::OPCODE_RETURN_TYPED_BUILTIN },
	};
	for (const Case &c : cases) {
		Gen g(typed(Variant::INT));
		Address value = g.temp(c.value_type);
		g.gen.write_return(value);
		EXPECT_EQ(g.words()[0], int(c.expected));
		g.gen.pop_temporary();
	}
}

TEST(VLScriptByteCodeGenerator, ControlFlowLayouts) {
	Gen g;
	Address cond = g.temp();
	g.gen.write_if(cond);
	g.gen.write_assign_true(cond);
	g.gen.write_else();
	g.gen.write_assign_false(cond);
	g.gen.write_endif();
	const Vector<int> &w = g.words();
	EXPECT_EQ(w[0], int(VF::OPCODE_JUMP_IF_NOT));
	// The false branch starts after the true branch's jump.
	EXPECT_EQ(w[2], 7);
	EXPECT_EQ(w[5], int(VF::OPCODE_JUMP));
	EXPECT_EQ(w[6], 9);
	g.gen.pop_temporary();

	ErrorCapture capture;
	QuietErrors quiet;
	int start = g.words().size();
	g.gen.write_type_test(cond, cond, VLScriptDataType());
	EXPECT_TRUE(capture.has_report("Compiler bug: unresolved type in type test."));
	EXPECT_EQ(g.words()[start], int(VF::OPCODE_ASSIGN_FALSE));
}

TEST(VLScriptByteCodeGenerator, UnfinishedFunctionIsDroppedWithTheGenerator) {
	int before = 0;
	{
		MutexLock lock(VLScriptFunction::get_function_list_mutex());
		for (SelfList<VLScriptFunction> *e = VLScriptFunction::get_function_list().first(); e; e = e->next()) {
			before++;
		}
	}
	{
		VLScriptByteCodeGenerator gen;
		gen.write_start(nullptr, "abandoned", false, Variant(), VLScriptDataType());
	}
	int after = 0;
	{
		MutexLock lock(VLScriptFunction::get_function_list_mutex());
		for (SelfList<VLScriptFunction> *e = VLScriptFunction::get_function_list().first(); e; e = e->next()) {
			after++;
		}
	}
	EXPECT_EQ(before, after);
}

} // namespace
