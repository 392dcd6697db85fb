#include "modules/vlscript/vlscript_parser.h"

#include "modules/vlscript/vlscript_cache.h"
#include "modules/vlscript/vlscript_parser_seams.h"
#include "modules/vlscript/vlscript_tokenizer_buffer.h"

#include "core/error/error_macros.h"
#include "core/object/class_db.h"
#include "core/string/print_string.h"
#include "core/templates/sort_array.h"

#include <atomic>
#include <mutex>

HashMap<StringName, VLScriptParser::AnnotationInfo> VLScriptParser::valid_annotations;
HashMap<String, String> VLScriptParser::theme_color_names;

// Guards the one-time filling and the emptying of the shared tables.
static std::mutex static_tables_mutex;
static std::atomic<bool> static_tables_filled = false;
static HashMap<StringName, Variant::Type> builtin_types;
static bool builtin_types_filled = false;

String vlscript_canonicalize_path(const String &p_path) {
	if (p_path.get_extension().to_lower() == "vlc") {
		return p_path.get_basename() + ".vl";
	}
	return p_path;
}

// Parser.

void VLScriptParser::initialize_static_tables() {
	if (static_tables_filled.load(std::memory_order_acquire)) {
		return;
	}
	std::lock_guard<std::mutex> lock(static_tables_mutex);
	if (!static_tables_filled) {
		if (valid_annotations.is_empty()) {
			_register_annotations();
		}
		if (theme_color_names.is_empty()) {
			theme_color_names.insert("x", "axis_x_color");
			theme_color_names.insert("y", "axis_y_color");
			theme_color_names.insert("z", "axis_z_color");
			theme_color_names.insert("w", "axis_w_color");
			theme_color_names.insert("r", "axis_x_color");
			theme_color_names.insert("r8", "axis_x_color");
			theme_color_names.insert("g", "axis_y_color");
			theme_color_names.insert("g8", "axis_y_color");
			theme_color_names.insert("b", "axis_z_color");
			theme_color_names.insert("b8", "axis_z_color");
			theme_color_names.insert("a", "axis_w_color");
			theme_color_names.insert("a8", "axis_w_color");
		}
		if (!builtin_types_filled) {
			for (int i = 1; i < Variant::VARIANT_MAX; i++) {
				if (i == Variant::OBJECT) {
					continue;
				}
				builtin_types[Variant::get_type_name((Variant::Type)i)] = (Variant::Type)i;
			}
			builtin_types_filled = true;
		}
		_initialize_warning_levels();
		static_tables_filled.store(true, std::memory_order_release);
	}
}

void VLScriptParser::cleanup() {
	std::lock_guard<std::mutex> lock(static_tables_mutex);
	builtin_types.clear();
	builtin_types_filled = false;
	valid_annotations.clear();
	static_tables_filled.store(false, std::memory_order_release);
}

Variant::Type VLScriptParser::get_builtin_type(const StringName &p_type) {
	initialize_static_tables();
	const Variant::Type *type = builtin_types.getptr(p_type);
	return type ? *type : Variant::VARIANT_MAX;
}

VLScriptParser::VLScriptParser() {
	initialize_static_tables();
	for (int i = 0; i < VLScriptWarning::WARNING_MAX; i++) {
		ignore_region_start_line[i] = 2147483647;
	}
}

VLScriptParser::~VLScriptParser() {
	while (node_chain != nullptr) {
		Node *element = node_chain;
		node_chain = node_chain->next;
		memdelete(element);
	}
}

void VLScriptParser::clear() {
	VLScriptParser tmp;
	tmp = *this;
	*this = VLScriptParser();
	tmp.tokenizer = nullptr;
}

void VLScriptParser::push_error(const String &p_message, const Node *p_origin) {
	// TODO: Improve error reporting by pointing at source code.
	panic_mode = true;
	ParserError err;
	err.message = p_message;
	if (p_origin == nullptr) {
		err.line = previous.start_line;
		err.column = previous.start_column;
	} else {
		err.line = p_origin->start_line;
		err.column = p_origin->start_column;
	}
	errors.push_back(err);
}

bool VLScriptParser::enter_nesting() {
	if (nesting_depth >= MAX_NESTING_DEPTH) {
		if (!nesting_error_reported) {
			nesting_error_reported = true;
			push_error(vformat("Code is nested too deeply (more than %d levels).", MAX_NESTING_DEPTH));
		}
		return false;
	}
	nesting_depth++;
	return true;
}

static int _cursor_column_from_source(const String &p_source, int &r_line, int p_tab_size) {
	// Locates the completion marker and returns its column.
	int line = 1;
	int column = 1;
	const char32_t *chars = p_source.get_data();
	for (int i = 0; chars[i] != 0; i++) {
		char32_t c = chars[i];
		if (c == 0xFFFF) {
			r_line = line;
			return column;
		}
		if (c == '\n') {
			line++;
			column = 1;
			continue;
		}
		if (c == '\t') {
			column += p_tab_size - 1;
		}
		column++;
	}
	r_line = line + 1; // No marker: the line after the last one.
	return 1;
}

// Reads the first token; errors and line ends before it never reach the grammar.
void VLScriptParser::_prime_lookahead() {
	current = tokenizer->scan();
	while (current.type == VLScriptTokenizer::Token::ERROR || current.type == VLScriptTokenizer::Token::NEWLINE) {
		if (current.type == VLScriptTokenizer::Token::ERROR) {
			push_error(current.literal);
		}
		current = tokenizer->scan();
	}
}

Error VLScriptParser::parse(const String &p_source_code, const String &p_script_path, bool p_for_completion, bool p_parse_body) {
	clear();

	String source = p_source_code;
	int cursor_line = -1;
	int cursor_column = -1;
	parsing_for_completion = p_for_completion;
	parse_full_body = p_parse_body;

	int tab_size = vlscript_tab_size();

	if (p_for_completion) {
		// Remove cursor sentinel char.
		cursor_column = _cursor_column_from_source(source, cursor_line, tab_size);
		int marker = source.find_char(0xFFFF);
		if (marker >= 0) {
			source = source.substr(0, marker) + source.substr(marker + 1);
		}
	}

	VLScriptTokenizerText *text_tokenizer = memnew(VLScriptTokenizerText);
	text_tokenizer->set_source_code(source);

	tokenizer = text_tokenizer;
	tokenizer->set_cursor_position(cursor_line, cursor_column);

	script_path = p_script_path.simplify_path();
	evaluate_warning_directory_rules_for_script_path();

	_prime_lookahead();

	if (current.type == VLScriptTokenizer::Token::TK_EOF) {
		// Empty file: the node stays open at the bottom of the extents stack.
		PassNode *empty_file = alloc_node<PassNode>();
		empty_file->start_line = 1;
		empty_file->start_column = 0;
		empty_file->end_line = 1;
		empty_file->end_column = 0;
		push_warning(empty_file, VLScriptWarning::EMPTY_FILE);
	}

	push_multiline(false); // Keep one for the whole parsing.
	parse_program();
	pop_multiline();

	memdelete(text_tokenizer);
	tokenizer = nullptr;

	if (multiline_stack.size() > 0) {
		ERR_PRINT("Parser bug: Imbalanced multiline stack.");
	}

	if (errors.is_empty()) {
		return OK;
	} else {
		return ERR_PARSE_ERROR;
	}
}

Error VLScriptParser::parse_binary(const Vector<uint8_t> &p_binary, const String &p_script_path) {
	VLScriptTokenizerBuffer *buffer_tokenizer = memnew(VLScriptTokenizerBuffer);
	Error err = buffer_tokenizer->set_code_buffer(p_binary);

	if (err) {
		memdelete(buffer_tokenizer);
		return err;
	}

	tokenizer = buffer_tokenizer;
	script_path = p_script_path.simplify_path();
	evaluate_warning_directory_rules_for_script_path();

	_prime_lookahead();

	push_multiline(false); // Keep one for the whole parsing.
	parse_program();
	pop_multiline();

	memdelete(buffer_tokenizer);
	tokenizer = nullptr;

	if (errors.is_empty()) {
		return OK;
	} else {
		return ERR_PARSE_ERROR;
	}
}

VLScriptTokenizer::Token VLScriptParser::advance() {
	lambda_just_ended = false; // Empty marker since we're past the end in any case.

	if (current.type == VLScriptTokenizer::Token::TK_EOF) {
		ERR_FAIL_COND_V_MSG(current.type == VLScriptTokenizer::Token::TK_EOF, current, "VLScript parser bug: Trying to advance past the end of stream.");
	}
	previous = current;
	current = tokenizer->scan();
	while (current.type == VLScriptTokenizer::Token::ERROR) {
		push_error(current.literal);
		current = tokenizer->scan();
	}
	if (previous.type != VLScriptTokenizer::Token::DEDENT) { // `DEDENT` belongs to the next non-empty line.
		for (Node *n : extents_stack) {
			update_extents(n);
		}
	}
	return previous;
}

bool VLScriptParser::match(VLScriptTokenizer::Token::Type p_token_type) {
	if (!check(p_token_type)) {
		return false;
	}
	advance();
	return true;
}

bool VLScriptParser::check(VLScriptTokenizer::Token::Type p_token_type) const {
	if (p_token_type == VLScriptTokenizer::Token::IDENTIFIER) {
		return current.is_identifier();
	}
	return current.type == p_token_type;
}

bool VLScriptParser::consume(VLScriptTokenizer::Token::Type p_token_type, const String &p_error_message) {
	if (match(p_token_type)) {
		return true;
	}
	push_error(p_error_message);
	return false;
}

bool VLScriptParser::is_at_end() const {
	return check(VLScriptTokenizer::Token::TK_EOF);
}

void VLScriptParser::synchronize() {
	panic_mode = false;
	while (!is_at_end()) {
		if (previous.type == VLScriptTokenizer::Token::NEWLINE || previous.type == VLScriptTokenizer::Token::SEMICOLON) {
			return;
		}

		switch (current.type) {
			case VLScriptTokenizer::Token::ANNOTATION:
			case VLScriptTokenizer::Token::CLASS:
			case VLScriptTokenizer::Token::FUNC:
			case VLScriptTokenizer::Token::STATIC:
			case VLScriptTokenizer::Token::VAR:
			case VLScriptTokenizer::Token::CONST:
			case VLScriptTokenizer::Token::SIGNAL:
			case VLScriptTokenizer::Token::FOR:
			case VLScriptTokenizer::Token::WHILE:
			case VLScriptTokenizer::Token::MATCH:
			case VLScriptTokenizer::Token::RETURN:
				return;
			default:
				// Do nothing.
				break;
		}

		advance();
	}
}

void VLScriptParser::push_multiline(bool p_state) {
	multiline_stack.push_back(p_state);
	tokenizer->set_multiline_mode(p_state);
	if (p_state) {
		// Consume potential whitespace tokens already waiting in line.
		while (current.type == VLScriptTokenizer::Token::NEWLINE || current.type == VLScriptTokenizer::Token::INDENT || current.type == VLScriptTokenizer::Token::DEDENT) {
			current = tokenizer->scan(); // Don't call advance() here, as we don't want to change the previous token.
		}
	}
}

void VLScriptParser::pop_multiline() {
	ERR_FAIL_COND_MSG(multiline_stack.is_empty(), "Parser bug: trying to pop from multiline stack without available value.");
	multiline_stack.pop_back();
	tokenizer->set_multiline_mode(multiline_stack.size() > 0 ? multiline_stack.back()->get() : false);
}

bool VLScriptParser::is_statement_end_token() const {
	return check(VLScriptTokenizer::Token::NEWLINE) || check(VLScriptTokenizer::Token::SEMICOLON) || check(VLScriptTokenizer::Token::TK_EOF);
}

bool VLScriptParser::is_statement_end() const {
	return lambda_just_ended || inside_lambda || is_statement_end_token();
}

void VLScriptParser::end_statement(const String &p_context) {
	bool found = false;
	while (is_statement_end() && !is_at_end()) {
		// Remove sequential newlines/semicolons.
		if (is_statement_end_token()) {
			// Only consume if this is an actual token.
			advance();
		} else if (lambda_just_ended) {
			lambda_just_ended = false; // Consume this "token".
			found = true;
			break;
		} else {
			if (!found) {
				lambda_just_ended = true; // Mark the lambda as done since we found something else to end the statement.
				found = true;
			}
			break;
		}

		found = true;
	}
	if (!found && !is_at_end()) {
		push_error(vformat(R"(Expected end of statement after %s, found "%s" instead.)", p_context, current.get_name()));
	}
}

// Extents.

void VLScriptParser::complete_extents(Node *p_node) {
	while (!extents_stack.is_empty() && extents_stack[extents_stack.size() - 1] != p_node) {
		ERR_PRINT("Parser bug: Mismatch in extents tracking stack.");
		extents_stack.resize(extents_stack.size() - 1);
	}
	if (extents_stack.is_empty()) {
		ERR_PRINT("Parser bug: Extents tracking stack is empty.");
	} else {
		extents_stack.resize(extents_stack.size() - 1);
	}
}

void VLScriptParser::update_extents(Node *p_node) {
	p_node->end_line = previous.end_line;
	p_node->end_column = previous.end_column;
}

void VLScriptParser::reset_extents(Node *p_node, const VLScriptTokenizer::Token &p_token) {
	p_node->start_line = p_token.start_line;
	p_node->end_line = p_token.end_line;
	p_node->start_column = p_token.start_column;
	p_node->end_column = p_token.end_column;
}

void VLScriptParser::reset_extents(Node *p_node, Node *p_from) {
	if (p_from == nullptr) {
		return;
	}
	p_node->start_line = p_from->start_line;
	p_node->end_line = p_from->end_line;
	p_node->start_column = p_from->start_column;
	p_node->end_column = p_from->end_column;
}

// Dependencies and classes.

Ref<VLScriptParserRef> VLScriptParser::get_depended_parser_for(const String &p_path) {
	Ref<VLScriptParserRef> *ref = depended_parsers.getptr(p_path);
	if (ref != nullptr) {
		return *ref;
	}
	Error err = OK;
	Ref<VLScriptParserRef> found = vlscript_cache_get_parser(p_path, VLScriptParserRef::EMPTY, err, script_path);
	if (found.is_valid()) {
		depended_parsers[p_path] = found;
	}
	return found;
}

const HashMap<String, Ref<VLScriptParserRef>> &VLScriptParser::get_depended_parsers() {
	return depended_parsers;
}

List<String> VLScriptParser::get_dependencies() const {
	return preload_paths;
}

VLScriptParser::ClassNode *VLScriptParser::find_class(const String &p_qualified_name) const {
	String first = p_qualified_name.get_slice("::", 0);

	Vector<String> class_names;
	VLScriptParser::ClassNode *result = nullptr;
	// Empty initial name means start at the root class.
	if (first.is_empty() || (root_class->identifier && first == String(root_class->identifier->name))) {
		class_names = p_qualified_name.split("::");
		result = root_class;
	} else if (p_qualified_name.begins_with(script_path)) {
		// Script path could have a class path separator ("::") in it.
		class_names = p_qualified_name.trim_prefix(script_path).split("::");
		result = root_class;
	} else if (root_class->has_member(first)) {
		class_names = p_qualified_name.split("::");
		VLScriptParser::ClassNode::Member member = root_class->get_member(first);
		if (member.type == VLScriptParser::ClassNode::Member::MEMBER_CLASS) {
			result = member.class_node;
		}
	}

	// Starts at index 1 because index 0 was handled above.
	for (int i = 1; result != nullptr && i < class_names.size(); i++) {
		const String &current_name = class_names[i];
		VLScriptParser::ClassNode *next = nullptr;
		if (result->has_member(current_name)) {
			VLScriptParser::ClassNode::Member member = result->get_member(current_name);
			if (member.type == VLScriptParser::ClassNode::Member::MEMBER_CLASS) {
				next = member.class_node;
			}
		}
		result = next;
	}

	return result;
}

bool VLScriptParser::has_class(const VLScriptParser::ClassNode *p_class) const {
	if (root_class == nullptr || p_class == nullptr) {
		return false;
	}
	if (root_class->qualified_name.is_empty() && p_class->qualified_name.get_slice("::", 0).is_empty()) {
		return p_class == root_class;
	} else if (p_class->qualified_name.begins_with(root_class->qualified_name)) {
		return find_class(p_class->qualified_name.trim_prefix(root_class->qualified_name)) == p_class;
	}

	return false;
}

// Nodes.

bool VLScriptParser::AnnotationNode::apply(VLScriptParser *p_this, Node *p_target, ClassNode *p_class) {
	if (is_applied) {
		return true;
	}
	is_applied = true;
	const AnnotationInfo *annotation_info = valid_annotations.getptr(name);
	ERR_FAIL_NULL_V(annotation_info, false);
	return (p_this->*(annotation_info->handler))(this, p_target, p_class);
}

bool VLScriptParser::AnnotationNode::applies_to(uint32_t p_target_kinds) const {
	return info != nullptr && (info->target_kinds & p_target_kinds) > 0;
}

StringName VLScriptParser::ClassNode::get_global_name() const {
	return (outer_class == nullptr && identifier != nullptr) ? identifier->name : StringName();
}

String VLScriptParser::ClassNode::Member::get_name() const {
	switch (type) {
		case MEMBER_UNDEFINED:
			return "<undefined member>";
		case MEMBER_CLASS:
			// All class-type members have an id.
			return class_node->identifier->name;
		case MEMBER_CONSTANT:
			return constant->identifier->name;
		case MEMBER_FUNCTION:
			return function->identifier->name;
		case MEMBER_SIGNAL:
			return signal->identifier->name;
		case MEMBER_VARIABLE:
			return variable->identifier->name;
		case MEMBER_ENUM:
			return enum_node->identifier->name;
		case MEMBER_ENUM_VALUE:
			return enum_value.identifier->name;
		case MEMBER_GROUP:
			return annotation->export_info.name;
	}
	return "";
}

String VLScriptParser::ClassNode::Member::get_type_name() const {
	switch (type) {
		case MEMBER_UNDEFINED:
			return "???";
		case MEMBER_CLASS:
			return "class";
		case MEMBER_CONSTANT:
			return "constant";
		case MEMBER_FUNCTION:
			return "function";
		case MEMBER_SIGNAL:
			return "signal";
		case MEMBER_VARIABLE:
			return "variable";
		case MEMBER_ENUM:
			return "enum";
		case MEMBER_ENUM_VALUE:
			return "enum value";
		case MEMBER_GROUP:
			return "group";
	}
	return "";
}

int VLScriptParser::ClassNode::Member::get_line() const {
	switch (type) {
		case MEMBER_CLASS:
			return class_node->start_line;
		case MEMBER_CONSTANT:
			return constant->start_line;
		case MEMBER_FUNCTION:
			return function->start_line;
		case MEMBER_VARIABLE:
			return variable->start_line;
		case MEMBER_ENUM_VALUE:
			return enum_value.line;
		case MEMBER_ENUM:
			return enum_node->start_line;
		case MEMBER_SIGNAL:
			return signal->start_line;
		case MEMBER_GROUP:
			return annotation->start_line;
		case MEMBER_UNDEFINED:
			ERR_FAIL_V_MSG(-1, "Reaching undefined member type.");
	}
	ERR_FAIL_V_MSG(-1, "Reaching unhandled type.");
}

VLScriptParser::DataType VLScriptParser::ClassNode::Member::get_datatype() const {
	switch (type) {
		case MEMBER_CLASS:
			return class_node->get_datatype();
		case MEMBER_CONSTANT:
			return constant->get_datatype();
		case MEMBER_FUNCTION:
			return function->get_datatype();
		case MEMBER_VARIABLE:
			return variable->get_datatype();
		case MEMBER_ENUM:
			return enum_node->get_datatype();
		case MEMBER_ENUM_VALUE:
			return enum_value.identifier->get_datatype();
		case MEMBER_SIGNAL:
			return signal->get_datatype();
		case MEMBER_GROUP:
			return DataType();
		case MEMBER_UNDEFINED:
			return DataType();
	}
	ERR_FAIL_V_MSG(DataType(), "Reaching unhandled type.");
}

VLScriptParser::Node *VLScriptParser::ClassNode::Member::get_source_node() const {
	switch (type) {
		case MEMBER_CLASS:
			return class_node;
		case MEMBER_CONSTANT:
			return constant;
		case MEMBER_FUNCTION:
			return function;
		case MEMBER_VARIABLE:
			return variable;
		case MEMBER_ENUM:
			return enum_node;
		case MEMBER_ENUM_VALUE:
			return enum_value.identifier;
		case MEMBER_SIGNAL:
			return signal;
		case MEMBER_GROUP:
			return annotation;
		case MEMBER_UNDEFINED:
			return nullptr;
	}
	ERR_FAIL_V_MSG(nullptr, "Reaching unhandled type.");
}

void VLScriptParser::ClassNode::add_member_group(AnnotationNode *p_annotation_node) {
	// Groups can have the same name as other members; the index keeps keys apart.
	String name = vformat("@group_%d_%s", members.size(), p_annotation_node->export_info.name);
	members_indices[StringName(name)] = members.size();
	members.push_back(Member(p_annotation_node));
}

void VLScriptParser::ClassNode::set_enum_value_doc_data(const StringName &p_name, const MemberDocData &p_doc_data) {
	const int *index = members_indices.getptr(p_name);
	int idx = index ? *index : -1;
	ERR_FAIL_INDEX(idx, members.size());
	members.write[idx].enum_value.doc_data = p_doc_data;
}

bool VLScriptParser::SuiteNode::has_local(const StringName &p_name) const {
	if (locals_indices.has(p_name)) {
		return true;
	}
	if (parent_block != nullptr) {
		return parent_block->has_local(p_name);
	}
	return false;
}

const VLScriptParser::SuiteNode::Local &VLScriptParser::SuiteNode::get_local(const StringName &p_name) const {
	// Walk outwards without recursion.
	const SuiteNode *suite = this;
	while (suite != nullptr) {
		const int *index = suite->locals_indices.getptr(p_name);
		if (index != nullptr) {
			return suite->locals[*index];
		}
		if (suite->parent_block == nullptr) {
			return suite->empty;
		}
		suite = suite->parent_block;
	}
	return empty;
}

String VLScriptParser::SuiteNode::Local::get_name() const {
	switch (type) {
		case SuiteNode::Local::LOCAL_PARAMETER:
			return "parameter";
		case SuiteNode::Local::LOCAL_CONSTANT:
			return "constant";
		case SuiteNode::Local::LOCAL_VARIABLE:
			return "variable";
		case SuiteNode::Local::LOCAL_FOR_ITERATOR:
			return "for loop iterator";
		case SuiteNode::Local::LOCAL_PATTERN_BIND:
			return "pattern bind";
		case SuiteNode::Local::LOCAL_UNDEFINED:
			return "<undefined>";
		default:
			return String();
	}
}

VLScriptParser::DataType VLScriptParser::SuiteNode::Local::get_datatype() const {
	switch (type) {
		case LOCAL_CONSTANT:
			return constant->get_datatype();
		case LOCAL_VARIABLE:
			return variable->get_datatype();
		case LOCAL_PARAMETER:
			return parameter->get_datatype();
		case LOCAL_FOR_ITERATOR:
		case LOCAL_PATTERN_BIND:
			return bind->get_datatype();
		case LOCAL_UNDEFINED:
			return DataType();
	}
	return DataType();
}

bool VLScriptParser::PatternNode::has_bind(const StringName &p_name) {
	return binds.has(p_name);
}

VLScriptParser::IdentifierNode *VLScriptParser::PatternNode::get_bind(const StringName &p_name) {
	return binds[p_name];
}

// Completion.

bool VLScriptParser::_cursor_at_hand() const {
	return previous.cursor_relation == VLScriptTokenizer::CURSOR_INSIDE || previous.cursor_relation == VLScriptTokenizer::CURSOR_AT_END || current.cursor_relation != VLScriptTokenizer::CURSOR_NONE;
}

void VLScriptParser::_store_completion_context(CompletionType p_type, Node *p_node, int p_argument, Variant::Type p_builtin_type) {
	CompletionContext context;
	context.type = p_type;
	context.current_class = current_class;
	context.current_function = current_function;
	context.current_suite = current_suite;
	context.current_line = tokenizer->get_cursor_line();
	context.current_argument = p_argument;
	context.builtin_type = p_builtin_type;
	context.node = p_node;
	context.parser = this;
	if (!completion_call_stack.is_empty()) {
		context.call = completion_call_stack.back()->get();
	}
	completion_context = context;
}

void VLScriptParser::make_completion_context(CompletionType p_type, Node *p_node, int p_argument, bool p_force) {
	if (!parsing_for_completion || (!p_force && completion_context.type != COMPLETION_NONE) || !_cursor_at_hand()) {
		return;
	}
	_store_completion_context(p_type, p_node, p_argument, Variant::VARIANT_MAX);
}

void VLScriptParser::make_completion_context(CompletionType p_type, Variant::Type p_builtin_type, bool p_force) {
	if (!parsing_for_completion || (!p_force && completion_context.type != COMPLETION_NONE) || !_cursor_at_hand()) {
		return;
	}
	_store_completion_context(p_type, nullptr, -1, p_builtin_type);
}

void VLScriptParser::override_completion_context(const Node *p_for_node, CompletionType p_type, Node *p_node, int p_argument) {
	if (!parsing_for_completion || p_for_node == nullptr || completion_context.node != p_for_node) {
		return;
	}
	_store_completion_context(p_type, p_node, p_argument, Variant::VARIANT_MAX);
}

void VLScriptParser::push_completion_call(Node *p_call) {
	if (!parsing_for_completion) {
		return;
	}
	CompletionCall call;
	call.call = p_call;
	call.argument = 0;
	completion_call_stack.push_back(call);
}

void VLScriptParser::pop_completion_call() {
	if (!parsing_for_completion) {
		return;
	}
	ERR_FAIL_COND_MSG(completion_call_stack.is_empty(), "Trying to pop empty completion call stack");
	completion_call_stack.pop_back();
}

void VLScriptParser::set_last_completion_call_arg(int p_argument) {
	if (!parsing_for_completion) {
		return;
	}
	ERR_FAIL_COND_MSG(completion_call_stack.is_empty(), "Trying to set argument on empty completion call stack");
	completion_call_stack.back()->get().argument = p_argument;
}
