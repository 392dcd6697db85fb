#include "scene/resources/resource_format_lmres.h"

#include "core/io/resource_format_binary.h"
#include "core/io/resource_loader.h"
#include "core/string/node_path.h"
#include "scene/resources/gradient.h"
#include "scene/resources/packed_scene.h"
#include "tests/scene/resources/resource_test_common.h"

#include <sstream>

namespace {

using io_test::u8;

std::string ids_text(const Vector<int> &p_ids) {
	std::string s;
	for (int id : p_ids) {
		s += std::to_string(id) + ",";
	}
	return s;
}

// Everything a scene state tells through its getters, as text.
std::string dump(const Ref<SceneState> &p_state) {
	std::ostringstream out;
	for (int i = 0; i < p_state->get_node_count(); i++) {
		out << "node " << u8(p_state->get_node_name(i)) << " type=" << u8(p_state->get_node_type(i))
			<< " path=" << u8(String(p_state->get_node_path(i))) << " parent=" << u8(String(p_state->get_node_path(i, true)))
			<< " pids=" << ids_text(p_state->get_node_parent_id_path(i)) << " owner=" << u8(String(p_state->get_node_owner_path(i)))
			<< " oids=" << ids_text(p_state->get_node_owner_id_path(i)) << " index=" << p_state->get_node_index(i)
			<< " uid=" << p_state->get_node_unique_id(i) << " placeholder=" << u8(p_state->get_node_instance_placeholder(i));
		const Ref<PackedScene> inst = p_state->get_node_instance(i);
		out << " instance=" << (inst.is_valid() ? u8(inst->get_path()) : "-");
		Vector<StringName> groups = p_state->get_node_groups(i);
		groups.sort_custom<StringName::AlphCompare>();
		out << " groups=";
		for (const StringName &g : groups) {
			out << u8(g) << ",";
		}
		const Vector<String> deferred = p_state->get_node_deferred_nodepath_properties(i);
		for (int p = 0; p < p_state->get_node_property_count(i); p++) {
			const StringName name = p_state->get_node_property_name(i, p);
			out << " prop " << u8(name) << "=" << u8(p_state->get_node_property_value(i, p).get_construct_string()) << (deferred.has(String(name)) ? "(nodes)" : "");
		}
		out << "\n";
	}
	for (int c = 0; c < p_state->get_connection_count(); c++) {
		out << "conn " << u8(String(p_state->get_connection_source(c))) << " " << u8(p_state->get_connection_signal(c)) << " -> "
			<< u8(String(p_state->get_connection_target(c))) << " " << u8(p_state->get_connection_method(c)) << " flags=" << p_state->get_connection_flags(c)
			<< " unbinds=" << p_state->get_connection_unbinds(c) << " binds=" << u8(Variant(p_state->get_connection_binds(c)).get_construct_string())
			<< " from_ids=" << ids_text(p_state->get_connection_source_id_path(c)) << " to_ids=" << ids_text(p_state->get_connection_target_id_path(c)) << "\n";
	}
	for (const NodePath &p : p_state->get_editable_instances()) {
		out << "editable " << u8(String(p)) << "\n";
	}
	const Ref<SceneState> base = p_state->get_base_scene_state();
	out << "base=" << (base.is_valid() ? u8(base->get_path()) : "-") << "\n";
	return out.str();
}

class LMresSceneTest : public SceneResourceTest {
protected:
	Ref<ResourceFormatLoaderLMres> loader;
	Ref<ResourceFormatSaverLMres> saver;

	void SetUp() override {
		SceneResourceTest::SetUp();
		loader.instantiate();
		saver.instantiate();
	}
	void TearDown() override {
		saver.unref();
		loader.unref();
		SceneResourceTest::TearDown();
	}

	std::string get(const char *p_name) { return io_test::text(io_test::read_file(path(p_name))); }
	void put(const char *p_name, const std::string &p_text) { io_test::write_file(path(p_name), io_test::bytes(p_text)); }
	Ref<PackedScene> load(const char *p_name, Error *r_error = nullptr) {
		return loader->load(String("res://") + p_name, "", r_error, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE);
	}

	// A small scene saved in its own file, to be instanced.
	Ref<PackedScene> sub_scene() {
		Ref<PackedScene> sub;
		sub.instantiate();
		Ref<SceneState> st = sub->get_state();
		st->add_node(-1, -1, st->add_name("Node"), st->add_name("SubRoot"), -1, -1, 1);
		EXPECT_EQ(saver->save(sub, "res://sub.lmscn"), OK);
		sub->set_path("res://sub.lmscn");
		return sub;
	}

	Ref<PackedScene> full_scene(const Ref<PackedScene> &p_sub) {
		Ref<PackedScene> scene;
		scene.instantiate();
		Ref<SceneState> st = scene->get_state();
		const int root = st->add_node(-1, -1, st->add_name("Node"), st->add_name("Root"), -1, -1, 11);
		st->add_node_group(root, st->add_name("zeta"));
		st->add_node_group(root, st->add_name("alpha"));
		st->add_node_property(root, st->add_name("process_priority"), st->add_value(3));
		st->add_node_property(root, st->add_name("target"), st->add_value(NodePath("A")), true);
		Ref<Gradient> grad;
		grad.instantiate();
		grad->add_point(0.5, Color(1, 0, 0));
		st->add_node_property(root, st->add_name("metadata/ramp"), st->add_value(grad));
		const int a = st->add_node(st->add_node_path(NodePath(".")), 0, st->add_name("Node"), st->add_name("A"), -1, 0, 12);
		(void)a;
		st->add_node(st->add_node_path(NodePath(".")), 0, SceneState::TYPE_INSTANTIATED, st->add_name("Inst"), st->add_value(p_sub), -1, 13);
		Vector<int> ids;
		ids.push_back(13);
		ids.push_back(1);
		st->add_node(st->add_node_path(NodePath("Inst"), ids), 0, st->add_name("Node"), st->add_name("Deep"), -1, -1, 14);
		Vector<int> binds;
		binds.push_back(st->add_value(int64_t(1) << 60));
		st->add_connection(st->add_node_path(NodePath(".")), st->add_node_path(NodePath("A")), st->add_name("ready"), st->add_name("m"), 3, 1, binds);
		st->add_connection(st->add_node_path(NodePath("A")), st->add_node_path(NodePath("Inst/SubRoot"), ids), st->add_name("renamed"), st->add_name("n"), 2, 0, Vector<int>());
		st->add_editable_instance(NodePath("Inst"));
		return scene;
	}
};

TEST_F(LMresSceneTest, SceneRoundTripKeepsEveryPart) {
	Ref<PackedScene> sub = sub_scene();
	Ref<PackedScene> scene = full_scene(sub);
	ASSERT_EQ(saver->save(scene, "res://main.lmscn"), OK);
	const std::string text = get("main.lmscn");
	Ref<PackedScene> back = load("main.lmscn");
	ASSERT_TRUE(back.is_valid());
	EXPECT_EQ(dump(back->get_state()), dump(scene->get_state()));
	EXPECT_EQ(back->get_state()->get_path(), "res://main.lmscn");
	// The instanced scene is listed as external and referred to by id.
	EXPECT_NE(text.find("\"path\": \"res://sub.lmscn\""), std::string::npos);
	EXPECT_NE(text.find("\"kind\": \"ext\""), std::string::npos);
	// The gradient on a node property travels as a sub-resource.
	EXPECT_NE(text.find("\"type\": \"Gradient\""), std::string::npos);

	ASSERT_EQ(saver->save(back, "res://main.lmscn"), OK);
	EXPECT_EQ(get("main.lmscn"), text);
}

TEST_F(LMresSceneTest, LMAndBinaryFormsDescribeTheSameScene) {
	Ref<PackedScene> sub = sub_scene();
	Ref<PackedScene> scene = full_scene(sub);
	ASSERT_EQ(saver->save(scene, "res://main.lmscn"), OK);
	Ref<ResourceFormatSaverBinary> bsaver;
	bsaver.instantiate();
	ASSERT_EQ(bsaver->save(scene, "res://main.scn"), OK);
	Ref<ResourceFormatLoaderBinary> bloader;
	bloader.instantiate();
	Ref<PackedScene> from_binary = bloader->load("res://main.scn", "", nullptr, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE);
	Ref<PackedScene> from_lm = load("main.lmscn");
	ASSERT_TRUE(from_binary.is_valid());
	ASSERT_TRUE(from_lm.is_valid());
	EXPECT_EQ(dump(from_lm->get_state()), dump(from_binary->get_state()));
}

TEST_F(LMresSceneTest, GoldenSceneLoadsAndSavesTheSameBytes) {
	sub_scene();
	io_test::write_file(path("golden.lmscn"), io_test::read_file(scene_test_data("scene.lmscn")));
	Ref<PackedScene> scene = load("golden.lmscn");
	ASSERT_TRUE(scene.is_valid());
	const Ref<SceneState> st = scene->get_state();
	ASSERT_EQ(st->get_node_count(), 3);
	EXPECT_EQ(st->get_node_owner_path(1), NodePath("."));
	EXPECT_EQ(st->get_connection_flags(0), 2);
	EXPECT_EQ(st->get_editable_instances().size(), 1);
	ASSERT_EQ(saver->save(scene, "res://golden.lmscn"), OK);
	EXPECT_EQ(get("golden.lmscn"), io_test::text(io_test::read_file(scene_test_data("scene.lmscn"))));
}

TEST_F(LMresSceneTest, InheritedScenesOwnersAndPlaceholders) {
	sub_scene();
	put("inh.lmscn", R"J({"lmres_version":1,"ext_resources":[{"id":"1_a","type":"PackedScene","path":"res://sub.lmscn"}],
		"resource":{"type":"PackedScene","scene":{"nodes":[
			{"name":"SubRoot","instance":{"type":"ResourceRef","value":{"kind":"ext","id":"1_a"}}},
			{"name":"Bare","parent":"."},
			{"name":"Typed","parent":".","type":"Node"},
			{"name":"Later","parent":".","type":"Node","instance_placeholder":"res://sub.lmscn"}]}}})J");
	Ref<PackedScene> scene = load("inh.lmscn");
	ASSERT_TRUE(scene.is_valid());
	const Ref<SceneState> st = scene->get_state();
	ASSERT_TRUE(st->get_base_scene_state().is_valid());
	EXPECT_EQ(st->get_base_scene_state()->get_node_name(0), StringName("SubRoot"));
	EXPECT_TRUE(st->get_node_owner_path(1).is_empty());
	EXPECT_EQ(st->get_node_owner_path(2), NodePath("."));
	EXPECT_EQ(st->get_node_instance_placeholder(3), "res://sub.lmscn");

	put("ph.lmscn", R"J({"lmres_version":1,"resource":{"type":"PackedScene","scene":{"nodes":[{"name":"P","type":"Node","instance_placeholder":"res://sub.lmscn"}]}}})J");
	Error err = OK;
	ErrorCapture quiet;
	EXPECT_TRUE(load("ph.lmscn", &err).is_null());
	EXPECT_EQ(err, ERR_FILE_CORRUPT);
}

TEST_F(LMresSceneTest, SceneRecordErrorsAndDamage) {
	const struct {
		const char *scene;
		Error code;
	} cases[] = {
		{ R"J({"nodes":[{"name":"R","type":"Node","properties":[{"name":"x"}]}]})J", ERR_PARSE_ERROR },
		{ R"J({"nodes":[{"name":"R","type":"Node"}],"connections":[{"from":".","to":".","signal":"s"}]})J", ERR_PARSE_ERROR },
		{ R"J({"nodes":[{"name":"R","type":"Node"},{"name":"A","type":"Node","parent":".","index":-5}]})J", ERR_FILE_CORRUPT },
		{ R"J({"nodes":[{"name":"R","type":"Node","unique_id":1e12}]})J", ERR_FILE_CORRUPT },
		{ R"J({"nodes":[{"name":"R","type":"Node"}],"connections":[{"from":".","to":".","signal":"s","method":"m","unbinds":-1}]})J", ERR_FILE_CORRUPT },
		{ R"J({"nodes":[{"name":"R","type":"Node"}],"connections":[{"from":".","to":".","signal":"s","method":"m","flags":"x"}]})J", ERR_FILE_CORRUPT },
	};
	int i = 0;
	for (const auto &c : cases) {
		const std::string name = "e" + std::to_string(i++) + ".lmscn";
		put(name.c_str(), std::string(R"J({"lmres_version":1,"resource":{"type":"PackedScene","scene":)J") + c.scene + "}}");
		Error err = OK;
		ErrorCapture quiet;
		EXPECT_TRUE(load(name.c_str(), &err).is_null()) << c.scene;
		EXPECT_EQ(err, c.code) << c.scene;
	}
	put("noscene.lmscn", R"J({"lmres_version":1,"resource":{"type":"PackedScene"}})J");
	Error err = OK;
	ErrorCapture quiet;
	EXPECT_TRUE(load("noscene.lmscn", &err).is_null());
	EXPECT_EQ(err, ERR_PARSE_ERROR);
}

TEST_F(LMresSceneTest, PlainConnectionHasOnlyItsRequiredKeys) {
	Ref<PackedScene> scene;
	scene.instantiate();
	Ref<SceneState> st = scene->get_state();
	st->add_node(-1, -1, st->add_name("Node"), st->add_name("R"), -1, -1, 0);
	st->add_connection(st->add_node_path(NodePath(".")), st->add_node_path(NodePath(".")), st->add_name("s"), st->add_name("m"), 2, 0, Vector<int>());
	EXPECT_EQ(saver->save(scene, "res://s.lmres"), ERR_FILE_UNRECOGNIZED);
	ASSERT_EQ(saver->save(scene, "res://s.lmscn"), OK);
	EXPECT_NE(get("s.lmscn").find("\"connections\": [\n\t\t\t\t{\n\t\t\t\t\t\"from\": \".\",\n\t\t\t\t\t\"method\": \"m\",\n\t\t\t\t\t\"signal\": \"s\",\n\t\t\t\t\t\"to\": \".\"\n\t\t\t\t}\n\t\t\t]"), std::string::npos);
	List<String> exts;
	loader->get_recognized_extensions_for_type("PackedScene", &exts);
	ASSERT_EQ(exts.size(), 1);
	EXPECT_EQ(exts.front()->get(), "lmscn");
}

} // namespace
