#include "core/object/worker_thread_pool.h"

#include "core/object/class_db.h"
#include "core/object/message_queue.h"
#include "core/object/script_language.h"
#include "core/os/os.h"
#include "core/os/thread_safe.h"
#include "core/string/print_string.h"
#include "core/templates/command_queue_mt.h"
#include "core/variant/variant.h"

#include <thread>

WorkerThreadPool *WorkerThreadPool::singleton = nullptr;
HashMap<StringName, WorkerThreadPool *> WorkerThreadPool::named_pools;
BinaryMutex WorkerThreadPool::named_pools_mutex;
thread_local WorkerThreadPool::ThreadData *WorkerThreadPool::current_thread_data = nullptr;
thread_local WorkerThreadPool::UnlockableLocks WorkerThreadPool::unlockable_locks[MAX_UNLOCKABLE_LOCKS];

// Never dereferenced: only compared against a worker's awaited task.
static WorkerThreadPool *const yield_marker_storage = nullptr;
WorkerThreadPool::Task *const WorkerThreadPool::YIELDING = (WorkerThreadPool::Task *)&yield_marker_storage;

static void _notify_yield_over_hook(int64_t p_task_id) {
	WorkerThreadPool *pool = WorkerThreadPool::get_singleton();
	if (pool) {
		pool->notify_yield_over(p_task_id);
	}
}

WorkerThreadPool::ThreadData *WorkerThreadPool::_get_caller_thread_data() const {
	ThreadData *td = current_thread_data;
	return (td && td->pool == this) ? td : nullptr;
}

void WorkerThreadPool::_free_task(Task *p_task) {
	// The mutex is held.
	if (p_task->task_elem.in_list()) {
		p_task->task_elem.remove_from_list();
	}
	task_allocator.free(p_task);
}

void WorkerThreadPool::_process_task(Task *p_task) {
	ThreadData *curr_thread = _get_caller_thread_data();
	Task *prev_task = nullptr;

	// Tasks start with no override queue, so their deferred calls reach the main queue.
	CallQueue *call_queue_backup = MessageQueue::get_singleton() != MessageQueue::get_main_singleton() ? MessageQueue::get_singleton() : nullptr;
	bool safe_for_nodes_backup = is_current_thread_safe_for_nodes();
	set_current_thread_safe_for_nodes(false);
	MessageQueue::set_thread_singleton_override(nullptr);

	// The pool may have started before the languages; attach this thread now.
	ScriptServer::thread_enter();

	bool low_priority;
	{
		MutexLock lock(task_mutex);
		low_priority = p_task->low_priority;
		if (curr_thread) {
			p_task->pool_thread_index = (int)curr_thread->index;
			prev_task = curr_thread->current_task;
			curr_thread->current_task = p_task;
			curr_thread->has_pump_task = p_task->is_pump_task;
			if (p_task->pending_notify_yield_over) {
				curr_thread->yield_is_over = true;
			}
		}
	}

	bool free_group = false;
	if (p_task->group) {
		Group *group = p_task->group;
		bool do_post = false;

		const uint32_t chunk = group->chunk;
		while (true) {
			const uint32_t from = group->index.fetch_add(chunk, std::memory_order_relaxed);
			if (from >= group->max) {
				break;
			}
			const uint32_t to = MIN(from + chunk, group->max);
			for (uint32_t work_index = from; work_index < to; work_index++) {
				if (p_task->native_group_func) {
					p_task->native_group_func(p_task->native_func_userdata, work_index);
				} else if (p_task->template_userdata) {
					p_task->template_userdata->callback_indexed(work_index);
				} else {
					Variant arg = (int64_t)work_index;
					const Variant *argptr = &arg;
					Variant ret;
					Callable::CallError ce;
					p_task->callable.callp(&argptr, 1, ret, ce);
				}
			}

			const uint32_t done = to - from;
			uint32_t completed_amount = group->completed_index.fetch_add(done, std::memory_order_acq_rel) + done;
			if (completed_amount == group->max) {
				do_post = true;
			}
		}

		if (do_post) {
			if (p_task->template_userdata) {
				memdelete(p_task->template_userdata); // This is no longer needed at this point.
			}
			// Flag first: the waiter may free the group once posted.
			group->completed.store(true, std::memory_order_release);
			group->done_semaphore.post();
		}

		uint32_t max_users = group->tasks_used + 1; // Add 1 because the waiter also counts.
		uint32_t finished_users = group->finished.fetch_add(1, std::memory_order_acq_rel) + 1;
		free_group = finished_users == max_users;
	} else {
		if (p_task->native_func) {
			p_task->native_func(p_task->native_func_userdata);
		} else if (p_task->template_userdata) {
			p_task->template_userdata->callback();
			memdelete(p_task->template_userdata);
			p_task->template_userdata = nullptr;
		} else {
			Variant ret;
			Callable::CallError ce;
			p_task->callable.callp(nullptr, 0, ret, ce);
		}
	}

	{
		// One locked step: the worker stops pointing at the task before any
		// waiter can free it.
		MutexLock lock(task_mutex);
		if (curr_thread) {
			curr_thread->current_task = prev_task;
			curr_thread->has_pump_task = prev_task && prev_task->is_pump_task;
		}

		if (p_task->group) {
			if (free_group) {
				group_allocator.free(p_task->group);
			}
			task_allocator.free(p_task); // Group task records free themselves.
		} else {
			p_task->completed = true;
			p_task->pool_thread_index = -1;
			if (p_task->waiting_user) {
				p_task->done_semaphore.post(p_task->waiting_user);
			}
			// Wake workers that wait for this task collaboratively.
			for (ThreadData *th : threads) {
				if (th->awaited_task == p_task) {
					th->cond_var.notify_one();
					th->signaled = true;
				}
			}
		}

		if (low_priority) {
			low_priority_threads_used--;
			if (_try_promote_low_priority_task()) {
				if (prev_task) { // Otherwise this thread will pick it up by itself.
					_notify_threads(curr_thread, 1, 0);
				}
			}
		}
	}

	set_current_thread_safe_for_nodes(safe_for_nodes_backup);
	MessageQueue::set_thread_singleton_override(call_queue_backup);
}

void WorkerThreadPool::_thread_function(void *p_user) {
	ThreadData *thread_data = (ThreadData *)p_user;
	current_thread_data = thread_data;
	Thread::set_name(vformat("WorkerThread %d", (int)thread_data->index));
	thread_data->pool->_thread_loop(thread_data);
	current_thread_data = nullptr;
}

void WorkerThreadPool::_thread_loop(ThreadData *p_thread_data) {
	MutexLock lock(task_mutex);
	while (true) {
		if (_handle_runlevel(p_thread_data, lock)) {
			break;
		}
		p_thread_data->signaled = false;

		SelfList<Task> *first = task_queue.first();
		if (!first) {
			p_thread_data->cond_var.wait(lock);
			continue;
		}
		Task *task_to_process = first->self();
		task_queue.remove(first);

		lock.temp_unlock();
		_process_task(task_to_process);
		lock.temp_relock();
	}
}

void WorkerThreadPool::_post_tasks(Task **p_tasks, uint32_t p_count, bool p_high_priority, MutexLock<BinaryMutex> &p_lock, bool p_pump_task) {
	// Fall back to processing on the calling thread if there are no worker threads.
	if (unlikely(threads.is_empty() && !p_pump_task)) {
		p_lock.temp_unlock();
		for (uint32_t i = 0; i < p_count; i++) {
			p_tasks[i]->low_priority = false; // Not admitted through the quota.
			_process_task(p_tasks[i]);
		}
		p_lock.temp_relock();
		return;
	}

	while (runlevel == RUNLEVEL_EXIT_LANGUAGES) {
		control_cond_var.wait(p_lock);
	}

	uint32_t to_process = 0;
	uint32_t to_promote = 0;

	ThreadData *caller_pool_thread = _get_caller_thread_data();

	for (uint32_t i = 0; i < p_count; i++) {
		p_tasks[i]->low_priority = !p_high_priority;
		if (p_high_priority || low_priority_threads_used < max_low_priority_threads) {
			task_queue.add_last(&p_tasks[i]->task_elem);
			if (!p_high_priority) {
				low_priority_threads_used++;
			}
			to_process++;
		} else {
			// Too many threads using low priority, must go to queue.
			low_priority_task_queue.add_last(&p_tasks[i]->task_elem);
			to_promote++;
		}
	}

	_notify_threads(caller_pool_thread, to_process, to_promote);
}

void WorkerThreadPool::_notify_threads(const ThreadData *p_current_thread_data, uint32_t p_process_count, uint32_t p_promote_count) {
	uint32_t thread_count = threads.size();
	if (thread_count == 0) {
		return;
	}

	uint32_t to_visit = thread_count;
	while (to_visit > 0 && (p_process_count > 0 || p_promote_count > 0)) {
		notify_index %= thread_count; // The pool may have restarted with fewer threads.
		ThreadData &th = *threads[notify_index];
		notify_index = (notify_index + 1) % thread_count;
		to_visit--;
		if (th.signaled) {
			continue;
		}

		bool busy = th.current_task != nullptr;
		bool low_priority = busy && th.current_task->low_priority;
		bool awaiting = th.awaited_task != nullptr;

		if (busy) {
			if (p_promote_count > 0 && awaiting && low_priority) {
				if (&th != p_current_thread_data) {
					th.cond_var.notify_one();
				}
				th.signaled = true;
				p_promote_count--;
			}
		} else {
			if (p_process_count > 0) {
				if (&th != p_current_thread_data) {
					th.cond_var.notify_one();
				}
				th.signaled = true;
				p_process_count--;
			}
		}
	}

	to_visit = thread_count;
	while (to_visit > 0 && p_process_count > 0) {
		notify_index %= thread_count; // The pool may have restarted with fewer threads.
		ThreadData &th = *threads[notify_index];
		notify_index = (notify_index + 1) % thread_count;
		to_visit--;
		if (th.signaled) {
			continue;
		}
		if (th.awaited_task) {
			if (&th != p_current_thread_data) {
				th.cond_var.notify_one();
			}
			th.signaled = true;
			p_process_count--;
		}
	}
}

bool WorkerThreadPool::_try_promote_low_priority_task() {
	SelfList<Task> *first = low_priority_task_queue.first();
	if (first) {
		Task *low_prio_task = first->self();
		low_priority_task_queue.remove(first);
		task_queue.add_last(&low_prio_task->task_elem);
		low_priority_threads_used++;
		return true;
	}
	return false;
}

WorkerThreadPool::TaskID WorkerThreadPool::add_native_task(void (*p_func)(void *), void *p_userdata, bool p_high_priority, const String &p_description) {
	return _add_task(Callable(), p_func, p_userdata, nullptr, p_high_priority, p_description, false);
}

WorkerThreadPool::TaskID WorkerThreadPool::_add_task(const Callable &p_callable, void (*p_func)(void *), void *p_userdata, BaseTemplateUserdata *p_template_userdata, bool p_high_priority, const String &p_description, bool p_pump_task) {
	MutexLock lock(task_mutex);

	// Get a free task.
	Task *task = task_allocator.alloc();
	TaskID id = (TaskID)last_task++;
	task->self = id;
	task->callable = p_callable;
	task->native_func = p_func;
	task->native_func_userdata = p_userdata;
	task->description = p_description;
	task->template_userdata = p_template_userdata;
	task->is_pump_task = p_pump_task;
	tasks.insert(id, task);

	if (p_pump_task) {
		pump_task_count++;
		int thread_count = (int)threads.size();
		if (pump_task_count >= thread_count) {
			print_verbose(vformat("A greater number of dedicated threads were requested (%d) than threads available (%d). Please increase the number of available worker task threads. Recovering this session by spawning more worker task threads.", pump_task_count + 1, thread_count));
			// Records never move, so the pool can grow while workers run.
			_start_thread(threads.size());
		}
	}

	_post_tasks(&task, 1, p_high_priority, lock, p_pump_task);

	return id;
}

WorkerThreadPool::TaskID WorkerThreadPool::add_task(const Callable &p_action, bool p_high_priority, const String &p_description, bool p_pump_task) {
	return _add_task(p_action, nullptr, nullptr, nullptr, p_high_priority, p_description, p_pump_task);
}

WorkerThreadPool::TaskID WorkerThreadPool::_add_task_bind(const Callable &p_action, bool p_high_priority, const String &p_description) {
	return _add_task(p_action, nullptr, nullptr, nullptr, p_high_priority, p_description, false);
}

bool WorkerThreadPool::is_task_completed(TaskID p_task_id) const {
	MutexLock lock(task_mutex);
	Task *const *taskp = tasks.getptr(p_task_id);
	if (!taskp) {
		ERR_FAIL_V_MSG(false, "Invalid Task ID"); // Invalid task.
	}
	return (*taskp)->completed;
}

Error WorkerThreadPool::wait_for_task_completion(TaskID p_task_id) {
	Task *task = nullptr;
	ThreadData *caller_pool_thread = _get_caller_thread_data();
	{
		MutexLock lock(task_mutex);
		Task **taskp = tasks.getptr(p_task_id);
		if (!taskp) {
			ERR_FAIL_V_MSG(ERR_INVALID_PARAMETER, "Invalid Task ID"); // Invalid task.
		}
		task = *taskp;

		if (task->completed) {
			if (task->waiting_pool == 0 && task->waiting_user == 0) {
				tasks.erase(p_task_id);
				_free_task(task);
			}
			return OK;
		}

		if (caller_pool_thread && caller_pool_thread->current_task && p_task_id <= caller_pool_thread->current_task->self) {
			// Deadlock prevention: tasks are queued in id order, so an older
			// task could be waiting for this worker to run it.
			return ERR_BUSY;
		}

		if (caller_pool_thread) {
			task->waiting_pool++;
		} else {
			task->waiting_user++;
		}
	}

	if (caller_pool_thread) {
		_wait_collaboratively(caller_pool_thread, task);
	} else {
		task->done_semaphore.wait();
	}

	{
		MutexLock lock(task_mutex);
		if (caller_pool_thread) {
			task->waiting_pool--;
		} else {
			task->waiting_user--;
		}
		if (task->completed && task->waiting_pool == 0 && task->waiting_user == 0) {
			tasks.erase(p_task_id);
			_free_task(task);
		}
	}

	return OK;
}

void WorkerThreadPool::_wait_collaboratively(ThreadData *p_caller_pool_thread, Task *p_task) {
	// Keep processing tasks until the condition to stop waiting is met.
	while (true) {
		Task *task_to_process = nullptr;
		bool relock_unlockables = false;
		{
			MutexLock lock(task_mutex);

			bool was_signaled = p_caller_pool_thread->signaled;
			p_caller_pool_thread->signaled = false;

			if (unlikely(_handle_runlevel(p_caller_pool_thread, lock))) {
				break;
			}

			bool wait_is_over = false;
			if (unlikely(p_task == YIELDING)) {
				if (p_caller_pool_thread->yield_is_over) {
					p_caller_pool_thread->yield_is_over = false;
					wait_is_over = true;
				}
			} else {
				if (p_task->completed) {
					wait_is_over = true;
				}
			}

			if (wait_is_over) {
				if (was_signaled) {
					// This thread was awaken for some additional reason, but it's about to exit.
					// Let's find out what may be pending and forward the requests.
					uint32_t to_process = task_queue.first() ? 1 : 0;
					uint32_t to_promote = (p_caller_pool_thread->current_task && p_caller_pool_thread->current_task->low_priority && low_priority_task_queue.first()) ? 1 : 0;
					if (to_process || to_promote) {
						// This thread must be left alone since it won't loop again.
						p_caller_pool_thread->signaled = true;
						_notify_threads(p_caller_pool_thread, to_process, to_promote);
					}
				}
				break;
			}

			if (p_caller_pool_thread->current_task && p_caller_pool_thread->current_task->low_priority && low_priority_task_queue.first()) {
				// The waiting task lends its low-priority slot.
				if (_try_promote_low_priority_task()) {
					_notify_threads(p_caller_pool_thread, 1, 0);
				}
			}

			SelfList<Task> *first = task_queue.first();
			if (first) {
				Task *candidate = first->self();
				if ((p_task == YIELDING || p_caller_pool_thread->has_pump_task) && candidate->is_pump_task) {
					// A pump task needs a thread of its own.
					_notify_threads(p_caller_pool_thread, 1, 0);
				} else {
					task_to_process = candidate;
					task_queue.remove(first);
				}
			}

			if (!task_to_process) {
				p_caller_pool_thread->awaited_task = p_task;
				if (this == singleton) {
					_unlock_unlockable_mutexes();
				}
				relock_unlockables = true;
				p_caller_pool_thread->cond_var.wait(lock);
				p_caller_pool_thread->awaited_task = nullptr;
			}
		}

		if (relock_unlockables && this == singleton) {
			_lock_unlockable_mutexes();
		}

		if (task_to_process) {
			_process_task(task_to_process);
		}
	}
}

void WorkerThreadPool::_switch_runlevel(Runlevel p_runlevel) {
	DEV_ASSERT(p_runlevel > runlevel);
	runlevel = p_runlevel;
	runlevel_data.num_idle_threads = 0;
	runlevel_data.num_exited_threads = 0;
	for (ThreadData *th : threads) {
		th->cond_var.notify_one();
		th->signaled = true;
	}
	control_cond_var.notify_all();
}

// Returns whether threads have to exit. This may perform the check about handling needed.
bool WorkerThreadPool::_handle_runlevel(ThreadData *p_thread_data, MutexLock<BinaryMutex> &p_lock) {
	bool exit = false;
	switch (runlevel) {
		case RUNLEVEL_NORMAL: {
		} break;
		case RUNLEVEL_PRE_EXIT_LANGUAGES: {
			if (!p_thread_data->pre_exited_languages) {
				if (!task_queue.first() && !low_priority_task_queue.first()) {
					p_thread_data->pre_exited_languages = true;
					runlevel_data.num_idle_threads++;
					control_cond_var.notify_all();
					// Threads that found queued work when the runlevel changed
					// went back to sleep; the queues are empty now, so let them
					// report idle too.
					for (ThreadData *th : threads) {
						if (th != p_thread_data && !th->pre_exited_languages) {
							th->signaled = true;
							th->cond_var.notify_one();
						}
					}
				}
			}
		} break;
		case RUNLEVEL_EXIT_LANGUAGES: {
			if (!p_thread_data->exited_languages) {
				p_lock.temp_unlock();
				ScriptServer::thread_exit();
				p_lock.temp_relock();
				p_thread_data->exited_languages = true;
				runlevel_data.num_exited_threads++;
				control_cond_var.notify_all();
			}
		} break;
		case RUNLEVEL_EXIT: {
			exit = true;
		} break;
	}
	return exit;
}

void WorkerThreadPool::yield() {
	// The caller's own record: the thread list may grow (and move) meanwhile.
	ThreadData *caller = _get_caller_thread_data();
	const int th_index = caller ? (int)caller->index : -1;
	ERR_FAIL_COND_MSG(th_index == -1, "This function can only be called from a worker thread.");
	_wait_collaboratively(caller, YIELDING);

	task_mutex.lock();
	if (runlevel < RUNLEVEL_EXIT_LANGUAGES) {
		// If this long-lived task started before the scripting server was initialized,
		// now is a good time to have scripting languages ready for the current thread.
		task_mutex.unlock();
		ScriptServer::thread_enter();
	} else {
		task_mutex.unlock();
	}
}

void WorkerThreadPool::notify_yield_over(TaskID p_task_id) {
	MutexLock task_lock(task_mutex);
	Task **taskp = tasks.getptr(p_task_id);
	if (!taskp) {
		ERR_FAIL_MSG("Invalid Task ID.");
	}
	Task *task = *taskp;
	if (task->pool_thread_index >= 0 && (uint32_t)task->pool_thread_index < threads.size()) {
		ThreadData &td = *threads[task->pool_thread_index];
		td.yield_is_over = true;
		td.signaled = true;
		td.cond_var.notify_one();
	} else if (!task->completed) {
		// Not started yet: its first yield returns at once.
		task->pending_notify_yield_over = true;
	}
}

WorkerThreadPool::GroupID WorkerThreadPool::_add_group_task(const Callable &p_callable, void (*p_func)(void *, uint32_t), void *p_userdata, BaseTemplateUserdata *p_template_userdata, int p_elements, int p_tasks, bool p_high_priority, const String &p_description) {
	if (p_elements < 0) {
		// The pool took the record with the call; it is not needed.
		if (p_template_userdata) {
			memdelete(p_template_userdata);
		}
		ERR_FAIL_COND_V(p_elements < 0, INVALID_TASK_ID);
	}

	MutexLock lock(task_mutex);

	if (p_tasks < 0) {
		p_tasks = MAX(1u, threads.size());
	} else if (p_tasks == 0 && p_elements > 0) {
		p_tasks = 1; // Without a task the group could never complete.
	}

	Group *group = group_allocator.alloc();
	GroupID id = (GroupID)last_task++;
	group->max = (uint32_t)p_elements;
	group->self = id;

	LocalVector<Task *> tasks_posted;
	if (p_elements == 0) {
		// Should really not call it with zero Elements, but at least it should work.
		group->completed.store(true, std::memory_order_release);
		group->done_semaphore.post();
		group->tasks_used = 0;
		p_tasks = 0;
		if (p_template_userdata) {
			memdelete(p_template_userdata);
		}
	} else {
		group->tasks_used = (uint32_t)p_tasks;
		// Small groups go one element at a time; large ones take short runs,
		// so the shared counters are not touched for every element while
		// each task still gets many runs to balance uneven work.
		group->chunk = (uint32_t)CLAMP(p_elements / (p_tasks * 16), 1, 256);
		tasks_posted.resize((uint32_t)p_tasks);
		for (int i = 0; i < p_tasks; i++) {
			Task *task = task_allocator.alloc();
			task->native_group_func = p_func;
			task->native_func_userdata = p_userdata;
			task->description = p_description;
			task->group = group;
			task->callable = p_callable;
			task->template_userdata = p_template_userdata;
			tasks_posted[i] = task;
			// No task ID is used.
		}
	}

	groups[id] = group;

	_post_tasks(tasks_posted.ptr(), (uint32_t)p_tasks, p_high_priority, lock, false);

	return id;
}

WorkerThreadPool::GroupID WorkerThreadPool::add_native_group_task(void (*p_func)(void *, uint32_t), void *p_userdata, int p_elements, int p_tasks, bool p_high_priority, const String &p_description) {
	return _add_group_task(Callable(), p_func, p_userdata, nullptr, p_elements, p_tasks, p_high_priority, p_description);
}

WorkerThreadPool::GroupID WorkerThreadPool::add_group_task(const Callable &p_action, int p_elements, int p_tasks, bool p_high_priority, const String &p_description) {
	return _add_group_task(p_action, nullptr, nullptr, nullptr, p_elements, p_tasks, p_high_priority, p_description);
}

uint32_t WorkerThreadPool::get_group_processed_element_count(GroupID p_group) const {
	MutexLock lock(task_mutex);
	Group *const *groupp = groups.getptr(p_group);
	if (!groupp) {
		ERR_FAIL_V_MSG(0, "Invalid Group ID");
	}
	return (*groupp)->completed_index.load(std::memory_order_acquire);
}

bool WorkerThreadPool::is_group_task_completed(GroupID p_group) const {
	MutexLock lock(task_mutex);
	Group *const *groupp = groups.getptr(p_group);
	if (!groupp) {
		ERR_FAIL_V_MSG(false, "Invalid Group ID");
	}
	return (*groupp)->completed.load(std::memory_order_acquire);
}

void WorkerThreadPool::wait_for_group_task_completion(GroupID p_group) {
	Group *group = nullptr;
	{
		MutexLock lock(task_mutex);
		Group **groupp = groups.getptr(p_group);
		if (groupp) {
			group = *groupp;
		}
	}
	if (!group) {
		ERR_FAIL_MSG("Invalid Group ID.");
	}

	if (this == singleton) {
		_unlock_unlockable_mutexes();
	}
	group->done_semaphore.wait();
	if (this == singleton) {
		_lock_unlockable_mutexes();
	}

	uint32_t max_users = group->tasks_used + 1; // Add 1 because the waiter also counts.
	uint32_t finished_users = group->finished.fetch_add(1, std::memory_order_acq_rel) + 1;

	MutexLock lock(task_mutex);
	if (finished_users == max_users) {
		// All tasks using this group are gone (finished before the group), so clear the group too.
		group_allocator.free(group);
	}
	groups.erase(p_group); // Threads do not access this, so safe to erase here.
}

int WorkerThreadPool::get_thread_index() {
	ThreadData *td = current_thread_data;
	return td ? (int)td->index : -1;
}

WorkerThreadPool::TaskID WorkerThreadPool::get_caller_task_id() {
	ThreadData *td = current_thread_data;
	if (td && td->current_task) {
		return td->current_task->self;
	}
	return INVALID_TASK_ID;
}

WorkerThreadPool::GroupID WorkerThreadPool::get_caller_group_id() {
	ThreadData *td = current_thread_data;
	if (td && td->current_task && td->current_task->group) {
		return td->current_task->group->self;
	}
	return INVALID_TASK_ID;
}

uint32_t WorkerThreadPool::thread_enter_unlock_allowance_zone(const MutexLock<BinaryMutex> &p_lock) {
	for (uint32_t i = 0; i < MAX_UNLOCKABLE_LOCKS; i++) {
		if (unlikely(unlockable_locks[i].ulock == &p_lock)) {
			// Already registered in the current thread.
			unlockable_locks[i].rc++;
			return i;
		}
	}
	for (uint32_t i = 0; i < MAX_UNLOCKABLE_LOCKS; i++) {
		if (!unlockable_locks[i].ulock) {
			unlockable_locks[i].ulock = &p_lock;
			unlockable_locks[i].rc = 1;
			return i;
		}
	}
	ERR_FAIL_V_MSG(UINT32_MAX, "No more unlockable lock slots available. Engine bug.");
}

void WorkerThreadPool::thread_exit_unlock_allowance_zone(uint32_t p_zone_id) {
	DEV_ASSERT(p_zone_id < MAX_UNLOCKABLE_LOCKS);
	if (p_zone_id >= MAX_UNLOCKABLE_LOCKS) {
		return;
	}
	DEV_ASSERT(unlockable_locks[p_zone_id].ulock && unlockable_locks[p_zone_id].rc > 0);
	if (unlockable_locks[p_zone_id].rc == 0) {
		return;
	}
	unlockable_locks[p_zone_id].rc--;
	if (unlockable_locks[p_zone_id].rc == 0) {
		unlockable_locks[p_zone_id].ulock = nullptr;
	}
}

void WorkerThreadPool::_unlock_unlockable_mutexes() {
	for (uint32_t i = 0; i < MAX_UNLOCKABLE_LOCKS; i++) {
		if (unlockable_locks[i].ulock) {
			unlockable_locks[i].ulock->temp_unlock();
		}
	}
}

void WorkerThreadPool::_lock_unlockable_mutexes() {
	for (uint32_t i = 0; i < MAX_UNLOCKABLE_LOCKS; i++) {
		if (unlockable_locks[i].ulock) {
			unlockable_locks[i].ulock->temp_relock();
		}
	}
}

void WorkerThreadPool::_start_thread(uint32_t p_index) {
	// The task mutex is held (or no worker runs yet).
	ThreadData *td = memnew(ThreadData);
	td->index = p_index;
	td->pool = this;
	threads.push_back(td);
	Thread::ID tid = td->thread.start(&WorkerThreadPool::_thread_function, td);
	thread_ids.insert(tid, (int)p_index);
}

void WorkerThreadPool::init(int p_thread_count, float p_low_priority_task_ratio) {
	ERR_FAIL_COND(threads.size() > 0);

	runlevel = RUNLEVEL_NORMAL;

	if (p_thread_count < 0) {
		OS *os = OS::get_singleton();
		p_thread_count = os ? os->get_default_thread_pool_size() : (int)std::thread::hardware_concurrency();
		if (p_thread_count < 1) {
			p_thread_count = 1;
		}
	}

	float max_low = (float)p_thread_count * p_low_priority_task_ratio;
	max_low = MIN(max_low, (float)(p_thread_count - 1));
	max_low = MAX(max_low, 1.0f); // The lower bound wins.
	max_low_priority_threads = (uint32_t)max_low;

	print_verbose(vformat("WorkerThreadPool: %d threads, %d max low-priority.", p_thread_count, (int)max_low_priority_threads));

	if (this == singleton) {
		CommandQueueMT::notify_yield_over_func = &_notify_yield_over_hook;
	}

	MutexLock lock(task_mutex);
	threads.reserve(MAX(5u, (uint32_t)p_thread_count));
	for (int i = 0; i < p_thread_count; i++) {
		_start_thread((uint32_t)i);
	}
}

void WorkerThreadPool::exit_languages_threads() {
	if (threads.is_empty()) {
		return;
	}

	MutexLock lock(task_mutex);

	// Wait until all threads are idle.
	_switch_runlevel(RUNLEVEL_PRE_EXIT_LANGUAGES);
	while (runlevel_data.num_idle_threads != threads.size()) {
		control_cond_var.wait(lock);
	}

	// Wait until all threads have detached from scripting languages.
	_switch_runlevel(RUNLEVEL_EXIT_LANGUAGES);
	while (runlevel_data.num_exited_threads != threads.size()) {
		control_cond_var.wait(lock);
	}
}

void WorkerThreadPool::finish() {
	if (threads.is_empty()) {
		return;
	}

	{
		MutexLock lock(task_mutex);
		for (SelfList<Task> *E = low_priority_task_queue.first(); E; E = E->next()) {
			ERR_PRINT("Task waiting was never re-claimed: " + E->self()->description);
		}
		_switch_runlevel(RUNLEVEL_EXIT);
	}

	for (ThreadData *data : threads) {
		data->thread.wait_to_finish();
	}

	{
		MutexLock lock(task_mutex);
		// Records that never ran: group tasks have no id and are only queued.
		while (SelfList<Task> *E = low_priority_task_queue.first()) {
			Task *task = E->self();
			low_priority_task_queue.remove(E);
			if (task->self == -1) {
				task_allocator.free(task);
			}
		}
		while (SelfList<Task> *E = task_queue.first()) {
			Task *task = E->self();
			task_queue.remove(E);
			if (task->self == -1) {
				task_allocator.free(task);
			}
		}
		for (KeyValue<TaskID, Task *> &E : tasks) {
			task_allocator.free(E.value);
		}
		tasks.clear();
		// Groups nobody waited for.
		for (KeyValue<GroupID, Group *> &E : groups) {
			group_allocator.free(E.value);
		}
		groups.clear();
		thread_ids.clear();
	}

	for (ThreadData *data : threads) {
		memdelete(data);
	}
	threads.clear();
}

WorkerThreadPool *WorkerThreadPool::get_named_pool(const StringName &p_name) {
	MutexLock lock(named_pools_mutex);
	WorkerThreadPool **pool = named_pools.getptr(p_name);
	if (pool) {
		return *pool;
	}
	WorkerThreadPool *new_pool = memnew(WorkerThreadPool(false));
	new_pool->init(-1, 0.3);
	named_pools.insert(p_name, new_pool);
	return new_pool;
}

void WorkerThreadPool::_bind_methods() {
	ClassDB::bind_method(D_METHOD("add_task", "action", "high_priority", "description"), &WorkerThreadPool::_add_task_bind, DEFVAL(false), DEFVAL(String()));
	ClassDB::bind_method(D_METHOD("is_task_completed", "task_id"), &WorkerThreadPool::is_task_completed);
	ClassDB::bind_method(D_METHOD("wait_for_task_completion", "task_id"), &WorkerThreadPool::wait_for_task_completion);
	ClassDB::bind_static_method("WorkerThreadPool", D_METHOD("get_caller_task_id"), &WorkerThreadPool::get_caller_task_id);

	ClassDB::bind_method(D_METHOD("add_group_task", "action", "elements", "tasks_needed", "high_priority", "description"), &WorkerThreadPool::add_group_task, DEFVAL(-1), DEFVAL(false), DEFVAL(String()));
	ClassDB::bind_method(D_METHOD("is_group_task_completed", "group_id"), &WorkerThreadPool::is_group_task_completed);
	ClassDB::bind_method(D_METHOD("get_group_processed_element_count", "group_id"), &WorkerThreadPool::get_group_processed_element_count);
	ClassDB::bind_method(D_METHOD("wait_for_group_task_completion", "group_id"), &WorkerThreadPool::wait_for_group_task_completion);
	ClassDB::bind_static_method("WorkerThreadPool", D_METHOD("get_caller_group_id"), &WorkerThreadPool::get_caller_group_id);
}

WorkerThreadPool::WorkerThreadPool(bool p_singleton) {
	if (p_singleton) {
		singleton = this;
	}
}

WorkerThreadPool::~WorkerThreadPool() {
	finish();

	if (this == singleton) {
		singleton = nullptr;
		if (CommandQueueMT::notify_yield_over_func == &_notify_yield_over_hook) {
			CommandQueueMT::notify_yield_over_func = nullptr;
		}
		MutexLock lock(named_pools_mutex);
		for (KeyValue<StringName, WorkerThreadPool *> &E : named_pools) {
			E.value->finish();
			memdelete(E.value);
		}
		named_pools.clear();
	}
}
