#include "core/object/method_bind.h"

#include "core/extension/vlextension_method_bind.h"
#include "core/object/class_db.h"
#include "core/os/memory.h"
#include "core/object/ref_counted.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

namespace {

class MBTHolder : public Object {
	GDCLASS(MBTHolder, Object);

public:
	int last = 0;
	void connect_points(int64_t p_id, int64_t p_with_id, bool p_bidirectional) { last = int(p_id + p_with_id + (p_bidirectional ? 100 : 0)); }
	void play(const StringName &p_name, double p_custom_blend, float p_custom_scale, bool p_from_end) {}
	int three(int p_a, int p_b, int p_c) const { return p_a * 100 + p_b * 10 + p_c; }
	Object *raw_object() { return nullptr; }
	Ref<RefCounted> counted(Object *p_obj, const Ref<RefCounted> &p_ref) { return p_ref; }
	static String stat(const String &p_text) { return p_text + "!"; }
	void take_holder(MBTHolder *p_holder) { last = p_holder ? 1 : 2; }
	String defaults3(int p_a, const String &p_b, double p_c) { return itos(p_a) + p_b + rtos(p_c); }
	int array_size(const Array &p_array, const Dictionary &p_dict) { return p_array.size() * 10 + p_dict.size(); }
	bool take_ref(const Ref<RefCounted> &p_ref) { return p_ref.is_valid(); }
	float half(int p_value) const { return p_value * 0.5f; }
	void nothing(int p_a, int p_b) {}
	Variant varargs(const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
		r_error.error = Callable::CallError::CALL_OK;
		return p_argcount;
	}
};

// Stand-in with the name and signature of AESContext.start, whose recorded
// hash includes the enumeration's class-qualified name.
class AESContext : public Object {
	GDCLASS(AESContext, Object);

public:
	enum Mode : int {
		MODE_ECB_ENCRYPT,
	};
	Error start(Mode p_mode, const PackedByteArray &p_key, const PackedByteArray &p_iv) { return OK; }
};

class MBTEnums : public Object {
	GDCLASS(MBTEnums, Object);

public:
	enum Shade : int {
		SHADE_DARK,
		SHADE_LIGHT,
	};
	enum Trait : int {
		TRAIT_BOLD = 1,
		TRAIT_ITALIC = 2,
	};
	enum {
		LOOSE_CONSTANT = 9,
	};

protected:
	static void _bind_methods() {
		BIND_ENUM_CONSTANT(SHADE_DARK);
		BIND_ENUM_CONSTANT(SHADE_LIGHT);
		BIND_BITFIELD_FLAG(TRAIT_BOLD);
		BIND_BITFIELD_FLAG(TRAIT_ITALIC);
		BIND_ENUM_CONSTANT(LOOSE_CONSTANT);
	}
};

class MethodBindTest : public testing::Test {
protected:
	void SetUp() override {
		ensure_object_test_env();
		MBTHolder::initialize_class();
	}
};

} // namespace

TEST_F(MethodBindTest, ConsecutiveBindsGetConsecutiveIds) {
	MethodBind *a = create_method_bind(&MBTHolder::three);
	MethodBind *b = create_method_bind(&MBTHolder::three);
	MethodBind *c = create_method_bind(&MBTHolder::three);
	EXPECT_EQ(b->get_method_id(), a->get_method_id() + 1);
	EXPECT_EQ(c->get_method_id(), b->get_method_id() + 1);
	memdelete(a);
	memdelete(b);
	memdelete(c);
}

TEST_F(MethodBindTest, DefaultsBelongToTheLastArguments) {
	MethodBind *mb = create_method_bind(&MBTHolder::three);
	Vector<Variant> defs;
	defs.push_back(7);
	mb->set_default_arguments(defs);
	EXPECT_TRUE(bool(mb->has_default_argument(2)));
	EXPECT_FALSE(bool(mb->has_default_argument(1)));
	EXPECT_EQ(int(mb->get_default_argument(2)), 7);
	EXPECT_EQ(mb->get_default_argument(0).get_type(), Variant::NIL);
	EXPECT_EQ(mb->get_default_argument_count(), 1);

	MBTHolder *h = memnew(MBTHolder);
	Variant x = 1;
	Variant y = 2;
	const Variant *args[] = { &x, &y };
	Callable::CallError ce;
	EXPECT_EQ(int(mb->call(h, args, 2, ce)), 127);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);

	mb->call(h, args, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(ce.expected, 3);
	const Variant *four[] = { &x, &y, &x, &y };
	mb->call(h, four, 4, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS);
	EXPECT_EQ(ce.expected, 3);
	memdelete(h);
	memdelete(mb);
}

TEST_F(MethodBindTest, WrongArgumentTypeIsRecordedButTheCallRuns) {
	MethodBind *mb = create_method_bind(&MBTHolder::connect_points);
	MBTHolder *h = memnew(MBTHolder);
	Variant a = 1;
	Variant b = Vector2(1, 2); // Not convertible to int.
	Variant c = true;
	const Variant *args[] = { &a, &b, &c };
	Callable::CallError ce;
	mb->call(h, args, 3, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(ce.argument, 1);
	EXPECT_EQ(ce.expected, int(Variant::INT));
	EXPECT_EQ(h->last, 101); // Ran with the converted value 0.
	memdelete(h);
	memdelete(mb);
}

TEST_F(MethodBindTest, ObjectParametersCheckTheClass) {
	MethodBind *mb = create_method_bind(&MBTHolder::take_holder);
	MBTHolder *h = memnew(MBTHolder);
	Object *plain = memnew(Object);
	Variant arg = plain;
	const Variant *args[] = { &arg };
	Callable::CallError ce;
	mb->call(h, args, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(h->last, 2); // Received null.
	Variant self = h;
	const Variant *ok_args[] = { &self };
	mb->call(h, ok_args, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(h->last, 1);
	memdelete(plain);
	memdelete(h);
	memdelete(mb);
}

TEST_F(MethodBindTest, ArgumentDescriptions) {
	MethodBind *mb = create_method_bind(&MBTHolder::three);
	Vector<StringName> names;
	names.push_back("first");
	mb->set_argument_names(names);
	EXPECT_EQ(str(mb->get_argument_info(0).name), "first");
	EXPECT_EQ(str(mb->get_argument_info(1).name), "_unnamed_arg1");
	EXPECT_EQ(mb->get_argument_info(1).type, Variant::INT);
	EXPECT_EQ(mb->get_argument_meta(0), 3); // 32-bit integer.
	EXPECT_EQ(mb->get_argument_type(-1), Variant::INT);
	EXPECT_EQ(mb->get_return_info().type, Variant::INT);
	EXPECT_EQ(mb->get_hint_flags(), 5u); // Normal and const.
	EXPECT_TRUE(mb->is_const());
	EXPECT_TRUE(mb->has_return());
	{
		ErrorCapture errors;
		EXPECT_EQ(mb->get_argument_info(-1).name, String());
		ASSERT_EQ(errors.count(), 1u);
		EXPECT_EQ(errors.last().error, "Index p_argument = -1 is out of bounds (get_argument_count() = 3).");
	}
	{
		ErrorCapture errors;
		EXPECT_EQ(mb->get_argument_type(3), Variant::NIL);
		ASSERT_EQ(errors.count(), 1u);
		EXPECT_EQ(errors.last().error, "Condition \"p_argument < -1 || p_argument >= argument_count\" is true. Returning: Variant::NIL");
	}
	memdelete(mb);

	MethodBind *refs = create_method_bind(&MBTHolder::counted);
	PropertyInfo obj_arg = refs->get_argument_info(0);
	EXPECT_EQ(obj_arg.type, Variant::OBJECT);
	EXPECT_EQ(str(obj_arg.class_name), "Object");
	PropertyInfo ref_arg = refs->get_argument_info(1);
	EXPECT_EQ(ref_arg.hint, PROPERTY_HINT_RESOURCE_TYPE);
	EXPECT_EQ(str(ref_arg.hint_string), "RefCounted");
	EXPECT_EQ(str(ref_arg.class_name), "RefCounted");
	EXPECT_FALSE(refs->is_const());
	EXPECT_EQ(refs->get_hint_flags(), 1u);
	memdelete(refs);
}

TEST_F(MethodBindTest, StaticBindsIgnoreTheObject) {
	MethodBind *mb = create_static_method_bind(&MBTHolder::stat);
	EXPECT_TRUE(mb->is_static());
	EXPECT_EQ(mb->get_hint_flags(), uint32_t(METHOD_FLAG_NORMAL | METHOD_FLAG_STATIC));
	Variant text = String("hi");
	const Variant *args[] = { &text };
	Callable::CallError ce;
	EXPECT_EQ(str(mb->call(nullptr, args, 1, ce)), "hi!");
	memdelete(mb);
}

TEST_F(MethodBindTest, HashesMatchTheRecordedSignatures) {
	// Signature of AStar2D.connect_points: (int, int, bool = true).
	MethodBind *connect_points = create_method_bind(&MBTHolder::connect_points);
	Vector<Variant> defs;
	defs.push_back(true);
	connect_points->set_default_arguments(defs);
	EXPECT_EQ(connect_points->get_hash(), 3710494224u);

	// Signature of AnimationPlayer.play: (StringName = "", float = -1, float = 1.0, bool = false).
	MethodBind *play = create_method_bind(&MBTHolder::play);
	Vector<Variant> play_defs;
	play_defs.push_back(StringName());
	play_defs.push_back(-1);
	play_defs.push_back(1.0);
	play_defs.push_back(false);
	play->set_default_arguments(play_defs);
	EXPECT_EQ(play->get_hash(), 3118260607u);

	// Names and classes do not take part; a default value does.
	MethodBind *same = create_method_bind(&MBTHolder::connect_points);
	same->set_name("other_name");
	same->set_instance_class("Other");
	same->set_default_arguments(defs);
	EXPECT_EQ(same->get_hash(), connect_points->get_hash());
	Vector<Variant> other_defs;
	other_defs.push_back(false);
	same->set_default_arguments(other_defs);
	EXPECT_NE(same->get_hash(), connect_points->get_hash());

	memdelete(connect_points);
	memdelete(play);
	memdelete(same);
}

TEST_F(MethodBindTest, EnumerationsHashWithTheirQualifiedNames) {
	AESContext::initialize_class();
	MethodBind *start = create_method_bind(&AESContext::start);
	Vector<Variant> defs;
	defs.push_back(PackedByteArray());
	start->set_default_arguments(defs);
	PropertyInfo mode = start->get_argument_info(0);
	EXPECT_EQ(str(mode.class_name), "AESContext.Mode");
	EXPECT_EQ(mode.usage, 65542u);
	PropertyInfo ret = start->get_return_info();
	EXPECT_EQ(str(ret.class_name), "Error");
	EXPECT_EQ(start->get_hash(), 3122411423u);
	memdelete(start);
}

TEST_F(MethodBindTest, PointerCallsUseTheNativeStorage) {
	MethodBind *mb = create_method_bind(&MBTHolder::three);
	MBTHolder *h = memnew(MBTHolder);
	int64_t a = 1, b = 2, c = 3;
	const void *args[] = { &a, &b, &c };
	int64_t ret = 0;
	mb->ptrcall(h, args, &ret);
	EXPECT_EQ(ret, 123);

	Variant va = 4, vb = 5, vc = 6;
	const Variant *vargs[] = { &va, &vb, &vc };
	Variant vret;
	mb->validated_call(h, vargs, &vret);
	EXPECT_EQ(int(vret), 456);
	memdelete(h);
	memdelete(mb);
}

TEST_F(MethodBindTest, EnumConstantsBindUnderTheirEnumeration) {
	ClassDB::register_class<MBTEnums>();
	EXPECT_EQ(__constant_get_enum_name(MBTEnums::SHADE_DARK), StringName("MBTEnums.Shade"));
	EXPECT_EQ(__constant_get_enum_name(OK), StringName("Error"));
	EXPECT_EQ(str(ClassDB::get_integer_constant_enum("MBTEnums", "SHADE_LIGHT")), "Shade");
	EXPECT_EQ(str(ClassDB::get_integer_constant_enum("MBTEnums", "TRAIT_ITALIC")), "Trait");
	EXPECT_FALSE(ClassDB::is_enum_bitfield("MBTEnums", "Shade"));
	EXPECT_TRUE(ClassDB::is_enum_bitfield("MBTEnums", "Trait"));
	List<StringName> shades;
	ClassDB::get_enum_constants("MBTEnums", "Shade", &shades);
	ASSERT_EQ(shades.size(), 2);
	EXPECT_EQ(str(shades.front()->get()), "SHADE_DARK");
	// A constant of an unnamed enumeration belongs to no enumeration.
	EXPECT_EQ(__constant_get_enum_name(MBTEnums::LOOSE_CONSTANT), StringName());
	EXPECT_EQ(ClassDB::get_integer_constant("MBTEnums", "LOOSE_CONSTANT"), 9);
	List<StringName> enums;
	ClassDB::get_enum_list("MBTEnums", &enums, true);
	EXPECT_EQ(enums.size(), 2);
}

TEST_F(MethodBindTest, CheckedCallsAssembleAndCheckArguments) {
	MBTHolder *h = memnew(MBTHolder);
	MethodBind *mb = create_method_bind(&MBTHolder::defaults3);
	mb->set_default_arguments(varray("d0", 2.5));
	Variant one = 7;
	const Variant *args[] = { &one, &one, &one, &one };
	Callable::CallError ce;
	EXPECT_EQ(str(mb->call(h, args, 1, ce)), "7d02.5");
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);

	struct CountCase {
		int count;
		Callable::CallError::Error error;
	};
	const CountCase counts[] = {
		{ 0, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS },
		{ 4, Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS },
		{ -1, Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS },
	};
	for (const CountCase &c : counts) {
		Callable::CallError err;
		EXPECT_EQ(mb->call(h, args, c.count, err).get_type(), Variant::NIL) << c.count;
		EXPECT_EQ(err.error, c.error) << c.count;
		EXPECT_EQ(err.expected, 3) << c.count;
	}
	memdelete(mb);

	// A dictionary for the array and an array for the dictionary: the
	// higher index is reported, and the method still runs.
	MethodBind *sizes = create_method_bind(&MBTHolder::array_size);
	Dictionary d;
	d[1] = 2;
	Array a;
	a.push_back(1);
	Variant vd = d;
	Variant va = a;
	const Variant *swapped[] = { &vd, &va };
	Callable::CallError bad;
	EXPECT_EQ(int(sizes->call(h, swapped, 2, bad)), 0);
	EXPECT_EQ(bad.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(bad.argument, 1);
	EXPECT_EQ(bad.expected, int(Variant::DICTIONARY));

	// Conversions that pass without an error.
	PackedInt32Array packed;
	packed.push_back(3);
	Variant vp = packed;
	const Variant *packed_args[] = { &vp, &vd };
	Callable::CallError fine;
	EXPECT_EQ(int(sizes->call(h, packed_args, 2, fine)), 11);
	EXPECT_EQ(fine.error, Callable::CallError::CALL_OK);
	memdelete(sizes);

	// An object of another class for a reference: null, no error.
	MethodBind *refs = create_method_bind(&MBTHolder::take_ref);
	Variant other = h;
	const Variant *ref_args[] = { &other };
	Callable::CallError ref_err;
	Variant took = refs->call(h, ref_args, 1, ref_err);
	EXPECT_EQ(took.get_type(), Variant::BOOL);
	EXPECT_FALSE(bool(took));
	EXPECT_EQ(ref_err.error, Callable::CallError::CALL_OK);
	memdelete(refs);
	memdelete(h);
}

TEST_F(MethodBindTest, TypeQueriesOutsideTheParameters) {
	MethodBind *none = create_method_bind(&MBTHolder::nothing);
	EXPECT_EQ(none->get_argument_type(-1), Variant::NIL);
	EXPECT_EQ(none->get_argument_meta(-1), VorelTypeInfo::META_NONE);
	EXPECT_EQ(none->get_argument_meta(5), VorelTypeInfo::META_NONE);
	EXPECT_EQ(none->get_return_info(), PropertyInfo());
	memdelete(none);

	MethodBind *half = create_method_bind(&MBTHolder::half);
	EXPECT_EQ(half->get_argument_type(-1), Variant::FLOAT);
	EXPECT_EQ(half->get_argument_meta(-1), VorelTypeInfo::META_FLOAT);
	EXPECT_EQ(half->get_argument_meta(0), VorelTypeInfo::META_INT32);
	EXPECT_TRUE(half->is_const());
	EXPECT_EQ(half->get_hint_flags(), uint32_t(METHOD_FLAG_NORMAL | METHOD_FLAG_CONST));

	// Validated and pointer forms.
	MBTHolder *h = memnew(MBTHolder);
	Variant three = 3;
	const Variant *vargs[] = { &three };
	Variant result;
	half->validated_call(h, vargs, &result);
	EXPECT_EQ(double(result), 1.5);
	int64_t slot = 5;
	const void *pargs[] = { &slot };
	double out = 0;
	half->ptrcall(h, pargs, &out);
	EXPECT_EQ(out, 2.5);
	memdelete(h);
	memdelete(half);
}

TEST_F(MethodBindTest, VarargBindsDescribeExtraArguments) {
	MethodInfo mi("varargs", PropertyInfo(Variant::INT, "first"), PropertyInfo(Variant::STRING, "second"));
	MethodBind *mb = create_vararg_method_bind(&MBTHolder::varargs, mi, true);
	EXPECT_TRUE(mb->is_vararg());
	EXPECT_EQ(mb->get_argument_count(), 2);
	EXPECT_EQ(str(mb->get_argument_names()[1]), "second");
	EXPECT_EQ(mb->get_argument_meta(0), VorelTypeInfo::META_NONE);
	PropertyInfo ret = mb->get_return_info();
	EXPECT_EQ(ret.type, Variant::NIL);
	EXPECT_EQ(ret.usage, 131078u);
	PropertyInfo extra = static_cast<MethodBindVarArgTR<MBTHolder, Variant> *>(mb)->_gen_argument_type_info(7);
	EXPECT_EQ(extra.type, Variant::NIL);
	EXPECT_EQ(str(extra.name), "arg_7");
	EXPECT_EQ(extra.usage, 131078u);

	MBTHolder *h = memnew(MBTHolder);
	Variant v = 1;
	const Variant *args[] = { &v, &v, &v, &v, &v };
	Callable::CallError ce;
	EXPECT_EQ(int(mb->call(h, args, 5, ce)), 5);
	{
		ErrorCapture errors;
		Variant r;
		mb->validated_call(h, args, &r);
		EXPECT_EQ(errors.last().error, "Method/function failed.");
		EXPECT_EQ(errors.last().message, "Validated call can't be used with vararg methods. This is a bug.");
		mb->ptrcall(h, nullptr, nullptr);
		EXPECT_EQ(errors.last().message, "ptrcall can't be used with vararg methods. This is a bug.");
	}
	memdelete(h);
	memdelete(mb);
}

TEST_F(MethodBindTest, PlaceholdersRefuseTheirOwnClassMethods) {
	ObjectVLExtension ext;
	ext.class_name = "MBTPlaceholder";
	ext.parent_class_name = "MBTHolder";
	ext.is_abstract = true;
	ext.is_placeholder = true;
	ext.create_vltype();
	ClassDB::register_extension_class(&ext);

	MBTHolder *obj = memnew(MBTHolder);
	ClassDB::set_object_extension_instance(obj, "MBTPlaceholder", nullptr);
	ASSERT_TRUE(obj->is_extension_placeholder());

	MethodBind *own = create_method_bind(&MBTHolder::take_holder);
	own->set_name("take_holder");
	own->set_instance_class("MBTPlaceholder");
	Variant arg;
	const Variant *args[] = { &arg };
	{
		ErrorCapture errors;
		Callable::CallError ce;
		obj->last = 0;
		EXPECT_EQ(own->call(obj, args, 1, ce).get_type(), Variant::NIL);
		EXPECT_EQ(ce.error, Callable::CallError::CALL_OK); // Untouched.
		EXPECT_EQ(obj->last, 0);
		ASSERT_EQ(errors.count(), 1u);
		EXPECT_EQ(errors.last().message, "Cannot call method bind 'take_holder' on placeholder instance.");
		EXPECT_EQ(errors.last().function, "call");
		Variant r;
		own->validated_call(obj, args, &r);
		EXPECT_EQ(errors.last().function, "validated_call");
		EXPECT_EQ(obj->last, 0);
	}
	// A method of the parent class runs.
	MethodBind *inherited = create_method_bind(&MBTHolder::take_holder);
	Callable::CallError ce;
	inherited->call(obj, args, 1, ce);
	EXPECT_EQ(obj->last, 2);

	memdelete(own);
	memdelete(inherited);
	memdelete(obj);
	ClassDB::unregister_extension_class("MBTPlaceholder");
}

// An extension's method is updated in place on every hot reload: the tables
// of the build before go with it.
TEST(MethodBindReload, UpdatingAnExtensionMethodKeepsNothingOfTheOldBuild) {
	StringName name = "reloaded";
	StringName arg_name = "value";
	StringName no_class;
	String no_hint;
	VLExtensionPropertyInfo args[2] = {};
	for (VLExtensionPropertyInfo &a : args) {
		a.type = Variant::INT;
		a.name = &arg_name;
		a.class_name = &no_class;
		a.hint_string = &no_hint;
	}
	VLExtensionPropertyInfo ret = args[0];
	ret.type = Variant::FLOAT;
	VLExtensionClassMethodInfo info = {};
	info.name = &name;
	info.has_return_value = true;
	info.return_value_info = &ret;
	info.argument_count = 2;
	info.arguments_info = args;

	VLExtensionMethodBind *bind = memnew(VLExtensionMethodBind(&info));
	ASSERT_TRUE(bind->try_update(&info));
	const uint64_t in_use = Memory::get_mem_usage();
	for (int i = 0; i < 10; i++) {
		ASSERT_TRUE(bind->try_update(&info));
	}
	EXPECT_EQ(Memory::get_mem_usage(), in_use);
	EXPECT_EQ(bind->get_argument_type(-1), Variant::FLOAT);
	EXPECT_EQ(bind->get_argument_type(1), Variant::INT);
	memdelete(bind);
}
