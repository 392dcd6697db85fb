#pragma once

#include "core/string/string_name.h"
#include "core/templates/hash_map.h"
#include "core/templates/list.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/typed_array.h"

class Object;

// Process-wide engine state: role hints, main-loop timing and counters, time
// scales, build information and the registry of named singletons.
class Engine {
public:
	struct Singleton {
		StringName name;
		Object *ptr = nullptr;
		StringName class_name;
		bool user_created = false;
		bool editor_only = false;
		Singleton(const StringName &p_name = StringName(), Object *p_ptr = nullptr, const StringName &p_class_name = StringName());
	};

private:
	static Engine *singleton;

	uint64_t frames_drawn = 0;
	uint32_t _frame_delay = 0;
	uint64_t _frame_ticks = 0;
	double _process_step = 0;

	int ips = 60;
	int user_ips = 60;
	double physics_jitter_fix = 0.5;
	double _fps = 1;
	int _max_fps = 0;
	int _audio_output_latency = 0;
	double _time_scale = 1.0;
	double _game_time_scale = 1.0;
	double _user_time_scale = 1.0;
	uint64_t _physics_frames = 0;
	int max_physics_steps_per_frame = 8;
	int user_max_physics_steps_per_frame = 8;
	double _physics_interpolation_fraction = 0.0f;
	bool abort_on_gpu_errors = false;
	bool use_validation_layers = false;
	bool generate_spirv_debug_info = false;
	bool extra_gpu_memory_tracking = false;
	bool accurate_breadcrumbs = false;
	int32_t gpu_idx = -1;

	uint64_t _process_frames = 0;
	bool _in_physics = false;

	List<Singleton> singletons;
	HashMap<StringName, Object *> singleton_ptrs;

	bool editor_hint = false;
	bool project_manager_hint = false;
	bool extension_reloading = false;
	bool embedded_in_editor = false;
	bool recovery_mode_hint = false;

	bool _print_header = true;

	String write_movie_path;
	String shader_cache_path;

	int server_syncs = 0;
	bool frame_server_synced = false;

	bool freeze_time_scale = false;

	void _update_derived_values();

	friend class Main;
	friend class EngineTestAccess;

public:
	static Engine *get_singleton();

	virtual void set_physics_ticks_per_second(int p_ips);
	virtual int get_physics_ticks_per_second() const;
	virtual int get_user_physics_ticks_per_second() const;

	virtual void set_max_physics_steps_per_frame(int p_max_physics_steps);
	virtual int get_max_physics_steps_per_frame() const;
	virtual int get_user_max_physics_steps_per_frame() const;

	virtual void set_max_fps(int p_fps);
	virtual int get_max_fps() const;

	virtual void set_audio_output_latency(int p_msec);
	virtual int get_audio_output_latency() const;

	virtual double get_frames_per_second() const { return _fps; }

	void set_physics_jitter_fix(double p_threshold);
	double get_physics_jitter_fix() const;
	double get_physics_interpolation_fraction() const { return _physics_interpolation_fraction; }

	void set_frame_delay(uint32_t p_msec);
	uint32_t get_frame_delay() const;

	void set_time_scale(double p_scale);
	double get_time_scale() const;
	void set_user_time_scale(double p_scale);
	double get_effective_time_scale() const;
	double get_unfrozen_time_scale() const;
	void set_freeze_time_scale(bool p_frozen);

	uint64_t get_frames_drawn() const { return frames_drawn; }
	void increment_frames_drawn();
	bool notify_frame_server_synced();

	uint64_t get_physics_frames() const { return _physics_frames; }
	uint64_t get_process_frames() const { return _process_frames; }
	bool is_in_physics_frame() const { return _in_physics; }
	uint64_t get_frame_ticks() const { return _frame_ticks; }
	double get_process_step() const { return _process_step; }

	// Written by the main loop's iteration.
	void set_frame_ticks(uint64_t p_ticks) { _frame_ticks = p_ticks; }
	void set_process_step(double p_step) { _process_step = p_step; }
	void set_physics_interpolation_fraction(double p_fraction) { _physics_interpolation_fraction = p_fraction; }
	void set_in_physics_frame(bool p_in_physics) { _in_physics = p_in_physics; }
	void increment_physics_frames() { _physics_frames++; }
	void increment_process_frames() { _process_frames++; }
	void set_frames_per_second(double p_fps) { _fps = p_fps; }

	void set_print_to_stdout(bool p_enabled);
	bool is_printing_to_stdout() const;
	void set_print_error_messages(bool p_enabled);
	bool is_printing_error_messages() const;
	void print_header(const String &p_string) const;
	void print_header_rich(const String &p_string) const;
	void set_print_header(bool p_enabled) { _print_header = p_enabled; }
	bool is_printing_header() const { return _print_header; }

	void add_singleton(const Singleton &p_singleton);
	void get_singletons(List<Singleton> *p_singletons);
	bool has_singleton(const StringName &p_name) const;
	Object *get_singleton_object(const StringName &p_name) const;
	void remove_singleton(const StringName &p_name);
	bool is_singleton_user_created(const StringName &p_name) const;
	bool is_singleton_editor_only(const StringName &p_name) const;

	_FORCE_INLINE_ void set_editor_hint(bool p_enabled) { editor_hint = p_enabled; }
	_FORCE_INLINE_ bool is_editor_hint() const { return editor_hint; }
	_FORCE_INLINE_ void set_project_manager_hint(bool p_enabled) { project_manager_hint = p_enabled; }
	_FORCE_INLINE_ bool is_project_manager_hint() const { return project_manager_hint; }
	_FORCE_INLINE_ void set_recovery_mode_hint(bool p_enabled) { recovery_mode_hint = p_enabled; }
	_FORCE_INLINE_ bool is_recovery_mode_hint() const { return recovery_mode_hint; }
	_FORCE_INLINE_ void set_extension_reloading_enabled(bool p_enabled) { extension_reloading = p_enabled; }
	_FORCE_INLINE_ bool is_extension_reloading_enabled() const { return extension_reloading; }
	_FORCE_INLINE_ void set_embedded_in_editor(bool p_enabled) { embedded_in_editor = p_enabled; }
	_FORCE_INLINE_ bool is_embedded_in_editor() const { return embedded_in_editor; }

	// Switches given on the command line, written by the set-up.
	void set_gpu_switches(bool p_abort_on_errors, bool p_validation_layers, bool p_spirv_debug_info, bool p_extra_memory_tracking, bool p_accurate_breadcrumbs, int32_t p_gpu_index);
	bool is_abort_on_gpu_errors_enabled() const { return abort_on_gpu_errors; }
	bool is_validation_layers_enabled() const { return use_validation_layers; }
	bool is_generate_spirv_debug_info_enabled() const { return generate_spirv_debug_info; }
	bool is_extra_gpu_memory_tracking_enabled() const { return extra_gpu_memory_tracking; }
	bool is_accurate_breadcrumbs_enabled() const { return accurate_breadcrumbs; }
	int32_t get_gpu_index() const { return gpu_idx; }

	void set_write_movie_path(const String &p_path) { write_movie_path = p_path; }
	String get_write_movie_path() const { return write_movie_path; }
	void set_shader_cache_path(const String &p_path) { shader_cache_path = p_path; }
	String get_shader_cache_path() const { return shader_cache_path; }

	Dictionary get_version_info() const;
	Dictionary get_author_info() const;
	TypedArray<Dictionary> get_copyright_info() const;
	Dictionary get_donor_info() const;
	Dictionary get_license_info() const;
	String get_license_text() const;
	String get_architecture_name() const;

	Engine();
	virtual ~Engine();
};
