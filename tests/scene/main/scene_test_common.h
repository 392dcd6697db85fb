#pragma once

// Test helpers for nodes and the scene tree: the scene classes registered
// once, project settings and a message queue present, and a fixture with a
// running tree whose root window has entered it.

#include "core/config/project_settings.h"
#include "core/object/message_queue.h"
#include "core/os/thread.h"
#include "core/os/thread_safe.h"
#include "scene/main/node.h"
#include "scene/main/scene_tree.h"
#include "scene/main/window.h"
#include "scene/register_scene_types.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline void ensure_scene_test_env() {
	static bool done = false;
	if (done) {
		return;
	}
	done = true;
	if (!MessageQueue::get_main_singleton()) {
		memnew(MessageQueue);
	}
	register_scene_types();
}

inline std::string str(const String &p_string) {
	return std::string(p_string.utf8().get_data());
}

// A node that records the notifications and calls it receives in a shared log.
class LogNode : public Node {
	GDCLASS(LogNode, Node);

public:
	std::vector<std::string> *log = nullptr;
	int calls = 0;
	Variant last_arg;

	void ping(const Variant &p_arg) {
		calls++;
		last_arg = p_arg;
		if (log) {
			log->push_back(str(get_name()) + ":ping");
		}
	}
	void add_ping(const StringName &p_group) {
		calls++;
		get_tree()->call_group_flags(SceneTree::GROUP_CALL_DEFERRED | SceneTree::GROUP_CALL_UNIQUE, p_group, "ping", 7);
	}

protected:
	void _notification(int p_what) {
		if (!log) {
			return;
		}
		const char *what = nullptr;
		switch (p_what) {
			case NOTIFICATION_ENTER_TREE:
				what = "enter";
				break;
			case NOTIFICATION_EXIT_TREE:
				what = "exit";
				break;
			case NOTIFICATION_READY:
				what = "ready";
				break;
			case NOTIFICATION_PROCESS:
				what = "process";
				break;
			case NOTIFICATION_PHYSICS_PROCESS:
				what = "physics";
				break;
			case NOTIFICATION_INTERNAL_PROCESS:
				what = "iprocess";
				break;
			case NOTIFICATION_PAUSED:
				what = "paused";
				break;
			case NOTIFICATION_UNPAUSED:
				what = "unpaused";
				break;
			case NOTIFICATION_DISABLED:
				what = "disabled";
				break;
			case NOTIFICATION_ENABLED:
				what = "enabled";
				break;
			case NOTIFICATION_PARENTED:
				what = "parented";
				break;
			case NOTIFICATION_UNPARENTED:
				what = "unparented";
				break;
		}
		if (what) {
			log->push_back(str(get_name()) + ":" + what);
		}
	}
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("ping", "arg"), &LogNode::ping);
		ClassDB::bind_method(D_METHOD("add_ping", "group"), &LogNode::add_ping);
	}
};

class SceneTreeFixture : public testing::Test {
protected:
	SceneTree *tree = nullptr;
	ProjectSettings *own_settings = nullptr;
	std::vector<std::string> log;

	void SetUp() override {
		if (!ProjectSettings::get_singleton()) {
			own_settings = memnew(ProjectSettings);
		}
		ensure_scene_test_env();
		ClassDB::register_class<LogNode>();
		Thread::make_main_thread();
		set_current_thread_safe_for_nodes(true);
		tree = memnew(SceneTree);
		tree->initialize();
	}
	void TearDown() override {
		tree->finalize();
		memdelete(tree);
		tree = nullptr;
		if (own_settings) {
			memdelete(own_settings);
		}
	}

	LogNode *make(const char *p_name) {
		LogNode *n = memnew(LogNode);
		n->set_name(p_name);
		n->log = &log;
		return n;
	}
};
