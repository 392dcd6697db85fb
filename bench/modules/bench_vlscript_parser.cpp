// Tokenising and parsing a 10,000-line script, against Lua 5.4's "luac -p" on
// a Lua script of the same number of lines (when luac5.4 is installed).
#include "modules/vlscript/vlscript_parser.h"
#include "modules/vlscript/vlscript_tokenizer.h"

#include "core/register_core_types.h"
#include "core/string/string_name.h"
#include "platform/linuxbsd/os_linuxbsd.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <cstdlib>
#include <string>

extern char **environ;

namespace {

constexpr int SCRIPT_LINES = 10000;

struct Engine {
	OS_LinuxBSD os;
	Engine() {
		os.initialize();
		register_core_types();
		VLScriptParser::initialize_static_tables();
	}
};

void ensure_engine() {
	static Engine engine;
}

// Functions with locals, loops, branches and arithmetic, repeated to the line count.
std::string vlscript_source(int &r_lines) {
	std::string out = "extends Node\nvar counter: int = 0\n";
	r_lines = 2;
	for (int n = 0; r_lines < SCRIPT_LINES; n++) {
		std::string id = std::to_string(n);
		out += "func f_" + id + "(a, b = 2):\n"
				"\tvar total = a + b * 3\n"
				"\tfor i in range(10):\n"
				"\t\tif i % 2 == 0 and total > 5:\n"
				"\t\t\ttotal += i\n"
				"\t\telif i == 3:\n"
				"\t\t\ttotal -= 1\n"
				"\t\telse:\n"
				"\t\t\ttotal = total * 2\n"
				"\twhile total > 100:\n"
				"\t\ttotal = total / 2\n"
				"\tcounter += call_" + id + "(total, [1, 2, 3], {\"k\": total})\n"
				"\treturn total\n";
		r_lines += 13;
	}
	return out;
}

// The same code in Lua 5.4 ("end" lines included in the count).
std::string lua_source(int &r_lines) {
	std::string out = "counter = 0\n";
	r_lines = 1;
	for (int n = 0; r_lines < SCRIPT_LINES; n++) {
		std::string id = std::to_string(n);
		out += "function f_" + id + "(a, b)\n"
				"  b = b or 2\n"
				"  local total = a + b * 3\n"
				"  for i = 0, 9 do\n"
				"    if i % 2 == 0 and total > 5 then\n"
				"      total = total + i\n"
				"    elseif i == 3 then\n"
				"      total = total - 1\n"
				"    else\n"
				"      total = total * 2\n"
				"    end\n"
				"  end\n"
				"  while total > 100 do\n"
				"    total = total / 2\n"
				"  end\n"
				"  counter = counter + call_" + id + "(total, {1, 2, 3}, {k = total})\n"
				"  return total\n"
				"end\n";
		r_lines += 18;
	}
	return out;
}

String to_string(const std::string &p_text) {
	String s;
	s.append_utf8(p_text.c_str(), int(p_text.size()));
	return s;
}

void BM_VLScriptTokenize(benchmark::State &state) {
	ensure_engine();
	int lines = 0;
	String source = to_string(vlscript_source(lines));
	for (auto _ : state) {
		VLScriptTokenizerText tokenizer;
		tokenizer.set_source_code(source);
		int count = 0;
		while (tokenizer.scan().type != VLScriptTokenizer::Token::TK_EOF) {
			count++;
		}
		benchmark::DoNotOptimize(count);
	}
	state.counters["lines_per_second"] = benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_VLScriptTokenize)->Unit(benchmark::kMillisecond);

void BM_VLScriptParse(benchmark::State &state) {
	ensure_engine();
	int lines = 0;
	String source = to_string(vlscript_source(lines));
	for (auto _ : state) {
		VLScriptParser parser;
		Error err = parser.parse(source, "res://bench.vl", false);
		if (err != OK) {
			state.SkipWithError("The benchmark script does not parse.");
			break;
		}
		benchmark::DoNotOptimize(parser.get_tree());
	}
	state.counters["lines_per_second"] = benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_VLScriptParse)->Unit(benchmark::kMillisecond);

// Runs "luac5.4 -p" on a file (no shell in between); false when luac5.4 is missing or rejects the file.
bool run_luac(const std::string &p_path) {
	std::string program = "luac5.4";
	std::string flag = "-p";
	std::string path = p_path;
	char *argv[] = { program.data(), flag.data(), path.data(), nullptr };
	pid_t pid = 0;
	if (posix_spawnp(&pid, "luac5.4", nullptr, nullptr, argv, environ) != 0) {
		return false;
	}
	int status = 0;
	if (waitpid(pid, &status, 0) != pid) {
		return false;
	}
	return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string write_temp(const char *p_name, const std::string &p_text) {
	std::string path = std::string("/tmp/") + p_name;
	FILE *f = fopen(path.c_str(), "wb");
	if (f != nullptr) {
		fwrite(p_text.data(), 1, p_text.size(), f);
		fclose(f);
	}
	return path;
}

// The whole luac process: start-up, reading and parsing the file.
void BM_LuacParse(benchmark::State &state) {
	int lines = 0;
	std::string path = write_temp("vorel_bench_peer.lua", lua_source(lines));
	for (auto _ : state) {
		if (!run_luac(path)) {
			state.SkipWithError("luac5.4 is not installed or rejected the script.");
			break;
		}
	}
	state.counters["lines_per_second"] = benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LuacParse)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten times the code in one file, so that the process start-up weighs less.
void BM_LuacParse10x(benchmark::State &state) {
	int lines = 0;
	std::string one = lua_source(lines);
	std::string text;
	for (int i = 0; i < 10; i++) {
		text += one;
	}
	std::string path = write_temp("vorel_bench_peer10.lua", text);
	for (auto _ : state) {
		if (!run_luac(path)) {
			state.SkipWithError("luac5.4 is not installed or rejected the script.");
			break;
		}
	}
	state.counters["lines_per_second"] = benchmark::Counter(double(lines) * 10, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LuacParse10x)->Unit(benchmark::kMillisecond)->UseRealTime();

// luac on an empty file: the process start-up to subtract from the figures above.
void BM_LuacStartup(benchmark::State &state) {
	std::string path = write_temp("vorel_bench_empty.lua", "");
	for (auto _ : state) {
		if (!run_luac(path)) {
			state.SkipWithError("luac5.4 is not installed.");
			break;
		}
	}
}
BENCHMARK(BM_LuacStartup)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
