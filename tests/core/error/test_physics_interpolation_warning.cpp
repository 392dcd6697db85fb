#include "core/error/physics_interpolation_warning.h"

#include "core/config/project_settings.h"
#include "core/error/error_macros.h"
#include "core/object/object.h"
#include "core/object/object_id.h"
#include "core/os/memory.h"
#include "core/os/os.h"
#include "core/string/ustring.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test starts with the rate limit open for the next call and restores
// the program's state afterwards.
class PhysicsInterpolationWarningTest : public testing::Test {
	int32_t saved_countdown = 0;
	uint32_t saved_deadline = 0;
	bool (*saved_node_path)(Object *, String &) = nullptr;

protected:
	void SetUp() override {
		saved_countdown = PhysicsInterpolationWarnings::countdown;
		saved_deadline = PhysicsInterpolationWarnings::deadline_sec;
		saved_node_path = PhysicsInterpolationWarnings::node_path_func;
		open_limit();
	}
	void TearDown() override {
		PhysicsInterpolationWarnings::countdown = saved_countdown;
		PhysicsInterpolationWarnings::deadline_sec = saved_deadline;
		PhysicsInterpolationWarnings::node_path_func = saved_node_path;
	}

	static void open_limit() {
		PhysicsInterpolationWarnings::countdown = 1;
		PhysicsInterpolationWarnings::deadline_sec = 0;
	}

	static uint32_t uptime_sec() {
		return uint32_t(OS::get_singleton()->get_ticks_msec() / 1000);
	}
};

bool node_path_of(Object *p_object, String &r_path) {
	if (p_object->get_meta("is_node", false)) {
		r_path = "/root/Main/Player";
		return true;
	}
	return false;
}

} // namespace

TEST_F(PhysicsInterpolationWarningTest, ReportTextsByObject) {
	PhysicsInterpolationWarnings::node_path_func = node_path_of;
	Object *node = memnew(Object);
	node->set_meta("is_node", true);
	Object *other = memnew(Object);
	Object *gone = memnew(Object);
	const ObjectID gone_id = gone->get_instance_id();
	memdelete(gone);

	struct Case {
		ObjectID id;
		const char *text;
	} cases[] = {
		{ ObjectID(UINT64_MAX), "[Physics interpolation] Moved while interpolated (possibly benign)." },
		{ ObjectID(), "[Physics interpolation] Moved while interpolated:  (possibly benign)." },
		{ node->get_instance_id(), "[Physics interpolation] Moved while interpolated: \"/root/Main/Player\" (possibly benign)." },
		{ other->get_instance_id(), "[Physics interpolation] Moved while interpolated: \"unknown\" (possibly benign)." },
		{ gone_id, "[Physics interpolation] Moved while interpolated: \"unknown\" (possibly benign)." },
	};
	for (const Case &c : cases) {
		open_limit();
		ErrorCapture ec;
		_physics_interpolation_warning("set_transform", "scene/main.cpp", 42, c.id, "Moved while interpolated");
		ASSERT_EQ(ec.count(), 1u) << c.text;
		const CapturedError &e = ec.last();
		EXPECT_EQ(e.error, c.text);
		EXPECT_EQ(e.message, "");
		EXPECT_EQ(e.function, "set_transform");
		EXPECT_EQ(e.file, "scene/main.cpp");
		EXPECT_EQ(e.line, 42);
		EXPECT_FALSE(e.editor_notify);
		EXPECT_EQ(e.type, ERR_HANDLER_WARNING);
	}
	memdelete(node);
	memdelete(other);
}

TEST_F(PhysicsInterpolationWarningTest, WithoutNodeLookupEveryObjectIsUnknown) {
	PhysicsInterpolationWarnings::node_path_func = nullptr;
	Object *obj = memnew(Object);
	ErrorCapture ec;
	PHYSICS_INTERPOLATION_NODE_WARNING(obj->get_instance_id(), "Teleported");
	ASSERT_EQ(ec.count(), 1u);
	EXPECT_EQ(ec.last().error, "[Physics interpolation] Teleported: \"unknown\" (possibly benign).");
	memdelete(obj);
}

TEST_F(PhysicsInterpolationWarningTest, OneIn2048Calls) {
	PhysicsInterpolationWarnings::countdown = 2048;
	ErrorCapture ec;
	for (int i = 1; i <= 2047; i++) {
		PHYSICS_INTERPOLATION_WARNING("Quiet");
	}
	EXPECT_EQ(ec.count(), 0u);
	PHYSICS_INTERPOLATION_WARNING("Loud");
	ASSERT_EQ(ec.count(), 1u);
	EXPECT_EQ(ec.last().error, "[Physics interpolation] Loud (possibly benign).");
	EXPECT_EQ(ec.last().function, "TestBody");
	// Counting starts again, and the next report waits 15 seconds.
	EXPECT_EQ(PhysicsInterpolationWarnings::countdown, 2048);
	EXPECT_EQ(PhysicsInterpolationWarnings::deadline_sec, uptime_sec() + 15);
	PHYSICS_INTERPOLATION_WARNING("Quiet");
	EXPECT_EQ(ec.count(), 1u);
}

TEST_F(PhysicsInterpolationWarningTest, BeforeTheDeadlineEveryCallTestsTheTimeAgain) {
	PhysicsInterpolationWarnings::deadline_sec = uptime_sec() + 1000;
	ErrorCapture ec;
	PHYSICS_INTERPOLATION_WARNING("Early");
	PHYSICS_INTERPOLATION_WARNING("Early");
	EXPECT_EQ(ec.count(), 0u);
	EXPECT_EQ(PhysicsInterpolationWarnings::countdown, 0);
	// Once the deadline has passed, the very next call reports.
	PhysicsInterpolationWarnings::deadline_sec = uptime_sec();
	PHYSICS_INTERPOLATION_WARNING("Late");
	ASSERT_EQ(ec.count(), 1u);
	EXPECT_EQ(ec.last().error, "[Physics interpolation] Late (possibly benign).");
}

TEST_F(PhysicsInterpolationWarningTest, SettingOffSilencesButStillCounts) {
	EXPECT_TRUE(PhysicsInterpolationWarnings::are_enabled()); // On without a settings layer.
	ProjectSettings *ps = memnew(ProjectSettings);
	EXPECT_TRUE(PhysicsInterpolationWarnings::are_enabled()); // On while the setting is missing.
	ps->set_setting("debug/settings/physics_interpolation/enable_warnings", false);
	ErrorCapture ec;
	PHYSICS_INTERPOLATION_WARNING("Hidden");
	memdelete(ps);
	EXPECT_EQ(ec.count(), 0u);
	EXPECT_EQ(PhysicsInterpolationWarnings::countdown, 2048);
	EXPECT_EQ(PhysicsInterpolationWarnings::deadline_sec, uptime_sec() + 15);
}
