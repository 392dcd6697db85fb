#include "core/string/fuzzy_search.h"

#include "core/templates/sort_array.h"

// Characters at which words in a path begin or end.
static const char32_t boundary_chars[] = U"/\\-_.";

static bool _is_valid_interval(const Vector2i &p_interval) {
	// Empty intervals are represented as (-1, -1).
	return p_interval.x >= 0 && p_interval.y >= p_interval.x;
}

static Vector2i _extend_interval(const Vector2i &p_a, const Vector2i &p_b) {
	if (!_is_valid_interval(p_a)) {
		return p_b;
	}
	if (!_is_valid_interval(p_b)) {
		return p_a;
	}
	return Vector2i(MIN(p_a.x, p_b.x), MAX(p_a.y, p_b.y));
}

static bool _is_word_boundary(const String &p_str, int p_index) {
	if (p_index == -1 || p_index == p_str.length()) {
		return true;
	}
	if (p_index < -1 || p_index > p_str.length()) {
		return false;
	}
	const char32_t c = p_str.get_data()[p_index];
	for (const char32_t *b = boundary_chars; *b; b++) {
		if (*b == c) {
			return true;
		}
	}
	return false;
}

bool FuzzySearchToken::try_exact_match(FuzzyTokenMatch &r_match, const String &p_target, int p_offset) const {
	r_match.token_index = query_index;
	r_match.token_length = text.length();
	const int match_idx = p_target.find(text, p_offset);
	if (match_idx == -1) {
		return false;
	}
	r_match.add_substring(match_idx, text.length());
	return true;
}

bool FuzzySearchToken::try_fuzzy_match(FuzzyTokenMatch &r_match, const String &p_target, int p_offset, int p_miss_budget) const {
	r_match.token_index = query_index;
	r_match.token_length = text.length();

	int run_start = -1;
	int run_len = 0;

	// Find each token character in order; consecutive finds extend one run.
	const char32_t *chars = text.get_data();
	const int len = text.length();
	for (int i = 0; i < len; i++) {
		const int new_offset = p_target.find_char(chars[i], p_offset);
		if (new_offset < 0) {
			p_miss_budget--;
			if (p_miss_budget < 0) {
				return false;
			}
		} else {
			if (run_start == -1 || p_offset != new_offset) {
				if (run_start != -1) {
					r_match.add_substring(run_start, run_len);
				}
				run_start = new_offset;
				run_len = 1;
			} else {
				run_len += 1;
			}
			p_offset = new_offset + 1;
		}
	}

	if (run_start != -1) {
		r_match.add_substring(run_start, run_len);
	}

	return true;
}

void FuzzyTokenMatch::add_substring(int p_substring_start, int p_substring_length) {
	substrings.append(Vector2i(p_substring_start, p_substring_length));
	matched_length += p_substring_length;
	Vector2i substring_interval = { p_substring_start, p_substring_start + p_substring_length - 1 };
	interval = _extend_interval(interval, substring_interval);
}

bool FuzzyTokenMatch::intersects(const Vector2i &p_other_interval) const {
	if (!_is_valid_interval(interval) || !_is_valid_interval(p_other_interval)) {
		return false;
	}
	return interval.y >= p_other_interval.x && interval.x <= p_other_interval.y;
}

bool FuzzyTokenMatch::is_case_insensitive(const String &p_original, const String &p_adjusted) const {
	const char32_t *original = p_original.get_data();
	const char32_t *adjusted = p_adjusted.get_data();
	const int original_len = p_original.length();
	const int adjusted_len = p_adjusted.length();
	for (const Vector2i &substr : substrings) {
		const int end = substr.x + substr.y;
		for (int i = substr.x; i < end; i++) {
			if (i < 0 || i >= original_len || i >= adjusted_len) {
				continue;
			}
			if (original[i] != adjusted[i]) {
				return true;
			}
		}
	}
	return false;
}

bool FuzzySearchResult::can_add_token_match(const FuzzyTokenMatch &p_match) const {
	if (p_match.get_miss_count() > miss_budget) {
		return false;
	}

	if (p_match.intersects(match_interval)) {
		if (token_matches.size() == 1) {
			return false;
		}
		for (const FuzzyTokenMatch &existing_match : token_matches) {
			if (existing_match.intersects(p_match.interval)) {
				return false;
			}
		}
	}

	return true;
}

void FuzzySearchResult::score_token_match(FuzzyTokenMatch &p_match, bool p_case_insensitive) const {
	// Long contiguous pieces, pieces in the file name, pieces at word
	// boundaries and whole-token pieces score high; misses and case
	// differences cost points.
	int score = -20 * p_match.get_miss_count();
	if (p_case_insensitive) {
		score -= 3;
	}

	for (const Vector2i &substring : p_match.substrings) {
		int substring_score = substring.y * substring.y;
		if (substring.x > dir_index) {
			substring_score *= 2;
		}
		if (_is_word_boundary(target, substring.x - 1) || _is_word_boundary(target, substring.x + substring.y)) {
			substring_score += 4;
		}
		if (substring.y == p_match.token_length) {
			substring_score += 100;
		}
		score += substring_score;
	}

	p_match.score = score;
}

void FuzzySearchResult::add_token_match(const FuzzyTokenMatch &p_match) {
	score += p_match.score;
	match_interval = _extend_interval(match_interval, p_match.interval);
	miss_budget -= p_match.get_miss_count();
	token_matches.append(p_match);
}

void FuzzySearchResult::maybe_apply_score_bonus() {
	// A small bonus for results that match the tokens in query order.
	const int count = token_matches.size();
	if (count == 0) {
		score += 1;
		return;
	}

	// Queries are user text: keep short ones on the stack, long ones on the heap.
	constexpr int STACK_COUNT = 64;
	int stack_starts[STACK_COUNT];
	Vector<int> heap_starts;
	int *starts = stack_starts;
	if (count > STACK_COUNT) {
		heap_starts.resize(count);
		starts = heap_starts.ptrw();
	}
	for (int i = 0; i < count; i++) {
		starts[i] = -1;
	}

	for (const FuzzyTokenMatch &match : token_matches) {
		if (match.token_index >= 0 && match.token_index < count) {
			starts[match.token_index] = match.interval.x;
		}
	}

	int last = starts[0];
	for (int i = 1; i < count; i++) {
		if (last > starts[i]) {
			return;
		}
		last = starts[i];
	}

	score += 1;
}

static void remove_low_scores(Vector<FuzzySearchResult> &p_results, float p_cull_score) {
	// Removes every result scoring below the cull score, in place; the order
	// of the rest is not kept.
	int i = 0;
	int j = p_results.size() - 1;
	FuzzySearchResult *results = p_results.ptrw();

	while (true) {
		// Walk j down over results to remove and i up over results to keep.
		while (j >= i && float(results[j].score) < p_cull_score) {
			j--;
		}
		while (i < j && float(results[i].score) >= p_cull_score) {
			i++;
		}
		if (i >= j) {
			break;
		}
		results[i++] = results[j--];
	}

	p_results.resize(j + 1);
}

struct FuzzySearchResultComparator {
	bool operator()(const FuzzySearchResult &p_lhs, const FuzzySearchResult &p_rhs) const {
		// Score, then length, then text, for a stable order.
		if (p_lhs.score == p_rhs.score) {
			if (p_lhs.target.length() == p_rhs.target.length()) {
				return p_lhs.target < p_rhs.target;
			}
			return p_lhs.target.length() < p_rhs.target.length();
		}
		return p_lhs.score > p_rhs.score;
	}
};

void FuzzySearch::sort_and_filter(Vector<FuzzySearchResult> &p_results) const {
	if (p_results.is_empty()) {
		return;
	}

	float avg_score = 0;
	float max_score = 0;

	for (const FuzzySearchResult &result : p_results) {
		avg_score += result.score;
		max_score = MAX(max_score, float(result.score));
	}

	avg_score /= p_results.size();
	const float cull_score = MIN(30.0f, avg_score + (max_score - avg_score) * 0.1f);
	remove_low_scores(p_results, cull_score);

	SortArray<FuzzySearchResult, FuzzySearchResultComparator> sorter;

	// A negative limit keeps nothing.
	const int limit = MAX(max_results, 0);
	if (limit < p_results.size()) {
		sorter.partial_sort(0, p_results.size(), limit, p_results.ptrw());
		p_results.resize(limit);
	} else {
		sorter.sort(p_results.ptrw(), p_results.size());
	}
}

void FuzzySearch::set_query(const String &p_query) {
	set_query(p_query, !p_query.is_lowercase());
}

void FuzzySearch::set_query(const String &p_query, bool p_case_sensitive) {
	tokens.clear();
	case_sensitive = p_case_sensitive;

	for (const String &part : p_query.split(" ", false)) {
		FuzzySearchToken token;
		token.query_index = tokens.size();
		token.text = p_case_sensitive ? part : part.to_lower();
		tokens.append(token);
	}

	struct TokenComparator {
		bool operator()(const FuzzySearchToken &p_a, const FuzzySearchToken &p_b) const {
			if (p_a.text.length() == p_b.text.length()) {
				return p_a.query_index < p_b.query_index;
			}
			return p_a.text.length() > p_b.text.length();
		}
	};

	// Longer tokens first, so that they claim their places before short ones.
	tokens.sort_custom<TokenComparator>();
}

bool FuzzySearch::search(const String &p_target, FuzzySearchResult &p_result) const {
	p_result.target = p_target;
	p_result.dir_index = p_target.rfind_char('/');
	p_result.miss_budget = max_misses;

	const String adjusted_target = case_sensitive ? p_target : p_target.to_lower();

	for (const FuzzySearchToken &token : tokens) {
		FuzzyTokenMatch best_match;
		int offset = start_offset;

		while (true) {
			FuzzyTokenMatch match;
			if (allow_subsequences) {
				if (!token.try_fuzzy_match(match, adjusted_target, offset, p_result.miss_budget)) {
					break;
				}
			} else {
				if (!token.try_exact_match(match, adjusted_target, offset)) {
					break;
				}
			}
			if (p_result.can_add_token_match(match)) {
				p_result.score_token_match(match, match.is_case_insensitive(p_target, adjusted_target));
				if (best_match.token_index == -1 || best_match.score < match.score) {
					best_match = match;
				}
			}
			if (_is_valid_interval(match.interval)) {
				offset = match.interval.x + 1;
			} else {
				break;
			}
		}

		if (best_match.token_index == -1) {
			return false;
		}

		p_result.add_token_match(best_match);
	}

	p_result.maybe_apply_score_bonus();
	return true;
}

void FuzzySearch::search_all(const Vector<String> &p_targets, Vector<FuzzySearchResult> &p_results) const {
	p_results.clear();

	for (int i = 0; i < p_targets.size(); i++) {
		FuzzySearchResult result;
		result.list_index = i;
		if (search(p_targets[i], result)) {
			p_results.append(result);
		}
	}

	sort_and_filter(p_results);
}
