// A tree of 100,000 nodes: building it, entering the tree, one process frame
// with every node processing, a group call over 10,000 nodes and look-ups by
// path. Counters give the cost per node.

#include "core/config/project_settings.h"
#include "core/object/message_queue.h"
#include "core/os/thread.h"
#include "core/os/thread_safe.h"
#include "core/register_core_types.h"
#include "platform/linuxbsd/os_linuxbsd.h"
#include "scene/main/node.h"
#include "scene/main/scene_tree.h"
#include "scene/main/window.h"
#include "scene/register_scene_types.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int BRANCHES = 100;
constexpr int LEAVES_PER_BRANCH = 999;
constexpr int NODE_COUNT = 1 + BRANCHES + BRANCHES * LEAVES_PER_BRANCH; // 100,000 with the top
constexpr int GROUP_SIZE = 10000;

// A node with a cheap bound method for group calls.
class BenchNode : public Node {
	GDCLASS(BenchNode, Node);

public:
	int64_t hits = 0;
	void hit() { hits++; }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("hit"), &BenchNode::hit);
	}
};

SceneTree *setup_engine() {
	static SceneTree *tree = nullptr;
	if (tree) {
		return tree;
	}
	static OS_LinuxBSD os;
	os.initialize();
	register_core_types();
	memnew(ProjectSettings);
	if (!MessageQueue::get_main_singleton()) {
		memnew(MessageQueue);
	}
	register_scene_types();
	ClassDB::register_class<BenchNode>();
	Thread::make_main_thread();
	set_current_thread_safe_for_nodes(true);
	tree = memnew(SceneTree);
	tree->set_threading_disabled(true);
	tree->initialize();
	return tree;
}

// Builds the subtree outside the tree; every node processes, the first
// GROUP_SIZE leaves join a group.
Node *build_subtree(bool p_processing) {
	Node *top = memnew(BenchNode);
	top->set_name("Top");
	int grouped = 0;
	for (int b = 0; b < BRANCHES; b++) {
		Node *branch = memnew(BenchNode);
		branch->set_name("B" + itos(b));
		branch->set_process(p_processing);
		top->add_child(branch);
		for (int l = 0; l < LEAVES_PER_BRANCH; l++) {
			Node *leaf = memnew(BenchNode);
			leaf->set_name("L" + itos(l));
			leaf->set_process(p_processing);
			if (grouped < GROUP_SIZE) {
				leaf->add_to_group("bench");
				grouped++;
			}
			branch->add_child(leaf);
		}
	}
	top->set_process(p_processing);
	return top;
}

void BM_BuildSubtree(benchmark::State &state) {
	setup_engine();
	for (auto _ : state) {
		Node *top = build_subtree(true);
		state.PauseTiming();
		memdelete(top);
		state.ResumeTiming();
	}
	state.counters["ns_per_node"] = benchmark::Counter(NODE_COUNT, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EnterTree(benchmark::State &state) {
	SceneTree *tree = setup_engine();
	for (auto _ : state) {
		state.PauseTiming();
		Node *top = build_subtree(true);
		state.ResumeTiming();
		tree->get_root()->add_child(top);
		state.PauseTiming();
		tree->get_root()->remove_child(top);
		memdelete(top);
		state.ResumeTiming();
	}
	state.counters["ns_per_node"] = benchmark::Counter(NODE_COUNT, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One process frame in which every one of the 100,000 nodes processes.
void BM_ProcessFrame(benchmark::State &state) {
	SceneTree *tree = setup_engine();
	Node *top = build_subtree(true);
	tree->get_root()->add_child(top);
	tree->process(0.016); // settles the process lists
	for (auto _ : state) {
		tree->process(0.016);
	}
	state.counters["ns_per_node"] = benchmark::Counter(NODE_COUNT, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
	tree->get_root()->remove_child(top);
	memdelete(top);
}

// The peer of the frame: the same 100,000 nodes sent the process notification
// directly from a plain list, without the tree's checks and bookkeeping.
void BM_NotifyLoopBaseline(benchmark::State &state) {
	SceneTree *tree = setup_engine();
	Node *top = build_subtree(true);
	tree->get_root()->add_child(top);
	std::vector<Node *> nodes;
	nodes.push_back(top);
	for (int b = 0; b < top->get_child_count(); b++) {
		Node *branch = top->get_child(b);
		nodes.push_back(branch);
		for (int l = 0; l < branch->get_child_count(); l++) {
			nodes.push_back(branch->get_child(l));
		}
	}
	for (auto _ : state) {
		for (Node *n : nodes) {
			n->notification(Node::NOTIFICATION_PROCESS);
		}
	}
	state.counters["ns_per_node"] = benchmark::Counter(NODE_COUNT, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
	tree->get_root()->remove_child(top);
	memdelete(top);
}

void BM_GroupCall(benchmark::State &state) {
	SceneTree *tree = setup_engine();
	Node *top = build_subtree(false);
	tree->get_root()->add_child(top);
	for (auto _ : state) {
		tree->call_group("bench", "hit");
	}
	state.counters["ns_per_node"] = benchmark::Counter(GROUP_SIZE, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
	tree->get_root()->remove_child(top);
	memdelete(top);
}

void BM_GetNodeByPath(benchmark::State &state) {
	SceneTree *tree = setup_engine();
	Node *top = build_subtree(false);
	tree->get_root()->add_child(top);
	Vector<NodePath> paths;
	for (int i = 0; i < 1000; i++) {
		paths.push_back(NodePath("/root/Top/B" + itos(i % BRANCHES) + "/L" + itos((i * 37) % LEAVES_PER_BRANCH)));
	}
	int64_t found = 0;
	for (auto _ : state) {
		for (const NodePath &p : paths) {
			found += top->get_node_or_null(p) != nullptr;
		}
	}
	benchmark::DoNotOptimize(found);
	state.counters["ns_per_lookup"] = benchmark::Counter(paths.size(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
	tree->get_root()->remove_child(top);
	memdelete(top);
}

} // namespace

BENCHMARK(BM_BuildSubtree)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EnterTree)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProcessFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotifyLoopBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetNodeByPath)->Unit(benchmark::kMicrosecond);
