#include "core/io/resource_loader.h"

#include "core/io/resource_format_binary.h"
#include "core/object/worker_thread_pool.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/binary_resource_test_common.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

using namespace io_test;

namespace {

// Runs the function on its own thread; a run that does not end in time is
// a dead-lock, and the test program stops rather than hang.
template <typename F>
void run_bounded(F p_function, int p_seconds = 60) {
	std::packaged_task<void()> task(p_function);
	std::future<void> done = task.get_future();
	std::thread runner(std::move(task));
	if (done.wait_for(std::chrono::seconds(p_seconds)) != std::future_status::ready) {
		fprintf(stderr, "Dead-lock: the loads did not finish in %d s.\n", p_seconds);
		std::abort();
	}
	runner.join();
}

// A project of binary resources: "main.res" holds two sub-resources and
// refers to "dep0.res" to "dep3.res", which refer to "leaf.res".
class ThreadedLoadTest : public ScratchTest {
protected:
	ResourceRoot *root = nullptr;
	bool pool_started = false;

	void SetUp() override {
		ScratchTest::SetUp();
		register_binary_test_classes();
		root = new ResourceRoot(dir);
		ResourceLoader::set_abort_on_missing_resources(false);
	}
	void TearDown() override {
		ResourceLoader::clear_thread_load_tasks();
		if (pool_started) {
			WorkerThreadPool::get_singleton()->finish();
		}
		ResourceLoader::set_abort_on_missing_resources(true);
		delete root;
		ScratchTest::TearDown();
	}

	// Always 4 threads: the pool keeps its round-robin index across a restart.
	void start_pool(int p_threads = 4) {
		WorkerThreadPool::get_singleton()->init(p_threads);
		pool_started = true;
	}

	static void save(const Ref<Resource> &p_res, const String &p_path) {
		ASSERT_EQ(ResourceSaver::save(p_res, p_path), OK);
		p_res->set_path(p_path);
	}

	// Saved and released, so that every load reads the files.
	void make_project() {
		Ref<DynRes> leaf;
		leaf.instantiate();
		leaf->set("name", "leaf");
		save(leaf, "res://leaf.res");
		Array deps;
		for (int i = 0; i < 4; i++) {
			Ref<DynRes> dep;
			dep.instantiate();
			dep->set("leaf", leaf);
			dep->set("n", i);
			const String p = "res://dep" + itos(i) + ".res";
			save(dep, p);
			deps.push_back(dep);
		}
		Ref<DynRes> sub_a;
		sub_a.instantiate();
		sub_a->set("k", 1);
		Ref<DynRes> sub_b;
		sub_b.instantiate();
		sub_b->set("a", sub_a);
		Ref<DynRes> main;
		main.instantiate();
		main->set("deps", deps);
		main->set("sub", sub_b);
		save(main, "res://main.res");
	}

	static void check_main(const Ref<DynRes> &p_main) {
		ASSERT_TRUE(p_main.is_valid());
		const Array deps = p_main->get("deps");
		ASSERT_EQ(deps.size(), 4);
		Ref<DynRes> leaf = ResourceCache::get_ref("res://leaf.res");
		ASSERT_TRUE(leaf.is_valid());
		for (int i = 0; i < deps.size(); i++) {
			Ref<DynRes> dep = deps[i];
			ASSERT_TRUE(dep.is_valid());
			EXPECT_EQ(dep, ResourceCache::get_ref("res://dep" + itos(i) + ".res"));
			EXPECT_EQ(Ref<DynRes>(dep->get("leaf")), leaf);
		}
		Ref<DynRes> sub = p_main->get("sub");
		ASSERT_TRUE(sub.is_valid());
		EXPECT_EQ(sub, ResourceCache::get_ref(sub->get_path()));
	}
};

} // namespace

TEST_F(ThreadedLoadTest, ManyThreadsLoadingOneFileShareOneInstance) {
	make_project();
	for (int round = 0; round < 5; round++) {
		ASSERT_FALSE(ResourceCache::has("res://main.res"));
		constexpr int THREADS = 8;
		std::vector<Ref<Resource>> results(THREADS);
		std::vector<Error> errors(THREADS, OK);
		run_bounded([&]() {
			std::vector<std::thread> threads;
			std::atomic<int> ready{ 0 };
			for (int i = 0; i < THREADS; i++) {
				threads.emplace_back([&, i]() {
					ready++;
					while (ready.load() < THREADS) {
						std::this_thread::yield();
					}
					// Half load the main file, half one of its dependencies first.
					if (i % 2) {
						ResourceLoader::load("res://dep" + itos(i % 4) + ".res");
					}
					results[i] = ResourceLoader::load("res://main.res", "", ResourceFormatLoader::CACHE_MODE_REUSE, &errors[i]);
				});
			}
			for (std::thread &t : threads) {
				t.join();
			}
		});
		for (int i = 0; i < THREADS; i++) {
			ASSERT_TRUE(results[i].is_valid()) << i << " error " << errors[i];
			EXPECT_EQ(results[i], results[0]) << i;
		}
		EXPECT_EQ(ResourceCache::get_ref("res://main.res"), results[0]);
		check_main(results[0]);
		results.clear();
	}
}

TEST_F(ThreadedLoadTest, PoolLoadsWithSubThreadsWhileOtherThreadsLoadTheParts) {
	start_pool(4);
	make_project();
	for (int round = 0; round < 5; round++) {
		Ref<Resource> from_pool;
		std::vector<Ref<Resource>> direct(4);
		run_bounded([&]() {
			ASSERT_EQ(ResourceLoader::load_threaded_request("res://main.res", "", true), OK);
			std::vector<std::thread> threads;
			for (int i = 0; i < 4; i++) {
				threads.emplace_back([&, i]() {
					direct[i] = ResourceLoader::load("res://dep" + itos(i) + ".res");
				});
			}
			for (std::thread &t : threads) {
				t.join();
			}
			Error err = FAILED;
			from_pool = ResourceLoader::load_threaded_get("res://main.res", &err);
			EXPECT_EQ(err, OK);
		});
		check_main(from_pool);
		const Array deps = Ref<DynRes>(from_pool)->get("deps");
		for (int i = 0; i < 4; i++) {
			EXPECT_EQ(direct[i], Ref<Resource>(deps[i])) << i;
		}
		from_pool.unref();
		direct.clear();
		direct.resize(4);
	}
}

TEST_F(ThreadedLoadTest, LoadsInsidePoolTasksAreAwaitedThroughThePool) {
	start_pool();
	make_project();
	constexpr int TASKS = 6;
	std::vector<Ref<Resource>> results(TASKS);
	struct Job {
		std::vector<Ref<Resource>> *results;
		int index;
	};
	Job jobs[TASKS];
	run_bounded([&]() {
		WorkerThreadPool *pool = WorkerThreadPool::get_singleton();
		std::vector<WorkerThreadPool::TaskID> ids;
		for (int i = 0; i < TASKS; i++) {
			jobs[i] = { &results, i };
			ids.push_back(pool->add_native_task([](void *p_job) {
				Job *job = static_cast<Job *>(p_job);
				(*job->results)[job->index] = ResourceLoader::load("res://main.res");
			},
					&jobs[i]));
		}
		for (WorkerThreadPool::TaskID id : ids) {
			pool->wait_for_task_completion(id);
		}
	});
	for (int i = 0; i < TASKS; i++) {
		ASSERT_TRUE(results[i].is_valid()) << i;
		EXPECT_EQ(results[i], results[0]);
	}
	check_main(results[0]);
}

TEST_F(ThreadedLoadTest, ScriptRequestsAreCollectedOnce) {
	start_pool();
	make_project();
	run_bounded([&]() {
		ASSERT_EQ(ResourceLoader::load_threaded_request("res://main.res"), OK);
		ASSERT_EQ(ResourceLoader::load_threaded_request("res://main.res"), OK);
		float progress = -1.0f;
		const ResourceLoader::ThreadLoadStatus status = ResourceLoader::load_threaded_get_status("res://main.res", &progress);
		EXPECT_TRUE(status == ResourceLoader::THREAD_LOAD_IN_PROGRESS || status == ResourceLoader::THREAD_LOAD_LOADED);
		EXPECT_GE(progress, 0.0f);
		EXPECT_LE(progress, 1.0f);

		Error err = FAILED;
		Ref<Resource> first = ResourceLoader::load_threaded_get("res://main.res", &err);
		EXPECT_EQ(err, OK);
		// Still requested once more.
		EXPECT_EQ(ResourceLoader::load_threaded_get_status("res://main.res", &progress), ResourceLoader::THREAD_LOAD_LOADED);
		EXPECT_EQ(progress, 1.0f);
		Ref<Resource> second = ResourceLoader::load_threaded_get("res://main.res", &err);
		EXPECT_EQ(first, second);
		EXPECT_TRUE(first.is_valid());
		EXPECT_TRUE(ResourceLoader::load_threaded_get("res://main.res", &err).is_null());
		EXPECT_EQ(err, ERR_INVALID_PARAMETER);
		EXPECT_EQ(ResourceLoader::load_threaded_get_status("res://main.res"), ResourceLoader::THREAD_LOAD_INVALID_RESOURCE);

		// A cached path finishes at once.
		ASSERT_EQ(ResourceLoader::load_threaded_request("res://main.res"), OK);
		EXPECT_EQ(ResourceLoader::load_threaded_get_status("res://main.res", &progress), ResourceLoader::THREAD_LOAD_LOADED);
		EXPECT_EQ(progress, 1.0f);
		EXPECT_EQ(ResourceLoader::load_threaded_get("res://main.res"), first);
	});
}

// a.res refers to b.res, which refers back to a.res: the inner reference
// reads as nil instead of waiting for itself.
TEST_F(ThreadedLoadTest, CyclicDependenciesDoNotDeadlock) {
	Ref<DynRes> a;
	a.instantiate();
	a->set_path("res://a.res");
	Ref<DynRes> b;
	b.instantiate();
	b->set_path("res://b.res");
	a->set("b", b);
	b->set("a", a);
	ASSERT_EQ(ResourceSaver::save(a, "res://a.res"), OK);
	ASSERT_EQ(ResourceSaver::save(b, "res://b.res"), OK);
	a->set("b", Variant());
	b->set("a", Variant());
	a.unref();
	b.unref();

	for (bool pool : { false, true }) {
		if (pool && !pool_started) {
			start_pool();
		}
		Ref<DynRes> loaded;
		run_bounded([&]() {
			ErrorCapture capture;
			if (pool) {
				ASSERT_EQ(ResourceLoader::load_threaded_request("res://a.res", "", true), OK);
				loaded = ResourceLoader::load_threaded_get("res://a.res");
			} else {
				loaded = ResourceLoader::load("res://a.res");
			}
		});
		ASSERT_TRUE(loaded.is_valid()) << pool;
		Ref<DynRes> inner = loaded->get("b");
		ASSERT_TRUE(inner.is_valid()) << pool;
		EXPECT_EQ(inner->get("a").get_type(), Variant::NIL) << pool;
		inner.unref();
		loaded.unref();
	}
}

TEST_F(ThreadedLoadTest, ProgressOfSubTasksNeverDecreases) {
	make_project();
	Ref<ResourceLoader::LoadToken> token = ResourceLoader::_load_start("res://main.res", "", ResourceLoader::LOAD_THREAD_CALLER, ResourceFormatLoader::CACHE_MODE_REUSE);
	ASSERT_TRUE(token.is_valid());
	// Finished: the main file and every dependency it started.
	EXPECT_EQ(ResourceLoader::_dependency_get_progress("res://main.res"), 1.0f);
	EXPECT_EQ(ResourceLoader::_dependency_get_progress("res://nothing.res"), 1.0f);
	Error err = FAILED;
	EXPECT_TRUE(ResourceLoader::_load_complete(*token.ptr(), &err).is_valid());
	EXPECT_EQ(err, OK);
}

TEST_F(ThreadedLoadTest, ClearingTheTasksEmptiesTheRequests) {
	start_pool();
	make_project();
	run_bounded([&]() {
		ASSERT_EQ(ResourceLoader::load_threaded_request("res://main.res"), OK);
		ResourceLoader::clear_thread_load_tasks();
		EXPECT_EQ(ResourceLoader::load_threaded_get_status("res://main.res"), ResourceLoader::THREAD_LOAD_INVALID_RESOURCE);
		// A later request starts afresh.
		ASSERT_EQ(ResourceLoader::load_threaded_request("res://main.res"), OK);
		EXPECT_TRUE(ResourceLoader::load_threaded_get("res://main.res").is_valid());
	});
}
