#pragma once

#include "core/object/object.h"
#include "core/os/condition_variable.h"
#include "core/os/memory.h"
#include "core/os/mutex.h"
#include "core/os/semaphore.h"
#include "core/object/record_pool.h"
#include "core/os/thread.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/local_vector.h"
#include "core/templates/self_list.h"
#include "core/variant/callable.h"

#include <atomic>

// The engine's shared thread pool: single tasks and group tasks (one function
// over a range of indices), high or low priority, with collaborative waiting
// on worker threads and dedicated threads for long-lived pump tasks.
class WorkerThreadPool : public Object {
	GDCLASS(WorkerThreadPool, Object)

public:
	enum {
		INVALID_TASK_ID = -1
	};

	typedef int64_t TaskID;
	typedef int64_t GroupID;

	// Owned callback object of the template task forms.
	class BaseTemplateUserdata {
	public:
		virtual void callback() {}
		virtual void callback_indexed(uint32_t p_index) {}
		virtual ~BaseTemplateUserdata() {}
	};

	template <typename C, typename M, typename U>
	class TaskUserData : public BaseTemplateUserdata {
	public:
		C *instance = nullptr;
		M method;
		U userdata;
		virtual void callback() override {
			(instance->*method)(userdata);
		}
	};

	template <typename C, typename M, typename U>
	class GroupUserData : public BaseTemplateUserdata {
	public:
		C *instance = nullptr;
		M method;
		U userdata;
		virtual void callback_indexed(uint32_t p_index) override {
			(instance->*method)(p_index, userdata);
		}
	};

private:
	struct Group {
		GroupID self = -1;
		std::atomic<uint32_t> index{ 0 };
		std::atomic<uint32_t> completed_index{ 0 };
		uint32_t max = 0;
		uint32_t chunk = 1; // Elements taken per atomic step.
		Semaphore done_semaphore;
		std::atomic<bool> completed{ false };
		std::atomic<uint32_t> finished{ 0 };
		uint32_t tasks_used = 0;
	};

	struct Task {
		TaskID self = -1;
		Callable callable;
		void (*native_func)(void *) = nullptr;
		void (*native_group_func)(void *, uint32_t) = nullptr;
		void *native_func_userdata = nullptr;
		String description;
		Semaphore done_semaphore; // For threads outside the pool.
		bool completed : 1;
		bool pending_notify_yield_over : 1;
		bool is_pump_task : 1;
		Group *group = nullptr;
		SelfList<Task> task_elem;
		uint32_t waiting_pool = 0;
		uint32_t waiting_user = 0;
		bool low_priority = false;
		BaseTemplateUserdata *template_userdata = nullptr;
		int pool_thread_index = -1;

		Task() :
				completed(false),
				pending_notify_yield_over(false),
				is_pump_task(false),
				task_elem(this) {}
	};

	struct ThreadData {
		uint32_t index = 0;
		Thread thread;
		bool signaled : 1;
		bool yield_is_over : 1;
		bool pre_exited_languages : 1;
		bool exited_languages : 1;
		bool has_pump_task : 1;
		Task *current_task = nullptr;
		Task *awaited_task = nullptr; // Or the yield marker.
		ConditionVariable cond_var;
		WorkerThreadPool *pool = nullptr;

		ThreadData() :
				signaled(false),
				yield_is_over(false),
				pre_exited_languages(false),
				exited_languages(false),
				has_pump_task(false) {}
	};

	enum Runlevel : int {
		RUNLEVEL_NORMAL,
		RUNLEVEL_PRE_EXIT_LANGUAGES, // Workers report idle once the queues are empty.
		RUNLEVEL_EXIT_LANGUAGES, // Workers leave the script languages.
		RUNLEVEL_EXIT,
	};

	RecordPool<Task, 1024> task_allocator;
	RecordPool<Group, 256> group_allocator;

	SelfList<Task>::List low_priority_task_queue;
	SelfList<Task>::List task_queue;

	BinaryMutex task_mutex;

	// Each record is allocated on its own and never moves: workers and
	// waiters keep pointers to them while the list grows.
	LocalVector<ThreadData *> threads;
	Runlevel runlevel = RUNLEVEL_NORMAL;
	struct {
		uint32_t num_idle_threads = 0;
		uint32_t num_exited_threads = 0;
	} runlevel_data;
	ConditionVariable control_cond_var;

	HashMap<Thread::ID, int> thread_ids;
	HashMap<TaskID, Task *> tasks;
	HashMap<GroupID, Group *> groups;

	uint32_t max_low_priority_threads = 0;
	uint32_t low_priority_threads_used = 0;
	uint32_t notify_index = 0; // For rotating across threads, no help distributing load.

	uint64_t last_task = 1;

	int pump_task_count = 0;

	static WorkerThreadPool *singleton;
	static HashMap<StringName, WorkerThreadPool *> named_pools;
	static BinaryMutex named_pools_mutex;

	static thread_local ThreadData *current_thread_data;

	static const uint32_t MAX_UNLOCKABLE_LOCKS = 2;
	struct UnlockableLocks {
		const MutexLock<BinaryMutex> *ulock = nullptr;
		uint32_t rc = 0;
	};
	static thread_local UnlockableLocks unlockable_locks[MAX_UNLOCKABLE_LOCKS];

	static Task *const YIELDING; // Awaited-task marker of a yielding worker.

	static void _thread_function(void *p_user);
	void _thread_loop(ThreadData *p_thread_data);
	void _process_task(Task *p_task);
	void _post_tasks(Task **p_tasks, uint32_t p_count, bool p_high_priority, MutexLock<BinaryMutex> &p_lock, bool p_pump_task);
	void _notify_threads(const ThreadData *p_current_thread_data, uint32_t p_process_count, uint32_t p_promote_count);
	bool _try_promote_low_priority_task();
	bool _handle_runlevel(ThreadData *p_thread_data, MutexLock<BinaryMutex> &p_lock);
	void _switch_runlevel(Runlevel p_runlevel);
	void _wait_collaboratively(ThreadData *p_caller_pool_thread, Task *p_task);
	void _start_thread(uint32_t p_index);
	ThreadData *_get_caller_thread_data() const;
	void _free_task(Task *p_task);

	static void _unlock_unlockable_mutexes();
	static void _lock_unlockable_mutexes();

	TaskID _add_task(const Callable &p_callable, void (*p_func)(void *), void *p_userdata, BaseTemplateUserdata *p_template_userdata, bool p_high_priority, const String &p_description, bool p_pump_task);
	GroupID _add_group_task(const Callable &p_callable, void (*p_func)(void *, uint32_t), void *p_userdata, BaseTemplateUserdata *p_template_userdata, int p_elements, int p_tasks, bool p_high_priority, const String &p_description);

	TaskID _add_task_bind(const Callable &p_action, bool p_high_priority, const String &p_description);

protected:
	static void _bind_methods();

public:
	template <typename C, typename M, typename U>
	TaskID add_template_task(C *p_instance, M p_method, U p_userdata, bool p_high_priority = false, const String &p_description = String()) {
		typedef TaskUserData<C, M, U> TUD;
		TUD *ud = memnew(TUD);
		ud->instance = p_instance;
		ud->method = p_method;
		ud->userdata = p_userdata;
		return _add_task(Callable(), nullptr, nullptr, ud, p_high_priority, p_description, false);
	}
	TaskID add_native_task(void (*p_func)(void *), void *p_userdata, bool p_high_priority = false, const String &p_description = String());
	TaskID add_task(const Callable &p_action, bool p_high_priority = false, const String &p_description = String(), bool p_pump_task = false);

	bool is_task_completed(TaskID p_task_id) const;
	Error wait_for_task_completion(TaskID p_task_id);

	void yield();
	void notify_yield_over(TaskID p_task_id);

	template <typename C, typename M, typename U>
	GroupID add_template_group_task(C *p_instance, M p_method, U p_userdata, int p_elements, int p_tasks = -1, bool p_high_priority = false, const String &p_description = String()) {
		typedef GroupUserData<C, M, U> GroupUD;
		GroupUD *ud = memnew(GroupUD);
		ud->instance = p_instance;
		ud->method = p_method;
		ud->userdata = p_userdata;
		return _add_group_task(Callable(), nullptr, nullptr, ud, p_elements, p_tasks, p_high_priority, p_description);
	}
	GroupID add_native_group_task(void (*p_func)(void *, uint32_t), void *p_userdata, int p_elements, int p_tasks = -1, bool p_high_priority = false, const String &p_description = String());
	GroupID add_group_task(const Callable &p_action, int p_elements, int p_tasks = -1, bool p_high_priority = false, const String &p_description = String());
	uint32_t get_group_processed_element_count(GroupID p_group) const;
	bool is_group_task_completed(GroupID p_group) const;
	void wait_for_group_task_completion(GroupID p_group);

	_FORCE_INLINE_ int get_thread_count() const { return (int)threads.size(); }
	uint32_t get_max_low_priority_threads() const { return max_low_priority_threads; }

	static WorkerThreadPool *get_singleton() { return singleton; }
	static WorkerThreadPool *get_named_pool(const StringName &p_name);

	// Index of the calling worker thread in its pool, -1 on other threads.
	static int get_thread_index();
	static TaskID get_caller_task_id();
	static GroupID get_caller_group_id();

	static uint32_t thread_enter_unlock_allowance_zone(const MutexLock<BinaryMutex> &p_lock);
	static void thread_exit_unlock_allowance_zone(uint32_t p_zone_id);

	void init(int p_thread_count = -1, float p_low_priority_task_ratio = 0.3);
	void exit_languages_threads();
	void finish();

	WorkerThreadPool(bool p_singleton = true);
	~WorkerThreadPool();
};
