#include "core/input/input_map.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/input/input.h"
#include "core/object/class_db.h"

InputMap *InputMap::singleton = nullptr;

// Sequence numbers of actions; never reset.
static int last_action_id = 1;

InputMap *InputMap::get_singleton() {
	return singleton;
}

void InputMap::_bind_methods() {
	ClassDB::bind_method(D_METHOD("has_action", "action"), &InputMap::has_action);
	ClassDB::bind_method(D_METHOD("get_actions"), &InputMap::get_actions);
	ClassDB::bind_method(D_METHOD("add_action", "action", "deadzone"), &InputMap::add_action, DEFVAL(DEFAULT_DEADZONE));
	ClassDB::bind_method(D_METHOD("erase_action", "action"), &InputMap::erase_action);
	ClassDB::bind_method(D_METHOD("get_action_description", "action"), &InputMap::get_action_description);

	ClassDB::bind_method(D_METHOD("action_set_deadzone", "action", "deadzone"), &InputMap::action_set_deadzone);
	ClassDB::bind_method(D_METHOD("action_get_deadzone", "action"), &InputMap::action_get_deadzone);
	ClassDB::bind_method(D_METHOD("action_add_event", "action", "event"), &InputMap::action_add_event);
	ClassDB::bind_method(D_METHOD("action_has_event", "action", "event"), &InputMap::action_has_event);
	ClassDB::bind_method(D_METHOD("action_erase_event", "action", "event"), &InputMap::action_erase_event);
	ClassDB::bind_method(D_METHOD("action_erase_events", "action"), &InputMap::action_erase_events);
	ClassDB::bind_method(D_METHOD("action_get_events", "action"), &InputMap::_action_get_events);
	ClassDB::bind_method(D_METHOD("event_is_action", "event", "action", "exact_match"), &InputMap::event_is_action, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("load_from_project_settings"), &InputMap::load_from_project_settings);
}

// The message for a missing action, naming the closest action when one is close enough.
String InputMap::suggest_actions(const StringName &p_action) const {
	StringName best_match;
	float best_score = 0;
	for (const KeyValue<StringName, Action> &E : input_map) {
		const float similarity = String(E.key).similarity(p_action);
		if (similarity > best_score) {
			best_match = E.key;
			best_score = similarity;
		}
	}
	String error_message = vformat("The InputMap action \"%s\" doesn't exist.", p_action);
	if (best_score >= 0.4) {
		error_message += vformat(" Did you mean \"%s\"?", best_match);
	}
	return error_message;
}

#ifdef TOOLS_ENABLED
void InputMap::get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const {
	const String pf = p_function;
	const bool first_argument_is_action = p_idx == 0 &&
			(pf == "has_action" || pf == "erase_action" || pf == "action_set_deadzone" || pf == "action_get_deadzone" ||
					pf == "action_has_event" || pf == "action_add_event" || pf == "action_get_events" ||
					pf == "action_erase_event" || pf == "action_erase_events");
	const bool second_argument_is_action = p_idx == 1 && pf == "event_is_action";
	if ((first_argument_is_action || second_argument_is_action) && ProjectSettings::get_singleton()) {
		List<PropertyInfo> pinfo;
		ProjectSettings::get_singleton()->get_property_list(&pinfo);
		for (const PropertyInfo &pi : pinfo) {
			if (!pi.name.begins_with("input/")) {
				continue;
			}
			const String name = pi.name.substr(pi.name.find_char('/') + 1);
			r_options->push_back(name.quote());
		}
	}
	Object::get_argument_options(p_function, p_idx, r_options);
}
#endif

void InputMap::add_action(const StringName &p_action, float p_deadzone) {
	ERR_FAIL_COND_MSG(input_map.has(p_action), vformat("InputMap already has action \"%s\".", String(p_action)));
	input_map[p_action] = Action();
	input_map[p_action].id = last_action_id;
	input_map[p_action].deadzone = p_deadzone;
	last_action_id++;
}

void InputMap::erase_action(const StringName &p_action) {
	ERR_FAIL_COND_MSG(!input_map.has(p_action), suggest_actions(p_action));
	input_map.erase(p_action);
}

TypedArray<StringName> InputMap::get_actions() {
	TypedArray<StringName> ret;
	ret.resize(input_map.size());
	uint32_t i = 0;
	for (const KeyValue<StringName, Action> &E : input_map) {
		ret[i] = E.key;
		i++;
	}
	return ret;
}

List<Ref<InputEvent>>::Element *InputMap::_find_event(Action &p_action, const Ref<InputEvent> &p_event, bool p_exact_match, bool *r_pressed, float *r_strength, float *r_raw_strength, int *r_event_index) const {
	ERR_FAIL_COND_V(p_event.is_null(), nullptr);

	int i = 0;
	for (List<Ref<InputEvent>>::Element *E = p_action.inputs.front(); E; E = E->next()) {
		const int device = E->get()->get_device();
		if (device == InputEvent::DEVICE_ID_EMULATION || device == p_event->get_device()) {
			if (E->get()->action_match(p_event, p_exact_match, p_action.deadzone, r_pressed, r_strength, r_raw_strength)) {
				if (r_event_index) {
					*r_event_index = i;
				}
				return E;
			}
		}
		i++;
	}
	return nullptr;
}

bool InputMap::has_action(const StringName &p_action) const {
	return input_map.has(p_action);
}

String InputMap::get_action_description(const StringName &p_action) const {
	ERR_FAIL_COND_V_MSG(!input_map.has(p_action), String(), suggest_actions(p_action));

	String ret;
	const List<Ref<InputEvent>> &inputs = input_map[p_action].inputs;
	for (const Ref<InputEvent> &E : inputs) {
		const InputEventKey *key = Object::cast_to<InputEventKey>(E.ptr());
		if (key == nullptr) {
			continue;
		}
		if (!ret.is_empty()) {
			ret += RTR(" or ");
		}
		ret += key->as_text();
	}
	return ret.is_empty() ? RTR("Action has no bound inputs") : ret;
}

float InputMap::action_get_deadzone(const StringName &p_action) {
	ERR_FAIL_COND_V_MSG(!input_map.has(p_action), 0.0f, suggest_actions(p_action));
	return input_map[p_action].deadzone;
}

void InputMap::action_set_deadzone(const StringName &p_action, float p_deadzone) {
	ERR_FAIL_COND_MSG(!input_map.has(p_action), suggest_actions(p_action));
	input_map[p_action].deadzone = p_deadzone;
}

void InputMap::action_add_event(const StringName &p_action, const Ref<InputEvent> &p_event) {
	ERR_FAIL_COND_MSG(p_event.is_null(), "Required object \"rp_event\" is null. It's not a reference to a valid InputEvent object.");
	ERR_FAIL_COND_MSG(!input_map.has(p_action), suggest_actions(p_action));
	if (_find_event(input_map[p_action], p_event, true)) {
		return; // Already bound.
	}
	input_map[p_action].inputs.push_back(p_event);
}

bool InputMap::action_has_event(const StringName &p_action, const Ref<InputEvent> &p_event) {
	ERR_FAIL_COND_V_MSG(p_event.is_null(), false, "Required object \"rp_event\" is null.");
	ERR_FAIL_COND_V_MSG(!input_map.has(p_action), false, suggest_actions(p_action));
	return _find_event(input_map[p_action], p_event, true) != nullptr;
}

void InputMap::action_erase_event(const StringName &p_action, const Ref<InputEvent> &p_event) {
	ERR_FAIL_COND_MSG(p_event.is_null(), "Required object \"rp_event\" is null.");
	ERR_FAIL_COND_MSG(!input_map.has(p_action), suggest_actions(p_action));

	List<Ref<InputEvent>>::Element *E = _find_event(input_map[p_action], p_event, true);
	if (E) {
		input_map[p_action].inputs.erase(E);
		Input *input = Input::get_singleton();
		if (input && input->is_action_pressed(p_action)) {
			input->action_release(p_action);
		}
	}
}

void InputMap::action_erase_events(const StringName &p_action) {
	ERR_FAIL_COND_MSG(!input_map.has(p_action), suggest_actions(p_action));
	Input *input = Input::get_singleton();
	if (input && input->is_action_pressed(p_action)) {
		input->action_release(p_action);
	}
	input_map[p_action].inputs.clear();
}

TypedArray<InputEvent> InputMap::_action_get_events(const StringName &p_action) {
	TypedArray<InputEvent> ret;
	const List<Ref<InputEvent>> *al = action_get_events(p_action);
	if (al) {
		for (const Ref<InputEvent> &E : *al) {
			ret.push_back(E);
		}
	}
	return ret;
}

const List<Ref<InputEvent>> *InputMap::action_get_events(const StringName &p_action) {
	HashMap<StringName, Action>::Iterator E = input_map.find(p_action);
	if (!E) {
		return nullptr;
	}
	return &E->value.inputs;
}

bool InputMap::event_is_action(const Ref<InputEvent> &p_event, const StringName &p_action, bool p_exact_match) const {
	ERR_FAIL_COND_V_MSG(p_event.is_null(), false, "Required object \"rp_event\" is null.");
	return event_get_action_status(p_event, p_action, p_exact_match);
}

int InputMap::event_get_index(const Ref<InputEvent> &p_event, const StringName &p_action, bool p_exact_match) const {
	int index = -1;
	const bool valid = event_get_action_status(p_event, p_action, p_exact_match, nullptr, nullptr, nullptr, &index);
	return valid ? index : -1;
}

bool InputMap::event_get_action_status(const Ref<InputEvent> &p_event, const StringName &p_action, bool p_exact_match, bool *r_pressed, float *r_strength, float *r_raw_strength, int *r_event_index) const {
	HashMap<StringName, Action>::Iterator E = input_map.find(p_action);
	if (!E) {
		const Engine *engine = Engine::get_singleton();
		if (engine && engine->is_editor_hint() && String(p_action).begins_with("ui_")) {
			return false;
		}
		InputMap *self = const_cast<InputMap *>(this);
		if (!self->reported_missing_actions.has(p_action)) {
			self->reported_missing_actions.insert(p_action);
			WARN_PRINT(suggest_actions(p_action));
		}
		return false;
	}

	const InputEventAction *input_event_action = Object::cast_to<InputEventAction>(p_event.ptr());
	if (input_event_action) {
		const bool pressed = input_event_action->is_pressed();
		const float strength = pressed ? input_event_action->get_strength() : 0.0f;
		if (r_pressed) {
			*r_pressed = pressed;
		}
		if (r_strength) {
			*r_strength = strength;
		}
		if (r_raw_strength) {
			*r_raw_strength = strength;
		}
		if (r_event_index) {
			*r_event_index = input_event_action->get_event_index() >= 0 ? input_event_action->get_event_index() : E->value.inputs.size();
		}
		return input_event_action->get_action() == p_action;
	}

	return _find_event(E->value, p_event, p_exact_match, r_pressed, r_strength, r_raw_strength, r_event_index) != nullptr;
}

const HashMap<StringName, InputMap::Action> &InputMap::get_action_map() const {
	return input_map;
}

void InputMap::load_from_project_settings() {
	input_map.clear();
	reported_missing_actions.clear();

	ProjectSettings *ps = ProjectSettings::get_singleton();
	ERR_FAIL_NULL(ps);
	List<PropertyInfo> pinfo;
	ps->get_property_list(&pinfo);

	for (const PropertyInfo &pi : pinfo) {
		if (!pi.name.begins_with("input/")) {
			continue;
		}
		const String name = pi.name.substr(pi.name.find_char('/') + 1);
		const Variant value = ps->get_setting_with_override(pi.name);
		const Dictionary action = value.get_type() == Variant::DICTIONARY ? Dictionary(value) : Dictionary();
		const float deadzone = action.has("deadzone") ? (float)action["deadzone"] : DEFAULT_DEADZONE;
		const Array events = action.get("events", Array());

		add_action(name, deadzone);
		for (int i = 0; i < events.size(); i++) {
			const Ref<InputEvent> event = events[i];
			if (event.is_null()) {
				continue;
			}
			action_add_event(name, event);
		}
	}
}

#ifndef DISABLE_DEPRECATED
void InputMap::_add_action_bind_compat_97281(const StringName &p_action, float p_deadzone) {
	add_action(p_action, p_deadzone);
}

void InputMap::_bind_compatibility_methods() {
	ClassDB::bind_compatibility_method(D_METHOD("add_action", "action", "deadzone"), &InputMap::_add_action_bind_compat_97281, DEFVAL(0.5f));
}
#endif

InputMap::InputMap() {
	ERR_FAIL_COND_MSG(singleton, "Singleton in InputMap already exists.");
	singleton = this;
}

InputMap::~InputMap() {
	if (singleton == this) {
		singleton = nullptr;
	}
}
