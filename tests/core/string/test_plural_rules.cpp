#include "core/string/plural_rules.h"

#include "tests/core/error_capture.h"
#include "tests/core/string/translation_test_helpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct RuleCase {
	const char *rule;
	int nplurals;
	std::vector<std::pair<int, int>> forms; // Count, expected form.
};

const char *const RULE_RU = "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";

PluralRules *parse_quiet(const char *p_rule) {
	ErrorCapture capture;
	return PluralRules::parse(p_rule);
}

} // namespace

TEST(PluralRules, EvaluatesTheRulesOfTheLocaleTable) {
	ensure_string_names();
	const RuleCase cases[] = {
		{ "nplurals=2; plural=(n != 1);", 2, { { 0, 1 }, { 1, 0 }, { 2, 1 } } },
		{ RULE_RU, 3, { { 1, 0 }, { 21, 0 }, { 2, 1 }, { 23, 1 }, { 5, 2 }, { 11, 2 }, { 12, 2 }, { 111, 2 }, { 0, 2 } } },
		{ "nplurals=1; plural=0;", 1, { { 0, 0 }, { 1, 0 }, { 99, 0 } } },
		{ "nplurals=2; plural=(n > 1);", 2, { { 0, 0 }, { 1, 0 }, { 2, 1 } } },
		{ "nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;", 3, { { 1, 0 }, { 3, 1 }, { 5, 2 }, { 0, 2 } } },
		{ "nplurals=3; plural=n==1 ? 0 : (n==0 || (n%100 > 0 && n%100 < 20)) ? 1 : 2;", 3, { { 1, 0 }, { 0, 1 }, { 19, 1 }, { 20, 2 }, { 101, 1 } } },
		{ "nplurals=4; plural=(n==1 || n==11 ? 0 : n==2 || n==12 ? 1 : (n>=3 && n<=10) || (n>=13 && n<=19) ? 2 : 3);", 4, { { 11, 0 }, { 12, 1 }, { 7, 2 }, { 19, 2 }, { 20, 3 } } },
		{ "nplurals=5; plural=(n%10==1 && n%100!=11 && n%100!=71 && n%100!=91 ? 0 : n%10==2 && n%100!=12 && n%100!=72 && n%100!=92 ? 1 : ((n%10>=3 && n%10<=4) || n%10==9) && (n%100<10 || n%100>19) && (n%100<70 || n%100>79) && (n%100<90 || n%100>99) ? 2 : n!=0 && n%1000000==0 ? 3 : 4);", 5,
				{ { 1, 0 }, { 71, 4 }, { 2, 1 }, { 3, 2 }, { 9, 2 }, { 13, 4 }, { 1000000, 3 }, { 5, 4 } } },
		{ "nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 && n%100<=99 ? 4 : 5);", 6,
				{ { 0, 0 }, { 1, 1 }, { 2, 2 }, { 103, 3 }, { 111, 4 }, { 100, 5 } } },
		{ "nplurals=3; plural=(n==0 ? 0 : (n==0 || n==1) && n!=0 ? 1 : 2);", 3, { { 0, 0 }, { 1, 1 }, { 2, 2 } } },
		{ "nplurals=2; plural=5;", 2, { { 1, 5 }, { 7, 5 } } },
		// Whole expression handled by the integer evaluator inside one test.
		{ "nplurals=3; plural=n*2 - 1 == 1 && !(n > 1) + 0;", 3, { { 1, 1 }, { 2, 0 } } },
		{ "nplurals=3; plural=(n%2 ? (n%3 ? 1 : 2) : 0);", 3, { { 1, 1 }, { 3, 2 }, { 2, 0 } } },
	};
	for (const RuleCase &c : cases) {
		PluralRules *rules = parse_quiet(c.rule);
		ASSERT_NE(rules, nullptr) << c.rule;
		EXPECT_EQ(rules->get_nplurals(), c.nplurals) << c.rule;
		for (const std::pair<int, int> &f : c.forms) {
			EXPECT_EQ(rules->evaluate(f.first), f.second) << c.rule << " n=" << f.first;
			EXPECT_EQ(rules->evaluate(f.first), f.second) << c.rule << " n=" << f.first << " (cached)";
		}
		memdelete(rules);
	}
}

TEST(PluralRules, ParseErrors) {
	ensure_string_names();
	struct ErrorCase {
		const char *rule;
		const char *message;
	};
	const ErrorCase cases[] = {
		{ "nplurals 2", "Invalid plural rules format. Missing equal sign for `nplurals`." },
		{ "nplurals=2", "Invalid plural rules format. Missing semicolon for `nplurals`." },
		{ "plural=n; nplurals=2;", "Invalid plural rules format. `nplurals` should be an integer." },
		{ "nplurals=0; plural=0;", "Invalid plural rules format. `nplurals` should be at least 1." },
		{ "nplurals=-3; plural=0;", "Invalid plural rules format. `nplurals` should be at least 1." },
		{ "nplurals=99999999999; plural=0;", "Invalid plural rules format. `nplurals` should be an integer." },
		{ "nplurals=2; plural", "Invalid plural rules format. Missing equal sign for `plural`." },
		{ "nplurals=2; plural=;", "Invalid plural rules format. `plural` expression is empty." },
	};
	for (const ErrorCase &c : cases) {
		ErrorCapture capture;
		EXPECT_EQ(PluralRules::parse(c.rule), nullptr) << c.rule;
		ASSERT_FALSE(capture.empty()) << c.rule;
		EXPECT_EQ(capture.last().message, c.message) << c.rule;
	}
}

TEST(PluralRules, MissingFinalSemicolonWarnsAndReadsToTheEnd) {
	ensure_string_names();
	ErrorCapture capture;
	PluralRules *rules = PluralRules::parse("nplurals=2; plural=n != 1");
	ASSERT_NE(rules, nullptr);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().type, ERR_HANDLER_WARNING);
	EXPECT_EQ(capture.last().error, "Invalid plural rules format. Missing semicolon at the end of `plural` expression. Assuming ends at the end of the string.");
	EXPECT_EQ(to_std(rules->get_plural()), "n != 1");
	EXPECT_EQ(rules->evaluate(1), 0);
	EXPECT_EQ(rules->evaluate(4), 1);
	memdelete(rules);
}

TEST(PluralRules, ConditionWithoutAlternativeIsRejected) {
	ensure_string_names();
	const char *const malformed[] = {
		"nplurals=2; plural=n==1 ? 0;",
		"nplurals=3; plural=(n==1 ? 0 : n==2 ? 1);",
		"nplurals=2; plural=?;",
	};
	for (const char *rule : malformed) {
		ErrorCapture capture;
		EXPECT_EQ(PluralRules::parse(rule), nullptr) << rule;
		EXPECT_FALSE(capture.empty()) << rule;
	}
}

TEST(PluralRules, BadTestsEvaluateToZero) {
	ensure_string_names();
	PluralRules *rules = parse_quiet("nplurals=3; plural=n==1 ? foo : 2;");
	ASSERT_NE(rules, nullptr);
	{
		ErrorCapture capture;
		EXPECT_EQ(rules->evaluate(1), 0);
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().message.rfind("Cannot parse expression \"foo\". Error: ", 0), 0u) << capture.last().message;
		// Cached: no second report.
		EXPECT_EQ(rules->evaluate(1), 0);
		EXPECT_EQ(capture.count(), 1u);
		EXPECT_EQ(rules->evaluate(2), 2);
	}
	memdelete(rules);

	rules = parse_quiet("nplurals=2; plural=n % (n - 3);");
	ASSERT_NE(rules, nullptr);
	{
		ErrorCapture capture;
		EXPECT_EQ(rules->evaluate(3), 0);
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().message, "Cannot evaluate expression \"n % (n - 3)\".");
		EXPECT_EQ(rules->evaluate(5), 1);
	}
	memdelete(rules);

	// A ':' before the '?' leaves the true branch empty.
	rules = parse_quiet("nplurals=2; plural=n : 1 ? 0 : 1;");
	ASSERT_NE(rules, nullptr);
	{
		ErrorCapture capture;
		EXPECT_EQ(rules->evaluate(1), 0);
		EXPECT_FALSE(capture.empty());
	}
	memdelete(rules);
}

TEST(PluralRules, HostileExpressionsAreRefusedWithoutCrashing) {
	ensure_string_names();
	String deep = "nplurals=2; plural=";
	for (int i = 0; i < 5000; i++) {
		deep += "(";
	}
	deep += "n";
	for (int i = 0; i < 5000; i++) {
		deep += ")";
	}
	deep += ";";
	PluralRules *rules = parse_quiet(deep.utf8().get_data());
	ASSERT_NE(rules, nullptr);
	{
		ErrorCapture capture;
		EXPECT_EQ(rules->evaluate(3), 0);
		EXPECT_FALSE(capture.empty());
	}
	memdelete(rules);

	String chain = "nplurals=2; plural=n";
	for (int i = 0; i < 20000; i++) {
		chain += "+1";
	}
	chain += ";";
	rules = parse_quiet(chain.utf8().get_data());
	ASSERT_NE(rules, nullptr);
	{
		ErrorCapture capture;
		EXPECT_EQ(rules->evaluate(3), 0);
		EXPECT_FALSE(capture.empty());
	}
	memdelete(rules);

	String conditions = "nplurals=2; plural=";
	for (int i = 0; i < 5000; i++) {
		conditions += "n==1 ? 0 : ";
	}
	conditions += "1;";
	ErrorCapture capture;
	EXPECT_EQ(PluralRules::parse(conditions.utf8().get_data()), nullptr);
	EXPECT_FALSE(capture.empty());
}

TEST(PluralRules, IntegerEdgeCases) {
	ensure_string_names();
	PluralExpression e;
	int64_t value = 0;
	ASSERT_TRUE(e.parse("9223372036854775807 + 1 < 0"));
	EXPECT_TRUE(e.evaluate(0, value));
	EXPECT_EQ(value, 1); // Wraps without undefined behaviour.
	ASSERT_TRUE(e.parse("-9223372036854775807 - 1 == (-9223372036854775807 - 1) / -1"));
	EXPECT_TRUE(e.evaluate(0, value));
	EXPECT_EQ(value, 1);
	ASSERT_TRUE(e.parse("n / 0"));
	EXPECT_FALSE(e.evaluate(4, value));
	EXPECT_FALSE(e.parse("99999999999999999999"));
	EXPECT_FALSE(e.parse("n n"));
	EXPECT_FALSE(e.parse("nn"));
	EXPECT_FALSE(e.parse(""));
	ASSERT_TRUE(e.parse(" !n != 0 "));
	EXPECT_TRUE(e.evaluate(0, value));
	EXPECT_EQ(value, 1);
	EXPECT_TRUE(e.evaluate(5, value));
	EXPECT_EQ(value, 0);
}

TEST(PluralRules, EvaluateFromManyThreads) {
	ensure_string_names();
	PluralRules *rules = parse_quiet(RULE_RU);
	ASSERT_NE(rules, nullptr);
	std::atomic<int> mismatches{ 0 };
	std::vector<std::thread> threads;
	for (int t = 0; t < 8; t++) {
		threads.emplace_back([rules, &mismatches, t]() {
			for (int n = 0; n < 3000; n++) {
				const int count = (n * 7 + t) % 500; // More counts than the cache holds.
				const int expected = (count % 10 == 1 && count % 100 != 11) ? 0 : (count % 10 >= 2 && count % 10 <= 4 && (count % 100 < 10 || count % 100 >= 20)) ? 1 : 2;
				if (rules->evaluate(count) != expected) {
					mismatches++;
				}
			}
		});
	}
	for (std::thread &th : threads) {
		th.join();
	}
	EXPECT_EQ(mismatches.load(), 0);
	memdelete(rules);
}
