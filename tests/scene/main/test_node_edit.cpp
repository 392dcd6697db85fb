#include "tests/scene/main/scene_test_common.h"

#include "core/config/engine.h"
#include "core/input/input_event.h"
#include "core/io/resource.h"
#include "core/string/print_string.h"
#include "tests/core/object/script_test_common.h"
#include "scene/main/viewport.h"

namespace {

// A node with stored references to another node, to a list of nodes and to a
// resource, and a counter of the native input hook.
class RefNode : public Node {
	GDCLASS(RefNode, Node);

public:
	Node *target = nullptr;
	TypedArray<Node> targets;
	Ref<Resource> res;
	int value = 0;
	int inputs = 0;
	bool handle_in_hook = false;

	void set_target(Node *p_node) { target = p_node; }
	Node *get_target() const { return target; }
	void set_targets(const TypedArray<Node> &p_nodes) { targets = p_nodes; }
	TypedArray<Node> get_targets() const { return targets; }
	void set_res(const Ref<Resource> &p_res) { res = p_res; }
	Ref<Resource> get_res() const { return res; }
	void set_value(int p_value) { value = p_value; }
	int get_value() const { return value; }
	void on_signal() {}
	void input(const Ref<InputEvent> &p_event) override { inputs++; }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_target", "node"), &RefNode::set_target);
		ClassDB::bind_method(D_METHOD("get_target"), &RefNode::get_target);
		ClassDB::bind_method(D_METHOD("set_targets", "nodes"), &RefNode::set_targets);
		ClassDB::bind_method(D_METHOD("get_targets"), &RefNode::get_targets);
		ClassDB::bind_method(D_METHOD("set_res", "res"), &RefNode::set_res);
		ClassDB::bind_method(D_METHOD("get_res"), &RefNode::get_res);
		ClassDB::bind_method(D_METHOD("set_value", "value"), &RefNode::set_value);
		ClassDB::bind_method(D_METHOD("get_value"), &RefNode::get_value);
		ClassDB::bind_method(D_METHOD("on_signal"), &RefNode::on_signal);
		ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "target", PROPERTY_HINT_NODE_TYPE, "Node"), "set_target", "get_target");
		ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "targets", PROPERTY_HINT_ARRAY_TYPE, "Node"), "set_targets", "get_targets");
		ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "res", PROPERTY_HINT_RESOURCE_TYPE, "Resource"), "set_res", "get_res");
		ADD_PROPERTY(PropertyInfo(Variant::INT, "value"), "set_value", "get_value");
		ADD_SIGNAL(MethodInfo("poked"));
	}
};

class NodeEdit : public SceneTreeFixture {
protected:
	void SetUp() override {
		SceneTreeFixture::SetUp();
		ClassDB::register_class<RefNode>();
	}
	RefNode *ref(const char *p_name) {
		RefNode *n = memnew(RefNode);
		n->set_name(p_name);
		return n;
	}
};

TEST_F(NodeEdit, DuplicateRemapsReferencesInsideTheSubtree) {
	RefNode *outside = ref("Outside");
	RefNode *src = ref("Src");
	RefNode *a = ref("A");
	RefNode *b = ref("B");
	src->add_child(a);
	src->add_child(b);
	a->set_target(b);
	b->set_target(outside);
	TypedArray<Node> list;
	list.push_back(b);
	list.push_back(outside);
	a->set_targets(list);
	a->set_value(5);

	Node *copy = src->duplicate();
	ASSERT_NE(copy, nullptr);
	RefNode *ca = Object::cast_to<RefNode>(copy->get_node(NodePath("A")));
	RefNode *cb = Object::cast_to<RefNode>(copy->get_node(NodePath("B")));
	ASSERT_NE(ca, nullptr);
	ASSERT_NE(cb, nullptr);
	EXPECT_EQ(ca->get_target(), cb); // sibling inside: the copied sibling
	EXPECT_EQ(cb->get_target(), outside); // outside: the same node
	ASSERT_EQ(ca->get_targets().size(), 2);
	EXPECT_EQ(Object::cast_to<Node>(ca->get_targets()[0]), cb);
	EXPECT_EQ(Object::cast_to<Node>(ca->get_targets()[1]), outside);
	EXPECT_EQ(ca->get_value(), 5);
	// The source's list is not shared with the copy.
	EXPECT_EQ(Object::cast_to<Node>(a->get_targets()[0]), b);

	memdelete(copy);
	memdelete(src);
	memdelete(outside);
}

TEST_F(NodeEdit, DuplicateFlagsChooseGroupsAndSignals) {
	Node *holder = memnew(Node);
	RefNode *outside = ref("Outside");
	RefNode *src = ref("Src");
	RefNode *a = ref("A");
	RefNode *stranger = ref("Stranger"); // in no common tree
	holder->add_child(outside);
	holder->add_child(src);
	src->add_child(a);
	src->connect("poked", Callable(stranger, "on_signal"), Object::CONNECT_PERSIST);
	src->add_to_group("keep", true);
	src->connect("poked", Callable(a, "on_signal"), Object::CONNECT_PERSIST);
	src->connect("poked", Callable(outside, "on_signal").bind(3), Object::CONNECT_PERSIST);
	a->connect("poked", Callable(outside, "on_signal")); // not persistent

	Node *all = src->duplicate();
	Node *ca = all->get_node(NodePath("A"));
	EXPECT_TRUE(all->is_in_group("keep"));
	EXPECT_TRUE(all->is_connected("poked", Callable(ca, "on_signal")));
	List<Object::Connection> conns;
	all->get_signal_connection_list("poked", &conns);
	int outside_conns = 0;
	for (const Object::Connection &c : conns) {
		if (c.callable.get_object() == outside) {
			outside_conns++;
			EXPECT_EQ(c.callable.get_bound_arguments_count(), 1);
		}
	}
	EXPECT_EQ(outside_conns, 1);
	EXPECT_FALSE(ca->has_connections("poked"));

	Node *groups_only = src->duplicate(Node::DUPLICATE_GROUPS);
	EXPECT_TRUE(groups_only->is_in_group("keep"));
	EXPECT_FALSE(groups_only->has_connections("poked"));
	Node *nothing = src->duplicate(0);
	EXPECT_FALSE(nothing->is_in_group("keep"));
	EXPECT_EQ(nothing->get_child_count(), 1);

	EXPECT_FALSE(all->is_connected("poked", Callable(stranger, "on_signal")));

	memdelete(all);
	memdelete(groups_only);
	memdelete(nothing);
	memdelete(holder);
	memdelete(stranger);
}

TEST_F(NodeEdit, DuplicateKeepsOwnersInsideTheCopy) {
	Node *src = memnew(Node);
	Node *a = memnew(Node);
	Node *b = memnew(Node);
	a->set_name("A");
	b->set_name("B");
	src->add_child(a);
	a->add_child(b);
	a->set_owner(src);
	b->set_owner(src);
	Node *copy = src->duplicate();
	EXPECT_EQ(copy->get_node(NodePath("A"))->get_owner(), copy);
	EXPECT_EQ(copy->get_node(NodePath("A/B"))->get_owner(), copy);
	memdelete(copy);
	memdelete(src);
}

TEST_F(NodeEdit, ReplaceByKeepsPlaceOwnerAndChildren) {
	Node *root = tree->get_root();
	Node *scene = memnew(Node);
	scene->set_name("Scene");
	root->add_child(scene);
	Node *first = memnew(Node);
	first->set_name("First");
	Node *old = memnew(Node);
	old->set_name("Old");
	Node *last = memnew(Node);
	last->set_name("Last");
	scene->add_child(first);
	scene->add_child(old);
	scene->add_child(last);
	old->set_owner(scene);
	Node *kid = memnew(Node);
	kid->set_name("Kid");
	old->add_child(kid);
	kid->set_owner(scene);
	Node *internal = memnew(Node);
	old->add_child(internal, false, Node::INTERNAL_MODE_FRONT);
	old->add_to_group("g");

	Node *repl = memnew(Node);
	repl->set_name("Repl");
	old->replace_by(repl, true);

	EXPECT_EQ(old->get_parent(), nullptr);
	EXPECT_EQ(old->get_child_count(true), 0);
	EXPECT_EQ(internal->get_parent(), nullptr); // dropped
	EXPECT_EQ(repl->get_parent(), scene);
	EXPECT_EQ(repl->get_index(), 1);
	EXPECT_EQ(repl->get_owner(), scene);
	EXPECT_EQ(kid->get_parent(), repl);
	EXPECT_EQ(kid->get_owner(), scene);
	EXPECT_TRUE(repl->is_in_group("g"));

	memdelete(old);
	memdelete(internal);
	root->remove_child(scene);
	memdelete(scene);
}

TEST_F(NodeEdit, ReplaceByMovesPersistentConnections) {
	Node *parent = memnew(Node);
	RefNode *emitter = ref("Emitter");
	RefNode *old = ref("Old");
	parent->add_child(emitter);
	parent->add_child(old);
	emitter->connect("poked", Callable(old, "on_signal"), Object::CONNECT_PERSIST);
	emitter->connect("poked", Callable(old, "set_value").bind(4), Object::CONNECT_PERSIST | Object::CONNECT_DEFERRED);
	RefNode *repl = ref("Repl");
	old->replace_by(repl);
	EXPECT_TRUE(emitter->is_connected("poked", Callable(repl, "on_signal")));
	EXPECT_FALSE(emitter->is_connected("poked", Callable(old, "on_signal")));
	// Bound arguments are not carried over.
	EXPECT_TRUE(emitter->is_connected("poked", Callable(repl, "set_value")));

	// A target without the method is reported and the connection dropped.
	Node *plain = memnew(Node);
	{
		ErrorCapture errors;
		repl->replace_by(plain);
		EXPECT_TRUE(errors.has_report("Attempt to connect signal 'RefNode.poked' to nonexistent method 'RefNode.on_signal'."));
	}
	EXPECT_FALSE(emitter->has_connections("poked"));
	memdelete(old);
	memdelete(repl);
	memdelete(parent);
}

TEST_F(NodeEdit, DuplicateWithoutFlagsKeepsNameAndScenePath) {
	Node *src = memnew(Node);
	src->set_scene_file_path("res://level.scn");
	src->set_name("Src");
	Node *plain = src->duplicate(0);
	EXPECT_EQ(str(plain->get_name()), "Src");
	EXPECT_EQ(str(plain->get_scene_file_path()), "res://level.scn");
	memdelete(plain);
	memdelete(src);
}

TEST_F(NodeEdit, ReparentKeepsOwnerOnlyBelowIt) {
	Node *root = tree->get_root();
	Node *scene = memnew(Node);
	root->add_child(scene);
	Node *dest = memnew(Node);
	dest->set_name("Dest");
	Node *node = memnew(Node);
	node->set_name("N");
	Node *below = memnew(Node);
	below->set_name("Below");
	scene->add_child(dest);
	scene->add_child(node);
	node->add_child(below);
	dest->set_owner(scene);
	node->set_owner(scene);
	below->set_owner(scene);

	node->reparent(dest);
	EXPECT_EQ(node->get_parent(), dest);
	EXPECT_EQ(node->get_owner(), scene);
	EXPECT_EQ(below->get_owner(), scene);

	// Moving out of the owner's subtree loses the owner.
	node->reparent(root);
	EXPECT_EQ(node->get_owner(), nullptr);
	EXPECT_EQ(below->get_owner(), nullptr);

	ErrorCapture errors;
	node->reparent(node);
	EXPECT_TRUE(errors.has_report("Can't reparent 'N' to itself."));
	root->remove_child(node);
	memdelete(node);
	root->remove_child(scene);
	memdelete(scene);
}

TEST_F(NodeEdit, TreeStrings) {
	Node *base = memnew(Node);
	base->set_name("Base");
	Node *a = memnew(Node);
	a->set_name("A");
	Node *b = memnew(Node);
	b->set_name("B");
	Node *c = memnew(Node);
	c->set_name("C");
	base->add_child(a);
	base->add_child(b);
	a->add_child(c);

	EXPECT_EQ(str(base->get_tree_string()), ".\nA\nA/C\nB\n");
	const std::string pretty = str(base->get_tree_string_pretty());
	EXPECT_EQ(pretty, " ┖╴Base\n    ┠╴A\n    ┃  ┖╴C\n    ┖╴B\n");
	memdelete(base);
}

TEST_F(NodeEdit, OrphanNodeIds) {
	Node *orphan = memnew(Node);
	orphan->set_name("Lost");
	Node *in_tree = memnew(Node);
	tree->get_root()->add_child(in_tree);
	TypedArray<int> ids = Node::get_orphan_node_ids();
	EXPECT_TRUE(ids.has((int64_t)(uint64_t)orphan->get_instance_id()));
	EXPECT_FALSE(ids.has((int64_t)(uint64_t)in_tree->get_instance_id()));
	memdelete(orphan);
	tree->get_root()->remove_child(in_tree);
	memdelete(in_tree);
}

TEST_F(NodeEdit, OrphanReportLines) {
	struct Capture {
		std::vector<std::string> lines;
		static void handle(void *p_self, const String &p_string, bool p_error, bool p_rich) {
			static_cast<Capture *>(p_self)->lines.push_back(str(p_string));
		}
	} capture;
	PrintHandlerList handler;
	handler.printfunc = &Capture::handle;
	handler.userdata = &capture;
	add_print_handler(&handler);

	Node *lost = memnew(Node);
	lost->set_name("Lost");
	Node *below = memnew(Node);
	below->set_name("Below");
	lost->add_child(below);
	Node::print_orphan_nodes();
	remove_print_handler(&handler);

	const std::string id = str(itos((int64_t)(uint64_t)lost->get_instance_id()));
	const std::string below_id = str(itos((int64_t)(uint64_t)below->get_instance_id()));
	EXPECT_EQ(std::count(capture.lines.begin(), capture.lines.end(), id + " - Stray Node: Lost (Type: Node) (Source:)"), 1);
	EXPECT_EQ(std::count(capture.lines.begin(), capture.lines.end(), below_id + " - Stray Node: Lost/Below (Type: Node) (Source:)"), 1);
	memdelete(lost);
}

TEST_F(NodeEdit, NodeAndResourcePaths) {
	Node *base = memnew(Node);
	RefNode *holder = ref("Holder");
	base->add_child(holder);
	Ref<Resource> r;
	r.instantiate();
	r->set_name("inner");
	holder->set_res(r);

	Ref<Resource> out;
	Vector<StringName> left;
	Node *n = base->get_node_and_resource(NodePath("Holder:res:resource_name"), out, left, true);
	EXPECT_EQ(n, holder);
	EXPECT_EQ(out, r);
	ASSERT_EQ(left.size(), 1);
	EXPECT_EQ(left[0], StringName("resource_name"));

	n = base->get_node_and_resource(NodePath("Holder:value"), out, left, false);
	EXPECT_EQ(n, holder);
	EXPECT_TRUE(out.is_null());
	ASSERT_EQ(left.size(), 1);

	EXPECT_EQ(base->get_node_and_resource(NodePath("Holder:missing"), out, left, false), nullptr);
	EXPECT_TRUE(base->has_node_and_resource(NodePath("Holder:res")));
	EXPECT_FALSE(base->has_node_and_resource(NodePath("Nope:res")));
	memdelete(base);
}

TEST_F(NodeEdit, CompletionOffersOwnedPathsAndUniqueNames) {
	Node *base = memnew(Node);
	Node *a = memnew(Node);
	a->set_name("A");
	Node *stray = memnew(Node);
	stray->set_name("Stray");
	base->add_child(a);
	base->add_child(stray);
	a->set_owner(base);
	a->set_unique_name_in_owner(true);
	List<String> options;
	base->get_argument_options("get_node", 0, &options);
	std::vector<std::string> got;
	for (const String &s : options) {
		got.push_back(str(s));
	}
	const std::vector<std::string> want = { "\".\"", "\"%A\"", "\"A\"" };
	ASSERT_GE(got.size(), want.size());
	EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 3), want);
	EXPECT_EQ(std::count(got.begin(), got.end(), "\"Stray\""), 0);
	memdelete(base);
}

TEST_F(NodeEdit, InputEntryPointsRespectHandledMark) {
	RefNode *n = ref("N");
	tree->get_root()->add_child(n);
	Ref<InputEventAction> ev;
	ev.instantiate();
	tree->get_root()->_begin_input();
	n->_call_input(ev);
	EXPECT_EQ(n->inputs, 1);
	tree->get_root()->set_input_as_handled();
	n->_call_input(ev);
	EXPECT_EQ(n->inputs, 1);
	tree->get_root()->remove_child(n);
	n->_call_input(ev); // outside the tree: no native hook
	EXPECT_EQ(n->inputs, 1);
	memdelete(n);
}

// A script instance that defines only _input, records the devices it saw and
// can mark the input handled.
class InputScriptInstance : public ScriptInstance {
public:
	Ref<MockScript> script;
	Object *owner = nullptr;
	std::vector<int> devices;
	bool handle = false;

	bool set(const StringName &, const Variant &) override { return false; }
	bool get(const StringName &, Variant &) const override { return false; }
	void get_property_list(List<PropertyInfo> *) const override {}
	Variant::Type get_property_type(const StringName &, bool *r_is_valid) const override {
		if (r_is_valid) {
			*r_is_valid = false;
		}
		return Variant::NIL;
	}
	void validate_property(PropertyInfo &) const override {}
	bool property_can_revert(const StringName &) const override { return false; }
	bool property_get_revert(const StringName &, Variant &) const override { return false; }
	void get_method_list(List<MethodInfo> *) const override {}
	bool has_method(const StringName &p_method) const override { return p_method == StringName("_input"); }
	Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override {
		if (p_method != StringName("_input")) {
			r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
			return Variant();
		}
		r_error.error = Callable::CallError::CALL_OK;
		Ref<InputEvent> ev = *p_args[0];
		devices.push_back(ev->get_device());
		if (handle) {
			Object::cast_to<Node>(owner)->get_viewport()->set_input_as_handled();
		}
		return Variant();
	}
	void notification(int, bool) override {}
	Ref<Script> get_script() const override { return script; }
	ScriptLanguage *get_language() override { return nullptr; }
};

TEST_F(NodeEdit, ScriptInputSkipsInternalEventsAndCanStopTheNativeHook) {
	RefNode *n = ref("N");
	tree->get_root()->add_child(n);
	InputScriptInstance *si = memnew(InputScriptInstance);
	si->script.instantiate();
	si->owner = n;
	n->set_script_instance(si);

	Ref<InputEventAction> ev;
	ev.instantiate();
	ev->set_device(3);
	tree->get_root()->_begin_input();
	n->_call_input(ev);
	EXPECT_EQ(si->devices, std::vector<int>{ 3 });
	EXPECT_EQ(n->inputs, 1);

	Ref<InputEventAction> internal;
	internal.instantiate();
	internal->set_device(-2);
	tree->get_root()->_begin_input();
	n->_call_input(internal);
	EXPECT_EQ(si->devices.size(), 1u); // the script never sees it
	EXPECT_EQ(n->inputs, 2); // the native hook does

	si->handle = true;
	tree->get_root()->_begin_input();
	n->_call_input(ev);
	EXPECT_EQ(si->devices.size(), 2u);
	EXPECT_EQ(n->inputs, 2); // handled by the script first

	tree->get_root()->remove_child(n);
	memdelete(n);
}

TEST_F(NodeEdit, InputSwitchJoinsViewportGroup) {
	Node *n = memnew(Node);
	n->set_process_input(true);
	EXPECT_FALSE(n->is_in_group("_vp_input" + itos(tree->get_root()->get_instance_id())));
	tree->get_root()->add_child(n);
	const String group = "_vp_input" + itos(tree->get_root()->get_instance_id());
	EXPECT_TRUE(n->is_in_group(group));
	n->set_process_input(false);
	EXPECT_FALSE(n->is_in_group(group));
	tree->get_root()->remove_child(n);
	memdelete(n);
}

TEST_F(NodeEdit, RpcConfigTable) {
	Node *n = memnew(Node);
	EXPECT_EQ(n->get_node_rpc_config().get_type(), Variant::NIL);
	Dictionary cfg;
	cfg["rpc_mode"] = 1;
	n->rpc_config("foo", cfg);
	n->rpc_config("foo", Variant());
	EXPECT_EQ(n->get_node_rpc_config().get_type(), Variant::DICTIONARY);
	EXPECT_TRUE(Dictionary(n->get_node_rpc_config()).is_empty());

	Node *fresh = memnew(Node);
	{
		ErrorCapture errors;
		fresh->rpc_config("foo", 3);
		EXPECT_FALSE(errors.empty());
	}
	EXPECT_EQ(fresh->get_node_rpc_config().get_type(), Variant::DICTIONARY);

	n->rpc_config("bar", cfg);
	Dictionary copy = n->call("get_node_rpc_config");
	Dictionary bar_copy = copy["bar"];
	bar_copy["rpc_mode"] = 2;
	EXPECT_EQ(int(Dictionary(Dictionary(n->get_node_rpc_config())["bar"])["rpc_mode"]), 1);

	Node *child = memnew(Node);
	n->add_child(child);
	child->set_multiplayer_authority(7);
	n->set_multiplayer_authority(5);
	EXPECT_EQ(child->get_multiplayer_authority(), 5);
	n->set_multiplayer_authority(3, false);
	EXPECT_EQ(child->get_multiplayer_authority(), 5);
	memdelete(n);
	memdelete(fresh);
}

// Counts translation notifications in the order they arrive.
class TrNode : public Node {
	GDCLASS(TrNode, Node);

public:
	std::vector<std::string> *log = nullptr;

protected:
	void _notification(int p_what) {
		if (p_what == NOTIFICATION_TRANSLATION_CHANGED && log) {
			log->push_back(str(get_name()));
		}
	}
};

TEST_F(NodeEdit, AutoTranslateInheritance) {
	Node *root_child = memnew(Node);
	root_child->set_auto_translate_mode(Node::AUTO_TRANSLATE_MODE_ALWAYS);
	Node *child = memnew(Node);
	root_child->add_child(child);
	tree->get_root()->add_child(root_child);
	EXPECT_TRUE(child->can_auto_translate());
	root_child->set_auto_translate_mode(Node::AUTO_TRANSLATE_MODE_DISABLED);
	EXPECT_FALSE(child->can_auto_translate());
	EXPECT_EQ(str(child->atr("msg")), "msg");
	EXPECT_EQ(str(child->atr_n("one", "many", 1)), "one");
	EXPECT_EQ(str(child->atr_n("one", "many", 2)), "many");
	EXPECT_EQ(str(child->atr_n("one", "many", 0)), "many");

	// Outside a tree a parentless node may inherit.
	Node *lone = memnew(Node);
	lone->set_auto_translate_mode(Node::AUTO_TRANSLATE_MODE_DISABLED);
	lone->set_auto_translate_mode(Node::AUTO_TRANSLATE_MODE_INHERIT);
	EXPECT_EQ(lone->get_auto_translate_mode(), Node::AUTO_TRANSLATE_MODE_INHERIT);
	EXPECT_TRUE(lone->can_auto_translate());
	memdelete(lone);

	ErrorCapture errors;
	tree->get_root()->set_auto_translate_mode(Node::AUTO_TRANSLATE_MODE_INHERIT);
	EXPECT_TRUE(errors.has_report("The root node can't be set to Inherit auto translate mode."));
	EXPECT_NE(tree->get_root()->get_auto_translate_mode(), Node::AUTO_TRANSLATE_MODE_INHERIT);
	tree->get_root()->remove_child(root_child);
	memdelete(root_child);
}

TEST_F(NodeEdit, TranslationDomainPropagatesChildrenFirst) {
	ClassDB::register_class<TrNode>();
	std::vector<std::string> order;
	TrNode *p = memnew(TrNode);
	p->set_name("P");
	TrNode *c = memnew(TrNode);
	c->set_name("C");
	TrNode *own = memnew(TrNode);
	own->set_name("Own");
	p->add_child(c);
	p->add_child(own);
	own->set_translation_domain("mine");
	tree->get_root()->add_child(p);
	p->log = c->log = own->log = &order;

	p->set_translation_domain("game");
	EXPECT_EQ(order, (std::vector<std::string>{ "C", "P" }));
	EXPECT_EQ(c->get_translation_domain(), StringName("game"));
	EXPECT_EQ(own->get_translation_domain(), StringName("mine"));

	order.clear();
	c->set_translation_domain_inherited(); // already inherits
	EXPECT_TRUE(order.empty());
	tree->get_root()->remove_child(p);
	Node *lone = memnew(Node);
	EXPECT_EQ(lone->get_translation_domain(), StringName());
	memdelete(lone);
	memdelete(p);
}

TEST_F(NodeEdit, PinningAndEditorHelpers) {
	Node *n = memnew(Node);
	EXPECT_FALSE(n->is_property_pinned("editor_description"));
	n->set_property_pinned("editor_description", true);
	n->set_property_pinned("editor_description", true);
	EXPECT_EQ(Array(n->get_meta("_edit_pinned_properties_")).size(), 1);
	EXPECT_TRUE(n->is_property_pinned("editor_description"));
	n->set_property_pinned("editor_description", false);
	EXPECT_FALSE(n->has_meta("_edit_pinned_properties_"));
	memdelete(n);
}

// Pins and stores one property under another name.
class AliasNode : public Node {
	GDCLASS(AliasNode, Node);

public:
	StringName get_property_store_alias(const StringName &p_property) const override {
		return p_property == StringName("shown") ? StringName("stored") : p_property;
	}
};

TEST_F(NodeEdit, PinningUsesTheStoreAlias) {
	AliasNode *n = memnew(AliasNode);
	n->set_property_pinned("shown", true);
	Array pinned = n->get_meta("_edit_pinned_properties_");
	ASSERT_EQ(pinned.size(), 1);
	EXPECT_EQ(StringName(pinned[0]), StringName("stored"));
	EXPECT_TRUE(n->is_property_pinned("shown"));
	EXPECT_TRUE(n->is_property_pinned("stored"));
	memdelete(n);
}

TEST_F(NodeEdit, DeepestEditableNodeAndEditableInstances) {
	Node *scene = memnew(Node);
	Node *outer = memnew(Node);
	Node *inner = memnew(Node);
	Node *leaf = memnew(Node);
	outer->set_name("Outer");
	inner->set_name("Inner");
	leaf->set_name("Leaf");
	scene->add_child(outer);
	outer->add_child(inner);
	inner->add_child(leaf);
	outer->set_owner(scene);
	inner->set_owner(outer);
	leaf->set_owner(inner);

	EXPECT_EQ(scene->get_deepest_editable_node(leaf), outer);
	scene->set_editable_instance(outer, true);
	EXPECT_EQ(scene->get_deepest_editable_node(leaf), inner);
	scene->set_editable_instance(inner, true);
	EXPECT_EQ(scene->get_deepest_editable_node(leaf), leaf);

	scene->set_display_folded(true);
	scene->set_editable_instance(inner, false);
	EXPECT_FALSE(scene->is_displayed_folded()); // the caller unfolds, not the instance
	EXPECT_FALSE(scene->is_editable_instance(nullptr));
	{
		ErrorCapture errors;
		EXPECT_FALSE(leaf->is_editable_instance(scene));
		EXPECT_FALSE(errors.empty());
	}
	memdelete(scene);
}

TEST_F(NodeEdit, DescriptionAndTextForm) {
	Node *n = memnew(Node);
	EXPECT_EQ(str(n->get_description()), "Node");
	const std::string bare = "<Node#" + str(itos((int64_t)(uint64_t)n->get_instance_id())) + ">";
	EXPECT_EQ(str(n->to_string()), bare);
	n->set_name("Player");
	EXPECT_EQ(str(n->to_string()), "Player:" + bare);
	tree->get_root()->add_child(n);
	EXPECT_EQ(str(n->get_description()), str(String(n->get_path())));
	tree->get_root()->remove_child(n);
	memdelete(n);
}

TEST_F(NodeEdit, EditorDescriptionSignalOnlyOnChange) {
	LogNode *n = make("N");
	n->set_editor_description("a");
	EXPECT_EQ(str(n->get_editor_description()), "a");
	LogNode *counter = make("Counter");
	n->connect("editor_description_changed", Callable(counter, "ping"));
	n->set_editor_description("a");
	EXPECT_EQ(counter->calls, 0);
	n->set_editor_description("b");
	EXPECT_EQ(counter->calls, 1);
	EXPECT_EQ(Object::cast_to<Node>(counter->last_arg), n);
	memdelete(n);
	memdelete(counter);
}

TEST_F(NodeEdit, ConfigurationWarningSignalOnlyInEditedScene) {
	Node *scene = memnew(Node);
	Node *other = memnew(Node);
	tree->get_root()->add_child(scene);
	tree->get_root()->add_child(other);
	LogNode *counter = make("Counter");
	tree->connect("node_configuration_warning_changed", Callable(counter, "ping"));
	other->update_configuration_warnings();
	EXPECT_EQ(counter->calls, 0);
	tree->set_edited_scene_root(scene);
	scene->update_configuration_warnings();
	other->update_configuration_warnings();
	EXPECT_EQ(counter->calls, 1);
	tree->set_edited_scene_root(nullptr);
	tree->get_root()->remove_child(scene);
	tree->get_root()->remove_child(other);
	memdelete(scene);
	memdelete(other);
	memdelete(counter);
}

TEST(NodeInterface, ClassDatabaseListsTheScriptInterface) {
	ensure_scene_test_env();
	List<MethodInfo> methods;
	ClassDB::get_method_list("Node", &methods, true);
	HashSet<String> names;
	int bound = 0;
	for (const MethodInfo &m : methods) {
		if (!(m.flags & METHOD_FLAG_VIRTUAL)) {
			bound++;
			names.insert(m.name);
		}
	}
	const char *required[] = { "print_orphan_nodes", "get_orphan_node_ids", "has_node_and_resource", "get_node_and_resource", "is_part_of_edited_scene", "queue_accessibility_update", "get_accessibility_element", "set_physics_interpolation_mode", "is_physics_interpolated_and_enabled", "reset_physics_interpolation", "get_last_exclusive_window", "set_scene_instance_load_placeholder", "get_node_rpc_config", "atr", "atr_n", "_set_property_pinned", "call_thread_safe", "notify_thread_safe", "is_node_ready", "rpc", "rpc_id", "is_multiplayer_authority", "get_multiplayer" };
	for (const char *name : required) {
		EXPECT_TRUE(names.has(name)) << name;
	}
	EXPECT_FALSE(names.has("get_rpc_config"));
	EXPECT_FALSE(names.has("is_ready"));
	EXPECT_EQ(bound, 122);

	List<MethodInfo> virtuals;
	ClassDB::get_virtual_methods("Node", &virtuals, true);
	std::vector<std::string> vnames;
	for (const MethodInfo &m : virtuals) {
		vnames.push_back(str(m.name));
	}
	const std::vector<std::string> want_virtuals = { "_process", "_physics_process", "_enter_tree", "_exit_tree", "_ready", "_get_configuration_warnings", "_get_accessibility_configuration_warnings", "_input", "_shortcut_input", "_unhandled_input", "_unhandled_key_input", "_get_focused_accessibility_element" };
	EXPECT_EQ(vnames, want_virtuals);

	List<MethodInfo> signals;
	ClassDB::get_signal_list("Node", &signals, true);
	EXPECT_EQ(signals.size(), 11);

	List<String> constants;
	ClassDB::get_integer_constant_list("Node", &constants, true);
	EXPECT_EQ(constants.size(), 46 + 26);
	EXPECT_FALSE(constants.find("NOTIFICATION_SUSPENDED"));
	List<StringName> enums;
	ClassDB::get_enum_list("Node", &enums, true);
	EXPECT_EQ(enums.size(), 7);

	List<PropertyInfo> props;
	ClassDB::get_property_list("Node", &props, true);
	std::vector<std::string> pnames;
	for (const PropertyInfo &p : props) {
		if (p.usage & (PROPERTY_USAGE_GROUP | PROPERTY_USAGE_SUBGROUP)) {
			continue;
		}
		pnames.push_back(str(p.name));
		if (p.name == "unique_name_in_owner") {
			EXPECT_EQ(p.usage, (uint32_t)PROPERTY_USAGE_STORAGE);
		}
		if (p.name == "process_thread_messages") {
			EXPECT_EQ(p.hint, PROPERTY_HINT_FLAGS);
			EXPECT_EQ(str(p.hint_string), "Process,Physics Process");
		}
	}
	const std::vector<std::string> want_props = { "name", "unique_name_in_owner", "scene_file_path", "owner", "multiplayer", "process_mode", "process_priority", "process_physics_priority", "process_thread_group", "process_thread_group_order", "process_thread_messages", "physics_interpolation_mode", "auto_translate_mode", "editor_description" };
	EXPECT_EQ(pnames, want_props);
}

} // namespace
