#include "core/io/resource_loader.h"

#include "core/config/engine.h"
#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/io/resource_format_registry.h"
#include "core/io/remap_file.h"
#include "core/io/resource_importer.h"
#include "core/io/resource_uid.h"
#include "core/io/project_paths.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "core/object/worker_thread_pool.h"
#include "core/os/os.h"
#include "core/os/safe_binary_mutex.h"
#include "core/os/semaphore.h"
#include "core/templates/local_vector.h"
#include "core/object/message_queue.h"
#include "core/os/thread.h"
#include "core/os/thread_safe.h"
#include "core/object/script_language.h"
#include "core/string/print_string.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant_parser.h"
#include "core/io/dir_access.h"
#include "core/string/translation_server.h"
#include "core/templates/rb_set.h"

#include <chrono>
#include <condition_variable>
#include <thread>


namespace {

// "uid://" and base-34 digits, most significant first; -1 when not a UID text.
int64_t uid_text_to_id(const String &p_text) {
	return ResourceUID::get_singleton() ? ResourceUID::get_singleton()->text_to_id(p_text) : ResourceUID::INVALID_ID;
}

bool is_ignoring_mode(ResourceFormatLoader::CacheMode p_mode) {
	return p_mode == ResourceFormatLoader::CACHE_MODE_IGNORE || p_mode == ResourceFormatLoader::CACHE_MODE_IGNORE_DEEP;
}

bool is_replacing_mode(ResourceFormatLoader::CacheMode p_mode) {
	return p_mode == ResourceFormatLoader::CACHE_MODE_REPLACE || p_mode == ResourceFormatLoader::CACHE_MODE_REPLACE_DEEP;
}

} // namespace

/* ResourceFormatLoader */

Ref<Resource> ResourceFormatLoader::load(const String &p_path, const String &p_original_path, Error *r_error, bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode) {
	Variant res;
	if (!GDVIRTUAL_CALL(_load, p_path, p_original_path, p_use_sub_threads, int(p_cache_mode), res)) {
		return Ref<Resource>();
	}

	if (res.get_type() == Variant::INT) {
		// An integer is an error code.
		if (r_error) {
			*r_error = (Error)res.operator int64_t();
		}
		return Ref<Resource>();
	}
	if (r_error) {
		*r_error = OK;
	}
	return Ref<Resource>(res);
}

bool ResourceFormatLoader::exists(const String &p_path) const {
	bool success = false;
	if (GDVIRTUAL_CALL(_exists, p_path, success)) {
		return success;
	}
	return FileAccess::exists(p_path);
}

void ResourceFormatLoader::get_recognized_extensions(List<String> *p_extensions) const {
	Vector<String> ret;
	if (GDVIRTUAL_CALL(_get_recognized_extensions, ret)) {
		for (int i = 0; i < ret.size(); i++) {
			p_extensions->push_back(ret[i]);
		}
	}
}

bool ResourceFormatLoader::handles_type(const String &p_type) const {
	bool success = false;
	GDVIRTUAL_CALL(_handles_type, p_type, success);
	return success;
}

String ResourceFormatLoader::get_resource_type(const String &p_path) const {
	String ret;
	GDVIRTUAL_CALL(_get_resource_type, p_path, ret);
	return ret;
}

String ResourceFormatLoader::get_resource_script_class(const String &p_path) const {
	String ret;
	GDVIRTUAL_CALL(_get_resource_script_class, p_path, ret);
	return ret;
}

bool ResourceFormatLoader::has_custom_uid_support() const {
	return GDVIRTUAL_IS_OVERRIDDEN(_get_resource_uid);
}

void ResourceFormatLoader::get_dependencies(const String &p_path, List<String> *p_dependencies, bool p_add_types) {
	Vector<String> deps;
	if (GDVIRTUAL_CALL(_get_dependencies, p_path, p_add_types, deps)) {
		for (int i = 0; i < deps.size(); i++) {
			p_dependencies->push_back(deps[i]);
		}
	}
}

Error ResourceFormatLoader::rename_dependencies(const String &p_path, const HashMap<String, String> &p_map) {
	Dictionary deps_dict;
	for (const KeyValue<String, String> &E : p_map) {
		deps_dict[E.key] = E.value;
	}

	Error err = OK;
	GDVIRTUAL_CALL(_rename_dependencies, p_path, deps_dict, err);
	return err;
}

void ResourceFormatLoader::get_recognized_extensions_for_type(const String &p_type, List<String> *p_extensions) const {
	if (p_type.is_empty() || handles_type(p_type)) {
		get_recognized_extensions(p_extensions);
	}
}

bool ResourceFormatLoader::recognize_path(const String &p_path, const String &p_for_type) const {
	bool ret = false;
	if (GDVIRTUAL_CALL(_recognize_path, p_path, p_for_type, ret)) {
		return ret;
	}

	List<String> extensions;
	if (p_for_type.is_empty()) {
		get_recognized_extensions(&extensions);
	} else {
		get_recognized_extensions_for_type(p_for_type, &extensions);
	}

	for (const String &E : extensions) {
		const String ext = !E.begins_with(".") ? "." + E : E;
		const int len = ext.length();
		if (p_path.length() < len) {
			continue;
		}
		if (p_path.right(len).nocasecmp_to(ext) == 0) {
			return true;
		}
	}
	return false;
}

void ResourceFormatLoader::get_classes_used(const String &p_path, HashSet<StringName> *r_classes) {
	Vector<String> ret;
	if (GDVIRTUAL_CALL(_get_classes_used, p_path, ret)) {
		for (int i = 0; i < ret.size(); i++) {
			r_classes->insert(ret[i]);
		}
		return;
	}

	const String type = get_resource_type(p_path);
	if (!type.is_empty()) {
		r_classes->insert(type);
	}
}

int64_t ResourceFormatLoader::get_resource_uid(const String &p_path) const {
	if (has_custom_uid_support()) {
		int64_t uid = -1;
		GDVIRTUAL_CALL(_get_resource_uid, p_path, uid);
		return uid;
	}

	Ref<FileAccess> f = FileAccess::open(p_path + ".uid", FileAccess::READ);
	if (f.is_null()) {
		return -1;
	}
	return uid_text_to_id(f->get_line());
}

void ResourceFormatLoader::_bind_methods() {
	BIND_ENUM_CONSTANT(CACHE_MODE_IGNORE);
	BIND_ENUM_CONSTANT(CACHE_MODE_REUSE);
	BIND_ENUM_CONSTANT(CACHE_MODE_REPLACE);
	BIND_ENUM_CONSTANT(CACHE_MODE_IGNORE_DEEP);
	BIND_ENUM_CONSTANT(CACHE_MODE_REPLACE_DEEP);

	GDVIRTUAL_BIND(_get_recognized_extensions);
	GDVIRTUAL_BIND(_recognize_path, "path", "type");
	GDVIRTUAL_BIND(_handles_type, "type");
	GDVIRTUAL_BIND(_get_resource_type, "path");
	GDVIRTUAL_BIND(_get_resource_script_class, "path");
	GDVIRTUAL_BIND(_get_resource_uid, "path");
	GDVIRTUAL_BIND(_get_dependencies, "path", "add_types");
	GDVIRTUAL_BIND(_rename_dependencies, "path", "renames");
	GDVIRTUAL_BIND(_exists, "path");
	GDVIRTUAL_BIND(_get_classes_used, "path");
	GDVIRTUAL_BIND(_load, "path", "original_path", "use_sub_threads", "cache_mode");
}

/* ResourceLoader */

Ref<ResourceFormatLoader> ResourceLoader::loader[ResourceLoader::MAX_LOADERS];
int ResourceLoader::loader_count = 0;
bool ResourceLoader::timestamp_on_load = false;
ResourceLoader::ResourceLoadedCallback ResourceLoader::_loaded_callback = nullptr;
bool ResourceLoader::create_missing_resources_if_class_unavailable = false;
bool ResourceLoader::abort_on_missing_resource = true;
ResourceLoader::DependencyErrorNotify ResourceLoader::dep_err_notify = nullptr;
ResourceLoader::ErrorNotify ResourceLoader::err_notify = nullptr;
ResourceLoader::ImportFunc ResourceLoader::import = nullptr;

thread_local int ResourceLoader::load_nesting = 0;
thread_local Vector<String> ResourceLoader::load_paths_stack;
thread_local HashMap<int, HashMap<String, Ref<Resource>>> ResourceLoader::res_ref_overrides;

void ResourceLoader::add_resource_format_loader(const Ref<ResourceFormatLoader> &p_format_loader, bool p_at_front) {
	ERR_FAIL_COND(p_format_loader.is_null());
	ERR_FAIL_COND(loader_count >= MAX_LOADERS);

	resource_format_registry::insert(loader, loader_count, p_format_loader, p_at_front);
}

void ResourceLoader::remove_resource_format_loader(const Ref<ResourceFormatLoader> &p_format_loader) {
	ERR_FAIL_COND(p_format_loader.is_null());

	const int i = resource_format_registry::find(loader, loader_count, p_format_loader);
	ERR_FAIL_COND(i >= loader_count);
	resource_format_registry::remove_at(loader, loader_count, i);
}

Ref<ResourceFormatLoader> ResourceLoader::_recognizing_loader(const String &p_path) {
	for (int i = 0; i < loader_count; i++) {
		if (loader[i]->recognize_path(p_path)) {
			return loader[i];
		}
	}
	return Ref<ResourceFormatLoader>();
}

void ResourceLoader::get_recognized_extensions_for_type(const String &p_type, List<String> *p_extensions) {
	for (int i = 0; i < loader_count; i++) {
		loader[i]->get_recognized_extensions_for_type(p_type, p_extensions);
	}
}

String ResourceLoader::_validate_local_path(const String &p_path) {
	if (p_path.begins_with("uid://")) {
		const int64_t id = uid_text_to_id(p_path);
		if (id == ResourceUID::INVALID_ID) {
			return String();
		}
		if (ResourceUID::get_singleton()) {
			return ResourceUID::get_singleton()->get_id_path(id);
		}
		String path;
		if (ProjectPaths::uid_to_path_func && ProjectPaths::uid_to_path_func(p_path, path)) {
			return path;
		}
		return String();
	}
	if (p_path.is_relative_path()) {
		return ("res://" + p_path).simplify_path();
	}
	// An absolute path inside the project folder becomes a "res://" path.
	const String res_path = ProjectPaths::get_resource_path();
	if (!res_path.is_empty() && !p_path.contains("://")) {
		const String simplified = p_path.simplify_path();
		const String root = res_path.ends_with("/") ? res_path : res_path + "/";
		if (simplified == res_path || simplified + "/" == root) {
			return "res://";
		}
		if (simplified.begins_with(root)) {
			return "res://" + simplified.substr(root.length());
		}
	}
	return p_path;
}

/* Load tasks */

namespace {

constexpr int THREAD_LOAD_MUTEX_TAG = 0x5244;
using ThreadLoadMutex = SafeBinaryMutex<THREAD_LOAD_MUTEX_TAG>;

// Guards the task table, the script requests, every field of every task and
// token, and the clean-up flag. It may be held while the resource cache lock
// is taken, never the other way round, and is never held while a file is
// read or a thread waits for a pool task.
ThreadLoadMutex &thread_load_mutex() {
	static ThreadLoadMutex mutex;
	return mutex;
}

struct ResourceChangedConnection {
	Resource *source = nullptr;
	Callable callable;
	uint32_t flags = 0;
};

} // namespace

template <>
thread_local ThreadLoadMutex::TLSData ThreadLoadMutex::tls_data(thread_load_mutex());

struct ResourceLoader::ThreadLoadTask {
	WorkerThreadPool::TaskID task_id = 0;
	Thread::ID thread_id = 0;
	std::condition_variable_any *done_condition = nullptr;
	uint32_t waiter_count = 0;
	LoadToken *load_token = nullptr;
	String local_path;
	String type_hint;
	float progress = 0.0f;
	float reported_progress = 0.0f;
	ThreadLoadStatus status = THREAD_LOAD_IN_PROGRESS;
	ResourceFormatLoader::CacheMode cache_mode = ResourceFormatLoader::CACHE_MODE_REUSE;
	Error error = OK;
	Ref<Resource> resource;
	HashSet<String> sub_task_paths;
	bool pool_awaited = false;
	bool wait_pending = true;
	bool progress_guard = false;
	bool use_sub_threads = false;
	// The body dropped the last reference to the token: nobody else will
	// delete it.
	bool token_orphaned = false;
	// Set once, by whichever thread runs the body: the pool, or a waiting
	// pool task that the pool refused to let wait for it.
	bool body_started = false;
	// One thread at a time waits for the pool task; others wait on the
	// condition, so that no wait names a task the pool has already let go.
	bool pool_waiting = false;
	// Bodies on one thread nest: the body that started this one there, and
	// the one this body started. A body waiting for another task names it.
	ThreadLoadTask *outer = nullptr;
	ThreadLoadTask *inner = nullptr;
	ThreadLoadTask *awaiting = nullptr;
	LocalVector<ResourceChangedConnection> changed_connections;
};

namespace {

HashMap<String, ResourceLoader::ThreadLoadTask> thread_load_tasks;
HashMap<String, ResourceLoader::LoadToken *> user_load_tokens;
bool cleaning_tasks = false;
thread_local ResourceLoader::ThreadLoadTask *curr_load_task = nullptr;
thread_local bool import_thread = false;

bool runs_on_this_thread(const ResourceLoader::ThreadLoadTask *p_task) {
	for (const ResourceLoader::ThreadLoadTask *t = curr_load_task; t; t = t->outer) {
		if (t == p_task) {
			return true;
		}
	}
	return false;
}

// Whether waiting for the task from this thread closes a cycle of waits:
// from the task's thread, through the task each innermost body waits for,
// back to a body on this thread. Called with the lock held.
bool _would_deadlock(ResourceLoader::ThreadLoadTask *p_task) {
	ResourceLoader::ThreadLoadTask *x = p_task;
	for (int guard = 0; x && guard < 65536; guard++) {
		while (x->inner) {
			if (runs_on_this_thread(x)) {
				return true;
			}
			x = x->inner;
		}
		if (runs_on_this_thread(x)) {
			return true;
		}
		x = x->awaiting;
	}
	return false;
}

void post_semaphore(int64_t p_semaphore) {
	reinterpret_cast<Semaphore *>(intptr_t(p_semaphore))->post();
}

WorkerThreadPool *running_pool() {
	WorkerThreadPool *pool = WorkerThreadPool::get_singleton();
	return pool && pool->get_thread_count() > 0 ? pool : nullptr;
}

} // namespace

void ResourceLoader::LoadToken::clear() {
	WorkerThreadPool::TaskID task_to_await = 0;
	{
		MutexLock lock(thread_load_mutex());
		DEV_ASSERT(user_rc == 0 && user_path.is_empty());
		if (!local_path.is_empty()) {
			if (unregistered_task) {
				memdelete(unregistered_task);
				unregistered_task = nullptr;
			} else {
				HashMap<String, ThreadLoadTask>::Iterator E = thread_load_tasks.find(local_path);
				if (E && E->value.load_token == this) {
					if (E->value.task_id && !E->value.pool_awaited) {
						task_to_await = E->value.task_id;
					}
					thread_load_tasks.remove(E);
				}
			}
			local_path = String();
			if (task_to_await) {
				// Another entry ran inside the same pool task: that one awaits it.
				for (const KeyValue<String, ThreadLoadTask> &F : thread_load_tasks) {
					if (F.value.task_id == task_to_await) {
						task_to_await = 0;
						break;
					}
				}
			}
		}
	}
	if (task_to_await && WorkerThreadPool::get_singleton()) {
		const int saved_nesting = load_nesting;
		const Vector<String> saved_stack = load_paths_stack;
		load_nesting = 0;
		load_paths_stack.clear();
		WorkerThreadPool::get_singleton()->wait_for_task_completion(task_to_await);
		load_nesting = saved_nesting;
		load_paths_stack = saved_stack;
	}
}

ResourceLoader::LoadToken::~LoadToken() {
	clear();
}

Ref<ResourceLoader::LoadToken> ResourceLoader::_load_start(const String &p_path, const String &p_type_hint, LoadThreadMode p_thread_mode, ResourceFormatLoader::CacheMode p_cache_mode, bool p_for_user) {
	const String local_path = _validate_local_path(p_path);
	ERR_FAIL_COND_V(local_path.is_empty(), Ref<LoadToken>());

	WorkerThreadPool *pool = running_pool();
	if (!pool) {
		// Without worker threads every load runs on the caller.
		p_thread_mode = LOAD_THREAD_CALLER;
	}

	const bool ignoring = is_ignoring_mode(p_cache_mode);
	Ref<LoadToken> load_token;
	ThreadLoadTask *task = nullptr;
	{
		MutexLock lock(thread_load_mutex());

		const auto setup_user = [&]() {
			load_token->user_path = p_path;
			load_token->reference(); // Held until the request is collected.
			load_token->user_rc = 1;
			user_load_tokens[p_path] = load_token.ptr();
		};

		if (p_for_user) {
			HashMap<String, LoadToken *>::Iterator E = user_load_tokens.find(p_path);
			if (E) {
				E->value->user_rc++;
				print_verbose("load_threaded_request(): Another threaded load for resource path '" + p_path + "' has been initiated. Not an error.");
				return Ref<LoadToken>(E->value);
			}
		}

		if (!ignoring) {
			HashMap<String, ThreadLoadTask>::Iterator E = thread_load_tasks.find(local_path);
			if (E) {
				LoadToken *existing = E->value.load_token;
				load_token = Ref<LoadToken>(existing);
				if (load_token.is_valid()) {
					if (p_for_user) {
						setup_user();
					}
					return load_token;
				}
				// Dying: released elsewhere, or last by its body. Either way its
				// entry goes now so the path can be loaded again.
				const bool orphaned = E->value.token_orphaned;
				existing->clear();
				if (orphaned) {
					memdelete(existing);
				}
			}
		}

		load_token.instantiate();
		load_token->local_path = local_path;
		if (p_for_user) {
			setup_user();
		}

		ThreadLoadTask new_task;
		new_task.load_token = load_token.ptr();
		new_task.local_path = local_path;
		new_task.type_hint = p_type_hint;
		new_task.cache_mode = p_cache_mode;
		new_task.use_sub_threads = p_thread_mode == LOAD_THREAD_POOL_SUB_THREADS;

		if (p_cache_mode == ResourceFormatLoader::CACHE_MODE_REUSE) {
			Ref<Resource> existing = ResourceCache::get_ref(local_path);
			if (existing.is_valid()) {
				new_task.resource = existing;
				new_task.status = THREAD_LOAD_LOADED;
				new_task.progress = 1.0f;
				new_task.wait_pending = false;
				DEV_ASSERT(!thread_load_tasks.has(local_path));
				thread_load_tasks[local_path] = new_task;
				return load_token;
			}
		}

		if (ignoring && thread_load_tasks.has(local_path)) {
			task = memnew(ThreadLoadTask(new_task));
			load_token->unregistered_task = task;
		} else {
			DEV_ASSERT(!thread_load_tasks.has(local_path));
			task = &thread_load_tasks.insert(local_path, new_task)->value;
		}

		load_token->reference(); // Held by the running body.

		if (p_thread_mode == LOAD_THREAD_CALLER) {
			// Run right below, by this thread and no other.
			task->body_started = true;
			const WorkerThreadPool::TaskID caller_task = WorkerThreadPool::get_caller_task_id();
			if (caller_task != -1) {
				task->task_id = caller_task;
			} else {
				task->thread_id = Thread::get_caller_id();
			}
		} else {
			task->task_id = pool->add_native_task(&ResourceLoader::_run_load_task, task);
		}
	}

	if (p_thread_mode == LOAD_THREAD_CALLER) {
		_run_load_body(*task);
	}
	return load_token;
}

void ResourceLoader::_run_load_task(void *p_userdata) {
	ThreadLoadTask &task = *static_cast<ThreadLoadTask *>(p_userdata);
	{
		MutexLock lock(thread_load_mutex());
		if (task.body_started) {
			// A waiting pool task ran it already; drop the reference it kept
			// for this run.
			if (task.load_token->unreference()) {
				task.token_orphaned = true;
			}
			return;
		}
		task.body_started = true;
	}
	_run_load_body(task);
}

void ResourceLoader::_run_load_body(ThreadLoadTask &task) {
	{
		MutexLock lock(thread_load_mutex());
		if (cleaning_tasks) {
			task.status = THREAD_LOAD_FAILED;
			task.wait_pending = false;
			return;
		}
		task.outer = curr_load_task;
		if (curr_load_task) {
			curr_load_task->inner = &task;
		}
	}

	ThreadLoadTask *prev_task = curr_load_task;
	curr_load_task = &task;

	// The outermost load on a thread other than the main one keeps the
	// deferred calls of the resources it creates on this thread.
	CallQueue *own_queue = nullptr;
	if (load_nesting == 0 && !Thread::is_main_thread()) {
		if (MessageQueue::get_singleton() == MessageQueue::get_main_singleton()) {
			own_queue = memnew(CallQueue);
			MessageQueue::set_thread_singleton_override(own_queue);
		}
		set_current_thread_safe_for_nodes(true);
	}

	bool translation_remapped = false;
	const String remapped = _path_remap(task.local_path, &translation_remapped);
	Error err = OK;
	Ref<Resource> res = _load(remapped, remapped != task.local_path ? task.local_path : String(), task.type_hint, task.cache_mode, &err, task.use_sub_threads, &task.progress);

	if (MessageQueue::get_singleton() != MessageQueue::get_main_singleton()) {
		MessageQueue::get_singleton()->flush();
	}

	thread_load_mutex().lock();
	task.resource = res;
	task.error = err;
	task.progress = 1.0f;
	// Releases the lock.
	_finish_load(task, translation_remapped, remapped);

	thread_load_mutex().lock();
	task.status = task.resource.is_valid() ? THREAD_LOAD_LOADED : THREAD_LOAD_FAILED;
	if (task.done_condition && task.wait_pending) {
		task.done_condition->notify_all();
	}
	task.wait_pending = false;
	if (task.outer) {
		task.outer->inner = nullptr;
	}
	task.outer = nullptr;
	// The body's reference; a last one leaves the token to the next start of
	// the path (or the clean-up), since this body may run inside the very
	// pool task that clearing it would wait for.
	if (task.load_token->unreference()) {
		task.token_orphaned = true;
	}
	thread_load_mutex().unlock();

	if (own_queue) {
		MessageQueue::set_thread_singleton_override(nullptr);
		memdelete(own_queue);
	}

	curr_load_task = prev_task;
}

void ResourceLoader::_finish_load(ThreadLoadTask &p_task, bool p_translation_remapped, const String &p_remapped_path) {
	Ref<Resource> res = p_task.resource;
	const String local_path = p_task.local_path;
	const bool ignoring = is_ignoring_mode(p_task.cache_mode);

	if (res.is_valid()) {
		thread_load_mutex().unlock();
		if (p_translation_remapped) {
			res->set_as_translation_remapped(true);
		}
		if (!ignoring) {
			Ref<Resource> cached;
			{
				MutexLock lock(ResourceCache::lock);
				cached = ResourceCache::_get_ref_locked(local_path);
				if (cached.is_null()) {
					res->set_path(local_path, false);
				}
			}
			if (cached.is_valid() && cached != res) {
				if (is_replacing_mode(p_task.cache_mode)) {
					cached->copy_from(res);
				}
				res = cached;
				MutexLock lock(thread_load_mutex());
				p_task.resource = res;
			}
		} else {
			res->set_path_cache(local_path);
		}
		res->set_edited(false);
		if (timestamp_on_load) {
			res->set_last_modified_time(FileAccess::get_modified_time(p_remapped_path));
		}
		if (_loaded_callback) {
			_loaded_callback(res, local_path);
		}
		return;
	}

	Ref<Resource> cached;
	if (!ignoring) {
		// A failed reload still gives the cached resource, with the error.
		cached = ResourceCache::get_ref(local_path);
		if (cached.is_valid()) {
			p_task.resource = cached;
		}
	}
	thread_load_mutex().unlock();
	if (cached.is_valid() && _loaded_callback) {
		_loaded_callback(cached, local_path);
	}
}

Ref<Resource> ResourceLoader::_load_complete(LoadToken &p_load_token, Error *r_error) {
	if (r_error) {
		*r_error = OK;
	}
	ThreadLoadMutex &mutex = thread_load_mutex();
	mutex.lock();
	DEV_ASSERT(mutex.get_lock_count() == 1);

	ThreadLoadTask *task = p_load_token.unregistered_task;
	if (!task) {
		HashMap<String, ThreadLoadTask>::Iterator E = thread_load_tasks.find(p_load_token.local_path);
		if (!E) {
			mutex.unlock();
			if (r_error) {
				*r_error = ERR_BUG;
			}
			ERR_FAIL_V_MSG(Ref<Resource>(), "Bug in ResourceLoader logic, please report.");
		}
		task = &E->value;

		if (task->status == THREAD_LOAD_IN_PROGRESS) {
			DEV_ASSERT((task->task_id == 0) != (task->thread_id == 0));
			const bool cyclic = (task->task_id && task->task_id == WorkerThreadPool::get_caller_task_id()) || (task->thread_id && task->thread_id == Thread::get_caller_id());
			if (cyclic) {
				mutex.unlock();
				if (r_error) {
					*r_error = ERR_BUSY;
				}
				return Ref<Resource>();
			}

			bool wait_here = !task->task_id || task->pool_waiting;
			if (!wait_here) {
				const WorkerThreadPool::TaskID task_id = task->task_id;
				task->pool_waiting = true;
				if (curr_load_task) {
					curr_load_task->awaiting = task;
				}
				mutex.unlock();
				const int saved_nesting = load_nesting;
				const Vector<String> saved_stack = load_paths_stack;
				load_nesting = 0;
				load_paths_stack.clear();
				const Error wait_err = WorkerThreadPool::get_singleton()->wait_for_task_completion(task_id);
				load_nesting = saved_nesting;
				load_paths_stack = saved_stack;
				mutex.lock();
				task->pool_waiting = false;
				if (curr_load_task) {
					curr_load_task->awaiting = nullptr;
				}
				if (wait_err != ERR_BUSY) {
					for (KeyValue<String, ThreadLoadTask> &F : thread_load_tasks) {
						if (F.value.task_id == task_id) {
							F.value.pool_awaited = true;
						}
					}
				}
				// The pool refused the wait (this pool task may not wait for
				// that older one), or another thread runs the body in its
				// place: wait for the body itself.
				wait_here = task->status == THREAD_LOAD_IN_PROGRESS;
			}
			if (wait_here && !task->body_started) {
				// Still queued in the pool: run it here. The reference taken
				// here is dropped by the pool's own run of it.
				task->body_started = true;
				p_load_token.reference();
				mutex.unlock();
				_run_load_body(*task);
				mutex.lock();
			}
			if (wait_here && task->wait_pending) {
				if (_would_deadlock(task)) {
					// The body of that task waits, maybe through others, for
					// a body on this thread: a cyclic load.
					mutex.unlock();
					if (r_error) {
						*r_error = ERR_BUSY;
					}
					return Ref<Resource>();
				}
				if (!task->done_condition) {
					task->done_condition = memnew(std::condition_variable_any);
				}
				task->waiter_count++;
				if (curr_load_task) {
					curr_load_task->awaiting = task;
				}
				while (task->wait_pending) {
					task->done_condition->wait(mutex);
				}
				if (curr_load_task) {
					curr_load_task->awaiting = nullptr;
				}
				if (--task->waiter_count == 0) {
					memdelete(task->done_condition);
					task->done_condition = nullptr;
				}
			}
		}
	}

	if (cleaning_tasks) {
		task->resource = Ref<Resource>();
		task->error = FAILED;
	}

	Ref<Resource> resource = task->resource;
	if (r_error) {
		*r_error = task->error;
	}

	if (resource.is_valid() && !task->changed_connections.is_empty()) {
		LocalVector<ResourceChangedConnection> connections = task->changed_connections;
		task->changed_connections.clear();
		if (curr_load_task && curr_load_task != task) {
			// Passed up to the outermost load.
			for (const ResourceChangedConnection &rcc : connections) {
				curr_load_task->changed_connections.push_back(rcc);
			}
			mutex.unlock();
		} else {
			mutex.unlock();
			if (Thread::is_main_thread()) {
				for (const ResourceChangedConnection &rcc : connections) {
					if (rcc.callable.is_valid()) {
						rcc.source->connect_changed(rcc.callable, rcc.flags);
					}
				}
			} else if (CallQueue *main_queue = MessageQueue::get_main_singleton()) {
				for (const ResourceChangedConnection &rcc : connections) {
					if (rcc.callable.is_valid()) {
						main_queue->push_callable(callable_mp(rcc.source, &Resource::connect_changed), rcc.callable, rcc.flags);
					}
				}
				if (!import_thread) {
					Semaphore done;
					main_queue->push_callable(callable_mp_static(&post_semaphore), int64_t(intptr_t(&done)));
					done.wait();
				}
			}
		}
	} else {
		mutex.unlock();
	}
	return resource;
}

Ref<Resource> ResourceLoader::load(const String &p_path, const String &p_type_hint, ResourceFormatLoader::CacheMode p_cache_mode, Error *r_error) {
	if (r_error) {
		*r_error = OK;
	}

	const String local_path = _validate_local_path(p_path);
	if (local_path.is_empty()) {
		if (r_error) {
			*r_error = FAILED;
		}
	}
	ERR_FAIL_COND_V(local_path.is_empty(), Ref<Resource>());

	// A load of a path this thread is reading at this moment is cyclic (also
	// for the ignoring modes, which never join the running task).
	for (int i = 0; i < load_paths_stack.size(); i++) {
		if (load_paths_stack[i] == local_path) {
			if (r_error) {
				*r_error = ERR_BUSY;
			}
			return Ref<Resource>();
		}
	}

	// Inside a pool task a load is always a pool task of its own, so that it
	// can be awaited through the pool.
	const LoadThreadMode mode = WorkerThreadPool::get_caller_task_id() != -1 ? LOAD_THREAD_POOL_TASK : LOAD_THREAD_CALLER;
	Ref<LoadToken> load_token = _load_start(local_path, p_type_hint, mode, p_cache_mode);
	if (load_token.is_null()) {
		if (r_error) {
			*r_error = FAILED;
		}
		return Ref<Resource>();
	}
	return _load_complete(*load_token.ptr(), r_error);
}

Error ResourceLoader::load_threaded_request(const String &p_path, const String &p_type_hint, bool p_use_sub_threads, ResourceFormatLoader::CacheMode p_cache_mode) {
	Ref<LoadToken> token = _load_start(p_path, p_type_hint, p_use_sub_threads ? LOAD_THREAD_POOL_SUB_THREADS : LOAD_THREAD_POOL_TASK, p_cache_mode, true);
	return token.is_valid() ? OK : FAILED;
}

float ResourceLoader::_dependency_get_progress(const String &p_path) {
	HashMap<String, ThreadLoadTask>::Iterator E = thread_load_tasks.find(p_path);
	if (!E) {
		return 1.0f;
	}
	ThreadLoadTask &task = E->value;
	if (task.progress_guard) {
		return task.reported_progress;
	}
	task.progress_guard = true;
	float value = task.progress;
	const int count = task.sub_task_paths.size();
	if (count > 0) {
		float sum = 0.0f;
		for (const String &sub : task.sub_task_paths) {
			sum += _dependency_get_progress(sub);
		}
		value = sum / float(count) * 0.5f + task.progress * 0.5f;
	}
	// A lookup may have grown the table: find the entry again.
	ThreadLoadTask &again = thread_load_tasks[p_path];
	again.reported_progress = MAX(again.reported_progress, value);
	again.progress_guard = false;
	return again.reported_progress;
}

ResourceLoader::ThreadLoadStatus ResourceLoader::load_threaded_get_status(const String &p_path, float *r_progress) {
	MutexLock lock(thread_load_mutex());
	HashMap<String, LoadToken *>::Iterator E = user_load_tokens.find(p_path);
	if (!E) {
		print_verbose("load_threaded_get_status(): No threaded load for resource path '" + p_path + "' has been initiated or its result has already been collected.");
		return THREAD_LOAD_INVALID_RESOURCE;
	}
	LoadToken *token = E->value;
	const ThreadLoadTask *task = token->unregistered_task;
	if (!task) {
		HashMap<String, ThreadLoadTask>::Iterator T = thread_load_tasks.find(token->local_path);
		ERR_FAIL_COND_V_MSG(!T, THREAD_LOAD_INVALID_RESOURCE, "Bug in ResourceLoader logic, please report.");
		task = &T->value;
	}
	const ThreadLoadStatus status = task->status;
	if (r_progress) {
		*r_progress = _dependency_get_progress(token->local_path);
	}
	return status;
}

Ref<Resource> ResourceLoader::load_threaded_get(const String &p_path, Error *r_error) {
	if (r_error) {
		*r_error = OK;
	}
	Ref<LoadToken> token;
	{
		MutexLock lock(thread_load_mutex());
		HashMap<String, LoadToken *>::Iterator E = user_load_tokens.find(p_path);
		if (!E) {
			print_verbose("load_threaded_get(): No threaded load for resource path '" + p_path + "' has been initiated or its result has already been collected.");
			if (r_error) {
				*r_error = ERR_INVALID_PARAMETER;
			}
			return Ref<Resource>();
		}
		token = Ref<LoadToken>(E->value);
	}
	// There is no rendering to pump: completing waits for the load.
	Ref<Resource> res = _load_complete(*token.ptr(), r_error);

	bool release = false;
	{
		MutexLock lock(thread_load_mutex());
		if (--token->user_rc == 0) {
			user_load_tokens.erase(token->user_path);
			token->user_path = String();
			release = true;
		}
	}
	if (release) {
		// Not the last reference: the Ref above still holds one.
		token->unreference();
	}
	return res;
}

void ResourceLoader::clear_thread_load_tasks() {
	ThreadLoadMutex &mutex = thread_load_mutex();
	mutex.lock();
	cleaning_tasks = true;
	while (true) {
		bool none_running = true;
		for (KeyValue<String, ThreadLoadTask> &E : thread_load_tasks) {
			if (E.value.status == THREAD_LOAD_IN_PROGRESS) {
				if (E.value.done_condition && E.value.wait_pending) {
					E.value.done_condition->notify_all();
				}
				E.value.wait_pending = false;
				none_running = false;
			}
		}
		if (none_running) {
			break;
		}
		mutex.unlock();
		OS::get_singleton() ? OS::get_singleton()->delay_usec(1000) : std::this_thread::sleep_for(std::chrono::microseconds(1000));
		mutex.lock();
	}

	while (user_load_tokens.begin()) {
		LoadToken *token = user_load_tokens.begin()->value;
		user_load_tokens.remove(user_load_tokens.begin());
		token->user_path = String();
		token->user_rc = 0;
		if (token->unreference()) {
			memdelete(token);
		}
	}

	LocalVector<LoadToken *> orphans;
	HashSet<WorkerThreadPool::TaskID> unawaited;
	for (KeyValue<String, ThreadLoadTask> &E : thread_load_tasks) {
		if (E.value.token_orphaned) {
			orphans.push_back(E.value.load_token);
		}
		if (E.value.task_id && !E.value.pool_awaited) {
			unawaited.insert(E.value.task_id);
		}
		E.value.load_token->local_path = String();
	}
	thread_load_tasks.clear();
	for (LoadToken *token : orphans) {
		memdelete(token);
	}
	cleaning_tasks = false;
	mutex.unlock();

	// Every pool task of a load is waited for once, also at shut-down.
	if (WorkerThreadPool *pool = WorkerThreadPool::get_singleton()) {
		for (WorkerThreadPool::TaskID id : unawaited) {
			if (id != WorkerThreadPool::get_caller_task_id()) {
				pool->wait_for_task_completion(id);
			}
		}
	}
}

bool ResourceLoader::is_cleaning_tasks() {
	MutexLock lock(thread_load_mutex());
	return cleaning_tasks;
}

void ResourceLoader::set_is_import_thread(bool p_import_thread) {
	import_thread = p_import_thread;
}

void ResourceLoader::resource_changed_connect(Resource *p_source, const Callable &p_callable, uint32_t p_flags) {
	MutexLock lock(thread_load_mutex());
	ERR_FAIL_NULL(curr_load_task);
	for (const ResourceChangedConnection &rcc : curr_load_task->changed_connections) {
		if (rcc.source == p_source && rcc.callable == p_callable) {
			return;
		}
	}
	ResourceChangedConnection rcc;
	rcc.source = p_source;
	rcc.callable = p_callable;
	rcc.flags = p_flags;
	curr_load_task->changed_connections.push_back(rcc);
}

void ResourceLoader::resource_changed_disconnect(Resource *p_source, const Callable &p_callable) {
	MutexLock lock(thread_load_mutex());
	ERR_FAIL_NULL(curr_load_task);
	LocalVector<ResourceChangedConnection> &list = curr_load_task->changed_connections;
	for (uint32_t i = 0; i < list.size(); i++) {
		if (list[i].source == p_source && list[i].callable == p_callable) {
			list[i] = list[list.size() - 1];
			list.resize(list.size() - 1);
			return;
		}
	}
}

void ResourceLoader::resource_changed_emit(Resource *p_source) {
	LocalVector<Callable> to_call;
	{
		MutexLock lock(thread_load_mutex());
		ERR_FAIL_NULL(curr_load_task);
		for (const ResourceChangedConnection &rcc : curr_load_task->changed_connections) {
			if (rcc.source == p_source) {
				to_call.push_back(rcc.callable);
			}
		}
	}
	for (const Callable &c : to_call) {
		c.call();
	}
}

HashMap<String, Vector<String>> ResourceLoader::translation_remaps;

String ResourceLoader::_path_remap(const String &p_path, bool *r_translation_remapped) {
	String new_path = p_path;

	if (translation_remaps.has(p_path)) {
		// The entries are "path:locale"; the best-scoring locale wins, the
		// later entry on a tie, an exact match at once.
		const Vector<String> &res_remaps = translation_remaps[new_path];
		const String locale = TranslationServer::get_singleton() ? TranslationServer::get_singleton()->get_locale() : String();
		ERR_FAIL_COND_V_MSG(locale.length() < 2, p_path, vformat("Could not remap path '%s' for translation as configured locale '%s' is invalid.", p_path, locale));

		int best_score = 0;
		for (int i = 0; i < res_remaps.size(); i++) {
			const int split = res_remaps[i].rfind_char(':');
			if (split == -1) {
				continue;
			}
			const String l = res_remaps[i].substr(split + 1).strip_edges();
			const int score = TranslationServer::get_singleton()->compare_locales(locale, l);
			if (score > 0 && score >= best_score) {
				new_path = res_remaps[i].left(split);
				best_score = score;
				if (score == 10) {
					break;
				}
			}
		}
		if (r_translation_remapped) {
			*r_translation_remapped = true;
		}
		if (!FileAccess::exists(new_path + ".import") && !FileAccess::exists(new_path + ".remap") && !FileAccess::exists(new_path)) {
			WARN_PRINT(vformat("Translation remap '%s' does not exist. Falling back to '%s'.", new_path, p_path));
			new_path = p_path;
		}
	}

	new_path = ResourceUID::ensure_path(new_path);

	// A ".remap" file beside the path redirects it: "[remap]" then "path=...".
	if (FileAccess::exists(new_path + ".remap")) {
		Ref<FileAccess> f = FileAccess::open(new_path + ".remap", FileAccess::READ);
		if (f.is_valid()) {
			int line = 0;
			String error_text;
			String redirect;
			const Error err = remap_file::scan(f, line, error_text, [&](const String &p_tag, const String &p_key, const Variant &p_value) {
				if (p_key == "path") {
					redirect = p_value;
					return false;
				}
				// The first assignment decides; tags other than "remap" end the scan.
				return p_key.is_empty() && p_tag == "remap";
			});
			if (err != OK) {
				ERR_PRINT(vformat("Parse error: %s.remap:%d error: %s.", p_path, line, error_text));
			} else if (!redirect.is_empty()) {
				new_path = redirect;
			}
		}
	}

	return new_path;
}

String ResourceLoader::import_remap(const String &p_path) {
	ResourceFormatImporter *importer = ResourceFormatImporter::get_singleton();
	if (importer && importer->recognize_path(p_path)) {
		return importer->get_internal_resource_path(p_path);
	}
	return p_path;
}

void ResourceLoader::load_translation_remaps() {
	const String setting = "internationalization/locale/translation_remaps";
	const Dictionary remaps = ProjectPaths::get_setting(setting, Dictionary());
	for (const KeyValue<Variant, Variant> &E : remaps) {
		const Array langs = E.value;
		Vector<String> lang_remaps;
		lang_remaps.resize(langs.size());
		for (int i = 0; i < langs.size(); i++) {
			lang_remaps.write[i] = langs[i];
		}
		translation_remaps[String(E.key)] = lang_remaps;
	}
}

void ResourceLoader::clear_translation_remaps() {
	translation_remaps.clear();
	List<Ref<Resource>> remapped;
	ResourceCache::get_translation_remapped(&remapped);
	for (Ref<Resource> &r : remapped) {
		r->set_as_translation_remapped(false);
	}
}

void ResourceLoader::reload_translation_remaps() {
	List<Ref<Resource>> to_reload;
	ResourceCache::get_translation_remapped(&to_reload);
	for (Ref<Resource> &r : to_reload) {
		r->reload_from_file();
	}
}

Vector<String> ResourceLoader::list_directory(const String &p_directory) {
	RBSet<String> files_found;
	Ref<DirAccess> dir = DirAccess::open(p_directory);
	if (dir.is_null() || dir->list_dir_begin() != OK) {
		return Vector<String>();
	}
	String d = dir->get_next();
	while (!d.is_empty()) {
		if (dir->current_is_dir()) {
			if (d != "." && d != "..") {
				files_found.insert(d + "/");
			}
		} else {
			if (d.ends_with(".import") || d.ends_with(".remap") || d.ends_with(".uid")) {
				d = d.get_basename();
			}
			if (d.ends_with(".vlc")) {
				d = d.get_basename() + ".vl";
			}
			if (_recognizing_loader(p_directory.path_join(d)).is_valid()) {
				files_found.insert(d);
			}
		}
		d = dir->get_next();
	}
	dir->list_dir_end();

	Vector<String> result;
	for (const String &f : files_found) {
		result.push_back(f);
	}
	return result;
}

Ref<Resource> ResourceLoader::_load(const String &p_path, const String &p_original_path, const String &p_type_hint, ResourceFormatLoader::CacheMode p_cache_mode, Error *r_error, bool p_use_sub_threads, float *r_progress) {
	const String original_path = p_original_path.is_empty() ? p_path : p_original_path;

	load_nesting++;
	if (!load_paths_stack.is_empty()) {
		// The load reading the file that asked for this one counts it in its progress.
		MutexLock lock(thread_load_mutex());
		HashMap<String, ThreadLoadTask>::Iterator E = thread_load_tasks.find(load_paths_stack[load_paths_stack.size() - 1]);
		if (E && load_paths_stack[load_paths_stack.size() - 1] != original_path) {
			E->value.sub_task_paths.insert(original_path);
		}
	}
	load_paths_stack.push_back(original_path);
	print_verbose(vformat("Loading resource: %s", p_path));

	bool found = false;
	Ref<Resource> res;
	for (int i = 0; i < loader_count; i++) {
		if (!loader[i]->recognize_path(p_path, p_type_hint)) {
			continue;
		}
		found = true;
		res = loader[i]->load(p_path, original_path, r_error, p_use_sub_threads, r_progress, p_cache_mode);
		if (res.is_valid()) {
			break;
		}
	}

	load_paths_stack.resize(load_paths_stack.size() - 1);
	res_ref_overrides.erase(load_nesting);
	load_nesting--;
	if (load_nesting == 0) {
		// Overrides asked for outside any outer load have nobody to take
		// them; they go with the outermost load rather than living on with
		// the thread.
		res_ref_overrides.clear();
	}

	if (res.is_valid()) {
		return res;
	}

	print_verbose(vformat("Failed loading resource: %s", p_path));

	ERR_FAIL_COND_V_MSG(found, Ref<Resource>(), vformat("Failed loading resource: %s.", p_path));

	const String type = p_type_hint.is_empty() ? String("unknown") : p_type_hint;
	if (FileAccess::exists(p_path)) {
		if (r_error) {
			*r_error = ERR_FILE_UNRECOGNIZED;
		}
		ERR_FAIL_V_MSG(Ref<Resource>(), vformat("No loader found for resource: %s (expected type: %s)", p_path, type));
	}
	if (r_error) {
		*r_error = ERR_FILE_NOT_FOUND;
	}
	ERR_FAIL_V_MSG(Ref<Resource>(), vformat("Resource file not found: %s (expected type: %s)", p_path, type));
}

void ResourceLoader::notify_dependency_error(const String &p_path, const String &p_dependency, const String &p_type) {
	if (!dep_err_notify) {
		return;
	}
	if (Thread::is_main_thread() || !MessageQueue::get_singleton()) {
		dep_err_notify(p_path, p_dependency, p_type);
	} else {
		MessageQueue::get_singleton()->push_callable(callable_mp_static(dep_err_notify), p_path, p_dependency, p_type);
	}
}

bool ResourceLoader::exists(const String &p_path, const String &p_type_hint) {
	const String local_path = _validate_local_path(p_path);
	if (ResourceCache::has(local_path)) {
		return true;
	}
	const String remapped = path_remap(local_path);
	for (int i = 0; i < loader_count; i++) {
		if (loader[i]->recognize_path(remapped, p_type_hint) && loader[i]->exists(remapped)) {
			return true;
		}
	}
	return false;
}

String ResourceLoader::_first_answer(String (ResourceFormatLoader::*p_query)(const String &) const, const String &p_path) {
	for (int i = 0; i < loader_count; i++) {
		const String answer = (loader[i].ptr()->*p_query)(p_path);
		if (!answer.is_empty()) {
			return answer;
		}
	}
	return String();
}

String ResourceLoader::get_resource_type(const String &p_path) {
	return _first_answer(&ResourceFormatLoader::get_resource_type, _validate_local_path(p_path));
}

int64_t ResourceLoader::get_resource_uid(const String &p_path) {
	const String local_path = _validate_local_path(p_path);
	// Without the UID table only the loaders can tell.
	for (int i = 0; i < loader_count; i++) {
		const int64_t id = loader[i]->get_resource_uid(local_path);
		if (id != -1) {
			return id;
		}
	}
	return -1;
}

bool ResourceLoader::should_create_uid_file(const String &p_path) {
	const String local_path = _validate_local_path(p_path);
	if (FileAccess::exists(local_path + ".uid")) {
		return false;
	}
	const Ref<ResourceFormatLoader> format = _recognizing_loader(local_path);
	return format.is_valid() && !format->has_custom_uid_support();
}

String ResourceLoader::get_resource_script_class(const String &p_path) {
	return _first_answer(&ResourceFormatLoader::get_resource_script_class, _validate_local_path(p_path));
}

void ResourceLoader::get_dependencies(const String &p_path, List<String> *p_dependencies, bool p_add_types) {
	const String remapped = path_remap(_validate_local_path(p_path));
	for (int i = 0; i < loader_count; i++) {
		if (loader[i]->recognize_path(remapped)) {
			loader[i]->get_dependencies(remapped, p_dependencies, p_add_types);
		}
	}
}

Error ResourceLoader::rename_dependencies(const String &p_path, const HashMap<String, String> &p_map) {
	const String remapped = path_remap(_validate_local_path(p_path));
	const Ref<ResourceFormatLoader> format = _recognizing_loader(remapped);
	return format.is_valid() ? format->rename_dependencies(remapped, p_map) : OK;
}

void ResourceLoader::get_classes_used(const String &p_path, HashSet<StringName> *r_classes) {
	const Ref<ResourceFormatLoader> format = _recognizing_loader(_validate_local_path(p_path));
	if (format.is_valid()) {
		format->get_classes_used(p_path, r_classes);
	}
}

bool ResourceLoader::is_import_valid(const String &p_path) {
	const Ref<ResourceFormatLoader> format = _recognizing_loader(path_remap(_validate_local_path(p_path)));
	return format.is_valid() && format->is_import_valid(p_path);
}

bool ResourceLoader::is_imported(const String &p_path) {
	const Ref<ResourceFormatLoader> format = _recognizing_loader(path_remap(_validate_local_path(p_path)));
	return format.is_valid() && format->is_imported(p_path);
}

String ResourceLoader::get_import_group_file(const String &p_path) {
	const Ref<ResourceFormatLoader> format = _recognizing_loader(path_remap(_validate_local_path(p_path)));
	return format.is_valid() ? format->get_import_group_file(p_path) : String();
}

/* Reference overrides */

Ref<Resource> ResourceLoader::ensure_resource_ref_override_for_outer_load(const String &p_path, const String &p_res_type) {
	ERR_FAIL_COND_V(load_nesting == 0, Ref<Resource>()); // It makes no sense to use this from nesting level 0.
	const String local_path = _validate_local_path(p_path);
	HashMap<String, Ref<Resource>> &overrides = res_ref_overrides[load_nesting - 1];
	HashMap<String, Ref<Resource>>::Iterator E = overrides.find(local_path);
	if (E) {
		return E->value;
	}

	// Only resource classes are instantiated here.
	ERR_FAIL_COND_V_MSG(ClassDB::class_exists(p_res_type) && !ClassDB::is_parent_class(p_res_type, "Resource"), Ref<Resource>(), vformat("Class '%s' is not a resource.", p_res_type));
	Object *obj = ClassDB::instantiate(p_res_type);
	ERR_FAIL_NULL_V(obj, Ref<Resource>());
	Ref<Resource> res(Object::cast_to<Resource>(obj));
	if (res.is_null()) {
		memdelete(obj);
		ERR_FAIL_V_MSG(Ref<Resource>(), vformat("Class '%s' is not a resource.", p_res_type));
	}
	overrides[local_path] = res;
	return res;
}

Ref<Resource> ResourceLoader::get_resource_ref_override(const String &p_path) {
	HashMap<int, HashMap<String, Ref<Resource>>>::Iterator E = res_ref_overrides.find(load_nesting);
	if (!E) {
		return Ref<Resource>();
	}
	HashMap<String, Ref<Resource>>::Iterator F = E->value.find(p_path);
	if (!F) {
		return Ref<Resource>();
	}
	return F->value;
}

/* Loaders written as scripts */

Ref<ResourceFormatLoader> ResourceLoader::_find_custom_resource_format_loader(const String &p_script_path) {
	return resource_format_registry::find_by_script(loader, loader_count, p_script_path);
}

bool ResourceLoader::add_custom_resource_format_loader(const String &p_script_path) {
	if (_find_custom_resource_format_loader(p_script_path).is_valid()) {
		return false;
	}

	Object *obj = nullptr;
	if (!resource_format_registry::instantiate_scripted(p_script_path, "ResourceFormatLoader", "loader", obj)) {
		return false;
	}
	ResourceLoader::add_resource_format_loader(Ref<ResourceFormatLoader>(Object::cast_to<ResourceFormatLoader>(obj)));
	return true;
}

void ResourceLoader::add_custom_loaders() {
	static const StringName custom_loader_base_class = "ResourceFormatLoader";
	for (const String &path : resource_format_registry::global_class_paths(custom_loader_base_class)) {
		add_custom_resource_format_loader(path);
	}
}

void ResourceLoader::remove_custom_loaders() {
	for (const Ref<ResourceFormatLoader> &custom : resource_format_registry::scripted(loader, loader_count)) {
		remove_resource_format_loader(custom);
	}
}
