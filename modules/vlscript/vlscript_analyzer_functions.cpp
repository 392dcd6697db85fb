// Function signatures, overrides and the lookup of a function on a type.

#include "modules/vlscript/vlscript_analyzer.h"

#include "core/config/engine.h"
#include "core/object/class_db.h"
#include "core/object/method_bind.h"
#include "core/object/script_language.h"

using DataType = VLScriptParser::DataType;
using ClassNode = VLScriptParser::ClassNode;
using FunctionNode = VLScriptParser::FunctionNode;

static DataType _void_type() {
	DataType type;
	type.kind = DataType::BUILTIN;
	type.builtin_type = Variant::NIL;
	return type;
}

void VLScriptAnalyzer::resolve_function_signature(FunctionNode *p_function, const Node *p_source, bool p_is_lambda) {
	if (p_source == nullptr) {
		p_source = p_function;
	}
	const StringName function_name = p_function->identifier != nullptr ? p_function->identifier->name : StringName();
	if (p_function->get_datatype().is_resolving()) {
		push_error(vformat(R"(Could not resolve function "%s": Cyclic reference.)", function_name), p_source);
		return;
	}
	if (p_function->resolved_signature) {
		return;
	}
	p_function->resolved_signature = true;

	FunctionNode *previous_function = parser->current_function;
	parser->current_function = p_function;
	const bool previous_static_context = static_context;
	if (p_is_lambda) {
		p_function->is_static = static_context;
	} else {
		static_context = p_function->is_static;
	}

	MethodInfo method_info;
	method_info.name = function_name;
	if (p_function->is_static) {
		method_info.flags |= METHOD_FLAG_STATIC;
	}

	const DataType previous_type = p_function->get_datatype();
	DataType resolving;
	resolving.kind = DataType::RESOLVING;
	p_function->set_datatype(resolving);

	String visible_name = function_name;
	if (function_name == StringName()) {
		visible_name = p_is_lambda ? "<anonymous lambda>" : "<unknown function>";
	}

	for (int i = 0; i < p_function->parameters.size(); i++) {
		VLScriptParser::ParameterNode *parameter = p_function->parameters[i];
		resolve_parameter(parameter);
		method_info.arguments.push_back(parameter->get_datatype().to_property_info(parameter->identifier->name));
		if (parameter->usages == 0 && !String(parameter->identifier->name).begins_with("_") && !p_function->is_abstract) {
			parser->push_warning(parameter->identifier, VLScriptWarning::UNUSED_PARAMETER, visible_name, parameter->identifier->name);
		}
		is_shadowing(parameter->identifier, "function parameter", true);
		if (parameter->initializer != nullptr) {
			method_info.default_arguments.push_back(parameter->initializer->is_constant ? parameter->initializer->reduced_value : Variant());
			p_function->default_arg_values.push_back(parameter->initializer->is_constant ? parameter->initializer->reduced_value : Variant());
		}
	}

	if (p_function->rest_parameter != nullptr) {
		VLScriptParser::ParameterNode *rest = p_function->rest_parameter;
		resolve_parameter(rest);
		if (rest->type_specifier != nullptr) {
			const DataType rest_type = rest->get_datatype();
			if (!is_builtin_type(rest_type, Variant::ARRAY)) {
				push_error(vformat(R"(The rest parameter type must be "Array", but "%s" is specified.)", rest_type.to_string()), rest->type_specifier);
			} else if (rest_type.has_container_element_type(0) && !rest_type.get_container_element_type(0).is_variant()) {
				push_error("Typed arrays are currently not supported for the rest parameter.", rest->type_specifier);
			}
		} else {
			DataType array_type;
			array_type.kind = DataType::BUILTIN;
			array_type.builtin_type = Variant::ARRAY;
			array_type.type_source = DataType::INFERRED;
			rest->set_datatype(array_type);
		}
		if (rest->usages == 0 && !String(rest->identifier->name).begins_with("_") && !p_function->is_abstract) {
			parser->push_warning(rest->identifier, VLScriptWarning::UNUSED_PARAMETER, visible_name, rest->identifier->name);
		}
		is_shadowing(rest->identifier, "function parameter", true);
		method_info.flags |= METHOD_FLAG_VARARG;
	}

	const bool is_constructor = !p_is_lambda && function_name == StringName("_init");
	const bool is_static_initializer = !p_is_lambda && function_name == StringName("_static_init");
	if (is_constructor) {
		DataType class_type = parser->current_class->get_datatype();
		class_type.is_meta_type = false;
		p_function->set_datatype(class_type);
		if (p_function->return_type != nullptr) {
			const DataType annotated = type_from_metatype(resolve_datatype(p_function->return_type));
			if (!is_builtin_type(annotated, Variant::NIL)) {
				push_error("Constructor cannot have an explicit return type.", p_function->return_type);
			}
		}
	} else if (is_static_initializer) {
		p_function->set_datatype(_void_type());
		if (p_function->return_type != nullptr) {
			const DataType annotated = type_from_metatype(resolve_datatype(p_function->return_type));
			if (!is_builtin_type(annotated, Variant::NIL)) {
				push_error("Static constructor cannot have an explicit return type.", p_function->return_type);
			}
		}
	} else {
		if (p_function->return_type != nullptr) {
			p_function->set_datatype(type_from_metatype(resolve_datatype(p_function->return_type)));
		} else {
			DataType variant_type;
			variant_type.kind = DataType::VARIANT;
			variant_type.type_source = DataType::INFERRED;
			p_function->set_datatype(variant_type);
		}
		if (!p_is_lambda && function_name != StringName()) {
			_check_override(p_function);
		}
	}

	if (p_function->return_type == nullptr) {
		parser->push_warning(p_function, VLScriptWarning::UNTYPED_DECLARATION, "Function", visible_name);
	}

	method_info.default_arguments = p_function->default_arg_values;
	method_info.return_value = p_function->get_datatype().to_property_info(String());
	p_function->method_info = method_info;

	if (p_function->get_datatype().is_resolving()) {
		p_function->set_datatype(previous_type);
	}
	parser->current_function = previous_function;
	static_context = previous_static_context;
}

void VLScriptAnalyzer::_check_override(FunctionNode *p_function) {
	const StringName function_name = p_function->identifier->name;
	DataType base_type = parser->current_class->base_type;
	base_type.is_meta_type = false;

	DataType parent_return_type;
	List<DataType> parameters_types;
	int default_par_count = 0;
	BitField<MethodFlags> method_flags;
	StringName native_base;
	if (!get_function_signature(p_function, false, base_type, function_name, parent_return_type, parameters_types, default_par_count, method_flags, &native_base)) {
		return;
	}

	bool valid = p_function->is_static == method_flags.has_flag(METHOD_FLAG_STATIC);
	if (p_function->return_type != nullptr) {
		const DataType own_return = p_function->get_datatype();
		if (own_return.is_variant()) {
			valid = valid && parent_return_type.is_variant();
		} else if (!is_builtin_type(own_return, Variant::NIL)) {
			valid = valid && is_type_compatible(parent_return_type, own_return);
		} else {
			valid = valid && !(parent_return_type.is_hard_type() && !is_builtin_type(parent_return_type, Variant::NIL));
		}
	}

	const int parent_min = parameters_types.size() - default_par_count;
	const int parent_max = method_flags.has_flag(METHOD_FLAG_VARARG) ? INT32_MAX : parameters_types.size();
	const int own_min = p_function->parameters.size() - p_function->default_arg_values.size();
	const int own_max = p_function->is_vararg() ? INT32_MAX : p_function->parameters.size();
	valid = valid && parent_min >= own_min && own_max >= parent_max;

	int index = 0;
	for (const DataType &parent_parameter : parameters_types) {
		if (index >= p_function->parameters.size()) {
			break;
		}
		const DataType own_parameter = p_function->parameters[index]->get_datatype();
		if (parent_parameter.is_hard_type() && parent_parameter.is_variant()) {
			valid = valid && own_parameter.is_variant();
		} else {
			valid = valid && is_type_compatible(own_parameter, parent_parameter);
		}
		index++;
	}

	if (!valid) {
		String signature = String(function_name) + "(";
		index = 0;
		for (const DataType &parent_parameter : parameters_types) {
			if (index > 0) {
				signature += ", ";
			}
			String text = parent_parameter.to_string();
			signature += text == "null" ? String("Variant") : text;
			if (index >= parameters_types.size() - default_par_count) {
				signature += " = <default>";
			}
			index++;
		}
		if (method_flags.has_flag(METHOD_FLAG_VARARG)) {
			if (!parameters_types.is_empty()) {
				signature += ", ";
			}
			signature += "...";
		}
		String return_text = parent_return_type.to_string_strict();
		signature += ") -> " + (return_text == "null" ? String("void") : return_text);
		push_error(vformat(R"(The function signature doesn't match the parent. Parent signature is "%s".)", signature), p_function);
	}

	if (native_base != StringName()) {
		parser->push_warning(p_function, VLScriptWarning::NATIVE_METHOD_OVERRIDE, function_name, native_base);
	}
}

bool VLScriptAnalyzer::function_signature_from_info(const MethodInfo &p_info, DataType &r_return_type, List<DataType> &r_par_types, int &r_default_arg_count, BitField<MethodFlags> &r_method_flags) {
	r_return_type = type_from_property(p_info.return_value);
	r_default_arg_count = p_info.default_arguments.size();
	r_method_flags = BitField<MethodFlags>(int64_t(p_info.flags));
	for (const PropertyInfo &argument : p_info.arguments) {
		r_par_types.push_back(type_from_property(argument, true));
	}
	return true;
}

bool VLScriptAnalyzer::get_function_signature(const Node *p_source, bool p_is_constructor, DataType p_base_type, const StringName &p_function, DataType &r_return_type, List<DataType> &r_par_types, int &r_default_arg_count, BitField<MethodFlags> &r_method_flags, StringName *r_native_class) {
	r_method_flags = METHOD_FLAGS_DEFAULT;
	r_default_arg_count = 0;
	if (r_native_class != nullptr) {
		*r_native_class = StringName();
	}
	StringName function_name = p_function;

	bool was_enum = false;
	if (p_base_type.kind == DataType::ENUM) {
		if (!p_base_type.is_meta_type) {
			push_error("Cannot call function on enum value.", p_source);
			return false;
		}
		was_enum = true;
		p_base_type.kind = DataType::BUILTIN;
		p_base_type.is_meta_type = false;
	}

	if (p_base_type.kind == DataType::BUILTIN) {
		Callable::CallError call_error;
		Variant dummy;
		Variant::construct(p_base_type.builtin_type, dummy, nullptr, 0, call_error);
		ERR_FAIL_COND_V_MSG(call_error.error != Callable::CallError::CALL_OK, false, "Could not construct base Variant type.");
		if (!Variant::has_builtin_method(p_base_type.builtin_type, function_name)) {
			return false;
		}
		const MethodInfo info = Variant::get_builtin_method_info(p_base_type.builtin_type, function_name);
		function_signature_from_info(info, r_return_type, r_par_types, r_default_arg_count, r_method_flags);
		if (was_enum && !r_method_flags.has_flag(METHOD_FLAG_STATIC) && !r_method_flags.has_flag(METHOD_FLAG_CONST)) {
			push_error(vformat(R"*(Cannot call non-const Dictionary function "%s()" on enum "%s".)*", function_name, p_base_type.enum_type), p_source);
		}
		return true;
	}

	const StringName base_native = p_base_type.native_type;
	if (base_native != StringName()) {
		if (!class_exists(base_native)) {
			push_error(vformat("Native class %s used in script doesn't exist or isn't exposed.", base_native), p_source);
			return false;
		}
		if (p_is_constructor && ClassDB::is_abstract(base_native)) {
			if (p_base_type.kind == DataType::CLASS) {
				push_error(vformat(R"(Class "%s" cannot be constructed as it is based on abstract native class "%s".)", p_base_type.class_type->qualified_name.get_file(), base_native), p_source);
			} else if (p_base_type.kind == DataType::SCRIPT) {
				push_error(vformat(R"(Script "%s" cannot be constructed as it is based on abstract native class "%s".)", p_base_type.script_path.get_file(), base_native), p_source);
			} else {
				push_error(vformat(R"(Native class "%s" cannot be constructed as it is abstract.)", base_native), p_source);
			}
			return false;
		}
	}

	if (p_is_constructor) {
		function_name = StringName("_init");
		r_method_flags.set_flag(METHOD_FLAG_STATIC);
	}

	ClassNode *base_class = p_base_type.class_type;
	FunctionNode *found_function = nullptr;
	int guard = 0;
	while (found_function == nullptr && base_class != nullptr && guard++ < VLScriptParser::MAX_NESTING_DEPTH) {
		if (base_class->has_member(function_name)) {
			const ClassNode::Member member = base_class->get_member(function_name);
			if (member.type != ClassNode::Member::MEMBER_FUNCTION) {
				push_error(vformat(R"(Member "%s" is not a function.)", function_name), p_source);
				return false;
			}
			resolve_class_member(base_class, function_name, p_source);
			found_function = member.function;
		}
		resolve_class_inheritance(base_class, static_cast<const Node *>(nullptr));
		base_class = base_class->base_type.class_type;
	}

	if (found_function != nullptr) {
		if (found_function->is_abstract) {
			r_method_flags.set_flag(METHOD_FLAG_VIRTUAL_REQUIRED);
		}
		if (p_is_constructor || found_function->is_static) {
			r_method_flags.set_flag(METHOD_FLAG_STATIC);
		}
		if (found_function->is_vararg()) {
			r_method_flags.set_flag(METHOD_FLAG_VARARG);
		}
		for (const VLScriptParser::ParameterNode *parameter : found_function->parameters) {
			r_par_types.push_back(parameter->get_datatype());
			if (parameter->initializer != nullptr) {
				r_default_arg_count++;
			}
		}
		r_return_type = p_is_constructor ? p_base_type : found_function->get_datatype();
		r_return_type.is_meta_type = false;
		r_return_type.is_coroutine = found_function->is_coroutine;
		return true;
	}

	Ref<Script> base_script = p_base_type.script_type;
	guard = 0;
	while (base_script.is_valid() && base_script->has_method(function_name) && guard++ < VLScriptParser::MAX_NESTING_DEPTH) {
		const MethodInfo info = base_script->get_method_info(function_name);
		if (info.name != StringName()) {
			return function_signature_from_info(info, r_return_type, r_par_types, r_default_arg_count, r_method_flags);
		}
		base_script = base_script->get_base_script();
	}

	if (p_base_type.is_meta_type && !p_is_constructor && (p_base_type.kind == DataType::SCRIPT || p_base_type.kind == DataType::CLASS)) {
		const StringName script_class = p_base_type.kind == DataType::SCRIPT && p_base_type.script_type.is_valid() ? p_base_type.script_type->get_class_name() : StringName("VLScript");
		MethodInfo info;
		if (ClassDB::get_method_info(script_class, function_name, &info)) {
			return function_signature_from_info(info, r_return_type, r_par_types, r_default_arg_count, r_method_flags);
		}
	}

	if (p_is_constructor) {
		r_return_type = p_base_type;
		r_return_type.type_source = DataType::ANNOTATED_EXPLICIT;
		r_return_type.is_meta_type = false;
		return true;
	}

	MethodInfo info;
	if (!ClassDB::get_method_info(base_native, function_name, &info)) {
		return false;
	}
	function_signature_from_info(info, r_return_type, r_par_types, r_default_arg_count, r_method_flags);
	if (Engine::get_singleton() != nullptr && Engine::get_singleton()->has_singleton(base_native)) {
		r_method_flags.set_flag(METHOD_FLAG_STATIC);
	}
	MethodBind *bind = ClassDB::get_method(base_native, function_name);
	if (bind != nullptr && r_native_class != nullptr) {
		*r_native_class = bind->get_instance_class();
	}
	return true;
}
