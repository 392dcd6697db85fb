#include "core/core_bind.h"

#include "core/object/class_db.h"
#include "core/os/thread_safe.h"

namespace CoreBind {

// Thread

void Thread::_start_func(void *p_ud) {
	Ref<Thread> *ud = (Ref<Thread> *)p_ud;
	Ref<Thread> t = *ud;
	memdelete(ud);

	if (!t->target_callable.is_valid()) {
		t->running.store(false, std::memory_order_release);
		ERR_FAIL_MSG(vformat("Could not call function '%s' on previously freed instance to start thread %s.", t->target_callable.get_method(), t->get_id()));
	}

	String func_name;
	set_current_thread_safe_for_nodes(true);
	func_name = t->target_callable.is_custom() ? t->target_callable.get_custom()->get_as_text() : String(t->target_callable.get_method());
	set_current_thread_safe_for_nodes(false);
	::Thread::set_name(func_name);

	// While the callable runs, the thread holds no reference to its object.
	const ObjectID th_instance_id = t->get_instance_id();
	const Callable target_callable = t->target_callable;
	const String id = t->get_id();
	t.unref();

	Callable::CallError ce;
	Variant rv;
	target_callable.callp(nullptr, 0, rv, ce);

	Thread *self = ObjectDB::get_instance<Thread>(th_instance_id);
	if (self) {
		self->ret = rv;
		self->running.store(false, std::memory_order_release);
	}

	if (ce.error != Callable::CallError::CALL_OK) {
		ERR_FAIL_MSG(vformat("Could not call function '%s' to start thread %s: %s.", func_name, id, Variant::get_callable_error_text(target_callable, nullptr, 0, ce)));
	}
}

Error Thread::start(const Callable &p_callable, Priority p_priority) {
	ERR_FAIL_COND_V_MSG(is_started(), ERR_ALREADY_IN_USE, "Thread already started.");
	ERR_FAIL_COND_V(!p_callable.is_valid(), ERR_INVALID_PARAMETER);
	ERR_FAIL_INDEX_V(p_priority, PRIORITY_MAX, ERR_INVALID_PARAMETER);

	ret = Variant();
	target_callable = p_callable;
	running.store(true, std::memory_order_release);

	Ref<Thread> *ud = memnew(Ref<Thread>(this));

	::Thread::Settings s;
	s.priority = (::Thread::Priority)p_priority;
	if (thread.start(_start_func, ud, s) == ::Thread::UNASSIGNED_ID) {
		// The system thread was not created: nothing will run.
		memdelete(ud);
		running.store(false, std::memory_order_release);
		target_callable = Callable();
		ERR_FAIL_V_MSG(ERR_CANT_CREATE, "Could not create the system thread.");
	}
	return OK;
}

String Thread::get_id() const {
	return itos(thread.get_id());
}

bool Thread::is_started() const {
	return thread.get_id() != ::Thread::UNASSIGNED_ID;
}

bool Thread::is_alive() const {
	return running.load(std::memory_order_acquire);
}

Variant Thread::wait_to_finish() {
	ERR_FAIL_COND_V_MSG(!is_started(), Variant(), "Thread must have been started to wait for its completion.");
	// Refused here, before any state changes: a thread cannot join itself.
	ERR_FAIL_COND_V_MSG(thread.get_id() == ::Thread::get_caller_id(), Variant(), "Threads can't wait to finish on themselves, another thread must wait.");
	thread.wait_to_finish();
	Variant r = ret;
	target_callable = Callable();
	return r;
}

void Thread::set_thread_safety_checks_enabled(bool p_enabled) {
	ERR_FAIL_COND_MSG(::Thread::is_main_thread(), "This call is forbidden on the main thread.");
	set_current_thread_safe_for_nodes(!p_enabled);
}

void Thread::_bind_methods() {
	ClassDB::bind_method(D_METHOD("start", "callable", "priority"), &Thread::start, DEFVAL(PRIORITY_NORMAL));
	ClassDB::bind_method(D_METHOD("get_id"), &Thread::get_id);
	ClassDB::bind_method(D_METHOD("is_started"), &Thread::is_started);
	ClassDB::bind_method(D_METHOD("is_alive"), &Thread::is_alive);
	ClassDB::bind_method(D_METHOD("wait_to_finish"), &Thread::wait_to_finish);

	ClassDB::bind_static_method("Thread", D_METHOD("set_thread_safety_checks_enabled", "enabled"), &Thread::set_thread_safety_checks_enabled);
	ClassDB::bind_static_method("Thread", D_METHOD("is_main_thread"), &Thread::is_main_thread);

	BIND_ENUM_CONSTANT(PRIORITY_LOW);
	BIND_ENUM_CONSTANT(PRIORITY_NORMAL);
	BIND_ENUM_CONSTANT(PRIORITY_HIGH);
}

// Mutex

void Mutex::lock() {
	mutex.lock();
}

bool Mutex::try_lock() {
	return mutex.try_lock();
}

void Mutex::unlock() {
	mutex.unlock();
}

void Mutex::_bind_methods() {
	ClassDB::bind_method(D_METHOD("lock"), &Mutex::lock);
	ClassDB::bind_method(D_METHOD("try_lock"), &Mutex::try_lock);
	ClassDB::bind_method(D_METHOD("unlock"), &Mutex::unlock);
}

// Semaphore

void Semaphore::wait() {
	semaphore.wait();
}

bool Semaphore::try_wait() {
	return semaphore.try_wait();
}

void Semaphore::post(int p_count) {
	ERR_FAIL_COND(p_count <= 0);
	semaphore.post(p_count);
}

#ifndef DISABLE_DEPRECATED
void Semaphore::_post_bind_compat_93605() {
	post(1);
}

void Semaphore::_bind_compatibility_methods() {
	ClassDB::bind_compatibility_method(D_METHOD("post"), &Semaphore::_post_bind_compat_93605);
}
#endif

void Semaphore::_bind_methods() {
	ClassDB::bind_method(D_METHOD("wait"), &Semaphore::wait);
	ClassDB::bind_method(D_METHOD("try_wait"), &Semaphore::try_wait);
	ClassDB::bind_method(D_METHOD("post", "count"), &Semaphore::post, DEFVAL(1));
}

} // namespace CoreBind
