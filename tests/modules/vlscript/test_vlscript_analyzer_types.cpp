#include "tests/modules/vlscript/vlscript_analyzer_test_utils.h"

#include "core/object/class_db.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

#include <gtest/gtest.h>

namespace {

using DataType = VLScriptParser::DataType;

DataType builtin(Variant::Type p_type) {
	return type_from_metatype(make_builtin_meta_type(p_type));
}

DataType native(const char *p_class) {
	return type_from_metatype(make_native_meta_type(p_class));
}

DataType enum_value(const char *p_name) {
	return make_enum_type(p_name, "res://test.vl", false);
}

DataType typed_container(Variant::Type p_container, const DataType &p_key, const DataType *p_value = nullptr) {
	DataType type = builtin(p_container);
	type.set_container_element_type(0, p_key);
	if (p_value != nullptr) {
		type.set_container_element_type(1, *p_value);
	}
	return type;
}

struct CompatibilityCase {
	const char *name;
	DataType target;
	DataType source;
	bool strict;
	bool with_conversion;
};

TEST(VLScriptAnalyzerTypes, CompatibilityTable) {
	const DataType int_t = builtin(Variant::INT);
	const DataType float_t = builtin(Variant::FLOAT);
	const DataType string_t = builtin(Variant::STRING);
	const DataType nil_t = builtin(Variant::NIL);
	const DataType variant_t = DataType::get_variant_type();
	const DataType int_array = typed_container(Variant::ARRAY, int_t);
	const DataType float_array = typed_container(Variant::ARRAY, float_t);
	const DataType keys_only = typed_container(Variant::DICTIONARY, int_t);
	const DataType keys_values = typed_container(Variant::DICTIONARY, int_t, &string_t);
	const DataType other_keys = typed_container(Variant::DICTIONARY, string_t, &string_t);
	const DataType enum_meta = make_enum_type("State", "res://test.vl", true);

	const CompatibilityCase cases[] = {
		{ "int into float", float_t, int_t, false, true },
		{ "float into int", int_t, float_t, false, true },
		{ "bool into float", float_t, builtin(Variant::BOOL), false, true },
		{ "string into int", int_t, string_t, false, false },
		{ "null into int", int_t, nil_t, false, false },
		{ "null into native", native("Resource"), nil_t, true, true },
		{ "anything into variant", variant_t, string_t, true, true },
		{ "variant into int", int_t, variant_t, true, true },
		{ "enum value into int", int_t, enum_value("State"), true, true },
		{ "enum type into int", int_t, enum_meta, false, false },
		{ "int into enum", enum_value("State"), int_t, true, true },
		{ "float into enum", enum_value("State"), float_t, false, false },
		{ "same enum", enum_value("State"), enum_value("State"), true, true },
		{ "enum meta into its value type", enum_value("State"), enum_meta, true, true },
		{ "other enum", enum_value("State"), enum_value("Mode"), false, false },
		{ "int array into float array", float_array, int_array, false, false },
		{ "untyped array into int array", int_array, builtin(Variant::ARRAY), true, true },
		{ "int array into untyped array", builtin(Variant::ARRAY), int_array, true, true },
		{ "keys only into keys and values", keys_values, keys_only, true, true },
		{ "other keys", keys_values, other_keys, false, false },
		{ "native into its base", native("Resource"), native("Image"), true, true },
		{ "native into unrelated", native("Image"), native("RefCounted"), false, false },
		{ "native into itself", native("Object"), native("Object"), true, true },
		{ "builtin into native", native("Object"), int_t, false, false },
		{ "native into builtin", int_t, native("Object"), false, false },
	};
	for (const CompatibilityCase &c : cases) {
		EXPECT_EQ(VLScriptAnalyzer::check_type_compatibility(c.target, c.source, false), c.strict) << c.name;
		EXPECT_EQ(VLScriptAnalyzer::check_type_compatibility(c.target, c.source, true), c.with_conversion) << c.name;
	}
}

TEST(VLScriptAnalyzerTypes, UnsetTypesAreAcceptedWithAReport) {
	const DataType unset;
	EXPECT_TRUE(VLScriptAnalyzer::check_type_compatibility(unset, builtin(Variant::INT)));
	EXPECT_TRUE(VLScriptAnalyzer::check_type_compatibility(builtin(Variant::INT), unset));
}

TEST(VLScriptAnalyzerTypes, ClassesOfTheScriptIntoNativeClasses) {
	VLAnalysis analysis(R"(extends Resource
class A extends Image:
	class B extends A:
		pass
class C extends A.B:
	pass
class D:
	pass
)");
	ASSERT_EQ(analysis.error, OK) << analysis.errors();
	const DataType a = type_from_metatype(analysis.find("A")->get_datatype());
	const DataType c = type_from_metatype(analysis.find("C")->get_datatype());
	const DataType d = type_from_metatype(analysis.find("D")->get_datatype());
	// C extends A.B, which extends A, which extends Image.
	EXPECT_TRUE(VLScriptAnalyzer::check_type_compatibility(native("Image"), c));
	EXPECT_TRUE(VLScriptAnalyzer::check_type_compatibility(native("Resource"), c));
	EXPECT_FALSE(VLScriptAnalyzer::check_type_compatibility(native("Image"), d));
	EXPECT_TRUE(VLScriptAnalyzer::check_type_compatibility(a, c));
	EXPECT_FALSE(VLScriptAnalyzer::check_type_compatibility(c, a));
	EXPECT_FALSE(VLScriptAnalyzer::check_type_compatibility(a, d));
	EXPECT_FALSE(VLScriptAnalyzer::check_type_compatibility(a, native("Image")));
	EXPECT_TRUE(VLScriptAnalyzer::check_type_compatibility(a, builtin(Variant::NIL)));
}

TEST(VLScriptAnalyzerTypes, IntoEnumWarnsThroughTheWrapper) {
	VLAnalysis analysis("var x = 1\n");
	const VLScriptParser::Node *source = analysis.parser.get_tree();
	EXPECT_TRUE(analysis.analyzer.is_type_compatible(enum_value("State"), builtin(Variant::INT), false, source));
	analysis.parser.apply_pending_warnings();
	ASSERT_EQ(analysis.parser.get_warnings().size(), 1);
	EXPECT_EQ(analysis.parser.get_warnings().front()->get().code, VLScriptWarning::INT_AS_ENUM_WITHOUT_CAST);
}

TEST(VLScriptAnalyzerTypes, TypeFromVariant) {
	VLAnalysis analysis("var x = 1\n");
	VLScriptAnalyzer &analyzer = analysis.analyzer;

	const DataType vector = analyzer.type_from_variant(Vector2(1, 2), nullptr);
	EXPECT_EQ(vector.kind, DataType::BUILTIN);
	EXPECT_EQ(vector.builtin_type, Variant::VECTOR2);
	EXPECT_TRUE(vector.is_hard_type());
	EXPECT_TRUE(vector.is_constant);

	Array typed;
	typed.set_typed(Variant::INT, StringName(), Variant());
	const DataType int_array = analyzer.type_from_variant(typed, nullptr);
	ASSERT_TRUE(int_array.has_container_element_type(0));
	EXPECT_EQ(int_array.get_container_element_type(0).builtin_type, Variant::INT);
	EXPECT_FALSE(int_array.get_container_element_type(0).is_constant);
	EXPECT_EQ(vl_std(int_array.to_string()), "Array[int]");
	EXPECT_FALSE(analyzer.type_from_variant(Array(), nullptr).has_container_element_types());

	Dictionary dictionary;
	dictionary.set_typed(Variant::STRING, StringName(), Variant(), Variant::OBJECT, StringName("Resource"), Variant());
	const DataType typed_dictionary = analyzer.type_from_variant(dictionary, nullptr);
	EXPECT_EQ(vl_std(typed_dictionary.to_string()), "Dictionary[String, Resource]");

	Ref<RefCounted> object;
	object.instantiate();
	const DataType object_type = analyzer.type_from_variant(object, nullptr);
	EXPECT_EQ(object_type.kind, DataType::NATIVE);
	EXPECT_EQ(vl_std(object_type.native_type), "RefCounted");
	EXPECT_FALSE(object_type.is_meta_type);

	EXPECT_FALSE(analyzer.type_from_variant(Variant((Object *)nullptr), nullptr).is_set());
	EXPECT_TRUE(analysis.parser.get_errors().is_empty());
}

TEST(VLScriptAnalyzerTypes, TypeFromProperty) {
	VLAnalysis analysis("var x = 1\n");
	const VLScriptAnalyzer &analyzer = analysis.analyzer;

	const DataType node = analyzer.type_from_property(PropertyInfo(Variant::OBJECT, "n", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_DEFAULT, "Resource"));
	EXPECT_EQ(node.kind, DataType::NATIVE);
	EXPECT_EQ(vl_std(node.native_type), "Resource");
	EXPECT_EQ(vl_std(analyzer.type_from_property(PropertyInfo(Variant::OBJECT, "o")).native_type), "Object");

	EXPECT_EQ(analyzer.type_from_property(PropertyInfo(Variant::NIL, "arg"), true).kind, DataType::VARIANT);
	const DataType void_return = analyzer.type_from_property(PropertyInfo(Variant::NIL, ""));
	EXPECT_EQ(void_return.kind, DataType::BUILTIN);
	EXPECT_EQ(void_return.builtin_type, Variant::NIL);
	EXPECT_EQ(analyzer.type_from_property(PropertyInfo(Variant::NIL, "", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NIL_IS_VARIANT)).kind, DataType::VARIANT);

	const DataType dictionary = analyzer.type_from_property(PropertyInfo(Variant::DICTIONARY, "d", PROPERTY_HINT_DICTIONARY_TYPE, "int;String"));
	EXPECT_EQ(vl_std(dictionary.to_string()), "Dictionary[int, String]");
	const DataType array = analyzer.type_from_property(PropertyInfo(Variant::ARRAY, "a", PROPERTY_HINT_ARRAY_TYPE, "Image"));
	EXPECT_EQ(vl_std(array.to_string()), "Array[Image]");
	EXPECT_FALSE(analyzer.type_from_property(PropertyInfo(Variant::ARRAY, "a", PROPERTY_HINT_ARRAY_TYPE, "NoSuchType")).has_container_element_types());

	const DataType enum_prop = analyzer.type_from_property(PropertyInfo(Variant::INT, "e", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_CLASS_IS_ENUM, "Image.Format"));
	EXPECT_EQ(enum_prop.kind, DataType::ENUM);
	EXPECT_EQ(vl_std(enum_prop.native_type), "Image.Format");
	EXPECT_FALSE(enum_prop.is_meta_type);
	EXPECT_FALSE(enum_prop.is_constant);
	EXPECT_EQ(analyzer.type_from_property(PropertyInfo(Variant::INT, "e", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_CLASS_IS_ENUM, "Format")).kind, DataType::BUILTIN);
	EXPECT_EQ(analyzer.type_from_property(PropertyInfo(Variant::INT, "e", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_CLASS_IS_ENUM, "A.B.C")).kind, DataType::BUILTIN);

	const DataType global_enum = analyzer.type_from_property(PropertyInfo(Variant::INT, "e", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_CLASS_IS_ENUM, "Error"));
	EXPECT_EQ(global_enum.kind, DataType::ENUM);
	EXPECT_TRUE(VLScriptAnalyzer::enum_has_value(global_enum, ERR_PARSE_ERROR));
	EXPECT_FALSE(VLScriptAnalyzer::enum_has_value(global_enum, -12345));
}

TEST(VLScriptAnalyzerTypes, MakersAndUtilityInfo) {
	const DataType meta = make_builtin_meta_type(Variant::VECTOR2);
	EXPECT_TRUE(meta.is_meta_type);
	const DataType value = type_from_metatype(meta);
	EXPECT_FALSE(value.is_meta_type);
	EXPECT_FALSE(value.is_constant);
	const DataType enum_meta = make_enum_type("State", "A", true);
	EXPECT_EQ(enum_meta.builtin_type, Variant::DICTIONARY);
	EXPECT_EQ(vl_std(enum_meta.native_type), "A.State");
	const DataType enum_value_type = type_from_metatype(enum_meta);
	EXPECT_EQ(enum_value_type.builtin_type, Variant::INT);
	EXPECT_TRUE(enum_value_type.is_constant);

	const MethodInfo absf = info_from_utility_func("absf");
	EXPECT_EQ(vl_std(absf.name), "absf");
	ASSERT_EQ(absf.arguments.size(), 1);
	EXPECT_EQ(absf.return_value.type, Variant::FLOAT);
	EXPECT_TRUE(info_from_utility_func("max").flags & METHOD_FLAG_VARARG);
	const MethodInfo abs = info_from_utility_func("abs");
	EXPECT_TRUE(abs.return_value.usage & PROPERTY_USAGE_NIL_IS_VARIANT);
}

} // namespace
