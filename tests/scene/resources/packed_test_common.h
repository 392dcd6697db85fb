#pragma once

// Test helpers for packed scenes and the scene file formats: a node class
// with stored properties, a node reference and a signal, a resource class,
// and a fixture with a scratch project folder behind "res://".

#include "core/io/resource_loader.h"
#include "core/io/resource_uid.h"
#include "scene/main/node.h"
#include "scene/resources/packed_scene.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"
#include "tests/scene/main/scene_test_common.h"

#include <gtest/gtest.h>

class PackTestNode : public Node {
	GDCLASS(PackTestNode, Node);

	int value = 0;
	String label;
	NodePath target_path;
	Node *target = nullptr;
	Ref<Resource> res;

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_value", "value"), &PackTestNode::set_value);
		ClassDB::bind_method(D_METHOD("get_value"), &PackTestNode::get_value);
		ClassDB::bind_method(D_METHOD("set_label", "label"), &PackTestNode::set_label);
		ClassDB::bind_method(D_METHOD("get_label"), &PackTestNode::get_label);
		ClassDB::bind_method(D_METHOD("set_target", "target"), &PackTestNode::set_target);
		ClassDB::bind_method(D_METHOD("get_target"), &PackTestNode::get_target);
		ClassDB::bind_method(D_METHOD("set_res", "res"), &PackTestNode::set_res);
		ClassDB::bind_method(D_METHOD("get_res"), &PackTestNode::get_res);
		ClassDB::bind_method(D_METHOD("poke", "a", "b", "c"), &PackTestNode::poke);
		ClassDB::bind_method(D_METHOD("poke1", "a"), &PackTestNode::poke1);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "value"), "set_value", "get_value");
		ADD_PROPERTY(PropertyInfo(Variant::STRING, "label"), "set_label", "get_label");
		ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "target", PROPERTY_HINT_NODE_TYPE, "Node"), "set_target", "get_target");
		ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "res", PROPERTY_HINT_RESOURCE_TYPE, "Resource"), "set_res", "get_res");
		ADD_SIGNAL(MethodInfo("poked", PropertyInfo(Variant::INT, "x")));
	}

public:
	Array calls;

	void set_value(int p_value) { value = p_value; }
	int get_value() const { return value; }
	void set_label(const String &p_label) { label = p_label; }
	String get_label() const { return label; }
	void set_target(Node *p_target) { target = p_target; }
	Node *get_target() const { return target; }
	void set_res(const Ref<Resource> &p_res) { res = p_res; }
	Ref<Resource> get_res() const { return res; }
	void poke(const Variant &p_a, const Variant &p_b, const Variant &p_c) { calls.push_back(Array{ p_a, p_b, p_c }); }
	void poke1(const Variant &p_a) { calls.push_back(Array{ p_a }); }
};

// A resource with one stored integer and one stored sub-resource.
class PackTestRes : public Resource {
	GDCLASS(PackTestRes, Resource);

	int amount = 0;
	Ref<Resource> next;
	HashMap<StringName, Variant> extra; // free-form stored properties

protected:
	bool _set(const StringName &p_name, const Variant &p_value) {
		if (String(p_name).begins_with("x ")) {
			extra[p_name] = p_value;
			return true;
		}
		return false;
	}
	bool _get(const StringName &p_name, Variant &r_ret) const {
		if (const Variant *v = extra.getptr(p_name)) {
			r_ret = *v;
			return true;
		}
		return false;
	}
	void _get_property_list(List<PropertyInfo> *p_list) const {
		for (const KeyValue<StringName, Variant> &E : extra) {
			p_list->push_back(PropertyInfo(E.value.get_type(), E.key));
		}
	}

	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_amount", "amount"), &PackTestRes::set_amount);
		ClassDB::bind_method(D_METHOD("get_amount"), &PackTestRes::get_amount);
		ClassDB::bind_method(D_METHOD("set_next", "next"), &PackTestRes::set_next);
		ClassDB::bind_method(D_METHOD("get_next"), &PackTestRes::get_next);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "amount"), "set_amount", "get_amount");
		ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "next", PROPERTY_HINT_RESOURCE_TYPE, "Resource"), "set_next", "get_next");
	}

public:
	void set_amount(int p_amount) { amount = p_amount; }
	int get_amount() const { return amount; }
	void set_next(const Ref<Resource> &p_next) { next = p_next; }
	Ref<Resource> get_next() const { return next; }
};

inline void ensure_packed_test_env() {
	ensure_scene_test_env();
	if (!ClassDB::class_exists("PackTestNode")) {
		ClassDB::register_class<PackTestNode>();
		ClassDB::register_class<PackTestRes>();
	}
}

class PackedSceneTest : public io_test::ScratchTest {
protected:
	io_test::ResourceRoot *root = nullptr;
	std::vector<Node *> owned_nodes;

	void SetUp() override {
		ScratchTest::SetUp();
		ensure_packed_test_env();
		root = new io_test::ResourceRoot(dir);
	}
	void TearDown() override {
		for (Node *n : owned_nodes) {
			memdelete(n);
		}
		owned_nodes.clear();
		ResourceUID::get_singleton()->clear();
		delete root;
		ScratchTest::TearDown();
	}

	// A node freed at the end of the test.
	template <typename T = Node>
	T *keep(T *p_node) {
		owned_nodes.push_back(p_node);
		return p_node;
	}

	template <typename T = Node>
	T *add(Node *p_parent, const char *p_name, Node *p_owner) {
		T *n = memnew(T);
		n->set_name(p_name);
		p_parent->add_child(n);
		n->set_owner(p_owner);
		return n;
	}
};
