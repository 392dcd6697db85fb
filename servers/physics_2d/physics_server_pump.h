#pragma once

#include "core/object/worker_thread_pool.h"
#include "core/os/thread.h"
#include "core/templates/command_queue_mt.h"

#include <atomic>

// Thread control shared by the thread-wrapping physics servers: the command
// queue to the thread that owns the wrapped server, that thread's identity and
// the window between sync and end_sync in which the main thread owns it.
class PhysicsServerPump {
	uint64_t server_thread = 0;
	int64_t server_task_id = WorkerThreadPool::INVALID_TASK_ID;
	bool exit = false;
	bool create_thread = false;
	std::atomic<bool> doing_sync{ false };
	const char *server_name = "";

	void _assign_mt_ids(int64_t p_pump_task_id);
	void _thread_exit();
	void _thread_sync();

public:
	mutable CommandQueueMT command_queue;

	bool is_threaded() const { return create_thread; }
	int64_t get_server_task_id() const { return server_task_id; }
	bool is_doing_sync() const { return doing_sync.load(std::memory_order_acquire); }

	// Whether the caller is the thread that may enter the wrapped server.
	bool is_server_thread() const { return Thread::get_caller_id() == server_thread; }
	// Whether a read must wait for the queue: neither on the server thread
	// nor on the main thread inside the sync window.
	bool must_queue() const;
	// After a queued read: warns when the main thread keeps waiting frame after frame.
	void report_main_thread_sync(const char *p_function) const;

	// Threaded mode: starts the pump task, which runs p_loop (a call of
	// run_loop), and queues the assignment of its ids; returns the task id.
	// Direct mode: makes the main thread the server thread.
	int64_t start(const Callable &p_loop, const char *p_task_description);
	// The pump task's body: runs the queue whenever woken, outside the sync window.
	void run_loop();
	void begin_sync();
	void end_sync();
	// Threaded mode: ends the pump task after everything queued so far has run.
	void stop();

	PhysicsServerPump(bool p_create_thread, const char *p_server_name);
};
