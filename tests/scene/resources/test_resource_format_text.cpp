#include "scene/resources/resource_format_text.h"

#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/resource_format_binary.h"
#include "core/io/resource_saver.h"
#include "core/io/resource_uid.h"
#include "scene/resources/packed_scene.h"
#include "tests/scene/resources/packed_test_common.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>
#include <vector>
#include <sstream>

namespace {

// The hand-written files beside this test, found from the test program's
// place in the build folder or from the working folder.
std::string data_file(const char *p_name) {
	const std::string rel = std::string("tests/scene/resources/data/") + p_name;
	std::vector<std::string> bases;
	char exe[4096];
	const ssize_t len = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
	if (len > 0) {
		std::string dir(exe, len);
		for (int up = 0; up < 4 && dir.find('/') != std::string::npos; up++) {
			dir = dir.substr(0, dir.rfind('/'));
			bases.push_back(dir + "/");
		}
	}
	for (const char *b : { "", "../", "../../", "../../../" }) {
		bases.push_back(b);
	}
	for (const std::string &b : bases) {
		std::ifstream in(b + rel, std::ios::binary);
		if (in) {
			std::stringstream ss;
			ss << in.rdbuf();
			return ss.str();
		}
	}
	ADD_FAILURE() << "missing test data " << rel;
	return std::string();
}

class TextFormatTest : public PackedSceneTest {
protected:
	Ref<ResourceFormatLoaderText> loader;
	Ref<ResourceFormatSaverText> saver;

	void SetUp() override {
		PackedSceneTest::SetUp();
		loader = ResourceFormatLoaderText::singleton;
		saver = ResourceFormatSaverText::singleton;
	}
	void TearDown() override {
		ResourceLoader::set_abort_on_missing_resources(true);
		ResourceLoader::set_create_missing_resources_if_class_unavailable(false);
		ResourceSaver::set_get_resource_id_for_path(nullptr);
		loader.unref();
		saver.unref();
		PackedSceneTest::TearDown();
	}

	void put(const char *p_name, const std::string &p_text) { io_test::write_file(path(p_name), io_test::bytes(p_text)); }
	std::string get(const char *p_name) { return io_test::text(io_test::read_file(path(p_name))); }
	void put_data(const char *p_name) { put(p_name, data_file(p_name)); }
	static String res(const char *p_name) { return String("res://") + p_name; }

	Ref<Resource> load(const char *p_name, Error *r_error = nullptr, ResourceFormatLoader::CacheMode p_mode = ResourceFormatLoader::CACHE_MODE_IGNORE) {
		return loader->load(res(p_name), "", r_error, false, nullptr, p_mode);
	}
};

// A line per node: path, class, owner, groups, stored values, connections.
std::string dump_tree(Node *p_root, Node *p_node = nullptr) {
	if (!p_node) {
		p_node = p_root;
	}
	std::string out = str(String(p_root->get_path_to(p_node))) + " " + str(p_node->get_class());
	if (p_node->get_owner()) {
		out += " owner=" + str(String(p_root->get_path_to(p_node->get_owner())));
	}
	List<Node::GroupInfo> groups;
	p_node->get_groups(&groups);
	for (const Node::GroupInfo &g : groups) {
		out += " group=" + str(g.name);
	}
	if (PackTestNode *pn = Object::cast_to<PackTestNode>(p_node)) {
		out += " value=" + std::to_string(pn->get_value()) + " label=" + str(pn->get_label());
		if (pn->get_target()) {
			out += " target=" + str(String(p_root->get_path_to(pn->get_target())));
		}
	}
	List<Object::Connection> conns;
	p_node->get_signal_connection_list("poked", &conns);
	for (const Object::Connection &c : conns) {
		Node *t = Object::cast_to<Node>(c.callable.get_object());
		out += " conn=" + (t ? str(String(p_root->get_path_to(t))) : std::string("?")) + "." + str(c.callable.get_method()) + "/" + std::to_string(c.flags);
	}
	out += "\n";
	for (int i = 0; i < p_node->get_child_count(); i++) {
		out += dump_tree(p_root, p_node->get_child(i));
	}
	return out;
}

// Loading a hand-written file and saving it back to the same path gives
// the same bytes.
TEST_F(TextFormatTest, GoldenFilesRoundTrip) {
	const char *files[] = { "text_simple.tres", "text_sub.tscn", "text_main.tscn", "text_derived.tscn" };
	for (const char *name : files) {
		put_data(name);
	}
	for (const char *name : files) {
		Error err = FAILED;
		Ref<Resource> r = ResourceLoader::load(res(name), "", ResourceFormatLoader::CACHE_MODE_REUSE, &err);
		ASSERT_EQ(err, OK) << name;
		ASSERT_TRUE(r.is_valid()) << name;
		ASSERT_EQ(saver->save(r, res(name)), OK) << name;
		EXPECT_EQ(get(name), data_file(name)) << name;
		EXPECT_FALSE(FileAccess::exists(res(name) + ".tmp")) << name;
	}
}

TEST_F(TextFormatTest, SceneInstantiatesWithInstancesEditableGroupsSignals) {
	for (const char *name : { "text_sub.tscn", "text_main.tscn", "text_derived.tscn" }) {
		put_data(name);
	}
	Ref<PackedScene> main = ResourceLoader::load(res("text_main.tscn"));
	ASSERT_TRUE(main.is_valid());
	Node *n = keep(main->instantiate());
	ASSERT_NE(n, nullptr);
	EXPECT_EQ(str(n->get_scene_file_path()), "res://text_main.tscn");
	EXPECT_EQ(dump_tree(n),
			". PackTestNode value=0 label=\n"
			"A PackTestNode owner=. group=a group=b value=5 label=hi \"there\" target=B conn=B.poke/34\n"
			"B PackTestNode owner=. value=0 label=\n"
			"First PackTestNode owner=. value=0 label=\n"
			"First/Inner PackTestNode owner=First group=inner_group value=1 label=\n"
			"Second PackTestNode owner=. value=0 label=\n"
			"Second/Inner PackTestNode owner=Second group=inner_group value=42 label=\n"
			"Second/Inner/Extra PackTestNode owner=. value=0 label= conn=Second/Inner.poke1/38\n");
	EXPECT_TRUE(n->is_editable_instance(n->get_node(NodePath("Second"))));
	PackTestNode *a = Object::cast_to<PackTestNode>(n->get_node(NodePath("A")));
	a->emit_signal("poked", 4);
	Array b_calls = Object::cast_to<PackTestNode>(n->get_node(NodePath("B")))->calls;
	ASSERT_EQ(b_calls.size(), 1);
	EXPECT_EQ(str(String(b_calls[0])), "[4, 1, 2]");

	Ref<PackedScene> derived = ResourceLoader::load(res("text_derived.tscn"));
	ASSERT_TRUE(derived.is_valid());
	EXPECT_TRUE(derived->get_state()->get_base_scene_state().is_valid());
	Node *d = keep(derived->instantiate());
	ASSERT_NE(d, nullptr);
	EXPECT_EQ(Object::cast_to<PackTestNode>(d)->get_value(), 8);
	EXPECT_EQ(str(Object::cast_to<PackTestNode>(d->get_node(NodePath("Added")))->get_label()), "added");
	EXPECT_NE(d->get_node_or_null(NodePath("Second/Inner/Extra")), nullptr);
	EXPECT_EQ(Object::cast_to<PackTestNode>(d->get_node(NodePath("Second/Inner")))->get_value(), 42);
}

// The text and binary forms of one scene build the same tree.
TEST_F(TextFormatTest, TextAndBinaryFormsInstantiateAlike) {
	for (const char *name : { "text_sub.tscn", "text_main.tscn", "text_derived.tscn" }) {
		put_data(name);
	}
	Ref<ResourceFormatSaverBinary> bin_saver;
	bin_saver.instantiate();
	Ref<ResourceFormatLoaderBinary> bin_loader;
	bin_loader.instantiate();
	for (const char *name : { "text_main.tscn", "text_derived.tscn" }) {
		Ref<PackedScene> text_scene = ResourceLoader::load(res(name));
		ASSERT_TRUE(text_scene.is_valid()) << name;
		const String bin_path = res(name).get_basename() + ".scn";
		ASSERT_EQ(bin_saver->save(text_scene, bin_path), OK) << name;
		Error err = FAILED;
		Ref<PackedScene> bin_scene = bin_loader->load(bin_path, "", &err, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE);
		ASSERT_EQ(err, OK) << name;
		ASSERT_TRUE(bin_scene.is_valid()) << name;
		EXPECT_EQ(bin_scene->get_state()->get_bundled_scene().size(), text_scene->get_state()->get_bundled_scene().size());
		Node *a = keep(text_scene->instantiate());
		Node *b = keep(bin_scene->instantiate());
		ASSERT_TRUE(a && b) << name;
		EXPECT_EQ(dump_tree(a), dump_tree(b)) << name;
	}
}

// Packing a live tree, saving it as text and loading it back gives the
// same tree.
TEST_F(TextFormatTest, PackedTreeSurvivesText) {
	put_data("text_sub.tscn");
	Ref<PackedScene> sub = ResourceLoader::load(res("text_sub.tscn"));
	ASSERT_TRUE(sub.is_valid());
	PackTestNode *root = keep(memnew(PackTestNode));
	root->set_name(String::utf8("Root\\q \xc3\xbc"));
	PackTestNode *a = add<PackTestNode>(root, "A", root);
	a->add_to_group("g \"1\"", true);
	a->set_label("line\nbreak");
	Ref<PackTestRes> embedded;
	embedded.instantiate();
	embedded->set_amount(6);
	a->set_res(embedded);
	Node *inst = sub->instantiate(PackedScene::GEN_EDIT_STATE_INSTANCE);
	root->add_child(inst);
	inst->set_owner(root);
	root->set_editable_instance(inst, true);
	Object::cast_to<PackTestNode>(inst->get_node(NodePath("Inner")))->set_value(9);
	a->connect("poked", Callable(inst, "poke").bind("x", 2), Object::CONNECT_PERSIST);
	Ref<PackedScene> ps;
	ps.instantiate();
	ASSERT_EQ(ps->pack(root), OK);
	ASSERT_EQ(saver->save(ps, res("packed.tscn")), OK);
	Ref<PackedScene> back = load("packed.tscn");
	ASSERT_TRUE(back.is_valid());
	Node *copy = keep(back->instantiate());
	Node *orig = keep(ps->instantiate());
	ASSERT_TRUE(copy && orig);
	EXPECT_EQ(dump_tree(copy), dump_tree(orig));
	EXPECT_EQ(str(copy->get_name()), "Root\\q \xc3\xbc");
	EXPECT_EQ(Object::cast_to<PackTestNode>(copy->get_node(NodePath("Sub/Inner")))->get_value(), 9);
	Ref<PackTestRes> copied = Object::cast_to<PackTestNode>(copy->get_node(NodePath("A")))->get_res();
	ASSERT_TRUE(copied.is_valid());
	EXPECT_EQ(copied->get_amount(), 6);
	EXPECT_NE(get("packed.tscn").find("[sub_resource type=\"PackTestRes\" id=\"PackTestRes_"), std::string::npos);
}

TEST_F(TextFormatTest, BrokenFilesFailCleanly) {
	struct Case {
		const char *what;
		const char *name;
		std::string text;
		Error error;
		const char *message; // part of the last report, or null
	};
	const std::string head = "[vl_scene format=3]\n\n";
	const std::string rhead = "[vl_resource type=\"PackTestRes\" format=3]\n\n";
	const Case cases[] = {
		{ "no type", "a.tres", "[vl_resource format=3]\n\n[resource]\n", ERR_PARSE_ERROR, "Missing 'type' field in 'vl_resource' tag" },
		{ "newer format", "a.tres", "[vl_resource type=\"Resource\" format=5]\n\n[resource]\n", ERR_FILE_UNRECOGNIZED, "Saved with newer format version" },
		{ "header only", "a.tres", "[vl_resource type=\"Resource\" format=3]\n", ERR_FILE_CORRUPT, "Unexpected end of file" },
		{ "unknown header", "a.tres", "[something type=\"Resource\"]\n\n[resource]\n", ERR_PARSE_ERROR, "Unrecognized file type" },
		{ "ext after sub", "a.tres", rhead + "[sub_resource type=\"PackTestRes\" id=\"s\"]\n\n[ext_resource type=\"Resource\" path=\"res://x.tres\" id=\"1\"]\n\n[resource]\n", ERR_FILE_CORRUPT, "Unknown tag 'ext_resource' in file" },
		{ "no main section", "a.tres", rhead + "[sub_resource type=\"PackTestRes\" id=\"s\"]\namount = 1\n", ERR_FILE_EOF, nullptr },
		{ "missing ext id", "a.tres", rhead + "[resource]\nnext = ExtResource(\"9\")\n", ERR_PARSE_ERROR, "Can't load cached ext-resource id: 9" },
		{ "missing sub id", "a.tres", rhead + "[resource]\nnext = SubResource(\"nope\")\n", ERR_INVALID_PARAMETER, nullptr },
		{ "sub of non-resource class", "a.tres", rhead + "[sub_resource type=\"Node\" id=\"s\"]\n\n[resource]\n", ERR_FILE_CORRUPT, "as it's not a resource type" },
		{ "sub of unknown class", "a.tres", rhead + "[sub_resource type=\"NoSuchClass\" id=\"s\"]\n\n[resource]\n", ERR_FILE_CORRUPT, "Can't create sub resource of type 'NoSuchClass'" },
		{ "main of non-resource class", "a.tres", "[vl_resource type=\"Node\" format=3]\n\n[resource]\n", ERR_FILE_CORRUPT, "as it's not a resource type" },
		{ "resource tag in scene", "a.tscn", head + "[resource]\n", ERR_FILE_CORRUPT, "Unexpected 'resource' tag in a scene file" },
		{ "node tag in resource", "a.tres", rhead + "[node name=\"A\" type=\"Node\"]\n", ERR_FILE_CORRUPT, "Unexpected 'node' tag in a resource file" },
		{ "extra tag after main", "a.tres", rhead + "[resource]\namount = 1\n[node name=\"x\"]\n", ERR_FILE_CORRUPT, "Extra tag found when parsing main resource file" },
		{ "editable without path", "a.tscn", head + "[node name=\"A\" type=\"Node\"]\n\n[editable]\n", ERR_FILE_CORRUPT, "Missing 'path' field from editable tag" },
		{ "connection without signal", "a.tscn", head + "[node name=\"A\" type=\"Node\"]\n\n[connection from=\".\" to=\".\" method=\"m\"]\n", ERR_FILE_CORRUPT, "missing 'signal' field from connection tag" },
		{ "binds not an array", "a.tscn", head + "[node name=\"A\" type=\"Node\"]\n\n[connection signal=\"s\" from=\".\" to=\".\" method=\"m\" binds=3]\n", ERR_FILE_CORRUPT, "must be an array" },
		{ "placeholder root", "a.tscn", head + "[node name=\"A\" instance_placeholder=\"res://x.tscn\"]\n", ERR_FILE_CORRUPT, "Instance Placeholder can't be used for inheritance" },
		{ "instance not a resource", "a.tscn", head + "[node name=\"A\" type=\"Node\"]\n\n[node name=\"B\" parent=\".\" instance=5]\n", ERR_FILE_CORRUPT, "must be a scene resource" },
		{ "groups not an array", "a.tscn", head + "[node name=\"A\" type=\"Node\" groups=\"x\"]\n", ERR_FILE_CORRUPT, "must be an array" },
		{ "node without name", "a.tscn", head + "[node type=\"Node\"]\n", ERR_FILE_CORRUPT, "Missing 'name' field from node tag" },
		{ "negative index", "a.tscn", head + "[node name=\"A\" type=\"Node\"]\n\n[node name=\"B\" type=\"Node\" parent=\".\" index=\"-7\"]\n", ERR_FILE_CORRUPT, "Invalid 'index'" },
		{ "unknown tag", "a.tscn", head + "[node name=\"A\" type=\"Node\"]\n\n[bogus]\n", ERR_FILE_CORRUPT, "Unknown tag 'bogus' in file" },
		{ "ext without path", "a.tres", rhead + "[ext_resource type=\"Resource\" id=\"1\"]\n\n[resource]\n", ERR_FILE_CORRUPT, "Missing 'path' in external resource tag" },
	};
	const int objects_before = ObjectDB::get_object_count();
	for (const Case &c : cases) {
		put(c.name, c.text);
		ErrorCapture ec;
		Error err = OK;
		Ref<Resource> r = load(c.name, &err);
		EXPECT_TRUE(r.is_null()) << c.what;
		EXPECT_EQ(err, c.error) << c.what;
		if (c.message) {
			bool found = false;
			for (const CapturedError &e : ec.errors) {
				found = found || e.message.find(c.message) != std::string::npos || e.error.find(c.message) != std::string::npos;
			}
			EXPECT_TRUE(found) << c.what << ": " << ec.last().error;
		}
	}
	EXPECT_EQ(ObjectDB::get_object_count(), objects_before);
}

TEST_F(TextFormatTest, NumericAndQuotedExtIdsAgree) {
	put("r.tres", "[vl_resource type=\"PackTestRes\" format=3]\n\n[resource]\namount = 11\n");
	put("a.tres", "[vl_resource type=\"PackTestRes\" format=3]\n\n[ext_resource type=\"PackTestRes\" path=\"r.tres\" id=\"2\"]\n\n[resource]\nnext = ExtResource(2)\n");
	put("b.tres", "[vl_resource type=\"PackTestRes\" format=3]\n\n[ext_resource type=\"PackTestRes\" path=\"res://r.tres\" id=\"2\"]\n\n[resource]\nnext = ExtResource(\"2\")\n");
	Ref<PackTestRes> a = load("a.tres");
	Ref<PackTestRes> b = load("b.tres");
	ASSERT_TRUE(a.is_valid() && b.is_valid());
	Ref<PackTestRes> an = a->get_next();
	ASSERT_TRUE(an.is_valid());
	EXPECT_EQ(an->get_amount(), 11);
	EXPECT_EQ(an, Ref<PackTestRes>(b->get_next()));
	EXPECT_EQ(str(an->get_path()), "res://r.tres");
}

TEST_F(TextFormatTest, MissingDependencyKeepsPlaceholder) {
	ResourceLoader::set_abort_on_missing_resources(false);
	put("a.tres", "[vl_resource type=\"PackTestRes\" format=3]\n\n[ext_resource type=\"PackTestRes\" path=\"res://gone.tres\" id=\"1\"]\n\n[resource]\nnext = ExtResource(\"1\")\n");
	ErrorCapture ec;
	Ref<PackTestRes> a = load("a.tres");
	ASSERT_TRUE(a.is_valid());
	Ref<Resource> next = a->get_next();
	ASSERT_TRUE(next.is_valid());
	EXPECT_EQ(str(String(next->get_meta("__load_path__", ""))), "res://gone.tres");
}

TEST_F(TextFormatTest, QuotedNamesPathsAndTypesRoundTrip) {
	// A path with a quote and a backslash: written escaped, read back the same.
	ResourceLoader::set_abort_on_missing_resources(false);
	const String odd_path = res("we\"ird\\name.tres");
	Ref<PackTestRes> loaded_odd;
	loaded_odd.instantiate();
	loaded_odd->set_path_cache(odd_path);
	Ref<PackTestRes> main;
	main.instantiate();
	main->set_next(loaded_odd);
	main->set("x with = space", 1);
	ASSERT_EQ(saver->save(main, res("main.tres")), OK);
	const std::string text = get("main.tres");
	EXPECT_NE(text.find("path=\"res://we\\\"ird\\\\name.tres\""), std::string::npos) << text;
	EXPECT_NE(text.find("\"x with = space\" = 1"), std::string::npos) << text;

	Ref<PackTestRes> back;
	{
		ErrorCapture ec;
		back = load("main.tres");
	}
	ASSERT_TRUE(back.is_valid());
	Ref<Resource> next = back->get_next();
	ASSERT_TRUE(next.is_valid());
	EXPECT_EQ(String(next->get_meta("__load_path__", "")), odd_path);
	EXPECT_EQ(int(back->get("x with = space")), 1);

	List<String> deps;
	loader->get_dependencies(res("main.tres"), &deps, true);
	ASSERT_EQ(deps.size(), 1);
	EXPECT_EQ(str(deps.front()->get()), "res://we\"ird\\name.tres::PackTestRes");
}

TEST_F(TextFormatTest, FormatVersionFollowsValues) {
	for (int size : { 64, 65 }) {
		Ref<Resource> r;
		r.instantiate();
		PackedByteArray bytes;
		bytes.resize(size);
		bytes.fill(7);
		r->set_meta("bytes", bytes);
		ASSERT_EQ(saver->save(r, res("bytes.tres")), OK);
		const std::string text = get("bytes.tres");
		EXPECT_EQ(text.rfind(size == 64 ? "[vl_resource type=\"Resource\" format=3]" : "[vl_resource type=\"Resource\" format=4]", 0), 0u) << text;
		Ref<Resource> back = load("bytes.tres");
		ASSERT_TRUE(back.is_valid());
		EXPECT_EQ(PackedByteArray(back->get_meta("bytes")), bytes);
	}
	put("nofmt.tres", "[vl_resource type=\"PackTestRes\"]\n\n[resource]\namount = 2\n");
	Ref<PackTestRes> nf = load("nofmt.tres");
	ASSERT_TRUE(nf.is_valid());
	EXPECT_EQ(nf->get_amount(), 2);
}

TEST_F(TextFormatTest, SaverRules) {
	Ref<PackTestRes> r;
	r.instantiate();
	EXPECT_EQ(saver->save(r, res("x.tscn")), ERR_FILE_UNRECOGNIZED);
	EXPECT_FALSE(FileAccess::exists(res("x.tscn")));
	{
		ErrorCapture ec;
		EXPECT_EQ(saver->save(r, res("no/such/dir/x.tres")), ERR_CANT_OPEN);
	}

	// A resource marked to be skipped is written as null and not embedded.
	Ref<PackTestRes> skipped;
	skipped.instantiate();
	skipped->set_meta("_skip_save_", true);
	r->set_next(skipped);
	ASSERT_EQ(saver->save(r, res("skip.tres")), OK);
	EXPECT_EQ(get("skip.tres"), "[vl_resource type=\"PackTestRes\" format=3]\n\n[resource]\nnext = null\n");

	// A scene saved under .tres travels as its bundle.
	Node *n = keep(memnew(Node));
	n->set_name("N");
	Ref<PackedScene> ps;
	ps.instantiate();
	ASSERT_EQ(ps->pack(n), OK);
	ASSERT_EQ(saver->save(ps, res("scene.tres")), OK);
	const std::string text = get("scene.tres");
	EXPECT_EQ(text.rfind("[vl_resource type=\"PackedScene\" format=3]\n\n[resource]\n_bundled = {", 0), 0u) << text;
	Ref<PackedScene> back = load("scene.tres");
	ASSERT_TRUE(back.is_valid());
	EXPECT_EQ(back->get_state()->get_node_count(), 1);

	// Duplicate sub-resource ids: the second gets a fresh one.
	Ref<PackTestRes> top;
	top.instantiate();
	Ref<PackTestRes> s1;
	s1.instantiate();
	Ref<PackTestRes> s2;
	s2.instantiate();
	s1->set_scene_unique_id("same");
	s2->set_scene_unique_id("same");
	s1->set_next(s2);
	top->set_next(s1);
	ASSERT_EQ(saver->save(top, res("dup.tres")), OK);
	EXPECT_NE(str(s1->get_scene_unique_id()), str(s2->get_scene_unique_id()));
	EXPECT_TRUE(str(s1->get_scene_unique_id()) == "same" || str(s2->get_scene_unique_id()) == "same");
}

// A save that fails leaves the existing file as it was.
TEST_F(TextFormatTest, FailedSaveKeepsOldFile) {
	put("keep.tres", "[vl_resource type=\"PackTestRes\" format=3]\n\n[resource]\namount = 1\n");
	// A folder where the temporary file would go makes the save fail.
	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(path("keep.tres.tmp")), OK);
	Ref<PackTestRes> r;
	r.instantiate();
	r->set_amount(2);
	ErrorCapture ec;
	EXPECT_NE(saver->save(r, res("keep.tres")), OK);
	EXPECT_EQ(get("keep.tres"), "[vl_resource type=\"PackTestRes\" format=3]\n\n[resource]\namount = 1\n");
}

TEST_F(TextFormatTest, InspectionWithoutLoading) {
	put("a.tres", "[vl_resource type=\"PackTestRes\" script_class=\"Foo\" format=3 uid=\"uid://abc\"]\n\n[resource]\n");
	put("plain.tres", "[vl_resource type=\"PackTestRes\" format=3]\n\n[resource]\n");
	EXPECT_EQ(str(loader->get_resource_type(res("nothing_here.tscn"))), "PackedScene");
	EXPECT_EQ(str(loader->get_resource_type(res("a.tres"))), "PackTestRes");
	EXPECT_EQ(str(loader->get_resource_type(res("a.txt"))), "");
	EXPECT_EQ(str(loader->get_resource_script_class(res("a.tres"))), "Foo");
	EXPECT_EQ(loader->get_resource_uid(res("plain.tres")), ResourceUID::INVALID_ID);
	EXPECT_EQ(loader->get_resource_uid(res("a.tres")), ResourceUID::get_singleton()->text_to_id("uid://abc"));
	EXPECT_EQ(loader->get_resource_uid(res("x.png")), ResourceUID::INVALID_ID);

	put("deps.tscn",
			"[vl_scene format=3]\n\n"
			"[ext_resource type=\"PackedScene\" uid=\"uid://b\" path=\"res://sub.tscn\" id=\"1\"]\n"
			"[ext_resource type=\"PackTestRes\" path=\"rel/r.tres\" id=\"2\"]\n\n"
			"[node name=\"A\" type=\"PackTestNode\"]\n\n[node name=\"B\" parent=\".\" instance=ExtResource(\"1\")]\n");
	List<String> deps;
	loader->get_dependencies(res("deps.tscn"), &deps, true);
	ASSERT_EQ(deps.size(), 2);
	EXPECT_EQ(str(deps.front()->get()), "uid://b::PackedScene::res://sub.tscn");
	EXPECT_EQ(str(deps.back()->get()), "res://rel/r.tres::PackTestRes");
	deps.clear();
	loader->get_dependencies(res("deps.tscn"), &deps, false);
	EXPECT_EQ(str(deps.front()->get()), "uid://b::::res://sub.tscn");
	EXPECT_EQ(str(deps.back()->get()), "res://rel/r.tres");

	HashSet<StringName> classes;
	loader->get_classes_used(res("deps.tscn"), &classes);
	EXPECT_EQ(classes.size(), 2u);
	EXPECT_TRUE(classes.has("PackedScene"));
	EXPECT_TRUE(classes.has("PackTestNode"));
}

TEST_F(TextFormatTest, RenameDependenciesRewritesOnlyExtLines) {
	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(path("dir")), OK);
	const std::string body = "\n[sub_resource type=\"PackTestRes\" id=\"s\"]\namount = 1\n\n[resource]\nnext = ExtResource(\"1\")\n";
	put("dir/a.tres",
			"[vl_resource type=\"PackTestRes\" format=3 extra=\"dropped\"]\n\n"
			"[ext_resource type=\"PackTestRes\" path=\"res://old.tres\" id=\"1\"]\n"
			"[ext_resource type=\"PackTestRes\" path=\"near.tres\" id=\"2\"]\n" +
					body);
	HashMap<String, String> map;
	map["res://old.tres"] = "res://new \"one\".tres";
	map["res://dir/near.tres"] = "res://dir/sub/moved.tres";
	ASSERT_EQ(loader->rename_dependencies(res("dir/a.tres"), map), OK);
	EXPECT_EQ(get("dir/a.tres"),
			"[vl_resource type=\"PackTestRes\" format=3]\n\n"
			"[ext_resource type=\"PackTestRes\" path=\"res://new \\\"one\\\".tres\" id=\"1\"]\n"
			"[ext_resource type=\"PackTestRes\" path=\"sub/moved.tres\" id=\"2\"]\n" +
					body);
	EXPECT_FALSE(FileAccess::exists(res("dir/a.tres.depren")));

	put("none.tres", "[vl_resource type=\"PackTestRes\" format=3]\n\n[resource]\n");
	EXPECT_EQ(loader->rename_dependencies(res("none.tres"), map), OK);
	EXPECT_EQ(get("none.tres"), "[vl_resource type=\"PackTestRes\" format=3]\n\n[resource]\n");
}

TEST_F(TextFormatTest, SetUidRewritesHeaderOnly) {
	const std::string rest = "\n\n[resource]\namount = 4\n";
	put("u.tres", "[vl_resource type=\"PackTestRes\" script_class=\"Foo\" format=3 uid=\"uid://old\" other=1]" + rest);
	const int64_t id = ResourceUID::get_singleton()->text_to_id("uid://newone");
	ASSERT_EQ(saver->set_uid(res("u.tres"), id), OK);
	EXPECT_EQ(get("u.tres"), "[vl_resource type=\"PackTestRes\" script_class=\"Foo\" format=3 uid=\"uid://newone\"]" + rest);
	EXPECT_FALSE(FileAccess::exists(res("u.tres.uidren")));
	put("s.TSCN", "[vl_scene format=3]\n\n[node name=\"A\" type=\"Node\"]\n");
	ASSERT_EQ(saver->set_uid(res("s.TSCN"), id), OK);
	EXPECT_EQ(get("s.TSCN"), "[vl_scene format=3 uid=\"uid://newone\"]\n\n[node name=\"A\" type=\"Node\"]\n");
	EXPECT_EQ(saver->set_uid(res("s.txt"), id), ERR_FILE_UNRECOGNIZED);
}

TEST_F(TextFormatTest, ExternalIdsKeptAcrossSaves) {
	put("ids_r.tres", "[vl_resource type=\"PackTestRes\" format=3]\n\n[resource]\namount = 1\n");
	put("ids_a.tres", "[vl_resource type=\"PackTestRes\" format=3]\n\n[ext_resource type=\"PackTestRes\" path=\"res://ids_r.tres\" id=\"7_keep\"]\n\n[resource]\nnext = ExtResource(\"7_keep\")\n");
	Ref<Resource> a = ResourceLoader::load(res("ids_a.tres"));
	ASSERT_TRUE(a.is_valid());
	ASSERT_EQ(saver->save(a, res("ids_a.tres")), OK);
	EXPECT_NE(get("ids_a.tres").find("id=\"7_keep\""), std::string::npos);
	// Saved under another name it gets a new id of the form "1_xxxxx".
	ASSERT_EQ(saver->save(a, res("ids_b.tres")), OK);
	const std::string b = get("ids_b.tres");
	const size_t at = b.find("id=\"1_");
	ASSERT_NE(at, std::string::npos) << b;
	const std::string suffix = b.substr(at + 6, 5);
	for (char ch : suffix) {
		EXPECT_TRUE((ch >= 'a' && ch <= 'y') || (ch >= '0' && ch <= '8')) << b;
	}
}

} // namespace

namespace {

// A node of an instanced scene renamed there is still found by its id.
TEST_F(TextFormatTest, RenamedInstancedNodeFoundById) {
	put_data("text_main.tscn");
	std::string sub = data_file("text_sub.tscn");
	const size_t at = sub.find("name=\"Inner\"");
	ASSERT_NE(at, std::string::npos);
	sub.replace(at, 12, "name=\"Moved\"");
	put("text_sub.tscn", sub);
	Ref<PackedScene> main = load("text_main.tscn");
	ASSERT_TRUE(main.is_valid());
	Node *n = nullptr;
	{
		ErrorCapture ec;
		n = keep(main->instantiate());
		bool warned = false;
		for (const CapturedError &e : ec.errors) {
			warned = warned || e.error.find("recovery process") != std::string::npos || e.message.find("recovery process") != std::string::npos;
		}
		EXPECT_TRUE(warned);
	}
	ASSERT_NE(n, nullptr);
	PackTestNode *moved = Object::cast_to<PackTestNode>(n->get_node_or_null(NodePath("Second/Moved")));
	ASSERT_NE(moved, nullptr);
	EXPECT_EQ(moved->get_value(), 42);
	// Text files name parents by path only, so a child added below the
	// renamed node is kept under the root, named after the lost path.
	EXPECT_NE(n->get_node_or_null(NodePath("Second@Inner#Extra")), nullptr);
	EXPECT_EQ(Object::cast_to<PackTestNode>(n->get_node(NodePath("First/Moved")))->get_value(), 1);
}

TEST_F(TextFormatTest, PlaceholderAndCacheReplace) {
	put("ph.tscn", "[vl_scene format=3]\n\n[node name=\"R\" type=\"Node\"]\n\n[node name=\"P\" parent=\".\" instance_placeholder=\"res://text_sub.tscn\"]\n");
	put_data("text_sub.tscn");
	Ref<PackedScene> ph = load("ph.tscn");
	ASSERT_TRUE(ph.is_valid());
	EXPECT_TRUE(ph->get_state()->is_node_instance_placeholder(1));
	EXPECT_EQ(str(ph->get_state()->get_node_instance_placeholder(1)), "res://text_sub.tscn");
	ASSERT_EQ(saver->save(ph, res("ph.tscn")), OK);
	EXPECT_EQ(get("ph.tscn"), "[vl_scene format=3]\n\n[node name=\"R\" type=\"Node\"]\n\n[node name=\"P\" parent=\".\" instance_placeholder=\"res://text_sub.tscn\"]\n");

	// Replacing the cached sub-resource refills the same object.
	put("c.tres", "[vl_resource type=\"PackTestRes\" format=3]\n\n[sub_resource type=\"PackTestRes\" id=\"s\"]\namount = 1\n\n[resource]\nnext = SubResource(\"s\")\n");
	Ref<PackTestRes> first = ResourceLoader::load(res("c.tres"));
	ASSERT_TRUE(first.is_valid());
	Ref<PackTestRes> sub_obj = first->get_next();
	put("c.tres", "[vl_resource type=\"PackTestRes\" format=3]\n\n[sub_resource type=\"PackTestRes\" id=\"s\"]\namount = 5\n\n[resource]\nnext = SubResource(\"s\")\n");
	Ref<PackTestRes> second = loader->load(res("c.tres"), "", nullptr, false, nullptr, ResourceFormatLoader::CACHE_MODE_REPLACE);
	ASSERT_TRUE(second.is_valid());
	EXPECT_EQ(Ref<PackTestRes>(second->get_next()), sub_obj);
	EXPECT_EQ(sub_obj->get_amount(), 5);
}

} // namespace

namespace {

TEST_F(TextFormatTest, ReloadFromFileKeepsStateObject) {
	put("rl.tscn", "[vl_scene format=3]\n\n[node name=\"R\" type=\"Node\"]\n");
	Ref<PackedScene> ps = ResourceLoader::load(res("rl.tscn"));
	ASSERT_TRUE(ps.is_valid());
	Ref<SceneState> held = ps->get_state();
	put("rl.tscn", "[vl_scene format=3]\n\n[node name=\"R\" type=\"Node\"]\n\n[node name=\"K\" type=\"Node\" parent=\".\"]\n");
	ps->reload_from_file();
	EXPECT_EQ(ps->get_state(), held);
	EXPECT_EQ(held->get_node_count(), 2);
	EXPECT_EQ(str(held->get_path()), "res://rl.tscn");
}

TEST_F(TextFormatTest, ProgressCountsSubResourcesAndMain) {
	put("p.tres", "[vl_resource type=\"PackTestRes\" format=3]\n\n[sub_resource type=\"PackTestRes\" id=\"a\"]\n\n[sub_resource type=\"PackTestRes\" id=\"b\"]\nnext = SubResource(\"a\")\n\n[resource]\nnext = SubResource(\"b\")\n");
	float progress = -1.0f;
	Error err = FAILED;
	Ref<Resource> r = loader->load(res("p.tres"), "", &err, false, &progress, ResourceFormatLoader::CACHE_MODE_IGNORE);
	ASSERT_EQ(err, OK);
	EXPECT_FLOAT_EQ(progress, 1.0f);
}

} // namespace

namespace {

// A scene that instances itself does not load itself again: the reference
// is reported and the instance left out.
TEST_F(TextFormatTest, SelfInstancingSceneFails) {
	put("self.tscn", "[vl_scene format=3]\n\n[ext_resource type=\"PackedScene\" path=\"res://self.tscn\" id=\"1\"]\n\n[node name=\"R\" type=\"Node\"]\n\n[node name=\"Again\" parent=\".\" instance=ExtResource(\"1\")]\n");
	ErrorCapture ec;
	Ref<PackedScene> ps = ResourceLoader::load(res("self.tscn"));
	if (ps.is_valid()) {
		Node *n = keep(ps->instantiate());
		ASSERT_NE(n, nullptr);
		EXPECT_EQ(n->get_child_count(), 0);
	}
	EXPECT_FALSE(ec.empty());
}

} // namespace
