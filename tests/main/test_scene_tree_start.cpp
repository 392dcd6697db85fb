// Projects whose main loop is the scene tree, run by the engine program: the
// main scene, autoloads, scene paths from the command line and debug options.

#include "program_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The folder of the projects kept beside this file: found above the test
// executable (the build folder is inside the source tree) or the current folder.
std::filesystem::path projects_folder() {
	const std::filesystem::path below = std::filesystem::path("tests") / "main" / "projects";
	std::error_code ec;
	for (std::filesystem::path start : { std::filesystem::read_symlink("/proc/self/exe", ec), std::filesystem::current_path(ec) }) {
		for (std::filesystem::path dir = start; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
			if (std::filesystem::is_directory(dir / below)) {
				return dir / below;
			}
		}
	}
	return below;
}

// Copies one of the projects into the folder.
void copy_project(const char *p_name, const TempFolder &p_dir) {
	const std::filesystem::path source = projects_folder() / p_name;
	std::filesystem::copy(source, p_dir.path(), std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

void expect_in_order(const std::string &p_text, const std::vector<std::string> &p_parts) {
	size_t at = 0;
	for (const std::string &part : p_parts) {
		const size_t found = p_text.find(part, at);
		ASSERT_NE(found, std::string::npos) << "missing or out of order: " << part << "\n"
											<< p_text;
		at = found + part.size();
	}
}

size_t count(const std::string &p_text, const std::string &p_what) {
	size_t n = 0;
	for (size_t at = p_text.find(p_what); at != std::string::npos; at = p_text.find(p_what, at + 1)) {
		n++;
	}
	return n;
}

// Runs a copy of the project with "--headless --path" and the extra arguments,
// in which a leading "@" stands for the copy's folder.
ProgramResult run_project(const char *p_name, const std::vector<std::string> &p_extra = {}) {
	TempFolder dir;
	copy_project(p_name, dir);
	std::vector<std::string> args = { "--headless", "--path", dir.path() };
	for (const std::string &arg : p_extra) {
		args.push_back(arg.rfind('@', 0) == 0 ? dir.path() + arg.substr(1) : arg);
	}
	return run_program(dir, args, 60.0);
}

} // namespace

// The main scene is loaded, becomes the current scene under the root, and
// quits with its own exit code; the project's window settings reach the root.
TEST(SceneTreeStart, MainSceneRunsAndQuitsWithItsCode) {
	const ProgramResult r = run_project("main_scene");
	ASSERT_FALSE(r.timed_out);
	EXPECT_EQ(r.exit_code, 7) << r.out << r.err;
	expect_in_order(r.out, {
								   "ready Main under root\n",
								   "current scene true\n",
								   "quit requests false true\n",
								   "debug hints false false false\n",
								   // Viewport mode, expand aspect, integer stretch.
								   "content scale 2 4 1 (640, 360) 2.0\n",
								   // A headless display has no sub-windows: they are embedded.
								   "gui true false 4\n",
								   "canvas textures 0 2\n",
						   });
	EXPECT_EQ(r.err.find("ERROR"), std::string::npos) << r.err;
}

TEST(SceneTreeStart, DebugOptionsReachTheTree) {
	const struct {
		const char *option;
		const char *hints;
	} cases[] = {
		{ "--debug-collisions", "debug hints true false false\n" },
		{ "--debug-paths", "debug hints false true false\n" },
		{ "--debug-navigation", "debug hints false false true\n" },
	};
	for (const auto &c : cases) {
		const ProgramResult r = run_project("main_scene", { c.option });
		ASSERT_FALSE(r.timed_out) << c.option;
		EXPECT_EQ(r.exit_code, 7) << c.option << "\n"
								  << r.out << r.err;
		EXPECT_NE(r.out.find(c.hints), std::string::npos) << c.option << "\n"
														  << r.out;
	}
}

// A scene named on the command line replaces the main scene; a relative path
// is taken from the current folder (the project's, after "--path").
TEST(SceneTreeStart, SceneFromTheCommandLine) {
	struct Case {
		std::vector<std::string> args;
		std::string ready;
	} cases[] = {
		{ { "res://levels/other.tscn" }, "ready Other from res://levels/other.tscn\n" },
		{ { "--scene", "res://levels/other.tscn" }, "ready Other from res://levels/other.tscn\n" },
		// A second scene argument is ignored.
		{ { "res://solo.tscn", "res://levels/other.tscn" }, "ready Solo from res://solo.tscn\n" },
		{ { "levels/other.tscn" }, "ready Other from res://levels/other.tscn\n" },
		{ { "solo.tscn" }, "ready Solo from res://solo.tscn\n" },
	};
	for (const Case &c : cases) {
		const ProgramResult r = run_project("main_scene", c.args);
		ASSERT_FALSE(r.timed_out) << c.args[0];
		EXPECT_EQ(r.exit_code, 3) << c.args[0] << "\n"
								  << r.out << r.err;
		EXPECT_NE(r.out.find(c.ready), std::string::npos) << c.args[0] << "\n"
														  << r.out << r.err;
		EXPECT_EQ(r.out.find("ready Main"), std::string::npos) << c.args[0];
	}
}

TEST(SceneTreeStart, MissingMainSceneFails) {
	const ProgramResult r = run_project("missing_scene");
	ASSERT_FALSE(r.timed_out);
	EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
	EXPECT_NE((r.out + r.err).find("Failed loading scene: res://nowhere.tscn."), std::string::npos) << r.out << r.err;
}

// Singletons are known (as null) while the autoloads are made; all of them
// enter the tree, in list order and before the main scene, only once all
// exist; the ones that can't be made are reported and skipped.
TEST(SceneTreeStart, Autoloads) {
	const ProgramResult r = run_project("autoloads");
	ASSERT_FALSE(r.timed_out);
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	expect_in_order(r.out, {
								   "first init, Second is null: true\n",
								   "second init\n",
								   "first enter\n",
								   "second enter\n",
								   "third enter\n",
								   "first ready, Second is Second greeting hello\n",
								   "root children [\"First\", \"Second\", \"Third\", \"Main\"]\n",
								   "Picture is null: true\n",
						   });
	EXPECT_EQ(count(r.out, "first init"), 1u) << r.out;
	EXPECT_NE(r.err.find("Failed to instantiate an autoload, path is not pointing to a scene or a script: res://picture.tres."), std::string::npos) << r.err;
	EXPECT_NE(r.err.find("Failed to instantiate an autoload, can't load from path: res://gone.vl."), std::string::npos) << r.err;
}

// The script documentation tool runs once the tree exists and then ends the
// process with its result instead of running the game.
TEST(SceneTreeStart, ScriptDocumentationEndsTheProcess) {
	struct Case {
		const char *source;
		int exit_code;
		const char *message;
	} cases[] = {
		{ "@/levels", 0, "" },
		{ "@/nowhere", 1, "Couldn't find any VLScript files under the given directory: " },
	};
	for (const Case &c : cases) {
		const ProgramResult r = run_project("main_scene", { "--doctool", "@/docs", "--vlscript-docs", c.source });
		ASSERT_FALSE(r.timed_out) << c.source;
		EXPECT_EQ(r.exit_code, c.exit_code) << c.source << "\n"
											<< r.out << r.err;
		EXPECT_NE(r.err.find(c.message), std::string::npos) << c.source << "\n"
															<< r.err;
		EXPECT_EQ(r.out.find("ready Main"), std::string::npos) << c.source << "\n"
															   << r.out;
	}
}

// The project's translation files load at start-up (a missing one is skipped),
// and a locale switch at run time retranslates, reloads the remapped resources
// and tells the tree.
TEST(SceneTreeStart, ProjectTranslationsFollowTheLocale) {
	const ProgramResult r = run_project("translations");
	ASSERT_FALSE(r.timed_out);
	EXPECT_EQ(r.exit_code, 5) << r.out << r.err;
	expect_in_order(r.out, {
								   "loaded [\"fr\"]\n",
								   "start en Hello apples english\n",
								   "switched fr_FR Bonjour pommes french\n",
								   "notified 1\n",
								   "german de Hello apples german\n",
								   "back en Hello apples english\n",
						   });
}
