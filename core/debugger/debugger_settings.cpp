#include "core/debugger/debugger_settings.h"

#include "core/io/project_paths.h"
#include "core/variant/variant.h"

namespace {

int read_int(const char *p_name, int p_default) {
	const Variant value = ProjectPaths::get_setting(p_name, p_default);
	return value.get_type() == Variant::INT ? (int)value : p_default;
}

} // namespace

namespace DebuggerSettings {

int max_queued_messages() { return read_int("network/limits/debugger/max_queued_messages", 2048); }
int max_chars_per_second() { return read_int("network/limits/debugger/max_chars_per_second", 32768); }
int max_errors_per_second() { return read_int("network/limits/debugger/max_errors_per_second", 400); }
int max_warnings_per_second() { return read_int("network/limits/debugger/max_warnings_per_second", 400); }

} // namespace DebuggerSettings
