#include "core/debugger/debugger_marshalls.h"
#include "core/input/shortcut.h"
#include "core/io/marshalls.h"
#include "core/object/ref_counted.h"
#include "core/os/memory.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

namespace {

Array make(std::initializer_list<Variant> p_items) {
	Array a;
	for (const Variant &v : p_items) {
		a.push_back(v);
	}
	return a;
}

TEST(DebuggerMarshallsTest, EmptyStackDumpRoundTrip) {
	DebuggerMarshalls::ScriptStackDump dump;
	Array arr = dump.serialize();
	ASSERT_EQ(arr.size(), 1);
	EXPECT_EQ(int(arr[0]), 0);
	DebuggerMarshalls::ScriptStackDump back;
	EXPECT_TRUE(back.deserialize(arr));
	EXPECT_EQ(back.frames.size(), 0);
}

TEST(DebuggerMarshallsTest, StackDumpRoundTrip) {
	DebuggerMarshalls::ScriptStackDump dump;
	dump.frames.push_back({ "res://a.gd", "f", 12 });
	dump.frames.push_back({ "res://b.gd", "g", 3 });
	Array arr = dump.serialize();
	EXPECT_EQ(arr, make({ 6, "res://a.gd", 12, "f", "res://b.gd", 3, "g" }));
	DebuggerMarshalls::ScriptStackDump back;
	ASSERT_TRUE(back.deserialize(arr));
	ASSERT_EQ(back.frames.size(), 2);
	EXPECT_EQ(back.frames.back()->get().func, "g");
	EXPECT_EQ(back.frames.back()->get().line, 3);
}

TEST(DebuggerMarshallsTest, MalformedArraysAreRejected) {
	struct Case {
		Array arr;
		int which; // 0 stack dump, 1 variable, 2 error
		const char *report;
	};
	Array err_short = make({ 0, 0, 0, 0, "f", "fn", 1, "e", "d", false, 3, "p", "fn" });
	Array err_long = make({ 0, 0, 0, 0, "f", "fn", 1, "e", "d", false, 0, "x" });
	const Case cases[] = {
		{ Array(), 0, "Malformed ScriptStackDump message from script debugger, message too short. Expected size: 1, actual size: 0" },
		{ make({ 3, "res://a.gd", 12 }), 0, "Malformed ScriptStackDump message from script debugger, message too short. Expected size: 4, actual size: 3" },
		{ make({ 3, "res://a.gd", 12, "f", "extra" }), 0, "Malformed ScriptStackDump message from script debugger, message too long. Expected size: 4, actual size: 5" },
		{ make({ 9 }), 0, "Malformed ScriptStackDump message from script debugger, message too short. Expected size: 9, actual size: 1" },
		{ make({ "n", 0, 2 }), 1, "Malformed ScriptStackVariable message from script debugger, message too short. Expected size: 4, actual size: 3" },
		{ make({ "n", 0, 2, 5, 6 }), 1, "Malformed ScriptStackVariable message from script debugger, message too long. Expected size: 4, actual size: 5" },
		{ make({ 0, 0, 0 }), 2, "Malformed OutputError message from script debugger, message too short. Expected size: 11, actual size: 3" },
		{ err_short, 2, "Malformed OutputError message from script debugger, message too short. Expected size: 14, actual size: 13" },
		{ err_long, 2, "Malformed OutputError message from script debugger, message too long. Expected size: 11, actual size: 12" },
	};
	for (const Case &c : cases) {
		QuietErrors quiet;
		ErrorCapture errors;
		bool ok = true;
		if (c.which == 0) {
			ok = DebuggerMarshalls::ScriptStackDump().deserialize(c.arr);
		} else if (c.which == 1) {
			ok = DebuggerMarshalls::ScriptStackVariable().deserialize(c.arr);
		} else {
			ok = DebuggerMarshalls::OutputError().deserialize(c.arr);
		}
		EXPECT_FALSE(ok) << c.report;
		EXPECT_TRUE(errors.has_report(c.report)) << c.report << " / got: " << errors.last().message;
	}
}

TEST(DebuggerMarshallsTest, LargeVariableSendsTypeOnly) {
	DebuggerMarshalls::ScriptStackVariable var;
	var.name = "big";
	var.kind = 0;
	PackedByteArray bytes;
	bytes.resize(1 << 20);
	Array big;
	big.push_back(bytes);
	var.value = big;
	Array arr = var.serialize();
	EXPECT_EQ(arr, make({ "big", 0, int(Variant::ARRAY), Variant() }));

	var.value = 42;
	EXPECT_EQ(var.serialize(), make({ "big", 0, int(Variant::INT), 42 }));

	DebuggerMarshalls::ScriptStackVariable back;
	ASSERT_TRUE(back.deserialize(var.serialize()));
	EXPECT_EQ(back.value_type, int(Variant::INT));
	EXPECT_EQ(int(back.value), 42);
}

TEST(DebuggerMarshallsTest, FreedObjectSendsNil) {
	DebuggerMarshalls::ScriptStackVariable var;
	var.name = "o";
	Object *obj = memnew(Object);
	var.value = obj;
	memdelete(obj);
	Array arr = var.serialize();
	EXPECT_EQ(int(arr[2]), int(Variant::OBJECT));
	EXPECT_EQ(arr[3].get_type(), Variant::NIL);
}

TEST(DebuggerMarshallsTest, OutputErrorRoundTrip) {
	DebuggerMarshalls::OutputError oe;
	oe.hours = 1;
	oe.minutes = 2;
	oe.seconds = 3;
	oe.msec = 4;
	oe.file = "res://a.gd";
	oe.function = "f";
	oe.line = 7;
	oe.error = "bad";
	oe.description = "worse";
	oe.is_warning = true;
	oe.frames.push_back({ "res://a.gd", "f", 7 });
	oe.frames.push_back({ "res://b.gd", "g", 9 });
	Array arr = oe.serialize();
	ASSERT_EQ(arr.size(), 17);
	EXPECT_EQ(int(arr[10]), 6);
	EXPECT_EQ(String(arr[15]), "g");
	EXPECT_EQ(int(arr[16]), 9);

	DebuggerMarshalls::OutputError back;
	ASSERT_TRUE(back.deserialize(arr));
	EXPECT_EQ(back.serialize(), arr);
}


TEST(DebuggerMarshallsTest, KeyShortcutRoundTrip) {
	Ref<InputEventKey> logical = InputEventKey::create_reference(KeyModifierMask::CTRL | Key::S);
	Ref<InputEventKey> physical = InputEventKey::create_reference(KeyModifierMask::SHIFT | Key::F5, true);
	Ref<InputEventKey> plain = InputEventKey::create_reference(Key::A);
	Ref<Shortcut> sc;
	sc.instantiate();
	sc->set_events(make({ logical, physical, plain }));

	Array arr = DebuggerMarshalls::serialize_key_shortcut(sc);
	EXPECT_EQ(arr, make({ false, int64_t(KeyModifierMask::CTRL | Key::S), true, int64_t(KeyModifierMask::SHIFT | Key::F5), false, int64_t(Key::A) }));

	Ref<Shortcut> back = DebuggerMarshalls::deserialize_key_shortcut(arr);
	ASSERT_TRUE(back.is_valid());
	Array events = back->get_events();
	ASSERT_EQ(events.size(), 3);
	Ref<InputEventKey> k0 = events[0];
	Ref<InputEventKey> k1 = events[1];
	Ref<InputEventKey> k2 = events[2];
	ASSERT_TRUE(k0.is_valid() && k1.is_valid() && k2.is_valid());
	EXPECT_EQ(k0->get_keycode(), Key::S);
	EXPECT_EQ(k0->get_physical_keycode(), Key::NONE);
	EXPECT_TRUE(k0->is_ctrl_pressed());
	EXPECT_EQ(k1->get_physical_keycode(), Key::F5);
	EXPECT_EQ(k1->get_keycode(), Key::NONE);
	EXPECT_TRUE(k1->is_shift_pressed());
	EXPECT_EQ(k2->get_keycode_with_modifiers(), Key::A);
	EXPECT_EQ(DebuggerMarshalls::serialize_key_shortcut(back), arr);
}

TEST(DebuggerMarshallsTest, KeyShortcutSkipsOtherEvents) {
	Ref<InputEventJoypadButton> joy = InputEventJoypadButton::create_reference(JoyButton::A);
	Ref<Shortcut> sc;
	sc.instantiate();
	sc->set_events(make({ joy, InputEventKey::create_reference(Key::B) }));
	QuietErrors quiet;
	ErrorCapture errors;
	EXPECT_EQ(DebuggerMarshalls::serialize_key_shortcut(sc), make({ false, int64_t(Key::B) }));
	EXPECT_TRUE(errors.has_report("Condition \"kev.is_null()\" is true. Continuing."));

	errors.clear();
	EXPECT_EQ(DebuggerMarshalls::serialize_key_shortcut(Ref<Shortcut>()), Array());
	EXPECT_TRUE(errors.has_report("Condition \"p_shortcut.is_null()\" is true. Returning: Array()"));
}

TEST(DebuggerMarshallsTest, MalformedKeyShortcutIsRejected) {
	QuietErrors quiet;
	ErrorCapture errors;
	EXPECT_TRUE(DebuggerMarshalls::deserialize_key_shortcut(make({ true })).is_null());
	EXPECT_TRUE(errors.has_report("Condition \"p_keys.size() % 2 != 0\" is true. Returning: Ref<Shortcut>()"));

	errors.clear();
	EXPECT_TRUE(DebuggerMarshalls::deserialize_key_shortcut(make({ 1, 65 })).is_null());
	EXPECT_TRUE(errors.has_report("Condition \"p_keys[i].get_type() != Variant::BOOL\" is true. Continuing."));

	errors.clear();
	EXPECT_TRUE(DebuggerMarshalls::deserialize_key_shortcut(Array()).is_null());
	EXPECT_TRUE(errors.empty());

	// Bad pairs are skipped; the good ones still make the shortcut.
	errors.clear();
	Ref<Shortcut> sc = DebuggerMarshalls::deserialize_key_shortcut(make({ true, "x", Variant(), Variant(), false, 66 }));
	EXPECT_TRUE(errors.has_report("Condition \"p_keys[i + 1].get_type() != Variant::INT\" is true. Continuing."));
	EXPECT_TRUE(errors.has_report("Condition \"p_keys[i].get_type() != Variant::BOOL\" is true. Continuing."));
	ASSERT_TRUE(sc.is_valid());
	ASSERT_EQ(sc->get_events().size(), 1);
	Ref<InputEventKey> k = sc->get_events()[0];
	ASSERT_TRUE(k.is_valid());
	EXPECT_EQ(k->get_keycode(), Key::B);
}

} // namespace
