#include "core/object/undo_redo.h"

#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "core/object/ref_counted.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> &undo_log() {
	static std::vector<std::string> log;
	return log;
}

class UndoTarget : public Object {
	GDCLASS(UndoTarget, Object);

	int value = 0;

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_value", "value"), &UndoTarget::set_value);
		ClassDB::bind_method(D_METHOD("get_value"), &UndoTarget::get_value);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "value"), "set_value", "get_value");
	}

public:
	void set_value(int p_value) { value = p_value; }
	int get_value() const { return value; }
	void step(const String &p_name) { undo_log().push_back(str(p_name)); }
	void a() { undo_log().push_back("a"); }
	void b() { undo_log().push_back("b"); }
	void c() { undo_log().push_back("c"); }
	void d() { undo_log().push_back("d"); }
};

class UndoCounted : public RefCounted {
	GDCLASS(UndoCounted, RefCounted);

public:
	static int alive;
	UndoCounted() { alive++; }
	~UndoCounted() { alive--; }
};
int UndoCounted::alive = 0;

class UndoPlain : public Object {
	GDCLASS(UndoPlain, Object);

public:
	static int alive;
	UndoPlain() { alive++; }
	~UndoPlain() { alive--; }
};
int UndoPlain::alive = 0;

struct VersionCounter : public Object {
	int emitted = 0;
	void on_version_changed() { emitted++; }
};

class UndoRedoTest : public ::testing::Test {
protected:
	UndoTarget *target = nullptr;
	UndoRedo *ur = nullptr;

	void SetUp() override {
		ensure_object_test_env();
		ClassDB::register_class<UndoRedo>();
		ClassDB::register_class<UndoTarget>();
		ClassDB::register_class<UndoCounted>();
		ClassDB::register_class<UndoPlain>();
		undo_log().clear();
		target = memnew(UndoTarget);
		ur = memnew(UndoRedo);
	}
	void TearDown() override {
		memdelete(ur);
		memdelete(target);
	}

	Callable step(const char *p_name) {
		return callable_mp(target, &UndoTarget::step).bind(String(p_name));
	}
};

} // namespace

TEST_F(UndoRedoTest, CommitRunsDoOperationsAndUndoRedoWalkTheHistory) {
	ur->create_action("Set");
	ur->add_do_property(target, "value", 5);
	ur->add_undo_property(target, "value", 0);
	ur->add_do_method(step("do"));
	ur->add_undo_method(step("undo"));
	EXPECT_EQ(ur->get_action_level(), 1);
	ur->commit_action();

	EXPECT_EQ(target->get_value(), 5);
	EXPECT_EQ(undo_log(), std::vector<std::string>({ "do" }));
	EXPECT_EQ(ur->get_history_count(), 1);
	EXPECT_EQ(ur->get_current_action(), 0);
	EXPECT_EQ(str(ur->get_current_action_name()), "Set");
	EXPECT_EQ(ur->get_version(), 2u);
	EXPECT_TRUE(ur->has_undo());
	EXPECT_FALSE(ur->has_redo());

	EXPECT_TRUE(ur->undo());
	EXPECT_EQ(target->get_value(), 0);
	EXPECT_EQ(ur->get_version(), 1u);
	EXPECT_FALSE(ur->undo()); // At the start: no report.
	EXPECT_TRUE(ur->redo());
	EXPECT_EQ(target->get_value(), 5);
	EXPECT_FALSE(ur->redo());
	EXPECT_EQ(undo_log(), std::vector<std::string>({ "do", "undo", "do" }));
}

TEST_F(UndoRedoTest, MergeAllKeepsEveryStepAndVersion) {
	ur->create_action("Drag", UndoRedo::MERGE_ALL);
	ur->add_do_method(step("do1"));
	ur->add_undo_method(step("undo1"));
	ur->commit_action();
	uint64_t version = ur->get_version();

	ur->create_action("Drag", UndoRedo::MERGE_ALL);
	EXPECT_TRUE(ur->is_merging());
	ur->add_do_method(step("do2"));
	ur->add_undo_method(step("undo2"));
	ur->commit_action();
	EXPECT_FALSE(ur->is_merging());

	EXPECT_EQ(ur->get_history_count(), 1);
	EXPECT_EQ(ur->get_version(), version);
	// Only the new do operation ran at the merge's commit.
	EXPECT_EQ(undo_log(), std::vector<std::string>({ "do1", "do2" }));

	undo_log().clear();
	ur->undo();
	EXPECT_EQ(undo_log(), std::vector<std::string>({ "undo1", "undo2" }));
	undo_log().clear();
	ur->redo();
	EXPECT_EQ(undo_log(), std::vector<std::string>({ "do1", "do2" }));
}

TEST_F(UndoRedoTest, NoMergeAcrossNamesFlagsOrAfterTheWindow) {
	ur->create_action("A", UndoRedo::MERGE_ALL);
	ur->commit_action();
	ur->create_action("B", UndoRedo::MERGE_ALL);
	ur->commit_action();
	EXPECT_EQ(ur->get_history_count(), 2);
	ur->create_action("B", UndoRedo::MERGE_ALL, true);
	ur->commit_action();
	EXPECT_EQ(ur->get_history_count(), 3);
	ur->create_action("B", UndoRedo::MERGE_DISABLE, true);
	ur->commit_action();
	EXPECT_EQ(ur->get_history_count(), 4);

	std::this_thread::sleep_for(std::chrono::milliseconds(820));
	ur->create_action("B", UndoRedo::MERGE_ALL, true);
	ur->commit_action();
	EXPECT_EQ(ur->get_history_count(), 5);
}

TEST_F(UndoRedoTest, MergeEndsKeepsFirstUndoAndLatestDo) {
	// The first action of the chain records everything.
	ur->create_action("Move", UndoRedo::MERGE_ENDS);
	ur->add_do_property(target, "value", 1);
	ur->add_undo_property(target, "value", 0);
	ur->commit_action();

	ur->create_action("Move", UndoRedo::MERGE_ENDS);
	ur->add_do_property(target, "value", 2);
	ur->add_undo_property(target, "value", 1); // Dropped.
	ur->commit_action();

	ur->create_action("Move", UndoRedo::MERGE_ENDS);
	ur->add_do_property(target, "value", 3);
	ur->add_undo_property(target, "value", 2); // Dropped.
	ur->commit_action();

	EXPECT_EQ(target->get_value(), 3);
	EXPECT_EQ(ur->get_history_count(), 1);
	ur->undo();
	EXPECT_EQ(target->get_value(), 0);
	target->set_value(-1);
	ur->redo();
	EXPECT_EQ(target->get_value(), 3);
}

TEST_F(UndoRedoTest, ForceKeepInMergeEnds) {
	ur->create_action("Move", UndoRedo::MERGE_ENDS);
	ur->start_force_keep_in_merge_ends();
	ur->add_do_method(step("kept"));
	ur->end_force_keep_in_merge_ends();
	ur->add_do_method(step("do1"));
	ur->add_undo_method(step("undo1"));
	ur->commit_action();

	ur->create_action("Move", UndoRedo::MERGE_ENDS);
	ur->add_do_method(step("do2"));
	ur->start_force_keep_in_merge_ends();
	ur->add_undo_method(step("undo-kept"));
	ur->end_force_keep_in_merge_ends();
	ur->add_undo_method(step("undo2")); // Dropped.
	ur->commit_action();

	EXPECT_EQ(undo_log(), std::vector<std::string>({ "kept", "do1", "kept", "do2" }));
	undo_log().clear();
	ur->undo();
	EXPECT_EQ(undo_log(), std::vector<std::string>({ "undo1", "undo-kept" }));
}

TEST_F(UndoRedoTest, BackwardUndoOperations) {
	ur->create_action("Multi", UndoRedo::MERGE_ALL, true);
	ur->add_undo_method(step("A"));
	ur->add_undo_method(step("B"));
	ur->add_undo_method(step("C"));
	ur->commit_action();
	ur->undo();
	EXPECT_EQ(undo_log(), std::vector<std::string>({ "C", "B", "A" }));
	ur->redo();

	ur->create_action("Multi", UndoRedo::MERGE_ALL, true);
	ur->add_undo_method(step("D"));
	ur->commit_action();
	undo_log().clear();
	ur->undo();
	EXPECT_EQ(undo_log(), std::vector<std::string>({ "D", "C", "B", "A" }));
}

namespace {

struct HookLog {
	std::vector<std::string> entries;
};

void commit_hook(void *p_ud, const String &p_name) {
	((HookLog *)p_ud)->entries.push_back("commit " + str(p_name));
}

void method_hook(void *p_ud, Object *p_base, const StringName &p_name, const Variant **p_args, int p_argcount) {
	std::string entry = "method " + str(p_name) + " " + std::to_string(p_argcount);
	if (p_argcount > 0) {
		entry += " " + str(*p_args[0]);
	}
	((HookLog *)p_ud)->entries.push_back(entry);
}

void property_hook(void *p_ud, Object *p_base, const StringName &p_property, const Variant &p_value) {
	((HookLog *)p_ud)->entries.push_back("property " + str(p_property) + " " + str(p_value));
}

} // namespace

TEST_F(UndoRedoTest, CommitWithoutExecuteStillNotifiesHooks) {
	HookLog hooks;
	ur->set_commit_notify_callback(commit_hook, &hooks);
	ur->set_method_notify_callback(method_hook, &hooks);
	ur->set_property_notify_callback(property_hook, &hooks);

	ur->create_action("Quiet");
	ur->add_do_method(step("x"));
	ur->add_do_property(target, "value", 9);
	ur->add_undo_property(target, "value", 0);
	uint64_t version = ur->get_version();
	ur->commit_action(false);

	EXPECT_TRUE(undo_log().empty());
	EXPECT_EQ(target->get_value(), 0);
	EXPECT_EQ(ur->get_version(), version + 1);
	EXPECT_TRUE(ur->has_undo());
	ASSERT_EQ(hooks.entries.size(), 3u);
	EXPECT_EQ(hooks.entries[0], "method UndoTarget::step 1 x");
	EXPECT_EQ(hooks.entries[1], "property value 9");
	EXPECT_EQ(hooks.entries[2], "commit Quiet");
}

TEST_F(UndoRedoTest, NestedActionsFormOneEntry) {
	ur->create_action("A");
	ur->add_do_method(step("outer"));
	ur->create_action("B");
	ur->add_do_method(step("inner"));
	ur->commit_action();
	EXPECT_TRUE(undo_log().empty());
	EXPECT_EQ(ur->get_action_level(), 1);
	ur->commit_action();
	EXPECT_EQ(undo_log(), std::vector<std::string>({ "outer", "inner" }));
	EXPECT_EQ(ur->get_history_count(), 1);
	EXPECT_EQ(str(ur->get_action_name(0)), "A");
}

TEST_F(UndoRedoTest, MaxStepsDropsOldestAndReleasesItsUndoReferences) {
	ur->set_max_steps(2);
	UndoPlain *plain = memnew(UndoPlain);
	int plain_alive = UndoPlain::alive;
	ur->create_action("one");
	ur->add_undo_reference(plain);
	ur->commit_action();
	ur->create_action("two");
	ur->commit_action();
	ur->create_action("three");
	ur->commit_action();
	EXPECT_EQ(ur->get_history_count(), 2);
	EXPECT_EQ(ur->get_current_action(), 1);
	EXPECT_EQ(str(ur->get_action_name(0)), "two");
	EXPECT_EQ(UndoPlain::alive, plain_alive - 1);
}

TEST_F(UndoRedoTest, DiscardedRedoEntriesFreeTheirDoReferences) {
	int counted_before = UndoCounted::alive;
	int plain_before = UndoPlain::alive;
	{
		Ref<UndoCounted> counted;
		counted.instantiate();
		UndoPlain *plain = memnew(UndoPlain);
		ur->create_action("Create");
		ur->add_do_reference(plain);
		ur->add_do_reference(counted.ptr());
		ur->commit_action();
	}
	EXPECT_EQ(UndoCounted::alive, counted_before + 1); // Held by the history.
	ur->undo();
	ur->create_action("Other");
	ur->commit_action();
	EXPECT_EQ(ur->get_history_count(), 1);
	EXPECT_EQ(UndoCounted::alive, counted_before);
	EXPECT_EQ(UndoPlain::alive, plain_before);
}

TEST_F(UndoRedoTest, ClearHistoryVersionAndSignal) {
	VersionCounter counter; // Lives on the stack: only its id is used.
	ur->connect("version_changed", callable_mp(&counter, &VersionCounter::on_version_changed));
	ur->create_action("x");
	ur->commit_action();
	EXPECT_EQ(counter.emitted, 1);
	uint64_t version = ur->get_version();
	ur->clear_history(false);
	EXPECT_EQ(ur->get_version(), version);
	EXPECT_EQ(counter.emitted, 1);
	EXPECT_EQ(ur->get_history_count(), 0);
	ur->clear_history();
	EXPECT_EQ(ur->get_version(), version + 1);
	EXPECT_EQ(counter.emitted, 2);
	ur->disconnect("version_changed", callable_mp(&counter, &VersionCounter::on_version_changed));
}

TEST_F(UndoRedoTest, FreedObjectsAreSkipped) {
	UndoTarget *other = memnew(UndoTarget);
	ur->create_action("Two");
	ur->add_do_property(other, "value", 4);
	ur->add_do_property(target, "value", 7);
	ur->commit_action(false);
	memdelete(other);
	ur->undo();
	ErrorCapture errors;
	ur->redo();
	EXPECT_EQ(target->get_value(), 7);
	EXPECT_TRUE(errors.empty());
}

TEST_F(UndoRedoTest, RefusedCallsReportTheirConditions) {
	ErrorCapture errors;
	ur->add_do_method(step("x"));
	ur->add_do_property(nullptr, "value", 1);
	ur->commit_action();
	EXPECT_EQ(ur->get_action_name(-1), String());
	EXPECT_EQ(ur->get_action_name(0), String());
	ur->create_action("open");
	EXPECT_FALSE(ur->undo());
	EXPECT_FALSE(ur->redo());
	EXPECT_EQ(ur->get_history_count(), -1);
	EXPECT_EQ(ur->get_current_action(), -1);
	ur->clear_history();
	ur->commit_action();

	std::vector<std::string> expected = {
		"Condition \"action_level <= 0\" is true.",
		"Parameter \"p_object\" is null.",
		"Condition \"action_level <= 0\" is true.",
		"Index p_id = -1 is out of bounds (actions.size() = 0).",
		"Index p_id = 0 is out of bounds (actions.size() = 0).",
		"Condition \"action_level > 0\" is true. Returning: false",
		"Condition \"action_level > 0\" is true. Returning: false",
		"Condition \"action_level > 0\" is true. Returning: -1",
		"Condition \"action_level > 0\" is true. Returning: -1",
		"Condition \"action_level > 0\" is true.",
	};
	ASSERT_EQ(errors.count(), expected.size());
	for (size_t i = 0; i < expected.size(); i++) {
		EXPECT_EQ(errors.errors[i].error, expected[i]) << i;
	}
}

TEST_F(UndoRedoTest, FailingMethodOperationReportsAndContinues) {
	ur->create_action("Bad");
	ur->add_do_method(Callable(target, "set_value")); // Too few arguments.
	ur->add_do_property(target, "value", 3);
	ErrorCapture errors;
	ur->commit_action();
	EXPECT_EQ(target->get_value(), 3);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error.rfind("Error calling UndoRedo method operation 'set_value': ", 0), 0u) << errors.last().error;
}

namespace {

UndoRedo *probe_undo_redo = nullptr;
std::vector<bool> probe_seen;

void probe_committing() {
	probe_seen.push_back(probe_undo_redo->is_committing_action());
}

} // namespace

TEST_F(UndoRedoTest, IsCommittingOnlyDuringCommitAndObjectlessCallablesRun) {
	probe_undo_redo = ur;
	probe_seen.clear();
	ur->create_action("p");
	ur->add_do_method(callable_mp_static(&probe_committing));
	ur->commit_action();
	ur->undo();
	ur->redo();
	EXPECT_EQ(probe_seen, std::vector<bool>({ true, false }));
}
