#include "tests/scene/main/scene_test_common.h"

#include "core/object/callable_method_pointer.h"
#include "scene/main/missing_node.h"

namespace {

class MissingNodeTest : public testing::Test {
protected:
	MissingNode *node = nullptr;
	static void SetUpTestSuite() { ensure_scene_test_env(); }
	void SetUp() override { node = memnew(MissingNode); }
	void TearDown() override { memdelete(node); }

	std::vector<std::string> recorded() {
		List<PropertyInfo> list;
		node->get_property_list(&list);
		std::vector<std::string> out;
		for (const PropertyInfo &pi : list) {
			if (pi.name == "A" || pi.name == "B" || pi.name == "C") {
				out.push_back(str(pi.name));
			}
		}
		return out;
	}
};

TEST_F(MissingNodeTest, RecordsWhileRecordingThenOnlyUpdates) {
	node->set_recording_properties(true);
	node->set("A", 1);
	node->set("B", "two");
	node->set("A", 3);
	EXPECT_EQ(recorded(), (std::vector<std::string>{ "A", "B" }));
	EXPECT_EQ(node->get("A"), Variant(3));
	EXPECT_EQ(node->get("B"), Variant("two"));

	node->set_recording_properties(false);
	bool valid = false;
	node->set("A", 4, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(node->get("A"), Variant(4));
	valid = true;
	node->set("C", 5, &valid);
	EXPECT_FALSE(valid);
	EXPECT_EQ(recorded(), (std::vector<std::string>{ "A", "B" }));

	// Node's own properties still go to Node.
	node->set_recording_properties(true);
	node->set("name", "Renamed");
	EXPECT_EQ(node->get_name(), StringName("Renamed"));
}

TEST_F(MissingNodeTest, Warnings) {
	Node *plain = memnew(Node);
	const int base = plain->get_configuration_warnings().size();
	memdelete(plain);
	PackedStringArray w = node->get_configuration_warnings();
	ASSERT_EQ(w.size(), base + 1);
	EXPECT_EQ(w[w.size() - 1], "Unrecognized missing node. Check scene dependency errors for details.");

	node->set_original_class("GoneClass");
	w = node->get_configuration_warnings();
	ASSERT_EQ(w.size(), base + 2);
	EXPECT_EQ(w[base], "This node was saved as class type 'GoneClass', which was no longer available when this scene was loaded.");

	node->set_original_scene("res://gone.tscn");
	w = node->get_configuration_warnings();
	ASSERT_EQ(w.size(), base + 2);
	EXPECT_EQ(w[base], "This node was an instance of scene 'res://gone.tscn', which was no longer available when this scene was loaded.");
	EXPECT_EQ(w[base + 1], "Saving current scene will discard instance and all its properties, including editable children edits (if existing).");
}

TEST_F(MissingNodeTest, SignalRecording) {
	QuietErrors quiet;
	Node *target = memnew(Node);
	const Callable c = Callable(target, "queue_free");
	EXPECT_NE(node->connect("made_up", c), OK);
	EXPECT_FALSE(node->has_signal("made_up"));

	node->set_recording_signals(true);
	EXPECT_EQ(node->connect("made_up", c), OK);
	EXPECT_TRUE(node->has_signal("made_up"));
	EXPECT_TRUE(node->is_connected("made_up", c));
	node->disconnect("made_up", c);
	memdelete(target);
}

} // namespace
