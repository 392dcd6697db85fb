#include "core/math/static_raycaster.h"
#include "core/math/triangle_mesh.h"

#include "core/object/class_db.h"
#include "core/object/method_bind.h"
#include "core/string/string_name.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

class TriangleMeshBindTest : public ::testing::Test {
protected:
	void SetUp() override {
		register_test_classes<TriangleMesh>();
		ClassDB::register_abstract_class<StaticRaycaster>();
	}

	static Ref<TriangleMesh> make() {
		Object *obj = ClassDB::instantiate("TriangleMesh");
		EXPECT_NE(obj, nullptr);
		return Ref<TriangleMesh>(Object::cast_to<TriangleMesh>(obj));
	}
};

// Two triangles sharing an edge: a unit square in the z = 0 plane (first
// triangle) and one in the z = 2 plane, wound the other way.
PackedVector3Array two_layers() {
	PackedVector3Array faces;
	faces.push_back(Vector3(0, 0, 0));
	faces.push_back(Vector3(4, 0, 0));
	faces.push_back(Vector3(0, 4, 0));
	faces.push_back(Vector3(0, 0, 2));
	faces.push_back(Vector3(0, 4, 2));
	faces.push_back(Vector3(4, 0, 2));
	return faces;
}

TEST_F(TriangleMeshBindTest, MethodsAndArguments) {
	struct Row {
		const char *name;
		std::vector<const char *> args;
		Variant::Type ret;
	};
	const Row rows[] = {
		{ "create_from_faces", { "faces" }, Variant::BOOL },
		{ "get_faces", {}, Variant::PACKED_VECTOR3_ARRAY },
		{ "intersect_segment", { "begin", "end" }, Variant::DICTIONARY },
		{ "intersect_ray", { "begin", "dir" }, Variant::DICTIONARY },
	};
	for (const Row &r : rows) {
		SCOPED_TRACE(r.name);
		MethodBind *mb = ClassDB::get_method("TriangleMesh", r.name);
		ASSERT_NE(mb, nullptr);
		ASSERT_EQ(mb->get_argument_count(), (int)r.args.size());
		for (size_t i = 0; i < r.args.size(); i++) {
			EXPECT_EQ(str(mb->get_argument_names()[i]), r.args[i]);
		}
		EXPECT_EQ(mb->get_default_argument_count(), 0);
		EXPECT_EQ(mb->get_return_info().type, r.ret);
	}
	EXPECT_EQ(ClassDB::get_method("TriangleMesh", "create_from_faces")->get_argument_type(0), Variant::PACKED_VECTOR3_ARRAY);

	List<MethodInfo> methods;
	ClassDB::get_method_list("TriangleMesh", &methods, true);
	EXPECT_EQ(methods.size(), 4);
	EXPECT_TRUE(ClassDB::can_instantiate("TriangleMesh"));
	EXPECT_EQ(str(ClassDB::get_parent_class("TriangleMesh")), "RefCounted");
}

TEST_F(TriangleMeshBindTest, SegmentAndRayAnswerDictionaries) {
	Ref<TriangleMesh> m = make();
	ASSERT_EQ(call_object(m.ptr(), "create_from_faces", { two_layers() }), Variant(true));

	struct Case {
		const char *method;
		Vector3 begin;
		Vector3 second;
		bool hit;
		Vector3 position;
		Vector3 normal;
		int face;
	};
	const Case cases[] = {
		// From above: the upper triangle is nearer; its normal turns to face begin.
		{ "intersect_segment", Vector3(1, 1, 5), Vector3(1, 1, -5), true, Vector3(1, 1, 2), Vector3(0, 0, 1), 1 },
		{ "intersect_ray", Vector3(1, 1, 5), Vector3(0, 0, -1), true, Vector3(1, 1, 2), Vector3(0, 0, 1), 1 },
		// From below: the lower one.
		{ "intersect_segment", Vector3(1, 1, -5), Vector3(1, 1, 5), true, Vector3(1, 1, 0), Vector3(0, 0, -1), 0 },
		{ "intersect_ray", Vector3(1, 1, -5), Vector3(0, 0, 1), true, Vector3(1, 1, 0), Vector3(0, 0, -1), 0 },
		// A segment that stops short, a ray pointing away, a miss to the side.
		{ "intersect_segment", Vector3(1, 1, 5), Vector3(1, 1, 3), false, Vector3(), Vector3(), -1 },
		{ "intersect_ray", Vector3(1, 1, 5), Vector3(0, 0, 1), false, Vector3(), Vector3(), -1 },
		{ "intersect_ray", Vector3(9, 9, 5), Vector3(0, 0, -1), false, Vector3(), Vector3(), -1 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(c.method) + " from z " + std::to_string(c.begin.z));
		Variant r = call_object(m.ptr(), c.method, { c.begin, c.second });
		ASSERT_EQ(r.get_type(), Variant::DICTIONARY);
		Dictionary d = r;
		if (!c.hit) {
			EXPECT_TRUE(d.is_empty());
			continue;
		}
		Array keys = d.keys();
		ASSERT_EQ(keys.size(), 3);
		EXPECT_EQ(String(keys[0]), String("position"));
		EXPECT_EQ(String(keys[1]), String("normal"));
		EXPECT_EQ(String(keys[2]), String("face_index"));
		EXPECT_TRUE(Vector3(d["position"]).is_equal_approx(c.position)) << str(String(d["position"]));
		EXPECT_TRUE(Vector3(d["normal"]).is_equal_approx(c.normal)) << str(String(d["normal"]));
		EXPECT_EQ(d["face_index"].get_type(), Variant::INT);
		EXPECT_EQ(int(d["face_index"]), c.face);
	}
}

TEST_F(TriangleMeshBindTest, FacesCopyTheSnappedVertices) {
	Ref<TriangleMesh> m = make();
	PackedVector3Array faces;
	faces.push_back(Vector3(0.00004f, 0, 0));
	faces.push_back(Vector3(1, 0, 0));
	faces.push_back(Vector3(0, 1, 0));
	ASSERT_EQ(call_object(m.ptr(), "create_from_faces", { faces }), Variant(true));
	Variant out = call_object(m.ptr(), "get_faces");
	ASSERT_EQ(out.get_type(), Variant::PACKED_VECTOR3_ARRAY);
	PackedVector3Array got = out;
	ASSERT_EQ(got.size(), 3);
	EXPECT_EQ(got[0], Vector3(0, 0, 0));
	EXPECT_EQ(got[1], Vector3(1, 0, 0));
	EXPECT_EQ(got[2], Vector3(0, 1, 0));
}

TEST_F(TriangleMeshBindTest, InvalidMeshAnswersNothing) {
	Ref<TriangleMesh> m = make();
	// Never built.
	EXPECT_TRUE(Dictionary(call_object(m.ptr(), "intersect_ray", { Vector3(0, 0, 1), Vector3(0, 0, -1) })).is_empty());
	EXPECT_EQ(PackedVector3Array(call_object(m.ptr(), "get_faces")).size(), 0);

	// A point count that is not a multiple of three is refused.
	ErrorCapture errors;
	PackedVector3Array bad;
	bad.push_back(Vector3());
	bad.push_back(Vector3(1, 0, 0));
	EXPECT_EQ(call_object(m.ptr(), "create_from_faces", { bad }), Variant(false));
	EXPECT_EQ(errors.count(), 1u);
	EXPECT_TRUE(Dictionary(call_object(m.ptr(), "intersect_segment", { Vector3(0, 0, 1), Vector3(0, 0, -1) })).is_empty());
	EXPECT_EQ(PackedVector3Array(call_object(m.ptr(), "get_faces")).size(), 0);
}

// The ray caster is an interface: it registers as an abstract class with no
// script methods of its own.
TEST_F(TriangleMeshBindTest, StaticRaycasterIsAbstract) {
	EXPECT_TRUE(ClassDB::class_exists("StaticRaycaster"));
	EXPECT_FALSE(ClassDB::can_instantiate("StaticRaycaster"));
	EXPECT_EQ(str(ClassDB::get_parent_class("StaticRaycaster")), "RefCounted");
	List<MethodInfo> methods;
	ClassDB::get_method_list("StaticRaycaster", &methods, true);
	EXPECT_EQ(methods.size(), 0);
}

} // namespace
