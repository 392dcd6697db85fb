#include "core/doc_data.h"

#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/variant/typed_array.h"
#include "core/variant/variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

std::string u8(const String &p_str) {
	return std::string(p_str.utf8().get_data());
}

} // namespace

TEST(DocData, RecordsAreValues) {
	DocData::ClassDoc empty;
	EXPECT_TRUE(empty.methods.is_empty());
	EXPECT_TRUE(empty.enums.is_empty());
	EXPECT_FALSE(empty.is_deprecated || empty.is_experimental || empty.is_script_doc);
	EXPECT_TRUE(empty.name.is_empty());

	DocData::ClassDoc source;
	DocData::MethodDoc m;
	m.description = "original";
	source.methods.push_back(m);
	DocData::ClassDoc copy = source;
	copy.methods.write[0].description = "changed";
	EXPECT_EQ(u8(source.methods[0].description), "original");

	DocData::ClassDoc moved = std::move(copy);
	copy = source;
	EXPECT_EQ(u8(copy.methods[0].description), "original");
	EXPECT_TRUE(m.vararg_argument.name.is_empty());
}

TEST(DocData, DefaultValueStrings) {
	struct Case {
		Variant value;
		const char *text;
	} cases[] = {
		{ 0.5, "0.5" },
		{ 2.0, "2.0" },
		{ 2, "2" },
		{ 0.1, "0.1" },
		{ INFINITY, "inf" },
		{ -INFINITY, "-inf" },
		{ "a\nb", "\"a b\"" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8(DocData::get_default_value_string(c.value)), c.text);
	}
	TypedArray<int> typed;
	typed.push_back(1);
	Array plain;
	plain.push_back(1);
	EXPECT_EQ(DocData::get_default_value_string(typed), DocData::get_default_value_string(plain));
}

TEST(DocData, MethodFromReflection) {
	MethodInfo mi;
	mi.name = "do_it";
	mi.flags = METHOD_FLAG_VIRTUAL | METHOD_FLAG_CONST;
	mi.arguments.push_back(PropertyInfo(Variant::INT, "first"));
	mi.arguments.push_back(PropertyInfo(Variant::FLOAT, "second"));
	mi.default_arguments.push_back(1.0);
	mi.return_value = PropertyInfo(Variant::INT, "", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_CLASS_IS_ENUM, "_Thing.Kind");

	DocData::MethodDoc doc;
	DocData::method_doc_from_methodinfo(doc, mi, "text");
	EXPECT_EQ(u8(doc.name), "do_it");
	EXPECT_EQ(u8(doc.description), "text");
	EXPECT_EQ(u8(doc.qualifiers), "virtual const");
	EXPECT_EQ(u8(doc.return_type), "int");
	EXPECT_EQ(u8(doc.return_enum), "Thing.Kind");
	EXPECT_FALSE(doc.return_is_bitfield);
	ASSERT_EQ(doc.arguments.size(), 2);
	EXPECT_EQ(u8(doc.arguments[0].default_value), "");
	EXPECT_EQ(u8(doc.arguments[1].default_value), "1.0");
	EXPECT_EQ(u8(doc.arguments[1].type), "float");

	MethodInfo all;
	all.flags = METHOD_FLAG_STATIC | METHOD_FLAG_VARARG | METHOD_FLAG_CONST | METHOD_FLAG_VIRTUAL_REQUIRED | METHOD_FLAG_VIRTUAL;
	DocData::MethodDoc all_doc;
	DocData::method_doc_from_methodinfo(all_doc, all, "");
	EXPECT_EQ(u8(all_doc.qualifiers), "virtual required const vararg static");
	EXPECT_EQ(u8(all_doc.return_type), "void");
}

TEST(DocData, TypeDescriptions) {
	struct Case {
		PropertyInfo info;
		bool is_return;
		const char *type;
	} cases[] = {
		{ PropertyInfo(Variant::INT, "p", PROPERTY_HINT_INT_IS_POINTER, ""), false, "void*" },
		{ PropertyInfo(Variant::INT, "p", PROPERTY_HINT_INT_IS_POINTER, "Foo"), false, "Foo*" },
		{ PropertyInfo(Variant::ARRAY, "a", PROPERTY_HINT_ARRAY_TYPE, "int"), false, "int[]" },
		{ PropertyInfo(Variant::DICTIONARY, "d", PROPERTY_HINT_DICTIONARY_TYPE, "String;int"), true, "Dictionary[String, int]" },
		{ PropertyInfo(Variant::OBJECT, "r", PROPERTY_HINT_RESOURCE_TYPE, "Texture2D"), false, "Texture2D" },
		{ PropertyInfo(Variant::NIL, "v"), false, "Variant" },
		{ PropertyInfo(Variant::NIL, "", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NIL_IS_VARIANT), true, "Variant" },
		{ PropertyInfo(Variant::NIL, ""), true, "void" },
		{ PropertyInfo(Variant::VECTOR2, "v"), false, "Vector2" },
		{ PropertyInfo(Variant::INT, "b", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_CLASS_IS_BITFIELD, "Flags"), false, "int" },
	};
	for (const Case &c : cases) {
		if (c.is_return) {
			DocData::MethodDoc m;
			DocData::return_doc_from_retinfo(m, c.info);
			EXPECT_EQ(u8(m.return_type), c.type);
		} else {
			DocData::ArgumentDoc a;
			DocData::argument_doc_from_arginfo(a, c.info);
			EXPECT_EQ(u8(a.type), c.type);
			EXPECT_EQ(a.name, c.info.name);
		}
	}
	DocData::ArgumentDoc bits;
	DocData::argument_doc_from_arginfo(bits, cases[9].info);
	EXPECT_TRUE(bits.is_bitfield);
	EXPECT_EQ(u8(bits.enumeration), "Flags");
}
