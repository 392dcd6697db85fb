#include "tests/modules/vlscript/vlscript_runtime_test_utils.h"

#include "core/object/ref_counted.h"
#include "modules/vlscript/vlscript_function.h"
#include "tests/core/variant/variant_test_helpers.h"

// A script reloaded while one of its functions (or one of its inner classes')
// runs: the running call finishes on its old code, and that code is freed
// once the call returns.

namespace {

using io_test::u8;

const char *RUNNING_SOURCE = R"(extends RefCounted

class Inner:
	func run(hook: Callable) -> int:
		var before := 5
		hook.call()
		var text := "after %d" % before
		return before * 10 + text.length()

func through_inner(hook: Callable) -> int:
	var inner := Inner.new()
	return inner.run(hook)

func own(hook: Callable) -> int:
	var before := 3
	hook.call()
	var text := "after %d" % before
	return before * 10 + text.length()
)";

bool function_alive(const VLScriptFunction *p_function) {
	MutexLock lock(VLScriptFunction::get_function_list_mutex());
	for (const SelfList<VLScriptFunction> *E = VLScriptFunction::get_function_list().first(); E; E = E->next()) {
		if (E->self() == p_function) {
			return true;
		}
	}
	return false;
}

// What the hook sees; the hook is a plain function, so it reaches the test through this.
struct ReloadProbe {
	static inline VLScript *outer = nullptr;
	static inline VLScript *holder = nullptr; // the script whose function runs the hook
	static inline StringName function_name;
	static inline const VLScriptFunction *old_function = nullptr;
	static inline Error reload_error = FAILED;
	static inline bool alive_after_reload = false;
	static inline bool replaced = false;

	static void hook(const Variant **, int, Variant &r_ret, Callable::CallError &) {
		const VLScriptFunction *const *was = holder->debug_get_member_functions().getptr(function_name);
		old_function = was ? *was : nullptr;
		outer->set_source_code(outer->get_source_code().replace("* 10", "* 100"));
		reload_error = outer->reload(true);
		alive_after_reload = function_alive(old_function);
		const VLScriptFunction *const *now = holder->debug_get_member_functions().getptr(function_name);
		replaced = now && *now != old_function;
		r_ret = Variant();
	}
};

class VLScriptVMReloadRunning : public VLRuntimeTest {};

TEST_F(VLScriptVMReloadRunning, RunningFunctionsOutliveAReloadOfTheirScript) {
	struct Case {
		const char *method;
		const char *inner; // the inner class running the hook, or null for the script itself
		int64_t during; // the old code's result
		int64_t after; // the reloaded code's result
	};
	const Case cases[] = {
		{ "through_inner", "Inner", 57, 507 },
		{ "own", nullptr, 37, 307 },
	};
	for (const Case &c : cases) {
		String path = write_file(String("running_") + c.method + ".vl", String::utf8(RUNNING_SOURCE));
		Ref<VLScript> script = ResourceLoader::load(path);
		ASSERT_TRUE(script.is_valid() && script->is_valid()) << u8(errors_seen);
		Ref<RefCounted> object;
		object.instantiate();
		object->set_script(script);
		ASSERT_NE(object->get_script_instance(), nullptr);

		ReloadProbe::outer = script.ptr();
		ReloadProbe::holder = c.inner ? script->get_subclasses()[StringName(c.inner)].ptr() : script.ptr();
		ReloadProbe::function_name = c.inner ? StringName("run") : StringName(c.method);
		ReloadProbe::old_function = nullptr;
		ReloadProbe::alive_after_reload = false;
		ReloadProbe::replaced = false;
		Callable hook = fn(ReloadProbe::hook);

		EXPECT_EQ(int64_t(object->call(c.method, hook)), c.during) << c.method << ": " << u8(errors_seen);
		EXPECT_EQ(ReloadProbe::reload_error, OK) << c.method << ": " << u8(errors_seen);
		EXPECT_TRUE(ReloadProbe::replaced) << c.method;
		EXPECT_TRUE(ReloadProbe::alive_after_reload) << c.method;
		// Freed once its call returned.
		EXPECT_FALSE(function_alive(ReloadProbe::old_function)) << c.method;
		EXPECT_EQ(VLScriptLanguage::get_call_stack_size(), 0u);

		// The next call runs the new code; with a plain hook nothing reloads.
		EXPECT_EQ(int64_t(object->call(c.method, fn([](const Variant **, int, Variant &r_ret, Callable::CallError &) { r_ret = Variant(); }))), c.after) << c.method;
		EXPECT_TRUE(errors_seen.is_empty()) << u8(errors_seen);
		ReloadProbe::outer = nullptr;
		ReloadProbe::holder = nullptr;
	}
}

} // namespace

namespace {

// A reload that changes the members while a function of the instance runs:
// the running call keeps reading the storage it started with.
const char *MEMBERS_SOURCE = R"(extends RefCounted

var gone := RefCounted.new()
var count := 1

func touch(hook: Callable) -> int:
	count = 2
	hook.call()
	count += 40
	return gone.get_reference_count() * 1000 + count
)";

struct MemberReloadProbe {
	static inline VLScript *script = nullptr;
	static inline ObjectID gone_id;
	static inline Error reload_error = FAILED;
	static inline bool gone_alive_after_reload = false;

	static void hook(const Variant **, int, Variant &r_ret, Callable::CallError &) {
		// The new code drops "gone" and puts a member in front of "count".
		script->set_source_code(script->get_source_code().replace("var gone := RefCounted.new()", "var first := 7\nvar second := 8").replace("gone.get_reference_count() * 1000 + ", ""));
		reload_error = script->reload(true);
		gone_alive_after_reload = ObjectDB::get_instance(gone_id) != nullptr;
		r_ret = Variant();
	}
};

class VLScriptVMReloadMembers : public VLRuntimeTest {};

TEST_F(VLScriptVMReloadMembers, RunningCallKeepsItsMemberStorage) {
	String path = write_file("running_members.vl", String::utf8(MEMBERS_SOURCE));
	Ref<VLScript> script = ResourceLoader::load(path);
	ASSERT_TRUE(script.is_valid() && script->is_valid()) << u8(errors_seen);
	Ref<RefCounted> object;
	object.instantiate();
	object->set_script(script);
	ASSERT_NE(object->get_script_instance(), nullptr);
	Object *gone = object->get("gone");
	ASSERT_NE(gone, nullptr);
	MemberReloadProbe::script = script.ptr();
	MemberReloadProbe::gone_id = gone->get_instance_id();

	// The old code reads the dropped member and updates "count" in the
	// storage it started with.
	EXPECT_EQ(int64_t(object->call("touch", fn(MemberReloadProbe::hook))), 1042) << u8(errors_seen);
	EXPECT_EQ(MemberReloadProbe::reload_error, OK) << u8(errors_seen);
	EXPECT_TRUE(MemberReloadProbe::gone_alive_after_reload);
	// The reloaded instance kept "count" by name and has the new members.
	EXPECT_EQ(int64_t(object->get("count")), 2);
	bool valid = false;
	object->get("second", &valid);
	EXPECT_TRUE(valid);
	object->get("gone", &valid);
	EXPECT_FALSE(valid);
	EXPECT_EQ(VLScriptLanguage::get_call_stack_size(), 0u);
	MemberReloadProbe::script = nullptr;
}

} // namespace
