#include "modules/vlscript/vlscript_byte_codegen.h"
#include "modules/vlscript/vlscript_function.h"

#include "core/variant/array.h"
#include "tests/core/error_capture.h"
#include "tests/modules/vlscript/vlscript_vm_test_utils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Address = VLScriptCodeGenerator::Address;
using VF = VLScriptFunction;

std::string u8s(const String &p_text) {
	return std::string(p_text.utf8().get_data());
}

// A language that tracks lines and locals and profiles calls.
class TrackingHost : public VLScriptRuntimeHost {
public:
	bool is_tracking_call_stack() const override { return true; }
	bool is_tracking_locals() const override { return true; }
	bool is_profiling() const override { return true; }

	TrackingHost() { singleton = this; }
	~TrackingHost() override { singleton = nullptr; }
};

TEST(VLScriptVMDebug, StackMemberStateFollowsBlocks) {
	TrackingHost host;
	VLScriptByteCodeGenerator gen;
	gen.write_start(nullptr, "locals", false, Variant(), VLScriptDataType());
	gen.start_parameters();
	gen.end_parameters();
	gen.start_block();
	gen.write_newline(2);
	int a = gen.add_local("a", VLScriptDataType());
	gen.write_newline(3);
	int b = gen.add_local("b", VLScriptDataType());
	gen.write_newline(4);
	gen.start_block();
	int inner_a = gen.add_local("a", VLScriptDataType());
	gen.write_newline(5);
	gen.end_block();
	gen.write_newline(6);
	gen.end_block();
	VLScriptFunction *f = gen.write_end();
	// Line markers are written while the call stack is tracked.
	EXPECT_EQ(f->get_code()[0], int(VF::OPCODE_LINE));

	auto state_at = [&](int p_line) {
		List<Pair<StringName, int>> vars;
		f->debug_get_stack_member_state(p_line, &vars);
		std::string out;
		for (const Pair<StringName, int> &v : vars) {
			out += u8s(v.first) + "=" + std::to_string(v.second) + " ";
		}
		return out;
	};
	EXPECT_EQ(state_at(3), "a=" + std::to_string(a) + " ");
	EXPECT_EQ(state_at(5), "a=" + std::to_string(inner_a) + " b=" + std::to_string(b) + " ");
	EXPECT_EQ(state_at(6), "a=" + std::to_string(a) + " b=" + std::to_string(b) + " ");

	Callable::CallError err;
	f->call(nullptr, nullptr, 0, err);
	f->call(nullptr, nullptr, 0, err);
	EXPECT_EQ(f->profile.call_count.load(), 2u);
	EXPECT_EQ(f->profile.frame_call_count.load(), 2u);
	f->profile_frame_rotate();
	EXPECT_EQ(f->profile.last_frame_call_count, 2u);
	EXPECT_EQ(f->profile.frame_call_count.load(), 0u);
	memdelete(f);
}

TEST(VLScriptVMDebug, NoLineMarkersWithoutTracking) {
	VLScriptByteCodeGenerator gen;
	gen.write_start(nullptr, "plain", false, Variant(), VLScriptDataType());
	gen.write_newline(7);
	VLScriptFunction *f = gen.write_end();
	EXPECT_EQ(f->get_code_size(), 1);
	List<Pair<StringName, int>> vars;
	f->debug_get_stack_member_state(100, &vars);
	EXPECT_TRUE(vars.is_empty());
	memdelete(f);
}

TEST(VLScriptVMDebug, CallErrorTexts) {
	VLScriptByteCodeGenerator gen;
	gen.write_start(nullptr, "texts", false, Variant(), VLScriptDataType());
	VLScriptFunction *f = gen.write_end();
	Variant text = String("x");
	const Variant *args[] = { &text };
	struct Case {
		Callable::CallError::Error error;
		int argument, expected;
		Variant result;
		std::string text;
	};
	const Case cases[] = {
		{ Callable::CallError::CALL_OK, 0, 0, Variant(), "" },
		{ Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND, 0, 0, Variant(), "Invalid call. Nonexistent function 'f'." },
		{ Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND, 0, 0, String("why"), "Invalid call function 'f': why" },
		{ Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::INT, Variant(), "Invalid type in function 'f'. Cannot convert argument 1 from String to int." },
		{ Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS, 0, 2, Variant(), "Invalid call to function 'f'. Expected 2 argument(s)." },
		{ Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL, 0, 0, Variant(), "Attempt to call function 'f' on a null instance." },
		{ Callable::CallError::CALL_ERROR_METHOD_NOT_CONST, 0, 0, Variant(), "Attempt to call function 'f' on a const instance." },
	};
	for (const Case &c : cases) {
		Callable::CallError err;
		err.error = c.error;
		err.argument = c.argument;
		err.expected = c.expected;
		EXPECT_EQ(u8s(f->_get_call_error("function 'f'", args, 1, c.result, err)), c.text);
	}
	Callable::CallError err;
	err.error = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
	EXPECT_EQ(u8s(f->_get_callable_call_error("function 'f'", Callable().unbind(2), args, 1, Variant(), err)), "Callable unbinds 2 arguments, but called with 1");

	f->_profile_native_call(5, "get_name", "Node");
	f->_profile_native_call(7, "get_name", "Node");
	ASSERT_TRUE(f->profile.native_calls.has("get_name"));
	EXPECT_EQ(f->profile.native_calls["get_name"].call_count, 2u);
	EXPECT_EQ(f->profile.native_calls["get_name"].total_time, 12u);
	EXPECT_EQ(u8s(f->profile.native_calls["get_name"].signature), "::0::Node.get_name");
	memdelete(f);
}

TEST(VLScriptVMDebug, ValidatedIndexedAccessOutOfBounds) {
	VLScriptByteCodeGenerator gen;
	gen.write_start(nullptr, "indexed", false, Variant(), VLScriptDataType());
	Address arr(Address::FUNCTION_PARAMETER, gen.add_parameter("arr", false, typed(Variant::ARRAY)), typed(Variant::ARRAY));
	Address index(Address::FUNCTION_PARAMETER, gen.add_parameter("index", false, typed(Variant::INT)), typed(Variant::INT));
	gen.start_parameters();
	gen.end_parameters();
	Address t(Address::TEMPORARY, gen.add_temporary(), VLScriptDataType());
	gen.write_get(t, index, arr);
	gen.write_return(t);
	gen.pop_temporary();
	VLScriptFunction *f = gen.write_end();
	EXPECT_EQ(f->get_code()[0], int(VF::OPCODE_GET_INDEXED_VALIDATED));

	Array three;
	three.push_back(1);
	three.push_back(2);
	three.push_back(3);
	Variant base = three;
	Variant good = 1, bad = 5;
	const Variant *ok_args[] = { &base, &good };
	const Variant *bad_args[] = { &base, &bad };
	Callable::CallError err;
	EXPECT_EQ(int64_t(f->call(nullptr, ok_args, 2, err)), 2);
	ErrorCapture capture;
	QuietErrors quiet;
	f->call(nullptr, bad_args, 2, err);
	EXPECT_EQ(capture.last().error, "Out of bounds get index '5' (on base: 'Array')");
	memdelete(f);
}

} // namespace
