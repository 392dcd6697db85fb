#include "scene/resources/packed_scene.h"

#include "core/io/resource_loader.h"
#include "tests/scene/resources/packed_test_common.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::string s(const Variant &p_v) {
	return str(String(p_v));
}

class SceneStateModel : public ::testing::Test {
protected:
	void SetUp() override { ensure_packed_test_env(); }
};

TEST_F(SceneStateModel, EmptyStateCannotInstantiate) {
	Ref<SceneState> st;
	st.instantiate();
	EXPECT_EQ(st->get_node_count(), 0);
	EXPECT_FALSE(st->can_instantiate());
	EXPECT_TRUE(st->get_base_scene_state().is_null());
	ErrorCapture ec;
	EXPECT_EQ(st->instantiate(SceneState::GEN_EDIT_STATE_DISABLED), nullptr);
	EXPECT_NE(ec.last().message.find("node count is 0"), std::string::npos);

	Ref<PackedScene> ps;
	ps.instantiate();
	EXPECT_FALSE(ps->can_instantiate());
	EXPECT_EQ(ps->instantiate(), nullptr);
}

TEST_F(SceneStateModel, NodePathsAndRefs) {
	Ref<SceneState> st;
	st.instantiate();
	EXPECT_EQ(st->add_node_path(NodePath("./Base/Inner"), Vector<int>{ 5, 6 }), 0x40000000);
	EXPECT_EQ(st->add_node_path(NodePath("./Other")), 0x40000001);

	int n_root = st->add_name("Root");
	int n_a = st->add_name("A");
	int n_x = st->add_name("X");
	int t_node = st->add_name("Node");
	st->add_node(-1, -1, t_node, n_root, -1, -1, 11);
	st->add_node(0, 0, t_node, n_a, -1, -1, 12);
	st->add_node(1, 0, t_node, n_a, -1, -1);
	st->add_node(0x40000000, 0x40000001, SceneState::TYPE_INSTANTIATED, n_x, -1, -1, 13);

	EXPECT_EQ(s(st->get_node_path(0)), ".");
	EXPECT_TRUE(st->get_node_path(0, true).is_empty());
	EXPECT_EQ(s(st->get_node_path(1)), "./A");
	EXPECT_EQ(s(st->get_node_path(1, true)), ".");
	EXPECT_EQ(s(st->get_node_path(2)), "./A/A");
	EXPECT_EQ(s(st->get_node_path(3)), "./Base/Inner/X");
	EXPECT_EQ(s(st->get_node_path(3, true)), "./Base/Inner");
	EXPECT_EQ(s(st->get_node_owner_path(3)), "./Other");
	EXPECT_EQ(st->get_node_type(3), StringName());
	EXPECT_EQ(st->get_node_parent_id_path(3), (Vector<int>{ 5, 6 }));
	EXPECT_EQ(st->get_node_id_path(3), (Vector<int>{ 5, 6, 13 }));
	EXPECT_TRUE(st->get_node_id_path(1).is_empty());
	EXPECT_EQ(st->get_node_unique_id(99), 0);

	ErrorCapture ec;
	EXPECT_EQ(st->get_node_index(50), -1);
	EXPECT_FALSE(ec.empty());
}

TEST_F(SceneStateModel, AddersRefuseBadIndices) {
	Ref<SceneState> st;
	st.instantiate();
	int n = st->add_name("n");
	st->add_value(1);
	st->add_node(-1, -1, n, n, -1, -1);
	ErrorCapture ec;
	st->add_node_property(0, 5, 0);
	st->add_node_property(0, 0, 5);
	st->add_node_group(3, 0);
	st->set_base_scene(4);
	st->add_connection(0, 0, 0, 0, 0, 0, Vector<int>{ 0, 9 });
	EXPECT_EQ(ec.count(), 5u);
	EXPECT_EQ(st->get_node_property_count(0), 0);
	EXPECT_EQ(st->get_connection_count(), 0);
}

TEST_F(SceneStateModel, RenameGroupSharesNameEntry) {
	Ref<SceneState> st;
	st.instantiate();
	int shared = st->add_name("g");
	st->add_node(-1, -1, st->add_name("Node"), shared, -1, -1);
	st->add_node_group(0, shared);
	EXPECT_TRUE(st->rename_group_references("g", "h"));
	EXPECT_EQ(st->get_node_name(0), StringName("h"));
	EXPECT_TRUE(st->get_all_groups().has("h"));
	EXPECT_TRUE(st->remove_group_references("h"));
	EXPECT_TRUE(st->get_node_groups(0).is_empty());
	EXPECT_FALSE(st->remove_group_references("h"));
}

TEST_F(SceneStateModel, FindNodeByPathNeedsCache) {
	Ref<SceneState> st;
	st.instantiate();
	ErrorCapture ec;
	EXPECT_EQ(st->find_node_by_path(NodePath(".")), -1);
	EXPECT_NE(ec.last().message.find("node cache"), std::string::npos);
}

// Bundle dictionary.

Ref<SceneState> two_node_state() {
	Ref<SceneState> st;
	st.instantiate();
	int t = st->add_name("Node");
	int root = st->add_name("Root");
	int child = st->add_name("Child");
	int p1 = st->add_name("p1");
	int p2 = st->add_name("p2");
	int g = st->add_name("grp");
	int v1 = st->add_value(7);
	int v2 = st->add_value("x");
	st->add_node(-1, -1, t, root, -1, -1, 3);
	st->add_node_property(0, p1, v1);
	st->add_node_property(0, p2, v2, true);
	st->add_node_group(0, g);
	st->add_node(0, 0, t, child, -1, 16382, 4);
	st->add_connection(0, 1, p1, p2, 2, 1, Vector<int>{ v1 });
	return st;
}

TEST_F(SceneStateModel, BundleLayout) {
	Dictionary d = two_node_state()->get_bundled_scene();
	EXPECT_EQ(int(d["node_count"]), 2);
	EXPECT_EQ(int(d["version"]), 3);
	EXPECT_FALSE(d.has("base_scene"));
	PackedInt32Array nodes = d["nodes"];
	// parent, owner, type, name|index, instance, 2 props, 1 group.
	std::vector<int> expect_root = { -1, -1, 0, 1, -1, 2, 3, 0, 4 | SceneState::FLAG_PROPERTY_HOLDS_NODES, 1, 1, 5 };
	ASSERT_GE(nodes.size(), 12);
	for (int i = 0; i < 12; i++) {
		EXPECT_EQ(nodes[i], expect_root[i]) << i;
	}
	EXPECT_EQ(uint32_t(nodes[15]) >> 18, 16383u); // index 16382 stored as 16383
	PackedInt32Array conns = d["conns"];
	EXPECT_EQ(conns, (PackedInt32Array{ 0, 1, 3, 4, 2, 1, 0, 1 }));
	Array keys = d.keys();
	EXPECT_EQ(s(keys[0]), "names");
	EXPECT_EQ(s(keys[keys.size() - 1]), "version");
}

TEST_F(SceneStateModel, BundleRoundTrip) {
	Ref<SceneState> a = two_node_state();
	Ref<SceneState> b;
	b.instantiate();
	b->set_bundled_scene(a->get_bundled_scene());
	EXPECT_EQ(b->get_bundled_scene(), a->get_bundled_scene());
	EXPECT_EQ(b->get_node_index(1), 16382);
	EXPECT_EQ(b->get_connection_unbinds(0), 1);

	// Through the resource property.
	Ref<PackedScene> pa;
	pa.instantiate();
	pa->get_state()->copy_from(a);
	Ref<PackedScene> pb;
	pb.instantiate();
	pb->set("_bundled", pa->get("_bundled"));
	EXPECT_EQ(pb->get_state()->get_bundled_scene(), a->get_bundled_scene());
}

TEST_F(SceneStateModel, BundleIndexLimit) {
	Ref<SceneState> a;
	a.instantiate();
	int n = a->add_name("N");
	a->add_node(-1, -1, n, n, -1, 16383);
	Ref<SceneState> b;
	b.instantiate();
	b->set_bundled_scene(a->get_bundled_scene());
	EXPECT_EQ(b->get_node_index(0), -1);
}

TEST_F(SceneStateModel, BundleVersions) {
	Dictionary d = two_node_state()->get_bundled_scene();
	// Version 1: connections without the unbinds word.
	Dictionary v1 = d.duplicate();
	v1.erase("version");
	v1["conns"] = PackedInt32Array{ 0, 1, 3, 4, 2, 1, 0 };
	Ref<SceneState> st;
	st.instantiate();
	st->set_bundled_scene(v1);
	ASSERT_EQ(st->get_connection_count(), 1);
	EXPECT_EQ(st->get_connection_unbinds(0), 0);
	EXPECT_EQ(st->get_connection_binds(0), (Array{ 7 }));

	Dictionary v4 = d.duplicate();
	v4["version"] = 4;
	Ref<SceneState> st4;
	st4.instantiate();
	ErrorCapture ec;
	st4->set_bundled_scene(v4);
	EXPECT_EQ(ec.last().message, "Save format version too new.");
	EXPECT_FALSE(st4->can_instantiate());

	Dictionary no_ids = d.duplicate();
	no_ids.erase("node_ids");
	no_ids["id_paths"] = Array{ PackedInt32Array{ 1, 2 } };
	Ref<SceneState> st5;
	st5.instantiate();
	st5->set_bundled_scene(no_ids);
	EXPECT_EQ(st5->get_node_count(), 2);
	EXPECT_TRUE(Array(st5->get_bundled_scene()["id_paths"]).is_empty());
}

// Counts inside the records that run past the array are refused and the
// state stays as it was.
TEST_F(SceneStateModel, BundleDamagedCountsRefused) {
	struct Case {
		const char *what;
		PackedInt32Array nodes;
		PackedInt32Array conns;
		int conn_count;
	};
	const Case cases[] = {
		{ "property count past end", PackedInt32Array{ -1, -1, 0, 0, -1, 1000000, 0, 0 }, PackedInt32Array(), 0 },
		{ "negative group count", PackedInt32Array{ -1, -1, 0, 0, -1, 0, -5 }, PackedInt32Array(), 0 },
		{ "record cut short", PackedInt32Array{ -1, -1, 0 }, PackedInt32Array(), 0 },
		{ "bind count past end", PackedInt32Array{ -1, -1, 0, 0, -1, 0, 0 }, PackedInt32Array{ 0, 0, 0, 0, 2, 99, 0, 0 }, 1 },
	};
	for (const Case &c : cases) {
		Dictionary d;
		d["names"] = PackedStringArray{ "Node" };
		d["variants"] = Array();
		d["node_count"] = 1;
		d["nodes"] = c.nodes;
		d["conn_count"] = c.conn_count;
		d["conns"] = c.conns;
		d["version"] = 3;
		Ref<SceneState> st;
		st.instantiate();
		ErrorCapture ec;
		st->set_bundled_scene(d);
		EXPECT_FALSE(ec.empty()) << c.what;
		EXPECT_EQ(st->get_node_count(), 0) << c.what;
	}
}

// Bundles whose records refer outside their tables are refused whole.
TEST_F(SceneStateModel, BundleOutOfRangeIndicesRefused) {
	struct Case {
		const char *what;
		std::vector<int> root;
		std::vector<int> child;
		PackedInt32Array conns;
		int base_scene;
	};
	// parent, owner, type, name, instance, props..., groups...
	const Case cases[] = {
		{ "name", { -1, -1, 0, 77, -1, 0, 0 }, {}, {}, -1 },
		{ "type", { -1, -1, 55, 1, -1, 0, 0 }, {}, {}, -1 },
		{ "instance", { -1, -1, 0, 1, 40, 0, 0 }, {}, {}, -1 },
		{ "property name", { -1, -1, 0, 1, -1, 1, 99, 0, 0 }, {}, {}, -1 },
		{ "property value", { -1, -1, 0, 1, -1, 1, 1, 99, 0 }, {}, {}, -1 },
		{ "group", { -1, -1, 0, 1, -1, 0, 1, 42 }, {}, {}, -1 },
		{ "parent", { -1, -1, 0, 1, -1, 0, 0 }, { 5, 0, 0, 1, -1, 0, 0 }, {}, -1 },
		{ "parent after the node", { -1, -1, 0, 1, -1, 0, 0 }, { 1, 0, 0, 1, -1, 0, 0 }, {}, -1 },
		{ "parent path", { -1, -1, 0, 1, -1, 0, 0 }, { 0x40000009, 0, 0, 1, -1, 0, 0 }, {}, -1 },
		{ "owner", { -1, -1, 0, 1, -1, 0, 0 }, { 0, 7, 0, 1, -1, 0, 0 }, {}, -1 },
		{ "connection end", { -1, -1, 0, 1, -1, 0, 0 }, {}, PackedInt32Array{ 0, 9, 0, 0, 2, 0, 0 }, -1 },
		{ "connection name", { -1, -1, 0, 1, -1, 0, 0 }, {}, PackedInt32Array{ 0, 0, 0, 8, 2, 0, 0 }, -1 },
		{ "bind", { -1, -1, 0, 1, -1, 0, 0 }, {}, PackedInt32Array{ 0, 0, 0, 0, 2, 1, 33, 0 }, -1 },
		{ "negative unbinds", { -1, -1, 0, 1, -1, 0, 0 }, {}, PackedInt32Array{ 0, 0, 0, 0, 2, 0, -3 }, -1 },
		{ "base scene", { -1, -1, 0x7FFFFFFF, 1, -1, 0, 0 }, {}, {}, 4 },
	};
	for (const Case &c : cases) {
		PackedInt32Array nodes;
		for (int v : c.root) {
			nodes.push_back(v);
		}
		for (int v : c.child) {
			nodes.push_back(v);
		}
		Dictionary d;
		d["names"] = PackedStringArray{ "Node", "N" };
		d["variants"] = Array{ 1 };
		d["node_count"] = c.child.empty() ? 1 : 2;
		d["nodes"] = nodes;
		d["conn_count"] = c.conns.is_empty() ? 0 : 1;
		d["conns"] = c.conns;
		d["version"] = 3;
		if (c.base_scene >= 0) {
			d["base_scene"] = c.base_scene;
		}
		Ref<SceneState> st;
		st.instantiate();
		ErrorCapture ec;
		st->set_bundled_scene(d);
		EXPECT_FALSE(ec.empty()) << c.what;
		EXPECT_FALSE(st->can_instantiate()) << c.what;
		EXPECT_EQ(st->get_connection_count(), 0) << c.what;
	}
}

// States built with bad indices fail to instantiate instead of reading
// outside their tables.
TEST_F(SceneStateModel, InstantiateRefusesOutOfRangeIndices) {
	struct Case {
		const char *what;
		int parent, owner, type, name, instance;
		bool connect;
	};
	const Case cases[] = {
		{ "name", 0, 0, 0, 50, -1, false },
		{ "type", 0, 0, 50, 1, -1, false },
		{ "instance", 0, 0, 0, 1, 50, false },
		{ "parent", 7, 0, 0, 1, -1, false },
		{ "parent path", 0x40000005, 0, 0, 1, -1, false },
		{ "owner", 0, 9, 0, 1, -1, false },
		{ "connection end", 0, 0, 0, 1, -1, true },
	};
	for (const Case &c : cases) {
		Ref<SceneState> st;
		st.instantiate();
		st->add_name("Node");
		st->add_name("N");
		st->add_value(1);
		st->add_node(-1, -1, 0, 1, -1, -1);
		st->add_node(c.parent, c.owner, c.type, c.name, c.instance, -1);
		if (c.connect) {
			st->add_connection(0, 12, 0, 1, 2, 0, Vector<int>());
		}
		ErrorCapture ec;
		Node *n = st->instantiate(SceneState::GEN_EDIT_STATE_DISABLED);
		EXPECT_EQ(n, nullptr) << c.what;
		EXPECT_FALSE(ec.empty()) << c.what;
		if (n) {
			memdelete(n);
		}
	}
	// A base scene that is not a scene.
	Ref<SceneState> st;
	st.instantiate();
	st->set_base_scene(st->add_value(5));
	st->add_node(-1, -1, SceneState::TYPE_INSTANTIATED, st->add_name("R"), -1, -1);
	ErrorCapture ec;
	EXPECT_EQ(st->instantiate(SceneState::GEN_EDIT_STATE_DISABLED), nullptr);
}

// More names than the bundle's name field holds are merged when equal.
TEST_F(SceneStateModel, BundleMergesRepeatedNamesBeyondFieldWidth) {
	Ref<SceneState> st;
	st.instantiate();
	const int t = st->add_name("Node");
	st->add_node(-1, -1, t, st->add_name("Root"), -1, -1);
	for (int i = 0; i < (1 << 18) + 10; i++) {
		st->add_name("Node"); // the text loader adds a name per use
	}
	const int late_name = st->add_name("Late");
	const int late_type = st->add_name("Node");
	st->add_node(0, 0, late_type, late_name, -1, -1);
	Ref<SceneState> back;
	back.instantiate();
	back->set_bundled_scene(st->get_bundled_scene());
	ASSERT_EQ(back->get_node_count(), 2);
	EXPECT_EQ(back->get_node_name(1), StringName("Late"));
	EXPECT_EQ(back->get_node_type(1), StringName("Node"));
}

// Packing and instantiating live trees.

TEST_F(PackedSceneTest, PackLoneNode) {
	Node *n = keep(memnew(Node));
	n->set_name("Solo");
	Ref<PackedScene> ps;
	ps.instantiate();
	ASSERT_EQ(ps->pack(n), OK);
	Ref<SceneState> st = ps->get_state();
	ASSERT_EQ(st->get_node_count(), 1);
	EXPECT_EQ(st->get_node_type(0), StringName("Node"));
	EXPECT_EQ(st->get_node_index(0), -1);
	EXPECT_EQ(st->get_node_property_count(0), 0);
	EXPECT_TRUE(st->get_node_groups(0).is_empty());
	EXPECT_FALSE(st->get_node_instance(0).is_valid());
	EXPECT_NE(st->get_node_unique_id(0), 0);
	EXPECT_EQ(st->get_node_unique_id(0), n->get_unique_scene_id());
	Dictionary d = st->get_bundled_scene();
	PackedInt32Array nodes = d["nodes"];
	EXPECT_EQ(nodes[0], -1);
	EXPECT_EQ(nodes[1], -1);
	EXPECT_EQ(nodes[4], -1);
}

TEST_F(PackedSceneTest, TreeWithPropertiesGroupsSignalsRoundTrips) {
	PackTestNode *root = keep(memnew(PackTestNode));
	root->set_name("Root");
	PackTestNode *a = add<PackTestNode>(root, "A", root);
	PackTestNode *b = add<PackTestNode>(a, "B", root);
	Node *loose = memnew(Node); // not owned: left out
	loose->set_name("Loose");
	root->add_child(loose);
	a->set_value(5);
	a->set_label("hello");
	a->set_target(b);
	b->add_to_group("persist", true);
	b->add_to_group("transient", false);
	a->connect("poked", Callable(b, "poke").bind(1, 2), Object::CONNECT_PERSIST);
	a->connect("poked", Callable(b, "poke1").bind(7).unbind(1), Object::CONNECT_PERSIST);
	a->connect("poked", Callable(root, "poke1"));
	b->set_unique_scene_id(a->get_unique_scene_id()); // duplicate ids get replaced

	Ref<PackedScene> ps;
	ps.instantiate();
	ASSERT_EQ(ps->pack(root), OK);
	Ref<SceneState> st = ps->get_state();
	ASSERT_EQ(st->get_node_count(), 3);
	EXPECT_EQ(st->get_connection_count(), 2);
	EXPECT_NE(st->get_node_unique_id(1), st->get_node_unique_id(2));
	EXPECT_EQ(st->get_node_deferred_nodepath_properties(1), (Vector<String>{ "target" }));
	// Default values are left out: only value, label and target on A.
	EXPECT_EQ(st->get_node_property_count(1), 3);
	EXPECT_EQ(st->get_node_property_count(2), 0);

	Node *copy = keep(ps->instantiate());
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(copy->get_child_count(), 1);
	PackTestNode *ca = Object::cast_to<PackTestNode>(copy->get_node_or_null(NodePath("A")));
	PackTestNode *cb = Object::cast_to<PackTestNode>(copy->get_node_or_null(NodePath("A/B")));
	ASSERT_TRUE(ca && cb);
	EXPECT_EQ(ca->get_value(), 5);
	EXPECT_EQ(str(ca->get_label()), "hello");
	EXPECT_EQ(ca->get_target(), cb);
	EXPECT_EQ(cb->get_owner(), copy);
	EXPECT_TRUE(cb->is_in_group("persist"));
	EXPECT_FALSE(cb->is_in_group("transient"));
	ca->emit_signal("poked", 9);
	ASSERT_EQ(cb->calls.size(), 2);
	std::set<std::string> got = { s(cb->calls[0]), s(cb->calls[1]) };
	EXPECT_EQ(got, (std::set<std::string>{ "[9, 1, 2]", "[7]" }));
	// The connection without the persist flag was not stored.
	EXPECT_EQ(Object::cast_to<PackTestNode>(copy)->calls.size(), 0);
}

TEST_F(PackedSceneTest, InstancedSceneEditableChildrenAndInheritance) {
	// The sub-scene: Sub with an inner child Inner.
	Ref<PackedScene> sub;
	{
		PackTestNode *sroot = keep(memnew(PackTestNode));
		sroot->set_name("Sub");
		PackTestNode *inner = add<PackTestNode>(sroot, "Inner", sroot);
		inner->set_value(1);
		inner->add_to_group("inner_group", true);
		sub.instantiate();
		ASSERT_EQ(sub->pack(sroot), OK);
		sub->set_path("res://sub.scn");
	}

	// Main: instances Sub twice; the second has editable children, an inner
	// value changed and a child added below the inner node.
	PackTestNode *main = keep(memnew(PackTestNode));
	main->set_name("Main");
	Node *i1 = sub->instantiate(PackedScene::GEN_EDIT_STATE_INSTANCE);
	i1->set_name("First");
	main->add_child(i1);
	i1->set_owner(main);
	Node *i2 = sub->instantiate(PackedScene::GEN_EDIT_STATE_INSTANCE);
	i2->set_name("Second");
	main->add_child(i2);
	i2->set_owner(main);
	main->set_editable_instance(i2, true);
	PackTestNode *inner2 = Object::cast_to<PackTestNode>(i2->get_node_or_null(NodePath("Inner")));
	ASSERT_NE(inner2, nullptr);
	inner2->set_value(42);
	PackTestNode *extra = add<PackTestNode>(inner2, "Extra", main);
	extra->connect("poked", Callable(inner2, "poke1"), Object::CONNECT_PERSIST);

	Ref<PackedScene> ps;
	ps.instantiate();
	ASSERT_EQ(ps->pack(main), OK);
	Ref<SceneState> st = ps->get_state();
	EXPECT_EQ(st->get_editable_instances(), (Vector<NodePath>{ NodePath("Second") }));
	int extra_idx = -1;
	for (int i = 0; i < st->get_node_count(); i++) {
		if (st->get_node_name(i) == StringName("Extra")) {
			extra_idx = i;
		}
	}
	ASSERT_GE(extra_idx, 0);
	EXPECT_EQ(s(st->get_node_path(extra_idx, true)), "./Second/Inner");
	// Inner is stored as a change to the instanced scene's node.
	EXPECT_EQ(st->get_node_type(extra_idx - 1), StringName());
	EXPECT_EQ(st->get_node_name(extra_idx - 1), StringName("Inner"));
	EXPECT_TRUE(st->get_node_instance(1).is_valid());

	Node *copy = keep(ps->instantiate());
	ASSERT_NE(copy, nullptr);
	PackTestNode *c_inner1 = Object::cast_to<PackTestNode>(copy->get_node_or_null(NodePath("First/Inner")));
	PackTestNode *c_inner2 = Object::cast_to<PackTestNode>(copy->get_node_or_null(NodePath("Second/Inner")));
	PackTestNode *c_extra = Object::cast_to<PackTestNode>(copy->get_node_or_null(NodePath("Second/Inner/Extra")));
	ASSERT_TRUE(c_inner1 && c_inner2 && c_extra);
	EXPECT_EQ(c_inner1->get_value(), 1);
	EXPECT_EQ(c_inner2->get_value(), 42);
	EXPECT_TRUE(c_inner2->is_in_group("inner_group"));
	EXPECT_EQ(c_extra->get_owner(), copy);
	EXPECT_EQ(str(copy->get_node_or_null(NodePath("First"))->get_scene_file_path()), "res://sub.scn");
	EXPECT_TRUE(copy->is_editable_instance(copy->get_node_or_null(NodePath("Second"))));
	c_extra->emit_signal("poked", 3);
	ASSERT_EQ(c_inner2->calls.size(), 1);
	EXPECT_EQ(s(c_inner2->calls[0]), "[3]");

	// Inheriting Main: a state whose root is Main's root.
	ps->set_path("res://main.scn");
	Ref<SceneState> inh;
	inh.instantiate();
	int base = inh->add_value(ps);
	inh->set_base_scene(base);
	inh->add_node(-1, -1, SceneState::TYPE_INSTANTIATED, inh->add_name("Derived"), -1, -1);
	Ref<PackedScene> derived;
	derived.instantiate();
	derived->replace_state(inh);
	Node *edited = keep(derived->instantiate(PackedScene::GEN_EDIT_STATE_MAIN));
	ASSERT_NE(edited, nullptr);
	EXPECT_TRUE(SceneState::get_node_inherited_state(edited).is_valid());
	PackTestNode *e_inner1 = Object::cast_to<PackTestNode>(edited->get_node_or_null(NodePath("First/Inner")));
	ASSERT_NE(e_inner1, nullptr);
	Object::cast_to<PackTestNode>(edited)->set_value(8);
	add<PackTestNode>(edited, "Added", edited);

	Ref<PackedScene> repacked;
	repacked.instantiate();
	ASSERT_EQ(repacked->pack(edited), OK);
	Ref<SceneState> rst = repacked->get_state();
	EXPECT_TRUE(rst->get_base_scene_state().is_valid());
	EXPECT_EQ(rst->get_node_type(0), StringName());
	// Only the root (changed) and the added node are stored.
	EXPECT_EQ(rst->get_node_count(), 2);
	// The base scene's own connection is not stored again.
	EXPECT_EQ(rst->get_connection_count(), 0);

	Node *again = keep(repacked->instantiate());
	ASSERT_NE(again, nullptr);
	EXPECT_EQ(Object::cast_to<PackTestNode>(again)->get_value(), 8);
	EXPECT_NE(again->get_node_or_null(NodePath("Added")), nullptr);
	PackTestNode *a_inner2 = Object::cast_to<PackTestNode>(again->get_node_or_null(NodePath("Second/Inner")));
	ASSERT_NE(a_inner2, nullptr);
	EXPECT_EQ(a_inner2->get_value(), 42);
	EXPECT_NE(again->get_node_or_null(NodePath("Second/Inner/Extra")), nullptr);
}

TEST_F(PackedSceneTest, VanishedParentGoesUnderRoot) {
	Ref<SceneState> st;
	st.instantiate();
	int t = st->add_name("Node");
	st->add_node(-1, -1, t, st->add_name("Root"), -1, -1);
	int p = st->add_node_path(NodePath("./Gone/Deep"));
	st->add_node(p, 0, t, st->add_name("Kid"), -1, -1);
	Node *n = nullptr;
	{
		ErrorCapture ec;
		n = keep(st->instantiate(SceneState::GEN_EDIT_STATE_DISABLED));
	}
	ASSERT_NE(n, nullptr);
	ASSERT_EQ(n->get_child_count(), 1);
	EXPECT_EQ(str(n->get_child(0)->get_name()), "Gone@Deep#Kid");
}

TEST_F(PackedSceneTest, UnknownClassBecomesPlaceholder) {
	Ref<SceneState> st;
	st.instantiate();
	st->add_node(-1, -1, st->add_name("Node"), st->add_name("Root"), -1, -1);
	int kid = st->add_node(0, 0, st->add_name("NoSuchClassAnywhere"), st->add_name("Kid"), -1, -1);
	st->add_node_group(kid, st->add_name("kept"));
	ErrorCapture ec;
	Node *n = keep(st->instantiate(SceneState::GEN_EDIT_STATE_DISABLED));
	ASSERT_NE(n, nullptr);
	Node *k = n->get_node_or_null(NodePath("Kid"));
	ASSERT_NE(k, nullptr);
	EXPECT_TRUE(k->is_in_group("kept"));
	EXPECT_FALSE(ec.empty());
}

TEST_F(PackedSceneTest, DeepChildIndexRefusedWhenPacking) {
	// Child positions are stored for nodes under an inherited root; the
	// bundle cannot hold positions from 16383 on.
	Ref<PackedScene> base;
	{
		Node *b = keep(memnew(Node));
		b->set_name("Base");
		base.instantiate();
		ASSERT_EQ(base->pack(b), OK);
		base->set_path("res://base_idx.scn");
	}
	Ref<SceneState> inh;
	inh.instantiate();
	inh->set_base_scene(inh->add_value(base));
	inh->add_node(-1, -1, SceneState::TYPE_INSTANTIATED, inh->add_name("D"), -1, -1);
	Ref<PackedScene> derived;
	derived.instantiate();
	derived->replace_state(inh);
	Node *edited = keep(derived->instantiate(PackedScene::GEN_EDIT_STATE_MAIN));
	ASSERT_NE(edited, nullptr);
	for (int i = 0; i < 16384; i++) {
		Node *c = memnew(Node);
		edited->_add_child_nocheck(c, StringName("c" + itos(i)));
		c->set_owner(edited);
	}
	Ref<PackedScene> ps;
	ps.instantiate();
	ErrorCapture ec;
	EXPECT_EQ(ps->pack(edited), ERR_OUT_OF_MEMORY);
	EXPECT_FALSE(ps->can_instantiate());
}

TEST_F(PackedSceneTest, InstantiatedRootGetsPathAndNotification) {
	Node *n = keep(memnew(Node));
	n->set_name("R");
	Ref<PackedScene> ps;
	ps.instantiate();
	ASSERT_EQ(ps->pack(n), OK);
	ps->set_path("res://r.scn");
	Node *a = keep(ps->instantiate());
	EXPECT_EQ(str(a->get_scene_file_path()), "res://r.scn");
	EXPECT_TRUE(SceneState::get_node_instance_state(a).is_null());
	Node *b = keep(ps->instantiate(PackedScene::GEN_EDIT_STATE_INSTANCE));
	EXPECT_EQ(SceneState::get_node_instance_state(b), ps->get_state());

	Ref<PackedScene> built_in;
	built_in.instantiate();
	built_in->get_state()->copy_from(ps->get_state());
	built_in->set_path_cache("res://owner.tscn::PackedScene_1");
	Node *c = keep(built_in->instantiate());
	EXPECT_TRUE(c->get_scene_file_path().is_empty());
}

TEST_F(PackedSceneTest, SceneGroupsScanTextWithoutLoading) {
	io_test::write_file(path("g.tscn"), io_test::bytes("[vl_scene format=3]\n\n[node name=\"R\" type=\"Node\" groups=[\"one\", \"two\"]]\n\n[node name=\"K\" type=\"Node\" parent=\".\"]\n"));
	HashSet<StringName> groups = PackedScene::get_scene_groups(path("g.tscn"));
	EXPECT_EQ(groups.size(), 2u);
	EXPECT_TRUE(groups.has("one"));
	EXPECT_TRUE(groups.has("two"));
}

} // namespace

namespace {

TEST_F(PackedSceneTest, LocalToSceneResourcesPerInstance) {
	Ref<PackTestRes> local;
	local.instantiate();
	local->set_local_to_scene(true);
	local->set_amount(3);
	PackTestNode *root = keep(memnew(PackTestNode));
	root->set_name("R");
	PackTestNode *a = add<PackTestNode>(root, "A", root);
	a->set_res(local);
	Ref<PackedScene> ps;
	ps.instantiate();
	ASSERT_EQ(ps->pack(root), OK);

	Node *one = keep(ps->instantiate());
	Node *two = keep(ps->instantiate());
	Ref<PackTestRes> r1 = Object::cast_to<PackTestNode>(one->get_node(NodePath("A")))->get_res();
	Ref<PackTestRes> r2 = Object::cast_to<PackTestNode>(two->get_node(NodePath("A")))->get_res();
	ASSERT_TRUE(r1.is_valid() && r2.is_valid());
	EXPECT_NE(r1, r2);
	EXPECT_NE(r1, local);
	EXPECT_EQ(r1->get_amount(), 3);
	EXPECT_EQ(r1->get_local_scene(), one);

	Node *edited = keep(ps->instantiate(PackedScene::GEN_EDIT_STATE_MAIN));
	Ref<PackTestRes> r3 = Object::cast_to<PackTestNode>(edited->get_node(NodePath("A")))->get_res();
	EXPECT_EQ(r3, local);
}

TEST_F(PackedSceneTest, ScriptInterfaceIsRegistered) {
	for (const char *m : { "get_path", "get_base_scene_state", "get_node_count", "get_node_type", "get_node_name", "get_node_path", "get_node_owner_path",
				 "is_node_instance_placeholder", "get_node_instance_placeholder", "get_node_instance", "get_node_groups", "get_node_index",
				 "get_node_property_count", "get_node_property_name", "get_node_property_value", "get_connection_count", "get_connection_source",
				 "get_connection_signal", "get_connection_target", "get_connection_method", "get_connection_flags", "get_connection_binds",
				 "get_connection_unbinds" }) {
		EXPECT_TRUE(ClassDB::has_method("SceneState", m)) << m;
	}
	for (const char *m : { "pack", "instantiate", "can_instantiate", "_set_bundled_scene", "_get_bundled_scene", "get_state" }) {
		EXPECT_TRUE(ClassDB::has_method("PackedScene", m)) << m;
	}
	EXPECT_EQ(ClassDB::get_integer_constant("PackedScene", "GEN_EDIT_STATE_MAIN_INHERITED"), 3);
	EXPECT_EQ(ClassDB::get_integer_constant("SceneState", "GEN_EDIT_STATE_INSTANCE"), 1);
	PackedStringArray groups;
	Ref<SceneState> st;
	st.instantiate();
	st->add_node(-1, -1, st->add_name("Node"), st->add_name("R"), -1, -1);
	st->add_node_group(0, st->add_name("g"));
	Variant ret = st->call("get_node_groups", 0);
	EXPECT_EQ(ret.get_type(), Variant::PACKED_STRING_ARRAY);
	Ref<PackedScene> ps;
	ps.instantiate();
	bool valid = false;
	ps->get("_bundled", &valid);
	EXPECT_TRUE(valid);
}

} // namespace

namespace {

TEST_F(PackedSceneTest, InstanceCycleStops) {
	Ref<PackedScene> a;
	a.instantiate();
	Ref<PackedScene> b;
	b.instantiate();
	for (const Ref<PackedScene> &pair : { a, b }) {
		Ref<SceneState> st = pair->get_state();
		int t = st->add_name("Node");
		st->add_node(-1, -1, t, st->add_name("R"), -1, -1);
		st->add_node(0, 0, t, st->add_name("Sub"), st->add_value(pair == a ? b : a), -1);
	}
	ErrorCapture ec;
	EXPECT_EQ(a->instantiate(), nullptr);
	EXPECT_FALSE(ec.empty());
	a->clear(); // breaks the reference cycle
	b->clear();
}

} // namespace

#include "scene/main/instance_placeholder.h"
#include "scene/main/missing_node.h"

namespace {

TEST_F(PackedSceneTest, PlaceholdersAndMissingNodes) {
	Ref<PackedScene> sub;
	{
		Node *s = keep(memnew(Node));
		s->set_name("Sub");
		add<Node>(s, "Inner", s);
		sub.instantiate();
		ASSERT_EQ(sub->pack(s), OK);
		sub->set_path("res://ph_sub.scn");
	}
	Ref<SceneState> st;
	st.instantiate();
	const int t = st->add_name("Node");
	st->add_node(-1, -1, t, st->add_name("R"), -1, -1);
	st->add_node(0, 0, SceneState::TYPE_INSTANTIATED, st->add_name("Later"), st->add_value("res://ph_sub.scn") | SceneState::FLAG_INSTANCE_IS_PLACEHOLDER, -1);
	st->add_node(0, 0, st->add_name("GoneClass"), st->add_name("Odd"), -1, -1);

	ResourceLoader::set_create_missing_resources_if_class_unavailable(true);
	Node *n = keep(st->instantiate(SceneState::GEN_EDIT_STATE_DISABLED));
	ASSERT_NE(n, nullptr);
	InstancePlaceholder *ip = Object::cast_to<InstancePlaceholder>(n->get_node_or_null(NodePath("Later")));
	ASSERT_NE(ip, nullptr);
	EXPECT_EQ(str(ip->get_instance_path()), "res://ph_sub.scn");
	EXPECT_TRUE(ip->get_scene_instance_load_placeholder());
	MissingNode *mn = Object::cast_to<MissingNode>(n->get_node_or_null(NodePath("Odd")));
	ASSERT_NE(mn, nullptr);
	EXPECT_EQ(str(mn->get_original_class()), "GoneClass");

	// Packing keeps the placeholder and the class the missing node stands for.
	Ref<PackedScene> again;
	again.instantiate();
	ASSERT_EQ(again->pack(n), OK);
	EXPECT_TRUE(again->get_state()->is_node_instance_placeholder(1));
	EXPECT_EQ(str(again->get_state()->get_node_instance_placeholder(1)), "res://ph_sub.scn");
	EXPECT_EQ(again->get_state()->get_node_type(2), StringName("GoneClass"));
	ResourceLoader::set_create_missing_resources_if_class_unavailable(false);

	SceneState::set_disable_placeholders(true);
	Node *direct = keep(st->instantiate(SceneState::GEN_EDIT_STATE_DISABLED));
	SceneState::set_disable_placeholders(false);
	ASSERT_NE(direct, nullptr);
	EXPECT_NE(direct->get_node_or_null(NodePath("Later/Inner")), nullptr);
}

} // namespace
