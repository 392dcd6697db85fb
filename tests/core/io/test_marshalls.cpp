#include "core/core_globals.h"
#include "core/io/marshalls.h"
#include "core/math/aabb.h"
#include "core/math/basis.h"
#include "core/math/color.h"
#include "core/math/plane.h"
#include "core/math/projection.h"
#include "core/math/quaternion.h"
#include "core/math/rect2.h"
#include "core/math/rect2i.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"
#include "core/math/vector4.h"
#include "core/math/vector4i.h"
#include "core/object/class_db.h"
#include "core/object/ref_counted.h"
#include "core/string/node_path.h"
#include "core/templates/rid.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"
#include "tests/core/object/script_test_common.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

TEST(Marshalls, LittleEndianAtAnyAlignment) {
	uint8_t buf[16] = {};
	EXPECT_EQ(encode_uint32(0x01020304, buf + 1), 4u);
	EXPECT_EQ(std::vector<uint8_t>(buf + 1, buf + 5), (std::vector<uint8_t>{ 4, 3, 2, 1 }));
	EXPECT_EQ(decode_uint32(buf + 1), 0x01020304u);

	EXPECT_EQ(encode_uint16(0xABCD, buf), 2u);
	EXPECT_EQ(buf[0], 0xCD);
	EXPECT_EQ(buf[1], 0xAB);
	EXPECT_EQ(decode_uint16(buf), 0xABCD);

	EXPECT_EQ(encode_float(1.0f, buf + 3), 4u);
	EXPECT_EQ(std::vector<uint8_t>(buf + 3, buf + 7), (std::vector<uint8_t>{ 0, 0, 0x80, 0x3F }));
	EXPECT_EQ(decode_float(buf + 3), 1.0f);

	EXPECT_EQ(encode_uint64(1, buf + 5), 8u);
	EXPECT_EQ(std::vector<uint8_t>(buf + 5, buf + 13), (std::vector<uint8_t>{ 1, 0, 0, 0, 0, 0, 0, 0 }));
	EXPECT_EQ(decode_uint64(buf + 5), 1u);
	encode_uint64(0xFEDCBA9876543210ull, buf + 7);
	EXPECT_EQ(decode_uint64(buf + 7), 0xFEDCBA9876543210ull);
}

TEST(Marshalls, CStrings) {
	uint8_t buf[8];
	memset(buf, 0xEE, sizeof(buf));
	EXPECT_EQ(encode_cstring("", buf), 1);
	EXPECT_EQ(buf[0], 0);
	EXPECT_EQ(buf[1], 0xEE);
	EXPECT_EQ(encode_cstring("abc", nullptr), 4);
	EXPECT_EQ(encode_cstring("abc", buf), 4);
	EXPECT_EQ(std::vector<uint8_t>(buf, buf + 5), (std::vector<uint8_t>{ 'a', 'b', 'c', 0, 0xEE }));
}

/* Binary variant form */

namespace {

// Little-endian byte sequences built word by word.
struct Bytes {
	std::vector<uint8_t> d;

	Bytes &w(uint32_t p_v) {
		for (int i = 0; i < 4; i++) {
			d.push_back(uint8_t(p_v >> (8 * i)));
		}
		return *this;
	}
	Bytes &q(uint64_t p_v) {
		w(uint32_t(p_v));
		return w(uint32_t(p_v >> 32));
	}
	Bytes &f(float p_v) {
		uint32_t u;
		memcpy(&u, &p_v, 4);
		return w(u);
	}
	Bytes &dbl(double p_v) {
		uint64_t u;
		memcpy(&u, &p_v, 8);
		return q(u);
	}
	// The string form: length, bytes, zero padding.
	Bytes &s(const std::string &p_s) {
		w(uint32_t(p_s.size()));
		for (char c : p_s) {
			d.push_back(uint8_t(c));
		}
		while (d.size() % 4) {
			d.push_back(0);
		}
		return *this;
	}
	Bytes &raw(std::initializer_list<uint8_t> p_bytes) {
		d.insert(d.end(), p_bytes);
		return *this;
	}
	operator std::vector<uint8_t>() const { return d; }
};

Bytes W(std::initializer_list<uint32_t> p_words) {
	Bytes b;
	for (uint32_t v : p_words) {
		b.w(v);
	}
	return b;
}

std::vector<uint8_t> encode(const Variant &p_value, bool p_full = false) {
	int len = -1;
	Error err = encode_variant(p_value, nullptr, len, p_full);
	EXPECT_EQ(err, OK);
	std::vector<uint8_t> out(len);
	int len2 = -1;
	err = encode_variant(p_value, out.data(), len2, p_full);
	EXPECT_EQ(err, OK);
	EXPECT_EQ(len, len2);
	return out;
}

struct Decoded {
	Error err = OK;
	Variant value;
	int len = -1;
};

Decoded decode(const std::vector<uint8_t> &p_bytes, bool p_allow = false, size_t p_size = SIZE_MAX) {
	Decoded r;
	const int size = int(MIN(p_size, p_bytes.size()));
	// A private copy of exactly `size` bytes, so that reading past it is caught by sanitizers.
	std::vector<uint8_t> copy(p_bytes.begin(), p_bytes.begin() + size);
	r.value = String("untouched");
	r.err = decode_variant(r.value, copy.empty() ? nullptr : copy.data(), size, &r.len, p_allow);
	return r;
}

// Plain and reference-counted classes with stored properties.
class MarshallsNode : public Object {
	GDCLASS(MarshallsNode, Object);

	int64_t power = 0;
	Variant payload;

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_power", "power"), &MarshallsNode::set_power);
		ClassDB::bind_method(D_METHOD("get_power"), &MarshallsNode::get_power);
		ClassDB::bind_method(D_METHOD("set_payload", "payload"), &MarshallsNode::set_payload);
		ClassDB::bind_method(D_METHOD("get_payload"), &MarshallsNode::get_payload);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "power"), "set_power", "get_power");
		ADD_PROPERTY(PropertyInfo(Variant::NIL, "payload", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_NIL_IS_VARIANT), "set_payload", "get_payload");
		// Shown in the editor only: never stored.
		ADD_PROPERTY(PropertyInfo(Variant::INT, "shown", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR), "set_power", "get_power");
	}

public:
	static inline int live = 0;
	void set_power(int64_t p_power) { power = p_power; }
	int64_t get_power() const { return power; }
	void set_payload(const Variant &p_payload) { payload = p_payload; }
	Variant get_payload() const { return payload; }
	MarshallsNode() { live++; }
	~MarshallsNode() override { live--; }
};

class MarshallsData : public RefCounted {
	GDCLASS(MarshallsData, RefCounted);

	String label;

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_label", "label"), &MarshallsData::set_label);
		ClassDB::bind_method(D_METHOD("get_label"), &MarshallsData::get_label);
		ADD_PROPERTY(PropertyInfo(Variant::STRING, "label"), "set_label", "get_label");
	}

public:
	static inline int live = 0;
	void set_label(const String &p_label) { label = p_label; }
	String get_label() const { return label; }
	MarshallsData() { live++; }
	~MarshallsData() override { live--; }
};

// Its stored text grows on every read.
class MarshallsGrowing : public RefCounted {
	GDCLASS(MarshallsGrowing, RefCounted);

	mutable String text;

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("get_text"), &MarshallsGrowing::get_text);
		ADD_PROPERTY(PropertyInfo(Variant::STRING, "text"), "", "get_text");
	}

public:
	String get_text() const {
		text += "0123456789";
		return text;
	}
};

class MarshallsAbstract : public Object {
	GDCLASS(MarshallsAbstract, Object);
};

class MarshallsTest : public testing::Test {
protected:
	void SetUp() override {
		register_test_classes<EncodedObjectAsID, MarshallsNode, MarshallsData, MarshallsGrowing>();
		ClassDB::register_abstract_class<MarshallsAbstract>();
		// Each test installs the script look-ups it needs.
		marshalls_script_exists_func = nullptr;
		marshalls_script_load_func = nullptr;
	}
	void TearDown() override {
		marshalls_script_exists_func = saved_exists;
		marshalls_script_load_func = saved_load;
	}
	bool (*saved_exists)(const String &) = marshalls_script_exists_func;
	Ref<Script> (*saved_load)(const String &) = marshalls_script_load_func;
};

uint32_t fbits(float p_v) {
	uint32_t u;
	memcpy(&u, &p_v, 4);
	return u;
}

struct LayoutCase {
	const char *name;
	Variant value;
	std::vector<uint8_t> bytes;
};

std::vector<LayoutCase> layout_cases() {
	const uint32_t f1 = fbits(1), f2 = fbits(2), f3 = fbits(3), f4 = fbits(4), f5 = fbits(5), f6 = fbits(6);
	Basis basis;
	basis.rows[0] = Vector3(1, 2, 3);
	basis.rows[1] = Vector3(4, 5, 6);
	basis.rows[2] = Vector3(7, 8, 9);
	Transform3D xform(basis, Vector3(10, 11, 12));
	Projection proj(Vector4(1, 2, 3, 4), Vector4(5, 6, 7, 8), Vector4(9, 10, 11, 12), Vector4(13, 14, 15, 16));
	Transform2D x2d;
	x2d.columns[0] = Vector2(1, 2);
	x2d.columns[1] = Vector2(3, 4);
	x2d.columns[2] = Vector2(5, 6);

	Bytes b_basis = W({ 17 });
	Bytes b_xform = W({ 18 });
	for (int i = 1; i <= 9; i++) {
		b_basis.f(float(i));
		b_xform.f(float(i));
	}
	b_xform.f(10).f(11).f(12);
	Bytes b_proj = W({ 19 });
	for (int i = 1; i <= 16; i++) {
		b_proj.f(float(i));
	}

	uint64_t tenth;
	const double d_tenth = 0.1;
	memcpy(&tenth, &d_tenth, 8);

	Array typed_int;
	typed_int.set_typed(Variant::INT, StringName(), Variant());
	Dictionary typed_dict;
	typed_dict.set_typed(Variant::STRING, StringName(), Variant(), Variant::INT, StringName(), Variant());
	typed_dict[String("k")] = 7;

	Dictionary dict;
	dict[1] = String("a");

	return {
		{ "nil", Variant(), W({ 0 }) },
		{ "true", true, W({ 1, 1 }) },
		{ "false", false, W({ 1, 0 }) },
		{ "int max 32", int64_t(2147483647), W({ 2, 0x7FFFFFFF }) },
		{ "int min 32", int64_t(-2147483648LL), W({ 2, 0x80000000 }) },
		{ "int -1", int64_t(-1), W({ 2, 0xFFFFFFFF }) },
		{ "int above 32", int64_t(2147483648LL), W({ 0x10002, 0x80000000, 0 }) },
		{ "int below 32", int64_t(-2147483649LL), W({ 0x10002, 0x7FFFFFFF, 0xFFFFFFFF }) },
		{ "float half", 0.5, W({ 3, 0x3F000000 }) },
		{ "float minus zero", -0.0, W({ 3, 0x80000000 }) },
		{ "float inf", double(INFINITY), W({ 3, 0x7F800000 }) },
		{ "float tenth", 0.1, W({ 0x10003, uint32_t(tenth), uint32_t(tenth >> 32) }) },
		{ "string empty", String(), W({ 4, 0 }) },
		{ "string abc", String("abc"), W({ 4, 3, 0x00636261 }) },
		{ "string abcd", String("abcd"), W({ 4, 4, 0x64636261 }) },
		{ "string utf8", String::utf8("\xC3\xA9"), W({ 4, 2, 0x0000A9C3 }) },
		{ "vector2", Vector2(1, 2), W({ 5, f1, f2 }) },
		{ "vector2i", Vector2i(1, -1), W({ 6, 1, 0xFFFFFFFF }) },
		{ "rect2", Rect2(1, 2, 3, 4), W({ 7, f1, f2, f3, f4 }) },
		{ "rect2i", Rect2i(1, 2, 3, 4), W({ 8, 1, 2, 3, 4 }) },
		{ "vector3", Vector3(1, 2, 3), W({ 9, f1, f2, f3 }) },
		{ "vector3i", Vector3i(1, 2, 3), W({ 10, 1, 2, 3 }) },
		{ "transform2d", x2d, W({ 11, f1, f2, f3, f4, f5, f6 }) },
		{ "vector4", Vector4(1, 2, 3, 4), W({ 12, f1, f2, f3, f4 }) },
		{ "vector4i", Vector4i(1, 2, 3, 4), W({ 13, 1, 2, 3, 4 }) },
		{ "plane", Plane(1, 2, 3, 4), W({ 14, f1, f2, f3, f4 }) },
		{ "quaternion", Quaternion(1, 2, 3, 4), W({ 15, f1, f2, f3, f4 }) },
		{ "aabb", ::AABB(Vector3(1, 2, 3), Vector3(4, 5, 6)), W({ 16, f1, f2, f3, f4, f5, f6 }) },
		{ "basis", basis, b_basis },
		{ "transform3d", xform, b_xform },
		{ "projection", proj, b_proj },
		{ "color", Color(0.5, 0.25, 1, 0), W({ 20, fbits(0.5), fbits(0.25), f1, 0 }) },
		{ "string name", StringName("ab"), W({ 21, 2, 0x00006261 }) },
		{ "node path", NodePath("/root/a:b"), W({ 22, 0x80000002, 1, 1 }).s("root").s("a").s("b") },
		{ "node path relative", NodePath("x"), W({ 22, 0x80000001, 0, 0 }).s("x") },
		{ "rid", ::RID::from_uint64(0x1122334455667788ULL), W({ 23, 0x55667788, 0x11223344 }) },
		{ "callable", Callable(), W({ 25 }) },
		{ "signal", Signal(ObjectID(uint64_t(5)), StringName("sig")), W({ 26 }).s("sig").q(5) },
		{ "dictionary", dict, W({ 27, 1, 2, 1, 4 }).s("a") },
		{ "typed dictionary", typed_dict, W({ 0x5001B, 4, 2, 1, 4 }).s("k").w(2).w(7) },
		{ "array", Array({ 1, true }), W({ 28, 2, 2, 1, 1, 1 }) },
		{ "typed array empty", typed_int, W({ 0x1001C, 2, 0 }) },
		{ "bytes", PackedByteArray({ 1, 2, 3 }), W({ 29, 3, 0x00030201 }) },
		{ "bytes empty", PackedByteArray(), W({ 29, 0 }) },
		{ "int32s", PackedInt32Array({ 1, -1 }), W({ 30, 2, 1, 0xFFFFFFFF }) },
		{ "int64s", PackedInt64Array({ -2 }), W({ 31, 1, 0xFFFFFFFE, 0xFFFFFFFF }) },
		{ "float32s", PackedFloat32Array({ 1 }), W({ 32, 1, f1 }) },
		{ "float64s", PackedFloat64Array({ 1 }), W({ 33, 1, 0, 0x3FF00000 }) },
		{ "strings a", PackedStringArray({ String("a") }), W({ 34, 1, 2, 0x00000061 }) },
		{ "strings abc and empty", PackedStringArray({ String("abc"), String() }), W({ 34, 2, 4, 0x00636261, 1, 0 }) },
		{ "vector2s", PackedVector2Array({ Vector2(1, 2) }), W({ 35, 1, f1, f2 }) },
		{ "vector3s", PackedVector3Array({ Vector3(1, 2, 3) }), W({ 36, 1, f1, f2, f3 }) },
		{ "colors", PackedColorArray({ Color(1, 2, 3, 4) }), W({ 37, 1, f1, f2, f3, f4 }) },
		{ "vector4s", PackedVector4Array({ Vector4(1, 2, 3, 4) }), W({ 38, 1, f1, f2, f3, f4 }) },
	};
}

TEST_F(MarshallsTest, ExactLayoutAndRoundTripOfEveryType) {
	for (const LayoutCase &c : layout_cases()) {
		SCOPED_TRACE(c.name);
		int len = -1;
		ASSERT_EQ(encode_variant(c.value, nullptr, len), OK);
		EXPECT_EQ(len, int(c.bytes.size()));
		EXPECT_EQ(encode(c.value), c.bytes);

		const Decoded d = decode(c.bytes);
		ASSERT_EQ(d.err, OK);
		EXPECT_EQ(d.len, int(c.bytes.size()));
		EXPECT_EQ(d.value.get_type(), c.value.get_type());
		EXPECT_TRUE(d.value == c.value) << str(d.value);
	}
}

TEST_F(MarshallsTest, TruncatedInputFailsAtEveryLengthAndLeavesTheValue) {
	QuietErrors quiet;
	for (const LayoutCase &c : layout_cases()) {
		// The padding after the last bytes of a byte array may be missing.
		const bool pad_optional = c.value.get_type() == Variant::PACKED_BYTE_ARRAY;
		size_t must_have = c.bytes.size();
		if (pad_optional) {
			must_have = 8 + PackedByteArray(c.value).size();
		}
		for (size_t cut = 0; cut < c.bytes.size(); cut++) {
			SCOPED_TRACE(std::string(c.name) + " cut at " + std::to_string(cut));
			const Decoded d = decode(c.bytes, false, cut);
			if (cut >= must_have) {
				EXPECT_EQ(d.err, OK);
				EXPECT_EQ(d.len, int(cut));
				continue;
			}
			EXPECT_NE(d.err, OK);
			EXPECT_EQ(str(d.value), "untouched");
		}
	}
}

TEST_F(MarshallsTest, WideReadsOfIntFloatAndReals) {
	struct Case {
		const char *name;
		std::vector<uint8_t> bytes;
		Variant expected;
	} cases[] = {
		{ "float 64", W({ 0x10003 }).dbl(1e300), 1e300 },
		{ "int 64", W({ 0x10002 }).q(0x123456789ULL), int64_t(0x123456789LL) },
		{ "vector2 64", W({ 0x10005 }).dbl(1.5).dbl(-2), Vector2(1.5, -2) },
		{ "rect2 64", W({ 0x10007 }).dbl(1).dbl(2).dbl(3).dbl(4), Rect2(1, 2, 3, 4) },
		{ "quaternion 64", W({ 0x1000F }).dbl(1).dbl(2).dbl(3).dbl(4), Quaternion(1, 2, 3, 4) },
		{ "vector3s 64", W({ 0x10024, 1 }).dbl(1).dbl(2).dbl(3), PackedVector3Array({ Vector3(1, 2, 3) }) },
		{ "vector2s 64", W({ 0x10023, 1 }).dbl(1).dbl(2), PackedVector2Array({ Vector2(1, 2) }) },
		{ "vector4s 64", W({ 0x10026, 1 }).dbl(1).dbl(2).dbl(3).dbl(4), PackedVector4Array({ Vector4(1, 2, 3, 4) }) },
		// Colours are binary32 whatever the flag says.
		{ "color flag", W({ 0x10014, fbits(1), fbits(2), fbits(3), fbits(4) }), Color(1, 2, 3, 4) },
		// A real too large for binary32 narrows to infinity.
		{ "vector2 huge", W({ 0x10005 }).dbl(1e300).dbl(-1e300), Vector2(INFINITY, -INFINITY) },
		// Bits outside the type byte and the flags are ignored.
		{ "junk bits", W({ 0xFF000001, 7 }), true },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		const Decoded d = decode(c.bytes);
		ASSERT_EQ(d.err, OK);
		EXPECT_EQ(d.len, int(c.bytes.size()));
		EXPECT_TRUE(d.value == c.expected) << str(d.value);
	}
}

TEST_F(MarshallsTest, FloatsThatNeedSixtyFourBits) {
	for (double v : { 0.1, 1e300, 1e-50, double(NAN), 3.4028235677973366e38 }) {
		SCOPED_TRACE(v);
		const std::vector<uint8_t> bytes = encode(v);
		ASSERT_EQ(bytes.size(), 12u);
		EXPECT_EQ(decode_uint32(bytes.data()), 0x10003u);
		const Decoded d = decode(bytes);
		ASSERT_EQ(d.err, OK);
		const double back = d.value;
		if (std::isnan(v)) {
			EXPECT_TRUE(std::isnan(back));
		} else {
			EXPECT_EQ(back, v);
		}
	}
	// The largest binary32 and the smallest subnormal fit in 32 bits.
	EXPECT_EQ(encode(double(FLT_MAX)).size(), 8u);
	EXPECT_EQ(encode(double(std::numeric_limits<float>::denorm_min())).size(), 8u);
}

TEST_F(MarshallsTest, ReadingStopsAfterOneElement) {
	std::vector<uint8_t> bytes = W({ 2, 7, 2, 9, 0xDEADBEEF });
	Decoded d = decode(bytes);
	ASSERT_EQ(d.err, OK);
	EXPECT_EQ(int64_t(d.value), 7);
	EXPECT_EQ(d.len, 8);
	// Unaligned and in a row.
	std::vector<uint8_t> shifted(1, 0xAA);
	shifted.insert(shifted.end(), bytes.begin(), bytes.end());
	Variant v;
	int len = 0;
	ASSERT_EQ(decode_variant(v, shifted.data() + 1 + 8, 12, &len), OK);
	EXPECT_EQ(int64_t(v), 9);
	EXPECT_EQ(len, 8);
	// The length out is optional.
	ASSERT_EQ(decode_variant(v, bytes.data(), int(bytes.size()), nullptr), OK);
}

struct BadCase {
	const char *name;
	std::vector<uint8_t> bytes;
	Error err;
};

TEST_F(MarshallsTest, DamagedInputGetsItsError) {
	QuietErrors quiet;
	const BadCase cases[] = {
		{ "empty", {}, ERR_INVALID_DATA },
		{ "three bytes", { 0, 0, 0 }, ERR_INVALID_DATA },
		{ "type 39", W({ 39 }), ERR_INVALID_DATA },
		{ "type 255", W({ 255 }), ERR_INVALID_DATA },
		{ "string negative", W({ 4, 0xFFFFFFFF }), ERR_FILE_EOF },
		{ "string padding overflows", W({ 4, 0x7FFFFFFF, 0 }), ERR_FILE_EOF },
		{ "string past the end", W({ 4, 5, 0x61616161 }), ERR_FILE_EOF },
		{ "string bad utf8", W({ 4, 2, 0x0000FFC3 }), ERR_INVALID_DATA },
		{ "string name past end", W({ 21, 100 }), ERR_FILE_EOF },
		{ "node path old layout", W({ 22, 1, 0, 0 }).s("a"), ERR_INVALID_DATA },
		{ "node path huge counts", W({ 22, 0xFFFFFFFF, 0x7FFFFFFF, 0 }), ERR_INVALID_DATA },
		{ "node path name past end", W({ 22, 0x80000001, 0, 0, 9 }), ERR_FILE_EOF },
		{ "signal without id", W({ 26 }).s("s").w(1), ERR_INVALID_DATA },
		{ "object id short", W({ 0x10018, 1 }), ERR_INVALID_DATA },
		{ "array huge count", W({ 28, 0x7FFFFFFF, 0 }), ERR_INVALID_DATA },
		{ "array short", W({ 28, 2, 0 }), ERR_INVALID_DATA },
		{ "dictionary huge count", W({ 27, 0x40000000, 0, 0 }), ERR_INVALID_DATA },
		{ "dictionary key without value", W({ 27, 1, 2, 1 }), ERR_INVALID_DATA },
		{ "container type 40", W({ 0x1001C, 40, 0 }), ERR_INVALID_DATA },
		{ "container type missing", W({ 0x1001C }), ERR_INVALID_DATA },
		{ "dictionary value type bad", W({ 0x5001B, 4, 99, 0 }), ERR_INVALID_DATA },
		{ "bytes negative", W({ 29, 0x80000000 }), ERR_INVALID_DATA },
		{ "bytes past end", W({ 29, 5, 0 }), ERR_INVALID_DATA },
		{ "int32s negative", W({ 30, 0xFFFFFFFF }), ERR_INVALID_DATA },
		{ "int32s past end", W({ 30, 0x40000000, 0 }), ERR_INVALID_DATA },
		{ "int64s size overflows", W({ 31, 0x10000000, 0, 0 }), ERR_INVALID_DATA },
		{ "vector3s past end", W({ 36, 1, 0, 0 }), ERR_INVALID_DATA },
		{ "vector3s 64 past end", W({ 0x10024, 1, 0, 0, 0 }), ERR_INVALID_DATA },
		{ "colors past end", W({ 37, 1, 0, 0, 0 }), ERR_INVALID_DATA },
		{ "strings huge count", W({ 34, 0x7FFFFFFF, 0 }), ERR_INVALID_DATA },
		{ "strings past end", W({ 34, 2, 0 }), ERR_INVALID_DATA },
		{ "int 64 short", W({ 0x10002, 1 }), ERR_INVALID_DATA },
		{ "vector2 64 short", W({ 0x10005, 0, 0, 0 }), ERR_INVALID_DATA },
		{ "nested failure", W({ 28, 1, 4, 9 }), ERR_FILE_EOF },
	};
	for (const BadCase &c : cases) {
		SCOPED_TRACE(c.name);
		const Decoded d = decode(c.bytes);
		EXPECT_EQ(d.err, c.err);
		EXPECT_EQ(str(d.value), "untouched");
	}
}

TEST_F(MarshallsTest, ErrorTexts) {
	QuietErrors quiet;
	{
		ErrorCapture cap;
		decode(W({ 0x1001C, 40, 0 }));
		ASSERT_FALSE(cap.empty());
		EXPECT_NE(cap.errors[0].error.find("= 40 is out of bounds ("), std::string::npos) << cap.errors[0].error;
		EXPECT_NE(cap.errors[0].error.find("VARIANT_MAX = 39)."), std::string::npos) << cap.errors[0].error;
	}
	{
		ErrorCapture cap;
		decode(W({ 28, 1, 4, 9 }));
		ASSERT_FALSE(cap.empty());
		EXPECT_EQ(cap.last().message, "Error when trying to decode Variant.");
	}
}

TEST_F(MarshallsTest, NegativeStringCountReadsEmpty) {
	const Decoded d = decode(W({ 34, 0xFFFFFFFF }));
	ASSERT_EQ(d.err, OK);
	EXPECT_EQ(PackedStringArray(d.value).size(), 0);
	EXPECT_EQ(d.len, 8);
}

TEST_F(MarshallsTest, NodePathForms) {
	// Bit 1 of the flags: one more sub-name than counted.
	Decoded d = decode(W({ 22, 0x80000001, 1, 2 }).s("n").s("s").s("p"));
	ASSERT_EQ(d.err, OK);
	EXPECT_EQ(str(d.value), "n:s:p");
	d = decode(W({ 22, 0x80000000, 0, 1 }));
	ASSERT_EQ(d.err, OK);
	EXPECT_TRUE(NodePath(d.value).is_absolute());
	EXPECT_EQ(d.len, 16);
	EXPECT_EQ(encode(NodePath()), W({ 22, 0x80000000, 0, 0 }).d);
}

TEST_F(MarshallsTest, ContainerCountBit31IsIgnored) {
	Decoded d = decode(W({ 28, 0x80000001, 2, 5 }));
	ASSERT_EQ(d.err, OK);
	EXPECT_TRUE(d.value == Variant(Array({ 5 })));
	d = decode(W({ 27, 0x80000001, 2, 1, 2, 2 }));
	ASSERT_EQ(d.err, OK);
	EXPECT_EQ(int64_t(Dictionary(d.value)[1]), 2);
}

TEST_F(MarshallsTest, TypedContainersKeepTheirTypes) {
	Array ints;
	ints.set_typed(Variant::INT, StringName(), Variant());
	ints.push_back(3);
	Decoded d = decode(encode(ints));
	ASSERT_EQ(d.err, OK);
	Array back = d.value;
	EXPECT_EQ(back.get_typed_builtin(), uint32_t(Variant::INT));
	EXPECT_EQ(back.size(), 1);

	// A refused element is left out and reading goes on.
	{
		QuietErrors quiet;
		d = decode(W({ 0x1001C, 2, 3, 2, 1, 4 }).s("x").w(2).w(2));
		ASSERT_EQ(d.err, OK);
		EXPECT_TRUE(d.value == Variant(Array({ 1, 2 })));
	}

	Dictionary typed;
	typed.set_typed(Variant::STRING_NAME, StringName(), Variant(), Variant::FLOAT, StringName(), Variant());
	typed[StringName("k")] = 1.5;
	d = decode(encode(typed));
	ASSERT_EQ(d.err, OK);
	Dictionary dback = d.value;
	EXPECT_EQ(dback.get_typed_key_builtin(), uint32_t(Variant::STRING_NAME));
	EXPECT_EQ(dback.get_typed_value_builtin(), uint32_t(Variant::FLOAT));
	EXPECT_EQ(double(dback[StringName("k")]), 1.5);

	// Only the value typed.
	Dictionary values_only;
	values_only.set_typed(Variant::NIL, StringName(), Variant(), Variant::INT, StringName(), Variant());
	const std::vector<uint8_t> vb = encode(values_only);
	EXPECT_EQ(vb, W({ 0x4001B, 2, 0 }).d);
	d = decode(vb);
	ASSERT_EQ(d.err, OK);
	EXPECT_FALSE(Dictionary(d.value).is_typed_key());
	EXPECT_TRUE(Dictionary(d.value).is_typed_value());
}

TEST_F(MarshallsTest, ClassTypedArrays) {
	Array objs;
	objs.set_typed(Variant::OBJECT, StringName("RefCounted"), Variant());

	// Without full objects the class travels as the placeholder's.
	std::vector<uint8_t> bytes = encode(objs);
	EXPECT_EQ(bytes, W({ 0x2001C }).s("EncodedObjectAsID").w(0).d);
	Decoded d = decode(bytes, true);
	ASSERT_EQ(d.err, OK);
	EXPECT_EQ(Array(d.value).get_typed_builtin(), uint32_t(Variant::OBJECT));
	EXPECT_EQ(str(Array(d.value).get_typed_class_name()), "EncodedObjectAsID");

	bytes = encode(objs, true);
	EXPECT_EQ(bytes, W({ 0x2001C }).s("RefCounted").w(0).d);
	d = decode(bytes, true);
	ASSERT_EQ(d.err, OK);
	EXPECT_EQ(str(Array(d.value).get_typed_class_name()), "RefCounted");
	// Objects not allowed: the name read is dropped.
	d = decode(bytes, false);
	ASSERT_EQ(d.err, OK);
	EXPECT_EQ(str(Array(d.value).get_typed_class_name()), "EncodedObjectAsID");

	// Elements travel as ids and come back as placeholders the array accepts.
	{
		Ref<MarshallsData> data;
		data.instantiate();
		Array filled;
		filled.set_typed(Variant::OBJECT, StringName("MarshallsData"), Variant());
		filled.push_back(data);
		ErrorCapture cap;
		d = decode(encode(filled), false);
		ASSERT_EQ(d.err, OK);
		EXPECT_TRUE(cap.empty());
		Array back = d.value;
		ASSERT_EQ(back.size(), 1);
		Ref<EncodedObjectAsID> placeholder = back[0];
		ASSERT_TRUE(placeholder.is_valid());
		EXPECT_EQ(placeholder->get_object_id(), data->get_instance_id());

		// In full, the class and the element come back.
		d = decode(encode(filled, true), true);
		ASSERT_EQ(d.err, OK);
		back = d.value;
		ASSERT_EQ(back.size(), 1);
		EXPECT_EQ(str(back.get_typed_class_name()), "MarshallsData");
		EXPECT_NE(Object::cast_to<MarshallsData>(back[0].get_validated_object()), nullptr);
	}

	// A built-in Object type read without objects gets the placeholder's class.
	d = decode(W({ 0x1001C, 24, 0 }), false);
	ASSERT_EQ(d.err, OK);
	EXPECT_EQ(str(Array(d.value).get_typed_class_name()), "EncodedObjectAsID");
	d = decode(W({ 0x1001C, 24, 0 }), true);
	ASSERT_EQ(d.err, OK);
	EXPECT_EQ(str(Array(d.value).get_typed_class_name()), "");
}

Ref<MockScript> &test_script() {
	static Ref<MockScript> script;
	return script;
}
int script_loads = 0;

TEST_F(MarshallsTest, ScriptTypedArrays) {
	Ref<MockScript> script;
	script.instantiate();
	script->set_path("res://mock.vs");
	test_script() = script;
	script_loads = 0;

	Array objs;
	objs.set_typed(Variant::OBJECT, StringName("Object"), script);
	std::vector<uint8_t> with = encode(objs, true);
	EXPECT_EQ(with, W({ 0x3001C }).s("res://mock.vs").w(0).d);
	EXPECT_EQ(encode(objs, false), W({ 0x2001C }).s("EncodedObjectAsID").w(0).d);

	// Not loaded when objects are not allowed.
	Decoded d = decode(with, false);
	ASSERT_EQ(d.err, OK);
	EXPECT_EQ(str(Array(d.value).get_typed_class_name()), "EncodedObjectAsID");

	{
		QuietErrors quiet;
		ErrorCapture cap;
		d = decode(with, true);
		EXPECT_EQ(d.err, ERR_INVALID_DATA);
		ASSERT_FALSE(cap.empty());
		EXPECT_EQ(cap.errors[0].message, "Invalid script path \"res://mock.vs\".");
	}

	marshalls_script_exists_func = [](const String &p_path) { return p_path == "res://mock.vs"; };
	marshalls_script_load_func = [](const String &p_path) -> Ref<Script> {
		script_loads++;
		return test_script();
	};
	d = decode(with, true);
	ASSERT_EQ(d.err, OK);
	EXPECT_EQ(script_loads, 1);
	Array back = d.value;
	EXPECT_EQ(str(back.get_typed_class_name()), "Object");
	EXPECT_EQ((back.get_typed_script()).operator Object *(), script.ptr());

	{
		QuietErrors quiet;
		ErrorCapture cap;
		d = decode(W({ 0x3001C }).s("user://mock.vs").w(0), true);
		EXPECT_EQ(d.err, ERR_INVALID_DATA);
		ASSERT_FALSE(cap.empty());
		EXPECT_EQ(cap.errors[0].message, "Invalid script path \"user://mock.vs\".");
	}
	{
		QuietErrors quiet;
		ErrorCapture cap;
		marshalls_script_load_func = [](const String &) { return Ref<Script>(); };
		d = decode(with, true);
		EXPECT_EQ(d.err, ERR_INVALID_DATA);
		ASSERT_FALSE(cap.empty());
		EXPECT_EQ(cap.errors[0].message, "Can't load script at path \"res://mock.vs\".");
	}

	// A script with no path under res:// cannot be written with full objects.
	{
		QuietErrors quiet;
		ErrorCapture cap;
		script->set_path("user://elsewhere.vs");
		int len = 0;
		EXPECT_EQ(encode_variant(objs, nullptr, len, true), ERR_UNAVAILABLE);
		ASSERT_FALSE(cap.empty());
		EXPECT_EQ(cap.last().message, "Failed to encode a path to a custom script for a container type.");
	}
	test_script().unref();
}

TEST_F(MarshallsTest, ObjectsAsIds) {
	Ref<MarshallsData> data;
	data.instantiate();
	const uint64_t id = data->get_instance_id();
	const std::vector<uint8_t> bytes = encode(Variant(data));
	EXPECT_EQ(bytes, W({ 0x10018 }).q(id).d);

	for (bool allow : { false, true }) {
		SCOPED_TRACE(allow);
		const Decoded d = decode(bytes, allow);
		ASSERT_EQ(d.err, OK);
		EXPECT_EQ(d.len, 12);
		Ref<EncodedObjectAsID> placeholder = d.value;
		ASSERT_TRUE(placeholder.is_valid());
		EXPECT_EQ(uint64_t(placeholder->get_object_id()), id);
	}

	// Id 0 is a null object.
	const Decoded d = decode(W({ 0x10018, 0, 0 }));
	ASSERT_EQ(d.err, OK);
	EXPECT_EQ(d.value.get_type(), Variant::OBJECT);
	EXPECT_EQ((d.value).operator Object *(), nullptr);
}

TEST_F(MarshallsTest, NullAndFreedObjectsTravelAsNil) {
	MarshallsNode *node = memnew(MarshallsNode);
	Variant freed = node;
	memdelete(node);
	for (const Variant &v : { Variant((Object *)nullptr), freed }) {
		for (bool full : { false, true }) {
			const std::vector<uint8_t> bytes = encode(v, full);
			EXPECT_EQ(bytes, W({ 0 }).d);
			const Decoded d = decode(bytes, true);
			ASSERT_EQ(d.err, OK);
			EXPECT_EQ(d.value.get_type(), Variant::NIL);
		}
	}
}

TEST_F(MarshallsTest, FullObjectsStoredPropertiesOnly) {
	MarshallsNode *node = memnew(MarshallsNode);
	node->set_power(42);
	node->set_payload(String("hi"));
	const std::vector<uint8_t> bytes = encode(Variant(node), true);
	// Class name, three stored properties in list order: power, payload, script.
	EXPECT_EQ(bytes, W({ 24 }).s("MarshallsNode").w(3).s("power").w(2).w(42).s("payload").w(4).s("hi").s("script").w(0).d);
	memdelete(node);

	{
		QuietErrors quiet;
		const Decoded refused = decode(bytes, false);
		EXPECT_EQ(refused.err, ERR_UNAUTHORIZED);
		EXPECT_EQ(MarshallsNode::live, 0);
	}

	const Decoded d = decode(bytes, true);
	ASSERT_EQ(d.err, OK);
	EXPECT_EQ(d.len, int(bytes.size()));
	MarshallsNode *back = Object::cast_to<MarshallsNode>(d.value.get_validated_object());
	ASSERT_NE(back, nullptr);
	EXPECT_EQ(back->get_power(), 42);
	EXPECT_EQ(str(back->get_payload()), "hi");
	// A plain object is the caller's to free.
	EXPECT_EQ(MarshallsNode::live, 1);
	memdelete(back);
	EXPECT_EQ(MarshallsNode::live, 0);

	// Reference-counted objects are held by the value.
	{
		Ref<MarshallsData> data;
		data.instantiate();
		data->set_label("lbl");
		Decoded r = decode(encode(Variant(data), true), true);
		ASSERT_EQ(r.err, OK);
		Ref<MarshallsData> copy = r.value;
		ASSERT_TRUE(copy.is_valid());
		EXPECT_NE(copy.ptr(), data.ptr());
		EXPECT_EQ(str(copy->get_label()), "lbl");
	}
	EXPECT_EQ(MarshallsData::live, 0);

	// An empty class name is a null object.
	const Decoded empty = decode(W({ 24, 0 }), true);
	ASSERT_EQ(empty.err, OK);
	EXPECT_EQ(empty.value.get_type(), Variant::OBJECT);
	EXPECT_EQ((empty.value).operator Object *(), nullptr);
}

TEST_F(MarshallsTest, FullObjectFailures) {
	QuietErrors quiet;
	// Classes that cannot be made.
	EXPECT_EQ(decode(W({ 24 }).s("NoSuchClass").w(0), true).err, ERR_INVALID_DATA);
	EXPECT_EQ(decode(W({ 24 }).s("MarshallsAbstract").w(0), true).err, ERR_INVALID_DATA);
	MarshallsAbstract *abstract = memnew(MarshallsAbstract);
	int len = 0;
	EXPECT_EQ(encode_variant(Variant(abstract), nullptr, len, true), ERR_INVALID_PARAMETER);
	// As an id it goes.
	EXPECT_EQ(encode_variant(Variant(abstract), nullptr, len, false), OK);
	EXPECT_EQ(len, 12);
	memdelete(abstract);

	// A "script" that is not a path.
	{
		ErrorCapture cap;
		EXPECT_EQ(decode(W({ 24 }).s("MarshallsData").w(1).s("script").w(2).w(5), true).err, ERR_INVALID_DATA);
		ASSERT_FALSE(cap.empty());
		EXPECT_EQ(cap.errors[0].message, "Invalid value for \"script\" property, expected script path as String.");
	}
	{
		ErrorCapture cap;
		EXPECT_EQ(decode(W({ 24 }).s("MarshallsData").w(1).s("script").w(4).s("res://none.vs"), true).err, ERR_INVALID_DATA);
		ASSERT_FALSE(cap.empty());
		EXPECT_EQ(cap.errors[0].message, "Invalid script path \"res://none.vs\".");
	}
	// A "script" of Nil is set like any other property.
	EXPECT_EQ(decode(W({ 24 }).s("MarshallsData").w(1).s("script").w(0), true).err, OK);
	// The property count is bounded by the bytes left.
	EXPECT_EQ(decode(W({ 24 }).s("MarshallsData").w(0x7FFFFFFF).w(0), true).err, ERR_INVALID_DATA);
	EXPECT_EQ(decode(W({ 24 }).s("MarshallsData"), true).err, ERR_INVALID_DATA);
	EXPECT_EQ(MarshallsData::live, 0);
}

TEST_F(MarshallsTest, DamagedInputFreesTheObjectsItBuilt) {
	QuietErrors quiet;
	// A plain object whose property value is cut short.
	EXPECT_EQ(decode(W({ 24 }).s("MarshallsNode").w(1).s("power").w(2), true).err, ERR_INVALID_DATA);
	EXPECT_EQ(MarshallsNode::live, 0);

	// Whole objects earlier in an array, then a damaged element.
	Bytes b = W({ 28, 3 });
	b.w(24).s("MarshallsNode").w(0);
	b.w(24).s("MarshallsData").w(0);
	b.w(4).w(100);
	EXPECT_EQ(decode(b, true).err, ERR_FILE_EOF);
	EXPECT_EQ(MarshallsNode::live, 0);
	EXPECT_EQ(MarshallsData::live, 0);

	// An object held as a property of another.
	Bytes nested = W({ 24 });
	nested.s("MarshallsNode").w(2).s("payload").w(24).s("MarshallsNode").w(0).s("power").w(0x10002);
	EXPECT_EQ(decode(nested, true).err, ERR_INVALID_DATA);
	EXPECT_EQ(MarshallsNode::live, 0);
}

TEST_F(MarshallsTest, ObjectsBuiltOnlyWhereAllowed) {
	QuietErrors quiet;
	// Deep inside a container, too.
	Bytes b = W({ 27, 1 });
	b.w(4).s("k");
	b.w(28).w(1).w(24).s("MarshallsNode").w(0);
	EXPECT_EQ(decode(b, false).err, ERR_UNAUTHORIZED);
	EXPECT_EQ(MarshallsNode::live, 0);
	Decoded d = decode(b, true);
	ASSERT_EQ(d.err, OK);
	Object *obj = Array(Dictionary(d.value)[String("k")])[0];
	ASSERT_NE(Object::cast_to<MarshallsNode>(obj), nullptr);
	memdelete(obj);
}

TEST_F(MarshallsTest, ValuesThatChangeWhileEncodedNeverOverflow) {
	QuietErrors quiet;
	Ref<MarshallsGrowing> growing;
	growing.instantiate();
	int len = 0;
	ASSERT_EQ(encode_variant(Variant(growing), nullptr, len, true), OK);
	std::vector<uint8_t> buf(len + 16, 0xEE);
	int written = 0;
	EXPECT_EQ(encode_variant_bounded(Variant(growing), buf.data(), len, written, true), ERR_BUG);
	for (size_t i = len; i < buf.size(); i++) {
		EXPECT_EQ(buf[i], 0xEE) << i;
	}
	Vector<uint8_t> bytes;
	EXPECT_EQ(encode_variant_to_bytes(Variant(growing), bytes, true), ERR_BUG);
}

Variant nest(int p_levels, const Variant &p_inner) {
	Variant v = p_inner;
	for (int i = 0; i < p_levels; i++) {
		Array a;
		a.push_back(v);
		v = a;
	}
	return v;
}

TEST_F(MarshallsTest, DepthLimit) {
	// The innermost value 1024 levels below the top.
	const Variant ok = nest(1024, 1);
	std::vector<uint8_t> bytes = encode(ok);
	EXPECT_EQ(bytes.size(), 1024u * 8 + 8);
	Decoded d = decode(bytes);
	ASSERT_EQ(d.err, OK);
	EXPECT_TRUE(d.value == ok);

	QuietErrors quiet;
	const Variant deep = nest(1025, 1);
	int len = 0;
	{
		ErrorCapture cap;
		EXPECT_EQ(encode_variant(deep, nullptr, len), ERR_OUT_OF_MEMORY);
		EXPECT_EQ(cap.errors[0].message, "Potential infinite recursion detected. Bailing.");
	}
	// Hand-made bytes one level deeper.
	Bytes b;
	for (int i = 0; i < 1025; i++) {
		b.w(28).w(1);
	}
	b.w(2).w(1);
	{
		ErrorCapture cap;
		EXPECT_EQ(decode(b).err, ERR_OUT_OF_MEMORY);
		EXPECT_EQ(cap.errors[0].message, "Variant is too deep. Bailing.");
	}
	// Depth counts from the caller's start.
	Variant v;
	EXPECT_EQ(decode_variant(v, W({ 2, 1 }).d.data(), 8, nullptr, false, 1025), ERR_OUT_OF_MEMORY);
	EXPECT_EQ(encode_variant(1, nullptr, len, false, 1025), ERR_OUT_OF_MEMORY);

	// A container that holds itself.
	Array self;
	self.push_back(self);
	EXPECT_EQ(encode_variant(self, nullptr, len), ERR_OUT_OF_MEMORY);
	self.clear();
}

TEST_F(MarshallsTest, EncodedObjectAsIDClass) {
	Ref<EncodedObjectAsID> e;
	e.instantiate();
	EXPECT_EQ(uint64_t(e->get_object_id()), 0u);
	EXPECT_TRUE(ClassDB::class_exists("EncodedObjectAsID"));
	EXPECT_EQ(str(ClassDB::get_parent_class("EncodedObjectAsID")), "RefCounted");
	EXPECT_TRUE(ClassDB::can_instantiate("EncodedObjectAsID"));
	e->set("object_id", int64_t(77));
	EXPECT_EQ(uint64_t(e->get_object_id()), 77u);
	EXPECT_EQ(int64_t(e->get("object_id")), 77);
	EXPECT_EQ(str(ClassDB::get_property_setter("EncodedObjectAsID", "object_id")), "set_object_id");
	EXPECT_EQ(str(ClassDB::get_property_getter("EncodedObjectAsID", "object_id")), "get_object_id");
	List<PropertyInfo> props;
	ClassDB::get_property_list("EncodedObjectAsID", &props, true);
	bool found = false;
	for (const PropertyInfo &pi : props) {
		if (pi.name == "object_id") {
			found = true;
			EXPECT_EQ(pi.type, Variant::INT);
			EXPECT_EQ(pi.usage, uint32_t(PROPERTY_USAGE_DEFAULT));
		}
	}
	EXPECT_TRUE(found);
}

TEST_F(MarshallsTest, Vector3ToFloat32Array) {
	const Vector3 v[2] = { Vector3(1, 2, 3), Vector3(4, 5, 6) };
	const Vector<float> f = vector3_to_float32_array(v, 2);
	ASSERT_EQ(f.size(), 6);
	for (int i = 0; i < 6; i++) {
		EXPECT_EQ(f[i], float(i + 1));
	}
	EXPECT_TRUE(vector3_to_float32_array(v, 0).is_empty());
}

TEST_F(MarshallsTest, DoubleAndRealHelpers) {
	uint8_t buf[9] = {};
	EXPECT_EQ(encode_double(1.0, buf + 1), 8u);
	EXPECT_EQ(std::vector<uint8_t>(buf + 1, buf + 9), (std::vector<uint8_t>{ 0, 0, 0, 0, 0, 0, 0xF0, 0x3F }));
	EXPECT_EQ(decode_double(buf + 1), 1.0);
	EXPECT_EQ(encode_real(2.0f, buf), 4u);
	EXPECT_EQ(decode_float(buf), 2.0f);
}

} // namespace
