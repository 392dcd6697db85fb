#include "scene/resources/resource_format_lmres.h"

#include "core/io/resource_saver.h"
#include "core/string/node_path.h"
#include "tests/scene/resources/packed_test_common.h"
#include "tests/scene/resources/resource_test_common.h"

#include <sstream>

namespace {

using io_test::u8;

// The tree below a node as text: names, classes, owners, scene files,
// editable instances, stored values, persistent groups and connections.
void dump_tree(Node *p_root, Node *p_node, std::ostringstream &r_out) {
	r_out << u8(String(p_root->get_path_to(p_node))) << " class=" << u8(p_node->get_class());
	r_out << " owner=" << (p_node->get_owner() ? u8(String(p_root->get_path_to(p_node->get_owner()))) : "-");
	// The root records the file it came from, which differs per form.
	r_out << " file=" << (p_node == p_root ? "" : u8(p_node->get_scene_file_path()));
	r_out << " editable=" << (p_node != p_root && p_root->is_editable_instance(p_node));
	if (PackTestNode *t = Object::cast_to<PackTestNode>(p_node)) {
		r_out << " value=" << t->get_value() << " label=" << u8(t->get_label());
		r_out << " target=" << (t->get_target() ? u8(String(p_root->get_path_to(t->get_target()))) : "-");
		const Ref<PackTestRes> res = t->get_res();
		r_out << " res=" << (res.is_valid() ? std::to_string(res->get_amount()) : "-");
	}
	List<Node::GroupInfo> groups;
	p_node->get_groups(&groups);
	std::vector<std::string> names;
	for (const Node::GroupInfo &g : groups) {
		if (g.persistent) {
			names.push_back(u8(g.name));
		}
	}
	std::sort(names.begin(), names.end());
	for (const std::string &g : names) {
		r_out << " group=" << g;
	}
	List<MethodInfo> signals;
	p_node->get_signal_list(&signals);
	for (const MethodInfo &sig : signals) {
		List<Object::Connection> conns;
		p_node->get_signal_connection_list(sig.name, &conns);
		for (const Object::Connection &c : conns) {
			if (!(c.flags & Object::CONNECT_PERSIST)) {
				continue;
			}
			Node *target = Object::cast_to<Node>(c.callable.get_object());
			r_out << " conn=" << u8(sig.name) << "->" << (target ? u8(String(p_root->get_path_to(target))) : "?") << "." << u8(c.callable.get_method());
		}
	}
	r_out << "\n";
	for (int i = 0; i < p_node->get_child_count(); i++) {
		dump_tree(p_root, p_node->get_child(i), r_out);
	}
}

std::string dump_tree(Node *p_root) {
	std::ostringstream out;
	dump_tree(p_root, p_root, out);
	return out.str();
}

class LMresInstantiateTest : public PackedSceneTest {
protected:
	void SetUp() override {
		PackedSceneTest::SetUp();
	}

	Ref<PackedScene> load(const String &p_path) {
		return ResourceLoader::load(p_path, "", ResourceFormatLoader::CACHE_MODE_IGNORE);
	}

	// Saves in the given form, loads it back and instantiates it.
	std::string through(const Ref<PackedScene> &p_scene, const char *p_ext, PackedScene::GenEditState p_state = PackedScene::GEN_EDIT_STATE_DISABLED) {
		const String file = String("res://main.") + p_ext;
		EXPECT_EQ(ResourceSaver::save(p_scene, file), OK) << p_ext;
		Ref<PackedScene> back = load(file);
		EXPECT_TRUE(back.is_valid()) << p_ext;
		if (back.is_null()) {
			return std::string();
		}
		Node *n = back->instantiate(p_state);
		EXPECT_NE(n, nullptr) << p_ext;
		if (!n) {
			return std::string();
		}
		keep(n);
		return dump_tree(n);
	}
};

TEST_F(LMresInstantiateTest, EveryFormInstantiatesTheSameTree) {
	// The instanced scene: Sub with a grouped inner child.
	Ref<PackedScene> sub;
	{
		PackTestNode *sroot = keep(memnew(PackTestNode));
		sroot->set_name("Sub");
		PackTestNode *inner = add<PackTestNode>(sroot, "Inner", sroot);
		inner->set_value(1);
		inner->add_to_group("inner_group", true);
		sub.instantiate();
		ASSERT_EQ(sub->pack(sroot), OK);
		ASSERT_EQ(ResourceSaver::save(sub, "res://sub.lmscn"), OK);
	}
	sub = load("res://sub.lmscn");
	ASSERT_TRUE(sub.is_valid());
	sub->set_path("res://sub.lmscn");

	PackTestNode *main = keep(memnew(PackTestNode));
	main->set_name("Main");
	main->set_label(String::utf8("h\xC3\xA9llo \"quoted\""));
	main->add_to_group("zeta", true);
	main->add_to_group("alpha", true);
	Ref<PackTestRes> res;
	res.instantiate();
	res->set_amount(77);
	main->set_res(res);
	PackTestNode *a = add<PackTestNode>(main, "A", main);
	a->set_value(-5);
	main->set_target(a);
	Node *first = sub->instantiate(PackedScene::GEN_EDIT_STATE_INSTANCE);
	first->set_name("First");
	main->add_child(first);
	first->set_owner(main);
	Node *second = sub->instantiate(PackedScene::GEN_EDIT_STATE_INSTANCE);
	second->set_name("Second");
	main->add_child(second);
	second->set_owner(main);
	main->set_editable_instance(second, true);
	PackTestNode *inner2 = Object::cast_to<PackTestNode>(second->get_node_or_null(NodePath("Inner")));
	ASSERT_NE(inner2, nullptr);
	inner2->set_value(42);
	PackTestNode *extra = add<PackTestNode>(inner2, "Extra", main);
	extra->connect("poked", Callable(inner2, "poke1"), Object::CONNECT_PERSIST);
	a->connect("poked", Callable(main, "poke").bind(1, 2), Object::CONNECT_PERSIST);
	const std::string original = dump_tree(main);

	Ref<PackedScene> ps;
	ps.instantiate();
	ASSERT_EQ(ps->pack(main), OK);

	const std::string lm = through(ps, "lmscn");
	EXPECT_EQ(lm, original);
	EXPECT_EQ(through(ps, "scn"), lm);
	EXPECT_EQ(through(ps, "tscn"), lm);
}

TEST_F(LMresInstantiateTest, InheritedSceneRoundTrips) {
	Ref<PackedScene> base;
	{
		PackTestNode *b = keep(memnew(PackTestNode));
		b->set_name("Base");
		b->set_value(3);
		add<PackTestNode>(b, "Kid", b)->add_to_group("kids", true);
		base.instantiate();
		ASSERT_EQ(base->pack(b), OK);
		ASSERT_EQ(ResourceSaver::save(base, "res://base.lmscn"), OK);
	}
	base = load("res://base.lmscn");
	ASSERT_TRUE(base.is_valid());
	base->set_path("res://base.lmscn");

	Ref<SceneState> inh;
	inh.instantiate();
	inh->set_base_scene(inh->add_value(base));
	inh->add_node(-1, -1, SceneState::TYPE_INSTANTIATED, inh->add_name("Derived"), -1, -1);
	Ref<PackedScene> derived;
	derived.instantiate();
	derived->replace_state(inh);
	Node *edited = keep(derived->instantiate(PackedScene::GEN_EDIT_STATE_MAIN));
	ASSERT_NE(edited, nullptr);
	Object::cast_to<PackTestNode>(edited)->set_value(8);
	add<PackTestNode>(edited, "Added", edited)->set_label("new");
	Ref<PackedScene> repacked;
	repacked.instantiate();
	ASSERT_EQ(repacked->pack(edited), OK);

	ASSERT_EQ(ResourceSaver::save(repacked, "res://derived.lmscn"), OK);
	Ref<PackedScene> back = load("res://derived.lmscn");
	ASSERT_TRUE(back.is_valid());
	ASSERT_TRUE(back->get_state()->get_base_scene_state().is_valid());
	EXPECT_EQ(back->get_state()->get_node_count(), repacked->get_state()->get_node_count());
	Node *n = keep(back->instantiate(PackedScene::GEN_EDIT_STATE_MAIN));
	ASSERT_NE(n, nullptr);
	EXPECT_EQ(dump_tree(n), dump_tree(edited));
	EXPECT_EQ(Object::cast_to<PackTestNode>(n)->get_value(), 8);
	ASSERT_NE(n->get_node_or_null(NodePath("Kid")), nullptr);
	EXPECT_TRUE(n->get_node_or_null(NodePath("Kid"))->is_in_group("kids"));
}

} // namespace

namespace {

// A scene that instances itself does not load itself again: the reference
// is reported and the instance left out.
TEST_F(LMresInstantiateTest, SelfInstancingSceneStops) {
	const std::string text = R"J({"lmres_version":1,"ext_resources":[{"id":"1_a","type":"PackedScene","path":"res://self.lmscn"}],
		"resource":{"type":"PackedScene","scene":{"nodes":[{"name":"R","type":"Node"},
			{"name":"Again","parent":".","instance":{"type":"ResourceRef","value":{"kind":"ext","id":"1_a"}}}]}}})J";
	io_test::write_file(path("self.lmscn"), io_test::bytes(text));
	ErrorCapture ec;
	Ref<PackedScene> ps = ResourceLoader::load("res://self.lmscn");
	if (ps.is_valid()) {
		Node *n = keep(ps->instantiate());
		ASSERT_NE(n, nullptr);
		EXPECT_EQ(n->get_child_count(), 0);
	}
	EXPECT_FALSE(ec.empty());
}

} // namespace
