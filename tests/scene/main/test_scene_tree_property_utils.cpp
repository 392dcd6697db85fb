#include "tests/scene/main/scene_test_common.h"

#include "core/object/script_language.h"
#include "scene/property_utils.h"

namespace {

using PropertyDefaults = SceneTreeFixture;

TEST(PropertyDifferences, FloatsCompareWithRelativeTolerance) {
	struct Case {
		double a, b;
		bool different;
	};
	const Case cases[] = {
		{ 1.0, 1.000005, false },
		{ 0.0, 0.000005, false },
		{ 0.0, 0.00002, true },
		{ 100000.0, 100000.5, false },
		{ 1.0, 1.1, true },
	};
	Object obj;
	for (const Case &c : cases) {
		EXPECT_EQ(PropertyUtils::is_property_value_different(&obj, c.a, c.b), c.different) << c.a << " vs " << c.b;
	}
}

TEST_F(PropertyDefaults, PathsCompareWithHeldNodesAndNullEqualsNil) {
	Node *base = memnew(Node);
	Node *owner_node = memnew(Node);
	owner_node->set_name("Owner");
	Node *sibling = memnew(Node);
	sibling->set_name("Sibling");
	base->add_child(owner_node);
	base->add_child(sibling);

	EXPECT_FALSE(PropertyUtils::is_property_value_different(owner_node, NodePath("../Sibling"), sibling));
	EXPECT_TRUE(PropertyUtils::is_property_value_different(owner_node, NodePath("../Other"), sibling));

	Array paths;
	paths.push_back(NodePath("../Sibling"));
	paths.push_back(NodePath("../Sibling"));
	Array held;
	held.push_back(sibling);
	held.push_back(Variant((Object *)nullptr));
	EXPECT_TRUE(PropertyUtils::is_property_value_different(owner_node, paths, held));
	held[1] = sibling;
	EXPECT_FALSE(PropertyUtils::is_property_value_different(owner_node, paths, held));

	EXPECT_FALSE(PropertyUtils::is_property_value_different(owner_node, Variant((Object *)nullptr), Variant()));
	memdelete(base);
}

TEST_F(PropertyDefaults, ClassDefaultsAndIndexedSubProperties) {
	Node *n = memnew(Node);
	bool valid = false;
	bool class_default = false;
	Variant v = PropertyUtils::get_property_default_value(n, "process_priority", &valid, nullptr, false, nullptr, &class_default);
	EXPECT_TRUE(valid);
	EXPECT_TRUE(class_default);
	EXPECT_EQ(int(v), 0);

	struct Case {
		const char *name;
		bool valid;
	};
	const Case cases[] = { { "items/12", true }, { "items/1a", false }, { "items/", false }, { "items", false } };
	for (const Case &c : cases) {
		PropertyUtils::get_property_default_value(n, c.name, &valid);
		EXPECT_EQ(valid, c.valid) << c.name;
	}
	memdelete(n);
}

TEST_F(PropertyDefaults, PlainNodeHasNoStatesStack) {
	Node *owner_node = memnew(Node);
	Node *child = memnew(Node);
	owner_node->add_child(child);
	child->set_owner(owner_node);
	bool by_owner = false;
	EXPECT_TRUE(PropertyUtils::get_node_states_stack(child, owner_node, &by_owner).is_empty());
	EXPECT_TRUE(by_owner);
	memdelete(owner_node);
}

TEST_F(PropertyDefaults, UnknownCustomTypeScriptUidIsRemoved) {
	Node *n = memnew(Node);
	n->set_meta("_custom_type_script", "uid://doesnotexist");
	ErrorCapture errors;
	EXPECT_TRUE(PropertyUtils::get_custom_type_script(n).is_null());
	EXPECT_FALSE(n->has_meta("_custom_type_script"));
	EXPECT_FALSE(errors.empty());
	memdelete(n);
}

} // namespace
