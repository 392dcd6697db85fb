// Bytes as messages from the editor to a running game's scene debugger: one
// value in the binary encoding, [name, arguments], handed to the "scene"
// capture of a game with a small running tree.

#include "tests/fuzz/fuzz_common.h"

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
	Thread::make_main_thread();
	set_current_thread_safe_for_nodes(true);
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
	bool captured = false;
	SceneDebugger::parse_message(nullptr, name, message[1], captured);
	tree->process(0.016);
	return 0;
}
