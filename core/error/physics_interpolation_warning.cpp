#include "core/error/physics_interpolation_warning.h"

#include "core/config/project_settings.h"
#include "core/error/error_macros.h"
#include "core/object/object.h"
#include "core/object/object_id.h"
#include "core/os/os.h"
#include "core/string/ustring.h"

bool PhysicsInterpolationWarnings::are_enabled() {
	const ProjectSettings *ps = ProjectSettings::get_singleton();
	static const char *setting = "debug/settings/physics_interpolation/enable_warnings";
	// Checked first: a missing key would itself report a warning.
	if (ps == nullptr || !ps->has_setting(setting)) {
		return true;
	}
	return ps->get_setting_with_override(setting);
}

void _physics_interpolation_warning(const char *p_function, const char *p_file, int p_line, ObjectID p_id, const char *p_warn_string) {
	int32_t &countdown = PhysicsInterpolationWarnings::countdown;
	if (countdown) {
		countdown--;
	}
	if (countdown) {
		return;
	}
	// Without an OS there is no uptime: treated as the start of the run.
	const uint32_t now_sec = OS::get_singleton() ? uint32_t(OS::get_singleton()->get_ticks_msec() / 1000) : 0;
	if (now_sec < PhysicsInterpolationWarnings::deadline_sec) {
		return; // The countdown stays at zero: later calls test the time again.
	}
	countdown = 2048;
	PhysicsInterpolationWarnings::deadline_sec = now_sec + 15;

	if (!PhysicsInterpolationWarnings::are_enabled()) {
		return;
	}

	const String warning = String::utf8(p_warn_string ? p_warn_string : "");
	if (uint64_t(p_id) == UINT64_MAX) {
		_err_print_error(p_function, p_file, p_line, "[Physics interpolation] " + warning + " (possibly benign).", false, ERR_HANDLER_WARNING);
		return;
	}

	String node_text;
	if (p_id.is_valid()) {
		Object *object = ObjectDB::get_instance(p_id);
		String path;
		if (object && PhysicsInterpolationWarnings::node_path_func && PhysicsInterpolationWarnings::node_path_func(object, path)) {
			node_text = "\"" + path + "\"";
		} else {
			node_text = "\"unknown\"";
		}
	}
	_err_print_error(p_function, p_file, p_line, "[Physics interpolation] " + warning + ": " + node_text + " (possibly benign).", false, ERR_HANDLER_WARNING);
}
