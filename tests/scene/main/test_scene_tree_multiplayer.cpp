#include "tests/scene/main/scene_test_common.h"

#include "scene/main/multiplayer_api.h"

namespace {

// An interface that records the branches it is told about and its polls.
class RecordingAPI : public MultiplayerAPI {
	GDCLASS(RecordingAPI, MultiplayerAPI);

public:
	std::vector<std::string> log;
	int unique_id = 1;
	int polls = 0;
	int rpcs = 0;

	Error poll() override {
		polls++;
		return OK;
	}
	void set_multiplayer_peer(const Ref<MultiplayerPeer> &p_peer) override {}
	Ref<MultiplayerPeer> get_multiplayer_peer() override { return Ref<MultiplayerPeer>(); }
	int get_unique_id() override { return unique_id; }
	Vector<int> get_peer_ids() override { return Vector<int>(); }
	Error rpcp(Object *p_obj, int p_peer_id, const StringName &p_method, const Variant **p_arg, int p_argcount) override {
		rpcs++;
		return OK;
	}
	int get_remote_sender_id() override { return 0; }
	Error object_configuration_add(Object *p_obj, Variant p_config) override {
		log.push_back("add " + str(String(NodePath(p_config))));
		return OK;
	}
	Error object_configuration_remove(Object *p_obj, Variant p_config) override {
		log.push_back("remove " + str(String(NodePath(p_config))));
		return OK;
	}
};

using TreeMultiplayer = SceneTreeFixture;

TEST_F(TreeMultiplayer, BranchLookupByPathPrefix) {
	Ref<MultiplayerAPI> def = tree->get_multiplayer();
	ASSERT_TRUE(def.is_valid());
	EXPECT_EQ(tree->get_multiplayer(NodePath("/root/a/b")), def);

	Ref<RecordingAPI> m;
	m.instantiate();
	tree->set_multiplayer(m, NodePath("/root/game"));
	EXPECT_EQ(m->log, (std::vector<std::string>{ "add /root/game" }));
	EXPECT_EQ(tree->get_multiplayer(NodePath("/root/game/level/player")), Ref<MultiplayerAPI>(m));
	EXPECT_EQ(tree->get_multiplayer(NodePath("/root/gamepad")), def);
	EXPECT_EQ(tree->get_multiplayer(NodePath("/root")), def);

	Ref<RecordingAPI> below;
	below.instantiate();
	{
		ErrorCapture errors;
		tree->set_multiplayer(below, NodePath("/root/game/level"));
		EXPECT_TRUE(errors.has_report("Multiplayer is already configured for a parent of this path: '/root/game/level' in '/root/game'."));
	}
	EXPECT_TRUE(below->log.empty());

	Ref<RecordingAPI> above;
	above.instantiate();
	tree->set_multiplayer(above, NodePath("/root"));
	EXPECT_EQ(tree->get_multiplayer(NodePath("/root/game/x")), Ref<MultiplayerAPI>(m));
	EXPECT_EQ(tree->get_multiplayer(NodePath("/root/other")), Ref<MultiplayerAPI>(above));

	tree->set_multiplayer(Ref<MultiplayerAPI>(), NodePath("/root/game"));
	EXPECT_EQ(m->log.back(), "remove /root/game");
	EXPECT_EQ(tree->get_multiplayer(NodePath("/root/game/x")), Ref<MultiplayerAPI>(above));

	{
		ErrorCapture errors;
		tree->set_multiplayer(Ref<MultiplayerAPI>());
		EXPECT_FALSE(errors.empty());
	}
	EXPECT_EQ(tree->get_multiplayer(), def);
}

TEST_F(TreeMultiplayer, DefaultReplacementAndPolling) {
	Ref<RecordingAPI> first;
	first.instantiate();
	Ref<RecordingAPI> second;
	second.instantiate();
	tree->set_multiplayer(first);
	tree->set_multiplayer(second);
	EXPECT_EQ(first->log, (std::vector<std::string>{ "add /root", "remove /root" }));
	EXPECT_EQ(second->log, (std::vector<std::string>{ "add /root" }));

	tree->process(0.0);
	EXPECT_EQ(second->polls, 1);
	tree->physics_process(0.0);
	EXPECT_EQ(second->polls, 1);
	tree->set_multiplayer_poll_enabled(false);
	tree->process(0.0);
	EXPECT_EQ(second->polls, 1);
}

TEST_F(TreeMultiplayer, NodeAuthorityAndRemoteCalls) {
	Ref<RecordingAPI> api;
	api.instantiate();
	tree->set_multiplayer(api);
	Node *n = memnew(Node);
	{
		ErrorCapture errors;
		EXPECT_FALSE(n->is_multiplayer_authority());
		EXPECT_EQ(int(n->call("rpc", "foo")), int(ERR_UNCONFIGURED));
		EXPECT_FALSE(errors.empty());
	}
	EXPECT_TRUE(n->get_multiplayer().is_null());
	tree->get_root()->add_child(n);
	EXPECT_EQ(n->get_multiplayer(), Ref<MultiplayerAPI>(api));
	EXPECT_TRUE(n->is_multiplayer_authority());
	api->unique_id = 3;
	EXPECT_FALSE(n->is_multiplayer_authority());

	EXPECT_EQ(int(n->call("rpc", "foo", 1)), int(OK));
	EXPECT_EQ(api->rpcs, 1);

	Callable::CallError ce;
	const Variant bad = 42;
	const Variant *args[1] = { &bad };
	n->callp("rpc", args, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(ce.argument, 0);
	const Variant peer = "1";
	const Variant method = "foo";
	const Variant *id_args[2] = { &peer, &method };
	n->callp("rpc_id", id_args, 2, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(ce.expected, Variant::INT);
	EXPECT_EQ(api->rpcs, 1);

	tree->get_root()->remove_child(n);
	memdelete(n);
}

} // namespace
