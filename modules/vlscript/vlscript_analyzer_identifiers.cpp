// Identifier resolution and member lookup on a base type.

#include "modules/vlscript/vlscript_analyzer.h"

#include "modules/vlscript/vlscript.h"
#include "modules/vlscript/vlscript_cache.h"
#include "modules/vlscript/vlscript_utility_callable.h"

#include "core/core_constants.h"
#include "core/error/error_macros.h"
#include "core/math/math_defs.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"

using DataType = VLScriptParser::DataType;
using ClassNode = VLScriptParser::ClassNode;
using Member = VLScriptParser::ClassNode::Member;
using IdentifierNode = VLScriptParser::IdentifierNode;
using FunctionNode = VLScriptParser::FunctionNode;

static bool _language_global_constant(const StringName &p_name, Variant &r_value) {
	return vlscript_language_functions.get_global_constant != nullptr && vlscript_language_functions.get_global_constant(p_name, r_value);
}

// The function that holds the current code, looking out of lambdas.
static const FunctionNode *_enclosing_function(const FunctionNode *p_function) {
	int guard = 0;
	while (p_function != nullptr && p_function->source_lambda != nullptr && guard++ < VLScriptParser::MAX_NESTING_DEPTH) {
		p_function = p_function->source_lambda->parent_function;
	}
	return p_function;
}

void VLScriptAnalyzer::reduce_identifier(IdentifierNode *p_identifier, bool p_can_be_builtin) {
	const StringName name = p_identifier->name;

	if (current_enum != nullptr) {
		for (const VLScriptParser::EnumNode::Value &value : current_enum->values) {
			if (value.identifier->name != name) {
				continue;
			}
			const StringName enum_name = current_enum->identifier != nullptr ? current_enum->identifier->name : StringName("<anonymous enum>");
			DataType type = make_class_enum_type(enum_name, parser->current_class, parser->script_path, false);
			if (value.parent_enum != nullptr && value.parent_enum->identifier != nullptr) {
				type.enum_type = value.parent_enum->identifier->name;
			}
			p_identifier->set_datatype(type);
			if (value.resolved) {
				p_identifier->is_constant = true;
				p_identifier->reduced_value = value.value;
			} else {
				push_error("Cannot use another enum element before it was declared.", p_identifier);
			}
			return;
		}
	}

	bool found = false;
	switch (p_identifier->source) {
		case IdentifierNode::SOURCE_PARAMETER:
			p_identifier->set_datatype(p_identifier->source_node->get_datatype());
			found = true;
			break;
		case IdentifierNode::SOURCE_LOCAL_CONSTANT:
		case IdentifierNode::SOURCE_MEMBER_CONSTANT: {
			VLScriptParser::ConstantNode *constant = static_cast<VLScriptParser::ConstantNode *>(p_identifier->source_node);
			p_identifier->set_datatype(constant->get_datatype());
			if (constant->initializer != nullptr && constant->initializer->is_constant) {
				p_identifier->is_constant = true;
				p_identifier->reduced_value = constant->initializer->reduced_value;
			}
			found = true;
		} break;
		case IdentifierNode::SOURCE_FOR_ITERATOR:
			p_identifier->set_datatype(p_identifier->source_node->get_datatype());
			found = true;
			break;
		case IdentifierNode::SOURCE_PATTERN_BIND: {
			DataType type = p_identifier->source_node->get_datatype();
			type.is_constant = true;
			p_identifier->set_datatype(type);
			found = true;
		} break;
		case IdentifierNode::SOURCE_MEMBER_VARIABLE:
			mark_lambda_use_self();
			static_cast<VLScriptParser::VariableNode *>(p_identifier->source_node)->usages++;
			[[fallthrough]];
		case IdentifierNode::SOURCE_LOCAL_VARIABLE:
		case IdentifierNode::SOURCE_STATIC_VARIABLE: {
			VLScriptParser::VariableNode *variable = static_cast<VLScriptParser::VariableNode *>(p_identifier->source_node);
			const DataType type = variable->get_datatype();
			p_identifier->set_datatype(type);
			if (variable->assignment_count == 0 && !(type.is_hard_type() && type.kind == DataType::BUILTIN) && p_identifier->source != IdentifierNode::SOURCE_MEMBER_VARIABLE && variable->initializer == nullptr) {
				parser->push_warning(p_identifier, VLScriptWarning::UNASSIGNED_VARIABLE, name);
			}
			found = true;
		} break;
		case IdentifierNode::SOURCE_MEMBER_SIGNAL:
			static_cast<VLScriptParser::SignalNode *>(p_identifier->source_node)->usages++;
			mark_lambda_use_self();
			break;
		case IdentifierNode::SOURCE_NATIVE_MEMBER:
			mark_lambda_use_self();
			break;
		default:
			break;
	}

	if (!found && p_identifier->suite != nullptr && p_identifier->suite->has_local(name)) {
		parser->push_warning(p_identifier, VLScriptWarning::CONFUSABLE_LOCAL_USAGE, name);
	}

	if (!found) {
		reduce_identifier_from_base(p_identifier);
		found = p_identifier->source != IdentifierNode::SOURCE_UNDEFINED || p_identifier->get_datatype().is_set();
	}

	if (found) {
		const bool is_member_variable = p_identifier->source == IdentifierNode::SOURCE_MEMBER_VARIABLE || p_identifier->source == IdentifierNode::SOURCE_NATIVE_MEMBER;
		const bool is_instance_function = p_identifier->source == IdentifierNode::SOURCE_MEMBER_FUNCTION && !p_identifier->is_static_function;
		const bool is_signal = p_identifier->source == IdentifierNode::SOURCE_MEMBER_SIGNAL;
		if (static_context && (is_member_variable || is_instance_function || is_signal)) {
			const char *kind = is_member_variable ? "non-static variable" : (is_instance_function ? "non-static function" : "signal");
			const FunctionNode *function = _enclosing_function(parser->current_function);
			if (function != nullptr && function->identifier != nullptr) {
				push_error(vformat(R"*(Cannot access %s "%s" from the static function "%s()".)*", kind, name, function->identifier->name), p_identifier);
			} else {
				push_error(vformat(R"(Cannot access %s "%s" from a static variable initializer.)", kind, name), p_identifier);
			}
		}
		if (current_lambda != nullptr) {
			if (is_member_variable || is_instance_function || is_signal) {
				mark_lambda_use_self();
			} else {
				_capture_in_lambdas(p_identifier);
			}
		}
		return;
	}

	p_identifier->source = IdentifierNode::SOURCE_UNDEFINED;
	if (!_reduce_global_identifier(p_identifier, p_can_be_builtin)) {
		push_error(vformat(R"(Identifier "%s" not declared in the current scope.%s)", name, get_rename_hint(name, Node::IDENTIFIER)), p_identifier);
		DataType variant_type;
		variant_type.kind = DataType::VARIANT;
		p_identifier->set_datatype(variant_type);
	}
}

void VLScriptAnalyzer::_capture_in_lambdas(IdentifierNode *p_identifier) {
	switch (p_identifier->source) {
		case IdentifierNode::SOURCE_PARAMETER:
		case IdentifierNode::SOURCE_LOCAL_VARIABLE:
		case IdentifierNode::SOURCE_FOR_ITERATOR:
		case IdentifierNode::SOURCE_PATTERN_BIND:
			break;
		default:
			return;
	}
	FunctionNode *function = current_lambda->function;
	int guard = 0;
	while (function != nullptr && function != p_identifier->declaring_function && function->source_lambda != nullptr && guard++ < VLScriptParser::MAX_NESTING_DEPTH) {
		VLScriptParser::LambdaNode *lambda = function->source_lambda;
		if (lambda->captures_indices.has(p_identifier->name)) {
			break;
		}
		lambda->captures_indices[p_identifier->name] = lambda->captures.size();
		lambda->captures.push_back(p_identifier);
		function = lambda->parent_function;
	}
}

bool VLScriptAnalyzer::_reduce_global_identifier(IdentifierNode *p_identifier, bool p_can_be_builtin) {
	const StringName name = p_identifier->name;

	const Variant::Type builtin_type = VLScriptParser::get_builtin_type(name);
	if (builtin_type < Variant::VARIANT_MAX) {
		if (p_can_be_builtin) {
			p_identifier->set_datatype(make_builtin_meta_type(builtin_type));
			return true;
		}
		push_error("Builtin type cannot be used as a name on its own.", p_identifier);
	}

	if (class_exists(name)) {
		p_identifier->source = IdentifierNode::SOURCE_NATIVE_CLASS;
		p_identifier->set_datatype(make_native_meta_type(name));
		return true;
	}

	if (ScriptServer::is_global_class(name)) {
		p_identifier->set_datatype(make_global_class_meta_type(name, p_identifier));
		return true;
	}

	VLScriptAutoloadInfo autoload;
	if (vlscript_analyzer_get_autoload(name, autoload) && autoload.is_singleton) {
		DataType result;
		result.kind = DataType::NATIVE;
		result.type_source = DataType::ANNOTATED_EXPLICIT;
		result.builtin_type = Variant::OBJECT;
		result.native_type = StringName("Node");
		if (autoload.path.get_extension().to_lower() == "vl") {
			Ref<VLScriptParserRef> ref = parser->get_depended_parser_for(autoload.path);
			if (ref.is_valid() && ref->raise_status(VLScriptParserRef::INHERITANCE_RESOLVED) == OK) {
				result = type_from_metatype(ref->get_parser()->root_class->get_datatype());
			}
		}
		result.is_constant = true;
		p_identifier->set_datatype(result);
		return true;
	}

	if (CoreConstants::is_global_constant(name)) {
		const int index = CoreConstants::get_global_constant_index(name);
		const StringName enum_name = CoreConstants::get_global_constant_enum(index);
		const Variant value = CoreConstants::get_global_constant_value(index);
		if (enum_name != StringName()) {
			p_identifier->set_datatype(make_global_enum_type(enum_name, StringName(), false));
		} else {
			p_identifier->set_datatype(type_from_variant(value, p_identifier));
		}
		p_identifier->is_constant = true;
		p_identifier->reduced_value = value;
		return true;
	}

	Variant constant;
	if (_language_global_constant(name, constant)) {
		p_identifier->set_datatype(type_from_variant(constant, p_identifier));
		p_identifier->is_constant = true;
		p_identifier->reduced_value = constant;
		return true;
	}

	if (CoreConstants::is_global_enum(name)) {
		p_identifier->set_datatype(make_global_enum_type(name, StringName(), true));
		if (!p_can_be_builtin) {
			push_error(vformat(R"(Global enum "%s" cannot be used on its own.)", name), p_identifier);
		}
		return true;
	}

	const bool is_language_function = vlscript_language_functions.function_exists != nullptr && vlscript_language_functions.function_exists(name);
	if (is_language_function || Variant::has_utility_function(name)) {
		const MethodInfo info = is_language_function ? vlscript_language_functions.get_function_info(name) : info_from_utility_func(name);
		p_identifier->set_datatype(make_callable_type(info));
		p_identifier->is_constant = true;
		p_identifier->reduced_value = Callable(memnew(VLScriptUtilityCallable(name)));
		return true;
	}

	if (p_can_be_builtin && name == StringName("Variant")) {
		DataType result;
		result.kind = DataType::VARIANT;
		result.type_source = DataType::ANNOTATED_EXPLICIT;
		result.is_meta_type = true;
		result.is_pseudo_type = true;
		p_identifier->set_datatype(result);
		return true;
	}
	return false;
}

void VLScriptAnalyzer::reduce_identifier_from_base_set_class(IdentifierNode *p_identifier, const DataType &p_class_type) {
	ERR_FAIL_NULL(p_identifier);
	p_identifier->set_datatype(p_class_type);
	if (VLScriptCache::get_singleton() == nullptr) {
		// Analysis without the runtime (tools, tests): there are no script objects to name.
		return;
	}
	Error err = OK;
	Ref<VLScript> script = get_depended_shallow_script(p_class_type.script_path, err);
	if (err != OK) {
		push_error(vformat(R"(Error while getting cache for script "%s".)", p_class_type.script_path), p_identifier);
		return;
	}
	p_identifier->is_constant = true;
	p_identifier->reduced_value = script.is_valid() && p_class_type.class_type != nullptr ? Variant(script->find_class(p_class_type.class_type->qualified_name)) : Variant();
}

void VLScriptAnalyzer::reduce_identifier_from_base(IdentifierNode *p_identifier, DataType *p_base) {
	if (!p_identifier->get_datatype().has_no_type()) {
		return;
	}
	const StringName name = p_identifier->name;
	DataType base;
	if (p_base == nullptr) {
		if (parser->current_class == nullptr) {
			return;
		}
		base = type_from_metatype(parser->current_class->get_datatype());
	} else {
		base = *p_base;
	}

	if (base.kind == DataType::ENUM) {
		if (!base.is_meta_type) {
			push_error("Cannot get property from enum value.", p_identifier);
			return;
		}
		if (base.enum_values.has(name)) {
			p_identifier->set_datatype(type_from_metatype(base));
			p_identifier->is_constant = true;
			p_identifier->reduced_value = base.enum_values[name];
		}
		return;
	}

	if (base.kind != DataType::BUILTIN) {
		if (base.class_type != nullptr) {
			List<ClassNode *> classes;
			get_class_node_current_scope_classes(base.class_type, &classes, p_identifier);
			bool on_base_chain = true;
			const bool is_constructor = base.is_meta_type && name == StringName("new");
			const StringName lookup_name = is_constructor ? StringName("_init") : name;
			for (ClassNode *scope_class : classes) {
				if (p_base == nullptr && scope_class->identifier != nullptr && scope_class->identifier->name == name) {
					reduce_identifier_from_base_set_class(p_identifier, scope_class->get_datatype());
					if (scope_class->outer_class != nullptr) {
						p_identifier->source = IdentifierNode::SOURCE_MEMBER_CLASS;
					}
					return;
				}
				if (scope_class->has_member(lookup_name)) {
					resolve_class_member(scope_class, lookup_name, p_identifier);
					const Member member = scope_class->get_member(lookup_name);
					switch (member.type) {
						case Member::MEMBER_CONSTANT:
							p_identifier->set_datatype(member.get_datatype());
							p_identifier->source = IdentifierNode::SOURCE_MEMBER_CONSTANT;
							p_identifier->source_node = member.constant;
							if (member.constant->initializer != nullptr && member.constant->initializer->is_constant) {
								p_identifier->is_constant = true;
								p_identifier->reduced_value = member.constant->initializer->reduced_value;
							}
							return;
						case Member::MEMBER_ENUM_VALUE:
							p_identifier->set_datatype(member.get_datatype());
							p_identifier->source = IdentifierNode::SOURCE_MEMBER_CONSTANT;
							p_identifier->is_constant = true;
							p_identifier->reduced_value = member.enum_value.value;
							return;
						case Member::MEMBER_ENUM:
							p_identifier->set_datatype(member.get_datatype());
							p_identifier->source = IdentifierNode::SOURCE_MEMBER_CONSTANT;
							p_identifier->is_constant = true;
							p_identifier->reduced_value = member.enum_node->dictionary;
							return;
						case Member::MEMBER_VARIABLE:
							if (on_base_chain && (!base.is_meta_type || member.variable->is_static)) {
								p_identifier->set_datatype(member.get_datatype());
								p_identifier->source = member.variable->is_static ? IdentifierNode::SOURCE_STATIC_VARIABLE : IdentifierNode::SOURCE_MEMBER_VARIABLE;
								p_identifier->source_node = member.variable;
								member.variable->usages++;
								return;
							}
							break;
						case Member::MEMBER_SIGNAL:
							if (on_base_chain && !base.is_meta_type) {
								p_identifier->set_datatype(member.get_datatype());
								p_identifier->source = IdentifierNode::SOURCE_MEMBER_SIGNAL;
								p_identifier->source_node = member.signal;
								member.signal->usages++;
								return;
							}
							break;
						case Member::MEMBER_FUNCTION:
							if (on_base_chain && (!base.is_meta_type || member.function->is_static || is_constructor)) {
								p_identifier->set_datatype(make_callable_type(member.function->method_info));
								p_identifier->source = IdentifierNode::SOURCE_MEMBER_FUNCTION;
								p_identifier->source_node = member.function;
								p_identifier->is_static_function = member.function->is_static;
								return;
							}
							break;
						case Member::MEMBER_CLASS:
							reduce_identifier_from_base_set_class(p_identifier, member.get_datatype());
							p_identifier->source = IdentifierNode::SOURCE_MEMBER_CLASS;
							return;
						default:
							break;
					}
				}
				if (on_base_chain) {
					on_base_chain = scope_class->base_type.kind == DataType::CLASS && scope_class->base_type.class_type != nullptr;
					if (!on_base_chain && p_base != nullptr) {
						break;
					}
				}
			}
		} else if (base.script_type.is_valid()) {
			Ref<Script> script = base.script_type;
			List<PropertyInfo> properties;
			script->get_script_property_list(&properties);
			for (const PropertyInfo &property : properties) {
				if (property.name == String(name)) {
					p_identifier->set_datatype(type_from_property(property, false, false));
					p_identifier->source = IdentifierNode::SOURCE_MEMBER_VARIABLE;
					return;
				}
			}
			const MethodInfo method = script->get_method_info(name);
			if (method.name == name) {
				p_identifier->set_datatype(make_callable_type(method));
				p_identifier->source = IdentifierNode::SOURCE_MEMBER_FUNCTION;
				p_identifier->is_static_function = (method.flags & METHOD_FLAG_STATIC) != 0;
				return;
			}
			List<MethodInfo> signals;
			script->get_script_signal_list(&signals);
			for (const MethodInfo &signal : signals) {
				if (signal.name == name) {
					p_identifier->set_datatype(make_signal_type(signal));
					p_identifier->source = IdentifierNode::SOURCE_MEMBER_SIGNAL;
					return;
				}
			}
			HashMap<StringName, Variant> constants;
			script->get_constants(&constants);
			if (const Variant *value = constants.getptr(name)) {
				p_identifier->set_datatype(make_builtin_meta_type(value->get_type()));
				p_identifier->source = IdentifierNode::SOURCE_MEMBER_CONSTANT;
				return;
			}
		}

		const StringName native = base.native_type;
		if (native != StringName() && class_exists(native)) {
			const StringName member_name = (base.is_meta_type && name == StringName("new")) ? StringName("_init") : name;
			MethodInfo method_info;
			if (ClassDB::has_property(native, member_name)) {
				const StringName getter = ClassDB::get_property_getter(native, member_name);
				MethodBind *getter_bind = ClassDB::get_method(native, getter);
				MethodInfo getter_info;
				if (getter != StringName() && ClassDB::get_method_info(native, getter, &getter_info)) {
					const bool read_only = ClassDB::get_property_setter(native, member_name) == StringName();
					p_identifier->set_datatype(type_from_property(getter_info.return_value, false, read_only));
					p_identifier->source = IdentifierNode::SOURCE_NATIVE_MEMBER;
				}
				(void)getter_bind;
				return;
			}
			if (ClassDB::get_method_info(native, member_name, &method_info)) {
				p_identifier->set_datatype(make_callable_type(method_info));
				p_identifier->source = IdentifierNode::SOURCE_NATIVE_MEMBER;
				return;
			}
			MethodInfo signal_info;
			if (ClassDB::get_signal(native, member_name, &signal_info)) {
				p_identifier->set_datatype(make_signal_type(signal_info));
				p_identifier->source = IdentifierNode::SOURCE_NATIVE_MEMBER;
				return;
			}
			if (ClassDB::has_enum(native, member_name)) {
				p_identifier->set_datatype(make_native_enum_type(member_name, native, true));
				p_identifier->source = IdentifierNode::SOURCE_MEMBER_CONSTANT;
				return;
			}
			bool valid = false;
			const int64_t value = ClassDB::get_integer_constant(native, member_name, &valid);
			if (valid) {
				p_identifier->is_constant = true;
				p_identifier->reduced_value = value;
				p_identifier->source = IdentifierNode::SOURCE_MEMBER_CONSTANT;
				const StringName enum_name = ClassDB::get_integer_constant_enum(native, member_name);
				if (enum_name != StringName()) {
					p_identifier->set_datatype(make_native_enum_type(enum_name, native, false));
				} else {
					p_identifier->set_datatype(type_from_variant(value, p_identifier));
				}
				return;
			}
		}
		return;
	}

	const Variant::Type base_builtin = base.builtin_type;
	if (base.is_meta_type) {
		bool valid = false;
		if (Variant::has_constant(base_builtin, name)) {
			const Variant value = Variant::get_constant_value(base_builtin, name, &valid);
			p_identifier->is_constant = true;
			p_identifier->reduced_value = value;
			p_identifier->set_datatype(type_from_variant(value, p_identifier));
			return;
		}
		const StringName enum_name = Variant::get_enum_for_enumeration(base_builtin, name);
		if (enum_name != StringName()) {
			p_identifier->is_constant = true;
			p_identifier->reduced_value = int64_t(Variant::get_enum_value(base_builtin, enum_name, name));
			p_identifier->set_datatype(make_builtin_enum_type(enum_name, base_builtin, false));
			return;
		}
		if (Variant::has_enum(base_builtin, name)) {
			p_identifier->set_datatype(make_builtin_enum_type(name, base_builtin, true));
			return;
		}
		if (base.is_hard_type()) {
			push_error(vformat(R"(Cannot find member "%s" in base "%s".%s)", name, base.to_string(), get_rename_hint(name, Node::IDENTIFIER)), p_identifier);
		}
		return;
	}

	if (base_builtin == Variant::NIL) {
		if (base.is_hard_type()) {
			push_error(vformat(R"(Cannot get property "%s" on a null object.)", name), p_identifier);
		}
		return;
	}
	if (base_builtin == Variant::DICTIONARY) {
		DataType variant_type;
		variant_type.kind = DataType::VARIANT;
		p_identifier->set_datatype(variant_type);
		return;
	}
	Variant dummy;
	Callable::CallError call_error;
	Variant::construct(base_builtin, dummy, nullptr, 0, call_error);
	List<PropertyInfo> properties;
	dummy.get_property_list(&properties);
	for (const PropertyInfo &property : properties) {
		if (property.name == String(name)) {
			p_identifier->set_datatype(type_from_property(property, false, false));
			return;
		}
	}
	if (Variant::has_builtin_method(base_builtin, name)) {
		p_identifier->set_datatype(make_callable_type(Variant::get_builtin_method_info(base_builtin, name)));
		return;
	}
	if (base.is_hard_type()) {
		push_error(vformat(R"(Cannot find member "%s" in base "%s".%s)", name, base.to_string(), get_rename_hint(name, Node::IDENTIFIER)), p_identifier);
	}
}
