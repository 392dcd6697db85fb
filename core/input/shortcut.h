#pragma once

#include "core/input/input_event.h"
#include "core/io/resource.h"
#include "core/templates/list.h"

// A list of input events that all trigger one command.
class Shortcut : public Resource {
	GDCLASS(Shortcut, Resource);

	Array events;

protected:
	static void _bind_methods();

public:
	void set_events(const Array &p_events);
	Array get_events() const;

	void set_events_list(const List<Ref<InputEvent>> *p_events);

	bool matches_event(const Ref<InputEvent> &p_event) const;
	bool has_valid_event() const;

	String get_as_text() const;

	static Ref<Shortcut> make_from_action(const StringName &p_action);
	static bool is_event_array_equal(const Array &p_event_array1, const Array &p_event_array2);
};

// An event that triggers a shortcut directly.
class InputEventShortcut : public InputEvent {
	GDCLASS(InputEventShortcut, InputEvent);

	Ref<Shortcut> shortcut;

protected:
	static void _bind_methods();

public:
	void set_shortcut(Ref<Shortcut> p_shortcut);
	Ref<Shortcut> get_shortcut();

	virtual String as_text() const override;
	virtual String _to_string() override;

	InputEventType get_type() const final override { return SHORTCUT; }

	InputEventShortcut();
};
