#include "modules/vlscript/vlscript_analyzer.h"

#include "modules/vlscript/vlscript_parser_seams.h"

#include "modules/vlscript/vlscript.h"
#include "modules/vlscript/vlscript_utility_functions.h"

#include "core/config/project_settings.h"
#include "core/error/error_macros.h"
#include "core/io/resource_uid.h"
#include "core/math/math_defs.h"

// The project's autoloads, from the project settings when they exist.
static bool _project_autoload(const StringName &p_name, VLScriptAutoloadInfo &r_info) {
	ProjectSettings *settings = ProjectSettings::get_singleton();
	if (settings == nullptr || !settings->has_autoload(p_name)) {
		return false;
	}
	const ProjectSettings::AutoloadInfo info = settings->get_autoload(p_name);
	r_info.name = info.name;
	r_info.path = info.path;
	r_info.is_singleton = info.is_singleton;
	return true;
}

VLScriptGetAutoloadFunc vlscript_analyzer_get_autoload_func = _project_autoload;
static bool _language_function_exists(const StringName &p_name) {
	return VLScriptUtilityFunctions::function_exists(p_name);
}

static MethodInfo _language_function_info(const StringName &p_name) {
	return VLScriptUtilityFunctions::get_function_info(p_name);
}

static bool _language_function_constant(const StringName &p_name) {
	return VLScriptUtilityFunctions::is_function_constant(p_name);
}

static void _language_function_call(const StringName &p_name, Variant *r_ret, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	VLScriptUtilityFunctions::FunctionPtr function = VLScriptUtilityFunctions::get_function(p_name);
	if (function == nullptr) {
		r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
		return;
	}
	function(r_ret, p_args, p_argcount, r_error);
}

static bool _language_global_constant(const StringName &p_name, Variant &r_value) {
	VLScriptLanguage *language = VLScriptLanguage::get_singleton();
	if (language != nullptr) {
		if (!language->get_named_globals_map().has(p_name) && !language->get_global_map().has(p_name)) {
			return false;
		}
		r_value = language->get_any_global_constant(p_name);
		return true;
	}
	// Without the language object, the constants it always registers.
	if (p_name == StringName("PI")) {
		r_value = Math_PI;
	} else if (p_name == StringName("TAU")) {
		r_value = Math_TAU;
	} else if (p_name == StringName("INF")) {
		r_value = INFINITY;
	} else if (p_name == StringName("NAN")) {
		r_value = NAN;
	} else {
		return false;
	}
	return true;
}

VLScriptLanguageFunctions vlscript_language_functions = {
	_language_function_exists,
	_language_function_info,
	_language_function_constant,
	_language_function_call,
	_language_global_constant,
};

bool vlscript_analyzer_get_autoload(const StringName &p_name, VLScriptAutoloadInfo &r_info) {
	return vlscript_analyzer_get_autoload_func != nullptr && vlscript_analyzer_get_autoload_func(p_name, r_info);
}

static VLScriptAnalyzer *_hook_create(VLScriptParser *p_parser) {
	return memnew(VLScriptAnalyzer(p_parser));
}

static void _hook_destroy(VLScriptAnalyzer *p_analyzer) {
	memdelete(p_analyzer);
}

static Error _hook_resolve_inheritance(VLScriptAnalyzer *p_analyzer) {
	return p_analyzer->resolve_inheritance();
}

static Error _hook_resolve_interface(VLScriptAnalyzer *p_analyzer) {
	return p_analyzer->resolve_interface();
}

static Error _hook_resolve_body(VLScriptAnalyzer *p_analyzer) {
	return p_analyzer->resolve_body();
}

void VLScriptAnalyzer::install_hooks() {
	vlscript_analyzer_hooks.create = _hook_create;
	vlscript_analyzer_hooks.destroy = _hook_destroy;
	vlscript_analyzer_hooks.resolve_inheritance = _hook_resolve_inheritance;
	vlscript_analyzer_hooks.resolve_interface = _hook_resolve_interface;
	vlscript_analyzer_hooks.resolve_body = _hook_resolve_body;
}

VLScriptAnalyzer::VLScriptAnalyzer(VLScriptParser *p_parser) :
		parser(p_parser) {
}

VLScriptAnalyzer::~VLScriptAnalyzer() {
	external_class_parser_cache.clear();
	pending_body_resolution_lambdas.clear();
}

bool VLScriptAnalyzer::_enter_nesting(const Node *p_source, int p_weight) {
	if (reduction_depth + p_weight > VLScriptParser::MAX_NESTING_DEPTH) {
		push_error(vformat("Code is nested too deeply (more than %d levels).", VLScriptParser::MAX_NESTING_DEPTH), p_source);
		return false;
	}
	reduction_depth += p_weight;
	return true;
}

void VLScriptAnalyzer::mark_node_unsafe(const Node *p_node) {
	if (p_node == nullptr) {
		return;
	}
	for (int line = p_node->start_line; line <= p_node->end_line; line++) {
		parser->unsafe_lines.insert(line);
	}
}

void VLScriptAnalyzer::push_error(const String &p_message, const Node *p_origin) {
	mark_node_unsafe(p_origin);
	parser->push_error(p_message, p_origin);
}

static Error _error_list_result(const VLScriptParser *p_parser) {
	return p_parser->get_errors().is_empty() ? OK : ERR_PARSE_ERROR;
}

Error VLScriptAnalyzer::resolve_inheritance() {
	return resolve_class_inheritance(parser->root_class, true);
}

Error VLScriptAnalyzer::resolve_interface() {
	resolve_class_interface(parser->root_class, true);
	return _error_list_result(parser);
}

Error VLScriptAnalyzer::resolve_body() {
	resolve_class_body(parser->root_class, true);
	parser->apply_pending_warnings();
	return _error_list_result(parser);
}

Error VLScriptAnalyzer::resolve_dependencies() {
	for (KeyValue<String, Ref<VLScriptParserRef>> &dependency : parser->depended_parsers) {
		if (dependency.value.is_null()) {
			return ERR_PARSE_ERROR;
		}
		dependency.value->raise_status(VLScriptParserRef::INHERITANCE_RESOLVED);
	}
	return _error_list_result(parser);
}

Error VLScriptAnalyzer::analyze() {
	parser->errors.clear();

	Error err = resolve_inheritance();
	if (err != OK) {
		return err;
	}
	resolve_interface();
	err = resolve_body();
	if (err != OK) {
		return err;
	}
	return resolve_dependencies();
}

Ref<VLScript> VLScriptAnalyzer::get_depended_shallow_script(const String &p_path, Error &r_error) {
	const String path = ResourceUID::ensure_path(p_path);
	// Records the dependency; the parse handle itself is not needed here.
	parser->get_depended_parser_for(path);
	return VLScriptCache::get_shallow_script(path, r_error, parser->script_path);
}

// Script path of the data type of a class node.
static String _class_script_path(const VLScriptParser::ClassNode *p_class) {
	return p_class->get_datatype().script_path;
}

Ref<VLScriptParserRef> VLScriptAnalyzer::find_cached_external_parser_for_class(const ClassNode *p_class, VLScriptParser *p_dependant_parser) {
	if (p_dependant_parser == nullptr) {
		return Ref<VLScriptParserRef>();
	}
	const Ref<VLScriptParserRef> *ref = p_dependant_parser->depended_parsers.getptr(_class_script_path(p_class));
	if (ref == nullptr || ref->is_null()) {
		return Ref<VLScriptParserRef>();
	}
	(*ref)->raise_status(VLScriptParserRef::PARSED);
	if ((*ref)->get_parser()->has_class(p_class)) {
		return *ref;
	}
	return Ref<VLScriptParserRef>();
}

Ref<VLScriptParserRef> VLScriptAnalyzer::find_cached_external_parser_for_class(const ClassNode *p_class, const Ref<VLScriptParserRef> &p_dependant_parser_ref) {
	if (p_dependant_parser_ref.is_null()) {
		return Ref<VLScriptParserRef>();
	}
	Ref<VLScriptParserRef> dependant = p_dependant_parser_ref;
	VLScriptAnalyzer *other = dependant->get_analyzer();
	if (other != nullptr) {
		const Ref<VLScriptParserRef> *cached = other->external_class_parser_cache.getptr(p_class);
		if (cached != nullptr && cached->is_valid()) {
			(*cached)->raise_status(VLScriptParserRef::PARSED);
			if ((*cached)->get_parser()->has_class(p_class)) {
				return *cached;
			}
		}
	}
	if (dependant->get_status() >= VLScriptParserRef::PARSED && dependant->get_parser()->has_class(p_class)) {
		return dependant;
	}
	dependant->raise_status(VLScriptParserRef::PARSED);
	if (dependant->get_parser()->has_class(p_class)) {
		return dependant;
	}
	return find_cached_external_parser_for_class(p_class, dependant->get_parser());
}

Ref<VLScriptParserRef> VLScriptAnalyzer::ensure_cached_external_parser_for_class(const ClassNode *p_class, const ClassNode *p_from_class, const char *p_context, const Node *p_source) {
	if (p_class == nullptr) {
		return Ref<VLScriptParserRef>();
	}
	if (const Ref<VLScriptParserRef> *cached = external_class_parser_cache.getptr(p_class)) {
		return *cached;
	}
	if (parser->has_class(p_class)) {
		return Ref<VLScriptParserRef>();
	}

	Ref<VLScriptParserRef> result;
	for (const ClassNode *look = p_from_class ? p_from_class : parser->root_class; look != nullptr; look = look->base_type.class_type) {
		if (parser->has_class(look)) {
			result = find_cached_external_parser_for_class(p_class, parser);
		} else if (const Ref<VLScriptParserRef> *look_ref = external_class_parser_cache.getptr(look)) {
			result = find_cached_external_parser_for_class(p_class, *look_ref);
		} else if (const Ref<VLScriptParserRef> *dep = parser->depended_parsers.getptr(_class_script_path(look))) {
			result = find_cached_external_parser_for_class(p_class, *dep);
		}
		if (result.is_valid()) {
			break;
		}
	}

	if (result.is_null()) {
		push_error(vformat(R"(Parser bug (please report): Could not find external parser for class "%s". (%s))", p_class->qualified_name, p_context), p_source);
	}
	external_class_parser_cache.insert(p_class, result);
	return result;
}

void VLScriptAnalyzer::get_class_node_current_scope_classes(ClassNode *p_node, List<ClassNode *> *p_list, Node *p_source) {
	ERR_FAIL_NULL(p_node);
	ERR_FAIL_NULL(p_list);
	if (p_list->find(p_node) != nullptr) {
		return;
	}
	p_list->push_back(p_node);

	ClassNode *base = p_node->base_type.class_type;
	if (base != nullptr) {
		ensure_cached_external_parser_for_class(base, p_node, "Trying to fetch classes in the current scope", p_source);
		get_class_node_current_scope_classes(base, p_list, p_source);
	}
	if (p_node->outer_class != nullptr) {
		ensure_cached_external_parser_for_class(p_node->outer_class, p_node, "Trying to fetch classes in the current scope", p_source);
		get_class_node_current_scope_classes(p_node->outer_class, p_list, p_source);
	}
}

Error VLScriptAnalyzer::_resolve_external_class_step(ClassNode *p_class, const Node *p_source, const char *p_context, Error (VLScriptAnalyzer::*p_step)(ClassNode *, const Node *), const char *p_follow_up) {
	Ref<VLScriptParserRef> ref = ensure_cached_external_parser_for_class(p_class, nullptr, p_context, p_source);
	if (ref.is_null()) {
		return ERR_PARSE_ERROR;
	}
	Error err = ref->raise_status(VLScriptParserRef::PARSED);
	if (err != OK) {
		push_error(vformat(R"(Could not parse script "%s": %s.)", _class_script_path(p_class), error_names[err]), p_source);
		return ERR_PARSE_ERROR;
	}
	VLScriptAnalyzer *other = ref->get_analyzer();
	if (other == nullptr) {
		return ERR_PARSE_ERROR;
	}
	const int errors_before = ref->get_parser()->get_errors().size();
	(other->*p_step)(p_class, nullptr);
	if (ref->get_parser()->get_errors().size() > errors_before) {
		push_error(vformat(p_follow_up, p_class->qualified_name), p_source);
		return ERR_PARSE_ERROR;
	}
	return OK;
}
