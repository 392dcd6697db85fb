// Scripts compiled through a reload: member layout, constants, signals, functions, and a few runs.

#include "modules/vlscript/vlscript_compiler.h"
#include "tests/modules/vlscript/vlscript_runtime_test_utils.h"
#include "tests/modules/vlscript/vlscript_test_utils.h"

#include "core/object/class_db.h"
#include "core/object/ref_counted.h"

namespace {

class VLScriptCompilerTest : public VLRuntimeTest {
protected:
	// Writes the source as a script file and loads it: parse, analysis and compilation.
	Ref<VLScript> load(const char *p_name, const char *p_source) {
		const String path = write_file(String(p_name), String::utf8(p_source));
		Error err = OK;
		Ref<Resource> resource = ResourceLoader::load(path, "", ResourceFormatLoader::CACHE_MODE_IGNORE, &err);
		EXPECT_EQ(err, OK) << vl_std(errors_seen);
		return resource;
	}

	// The script's variables, without the category entry that names the file.
	static std::string names(const List<PropertyInfo> &p_list) {
		std::string out;
		for (const PropertyInfo &info : p_list) {
			if (info.usage & PROPERTY_USAGE_SCRIPT_VARIABLE) {
				out += vl_std(info.name) + " ";
			}
		}
		return out;
	}
};

TEST_F(VLScriptCompilerTest, MembersConstantsSignalsAndFunctions) {
	Ref<VLScript> script = load("layout.vl",
			"extends RefCounted\n"
			"signal hit(amount: int, from)\n"
			"enum Mode { A, B = 4 }\n"
			"enum { LOOSE = 9 }\n"
			"const LIMIT = 5\n"
			"var a: int = 1\n"
			"var b = \"two\"\n"
			"static var counter: int = 3\n"
			"func f(p: int, q: int = 2) -> int:\n"
			"\treturn p + q\n"
			"static func g() -> void:\n"
			"\tpass\n"
			"class Inner:\n"
			"\tvar i = 1\n");
	ASSERT_TRUE(script.is_valid());
	ASSERT_TRUE(script->is_valid()) << vl_std(errors_seen);

	List<PropertyInfo> properties;
	script->get_script_property_list(&properties);
	EXPECT_EQ(names(properties), "a b ");

	HashMap<StringName, Variant> constants;
	script->get_constants(&constants);
	EXPECT_EQ(int64_t(constants["LIMIT"]), 5);
	EXPECT_EQ(int64_t(constants["LOOSE"]), 9);
	EXPECT_EQ(int64_t(Dictionary(constants["Mode"])["B"]), 4);
	ASSERT_TRUE(constants.has("Inner"));
	Ref<VLScript> inner = constants["Inner"];
	ASSERT_TRUE(inner.is_valid());
	EXPECT_TRUE(inner->is_valid());

	List<MethodInfo> signals;
	script->get_script_signal_list(&signals);
	ASSERT_EQ(signals.size(), 1);
	EXPECT_EQ(vl_std(signals.front()->get().name), "hit");
	EXPECT_EQ(signals.front()->get().arguments.size(), 2);

	ASSERT_TRUE(script->has_method("f"));
	bool valid = false;
	EXPECT_EQ(script->get_script_method_argument_count("f", &valid), 2);
	EXPECT_TRUE(valid);
	const MethodInfo f = script->get_method_info("f");
	EXPECT_EQ(f.default_arguments.size(), 1);
	EXPECT_EQ(int64_t(f.default_arguments[0]), 2);
	EXPECT_EQ(f.return_value.type, Variant::INT);
	EXPECT_TRUE(script->has_static_method("g"));
	EXPECT_FALSE(script->has_static_method("f"));

	EXPECT_EQ(vl_std(script->debug_get_member_by_index(0)), "a");
	EXPECT_EQ(vl_std(script->debug_get_member_by_index(1)), "b");
	EXPECT_EQ(vl_std(script->debug_get_static_var_by_index(0)), "counter");
}

TEST_F(VLScriptCompilerTest, DerivedClassesNumberTheirMembersAfterTheBase) {
	Ref<VLScript> script = load("derived.vl",
			"class Base:\n"
			"\tvar x = 1\n"
			"\tstatic var s1 = 1\n"
			"class Derived extends Base:\n"
			"\tvar y = 2\n"
			"\tstatic var s2 = 2\n");
	ASSERT_TRUE(script.is_valid());
	HashMap<StringName, Variant> constants;
	script->get_constants(&constants);
	Ref<VLScript> derived = constants["Derived"];
	ASSERT_TRUE(derived.is_valid());
	EXPECT_EQ(vl_std(derived->debug_get_member_by_index(0)), "x");
	EXPECT_EQ(vl_std(derived->debug_get_member_by_index(1)), "y");
	// Static variables are numbered per class.
	EXPECT_EQ(vl_std(derived->debug_get_static_var_by_index(0)), "s2");
}

TEST_F(VLScriptCompilerTest, CompiledCodeRuns) {
	Ref<VLScript> script = load("run.vl",
			"extends RefCounted\n"
			"var total: int = 0\n"
			"var names: Array[String] = []\n"
			"func add(n: int, times: int = 2) -> int:\n"
			"\tfor i in range(times):\n"
			"\t\ttotal += n\n"
			"\treturn total\n"
			"func classify(v) -> String:\n"
			"\tmatch v:\n"
			"\t\t1, 2:\n"
			"\t\t\treturn \"small\"\n"
			"\t\t[var first, ..]:\n"
			"\t\t\treturn \"array starting with %s\" % first\n"
			"\t\t_:\n"
			"\t\t\treturn \"other\"\n"
			"func scaled(k: int) -> int:\n"
			"\tvar mul := func(x: int) -> int: return x * k\n"
			"\treturn mul.call(total)\n"
			"func remember(s: String) -> int:\n"
			"\tnames.append(s)\n"
			"\treturn names.size()\n");
	ASSERT_TRUE(script.is_valid());
	ASSERT_TRUE(script->can_instantiate()) << vl_std(errors_seen);

	Ref<RefCounted> object;
	object.instantiate();
	object->set_script(script);
	ASSERT_NE(object->get_script_instance(), nullptr);

	EXPECT_EQ(int64_t(object->call("add", 3)), 6);
	EXPECT_EQ(int64_t(object->call("add", 1, 1)), 7);
	EXPECT_EQ(int64_t(object->get("total")), 7);
	EXPECT_EQ(vl_std(String(object->call("classify", 2))), "small");
	Array values;
	values.push_back("x");
	values.push_back(5);
	EXPECT_EQ(vl_std(String(object->call("classify", values))), "array starting with x");
	EXPECT_EQ(vl_std(String(object->call("classify", 2.5))), "other");
	EXPECT_EQ(int64_t(object->call("scaled", 3)), 21);
	EXPECT_EQ(int64_t(object->call("remember", "a")), 1);
	EXPECT_EQ(int64_t(object->call("remember", "b")), 2);
}

TEST_F(VLScriptCompilerTest, AccessorsStaticsInnerClassesAndControlFlow) {
	Ref<VLScript> script = load("flow.vl",
			"extends RefCounted\n"
			"static var made: int = 0\n"
			"var log: Array = []\n"
			"var level: int = 0:\n"
			"\tset(value):\n"
			"\t\tlog.append(value)\n"
			"\t\tlevel = clampi(value, 0, 10)\n"
			"\tget:\n"
			"\t\treturn level * 2\n"
			"var point := Vector2(1, 2)\n"
			"class Counter:\n"
			"\tvar n: int = 0\n"
			"\tfunc bump() -> int:\n"
			"\t\tn += 1\n"
			"\t\treturn n\n"
			"class Twice extends Counter:\n"
			"\tfunc bump() -> int:\n"
			"\t\tsuper.bump()\n"
			"\t\treturn super.bump()\n"
			"static func make() -> int:\n"
			"\tmade += 1\n"
			"\treturn made\n"
			"func set_level(v: int) -> int:\n"
			"\tlevel = v\n"
			"\treturn level\n"
			"func move() -> Vector2:\n"
			"\tpoint.x += 5\n"
			"\treturn point\n"
			"func count_to(limit: int) -> int:\n"
			"\tvar i := 0\n"
			"\tvar odd := 0\n"
			"\twhile true:\n"
			"\t\ti += 1\n"
			"\t\tif i > limit:\n"
			"\t\t\tbreak\n"
			"\t\tif i % 2 == 0:\n"
			"\t\t\tcontinue\n"
			"\t\todd += 1\n"
			"\treturn odd\n"
			"func twice() -> int:\n"
			"\tvar t := Twice.new()\n"
			"\tt.bump()\n"
			"\treturn t.bump()\n"
			"func keys(d: Dictionary) -> String:\n"
			"\tmatch d:\n"
			"\t\t{\"a\": var x}:\n"
			"\t\t\treturn \"a=%s\" % x\n"
			"\t\t{\"b\": 1, ..}:\n"
			"\t\t\treturn \"b\"\n"
			"\treturn \"none\"\n");
	ASSERT_TRUE(script.is_valid());
	ASSERT_TRUE(script->can_instantiate()) << vl_std(errors_seen);

	Ref<RefCounted> object;
	object.instantiate();
	object->set_script(script);
	ASSERT_NE(object->get_script_instance(), nullptr);

	// The setter clamps and logs, the getter doubles; inside the accessors the slot is used directly.
	EXPECT_EQ(int64_t(object->call("set_level", 42)), 20);
	EXPECT_EQ(int64_t(object->get("level")), 20);
	EXPECT_EQ(vl_std(Variant(object->get("log")).stringify()), "[42]");
	EXPECT_EQ(Vector2(object->call("move")), Vector2(6, 2));
	EXPECT_EQ(int64_t(object->call("count_to", 7)), 4);
	EXPECT_EQ(int64_t(object->call("twice")), 4);
	Dictionary with_a;
	with_a["a"] = 3;
	EXPECT_EQ(vl_std(String(object->call("keys", with_a))), "a=3");
	Dictionary with_b;
	with_b["b"] = 1;
	with_b["c"] = 2;
	EXPECT_EQ(vl_std(String(object->call("keys", with_b))), "b");
	EXPECT_EQ(vl_std(String(object->call("keys", Dictionary()))), "none");

	EXPECT_EQ(int64_t(script->call("make")), 1);
	EXPECT_EQ(int64_t(script->call("make")), 2);
}

TEST_F(VLScriptCompilerTest, SelfAccessInsideItsOwnAccessorIsRefused) {
	const String path = write_file("getter.vl", String::utf8(
														 "extends RefCounted\n"
														 "var v: int = 0:\n"
														 "\tget:\n"
														 "\t\treturn self.v\n"));
	Error err = OK;
	Ref<VLScript> script = ResourceLoader::load(path, "", ResourceFormatLoader::CACHE_MODE_IGNORE, &err);
	EXPECT_TRUE(script.is_null() || !script->can_instantiate());
	EXPECT_TRUE(saw_error("Must use 'v' instead of 'self.v' in getter.")) << vl_std(errors_seen);
}

TEST_F(VLScriptCompilerTest, DeepNestingCompilesUpToTheLimitAndIsRefusedBeyond) {
	// 400 nested negations and 100 nested blocks compile and run; 700 negations are refused with a message.
	std::string deep = "extends RefCounted\nfunc f(a: int) -> int:\n";
	std::string indent = "\t";
	for (int i = 0; i < 100; i++) {
		deep += indent + "if a != 0:\n";
		indent += "\t";
	}
	deep += indent + "return " + std::string(400, '-') + "a\n";
	deep += "\treturn 0\n";
	Ref<VLScript> script = load("deep.vl", deep.c_str());
	ASSERT_TRUE(script.is_valid());
	ASSERT_TRUE(script->can_instantiate()) << vl_std(errors_seen);
	Ref<RefCounted> object;
	object.instantiate();
	object->set_script(script);
	EXPECT_EQ(int64_t(object->call("f", 3)), 3);

	const std::string too_deep = "extends RefCounted\nfunc f(a: int) -> int:\n\treturn " + std::string(700, '-') + "a\n";
	const String path = write_file("too_deep.vl", String::utf8(too_deep.c_str()));
	Error err = OK;
	Ref<VLScript> refused = ResourceLoader::load(path, "", ResourceFormatLoader::CACHE_MODE_IGNORE, &err);
	EXPECT_TRUE(refused.is_null() || !refused->can_instantiate());
	EXPECT_TRUE(saw_error("Code is nested too deeply (more than 512 levels).")) << vl_std(errors_seen);
}

TEST_F(VLScriptCompilerTest, TypedValuesNativeCallsAndAwait) {
	Ref<VLScript> script = load("typed.vl",
			"extends RefCounted\n"
			"signal done(value: int)\n"
			"var squares: Array[int] = []\n"
			"var table: Dictionary[String, int] = {}\n"
			"var result: int = -1\n"
			"func fill(n: int) -> int:\n"
			"\tfor i in n:\n"
			"\t\tsquares.append(i * i)\n"
			"\t\ttable[str(i)] = i\n"
			"\treturn squares.size() + table.size()\n"
			"func describe(v: Variant) -> String:\n"
			"\tif v is int:\n"
			"\t\treturn \"int %d\" % (v as int)\n"
			"\tif v is String:\n"
			"\t\treturn (v as String).to_upper()\n"
			"\treturn get_class()\n"
			"func refs() -> bool:\n"
			"\treturn get_reference_count() > 0\n"
			"func wait_for_done() -> void:\n"
			"\tresult = await done\n"
			"func on_done(value: int) -> void:\n"
			"\tresult = value * 10\n"
			"func wire() -> int:\n"
			"\t# Native methods called with fewer arguments than declared take the checked call.\n"
			"\tvar err: int = connect(\"done\", on_done)\n"
			"\tdone.emit(4)\n"
			"\tdisconnect(\"done\", on_done)\n"
			"\treturn err + result + maxi(1, 2) + snappedi(17, 5)\n");
	ASSERT_TRUE(script.is_valid());
	ASSERT_TRUE(script->can_instantiate()) << vl_std(errors_seen);
	Ref<RefCounted> object;
	object.instantiate();
	object->set_script(script);

	EXPECT_EQ(int64_t(object->call("fill", 4)), 8);
	EXPECT_EQ(vl_std(Variant(object->get("squares")).stringify()), "[0, 1, 4, 9]");
	EXPECT_EQ(Array(object->get("squares")).get_typed_builtin(), Variant::INT);
	EXPECT_EQ(vl_std(String(object->call("describe", 7))), "int 7");
	EXPECT_EQ(vl_std(String(object->call("describe", "abc"))), "ABC");
	EXPECT_EQ(vl_std(String(object->call("describe", 1.5))), "RefCounted");
	EXPECT_TRUE(bool(object->call("refs")));

	// The call suspends at the await and resumes when the signal comes.
	object->call("wait_for_done");
	EXPECT_EQ(int64_t(object->get("result")), -1);
	object->emit_signal("done", 11);
	EXPECT_EQ(int64_t(object->get("result")), 11);
	EXPECT_EQ(int64_t(object->call("wire")), 0 + 40 + 2 + 15);
}

TEST_F(VLScriptCompilerTest, LambdasHeldByObjectsFollowARecompilation) {
	Ref<VLScript> script = load("lambdas.vl",
			"extends RefCounted\n"
			"var f: Callable\n"
			"var g: Callable\n"
			"func _init() -> void:\n"
			"\tf = func(x: int) -> int: return x + 1\n"
			"\tg = func(x: int) -> int: return x * 2\n"
			"func run(v: int) -> int:\n"
			"\treturn f.call(v) + g.call(v)\n");
	ASSERT_TRUE(script.is_valid());
	ASSERT_TRUE(script->can_instantiate()) << vl_std(errors_seen);
	Ref<RefCounted> object;
	object.instantiate();
	object->set_script(script);
	EXPECT_EQ(int64_t(object->call("run", 1)), 2 + 2);

	// Same shape: the old lambdas run the new code. The second one now needs two arguments: it is dropped.
	script->set_source_code(String::utf8(
			"extends RefCounted\n"
			"var f: Callable\n"
			"var g: Callable\n"
			"func _init() -> void:\n"
			"\tf = func(x: int) -> int: return x + 100\n"
			"\tg = func(x: int, y: int) -> int: return x * y\n"
			"func run(v: int) -> int:\n"
			"\treturn f.call(v)\n"));
	ASSERT_EQ(script->reload(true), OK) << vl_std(errors_seen);
	EXPECT_EQ(int64_t(object->call("run", 1)), 101);
	EXPECT_FALSE(Callable(object->get("g")).is_valid());
}

TEST_F(VLScriptCompilerTest, OwnClassNameBeforeTheProjectListsIt) {
	Ref<VLScript> script = load("named.vl",
			"class_name NamedHere\n"
			"extends RefCounted\n"
			"var tag: int = 7\n"
			"static func make() -> NamedHere:\n"
			"\treturn NamedHere.new()\n");
	ASSERT_TRUE(script.is_valid());
	ASSERT_TRUE(script->can_instantiate()) << vl_std(errors_seen);
	Ref<RefCounted> made = script->call("make");
	ASSERT_TRUE(made.is_valid());
	EXPECT_EQ(int64_t(made->get("tag")), 7);
}

TEST_F(VLScriptCompilerTest, DefaultValuesTakeTheDeclaredType) {
	Ref<VLScript> script = load("defaults.vl",
			"extends RefCounted\n"
			"@export var f: float = 1\n"
			"@export var n = 3\n");
	ASSERT_TRUE(script.is_valid());
	ASSERT_TRUE(script->can_instantiate()) << vl_std(errors_seen);
	script->update_exports();
	Variant value;
	ASSERT_TRUE(script->get_property_default_value("f", value));
	EXPECT_EQ(value.get_type(), Variant::FLOAT);
	EXPECT_EQ(double(value), 1.0);
	ASSERT_TRUE(script->get_property_default_value("n", value));
	EXPECT_EQ(int64_t(value), 3);
}

TEST_F(VLScriptCompilerTest, ConstructorsChainThroughSuper) {
	Ref<VLScript> script = load("ctor.vl",
			"extends RefCounted\n"
			"class A:\n"
			"\tvar trail: String = \"\"\n"
			"\tfunc _init(tag: String = \"a\") -> void:\n"
			"\t\ttrail += tag\n"
			"class B extends A:\n"
			"\tfunc _init() -> void:\n"
			"\t\tsuper(\"x\")\n"
			"\t\ttrail += \"b\"\n"
			"func make() -> String:\n"
			"\treturn B.new().trail + \"/\" + A.new().trail\n");
	ASSERT_TRUE(script.is_valid());
	ASSERT_TRUE(script->can_instantiate()) << vl_std(errors_seen);
	Ref<RefCounted> object;
	object.instantiate();
	object->set_script(script);
	EXPECT_EQ(vl_std(String(object->call("make"))), "xb/a");
}

TEST_F(VLScriptCompilerTest, BasesDeclaredLaterArePreparedFirst) {
	// Each class extends the next one in the file; members are numbered after all inherited ones.
	std::string source = "extends RefCounted\n";
	const int count = 60;
	for (int i = 0; i < count - 1; i++) {
		source += "class C" + std::to_string(i) + " extends C" + std::to_string(i + 1) + ":\n\tvar v" + std::to_string(i) + " = " + std::to_string(i) + "\n";
	}
	source += "class C" + std::to_string(count - 1) + ":\n\tvar last = 100\n";
	source += "func first_sum() -> int:\n\tvar c := C0.new()\n\treturn c.v0 + c.v1 + c.last\n";
	Ref<VLScript> script = load("chain.vl", source.c_str());
	ASSERT_TRUE(script.is_valid());
	ASSERT_TRUE(script->can_instantiate()) << vl_std(errors_seen);
	HashMap<StringName, Variant> constants;
	script->get_constants(&constants);
	Ref<VLScript> first = constants["C0"];
	ASSERT_TRUE(first.is_valid());
	EXPECT_EQ(vl_std(first->debug_get_member_by_index(0)), "last");
	EXPECT_EQ(vl_std(first->debug_get_member_by_index(count - 1)), "v0");
	Ref<RefCounted> object;
	object.instantiate();
	object->set_script(script);
	EXPECT_EQ(int64_t(object->call("first_sum")), 0 + 1 + 100);
}

TEST_F(VLScriptCompilerTest, LoopsPatternsAndStaticSetters) {
	Ref<VLScript> script = load("more.vl",
			"extends RefCounted\n"
			"static var hits: int = 0:\n"
			"\tset(value):\n"
			"\t\thits = value * 2\n"
			"func floors() -> int:\n"
			"\tvar total := 0\n"
			"\tfor x: int in [1.5, 2.5, 3.9]:\n"
			"\t\ttotal += x\n"
			"\treturn total\n"
			"func keys_sum(d: Dictionary) -> int:\n"
			"\tvar total := 0\n"
			"\tfor k in d:\n"
			"\t\ttotal += d[k]\n"
			"\treturn total\n"
			"func name_kind(v) -> String:\n"
			"\tmatch v:\n"
			"\t\t\"go\":\n"
			"\t\t\treturn \"string\"\n"
			"\t\t1:\n"
			"\t\t\treturn \"one\"\n"
			"\t\tvar other when other is float:\n"
			"\t\t\treturn \"float\"\n"
			"\treturn \"?\"\n"
			"func bump() -> int:\n"
			"\thits = 5\n"
			"\treturn hits\n");
	ASSERT_TRUE(script.is_valid());
	ASSERT_TRUE(script->can_instantiate()) << vl_std(errors_seen);
	Ref<RefCounted> object;
	object.instantiate();
	object->set_script(script);
	EXPECT_EQ(int64_t(object->call("floors")), 1 + 2 + 3);
	Dictionary d;
	d["a"] = 2;
	d["b"] = 5;
	EXPECT_EQ(int64_t(object->call("keys_sum", d)), 7);
	// A string pattern matches a StringName of the same text; 1 does not match 1.0.
	EXPECT_EQ(vl_std(String(object->call("name_kind", StringName("go")))), "string");
	EXPECT_EQ(vl_std(String(object->call("name_kind", 1))), "one");
	EXPECT_EQ(vl_std(String(object->call("name_kind", 1.0))), "float");
	EXPECT_EQ(vl_std(String(object->call("name_kind", Array()))), "?");
	// The static variable's setter runs for assignments outside it.
	EXPECT_EQ(int64_t(object->call("bump")), 10);
}

TEST(VLScriptCompiler, FirstErrorWins) {
	VLScriptCompiler compiler;
	EXPECT_EQ(vl_std(compiler.get_error()), "");
	EXPECT_EQ(compiler.get_error_line(), 0);
	VLScriptParser::PassNode first;
	first.start_line = 3;
	first.start_column = 5;
	VLScriptParser::PassNode second;
	second.start_line = 9;
	compiler._set_error("first", &first);
	compiler._set_error("second", &second);
	EXPECT_EQ(vl_std(compiler.get_error()), "first");
	EXPECT_EQ(compiler.get_error_line(), 3);
	EXPECT_EQ(compiler.get_error_column(), 5);

	VLScriptCompiler without_node;
	without_node._set_error("bare", nullptr);
	EXPECT_EQ(without_node.get_error_line(), 0);
	EXPECT_EQ(without_node.get_error_column(), 0);
}

} // namespace

namespace {

TEST_F(VLScriptCompilerTest, CompoundAssignmentsOnTypedLocals) {
	Ref<VLScript> script = load("compound.vl",
			"extends RefCounted\n"
			"func ints(a: int, b: int) -> int:\n"
			"\tvar x := a\n"
			"\tx += b\n"
			"\tx -= 1\n"
			"\tx *= 3\n"
			"\ta += x\n"
			"\treturn a\n"
			"func floats(a: float) -> float:\n"
			"\tvar f := 1.5\n"
			"\tf += a\n"
			"\tf *= 2\n"
			"\tf -= 1\n"
			"\treturn f\n"
			"func int_by_float(a: int) -> int:\n"
			"\tvar x := a\n"
			"\tx += 0.75\n"
			"\treturn x\n"
			"func wraps() -> int:\n"
			"\tvar x := 9223372036854775807\n"
			"\tx += 1\n"
			"\treturn x\n"
			"func untyped(a):\n"
			"\tvar v = a\n"
			"\tv += 1\n"
			"\treturn v\n"
			"func in_loop(n: int) -> int:\n"
			"\tvar s := 0\n"
			"\tfor i in n:\n"
			"\t\ts += i\n"
			"\treturn s\n"
			"func bump(x: int) -> int:\n"
			"\tx += 1\n"
			"\treturn x\n"
			"func strings(a: String) -> String:\n"
			"\tvar s := \"x\"\n"
			"\tvar alias := s\n"
			"\ts += a\n"
			"\ts += s\n"
			"\treturn s + \"|\" + alias\n"
			"func join(p: String, q: String) -> String:\n"
			"\tp += q\n"
			"\treturn p\n");
	ASSERT_TRUE(script.is_valid());
	ASSERT_TRUE(script->can_instantiate()) << vl_std(errors_seen);
	Ref<RefCounted> object;
	object.instantiate();
	object->set_script(script);

	EXPECT_EQ(int64_t(object->call("ints", 5, 2)), 23);
	EXPECT_DOUBLE_EQ(double(object->call("floats", 0.25)), 2.5);
	// An int updated by a float goes through the float result, then back to int.
	EXPECT_EQ(int64_t(object->call("int_by_float", 2)), 2);
	EXPECT_EQ(int64_t(object->call("wraps")), INT64_MIN);
	EXPECT_DOUBLE_EQ(double(object->call("untyped", 1.5)), 2.5);
	// Untyped values keep the checked path: a bad operand is reported, the result is nil.
	EXPECT_EQ(object->call("untyped", "a").get_type(), Variant::NIL);
	EXPECT_FALSE(errors_seen.is_empty());
	EXPECT_EQ(int64_t(object->call("in_loop", 5)), 10);
	EXPECT_EQ(int64_t(object->call("bump", 41)), 42);
	// Strings joined in place leave other holders of the text alone, and a
	// string joined with itself doubles.
	EXPECT_EQ(vl_std(String(object->call("strings", "y"))), "xyxy|x");
	const String caller_text = "ab";
	EXPECT_EQ(vl_std(String(object->call("join", caller_text, "cd"))), "abcd");
	EXPECT_EQ(vl_std(caller_text), "ab");
	EXPECT_EQ(vl_std(String(object->call("join", "", "cd"))), "cd");

	// The typed update writes its result straight into the parameter: no copy follows.
	VLScriptFunction *const *bump = script->debug_get_member_functions().getptr("bump");
	ASSERT_NE(bump, nullptr);
	const int *code = (*bump)->get_code();
	int operators = 0;
	for (int ip = 0; ip < (*bump)->get_code_size();) {
		switch (code[ip]) {
			case VLScriptFunction::OPCODE_LINE:
				ip += 2;
				break;
			case VLScriptFunction::OPCODE_OPERATOR_VALIDATED:
				EXPECT_EQ(code[ip + 1], code[ip + 3]);
				operators++;
				ip += 5;
				break;
			case VLScriptFunction::OPCODE_RETURN:
				ip += 2;
				break;
			case VLScriptFunction::OPCODE_RETURN_TYPED_BUILTIN:
				ip += 3;
				break;
			case VLScriptFunction::OPCODE_END:
				ip += 1;
				break;
			default:
				FAIL() << "unexpected opcode " << code[ip] << " at " << ip;
		}
	}
	EXPECT_EQ(operators, 1);
}

} // namespace
