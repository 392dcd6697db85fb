#include "core/input/shortcut.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

namespace {

Ref<InputEventKey> key(Key p_key) {
	Ref<InputEventKey> k = InputEventKey::create_reference(p_key);
	k->set_pressed(true);
	return k;
}

TEST(Shortcut, EmptyAndText) {
	Ref<Shortcut> s;
	s.instantiate();
	EXPECT_FALSE(s->has_valid_event());
	EXPECT_EQ(s->get_as_text(), "None");
	EXPECT_FALSE(s->matches_event(key(Key::A)));
	Array events;
	events.push_back(Variant());
	events.push_back(key(Key::A));
	s->set_events(events);
	EXPECT_EQ(s->get_as_text(), "A");
	// The array is shared with the caller.
	events.push_back(key(Key::B));
	EXPECT_EQ(s->get_events().size(), 3);
}

TEST(Shortcut, RefusesShortcutEventsAndMatchesExactly) {
	Ref<Shortcut> s;
	s.instantiate();
	s->set_events({ key(KeyModifierMask::CTRL | Key::S) });
	Ref<InputEventShortcut> ies;
	ies.instantiate();
	EXPECT_TRUE(ies->is_pressed());
	ErrorCapture ec;
	s->set_events({ key(Key::A), ies });
	EXPECT_EQ(ec.last().message, "Cannot set a shortcut event to an instance of InputEventShortcut.");
	EXPECT_EQ(s->get_events().size(), 1);

	EXPECT_TRUE(s->matches_event(key(KeyModifierMask::CTRL | Key::S)));
	EXPECT_FALSE(s->matches_event(key(KeyModifierMask::CTRL | KeyModifierMask::SHIFT | Key::S)));
	ies->set_shortcut(s);
	EXPECT_TRUE(s->matches_event(ies));
	Ref<Shortcut> other;
	other.instantiate();
	EXPECT_FALSE(other->matches_event(ies));

	EXPECT_FALSE(Shortcut::is_event_array_equal({ key(Key::A), key(Key::B) }, { key(Key::B), key(Key::A) }));
	EXPECT_TRUE(Shortcut::is_event_array_equal(Array(), Array()));
	EXPECT_TRUE(Shortcut::is_event_array_equal({ key(Key::A) }, { key(Key::A) }));
}

} // namespace
