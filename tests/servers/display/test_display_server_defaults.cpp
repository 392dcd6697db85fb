#include "servers/display/display_server.h"

#include "core/input/input.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/message_queue.h"
#include "scene/resources/texture.h"
#include "tests/core/error_capture.h"
#include "tests/servers/display/display_test_common.h"
#include "tests/servers/display/recording_accessibility_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class DisplayServerDefaults : public ::testing::Test {
protected:
	TestDisplayServer *ds = nullptr;

	void SetUp() override {
		register_display_classes();
		ds = memnew(TestDisplayServer);
	}
	void TearDown() override {
		memdelete(ds);
	}
};

struct ReportCase {
	const char *operation;
	std::function<void(DisplayServer *)> call;
	const char *text;
	ErrorHandlerType type;
};

const char *TTS = "TTS is not supported by this display server.";
const char *MOUSE = "Mouse is not supported by this display server.";
const char *CLIP = "Clipboard is not supported by this display server.";
const char *CLIP_PRIMARY = "Primary clipboard is not supported by this display server.";
const char *SUBWINDOWS = "Sub-windows not supported by this display server.";
const char *IME = "IME not supported by this display server.";
const char *IME_QUERY = "IME or NOTIFICATION_WM_IME_UPDATE not supported by this display server.";
const char *VKEYBOARD = "Virtual keyboard not supported by this display server.";
const char *EMBED = "Embedded process not supported by this display server.";
const char *DIALOGS = "Native dialogs not supported by this display server.";
const char *INDICATOR = "Status indicator not supported by this display server.";
const char *VSYNC = "Changing the V-Sync mode is not supported by this display server.";

} // namespace

// Each unsupported operation prints exactly one report of its kind and answers
// its neutral value.
TEST_F(DisplayServerDefaults, UnsupportedOperationsReportOnceAndAnswerNeutrally) {
	const ErrorHandlerType W = ERR_HANDLER_WARNING;
	const ErrorHandlerType E = ERR_HANDLER_ERROR;
	const ReportCase cases[] = {
		{ "help_set_search_callbacks", [](DisplayServer *d) { d->help_set_search_callbacks(Callable(), Callable()); }, "Native help is not supported by this display server.", W },
		{ "tts_is_speaking", [](DisplayServer *d) { EXPECT_FALSE(d->tts_is_speaking()); }, TTS, W },
		{ "tts_is_paused", [](DisplayServer *d) { EXPECT_FALSE(d->tts_is_paused()); }, TTS, W },
		{ "tts_get_voices", [](DisplayServer *d) { EXPECT_TRUE(d->tts_get_voices().is_empty()); }, TTS, W },
		{ "tts_speak", [](DisplayServer *d) { d->tts_speak("hi", "v"); }, TTS, W },
		{ "tts_pause", [](DisplayServer *d) { d->tts_pause(); }, TTS, W },
		{ "tts_resume", [](DisplayServer *d) { d->tts_resume(); }, TTS, W },
		{ "tts_stop", [](DisplayServer *d) { d->tts_stop(); }, TTS, W },
		{ "mouse_set_mode", [](DisplayServer *d) { d->mouse_set_mode(DisplayServer::MOUSE_MODE_HIDDEN); }, MOUSE, W },
		{ "mouse_set_mode_override", [](DisplayServer *d) { d->mouse_set_mode_override(DisplayServer::MOUSE_MODE_HIDDEN); }, MOUSE, W },
		{ "mouse_set_mode_override_enabled", [](DisplayServer *d) { d->mouse_set_mode_override_enabled(true); }, MOUSE, W },
		{ "mouse_get_position", [](DisplayServer *d) { EXPECT_EQ(d->DisplayServer::mouse_get_position(), Point2i()); }, MOUSE, E },
		{ "mouse_get_button_state", [](DisplayServer *d) { EXPECT_EQ(int64_t(d->mouse_get_button_state()), 0); }, MOUSE, E },
		{ "clipboard_set", [](DisplayServer *d) { d->clipboard_set("x"); }, CLIP, W },
		{ "clipboard_get", [](DisplayServer *d) { EXPECT_TRUE(d->clipboard_get().is_empty()); }, CLIP, E },
		{ "clipboard_get_image", [](DisplayServer *d) { EXPECT_TRUE(d->clipboard_get_image().is_null()); }, CLIP, E },
		{ "clipboard_set_primary", [](DisplayServer *d) { d->clipboard_set_primary("x"); }, CLIP_PRIMARY, W },
		{ "clipboard_get_primary", [](DisplayServer *d) { EXPECT_TRUE(d->clipboard_get_primary().is_empty()); }, CLIP_PRIMARY, E },
		{ "screen_set_orientation", [](DisplayServer *d) { d->screen_set_orientation(DisplayServer::SCREEN_PORTRAIT); }, "Orientation not supported by this display server.", W },
		{ "screen_set_keep_on", [](DisplayServer *d) { d->screen_set_keep_on(true); }, "Keeping screen on not supported by this display server.", W },
		{ "create_sub_window", [](DisplayServer *d) { EXPECT_EQ(d->create_sub_window(DisplayServer::WINDOW_MODE_WINDOWED, DisplayServer::VSYNC_ENABLED, 0), DisplayServer::INVALID_WINDOW_ID); }, SUBWINDOWS, E },
		{ "show_window", [](DisplayServer *d) { d->show_window(1); }, SUBWINDOWS, E },
		{ "delete_sub_window", [](DisplayServer *d) { d->delete_sub_window(1); }, SUBWINDOWS, E },
		{ "window_set_mouse_passthrough", [](DisplayServer *d) { d->window_set_mouse_passthrough(Vector<Vector2>()); }, "Mouse passthrough not supported by this display server.", E },
		{ "window_set_ime_active", [](DisplayServer *d) { d->window_set_ime_active(true); }, IME, W },
		{ "window_set_ime_position", [](DisplayServer *d) { d->window_set_ime_position(Point2i(1, 2)); }, IME, W },
		{ "ime_get_selection", [](DisplayServer *d) { EXPECT_EQ(d->ime_get_selection(), Point2i()); }, IME_QUERY, E },
		{ "ime_get_text", [](DisplayServer *d) { EXPECT_TRUE(d->ime_get_text().is_empty()); }, IME_QUERY, E },
		{ "virtual_keyboard_show", [](DisplayServer *d) { d->virtual_keyboard_show("t"); }, VKEYBOARD, W },
		{ "virtual_keyboard_hide", [](DisplayServer *d) { d->virtual_keyboard_hide(); }, VKEYBOARD, W },
		{ "virtual_keyboard_get_height", [](DisplayServer *d) { EXPECT_EQ(d->virtual_keyboard_get_height(), 0); }, VKEYBOARD, W },
		{ "cursor_set_shape", [](DisplayServer *d) { d->cursor_set_shape(DisplayServer::CURSOR_IBEAM); }, "Cursor shape not supported by this display server.", W },
		{ "cursor_set_custom_image", [](DisplayServer *d) { d->cursor_set_custom_image(Ref<Resource>()); }, "Custom cursor shape not supported by this display server.", W },
		{ "embed_process", [](DisplayServer *d) { EXPECT_EQ(d->embed_process(0, 1, Rect2i(), true, true), ERR_UNAVAILABLE); }, EMBED, W },
		{ "request_close_embedded_process", [](DisplayServer *d) { EXPECT_EQ(d->request_close_embedded_process(1), ERR_UNAVAILABLE); }, EMBED, W },
		{ "remove_embedded_process", [](DisplayServer *d) { EXPECT_EQ(d->remove_embedded_process(1), ERR_UNAVAILABLE); }, EMBED, W },
		{ "get_focused_process_id", [](DisplayServer *d) { EXPECT_EQ(d->get_focused_process_id(), 0); }, EMBED, W },
		{ "dialog_show", [](DisplayServer *d) { EXPECT_EQ(d->dialog_show("t", "d", Vector<String>(), Callable()), ERR_UNAVAILABLE); }, DIALOGS, W },
		{ "dialog_input_text", [](DisplayServer *d) { EXPECT_EQ(d->dialog_input_text("t", "d", "x", Callable()), ERR_UNAVAILABLE); }, DIALOGS, W },
		{ "file_dialog_show", [](DisplayServer *d) { EXPECT_EQ(d->DisplayServer::file_dialog_show("t", "/", "f", false, DisplayServer::FILE_DIALOG_MODE_OPEN_FILE, Vector<String>(), Callable()), ERR_UNAVAILABLE); }, DIALOGS, W },
		{ "file_dialog_with_options_show", [](DisplayServer *d) { EXPECT_EQ(d->file_dialog_with_options_show("t", "/", "/", "f", false, DisplayServer::FILE_DIALOG_MODE_OPEN_FILE, Vector<String>(), TypedArray<Dictionary>(), Callable()), ERR_UNAVAILABLE); }, DIALOGS, W },
		{ "keyboard_get_keycode_from_physical", [](DisplayServer *d) { EXPECT_EQ(d->keyboard_get_keycode_from_physical(Key::Q), Key::Q); }, "Not supported by this display server.", E },
		{ "keyboard_get_label_from_physical", [](DisplayServer *d) { EXPECT_EQ(d->keyboard_get_label_from_physical(Key::A), Key::A); }, "Not supported by this display server.", E },
		{ "release_rendering_thread", [](DisplayServer *d) { d->release_rendering_thread(); }, "Rendering thread not supported by this display server.", W },
		{ "swap_buffers", [](DisplayServer *d) { d->swap_buffers(); }, "Swap buffers not supported by this display server.", W },
		{ "set_native_icon", [](DisplayServer *d) { d->set_native_icon("a.icns"); }, "Native icon not supported by this display server.", W },
		{ "set_icon", [](DisplayServer *d) { d->set_icon(Ref<Image>()); }, "Icon not supported by this display server.", W },
		{ "create_status_indicator", [](DisplayServer *d) { EXPECT_EQ(d->create_status_indicator(Ref<Texture2D>(), "t", Callable()), DisplayServer::INVALID_INDICATOR_ID); }, INDICATOR, W },
		{ "status_indicator_set_icon", [](DisplayServer *d) { d->status_indicator_set_icon(0, Ref<Texture2D>()); }, INDICATOR, W },
		{ "status_indicator_set_tooltip", [](DisplayServer *d) { d->status_indicator_set_tooltip(0, "t"); }, INDICATOR, W },
		{ "status_indicator_set_menu", [](DisplayServer *d) { d->status_indicator_set_menu(0, RID()); }, INDICATOR, W },
		{ "status_indicator_set_callback", [](DisplayServer *d) { d->status_indicator_set_callback(0, Callable()); }, INDICATOR, W },
		{ "status_indicator_get_rect", [](DisplayServer *d) { EXPECT_EQ(d->status_indicator_get_rect(0), Rect2()); }, INDICATOR, W },
		{ "delete_status_indicator", [](DisplayServer *d) { d->delete_status_indicator(0); }, INDICATOR, W },
		{ "window_get_native_handle", [](DisplayServer *d) { EXPECT_EQ(d->window_get_native_handle(DisplayServer::WINDOW_HANDLE), 0); }, "Native handle not supported by this display server.", W },
		{ "window_set_vsync_mode", [](DisplayServer *d) { d->window_set_vsync_mode(DisplayServer::VSYNC_DISABLED); }, VSYNC, W },
		{ "window_get_vsync_mode", [](DisplayServer *d) { EXPECT_EQ(d->window_get_vsync_mode(), DisplayServer::VSYNC_ENABLED); }, VSYNC, W },
	};
	for (const ReportCase &c : cases) {
		SCOPED_TRACE(c.operation);
		QuietErrors quiet;
		ErrorCapture capture;
		c.call(ds);
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().error, c.text);
		EXPECT_EQ(capture.last().type, c.type);
		EXPECT_FALSE(capture.last().editor_notify);
		EXPECT_NE(capture.last().function.find(c.operation), std::string::npos) << capture.last().function;
	}
}

TEST_F(DisplayServerDefaults, SilentNeutralAnswers) {
	ErrorCapture capture;
	EXPECT_FALSE(ds->is_dark_mode_supported());
	EXPECT_FALSE(ds->is_dark_mode());
	EXPECT_EQ(ds->get_accent_color(), Color(0, 0, 0, 0));
	EXPECT_EQ(ds->get_base_color(), Color(0, 0, 0, 0));
	EXPECT_EQ(ds->mouse_get_mode(), DisplayServer::MOUSE_MODE_VISIBLE);
	EXPECT_EQ(ds->mouse_get_mode_override(), DisplayServer::MOUSE_MODE_VISIBLE);
	EXPECT_FALSE(ds->mouse_is_mode_override_enabled());
	EXPECT_TRUE(ds->get_display_cutouts().is_empty());
	EXPECT_EQ(ds->screen_get_pixel(Point2i(3, 3)), Color(0, 0, 0, 1));
	EXPECT_TRUE(ds->screen_get_image().is_null());
	EXPECT_TRUE(ds->screen_get_image_rect(Rect2i(0, 0, 2, 2)).is_null());
	EXPECT_EQ(ds->screen_get_orientation(), DisplayServer::SCREEN_LANDSCAPE);
	EXPECT_FALSE(ds->screen_is_kept_on());
	EXPECT_EQ(ds->window_get_active_popup(), -1);
	EXPECT_EQ(ds->window_get_popup_safe_rect(0), Rect2i());
	EXPECT_EQ(ds->window_get_title_size("t"), Size2i());
	EXPECT_EQ(ds->get_focused_window(), DisplayServer::MAIN_WINDOW_ID);
	EXPECT_EQ(ds->window_get_safe_title_margins(), Vector3i());
	EXPECT_FALSE(ds->window_maximize_on_title_dbl_click());
	EXPECT_FALSE(ds->window_minimize_on_title_dbl_click());
	EXPECT_TRUE(ds->has_hardware_keyboard());
	EXPECT_EQ(ds->cursor_get_shape(), DisplayServer::CURSOR_ARROW);
	EXPECT_FALSE(ds->get_swap_cancel_ok());
	EXPECT_EQ(ds->keyboard_get_layout_count(), 0);
	EXPECT_EQ(ds->keyboard_get_current_layout(), -1);
	EXPECT_EQ(ds->keyboard_get_layout_language(0), "");
	EXPECT_EQ(ds->keyboard_get_layout_name(0), "Not supported");
	EXPECT_FALSE(ds->show_dictation());
	EXPECT_FALSE(ds->color_picker(Callable()));
	EXPECT_EQ(ds->tablet_get_driver_count(), 1);
	EXPECT_EQ(ds->tablet_get_driver_name(5), "default");
	EXPECT_EQ(ds->tablet_get_current_driver(), "default");
	EXPECT_FALSE(ds->is_window_transparency_available());
	// Unknown, not "no".
	EXPECT_EQ(ds->accessibility_should_increase_contrast(), -1);
	EXPECT_EQ(ds->accessibility_should_reduce_animation(), -1);
	EXPECT_EQ(ds->accessibility_should_reduce_transparency(), -1);
	EXPECT_EQ(ds->accessibility_screen_reader_active(), -1);
	// Without an accessibility driver.
	EXPECT_FALSE(ds->accessibility_create_element(0, DisplayServer::ROLE_BUTTON).is_valid());
	EXPECT_FALSE(ds->accessibility_create_sub_element(RID(), DisplayServer::ROLE_BUTTON).is_valid());
	EXPECT_FALSE(ds->accessibility_get_window_root(0).is_valid());
	EXPECT_FALSE(ds->accessibility_has_element(RID::from_uint64(12)));
	EXPECT_EQ(ds->accessibility_element_get_meta(RID::from_uint64(12)), Variant());
	ds->accessibility_update_set_name(RID::from_uint64(12), "x");
	EXPECT_TRUE(capture.empty());
}

TEST_F(DisplayServerDefaults, ClipboardHasIsBuiltOnTheTextQuery) {
	{
		QuietErrors quiet;
		ErrorCapture capture;
		EXPECT_FALSE(ds->clipboard_has());
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().error, CLIP);
	}
	ErrorCapture capture;
	ds->clipboard_overridden = true;
	EXPECT_FALSE(ds->clipboard_has());
	ds->clipboard = "text";
	EXPECT_TRUE(ds->clipboard_has());
	EXPECT_TRUE(capture.empty());
}

TEST_F(DisplayServerDefaults, ScreensFromRectanglesAndSelectors) {
	ds->screens = { Rect2i(0, 0, 100, 100), Rect2i(100, 0, 100, 100) };
	ds->primary = 1;
	ds->current_screen = 0;
	// Equal overlap: the lower index wins.
	EXPECT_EQ(ds->get_screen_from_rect(Rect2(90, 10, 20, 20)), 0);
	EXPECT_EQ(ds->get_screen_from_rect(Rect2(95, 10, 20, 20)), 1);
	EXPECT_EQ(ds->get_screen_from_rect(Rect2(500, 500, 10, 10)), -1);
	EXPECT_EQ(ds->get_screen_from_rect(Rect2(10, 10, 0, 0)), -1);

	ds->mouse_position = Point2i(150, 50);
	EXPECT_EQ(ds->screen_index(DisplayServer::SCREEN_WITH_MOUSE_FOCUS), 1);
	EXPECT_EQ(ds->screen_index(DisplayServer::SCREEN_WITH_KEYBOARD_FOCUS), 1); // The primary screen.
	EXPECT_EQ(ds->screen_index(DisplayServer::SCREEN_PRIMARY), 1);
	EXPECT_EQ(ds->screen_index(DisplayServer::SCREEN_OF_MAIN_WINDOW), 0);
	EXPECT_EQ(ds->screen_index(5), 5);
	EXPECT_EQ(ds->get_display_safe_area(), Rect2i(0, 0, 100, 100));
}

TEST_F(DisplayServerDefaults, MaxScaleNeverBelowOne) {
	EXPECT_EQ(ds->screen_get_max_scale(), 1.0f);
	ds->screens = { Rect2i(0, 0, 10, 10) };
	ds->scale = 0.5f;
	EXPECT_EQ(ds->screen_get_max_scale(), 1.0f);
	ds->scale = 2.0f;
	EXPECT_EQ(ds->screen_get_max_scale(), 2.0f);
	EXPECT_EQ(ds->window_get_scale(), 2.0f);
}

TEST_F(DisplayServerDefaults, VoicesForLanguageArePrefixMatches) {
	auto voice = [](const char *id, const char *language) {
		Dictionary d;
		d["id"] = id;
		if (language) {
			d["language"] = language;
		}
		return d;
	};
	ds->voices_overridden = true;
	ds->voices.push_back(voice("a", "en_US"));
	ds->voices.push_back(voice("b", "fr_FR"));
	ds->voices.push_back(voice("c", "en_GB"));
	ds->voices.push_back(voice("d", nullptr));
	const PackedStringArray en = ds->tts_get_voices_for_language("en");
	ASSERT_EQ(en.size(), 2);
	EXPECT_EQ(en[0], "a");
	EXPECT_EQ(en[1], "c");
	EXPECT_EQ(ds->tts_get_voices_for_language("").size(), 3);
	EXPECT_EQ(ds->tts_get_voices_for_language("de").size(), 0);
}

namespace {

class UtteranceRecorder : public Object {
	GDCLASS(UtteranceRecorder, Object)

public:
	Vector<Array> calls;
	void one(int64_t p_id) {
		Array a;
		a.push_back(p_id);
		calls.push_back(a);
	}
	void two(int p_pos, int64_t p_id) {
		Array a;
		a.push_back(p_pos);
		a.push_back(p_id);
		calls.push_back(a);
	}
};

} // namespace

TEST_F(DisplayServerDefaults, UtteranceCallbacksRunDeferredWithTheirArguments) {
	MessageQueue queue;
	UtteranceRecorder rec;
	ds->tts_set_utterance_callback(DisplayServer::TTS_UTTERANCE_BOUNDARY, callable_mp(&rec, &UtteranceRecorder::two));
	ds->tts_set_utterance_callback(DisplayServer::TTS_UTTERANCE_ENDED, callable_mp(&rec, &UtteranceRecorder::one));

	ds->tts_post_utterance_event(DisplayServer::TTS_UTTERANCE_BOUNDARY, 7, 12);
	ds->tts_post_utterance_event(DisplayServer::TTS_UTTERANCE_ENDED, 7, 99);
	ds->tts_post_utterance_event(DisplayServer::TTS_UTTERANCE_STARTED, 7, 0); // No callback: skipped.
	EXPECT_TRUE(rec.calls.is_empty()); // Deferred.
	queue.flush();
	ASSERT_EQ(rec.calls.size(), 2);
	EXPECT_EQ(rec.calls[0].size(), 2);
	EXPECT_EQ(int(rec.calls[0][0]), 12);
	EXPECT_EQ(int64_t(rec.calls[0][1]), 7);
	EXPECT_EQ(rec.calls[1].size(), 1);
	EXPECT_EQ(int64_t(rec.calls[1][0]), 7);

	// An out-of-range event is reported and changes nothing.
	rec.calls.clear();
	{
		QuietErrors quiet;
		ErrorCapture capture;
		ds->tts_set_utterance_callback(DisplayServer::TTSUtteranceEvent(4), callable_mp(&rec, &UtteranceRecorder::one));
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().error, "Index p_event = 4 is out of bounds (DisplayServer::TTS_UTTERANCE_MAX = 4).");
		ds->tts_post_utterance_event(DisplayServer::TTSUtteranceEvent(-1), 1, 1);
		EXPECT_EQ(capture.count(), 2u);
	}
	ds->tts_post_utterance_event(DisplayServer::TTS_UTTERANCE_BOUNDARY, 1, 2);
	queue.flush();
	ASSERT_EQ(rec.calls.size(), 1);
	EXPECT_EQ(rec.calls[0].size(), 2);
}

TEST_F(DisplayServerDefaults, CursorImageChecks) {
	Ref<Image> square = Image::create_empty(256, 256, false, Image::FORMAT_RGBA8);
	Ref<Image> wide = Image::create_empty(257, 10, false, Image::FORMAT_RGBA8);
	QuietErrors quiet;
	{
		ErrorCapture capture;
		EXPECT_EQ(TestDisplayServer::cursor_image(square, Vector2(256, 256)), square);
		EXPECT_TRUE(capture.empty());
	}
	struct Case {
		Ref<Resource> cursor;
		Vector2 hotspot;
		const char *message;
	};
	const Case cases[] = {
		{ wide, Vector2(0, 0), "Cursor image too big. Max supported size is 256x256." },
		{ square, Vector2(257, 0), "Hotspot outside cursor image." },
		{ square, Vector2(0, 256.5), "Hotspot outside cursor image." },
		// Refused before the resource is looked at.
		{ Ref<Resource>(), Vector2(-1, 0), "Hotspot outside cursor image." },
		{ Ref<Resource>(), Vector2(0, 0), "" },
	};
	for (const Case &c : cases) {
		ErrorCapture capture;
		EXPECT_TRUE(TestDisplayServer::cursor_image(c.cursor, c.hotspot).is_null());
		ASSERT_EQ(capture.count(), 1u);
		if (*c.message) {
			EXPECT_EQ(capture.last().message, c.message);
		} else {
			EXPECT_EQ(capture.last().error, "Condition \"image.is_null()\" is true. Returning: image");
		}
	}
}

namespace {

class ImageTexture2D : public Texture2D {
	GDCLASS(ImageTexture2D, Texture2D)

public:
	Ref<Image> image;
	Ref<Image> get_image() const override { return image; }
};

} // namespace

TEST_F(DisplayServerDefaults, CursorImageFromTextureAndCompressedImages) {
	Ref<ImageTexture2D> texture;
	texture.instantiate();
	texture->image = Image::create_empty(16, 16, false, Image::FORMAT_RGBA8);
	EXPECT_EQ(TestDisplayServer::cursor_image(texture, Vector2(1, 1)), texture->image);

	// A compressed image is decompressed into a copy; without a decompressor
	// the conversion refuses, and the caller's image stays compressed.
	Vector<uint8_t> data;
	data.resize(Image::get_image_data_size(16, 16, Image::FORMAT_DXT1, false));
	Ref<Image> compressed = Image::create_from_data(16, 16, false, Image::FORMAT_DXT1, data);
	ASSERT_TRUE(compressed.is_valid());
	QuietErrors quiet;
	ErrorCapture capture;
	Ref<Image> result = TestDisplayServer::cursor_image(compressed, Vector2());
	EXPECT_TRUE(compressed->is_compressed());
	if (result.is_valid()) {
		EXPECT_NE(result, compressed);
		EXPECT_FALSE(result->is_compressed());
	} else {
		EXPECT_TRUE(capture.has_report("Couldn't decompress VRAM-compressed custom mouse cursor image. Switch to a lossless compression mode in the Import dock."));
	}
}

TEST_F(DisplayServerDefaults, AdditionalOutputsAreKeyedByObjectWithoutDuplicates) {
	Object a;
	Object b;
	EXPECT_FALSE(ds->has_additional_outputs());
	ds->register_additional_output(&a);
	ds->register_additional_output(&a);
	ds->register_additional_output(&b);
	EXPECT_TRUE(ds->has_additional_outputs());
	ds->unregister_additional_output(&a);
	EXPECT_TRUE(ds->has_additional_outputs());
	Object c;
	ds->unregister_additional_output(&c);
	ds->unregister_additional_output(&b);
	EXPECT_FALSE(ds->has_additional_outputs());
}

TEST_F(DisplayServerDefaults, InputHooksReachTheCurrentServer) {
	Input::warp_mouse_func(Vector2(10.9, -3.7));
	EXPECT_EQ(ds->last_warp, Point2i(10, -3));
	EXPECT_EQ(Input::get_mouse_mode_func(), Input::MOUSE_MODE_VISIBLE);
	EXPECT_EQ(Input::get_current_cursor_shape_func(), Input::CURSOR_ARROW);
	EXPECT_FALSE(Input::is_mouse_mode_override_enabled_func());
	{
		QuietErrors quiet;
		ErrorCapture capture;
		Input::set_mouse_mode_func(Input::MOUSE_MODE_CAPTURED);
		Input::set_custom_mouse_cursor_func(Ref<Resource>(), Input::CURSOR_WAIT, Vector2());
		ASSERT_EQ(capture.count(), 2u);
		EXPECT_EQ(capture.errors[0].error, MOUSE);
		EXPECT_EQ(capture.errors[1].error, "Custom cursor shape not supported by this display server.");
	}
}

TEST_F(DisplayServerDefaults, InputHooksOutliveTheServer) {
	memdelete(ds);
	ds = nullptr;
	ErrorCapture capture;
	Input::warp_mouse_func(Vector2(1, 1));
	Input::set_mouse_mode_func(Input::MOUSE_MODE_CAPTURED);
	Input::set_mouse_mode_override_func(Input::MOUSE_MODE_HIDDEN);
	Input::set_mouse_mode_override_enabled_func(true);
	Input::set_custom_mouse_cursor_func(Ref<Resource>(), Input::CURSOR_WAIT, Vector2());
	EXPECT_EQ(Input::get_mouse_mode_func(), Input::MOUSE_MODE_VISIBLE);
	EXPECT_EQ(Input::get_mouse_mode_override_func(), Input::MOUSE_MODE_VISIBLE);
	EXPECT_FALSE(Input::is_mouse_mode_override_enabled_func());
	EXPECT_EQ(Input::get_current_cursor_shape_func(), Input::CURSOR_ARROW);
	EXPECT_TRUE(capture.empty());
	ds = memnew(TestDisplayServer);
}

TEST_F(DisplayServerDefaults, SingletonFollowsTheNewestServer) {
	EXPECT_EQ(DisplayServer::get_singleton(), ds);
	TestDisplayServer *second = memnew(TestDisplayServer);
	EXPECT_EQ(DisplayServer::get_singleton(), second);
	memdelete(second);
	EXPECT_EQ(DisplayServer::get_singleton(), nullptr);
	memdelete(ds);
	EXPECT_EQ(DisplayServer::get_singleton(), nullptr);
	ds = memnew(TestDisplayServer);
}

TEST_F(DisplayServerDefaults, EarlyClearColourOverride) {
	Color color(0.5, 0.5, 0.5, 1);
	DisplayServer::set_early_window_clear_color_override(false);
	EXPECT_FALSE(ds->early_clear(color));
	EXPECT_EQ(color, Color(0.5, 0.5, 0.5, 1));
	DisplayServer::set_early_window_clear_color_override(true, Color(1, 0, 0, 1));
	EXPECT_TRUE(ds->early_clear(color));
	EXPECT_EQ(color, Color(1, 0, 0, 1));
	DisplayServer::set_early_window_clear_color_override(false);
}

TEST_F(DisplayServerDefaults, AccessibilityModeIsKept) {
	EXPECT_EQ(DisplayServer::accessibility_get_mode(), DisplayServer::ACCESSIBILITY_AUTO);
	DisplayServer::accessibility_set_mode(DisplayServer::ACCESSIBILITY_DISABLED);
	EXPECT_EQ(DisplayServer::accessibility_get_mode(), DisplayServer::ACCESSIBILITY_DISABLED);
	DisplayServer::accessibility_set_mode(DisplayServer::ACCESSIBILITY_AUTO);
}

TEST_F(DisplayServerDefaults, AccessibilityForwardsToTheDriver) {
	RecordingAccessibilityDriver driver;
	ds->set_accessibility_driver(&driver);
	ErrorCapture capture;
	EXPECT_EQ(ds->accessibility_create_element(0, DisplayServer::ROLE_BUTTON), RID::from_uint64(77));
	EXPECT_EQ(ds->accessibility_create_sub_text_edit_elements(RID(), RID(), 1.0f), RID::from_uint64(77));
	EXPECT_TRUE(ds->accessibility_has_element(RID::from_uint64(1)));
	EXPECT_EQ(ds->accessibility_element_get_meta(RID::from_uint64(1)), Variant(5));
	EXPECT_EQ(ds->accessibility_get_window_root(0), RID::from_uint64(77));
	ds->accessibility_update_set_checked(RID::from_uint64(1), true);
	ds->accessibility_update_set_foreground_color(RID::from_uint64(1), Color());
	// The preference queries are the back end's own, not the driver's.
	EXPECT_EQ(ds->accessibility_screen_reader_active(), -1);
	const std::vector<std::string> expected = { "accessibility_create_element", "accessibility_create_sub_text_edit_elements", "accessibility_has_element", "accessibility_element_get_meta", "accessibility_get_window_root", "accessibility_update_set_checked", "accessibility_update_set_foreground_color" };
	EXPECT_EQ(driver.calls, expected);
	EXPECT_TRUE(capture.empty());
	ds->set_accessibility_driver(nullptr);
}
