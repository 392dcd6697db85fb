#include "tests/scene/main/scene_test_common.h"

#include "core/variant/typed_array.h"
#include "scene/main/instance_placeholder.h"
#include "scene/resources/packed_scene.h"

namespace {

// A node with object, node-array and path-array properties.
class PlaceholderTarget : public Node {
	GDCLASS(PlaceholderTarget, Node);

public:
	Object *target = nullptr;
	TypedArray<Node> nodes;
	TypedArray<NodePath> paths;
	int64_t number = 0;

	void set_target(Object *p_target) { target = p_target; }
	Object *get_target() const { return target; }
	void set_nodes(const TypedArray<Node> &p_nodes) { nodes = p_nodes; }
	TypedArray<Node> get_nodes() const { return nodes; }
	void set_paths(const TypedArray<NodePath> &p_paths) { paths = p_paths; }
	TypedArray<NodePath> get_paths() const { return paths; }
	void set_number(int64_t p_number) { number = p_number; }
	int64_t get_number() const { return number; }

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_target", "target"), &PlaceholderTarget::set_target);
		ClassDB::bind_method(D_METHOD("get_target"), &PlaceholderTarget::get_target);
		ClassDB::bind_method(D_METHOD("set_nodes", "nodes"), &PlaceholderTarget::set_nodes);
		ClassDB::bind_method(D_METHOD("get_nodes"), &PlaceholderTarget::get_nodes);
		ClassDB::bind_method(D_METHOD("set_paths", "paths"), &PlaceholderTarget::set_paths);
		ClassDB::bind_method(D_METHOD("get_paths"), &PlaceholderTarget::get_paths);
		ClassDB::bind_method(D_METHOD("set_number", "number"), &PlaceholderTarget::set_number);
		ClassDB::bind_method(D_METHOD("get_number"), &PlaceholderTarget::get_number);
		ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "target", PROPERTY_HINT_NODE_TYPE, "Node"), "set_target", "get_target");
		ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "nodes", PROPERTY_HINT_ARRAY_TYPE, "Node"), "set_nodes", "get_nodes");
		ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "paths", PROPERTY_HINT_ARRAY_TYPE, "NodePath"), "set_paths", "get_paths");
		ADD_PROPERTY(PropertyInfo(Variant::INT, "number"), "set_number", "get_number");
	}
};

// Reaches the value application of the placeholder.
class PlaceholderProbe : public InstancePlaceholder {
public:
	bool apply(Node *p_instance, const char *p_name, const Variant &p_value) {
		PropSet set;
		set.name = p_name;
		set.value = p_value;
		return _set_value_on_instance(this, p_instance, set);
	}
};

class InstancePlaceholderTest : public SceneTreeFixture {
protected:
	void SetUp() override {
		SceneTreeFixture::SetUp();
		ClassDB::register_class<PlaceholderTarget>();
	}
};

TEST_F(InstancePlaceholderTest, StoresEveryUnknownPropertyInOrder) {
	InstancePlaceholder *ph = memnew(InstancePlaceholder);
	ph->set("speed", 3);
	ph->set("label", "x");
	ph->set("speed", 4);
	ph->set("name", "Named"); // Node's own property goes to Node
	EXPECT_EQ(ph->get_name(), StringName("Named"));
	EXPECT_EQ(ph->get("speed"), Variant(3)); // the first record answers

	const Dictionary plain = ph->get_stored_values();
	EXPECT_EQ(plain.size(), 2);
	EXPECT_EQ(plain[StringName("speed")], Variant(4)); // the last record wins

	const Dictionary ordered = ph->get_stored_values(true);
	const PackedStringArray order = ordered[".order"];
	ASSERT_EQ(order.size(), 3);
	EXPECT_EQ(order[0], "speed");
	EXPECT_EQ(order[1], "label");
	EXPECT_EQ(order[2], "speed");

	List<PropertyInfo> list;
	ph->get_property_list(&list);
	int stored = 0;
	for (const PropertyInfo &pi : list) {
		if (pi.name == "speed" || pi.name == "label") {
			stored++;
			EXPECT_EQ(pi.usage, uint32_t(PROPERTY_USAGE_STORAGE));
		}
	}
	EXPECT_EQ(stored, 3);
	memdelete(ph);
}

TEST_F(InstancePlaceholderTest, CreateInstanceRefusals) {
	QuietErrors quiet;
	ErrorCapture errors;
	InstancePlaceholder *ph = memnew(InstancePlaceholder);
	EXPECT_EQ(ph->create_instance(), nullptr);
	EXPECT_TRUE(errors.has_error("Condition \"!is_inside_tree()\" is true. Returning: nullptr"));

	tree->get_root()->add_child(ph);
	const int children = tree->get_root()->get_child_count();
	// No scene at the path and no custom scene.
	ph->set_instance_path("res://does_not_exist.tscn");
	EXPECT_EQ(ph->create_instance(true), nullptr);
	EXPECT_TRUE(ph->is_inside_tree());
	EXPECT_EQ(tree->get_root()->get_child_count(), children);
	// A scene that cannot be instantiated.
	Ref<PackedScene> empty;
	empty.instantiate();
	EXPECT_EQ(ph->create_instance(true, empty), nullptr);
	EXPECT_TRUE(ph->is_inside_tree());
	tree->get_root()->remove_child(ph);
	memdelete(ph);
}

TEST_F(InstancePlaceholderTest, StoredValuesResolveNodePaths) {
	// Surroundings: root > Holder > {Probe, Outside}; the new instance has a child Inner.
	Node *holder = memnew(Node);
	holder->set_name("Holder");
	PlaceholderProbe *probe = memnew(PlaceholderProbe);
	probe->set_name("Probe");
	Node *outside = memnew(Node);
	outside->set_name("Outside");
	holder->add_child(probe);
	holder->add_child(outside);
	tree->get_root()->add_child(holder);

	PlaceholderTarget *instance = memnew(PlaceholderTarget);
	Node *inner = memnew(Node);
	inner->set_name("Inner");
	instance->add_child(inner);

	// Object property from a path: first inside the instance, then from the placeholder.
	EXPECT_TRUE(probe->apply(instance, "target", NodePath("Inner")));
	EXPECT_EQ(instance->target, inner);
	EXPECT_TRUE(probe->apply(instance, "target", NodePath("../Outside")));
	EXPECT_EQ(instance->target, outside);

	// An untyped array of paths into a typed array of nodes; misses become null.
	Array raw;
	raw.push_back(NodePath("Inner"));
	raw.push_back(NodePath("Nowhere"));
	raw.push_back(NodePath("../Outside"));
	probe->apply(instance, "nodes", raw);
	ASSERT_EQ(instance->nodes.size(), 3);
	EXPECT_EQ(Object::cast_to<Node>(instance->nodes[0]), inner);
	EXPECT_EQ(Object::cast_to<Node>(instance->nodes[1]), nullptr);
	EXPECT_EQ(Object::cast_to<Node>(instance->nodes[2]), outside);
	EXPECT_EQ(instance->nodes.get_typed_builtin(), uint32_t(Variant::OBJECT));

	// Paths into a typed array of paths: copied without resolving.
	probe->apply(instance, "paths", raw);
	ASSERT_EQ(instance->paths.size(), 3);
	EXPECT_EQ(NodePath(instance->paths[1]), NodePath("Nowhere"));

	// Same types: assigned; unknown names still reach the instance's set.
	EXPECT_TRUE(probe->apply(instance, "number", 12));
	EXPECT_EQ(instance->number, 12);
	EXPECT_FALSE(probe->apply(instance, "not_a_property", 1));

	// Mismatched plain types warn and leave the value.
	QuietErrors quiet;
	ErrorCapture errors;
	EXPECT_FALSE(probe->apply(instance, "number", "text"));
	EXPECT_EQ(instance->number, 12);
	EXPECT_TRUE(errors.has_report("Property 'number' with type 'int' could not be set when creating instance of 'Probe'."));
	EXPECT_EQ(errors.last().type, ERR_HANDLER_WARNING);
	// A non-array for an array property is refused, not turned into an empty array.
	errors.clear();
	probe->apply(instance, "paths", 5);
	EXPECT_EQ(instance->paths.size(), 3);
	EXPECT_FALSE(errors.empty());

	memdelete(instance);
	tree->get_root()->remove_child(holder);
	memdelete(holder);
}

} // namespace
