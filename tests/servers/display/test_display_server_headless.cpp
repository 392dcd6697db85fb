#include "servers/display/display_server_headless.h"

#include "core/config/engine.h"
#include "core/input/input.h"
#include "core/input/input_map.h"
#include "core/object/callable_method_pointer.h"
#include "scene/resources/texture.h"
#include "servers/display/native_menu.h"
#include "tests/core/error_capture.h"
#include "tests/servers/display/display_test_common.h"

#include <gtest/gtest.h>

namespace {

int headless_index() {
	return DisplayServer::get_create_function_count() - 1;
}

class EventRecorder : public Object {
	GDCLASS(EventRecorder, Object)

public:
	Vector<Ref<InputEvent>> events;
	void record(const Ref<InputEvent> &p_event) { events.push_back(p_event); }
};

class DisplayServerHeadlessTest : public ::testing::Test {
protected:
	Engine *engine = nullptr;
	InputMap *map = nullptr;
	Input *input = nullptr;
	DisplayServer *ds = nullptr;

	void SetUp() override {
		register_display_classes();
		if (!Engine::get_singleton()) {
			engine = memnew(Engine);
		}
		map = memnew(InputMap);
		input = memnew(Input);
		input->set_use_accumulated_input(true); // Events wait in the buffer until flushed.
		Error err = FAILED;
		ds = DisplayServer::create(headless_index(), "vulkan", DisplayServer::WINDOW_MODE_WINDOWED, DisplayServer::VSYNC_ENABLED, 0, nullptr, Vector2i(640, 480), 0, DisplayServer::CONTEXT_ENGINE, 0, err);
		ASSERT_NE(ds, nullptr);
		EXPECT_EQ(err, OK);
	}
	void TearDown() override {
		if (ds) {
			memdelete(ds);
		}
		memdelete(input);
		memdelete(map);
		if (engine) {
			memdelete(engine);
		}
	}
};

} // namespace

TEST_F(DisplayServerHeadlessTest, CreatedThroughTheRegistryWithAnyDriver) {
	EXPECT_EQ(String(DisplayServer::get_create_function_name(headless_index())), "headless");
	EXPECT_EQ(DisplayServer::get_singleton(), ds);
	EXPECT_EQ(ds->get_name(), "headless");
	EXPECT_NE(Object::cast_to<DisplayServerHeadless>(ds), nullptr);
	// It brings a plain native menu, which supports nothing.
	ASSERT_NE(NativeMenu::get_singleton(), nullptr);
	EXPECT_FALSE(NativeMenu::get_singleton()->has_feature(NativeMenu::FEATURE_GLOBAL_MENU));
	memdelete(ds);
	ds = nullptr;
	EXPECT_EQ(DisplayServer::get_singleton(), nullptr);
	EXPECT_EQ(NativeMenu::get_singleton(), nullptr);
}

TEST_F(DisplayServerHeadlessTest, FixedNeutralAnswersWithoutReports) {
	ErrorCapture capture;
	for (int f = 0; f <= DisplayServer::FEATURE_ACCESSIBILITY_SCREEN_READER; f++) {
		EXPECT_FALSE(ds->has_feature(DisplayServer::Feature(f)));
	}
	EXPECT_EQ(ds->get_screen_count(), 0);
	EXPECT_EQ(ds->get_primary_screen(), 0);
	EXPECT_EQ(ds->screen_get_dpi(0), 96);
	EXPECT_EQ(ds->screen_get_scale(0), 1.0f);
	EXPECT_EQ(ds->screen_get_max_scale(), 1.0f);
	EXPECT_EQ(ds->screen_get_refresh_rate(), -1.0f);
	EXPECT_EQ(ds->screen_get_position(3), Point2i());
	EXPECT_EQ(ds->screen_get_size(), Size2i());
	EXPECT_EQ(ds->screen_get_usable_rect(), Rect2i());
	EXPECT_EQ(ds->window_get_current_screen(), DisplayServer::INVALID_SCREEN);
	EXPECT_EQ(ds->create_sub_window(DisplayServer::WINDOW_MODE_WINDOWED, DisplayServer::VSYNC_ENABLED, 0), DisplayServer::MAIN_WINDOW_ID);
	EXPECT_TRUE(ds->get_window_list().is_empty());
	EXPECT_EQ(ds->window_get_mode(), DisplayServer::WINDOW_MODE_MINIMIZED);
	EXPECT_TRUE(ds->window_is_focused());
	EXPECT_FALSE(ds->window_can_draw());
	EXPECT_FALSE(ds->can_any_window_draw());
	EXPECT_EQ(ds->window_get_vsync_mode(), DisplayServer::VSYNC_ENABLED);
	EXPECT_FALSE(ds->window_get_flag(DisplayServer::WINDOW_FLAG_BORDERLESS));
	EXPECT_FALSE(ds->window_is_maximize_allowed());
	EXPECT_EQ(ds->window_get_size(), Size2i());
	EXPECT_EQ(ds->window_get_native_handle(DisplayServer::WINDOW_HANDLE), 0);
	EXPECT_EQ(ds->get_window_at_screen_position(Point2i(5, 5)), 0);
	EXPECT_TRUE(ds->window_get_attached_instance_id().is_null());
	EXPECT_EQ(ds->mouse_get_position(), Point2i());
	EXPECT_FALSE(ds->tts_is_speaking());
	EXPECT_TRUE(ds->tts_get_voices().is_empty());
	EXPECT_TRUE(ds->tts_get_voices_for_language("en").is_empty());
	EXPECT_EQ(ds->create_status_indicator(Ref<Texture2D>(), "t", Callable()), DisplayServer::INVALID_INDICATOR_ID);
	ds->clipboard_set("x");
	ds->clipboard_set_primary("x");
	ds->mouse_set_mode(DisplayServer::MOUSE_MODE_CAPTURED);
	ds->cursor_set_shape(DisplayServer::CURSOR_IBEAM);
	ds->window_set_title("t");
	ds->window_set_mode(DisplayServer::WINDOW_MODE_FULLSCREEN);
	ds->virtual_keyboard_show("t");
	ds->swap_buffers();
	ds->release_rendering_thread();
	ds->set_icon(Ref<Image>());
	ds->help_set_search_callbacks(Callable(), Callable());
	EXPECT_EQ(ds->dialog_show("t", "d", Vector<String>(), Callable()), ERR_UNAVAILABLE);
	EXPECT_EQ(ds->dialog_input_text("t", "d", "x", Callable()), ERR_UNAVAILABLE);
	EXPECT_EQ(ds->file_dialog_show("t", "/", "f", false, DisplayServer::FILE_DIALOG_MODE_OPEN_FILE, Vector<String>(), Callable()), ERR_UNAVAILABLE);
	EXPECT_EQ(ds->file_dialog_with_options_show("t", "/", "/", "f", false, DisplayServer::FILE_DIALOG_MODE_OPEN_FILE, Vector<String>(), TypedArray<Dictionary>(), Callable()), ERR_UNAVAILABLE);
	EXPECT_TRUE(capture.empty());
}

TEST_F(DisplayServerHeadlessTest, InheritedDefaultsStillReport) {
	QuietErrors quiet;
	ErrorCapture capture;
	ds->clipboard_set("x");
	EXPECT_TRUE(capture.empty());
	EXPECT_TRUE(ds->clipboard_get().is_empty());
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Clipboard is not supported by this display server.");
	EXPECT_TRUE(ds->clipboard_get_primary().is_empty());
	EXPECT_EQ(capture.last().error, "Primary clipboard is not supported by this display server.");
	EXPECT_EQ(ds->virtual_keyboard_get_height(), 0);
	EXPECT_EQ(capture.last().type, ERR_HANDLER_WARNING);
	EXPECT_EQ(ds->status_indicator_get_rect(0), Rect2());
	EXPECT_EQ(capture.last().error, "Status indicator not supported by this display server.");
	EXPECT_EQ(capture.count(), 4u);
}

TEST_F(DisplayServerHeadlessTest, FlushedInputReachesTheInputCallback) {
	auto make_key = []() {
		Ref<InputEventKey> key;
		key.instantiate();
		key->set_keycode(Key::A);
		key->set_pressed(true);
		return key;
	};

	// Without a callback the event is dropped silently.
	{
		ErrorCapture capture;
		input->parse_input_event(make_key());
		ds->process_events();
		EXPECT_TRUE(capture.empty());
	}

	EventRecorder rec;
	ds->window_set_input_event_callback(callable_mp(&rec, &EventRecorder::record), 3);
	Ref<InputEventKey> key = make_key();
	input->parse_input_event(key);
	EXPECT_TRUE(rec.events.is_empty());
	ds->process_events();
	ASSERT_EQ(rec.events.size(), 1);
	EXPECT_EQ(rec.events[0], key);
	ds->window_set_input_event_callback(Callable());
}

TEST_F(DisplayServerHeadlessTest, NoRenderingDeviceWhileHeadless) {
	EXPECT_FALSE(DisplayServer::can_create_rendering_device());
}
