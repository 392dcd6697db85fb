#include "tests/scene/3d/node_3d_test_common.h"

#include "core/object/callable_method_pointer.h"
#include "core/object/worker_thread_pool.h"
#include "scene/3d/marker_3d.h"
#include "scene/resources/3d/world_3d.h"
#include "scene/resources/packed_scene.h"

#include <algorithm>

#include <atomic>
#include <thread>

namespace {

using Node3DTest = Node3DFixture;

const Transform3D kMove(Basis::from_euler(Vector3(0.3, -0.4, 0.2)), Vector3(1, 2, 3));

TEST_F(Node3DTest, GlobalTransformFollowsTheChainOfNode3DParents) {
	LogNode3D *a = make3d("A", tree->get_root());
	LogNode3D *b = make3d("B", a);
	Node *plain = memnew(Node);
	b->add_child(plain);
	LogNode3D *c = make3d("C", plain); // under a plain node: no Node3D parent
	LogNode3D *d = make3d("D", b);

	a->set_transform(kMove);
	b->set_position(Vector3(0, 5, 0));
	d->set_scale(Vector3(2, 2, 2));
	EXPECT_TRUE(approx(b->get_global_transform(), kMove * b->get_transform()));
	EXPECT_TRUE(approx(d->get_global_transform(), kMove * b->get_transform() * d->get_transform()));
	EXPECT_EQ(c->get_parent_node_3d(), nullptr);
	c->set_position(Vector3(7, 0, 0));
	EXPECT_TRUE(approx(c->get_global_transform(), c->get_transform()));

	// A later change of an ancestor reaches cached descendants.
	a->set_position(Vector3(-1, 0, 0));
	EXPECT_TRUE(approx(d->get_global_transform(), a->get_transform() * b->get_transform() * d->get_transform()));

	// Setting the global transform solves for the local one.
	const Transform3D wanted(Basis(), Vector3(4, 4, 4));
	d->set_global_transform(wanted);
	EXPECT_TRUE(approx(d->get_global_transform(), wanted));
	EXPECT_TRUE(approx(d->get_global_position(), Vector3(4, 4, 4)));
	EXPECT_TRUE(approx(d->to_local(d->to_global(Vector3(1, -2, 3))), Vector3(1, -2, 3)));
}

TEST_F(Node3DTest, TopLevelChildIgnoresItsParent) {
	LogNode3D *parent = make3d("P", tree->get_root());
	LogNode3D *child = make3d("C", parent);
	parent->set_transform(kMove);
	child->set_position(Vector3(1, 0, 0));
	const Transform3D before = child->get_global_transform();

	child->set_as_top_level(true);
	EXPECT_TRUE(approx(child->get_global_transform(), before));
	EXPECT_TRUE(approx(child->get_transform(), before));
	EXPECT_EQ(child->get_parent_node_3d(), nullptr);
	parent->set_position(Vector3(9, 9, 9));
	EXPECT_TRUE(approx(child->get_global_transform(), before));

	child->set_as_top_level(false);
	EXPECT_TRUE(approx(child->get_global_transform(), before));

	// Keeping the local transform makes the global one jump.
	const Transform3D local = child->get_transform();
	child->set_as_top_level_keep_local(true);
	EXPECT_TRUE(approx(child->get_transform(), local));
	EXPECT_TRUE(approx(child->get_global_transform(), local));
}

TEST_F(Node3DTest, DisabledScaleShowsAfterTheNextChange) {
	LogNode3D *n = make3d("N", tree->get_root());
	n->set_scale(Vector3(2, 3, 4));
	EXPECT_TRUE(approx(n->get_global_transform().basis.get_scale(), Vector3(2, 3, 4)));
	n->set_disable_scale(true);
	EXPECT_TRUE(approx(n->get_global_transform().basis.get_scale(), Vector3(2, 3, 4)));
	n->set_position(Vector3(1, 0, 0));
	EXPECT_TRUE(approx(n->get_global_transform().basis.get_scale(), Vector3(1, 1, 1)));
	EXPECT_TRUE(approx(n->get_scale(), Vector3(2, 3, 4)));
}

TEST_F(Node3DTest, RotationAndScaleCachesStayConsistent) {
	Node3D *n = memnew(Node3D);
	const Vector3 r(0.1, 0.7, -0.3);
	n->set_rotation(r);
	n->set_scale(Vector3(1, 2, 3));
	Basis expected;
	expected.set_euler_scale(r, Vector3(1, 2, 3), EulerOrder::YXZ);
	EXPECT_TRUE(n->get_transform().basis.is_equal_approx(expected));

	const Basis b = Basis::from_euler(Vector3(0.5, -0.2, 1.0), EulerOrder::YXZ);
	n->set_transform(Transform3D(b, Vector3(1, 1, 1)));
	EXPECT_TRUE(approx(n->get_rotation(), b.get_euler_normalized(EulerOrder::YXZ)));
	EXPECT_TRUE(approx(n->get_scale(), Vector3(1, 1, 1)));

	// Only the origin changes; the angles stay as set.
	n->set_rotation(r);
	n->set_position(Vector3(5, 6, 7));
	EXPECT_TRUE(approx(n->get_rotation(), r));
	EXPECT_TRUE(approx(n->get_position(), Vector3(5, 6, 7)));

	// A quaternion keeps the scale.
	n->set_scale(Vector3(2, 2, 2));
	const Quaternion q(Vector3(0, 1, 0), 0.5);
	n->set_quaternion(q);
	EXPECT_TRUE(n->get_quaternion().is_equal_approx(q));
	EXPECT_TRUE(approx(n->get_scale(), Vector3(2, 2, 2)));
	memdelete(n);
}

TEST_F(Node3DTest, RotationOrderChanges) {
	Node3D *n = memnew(Node3D);
	{
		ErrorCapture errors;
		n->set_rotation_order((EulerOrder)7);
		EXPECT_TRUE(errors.has_error("Index int32_t(p_order) = 7 is out of bounds (6 = 6)."));
		EXPECT_EQ(n->get_rotation_order(), EulerOrder::YXZ);
	}

	// After set_rotation the angles are converted: the rotation stays.
	const Vector3 r(0.4, 0.3, 0.2);
	n->set_rotation(r);
	const Basis before = Basis::from_euler(r, EulerOrder::YXZ);
	n->set_rotation_order(EulerOrder::XYZ);
	EXPECT_TRUE(n->get_basis().is_equal_approx(before));
	EXPECT_TRUE(approx(n->get_rotation(), before.get_euler_normalized(EulerOrder::XYZ)));

	// With both caches current the angles stay and the node turns.
	n->get_transform();
	const Vector3 angles = n->get_rotation();
	n->set_rotation_order(EulerOrder::ZYX);
	EXPECT_TRUE(approx(n->get_rotation(), angles));
	EXPECT_TRUE(n->get_basis().is_equal_approx(Basis::from_euler(angles, EulerOrder::ZYX)));
	memdelete(n);
}

TEST_F(Node3DTest, GlobalRotationIsAlwaysYXZ) {
	LogNode3D *n = make3d("N", tree->get_root());
	n->set_rotation_order(EulerOrder::XYZ);
	const Basis b = Basis::from_euler(Vector3(0.3, 0.5, 0.1), EulerOrder::XYZ);
	n->set_basis(b);
	EXPECT_TRUE(approx(n->get_global_rotation(), b.get_euler_normalized(EulerOrder::YXZ)));
	n->set_global_rotation(Vector3(0.1, 0.2, 0.3));
	EXPECT_TRUE(n->get_global_basis().is_equal_approx(Basis::from_euler(Vector3(0.1, 0.2, 0.3), EulerOrder::YXZ)));
}

TEST_F(Node3DTest, TransformNotificationsAreCoalescedPerFlush) {
	LogNode3D *parent = make3d("P", tree->get_root());
	LogNode3D *child = make3d("C", parent);
	LogNode3D *quiet = make3d("Q", parent);
	child->set_notify_transform(true);
	flush();
	child->transform_changed = 0;

	parent->set_position(Vector3(1, 0, 0));
	parent->set_position(Vector3(2, 0, 0));
	child->set_rotation(Vector3(0, 1, 0));
	EXPECT_EQ(child->transform_changed, 0);
	flush();
	EXPECT_EQ(child->transform_changed, 1);
	EXPECT_EQ(quiet->transform_changed, 0);
	EXPECT_EQ(parent->transform_changed, 0);

	// Nothing pending: forcing sends nothing; pending: sends at once.
	child->force_update_transform();
	EXPECT_EQ(child->transform_changed, 1);
	parent->set_position(Vector3(3, 0, 0));
	child->force_update_transform();
	EXPECT_EQ(child->transform_changed, 2);
	flush();
	EXPECT_EQ(child->transform_changed, 2);

	// Ignoring blocks the queueing, not the marking.
	child->set_ignore_transform_notification(true);
	parent->set_position(Vector3(4, 0, 0));
	flush();
	EXPECT_EQ(child->transform_changed, 2);
	EXPECT_TRUE(approx(child->get_global_position(), Vector3(4, 0, 0)));

	// Local notifications come at once, for local setters only.
	child->set_notify_local_transform(true);
	child->set_position(Vector3(0, 1, 0));
	EXPECT_EQ(child->local_transform_changed, 1);
	parent->set_position(Vector3(5, 0, 0));
	EXPECT_EQ(child->local_transform_changed, 1);

	// A pending notification is dropped when the node leaves.
	child->set_ignore_transform_notification(false);
	parent->set_position(Vector3(6, 0, 0));
	parent->remove_child(child);
	flush();
	EXPECT_EQ(child->transform_changed, 2);
	memdelete(child);
}

TEST_F(Node3DTest, LeavingChildKeepsSiblingsReachable) {
	LogNode3D *parent = make3d("P", tree->get_root());
	LogNode3D *first = make3d("A", parent);
	LogNode3D *second = make3d("B", parent);
	LogNode3D *third = make3d("C", parent);
	third->set_notify_transform(true);
	second->set_notify_transform(true);
	flush();
	third->transform_changed = second->transform_changed = 0;

	parent->remove_child(first);
	memdelete(first);
	parent->set_position(Vector3(1, 2, 3));
	flush();
	EXPECT_EQ(third->transform_changed, 1);
	EXPECT_EQ(second->transform_changed, 1);
	EXPECT_TRUE(approx(third->get_global_position(), Vector3(1, 2, 3)));

	// The moved entry is removed correctly in turn.
	parent->remove_child(third);
	parent->set_position(Vector3(0, 0, 0));
	flush();
	EXPECT_EQ(second->transform_changed, 2);
	EXPECT_EQ(third->transform_changed, 1);
	memdelete(third);
}

TEST_F(Node3DTest, OtherThreadsMayNotChangeANodeInTheTree) {
	LogNode3D *n = make3d("N", tree->get_root());
	ErrorCapture errors;
	std::thread worker([n] {
		n->set_position(Vector3(1, 1, 1));
		n->set_visible(false);
	});
	worker.join();
	EXPECT_TRUE(errors.has_error("Condition \"!is_accessible_from_caller_thread()\" is true."));
	EXPECT_TRUE(errors.has_error("Condition \"is_inside_tree() && !is_current_thread_safe_for_nodes()\" is true."));
	EXPECT_EQ(n->get_position(), Vector3());
	EXPECT_TRUE(n->is_visible());
}

// Moves itself by one unit along X on every process step.
class SteppingNode3D : public Node3D {
	GDCLASS(SteppingNode3D, Node3D);

public:
	std::atomic<bool> on_main = false;

protected:
	void _notification(int p_what) {
		if (p_what == NOTIFICATION_PROCESS) {
			on_main = Thread::is_main_thread();
			set_position(get_position() + Vector3(1, 0, 0));
		}
	}
};

TEST_F(Node3DTest, MovesOnAGroupThreadReachNodesOfOtherGroups) {
	ClassDB::register_class<SteppingNode3D>();
	const bool own_pool = WorkerThreadPool::get_singleton()->get_thread_count() == 0;
	if (own_pool) {
		WorkerThreadPool::get_singleton()->init(4);
	}
	SteppingNode3D *mover = memnew(SteppingNode3D);
	mover->set_process_thread_group(Node::PROCESS_THREAD_GROUP_SUB_THREAD);
	tree->get_root()->add_child(mover);
	LogNode3D *own = make3d("Own", mover);
	LogNode3D *main_child = make3d("Main", mover);
	main_child->set_process_thread_group(Node::PROCESS_THREAD_GROUP_MAIN_THREAD);
	own->set_notify_transform(true);
	main_child->set_notify_transform(true);
	flush();
	own->transform_changed = main_child->transform_changed = 0;
	mover->set_process(true);

	for (int i = 0; i < 3; i++) {
		tree->process(0.01);
	}
	EXPECT_FALSE(mover->on_main.load());
	EXPECT_EQ(own->transform_changed, 3);
	EXPECT_EQ(main_child->transform_changed, 3);
	EXPECT_TRUE(approx(main_child->get_global_position(), Vector3(3, 0, 0)));
	if (own_pool) {
		WorkerThreadPool::get_singleton()->finish();
	}
}

TEST_F(Node3DTest, OutsideTheTreeGlobalsReportAndUseIdentity) {
	Node3D *n = memnew(Node3D);
	n->set_position(Vector3(1, 2, 3));
	ErrorCapture errors;
	EXPECT_EQ(n->get_global_transform(), Transform3D());
	EXPECT_TRUE(errors.has_error("Condition \"!is_inside_tree()\" is true. Returning: Transform3D()"));
	errors.clear();
	n->look_at(Vector3(0, 0, 1));
	EXPECT_TRUE(errors.has_report("Node not inside tree. Use look_at_from_position() instead."));
	errors.clear();
	EXPECT_TRUE(n->get_world_3d().is_null());
	EXPECT_FALSE(errors.empty());

	// Entering a world with no viewport above: reported, no viewport kept.
	errors.clear();
	n->notification(Node3D::NOTIFICATION_ENTER_WORLD);
	EXPECT_TRUE(errors.has_error("Parameter \"data.viewport\" is null."));
	EXPECT_TRUE(n->is_inside_world());
	errors.clear();
	EXPECT_TRUE(n->get_world_3d().is_null());
	EXPECT_TRUE(errors.has_error("Parameter \"data.viewport\" is null."));
	memdelete(n);
}

TEST_F(Node3DTest, HelpersRotateTranslateAndAim) {
	LogNode3D *n = make3d("N", tree->get_root());
	n->rotate_x(Math_PI / 2);
	LogNode3D *m = make3d("M", tree->get_root());
	m->rotate_x(Math_PI / 2);

	n->rotate_y(Math_PI / 2);
	m->rotate_object_local(Vector3(0, 1, 0), Math_PI / 2);
	Basis parent_axis = Basis(Vector3(1, 0, 0), Math_PI / 2);
	parent_axis.rotate(Vector3(0, 1, 0), Math_PI / 2);
	Basis own_axis = Basis(Vector3(1, 0, 0), Math_PI / 2);
	own_axis.rotate_local(Vector3(0, 1, 0), Math_PI / 2);
	EXPECT_TRUE(n->get_basis().is_equal_approx(parent_axis));
	EXPECT_TRUE(m->get_basis().is_equal_approx(own_axis));
	EXPECT_FALSE(parent_axis.is_equal_approx(own_axis));

	// Translation follows the node's scaled axes, both ways alike.
	LogNode3D *s = make3d("S", tree->get_root());
	s->set_scale(Vector3(2, 1, 1));
	s->translate(Vector3(1, 0, 0));
	EXPECT_TRUE(approx(s->get_position(), Vector3(2, 0, 0)));
	s->translate_object_local(Vector3(1, 0, 0));
	EXPECT_TRUE(approx(s->get_position(), Vector3(4, 0, 0)));
	s->global_translate(Vector3(0, 1, 0));
	EXPECT_TRUE(approx(s->get_position(), Vector3(4, 1, 0)));

	// look_at keeps the local scale and faces -Z to the target.
	s->look_at(Vector3(4, 1, -10));
	EXPECT_TRUE(approx(s->get_scale(), Vector3(2, 1, 1)));
	EXPECT_TRUE(approx(-s->get_global_basis().get_column(2).normalized(), Vector3(0, 0, -1)));

	const Transform3D before = s->get_transform();
	ErrorCapture errors;
	s->look_at_from_position(Vector3(1, 1, 1), Vector3(1, 1, 1));
	EXPECT_TRUE(errors.has_report("Node origin and target are in the same position, look_at() failed."));
	s->look_at(Vector3(0, 0, 0), Vector3());
	EXPECT_TRUE(errors.has_report("The up vector can't be zero, look_at() failed."));
	EXPECT_TRUE(approx(s->get_transform(), before));
}

TEST_F(Node3DTest, RelativeTransformAndReparent) {
	LogNode3D *a = make3d("A", tree->get_root());
	LogNode3D *b = make3d("B", a);
	LogNode3D *c = make3d("C", b);
	LogNode3D *other = make3d("O", tree->get_root());
	a->set_position(Vector3(1, 0, 0));
	b->set_transform(kMove);
	c->set_position(Vector3(0, 0, 2));
	other->set_rotation(Vector3(0, 1, 0));

	EXPECT_EQ(c->get_relative_transform(c), Transform3D());
	EXPECT_TRUE(approx(c->get_relative_transform(b), c->get_transform()));
	EXPECT_TRUE(approx(c->get_relative_transform(a), b->get_transform() * c->get_transform()));
	{
		ErrorCapture errors;
		EXPECT_EQ(a->get_relative_transform(other), Transform3D());
		EXPECT_TRUE(errors.has_error("Parameter \"data.parent\" is null."));
	}

	const Transform3D global = c->get_global_transform();
	c->reparent(other, true);
	EXPECT_TRUE(approx(c->get_global_transform(), global));
	const Transform3D local = c->get_transform();
	c->reparent(a, false);
	EXPECT_TRUE(approx(c->get_transform(), local));
	EXPECT_TRUE(approx(c->get_global_transform(), a->get_global_transform() * local));
}

TEST_F(Node3DTest, VisibilityPropagatesToVisibleDescendants) {
	LogNode3D *a = make3d("A", tree->get_root());
	LogNode3D *b = make3d("B", a);
	LogNode3D *c = make3d("C", b);
	LogNode3D *hidden = make3d("H", a);
	LogNode3D *under_hidden = make3d("U", hidden);
	hidden->hide();
	LogNode *listener = make("L");
	listener->log = nullptr;
	under_hidden->visibility_changed = 0;
	c->connect("visibility_changed", callable_mp((LogNode *)listener, &LogNode::ping).bind(1));
	log.clear();

	a->hide();
	std::vector<std::string> expected = { "A:visibility", "B:visibility", "C:visibility" };
	EXPECT_EQ(log, expected);
	EXPECT_EQ(listener->calls, 1);
	EXPECT_FALSE(c->is_visible_in_tree());
	EXPECT_TRUE(c->is_visible());
	EXPECT_EQ(under_hidden->visibility_changed, 0);

	log.clear();
	a->set_visible(false);
	EXPECT_TRUE(log.empty());

	// The walk follows the Node3D parent even through top-level nodes.
	c->set_as_top_level(true);
	EXPECT_FALSE(c->is_visible_in_tree());

	// Outside the tree only the flag changes.
	Node3D *loose = memnew(LogNode3D);
	loose->set_visible(false);
	EXPECT_FALSE(loose->is_visible());
	EXPECT_EQ(static_cast<LogNode3D *>(loose)->visibility_changed, 0);
	memdelete(loose);
	memdelete(listener);
}

TEST_F(Node3DTest, VisibilityParentErrors) {
	LogNode3D *a = make3d("A", tree->get_root());
	LogNode3D *b = make3d("B", tree->get_root());
	ErrorCapture errors;
	a->set_visibility_parent(NodePath("."));
	EXPECT_TRUE(errors.has_report("The visibility parent can't be the same node."));
	a->set_visibility_parent(NodePath("../B"));
	EXPECT_TRUE(errors.has_report("The visibility parent node must be a GeometryInstance3D, at path: ../B"));
	a->set_visibility_parent(NodePath("../Missing"));
	EXPECT_TRUE(errors.has_report("Can't find visibility parent node at path: ../Missing"));
	EXPECT_EQ(a->get_visibility_parent(), NodePath("../Missing"));
	EXPECT_FALSE(b->_get_visibility_parent_instance().is_valid());
}

TEST_F(Node3DTest, WorldEnterAndExit) {
	Window *root = tree->get_root();
	LogNode3D *n = make3d("N", root);
	EXPECT_TRUE(n->is_inside_world());
	ASSERT_TRUE(root->find_world_3d().is_valid());
	EXPECT_EQ(n->get_world_3d(), root->find_world_3d());

	// A new world: leave then enter, in that order.
	log.clear();
	Ref<World3D> other;
	other.instantiate();
	root->set_world_3d(other);
	EXPECT_EQ(log, (std::vector<std::string>{ "N:exit_world", "N:enter_world" }));
	EXPECT_EQ(n->get_world_3d(), other);
	log.clear();
	root->set_world_3d(other);
	EXPECT_TRUE(log.empty());

	// A nested viewport without a world of its own shows its parent's;
	// with a private world its nodes are not told about the outer change.
	Viewport *sub = memnew(Viewport);
	root->add_child(sub);
	LogNode3D *inner = make3d("I", sub);
	EXPECT_EQ(inner->get_world_3d(), other);
	sub->set_use_own_world_3d(true);
	ASSERT_TRUE(sub->is_using_own_world_3d());
	EXPECT_NE(inner->get_world_3d(), other);
	log.clear();
	Ref<World3D> third;
	third.instantiate();
	root->set_world_3d(third);
	EXPECT_EQ(log, (std::vector<std::string>{ "N:exit_world", "N:enter_world" }));

	// The private copy follows the viewport's assigned world.
	sub->set_world_3d(other);
	const Ref<World3D> copy = sub->find_world_3d();
	EXPECT_NE(copy, other);
	log.clear();
	other->emit_changed();
	EXPECT_EQ(log, (std::vector<std::string>{ "I:exit_world", "I:enter_world" }));
	EXPECT_NE(sub->find_world_3d(), copy);
	sub->set_use_own_world_3d(false);
	EXPECT_EQ(inner->get_world_3d(), other);

	log.clear();
	root->remove_child(n);
	EXPECT_EQ(log, (std::vector<std::string>{ "N:exit_world" }));
	EXPECT_FALSE(n->is_inside_world());
	memdelete(n);
}

TEST_F(Node3DTest, GizmoUpdatesAreCoalesced) {
	LogNode3D *n = make3d("N", tree->get_root());
	Ref<CountingGizmo> g;
	g.instantiate();
	n->add_gizmo(g);
	EXPECT_EQ(g->created, 1);
	EXPECT_EQ(g->redrawn, 1);
	EXPECT_EQ(g->transformed, 1);

	for (int i = 0; i < 10; i++) {
		n->update_gizmos();
	}
	MessageQueue::get_singleton()->flush();
	EXPECT_EQ(g->redrawn, 2);

	// A node with gizmos gets transform notifications, passed on.
	n->set_position(Vector3(1, 0, 0));
	flush();
	EXPECT_EQ(g->transformed, 2);

	// Hiding clears at once, showing redraws.
	n->hide();
	EXPECT_EQ(g->cleared, 1);
	n->show();
	EXPECT_EQ(g->redrawn, 3);

	// Disabling refuses new gizmos but keeps the present ones.
	n->set_disable_gizmos(true);
	Ref<CountingGizmo> refused;
	refused.instantiate();
	n->add_gizmo(refused);
	EXPECT_EQ(n->get_gizmos().size(), 1);
	n->set_disable_gizmos(false);
	EXPECT_EQ(g->freed, 1);
	EXPECT_TRUE(n->get_gizmos().is_empty());

	n->add_gizmo(g);
	n->remove_gizmo(g);
	n->remove_gizmo(g);
	EXPECT_EQ(g->freed, 2);
	EXPECT_TRUE(n->get_gizmos().is_empty());

	// Outside the world nothing happens.
	Node3D *loose = memnew(Node3D);
	loose->add_gizmo(g);
	loose->update_gizmos();
	MessageQueue::get_singleton()->flush();
	EXPECT_EQ(g->created, 2);
	loose->clear_gizmos();
	memdelete(loose);
}

TEST_F(Node3DTest, MarkerExtentsCompareApproximately) {
	Marker3D *m = memnew(Marker3D);
	tree->get_root()->add_child(m);
	Ref<CountingGizmo> g;
	g.instantiate();
	m->add_gizmo(g);
	const int redrawn = g->redrawn;
	m->set_gizmo_extents(0.25000001);
	MessageQueue::get_singleton()->flush();
	EXPECT_FLOAT_EQ(m->get_gizmo_extents(), 0.25f);
	EXPECT_EQ(g->redrawn, redrawn);
	m->set_gizmo_extents(1);
	MessageQueue::get_singleton()->flush();
	EXPECT_FLOAT_EQ(m->get_gizmo_extents(), 1.0f);
	EXPECT_EQ(g->redrawn, redrawn + 1);
}

TEST_F(Node3DTest, PropertyListFollowsRotationEditMode) {
	Node3D *n = memnew(Node3D);
	struct Case {
		Node3D::RotationEditMode mode;
		std::vector<const char *> shown;
		std::vector<const char *> hidden;
	};
	const Case cases[] = {
		{ Node3D::ROTATION_EDIT_MODE_EULER, { "position", "rotation", "rotation_order", "scale" }, { "quaternion", "basis" } },
		{ Node3D::ROTATION_EDIT_MODE_QUATERNION, { "position", "quaternion", "scale" }, { "rotation", "rotation_order", "basis" } },
		{ Node3D::ROTATION_EDIT_MODE_BASIS, { "position", "basis" }, { "rotation", "rotation_order", "quaternion", "scale" } },
	};
	for (const Case &c : cases) {
		n->set_rotation_edit_mode(c.mode);
		List<PropertyInfo> props;
		n->get_property_list(&props);
		auto usage_of = [&props](const char *p_name) {
			for (const PropertyInfo &p : props) {
				if (p.name == p_name) {
					return (int)p.usage;
				}
			}
			return -1;
		};
		for (const char *name : c.shown) {
			EXPECT_TRUE(usage_of(name) & PROPERTY_USAGE_EDITOR) << name << " in mode " << c.mode;
		}
		for (const char *name : c.hidden) {
			EXPECT_EQ(usage_of(name), PROPERTY_USAGE_NONE) << name << " in mode " << c.mode;
		}
		EXPECT_EQ(usage_of("transform"), PROPERTY_USAGE_STORAGE);
	}
	memdelete(n);
}

TEST_F(Node3DTest, ScenesStoreOnlyTheWholeTransform) {
	Node3D *n = memnew(Node3D);
	n->set_position(Vector3(1, 2, 3));
	n->set_rotation(Vector3(0.1, 0.2, 0.3));
	n->set_scale(Vector3(2, 2, 2));
	n->set_rotation_order(EulerOrder::ZXY);
	n->set_as_top_level(true);
	n->set_visible(false);
	n->set_visibility_parent(NodePath("Somewhere"));
	Ref<PackedScene> packed;
	packed.instantiate();
	ASSERT_EQ(packed->pack(n), OK);
	const Ref<SceneState> state = packed->get_state();
	std::vector<std::string> stored;
	for (int i = 0; i < state->get_node_property_count(0); i++) {
		stored.push_back(str(state->get_node_property_name(0, i)));
	}
	std::sort(stored.begin(), stored.end());
	EXPECT_EQ(stored, (std::vector<std::string>{ "rotation_order", "top_level", "transform", "visibility_parent", "visible" }));

	// Loaded back, the placement is the same.
	Node3D *copy = Object::cast_to<Node3D>(packed->instantiate());
	ASSERT_NE(copy, nullptr);
	EXPECT_TRUE(approx(copy->get_transform(), n->get_transform()));
	EXPECT_EQ(copy->get_rotation_order(), EulerOrder::ZXY);
	memdelete(copy);
	memdelete(n);
}

TEST_F(Node3DTest, PropertyRevertWithoutSceneDefault) {
	Node3D *n = memnew(Node3D);
	n->set_transform(kMove);
	EXPECT_FALSE(n->property_can_revert("transform"));
	EXPECT_TRUE(n->property_can_revert("rotation"));
	EXPECT_EQ(Vector3(n->property_get_revert("rotation")), Vector3());
	EXPECT_EQ(Vector3(n->property_get_revert("scale")), Vector3(1, 1, 1));
	EXPECT_EQ(Quaternion(n->property_get_revert("quaternion")), Quaternion());
	EXPECT_EQ(Vector3(n->property_get_revert("position")), Vector3());
	memdelete(n);
}

TEST_F(Node3DTest, ScriptInterfaceDefaults) {
	Node3D *n = memnew(Node3D);
	tree->get_root()->add_child(n);
	n->set_position(Vector3(0, 0, 5));
	n->call("look_at", Vector3(0, 0, 0));
	EXPECT_TRUE(approx(-n->get_global_basis().get_column(2).normalized(), Vector3(0, 0, -1)));
	EXPECT_EQ(Array(n->call("get_gizmos")).size(), 0);
	n->set("rotation_order", 0);
	EXPECT_EQ(int(n->get("rotation_order")), 0);
	EXPECT_EQ(int(ClassDB::get_integer_constant("Node3D", "NOTIFICATION_TRANSFORM_CHANGED")), 2000);
}

} // namespace
