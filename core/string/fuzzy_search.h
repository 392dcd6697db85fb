#pragma once

#include "core/math/vector2i.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

class FuzzyTokenMatch;

// Ranks target strings (file paths) against a short query. Every query token
// must be found in a target, as a substring or as a subsequence missing a
// limited number of characters; matches score by the length of their pieces,
// their position (file name, word boundaries) and their misses.
struct FuzzySearchToken {
	int query_index = -1;
	String text;

	bool try_exact_match(FuzzyTokenMatch &r_match, const String &p_target, int p_offset) const;
	bool try_fuzzy_match(FuzzyTokenMatch &r_match, const String &p_target, int p_offset, int p_miss_budget) const;
};

class FuzzyTokenMatch {
	friend struct FuzzySearchToken;
	friend class FuzzySearchResult;
	friend class FuzzySearch;

	int matched_length = 0;
	int token_length = 0;
	int token_index = -1;
	Vector2i interval = Vector2i(-1, -1); // First and last index in the target, both inclusive.

	void add_substring(int p_substring_start, int p_substring_length);
	bool intersects(const Vector2i &p_other_interval) const;
	bool is_case_insensitive(const String &p_original, const String &p_adjusted) const;
	int get_miss_count() const { return token_length - matched_length; }

public:
	int score = 0;
	Vector<Vector2i> substrings; // Start position and length of each contiguous piece.

	int get_token_index() const { return token_index; }
	int get_matched_length() const { return matched_length; }
	int get_token_length() const { return token_length; }
	Vector2i get_interval() const { return interval; }
};

class FuzzySearchResult {
	friend class FuzzySearch;

	int miss_budget = 0;
	Vector2i match_interval = Vector2i(-1, -1);

	bool can_add_token_match(const FuzzyTokenMatch &p_match) const;
	void score_token_match(FuzzyTokenMatch &p_match, bool p_case_insensitive) const;
	void add_token_match(const FuzzyTokenMatch &p_match);
	void maybe_apply_score_bonus();

public:
	String target;
	int score = 0;
	int list_index = -1;
	int dir_index = -1;
	Vector<FuzzyTokenMatch> token_matches;

	Vector2i get_match_interval() const { return match_interval; }
	int get_miss_budget() const { return miss_budget; }
};

class FuzzySearch {
	Vector<FuzzySearchToken> tokens;

public:
	bool case_sensitive = false;
	int start_offset = 0;
	int max_results = 100;
	int max_misses = 2;
	bool allow_subsequences = true;

	void set_query(const String &p_query);
	void set_query(const String &p_query, bool p_case_sensitive);
	bool search(const String &p_target, FuzzySearchResult &p_result) const;
	void search_all(const Vector<String> &p_targets, Vector<FuzzySearchResult> &p_results) const;
	// Culls results far below the best, sorts the rest and keeps at most max_results.
	void sort_and_filter(Vector<FuzzySearchResult> &p_results) const;

	const Vector<FuzzySearchToken> &get_tokens() const { return tokens; }
};
