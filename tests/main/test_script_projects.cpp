// Script projects run by the engine program: `--headless -s main.vl` in a
// folder with a project file and the scripts.

#include "program_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lines appear in the output in this order (other lines may come between).
void expect_lines_in_order(const std::string &p_out, const std::vector<std::string> &p_lines) {
	size_t pos = 0;
	for (const std::string &line : p_lines) {
		const size_t found = p_out.find(line + "\n", pos);
		ASSERT_NE(found, std::string::npos) << "missing \"" << line << "\" in:\n" << p_out;
		pos = found + line.size();
	}
}

ProgramResult run_script_project(const TempFolder &p_dir) {
	p_dir.write("project.quib", minimal_project());
	return run_program(p_dir, { "--headless", "--path", p_dir.path(), "-s", "main.vl" });
}

} // namespace

// Classes, inner classes extending a script, setters and getters, statics,
// typed arrays, lambdas, dictionaries, match, signals and await.
TEST(ScriptProjects, LanguageFeatures) {
	TempFolder dir;
	dir.write("base.vl", R"VL(extends RefCounted

var hp := 10
static var created := 0

func _init() -> void:
	created += 1

func describe() -> String:
	return "base hp=%d" % hp

func hit(amount: int) -> void:
	hp -= amount
)VL");
	dir.write("main.vl", R"VL(extends MainLoop

const Base = preload("res://base.vl")

class Hero extends Base:
	var title := "knight":
		set(value):
			title = value.to_upper()
		get:
			return "[" + title + "]"
	func describe() -> String:
		return super.describe() + " " + title

signal done(result)

func countdown(n: int) -> int:
	var total := 0
	for i in range(n, 0, -1):
		total += i
	await get_tree_like_tick()
	done.emit(total)
	return total

func get_tree_like_tick() -> void:
	pass

func _initialize() -> void:
	var h := Hero.new()
	h.hit(3)
	h.title = "mage"
	print(h.describe())
	print(Base.created)
	var squares: Array[int] = []
	for i in 5:
		squares.append(i * i)
	print(squares.filter(func(x): return x % 2 == 0))
	var d := {"a": 1, "b": 2}
	for k in d:
		print(k, "=", d[k])
	match squares.size():
		0: print("empty")
		5: print("five")
	done.connect(func(r): print("done ", r))
	var result = await countdown(4)
	print("awaited ", result)

func _process(delta: float) -> bool:
	return true
)VL");
	const ProgramResult r = run_script_project(dir);
	EXPECT_EQ(r.exit_code, 0) << r.err;
	expect_lines_in_order(r.out, { "base hp=7 [MAGE]", "1", "[0, 4, 16]", "a=1", "b=2", "five", "done 10", "awaited 10" });
}

// A changed script reloads in place and its live instances run the new code;
// a run-time error names the call, the file and the line, and the program goes on.
TEST(ScriptProjects, HotReloadAndRuntimeErrors) {
	TempFolder dir;
	dir.write("mod.vl", R"VL(extends RefCounted

func value() -> int:
	return 1
)VL");
	dir.write("main.vl", R"VL(extends MainLoop

func _initialize() -> void:
	var script = load("res://mod.vl")
	var obj = script.new()
	print("before ", obj.value())
	var f := FileAccess.open("res://mod.vl", FileAccess.WRITE)
	f.store_string("extends RefCounted\n\nfunc value() -> int:\n\treturn 2\n")
	f.close()
	script.source_code = FileAccess.get_file_as_string("res://mod.vl")
	print("reload ", script.reload(true))
	print("after ", obj.value())
	obj.missing_method()

func _process(delta: float) -> bool:
	return true
)VL");
	const ProgramResult r = run_script_project(dir);
	EXPECT_EQ(r.exit_code, 0) << r.err;
	expect_lines_in_order(r.out, { "before 1", "reload 0", "after 2" });
	const std::string all = r.out + r.err;
	EXPECT_NE(all.find("SCRIPT ERROR: Invalid call. Nonexistent function 'missing_method' in base 'RefCounted (mod.vl)'."), std::string::npos) << all;
	EXPECT_NE(all.find("at: _initialize (res://main.vl:13)"), std::string::npos) << all;
}

// A script that does not compile stops the program with the error's place.
TEST(ScriptProjects, CompileErrorExitsNonZero) {
	TempFolder dir;
	dir.write("main.vl", "extends MainLoop\n\nfunc _initialize() -> void:\n\tvar x: int = \"text\"\n\nfunc _process(delta: float) -> bool:\n\treturn true\n");
	const ProgramResult r = run_script_project(dir);
	EXPECT_NE(r.exit_code, 0);
	const std::string all = r.out + r.err;
	EXPECT_NE(all.find("Parse Error: Cannot assign a value of type \"String\" as \"int\"."), std::string::npos) << all;
	EXPECT_NE(all.find("(res://main.vl:4)"), std::string::npos) << all;
	EXPECT_NE(all.find("Failed to load script \"res://main.vl\""), std::string::npos) << all;
}

// The main loop's callbacks run in order and the program ends when _process
// asks for it.
TEST(ScriptProjects, MainLoopCallbacks) {
	TempFolder dir;
	dir.write("main.vl", R"VL(extends MainLoop

var frames := 0

func _initialize() -> void:
	print("hello from VLScript")

func _process(delta: float) -> bool:
	frames += 1
	print("frame ", frames)
	return frames >= 3

func _finalize() -> void:
	print("bye")
)VL");
	const ProgramResult r = run_script_project(dir);
	EXPECT_EQ(r.exit_code, 0) << r.err;
	expect_lines_in_order(r.out, { "hello from VLScript", "frame 1", "frame 2", "frame 3", "bye" });
}

// A script main loop that is a scene tree ends the program with the code it
// passes to quit.
TEST(ScriptProjects, SceneTreeQuitSetsTheExitCode) {
	TempFolder dir;
	dir.write("main.vl", "extends SceneTree\n\nfunc _initialize() -> void:\n\tprint(\"tree \", root != null)\n\tquit(3)\n");
	const ProgramResult r = run_script_project(dir);
	EXPECT_EQ(r.exit_code, 3) << r.out << r.err;
	expect_lines_in_order(r.out, { "tree true" });
}

// The extension tools write their files into the working folder and exit 0.
TEST(ScriptProjects, ExtensionDumpsAndValidation) {
	TempFolder dir;
	dir.write("project.quib", minimal_project());
	ProgramResult r = run_program(dir, { "--headless", "--path", dir.path(), "--dump-extension-api", "--dump-vlextension-interface" }, 120.0, dir.path());
	EXPECT_EQ(r.exit_code, 0) << r.err;
	ASSERT_TRUE(dir.exists("extension_api.json"));
	EXPECT_TRUE(dir.exists("vlextension_interface.h"));
	EXPECT_NE(dir.read("extension_api.json").find("\"classes\""), std::string::npos);
	// The dump validates against itself.
	r = run_program(dir, { "--headless", "--path", dir.path(), "--validate-extension-api", dir.join("extension_api.json") }, 120.0, dir.path());
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
}

// Lambdas kept by objects that outlive the script languages (a custom
// monitor, metadata of Engine and ProjectSettings) are freed cleanly at exit,
// also those bound to an instance and those holding the last reference to
// their script.
TEST(ScriptProjects, LambdasKeptPastTheLanguagesEndCleanly) {
	TempFolder dir;
	dir.write("holder.vl", R"VL(extends RefCounted

var value := 3

func keep() -> void:
	Engine.set_meta("bound", func(): return value)
)VL");
	dir.write("main.vl", R"VL(extends MainLoop

var frames := 0

func _initialize() -> void:
	var items := [1, 2, 3]
	Performance.add_custom_monitor("game/items", func(): return items.size())
	Engine.set_meta("plain", func(x): return x * 2)
	ProjectSettings.set_meta("captured", func(): return items)
	Engine.set_meta("self", func(): return frames)
	var holder = load("res://holder.vl").new()
	holder.keep()
	print("monitor ", Performance.get_custom_monitor("game/items"))
	print("plain ", Engine.get_meta("plain").call(21))
	print("bound ", Engine.get_meta("bound").call())

func _process(delta: float) -> bool:
	frames += 1
	return frames > 2
)VL");
	const ProgramResult r = run_script_project(dir);
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	expect_lines_in_order(r.out, { "monitor 3", "plain 42", "bound 3" });
	EXPECT_EQ(r.err.find("ERROR"), std::string::npos) << r.err;
}

// The node counts of the scene tree: nodes inside the tree, and the nodes
// alive outside it.
TEST(ScriptProjects, PerformanceCountsNodes) {
	TempFolder dir;
	dir.write("main.vl", R"VL(extends SceneTree

var frames := 0
var loose := []

func _process(delta: float) -> bool:
	frames += 1
	if frames == 1:
		var nodes := int(Performance.get_monitor(Performance.OBJECT_NODE_COUNT))
		var orphans := int(Performance.get_monitor(Performance.OBJECT_ORPHAN_NODE_COUNT))
		print("tree has nodes ", nodes == get_node_count() and nodes > 0)
		for i in 3:
			root.add_child(Node.new())
		for i in 5:
			loose.append(Node.new())
		print("added ", int(Performance.get_monitor(Performance.OBJECT_NODE_COUNT)) - nodes, " ", int(Performance.get_monitor(Performance.OBJECT_ORPHAN_NODE_COUNT)) - orphans)
		for n in loose:
			n.free()
		loose.clear()
		print("freed ", int(Performance.get_monitor(Performance.OBJECT_ORPHAN_NODE_COUNT)) - orphans)
	return frames > 1
)VL");
	const ProgramResult r = run_script_project(dir);
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	expect_lines_in_order(r.out, { "tree has nodes true", "added 3 5", "freed 0" });
}
