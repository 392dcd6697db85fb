#include "scene/resources/resource_format_lmres.h"

#include "core/io/json.h"
#include "core/math/aabb.h"
#include "core/math/plane.h"
#include "core/math/projection.h"
#include "core/math/quaternion.h"
#include "core/math/rect2i.h"
#include "core/math/transform_3d.h"
#include "core/math/vector4i.h"
#include "core/string/node_path.h"
#include "core/variant/typed_array.h"
#include "tests/scene/resources/resource_test_common.h"

#include <cmath>

namespace {

class LMresValueTest : public SceneResourceTest {
protected:
	HashMap<Ref<Resource>, String> ext_ids;
	HashMap<Ref<Resource>, String> sub_ids;

	std::string encode_text(const Variant &p_value) {
		return io_test::u8(JSON::stringify(_encode_variant(p_value, ext_ids, sub_ids, "res://self.lmres"), "", true, true));
	}
	// Through the written text and back, as a file would carry it.
	Variant round_trip(const Variant &p_value) {
		const String text = JSON::stringify(_encode_variant(p_value, ext_ids, sub_ids, "res://self.lmres"), "", true, true);
		const Variant parsed = JSON::parse_string(text);
		LMresLoader loader;
		Variant out;
		EXPECT_EQ(loader._decode_variant(parsed, out), OK) << io_test::u8(loader.error_text);
		return out;
	}
	Error decode_text(const char *p_json, Variant &r_value, String *r_error = nullptr) {
		LMresLoader loader;
		const Error err = loader._decode_variant(JSON::parse_string(p_json), r_value);
		if (r_error) {
			*r_error = loader.error_text;
		}
		return err;
	}
};

TEST_F(LMresValueTest, WrittenForms) {
	const struct {
		Variant value;
		const char *text;
	} cases[] = {
		{ Variant(), R"J({"type":"Nil","value":null})J" },
		{ 3, R"J({"type":"int","value":3})J" },
		{ 1.0, R"J({"type":"float","value":1.0})J" },
		{ Vector2(0.1, 0), R"J({"type":"Vector2","value":[0.10000000149011612,0.0]})J" },
		{ Basis(), R"J({"type":"Basis","value":{"x":[1.0,0.0,0.0],"y":[0.0,1.0,0.0],"z":[0.0,0.0,1.0]}})J" },
		{ Dictionary(), R"J({"entries":[],"type":"Dictionary"})J" },
		{ Array(), R"J({"type":"Array","value":[]})J" },
		{ StringName("n"), R"J({"type":"StringName","value":"n"})J" },
		{ Variant((Object *)nullptr), R"J({"type":"VariantText","value_text":"null","value_type":"Object"})J" },
		{ RID(), R"J({"type":"VariantText","value_text":"RID()","value_type":"RID"})J" },
	};
	for (const auto &c : cases) {
		EXPECT_EQ(encode_text(c.value), c.text);
	}
	TypedArray<int> typed;
	typed.push_back(1);
	EXPECT_EQ(encode_text(typed), R"J({"element_type":{"builtin":"int"},"type":"Array","value":[{"type":"int","value":1}]})J");
}

TEST_F(LMresValueTest, DictionaryEntriesInNaturalKeyOrder) {
	Dictionary d;
	d["b"] = 1;
	d["a10"] = 2;
	d["a9"] = 3;
	d[10] = 4;
	d[9] = 5;
	const Dictionary enc = _encode_variant(d, ext_ids, sub_ids, "");
	const Array entries = enc["entries"];
	ASSERT_EQ(entries.size(), 5);
	const char *expected[] = { "9", "10", "a9", "a10", "b" };
	for (int i = 0; i < 5; i++) {
		const Dictionary key = Dictionary(entries[i])["key"];
		EXPECT_EQ(io_test::u8(String(key["value"])), expected[i]);
	}
	const Dictionary back = round_trip(d);
	EXPECT_EQ(back.size(), 5);
	EXPECT_EQ(int(back[9]), 5);
	EXPECT_EQ(int(back["a10"]), 2);
}

TEST_F(LMresValueTest, EveryTypeRoundTrips) {
	PackedByteArray bytes;
	bytes.push_back(0);
	bytes.push_back(255);
	PackedVector3Array v3s;
	v3s.push_back(Vector3(1, 2, 3));
	PackedColorArray colors;
	colors.push_back(Color(0.1, 0.2, 0.3, 0.4));
	PackedStringArray strings;
	strings.push_back("x");
	Projection proj;
	proj.columns[2] = Vector4(1, 2, 3, 4);
	TypedArray<StringName> typed_names;
	typed_names.push_back(StringName("a"));
	Dictionary nested;
	nested[Vector2i(1, 2)] = Array({ 1, "two", Vector3(3, 3, 3) });
	const Variant values[] = {
		true, int64_t(-42), 2.5, String("text \"q\""), StringName("sn"), NodePath("../a/b:c"),
		Vector2(0.1, -3), Vector2i(-7, 8), Rect2(1, 2, 3, 4), Rect2i(1, 2, 3, 4), Vector3(0.3, 0.2, 0.1),
		Vector3i(1, -2, 3), Transform2D(0.5, Vector2(3, 4)), Vector4(1, 2, 3, 4), Vector4i(1, 2, 3, 4),
		Plane(Vector3(0, 1, 0), 2.5), Quaternion(0.1, 0.2, 0.3, 0.9), ::AABB(Vector3(1, 2, 3), Vector3(4, 5, 6)),
		Basis(Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9)), Transform3D(Basis(Vector3(0, 1, 0), 0.5), Vector3(1, 2, 3)),
		proj, Color(0.1, 0.2, 0.3, 0.4), bytes, v3s, colors, strings, typed_names, nested,
	};
	for (const Variant &v : values) {
		const Variant back = round_trip(v);
		EXPECT_EQ(back.get_type(), v.get_type()) << Variant::get_type_name(v.get_type()).utf8().get_data();
		EXPECT_TRUE(back == v) << io_test::u8(back.get_construct_string()) << " vs " << io_test::u8(v.get_construct_string());
	}
	const Array typed_back = round_trip(typed_names);
	EXPECT_TRUE(typed_back.is_typed());
	EXPECT_EQ(typed_back.get_typed_builtin(), (uint32_t)Variant::STRING_NAME);
}

TEST_F(LMresValueTest, LargeIntegersAndNegativeZeroSurvive) {
	const int64_t big[] = { (int64_t(1) << 53) + 1, INT64_MAX, INT64_MIN, -(int64_t(1) << 60) - 3, 1234567890123456789LL };
	for (int64_t v : big) {
		const Variant back = round_trip(v);
		EXPECT_EQ(back.get_type(), Variant::INT);
		EXPECT_EQ(int64_t(back), v);
	}
	PackedInt64Array ids;
	ids.push_back(INT64_MAX - 1);
	ids.push_back(7);
	EXPECT_EQ(PackedInt64Array(round_trip(ids)), ids);
	// Exactly representable integers keep the plain number form.
	EXPECT_EQ(encode_text(int64_t(1) << 53), R"J({"type":"int","value":9007199254740992})J");

	const double nz = round_trip(-0.0);
	EXPECT_TRUE(std::signbit(nz));
	const Vector3 v = round_trip(Vector3(-0.0, 0.0, -0.0));
	EXPECT_TRUE(std::signbit(v.x));
	EXPECT_FALSE(std::signbit(v.y));
	EXPECT_TRUE(std::signbit(v.z));
	PackedFloat64Array fs;
	fs.push_back(-0.0);
	EXPECT_TRUE(std::signbit(PackedFloat64Array(round_trip(fs))[0]));

	const Vector2 inf = round_trip(Vector2(INFINITY, -INFINITY));
	EXPECT_EQ(inf.x, INFINITY);
	EXPECT_EQ(inf.y, -INFINITY);
}

TEST_F(LMresValueTest, ReaderToleranceAndConversions) {
	Variant v;
	ASSERT_EQ(decode_text(R"J({"type":"Nil","value":5})J", v), OK);
	EXPECT_EQ(v.get_type(), Variant::NIL);
	ASSERT_EQ(decode_text(R"J({"type":"int","value":2.9})J", v), OK);
	EXPECT_EQ(v, Variant(2));
	ASSERT_EQ(decode_text(R"J({"type":"float","value":1})J", v), OK);
	EXPECT_EQ(v.get_type(), Variant::FLOAT);
	ASSERT_EQ(decode_text(R"J({"type":"Vector2i","value":[1,2,3]})J", v), OK);
	EXPECT_EQ(v, Variant(Vector2i(1, 2)));
	ASSERT_EQ(decode_text(R"J({"type":"Dictionary"})J", v), OK);
	EXPECT_EQ(Dictionary(v).size(), 0);
	ASSERT_EQ(decode_text(R"J({"type":"Array","value":5})J", v), OK);
	EXPECT_EQ(Array(v).size(), 0);
	ASSERT_EQ(decode_text(R"J({"type":"Array","value":[],"element_type":{"builtin":"Nil"}})J", v), OK);
	EXPECT_FALSE(Array(v).is_typed());
	ASSERT_EQ(decode_text(R"J({"type":"ResourceRef","value":{"kind":"null"}})J", v), OK);
	EXPECT_EQ(v.get_type(), Variant::NIL);
	ASSERT_EQ(decode_text(R"J({"type":"ResourceRef","value":{"kind":"path","path":"res://none.lmres"}})J", v), OK);
	EXPECT_TRUE(Ref<Resource>(v).is_null());
	ASSERT_EQ(decode_text(R"J({"type":"VariantText","value_text":"null","value_type":"Object"})J", v), OK);
	EXPECT_EQ(v.get_type(), Variant::NIL);
	ASSERT_EQ(decode_text(R"J({"type":"VariantText","value_text":"Vector2(1, 2)"})J", v), OK);
	EXPECT_EQ(v, Variant(Vector2(1, 2)));
}

TEST_F(LMresValueTest, ReaderErrors) {
	const struct {
		const char *json;
		Error code;
		const char *message;
	} cases[] = {
		{ "5", ERR_PARSE_ERROR, "LMres value must be an object with 'type'." },
		{ R"J({"value":1})J", ERR_PARSE_ERROR, "LMres value missing 'type' field." },
		{ R"J({"type":"Widget"})J", ERR_PARSE_ERROR, "Unsupported LMres value type 'Widget'." },
		{ R"J({"type":"RID","value":1})J", ERR_PARSE_ERROR, "Unsupported LMres value type 'RID'." },
		{ R"J({"type":"ResourceRef"})J", ERR_PARSE_ERROR, "LMres ResourceRef missing value." },
		{ R"J({"type":"ResourceRef","value":{"kind":"odd"}})J", ERR_PARSE_ERROR, "Unknown ResourceRef kind: odd" },
		{ R"J({"type":"ResourceRef","value":{"kind":"sub","id":"S_1"}})J", ERR_PARSE_ERROR, "Missing sub_resource id: S_1" },
		{ R"J({"type":"ResourceRef","value":{"kind":"ext","id":"1_a"}})J", ERR_PARSE_ERROR, "Missing ext_resource id: 1_a" },
		{ R"J({"type":"VariantText"})J", ERR_PARSE_ERROR, "LMres VariantText missing value_text." },
		{ R"J({"type":"Array","value":[],"element_type":{"builtin":"Foo"}})J", ERR_PARSE_ERROR, "Unknown builtin type 'Foo' in container type." },
		{ R"J({"type":"Array","value":[1]})J", ERR_PARSE_ERROR, "LMres value must be an object with 'type'." },
		// Damaged payloads: too few components or the wrong shape.
		{ R"J({"type":"Vector2","value":[1]})J", ERR_FILE_CORRUPT, "LMres value of type 'Vector2' has a damaged payload." },
		{ R"J({"type":"Transform3D","value":{"basis":{"x":[1,0,0]},"origin":[0,0,0]}})J", ERR_FILE_CORRUPT, "LMres value of type 'Transform3D' has a damaged payload." },
		{ R"J({"type":"Projection","value":[[1,0,0,0]]})J", ERR_FILE_CORRUPT, "LMres value of type 'Projection' has a damaged payload." },
		{ R"J({"type":"PackedColorArray","value":[[1,0]]})J", ERR_FILE_CORRUPT, "LMres value of type 'PackedColorArray' has a damaged payload." },
		{ R"J({"type":"Rect2","value":5})J", ERR_FILE_CORRUPT, "LMres value of type 'Rect2' has a damaged payload." },
	};
	for (const auto &c : cases) {
		Variant v = 17;
		String message;
		EXPECT_EQ(decode_text(c.json, v, &message), c.code) << c.json;
		EXPECT_EQ(io_test::u8(message), c.message) << c.json;
	}
}

TEST_F(LMresValueTest, TextValuesNeverCreateObjectsOrLoadOutsideTheProject) {
	const int before = ObjectDB::get_object_count();
	Variant v;
	String message;
	EXPECT_NE(decode_text(R"J({"type":"VariantText","value_text":"Object(Node, \"name\": \"x\")"})J", v, &message), OK);
	EXPECT_EQ(ObjectDB::get_object_count(), before);
	EXPECT_NE(decode_text(R"J({"type":"VariantText","value_text":"Resource(\"/etc/passwd\")"})J", v, &message), OK);
	EXPECT_EQ(decode_text(R"J({"type":"ResourceRef","value":{"kind":"path","path":"/etc/hosts"}})J", v, &message), ERR_FILE_CORRUPT);
	EXPECT_EQ(decode_text(R"J({"type":"ResourceRef","value":{"kind":"path","path":"res://../outside.lmres"}})J", v, &message), ERR_FILE_CORRUPT);
	EXPECT_EQ(decode_text(R"J({"type":"Array","value":[],"element_type":{"script":"user://evil.gd"}})J", v, &message), ERR_PARSE_ERROR);
}

TEST_F(LMresValueTest, ResourceReferencesByKind) {
	Ref<Resource> ext;
	ext.instantiate();
	ext->set_path_cache("res://ext.lmres");
	Ref<Resource> sub;
	sub.instantiate();
	Ref<Resource> own_file;
	own_file.instantiate();
	own_file->set_path_cache("res://other.lmres");
	Ref<Resource> self;
	self.instantiate();
	self->set_path_cache("res://self.lmres");
	Ref<Resource> built_in;
	built_in.instantiate();
	ext_ids[ext] = "1_abc";
	sub_ids[sub] = "Resource_x";
	EXPECT_EQ(encode_text(ext), R"J({"type":"ResourceRef","value":{"id":"1_abc","kind":"ext"}})J");
	EXPECT_EQ(encode_text(sub), R"J({"type":"ResourceRef","value":{"id":"Resource_x","kind":"sub"}})J");
	EXPECT_EQ(encode_text(own_file), R"J({"type":"ResourceRef","value":{"kind":"path","path":"res://other.lmres"}})J");
	EXPECT_EQ(encode_text(self), R"J({"type":"ResourceRef","value":{"kind":"null"}})J");
	EXPECT_EQ(encode_text(built_in), R"J({"type":"ResourceRef","value":{"kind":"null"}})J");
}

TEST_F(LMresValueTest, SelfContainingArrayStops) {
	Array a;
	a.push_back(1);
	a.push_back(a);
	ErrorCapture errors;
	const Dictionary enc = _encode_variant(a, ext_ids, sub_ids, "");
	EXPECT_EQ(String(enc["type"]), "Array");
	EXPECT_FALSE(errors.empty());
	a.clear();
}

} // namespace
