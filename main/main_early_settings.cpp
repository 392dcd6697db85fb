#include "main/main_early_settings.h"

#include "core/io/resource.h"

// References to resources in the settings file parse to null: nothing is
// loaded this early.
static Error _parse_resource_dummy(void *p_data, VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &r_line, String &r_err_str) {
	VariantParser::Token token;
	VariantParser::get_token(p_stream, token, r_line, r_err_str);
	if (token.kind != VariantParser::TOKEN_NUMBER && token.kind != VariantParser::TOKEN_STRING) {
		r_err_str = "Expected number (old style sub-resource index) or String (ext-resource ID)";
		return ERR_PARSE_ERROR;
	}
	r_res.unref();
	VariantParser::get_token(p_stream, token, r_line, r_err_str);
	if (token.kind != VariantParser::TOKEN_PAREN_CLOSE) {
		r_err_str = "Expected ')'";
		return ERR_PARSE_ERROR;
	}
	return OK;
}

void main_read_early_editor_settings(VariantParser::Stream *p_stream, bool p_editor, bool p_display_driver_set, MainEarlyEditorSettings &r) {
	const String screen_key = p_editor ? "interface/editor/editor_screen" : "interface/editor/project_manager_screen";
	if (p_display_driver_set) {
		r.prefer_wayland_found = true;
	}

	VariantParser::ResourceParser resource_parser;
	resource_parser.ext_resource_func = _parse_resource_dummy;
	resource_parser.sub_resource_func = _parse_resource_dummy;

	String assign;
	Variant value;
	VariantParser::Tag next_tag;
	int lines = 0;
	String error_text;

	while (true) {
		if (r.screen_found && r.accessibility_found && r.expand_to_title_found && r.display_scale_found && r.custom_scale_found && r.prefer_wayland_found && r.tablet_driver_found) {
			break;
		}
		assign = Variant().operator String();
		next_tag.fields.clear();
		next_tag.name = String();

		const Error err = VariantParser::parse_tag_assign_eof(p_stream, lines, error_text, next_tag, assign, value, &resource_parser, true);
		if (err == ERR_FILE_EOF) {
			break;
		}
		if (err != OK) {
			// A damaged step is skipped; at the end of the text there is no
			// next one.
			if (p_stream->is_eof()) {
				break;
			}
			continue;
		}
		if (assign.is_empty()) {
			continue;
		}

		if (!r.screen_found && assign == screen_key) {
			r.screen = value;
			r.screen_found = true;
			if (p_editor) {
				r.restore_editor_window_layout = r.screen == -5;
			}
		} else if (!r.accessibility_found && assign == "interface/accessibility/accessibility_support") {
			r.accessibility = value;
			r.accessibility_found = true;
		} else if (!r.expand_to_title_found && assign == "interface/editor/expand_to_title") {
			r.expand_to_title = value;
			r.expand_to_title_found = true;
		} else if (!r.display_scale_found && assign == "interface/editor/display_scale") {
			r.display_scale = value;
			r.display_scale_found = true;
		} else if (!r.custom_scale_found && assign == "interface/editor/custom_display_scale") {
			r.custom_scale = value;
			r.custom_scale_found = true;
		} else if (!r.prefer_wayland_found && assign == "run/platforms/linuxbsd/prefer_wayland") {
			r.prefer_wayland = value;
			r.prefer_wayland_found = true;
		} else if (!r.tablet_driver_found && assign == "interface/editor/tablet_driver") {
			r.tablet_driver = value;
			r.tablet_driver_found = true;
		}
	}
}
