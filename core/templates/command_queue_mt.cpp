#include "core/templates/command_queue_mt.h"

thread_local bool CommandQueueMT::flushing = false;

CommandQueueMT::NotifyYieldOverFunc CommandQueueMT::notify_yield_over_func = nullptr;

void CommandQueueMT::_notify_pump_task(int64_t p_task_id) {
	// Stands for WorkerThreadPool::get_singleton()->notify_yield_over(p_task_id);
	// the worker thread pool sets the hook when it starts.
	NotifyYieldOverFunc func = notify_yield_over_func;
	if (func) {
		func(p_task_id);
	}
}

void CommandQueueMT::_prevent_sync_wraparound() {
	if (sync_awaiters == 0 && sync_head == sync_tail) {
		sync_head = 0;
		sync_tail = 0;
	}
}

void CommandQueueMT::_wait_for_sync(MutexLock<BinaryMutex> &p_lock) {
	sync_awaiters++;
	const uint32_t sync_head_goal = sync_tail;
	while (sync_head < sync_head_goal) {
		sync_cond_var.wait(p_lock);
	}
	sync_awaiters--;
	_prevent_sync_wraparound();
}

void CommandQueueMT::_flush() {
	if (unlikely(flushing)) {
		// Asked from inside a command running on this thread.
		return;
	}

	flushing = true;
	MutexLock<BinaryMutex> lock(mutex);

	if (unlikely(flush_read_ptr != 0)) {
		// Another thread is flushing this queue: let it run what is queued.
		lock.temp_unlock();
		sync();
		flushing = false;
		return;
	}

	alignas(alignof(std::max_align_t)) uint8_t cmd_local_mem[MAX_COMMAND_SIZE];

	while (flush_read_ptr < command_mem.size()) {
		uint64_t size;
		memcpy(&size, command_mem.ptr() + flush_read_ptr, sizeof(uint64_t));
		flush_read_ptr += sizeof(uint64_t);

		// Other threads may append (and move the buffer) while the command
		// runs unlocked; the local copy keeps it in place.
		memcpy(cmd_local_mem, command_mem.ptr() + flush_read_ptr, size);
		CommandBase *cmd_local = reinterpret_cast<CommandBase *>(cmd_local_mem);

		lock.temp_unlock();
		cmd_local->call();
		lock.temp_relock();

		if (unlikely(cmd_local->sync)) {
			sync_head++;
			lock.temp_unlock();
			sync_cond_var.notify_all();
			lock.temp_relock();
		}

		cmd_local->~CommandBase();

		flush_read_ptr += size;
	}

	command_mem.clear();
	pending.store(false);
	flush_read_ptr = 0;
	_prevent_sync_wraparound();
	flushing = false;
}

void CommandQueueMT::set_pump_task_id(int64_t p_task_id) {
	MutexLock<BinaryMutex> lock(mutex);
	pump_task_id = p_task_id;
}

uint32_t CommandQueueMT::get_buffer_size() const {
	MutexLock<BinaryMutex> lock(mutex);
	return command_mem.size();
}

uint32_t CommandQueueMT::get_sync_head() const {
	MutexLock<BinaryMutex> lock(mutex);
	return sync_head;
}

uint32_t CommandQueueMT::get_sync_tail() const {
	MutexLock<BinaryMutex> lock(mutex);
	return sync_tail;
}

CommandQueueMT::CommandQueueMT() {
	command_mem.reserve(65536);
}

CommandQueueMT::~CommandQueueMT() {
}
