#include "core/string/fuzzy_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string str(const String &p_string) {
	return p_string.utf8().get_data();
}

Vector<String> targets(std::initializer_list<const char *> p_texts) {
	Vector<String> out;
	for (const char *t : p_texts) {
		out.push_back(String(t));
	}
	return out;
}

std::vector<std::string> target_order(const Vector<FuzzySearchResult> &p_results) {
	std::vector<std::string> out;
	for (const FuzzySearchResult &r : p_results) {
		out.push_back(str(r.target));
	}
	return out;
}

FuzzySearchResult result_with_score(const char *p_target, int p_score) {
	FuzzySearchResult r;
	r.target = p_target;
	r.score = p_score;
	return r;
}

} // namespace

TEST(FuzzySearch, Defaults) {
	FuzzySearch fs;
	EXPECT_FALSE(fs.case_sensitive);
	EXPECT_EQ(fs.start_offset, 0);
	EXPECT_EQ(fs.max_results, 100);
	EXPECT_EQ(fs.max_misses, 2);
	EXPECT_TRUE(fs.allow_subsequences);

	FuzzyTokenMatch m;
	EXPECT_EQ(m.get_token_index(), -1);
	EXPECT_EQ(m.get_interval(), Vector2i(-1, -1));
	FuzzySearchResult r;
	EXPECT_EQ(r.list_index, -1);
	EXPECT_EQ(r.dir_index, -1);
	EXPECT_EQ(r.get_match_interval(), Vector2i(-1, -1));
}

TEST(FuzzySearch, QueryCaseSensitivity) {
	FuzzySearch fs;
	fs.set_query("Foo");
	EXPECT_TRUE(fs.case_sensitive);
	ASSERT_EQ(fs.get_tokens().size(), 1);
	EXPECT_EQ(str(fs.get_tokens()[0].text), "Foo");

	fs.set_query("foo12");
	EXPECT_FALSE(fs.case_sensitive);

	fs.set_query("MiXed", false);
	EXPECT_FALSE(fs.case_sensitive);
	EXPECT_EQ(str(fs.get_tokens()[0].text), "mixed");
}

TEST(FuzzySearch, TokensSortedLongestFirstKeepingQueryIndex) {
	FuzzySearch fs;
	fs.set_query("x  yy zzz  ab");
	const Vector<FuzzySearchToken> &tokens = fs.get_tokens();
	ASSERT_EQ(tokens.size(), 4);
	EXPECT_EQ(str(tokens[0].text), "zzz");
	EXPECT_EQ(tokens[0].query_index, 2);
	EXPECT_EQ(str(tokens[1].text), "yy");
	EXPECT_EQ(tokens[1].query_index, 1);
	EXPECT_EQ(str(tokens[2].text), "ab");
	EXPECT_EQ(tokens[2].query_index, 3);
	EXPECT_EQ(str(tokens[3].text), "x");
	EXPECT_EQ(tokens[3].query_index, 0);
}

TEST(FuzzySearch, ExactModeRequiresSubstring) {
	FuzzySearch fs;
	fs.allow_subsequences = false;
	fs.set_query("xyz");
	FuzzySearchResult r;
	EXPECT_FALSE(fs.search("abc", r));

	fs.set_query("bd");
	FuzzySearchResult r2;
	EXPECT_FALSE(fs.search("abcd", r2));
	fs.allow_subsequences = true;
	FuzzySearchResult r3;
	EXPECT_TRUE(fs.search("abcd", r3));
}

TEST(FuzzySearch, WholeTokenInFileNameAfterSlash) {
	FuzzySearch fs;
	fs.set_query("file");
	FuzzySearchResult r;
	ASSERT_TRUE(fs.search("dir/file.txt", r));
	EXPECT_EQ(r.dir_index, 3);
	ASSERT_EQ(r.token_matches.size(), 1);
	// 2 * L * L + 4 + 100 with L = 4, then the in-order bonus.
	EXPECT_EQ(r.token_matches[0].score, 136);
	EXPECT_EQ(r.score, 137);
	ASSERT_EQ(r.token_matches[0].substrings.size(), 1);
	EXPECT_EQ(r.token_matches[0].substrings[0], Vector2i(4, 4));
	EXPECT_EQ(r.get_match_interval(), Vector2i(4, 7));
	EXPECT_EQ(r.get_miss_budget(), 2);
}

TEST(FuzzySearch, CaseDifferenceCostsThree) {
	FuzzySearch fs;
	fs.set_query("file");
	FuzzySearchResult r;
	ASSERT_TRUE(fs.search("dir/FILE.txt", r));
	EXPECT_EQ(r.token_matches[0].score, 133);
	EXPECT_EQ(str(r.target), "dir/FILE.txt");
}

TEST(FuzzySearch, PieceAtEndTouchesBoundary) {
	FuzzySearch fs;
	fs.set_query("ab");
	FuzzySearchResult at_end;
	ASSERT_TRUE(fs.search("xxab", at_end));
	EXPECT_EQ(at_end.token_matches[0].score, 2 * 4 + 4 + 100);
	FuzzySearchResult inside;
	ASSERT_TRUE(fs.search("xxabx", inside));
	EXPECT_EQ(inside.token_matches[0].score, 2 * 4 + 100);
}

TEST(FuzzySearch, PiecesInDirectoryAreNotDoubled) {
	FuzzySearch fs;
	fs.set_query("ab");
	FuzzySearchResult r;
	ASSERT_TRUE(fs.search("xab/c", r));
	// 2 * 2, no doubling (before the last '/'), boundary after, whole token.
	EXPECT_EQ(r.token_matches[0].score, 4 + 4 + 100);
}

TEST(FuzzySearch, SubsequencePieces) {
	FuzzySearch fs;
	fs.set_query("abd");
	FuzzySearchResult r;
	ASSERT_TRUE(fs.search("abcd", r));
	const FuzzyTokenMatch &m = r.token_matches[0];
	ASSERT_EQ(m.substrings.size(), 2);
	EXPECT_EQ(m.substrings[0], Vector2i(0, 2));
	EXPECT_EQ(m.substrings[1], Vector2i(3, 1));
	EXPECT_EQ(m.get_matched_length(), 3);
	EXPECT_EQ(m.get_interval(), Vector2i(0, 3));
	// (2*2*2 + 4) + (1*2 + 4) = 12 + 6.
	EXPECT_EQ(m.score, 18);
}

TEST(FuzzySearch, MissBudgetConsumedByUnfoundToken) {
	FuzzySearch fs;
	fs.set_query("zq b");
	FuzzySearchResult r;
	ASSERT_TRUE(fs.search("abc", r));
	ASSERT_EQ(r.token_matches.size(), 2);
	const FuzzyTokenMatch &zq = r.token_matches[0];
	EXPECT_EQ(zq.score, -40);
	EXPECT_TRUE(zq.substrings.is_empty());
	EXPECT_EQ(zq.get_interval(), Vector2i(-1, -1));
	EXPECT_EQ(r.get_miss_budget(), 0);
	// "b": 1 doubled, no boundary, whole token: 102; plus the in-order bonus.
	EXPECT_EQ(r.token_matches[1].score, 102);
	EXPECT_EQ(r.score, -40 + 102 + 1);

	// Later tokens get no misses.
	fs.set_query("zq bz");
	FuzzySearchResult r2;
	EXPECT_FALSE(fs.search("abc", r2));
}

TEST(FuzzySearch, TooManyMissesFail) {
	FuzzySearch fs;
	fs.set_query("xyz");
	FuzzySearchResult r;
	EXPECT_FALSE(fs.search("abc", r));
	fs.max_misses = 3;
	FuzzySearchResult r2;
	EXPECT_TRUE(fs.search("abc", r2));
	EXPECT_EQ(r2.token_matches[0].score, -60);
}

TEST(FuzzySearch, InOrderBonus) {
	FuzzySearch fs;
	fs.set_query("a b");
	FuzzySearchResult in_order;
	ASSERT_TRUE(fs.search("a/b", in_order));
	fs.set_query("b a");
	FuzzySearchResult reversed;
	ASSERT_TRUE(fs.search("a/b", reversed));
	EXPECT_EQ(in_order.score, 106 + 105 + 1);
	EXPECT_EQ(reversed.score, 106 + 105);
}

TEST(FuzzySearch, OverlappingTokensNotAccepted) {
	FuzzySearch fs;
	fs.allow_subsequences = false;
	fs.set_query("abc bc");
	FuzzySearchResult r;
	// "bc" only occurs inside the "abc" match.
	EXPECT_FALSE(fs.search("abc", r));
	FuzzySearchResult r2;
	EXPECT_TRUE(fs.search("abc/bc", r2));
	EXPECT_EQ(r2.token_matches[1].substrings[0], Vector2i(4, 2));
}

TEST(FuzzySearch, StartOffsetSkipsPrefix) {
	FuzzySearch fs;
	fs.allow_subsequences = false;
	fs.set_query("res");
	FuzzySearchResult r;
	EXPECT_TRUE(fs.search("res://file", r));
	fs.start_offset = 6;
	FuzzySearchResult r2;
	EXPECT_FALSE(fs.search("res://file", r2));
	fs.set_query("fi");
	FuzzySearchResult r3;
	EXPECT_TRUE(fs.search("res://file", r3));
}

TEST(FuzzySearch, CullingUsesZeroAsMinimumMaximum) {
	FuzzySearch fs;
	Vector<FuzzySearchResult> results;
	results.push_back(result_with_score("a", -40));
	results.push_back(result_with_score("b", -43));
	fs.sort_and_filter(results);
	EXPECT_TRUE(results.is_empty());
}

TEST(FuzzySearch, CullScoreCappedAtThirty) {
	FuzzySearch fs;
	Vector<FuzzySearchResult> results;
	// avg 220, max 1000: 220 + 78 = 298, capped at 30.
	results.push_back(result_with_score("best", 1000));
	results.push_back(result_with_score("ok", 30));
	results.push_back(result_with_score("low", 29));
	results.push_back(result_with_score("neg", -179));
	fs.sort_and_filter(results);
	EXPECT_EQ(target_order(results), (std::vector<std::string>{ "best", "ok" }));
}

TEST(FuzzySearch, CullRelativeToAverage) {
	FuzzySearch fs;
	Vector<FuzzySearchResult> results;
	// avg 10, max 20: cull at 11.
	results.push_back(result_with_score("k1", 20));
	results.push_back(result_with_score("d1", 5));
	results.push_back(result_with_score("k2", 11));
	results.push_back(result_with_score("d2", 4));
	results.push_back(result_with_score("d3", 10));
	fs.sort_and_filter(results);
	EXPECT_EQ(target_order(results), (std::vector<std::string>{ "k1", "k2" }));
}

TEST(FuzzySearch, EmptyQueryMatchesAllWithScoreOne) {
	FuzzySearch fs;
	fs.set_query("");
	Vector<FuzzySearchResult> results;
	fs.search_all(targets({ "bb", "a", "ab", "c" }), results);
	ASSERT_EQ(results.size(), 4);
	for (const FuzzySearchResult &r : results) {
		EXPECT_EQ(r.score, 1);
	}
	EXPECT_EQ(target_order(results), (std::vector<std::string>{ "a", "c", "ab", "bb" }));
	EXPECT_EQ(results[0].list_index, 1);
	EXPECT_EQ(results[3].list_index, 0);
}

TEST(FuzzySearch, LimitAppliedAfterCulling) {
	FuzzySearch fs;
	fs.set_query("");
	fs.max_results = 2;
	Vector<FuzzySearchResult> results;
	fs.search_all(targets({ "bb", "d", "a", "ab", "c" }), results);
	EXPECT_EQ(target_order(results), (std::vector<std::string>{ "a", "c" }));

	fs.max_results = 0;
	fs.search_all(targets({ "bb", "a" }), results);
	EXPECT_TRUE(results.is_empty());

	fs.max_results = -5;
	fs.search_all(targets({ "bb", "a" }), results);
	EXPECT_TRUE(results.is_empty());
}

TEST(FuzzySearch, SearchAllRanksAndSkipsNonMatches) {
	FuzzySearch fs;
	fs.set_query("node");
	Vector<FuzzySearchResult> results;
	fs.search_all(targets({ "scenes/main.tscn", "scripts/node_2d.gd", "nodes/x.gd", "a/node" }), results);
	// "main.tscn" has no 'o' or 'd': too many misses.
	ASSERT_EQ(results.size(), 3);
	EXPECT_EQ(str(results[0].target), "a/node");
	for (int i = 1; i < results.size(); i++) {
		EXPECT_GE(results[i - 1].score, results[i].score);
	}
}

TEST(FuzzySearch, LongQueryDoesNotOverflow) {
	// Queries are user text; many tokens must be handled safely.
	FuzzySearch fs;
	String query;
	String target;
	for (int i = 0; i < 200; i++) {
		query += "a ";
		target += "a/";
	}
	fs.set_query(query);
	EXPECT_EQ(fs.get_tokens().size(), 200);
	FuzzySearchResult r;
	ASSERT_TRUE(fs.search(target, r));
	EXPECT_EQ(r.token_matches.size(), 200);
}

TEST(FuzzySearch, NonAsciiText) {
	FuzzySearch fs;
	fs.set_query(String::utf8("über"));
	FuzzySearchResult r;
	ASSERT_TRUE(fs.search(String::utf8("dir/ÜBER.txt"), r));
	EXPECT_EQ(r.token_matches[0].substrings[0], Vector2i(4, 4));
	EXPECT_EQ(r.token_matches[0].score, 133);
}
