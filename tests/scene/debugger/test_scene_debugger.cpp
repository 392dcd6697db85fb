#include "tests/scene/debugger/scene_debugger_test_common.h"
#include "core/os/os.h"

namespace {

TEST_F(SceneDebuggerTest, DispatchAndArgumentChecks) {
	bool captured = true;
	EXPECT_EQ(msg("no_such_message", Array(), &captured), OK);
	EXPECT_FALSE(captured);
	EXPECT_EQ(msg("live_not_a_handler", Array(), &captured), ERR_SKIP);
	EXPECT_TRUE(captured);
	EXPECT_EQ(msg("runtime_node_select_nothing", Array(), &captured), ERR_SKIP);
	EXPECT_TRUE(captured);

	QuietErrors quiet;
	ErrorCapture errors;
	struct Case {
		const char *name;
		Array args;
		const char *condition;
	};
	const Case cases[] = {
		{ "save_node", args(1), "Condition \"p_args.size() < 2\" is true. Returning: ERR_INVALID_DATA" },
		{ "inspect_objects", args(Array()), "Condition \"p_args.size() < 2\" is true. Returning: ERR_INVALID_DATA" },
		{ "inspect_object", Array(), "Condition \"p_args.is_empty()\" is true. Returning: ERR_INVALID_DATA" },
		{ "override_cameras", Array(), "Condition \"p_args.is_empty()\" is true. Returning: ERR_INVALID_DATA" },
		{ "override_cameras", args(true), "Condition \"p_args.size() < 2\" is true. Returning: ERR_INVALID_DATA" },
		{ "set_object_property", args(1, "a"), "Condition \"p_args.size() < 3\" is true. Returning: ERR_INVALID_DATA" },
		{ "set_object_property_field", args(1, "a", 2), "Condition \"p_args.size() < 4\" is true. Returning: ERR_INVALID_DATA" },
		{ "setup_embedded_shortcuts", args(5), "Condition \"p_args.is_empty() || p_args[0].get_type() != Variant::DICTIONARY\" is true. Returning: ERR_INVALID_DATA" },
		{ "live_remove_node", Array(), "Condition \"p_args.is_empty()\" is true. Returning: ERR_INVALID_DATA" },
		{ "live_node_call", args(1), "Condition \"p_args.size() < 2\" is true. Returning: ERR_INVALID_DATA" },
		{ "live_create_node", args(NodePath("."), "Node"), "Condition \"p_args.size() < 3\" is true. Returning: ERR_INVALID_DATA" },
		{ "live_reparent_node", args(NodePath("a"), NodePath("b"), "c"), "Condition \"p_args.size() < 4\" is true. Returning: ERR_INVALID_DATA" },
		{ "runtime_node_select_setup", args(1), "Condition \"p_args.is_empty() || p_args[0].get_type() != Variant::DICTIONARY\" is true. Returning: ERR_INVALID_DATA" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		errors.clear();
		EXPECT_EQ(msg(c.name, c.args, &captured), ERR_INVALID_DATA);
		EXPECT_TRUE(captured);
		EXPECT_TRUE(errors.has_error(c.condition)) << errors.last().error;
	}
	EXPECT_TRUE(debugger->sent.empty());
}

TEST_F(SceneDebuggerTest, RemoteTreeOfASmallScene) {
	Node *level = memnew(Node);
	level->set_name("Level");
	Node *a = memnew(Node);
	a->set_name("A");
	Node *b = memnew(Node);
	b->set_name("B");
	level->add_child(a);
	level->add_child(b);
	Node *c = memnew(DebugTarget);
	c->set_name("C");
	a->add_child(c);
	tree->get_root()->add_child(level);

	ASSERT_EQ(msg("request_scene_tree"), OK);
	ASSERT_EQ(debugger->names(), (std::vector<std::string>{ "scene:scene_tree" }));
	const Array arr = debugger->sent[0].args;
	const int root_children = tree->get_root()->get_child_count(true);
	SceneDebuggerTree remote;
	remote.deserialize(arr);
	ASSERT_EQ(arr.size(), int(remote.nodes.size()) * 6);

	// Pre-order: root, then level's subtree wherever it sits among root's children.
	std::vector<std::string> names;
	std::vector<int> counts;
	std::vector<std::string> types;
	for (const SceneDebuggerTree::RemoteNode &n : remote.nodes) {
		names.push_back(str(n.name));
		counts.push_back(n.child_count);
		types.push_back(str(n.type_name));
		EXPECT_EQ(n.view_flags, 0);
	}
	EXPECT_EQ(names.front(), "root");
	EXPECT_EQ(counts.front(), root_children);
	auto it = std::find(names.begin(), names.end(), "Level");
	ASSERT_NE(it, names.end());
	const size_t at = it - names.begin();
	ASSERT_LE(at + 4, names.size());
	EXPECT_EQ(std::vector<std::string>(names.begin() + at, names.begin() + at + 4), (std::vector<std::string>{ "Level", "A", "C", "B" }));
	EXPECT_EQ(std::vector<int>(counts.begin() + at, counts.begin() + at + 4), (std::vector<int>{ 2, 1, 0, 0 }));
	EXPECT_EQ(types[at + 2], "DebugTarget");
	auto rn = remote.nodes.begin();
	for (size_t i = 0; i < at + 2; i++) {
		++rn;
	}
	EXPECT_EQ(rn->id, c->get_instance_id());

	// Re-serialising gives the same array.
	Array again;
	remote.serialize(again);
	EXPECT_EQ(again, arr);

	tree->get_root()->remove_child(level);
	memdelete(level);
}

TEST_F(SceneDebuggerTest, TreeDeserialisationStopsAtBadGroups) {
	QuietErrors quiet;
	ErrorCapture errors;
	Array arr;
	arr.append_array(args(1, "root", "Window", 5, "", 0));
	arr.append_array(args(0, "A", "Node", "not an id", "", 0));
	SceneDebuggerTree t;
	t.deserialize(arr);
	EXPECT_EQ(t.nodes.size(), 1);
	EXPECT_TRUE(errors.has_error("Condition \"p_arr[idx + 3].get_type() != Variant::INT\" is true."));

	errors.clear();
	SceneDebuggerTree t2;
	t2.deserialize(args(1, "root"));
	EXPECT_TRUE(t2.nodes.is_empty());
	EXPECT_TRUE(errors.has_error("Condition \"p_arr.size() < 6\" is true."));

	// An incomplete trailing group ends quietly.
	errors.clear();
	Array trailing = args(0, "root", "Window", 5, "", 0);
	trailing.push_back(1);
	SceneDebuggerTree t3;
	t3.deserialize(trailing);
	EXPECT_EQ(t3.nodes.size(), 1);
	EXPECT_TRUE(errors.empty());
}

TEST_F(SceneDebuggerTest, InspectObjectsAndRoundTrip) {
	DebugTarget *node = memnew(DebugTarget);
	node->set_name("Target");
	node->set_offset(Vector2(3, 4));
	tree->get_root()->add_child(node);

	ASSERT_EQ(msg("inspect_object", args(id_of(node))), OK);
	ASSERT_EQ(debugger->names(), (std::vector<std::string>{ "scene:inspect_object" }));
	SceneDebuggerObject remote;
	remote.deserialize(debugger->sent[0].args);
	EXPECT_EQ(remote.id, node->get_instance_id());
	EXPECT_EQ(remote.class_name, "DebugTarget");
	bool saw_path = false, saw_offset = false, saw_authority = false;
	for (const SceneDebuggerObject::SceneDebuggerProperty &p : remote.properties) {
		if (p.first.name == "Node/path") {
			saw_path = true;
			EXPECT_EQ(p.first.type, Variant::NODE_PATH);
			EXPECT_EQ(p.second, Variant(node->get_path()));
		} else if (p.first.name == "offset") {
			saw_offset = true;
			EXPECT_EQ(p.second, Variant(Vector2(3, 4)));
		} else if (p.first.name == "Node/multiplayer_authority") {
			saw_authority = true;
			EXPECT_EQ(p.first.usage, uint32_t(PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_READ_ONLY));
		}
	}
	EXPECT_TRUE(saw_path && saw_offset && saw_authority);

	// A freed object answers with an empty array.
	DebugTarget *gone = memnew(DebugTarget);
	const int64_t gone_id = id_of(gone);
	memdelete(gone);
	debugger->sent.clear();
	ASSERT_EQ(msg("inspect_object", args(gone_id)), OK);
	ASSERT_EQ(debugger->sent.size(), 1u);
	EXPECT_TRUE(debugger->sent[0].args.is_empty());

	// The default limit of one keeps only the first id.
	debugger->sent.clear();
	ASSERT_EQ(msg("inspect_objects", args(args(id_of(node), id_of(node), id_of(node)), false)), OK);
	ASSERT_EQ(debugger->names(), (std::vector<std::string>{ "show_selection_limit_warning", "scene:inspect_objects" }));
	EXPECT_EQ(debugger->sent[1].args.size(), 1);

	// [valid, freed] with a limit of two.
	Dictionary settings;
	settings["debugger/max_node_selection"] = 2;
	ASSERT_EQ(msg("runtime_node_select_setup", args(settings)), OK);
	EXPECT_EQ(RuntimeNodeSelect::get_singleton()->get_max_selection(), 2);
	debugger->sent.clear();
	ASSERT_EQ(msg("inspect_objects", args(args(id_of(node), gone_id), false)), OK);
	ASSERT_EQ(debugger->names(), (std::vector<std::string>{ "remote_selection_invalidated", "remote_objects_selected" }));
	EXPECT_EQ(debugger->sent[0].args, args(args(id_of(node), gone_id)));
	EXPECT_EQ(debugger->sent[1].args.size(), 1);

	debugger->sent.clear();
	ASSERT_EQ(msg("inspect_objects", args(args(gone_id, gone_id), true)), OK);
	ASSERT_EQ(debugger->names(), (std::vector<std::string>{ "remote_selection_invalidated", "remote_nothing_selected" }));
	EXPECT_TRUE(debugger->sent[1].args.is_empty());

	// A second set-up is refused.
	QuietErrors quiet;
	ErrorCapture errors;
	Dictionary other;
	other["debugger/max_node_selection"] = 5;
	msg("runtime_node_select_setup", args(other));
	EXPECT_EQ(RuntimeNodeSelect::get_singleton()->get_max_selection(), 2);
	EXPECT_FALSE(errors.empty());

	tree->get_root()->remove_child(node);
	memdelete(node);
}

TEST_F(SceneDebuggerTest, OversizedValuesAndOrphans) {
	DebugTarget *orphan = memnew(DebugTarget);
	orphan->set_meta("blob", Variant());
	SceneDebuggerObject obj(orphan);
	bool orphan_path = false;
	for (const SceneDebuggerObject::SceneDebuggerProperty &p : obj.properties) {
		if (p.first.name == "Node/path") {
			orphan_path = p.first.type == Variant::STRING && p.second == Variant("[Orphan]");
		}
	}
	EXPECT_TRUE(orphan_path);

	PackedByteArray big;
	big.resize((1 << 20) + 16);
	obj.properties.push_back(SceneDebuggerObject::SceneDebuggerProperty(PropertyInfo(Variant::PACKED_BYTE_ARRAY, "big", PROPERTY_HINT_NONE, "hint"), big));
	PackedByteArray small;
	small.resize(16);
	obj.properties.push_back(SceneDebuggerObject::SceneDebuggerProperty(PropertyInfo(Variant::PACKED_BYTE_ARRAY, "small"), small));
	Array arr;
	obj.serialize(arr);
	SceneDebuggerObject back;
	back.deserialize(arr);
	ASSERT_EQ(back.properties.size(), obj.properties.size());
	const SceneDebuggerObject::SceneDebuggerProperty &big_back = back.properties.get(back.properties.size() - 2);
	EXPECT_EQ(big_back.first.name, "big");
	EXPECT_EQ(big_back.first.hint, PROPERTY_HINT_OBJECT_TOO_BIG);
	EXPECT_TRUE(big_back.first.hint_string.is_empty());
	EXPECT_EQ(big_back.second.get_type(), Variant::NIL);
	EXPECT_EQ(back.properties.back()->get().second, Variant(small));
	memdelete(orphan);

	// Malformed property entries stop the reading; what came before stays.
	QuietErrors quiet;
	ErrorCapture errors;
	Array props;
	props.push_back(args("ok", int(Variant::INT), 0, "", 6, 1));
	props.push_back(args("bad", "not a type", 0, "", 6, 1));
	SceneDebuggerObject partial;
	partial.deserialize(args(int64_t(7), "Node", props));
	EXPECT_EQ(partial.properties.size(), 1);
	EXPECT_TRUE(errors.has_error("Condition \"prop[1].get_type() != Variant::INT\" is true."));
	errors.clear();
	SceneDebuggerObject none;
	none.deserialize(args(int64_t(7), "Node"));
	EXPECT_TRUE(errors.has_error("Condition \"p_arr.size() < 3\" is true."));
}

TEST_F(SceneDebuggerTest, SetObjectProperty) {
	DebugTarget *node = memnew(DebugTarget);
	node->set_offset(Vector2(1, 2));
	ASSERT_EQ(msg("set_object_property", args(id_of(node), "count", 9)), OK);
	EXPECT_EQ(node->get_count(), 9);
	ASSERT_EQ(msg("set_object_property", args(id_of(node), "Members/base.gd/count", 11)), OK);
	EXPECT_EQ(node->get_count(), 11);
	ASSERT_EQ(msg("set_object_property_field", args(id_of(node), "offset", Vector2(7, 8), "x")), OK);
	EXPECT_EQ(node->get_offset(), Vector2(7, 2));
	// A freed object is ignored.
	const int64_t id = id_of(node);
	memdelete(node);
	EXPECT_EQ(msg("set_object_property", args(id, "count", 1)), OK);
}

TEST_F(SceneDebuggerTest, SuspendAndStepOneFrame) {
	HeadlessRenderingServer rs;
	LogNode *ticker = make("Ticker");
	tree->get_root()->add_child(ticker);
	ticker->set_process(true);
	// One frame of the main loop: process, then draw.
	auto frame = [&]() {
		tree->process(0.01);
		rs->draw(false, 0.01);
	};

	ASSERT_EQ(msg("next_frame"), OK); // running: nothing happens
	EXPECT_FALSE(tree->is_suspended());

	ASSERT_EQ(msg("suspend_changed", args(true)), OK);
	EXPECT_TRUE(tree->is_suspended());
	log.clear();
	frame();
	EXPECT_EQ(std::count(log.begin(), log.end(), "Ticker:process"), 0);

	// The stepped frame runs, and the tree is suspended again once it was drawn.
	ASSERT_EQ(msg("next_frame"), OK);
	EXPECT_FALSE(tree->is_suspended());
	tree->process(0.01);
	EXPECT_FALSE(tree->is_suspended());
	rs->draw(false, 0.01);
	EXPECT_TRUE(tree->is_suspended());
	for (int i = 0; i < 3; i++) {
		frame();
	}
	EXPECT_EQ(std::count(log.begin(), log.end(), "Ticker:process"), 1);
	EXPECT_TRUE(tree->is_suspended());

	ASSERT_EQ(msg("suspend_changed", args(false)), OK);
	tree->get_root()->remove_child(ticker);
	memdelete(ticker);
}

TEST_F(SceneDebuggerTest, SaveNodeAlwaysAnswersAndScreenshotsNeedAViewport) {
	QuietErrors quiet;
	ErrorCapture errors;
	Node *node = memnew(Node);
	ASSERT_EQ(msg("save_node", args(int64_t(1), "res://saved.tscn")), OK); // not a node
	EXPECT_TRUE(errors.has_error("Parameter \"node\" is null."));
	ASSERT_EQ(debugger->names(), (std::vector<std::string>{ "filesystem:update_file" }));
	EXPECT_EQ(debugger->sent[0].args, args("res://saved.tscn"));

	// A running node: saved from a copy; the node itself is left as it was.
	// The program makes the user data folder at start-up; so does the test.
	OS::get_singleton()->ensure_user_data_dir();
	Node *child = memnew(Node);
	child->set_name("Child");
	node->add_child(child);
	tree->get_root()->add_child(node);
	debugger->sent.clear();
	ASSERT_EQ(msg("save_node", args(id_of(node), "user://saved_node.scn")), OK);
	EXPECT_EQ(debugger->names(), (std::vector<std::string>{ "filesystem:update_file" }));
	EXPECT_EQ(child->get_owner(), nullptr);
	EXPECT_EQ(node->get_child_count(), 1);
	// The saved scene holds the copy with its child owned by it.
	Ref<PackedScene> saved = ResourceLoader::load("user://saved_node.scn", "", ResourceFormatLoader::CACHE_MODE_IGNORE);
	ASSERT_TRUE(saved.is_valid());
	Node *loaded = saved->instantiate();
	ASSERT_NE(loaded, nullptr);
	ASSERT_EQ(loaded->get_child_count(), 1);
	EXPECT_EQ(String(loaded->get_child(0)->get_name()), "Child");
	memdelete(loaded);
	tree->get_root()->remove_child(node);
	memdelete(node);

	debugger->sent.clear();
	EXPECT_EQ(msg("rq_screenshot", args(3)), ERR_UNCONFIGURED);
	EXPECT_TRUE(debugger->sent.empty());
}

TEST_F(SceneDebuggerTest, SelectionSettingsMessages) {
	RuntimeNodeSelect *select = RuntimeNodeSelect::get_singleton();
	ASSERT_NE(select, nullptr);
	// A limit below one from the editor is taken as one.
	Dictionary settings;
	settings["debugger/max_node_selection"] = -3;
	ASSERT_EQ(msg("runtime_node_select_setup", args(settings)), OK);
	EXPECT_EQ(select->get_max_selection(), 1);
	EXPECT_EQ(select->get_node_select_type(), RuntimeNodeSelect::NODE_TYPE_2D);
	ASSERT_EQ(msg("runtime_node_select_set_type", args(0)), OK);
	EXPECT_EQ(select->get_node_select_type(), RuntimeNodeSelect::NODE_TYPE_NONE);
	ASSERT_EQ(msg("runtime_node_select_set_mode", args(1)), OK);
	EXPECT_EQ(select->get_node_select_mode(), RuntimeNodeSelect::SELECT_MODE_LIST);
	ASSERT_EQ(msg("runtime_node_select_set_visible", args(false)), OK);
	EXPECT_FALSE(select->is_selection_visible());
	ASSERT_EQ(msg("runtime_node_select_set_avoid_locked", args(true)), OK);
	EXPECT_TRUE(select->is_avoiding_locked());
	ASSERT_EQ(msg("runtime_node_select_set_prefer_group", args(true)), OK);
	EXPECT_TRUE(select->is_preferring_group());
	ASSERT_EQ(msg("override_cameras", args(true, false)), OK);
	EXPECT_TRUE(select->is_camera_override_enabled());
	ASSERT_EQ(msg("override_cameras", args(true, true)), OK); // driven by the editor
	EXPECT_FALSE(select->is_camera_override_enabled());
	EXPECT_EQ(msg("speed_changed", args(2.0)), OK);
	EXPECT_EQ(msg("clear_selection"), OK);
	EXPECT_FALSE(select->get_has_selection());
}

TEST_F(SceneDebuggerTest, SelectionEnumerationsOutOfRangeAreRefused) {
	RuntimeNodeSelect *select = RuntimeNodeSelect::get_singleton();
	ASSERT_NE(select, nullptr);
	ASSERT_EQ(msg("runtime_node_select_set_type", args(RuntimeNodeSelect::NODE_TYPE_3D)), OK);
	ASSERT_EQ(msg("runtime_node_select_set_mode", args(RuntimeNodeSelect::SELECT_MODE_LIST)), OK);
	ErrorCapture cap;
	for (int64_t bad : { int64_t(3), int64_t(-1), int64_t(1) << 40 }) {
		EXPECT_EQ(msg("runtime_node_select_set_type", args(bad)), ERR_INVALID_DATA);
		EXPECT_EQ(msg("runtime_node_select_set_mode", args(bad + (bad == 3 ? -1 : 0))), ERR_INVALID_DATA);
	}
	EXPECT_EQ(cap.count(), 6u);
	EXPECT_EQ(cap.errors[0].message, "Invalid node type 3.");
	EXPECT_EQ(cap.errors[1].message, "Invalid selection mode 2.");
	EXPECT_EQ(select->get_node_select_type(), RuntimeNodeSelect::NODE_TYPE_3D);
	EXPECT_EQ(select->get_node_select_mode(), RuntimeNodeSelect::SELECT_MODE_LIST);
}

TEST_F(SceneDebuggerTest, ObjectDataOutsideTheEnumerationsIsRefused) {
	struct Case {
		int64_t type;
		int64_t hint;
		bool taken;
	};
	const Case cases[] = {
		{ Variant::INT, PROPERTY_HINT_RANGE, true },
		{ Variant::VARIANT_MAX - 1, PROPERTY_HINT_MAX - 1, true },
		{ Variant::VARIANT_MAX, PROPERTY_HINT_NONE, false },
		{ -1, PROPERTY_HINT_NONE, false },
		{ Variant::INT, PROPERTY_HINT_MAX, false },
		{ Variant::INT, -5, false },
		{ Variant::INT, int64_t(1) << 40, false },
	};
	for (const Case &c : cases) {
		Array prop;
		prop.push_back("value");
		prop.push_back(c.type);
		prop.push_back(c.hint);
		prop.push_back("");
		prop.push_back(PROPERTY_USAGE_DEFAULT);
		prop.push_back(1);
		Array props;
		props.push_back(prop);
		ErrorCapture cap;
		SceneDebuggerObject obj;
		obj.deserialize(7, "Node", props);
		EXPECT_EQ(obj.properties.size(), c.taken ? 1 : 0) << c.type << " " << c.hint;
		EXPECT_EQ(cap.empty(), c.taken);
	}
}

// A script with a global name and members.
class NamedScript : public MockScript {
public:
	StringName global_name;
	HashSet<StringName> members;
	StringName get_global_name() const override { return global_name; }
	void get_members(HashSet<StringName> *p_members) override {
		for (const StringName &m : members) {
			p_members->insert(m);
		}
	}
};

// A script instance answering member values; "exported" is in its property list.
class MemberInstance : public StubScriptInstance {
public:
	HashMap<StringName, Variant> values;
	bool get(const StringName &p_name, Variant &r_ret) const override {
		const Variant *v = values.getptr(p_name);
		if (!v) {
			return false;
		}
		r_ret = *v;
		return true;
	}
	void get_property_list(List<PropertyInfo> *p_list) const override {
		p_list->push_back(PropertyInfo(Variant::INT, "exported"));
	}
};

TEST_F(SceneDebuggerTest, ScriptedNodesInTheTreeAndInspector) {
	Ref<NamedScript> base;
	base.instantiate();
	base->set_path_cache("res://scripts/base.gd");
	base->members.insert("hp");
	base->constants["LIMIT"] = 10;
	Ref<RefCounted> shared;
	shared.instantiate();
	base->constants["SHARED"] = shared;

	Ref<NamedScript> script;
	script.instantiate();
	script->set_path_cache("res://scripts/player.gd");
	script->base = base;
	script->members.insert("speed");
	script->members.insert("exported");
	script->members.insert("@group");
	script->constants["MAX"] = 3;

	Node *level = memnew(Node);
	level->set_name("Level");
	Node *player = memnew(Node);
	player->set_name("Player");
	level->add_child(player);
	tree->get_root()->add_child(level);

	MemberInstance *si = memnew(MemberInstance);
	si->owner = player;
	si->script = script;
	si->values["speed"] = 2.5;
	si->values["hp"] = 7;
	si->values["exported"] = 1;
	player->set_script_instance(si);

	// The script's path names the type while it has no global name.
	SceneDebuggerTree t1(level);
	EXPECT_EQ(t1.nodes.get(1).type_name, "res://scripts/player.gd");
	script->global_name = "Player";
	SceneDebuggerTree t2(level);
	EXPECT_EQ(t2.nodes.get(1).type_name, "Player");
	EXPECT_EQ(t2.nodes.get(0).type_name, "Node");

	SceneDebuggerObject obj(player);
	std::map<std::string, Variant> props;
	std::map<std::string, PropertyInfo> infos;
	for (const SceneDebuggerObject::SceneDebuggerProperty &p : obj.properties) {
		props[str(p.first.name)] = p.second;
		infos[str(p.first.name)] = p.first;
	}
	EXPECT_EQ(props.count("Members/speed"), 1u);
	EXPECT_EQ(props["Members/speed"], Variant(2.5));
	EXPECT_EQ(props["Members/base.gd/hp"], Variant(7));
	EXPECT_EQ(props.count("Members/exported"), 0u); // shown through the property list
	EXPECT_EQ(props.count("Members/@group"), 0u);
	EXPECT_EQ(props["Constants/MAX"], Variant(3));
	EXPECT_EQ(props["Constants/base.gd/LIMIT"], Variant(10));
	// Object constants travel as ids, without the script prefix.
	ASSERT_EQ(props.count("Constants/SHARED"), 1u);
	EXPECT_EQ(uint64_t(props["Constants/SHARED"]), uint64_t(shared->get_instance_id()));
	EXPECT_EQ(infos["Constants/SHARED"].hint, PROPERTY_HINT_OBJECT_ID);
	EXPECT_EQ(infos["Constants/SHARED"].hint_string, "Object");

	player->set_script_instance(nullptr);
	tree->get_root()->remove_child(level);
	memdelete(level);
}

// Live editing on a running tree: two instances of "res://level.tscn", one
// under the root and one inside another scene.
class LiveEditTest : public SceneDebuggerTest {
protected:
	Node *main_level = nullptr;
	Node *holder = nullptr;
	Node *nested_level = nullptr;

	static Node *make_level(const char *p_name) {
		Node *level = memnew(Node);
		level->set_name(p_name);
		level->set_scene_file_path("res://level.tscn");
		DebugTarget *player = memnew(DebugTarget);
		player->set_name("Player");
		level->add_child(player);
		Node *items = memnew(Node);
		items->set_name("Items");
		level->add_child(items);
		return level;
	}

	void SetUp() override {
		SceneDebuggerTest::SetUp();
		main_level = make_level("Level");
		tree->get_root()->add_child(main_level);
		holder = memnew(Node);
		holder->set_name("Holder");
		nested_level = make_level("Nested");
		holder->add_child(nested_level);
		tree->get_root()->add_child(holder);
		SceneDebugger::add_to_cache("res://level.tscn", main_level);
		SceneDebugger::add_to_cache("res://level.tscn", nested_level);
		ASSERT_EQ(msg("live_set_root", args(NodePath("/root"), "res://level.tscn")), OK);
	}
	void TearDown() override {
		SceneDebugger::remove_from_cache("res://level.tscn", main_level);
		SceneDebugger::remove_from_cache("res://level.tscn", nested_level);
		if (main_level) {
			tree->get_root()->remove_child(main_level);
			memdelete(main_level);
		}
		tree->get_root()->remove_child(holder);
		memdelete(holder);
		SceneDebuggerTest::TearDown();
	}

	DebugTarget *player(Node *p_level) { return Object::cast_to<DebugTarget>(p_level->get_node_or_null(NodePath("Player"))); }
};

TEST_F(LiveEditTest, SetPropertyAndCallInEveryInstance) {
	ASSERT_EQ(msg("live_node_path", args(NodePath("Player"), 1)), OK);
	ASSERT_EQ(msg("live_node_prop", args(1, "count", 5)), OK);
	EXPECT_EQ(player(main_level)->get_count(), 5);
	EXPECT_EQ(player(nested_level)->get_count(), 5);

	ASSERT_EQ(msg("live_node_call", args(1, "ping", "hi")), OK);
	EXPECT_EQ(player(main_level)->pings, 1);
	EXPECT_EQ(player(nested_level)->last_ping, Variant("hi"));
	ASSERT_EQ(msg("live_node_call", args(1, "ping0")), OK);
	EXPECT_EQ(player(main_level)->pings, 2);

	// An id never announced does nothing.
	EXPECT_EQ(msg("live_node_prop", args(99, "count", 1)), OK);
	EXPECT_EQ(player(main_level)->get_count(), 5);

	// A live edit root naming the main instance's root excludes it.
	ASSERT_EQ(msg("live_set_root", args(NodePath("/root/Level"), "res://level.tscn")), OK);
	ASSERT_EQ(msg("live_node_prop", args(1, "count", 8)), OK);
	EXPECT_EQ(player(main_level)->get_count(), 5);
	ASSERT_EQ(msg("live_set_root", args(NodePath("/root/Holder"), "res://level.tscn")), OK);
	ASSERT_EQ(msg("live_node_prop", args(1, "count", 9)), OK);
	EXPECT_EQ(player(main_level)->get_count(), 5);
	EXPECT_EQ(player(nested_level)->get_count(), 9);
}

TEST_F(LiveEditTest, CreateRenameDuplicateAndRemove) {
	ASSERT_EQ(msg("live_create_node", args(NodePath("Items"), "DebugTarget", "Coin")), OK);
	Node *coin_a = main_level->get_node_or_null(NodePath("Items/Coin"));
	Node *coin_b = nested_level->get_node_or_null(NodePath("Items/Coin"));
	ASSERT_NE(coin_a, nullptr);
	ASSERT_NE(coin_b, nullptr);
	EXPECT_NE(coin_a, coin_b);
	EXPECT_TRUE(coin_a->is_class("DebugTarget"));

	// Not a node: nothing is added.
	ASSERT_EQ(msg("live_create_node", args(NodePath("Items"), "RefCounted", "Nope")), OK);
	EXPECT_EQ(main_level->get_node_or_null(NodePath("Items/Nope")), nullptr);

	// Rename by reparenting under the same parent at position 0.
	ASSERT_EQ(msg("live_reparent_node", args(NodePath("Items/Coin"), NodePath("."), "Gem", 0)), OK);
	EXPECT_EQ(main_level->get_node_or_null(NodePath("Items/Coin")), nullptr);
	Node *gem = main_level->get_node_or_null(NodePath("Gem"));
	ASSERT_NE(gem, nullptr);
	EXPECT_EQ(gem->get_index(), 0);
	EXPECT_NE(nested_level->get_node_or_null(NodePath("Gem")), nullptr);

	// Moving a node under its own child is refused and the node stays.
	Node *items = main_level->get_node_or_null(NodePath("Items"));
	ASSERT_EQ(msg("live_create_node", args(NodePath("Items"), "Node", "Shelf")), OK);
	ASSERT_EQ(msg("live_reparent_node", args(NodePath("Items"), NodePath("Items/Shelf"), "Moved", -1)), OK);
	EXPECT_EQ(main_level->get_node_or_null(NodePath("Items")), items);
	EXPECT_TRUE(items->is_inside_tree());

	ASSERT_EQ(msg("live_duplicate_node", args(NodePath("Gem"), "Gem2")), OK);
	EXPECT_NE(main_level->get_node_or_null(NodePath("Gem2")), nullptr);
	EXPECT_NE(nested_level->get_node_or_null(NodePath("Gem2")), nullptr);

	ASSERT_EQ(msg("live_remove_node", args(NodePath("Gem"))), OK);
	EXPECT_EQ(main_level->get_node_or_null(NodePath("Gem")), nullptr);
	EXPECT_EQ(nested_level->get_node_or_null(NodePath("Gem")), nullptr);
	EXPECT_NE(main_level->get_node_or_null(NodePath("Gem2")), nullptr);
}

TEST_F(LiveEditTest, TheRootWindowIsNotDuplicated) {
	// ".." from the main instance is the root window, which has no parent:
	// only the nested instance's holder is copied.
	ASSERT_EQ(msg("live_duplicate_node", args(NodePath(".."), "Copy")), OK);
	Node *copy = tree->get_root()->get_node_or_null(NodePath("Copy"));
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(tree->get_root()->get_child_count(), 3);
	tree->get_root()->remove_child(copy);
	memdelete(copy);
}

TEST_F(LiveEditTest, RemoveAndKeepThenRestore) {
	const int64_t keep_id = 4242;
	DebugTarget *main_player = player(main_level);
	ASSERT_EQ(msg("live_remove_and_keep_node", args(NodePath("Player"), keep_id)), OK);
	EXPECT_EQ(player(main_level), nullptr);
	EXPECT_EQ(player(nested_level), nullptr);
	EXPECT_FALSE(main_player->is_inside_tree());

	ASSERT_EQ(msg("live_restore_node", args(keep_id, NodePath("Items"), 0)), OK);
	EXPECT_EQ(main_level->get_node_or_null(NodePath("Items/Player")), main_player);
	EXPECT_NE(nested_level->get_node_or_null(NodePath("Items/Player")), nullptr);

	// A second restore with the same id does nothing.
	ASSERT_EQ(msg("live_restore_node", args(keep_id, NodePath("."), 0)), OK);
	EXPECT_EQ(main_level->get_node_or_null(NodePath("Items/Player")), main_player);

	// Kept nodes go with their instance root when it leaves.
	ASSERT_EQ(msg("live_remove_and_keep_node", args(NodePath("Items/Player"), keep_id)), OK);
	const ObjectID kept = main_player->get_instance_id();
	SceneDebugger::remove_from_cache("res://level.tscn", main_level);
	EXPECT_EQ(ObjectDB::get_instance(kept), nullptr);
}

TEST_F(LiveEditTest, RemovingAnInstanceRoot) {
	ASSERT_EQ(msg("live_remove_node", args(NodePath("."))), OK);
	// Both roots were deleted; the fixture must not touch them again.
	main_level = nullptr;
	nested_level = nullptr;
	EXPECT_EQ(tree->get_root()->get_node_or_null(NodePath("Level")), nullptr);
	EXPECT_EQ(holder->get_child_count(), 0);
	// Further edits find no instances.
	EXPECT_EQ(msg("live_node_path", args(NodePath("Player"), 1)), OK);
	EXPECT_EQ(msg("live_node_prop", args(1, "count", 1)), OK);
}

} // namespace

// Instances join the live-edit cache when they enter the tree and leave it
// when they exit, without the editor registering them.
TEST_F(LiveEditTest, InstancesFollowTheTree) {
	Node *late = make_level("Late");
	tree->get_root()->add_child(late);
	ASSERT_EQ(msg("live_node_path", args(NodePath("Player"), 7)), OK);
	ASSERT_EQ(msg("live_node_prop", args(7, "count", 5)), OK);
	EXPECT_EQ(player(late)->count, 5);

	tree->get_root()->remove_child(late);
	ASSERT_EQ(msg("live_node_prop", args(7, "count", 9)), OK);
	EXPECT_EQ(player(late)->count, 5);
	EXPECT_EQ(player(main_level)->count, 9);
	memdelete(late);
}
