#include "core/os/thread.h"

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/string/ustring.h"

#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>
#include <thread>

std::atomic<Thread::ID> Thread::id_counter{ 1 }; // The first new id is 2.
thread_local Thread::ID Thread::caller_id = Thread::_new_id();
std::atomic<Thread::ThreadHook> Thread::thread_enter_hook{ nullptr };
std::atomic<Thread::ThreadHook> Thread::thread_exit_hook{ nullptr };

void Thread::set_thread_hooks(ThreadHook p_enter, ThreadHook p_exit) {
	thread_enter_hook.store(p_enter, std::memory_order_release);
	thread_exit_hook.store(p_exit, std::memory_order_release);
}

Thread::ID Thread::get_caller_id() {
	return caller_id;
}

void Thread::make_main_thread() {
	caller_id = MAIN_ID;
}

void Thread::release_main_thread() {
	caller_id = _new_id();
}

uint32_t Thread::get_hardware_concurrency() {
	return std::thread::hardware_concurrency();
}

void *Thread::thread_callback(void *p_data) {
	ThreadData *data = static_cast<ThreadData *>(p_data);
	caller_id = data->id;
	_apply_priority(data->priority);

	ThreadHook enter = thread_enter_hook.load(std::memory_order_acquire);
	if (enter) {
		enter();
	}

	data->callback(data->userdata);

	ThreadHook exit_hook = thread_exit_hook.load(std::memory_order_acquire);
	if (exit_hook) {
		exit_hook();
	}

	memdelete(data);
	return nullptr;
}

// Gives the calling thread the niceness of its priority. A thread inherits
// its creator's niceness, so every priority sets its own. Raising the priority
// needs a permission the process may not have; it then keeps the process's.
void Thread::_apply_priority(Priority p_priority) {
	int delta;
	switch (p_priority) {
		case PRIORITY_LOW:
			delta = NICE_LOW;
			break;
		case PRIORITY_NORMAL:
			delta = 0;
			break;
		case PRIORITY_HIGH:
			delta = NICE_HIGH;
			break;
		default:
			return;
	}
	errno = 0;
	const int base = getpriority(PRIO_PROCESS, (id_t)getpid());
	if (base == -1 && errno != 0) {
		return;
	}
	const id_t tid = (id_t)gettid();
	if (setpriority(PRIO_PROCESS, tid, CLAMP(base + delta, -20, 19)) != 0 && delta < 0) {
		setpriority(PRIO_PROCESS, tid, base);
	}
}

Thread::ID Thread::start(Thread::Callback p_callback, void *p_user, const Settings &p_settings) {
	ERR_FAIL_COND_V_MSG(id != UNASSIGNED_ID, UNASSIGNED_ID, "A Thread object has been re-started without wait_to_finish() having been called on it.");

	id = _new_id();

	ThreadData *data = memnew(ThreadData);
	data->callback = p_callback;
	data->userdata = p_user;
	data->id = id;

	data->priority = p_settings.priority;

	pthread_attr_t attr;
	pthread_attr_init(&attr);
	pthread_attr_setstacksize(&attr, STACK_SIZE);
	const int err = pthread_create(&native_thread, &attr, thread_callback, data);
	pthread_attr_destroy(&attr);

	if (err != 0) {
		memdelete(data);
		id = UNASSIGNED_ID;
		ERR_FAIL_V_MSG(UNASSIGNED_ID, "Thread::start() failed to create the thread.");
	}

	return id;
}

void Thread::wait_to_finish() {
	ERR_FAIL_COND_MSG(id == UNASSIGNED_ID, "Attempt of waiting to finish on a thread that was never started.");
	ERR_FAIL_COND_MSG(id == get_caller_id(), "Threads can't wait to finish on themselves, another thread must wait.");

	const int err = pthread_join(native_thread, nullptr);
	if (err != 0) {
		ERR_FAIL_MSG("Thread::wait_to_finish() failed to join thread.");
	}
	native_thread = pthread_t{};
	id = UNASSIGNED_ID;
}

Error Thread::set_name(const String &p_name) {
	const CharString utf8 = p_name.utf8();
	const char *name = utf8.get_data();
	const size_t len = strlen(name);

	// Names the target system refuses (64 bytes or more) are refused here too.
	if (len >= 64) {
		return ERR_INVALID_PARAMETER;
	}

	// This system takes at most 15 bytes: cut at a character boundary.
	char short_name[16];
	size_t cut = len < 15 ? len : 15;
	while (cut > 0 && cut < len && (((unsigned char)name[cut]) & 0xC0) == 0x80) {
		cut--;
	}
	memcpy(short_name, name, cut);
	short_name[cut] = '\0';

	const int err = pthread_setname_np(pthread_self(), short_name);
	return err == 0 ? OK : ERR_INVALID_PARAMETER;
}

Thread::~Thread() {
	if (id != UNASSIGNED_ID) {
		WARN_PRINT(
				"A Thread object is being destroyed without its completion having been realized.\n"
				"Please call wait_to_finish() on it to ensure correct cleanup.");
		pthread_detach(native_thread);
	}
}
