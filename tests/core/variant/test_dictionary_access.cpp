// Keyed access of dictionaries: keys and values that pass their type as they
// are, keys and values that a typed dictionary converts, and references into
// the dictionary itself used as arguments.

#include "core/variant/dictionary.h"

#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/variant/variant_test_helpers.h"

#include <gtest/gtest.h>

namespace {

class DictionaryAccessTest : public ::testing::Test {
protected:
	void SetUp() override { ensure_variant_test_env(); }
};

Dictionary typed(Variant::Type p_key, Variant::Type p_value) {
	Dictionary d;
	d.set_typed(p_key, StringName(), Variant(), p_value, StringName(), Variant());
	return d;
}

// A float-keyed dictionary reached with int keys: every accessor converts the
// key before the lookup, so 1 and 1.0 name the same entry.
TEST_F(DictionaryAccessTest, ConvertedKeysReachTheSameEntry) {
	Dictionary d = typed(Variant::FLOAT, Variant::NIL);
	ASSERT_TRUE(d.set(1, "one"));
	d[2] = "two";
	ASSERT_EQ(d.size(), 2);
	EXPECT_EQ(d.get_key_at_index(0).get_type(), Variant::FLOAT);
	EXPECT_EQ(d.get_key_at_index(1).get_type(), Variant::FLOAT);

	const Dictionary &cd = d;
	EXPECT_TRUE(d.has(1));
	EXPECT_TRUE(d.has(1.0));
	ASSERT_NE(cd.getptr(1), nullptr);
	EXPECT_EQ(*cd.getptr(1), Variant("one"));
	ASSERT_NE(d.getptr(2), nullptr);
	EXPECT_EQ(*d.getptr(2), Variant("two"));
	EXPECT_EQ(d.get(1, "none"), Variant("one"));
	EXPECT_EQ(d.get(3, "none"), Variant("none"));
	EXPECT_EQ(d.get_valid(2), Variant("two"));
	EXPECT_EQ(cd[1], Variant("one"));
	EXPECT_TRUE(d.has_all(Array({ 1, 2.0 })));
	EXPECT_FALSE(d.has_all(Array({ 1, 3 })));

	Variant first = 1;
	const Variant *after = d.next(&first);
	ASSERT_NE(after, nullptr);
	EXPECT_EQ(*after, Variant(2.0));

	EXPECT_TRUE(d.erase(1));
	EXPECT_FALSE(d.has(1.0));
	EXPECT_EQ(d.size(), 1);
}

// Keys of the exact type and keys of a wrong type on an int-keyed dictionary.
TEST_F(DictionaryAccessTest, TypedKeyRefusalsKeepTheirReports) {
	struct Case {
		const char *name;
		bool (*call)(Dictionary &);
		const char *error;
	};
	const Case cases[] = {
		{ "has", [](Dictionary &d) { return d.has("x"); }, "Condition \"!_p->typed_key.validate(key, \"use 'has'\")\" is true. Returning: false" },
		{ "set", [](Dictionary &d) { return d.set("x", 1); }, "Condition \"!_p->typed_key.validate(key, \"set\")\" is true. Returning: false" },
		{ "erase", [](Dictionary &d) { return d.erase("x"); }, "Condition \"!_p->typed_key.validate(key, \"erase\")\" is true. Returning: false" },
		{ "get_valid", [](Dictionary &d) { return d.get_valid("x").get_type() != Variant::NIL; }, "Condition \"!_p->typed_key.validate(key, \"get_valid\")\" is true. Returning: Variant()" },
		{ "get", [](Dictionary &d) { return d.get("x", Variant()).get_type() != Variant::NIL; }, "Condition \"!_p->typed_key.validate(key, \"get\")\" is true. Returning: p_default" },
		{ "getptr", [](Dictionary &d) { return d.getptr("x") != nullptr; }, "" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Dictionary d = typed(Variant::INT, Variant::NIL);
		d[7] = "seven";
		ErrorCapture capture;
		EXPECT_FALSE(c.call(d));
		ASSERT_GE(capture.count(), 1u);
		EXPECT_EQ(capture.errors[0].message, "Attempted to " + std::string(c.name == std::string("has") ? "use 'has'" : c.name) + " a variable of type 'String' into a TypedDictionary.Key of type 'int'.");
		if (c.error[0]) {
			EXPECT_EQ(capture.last().error, c.error);
		} else {
			EXPECT_EQ(capture.count(), 1u);
		}
		EXPECT_EQ(d.size(), 1);
		EXPECT_TRUE(d.has(7));
	}
}

// A wrongly typed key through the operator gets the fallback, never an entry.
TEST_F(DictionaryAccessTest, OperatorFallbackForRefusedKey) {
	Dictionary d = typed(Variant::INT, Variant::INT);
	ErrorCapture capture;
	Variant &slot = d["x"];
	EXPECT_EQ(slot, Variant(0));
	slot = 9;
	EXPECT_TRUE(d.is_empty());
	EXPECT_EQ(d["y"], Variant(0));
	const Dictionary &cd = d;
	EXPECT_EQ(cd["z"], Variant(0));
	EXPECT_TRUE(d.is_empty());
}

// The constant operator names the key after conversion in its report.
TEST_F(DictionaryAccessTest, MissingKeyReportShowsConvertedKey) {
	Dictionary d = typed(Variant::FLOAT, Variant::NIL);
	const Dictionary &cd = d;
	ErrorCapture capture;
	EXPECT_EQ(cd[3], Variant());
	EXPECT_EQ(capture.last().message, "Bug: Dictionary::operator[] used when there was no value for the given key \"3.0\". Please report.");
}

// Values of a float-valued dictionary: ints are stored as floats by set, by
// merge and by find_key's comparison; floats go in as they are.
TEST_F(DictionaryAccessTest, TypedValuesConvertOnTheWayIn) {
	Dictionary d = typed(Variant::NIL, Variant::FLOAT);
	ASSERT_TRUE(d.set("a", 1));
	ASSERT_TRUE(d.set("b", 2.5));
	EXPECT_EQ(d["a"].get_type(), Variant::FLOAT);
	EXPECT_EQ(d.find_key(1), Variant("a"));
	EXPECT_EQ(d.find_key(2.5), Variant("b"));
	EXPECT_EQ(d.find_key(7), Variant());

	Dictionary source;
	source["c"] = 3;
	source["d"] = 4.5;
	d.merge(source);
	EXPECT_EQ(d["c"].get_type(), Variant::FLOAT);
	EXPECT_EQ(d["c"], Variant(3.0));
	EXPECT_EQ(d["d"], Variant(4.5));

	ErrorCapture capture;
	EXPECT_FALSE(d.set("e", "text"));
	EXPECT_EQ(capture.last().error, "Condition \"!_p->typed_value.validate(value, \"set\")\" is true. Returning: false");
	EXPECT_FALSE(d.has("e"));
}

TEST_F(DictionaryAccessTest, MergeWithoutOverwriteKeepsExistingValues) {
	Dictionary d;
	d["a"] = 1;
	Dictionary source;
	source["a"] = 10;
	source["b"] = 20;
	d.merge(source);
	EXPECT_EQ(d["a"], Variant(1));
	EXPECT_EQ(d["b"], Variant(20));
	d.merge(source, true);
	EXPECT_EQ(d["a"], Variant(10));
	EXPECT_EQ(d.keys(), Array({ "a", "b" }));

	d.merge(d, true);
	EXPECT_EQ(d.size(), 2);
}

// Read-only: getptr and the operator hand out a copy; stores are refused.
TEST_F(DictionaryAccessTest, ReadOnlyHandsOutCopies) {
	Dictionary d;
	d[1] = 1;
	d.make_read_only();
	Variant *p = d.getptr(1);
	ASSERT_NE(p, nullptr);
	*p = 50;
	EXPECT_EQ(d.get(1, Variant()), Variant(1));
	d[2] = 2;
	EXPECT_FALSE(d.has(2));
	ErrorCapture capture;
	EXPECT_FALSE(d.erase(1));
	EXPECT_EQ(capture.last().message, "Dictionary is in read-only state.");
	EXPECT_EQ(d.size(), 1);
}

// Arguments that live inside the dictionary itself stay valid while it grows
// and while the entry they belong to is erased.
TEST_F(DictionaryAccessTest, ArgumentsFromInsideTheDictionary) {
	Dictionary d;
	d["first"] = String("payload");
	for (int i = 0; i < 200; i++) {
		const Variant *value = d.getptr("first");
		ASSERT_NE(value, nullptr);
		ASSERT_TRUE(d.set(i, *value));
	}
	EXPECT_EQ(d.size(), 201);
	EXPECT_EQ(d[199], Variant("payload"));

	while (!d.is_empty()) {
		const Variant *key = d.next(nullptr);
		ASSERT_NE(key, nullptr);
		const int before = d.size();
		ASSERT_TRUE(d.erase(*key));
		ASSERT_EQ(d.size(), before - 1);
	}
}

// String and StringName keys are one key on every path, typed or not.
TEST_F(DictionaryAccessTest, StringLikeKeysOnTypedDictionary) {
	Dictionary d = typed(Variant::STRING, Variant::NIL);
	d[StringName("k")] = 1;
	ASSERT_EQ(d.size(), 1);
	EXPECT_EQ(d.get_key_at_index(0).get_type(), Variant::STRING);
	EXPECT_TRUE(d.has(String("k")));
	EXPECT_TRUE(d.has(StringName("k")));
	EXPECT_TRUE(d.set(String("k"), 2));
	EXPECT_EQ(d.size(), 1);
	EXPECT_EQ(d.get(StringName("k"), Variant()), Variant(2));
	EXPECT_TRUE(d.erase(StringName("k")));
	EXPECT_TRUE(d.is_empty());
}

// Repeated reads and writes of one key, mixed with removals, replacements and
// keys that are equal across types: each read sees the table as it is now.
TEST_F(DictionaryAccessTest, RepeatedKeyAccessFollowsRemovals) {
	Dictionary d;
	d[7] = 1;
	d["hits"] = 0;
	for (int i = 0; i < 3; i++) {
		ASSERT_TRUE(d.has(7));
		*d.getptr(7) = int64_t(*d.getptr(7)) + 1;
		d["hits"] = int64_t(d["hits"]) + 1;
	}
	EXPECT_EQ(d[7], Variant(4));
	EXPECT_EQ(d.get(StringName("hits"), Variant()), Variant(3));

	// Removed, then added again as a new entry.
	ASSERT_TRUE(d.has(7));
	ASSERT_TRUE(d.erase(7));
	EXPECT_FALSE(d.has(7));
	EXPECT_EQ(d.getptr(7), nullptr);
	d[7] = "again";
	EXPECT_EQ(d.get_valid(7), Variant("again"));
	EXPECT_EQ(d.get_key_at_index(1), Variant(7)); // Now after "hits".

	// Removal through another handle of the same dictionary.
	Dictionary alias = d;
	ASSERT_TRUE(d.has("hits"));
	ASSERT_TRUE(alias.erase("hits"));
	EXPECT_FALSE(d.has("hits"));
	EXPECT_EQ(d.get("hits", "none"), Variant("none"));

	// Cleared and assigned contents.
	ASSERT_TRUE(d.has(7));
	d.clear();
	EXPECT_FALSE(d.has(7));
	Dictionary other;
	other[7] = "other";
	d[7] = "mine";
	ASSERT_TRUE(d.has(7));
	d.assign(other);
	EXPECT_EQ(d[7], Variant("other"));
	*d.getptr(7) = "written";
	EXPECT_EQ(other[7], Variant("other"));
	EXPECT_EQ(d[7], Variant("written"));
}

// Keys equal in value but of other types stay separate entries (numbers) or
// one entry (text and names), whichever key was read just before.
TEST_F(DictionaryAccessTest, RepeatedAccessKeepsKeyIdentity) {
	Dictionary d;
	d[1] = "int";
	ASSERT_TRUE(d.has(1));
	EXPECT_FALSE(d.has(1.0));
	d[1.0] = "float";
	EXPECT_EQ(d.size(), 2);
	EXPECT_EQ(d[1], Variant("int"));
	EXPECT_EQ(d[1.0], Variant("float"));

	d[String("k")] = 1;
	ASSERT_TRUE(d.has(String("k")));
	d[StringName("k")] = 2;
	EXPECT_EQ(d.size(), 3);
	EXPECT_EQ(d[String("k")], Variant(2));

	// A read-only dictionary still hands out copies for the key just read.
	d.make_read_only();
	ASSERT_TRUE(d.has(1));
	Variant *copy = d.getptr(1);
	ASSERT_NE(copy, nullptr);
	*copy = "changed";
	EXPECT_EQ(d[1], Variant("int"));
}

} // namespace
