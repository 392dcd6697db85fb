#pragma once

#include "core/error/error_macros.h"
#include "core/os/condition_variable.h"
#include "core/os/mutex.h"
#include "core/templates/local_vector.h"
#include "core/templates/tuple.h"
#include "core/typedefs.h"

#include <atomic>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// Carries method calls from any number of producer threads to the one thread
// (or pool task) that flushes the queue. Each call is recorded as a command
// object packed into one growing byte buffer: a 64-bit size word followed by
// the command. Records run in the order their pushes took the mutex.
class CommandQueueMT {
public:
	// Largest command object; the flush copies each one into a local area of
	// this size before running it.
	static constexpr size_t MAX_COMMAND_SIZE = 1024;

	struct CommandBase {
		bool sync = false;

		virtual void call() = 0;
		virtual ~CommandBase() = default;

		CommandBase(bool p_sync) :
				sync(p_sync) {}
	};

	template <typename T, typename M, bool NeedsSync, typename... Args>
	struct Command : public CommandBase {
		using ArgsTuple = Tuple<std::decay_t<Args>...>;

		T *instance;
		M method;
		ArgsTuple args;

		template <typename... FwdArgs>
		_FORCE_INLINE_ Command(T *p_instance, M p_method, FwdArgs &&...p_args) :
				CommandBase(NeedsSync), instance(p_instance), method(p_method), args(std::forward<FwdArgs>(p_args)...) {}

		void call() override {
			call_impl(std::index_sequence_for<Args...>());
		}

	private:
		template <size_t... I>
		_FORCE_INLINE_ void call_impl(std::index_sequence<I...>) {
			(instance->*method)(TupleGet<I, ArgsTuple>::tuple_get(args)...);
		}
	};

	template <typename T, typename M, typename R, typename... Args>
	struct CommandRet : public CommandBase {
		using ArgsTuple = Tuple<std::decay_t<Args>...>;

		T *instance;
		M method;
		R *ret;
		ArgsTuple args;

		template <typename... FwdArgs>
		_FORCE_INLINE_ CommandRet(T *p_instance, M p_method, R *p_ret, FwdArgs &&...p_args) :
				CommandBase(true), instance(p_instance), method(p_method), ret(p_ret), args(std::forward<FwdArgs>(p_args)...) {}

		void call() override {
			*ret = call_impl(std::index_sequence_for<Args...>());
		}

	private:
		template <size_t... I>
		_FORCE_INLINE_ decltype(auto) call_impl(std::index_sequence<I...>) {
			return (instance->*method)(TupleGet<I, ArgsTuple>::tuple_get(args)...);
		}
	};

	// Wakes the pump task when it is yielding; see _notify_pump_task().
	using NotifyYieldOverFunc = void (*)(int64_t p_task_id);
	static NotifyYieldOverFunc notify_yield_over_func;

private:
	BinaryMutex mutex;
	LocalVector<uint8_t> command_mem;
	ConditionVariable sync_cond_var;
	uint32_t sync_head = 0;
	uint32_t sync_tail = 0;
	uint32_t sync_awaiters = 0;
	int64_t pump_task_id = -1;
	uint64_t flush_read_ptr = 0;
	std::atomic<bool> pending{ false };

	// True while this thread is inside a flush (of any queue).
	static thread_local bool flushing;

	template <typename CommandType, typename... Args>
	_FORCE_INLINE_ void create_command(Args &&...p_args) {
		static_assert(sizeof(CommandType) <= MAX_COMMAND_SIZE, "Command is too large for the flush area.");
		static_assert(sizeof(CommandType) % 8 == 0, "Command size must keep records 8-byte aligned.");
		static_assert(alignof(CommandType) <= 8, "Command alignment above 8 bytes cannot be queued.");

		constexpr uint64_t alloc_size = sizeof(CommandType);
		const uint64_t size = command_mem.size();
		// The buffer's count is 32-bit; growing past it would corrupt the queue.
		CRASH_COND_MSG(size + sizeof(uint64_t) + alloc_size > uint64_t(UINT32_MAX), "Command queue buffer overflow; flush more often.");
		command_mem.resize(uint32_t(size + sizeof(uint64_t) + alloc_size));
		uint8_t *base = command_mem.ptr();
		uint64_t header = alloc_size;
		memcpy(base + size, &header, sizeof(uint64_t));
		::new (static_cast<void *>(base + size + sizeof(uint64_t))) CommandType(std::forward<Args>(p_args)...);
		pending.store(true);
	}

	template <typename CommandType, bool NeedsSync, typename... Args>
	_FORCE_INLINE_ void _push_internal(Args &&...p_args) {
		MutexLock<BinaryMutex> mlock(mutex);
		create_command<CommandType>(std::forward<Args>(p_args)...);

		if (pump_task_id != -1) {
			_notify_pump_task(pump_task_id);
		}

		if constexpr (NeedsSync) {
			sync_tail++;
			_wait_for_sync(mlock);
		}
	}

	void _notify_pump_task(int64_t p_task_id);
	void _prevent_sync_wraparound();
	void _wait_for_sync(MutexLock<BinaryMutex> &p_lock);
	void _flush();

	void _no_op() {}

public:
	template <typename T, typename M, typename... Args>
	void push(T *p_instance, M p_method, Args &&...p_args) {
		using CommandType = Command<T, M, false, Args...>;
		_push_internal<CommandType, false>(p_instance, p_method, std::forward<Args>(p_args)...);
	}

	template <typename T, typename M, typename... Args>
	void push_and_sync(T *p_instance, M p_method, Args &&...p_args) {
		using CommandType = Command<T, M, true, Args...>;
		_push_internal<CommandType, true>(p_instance, p_method, std::forward<Args>(p_args)...);
	}

	template <typename T, typename M, typename R, typename... Args>
	void push_and_ret(T *p_instance, M p_method, R *r_ret, Args &&...p_args) {
		using CommandType = CommandRet<T, M, R, Args...>;
		_push_internal<CommandType, true>(p_instance, p_method, r_ret, std::forward<Args>(p_args)...);
	}

	_FORCE_INLINE_ void flush_if_pending() {
		if (unlikely(pending.load())) {
			_flush();
		}
	}

	void flush_all() {
		_flush();
	}

	void sync() {
		push_and_sync(this, &CommandQueueMT::_no_op);
	}

	void set_pump_task_id(int64_t p_task_id);

	// Inspection, mainly for tests and diagnostics.
	bool is_pending() const { return pending.load(); }
	uint32_t get_buffer_size() const;
	uint32_t get_sync_head() const;
	uint32_t get_sync_tail() const;

	CommandQueueMT();
	~CommandQueueMT();
};
