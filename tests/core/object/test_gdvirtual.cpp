#include "core/object/gdvirtual.gen.inc"

#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

namespace {

struct VirtTRest {
	int32_t value = 0;
};

} // namespace

GDVIRTUAL_NATIVE_PTR(VirtTRest)

namespace {

class VirtTHost : public Object {
	GDCLASS(VirtTHost, Object);

public:
	enum Feature : int {
		FEATURE_A = 1,
		FEATURE_B = 2,
	};
	enum Style : int {
		STYLE_BOLD = 1,
		STYLE_ITALIC = 2,
	};

	GDVIRTUAL0RC_REQUIRED(String, _get_name)
	GDVIRTUAL1RC(bool, _has_feature, Feature)
	GDVIRTUAL2R(int64_t, _sum, int, int64_t)
	GDVIRTUAL0(_clear)
	GDVIRTUAL2C(_store, VLExtensionConstPtr<const uint8_t>, int64_t)
	GDVIRTUAL1R_REQUIRED(BitField<Style>, _style, BitField<Style>)
	GDVIRTUAL1R(VLExtensionPtr<VirtTRest>, _rest, VLExtensionPtr<VirtTRest>)
	GDVIRTUAL1RC(Ref<RefCounted>, _make, Object *)
	GDVIRTUAL10R(float, _ten, RID, Transform2D, Vector2, float, uint32_t, bool, bool, VLExtensionPtr<Vector2>, int, VLExtensionPtr<int>)
	GDVIRTUAL1RC_COMPAT(_sum_bind_compat_1, int64_t, _sum, int)
	GDVIRTUAL1RC(TypedArray<Dictionary>, _list, const String &)
	GDVIRTUAL0RC(Vector<String>, _words)
	GDVIRTUAL1R(Error, _open, Object *)

protected:
	static void _bind_methods() {
		GDVIRTUAL_BIND(_get_name);
		GDVIRTUAL_BIND(_has_feature, "feature");
		GDVIRTUAL_BIND(_sum, "a", "b");
		GDVIRTUAL_BIND(_clear);
		GDVIRTUAL_BIND(_store, "data", "size");
		GDVIRTUAL_BIND(_style, "style");
		GDVIRTUAL_BIND(_rest, "rest");
		GDVIRTUAL_BIND(_make, "owner");
		GDVIRTUAL_BIND(_ten, "rid", "xform", "motion", "margin", "mask", "bodies", "areas", "result", "max", "count");
		GDVIRTUAL_BIND_COMPAT(_sum_bind_compat_1, "a");
		GDVIRTUAL_BIND(_list, "filter");
		GDVIRTUAL_BIND(_words);
		GDVIRTUAL_BIND(_open, "target");
	}

public:
	// The public operations: the zero value when nothing overrides.
	String get_name() const {
		String ret;
		GDVIRTUAL_CALL(_get_name, ret);
		return ret;
	}
	int64_t sum(int p_a, int64_t p_b) {
		int64_t ret = 0;
		GDVIRTUAL_CALL(_sum, p_a, p_b, ret);
		return ret;
	}
};

// A script instance that answers the methods it was given.
class VirtTInstance : public ScriptInstance {
public:
	std::map<std::string, Variant> answers;
	std::map<std::string, int> arg_counts;
	std::vector<std::string> calls;
	std::vector<Variant> last_args;

	bool set(const StringName &p_name, const Variant &p_value) override { return false; }
	bool get(const StringName &p_name, Variant &r_ret) const override { return false; }
	void get_property_list(List<PropertyInfo> *p_properties) const override {}
	Variant::Type get_property_type(const StringName &p_name, bool *r_is_valid) const override { return Variant::NIL; }
	void validate_property(PropertyInfo &p_property) const override {}
	bool property_can_revert(const StringName &p_name) const override { return false; }
	bool property_get_revert(const StringName &p_name, Variant &r_ret) const override { return false; }
	void get_method_list(List<MethodInfo> *p_list) const override {}
	bool has_method(const StringName &p_method) const override { return answers.count(str(p_method)) > 0; }
	Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override {
		std::string name = str(p_method);
		calls.push_back(name);
		auto it = answers.find(name);
		if (it == answers.end()) {
			r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
			return Variant();
		}
		auto count = arg_counts.find(name);
		if (count != arg_counts.end() && count->second != p_argcount) {
			r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
			r_error.expected = count->second;
			return Variant();
		}
		last_args.clear();
		for (int i = 0; i < p_argcount; i++) {
			last_args.push_back(*p_args[i]);
		}
		r_error.error = Callable::CallError::CALL_OK;
		return it->second;
	}
	void notification(int p_notification, bool p_reversed) override {}
	Ref<Script> get_script() const override { return Ref<Script>(); }
	ScriptLanguage *get_language() override { return nullptr; }
};

// A fake native extension: implementations by name, counting look-ups.
std::atomic<int> ext_lookups{ 0 };
std::atomic<int> ext_calls{ 0 };
bool ext_arg_array_null = false;
std::atomic<int64_t> ext_seen_a{ 0 };
std::atomic<int64_t> ext_seen_b{ 0 };
std::atomic<uint32_t> ext_seen_hash{ 0 };

void ext_sum(VLExtensionClassInstancePtr, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret) {
	ext_calls++;
	ext_seen_a = *reinterpret_cast<const int64_t *>(p_args[0]);
	ext_seen_b = *reinterpret_cast<const int64_t *>(p_args[1]);
	*reinterpret_cast<int64_t *>(r_ret) = *reinterpret_cast<const int64_t *>(p_args[0]) * 100 + *reinterpret_cast<const int64_t *>(p_args[1]);
}

void ext_clear(VLExtensionClassInstancePtr, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr) {
	ext_calls++;
	ext_arg_array_null = p_args == nullptr;
}

void ext_has_feature(VLExtensionClassInstancePtr, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret) {
	ext_calls++;
	*reinterpret_cast<uint8_t *>(r_ret) = *reinterpret_cast<const int64_t *>(p_args[0]) == 2 ? 1 : 0;
}

void ext_sum_old(VLExtensionClassInstancePtr, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret) {
	ext_calls++;
	*reinterpret_cast<int64_t *>(r_ret) = -*reinterpret_cast<const int64_t *>(p_args[0]);
}

uint32_t old_sum_hash();

VLExtensionClassCallVirtual ext_get_virtual(void *, VLExtensionConstStringNamePtr p_name, uint32_t p_hash) {
	ext_lookups++;
	ext_seen_hash = p_hash;
	const StringName &name = *reinterpret_cast<const StringName *>(p_name);
	if (name == StringName("_sum")) {
		return p_hash == old_sum_hash() ? ext_sum_old : ext_sum;
	}
	if (name == StringName("_clear")) {
		return ext_clear;
	}
	if (name == StringName("_has_feature")) {
		return ext_has_feature;
	}
	return nullptr;
}

uint32_t old_sum_hash() {
	return VirtTHost::_vlvirtual__sum_bind_compat_1_get_method_info().get_compatibility_hash();
}

class GDVirtualTest : public ::testing::Test {
protected:
	static void SetUpTestSuite() {
		ensure_object_test_env();
		ClassDB::register_class<VirtTHost>();
	}
	void SetUp() override {
		ext_lookups = 0;
		ext_calls = 0;
		ext_arg_array_null = false;
	}
};

std::vector<std::string> names_of(const MethodInfo &p_info) {
	std::vector<std::string> out;
	for (const PropertyInfo &pi : p_info.arguments) {
		out.push_back(str(pi.name));
	}
	return out;
}

TEST_F(GDVirtualTest, DescriptionsCarryFlagsTypesAndMetadata) {
	MethodInfo name = VirtTHost::_vlvirtual__get_name_get_method_info();
	EXPECT_EQ(str(name.name), "_get_name");
	EXPECT_EQ(name.flags, 140u);
	EXPECT_EQ(name.return_value.type, Variant::STRING);
	EXPECT_TRUE(name.arguments.is_empty());
	EXPECT_TRUE(name.arguments_metadata.is_empty());

	MethodInfo feature = VirtTHost::_vlvirtual__has_feature_get_method_info();
	EXPECT_EQ(feature.flags, 12u);
	ASSERT_EQ(feature.arguments.size(), 1);
	EXPECT_EQ(feature.arguments[0].type, Variant::INT);
	EXPECT_EQ(str(feature.arguments[0].class_name), "VirtTHost.Feature");
	EXPECT_EQ(feature.arguments[0].usage, 65542u);
	EXPECT_EQ(feature.arguments[0].name, String());

	MethodInfo sum = VirtTHost::_vlvirtual__sum_get_method_info();
	EXPECT_EQ(sum.flags, 8u);
	EXPECT_EQ(sum.return_value.type, Variant::INT);
	EXPECT_EQ(sum.return_value_metadata, VorelTypeInfo::META_INT64);
	ASSERT_EQ(sum.arguments_metadata.size(), 2);
	EXPECT_EQ(sum.arguments_metadata[0], VorelTypeInfo::META_INT32);
	EXPECT_EQ(sum.arguments_metadata[1], VorelTypeInfo::META_INT64);

	MethodInfo clear = VirtTHost::_vlvirtual__clear_get_method_info();
	EXPECT_EQ(clear.flags, 8u);
	EXPECT_EQ(clear.return_value, PropertyInfo());
	EXPECT_EQ(clear.return_value_metadata, 0);

	MethodInfo store = VirtTHost::_vlvirtual__store_get_method_info();
	EXPECT_EQ(store.flags, 12u);
	EXPECT_EQ(store.arguments[0].type, Variant::INT);
	EXPECT_EQ(store.arguments[0].hint, PROPERTY_HINT_INT_IS_POINTER);
	EXPECT_EQ(str(store.arguments[0].hint_string), "const uint8_t");

	MethodInfo style = VirtTHost::_vlvirtual__style_get_method_info();
	EXPECT_EQ(style.flags, 136u);
	EXPECT_EQ(style.return_value.usage, 518u);
	EXPECT_EQ(str(style.return_value.class_name), "VirtTHost.Style");

	MethodInfo rest = VirtTHost::_vlvirtual__rest_get_method_info();
	EXPECT_EQ(str(rest.arguments[0].hint_string), "VirtTRest");

	MethodInfo make = VirtTHost::_vlvirtual__make_get_method_info();
	EXPECT_EQ(make.return_value.type, Variant::OBJECT);
	EXPECT_EQ(make.return_value.hint, PROPERTY_HINT_RESOURCE_TYPE);
	EXPECT_EQ(str(make.return_value.class_name), "RefCounted");
	EXPECT_EQ(str(make.arguments[0].class_name), "Object");

	// Ten parameters, in order, with their metadata.
	MethodInfo ten = VirtTHost::_vlvirtual__ten_get_method_info();
	ASSERT_EQ(ten.arguments.size(), 10);
	const Variant::Type types[10] = { Variant::RID, Variant::TRANSFORM2D, Variant::VECTOR2, Variant::FLOAT, Variant::INT, Variant::BOOL, Variant::BOOL, Variant::INT, Variant::INT, Variant::INT };
	const int metas[10] = { 0, 0, 0, 9, 7, 0, 0, 0, 3, 0 };
	for (int i = 0; i < 10; i++) {
		EXPECT_EQ(ten.arguments[i].type, types[i]) << i;
		EXPECT_EQ(ten.arguments_metadata[i], metas[i]) << i;
	}
	EXPECT_EQ(str(ten.arguments[7].hint_string), "void");
	EXPECT_EQ(str(ten.arguments[9].hint_string), "int32_t");
	EXPECT_EQ(ten.return_value_metadata, VorelTypeInfo::META_FLOAT);

	// The older signature keeps the method's name.
	MethodInfo compat = VirtTHost::_vlvirtual__sum_bind_compat_1_get_method_info();
	EXPECT_EQ(str(compat.name), "_sum");
	EXPECT_EQ(compat.flags, 12u);
	EXPECT_NE(compat.get_compatibility_hash(), sum.get_compatibility_hash());
}

TEST_F(GDVirtualTest, RegistrationNamesTheArgumentsInOrder) {
	List<MethodInfo> methods;
	ClassDB::get_virtual_methods("VirtTHost", &methods, true);
	std::vector<std::string> order;
	for (const MethodInfo &mi : methods) {
		order.push_back(str(mi.name));
	}
	EXPECT_EQ(order, (std::vector<std::string>{ "_get_name", "_has_feature", "_sum", "_clear", "_store", "_style", "_rest", "_make", "_ten", "_list", "_words", "_open" }));
	for (const MethodInfo &mi : methods) {
		if (mi.name == "_sum") {
			EXPECT_EQ(names_of(mi), (std::vector<std::string>{ "a", "b" }));
			EXPECT_EQ(mi.flags, 8u);
		}
	}
	Vector<uint32_t> hashes = ClassDB::get_virtual_method_compatibility_hashes("VirtTHost", "_sum");
	ASSERT_EQ(hashes.size(), 1);
	EXPECT_EQ(hashes[0], VirtTHost::_vlvirtual__sum_bind_compat_1_get_method_info().get_compatibility_hash());
}

TEST_F(GDVirtualTest, NothingOverriddenGivesTheZeroValue) {
	VirtTHost *host = memnew(VirtTHost);
	EXPECT_EQ(host->sum(2, 3), 0);
	bool has = true;
	EXPECT_FALSE(host->_vlvirtual__has_feature_call(VirtTHost::FEATURE_A, has));
	EXPECT_TRUE(has); // Untouched.
	EXPECT_FALSE(host->GDVIRTUAL_CALL(_clear));
	EXPECT_FALSE(host->GDVIRTUAL_IS_OVERRIDDEN(_sum));
	memdelete(host);
}

TEST_F(GDVirtualTest, RequiredMethodIsReportedOncePerProcess) {
	ErrorCapture errors;
	for (int i = 0; i < 3; i++) {
		VirtTHost *host = memnew(VirtTHost);
		EXPECT_EQ(host->get_name(), String());
		EXPECT_EQ(host->get_name(), String());
		memdelete(host);
	}
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Required virtual method VirtTHost::_get_name must be overridden before calling.");
	EXPECT_EQ(errors.last().function, "_vlvirtual__get_name_call");
	EXPECT_EQ(errors.last().type, ERR_HANDLER_ERROR);
}

TEST_F(GDVirtualTest, ScriptOverrideRunsFirstAndConvertsValues) {
	VirtTHost *host = memnew(VirtTHost);
	VirtTInstance *si = memnew(VirtTInstance);
	si->answers["_get_name"] = String("scripted");
	si->answers["_sum"] = 41.9; // A float read back as the integer result.
	si->answers["_has_feature"] = true;
	si->answers["_style"] = 3;
	host->set_script_instance(si);

	ErrorCapture errors;
	EXPECT_EQ(host->get_name(), String("scripted"));
	EXPECT_EQ(host->sum(4, int64_t(1) << 40), 41);
	ASSERT_EQ(si->last_args.size(), 2u);
	EXPECT_EQ(si->last_args[0].get_type(), Variant::INT);
	EXPECT_EQ(int64_t(si->last_args[1]), int64_t(1) << 40);

	bool has = false;
	EXPECT_TRUE(host->GDVIRTUAL_CALL(_has_feature, VirtTHost::FEATURE_B, has));
	EXPECT_TRUE(has);
	EXPECT_EQ(int(si->last_args[0]), 2);

	BitField<VirtTHost::Style> style;
	EXPECT_TRUE(host->GDVIRTUAL_CALL(_style, BitField<VirtTHost::Style>(VirtTHost::STYLE_ITALIC), style));
	EXPECT_TRUE(style.has_flag(VirtTHost::STYLE_BOLD));
	EXPECT_TRUE(style.has_flag(VirtTHost::STYLE_ITALIC));
	EXPECT_TRUE(host->GDVIRTUAL_IS_OVERRIDDEN(_sum));
	EXPECT_FALSE(host->GDVIRTUAL_IS_OVERRIDDEN(_clear));
	EXPECT_TRUE(errors.empty());
	memdelete(host);
}

TEST_F(GDVirtualTest, ContainerAndEnumResultsFromScripts) {
	VirtTHost *host = memnew(VirtTHost);
	VirtTInstance *si = memnew(VirtTInstance);
	Array list;
	Dictionary entry;
	entry["name"] = "a";
	list.push_back(entry);
	si->answers["_list"] = list;
	PackedStringArray words;
	words.push_back("w");
	si->answers["_words"] = words;
	si->answers["_open"] = int(ERR_FILE_NOT_FOUND);
	host->set_script_instance(si);

	TypedArray<Dictionary> got;
	EXPECT_TRUE(host->GDVIRTUAL_CALL(_list, String("f"), got));
	ASSERT_EQ(got.size(), 1);
	EXPECT_EQ(got.get_typed_builtin(), int(Variant::DICTIONARY));
	EXPECT_EQ(str(si->last_args[0]), "f");
	Vector<String> w;
	EXPECT_TRUE(host->GDVIRTUAL_CALL(_words, w));
	ASSERT_EQ(w.size(), 1);
	Error err = OK;
	EXPECT_TRUE(host->GDVIRTUAL_CALL(_open, host, err));
	EXPECT_EQ(err, ERR_FILE_NOT_FOUND);
	EXPECT_EQ(si->last_args[0].get_validated_object(), host);

	MethodInfo open = VirtTHost::_vlvirtual__open_get_method_info();
	EXPECT_EQ(str(open.return_value.class_name), "Error");
	EXPECT_EQ(open.return_value.usage, 65542u);
	MethodInfo lst = VirtTHost::_vlvirtual__list_get_method_info();
	EXPECT_EQ(lst.return_value.hint, PROPERTY_HINT_ARRAY_TYPE);
	EXPECT_EQ(str(lst.return_value.hint_string), "Dictionary");
	memdelete(host);
}

TEST_F(GDVirtualTest, PointersReachScriptsAsAddresses) {
	VirtTHost *host = memnew(VirtTHost);
	VirtTInstance *si = memnew(VirtTInstance);
	VirtTRest a;
	VirtTRest b;
	si->answers["_rest"] = int64_t(reinterpret_cast<uintptr_t>(&b));
	host->set_script_instance(si);

	VLExtensionPtr<VirtTRest> out(nullptr);
	EXPECT_TRUE(host->GDVIRTUAL_CALL(_rest, VLExtensionPtr<VirtTRest>(&a), out));
	ASSERT_EQ(si->last_args.size(), 1u);
	EXPECT_EQ(si->last_args[0].get_type(), Variant::INT);
	EXPECT_EQ(uint64_t(si->last_args[0]), uint64_t(reinterpret_cast<uintptr_t>(&a)));
	EXPECT_EQ(out.data, &b);
	memdelete(host);
}

TEST_F(GDVirtualTest, FailingScriptCallFallsThroughSilently) {
	VirtTHost *host = memnew(VirtTHost);
	VirtTInstance *si = memnew(VirtTInstance);
	si->answers["_sum"] = 5;
	si->arg_counts["_sum"] = 3; // The script's method takes the wrong count.
	host->set_script_instance(si);
	ErrorCapture errors;
	EXPECT_EQ(host->sum(1, 2), 0);
	EXPECT_EQ(si->calls, (std::vector<std::string>{ "_sum" }));
	EXPECT_TRUE(errors.empty());
	memdelete(host);
}

struct ExtensionFixture {
	ObjectVLExtension ext;

	ExtensionFixture() {
		ext.class_name = "VirtTExtHost";
		ext.parent_class_name = "VirtTHost";
		ext.is_abstract = true;
		ext.get_virtual = ext_get_virtual;
		ext.create_vltype();
		ClassDB::register_extension_class(&ext);
	}
	~ExtensionFixture() {
		ClassDB::unregister_extension_class("VirtTExtHost");
	}
	VirtTHost *make() {
		VirtTHost *host = memnew(VirtTHost);
		ClassDB::set_object_extension_instance(host, "VirtTExtHost", nullptr);
		return host;
	}
};

TEST_F(GDVirtualTest, ExtensionImplementationsAreLookedUpOncePerInstance) {
	ExtensionFixture fx;
	VirtTHost *one = fx.make();
	VirtTHost *two = fx.make();

	EXPECT_EQ(one->sum(3, 4), 304);
	EXPECT_EQ(ext_seen_a.load(), 3);
	EXPECT_EQ(ext_seen_hash.load(), VirtTHost::_vlvirtual__sum_get_method_info().get_compatibility_hash());
	EXPECT_EQ(two->sum(5, 6), 506);
	EXPECT_EQ(ext_lookups.load(), 2);
	EXPECT_EQ(one->sum(7, 8), 708);
	EXPECT_EQ(two->sum(1, 1), 101);
	EXPECT_EQ(ext_lookups.load(), 2);
	EXPECT_EQ(ext_calls.load(), 4);

	// No parameters: a null argument array.
	EXPECT_TRUE(one->GDVIRTUAL_CALL(_clear));
	EXPECT_TRUE(ext_arg_array_null);

	// Enumerations travel as 64-bit integers, bools come back as one byte.
	bool has = false;
	EXPECT_TRUE(one->GDVIRTUAL_CALL(_has_feature, VirtTHost::FEATURE_B, has));
	EXPECT_TRUE(has);

	// A missing optional method: one look-up, then false at once.
	int lookups = ext_lookups;
	EXPECT_FALSE(one->GDVIRTUAL_IS_OVERRIDDEN(_store));
	EXPECT_FALSE(one->GDVIRTUAL_CALL(_store, VLExtensionConstPtr<const uint8_t>(nullptr), 0));
	EXPECT_EQ(ext_lookups.load(), lookups + 1);
	EXPECT_EQ(one->_vlvirtual__store, reinterpret_cast<void *>(intptr_t(-1)));
	EXPECT_TRUE(one->GDVIRTUAL_IS_OVERRIDDEN(_sum));

	memdelete(one);
	memdelete(two);
}

TEST_F(GDVirtualTest, ConcurrentDispatchLooksUpAtMostOncePerThread) {
	ExtensionFixture fx;
	VirtTHost *host = fx.make();
	std::atomic<int> wrong{ 0 };
	auto worker = [&]() {
		for (int i = 0; i < 200; i++) {
			if (host->sum(i, 1) != i * 100 + 1) {
				wrong++;
			}
		}
	};
	std::thread a(worker);
	std::thread b(worker);
	a.join();
	b.join();
	EXPECT_EQ(wrong.load(), 0);
	EXPECT_LE(ext_lookups.load(), 2);
	EXPECT_GE(ext_lookups.load(), 1);
	EXPECT_EQ(ext_calls.load(), 400);
	memdelete(host);
}

TEST_F(GDVirtualTest, ReloadClearsTheRememberedSlots) {
	ExtensionFixture fx;
	fx.ext.reloadable = true;
	VirtTHost *host = fx.make();
	EXPECT_EQ(host->sum(1, 2), 102);
	EXPECT_FALSE(host->GDVIRTUAL_CALL(_store, VLExtensionConstPtr<const uint8_t>(nullptr), 0));
	EXPECT_NE(host->_vlvirtual__sum, nullptr);
	EXPECT_NE(host->_vlvirtual__store, nullptr);
	host->clear_internal_extension();
	EXPECT_EQ(host->_vlvirtual__sum, nullptr);
	EXPECT_EQ(host->_vlvirtual__store, nullptr);
	// Without its extension the object answers nothing.
	EXPECT_EQ(host->sum(1, 2), 0);
	memdelete(host);
}

TEST_F(GDVirtualTest, ScriptWinsOverTheExtension) {
	ExtensionFixture fx;
	VirtTHost *host = fx.make();
	VirtTInstance *si = memnew(VirtTInstance);
	si->answers["_sum"] = 9;
	host->set_script_instance(si);
	EXPECT_EQ(host->sum(1, 2), 9);
	EXPECT_EQ(ext_calls.load(), 0);
	// The script lacks _clear: the extension answers.
	EXPECT_TRUE(host->GDVIRTUAL_CALL(_clear));
	EXPECT_EQ(ext_calls.load(), 1);
	memdelete(host);
}

TEST_F(GDVirtualTest, CompatibilityFormSkipsTheScriptAndLooksUpTheOldSignature) {
	ExtensionFixture fx;
	VirtTHost *host = fx.make();
	VirtTInstance *si = memnew(VirtTInstance);
	si->answers["_sum"] = 9;
	host->set_script_instance(si);
	int64_t ret = 0;
	EXPECT_TRUE(host->_vlvirtual__sum_bind_compat_1_call(7, ret));
	EXPECT_EQ(ret, -7);
	EXPECT_EQ(ext_seen_hash.load(), old_sum_hash());
	EXPECT_TRUE(si->calls.empty());
	// The current form still reaches the script first.
	EXPECT_EQ(host->sum(1, 2), 9);
	memdelete(host);
}

} // namespace
