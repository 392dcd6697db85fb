#include "servers/physics_2d/physics_server_pump.h"

#include "core/config/engine.h"
#include "core/error/error_macros.h"

void PhysicsServerPump::_assign_mt_ids(int64_t p_pump_task_id) {
	server_thread = Thread::get_caller_id();
	server_task_id = p_pump_task_id;
}

void PhysicsServerPump::_thread_exit() {
	exit = true;
}

void PhysicsServerPump::run_loop() {
	while (!exit) {
		WorkerThreadPool::get_singleton()->yield();
		if (!doing_sync.load(std::memory_order_acquire)) {
			command_queue.flush_all();
		}
	}
}

void PhysicsServerPump::_thread_sync() {
	doing_sync.store(true, std::memory_order_release);
}

bool PhysicsServerPump::must_queue() const {
	if (Thread::get_caller_id() == server_thread) {
		return false;
	}
	if (doing_sync.load(std::memory_order_acquire) && Thread::is_main_thread()) {
		return false;
	}
	return true;
}

void PhysicsServerPump::report_main_thread_sync(const char *p_function) const {
	if (Thread::is_main_thread() && Engine::get_singleton() && Engine::get_singleton()->notify_frame_server_synced()) {
		_err_print_error(p_function, __FILE__, __LINE__, String("Call to ") + p_function + " causing " + server_name + " synchronizations on every frame. This significantly affects performance.", false, ERR_HANDLER_WARNING);
	}
}

int64_t PhysicsServerPump::start(const Callable &p_loop, const char *p_task_description) {
	if (!create_thread) {
		server_thread = Thread::MAIN_ID;
		return WorkerThreadPool::INVALID_TASK_ID;
	}
	const WorkerThreadPool::TaskID tid = WorkerThreadPool::get_singleton()->add_task(p_loop, true, p_task_description, true);
	command_queue.set_pump_task_id(tid);
	command_queue.push(this, &PhysicsServerPump::_assign_mt_ids, tid);
	return tid;
}

void PhysicsServerPump::begin_sync() {
	if (create_thread) {
		command_queue.push_and_sync(this, &PhysicsServerPump::_thread_sync);
	} else {
		command_queue.flush_all(); // Changes queued by other threads.
	}
}

void PhysicsServerPump::end_sync() {
	if (create_thread) {
		doing_sync.store(false, std::memory_order_release);
	}
}

void PhysicsServerPump::stop() {
	if (!create_thread) {
		return;
	}
	command_queue.push(this, &PhysicsServerPump::_thread_exit);
	if (server_task_id != WorkerThreadPool::INVALID_TASK_ID) {
		WorkerThreadPool::get_singleton()->wait_for_task_completion(server_task_id);
		server_task_id = WorkerThreadPool::INVALID_TASK_ID;
	}
	server_thread = Thread::MAIN_ID;
}

PhysicsServerPump::PhysicsServerPump(bool p_create_thread, const char *p_server_name) :
		create_thread(p_create_thread),
		server_name(p_server_name) {
}
