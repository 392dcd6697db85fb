#pragma once

#include "core/error/error_list.h"
#include "core/typedefs.h"

#include <atomic>
#include <pthread.h>

class String;

// Handle of an engine thread. Every thread has a process-unique id: the main
// thread's is 1, the others come from one counter whose first id is 2.
class Thread {
public:
	typedef void (*Callback)(void *p_userdata);

	typedef uint64_t ID;

	enum : ID {
		UNASSIGNED_ID = 0,
		MAIN_ID = 1,
	};

	enum Priority : int {
		PRIORITY_LOW,
		PRIORITY_NORMAL,
		PRIORITY_HIGH,
	};

	struct Settings {
		Priority priority;
		Settings() { priority = PRIORITY_NORMAL; }
	};

	// Run on every started thread before and after its function (the script
	// languages' per-thread set-up and tear-down).
	typedef void (*ThreadHook)();

	// Scheduling niceness of each priority, relative to the process's.
	static constexpr int NICE_LOW = 10;
	static constexpr int NICE_HIGH = -5;

	// Stack size of every engine thread.
	static constexpr size_t STACK_SIZE = 2 * 1024 * 1024;

private:
	friend class Main;

	struct ThreadData {
		Callback callback = nullptr;
		void *userdata = nullptr;
		ID id = UNASSIGNED_ID;
		Priority priority = PRIORITY_NORMAL;
	};

	static std::atomic<ID> id_counter;
	static thread_local ID caller_id;
	static std::atomic<ThreadHook> thread_enter_hook;
	static std::atomic<ThreadHook> thread_exit_hook;

	ID id = UNASSIGNED_ID;
	pthread_t native_thread{};

	static void *thread_callback(void *p_data);
	static void _apply_priority(Priority p_priority);

	static ID _new_id() { return id_counter.fetch_add(1, std::memory_order_acq_rel) + 1; }

public:
	static void set_thread_hooks(ThreadHook p_enter, ThreadHook p_exit);

	// Names the calling thread. The name is given to the system in UTF-8;
	// this platform keeps at most its first 15 bytes.
	static Error set_name(const String &p_name);

	_FORCE_INLINE_ ID get_id() const { return id; }
	_FORCE_INLINE_ bool is_started() const { return id != UNASSIGNED_ID; }

	// The calling thread's id, assigned on first use.
	static ID get_caller_id();
	_FORCE_INLINE_ static ID get_main_id() { return MAIN_ID; }
	static bool is_main_thread() { return get_caller_id() == MAIN_ID; }

	static void make_main_thread();
	static void release_main_thread();

	static uint32_t get_hardware_concurrency();

	// Starts the callback on a new thread and returns its id.
	ID start(Thread::Callback p_callback, void *p_user, const Settings &p_settings = Settings());
	// Joins the thread; the handle may then be started again.
	void wait_to_finish();

	Thread() = default;
	Thread(const Thread &) = delete;
	Thread &operator=(const Thread &) = delete;
	~Thread();
};
