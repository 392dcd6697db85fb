#include "tests/scene/main/scene_test_common.h"

#include "core/os/thread.h"

#include <thread>

namespace {

using NodeTree = SceneTreeFixture;

TEST_F(NodeTree, EnterReadyExitOrder) {
	LogNode *a = make("A");
	LogNode *b = make("B");
	LogNode *c = make("C");
	a->add_child(b);
	b->add_child(c);
	log.clear();

	tree->get_root()->add_child(a);
	const std::vector<std::string> entered = { "A:parented", "A:enter", "B:enter", "C:enter", "C:ready", "B:ready", "A:ready" };
	EXPECT_EQ(log, entered);
	EXPECT_TRUE(c->is_inside_tree());
	EXPECT_TRUE(a->is_ready());
	EXPECT_EQ(tree->get_node_count(), 4); // root included

	log.clear();
	tree->get_root()->remove_child(a);
	const std::vector<std::string> exited = { "C:exit", "B:exit", "A:exit", "A:unparented" };
	EXPECT_EQ(log, exited);
	EXPECT_FALSE(c->is_inside_tree());
	EXPECT_EQ(tree->get_node_count(), 1);

	// Ready comes only once unless asked for again.
	log.clear();
	tree->get_root()->add_child(a);
	EXPECT_EQ(std::count(log.begin(), log.end(), "A:ready"), 0);
	tree->get_root()->remove_child(a);
	a->request_ready();
	log.clear();
	tree->get_root()->add_child(a);
	EXPECT_EQ(std::count(log.begin(), log.end(), "A:ready"), 1);
	memdelete(a);
}

TEST_F(NodeTree, ChildZonesAndIndices) {
	Node *p = memnew(Node);
	Node *n1 = memnew(Node);
	Node *n2 = memnew(Node);
	Node *front = memnew(Node);
	Node *back = memnew(Node);
	n1->set_name("N1");
	n2->set_name("N2");
	front->set_name("Front");
	back->set_name("Back");
	p->add_child(n1);
	p->add_child(back, false, Node::INTERNAL_MODE_BACK);
	p->add_child(n2);
	p->add_child(front, false, Node::INTERNAL_MODE_FRONT);

	EXPECT_EQ(p->get_child_count(), 2);
	EXPECT_EQ(p->get_child_count(true), 4);
	EXPECT_EQ(p->get_child(0, true), front);
	EXPECT_EQ(p->get_child(0), n1);
	EXPECT_EQ(p->get_child(-1), n2);
	EXPECT_EQ(p->get_child(-1, true), back);
	EXPECT_EQ(n2->get_index(true), 2);
	EXPECT_EQ(back->get_index(true), 3);
	{
		QuietErrors quiet;
		ErrorCapture errors;
		EXPECT_EQ(front->get_index(), -1);
		EXPECT_TRUE(errors.has_report("Node is internal. Can't get index with 'include_internal' being false."));
		p->move_child(front, 1);
		EXPECT_TRUE(errors.has_report("Invalid new child index: 1. Child is internal."));
		p->move_child(n1, 3);
		EXPECT_TRUE(errors.has_report("Invalid new child index: 3."));
	}

	// Moving to the count means the last normal place.
	p->move_child(n1, p->get_child_count());
	EXPECT_EQ(p->get_child(0), n2);
	EXPECT_EQ(p->get_child(1), n1);

	// After a removal the other positions are right on the next read.
	p->remove_child(n2);
	EXPECT_EQ(p->get_child(0), n1);
	EXPECT_EQ(n1->get_index(), 0);
	EXPECT_EQ(back->get_index(true), 2);
	memdelete(n2);
	memdelete(p);
}

TEST_F(NodeTree, ChildNamesAreMadeUnique) {
	Node *p = memnew(Node);
	Node *a = memnew(Node);
	Node *b = memnew(Node);
	Node *c = memnew(Node);
	a->set_name("Label");
	b->set_name("Label");
	c->set_name("Label");
	p->add_child(a);
	p->add_child(b);
	p->add_child(c, true);
	EXPECT_EQ(String(a->get_name()), "Label");
	EXPECT_TRUE(String(b->get_name()).begins_with("@Node@"));
	EXPECT_EQ(String(c->get_name()), "Label2");

	// Renaming onto a sibling gives a serial name; invalid characters go.
	c->set_name("Label");
	EXPECT_EQ(String(c->get_name()), "Label2");
	a->set_name("a/b");
	EXPECT_EQ(String(a->get_name()), "a_b");
	EXPECT_EQ(p->get_node_or_null(NodePath("a_b")), a);
	{
		QuietErrors quiet;
		a->set_name("");
	}
	EXPECT_EQ(String(a->get_name()), "a_b");
	memdelete(p);
}

TEST_F(NodeTree, SerialNamesWithSeparators) {
	struct Case {
		int separator;
		const char *existing;
		const char *expected;
	};
	const Case cases[] = {
		{ 0, "Node", "Node2" },
		{ 0, "Node2", "Node3" },
		{ 0, "Node2D", "Node2D2" },
		{ 1, "Node", "Node 2" },
		{ 2, "Node", "Node_2" },
		{ 3, "Node", "Node-2" },
		{ 2, "Node_07", "Node_08" },
		{ 0, "N9", "N10" },
		{ 0, "N0099", "N0100" },
	};
	for (const Case &c : cases) {
		ProjectSettings::get_singleton()->set_setting("editor/naming/node_name_num_separator", c.separator);
		Node *p = memnew(Node);
		Node *first = memnew(Node);
		first->set_name(c.existing);
		p->add_child(first);
		Node *second = memnew(Node);
		second->set_name(c.existing);
		p->add_child(second, true);
		EXPECT_EQ(str(second->get_name()), c.expected) << c.existing << " with separator " << c.separator;
		memdelete(p);
	}
	ProjectSettings::get_singleton()->set_setting("editor/naming/node_name_num_separator", 0);
}

TEST_F(NodeTree, PathsAndLookup) {
	Node *root = tree->get_root();
	LogNode *scene = make("Scene");
	LogNode *a = make("A");
	LogNode *b = make("B");
	LogNode *c = make("C");
	root->add_child(scene);
	scene->add_child(a);
	a->add_child(b);
	scene->add_child(c);
	b->set_owner(scene);
	c->set_owner(scene);

	EXPECT_EQ(String(b->get_path()), "/root/Scene/A/B");
	EXPECT_EQ(String(b->get_path_to(c)), "../../C");
	EXPECT_EQ(scene->get_node(NodePath("A/B")), b);
	EXPECT_EQ(b->get_node(NodePath("../../C")), c);
	EXPECT_EQ(c->get_node(NodePath("/root/Scene/A")), a);
	EXPECT_EQ(scene->get_node_or_null(NodePath("A/Missing")), nullptr);
	{
		QuietErrors quiet;
		ErrorCapture errors;
		EXPECT_EQ(scene->get_node(NodePath("Nope")), nullptr);
		EXPECT_TRUE(errors.has_report("Node not found: \"Nope\" (relative to \"/root/Scene\")."));
	}

	// Scene-unique names resolve through the owner.
	b->set_unique_name_in_owner(true);
	EXPECT_EQ(c->get_node(NodePath("%B")), b);
	EXPECT_EQ(String(c->get_path_to(b, true)), "%B");
	{
		QuietErrors quiet;
		ErrorCapture errors;
		Node *other = memnew(Node);
		other->set_name("B");
		c->add_child(other);
		other->set_owner(scene);
		other->set_unique_name_in_owner(true);
		EXPECT_FALSE(other->is_unique_name_in_owner());
		EXPECT_FALSE(errors.empty());
	}

	// Renames refresh the cached path.
	a->set_name("Renamed");
	EXPECT_EQ(String(b->get_path()), "/root/Scene/Renamed/B");

	// Search by pattern only sees owned nodes unless asked otherwise.
	// B sits below a node without owner, so only the search over every node
	// reaches it; the owned search finds the other B.
	EXPECT_EQ(scene->find_child("B*", true, false), b);
	EXPECT_NE(scene->find_child("B*"), b);
	EXPECT_EQ(scene->find_child("Renamed"), nullptr);
	EXPECT_EQ(scene->find_child("Renamed", true, false), a);
	EXPECT_EQ(b->find_parent("Sc*"), scene);
	EXPECT_TRUE(scene->is_ancestor_of(b));
	EXPECT_FALSE(b->is_ancestor_of(scene));
	EXPECT_TRUE(c->is_greater_than(b));
	EXPECT_FALSE(b->is_greater_than(c));
	EXPECT_TRUE(b->is_greater_than(a));
}

TEST_F(NodeTree, GroupsFollowTreeOrder) {
	Node *root = tree->get_root();
	LogNode *a = make("A");
	LogNode *b = make("B");
	LogNode *c = make("C");
	c->add_to_group("g");
	a->add_to_group("g");
	b->add_to_group("g");
	EXPECT_FALSE(tree->has_group("g"));
	root->add_child(a);
	root->add_child(b);
	root->add_child(c);
	ASSERT_TRUE(tree->has_group("g"));

	auto members = [&]() {
		List<Node *> nodes;
		tree->get_nodes_in_group("g", &nodes);
		std::vector<Node *> order;
		for (Node *n : nodes) {
			order.push_back(n);
		}
		return order;
	};
	EXPECT_EQ(members(), (std::vector<Node *>{ a, b, c }));
	root->move_child(b, 0);
	EXPECT_EQ(members(), (std::vector<Node *>{ b, a, c }));

	{
		QuietErrors quiet;
		ErrorCapture errors;
		tree->remove_from_group("nope", a);
		EXPECT_TRUE(errors.has_error("Condition \"!E\" is true."));
	}
	a->remove_from_group("g");
	b->remove_from_group("g");
	c->remove_from_group("g");
	EXPECT_FALSE(tree->has_group("g"));
	EXPECT_EQ(tree->get_node_count_in_group("g"), 0);
	EXPECT_EQ(tree->get_first_node_in_group("g"), nullptr);
}

TEST_F(NodeTree, DuplicateCopiesNamesGroupsAndOwnership) {
	LogNode *scene = make("Scene");
	LogNode *child = make("Child");
	scene->add_child(child);
	child->set_owner(scene);
	child->add_to_group("persist", true);
	child->set_process_priority(5);
	child->set_meta("k", 3);

	Node *copy = scene->duplicate();
	ASSERT_NE(copy, nullptr);
	Node *copy_child = copy->get_node_or_null(NodePath("Child"));
	ASSERT_NE(copy_child, nullptr);
	EXPECT_NE(copy_child, child);
	EXPECT_TRUE(copy_child->is_in_group("persist"));
	EXPECT_EQ(copy_child->get_owner(), copy);
	EXPECT_EQ(copy_child->get_process_priority(), 5);
	EXPECT_EQ(int(copy_child->get_meta("k")), 3);

	Node *no_groups = scene->duplicate(Node::DUPLICATE_SIGNALS);
	EXPECT_FALSE(no_groups->get_node(NodePath("Child"))->is_in_group("persist"));
	memdelete(no_groups);
	memdelete(copy);
	memdelete(scene);
}

TEST_F(NodeTree, ReparentKeepsOwnerInsideTheScene) {
	Node *root = tree->get_root();
	LogNode *scene = make("Scene");
	LogNode *a = make("A");
	LogNode *b = make("B");
	LogNode *leaf = make("Leaf");
	root->add_child(scene);
	scene->add_child(a);
	scene->add_child(b);
	a->add_child(leaf);
	a->set_owner(scene);
	b->set_owner(scene);
	leaf->set_owner(scene);

	leaf->reparent(b);
	EXPECT_EQ(leaf->get_parent(), b);
	EXPECT_EQ(leaf->get_owner(), scene);
	EXPECT_TRUE(leaf->is_inside_tree());
	EXPECT_EQ(String(leaf->get_path()), "/root/Scene/B/Leaf");

	// Moved out of the scene: the owner no longer lies above it.
	leaf->reparent(root);
	EXPECT_EQ(leaf->get_owner(), nullptr);
}

TEST_F(NodeTree, QueueFreeDestroysAtEndOfFrame) {
	LogNode *a = make("A");
	tree->get_root()->add_child(a);
	const ObjectID id = a->get_instance_id();
	a->queue_free();
	EXPECT_NE(ObjectDB::get_instance(id), nullptr);
	tree->process(0.016);
	EXPECT_EQ(ObjectDB::get_instance(id), nullptr);
}

TEST_F(NodeTree, TreeStringListsDescendants) {
	Node *p = memnew(Node);
	p->set_name("P");
	Node *q = memnew(Node);
	q->set_name("Q");
	p->add_child(q);
	EXPECT_EQ(str(p->get_tree_string()), ".\nQ\n");
	memdelete(p);
}

// Misuse from the wrong thread is reported and changes nothing.
TEST_F(NodeTree, StructureChangesOffMainThreadAreRefused) {
	LogNode *a = make("A");
	tree->get_root()->add_child(a);
	Node *loose = memnew(Node);

	QuietErrors quiet;
	ErrorCapture errors;
	std::thread worker([&]() {
		Node *child = memnew(Node);
		a->add_child(child);
		memdelete(child);
		a->set_process(true);
		a->set_name("B");
		// A node outside every tree may be built on any thread.
		Node *inner = memnew(Node);
		loose->add_child(inner);
	});
	worker.join();
	EXPECT_EQ(a->get_child_count(), 0);
	EXPECT_FALSE(a->is_processing());
	EXPECT_EQ(String(a->get_name()), "A");
	EXPECT_EQ(loose->get_child_count(), 1);
	EXPECT_TRUE(errors.has_report("Adding children to a node inside the SceneTree is only allowed from the main thread. Use call_deferred(\"add_child\",node)."));
	EXPECT_TRUE(errors.has_report("/root/A: The caller thread can't call the function `set_process()` on this node. Use `call_deferred()` or `call_deferred_thread_group()` instead."));
	memdelete(loose);
}

TEST_F(NodeTree, ChangeSceneFromAnotherThreadIsRefused) {
	LogNode *first = make("First");
	tree->add_current_scene(first);
	LogNode *next = make("Next");

	QuietErrors quiet;
	ErrorCapture errors;
	Error err = OK;
	std::thread worker([&]() { err = tree->change_scene_to_node(next); });
	worker.join();
	EXPECT_EQ(err, ERR_INVALID_PARAMETER);
	EXPECT_TRUE(errors.has_report("Changing scene can only be done from the main thread."));
	EXPECT_EQ(tree->get_current_scene(), first);
	EXPECT_TRUE(first->is_inside_tree());

	EXPECT_EQ(tree->change_scene_to_node(next), OK);
	EXPECT_EQ(tree->get_current_scene(), nullptr);
	tree->process(0.016);
	EXPECT_EQ(tree->get_current_scene(), next);
	EXPECT_TRUE(next->is_inside_tree());
}

} // namespace

namespace {

// Adds a child while its parent notifies its own children.
class BusyNode : public Node {
	GDCLASS(BusyNode, Node);

protected:
	void _notification(int p_what) {
		if (p_what == NOTIFICATION_ENTER_TREE && get_parent() && get_parent()->get_parent()) {
			Node *extra = memnew(Node);
			get_parent()->add_child(extra);
			if (!extra->get_parent()) {
				memdelete(extra);
			}
		}
	}
};

TEST_F(SceneTreeFixture, SiblingsAndBusyParents) {
	ClassDB::register_class<BusyNode>();
	Node *p = memnew(Node);
	Node *a = memnew(Node);
	Node *b = memnew(Node);
	Node *s = memnew(Node);
	a->set_name("A");
	b->set_name("B");
	s->set_name("S");
	p->add_child(a);
	p->add_child(b);
	a->add_sibling(s);
	EXPECT_EQ(p->get_child(1), s);
	EXPECT_EQ(p->get_child(2), b);

	// A parent walking its children refuses new ones.
	Node *holder = memnew(Node);
	holder->add_child(memnew(BusyNode));
	QuietErrors quiet;
	ErrorCapture errors;
	tree->get_root()->add_child(p);
	p->add_child(holder);
	EXPECT_TRUE(errors.has_report("Parent node is busy setting up children, `add_child()` failed. Consider using `add_child.call_deferred(child)` instead."));
	EXPECT_EQ(holder->get_child_count(), 1);
}

} // namespace
