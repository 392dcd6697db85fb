// The interpreter on loops and calls built straight with the byte-code generator,
// against Lua 5.4 running the same loop (when lua5.4 is installed; its process
// start-up is measured alone to subtract).
#include "modules/vlscript/vlscript_byte_codegen.h"
#include "modules/vlscript/vlscript_function.h"

#include "core/object/class_db.h"
#include "core/os/os.h"
#include "core/register_core_types.h"
#include "platform/linuxbsd/os_linuxbsd.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char **environ;

namespace {

constexpr int64_t LOOP_COUNT = 1000000;

void ensure_core() {
	static std::unique_ptr<OS_LinuxBSD> os;
	static bool ready = false;
	if (ready) {
		return;
	}
	ready = true;
	if (!OS::get_singleton()) {
		os = std::make_unique<OS_LinuxBSD>();
		os->initialize();
	}
	if (!ClassDB::class_exists("RefCounted")) {
		register_core_types();
	}
}

using Address = VLScriptCodeGenerator::Address;

VLScriptDataType type_of(Variant::Type p_type, bool p_typed) {
	VLScriptDataType type;
	if (p_typed) {
		type.kind = VLScriptDataType::BUILTIN;
		type.builtin_type = p_type;
	}
	return type;
}

// func sum(n): var s = 0; for i in range(n): s = s + i * 2 - 1; return s
VLScriptFunction *make_sum(bool p_typed) {
	VLScriptByteCodeGenerator gen;
	VLScriptDataType int_type = type_of(Variant::INT, p_typed);
	gen.write_start(nullptr, "sum", false, Variant(), int_type);
	Address n(Address::FUNCTION_PARAMETER, gen.add_parameter("n", false, int_type), int_type);
	gen.start_parameters();
	gen.end_parameters();
	gen.start_block();
	Address s(Address::LOCAL_VARIABLE, gen.add_local("s", int_type), int_type);
	Address zero(Address::CONSTANT, gen.add_or_get_constant(0), type_of(Variant::INT, true));
	Address one(Address::CONSTANT, gen.add_or_get_constant(1), type_of(Variant::INT, p_typed));
	Address two(Address::CONSTANT, gen.add_or_get_constant(2), type_of(Variant::INT, p_typed));
	gen.write_assign(s, zero);
	gen.start_block();
	gen.start_for(type_of(Variant::INT, true), type_of(Variant::INT, true), true);
	gen.write_for_range_assignment(zero, n, Address(Address::CONSTANT, gen.add_or_get_constant(1), type_of(Variant::INT, true)));
	Address i(Address::LOCAL_VARIABLE, gen.add_local("i", int_type), int_type);
	gen.write_for(i, false, true);
	Address t(Address::TEMPORARY, gen.add_temporary(int_type), int_type);
	gen.write_binary_operator(t, Variant::OP_MULTIPLY, i, two);
	gen.write_binary_operator(t, Variant::OP_SUBTRACT, t, one);
	gen.write_binary_operator(s, Variant::OP_ADD, s, t);
	gen.pop_temporary();
	gen.write_endfor(true);
	gen.end_block();
	gen.write_return(s);
	gen.end_block();
	return gen.write_end();
}

void run_sum(benchmark::State &state, bool p_typed) {
	ensure_core();
	VLScriptFunction *function = make_sum(p_typed);
	Variant n = LOOP_COUNT;
	const Variant *args[] = { &n };
	for (auto _ : state) {
		Callable::CallError err;
		Variant result = function->call(nullptr, args, 1, err);
		benchmark::DoNotOptimize(result);
	}
	state.SetItemsProcessed(state.iterations() * LOOP_COUNT);
	memdelete(function);
}

void BM_VLScriptVM_TypedLoop(benchmark::State &state) {
	run_sum(state, true);
}
BENCHMARK(BM_VLScriptVM_TypedLoop)->Unit(benchmark::kMillisecond);

void BM_VLScriptVM_UntypedLoop(benchmark::State &state) {
	run_sum(state, false);
}
BENCHMARK(BM_VLScriptVM_UntypedLoop)->Unit(benchmark::kMillisecond);

// Runs lua5.4 on a chunk given on its command line; false when it is missing or fails.
bool run_lua(const std::string &p_chunk) {
	std::string program = "lua5.4";
	std::string flag = "-e";
	std::string chunk = p_chunk;
	char *argv[] = { program.data(), flag.data(), chunk.data(), nullptr };
	pid_t pid = 0;
	if (posix_spawnp(&pid, "lua5.4", nullptr, nullptr, argv, environ) != 0) {
		return false;
	}
	int status = 0;
	if (waitpid(pid, &status, 0) != pid) {
		return false;
	}
	return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_LuaLoop(benchmark::State &state) {
	const std::string chunk = "local s = 0 for i = 0, " + std::to_string(LOOP_COUNT - 1) + " do s = s + i * 2 - 1 end";
	for (auto _ : state) {
		if (!run_lua(chunk)) {
			state.SkipWithError("lua5.4 is not installed or failed.");
			break;
		}
	}
	state.SetItemsProcessed(state.iterations() * LOOP_COUNT);
}
BENCHMARK(BM_LuaLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LuaStartup(benchmark::State &state) {
	for (auto _ : state) {
		if (!run_lua("")) {
			state.SkipWithError("lua5.4 is not installed.");
			break;
		}
	}
}
BENCHMARK(BM_LuaStartup)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
