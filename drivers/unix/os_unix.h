#pragma once

#include "core/io/logger.h"
#include "core/os/mutex.h"
#include "core/os/os.h"
#include "core/templates/hash_map.h"

#include <sys/types.h>

// Terminal logger: errors and warnings in colour with their source location.
class UnixTerminalLogger : public StdLogger {
public:
	virtual void log_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify = false, ErrorType p_type = ERR_ERROR, const Vector<Ref<ScriptBacktrace>> &p_script_backtraces = {}) override;
	virtual ~UnixTerminalLogger() {}
};

// The POSIX layer of the OS singleton, shared by every Unix-like platform.
class OS_Unix : public OS {
	struct ProcessInfo {
		mutable bool is_running = true;
		mutable int exit_code = -1;
	};
	HashMap<ProcessID, ProcessInfo> *process_map = nullptr;
	Mutex process_map_mutex;

	bool _iconv_ok = false;

	static int _wait_for_pid_completion(const pid_t p_pid, int *r_status, int p_options, pid_t *r_pid = nullptr);
	bool _check_pid_is_running(const pid_t p_pid, int *r_status) const;
	void _add_child_process(ProcessID p_pid);

protected:
	// Chunk size of one system entropy request.
	static constexpr int ENTROPY_CHUNK_SIZE = 256;

	virtual void initialize_core();
	virtual void finalize_core() override;

	virtual bool _check_internal_feature_support(const String &p_feature) override;

	virtual int unix_initialize_audio(int p_audio_driver);

public:
	// Bias in minutes east of UTC of a numeric offset "+hhmm" / "-hhmm".
	static int _offset_text_to_bias(const char *p_offset);

	virtual Vector<String> get_video_adapter_driver_info() const override;

	virtual void initialize_debugging() override;
	virtual String get_stdin_string(int64_t p_buffer_size = 1024) override;
	virtual Vector<uint8_t> get_stdin_buffer(int64_t p_buffer_size = 1024) override;
	virtual StdHandleType get_stdin_type() const override;
	virtual StdHandleType get_stdout_type() const override;
	virtual StdHandleType get_stderr_type() const override;

	virtual Error get_entropy(uint8_t *r_buffer, int p_bytes) override;

	virtual Error open_dynamic_library(const String &p_path, void *&p_library_handle, VLExtensionData *p_data = nullptr) override;
	virtual Error close_dynamic_library(void *p_library_handle) override;
	virtual Error get_dynamic_library_symbol_handle(void *p_library_handle, const String &p_name, void *&p_symbol_handle, bool p_optional = false) override;

	virtual Error set_cwd(const String &p_cwd) override;
	virtual String get_cwd() const override;

	virtual String get_name() const override;
	virtual String get_distribution_name() const override;
	virtual String get_version() const override;

	virtual String get_locale() const override;
	virtual Dictionary get_memory_info() const override;

	virtual DateTime get_datetime(bool p_utc) const override;
	virtual TimeZoneInfo get_time_zone_info() const override;

	virtual double get_unix_time() const override;

	virtual void delay_usec(uint32_t p_usec) const override;
	virtual uint64_t get_ticks_usec() const override;

	virtual Error execute(const String &p_path, const Vector<String> &p_arguments, String *r_pipe = nullptr, int *r_exitcode = nullptr, bool read_stderr = false, Mutex *p_pipe_mutex = nullptr, bool p_open_console = false) override;
	virtual Dictionary execute_with_pipe(const String &p_path, const Vector<String> &p_arguments, bool p_blocking = true) override;
	virtual Error create_process(const String &p_path, const Vector<String> &p_arguments, ProcessID *r_child_id = nullptr, bool p_open_console = false) override;
	virtual Error kill(const ProcessID &p_pid) override;
	virtual int get_process_id() const override;
	virtual bool is_process_running(const ProcessID &p_pid) const override;
	virtual int get_process_exit_code(const ProcessID &p_pid) const override;

	virtual bool has_environment(const String &p_var) const override;
	virtual String get_environment(const String &p_var) const override;
	virtual void set_environment(const String &p_var, const String &p_value) const override;
	virtual void unset_environment(const String &p_var) const override;

	virtual String get_executable_path() const override;
	virtual String get_user_data_dir(const String &p_user_dir) const override;
	virtual String get_user_data_dir() const override { return OS::get_user_data_dir(); }
	virtual String get_temp_path() const override;

	virtual String multibyte_to_string(const String &p_encoding, const Vector<uint8_t> &p_array) const override;
	virtual Vector<uint8_t> string_to_multibyte(const String &p_encoding, const String &p_string) const override;

	OS_Unix();
	virtual ~OS_Unix();
};
