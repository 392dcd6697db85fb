#include "modules/vlscript/vlscript_parser.h"

#include "core/error/error_macros.h"

enum DocLineState {
	DOC_STATE_TEXT,
	DOC_STATE_CODE,
	DOC_STATE_CODEBLOCK,
	DOC_STATE_KBD,
};

static String _process_doc_line(const String &p_line, const String &p_text, const String &p_space_prefix, DocLineState &r_state) {
	String line = p_line;
	if (r_state == DOC_STATE_TEXT) {
		line = line.strip_edges(true, false);
	} else {
		line = line.trim_prefix(p_space_prefix);
	}

	String line_join;
	if (!p_text.is_empty()) {
		if (r_state == DOC_STATE_TEXT) {
			if (p_text.ends_with("[/codeblock]")) {
				line_join = "\n";
			} else if (!p_text.ends_with("[br]")) {
				line_join = " ";
			}
		} else {
			line_join = "\n";
		}
	}

	String result;
	int from = 0;
	int buffer_start = 0;
	const int len = line.length();
	bool process = true;
	while (process) {
		switch (r_state) {
			case DOC_STATE_TEXT: {
				int lb_pos = line.find_char('[', from);
				if (lb_pos < 0) {
					process = false;
					break;
				}
				int rb_pos = line.find_char(']', lb_pos + 1);
				if (rb_pos < 0) {
					process = false;
					break;
				}

				from = rb_pos + 1;

				String tag = line.substr(lb_pos + 1, rb_pos - lb_pos - 1);
				if (tag == "code" || tag.begins_with("code ")) {
					r_state = DOC_STATE_CODE;
				} else if (tag == "codeblock" || tag.begins_with("codeblock ")) {
					if (lb_pos == 0) {
						line_join = "\n";
					} else {
						result += line.substr(buffer_start, lb_pos - buffer_start) + '\n';
					}
					result += "[" + tag + "]";
					if (from < len) {
						result += '\n';
					}

					r_state = DOC_STATE_CODEBLOCK;
					buffer_start = from;
				} else if (tag == "kbd") {
					r_state = DOC_STATE_KBD;
				}
			} break;
			case DOC_STATE_CODE: {
				int pos = line.find("[/code]", from);
				if (pos < 0) {
					process = false;
					break;
				}

				from = pos + 7; // `len("[/code]")`.

				r_state = DOC_STATE_TEXT;
			} break;
			case DOC_STATE_CODEBLOCK: {
				int pos = line.find("[/codeblock]", from);
				if (pos < 0) {
					process = false;
					break;
				}

				from = pos + 12; // `len("[/codeblock]")`.

				if (pos == 0) {
					line_join = "\n";
				} else {
					result += line.substr(buffer_start, pos - buffer_start) + '\n';
				}
				result += "[/codeblock]";
				if (from < len) {
					result += '\n';
				}

				r_state = DOC_STATE_TEXT;
				buffer_start = from;
			} break;
			case DOC_STATE_KBD: {
				int pos = line.find("[/kbd]", from);
				if (pos < 0) {
					process = false;
					break;
				}

				from = pos + 6; // `len("[/kbd]")`.

				r_state = DOC_STATE_TEXT;
			} break;
		}
	}

	result += line.substr(buffer_start);
	if (r_state == DOC_STATE_TEXT) {
		result = result.strip_edges(false, true);
	}

	return line_join + result;
}

bool VLScriptParser::has_comment(int p_line, bool p_must_be_doc) {
	if (tokenizer == nullptr) {
		return false;
	}
	const VLScriptTokenizer::CommentData *comment = tokenizer->get_comments().getptr(p_line);
	if (comment == nullptr) {
		return false;
	}
	return !p_must_be_doc || comment->text.begins_with("##");
}

int VLScriptParser::doc_line_above(const Node *p_node, int p_first_line) const {
	int doc_line = p_first_line - 1;
	for (const AnnotationNode *annotation : p_node->annotations) {
		if (annotation->start_line <= doc_line) {
			doc_line = annotation->start_line - 1;
		}
	}
	return doc_line;
}

// Finds the first line of the doc block that ends on `p_line`, and the spaces after the first "##".
static int _doc_block_start(const HashMap<int, VLScriptTokenizer::CommentData> &p_comments, int p_line, bool p_single_line, String &r_space_prefix) {
	int line = p_line;
	if (!p_single_line) {
		while (true) {
			const VLScriptTokenizer::CommentData *above = p_comments.getptr(line - 1);
			if (above == nullptr || !above->own_line || !above->text.begins_with("##")) {
				break;
			}
			line--;
		}
	}

	const String &first_text = p_comments[line].text;
	int space_count = 0;
	for (int i = 2; i < first_text.length(); i++) {
		if (first_text[i] == ' ') {
			space_count++;
		} else {
			break;
		}
	}
	r_space_prefix = String(" ").repeat(space_count);
	return line;
}

// Reads an "@deprecated" or "@experimental" line; true when the line was one of them.
static bool _parse_doc_mark(const String &p_stripped, const char *p_mark, bool &r_flag, String &r_message) {
	String mark = p_mark;
	if (p_stripped == mark) {
		r_flag = true;
		return true;
	}
	if (p_stripped.begins_with(mark + ":")) {
		r_flag = true;
		r_message = p_stripped.substr(mark.length() + 1).strip_edges();
		return true;
	}
	return false;
}

VLScriptParser::MemberDocData VLScriptParser::parse_doc_comment(int p_line, bool p_single_line) {
	ERR_FAIL_COND_V(!has_comment(p_line, true), MemberDocData());

	const HashMap<int, VLScriptTokenizer::CommentData> &comments = tokenizer->get_comments();
	String space_prefix;
	int line = _doc_block_start(comments, p_line, p_single_line, space_prefix);

	if (last_script_doc_line > line - 1) {
		last_script_doc_line = line - 1;
	}

	DocLineState state = DOC_STATE_TEXT;
	MemberDocData result;

	while (line <= p_line) {
		String doc_line = comments[line].text.substr(2); // Remove "##".
		line++;

		if (state == DOC_STATE_TEXT) {
			String stripped_line = doc_line.strip_edges();
			if (_parse_doc_mark(stripped_line, "@deprecated", result.is_deprecated, result.deprecated_message)) {
				continue;
			}
			if (_parse_doc_mark(stripped_line, "@experimental", result.is_experimental, result.experimental_message)) {
				continue;
			}
		}

		result.description += _process_doc_line(doc_line, result.description, space_prefix, state);
	}

	return result;
}

VLScriptParser::ClassDocData VLScriptParser::parse_class_doc_comment(int p_line, bool p_single_line) {
	ERR_FAIL_COND_V(!has_comment(p_line, true), ClassDocData());

	const HashMap<int, VLScriptTokenizer::CommentData> &comments = tokenizer->get_comments();
	String space_prefix;
	int line = _doc_block_start(comments, p_line, p_single_line, space_prefix);

	if (last_script_doc_line > line - 1) {
		last_script_doc_line = line - 1;
	}

	DocLineState state = DOC_STATE_TEXT;
	bool is_in_brief = true;
	ClassDocData result;

	while (line <= p_line) {
		String doc_line = comments[line].text.substr(2); // Remove "##".
		line++;

		if (state == DOC_STATE_TEXT) {
			String stripped_line = doc_line.strip_edges();

			// A blank line ends the brief.
			if (is_in_brief && !result.brief.is_empty() && stripped_line.is_empty()) {
				is_in_brief = false;
				continue;
			}

			if (stripped_line.begins_with("@tutorial")) {
				String title, link;

				int begin_scan = String("@tutorial").length();
				if (begin_scan >= stripped_line.length()) {
					continue; // Invalid syntax.
				}

				if (stripped_line[begin_scan] == ':') { // No title.
					// Syntax: ## @tutorial: https://example.com
					title = "";
					link = stripped_line.substr(begin_scan + 1).strip_edges();
				} else {
					/* Syntax:
					 *   @tutorial ( The Title Here )         :         https://the.url/
					 *             ^ open           ^ close   ^ colon   ^ url
					 */
					int open_bracket_pos = begin_scan, close_bracket_pos = 0;
					while (open_bracket_pos < stripped_line.length() && (stripped_line[open_bracket_pos] == ' ' || stripped_line[open_bracket_pos] == '\t')) {
						open_bracket_pos++;
					}
					if (open_bracket_pos == stripped_line.length() || stripped_line[open_bracket_pos++] != '(') {
						continue; // Invalid syntax.
					}
					close_bracket_pos = open_bracket_pos;
					while (close_bracket_pos < stripped_line.length() && stripped_line[close_bracket_pos] != ')') {
						close_bracket_pos++;
					}
					if (close_bracket_pos == stripped_line.length()) {
						continue; // Invalid syntax.
					}

					int colon_pos = close_bracket_pos + 1;
					while (colon_pos < stripped_line.length() && (stripped_line[colon_pos] == ' ' || stripped_line[colon_pos] == '\t')) {
						colon_pos++;
					}
					if (colon_pos == stripped_line.length() || stripped_line[colon_pos++] != ':') {
						continue; // Invalid syntax.
					}

					title = stripped_line.substr(open_bracket_pos, close_bracket_pos - open_bracket_pos).strip_edges();
					link = stripped_line.substr(colon_pos).strip_edges();
				}

				result.tutorials.append(Pair<String, String>(title, link));
				continue;
			}
			if (_parse_doc_mark(stripped_line, "@deprecated", result.is_deprecated, result.deprecated_message)) {
				continue;
			}
			if (_parse_doc_mark(stripped_line, "@experimental", result.is_experimental, result.experimental_message)) {
				continue;
			}
		}

		if (is_in_brief) {
			result.brief += _process_doc_line(doc_line, result.brief, space_prefix, state);
		} else {
			result.description += _process_doc_line(doc_line, result.description, space_prefix, state);
		}
	}

	return result;
}
