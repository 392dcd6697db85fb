#include "core/variant/dictionary.h"

#include "core/variant/container_type_validate.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/variant/variant_test_helpers.h"

#include <gtest/gtest.h>

namespace {

class DictionaryTest : public ::testing::Test {
protected:
	void SetUp() override { ensure_variant_test_env(); }
};

Dictionary typed_values(Variant::Type p_type) {
	Dictionary d;
	d.set_typed(Variant::NIL, StringName(), Variant(), p_type, StringName(), Variant());
	return d;
}

Dictionary typed_keys(Variant::Type p_type) {
	Dictionary d;
	d.set_typed(p_type, StringName(), Variant(), Variant::NIL, StringName(), Variant());
	return d;
}

TEST_F(DictionaryTest, StringAndNameKeysAreOneKey) {
	Dictionary d;
	d[String("a")] = 1;
	EXPECT_TRUE(d.has(StringName("a")));
	d[StringName("a")] = 2;
	EXPECT_EQ(d.size(), 1);
	EXPECT_EQ(d[String("a")], Variant(2));
}

TEST_F(DictionaryTest, InsertionOrderAndReplacement) {
	Dictionary d;
	d[3] = "c";
	d[1] = "a";
	d[2] = "b";
	d[1] = "A";
	Array keys = d.keys();
	EXPECT_EQ(keys, Array({ 3, 1, 2 }));
	EXPECT_EQ(d.get_value_at_index(1), Variant("A"));
	EXPECT_EQ(d.get_key_at_index(-1), Variant());
	EXPECT_EQ(d.get_key_at_index(3), Variant());
	d.erase(3);
	EXPECT_EQ(d.keys(), Array({ 1, 2 }));
}

TEST_F(DictionaryTest, InitializerListKeepsFirstPlaceAndLastValue) {
	Dictionary d({ { 1, "x" }, { 2, "y" }, { 1, "z" } });
	EXPECT_EQ(d.size(), 2);
	EXPECT_EQ(d.get_key_at_index(0), Variant(1));
	EXPECT_EQ(d[1], Variant("z"));
}

TEST_F(DictionaryTest, WritableOperatorAddsTypedDefault) {
	Dictionary d = typed_values(Variant::INT);
	Variant &v = d[String("missing")];
	EXPECT_EQ(v, Variant(0));
	EXPECT_TRUE(d.has("missing"));

	const Dictionary &cd = d;
	ErrorCapture capture;
	EXPECT_EQ(cd[String("other")], Variant());
	EXPECT_FALSE(d.has("other"));
	EXPECT_EQ(capture.last().message, "Bug: Dictionary::operator[] used when there was no value for the given key \"other\". Please report.");
}

TEST_F(DictionaryTest, NextWalksKeys) {
	Dictionary empty;
	EXPECT_EQ(empty.next(nullptr), nullptr);
	Dictionary d;
	d[1] = 1;
	d[2] = 2;
	const Variant *k = d.next(nullptr);
	ASSERT_NE(k, nullptr);
	EXPECT_EQ(*k, Variant(1));
	k = d.next(k);
	ASSERT_NE(k, nullptr);
	EXPECT_EQ(*k, Variant(2));
	EXPECT_EQ(d.next(k), nullptr);
}

TEST_F(DictionaryTest, EraseChecksKeyTypeBeforeReadOnly) {
	Dictionary d = typed_keys(Variant::INT);
	d.make_read_only();
	ErrorCapture capture;
	EXPECT_FALSE(d.erase(String("x")));
	ASSERT_GE(capture.count(), 1u);
	EXPECT_EQ(capture.errors[0].message, "Attempted to erase a variable of type 'String' into a TypedDictionary.Key of type 'int'.");
}

TEST_F(DictionaryTest, MergeKeepsEntriesBeforeFailure) {
	Dictionary target = typed_values(Variant::INT);
	Dictionary source;
	source["a"] = 1;
	source["b"] = 2;
	source["c"] = "three";
	source["d"] = 4;
	ErrorCapture capture;
	target.merge(source);
	EXPECT_EQ(target.size(), 2);
	EXPECT_EQ(capture.last().error, "Condition \"!_p->typed_value.validate(value, \"merge\")\" is true.");
}

TEST_F(DictionaryTest, MergedLeavesInputs) {
	Dictionary a = typed_values(Variant::INT);
	a["x"] = 1;
	Dictionary b;
	b["y"] = 2;
	Dictionary m = a.merged(b);
	EXPECT_EQ(a.size(), 1);
	EXPECT_EQ(b.size(), 1);
	EXPECT_EQ(m.size(), 2);
	EXPECT_EQ(m.get_typed_value_builtin(), (uint32_t)Variant::INT);
}

TEST_F(DictionaryTest, EqualityIgnoresOrderHashDoesNot) {
	Dictionary a;
	a[1] = 1;
	a[2] = 2;
	Dictionary b;
	b[2] = 2;
	b[1] = 1;
	EXPECT_TRUE(a == b);
	EXPECT_NE(a.hash(), b.hash());
	Dictionary c = a.duplicate();
	EXPECT_EQ(a.hash(), c.hash());
}

TEST_F(DictionaryTest, SortByKey) {
	Dictionary d;
	d[3] = "c";
	d[1] = "a";
	d[2] = "b";
	d.sort();
	EXPECT_EQ(d.keys(), Array({ 1, 2, 3 }));
	EXPECT_EQ(d.values(), Array({ "a", "b", "c" }));
}

TEST_F(DictionaryTest, SetTypedRefusals) {
	ErrorCapture capture;
	Dictionary full;
	full[1] = 1;
	full.set_typed(Variant::INT, StringName(), Variant(), Variant::NIL, StringName(), Variant());
	EXPECT_FALSE(full.is_typed());
	EXPECT_EQ(capture.last().message, "Type can only be set when dictionary is empty.");

	Dictionary shared;
	Dictionary other = shared;
	shared.set_typed(Variant::INT, StringName(), Variant(), Variant::NIL, StringName(), Variant());
	EXPECT_EQ(capture.last().message, "Type can only be set when dictionary has no more than one user.");

	Dictionary once = typed_keys(Variant::INT);
	once.set_typed(Variant::FLOAT, StringName(), Variant(), Variant::NIL, StringName(), Variant());
	EXPECT_EQ(capture.last().message, "Type can only be set once.");
}

TEST_F(DictionaryTest, AssignConvertsKeys) {
	Dictionary target = typed_keys(Variant::INT);
	Dictionary source;
	source[1] = "one";
	source[2.0] = "two";
	target.assign(source);
	EXPECT_EQ(target.size(), 2);
	EXPECT_EQ(target.get_key_at_index(1).get_type(), Variant::INT);

	Dictionary bad;
	bad["s"] = 1;
	ErrorCapture capture;
	target.assign(bad);
	EXPECT_EQ(target.size(), 2);
	EXPECT_EQ(capture.last().message, "Unable to convert key from \"String\" to \"int\".");
}

TEST_F(DictionaryTest, GetOrAddOnReadOnly) {
	Dictionary d;
	d.make_read_only();
	EXPECT_EQ(d.get_or_add("k", 5), Variant(5));
	EXPECT_TRUE(d.is_empty());
	Dictionary w;
	EXPECT_EQ(w.get_or_add("k", 5), Variant(5));
	EXPECT_EQ(w["k"], Variant(5));
}

TEST_F(DictionaryTest, GetOrAddChecksValueType) {
	Dictionary d = typed_values(Variant::INT);
	ErrorCapture capture;
	EXPECT_EQ(d.get_or_add("k", String("v")), Variant("v"));
	EXPECT_FALSE(d.has("k"));
	EXPECT_EQ(capture.last().error, "Condition \"!_p->typed_value.validate(value, \"add\")\" is true. Returning: value");
	EXPECT_EQ(d.get_or_add("n", 2.0), Variant(2));
	EXPECT_EQ(d["n"].get_type(), Variant::INT);
}

TEST_F(DictionaryTest, TextOfSelfContainingDictionary) {
	Dictionary a;
	a["s"] = a;
	ErrorCapture capture;
	String text = Variant(a).stringify();
	EXPECT_TRUE(text.contains("{ ... }"));
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message, "Maximum dictionary recursion reached!");
	a.clear();
}

TEST_F(DictionaryTest, SelfContainingDictionaryStopsAtDepthLimit) {
	Dictionary a;
	a["self"] = a;
	Dictionary b;
	b["self"] = b;
	ErrorCapture capture;
	EXPECT_TRUE(a == b);
	EXPECT_TRUE(capture.has_error("Method/function failed.") || !capture.empty());
	a.hash();
	Dictionary dup = a.duplicate(true);
	EXPECT_EQ(dup.size(), 1);
	a.clear();
	b.clear();
}

TEST_F(DictionaryTest, ReadOnlyRefusesWrites) {
	Dictionary d;
	d[1] = 1;
	d.make_read_only();
	ErrorCapture capture;
	EXPECT_FALSE(d.set(2, 2));
	EXPECT_EQ(capture.last().message, "Dictionary is in read-only state.");
	d[1] = 5;
	EXPECT_EQ(d[1], Variant(1));
	d.clear();
	EXPECT_EQ(d.size(), 1);
}

} // namespace
