// Whole VLScript programs loaded from source through the resource loader, each
// against the same program in Lua 5.4 run as a child process in the same run.
// The Lua side times its work with os.clock, so its start-up is left out; both
// sides return the same result, checked before timing.
#include "modules/vlscript/register_types.h"
#include "modules/vlscript/vlscript.h"

#include "core/config/engine.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/project_paths.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "core/object/ref_counted.h"
#include "core/os/os.h"
#include "core/register_core_types.h"
#include "core/string/string_name.h"
#include "platform/linuxbsd/os_linuxbsd.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct Program {
	const char *name; // VLScript function and Lua function
	int64_t n;
};

constexpr Program FIB = { "fib", 30 };
constexpr Program SUM = { "sum_loop", 10000000 };
constexpr Program STRINGS = { "build_strings", 300000 };
constexpr Program DICTS = { "dict_work", 1000000 };
constexpr Program METHODS = { "method_calls", 1000000 };

const char *VL_SOURCE = R"(extends RefCounted

class Counter:
	var value := 0
	var calls := 0

	func add(n: int) -> void:
		value += n
		calls += 1

	func get_value() -> int:
		return value + calls

func fib(n: int) -> int:
	if n < 2:
		return n
	return fib(n - 1) + fib(n - 2)

func sum_loop(n: int) -> int:
	var s := 0
	for i in n:
		s += i
	return s

func build_strings(n: int) -> int:
	var total := 0
	var buf := ""
	for i in n:
		buf += "k" + str(i) + ","
		if buf.length() > 1000:
			total += buf.length()
			buf = ""
	return total + buf.length()

func dict_work(n: int) -> int:
	var d := {}
	var stats := {"hits": 0, "misses": 0}
	for i in n:
		var k := i % 1000
		if d.has(k):
			d[k] = d[k] + i
			stats["hits"] += 1
		else:
			d[k] = i
			stats["misses"] += 1
	var total := 0
	for k in d:
		total += d[k]
	return total + stats["hits"] - stats["misses"]

func method_calls(n: int) -> int:
	var c := Counter.new()
	for i in n:
		c.add(i)
	return c.get_value()
)";

const char *LUA_SOURCE = R"(
local function fib(n)
  if n < 2 then return n end
  return fib(n - 1) + fib(n - 2)
end

local function sum_loop(n)
  local s = 0
  for i = 0, n - 1 do s = s + i end
  return s
end

local function build_strings(n)
  local total = 0
  local buf = ""
  for i = 0, n - 1 do
    buf = buf .. "k" .. tostring(i) .. ","
    if #buf > 1000 then
      total = total + #buf
      buf = ""
    end
  end
  return total + #buf
end

local function dict_work(n)
  local d = {}
  local stats = { hits = 0, misses = 0 }
  for i = 0, n - 1 do
    local k = i % 1000
    if d[k] ~= nil then
      d[k] = d[k] + i
      stats["hits"] = stats["hits"] + 1
    else
      d[k] = i
      stats["misses"] = stats["misses"] + 1
    end
  end
  local total = 0
  for _, v in pairs(d) do total = total + v end
  return total + stats["hits"] - stats["misses"]
end

local Counter = {}
Counter.__index = Counter
function Counter.new() return setmetatable({ value = 0, calls = 0 }, Counter) end
function Counter:add(n)
  self.value = self.value + n
  self.calls = self.calls + 1
end
function Counter:get_value() return self.value + self.calls end

local function method_calls(n)
  local c = Counter.new()
  for i = 0, n - 1 do c:add(i) end
  return c:get_value()
end

local programs = { fib = fib, sum_loop = sum_loop, build_strings = build_strings,
  dict_work = dict_work, method_calls = method_calls }
local f = programs[arg[1]]
local n = math.tointeger(arg[2])
local start = os.clock()
local result = f(n)
local elapsed = os.clock() - start
print(string.format("%.9f %d", elapsed, result))
)";

// The engine core, the script module and a "res://" folder holding both programs.
struct Harness {
	std::unique_ptr<OS_LinuxBSD> os;
	std::unique_ptr<Engine> engine;
	std::string dir;
	Ref<RefCounted> object;

	static std::string &root() {
		static std::string r;
		return r;
	}
	static String _resource_path() { return String::utf8(root().c_str()); }
	static String _globalize(const String &p_path) {
		if (p_path.begins_with("res://")) {
			return ProjectPaths::replace_root(p_path, "res://", _resource_path());
		}
		return p_path;
	}

	static bool write(const std::string &p_path, const char *p_text) {
		Ref<FileAccess> f = FileAccess::open(String::utf8(p_path.c_str()), FileAccess::WRITE);
		if (f.is_null()) {
			return false;
		}
		f->store_string(String::utf8(p_text));
		return true;
	}

	bool ready = false;
	bool module_up = false;
	bool core_up = false;
	bool down = false;

	Harness() {
		if (!OS::get_singleton()) {
			os = std::make_unique<OS_LinuxBSD>();
			os->initialize();
		}
		if (!ClassDB::class_exists("RefCounted")) {
			register_core_types();
			core_up = true;
		}
		if (!Engine::get_singleton()) {
			engine = std::make_unique<Engine>();
		}
		char tmpl[] = "/tmp/vorel_bench_vl_XXXXXX";
		if (!mkdtemp(tmpl)) {
			return;
		}
		dir = tmpl;
		root() = dir;
		ProjectPaths::resource_path_func = _resource_path;
		ProjectPaths::globalize_path_func = _globalize;
		initialize_vlscript_module(MODULE_INITIALIZATION_LEVEL_SERVERS);
		VLScriptLanguage::get_singleton()->init();
		module_up = true;
		if (!write(dir + "/programs.vl", VL_SOURCE) || !write(dir + "/programs.lua", LUA_SOURCE)) {
			return;
		}
		Ref<Script> script = ResourceLoader::load("res://programs.vl");
		if (script.is_null()) {
			return;
		}
		object.instantiate();
		object->set_script(script);
		ready = object->get_script_instance() != nullptr;
	}

	// Shuts the script module and the core down, from main() before the static
	// names they use go; once only.
	void shutdown() {
		if (down) {
			return;
		}
		down = true;
		object.unref();
		if (module_up) {
			VLScriptLanguage::get_singleton()->finish();
			uninitialize_vlscript_module(MODULE_INITIALIZATION_LEVEL_SERVERS);
		}
		if (core_up) {
			unregister_core_types();
		}
		if (!dir.empty()) {
			unlink((dir + "/programs.vl").c_str());
			unlink((dir + "/programs.lua").c_str());
			rmdir(dir.c_str());
		}
	}

	~Harness() {
		shutdown();
	}

	// Runs one Lua program; false when lua5.4 is missing or fails.
	bool run_lua(const Program &p_program, double &r_seconds, int64_t &r_result) const {
		const std::string command = "lua5.4 '" + dir + "/programs.lua' " + p_program.name + " " + std::to_string(p_program.n);
		FILE *pipe = popen(command.c_str(), "r");
		if (!pipe) {
			return false;
		}
		long long result = 0;
		const int read = fscanf(pipe, "%lf %lld", &r_seconds, &result);
		const int status = pclose(pipe);
		r_result = result;
		return read == 2 && status == 0;
	}
};

bool harness_made = false;

Harness &harness() {
	harness_made = true;
	static Harness h;
	return h;
}

void run_vlscript(benchmark::State &state, const Program &p_program) {
	Harness &h = harness();
	if (!h.ready) {
		state.SkipWithError("The VLScript programs did not load.");
		return;
	}
	const StringName method = p_program.name;
	const Variant n = p_program.n;
	double lua_seconds = 0;
	int64_t lua_result = 0;
	if (h.run_lua(p_program, lua_seconds, lua_result)) {
		const int64_t result = h.object->call(method, n);
		if (result != lua_result) {
			state.SkipWithError("VLScript and Lua results differ.");
			return;
		}
	}
	for (auto _ : state) {
		Variant result = h.object->call(method, n);
		benchmark::DoNotOptimize(result);
	}
}

void run_lua(benchmark::State &state, const Program &p_program) {
	Harness &h = harness();
	for (auto _ : state) {
		double seconds = 0;
		int64_t result = 0;
		if (!h.run_lua(p_program, seconds, result)) {
			state.SkipWithError("lua5.4 is not installed or failed.");
			break;
		}
		state.SetIterationTime(seconds);
	}
}

#define VL_LUA_PAIR(m_name, m_program)                                                        \
	void BM_VLScriptProgram_##m_name(benchmark::State &state) { run_vlscript(state, m_program); } \
	BENCHMARK(BM_VLScriptProgram_##m_name)->Unit(benchmark::kMillisecond);                    \
	void BM_LuaProgram_##m_name(benchmark::State &state) { run_lua(state, m_program); }           \
	BENCHMARK(BM_LuaProgram_##m_name)->Unit(benchmark::kMillisecond)->UseManualTime();

VL_LUA_PAIR(Fib30, FIB)
VL_LUA_PAIR(SumLoop, SUM)
VL_LUA_PAIR(StringBuilding, STRINGS)
VL_LUA_PAIR(Dictionaries, DICTS)
VL_LUA_PAIR(MethodCalls, METHODS)

} // namespace

// Runs the benchmarks, then shuts the programs' harness and the name table
// down: static names outlive main().
int main(int argc, char **argv) {
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
		return 1;
	}
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	if (harness_made) {
		harness().shutdown();
	}
	// As at engine shut-down: the name table goes before static names do.
	if (StringName::is_configured()) {
		StringName::cleanup();
	}
	return 0;
}
