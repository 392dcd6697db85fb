// Concatenation of Strings (plain and through the Variant operator) and the
// decimal text of integers.

#include "core/string/ustring.h"

#include "core/string/string_test_helpers.h"
#include "core/variant/variant.h"
#include "core/variant/variant_internal.h"
#include "tests/core/variant/variant_test_helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Every character of the text is the pattern repeated from the start.
bool repeats(const String &p_text, const char *p_pattern) {
	const int period = int(strlen(p_pattern));
	const char32_t *c = p_text.get_data();
	for (int i = 0; i < p_text.length(); i++) {
		if (c[i] != char32_t(p_pattern[i % period])) {
			return false;
		}
	}
	return true;
}

TEST(StringConcat, AppendingToItselfWhileGrowing) {
	String s = "ab";
	// Large enough that the buffer has to move as it grows.
	for (int i = 0; i < 21; i++) {
		s += s;
		ASSERT_EQ(s.length(), 2 << (i + 1));
	}
	EXPECT_TRUE(repeats(s, "ab"));
	EXPECT_EQ(s[s.length()], 0u);
}

TEST(StringConcat, PlusBuildsANewTextAndLeavesOperands) {
	struct Case {
		const char *left;
		const char *right;
	};
	const Case cases[] = { { "", "" }, { "", "xy" }, { "ab", "" }, { "ab", "xyz" } };
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(c.left) + "|" + c.right);
		const String left = c.left;
		const String right = c.right;
		const String sum = left + right;
		EXPECT_EQ(u8s(sum), std::string(c.left) + c.right);
		EXPECT_EQ(sum.length(), int(strlen(c.left) + strlen(c.right)));
		EXPECT_EQ(sum[sum.length()], 0u);
		EXPECT_EQ(u8s(left), c.left);
		EXPECT_EQ(u8s(right), c.right);
		if (!sum.is_empty() && !left.is_empty()) {
			EXPECT_NE(sum.ptr(), left.ptr());
		}
	}
	// An empty left side gives the right side's text, shared.
	const String text = "shared";
	EXPECT_EQ((String() + text).ptr(), text.ptr());
}

TEST(StringConcat, CharTextOnTheLeft) {
	const String right = "yz";
	EXPECT_EQ(("" + right).ptr(), right.ptr());
	EXPECT_EQ(((const char *)nullptr + right).ptr(), right.ptr());
	const String sum = "x\xe9" + right;
	ASSERT_EQ(sum.length(), 4);
	EXPECT_EQ(sum[0], char32_t('x'));
	EXPECT_EQ(sum[1], char32_t(0xe9)); // Latin-1 byte as its code point.
	EXPECT_EQ(sum[2], char32_t('y'));
	EXPECT_EQ(sum[4], 0u);
	EXPECT_EQ(u8s("abc" + String()), "abc");
}

TEST(StringConcat, NumInt64DecimalEdges) {
	struct Case {
		int64_t value;
		const char *text;
	};
	const Case cases[] = {
		{ 0, "0" },
		{ 7, "7" },
		{ -7, "-7" },
		{ 10, "10" },
		{ -1000, "-1000" },
		{ INT64_MAX, "9223372036854775807" },
		{ INT64_MIN, "-9223372036854775808" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		const String s = String::num_int64(c.value);
		EXPECT_EQ(u8s(s), c.text);
		EXPECT_EQ(s.length(), int(strlen(c.text)));
		EXPECT_EQ(u8s(itos(c.value)), c.text);
	}
	EXPECT_EQ(u8s(String::num_int64(-255, 16)), "-ff");
	EXPECT_EQ(u8s(String::num_int64(255, 16, true)), "FF");
}

class StringConcatOperatorTest : public ::testing::Test {
protected:
	void SetUp() override { ensure_variant_test_env(); }

	Variant::ValidatedOperatorEvaluator add() const {
		return Variant::get_validated_operator_evaluator(Variant::OP_ADD, Variant::STRING, Variant::STRING);
	}
};

// The result slot may be either operand, both, or a slot of another type.
TEST_F(StringConcatOperatorTest, ResultSlotAliasingOperands) {
	Variant a = String("ab");
	Variant b = String("cd");
	add()(&a, &b, &a);
	EXPECT_EQ(a, Variant("abcd"));
	EXPECT_EQ(b, Variant("cd"));

	add()(&a, &b, &b);
	EXPECT_EQ(b, Variant("abcdcd"));
	EXPECT_EQ(a, Variant("abcd"));

	Variant s = String("xy");
	for (int i = 0; i < 16; i++) {
		add()(&s, &s, &s);
	}
	ASSERT_EQ(s.get_type(), Variant::STRING);
	EXPECT_EQ(VariantInternal::get_string(&s)->length(), 2 << 16);
	EXPECT_TRUE(repeats(*VariantInternal::get_string(&s), "xy"));

	Variant slot = 42;
	add()(&a, &b, &slot);
	EXPECT_EQ(slot, Variant("abcdabcdcd"));

	Variant empty = String();
	add()(&empty, &b, &empty);
	EXPECT_EQ(empty, Variant("abcdcd"));
}

// Appending in place never reaches another holder of the same text.
TEST_F(StringConcatOperatorTest, InPlaceAppendKeepsSharedTextIntact) {
	Variant buf = String("base");
	const Variant tail = String("+tail");
	const String kept = *VariantInternal::get_string(&buf);
	Variant copy = buf;
	add()(&buf, &tail, &buf);
	EXPECT_EQ(buf, Variant("base+tail"));
	EXPECT_EQ(copy, Variant("base"));
	EXPECT_EQ(u8s(kept), "base");

	// The dynamic form gives the same text.
	Variant result;
	bool valid = false;
	Variant::evaluate(Variant::OP_ADD, buf, tail, result, valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(result, Variant("base+tail+tail"));
	EXPECT_EQ(buf, Variant("base+tail"));

	// A result slot whose own text is shared elsewhere: the other holder keeps it.
	Variant out = String("an older and longer text");
	const String third = *VariantInternal::get_string(&out);
	add()(&buf, &tail, &out);
	EXPECT_EQ(out, Variant("base+tail+tail"));
	EXPECT_EQ(u8s(third), "an older and longer text");

	// An unshared result slot, longer and shorter than the result.
	Variant slot = String("0123456789012345678901234567890123456789");
	add()(&tail, &tail, &slot);
	EXPECT_EQ(slot, Variant("+tail+tail"));
	add()(&slot, &out, &result);
	add()(&out, &slot, &slot);
	EXPECT_EQ(slot, Variant("base+tail+tail+tail+tail"));
	EXPECT_EQ(result, Variant("+tail+tailbase+tail+tail"));
}

} // namespace
