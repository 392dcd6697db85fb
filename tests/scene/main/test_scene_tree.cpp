#include "tests/scene/main/scene_test_common.h"

#include "core/config/engine.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/worker_thread_pool.h"
#include "scene/main/timer.h"
#include "scene/scene_string_names.h"

#include <atomic>
#include <thread>

namespace {

using Tree = SceneTreeFixture;

TEST_F(Tree, ProcessOrderFollowsPriorityThenTreeOrder) {
	Node *root = tree->get_root();
	LogNode *a = make("A");
	LogNode *b = make("B");
	LogNode *c = make("C");
	root->add_child(a);
	root->add_child(b);
	root->add_child(c);
	a->set_process(true);
	b->set_process(true);
	c->set_process(true);
	c->set_process_internal(true);
	b->set_process_priority(-1);
	log.clear();

	tree->process(0.5);
	const std::vector<std::string> expected = { "B:process", "A:process", "C:iprocess", "C:process" };
	EXPECT_EQ(log, expected);
	EXPECT_DOUBLE_EQ(a->get_process_delta_time(), 0.5);

	// Physics has its own priorities.
	a->set_physics_process(true);
	c->set_physics_process(true);
	c->set_physics_process_priority(-3);
	log.clear();
	tree->physics_process(0.25);
	EXPECT_EQ(log, (std::vector<std::string>{ "C:physics", "A:physics" }));

	// Turning processing off takes the node out of the lists.
	a->set_process(false);
	b->set_process(false);
	c->set_process(false);
	c->set_process_internal(false);
	log.clear();
	tree->process(0.5);
	EXPECT_TRUE(log.empty());
}

TEST_F(Tree, PauseAndProcessModes) {
	Node *root = tree->get_root();
	LogNode *pausable = make("P");
	LogNode *when_paused = make("W");
	LogNode *always = make("Al");
	LogNode *disabled = make("D");
	LogNode *inherit = make("I");
	root->add_child(pausable);
	root->add_child(when_paused);
	root->add_child(always);
	root->add_child(disabled);
	when_paused->set_process_mode(Node::PROCESS_MODE_WHEN_PAUSED);
	always->set_process_mode(Node::PROCESS_MODE_ALWAYS);
	disabled->set_process_mode(Node::PROCESS_MODE_DISABLED);
	always->add_child(inherit);
	for (LogNode *n : { pausable, when_paused, always, disabled, inherit }) {
		n->set_process(true);
	}

	log.clear();
	tree->process(0.1);
	EXPECT_EQ(log, (std::vector<std::string>{ "P:process", "Al:process", "I:process" }));

	log.clear();
	tree->set_pause(true);
	EXPECT_EQ(log, (std::vector<std::string>{ "P:paused", "W:unpaused" }));
	log.clear();
	tree->process(0.1);
	EXPECT_EQ(log, (std::vector<std::string>{ "W:process", "Al:process", "I:process" }));
	EXPECT_FALSE(pausable->can_process());

	// A mode change notifies the node and its inheriting children.
	log.clear();
	always->set_process_mode(Node::PROCESS_MODE_PAUSABLE);
	EXPECT_EQ(log, (std::vector<std::string>{ "Al:paused", "I:paused" }));
	tree->set_pause(false);
	log.clear();
	pausable->set_process_mode(Node::PROCESS_MODE_DISABLED);
	EXPECT_EQ(log, (std::vector<std::string>{ "P:paused", "P:disabled" }));

	// Suspension stops everything.
	tree->set_suspend(true);
	log.clear();
	tree->process(0.1);
	EXPECT_TRUE(log.empty());
	tree->set_suspend(false);
}

TEST_F(Tree, GroupCallsAndFlags) {
	Node *root = tree->get_root();
	LogNode *a = make("A");
	LogNode *b = make("B");
	Node *plain = memnew(Node);
	plain->set_name("Plain");
	root->add_child(a);
	root->add_child(plain);
	root->add_child(b);
	a->add_to_group("g");
	plain->add_to_group("g");
	b->add_to_group("g");

	QuietErrors quiet;
	ErrorCapture errors;
	log.clear();
	tree->call_group("g", "ping", 1);
	EXPECT_EQ(log, (std::vector<std::string>{ "A:ping", "B:ping" }));
	EXPECT_TRUE(errors.empty()); // nodes without the method are skipped silently

	log.clear();
	tree->call_group_flags(SceneTree::GROUP_CALL_REVERSE, "g", "ping", 2);
	EXPECT_EQ(log, (std::vector<std::string>{ "B:ping", "A:ping" }));

	// A failing call is reported and the walk goes on.
	log.clear();
	tree->call_group("g", "ping");
	EXPECT_EQ(errors.count(), 2u);
	EXPECT_TRUE(log.empty());
	errors.clear();

	// Deferred calls wait for the message queue.
	tree->call_group_flags(SceneTree::GROUP_CALL_DEFERRED, "g", "ping", 3);
	EXPECT_TRUE(log.empty());
	MessageQueue::get_singleton()->flush();
	EXPECT_EQ(log.size(), 2u);

	// Unique deferred calls collapse into one per member, first arguments win.
	a->calls = 0;
	tree->call_group_flags(SceneTree::GROUP_CALL_DEFERRED | SceneTree::GROUP_CALL_UNIQUE, "g", "ping", 10);
	tree->call_group_flags(SceneTree::GROUP_CALL_DEFERRED | SceneTree::GROUP_CALL_UNIQUE, "g", "ping", 11);
	EXPECT_EQ(a->calls, 0);
	tree->process(0.1);
	EXPECT_EQ(a->calls, 1);
	EXPECT_EQ(int(a->last_arg), 10);

	// Properties and notifications reach the members.
	tree->set_group("g", "editor_description", "note");
	EXPECT_EQ(str(b->get_editor_description()), "note");
	log.clear();
	tree->notify_group("g", Node::NOTIFICATION_PAUSED);
	EXPECT_EQ(log, (std::vector<std::string>{ "A:paused", "B:paused" }));
}

// A unique deferred call made while the unique calls are being flushed is
// kept for the next flush instead of being lost.
TEST_F(Tree, UniqueCallQueuedDuringFlushRunsNextFlush) {
	Node *root = tree->get_root();
	LogNode *starter = make("Starter");
	LogNode *target = make("Target");
	root->add_child(starter);
	root->add_child(target);
	starter->add_to_group("starters");
	target->add_to_group("targets");

	QuietErrors quiet;
	ErrorCapture errors;
	tree->call_group_flags(SceneTree::GROUP_CALL_DEFERRED | SceneTree::GROUP_CALL_UNIQUE, "starters", "add_ping", StringName("targets"));
	tree->process(0.1);
	EXPECT_EQ(starter->calls, 1);
	EXPECT_EQ(target->calls, 0);
	tree->process(0.1);
	EXPECT_EQ(target->calls, 1);
	EXPECT_EQ(int(target->last_arg), 7);
	EXPECT_TRUE(errors.empty());
}

// Counts the signals it receives.
class Counter : public Object {
	GDCLASS(Counter, Object);

public:
	int count = 0;
	void hit() { count++; }
};

// A member removed by an earlier member's call is skipped by the walk.
class RemovingNode : public Node {
	GDCLASS(RemovingNode, Node);

public:
	Node *victim = nullptr;
	int calls = 0;
	void ping(const Variant &p_arg) {
		calls++;
		if (victim && victim->get_parent()) {
			victim->get_parent()->remove_child(victim);
		}
	}

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("ping", "arg"), &RemovingNode::ping);
	}
};

TEST_F(Tree, GroupCallSkipsNodesRemovedDuringTheWalk) {
	ClassDB::register_class<RemovingNode>();
	Node *root = tree->get_root();
	RemovingNode *first = memnew(RemovingNode);
	first->set_name("First");
	LogNode *second = make("Second");
	LogNode *third = make("Third");
	root->add_child(first);
	root->add_child(second);
	root->add_child(third);
	first->victim = third;
	for (Node *n : { (Node *)first, (Node *)second, (Node *)third }) {
		n->add_to_group("g");
	}
	tree->call_group("g", "ping", 0);
	EXPECT_EQ(first->calls, 1);
	EXPECT_EQ(second->calls, 1);
	EXPECT_EQ(third->calls, 0);
	memdelete(third);
}

TEST_F(Tree, TimerNodeAndTreeTimers) {
	ClassDB::register_class<Counter>();
	Timer *timer = memnew(Timer);
	Counter counter;
	const int &timeouts = counter.count;
	tree->get_root()->add_child(timer);
	timer->connect("timeout", callable_mp(&counter, &Counter::hit));
	timer->set_wait_time(1.0);
	timer->start();
	EXPECT_FALSE(timer->is_stopped());
	tree->process(0.6);
	EXPECT_EQ(timeouts, 0);
	EXPECT_NEAR(timer->get_time_left(), 0.4, 1e-9);
	tree->process(0.6);
	EXPECT_EQ(timeouts, 1);
	EXPECT_NEAR(timer->get_time_left(), 0.8, 1e-9); // the overshoot carries over

	timer->set_paused(true);
	tree->process(5.0);
	EXPECT_EQ(timeouts, 1);
	timer->set_paused(false);
	timer->set_one_shot(true);
	tree->process(1.0);
	EXPECT_EQ(timeouts, 2);
	EXPECT_TRUE(timer->is_stopped());

	{
		QuietErrors quiet;
		ErrorCapture errors;
		timer->set_wait_time(0);
		EXPECT_TRUE(errors.has_report("Time should be greater than zero."));
		Timer *loose = memnew(Timer);
		loose->start();
		EXPECT_TRUE(loose->is_stopped());
		memdelete(loose);
	}

	Ref<SceneTreeTimer> stt = tree->create_timer(0.5);
	Counter fired_counter;
	const int &fired = fired_counter.count;
	stt->connect("timeout", callable_mp(&fired_counter, &Counter::hit));
	tree->process(0.3);
	EXPECT_EQ(fired, 0);
	tree->process(0.3);
	EXPECT_EQ(fired, 1);
}

// Timers need no engine singleton: an ignored time scale falls back to the
// frame's own step, and autostart treats the tree as a running game.
TEST_F(Tree, TimersRunWithoutTheEngineSingleton) {
	ASSERT_EQ(Engine::get_singleton(), nullptr);
	ClassDB::register_class<Counter>();
	Counter counter;
	Timer *timer = memnew(Timer);
	timer->set_wait_time(1.0);
	timer->set_autostart(true);
	timer->set_ignore_time_scale(true);
	timer->connect("timeout", callable_mp(&counter, &Counter::hit));
	tree->get_root()->add_child(timer);
	EXPECT_FALSE(timer->is_stopped());
	tree->process(0.6);
	tree->process(0.6);
	EXPECT_EQ(counter.count, 1);
}

// The frame counter counts physics steps only.
TEST_F(Tree, FrameCountsPhysicsSteps) {
	EXPECT_EQ(tree->get_frame(), 0);
	tree->process(0.016);
	tree->process(0.016);
	EXPECT_EQ(tree->get_frame(), 0);
	tree->physics_process(0.016);
	tree->physics_process(0.016);
	tree->physics_process(0.016);
	tree->process(0.016);
	EXPECT_EQ(tree->get_frame(), 3);
	EXPECT_EQ(int64_t(tree->call("get_frame")), 3);
}

TEST_F(Tree, QueueDeleteOfNullNamesTheArgument) {
	QuietErrors quiet;
	ErrorCapture errors;
	tree->queue_delete(nullptr);
	EXPECT_TRUE(errors.has_report("Required object \"rp_object\" is null.")) << errors.last().error;
	errors.clear();
	tree->call("queue_delete", Variant());
	EXPECT_TRUE(errors.has_report("Required object \"rp_object\" is null.")) << errors.last().error;
	// Nothing was queued: a frame frees nothing and reports nothing.
	errors.clear();
	tree->process(0.016);
	EXPECT_TRUE(errors.empty());
}

// Nodes of sub-thread groups are processed on worker threads, each group on
// one thread, and calls deferred to a group run on that group's thread.
class ThreadedNode : public Node {
	GDCLASS(ThreadedNode, Node);

public:
	std::atomic<int> processed{ 0 };
	std::atomic<int> deferred{ 0 };
	std::atomic<bool> wrong_access{ false };
	std::atomic<bool> on_main{ false };
	Node *foreign = nullptr;

	void bump() {
		deferred++;
		if (!is_accessible_from_caller_thread()) {
			wrong_access = true;
		}
	}

protected:
	void _notification(int p_what) {
		if (p_what != NOTIFICATION_PROCESS) {
			return;
		}
		processed++;
		if (Thread::is_main_thread()) {
			on_main = true;
		}
		if (!is_accessible_from_caller_thread() || (foreign && foreign->is_accessible_from_caller_thread())) {
			wrong_access = true;
		}
	}
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("bump"), &ThreadedNode::bump);
	}
};

TEST_F(Tree, SubThreadGroupsRunOnWorkers) {
	ClassDB::register_class<ThreadedNode>();
	WorkerThreadPool::get_singleton()->init(4);

	Node *root = tree->get_root();
	std::vector<ThreadedNode *> owners;
	for (int i = 0; i < 4; i++) {
		ThreadedNode *n = memnew(ThreadedNode);
		n->set_process_thread_group(Node::PROCESS_THREAD_GROUP_SUB_THREAD);
		root->add_child(n);
		n->set_process(true);
		owners.push_back(n);
	}
	for (int i = 0; i < 4; i++) {
		owners[i]->foreign = owners[(i + 1) % 4];
	}
	LogNode *main_node = make("Main");
	root->add_child(main_node);
	main_node->set_process(true);

	for (int frame = 0; frame < 5; frame++) {
		owners[0]->call_deferred_thread_group("bump");
		tree->process(0.01);
	}
	for (ThreadedNode *n : owners) {
		EXPECT_EQ(n->processed.load(), 5);
		EXPECT_FALSE(n->on_main.load());
		EXPECT_FALSE(n->wrong_access.load());
	}
	EXPECT_EQ(owners[0]->deferred.load(), 5);
	EXPECT_EQ(std::count(log.begin(), log.end(), "Main:process"), 5);

	// With threading off every group runs on the main thread.
	tree->set_threading_disabled(true);
	tree->process(0.01);
	EXPECT_TRUE(owners[1]->on_main.load());

	WorkerThreadPool::get_singleton()->finish();
}

// A reader on another group's thread gets the right answer without touching
// the node's cached flags.
TEST_F(Tree, ReadGuardedQueriesDoNotWriteFromForeignThreads) {
	Node *root = tree->get_root();
	LogNode *a = make("A");
	LogNode *b = make("B");
	root->add_child(a);
	a->add_child(b);
	a->set_auto_translate_mode(Node::AUTO_TRANSLATE_MODE_DISABLED);
	b->propagate_notification(Node::NOTIFICATION_TRANSLATION_CHANGED);

	bool answer = true;
	Node *group_owner = memnew(Node);
	Node::current_process_thread_group = group_owner;
	answer = b->can_auto_translate();
	Node::current_process_thread_group = nullptr;
	memdelete(group_owner);
	EXPECT_FALSE(answer);

	a->set_auto_translate_mode(Node::AUTO_TRANSLATE_MODE_ALWAYS);
	EXPECT_TRUE(b->can_auto_translate());
}

TEST_F(Tree, SceneStringNamesAreShared) {
	ASSERT_NE(SceneStringNames::get_singleton(), nullptr);
	EXPECT_EQ(SceneStringName(ready), StringName("ready"));
	EXPECT_EQ(SceneStringName(default_name), StringName("default"));
	EXPECT_EQ(String(SceneStringName(parent_path)), "..");
	EXPECT_FALSE(SceneStringName(parent_path).is_absolute());
}

} // namespace

// A close or go-back request handed to the tree by the OS layer quits only
// when the tree accepts it.
TEST_F(Tree, CloseAndGoBackRequestsFollowTheQuitSwitches) {
	tree->set_auto_accept_quit(false);
	tree->set_quit_on_go_back(false);
	tree->notification(Node::NOTIFICATION_WM_CLOSE_REQUEST);
	tree->notification(Node::NOTIFICATION_WM_GO_BACK_REQUEST);
	EXPECT_FALSE(tree->is_quitting());
	EXPECT_FALSE(tree->process(0.016));

	tree->set_quit_on_go_back(true);
	tree->notification(Node::NOTIFICATION_WM_GO_BACK_REQUEST);
	EXPECT_TRUE(tree->is_quitting());
	EXPECT_TRUE(tree->process(0.016));
}
