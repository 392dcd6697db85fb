// The actions of tween steps: property, interval, callback, method and
// subtween tweeners.

#include "scene/animation/tween.h"

#include "core/math/math_funcs.h"

static void keep_ref_counted(Object *p_object, Ref<RefCounted> &r_ref) {
	RefCounted *rc = Object::cast_to<RefCounted>(p_object);
	if (rc) {
		r_ref = Ref<RefCounted>(rc);
	}
}

// Property tweener.

PropertyTweener::PropertyTweener(const Object *p_target, const Vector<StringName> &p_property, const Variant &p_to, double p_duration) {
	target = p_target->get_instance_id();
	property = p_property;
	initial_val = p_target->get_indexed(property);
	base_final_val = p_to;
	final_val = base_final_val;
	duration = p_duration;
	keep_ref_counted(const_cast<Object *>(p_target), ref_copy);
}

PropertyTweener::PropertyTweener() {
	ERR_PRINT("PropertyTweener can't be created directly. Use the tween_property() method in Tween.");
}

Ref<PropertyTweener> PropertyTweener::from(const Variant &p_value) {
	Ref<Tween> tween = _get_tween();
	ERR_FAIL_COND_V(tween.is_null(), nullptr);
	Variant from_value = p_value;
	if (!tween->_validate_type_match(final_val, from_value)) {
		return nullptr;
	}
	initial_val = from_value;
	do_continue = false;
	return this;
}

Ref<PropertyTweener> PropertyTweener::from_current() {
	do_continue = false;
	return this;
}

Ref<PropertyTweener> PropertyTweener::as_relative() {
	relative = true;
	return this;
}

Ref<PropertyTweener> PropertyTweener::set_trans(Tween::TransitionType p_trans) {
	trans_type = p_trans;
	return this;
}

Ref<PropertyTweener> PropertyTweener::set_ease(Tween::EaseType p_ease) {
	ease_type = p_ease;
	return this;
}

Ref<PropertyTweener> PropertyTweener::set_custom_interpolator(const Callable &p_method) {
	custom_method = p_method;
	return this;
}

Ref<PropertyTweener> PropertyTweener::set_delay(double p_delay) {
	delay = p_delay;
	return this;
}

// Transition and ease not set on the tweener take the tween's defaults.
static void resolve_easing(const Ref<Tween> &p_tween, Tween::TransitionType &r_trans, Tween::EaseType &r_ease) {
	if (r_trans == Tween::TRANS_MAX) {
		r_trans = p_tween->get_trans();
	}
	if (r_ease == Tween::EASE_MAX) {
		r_ease = p_tween->get_ease();
	}
}

void PropertyTweener::set_tween(const Ref<Tween> &p_tween) {
	Tweener::set_tween(p_tween);
	resolve_easing(p_tween, trans_type, ease_type);
}

void PropertyTweener::start() {
	Tweener::start();
	Object *target_instance = ObjectDB::get_instance(target);
	if (!target_instance) {
		return;
	}
	if (do_continue) {
		if (Math::is_zero_approx(delay)) {
			initial_val = target_instance->get_indexed(property);
		} else {
			do_continue_delayed = true;
		}
	}
	if (relative) {
		final_val = Tween::add_variant(initial_val, base_final_val);
	}
	delta_val = Tween::subtract_variant(final_val, initial_val);
}

double PropertyTweener::_get_custom_interpolated_value(const Variant &p_value) {
	const Variant *argptr = &p_value;
	Variant result;
	Callable::CallError ce;
	custom_method.callp(&argptr, 1, result, ce);
	if (ce.error != Callable::CallError::CALL_OK) {
		ERR_FAIL_V_MSG(0, "Error calling custom method from PropertyTweener: " + Variant::get_callable_error_text(custom_method, &argptr, 1, ce) + ".");
	}
	if (result.get_type() != Variant::FLOAT) {
		ERR_FAIL_V_MSG(0, vformat("Wrong return type in PropertyTweener custom method. Expected float, got %s.", Variant::get_type_name(result.get_type())));
	}
	return result;
}

bool PropertyTweener::step(double &r_delta) {
	if (finished) {
		return false;
	}
	Object *target_instance = ObjectDB::get_instance(target);
	if (!target_instance) {
		_finish();
		return false;
	}
	elapsed_time += r_delta;
	if (elapsed_time < delay) {
		r_delta = 0;
		return true;
	}
	if (do_continue_delayed && !Math::is_zero_approx(delay)) {
		initial_val = target_instance->get_indexed(property);
		delta_val = Tween::subtract_variant(final_val, initial_val);
		do_continue_delayed = false;
	}

	const double time = MIN(elapsed_time - delay, duration);
	if (time < duration) {
		if (custom_method.is_valid()) {
			const Variant weight = Tween::interpolate_variant(0.0, 1.0, time, duration, trans_type, ease_type);
			const double result = _get_custom_interpolated_value(weight);
			target_instance->set_indexed(property, Tween::blend_variant(initial_val, final_val, result));
		} else {
			target_instance->set_indexed(property, Tween::interpolate_variant(initial_val, delta_val, time, duration, trans_type, ease_type));
		}
		r_delta = 0;
		return true;
	}
	if (custom_method.is_valid()) {
		const double result = _get_custom_interpolated_value(1.0);
		target_instance->set_indexed(property, Tween::blend_variant(initial_val, final_val, result));
	} else {
		target_instance->set_indexed(property, final_val);
	}
	r_delta = elapsed_time - delay - duration;
	_finish();
	return false;
}

void PropertyTweener::_bind_methods() {
	ClassDB::bind_method(D_METHOD("from", "value"), &PropertyTweener::from);
	ClassDB::bind_method(D_METHOD("from_current"), &PropertyTweener::from_current);
	ClassDB::bind_method(D_METHOD("as_relative"), &PropertyTweener::as_relative);
	ClassDB::bind_method(D_METHOD("set_trans", "trans"), &PropertyTweener::set_trans);
	ClassDB::bind_method(D_METHOD("set_ease", "ease"), &PropertyTweener::set_ease);
	ClassDB::bind_method(D_METHOD("set_custom_interpolator", "interpolator_method"), &PropertyTweener::set_custom_interpolator);
	ClassDB::bind_method(D_METHOD("set_delay", "delay"), &PropertyTweener::set_delay);
}

// Interval tweener.

IntervalTweener::IntervalTweener(double p_time) {
	duration = p_time;
}

IntervalTweener::IntervalTweener() {
	ERR_PRINT("IntervalTweener can't be created directly. Use the tween_interval() method in Tween.");
}

bool IntervalTweener::step(double &r_delta) {
	if (finished) {
		return false;
	}
	elapsed_time += r_delta;
	if (elapsed_time < duration) {
		r_delta = 0;
		return true;
	}
	r_delta = elapsed_time - duration;
	_finish();
	return false;
}

// Callback tweener.

CallbackTweener::CallbackTweener(const Callable &p_callback) {
	callback = p_callback;
	keep_ref_counted(p_callback.get_object(), ref_copy);
}

CallbackTweener::CallbackTweener() {
	ERR_PRINT("CallbackTweener can't be created directly. Use the tween_callback() method in Tween.");
}

Ref<CallbackTweener> CallbackTweener::set_delay(double p_delay) {
	delay = p_delay;
	return this;
}

bool CallbackTweener::step(double &r_delta) {
	if (finished) {
		return false;
	}
	if (!callback.is_valid()) {
		_finish();
		return false;
	}
	elapsed_time += r_delta;
	if (elapsed_time < delay) {
		r_delta = 0;
		return true;
	}
	Variant result;
	Callable::CallError ce;
	callback.callp(nullptr, 0, result, ce);
	if (ce.error != Callable::CallError::CALL_OK) {
		ERR_FAIL_V_MSG(false, "Error calling method from CallbackTweener: " + Variant::get_callable_error_text(callback, nullptr, 0, ce) + ".");
	}
	r_delta = elapsed_time - delay;
	_finish();
	return false;
}

void CallbackTweener::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_delay", "delay"), &CallbackTweener::set_delay);
}

// Method tweener.

MethodTweener::MethodTweener(const Callable &p_callback, const Variant &p_from, const Variant &p_to, double p_duration) {
	callback = p_callback;
	initial_val = p_from;
	delta_val = Tween::subtract_variant(p_to, p_from);
	final_val = p_to;
	duration = p_duration;
	keep_ref_counted(p_callback.get_object(), ref_copy);
}

MethodTweener::MethodTweener() {
	ERR_PRINT("MethodTweener can't be created directly. Use the tween_method() method in Tween.");
}

Ref<MethodTweener> MethodTweener::set_trans(Tween::TransitionType p_trans) {
	trans_type = p_trans;
	return this;
}

Ref<MethodTweener> MethodTweener::set_ease(Tween::EaseType p_ease) {
	ease_type = p_ease;
	return this;
}

Ref<MethodTweener> MethodTweener::set_delay(double p_delay) {
	delay = p_delay;
	return this;
}

void MethodTweener::set_tween(const Ref<Tween> &p_tween) {
	Tweener::set_tween(p_tween);
	resolve_easing(p_tween, trans_type, ease_type);
}

bool MethodTweener::step(double &r_delta) {
	if (finished) {
		return false;
	}
	if (!callback.is_valid()) {
		_finish();
		return false;
	}
	elapsed_time += r_delta;
	if (elapsed_time < delay) {
		r_delta = 0;
		return true;
	}
	const double time = MIN(elapsed_time - delay, duration);
	const Variant current_val = time < duration ? Tween::interpolate_variant(initial_val, delta_val, time, duration, trans_type, ease_type) : final_val;
	const Variant *argptr = &current_val;
	Variant result;
	Callable::CallError ce;
	callback.callp(&argptr, 1, result, ce);
	if (ce.error != Callable::CallError::CALL_OK) {
		ERR_FAIL_V_MSG(false, "Error calling method from MethodTweener: " + Variant::get_callable_error_text(callback, &argptr, 1, ce) + ".");
	}
	if (time < duration) {
		r_delta = 0;
		return true;
	}
	r_delta = elapsed_time - delay - duration;
	_finish();
	return false;
}

void MethodTweener::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_delay", "delay"), &MethodTweener::set_delay);
	ClassDB::bind_method(D_METHOD("set_trans", "trans"), &MethodTweener::set_trans);
	ClassDB::bind_method(D_METHOD("set_ease", "ease"), &MethodTweener::set_ease);
}

// Subtween tweener.

SubtweenTweener::SubtweenTweener(const Ref<Tween> &p_subtween) {
	subtween = p_subtween;
}

SubtweenTweener::SubtweenTweener() {
	ERR_PRINT("SubtweenTweener can't be created directly. Use the tween_subtween() method in Tween.");
}

Ref<SubtweenTweener> SubtweenTweener::set_delay(double p_delay) {
	delay = p_delay;
	return this;
}

void SubtweenTweener::start() {
	Tweener::start();
	subtween->stop();
	if (subtween->is_valid()) {
		subtween->play();
	} else {
		_finish();
	}
}

bool SubtweenTweener::step(double &r_delta) {
	if (finished) {
		return false;
	}
	elapsed_time += r_delta;
	if (elapsed_time < delay) {
		r_delta = 0;
		return true;
	}
	if (!subtween->step(r_delta)) {
		r_delta = elapsed_time - delay - subtween->get_total_time();
		_finish();
		return false;
	}
	r_delta = 0;
	return true;
}

void SubtweenTweener::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_delay", "delay"), &SubtweenTweener::set_delay);
}
