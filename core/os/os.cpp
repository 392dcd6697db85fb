#include "core/os/os.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/error/error_macros.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/json.h"
#include "core/io/logger.h"
#include "core/os/memory.h"
#include "core/os/midi_driver.h"
#include "core/string/print_string.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"
#include "core/version.h"

#include <cstdio>
#include <thread>

OS *OS::singleton = nullptr;
uint64_t OS::target_ticks = 0;

// Engine values; defaults while no engine exists.
static uint32_t _engine_frame_delay_msec() {
	return Engine::get_singleton() ? Engine::get_singleton()->get_frame_delay() : 0;
}

static int _engine_max_fps() {
	return Engine::get_singleton() ? Engine::get_singleton()->get_max_fps() : 0;
}

static bool _engine_is_editor_hint() {
	return Engine::get_singleton() && Engine::get_singleton()->is_editor_hint();
}

static bool _engine_is_recovery_mode_hint() {
	return Engine::get_singleton() && Engine::get_singleton()->is_recovery_mode_hint();
}

// Project values, from the project settings once they exist; without them
// no name, no custom user folder and no custom features. The resource folder
// is not the OS's to name here.
static String _project_application_name() {
	const ProjectSettings *ps = ProjectSettings::get_singleton();
	return ps && ps->has_setting("application/config/name") ? String(ps->get_setting_with_override("application/config/name")) : String();
}

static bool _project_use_custom_user_dir() {
	const ProjectSettings *ps = ProjectSettings::get_singleton();
	return ps && ps->has_setting("application/config/use_custom_user_dir") && bool(ps->get_setting_with_override("application/config/use_custom_user_dir"));
}

static String _project_custom_user_dir_name() {
	const ProjectSettings *ps = ProjectSettings::get_singleton();
	return ps && ps->has_setting("application/config/custom_user_dir_name") ? String(ps->get_setting_with_override("application/config/custom_user_dir_name")) : String();
}

static bool _project_has_custom_feature(const String &p_feature) {
	const ProjectSettings *ps = ProjectSettings::get_singleton();
	return ps && ps->has_custom_feature(p_feature);
}

static String _project_resource_path() {
	return String();
}

OS *OS::get_singleton() {
	return singleton;
}

uint64_t OS::get_ticks_msec() const {
	return get_ticks_usec() / 1000ULL;
}

double OS::get_unix_time() const {
	return 0;
}

void OS::_set_logger(CompositeLogger *p_logger) {
	if (_logger) {
		memdelete(_logger);
	}
	_logger = p_logger;
}

void OS::add_logger(Logger *p_logger) {
	if (!_logger) {
		Vector<Logger *> loggers;
		loggers.push_back(p_logger);
		_logger = memnew(CompositeLogger(loggers));
	} else {
		_logger->add_logger(p_logger);
	}
}

String OS::get_identifier() const {
	return get_name().to_lower();
}

void OS::print_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify, int p_type, const Vector<Ref<ScriptBacktrace>> &p_script_backtraces) {
	if (!_stderr_enabled) {
		return;
	}
	if (_logger) {
		_logger->log_error(p_function, p_file, p_line, p_code, p_rationale, p_editor_notify, (Logger::ErrorType)p_type, p_script_backtraces);
	}
}

void OS::print(const char *p_format, ...) {
	if (!_stdout_enabled) {
		return;
	}

	va_list argp;
	va_start(argp, p_format);
	if (_logger) {
		_logger->logv(p_format, argp, false);
	}
	va_end(argp);
}

void OS::print_rich(const char *p_format, ...) {
	if (!_stdout_enabled) {
		return;
	}

	va_list argp;
	va_start(argp, p_format);
	if (_logger) {
		_logger->logv(p_format, argp, false);
	}
	va_end(argp);
}

void OS::printerr(const char *p_format, ...) {
	if (!_stderr_enabled) {
		return;
	}

	va_list argp;
	va_start(argp, p_format);
	if (_logger) {
		_logger->logv(p_format, argp, true);
	}
	va_end(argp);
}

void OS::alert(const String &p_alert, const String &p_title) {
	fprintf(stderr, "%s: %s\n", p_title.utf8().get_data(), p_alert.utf8().get_data());
}

void OS::set_low_processor_usage_mode(bool p_enabled) {
	low_processor_usage_mode = p_enabled;
}

bool OS::is_in_low_processor_usage_mode() const {
	return low_processor_usage_mode;
}

void OS::set_low_processor_usage_mode_sleep_usec(int p_usec) {
	low_processor_usage_mode_sleep_usec = p_usec;
}

int OS::get_low_processor_usage_mode_sleep_usec() const {
	return low_processor_usage_mode_sleep_usec;
}

void OS::set_delta_smoothing(bool p_enabled) {
	_delta_smoothing_enabled = p_enabled;
}

bool OS::is_delta_smoothing_enabled() const {
	return _delta_smoothing_enabled;
}

String OS::get_executable_path() const {
	return _execpath;
}

int OS::get_process_id() const {
	return -1;
}

bool OS::is_stdout_verbose() const {
	return _verbose_stdout;
}

bool OS::is_stdout_debug_enabled() const {
	return _debug_stdout;
}

bool OS::is_stdout_enabled() const {
	return _stdout_enabled;
}

bool OS::is_stderr_enabled() const {
	return _stderr_enabled;
}

void OS::set_stdout_enabled(bool p_enabled) {
	_stdout_enabled = p_enabled;
}

void OS::set_stderr_enabled(bool p_enabled) {
	_stderr_enabled = p_enabled;
}

String OS::multibyte_to_string(const String &p_encoding, const Vector<uint8_t> &p_array) const {
	return String();
}

Vector<uint8_t> OS::string_to_multibyte(const String &p_encoding, const String &p_string) const {
	return Vector<uint8_t>();
}

int OS::get_exit_code() const {
	return _exit_code;
}

void OS::set_exit_code(int p_code) {
	_exit_code = p_code;
}

String OS::get_locale() const {
	return "en";
}

// Language part of the locale, e.g. 'en_US' gives 'en', 'fil_PH' gives 'fil'.
String OS::get_locale_language() const {
	return get_locale().left(3).remove_char('_');
}

uint64_t OS::get_embedded_pck_offset() const {
	return 0;
}

String OS::get_safe_dir_name(const String &p_dir_name, bool p_allow_paths) const {
	Vector<String> invalid_chars = String(": * ? \" < > |").split(" ");
	String safe_dir_name;
	if (p_allow_paths) {
		// Dir separators are allowed, but disallow ".." to avoid going up the filesystem.
		invalid_chars.push_back("..");
		safe_dir_name = p_dir_name.replace("\\", "/").replace("//", "/").strip_edges();
	} else {
		invalid_chars.push_back("/");
		invalid_chars.push_back("\\");
		safe_dir_name = p_dir_name.strip_edges();

		// These directory names are invalid.
		if (safe_dir_name == ".") {
			safe_dir_name = "dot";
		} else if (safe_dir_name == "..") {
			safe_dir_name = "twodots";
		}
	}

	for (int i = 0; i < invalid_chars.size(); i++) {
		safe_dir_name = safe_dir_name.replace(invalid_chars[i], "-");
	}

	// Trailing periods are not allowed on every file system.
	while (safe_dir_name.ends_with(".")) {
		safe_dir_name = safe_dir_name.substr(0, safe_dir_name.length() - 1);
	}
	return safe_dir_name;
}

String OS::get_vorel_dir_name() const {
	return String(VOREL_VERSION_SHORT_NAME).to_lower();
}

String OS::get_data_path() const {
	return ".";
}

String OS::get_config_path() const {
	return ".";
}

String OS::get_cache_path() const {
	return ".";
}

String OS::get_temp_path() const {
	return ".";
}

String OS::get_bundle_resource_dir() const {
	return ".";
}

String OS::get_bundle_icon_path() const {
	return String();
}

String OS::get_bundle_icon_name() const {
	return String();
}

String OS::get_user_data_dir(const String &p_user_dir) const {
	return ".";
}

String OS::get_user_data_dir() const {
	const String appname = get_safe_dir_name(_project_application_name());
	if (appname.is_empty()) {
		return get_user_data_dir(get_vorel_dir_name().path_join("app_userdata").path_join("[unnamed project]"));
	}

	if (_project_use_custom_user_dir()) {
		String custom_dir = get_safe_dir_name(_project_custom_user_dir_name(), true);
		if (custom_dir.is_empty()) {
			custom_dir = appname;
		}
		return get_user_data_dir(custom_dir);
	}
	return get_user_data_dir(get_vorel_dir_name().path_join("app_userdata").path_join(appname));
}

String OS::get_resource_dir() const {
	return _project_resource_path();
}

String OS::get_system_dir(SystemDir p_dir, bool p_shared_storage) const {
	return ".";
}

void OS::create_lock_file() {
	if (_engine_is_recovery_mode_hint()) {
		return;
	}

	const String lock_file_path = get_user_data_dir().path_join(".recovery_mode_lock");
	Ref<FileAccess> lock_file = FileAccess::open(lock_file_path, FileAccess::WRITE);
	if (lock_file.is_valid()) {
		lock_file->close();
	}
}

void OS::remove_lock_file() {
	const String lock_file_path = get_user_data_dir().path_join(".recovery_mode_lock");
	DirAccess::remove_absolute(lock_file_path);
}

Error OS::shell_open(const String &p_uri) {
	return ERR_UNAVAILABLE;
}

Error OS::shell_show_in_file_manager(String p_path, bool p_open_folder) {
	p_path = p_path.trim_prefix("file://");

	if (!DirAccess::dir_exists_absolute(p_path)) {
		p_path = p_path.get_base_dir();
	}

	p_path = String("file://") + p_path;

	return shell_open(p_path);
}

Error OS::set_cwd(const String &p_cwd) {
	return ERR_CANT_OPEN;
}

String OS::get_cwd() const {
	return ".";
}

String OS::get_model_name() const {
	return "GenericDevice";
}

void OS::set_cmdline(const char *p_execpath, const Vector<String> &p_args, const Vector<String> &p_user_args) {
	_execpath = String::utf8(p_execpath);
	_cmdline = p_args;
	_user_args = p_user_args;
}

void OS::ensure_user_data_dir() {
	const String dd = get_user_data_dir();
	if (DirAccess::exists(dd)) {
		return;
	}

	Ref<DirAccess> da = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
	ERR_FAIL_COND(da.is_null());
	Error err = da->make_dir_recursive(dd);
	ERR_FAIL_COND_MSG(err != OK, vformat("Error attempting to create data dir: %s.", dd));
}

String OS::get_unique_id() const {
	return String();
}

int OS::get_processor_count() const {
	return std::thread::hardware_concurrency();
}

String OS::get_processor_name() const {
	return String();
}

void OS::set_restart_on_exit(bool p_restart, const Vector<String> &p_restart_arguments) {
	restart_on_exit = p_restart;
	restart_commandline = p_restart_arguments;
}

bool OS::is_restart_on_exit_set() const {
	return restart_on_exit;
}

Vector<String> OS::get_restart_on_exit_arguments() const {
	return restart_commandline;
}

Vector<String> OS::get_connected_midi_inputs() {
	if (MIDIDriver::get_singleton()) {
		return MIDIDriver::get_singleton()->get_connected_inputs();
	}

	Vector<String> list;
	ERR_FAIL_V_MSG(list, vformat("MIDI input isn't supported on %s.", get_name()));
}

void OS::open_midi_inputs() {
	if (MIDIDriver::get_singleton()) {
		MIDIDriver::get_singleton()->open();
	} else {
		ERR_PRINT(vformat("MIDI input isn't supported on %s.", get_name()));
	}
}

void OS::close_midi_inputs() {
	if (MIDIDriver::get_singleton()) {
		MIDIDriver::get_singleton()->close();
	} else {
		ERR_PRINT(vformat("MIDI input isn't supported on %s.", get_name()));
	}
}

void OS::calculate_boot_screen_rect(float p_window_width, float p_window_height, float p_image_width, float p_image_height, float r_rect[4]) const {
	if (p_window_width > p_window_height) {
		// Scale horizontally.
		const float width = p_image_width * p_window_height / p_image_height;
		r_rect[0] = (p_window_width - width) / 2;
		r_rect[1] = 0;
		r_rect[2] = width;
		r_rect[3] = p_window_height;
	} else {
		// Scale vertically.
		const float height = p_image_height * p_window_width / p_image_width;
		r_rect[0] = 0;
		r_rect[1] = (p_window_height - height) / 2;
		r_rect[2] = p_window_width;
		r_rect[3] = height;
	}
}

uint64_t OS::_dynamic_frame_delay(bool p_low_processor_mode, int p_low_processor_sleep_usec, bool p_can_draw, int p_max_fps, bool p_editor_hint) {
	uint64_t dynamic_delay = 0;
	if (p_low_processor_mode || !p_can_draw) {
		dynamic_delay = (uint64_t)p_low_processor_sleep_usec;
	}
	if (p_max_fps > 0 && !p_editor_hint) {
		const uint64_t fps_delay = 1000000 / (uint64_t)p_max_fps;
		dynamic_delay = MAX(dynamic_delay, fps_delay);
	}
	return dynamic_delay;
}

uint64_t OS::get_frame_delay(bool p_can_draw) const {
	const uint32_t frame_delay = _engine_frame_delay_msec();
	const uint64_t dynamic_delay = _dynamic_frame_delay(is_in_low_processor_usage_mode(), get_low_processor_usage_mode_sleep_usec(), p_can_draw, _engine_max_fps(), _engine_is_editor_hint());
	return (uint64_t)frame_delay * 1000 + dynamic_delay;
}

void OS::add_frame_delay(bool p_can_draw, bool p_wake_for_events) {
	const uint32_t frame_delay = _engine_frame_delay_msec();
	if (frame_delay) {
		// Add a fixed frame delay to decrease CPU/GPU usage.
		delay_usec(frame_delay * 1000);
	}

	const uint64_t dynamic_delay = _dynamic_frame_delay(is_in_low_processor_usage_mode(), get_low_processor_usage_mode_sleep_usec(), p_can_draw, _engine_max_fps(), _engine_is_editor_hint());
	if (dynamic_delay > 0) {
		target_ticks += dynamic_delay;
		uint64_t current_ticks = get_ticks_usec();

		if (current_ticks < target_ticks) {
			delay_usec((uint32_t)(target_ticks - current_ticks));
		}

		current_ticks = get_ticks_usec();
		// Keep the target within one delay of the present, both ways; the lower
		// bound stops at 0 instead of wrapping around early in the run.
		const uint64_t lowest = current_ticks > dynamic_delay ? current_ticks - dynamic_delay : 0;
		target_ticks = MIN(MAX(target_ticks, lowest), current_ticks + dynamic_delay);
	}
}

bool OS::has_feature(const String &p_feature) {
	if (p_feature == get_identifier()) {
		return true;
	}

	if (p_feature == "movie") {
		return _writing_movie;
	}

	if (p_feature == "debug" || p_feature == "editor") {
		return true;
	}

	if (p_feature == "editor_hint") {
		return _in_editor;
	} else if (p_feature == "editor_runtime") {
		return !_in_editor;
	} else if (p_feature == "embedded_in_editor") {
		return _embedded_in_editor;
	}

	if (p_feature == "single") {
		return true;
	}

	if (p_feature == "64" || p_feature == "universal" || p_feature == "arm64" || p_feature == "arm" || p_feature == "threads") {
		return true;
	}

	if (p_feature == "nothreads") {
		return false;
	}

	if (_check_internal_feature_support(p_feature)) {
		return true;
	}

	if (has_server_feature_callback && has_server_feature_callback(p_feature)) {
		return true;
	}

	return _project_has_custom_feature(p_feature);
}

bool OS::is_sandboxed() const {
	return false;
}

void OS::yield() {
}

uint64_t OS::get_static_memory_usage() const {
	return Memory::get_mem_usage();
}

uint64_t OS::get_static_memory_peak_usage() const {
	return Memory::get_mem_max_usage();
}

Dictionary OS::get_memory_info() const {
	Dictionary meminfo;
	meminfo["physical"] = -1;
	meminfo["free"] = -1;
	meminfo["available"] = -1;
	meminfo["stack"] = -1;
	return meminfo;
}

Dictionary OS::execute_with_pipe(const String &p_path, const Vector<String> &p_arguments, bool p_blocking) {
	return Dictionary();
}

bool OS::is_use_benchmark_set() {
	return _use_benchmark;
}

void OS::set_use_benchmark(bool p_use_benchmark) {
	_use_benchmark = p_use_benchmark;
}

String OS::get_benchmark_file() {
	return _benchmark_file;
}

void OS::set_benchmark_file(const String &p_benchmark_file) {
	_benchmark_file = p_benchmark_file;
}

void OS::benchmark_begin_measure(const String &p_context, const String &p_what) {
	Pair<String, String> mark_key(p_context, p_what);
	ERR_FAIL_COND_MSG(benchmark_marks_from.has(mark_key), vformat("Benchmark key '%s:%s' already exists.", p_context, p_what));

	benchmark_marks_from[mark_key] = get_ticks_usec();
}

void OS::benchmark_end_measure(const String &p_context, const String &p_what) {
	Pair<String, String> mark_key(p_context, p_what);
	ERR_FAIL_COND_MSG(!benchmark_marks_from.has(mark_key), vformat("Benchmark key '%s:%s' doesn't exist.", p_context, p_what));

	const uint64_t total = get_ticks_usec() - benchmark_marks_from[mark_key];
	const double total_f = double(total) / double(1000000);
	benchmark_marks_final[mark_key] = total_f;
}

void OS::benchmark_dump() {
	if (!_use_benchmark) {
		return;
	}

	if (!_benchmark_file.is_empty()) {
		Ref<FileAccess> f = FileAccess::open(_benchmark_file, FileAccess::WRITE);
		if (f.is_valid()) {
			Dictionary benchmark_marks;
			for (const KeyValue<Pair<String, String>, double> &E : benchmark_marks_final) {
				benchmark_marks[vformat("[%s] %s", E.key.first, E.key.second)] = E.value;
			}
			f->store_string(JSON::stringify(benchmark_marks, "\t", false, true));
		}
		return;
	}

	HashMap<String, String> results;
	for (const KeyValue<Pair<String, String>, double> &E : benchmark_marks_final) {
		if (E.key.first == "Startup") {
			results["Startup"] = String();
			break;
		}
	}
	for (const KeyValue<Pair<String, String>, double> &E : benchmark_marks_final) {
		if (!results.has(E.key.first)) {
			results[E.key.first] = String();
		}
		results[E.key.first] += vformat("\t\t- %s: %.3f msec.\n", E.key.second, (E.value * 1000));
	}
	print_line("BENCHMARK:");
	for (const KeyValue<String, String> &E : results) {
		print_line(vformat("\t[%s]\n%s", E.key, E.value));
	}
}

OS::OS() {
	singleton = this;

	Vector<Logger *> loggers;
	loggers.push_back(memnew(StdLogger));
	_set_logger(memnew(CompositeLogger(loggers)));
}

OS::~OS() {
	if (_logger) {
		memdelete(_logger);
		_logger = nullptr;
	}
	singleton = nullptr;
}
