#include "core/variant/binder_common.h"

#include "core/object/ref_counted.h"
#include "core/variant/method_ptrcall.h"
#include "core/variant/type_info.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class BinderTNode : public Object {
	GDCLASS(BinderTNode, Object);
};

class BinderTTexture : public RefCounted {
	GDCLASS(BinderTTexture, RefCounted);
};

class BinderTHolder : public Object {
	GDCLASS(BinderTHolder, Object);

public:
	enum Mode {
		MODE_A,
		MODE_B,
	};
};

enum SignedEnum : int32_t {
	SIGNED_MINUS_ONE = -1,
};

enum UnsignedEnum : uint32_t {
	UNSIGNED_HIGH = 0x80000000u,
};

enum TinyEnum : int8_t {
	TINY_MINUS_ONE = -1,
};

enum Flags : uint64_t {
	FLAG_ALL = ~uint64_t(0),
};

class BinderTest : public ::testing::Test {
protected:
	static void SetUpTestSuite() {
		ensure_object_test_env();
		BinderTNode::initialize_class();
		BinderTTexture::initialize_class();
		BinderTHolder::initialize_class();
	}
};

} // namespace

VARIANT_ENUM_CAST(Flags)

namespace {

TEST_F(BinderTest, ScalarDescriptionsAndMetadata) {
	struct Row {
		PropertyInfo info;
		int meta;
		Variant::Type type;
		uint32_t usage;
	};
	const Row rows[] = {
		{ GetTypeInfo<int>::get_class_info(), GetTypeInfo<int>::METADATA, Variant::INT, 6 },
		{ GetTypeInfo<const int &>::get_class_info(), GetTypeInfo<const int &>::METADATA, Variant::INT, 6 },
		{ GetTypeInfo<double>::get_class_info(), GetTypeInfo<double>::METADATA, Variant::FLOAT, 6 },
		{ GetTypeInfo<float>::get_class_info(), GetTypeInfo<float>::METADATA, Variant::FLOAT, 6 },
		{ GetTypeInfo<bool>::get_class_info(), GetTypeInfo<bool>::METADATA, Variant::BOOL, 6 },
		{ GetTypeInfo<uint8_t>::get_class_info(), GetTypeInfo<uint8_t>::METADATA, Variant::INT, 6 },
		{ GetTypeInfo<int16_t>::get_class_info(), GetTypeInfo<int16_t>::METADATA, Variant::INT, 6 },
		{ GetTypeInfo<uint64_t>::get_class_info(), GetTypeInfo<uint64_t>::METADATA, Variant::INT, 6 },
		{ GetTypeInfo<char32_t>::get_class_info(), GetTypeInfo<char32_t>::METADATA, Variant::INT, 6 },
		{ GetTypeInfo<Variant>::get_class_info(), GetTypeInfo<Variant>::METADATA, Variant::NIL, 131078 },
		{ GetTypeInfo<String>::get_class_info(), GetTypeInfo<String>::METADATA, Variant::STRING, 6 },
		{ GetTypeInfo<Vector<uint8_t>>::get_class_info(), GetTypeInfo<Vector<uint8_t>>::METADATA, Variant::PACKED_BYTE_ARRAY, 6 },
		{ GetTypeInfo<Vector<Variant>>::get_class_info(), GetTypeInfo<Vector<Variant>>::METADATA, Variant::ARRAY, 6 },
	};
	const int metas[] = { 3, 3, 10, 9, 0, 5, 2, 8, 12, 0, 0, 0, 0 };
	int i = 0;
	for (const Row &r : rows) {
		EXPECT_EQ(r.info.type, r.type) << i;
		EXPECT_EQ(r.info.usage, r.usage) << i;
		EXPECT_EQ(r.meta, metas[i]) << i;
		EXPECT_TRUE(r.info.name.is_empty()) << i;
		i++;
	}
	PropertyInfo id = GetTypeInfo<ObjectID>::get_class_info();
	EXPECT_EQ(id.hint, PROPERTY_HINT_INT_IS_OBJECTID);
	EXPECT_EQ(GetTypeInfo<ObjectID>::METADATA, VorelTypeInfo::META_UINT64);
}

TEST_F(BinderTest, ObjectReferenceAndArrayDescriptions) {
	PropertyInfo ref = GetTypeInfo<Ref<BinderTTexture>>::get_class_info();
	EXPECT_EQ(ref.type, Variant::OBJECT);
	EXPECT_EQ(ref.hint, PROPERTY_HINT_RESOURCE_TYPE);
	EXPECT_EQ(str(ref.hint_string), "BinderTTexture");
	EXPECT_EQ(str(ref.class_name), "BinderTTexture");

	PropertyInfo node = GetTypeInfo<BinderTNode *>::get_class_info();
	EXPECT_EQ(node.type, Variant::OBJECT);
	EXPECT_EQ(node.hint, PROPERTY_HINT_NONE);
	EXPECT_EQ(str(node.class_name), "BinderTNode");
	EXPECT_EQ(GetTypeInfo<const BinderTNode *>::get_class_info(), node);

	PropertyInfo names = GetTypeInfo<TypedArray<StringName>>::get_class_info();
	EXPECT_EQ(names.type, Variant::ARRAY);
	EXPECT_EQ(names.hint, PROPERTY_HINT_ARRAY_TYPE);
	EXPECT_EQ(str(names.hint_string), "StringName");
	EXPECT_EQ(str(GetTypeInfo<TypedArray<BinderTNode>>::get_class_info().hint_string), "BinderTNode");
	EXPECT_EQ(str(GetTypeInfo<TypedArray<Vector<uint8_t>>>::get_class_info().hint_string), "PackedByteArray");

	PropertyInfo required = GetTypeInfo<RequiredParam<BinderTNode>>::get_class_info();
	EXPECT_EQ(GetTypeInfo<RequiredParam<BinderTNode>>::METADATA, VorelTypeInfo::META_REQUIRED);
	EXPECT_EQ(required.hint, PROPERTY_HINT_NONE);
	EXPECT_EQ(str(required.class_name), "BinderTNode");
	PropertyInfo required_ref = GetTypeInfo<RequiredResult<BinderTTexture>>::get_class_info();
	EXPECT_EQ(required_ref.hint, PROPERTY_HINT_RESOURCE_TYPE);
	EXPECT_EQ(str(required_ref.class_name), "BinderTTexture");

	PropertyInfo ptr = GetTypeInfo<VLExtensionConstPtr<const void>>::get_class_info();
	EXPECT_EQ(ptr.type, Variant::INT);
	EXPECT_EQ(ptr.hint, PROPERTY_HINT_INT_IS_POINTER);
	EXPECT_EQ(str(ptr.hint_string), "const void");
	EXPECT_EQ(str(GetTypeInfo<VLExtensionPtr<float>>::get_class_info().hint_string), "float");
}

TEST_F(BinderTest, EnumerationsNameTheirClass) {
	PropertyInfo mode = GetTypeInfo<BinderTHolder::Mode>::get_class_info();
	EXPECT_EQ(mode.type, Variant::INT);
	EXPECT_EQ(mode.usage, 65542u);
	EXPECT_EQ(str(mode.class_name), "BinderTHolder.Mode");
	EXPECT_EQ(GetTypeInfo<BinderTHolder::Mode>::METADATA, VorelTypeInfo::META_NONE);
	EXPECT_EQ(str(GetTypeInfo<Error>::get_class_info().class_name), "Error");
	EXPECT_EQ(str(GetTypeInfo<Flags>::get_class_info().class_name), "Flags");

	PropertyInfo bits = GetTypeInfo<BitField<BinderTHolder::Mode>>::get_class_info();
	EXPECT_EQ(bits.usage, 518u);
	EXPECT_EQ(str(bits.class_name), "BinderTHolder.Mode");

	struct Case {
		const char *in;
		const char *out;
	};
	const Case cases[] = {
		{ "Performance::Monitor", "Performance.Monitor" },
		{ "Error", "Error" },
		{ "A::B::C", "B.C" },
		{ "A::B::C::D", "C.D" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(str(VorelTypeInfo::Internal::enum_qualified_name_to_class_info_name(c.in)), c.out) << c.in;
	}
}

TEST_F(BinderTest, PackQueriesWalkTheParameters) {
	EXPECT_EQ((call_get_argument_type<int, String, BinderTNode *>(1)), Variant::STRING);
	EXPECT_EQ((call_get_argument_type<int, String, BinderTNode *>(2)), Variant::OBJECT);
	EXPECT_EQ((call_get_argument_type<int, String>(2)), Variant::NIL);
	EXPECT_EQ((call_get_argument_type<int, String>(-1)), Variant::NIL);
	EXPECT_EQ(call_get_argument_type<>(0), Variant::NIL);

	PropertyInfo info(Variant::COLOR, "kept");
	call_get_argument_type_info<int, double>(5, info);
	EXPECT_EQ(info.type, Variant::COLOR);
	EXPECT_EQ(str(info.name), "kept");
	call_get_argument_type_info<int, double>(1, info);
	EXPECT_EQ(info.type, Variant::FLOAT);
	EXPECT_TRUE(info.name.is_empty());

	EXPECT_EQ((call_get_argument_metadata<int, double>(1)), VorelTypeInfo::META_DOUBLE);
	EXPECT_EQ((call_get_argument_metadata<int, double>(-1)), VorelTypeInfo::META_NONE);
	EXPECT_EQ((call_get_argument_metadata<int, double>(2)), VorelTypeInfo::META_NONE);
}

TEST_F(BinderTest, PointerCallStorageLayouts) {
	int64_t slot64 = 0;
	PtrToArg<int>::encode(-1, &slot64);
	EXPECT_EQ(slot64, -1);
	PtrToArg<uint32_t>::encode(0xFFFFFFFFu, &slot64);
	EXPECT_EQ(slot64, int64_t(0xFFFFFFFF));
	slot64 = (int64_t(1) << 40) | 7;
	EXPECT_EQ(PtrToArg<int32_t>::convert(&slot64), 7); // Reads truncate.
	PtrToArg<BinderTHolder::Mode>::encode(BinderTHolder::MODE_B, &slot64);
	EXPECT_EQ(slot64, 1);

	double slotd = 0;
	PtrToArg<float>::encode(0.5f, &slotd);
	EXPECT_EQ(slotd, 0.5);
	slotd = 0.25;
	EXPECT_EQ(PtrToArg<float>::convert(&slotd), 0.25f);

	uint8_t byte = 0;
	PtrToArg<bool>::encode(true, &byte);
	EXPECT_EQ(byte, 1);
	byte = 0x80;
	EXPECT_TRUE(PtrToArg<bool>::convert(&byte));

	BitField<BinderTHolder::Mode> bits = PtrToArg<BitField<BinderTHolder::Mode>>::convert(&slot64);
	EXPECT_EQ(int64_t(bits), 1);

	// References: a raw pointer in, a reference object out.
	EXPECT_TRUE(PtrToArg<Ref<BinderTTexture>>::convert(nullptr).is_null());
	Ref<BinderTTexture> tex;
	tex.instantiate();
	BinderTTexture *raw = tex.ptr();
	int count = tex->get_reference_count();
	{
		Ref<BinderTTexture> in = PtrToArg<Ref<BinderTTexture>>::convert(&raw);
		EXPECT_EQ(in.ptr(), raw);
		EXPECT_EQ(tex->get_reference_count(), count + 1);
	}
	Ref<BinderTTexture> out;
	PtrToArg<Ref<BinderTTexture>>::encode(tex, &out);
	EXPECT_EQ(out.ptr(), raw);

	BinderTNode *node = memnew(BinderTNode);
	Object *obj_slot = nullptr;
	PtrToArg<BinderTNode *>::encode(node, &obj_slot);
	EXPECT_EQ(obj_slot, node);
	EXPECT_EQ(PtrToArg<BinderTNode *>::convert(&obj_slot), node);
	EXPECT_EQ(PtrToArg<BinderTNode *>::convert(nullptr), nullptr);
	memdelete(node);

	// Name lists travel as packed string arrays.
	PackedStringArray strings;
	strings.push_back("a");
	strings.push_back("b");
	Vector<StringName> read = PtrToArg<Vector<StringName>>::convert(&strings);
	ASSERT_EQ(read.size(), 2);
	EXPECT_EQ(read[1], StringName("b"));
	PackedStringArray written;
	PtrToArg<Vector<StringName>>::encode(read, &written);
	ASSERT_EQ(written.size(), 2);
	EXPECT_EQ(str(written[0]), "a");

	// Vectors of values travel as arrays.
	Array arr;
	arr.push_back(1);
	arr.push_back("x");
	Vector<Variant> vec = PtrToArg<Vector<Variant>>::convert(&arr);
	ASSERT_EQ(vec.size(), 2);
	EXPECT_EQ(vec[1], Variant("x"));
}

TEST_F(BinderTest, TypedValuesBecomeVariants) {
	EXPECT_EQ(int64_t(Variant(SIGNED_MINUS_ONE)), -1);
	EXPECT_EQ(int64_t(Variant(UNSIGNED_HIGH)), int64_t(2147483648LL));
	EXPECT_EQ(int64_t(Variant(TINY_MINUS_ONE)), -1);

	Variant all = BitField<Flags>(FLAG_ALL);
	EXPECT_EQ(all.get_type(), Variant::INT);
	EXPECT_EQ(int64_t(all), -1);
	EXPECT_EQ(int64_t(Variant(BitField<Flags>())), 0);

	TypedArray<StringName> names;
	Variant v = names;
	EXPECT_EQ(v.get_type(), Variant::ARRAY);
	Array through = v;
	through.push_back(StringName("added"));
	EXPECT_EQ(names.size(), 1);
	EXPECT_EQ(Array(v).get_typed_builtin(), int(Variant::STRING_NAME));

	Ref<BinderTTexture> empty;
	Variant from_ref = empty;
	EXPECT_EQ(from_ref.get_type(), Variant::OBJECT);
	Variant from_null = static_cast<BinderTNode *>(nullptr);
	EXPECT_EQ(from_null.get_type(), Variant::OBJECT);
}

// The one conversion of native values used by bound results and virtual-call arguments.
TEST_F(BinderTest, MakeFollowsTheDeclaredType) {
	EXPECT_EQ(VariantInternal::make(true), Variant(true));
	const Variant f = VariantInternal::make(1.5f);
	EXPECT_EQ(f.get_type(), Variant::FLOAT);
	EXPECT_EQ(double(f), 1.5);
	EXPECT_EQ(VariantInternal::make((unsigned long long)UINT64_MAX), Variant(int64_t(-1)));
	EXPECT_EQ(VariantInternal::make(String("s")), Variant(String("s")));
	EXPECT_EQ(VariantInternal::make(Vector3(1, 2, 3)), Variant(Vector3(1, 2, 3)));
	Vector<uint8_t> bytes;
	bytes.push_back(7);
	EXPECT_EQ(VariantInternal::make(bytes).get_type(), Variant::PACKED_BYTE_ARRAY);

	EXPECT_EQ(int64_t(VariantInternal::make(SIGNED_MINUS_ONE)), -1);
	EXPECT_EQ(int64_t(VariantInternal::make(UNSIGNED_HIGH)), int64_t(2147483648LL));
	EXPECT_EQ(int64_t(VariantInternal::make(TINY_MINUS_ONE)), -1);
	EXPECT_EQ(VariantInternal::make(ERR_BUSY), Variant(int64_t(ERR_BUSY)));
	EXPECT_EQ(int64_t(VariantInternal::make(BitField<Flags>(FLAG_ALL))), -1);
	EXPECT_EQ(int64_t(VariantInternal::make(BitField<Flags>())), 0);

	TypedArray<StringName> names;
	const Variant v = VariantInternal::make(names);
	ASSERT_EQ(v.get_type(), Variant::ARRAY);
	Array(v).push_back(StringName("added"));
	EXPECT_EQ(names.size(), 1);
	EXPECT_EQ(Array(v).get_typed_builtin(), uint32_t(Variant::STRING_NAME));

	const Variant from_ref = VariantInternal::make(Ref<BinderTTexture>());
	EXPECT_EQ(from_ref.get_type(), Variant::OBJECT);
	EXPECT_EQ(from_ref.get_validated_object(), nullptr);
	const Variant from_null = VariantInternal::make(static_cast<BinderTNode *>(nullptr));
	EXPECT_EQ(from_null.get_type(), Variant::OBJECT);
	EXPECT_EQ(from_null.get_validated_object(), nullptr);
	Ref<BinderTTexture> held;
	held.instantiate();
	EXPECT_EQ(VariantInternal::make(held).get_validated_object(), held.ptr());

	// A Variant is copied; containers stay shared.
	Dictionary d;
	Dictionary(VariantInternal::make(Variant(d)))[1] = 2;
	EXPECT_EQ(d.size(), 1);
}

TEST_F(BinderTest, CastersConvertObjectsAndNativePointers) {
	BinderTNode *node = memnew(BinderTNode);
	BinderTHolder *holder = memnew(BinderTHolder);
	EXPECT_EQ(VariantCaster<BinderTNode *>::cast(Variant(node)), node);
	EXPECT_EQ(VariantCaster<BinderTNode *>::cast(Variant(holder)), nullptr);
	int value = 3;
	Variant address = uint64_t(reinterpret_cast<uintptr_t>(&value));
	EXPECT_EQ(VariantCaster<VLExtensionPtr<int>>::cast(address).data, &value);
	EXPECT_EQ(VariantInternal::make(VLExtensionPtr<int>(&value)), address);
	memdelete(node);
	memdelete(holder);
}

enum UnfixedEnum {
	UNFIXED_ZERO,
};

static_assert(EnumHasFixedType<SignedEnum>::value && EnumHasFixedType<TinyEnum>::value && EnumHasFixedType<Variant::Type>::value);
static_assert(!EnumHasFixedType<UnfixedEnum>::value);

TEST_F(BinderTest, EnumArgumentsAreNarrowedToTheirUnderlyingType) {
	// Every value of the underlying type is a value of the enumeration, so
	// any integer from outside converts without undefined behaviour.
	EXPECT_EQ(int(VariantCaster<TinyEnum>::cast(Variant(300))), 44);
	EXPECT_EQ(int(VariantCaster<const TinyEnum &>::cast(Variant(-1))), -1);
	EXPECT_EQ(int64_t(VariantCaster<UnsignedEnum>::cast(Variant(-1))), int64_t(0xFFFFFFFF));
	EXPECT_EQ(int64_t(VariantCaster<SignedEnum>::cast(Variant(int64_t(0x100000002)))), 2);
	const TinyEnum from_variant = Variant(0x17F);
	EXPECT_EQ(int(from_variant), 127);
	int64_t slot = 0x1FF;
	EXPECT_EQ(int(PtrToArg<TinyEnum>::convert(&slot)), -1);
	Variant v = 258;
	EXPECT_EQ(int(VariantInternalAccessor<TinyEnum>::get(&v)), 2);
}

} // namespace

namespace {

struct BinderTCounter {
	int value = 0;
};

void counter_add(BinderTCounter *p_counter, int p_amount, int p_times) {
	p_counter->value += p_amount * p_times;
}

String counter_text(BinderTCounter *p_counter, const String &p_prefix) {
	return p_prefix + itos(p_counter->value);
}

TEST_F(BinderTest, InstanceFirstFreeFunctions) {
	BinderTCounter counter;
	Variant two = 2;
	const Variant *args[] = { &two };
	Callable::CallError ce;
	call_with_variant_args_static_helper_dv(&counter, &counter_add, args, 1, varray(10), ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(counter.value, 20);
	call_with_variant_args_static_helper_dv(&counter, &counter_add, args, 0, varray(10), ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(ce.expected, 2);

	Variant ret;
	Callable::CallError ok;
	call_with_variant_args_retc_static_helper_dv(&counter, &counter_text, nullptr, 0, ret, varray("n="), ok);
	EXPECT_EQ(str(ret), "n=20");

	String prefix = "v";
	const void *pargs[] = { &prefix };
	String out;
	call_with_ptr_args_static_retc(&counter, &counter_text, pargs, &out);
	EXPECT_EQ(str(out), "v20");
}

} // namespace

namespace {

class BinderTRecorder : public Object {
	GDCLASS(BinderTRecorder, Object);

public:
	Vector<Variant> seen;
	void record(const Variant &p_a, const Variant &p_b, const Variant &p_c) {
		seen.clear();
		seen.push_back(p_a);
		seen.push_back(p_b);
		seen.push_back(p_c);
	}
	int add(int p_a, int p_b) { return p_a + p_b; }
};

} // namespace

#include "core/object/callable_method_pointer.h"

namespace {

TEST_F(BinderTest, TypedCallableTemplatesConvertEachArgument) {
	BinderTRecorder *rec = memnew(BinderTRecorder);
	TypedArray<StringName> names;
	Callable bound = callable_mp(rec, &BinderTRecorder::record).bind(BinderTHolder::MODE_B, names);
	bound.call(BitField<Flags>(FLAG_ALL));
	ASSERT_EQ(rec->seen.size(), 3);
	EXPECT_EQ(rec->seen[0].get_type(), Variant::INT);
	EXPECT_EQ(int64_t(rec->seen[0]), -1); // The caller's own argument first.
	EXPECT_EQ(int64_t(rec->seen[1]), 1); // Then the bound values in order.
	EXPECT_EQ(rec->seen[2].get_type(), Variant::ARRAY);
	EXPECT_EQ(Array(rec->seen[2]).get_typed_builtin(), int(Variant::STRING_NAME));

	Callable adder = callable_mp(rec, &BinderTRecorder::add);
	EXPECT_EQ(int(adder.call(2, 3)), 5);
	// A failing call gives nil.
	EXPECT_EQ(adder.call(1).get_type(), Variant::NIL);

	BinderTNode *node = memnew(BinderTNode);
	callable_mp(rec, &BinderTRecorder::record).call(node, Ref<BinderTTexture>(), ObjectID(uint64_t(7)));
	EXPECT_EQ(rec->seen[0].get_validated_object(), node);
	EXPECT_EQ(rec->seen[1].get_type(), Variant::OBJECT);
	EXPECT_EQ(rec->seen[2].get_type(), Variant::INT);
	memdelete(node);
	memdelete(rec);
}

} // namespace
