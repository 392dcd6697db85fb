// Bytes as messages from the editor to a running game's scene debugger: one
// value in the binary encoding, [name, arguments], handed to the "scene"
// capture of a game with a small running tree and a rendering server, as a
// game has. Each input starts from a new tree and a new scene debugger.

#include "tests/fuzz/fuzz_common.h"
#include "tests/fuzz/fuzz_rendering_common.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/debugger/engine_debugger.h"
#include "core/debugger/script_debugger.h"
#include "core/io/marshalls.h"
#include "core/object/message_queue.h"
#include "core/os/thread.h"
#include "core/os/thread_safe.h"
#include "scene/debugger/scene_debugger.h"
#include "scene/main/node.h"
#include "scene/main/scene_tree.h"
#include "scene/main/window.h"
#include "scene/register_scene_types.h"

namespace {

// A debugger that drops what the game sends.
class SilentDebugger : public EngineDebugger {
public:
	static void install() {
		singleton = new SilentDebugger; // Lives as long as the process.
		script_debugger = new ScriptDebugger;
	}
	void send_message(const String &, const Array &) override {}
	void send_error(const String &, const String &, int, const String &, const String &, bool, ErrorHandlerType) override {}
	void debug(bool, bool) override {}
};

SceneTree *tree = nullptr;

void start_game() {
	tree = memnew(SceneTree);
	tree->initialize();
	Node *level = memnew(Node);
	level->set_name("Level");
	Node *child = memnew(Node);
	child->set_name("Child");
	level->add_child(child);
	tree->get_root()->add_child(level);
	// The level counts as an instance of an edited scene.
	level->set_scene_file_path("res://level.tscn");
	SceneDebugger::add_to_cache("res://level.tscn", level);
}

void stop_game() {
	// Suspension and the speed are engine-wide; the next game starts without them.
	tree->set_suspend(false);
	if (Engine::get_singleton()) {
		Engine::get_singleton()->set_user_time_scale(1.0);
	}
	tree->finalize();
	memdelete(tree);
	tree = nullptr;
	// The live-edit caches and the selection state go with the game.
	SceneDebugger::deinitialize();
	SceneDebugger::initialize();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *p_argc, char ***p_argv) {
	fuzz_setup();
	if (!ProjectSettings::get_singleton()) {
		memnew(ProjectSettings); // Lives as long as the process.
	}
	if (!MessageQueue::get_main_singleton()) {
		memnew(MessageQueue);
	}
	SilentDebugger::install();
	register_scene_types();
	atexit([] { unregister_scene_types(); });
	// Finished at exit, before the scene teardown.
	fuzz_start_rendering_server();
	Thread::make_main_thread();
	set_current_thread_safe_for_nodes(true);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size > (1 << 16)) {
		return 0;
	}
	Variant value;
	if (decode_variant(value, p_data, int(p_size), nullptr, false) != OK || value.get_type() != Variant::ARRAY) {
		return 0;
	}
	const Array message = value;
	if (message.size() != 2 || message[0].get_type() != Variant::STRING || message[1].get_type() != Variant::ARRAY) {
		return 0;
	}
	const String name = message[0];
	// Writing files and quitting are the editor's to ask; not from here.
	if (name == "save_node" || name == "request_quit" || name.begins_with("live_remove") || name == "live_reparent_node") {
		return 0;
	}
	start_game();
	bool captured = false;
	SceneDebugger::parse_message(nullptr, name, message[1], captured);
	tree->process(0.016);
	stop_game();
	return 0;
}
