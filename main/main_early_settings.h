#pragma once

#include "core/variant/variant_parser.h"

// The few editor settings that start-up needs before the editor settings
// resource exists, read straight from the editor settings file.
struct MainEarlyEditorSettings {
	int screen = -2; // SCREEN_PRIMARY
	bool restore_editor_window_layout = true;
	int accessibility = 0;
	bool expand_to_title = false;
	int display_scale = 0;
	float custom_scale = 1.0f;
	bool prefer_wayland = false;
	int tablet_driver = -1;

	bool screen_found = false;
	bool accessibility_found = false;
	bool expand_to_title_found = false;
	bool display_scale_found = false;
	bool custom_scale_found = false;
	bool prefer_wayland_found = false;
	bool tablet_driver_found = false;
};

// Reads the settings from a text stream; each key counts at its first
// occurrence only, and resource references are skipped without loading.
void main_read_early_editor_settings(VariantParser::Stream *p_stream, bool p_editor, bool p_display_driver_set, MainEarlyEditorSettings &r_settings);
