// Resolution of what each class extends.

#include "modules/vlscript/vlscript_analyzer.h"

#include "modules/vlscript/vlscript_parser_seams.h"

#include "core/config/engine.h"
#include "core/object/script_language.h"

using DataType = VLScriptParser::DataType;
using ClassNode = VLScriptParser::ClassNode;

static const char *INHERITANCE_CONTEXT = "Trying to resolve class inheritance";

Error VLScriptAnalyzer::resolve_class_inheritance(ClassNode *p_class, bool p_recursive) {
	Error err = resolve_class_inheritance(p_class, static_cast<const Node *>(nullptr));
	if (err != OK || !p_recursive) {
		return err;
	}
	for (int i = 0; i < p_class->members.size(); i++) {
		if (p_class->members[i].type != ClassNode::Member::MEMBER_CLASS) {
			continue;
		}
		err = resolve_class_inheritance(p_class->members[i].class_node, true);
		if (err != OK) {
			return err;
		}
	}
	return OK;
}

void VLScriptAnalyzer::_fetch_base_parsers(ClassNode *p_class, const Node *p_source) {
	for (ClassNode *look = p_class; look != nullptr; look = look->base_type.class_type) {
		ensure_cached_external_parser_for_class(look->base_type.class_type, look, INHERITANCE_CONTEXT, p_source);
	}
}

Error VLScriptAnalyzer::resolve_class_inheritance(ClassNode *p_class, const Node *p_source) {
	if (p_source == nullptr && parser->has_class(p_class)) {
		p_source = p_class;
	}
	ensure_cached_external_parser_for_class(p_class, nullptr, INHERITANCE_CONTEXT, p_source);

	Error err = OK;
	if (p_class->base_type.is_resolving()) {
		push_error(vformat(R"(Could not resolve class "%s": Cyclic reference.)", type_from_metatype(p_class->get_datatype()).to_string()), p_source);
		err = ERR_PARSE_ERROR;
	} else if (!p_class->base_type.has_no_type()) {
		err = OK;
	} else if (!parser->has_class(p_class)) {
		err = _resolve_external_class_step(p_class, p_source, INHERITANCE_CONTEXT, &VLScriptAnalyzer::resolve_class_inheritance, R"(Could not resolve inheritance for class "%s".)");
	} else if (!_enter_nesting(p_source)) {
		// A chain of classes that each need the next one resolved first.
		return ERR_PARSE_ERROR;
	} else {
		err = _resolve_class_inheritance_local(p_class, p_source);
		_leave_nesting();
	}
	_fetch_base_parsers(p_class, p_source);
	return err;
}

void VLScriptAnalyzer::_check_class_name_hiding(ClassNode *p_class) {
	if (p_class->identifier == nullptr) {
		return;
	}
	const StringName name = p_class->identifier->name;
	VLScriptAutoloadInfo autoload;
	if (VLScriptParser::get_builtin_type(name) < Variant::VARIANT_MAX) {
		push_error(vformat(R"(Class "%s" hides a built-in type.)", name), p_class->identifier);
	} else if (class_exists(name)) {
		push_error(vformat(R"(Class "%s" hides a native class.)", name), p_class->identifier);
	} else if (ScriptServer::is_global_class(name) && (vlscript_canonicalize_path(ScriptServer::get_global_class_path(name)) != vlscript_canonicalize_path(parser->script_path) || p_class != parser->root_class)) {
		push_error(vformat(R"(Class "%s" hides a global script class.)", name), p_class->identifier);
	} else if (vlscript_analyzer_get_autoload(name, autoload) && autoload.is_singleton) {
		push_error(vformat(R"(Class "%s" hides an autoload singleton.)", name), p_class->identifier);
	}
}

Error VLScriptAnalyzer::_raise_base_parser(const Ref<VLScriptParserRef> &p_ref, const String &p_name, ClassNode *p_class, const Node *p_source, DataType &r_result) {
	Error err = p_ref->raise_status(VLScriptParserRef::INHERITANCE_RESOLVED);
	if (err != OK) {
		push_error(vformat(R"(Could not resolve super class inheritance from "%s".)", p_name), p_source);
		return err;
	}
	if (!parser->is_tool() && p_ref->get_parser()->is_tool()) {
		parser->push_warning(p_class, VLScriptWarning::MISSING_TOOL);
	}
	r_result = p_ref->get_parser()->root_class->get_datatype();
	return OK;
}

// The type of a member of a class or of its bases, resolved first; unset when none has the name.
DataType VLScriptAnalyzer::_class_member_type(ClassNode *p_class, const StringName &p_name, const Node *p_source) {
	for (ClassNode *look = p_class; look != nullptr; look = look->base_type.class_type) {
		if (look->has_member(p_name)) {
			resolve_class_member(look, p_name, p_source);
			return look->get_member(p_name).get_datatype();
		}
	}
	return DataType();
}

static bool _is_script_or_class(const DataType &p_type) {
	return p_type.kind == DataType::SCRIPT || p_type.kind == DataType::CLASS;
}

Error VLScriptAnalyzer::_resolve_extends(ClassNode *p_class, DataType &r_result) {
	int chain_index = 0;
	if (!p_class->extends_path.is_empty()) {
		if (p_class->extends_path.is_relative_path()) {
			p_class->extends_path = parser->script_path.get_base_dir().path_join(p_class->extends_path).simplify_path();
		}
		Ref<VLScriptParserRef> ref = parser->get_depended_parser_for(p_class->extends_path);
		if (ref.is_null()) {
			push_error(vformat(R"(Could not resolve super class path "%s".)", p_class->extends_path), p_class);
			return ERR_PARSE_ERROR;
		}
		Error err = _raise_base_parser(ref, p_class->extends_path, p_class, p_class, r_result);
		if (err != OK) {
			return err;
		}
	} else {
		if (p_class->extends_chain.is_empty()) {
			push_error("Could not resolve an empty super class path.", p_class);
			return ERR_PARSE_ERROR;
		}
		const VLScriptParser::IdentifierNode *id = p_class->extends_chain[0];
		const StringName name = id->name;
		chain_index = 1;
		VLScriptAutoloadInfo autoload;
		if (ScriptServer::is_global_class(name)) {
			const String path = ScriptServer::get_global_class_path(name);
			if (vlscript_canonicalize_path(path) == vlscript_canonicalize_path(parser->script_path)) {
				r_result = parser->root_class->get_datatype();
			} else {
				Ref<VLScriptParserRef> ref = parser->get_depended_parser_for(path);
				if (ref.is_null()) {
					push_error(vformat(R"(Could not resolve super class "%s".)", name), id);
					return ERR_PARSE_ERROR;
				}
				Error err = _raise_base_parser(ref, name, p_class, id, r_result);
				if (err != OK) {
					return err;
				}
			}
		} else if (vlscript_analyzer_get_autoload(name, autoload) && autoload.is_singleton) {
			if (autoload.path.get_extension().to_lower() != "vl") {
				push_error(vformat("Singleton %s is not a VLScript.", name), id);
				return ERR_PARSE_ERROR;
			}
			Ref<VLScriptParserRef> ref = parser->get_depended_parser_for(autoload.path);
			if (ref.is_null()) {
				push_error(vformat(R"(Could not parse singleton from "%s".)", autoload.path), id);
				return ERR_PARSE_ERROR;
			}
			Error err = _raise_base_parser(ref, name, p_class, id, r_result);
			if (err != OK) {
				return err;
			}
		} else if (class_exists(name)) {
			if (Engine::get_singleton() != nullptr && Engine::get_singleton()->has_singleton(name)) {
				push_error(vformat(R"(Cannot inherit native class "%s" because it is an engine singleton.)", name), id);
				return ERR_PARSE_ERROR;
			}
			r_result.kind = DataType::NATIVE;
			r_result.builtin_type = Variant::OBJECT;
			r_result.native_type = name;
		} else {
			List<ClassNode *> scope;
			get_class_node_current_scope_classes(p_class, &scope, const_cast<VLScriptParser::IdentifierNode *>(id));
			bool found = false;
			for (ClassNode *look : scope) {
				if (look->identifier != nullptr && look->identifier->name == name) {
					if (!look->get_datatype().is_set()) {
						Error err = resolve_class_inheritance(look, id);
						if (err != OK) {
							return err;
						}
					}
					r_result = look->get_datatype();
					found = true;
					break;
				}
				if (!look->has_member(name)) {
					continue;
				}
				resolve_class_member(look, name, id);
				const ClassNode::Member member = look->get_member(name);
				if (member.type == ClassNode::Member::MEMBER_CLASS) {
					r_result = member.get_datatype();
				} else if (member.type == ClassNode::Member::MEMBER_CONSTANT) {
					const DataType constant_type = member.get_datatype();
					if (!_is_script_or_class(constant_type)) {
						push_error(vformat(R"(Constant "%s" is not a preloaded script or class.)", name), id);
						return ERR_PARSE_ERROR;
					}
					r_result = constant_type;
				} else {
					push_error(vformat(R"(Cannot use %s "%s" in extends chain.)", member.get_type_name(), name), id);
					return ERR_PARSE_ERROR;
				}
				found = true;
				break;
			}
			if (!found) {
				push_error(vformat(R"(Could not find base class "%s".)", name), id);
				return ERR_PARSE_ERROR;
			}
		}
	}

	for (int i = chain_index; i < p_class->extends_chain.size(); i++) {
		const VLScriptParser::IdentifierNode *id = p_class->extends_chain[i];
		if (r_result.kind != DataType::CLASS) {
			push_error(vformat(R"(Cannot get nested types for extension from non-VLScript type "%s".)", r_result.to_string()), id);
			return ERR_PARSE_ERROR;
		}
		const DataType nested = _class_member_type(r_result.class_type, id->name, id);
		if (!nested.is_set()) {
			push_error(vformat(R"(Could not find nested type "%s".)", id->name), id);
			return ERR_PARSE_ERROR;
		}
		if (!_is_script_or_class(nested)) {
			push_error(vformat(R"(Identifier "%s" is not a preloaded script or class.)", id->name), id);
			return ERR_PARSE_ERROR;
		}
		r_result = nested;
	}
	return OK;
}

Error VLScriptAnalyzer::_resolve_class_inheritance_local(ClassNode *p_class, const Node *p_source) {
	ClassNode *previous_class = parser->current_class;
	parser->current_class = p_class;
	struct RestoreClass {
		VLScriptParser *parser;
		ClassNode *previous;
		~RestoreClass() { parser->current_class = previous; }
	} restore{ parser, previous_class };

	_check_class_name_hiding(p_class);

	p_class->base_type.kind = DataType::RESOLVING;
	p_class->base_type.type_source = DataType::UNDETECTED;

	DataType class_type;
	class_type.kind = DataType::CLASS;
	class_type.type_source = DataType::ANNOTATED_EXPLICIT;
	class_type.is_constant = true;
	class_type.is_meta_type = true;
	class_type.builtin_type = Variant::OBJECT;
	class_type.class_type = p_class;
	class_type.script_path = parser->script_path;
	p_class->set_datatype(class_type);

	DataType result;
	if (!p_class->has_extends) {
		result.kind = DataType::NATIVE;
		result.type_source = DataType::ANNOTATED_INFERRED;
		result.builtin_type = Variant::OBJECT;
		result.native_type = StringName("RefCounted");
	} else {
		Error err = _resolve_extends(p_class, result);
		if (err != OK) {
			return err;
		}
		result.type_source = DataType::ANNOTATED_EXPLICIT;
	}

	if (!result.is_set() || result.has_no_type()) {
		push_error(vformat(R"(Could not resolve inheritance for class "%s".)", p_class->identifier != nullptr ? String(p_class->identifier->name) : String("<main>")), p_class);
		return ERR_PARSE_ERROR;
	}

	for (const ClassNode *look = result.class_type; look != nullptr; look = look->base_type.class_type) {
		if (look->qualified_name == p_class->qualified_name) {
			push_error("Cyclic inheritance.", p_class);
			return ERR_PARSE_ERROR;
		}
	}

	p_class->base_type = result;
	class_type.native_type = result.native_type;
	p_class->set_datatype(class_type);

	// Annotations whose arguments are known are applied; the others wait for argument resolution.
	for (VLScriptParser::AnnotationNode *annotation : p_class->annotations) {
		if (annotation->resolved_arguments.size() == annotation->arguments.size()) {
			annotation->apply(parser, p_class, p_class->outer_class);
		}
	}
	return OK;
}
