#include "scene/animation/tween.h"

#include "core/config/engine.h"
#include "scene/main/node.h"
#include "scene/main/scene_tree.h"

void Tweener::set_tween(const Ref<Tween> &p_tween) {
	tween_id = p_tween->get_instance_id();
}

void Tweener::start() {
	elapsed_time = 0;
	finished = false;
}

Ref<Tween> Tweener::_get_tween() {
	return Ref<Tween>(Object::cast_to<Tween>(ObjectDB::get_instance(tween_id)));
}

void Tweener::_finish() {
	finished = true;
	emit_signal(SNAME("finished"));
}

void Tweener::_bind_methods() {
	ADD_SIGNAL(MethodInfo("finished"));
}

// Appending.

bool Tween::_can_append() {
	ERR_FAIL_COND_V_MSG(!valid, false, "Tween invalid. Either finished or created outside scene tree.");
	ERR_FAIL_COND_V_MSG(started, false, "Can't append to a Tween that has started. Use stop() first.");
	return true;
}

// Matches the type of r_to to p_from: numbers convert between int and float.
bool Tween::_validate_type_match(const Variant &p_from, Variant &r_to) {
	if (p_from.get_type() == r_to.get_type()) {
		return true;
	}
	if (p_from.get_type() == Variant::FLOAT && r_to.get_type() == Variant::INT) {
		r_to = double(r_to);
		return true;
	}
	if (p_from.get_type() == Variant::INT && r_to.get_type() == Variant::FLOAT) {
		r_to = int64_t(double(r_to));
		return true;
	}
	ERR_FAIL_V_MSG(false, "Type mismatch between initial and final value: " + Variant::get_type_name(p_from.get_type()) + " and " + Variant::get_type_name(r_to.get_type()) + ".");
}

Ref<PropertyTweener> Tween::tween_property(const Object *p_target, const NodePath &p_property, Variant p_to, double p_duration) {
	ERR_FAIL_NULL_V(p_target, nullptr);
	if (!_can_append()) {
		return nullptr;
	}
	const Vector<StringName> property_subnames = p_property.get_as_property_path().get_subnames();
	bool prop_valid = false;
	const Variant prop_value = p_target->get_indexed(property_subnames, &prop_valid);
	ERR_FAIL_COND_V_MSG(!prop_valid, nullptr, vformat("The tweened property \"%s\" does not exist in object \"%s\".", p_property, const_cast<Object *>(p_target)->to_string()));
	if (!_validate_type_match(prop_value, p_to)) {
		return nullptr;
	}
	Ref<PropertyTweener> tweener = memnew(PropertyTweener(p_target, property_subnames, p_to, p_duration));
	append(tweener);
	return tweener;
}

Ref<IntervalTweener> Tween::tween_interval(double p_time) {
	if (!_can_append()) {
		return nullptr;
	}
	Ref<IntervalTweener> tweener = memnew(IntervalTweener(p_time));
	append(tweener);
	return tweener;
}

Ref<CallbackTweener> Tween::tween_callback(const Callable &p_callback) {
	if (!_can_append()) {
		return nullptr;
	}
	Ref<CallbackTweener> tweener = memnew(CallbackTweener(p_callback));
	append(tweener);
	return tweener;
}

Ref<MethodTweener> Tween::tween_method(const Callable &p_callback, const Variant p_from, Variant p_to, double p_duration) {
	if (!_can_append()) {
		return nullptr;
	}
	if (!_validate_type_match(p_from, p_to)) {
		return nullptr;
	}
	Ref<MethodTweener> tweener = memnew(MethodTweener(p_callback, p_from, p_to, p_duration));
	append(tweener);
	return tweener;
}

bool Tween::_contains_subtween(const Tween *p_tween) const {
	if (this == p_tween) {
		return true;
	}
	for (const Ref<Tween> &E : subtweens) {
		if (E->_contains_subtween(p_tween)) {
			return true;
		}
	}
	return false;
}

Ref<SubtweenTweener> Tween::tween_subtween(const Ref<Tween> &p_subtween) {
	if (!_can_append()) {
		return nullptr;
	}
	ERR_FAIL_COND_V(p_subtween.is_null(), nullptr);
	// A tween inside itself would step and kill itself without end.
	ERR_FAIL_COND_V_MSG(p_subtween->_contains_subtween(this), nullptr, "A Tween can't be a subtween of itself.");
	Ref<SubtweenTweener> tweener = memnew(SubtweenTweener(p_subtween));
	if (p_subtween->parent_tree) {
		p_subtween->parent_tree->remove_tween(p_subtween);
	}
	subtweens.push_back(p_subtween);
	append(tweener);
	return tweener;
}

void Tween::append(Ref<Tweener> p_tweener) {
	p_tweener->set_tween(this);
	if (parallel_enabled) {
		current_step = MAX(current_step, 0);
	} else {
		current_step++;
	}
	parallel_enabled = default_parallel;
	tweeners.resize(current_step + 1);
	tweeners[current_step].push_back(p_tweener);
}

// Playback state.

void Tween::stop() {
	started = false;
	running = false;
	dead = false;
	total_time = 0;
}

void Tween::pause() {
	running = false;
}

void Tween::play() {
	ERR_FAIL_COND_MSG(!valid, "Tween invalid. Either finished or created outside scene tree.");
	ERR_FAIL_COND_MSG(dead, "Can't play finished Tween, use stop() first to reset its state.");
	running = true;
}

void Tween::kill() {
	running = false;
	valid = false;
	dead = true;
	for (Ref<Tween> &E : subtweens) {
		E->kill();
	}
}

void Tween::clear() {
	valid = false;
	tweeners.clear();
}

Ref<Tween> Tween::bind_node(const Node *p_node) {
	ERR_FAIL_NULL_V(p_node, this);
	bound_node = p_node->get_instance_id();
	is_bound = true;
	return this;
}

Node *Tween::get_bound_node() const {
	return is_bound ? Object::cast_to<Node>(ObjectDB::get_instance(bound_node)) : nullptr;
}

Ref<Tween> Tween::set_process_mode(TweenProcessMode p_mode) {
	process_mode = p_mode;
	return this;
}

Ref<Tween> Tween::set_pause_mode(TweenPauseMode p_mode) {
	pause_mode = p_mode;
	return this;
}

Ref<Tween> Tween::set_ignore_time_scale(bool p_ignore) {
	ignore_time_scale = p_ignore;
	return this;
}

Ref<Tween> Tween::set_parallel(bool p_parallel) {
	default_parallel = p_parallel;
	parallel_enabled = p_parallel;
	return this;
}

Ref<Tween> Tween::set_loops(int p_loops) {
	loops = p_loops;
	return this;
}

int Tween::get_loops_left() const {
	return loops <= 0 ? -1 : loops - loops_done;
}

Ref<Tween> Tween::set_speed_scale(float p_speed) {
	speed_scale = p_speed;
	return this;
}

Ref<Tween> Tween::set_trans(TransitionType p_trans) {
	default_transition = p_trans;
	return this;
}

Ref<Tween> Tween::set_ease(EaseType p_ease) {
	default_ease = p_ease;
	return this;
}

Ref<Tween> Tween::parallel() {
	parallel_enabled = true;
	return this;
}

Ref<Tween> Tween::chain() {
	parallel_enabled = false;
	return this;
}

// Stepping.

void Tween::_start_tweeners() {
	if (tweeners.is_empty()) {
		dead = true;
		ERR_FAIL_MSG("Tween without commands, aborting.");
	}
	for (Ref<Tweener> &tweener : tweeners[current_step]) {
		tweener->start();
	}
}

bool Tween::step(double p_delta) {
	if (dead) {
		return false;
	}
	if (is_bound) {
		Node *node = get_bound_node();
		if (!node) {
			return false;
		}
		if (!node->is_inside_tree()) {
			return true;
		}
	}
	if (!running) {
		return true;
	}
	in_step = true;

	if (!started) {
		if (tweeners.is_empty()) {
			String tween_id;
			Node *node = get_bound_node();
			if (node) {
				tween_id = vformat("Tween (bound to %s)", node->is_inside_tree() ? String(node->get_path()) : String(node->get_name()));
			} else {
				tween_id = to_string();
			}
			in_step = false;
			ERR_FAIL_V_MSG(false, tween_id + ": started with no Tweeners.");
		}
		current_step = 0;
		loops_done = 0;
		total_time = 0;
		_start_tweeners();
		started = true;
	}

	double rem_delta = p_delta * double(speed_scale);
	total_time += rem_delta;
	const double initial_delta = rem_delta;
	bool potential_infinite = false;

	while (running && rem_delta > 0) {
		double step_delta = rem_delta;
		bool step_active = false;
		for (Ref<Tweener> &tweener : tweeners[current_step]) {
			double temp_delta = rem_delta;
			step_active = tweener->step(temp_delta) || step_active;
			step_delta = MIN(temp_delta, step_delta);
		}
		rem_delta = step_delta;

		if (!step_active) {
			emit_signal(SNAME("step_finished"), current_step);
			current_step++;
			if (current_step == (int)tweeners.size()) {
				loops_done++;
				if (loops_done == loops) {
					running = false;
					dead = true;
					emit_signal(SNAME("finished"));
					break;
				}
				emit_signal(SNAME("loop_finished"), loops_done);
				current_step = 0;
				_start_tweeners();
				if (loops <= 0 && Math::is_equal_approx(rem_delta, initial_delta)) {
					if (!potential_infinite) {
						potential_infinite = true;
					} else {
						in_step = false;
						ERR_FAIL_V_MSG(false, "Infinite loop detected. Check set_loops() description for more info.");
					}
				}
			} else {
				_start_tweeners();
			}
		}
	}
	in_step = false;
	return true;
}

bool Tween::custom_step(double p_delta) {
	ERR_FAIL_COND_V_MSG(in_step, true, "Can't call custom_step() during another Tween step.");
	const bool r = running;
	running = true;
	const bool ret = step(p_delta);
	running = running && r;
	return ret;
}

bool Tween::can_process(bool p_tree_paused) const {
	if (is_bound && pause_mode == TWEEN_PAUSE_BOUND) {
		Node *node = get_bound_node();
		if (node) {
			return node->is_inside_tree() && node->can_process();
		}
	}
	return !p_tree_paused || pause_mode == TWEEN_PAUSE_PROCESS;
}

String Tween::_to_string() {
	String ret = Object::_to_string();
	Node *node = get_bound_node();
	if (node) {
		ret += vformat(" (bound to %s)", node->get_name());
	}
	return ret;
}

void Tween::_bind_methods() {
	ClassDB::bind_method(D_METHOD("tween_property", "object", "property", "final_val", "duration"), &Tween::tween_property);
	ClassDB::bind_method(D_METHOD("tween_interval", "time"), &Tween::tween_interval);
	ClassDB::bind_method(D_METHOD("tween_callback", "callback"), &Tween::tween_callback);
	ClassDB::bind_method(D_METHOD("tween_method", "method", "from", "to", "duration"), &Tween::tween_method);
	ClassDB::bind_method(D_METHOD("tween_subtween", "subtween"), &Tween::tween_subtween);

	ClassDB::bind_method(D_METHOD("custom_step", "delta"), &Tween::custom_step);
	ClassDB::bind_method(D_METHOD("stop"), &Tween::stop);
	ClassDB::bind_method(D_METHOD("pause"), &Tween::pause);
	ClassDB::bind_method(D_METHOD("play"), &Tween::play);
	ClassDB::bind_method(D_METHOD("kill"), &Tween::kill);
	ClassDB::bind_method(D_METHOD("get_total_elapsed_time"), &Tween::get_total_time);

	ClassDB::bind_method(D_METHOD("is_running"), &Tween::is_running);
	ClassDB::bind_method(D_METHOD("is_valid"), &Tween::is_valid);
	ClassDB::bind_method(D_METHOD("bind_node", "node"), &Tween::bind_node);
	ClassDB::bind_method(D_METHOD("set_process_mode", "mode"), &Tween::set_process_mode);
	ClassDB::bind_method(D_METHOD("set_pause_mode", "mode"), &Tween::set_pause_mode);
	ClassDB::bind_method(D_METHOD("set_ignore_time_scale", "ignore"), &Tween::set_ignore_time_scale, DEFVAL(true));

	ClassDB::bind_method(D_METHOD("set_parallel", "parallel"), &Tween::set_parallel, DEFVAL(true));
	ClassDB::bind_method(D_METHOD("set_loops", "loops"), &Tween::set_loops, DEFVAL(0));
	ClassDB::bind_method(D_METHOD("get_loops_left"), &Tween::get_loops_left);
	ClassDB::bind_method(D_METHOD("set_speed_scale", "speed"), &Tween::set_speed_scale);
	ClassDB::bind_method(D_METHOD("set_trans", "trans"), &Tween::set_trans);
	ClassDB::bind_method(D_METHOD("set_ease", "ease"), &Tween::set_ease);

	ClassDB::bind_method(D_METHOD("parallel"), &Tween::parallel);
	ClassDB::bind_method(D_METHOD("chain"), &Tween::chain);

	ClassDB::bind_static_method("Tween", D_METHOD("interpolate_value", "initial_value", "delta_value", "elapsed_time", "duration", "trans_type", "ease_type"), &Tween::interpolate_variant);

	ADD_SIGNAL(MethodInfo("step_finished", PropertyInfo(Variant::INT, "idx")));
	ADD_SIGNAL(MethodInfo("loop_finished", PropertyInfo(Variant::INT, "loop_count")));
	ADD_SIGNAL(MethodInfo("finished"));

	BIND_ENUM_CONSTANT(TWEEN_PROCESS_PHYSICS);
	BIND_ENUM_CONSTANT(TWEEN_PROCESS_IDLE);

	BIND_ENUM_CONSTANT(TWEEN_PAUSE_BOUND);
	BIND_ENUM_CONSTANT(TWEEN_PAUSE_STOP);
	BIND_ENUM_CONSTANT(TWEEN_PAUSE_PROCESS);

	BIND_ENUM_CONSTANT(TRANS_LINEAR);
	BIND_ENUM_CONSTANT(TRANS_SINE);
	BIND_ENUM_CONSTANT(TRANS_QUINT);
	BIND_ENUM_CONSTANT(TRANS_QUART);
	BIND_ENUM_CONSTANT(TRANS_QUAD);
	BIND_ENUM_CONSTANT(TRANS_EXPO);
	BIND_ENUM_CONSTANT(TRANS_ELASTIC);
	BIND_ENUM_CONSTANT(TRANS_CUBIC);
	BIND_ENUM_CONSTANT(TRANS_CIRC);
	BIND_ENUM_CONSTANT(TRANS_BOUNCE);
	BIND_ENUM_CONSTANT(TRANS_BACK);
	BIND_ENUM_CONSTANT(TRANS_SPRING);

	BIND_ENUM_CONSTANT(EASE_IN);
	BIND_ENUM_CONSTANT(EASE_OUT);
	BIND_ENUM_CONSTANT(EASE_IN_OUT);
	BIND_ENUM_CONSTANT(EASE_OUT_IN);
}

Tween::Tween() {
	ERR_PRINT("Tween can't be created directly. Use create_tween() method.");
}

Tween::Tween(SceneTree *p_parent_tree) {
	parent_tree = p_parent_tree;
	valid = true;
}
