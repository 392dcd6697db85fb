#include "core/string/plural_rules.h"

#include "core/error/error_macros.h"

#include <climits>

namespace {

const int MAX_EXPRESSION_DEPTH = 128;
const int MAX_TREE_DEPTH = 256;
const int MAX_EXPRESSION_HEIGHT = 1024;

class PluralExpressionParser {
	const char32_t *src = nullptr;
	int len = 0;
	int pos = 0;
	int depth = 0;
	Vector<PluralExpression::Node> &nodes;
	String &error;

	void _skip_blanks() {
		while (pos < len && (src[pos] == ' ' || src[pos] == '\t' || src[pos] == '\n' || src[pos] == '\r')) {
			pos++;
		}
	}

	bool _match(const char *p_token) {
		_skip_blanks();
		int i = 0;
		while (p_token[i]) {
			if (pos + i >= len || src[pos + i] != char32_t(p_token[i])) {
				return false;
			}
			i++;
		}
		pos += i;
		return true;
	}

	// Matches a one-character operator that is not the start of a longer one.
	bool _match_single(char32_t p_chr, char32_t p_not_followed_by) {
		_skip_blanks();
		if (pos < len && src[pos] == p_chr && (pos + 1 >= len || src[pos + 1] != p_not_followed_by)) {
			pos++;
			return true;
		}
		return false;
	}

	int32_t _add(PluralExpression::Op p_op, int32_t p_a = -1, int32_t p_b = -1, int32_t p_c = -1, int64_t p_value = 0) {
		PluralExpression::Node node;
		node.op = p_op;
		node.a = p_a;
		node.b = p_b;
		node.c = p_c;
		node.value = p_value;
		// Evaluation recurses along the operands, so their chains stay short.
		int32_t height = 0;
		for (int32_t child : { p_a, p_b, p_c }) {
			if (child >= 0 && nodes[child].height > height) {
				height = nodes[child].height;
			}
		}
		node.height = height + 1;
		if (node.height > MAX_EXPRESSION_HEIGHT) {
			return _fail("Expression is too long.");
		}
		nodes.push_back(node);
		return int32_t(nodes.size() - 1);
	}

	int32_t _fail(const String &p_error) {
		if (error.is_empty()) {
			error = p_error;
		}
		return -1;
	}

	int32_t _primary() {
		_skip_blanks();
		if (pos >= len) {
			return _fail("Unexpected end of expression.");
		}
		const char32_t c = src[pos];
		if (c == '(') {
			pos++;
			const int32_t inner = _conditional();
			if (inner < 0) {
				return -1;
			}
			if (!_match(")")) {
				return _fail("Expected ')'.");
			}
			return inner;
		}
		if (c >= '0' && c <= '9') {
			uint64_t value = 0;
			while (pos < len && src[pos] >= '0' && src[pos] <= '9') {
				value = value * 10 + uint64_t(src[pos] - '0');
				if (value > uint64_t(INT64_MAX)) {
					return _fail("Integer constant is too large.");
				}
				pos++;
			}
			return _add(PluralExpression::OP_CONST, -1, -1, -1, int64_t(value));
		}
		if (c == 'n') {
			pos++;
			if (pos < len && (src[pos] == '_' || (src[pos] >= '0' && src[pos] <= '9') || (src[pos] >= 'a' && src[pos] <= 'z') || (src[pos] >= 'A' && src[pos] <= 'Z'))) {
				return _fail("Unknown identifier.");
			}
			return _add(PluralExpression::OP_N);
		}
		return _fail(String("Unexpected character '") + String::chr(c) + "'.");
	}

	int32_t _unary() {
		if (++depth > MAX_EXPRESSION_DEPTH) {
			return _fail("Expression is nested too deeply.");
		}
		int32_t ret;
		if (_match_single('!', '=')) {
			const int32_t a = _unary();
			ret = a < 0 ? -1 : _add(PluralExpression::OP_NOT, a);
		} else if (_match("-")) {
			const int32_t a = _unary();
			ret = a < 0 ? -1 : _add(PluralExpression::OP_NEG, a);
		} else if (_match("+")) {
			ret = _unary();
		} else {
			ret = _primary();
		}
		depth--;
		return ret;
	}

	int32_t _multiplicative() {
		int32_t left = _unary();
		while (left >= 0) {
			PluralExpression::Op op;
			if (_match("*")) {
				op = PluralExpression::OP_MUL;
			} else if (_match("/")) {
				op = PluralExpression::OP_DIV;
			} else if (_match("%")) {
				op = PluralExpression::OP_MOD;
			} else {
				break;
			}
			const int32_t right = _unary();
			left = right < 0 ? -1 : _add(op, left, right);
		}
		return left;
	}

	int32_t _additive() {
		int32_t left = _multiplicative();
		while (left >= 0) {
			PluralExpression::Op op;
			if (_match("+")) {
				op = PluralExpression::OP_ADD;
			} else if (_match("-")) {
				op = PluralExpression::OP_SUB;
			} else {
				break;
			}
			const int32_t right = _multiplicative();
			left = right < 0 ? -1 : _add(op, left, right);
		}
		return left;
	}

	int32_t _relational() {
		int32_t left = _additive();
		while (left >= 0) {
			PluralExpression::Op op;
			if (_match("<=")) {
				op = PluralExpression::OP_LE;
			} else if (_match(">=")) {
				op = PluralExpression::OP_GE;
			} else if (_match("<")) {
				op = PluralExpression::OP_LT;
			} else if (_match(">")) {
				op = PluralExpression::OP_GT;
			} else {
				break;
			}
			const int32_t right = _additive();
			left = right < 0 ? -1 : _add(op, left, right);
		}
		return left;
	}

	int32_t _equality() {
		int32_t left = _relational();
		while (left >= 0) {
			PluralExpression::Op op;
			if (_match("==")) {
				op = PluralExpression::OP_EQ;
			} else if (_match("!=")) {
				op = PluralExpression::OP_NE;
			} else {
				break;
			}
			const int32_t right = _relational();
			left = right < 0 ? -1 : _add(op, left, right);
		}
		return left;
	}

	int32_t _logical_and() {
		int32_t left = _equality();
		while (left >= 0 && _match("&&")) {
			const int32_t right = _equality();
			left = right < 0 ? -1 : _add(PluralExpression::OP_AND, left, right);
		}
		return left;
	}

	int32_t _logical_or() {
		int32_t left = _logical_and();
		while (left >= 0 && _match("||")) {
			const int32_t right = _logical_and();
			left = right < 0 ? -1 : _add(PluralExpression::OP_OR, left, right);
		}
		return left;
	}

	int32_t _conditional() {
		if (++depth > MAX_EXPRESSION_DEPTH) {
			return _fail("Expression is nested too deeply.");
		}
		int32_t ret = _logical_or();
		if (ret >= 0 && _match("?")) {
			const int32_t if_true = _conditional();
			if (if_true < 0) {
				ret = -1;
			} else if (!_match(":")) {
				ret = _fail("Expected ':' after '?'.");
			} else {
				const int32_t if_false = _conditional();
				ret = if_false < 0 ? -1 : _add(PluralExpression::OP_COND, ret, if_true, if_false);
			}
		}
		depth--;
		return ret;
	}

public:
	int32_t parse() {
		const int32_t ret = _conditional();
		if (ret < 0) {
			return -1;
		}
		_skip_blanks();
		if (pos < len) {
			return _fail(String("Unexpected character '") + String::chr(src[pos]) + "'.");
		}
		return ret;
	}

	PluralExpressionParser(const String &p_text, Vector<PluralExpression::Node> &r_nodes, String &r_error) :
			nodes(r_nodes), error(r_error) {
		src = p_text.get_data();
		len = p_text.length();
	}
};

bool _evaluate_node(const PluralExpression::Node *p_nodes, int32_t p_index, int64_t p_n, int64_t &r_value) {
	const PluralExpression::Node &node = p_nodes[p_index];
	int64_t a = 0;
	int64_t b = 0;
	switch (node.op) {
		case PluralExpression::OP_CONST:
			r_value = node.value;
			return true;
		case PluralExpression::OP_N:
			r_value = p_n;
			return true;
		case PluralExpression::OP_NOT:
			if (!_evaluate_node(p_nodes, node.a, p_n, a)) {
				return false;
			}
			r_value = a == 0 ? 1 : 0;
			return true;
		case PluralExpression::OP_NEG:
			if (!_evaluate_node(p_nodes, node.a, p_n, a)) {
				return false;
			}
			r_value = int64_t(0ULL - uint64_t(a));
			return true;
		case PluralExpression::OP_AND:
			if (!_evaluate_node(p_nodes, node.a, p_n, a)) {
				return false;
			}
			if (a == 0) {
				r_value = 0;
				return true;
			}
			if (!_evaluate_node(p_nodes, node.b, p_n, b)) {
				return false;
			}
			r_value = b != 0 ? 1 : 0;
			return true;
		case PluralExpression::OP_OR:
			if (!_evaluate_node(p_nodes, node.a, p_n, a)) {
				return false;
			}
			if (a != 0) {
				r_value = 1;
				return true;
			}
			if (!_evaluate_node(p_nodes, node.b, p_n, b)) {
				return false;
			}
			r_value = b != 0 ? 1 : 0;
			return true;
		case PluralExpression::OP_COND:
			if (!_evaluate_node(p_nodes, node.a, p_n, a)) {
				return false;
			}
			return _evaluate_node(p_nodes, a != 0 ? node.b : node.c, p_n, r_value);
		default:
			break;
	}
	if (!_evaluate_node(p_nodes, node.a, p_n, a) || !_evaluate_node(p_nodes, node.b, p_n, b)) {
		return false;
	}
	switch (node.op) {
		case PluralExpression::OP_MUL:
			r_value = int64_t(uint64_t(a) * uint64_t(b));
			return true;
		case PluralExpression::OP_DIV:
			if (b == 0) {
				return false;
			}
			r_value = (a == INT64_MIN && b == -1) ? INT64_MIN : a / b;
			return true;
		case PluralExpression::OP_MOD:
			if (b == 0) {
				return false;
			}
			r_value = (b == -1) ? 0 : a % b;
			return true;
		case PluralExpression::OP_ADD:
			r_value = int64_t(uint64_t(a) + uint64_t(b));
			return true;
		case PluralExpression::OP_SUB:
			r_value = int64_t(uint64_t(a) - uint64_t(b));
			return true;
		case PluralExpression::OP_LT:
			r_value = a < b;
			return true;
		case PluralExpression::OP_LE:
			r_value = a <= b;
			return true;
		case PluralExpression::OP_GT:
			r_value = a > b;
			return true;
		case PluralExpression::OP_GE:
			r_value = a >= b;
			return true;
		case PluralExpression::OP_EQ:
			r_value = a == b;
			return true;
		case PluralExpression::OP_NE:
			r_value = a != b;
			return true;
		default:
			return false;
	}
}

} // namespace

bool PluralExpression::parse(const String &p_text) {
	nodes.clear();
	error = String();
	root = -1;
	if (p_text.strip_edges().is_empty()) {
		error = "Empty expression.";
		return false;
	}
	PluralExpressionParser parser(p_text, nodes, error);
	const int32_t ret = parser.parse();
	if (ret < 0) {
		nodes.clear();
		return false;
	}
	root = ret;
	return true;
}

bool PluralExpression::evaluate(int64_t p_n, int64_t &r_value) const {
	r_value = 0;
	if (root < 0) {
		return false;
	}
	if (!_evaluate_node(nodes.ptr(), root, p_n, r_value)) {
		r_value = 0;
		return false;
	}
	return true;
}

int PluralRules::_eq_test(int p_n, const Ref<EQNode> &p_node, int64_t p_result) const {
	// Walks down the tree: each test's value decides the branch and becomes the running result.
	const EQNode *node = p_node.ptr();
	int64_t result = p_result;
	while (node) {
		if (!node->compiled) {
			ERR_FAIL_V_MSG(0, String("Cannot parse expression \"") + node->regex + "\". Error: " + node->expression.get_error_text());
		}
		int64_t value = 0;
		if (!node->expression.evaluate(p_n, value)) {
			ERR_FAIL_V_MSG(0, String("Cannot evaluate expression \"") + node->regex + "\".");
		}
		result = value;
		node = value != 0 ? node->left.ptr() : node->right.ptr();
	}
	return int32_t(result);
}

int PluralRules::_find_unquoted(const String &p_src, char32_t p_chr) {
	const int len = p_src.length();
	if (len == 0) {
		return -1;
	}
	const char32_t *src = p_src.get_data();
	bool in_parens = false;
	for (int i = 0; i < len; i++) {
		if (in_parens) {
			if (src[i] == ')') {
				in_parens = false;
			}
		} else if (src[i] == '(') {
			in_parens = true;
		} else if (src[i] == p_chr) {
			return i;
		}
	}
	return -1;
}

bool PluralRules::_cache_plural_tests(const String &p_plural_rule, Ref<EQNode> &p_node, int p_depth) {
	ERR_FAIL_COND_V_MSG(p_depth > MAX_TREE_DEPTH, false, "Invalid plural rules format. Too many nested conditions.");

	String rule = p_plural_rule;
	if (rule.begins_with("(") && rule.ends_with(")")) {
		int bcount = 0;
		for (int i = 1; i < rule.length() - 1 && bcount >= 0; i++) {
			if (rule[i] == '(') {
				bcount++;
			} else if (rule[i] == ')') {
				bcount--;
			}
		}
		if (bcount == 0) {
			rule = rule.substr(1, rule.length() - 2);
		}
	}

	const int p = _find_unquoted(rule, '?');
	const int c = _find_unquoted(rule, ':');
	if (p == -1) {
		p_node->regex = rule.strip_edges();
		p_node->compiled = p_node->expression.parse(p_node->regex);
		return true;
	}

	// Without a ':' the false branch would be the whole text again.
	ERR_FAIL_COND_V_MSG(c == -1, false, String("Invalid plural rules format. Missing ':' for '?' in \"") + rule + "\".");

	p_node->regex = rule.substr(0, p).strip_edges();
	p_node->compiled = p_node->expression.parse(p_node->regex);

	p_node->left.instantiate();
	const String true_part = c > p ? rule.substr(p + 1, c - p - 1).strip_edges() : String();
	if (!_cache_plural_tests(true_part, p_node->left, p_depth + 1)) {
		return false;
	}
	p_node->right.instantiate();
	return _cache_plural_tests(rule.substr(c + 1).strip_edges(), p_node->right, p_depth + 1);
}

int PluralRules::evaluate(int p_n) const {
	MutexLock lock(cache_mutex);
	const int32_t *cached = cache.getptr(p_n);
	if (cached) {
		return *cached;
	}
	const int32_t result = _eq_test(p_n, equation, 0);
	cache.insert(p_n, result);
	return result;
}

PluralRules::PluralRules(int p_nplurals, const String &p_plural) :
		nplurals(p_nplurals),
		plural(p_plural) {
	equation.instantiate();
	tree_valid = _cache_plural_tests(plural, equation, 0);
}

PluralRules *PluralRules::parse(const String &p_rules) {
	// nplurals=N; plural=EXPR;
	const int nplurals_eq = p_rules.find_char('=');
	ERR_FAIL_COND_V_MSG(nplurals_eq == -1, nullptr, "Invalid plural rules format. Missing equal sign for `nplurals`.");

	const int nplurals_semi_col = p_rules.find_char(';', nplurals_eq);
	ERR_FAIL_COND_V_MSG(nplurals_semi_col == -1, nullptr, "Invalid plural rules format. Missing semicolon for `nplurals`.");

	const String nplurals_str = p_rules.substr(nplurals_eq + 1, nplurals_semi_col - (nplurals_eq + 1)).strip_edges();
	ERR_FAIL_COND_V_MSG(!nplurals_str.is_valid_int(), nullptr, "Invalid plural rules format. `nplurals` should be an integer.");

	const int64_t nplurals = nplurals_str.to_int();
	ERR_FAIL_COND_V_MSG(nplurals < 1, nullptr, "Invalid plural rules format. `nplurals` should be at least 1.");
	ERR_FAIL_COND_V_MSG(nplurals > INT32_MAX, nullptr, "Invalid plural rules format. `nplurals` should be an integer.");

	const int expression_eq = p_rules.find_char('=', nplurals_semi_col + 1);
	ERR_FAIL_COND_V_MSG(expression_eq == -1, nullptr, "Invalid plural rules format. Missing equal sign for `plural`.");

	const int expression_start = expression_eq + 1;

	// Only a semicolon after the expression's start can end it; the one
	// after `nplurals` does not.
	int expression_end = p_rules.rfind_char(';');
	if (expression_end < expression_start) {
		WARN_PRINT("Invalid plural rules format. Missing semicolon at the end of `plural` expression. Assuming ends at the end of the string.");
		expression_end = p_rules.length();
	}

	ERR_FAIL_COND_V_MSG(expression_end <= expression_start, nullptr, "Invalid plural rules format. `plural` expression is empty.");

	const String &plural = p_rules.substr(expression_start, expression_end - expression_start).strip_edges();
	PluralRules *rules = memnew(PluralRules(int(nplurals), plural));
	if (!rules->tree_valid) {
		memdelete(rules);
		return nullptr;
	}
	return rules;
}
