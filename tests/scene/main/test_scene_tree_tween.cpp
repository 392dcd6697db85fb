#include "tests/scene/main/scene_test_common.h"

#include "scene/animation/tween.h"

namespace {

// A node with a float property to tween and a counter of calls.
class TweenTarget : public Node {
	GDCLASS(TweenTarget, Node);

public:
	double value = 0;
	int calls = 0;
	std::vector<double> seen;

	void set_value(double p_value) { value = p_value; }
	double get_value() const { return value; }
	void hit() { calls++; }
	void record(double p_value) { seen.push_back(p_value); }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_value", "value"), &TweenTarget::set_value);
		ClassDB::bind_method(D_METHOD("get_value"), &TweenTarget::get_value);
		ClassDB::bind_method(D_METHOD("hit"), &TweenTarget::hit);
		ClassDB::bind_method(D_METHOD("record", "value"), &TweenTarget::record);
		ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "value"), "set_value", "get_value");
	}
};

class TweenTest : public SceneTreeFixture {
protected:
	TweenTarget *target = nullptr;
	void SetUp() override {
		SceneTreeFixture::SetUp();
		ClassDB::register_class<TweenTarget>();
		target = memnew(TweenTarget);
		tree->get_root()->add_child(target);
	}
	void TearDown() override {
		tree->get_root()->remove_child(target);
		memdelete(target);
		SceneTreeFixture::TearDown();
	}
};

TEST_F(TweenTest, PropertyMovesLinearlyAndEndsExactly) {
	Ref<Tween> t = tree->create_tween();
	t->tween_property(target, NodePath("value"), 10.0, 1.0);
	tree->process(0.25);
	EXPECT_NEAR(target->value, 2.5, 1e-5);
	tree->process(0.5);
	EXPECT_NEAR(target->value, 7.5, 1e-5);
	tree->process(0.5);
	EXPECT_EQ(target->value, 10.0);
	EXPECT_FALSE(t->is_running());
	// Dropped on the step after it finished.
	EXPECT_EQ(tree->get_processed_tweens().size(), 1);
	tree->process(0.1);
	EXPECT_EQ(tree->get_processed_tweens().size(), 0);
	EXPECT_FALSE(t->is_valid());
}

TEST_F(TweenTest, StepsRunInSequenceAndCarryLeftoverTime) {
	Ref<Tween> t = tree->create_tween();
	t->tween_interval(0.3);
	t->tween_callback(Callable(target, "hit"));
	t->tween_property(target, NodePath("value"), 1.0, 1.0).ptr()->as_relative();
	tree->process(0.5); // interval ends, callback runs, 0.2 s into the property
	EXPECT_EQ(target->calls, 1);
	EXPECT_NEAR(target->value, 0.2, 1e-5);
}

TEST_F(TweenTest, ParallelStepEndsWithTheLongestTweener) {
	Ref<Tween> t = tree->create_tween();
	LogNode *counter = make("Counter");
	t->connect("step_finished", Callable(counter, "ping"));
	t->set_parallel(true);
	t->tween_interval(1.0);
	t->tween_interval(2.0);
	for (int i = 0; i < 3; i++) {
		tree->process(0.5);
	}
	EXPECT_EQ(counter->calls, 0);
	tree->process(0.5);
	EXPECT_EQ(counter->calls, 1);
	EXPECT_EQ(int(counter->last_arg), 0);
	memdelete(counter);
}

TEST_F(TweenTest, LoopsSignalsAndInfiniteLoopGuard) {
	Ref<Tween> t = tree->create_tween();
	LogNode *loops = make("Loops");
	LogNode *done = make("Done");
	t->connect("loop_finished", Callable(loops, "ping"));
	t->connect("finished", Callable(done, "ping").bind(0));
	t->set_loops(3);
	t->tween_interval(1.0);
	tree->process(1.0);
	tree->process(1.0);
	tree->process(1.0);
	EXPECT_EQ(loops->calls, 2);
	EXPECT_EQ(int(loops->last_arg), 2);
	EXPECT_EQ(done->calls, 1);

	Ref<Tween> endless = tree->create_tween();
	endless->set_loops(0);
	endless->tween_callback(Callable(target, "hit"));
	ErrorCapture errors;
	EXPECT_FALSE(endless->custom_step(0.1));
	EXPECT_TRUE(errors.has_report("Infinite loop detected. Check set_loops() description for more info."));
	memdelete(loops);
	memdelete(done);
}

TEST_F(TweenTest, AppendingRulesAndFailures) {
	Ref<Tween> t = tree->create_tween();
	{
		ErrorCapture errors;
		EXPECT_TRUE(t->tween_property(target, NodePath("missing"), 1.0, 1.0).is_null());
		EXPECT_FALSE(errors.empty());
	}
	t->tween_interval(1.0);
	tree->process(0.1);
	{
		ErrorCapture errors;
		EXPECT_TRUE(t->tween_interval(1.0).is_null());
		EXPECT_TRUE(errors.has_report("Can't append to a Tween that has started. Use stop() first."));
	}
	EXPECT_EQ(t->get_loops_left(), 1);
	t->set_loops(0);
	EXPECT_EQ(t->get_loops_left(), -1);

	Ref<Tween> empty = tree->create_tween();
	{
		ErrorCapture errors;
		tree->process(0.1);
		EXPECT_FALSE(errors.empty()); // started with no tweeners
	}
	EXPECT_FALSE(tree->get_processed_tweens().has(empty));

	// A tween cannot contain itself, directly or through another one.
	Ref<Tween> outer = tree->create_tween();
	Ref<Tween> inner = tree->create_tween();
	inner->tween_interval(0.1);
	EXPECT_TRUE(outer->tween_subtween(inner).is_valid());
	EXPECT_FALSE(tree->get_processed_tweens().has(inner)); // stepped by outer now
	ErrorCapture errors;
	EXPECT_TRUE(inner->tween_subtween(outer).is_null());
	EXPECT_TRUE(outer->tween_subtween(outer).is_null());
}

TEST_F(TweenTest, BoundTweenFollowsItsNode) {
	Node *holder = memnew(Node);
	Ref<Tween> t = holder->create_tween();
	t->tween_property(target, NodePath("value"), 4.0, 1.0);
	tree->process(0.5); // holder outside the tree: nothing moves, nothing dies
	EXPECT_EQ(target->value, 0.0);
	EXPECT_EQ(tree->get_processed_tweens().size(), 1);
	memdelete(holder);
	tree->process(0.5);
	EXPECT_EQ(tree->get_processed_tweens().size(), 0);

	// Unbound tweens stop with the tree unless they process while paused.
	Ref<Tween> paused_stop = tree->create_tween();
	paused_stop->tween_property(target, NodePath("value"), 1.0, 1.0);
	Ref<Tween> always = tree->create_tween();
	always->set_pause_mode(Tween::TWEEN_PAUSE_PROCESS);
	always->tween_interval(1.0);
	tree->set_pause(true);
	tree->process(0.5);
	tree->set_pause(false);
	EXPECT_EQ(target->value, 0.0);
	EXPECT_NEAR(always->get_total_time(), 0.5, 1e-9);
}

TEST_F(TweenTest, MethodTweenerCallsWithEasedValuesAndFinalValue) {
	Ref<Tween> t = tree->create_tween();
	t->tween_method(Callable(target, "record"), 0.0, 1.0, 1.0);
	tree->process(0.5);
	tree->process(0.7);
	ASSERT_EQ(target->seen.size(), 2u);
	EXPECT_NEAR(target->seen[0], 0.5, 1e-5);
	EXPECT_EQ(target->seen[1], 1.0);
}

TEST_F(TweenTest, RelativeFromCurrentAndPausedCustomStep) {
	target->value = 5.0;
	Ref<Tween> t = tree->create_tween();
	t->tween_property(target, NodePath("value"), 10.0, 1.0)->as_relative();
	target->value = 6.0; // read when the step starts, not at creation
	t->pause();
	EXPECT_TRUE(t->custom_step(1.0));
	EXPECT_EQ(target->value, 16.0);
	EXPECT_FALSE(t->is_running());

	target->value = 1.0;
	Ref<Tween> fc = tree->create_tween();
	fc->tween_property(target, NodePath("value"), 3.0, 1.0)->from_current();
	target->value = 100.0;
	fc->custom_step(0.5);
	EXPECT_NEAR(target->value, 2.0, 1e-5); // from the value at creation

	// Defaults set after appending do not reach earlier tweeners.
	target->value = 0.0;
	Ref<Tween> tr = tree->create_tween();
	tr->tween_property(target, NodePath("value"), 1.0, 1.0);
	tr->set_trans(Tween::TRANS_EXPO);
	tr->custom_step(0.5);
	EXPECT_NEAR(target->value, 0.5, 1e-5);
}

TEST(TweenEasing, EquationsStartAndEndAtTheirBounds) {
	for (int trans = 0; trans < Tween::TRANS_MAX; trans++) {
		for (int ease = 0; ease < Tween::EASE_MAX; ease++) {
			const Tween::TransitionType tt = Tween::TransitionType(trans);
			const Tween::EaseType et = Tween::EaseType(ease);
			EXPECT_EQ(Tween::run_equation(tt, et, 0.3f, 2.0f, 5.0f, 0.0f), 7.0f) << trans << "/" << ease;
			EXPECT_NEAR(Tween::run_equation(tt, et, 0.0f, 2.0f, 5.0f, 1.0f), 2.0f, 0.01f) << trans << "/" << ease;
			const bool expo_short = trans == Tween::TRANS_EXPO && (ease == Tween::EASE_IN || ease == Tween::EASE_OUT_IN);
			if (!expo_short) {
				EXPECT_NEAR(Tween::run_equation(tt, et, 1.0f, 2.0f, 5.0f, 1.0f), 7.0f, 1e-4f) << trans << "/" << ease;
			}
		}
	}
	EXPECT_NEAR(Tween::run_equation(Tween::TRANS_EXPO, Tween::EASE_IN, 1.0f, 0.0f, 1.0f, 1.0f), 0.999f, 1e-5f);
	EXPECT_EQ(Tween::run_equation(Tween::TRANS_BOUNCE, Tween::EASE_IN, 0.0f, 0.0f, 1.0f, 1.0f), 0.0f);
	// Back dips below its start.
	EXPECT_LT(Tween::run_equation(Tween::TRANS_BACK, Tween::EASE_IN, 0.2f, 0.0f, 1.0f, 1.0f), 0.0f);
}

TEST(TweenEasing, InterpolateValue) {
	EXPECT_NEAR(double(Tween::interpolate_variant(0.0, 10.0, 0.5, 1.0, Tween::TRANS_LINEAR, Tween::EASE_OUT)), 5.0, 1e-6);
	EXPECT_EQ(Tween::interpolate_variant(1, 1.5, 1.0, 1.0, Tween::TRANS_LINEAR, Tween::EASE_IN).get_type(), Variant::FLOAT);
	EXPECT_EQ(Vector2(Tween::interpolate_variant(Vector2(0, 0), Vector2(2, 4), 0.5, 1.0, Tween::TRANS_LINEAR, Tween::EASE_IN)), Vector2(1, 2));
	ErrorCapture errors;
	EXPECT_EQ(Tween::interpolate_variant(0.0, 1.0, 0.5, 1.0, Tween::TransitionType(12), Tween::EASE_IN).get_type(), Variant::NIL);
	EXPECT_FALSE(errors.empty());
}

} // namespace
