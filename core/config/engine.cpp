#include "core/config/engine.h"

#include "core/config/engine_info.h"
#include "core/core_globals.h"
#include "core/error/error_macros.h"
#include "core/object/ref_counted.h"
#include "core/string/print_string.h"
#include "core/version.h"

Engine *Engine::singleton = nullptr;

Engine::Singleton::Singleton(const StringName &p_name, Object *p_ptr, const StringName &p_class_name) :
		name(p_name), ptr(p_ptr), class_name(p_class_name) {
	RefCounted *rc = Object::cast_to<RefCounted>(p_ptr);
	if (rc && !rc->is_referenced()) {
		WARN_PRINT("You must use Ref<> to ensure the lifetime of a RefCounted object intended to be used as a singleton.");
	}
}

Engine *Engine::get_singleton() {
	return singleton;
}

void Engine::_update_derived_values() {
	_time_scale = _user_time_scale * _game_time_scale;
	user_ips = (int)MAX(1.0, (double)ips * _user_time_scale);
	user_max_physics_steps_per_frame = (int)MAX((double)max_physics_steps_per_frame, (double)max_physics_steps_per_frame * _user_time_scale);
}

void Engine::set_physics_ticks_per_second(int p_ips) {
	ERR_FAIL_COND_MSG(p_ips <= 0, "Engine iterations per second must be greater than 0.");
	ips = p_ips;
	_update_derived_values();
}

int Engine::get_physics_ticks_per_second() const {
	return ips;
}

int Engine::get_user_physics_ticks_per_second() const {
	return user_ips;
}

void Engine::set_max_physics_steps_per_frame(int p_max_physics_steps) {
	ERR_FAIL_COND_MSG(p_max_physics_steps <= 0, "Maximum number of physics steps per frame must be greater than 0.");
	max_physics_steps_per_frame = p_max_physics_steps;
	_update_derived_values();
}

int Engine::get_max_physics_steps_per_frame() const {
	return max_physics_steps_per_frame;
}

int Engine::get_user_max_physics_steps_per_frame() const {
	return user_max_physics_steps_per_frame;
}

void Engine::set_physics_jitter_fix(double p_threshold) {
	physics_jitter_fix = p_threshold < 0 ? 0 : p_threshold;
}

double Engine::get_physics_jitter_fix() const {
	return physics_jitter_fix;
}

void Engine::set_max_fps(int p_fps) {
	_max_fps = p_fps > 0 ? p_fps : 0;
	// The rendering device takes the cap too once it exists.
}

int Engine::get_max_fps() const {
	return _max_fps;
}

void Engine::set_audio_output_latency(int p_msec) {
	_audio_output_latency = p_msec > 1 ? p_msec : 1;
}

int Engine::get_audio_output_latency() const {
	return _audio_output_latency;
}

void Engine::set_frame_delay(uint32_t p_msec) {
	_frame_delay = p_msec;
}

uint32_t Engine::get_frame_delay() const {
	return _frame_delay;
}

void Engine::set_time_scale(double p_scale) {
	_game_time_scale = p_scale;
	_update_derived_values();
}

double Engine::get_time_scale() const {
	return freeze_time_scale ? 0 : _game_time_scale;
}

void Engine::set_user_time_scale(double p_scale) {
	_user_time_scale = p_scale;
	_update_derived_values();
}

double Engine::get_effective_time_scale() const {
	return freeze_time_scale ? 0 : _time_scale;
}

double Engine::get_unfrozen_time_scale() const {
	return _time_scale;
}

void Engine::set_freeze_time_scale(bool p_frozen) {
	freeze_time_scale = p_frozen;
}

void Engine::increment_frames_drawn() {
	if (frame_server_synced) {
		server_syncs++;
	} else {
		server_syncs = 0;
	}
	frame_server_synced = false;
	frames_drawn++;
}

bool Engine::notify_frame_server_synced() {
	frame_server_synced = true;
	return server_syncs > 5;
}

void Engine::set_print_to_stdout(bool p_enabled) {
	CoreGlobals::print_line_enabled = p_enabled;
}

bool Engine::is_printing_to_stdout() const {
	return CoreGlobals::print_line_enabled;
}

void Engine::set_print_error_messages(bool p_enabled) {
	CoreGlobals::print_error_enabled = p_enabled;
}

bool Engine::is_printing_error_messages() const {
	return CoreGlobals::print_error_enabled;
}

void Engine::print_header(const String &p_string) const {
	if (_print_header) {
		print_line(p_string);
	}
}

void Engine::print_header_rich(const String &p_string) const {
	if (_print_header) {
		print_line_rich(p_string);
	}
}

void Engine::set_gpu_switches(bool p_abort_on_errors, bool p_validation_layers, bool p_spirv_debug_info, bool p_extra_memory_tracking, bool p_accurate_breadcrumbs, int32_t p_gpu_index) {
	abort_on_gpu_errors = p_abort_on_errors;
	use_validation_layers = p_validation_layers;
	generate_spirv_debug_info = p_spirv_debug_info;
	extra_gpu_memory_tracking = p_extra_memory_tracking;
	accurate_breadcrumbs = p_accurate_breadcrumbs;
	gpu_idx = p_gpu_index;
}

// Build information.

Dictionary Engine::get_version_info() const {
	Dictionary dict;
	dict["major"] = VOREL_VERSION_MAJOR;
	dict["minor"] = VOREL_VERSION_MINOR;
	dict["patch"] = VOREL_VERSION_PATCH;
	dict["hex"] = VOREL_VERSION_MAJOR * 65536 + VOREL_VERSION_MINOR * 256 + VOREL_VERSION_PATCH;
	dict["status"] = VOREL_VERSION_STATUS;
	dict["build"] = VOREL_VERSION_BUILD;

	const String hash = String(VOREL_VERSION_HASH);
	dict["hash"] = hash.is_empty() ? String("unknown") : hash;
	dict["timestamp"] = (int64_t)VOREL_VERSION_TIMESTAMP;

	String stringver = String(dict["major"]) + "." + String(dict["minor"]);
	if ((int)dict["patch"] != 0) {
		stringver += "." + String(dict["patch"]);
	}
	stringver += "-" + String(dict["status"]) + " (" + String(dict["build"]) + ")";
	dict["string"] = stringver;
	return dict;
}

static Array array_from_info(const char *const *p_info_list) {
	Array arr;
	for (int i = 0; p_info_list[i] != nullptr; i++) {
		arr.push_back(String::utf8(p_info_list[i]));
	}
	return arr;
}

static Array array_from_info_count(const char *const *p_info_list, int p_info_count) {
	Array arr;
	for (int i = 0; i < p_info_count; i++) {
		arr.push_back(String::utf8(p_info_list[i]));
	}
	return arr;
}

Dictionary Engine::get_author_info() const {
	Dictionary dict;
	dict["lead_developers"] = array_from_info(AUTHORS_LEAD_DEVELOPERS);
	dict["project_managers"] = array_from_info(AUTHORS_PROJECT_MANAGERS);
	dict["founders"] = array_from_info(AUTHORS_FOUNDERS);
	dict["developers"] = array_from_info(AUTHORS_DEVELOPERS);
	return dict;
}

TypedArray<Dictionary> Engine::get_copyright_info() const {
	TypedArray<Dictionary> components;
	for (int component_index = 0; component_index < COPYRIGHT_INFO_COUNT; component_index++) {
		const ComponentCopyright &cp_info = COPYRIGHT_INFO[component_index];
		Dictionary component_dict;
		component_dict["name"] = String::utf8(cp_info.name);
		Array parts;
		for (int i = 0; i < cp_info.part_count; i++) {
			const ComponentCopyrightPart &cp_part = cp_info.parts[i];
			Dictionary part_dict;
			part_dict["files"] = array_from_info_count(cp_part.files, cp_part.file_count);
			part_dict["copyright"] = array_from_info_count(cp_part.copyright_statements, cp_part.copyright_count);
			part_dict["license"] = String::utf8(cp_part.license);
			parts.push_back(part_dict);
		}
		component_dict["parts"] = parts;
		components.push_back(component_dict);
	}
	return components;
}

Dictionary Engine::get_donor_info() const {
	Dictionary donors;
	donors["patrons"] = array_from_info(DONORS_PATRONS);
	donors["platinum_sponsors"] = array_from_info(DONORS_SPONSORS_PLATINUM);
	donors["gold_sponsors"] = array_from_info(DONORS_SPONSORS_GOLD);
	donors["silver_sponsors"] = array_from_info(DONORS_SPONSORS_SILVER);
	donors["diamond_members"] = array_from_info(DONORS_MEMBERS_DIAMOND);
	donors["titanium_members"] = array_from_info(DONORS_MEMBERS_TITANIUM);
	donors["platinum_members"] = array_from_info(DONORS_MEMBERS_PLATINUM);
	donors["gold_members"] = array_from_info(DONORS_MEMBERS_GOLD);
	return donors;
}

Dictionary Engine::get_license_info() const {
	Dictionary licenses;
	for (int i = 0; i < LICENSE_COUNT; i++) {
		licenses[String::utf8(LICENSE_NAMES[i])] = String::utf8(LICENSE_BODIES[i]);
	}
	return licenses;
}

String Engine::get_license_text() const {
	return String::utf8(VOREL_LICENSE_TEXT);
}

String Engine::get_architecture_name() const {
	// The specified build target; the host's processor is not asked.
	return "arm64";
}

// Singleton registry.

void Engine::add_singleton(const Singleton &p_singleton) {
	ERR_FAIL_COND_MSG(singleton_ptrs.has(p_singleton.name), "Can't register singleton '" + String(p_singleton.name) + "' because it already exists.");
	singletons.push_back(p_singleton);
	singleton_ptrs[p_singleton.name] = p_singleton.ptr;
}

Object *Engine::get_singleton_object(const StringName &p_name) const {
	HashMap<StringName, Object *>::ConstIterator E = singleton_ptrs.find(p_name);
	ERR_FAIL_COND_V_MSG(!E, nullptr, "Failed to retrieve non-existent singleton '" + String(p_name) + "'.");
	if (editor_hint || !is_singleton_editor_only(p_name)) {
		return E->value;
	}
	ERR_FAIL_V_MSG(nullptr, "Can't retrieve singleton '" + String(p_name) + "' outside of editor.");
}

bool Engine::is_singleton_user_created(const StringName &p_name) const {
	ERR_FAIL_COND_V(!singleton_ptrs.has(p_name), false);
	for (const Singleton &E : singletons) {
		if (E.name == p_name && E.user_created) {
			return true;
		}
	}
	return false;
}

bool Engine::is_singleton_editor_only(const StringName &p_name) const {
	ERR_FAIL_COND_V(!singleton_ptrs.has(p_name), false);
	for (const Singleton &E : singletons) {
		if (E.name == p_name && E.editor_only) {
			return true;
		}
	}
	return false;
}

void Engine::remove_singleton(const StringName &p_name) {
	ERR_FAIL_COND(!singleton_ptrs.has(p_name));
	for (List<Singleton>::Element *E = singletons.front(); E; E = E->next()) {
		if (E->get().name == p_name) {
			singletons.erase(E);
			singleton_ptrs.erase(p_name);
			return;
		}
	}
}

bool Engine::has_singleton(const StringName &p_name) const {
	return singleton_ptrs.has(p_name);
}

void Engine::get_singletons(List<Singleton> *p_singletons) {
	for (const Singleton &E : singletons) {
		if (!editor_hint && E.editor_only) {
			continue;
		}
		p_singletons->push_back(E);
	}
}

Engine::Engine() {
	singleton = this;
}

Engine::~Engine() {
	if (singleton == this) {
		singleton = nullptr;
	}
}
