// Deferred calls through the message queue, and group tasks of the worker
// thread pool against a hand-written std::thread split of the same work.

#include "core/object/callable_method_pointer.h"
#include "core/object/message_queue.h"
#include "core/object/object.h"
#include "core/object/worker_thread_pool.h"
#include "core/string/string_name.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

void ensure_names() {
	if (!StringName::is_configured()) {
		StringName::setup();
	}
}

class BenchTarget : public Object {
public:
	int64_t sum = 0;
	void add(int p_value) { sum += p_value; }
};

constexpr int DEFERRED_CALLS = 1000000;
constexpr int GROUP_ITEMS = 1000000;

void BM_MessageQueuePushFlush(benchmark::State &state) {
	ensure_names();
	BenchTarget *target = memnew(BenchTarget);
	Callable callable = callable_mp(target, &BenchTarget::add);
	// 48 bytes per call: 1M calls need about 11720 pages.
	CallQueue queue(nullptr, 16384);
	for (auto _ : state) {
		for (int i = 0; i < DEFERRED_CALLS; i++) {
			queue.push_callable(callable, i);
		}
		queue.flush();
	}
	benchmark::DoNotOptimize(target->sum);
	state.SetItemsProcessed(state.iterations() * DEFERRED_CALLS);
	memdelete(target);
}
BENCHMARK(BM_MessageQueuePushFlush)->Unit(benchmark::kMillisecond);

// Per-item work: a short dependent chain, so the split is compute-bound.
inline float item_work(uint32_t p_index) {
	float x = (float)p_index * 0.001f;
	for (int k = 0; k < 32; k++) {
		x = x * 0.999f + std::sqrt(x + 1.0f);
	}
	return x;
}

struct GroupData {
	std::vector<float> out;
};

void group_item(void *p_userdata, uint32_t p_index) {
	GroupData *data = (GroupData *)p_userdata;
	data->out[p_index] = item_work(p_index);
}

int bench_thread_count() {
	int n = (int)std::thread::hardware_concurrency();
	return n > 0 ? n : 4;
}

void BM_WorkerPoolGroupTask(benchmark::State &state) {
	ensure_names();
	WorkerThreadPool pool(false);
	pool.init(bench_thread_count(), 0.3);
	GroupData data;
	data.out.resize(GROUP_ITEMS);
	for (auto _ : state) {
		WorkerThreadPool::GroupID id = pool.add_native_group_task(group_item, &data, GROUP_ITEMS, -1, true);
		pool.wait_for_group_task_completion(id);
	}
	benchmark::DoNotOptimize(data.out.data());
	state.SetItemsProcessed(state.iterations() * GROUP_ITEMS);
	pool.finish();
}
BENCHMARK(BM_WorkerPoolGroupTask)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StdThreadSplit(benchmark::State &state) {
	const int threads = bench_thread_count();
	GroupData data;
	data.out.resize(GROUP_ITEMS);
	for (auto _ : state) {
		std::vector<std::thread> workers;
		const uint32_t chunk = (GROUP_ITEMS + threads - 1) / threads;
		for (int t = 0; t < threads; t++) {
			workers.emplace_back([&data, t, chunk]() {
				const uint32_t begin = t * chunk;
				const uint32_t end = std::min<uint32_t>(GROUP_ITEMS, begin + chunk);
				for (uint32_t i = begin; i < end; i++) {
					data.out[i] = item_work(i);
				}
			});
		}
		for (std::thread &w : workers) {
			w.join();
		}
	}
	benchmark::DoNotOptimize(data.out.data());
	state.SetItemsProcessed(state.iterations() * GROUP_ITEMS);
}
BENCHMARK(BM_StdThreadSplit)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
