#pragma once

#include "core/object/class_db.h"
#include "core/object/ref_counted.h"
#include "core/string/node_path.h"
#include "core/templates/list.h"
#include "core/templates/local_vector.h"

class Node;
class SceneTree;
class Tween;

// One action of a tween step.
class Tweener : public RefCounted {
	GDCLASS(Tweener, RefCounted);

	ObjectID tween_id;

protected:
	static void _bind_methods();

	double elapsed_time = 0;
	bool finished = false;

	Ref<Tween> _get_tween();
	void _finish();

public:
	virtual void set_tween(const Ref<Tween> &p_tween);
	virtual void start();
	virtual bool step(double &r_delta) = 0;
	bool is_finished() const { return finished; }
};

// Animates values from script code: steps of tweeners run one after another,
// the tweeners of one step together.
class Tween : public RefCounted {
	GDCLASS(Tween, RefCounted);

	friend class PropertyTweener;

public:
	enum TweenProcessMode : int {
		TWEEN_PROCESS_PHYSICS,
		TWEEN_PROCESS_IDLE,
	};

	enum TweenPauseMode : int {
		TWEEN_PAUSE_BOUND,
		TWEEN_PAUSE_STOP,
		TWEEN_PAUSE_PROCESS,
	};

	enum TransitionType : int {
		TRANS_LINEAR,
		TRANS_SINE,
		TRANS_QUINT,
		TRANS_QUART,
		TRANS_QUAD,
		TRANS_EXPO,
		TRANS_ELASTIC,
		TRANS_CUBIC,
		TRANS_CIRC,
		TRANS_BOUNCE,
		TRANS_BACK,
		TRANS_SPRING,
		TRANS_MAX
	};

	enum EaseType : int {
		EASE_IN,
		EASE_OUT,
		EASE_IN_OUT,
		EASE_OUT_IN,
		EASE_MAX
	};

	typedef float (*interpolater)(float t, float b, float c, float d);

private:
	static const interpolater interpolaters[TRANS_MAX][EASE_MAX];

	TweenProcessMode process_mode = TWEEN_PROCESS_IDLE;
	TweenPauseMode pause_mode = TWEEN_PAUSE_BOUND;
	TransitionType default_transition = TRANS_LINEAR;
	EaseType default_ease = EASE_IN_OUT;
	ObjectID bound_node;
	SceneTree *parent_tree = nullptr;

	LocalVector<List<Ref<Tweener>>> tweeners;
	LocalVector<Ref<Tween>> subtweens;
	double total_time = 0;
	int current_step = -1;
	int loops = 1;
	int loops_done = 0;
	float speed_scale = 1;
	bool ignore_time_scale = false;

	bool is_bound = false;
	bool started = false;
	bool running = true;
	bool in_step = false;
	bool dead = false;
	bool valid = false;
	bool default_parallel = false;
	bool parallel_enabled = false;

	void _start_tweeners();
	void _stop_internal(bool p_reset);
	bool _validate_type_match(const Variant &p_from, Variant &r_to);
	bool _can_append();
	bool _contains_subtween(const Tween *p_tween) const;

protected:
	static void _bind_methods();
	String _to_string() override;

public:
	Ref<class PropertyTweener> tween_property(const Object *p_target, const NodePath &p_property, Variant p_to, double p_duration);
	Ref<class IntervalTweener> tween_interval(double p_time);
	Ref<class CallbackTweener> tween_callback(const Callable &p_callback);
	Ref<class MethodTweener> tween_method(const Callable &p_callback, const Variant p_from, Variant p_to, double p_duration);
	Ref<class SubtweenTweener> tween_subtween(const Ref<Tween> &p_subtween);
	void append(Ref<Tweener> p_tweener);

	bool custom_step(double p_delta);
	void stop();
	void pause();
	void play();
	void kill();

	bool is_running() const { return running; }
	bool is_valid() const { return valid; }
	void clear();

	Ref<Tween> bind_node(const Node *p_node);
	Node *get_bound_node() const;
	Ref<Tween> set_process_mode(TweenProcessMode p_mode);
	TweenProcessMode get_process_mode() const { return process_mode; }
	Ref<Tween> set_pause_mode(TweenPauseMode p_mode);
	TweenPauseMode get_pause_mode() const { return pause_mode; }
	Ref<Tween> set_ignore_time_scale(bool p_ignore = true);
	bool is_ignoring_time_scale() const { return ignore_time_scale; }

	Ref<Tween> set_parallel(bool p_parallel = true);
	Ref<Tween> set_loops(int p_loops = 0);
	int get_loops_left() const;
	Ref<Tween> set_speed_scale(float p_speed);
	Ref<Tween> set_trans(TransitionType p_trans);
	TransitionType get_trans() const { return default_transition; }
	Ref<Tween> set_ease(EaseType p_ease);
	EaseType get_ease() const { return default_ease; }

	Ref<Tween> parallel();
	Ref<Tween> chain();

	static real_t run_equation(TransitionType p_trans_type, EaseType p_ease_type, real_t t, real_t b, real_t c, real_t d);
	static Variant interpolate_variant(const Variant &p_initial_val, const Variant &p_delta_val, double p_time, double p_duration, Tween::TransitionType p_trans, Tween::EaseType p_ease);

	// The value arithmetic of animated values.
	static Variant add_variant(const Variant &p_a, const Variant &p_b);
	static Variant subtract_variant(const Variant &p_a, const Variant &p_b);
	static Variant blend_variant(const Variant &p_a, const Variant &p_b, float p_weight);

	bool step(double p_delta);
	bool can_process(bool p_tree_paused) const;
	double get_total_time() const { return total_time; }
	SceneTree *get_parent_tree() const { return parent_tree; }

	Tween();
	Tween(SceneTree *p_parent_tree);
};

VARIANT_ENUM_CAST(Tween::TweenPauseMode);
VARIANT_ENUM_CAST(Tween::TweenProcessMode);
VARIANT_ENUM_CAST(Tween::TransitionType);
VARIANT_ENUM_CAST(Tween::EaseType);

class PropertyTweener : public Tweener {
	GDCLASS(PropertyTweener, Tweener);

	double _get_custom_interpolated_value(const Variant &p_value);

	ObjectID target;
	Vector<StringName> property;
	Variant initial_val;
	Variant base_final_val;
	Variant final_val;
	Variant delta_val;
	Ref<RefCounted> ref_copy;
	double duration = 0;
	Tween::TransitionType trans_type = Tween::TRANS_MAX;
	Tween::EaseType ease_type = Tween::EASE_MAX;
	Callable custom_method;
	double delay = 0;
	bool do_continue = true;
	bool do_continue_delayed = false;
	bool relative = false;

protected:
	static void _bind_methods();

public:
	Ref<PropertyTweener> from(const Variant &p_value);
	Ref<PropertyTweener> from_current();
	Ref<PropertyTweener> as_relative();
	Ref<PropertyTweener> set_trans(Tween::TransitionType p_trans);
	Ref<PropertyTweener> set_ease(Tween::EaseType p_ease);
	Ref<PropertyTweener> set_custom_interpolator(const Callable &p_method);
	Ref<PropertyTweener> set_delay(double p_delay);

	void set_tween(const Ref<Tween> &p_tween) override;
	void start() override;
	bool step(double &r_delta) override;

	PropertyTweener(const Object *p_target, const Vector<StringName> &p_property, const Variant &p_to, double p_duration);
	PropertyTweener();
};

class IntervalTweener : public Tweener {
	GDCLASS(IntervalTweener, Tweener);

	double duration = 0;

public:
	bool step(double &r_delta) override;

	IntervalTweener(double p_time);
	IntervalTweener();
};

class CallbackTweener : public Tweener {
	GDCLASS(CallbackTweener, Tweener);

	Callable callback;
	double delay = 0;
	Ref<RefCounted> ref_copy;

protected:
	static void _bind_methods();

public:
	Ref<CallbackTweener> set_delay(double p_delay);
	bool step(double &r_delta) override;

	CallbackTweener(const Callable &p_callback);
	CallbackTweener();
};

class MethodTweener : public Tweener {
	GDCLASS(MethodTweener, Tweener);

	double duration = 0;
	double delay = 0;
	Tween::TransitionType trans_type = Tween::TRANS_MAX;
	Tween::EaseType ease_type = Tween::EASE_MAX;
	Variant initial_val;
	Variant delta_val;
	Variant final_val;
	Callable callback;
	Ref<RefCounted> ref_copy;

protected:
	static void _bind_methods();

public:
	Ref<MethodTweener> set_trans(Tween::TransitionType p_trans);
	Ref<MethodTweener> set_ease(Tween::EaseType p_ease);
	Ref<MethodTweener> set_delay(double p_delay);

	void set_tween(const Ref<Tween> &p_tween) override;
	bool step(double &r_delta) override;

	MethodTweener(const Callable &p_callback, const Variant &p_from, const Variant &p_to, double p_duration);
	MethodTweener();
};

class SubtweenTweener : public Tweener {
	GDCLASS(SubtweenTweener, Tweener);

	double delay = 0;

protected:
	static void _bind_methods();

public:
	Ref<Tween> subtween;

	Ref<SubtweenTweener> set_delay(double p_delay);
	void start() override;
	bool step(double &r_delta) override;

	SubtweenTweener(const Ref<Tween> &p_subtween);
	SubtweenTweener();
};
