#pragma once

// A running tree with the scene debugger installed and a debugger that keeps
// what the game sends.

#include "tests/scene/main/scene_test_common.h"
#include "core/debugger/engine_debugger.h"
#include "core/debugger/script_debugger.h"
#include "core/io/resource_loader.h"
#include "scene/resources/packed_scene.h"
#include "scene/debugger/scene_debugger.h"
#include "tests/core/object/fake_script_instance.h"
#include "tests/core/object/script_test_common.h"
#include "tests/servers/rendering/headless_rendering_server.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


struct SentMessage {
	std::string name;
	Array args;
};

// A debugger that keeps what the game sends.
class RecordingDebugger : public EngineDebugger {
public:
	std::vector<SentMessage> sent;

	static RecordingDebugger *install() {
		RecordingDebugger *d = memnew(RecordingDebugger);
		singleton = d;
		script_debugger = memnew(ScriptDebugger);
		return d;
	}
	static void uninstall() {
		memdelete(script_debugger);
		script_debugger = nullptr;
		EngineDebugger *d = singleton;
		singleton = nullptr;
		memdelete(d);
	}

	void send_message(const String &p_msg, const Array &p_data) override { sent.push_back({ str(p_msg), p_data }); }
	void send_error(const String &, const String &, int, const String &, const String &, bool, ErrorHandlerType) override {}
	void debug(bool, bool) override {}

	std::vector<std::string> names() const {
		std::vector<std::string> out;
		for (const SentMessage &m : sent) {
			out.push_back(m.name);
		}
		return out;
	}
};

// An object with a vector property, for field-wise edits.
class DebugTarget : public Node {
	GDCLASS(DebugTarget, Node);

public:
	Vector2 offset;
	int64_t count = 0;
	void set_offset(const Vector2 &p_offset) { offset = p_offset; }
	Vector2 get_offset() const { return offset; }
	void set_count(int64_t p_count) { count = p_count; }
	int64_t get_count() const { return count; }
	int pings = 0;
	Variant last_ping;
	void ping(const Variant &p_arg) {
		pings++;
		last_ping = p_arg;
	}
	void ping0() { pings++; }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_offset", "offset"), &DebugTarget::set_offset);
		ClassDB::bind_method(D_METHOD("get_offset"), &DebugTarget::get_offset);
		ClassDB::bind_method(D_METHOD("set_count", "count"), &DebugTarget::set_count);
		ClassDB::bind_method(D_METHOD("get_count"), &DebugTarget::get_count);
		ClassDB::bind_method(D_METHOD("ping", "arg"), &DebugTarget::ping);
		ClassDB::bind_method(D_METHOD("ping0"), &DebugTarget::ping0);
		ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "offset"), "set_offset", "get_offset");
		ADD_PROPERTY(PropertyInfo(Variant::INT, "count"), "set_count", "get_count");
	}
};

class SceneDebuggerTest : public SceneTreeFixture {
protected:
	RecordingDebugger *debugger = nullptr;

	void SetUp() override {
		SceneTreeFixture::SetUp();
		ClassDB::register_class<DebugTarget>();
		debugger = RecordingDebugger::install();
		SceneDebugger::initialize();
		ASSERT_NE(SceneDebugger::get_singleton(), nullptr);
	}
	void TearDown() override {
		SceneDebugger::deinitialize();
		EXPECT_EQ(SceneDebugger::get_singleton(), nullptr);
		EXPECT_FALSE(EngineDebugger::has_capture("scene"));
		RecordingDebugger::uninstall();
		SceneTreeFixture::TearDown();
	}

	Error msg(const char *p_name, const Array &p_args = Array(), bool *r_captured = nullptr) {
		bool captured = false;
		const Error err = EngineDebugger::capture_parse("scene", p_name, p_args, captured);
		if (r_captured) {
			*r_captured = captured;
		}
		return err;
	}

	template <typename... V>
	static Array args(V... p_values) {
		Array a;
		(a.push_back(Variant(p_values)), ...);
		return a;
	}

	static int64_t id_of(const Object *p_obj) { return int64_t(uint64_t(p_obj->get_instance_id())); }
};
