#include "tests/scene/3d/node_3d_test_common.h"

#include "core/config/engine.h"
#include "scene/main/scene_tree_fti.h"

#include <functional>

namespace {

// A tree with physics interpolation on, driven tick by tick and frame by
// frame the way the main iteration drives it.
class FTI : public Node3DFixture {
protected:
	Engine *own_engine = nullptr;

	void SetUp() override {
		if (!Engine::get_singleton()) {
			own_engine = memnew(Engine);
		}
		Node3DFixture::SetUp();
		tree->set_physics_interpolation_enabled(true);
	}
	void TearDown() override {
		tree->set_physics_interpolation_enabled(false);
		Engine::get_singleton()->set_physics_interpolation_fraction(0);
		Node3DFixture::TearDown();
		if (own_engine) {
			memdelete(own_engine);
		}
	}

	// One physics step; `p_moves` runs where physics callbacks would.
	template <typename F>
	void tick(SceneTree *p_tree, F p_moves) {
		p_tree->iteration_prepare();
		Engine::get_singleton()->increment_physics_frames();
		p_moves();
		p_tree->iteration_end();
	}
	void tick(SceneTree *p_tree) {
		tick(p_tree, [] {});
	}

	void frame(SceneTree *p_tree, double p_fraction) {
		Engine::get_singleton()->set_physics_interpolation_fraction(p_fraction);
		p_tree->process(0);
		Engine::get_singleton()->increment_frames_drawn();
	}
};

TEST_F(FTI, InterpolatesBetweenTheLastTwoTicks) {
	LogNode3D *a = make3d("A", tree->get_root());
	LogNode3D *b = make3d("B", a);
	b->set_position(Vector3(0, 1, 0));
	SceneTreeFTI &fti = tree->get_scene_tree_fti();
	tick(tree);

	tick(tree, [&] { a->set_position(Vector3(10, 0, 0)); });
	frame(tree, 0.5);
	EXPECT_TRUE(approx(a->get_global_transform_interpolated().origin, Vector3(5, 0, 0)));
	EXPECT_TRUE(approx(b->get_global_transform_interpolated().origin, Vector3(5, 1, 0)));
	frame(tree, 0.25);
	EXPECT_TRUE(approx(b->get_global_transform_interpolated().origin, Vector3(2.5, 1, 0)));

	// No move in this tick: drawn at the target, still listed.
	tick(tree);
	frame(tree, 0.5);
	EXPECT_TRUE(approx(a->get_global_transform_interpolated().origin, Vector3(10, 0, 0)));
	EXPECT_TRUE(approx(b->get_global_transform_interpolated().origin, Vector3(10, 1, 0)));

	// The tick after that takes the node to rest: off the frame list, drawn
	// once more from the forced list.
	tick(tree);
	EXPECT_EQ(fti.get_frame_xform_list_size(), 0u);
	EXPECT_EQ(fti.get_frame_force_list_size(), 1u);
	frame(tree, 0.5);
	EXPECT_EQ(fti.get_frame_force_list_size(), 0u);
	EXPECT_TRUE(approx(a->get_global_transform_interpolated().origin, Vector3(10, 0, 0)));

	// Interpolation off, or inside a physics step: the plain transform.
	Engine::get_singleton()->set_in_physics_frame(true);
	tick(tree, [&] { a->set_position(Vector3(20, 0, 0)); });
	frame(tree, 0.5);
	EXPECT_TRUE(approx(a->get_global_transform_interpolated().origin, Vector3(20, 0, 0)));
	Engine::get_singleton()->set_in_physics_frame(false);
	tree->set_physics_interpolation_enabled(false);
	EXPECT_TRUE(approx(a->get_global_transform_interpolated().origin, Vector3(20, 0, 0)));
}

TEST_F(FTI, MoveDuringTheFrameIsDrawnAtItsEnd) {
	LogNode3D *a = make3d("A", tree->get_root());
	tick(tree);
	tick(tree);
	SceneTreeFTI &fti = tree->get_scene_tree_fti();
	Engine::get_singleton()->set_physics_interpolation_fraction(0.5);
	fti.frame_update(tree->get_root(), true);
	a->set_position(Vector3(4, 0, 0)); // as from a process callback
	fti.frame_update(tree->get_root(), false);
	EXPECT_TRUE(approx(a->cached_interpolated().origin, Vector3(2, 0, 0)));
	EXPECT_EQ(fti.get_nodes_processed(), 1u);
}

TEST_F(FTI, NotInterpolatedNodesJumpAndResetsAreSentOnce) {
	LogNode3D *a = make3d("A", tree->get_root());
	LogNode3D *b = make3d("B", a);
	a->set_physics_interpolation_mode(Node::PHYSICS_INTERPOLATION_MODE_OFF);
	EXPECT_FALSE(b->is_physics_interpolated());
	tick(tree);
	tick(tree, [&] { a->set_position(Vector3(8, 0, 0)); });
	frame(tree, 0.5);
	EXPECT_TRUE(approx(b->get_global_transform_interpolated().origin, Vector3(8, 0, 0)));

	// Switching the parent on turns both on and resets both.
	a->resets = b->resets = 0;
	a->set_physics_interpolation_mode(Node::PHYSICS_INTERPOLATION_MODE_ON);
	EXPECT_TRUE(b->is_physics_interpolated());
	EXPECT_EQ(a->resets, 1);
	EXPECT_EQ(b->resets, 1);

	// Two requests before the next update: one reset.
	a->resets = 0;
	a->set_position(Vector3(1, 0, 0));
	tree->get_scene_tree_fti().node_3d_request_reset(a);
	tree->get_scene_tree_fti().node_3d_request_reset(a);
	tick(tree);
	EXPECT_EQ(a->resets, 1);
	EXPECT_FALSE(a->_is_physics_interpolation_reset_requested());

	// A node using the identity transform gets none, but its request clears.
	b->resets = 0;
	b->_set_use_identity_transform(true);
	tree->get_scene_tree_fti().node_3d_request_reset(b);
	tick(tree);
	EXPECT_EQ(b->resets, 0);
	EXPECT_FALSE(b->_is_physics_interpolation_reset_requested());
}

TEST_F(FTI, HiddenBranchesAreSkippedAndRebuiltOnRequest) {
	LogNode3D *a = make3d("A", tree->get_root());
	LogNode3D *hidden = make3d("H", a);
	LogNode3D *c = make3d("C", hidden);
	hidden->hide();
	tick(tree);
	tick(tree, [&] {
		a->set_position(Vector3(10, 0, 0));
		hidden->set_position(Vector3(0, 10, 0));
		c->set_position(Vector3(0, 0, 10));
	});
	frame(tree, 0.5);
	// The manager skipped the hidden branch; the rebuild interpolates the
	// stretch below the visible ancestor.
	EXPECT_TRUE(approx(a->cached_interpolated().origin, Vector3(5, 0, 0)));
	EXPECT_TRUE(approx(c->cached_interpolated(), Transform3D()));
	EXPECT_TRUE(approx(c->get_global_transform_interpolated().origin, Vector3(5, 5, 5)));
	EXPECT_TRUE(approx(c->get_global_transform().origin, Vector3(10, 10, 10)));
}

TEST_F(FTI, DeepNodesShareTheLastDepthList) {
	Node *parent = tree->get_root();
	LogNode3D *deepest = nullptr;
	for (int i = 0; i < 52; i++) {
		deepest = make3d("D", parent);
		parent = deepest;
	}
	ASSERT_GT(deepest->_get_scene_tree_depth(), 47);
	tick(tree);
	tick(tree, [&] { deepest->set_position(Vector3(0, 4, 0)); });
	frame(tree, 0.5);
	EXPECT_TRUE(approx(deepest->get_global_transform_interpolated().origin, Vector3(0, 2, 0)));
}

// The same scene driven the same way in a tree of the given traversal
// mode; the interpolated transforms of every node after every frame.
std::vector<Transform3D> run_scenario(const char *p_mode, int &r_interpolated_samples, const std::function<void(SceneTree *, double)> &p_frame, const std::function<void(SceneTree *, const std::function<void()> &)> &p_tick) {
	ProjectSettings::get_singleton()->set_setting("physics/3d/physics_interpolation/scene_traversal", p_mode);
	SceneTree *t = memnew(SceneTree);
	t->initialize();
	t->set_physics_interpolation_enabled(true);
	EXPECT_EQ(t->get_scene_tree_fti().get_traversal_mode(), String(p_mode) == "Legacy" ? SceneTreeFTI::TRAVERSAL_LEGACY : SceneTreeFTI::TRAVERSAL_DEFAULT);
	std::vector<Node3D *> nodes;
	for (int i = 0; i < 7; i++) {
		Node3D *n = memnew(Node3D);
		Node *parent = i == 0 ? (Node *)t->get_root() : (Node *)nodes[(i - 1) / 2];
		parent->add_child(n);
		n->set_position(Vector3(i, 0, 0));
		nodes.push_back(n);
	}
	nodes[5]->set_as_top_level(true);
	nodes[3]->set_disable_scale(true);
	std::vector<Transform3D> out;
	for (int step = 0; step < 6; step++) {
		p_tick(t, [&] {
			nodes[step % 7]->rotate_y(0.3);
			nodes[(step * 3) % 7]->translate(Vector3(0, 1, 0));
			nodes[1]->set_scale(Vector3(1, 1 + step, 1));
			if (step == 3) {
				nodes[2]->hide();
			}
			if (step == 4) {
				nodes[2]->show();
			}
		});
		for (double f : { 0.25, 0.75 }) {
			p_frame(t, f);
			for (Node3D *n : nodes) {
				out.push_back(n->get_global_transform_interpolated());
				r_interpolated_samples += out.back().is_equal_approx(n->get_global_transform()) ? 0 : 1;
			}
		}
	}
	t->finalize();
	memdelete(t);
	ProjectSettings::get_singleton()->set_setting("physics/3d/physics_interpolation/scene_traversal", "DEFAULT");
	return out;
}

TEST_F(FTI, DepthListsMatchTheWholeTreeWalk) {
	auto do_frame = [this](SceneTree *t, double f) { frame(t, f); };
	auto do_tick = [this](SceneTree *t, const std::function<void()> &moves) { tick(t, moves); };
	int optimized_between = 0;
	int reference_between = 0;
	const std::vector<Transform3D> optimized = run_scenario("DEFAULT", optimized_between, do_frame, do_tick);
	const std::vector<Transform3D> reference = run_scenario("Legacy", reference_between, do_frame, do_tick);
	// The scene really is drawn between ticks, not at them.
	EXPECT_GT(optimized_between, 10);
	EXPECT_EQ(optimized_between, reference_between);
	ASSERT_EQ(optimized.size(), reference.size());
	for (size_t i = 0; i < optimized.size(); i++) {
		EXPECT_TRUE(approx(optimized[i], reference[i])) << "sample " << i;
	}
}

TEST_F(FTI, DebugTraversalAlternatesByFrameParity) {
	ProjectSettings::get_singleton()->set_setting("physics/3d/physics_interpolation/scene_traversal", "Debug");
	SceneTree *t = memnew(SceneTree);
	ProjectSettings::get_singleton()->set_setting("physics/3d/physics_interpolation/scene_traversal", "DEFAULT");
	t->initialize();
	t->set_physics_interpolation_enabled(true);
	SceneTreeFTI &fti = t->get_scene_tree_fti();
	ASSERT_EQ(fti.get_traversal_mode(), SceneTreeFTI::TRAVERSAL_DEBUG);
	make3d("A", t->get_root());
	const bool odd = Engine::get_singleton()->get_frames_drawn() & 1;
	frame(t, 0.5);
	EXPECT_EQ(fti.is_using_depth_lists(), odd);
	frame(t, 0.5);
	EXPECT_EQ(fti.is_using_depth_lists(), !odd);
	// The whole-tree walk visits every node: root, A.
	if (!fti.is_using_depth_lists()) {
		EXPECT_EQ(fti.get_nodes_traversed(), 2u);
	}
	t->finalize();
	memdelete(t);
}

TEST_F(FTI, ClientSideInterpolationTimesOut) {
	LogNode3D *a = make3d("A", tree->get_root());
	Engine *engine = Engine::get_singleton();
	SceneTree::ClientPhysicsInterpolation &client = tree->get_client_physics_interpolation();
	a->set_position(Vector3(0, 0, 0));
	EXPECT_TRUE(approx(a->_get_global_transform_interpolated(0.5).origin, Vector3()));
	EXPECT_EQ(client.get_node_count(), 1);

	engine->increment_physics_frames();
	a->set_position(Vector3(2, 0, 0));
	tree->iteration_end();
	EXPECT_TRUE(approx(a->_get_global_transform_interpolated(0.5).origin, Vector3(1, 0, 0)));

	// A gap of several ticks: no interpolation across it.
	for (int i = 0; i < 3; i++) {
		engine->increment_physics_frames();
	}
	a->set_position(Vector3(6, 0, 0));
	EXPECT_TRUE(approx(a->_get_global_transform_interpolated(0.5).origin, Vector3(6, 0, 0)));

	// Not asked again for 256 ticks: dropped from the list.
	for (int i = 0; i < 255; i++) {
		engine->increment_physics_frames();
		tree->iteration_end();
	}
	EXPECT_EQ(client.get_node_count(), 1);
	engine->increment_physics_frames();
	tree->iteration_end();
	EXPECT_EQ(client.get_node_count(), 0);

	// Asking again puts it back; leaving the tree takes it off.
	a->_get_global_transform_interpolated(0.5);
	EXPECT_EQ(client.get_node_count(), 1);
	tree->get_root()->remove_child(a);
	EXPECT_EQ(client.get_node_count(), 0);
	memdelete(a);
}

TEST_F(FTI, EditorKeepsInterpolationOffButRemembersTheProject) {
	tree->set_physics_interpolation_enabled(false);
	Engine::get_singleton()->set_editor_hint(true);
	tree->set_physics_interpolation_enabled(true);
	EXPECT_FALSE(tree->is_physics_interpolation_enabled());
	EXPECT_TRUE(SceneTree::is_fti_enabled_in_project());
	EXPECT_FALSE(tree->get_scene_tree_fti().is_enabled());
	Engine::get_singleton()->set_editor_hint(false);
}

TEST_F(FTI, SwitchingTwiceResetsOnce) {
	LogNode3D *a = make3d("A", tree->get_root());
	tree->set_physics_interpolation_enabled(false);
	a->resets = 0;
	tree->set_physics_interpolation_enabled(true);
	EXPECT_EQ(a->resets, 1);
	tree->set_physics_interpolation_enabled(true);
	EXPECT_EQ(a->resets, 1);
}

TEST_F(FTI, PauseRestartsInterpolationFromTheCurrentTransform) {
	LogNode3D *a = make3d("A", tree->get_root());
	tick(tree);
	tick(tree, [&] { a->set_position(Vector3(6, 0, 0)); });
	EXPECT_TRUE(approx(a->_get_previous_local_transform().origin, Vector3()));
	tree->set_pause(true);
	EXPECT_TRUE(approx(a->_get_previous_local_transform().origin, Vector3(6, 0, 0)));
	tree->set_pause(false);
}

TEST_F(FTI, EnteringNodeStartsAtItsGlobalTransform) {
	LogNode3D *a = make3d("A", tree->get_root());
	a->set_position(Vector3(1, 0, 0));
	LogNode3D *b = make3d("B");
	b->set_position(Vector3(0, 3, 0));
	a->add_child(b);
	EXPECT_TRUE(approx(b->cached_interpolated().origin, Vector3(1, 3, 0)));
	EXPECT_TRUE(approx(b->_get_previous_local_transform().origin, Vector3(0, 3, 0)));
	EXPECT_TRUE(b->_is_physics_interpolation_reset_requested());
	b->resets = 0;
	tick(tree);
	EXPECT_EQ(b->resets, 1);
}

TEST_F(FTI, DeletedNodesLeaveEveryList) {
	LogNode3D *a = make3d("A", tree->get_root());
	LogNode3D *b = make3d("B", a);
	tick(tree, [&] {
		a->set_position(Vector3(1, 0, 0));
		b->set_position(Vector3(0, 1, 0));
	});
	tree->get_root()->remove_child(a);
	memdelete(a);
	// Ticks and frames after the deletion touch no freed node.
	tick(tree);
	frame(tree, 0.5);
	tick(tree);
	frame(tree, 0.5);
	EXPECT_EQ(tree->get_scene_tree_fti().get_frame_xform_list_size(), 0u);
}

} // namespace
