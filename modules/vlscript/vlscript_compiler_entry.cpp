// Compiler entry: script objects, member layout, runtime types and the per-class driver.

#include "modules/vlscript/vlscript_compiler_codegen.h"
#include "modules/vlscript/vlscript_method_epoch.h"

#include "modules/vlscript/vlscript.h"
#include "modules/vlscript/vlscript_analyzer.h"
#include "modules/vlscript/vlscript_cache.h"

#include "core/object/class_db.h"

using DataType = VLScriptParser::DataType;
using ClassNode = VLScriptParser::ClassNode;
using Member = VLScriptParser::ClassNode::Member;

VLScriptCodeGenerator::Address VLScriptCompiler::CodeGen::add_constant(const Variant &p_value) {
	VLScriptDataType type;
	type.kind = VLScriptDataType::BUILTIN;
	type.builtin_type = p_value.get_type();
	if (type.builtin_type == Variant::OBJECT) {
		Object *object = p_value;
		if (object != nullptr) {
			type.kind = VLScriptDataType::NATIVE;
			type.native_type = object->get_class_name();
			Ref<Script> script = object->get_script();
			if (script.is_valid()) {
				type.script_type = script.ptr();
				type.script_type_ref = script;
				type.kind = Object::cast_to<VLScript>(script.ptr()) != nullptr ? VLScriptDataType::VLSCRIPT : VLScriptDataType::SCRIPT;
			}
		} else {
			type.builtin_type = Variant::NIL;
		}
	}
	const uint32_t index = generator->add_or_get_constant(p_value);
	return Address(Address::CONSTANT, index, type);
}

VLScriptDataType VLScriptCompiler::_vltype_from_datatype(const DataType &p_datatype, VLScript *p_owner, bool p_handle_metatype) {
	if (!p_datatype.is_set() || !p_datatype.is_hard_type() || p_datatype.is_coroutine) {
		return VLScriptDataType();
	}
	VLScriptDataType result;
	switch (p_datatype.kind) {
		case DataType::VARIANT:
			result.kind = VLScriptDataType::VARIANT;
			break;
		case DataType::BUILTIN:
			result.kind = VLScriptDataType::BUILTIN;
			result.builtin_type = p_datatype.builtin_type;
			break;
		case DataType::NATIVE:
			if (p_handle_metatype && p_datatype.is_meta_type) {
				result.kind = VLScriptDataType::NATIVE;
				result.builtin_type = Variant::OBJECT;
				result.native_type = Object::get_class_static();
				break;
			}
			result.kind = VLScriptDataType::NATIVE;
			result.builtin_type = p_datatype.builtin_type;
			result.native_type = p_datatype.native_type;
			if (VLScriptLanguage::get_singleton() != nullptr && !VLScriptLanguage::get_singleton()->get_global_map().has(result.native_type)) {
				_set_error(vformat(R"(VLScript bug (please report): Native class "%s" not found.)", result.native_type), nullptr);
				return VLScriptDataType();
			}
			break;
		case DataType::SCRIPT:
			if (p_handle_metatype && p_datatype.is_meta_type) {
				result.kind = VLScriptDataType::NATIVE;
				result.builtin_type = Variant::OBJECT;
				result.native_type = p_datatype.script_type.is_valid() ? p_datatype.script_type->get_class_name() : Script::get_class_static();
				break;
			}
			result.kind = VLScriptDataType::SCRIPT;
			result.builtin_type = p_datatype.builtin_type;
			result.script_type_ref = p_datatype.script_type;
			result.script_type = result.script_type_ref.ptr();
			result.native_type = p_datatype.native_type;
			break;
		case DataType::CLASS: {
			if (p_handle_metatype && p_datatype.is_meta_type) {
				result.kind = VLScriptDataType::NATIVE;
				result.builtin_type = Variant::OBJECT;
				result.native_type = VLScript::get_class_static();
				break;
			}
			result.kind = VLScriptDataType::VLSCRIPT;
			result.builtin_type = p_datatype.builtin_type;
			result.native_type = p_datatype.native_type;
			Ref<VLScript> script;
			if (parser->has_class(p_datatype.class_type)) {
				script = Ref<VLScript>(main_script);
			} else {
				Error err = OK;
				script = VLScriptCache::get_shallow_script(p_datatype.script_path, err, p_owner != nullptr ? p_owner->path : String());
				if (err != OK) {
					_set_error(vformat(R"(Could not find script "%s": %s)", p_datatype.script_path, error_names[err]), nullptr);
					return VLScriptDataType();
				}
			}
			VLScript *found = nullptr;
			if (script.is_valid() && script->valid) {
				found = script->find_class(p_datatype.class_type->qualified_name);
			} else if (script.is_valid()) {
				found = script->find_class(p_datatype.class_type->qualified_name);
			}
			if (found == nullptr) {
				_set_error(vformat(R"(Could not find class "%s" in "%s".)", p_datatype.class_type->qualified_name, p_datatype.script_path), nullptr);
				return VLScriptDataType();
			}
			result.script_type = found;
			if (found != main_script && !main_script->has_class(found)) {
				result.script_type_ref = Ref<Script>(found);
			}
		} break;
		case DataType::ENUM:
			result.kind = VLScriptDataType::BUILTIN;
			result.builtin_type = (p_handle_metatype && p_datatype.is_meta_type) ? Variant::DICTIONARY : p_datatype.builtin_type;
			break;
		case DataType::RESOLVING:
		case DataType::UNRESOLVED:
			_set_error("Parser bug (please report): converting unresolved type.", nullptr);
			return VLScriptDataType();
	}
	for (int i = 0; i < p_datatype.get_container_element_type_count(); i++) {
		result.set_container_element_type(i, _vltype_from_datatype(p_datatype.get_container_element_type_or_variant(i), p_owner, false));
	}
	return result;
}

bool VLScriptCompiler::_is_local_or_parameter(CodeGen &codegen, const StringName &p_name) {
	return codegen.parameters.has(p_name) || codegen.locals.has(p_name);
}

bool VLScriptCompiler::_is_class_member_property(CodeGen &codegen, const StringName &p_name) {
	if (codegen.function_node != nullptr && codegen.function_node->is_static) {
		return false;
	}
	if (_is_local_or_parameter(codegen, p_name)) {
		return false;
	}
	return _is_class_member_property(codegen.script, p_name);
}

// The native class at the root of a script's base chain.
StringName VLScriptCompiler::_root_native_class(VLScript *p_script) {
	StringName native;
	int guard = 0;
	for (VLScript *script = p_script; script != nullptr && guard++ < VLScriptParser::MAX_NESTING_DEPTH; script = script->base.ptr()) {
		if (script->native.is_valid()) {
			native = script->native->get_name();
		}
	}
	return native;
}

bool VLScriptCompiler::_is_class_member_property(VLScript *p_script, const StringName &p_name) {
	const StringName native = _root_native_class(p_script);
	ERR_FAIL_COND_V_MSG(native == StringName(), false, R"(Parameter "nc" is null.)");
	return ClassDB::has_property(native, p_name);
}

List<VLScriptCodeGenerator::Address> VLScriptCompiler::_add_block_locals(CodeGen &codegen, const VLScriptParser::SuiteNode *p_block) {
	List<Address> addresses;
	for (const VLScriptParser::SuiteNode::Local &local : p_block->locals) {
		if (local.type == VLScriptParser::SuiteNode::Local::LOCAL_PARAMETER || local.type == VLScriptParser::SuiteNode::Local::LOCAL_FOR_ITERATOR) {
			continue;
		}
		addresses.push_back(codegen.add_local(local.name, _vltype_from_datatype(local.get_datatype(), codegen.script)));
	}
	return addresses;
}

void VLScriptCompiler::_clear_block_locals(CodeGen &codegen, const List<Address> &p_locals) {
	for (const Address &local : p_locals) {
		if (local.type.can_contain_object()) {
			codegen.generator->clear_address(local);
		}
	}
}

Error VLScriptCompiler::compile(const VLScriptParser *p_parser, VLScript *p_script, bool p_keep_state) {
	error_line = -1;
	error_column = -1;
	error = String();
	parser = p_parser;
	main_script = p_script;
	const ClassNode *root = parser->get_tree();

	const ScriptLambdaInfo old_lambda_info = _get_script_lambda_replacement_info(p_script);

	make_scripts(p_script, root, p_keep_state);
	main_script->outer_script = nullptr;

	Error err = _prepare_compilation(main_script, root, p_keep_state);
	if (err != OK) {
		return err;
	}
	err = _compile_class(main_script, root, p_keep_state);
	if (err != OK) {
		return err;
	}

	const ScriptLambdaInfo new_lambda_info = _get_script_lambda_replacement_info(p_script);
	HashMap<VLScriptFunction *, VLScriptFunction *> replacements;
	_get_function_ptr_replacements(replacements, old_lambda_info, &new_lambda_info);
	main_script->_recurse_replace_function_ptrs(replacements);

	if (has_static_data && !root->annotated_static_unload) {
		VLScriptCache::add_static_script(Ref<VLScript>(p_script));
	}

	err = VLScriptCache::finish_compiling(main_script->path);
	if (err != OK) {
		_set_error("Failed to compile depended scripts.", nullptr);
	}
	return err;
}

void VLScriptCompiler::make_scripts(VLScript *p_script, const ClassNode *p_class, bool p_keep_state) {
	p_script->fully_qualified_name = p_class->qualified_name;
	p_script->local_name = p_class->identifier != nullptr ? p_class->identifier->name : StringName();
	p_script->global_name = p_class->get_global_name();
	p_script->class_icon_path = p_class->simplified_icon_path;

	HashMap<StringName, Ref<VLScript>> old_subclasses;
	if (p_keep_state) {
		old_subclasses = p_script->subclasses;
	}
	p_script->subclasses.clear();

	for (int i = 0; i < p_class->members.size(); i++) {
		const Member &member = p_class->members[i];
		if (member.type != Member::MEMBER_CLASS) {
			continue;
		}
		const ClassNode *inner_class = member.class_node;
		const StringName name = inner_class->identifier->name;
		Ref<VLScript> subclass;
		if (old_subclasses.has(name)) {
			subclass = old_subclasses[name];
		} else if (VLScriptLanguage::get_singleton() != nullptr) {
			subclass = VLScriptLanguage::get_singleton()->get_orphan_subclass(inner_class->qualified_name);
		}
		if (subclass.is_null()) {
			subclass.instantiate();
		}
		subclass->outer_script = p_script;
		subclass->path = p_script->path;
		p_script->subclasses.insert(name, subclass);
		make_scripts(subclass.ptr(), inner_class, p_keep_state);
	}
}

Error VLScriptCompiler::_prepare_compilation(VLScript *p_script, const ClassNode *p_class, bool p_keep_state) {
	if (prepared_scripts.has(p_script)) {
		return OK;
	}
	if (preparing_scripts.has(p_script)) {
		const String name = p_class->identifier != nullptr ? String(p_class->identifier->name) : p_class->qualified_name;
		_set_error(vformat(R"(Cyclic class reference for "%s".)", name), p_class);
		return ERR_PARSE_ERROR;
	}
	preparing_scripts.insert(p_script);

	p_script->clearing = true;
	p_script->cancel_pending_functions(true);

	p_script->native = Ref<VLScriptNativeClass>();
	p_script->base = Ref<VLScript>();
	vlscript_methods_changed();
	p_script->members.clear();
	{
		HashMap<StringName, Variant> old_constants = p_script->constants;
		p_script->constants.clear();
		old_constants.clear();
	}
	{
		HashMap<StringName, VLScriptFunction *> old_functions = p_script->member_functions;
		p_script->member_functions.clear();
		for (const KeyValue<StringName, VLScriptFunction *> &E : old_functions) {
			VLScriptFunction::release(E.value);
		}
	}
	p_script->static_variables.clear();
	if (p_script->implicit_initializer != nullptr) {
		VLScriptFunction::release(p_script->implicit_initializer);
	}
	if (p_script->implicit_ready != nullptr) {
		VLScriptFunction::release(p_script->implicit_ready);
	}
	if (p_script->static_initializer != nullptr) {
		VLScriptFunction::release(p_script->static_initializer);
	}
	p_script->member_functions.clear();
	vlscript_methods_changed();
	p_script->member_indices.clear();
	p_script->static_variables_indices.clear();
	p_script->static_variables.clear();
	p_script->signals.clear();
	p_script->initializer = nullptr;
	p_script->implicit_initializer = nullptr;
	p_script->implicit_ready = nullptr;
	p_script->static_initializer = nullptr;
	p_script->rpc_config.clear();
	p_script->lambda_info.clear();
	p_script->clearing = false;

	p_script->tool = parser->is_tool();
	p_script->abstract = p_class->is_abstract;

	if (p_script->local_name != StringName() && VLScriptAnalyzer::class_exists(p_script->local_name)) {
		_set_error(vformat(R"(The class "%s" shadows a native class)", p_script->local_name), p_class);
		return ERR_ALREADY_EXISTS;
	}

	const VLScriptDataType base_type = _vltype_from_datatype(p_class->base_type, p_script, false);
	if (base_type.native_type == StringName()) {
		_set_error(vformat(R"(Parser bug (please report): Empty native type in base class "%s")", p_script->path), p_class);
		return ERR_BUG;
	}

	VLScriptLanguage *language = VLScriptLanguage::get_singleton();
	if (language != nullptr && language->get_global_map().has(base_type.native_type)) {
		const int native_index = language->get_global_map()[base_type.native_type];
		p_script->native = language->get_global_array()[native_index];
	}
	if (p_script->native.is_null()) {
		_set_error("Compiler bug (please report): script native type is null.", nullptr);
		return ERR_BUG;
	}

	switch (base_type.kind) {
		case VLScriptDataType::NATIVE:
			break;
		case VLScriptDataType::VLSCRIPT: {
			Ref<VLScript> base = Ref<VLScript>(Object::cast_to<VLScript>(base_type.script_type));
			if (base.is_null()) {
				_set_error("Compiler bug (please report): base script type is null.", nullptr);
				return ERR_BUG;
			}
			if (main_script->has_class(base.ptr())) {
				Error err = _prepare_compilation(base.ptr(), p_class->base_type.class_type, p_keep_state);
				if (err != OK) {
					return err;
				}
			} else if (!base->valid) {
				Error err = OK;
				const String base_path = base->path;
				const String base_name = base->fully_qualified_name;
				Ref<VLScript> base_root = VLScriptCache::get_shallow_script(base_path, err, p_script->path);
				if (err != OK) {
					_set_error(vformat(R"(Could not parse base class "%s" from "%s": %s)", base_name, base_path, error_names[err]), nullptr);
					return err;
				}
				if (base_root.is_valid()) {
					base = Ref<VLScript>(base_root->find_class(base_name));
				}
				if (base.is_null()) {
					_set_error(vformat(R"(Could not find class "%s" in "%s".)", base_name, base_path), nullptr);
					return ERR_COMPILATION_FAILED;
				}
				err = _prepare_compilation(base.ptr(), p_class->base_type.class_type, p_keep_state);
				if (err != OK) {
					_set_error(vformat(R"(Could not populate class members of base class "%s" in "%s".)", base_name, base_path), nullptr);
					return err;
				}
			}
			p_script->base = base;
			vlscript_methods_changed();
			p_script->member_indices = base->member_indices;
		} break;
		default:
			_set_error("Parser bug (please report): invalid inheritance.", nullptr);
			return ERR_BUG;
	}

	if (base_type.kind == VLScriptDataType::VLSCRIPT && p_script->base.is_valid()) {
		p_script->rpc_config = p_script->base->rpc_config.duplicate();
	}

	for (int i = 0; i < p_class->members.size(); i++) {
		const Member &member = p_class->members[i];
		switch (member.type) {
			case Member::MEMBER_VARIABLE: {
				const VLScriptParser::VariableNode *variable = member.variable;
				const StringName name = variable->identifier->name;
				VLScript::MemberInfo info;
				switch (variable->property_style) {
					case VLScriptParser::VariableNode::PROPERTY_INLINE:
						if (variable->setter != nullptr) {
							info.setter = "@" + String(name) + "_setter";
						}
						if (variable->getter != nullptr) {
							info.getter = "@" + String(name) + "_getter";
						}
						break;
					case VLScriptParser::VariableNode::PROPERTY_SETGET:
						if (variable->setter_name != nullptr) {
							info.setter = variable->setter_name->name;
						}
						if (variable->getter_name != nullptr) {
							info.getter = variable->getter_name->name;
						}
						break;
					case VLScriptParser::VariableNode::PROPERTY_NONE:
						break;
				}
				info.data_type = _vltype_from_datatype(variable->get_datatype(), p_script);
				PropertyInfo property = variable->get_datatype().to_property_info(name);
				if (variable->exported) {
					if (!info.data_type.has_type()) {
						property.type = variable->export_info.type;
						property.class_name = variable->export_info.class_name;
					}
					property.hint = variable->export_info.hint;
					property.hint_string = variable->export_info.hint_string;
					property.usage = variable->export_info.usage;
				}
				property.usage |= PROPERTY_USAGE_SCRIPT_VARIABLE;
				info.property_info = property;
				if (variable->is_static) {
					info.index = p_script->static_variables_indices.size();
					p_script->static_variables_indices[name] = info;
				} else {
					info.index = p_script->member_indices.size();
					p_script->member_indices[name] = info;
					p_script->members.insert(name);
				}
				if (variable->initializer != nullptr && variable->initializer->is_constant) {
					p_script->member_default_values[name] = convert_to_initializer_type(variable->initializer->reduced_value, variable);
				} else {
					p_script->member_default_values.erase(name);
				}
			} break;
			case Member::MEMBER_CONSTANT: {
				const VLScriptParser::ConstantNode *constant = member.constant;
				p_script->constants.insert(constant->identifier->name, constant->initializer != nullptr ? constant->initializer->reduced_value : Variant());
			} break;
			case Member::MEMBER_FUNCTION:
				if (member.function->rpc_config.get_type() != Variant::NIL) {
					p_script->rpc_config[member.function->identifier->name] = member.function->rpc_config;
				}
				break;
			case Member::MEMBER_SIGNAL:
				p_script->signals[member.signal->identifier->name] = member.signal->method_info;
				break;
			case Member::MEMBER_ENUM:
				p_script->constants.insert(member.enum_node->identifier->name, member.enum_node->dictionary);
				break;
			case Member::MEMBER_ENUM_VALUE:
				p_script->constants.insert(member.enum_value.identifier->name, int64_t(member.enum_value.value));
				break;
			case Member::MEMBER_GROUP: {
				const VLScriptParser::AnnotationNode *annotation = member.annotation;
				const StringName name = vformat("@group_%d_%s", p_script->members.size(), annotation->export_info.name);
				VLScript::MemberInfo info;
				info.index = p_script->member_indices.size();
				info.property_info.name = annotation->export_info.name;
				info.property_info.usage = annotation->export_info.usage;
				info.property_info.hint_string = annotation->export_info.hint_string;
				p_script->member_indices[name] = info;
				p_script->members.insert(name);
			} break;
			case Member::MEMBER_CLASS:
			case Member::MEMBER_UNDEFINED:
				break;
		}
	}

	p_script->static_variables.resize(p_script->static_variables_indices.size());
	preparing_scripts.erase(p_script);
	prepared_scripts.insert(p_script);

	for (int i = 0; i < p_class->members.size(); i++) {
		const Member &member = p_class->members[i];
		if (member.type != Member::MEMBER_CLASS) {
			continue;
		}
		const StringName name = member.class_node->identifier->name;
		Ref<VLScript> subclass = p_script->subclasses[name];
		if (!preparing_scripts.has(subclass.ptr())) {
			Error err = _prepare_compilation(subclass.ptr(), member.class_node, p_keep_state);
			if (err != OK) {
				return err;
			}
		}
		p_script->constants.insert(name, subclass);
	}
	return OK;
}

Error VLScriptCompiler::_compile_class(VLScript *p_script, const ClassNode *p_class, bool p_keep_state) {
	for (int i = 0; i < p_class->members.size(); i++) {
		const Member &member = p_class->members[i];
		if (member.type == Member::MEMBER_FUNCTION) {
			Error err = OK;
			_parse_function(err, p_script, p_class, member.function);
			if (err != OK) {
				return err;
			}
		} else if (member.type == Member::MEMBER_VARIABLE && member.variable->property_style == VLScriptParser::VariableNode::PROPERTY_INLINE) {
			if (member.variable->setter != nullptr) {
				Error err = _parse_setter_getter(p_script, p_class, member.variable, true);
				if (err != OK) {
					return err;
				}
			}
			if (member.variable->getter != nullptr) {
				Error err = _parse_setter_getter(p_script, p_class, member.variable, false);
				if (err != OK) {
					return err;
				}
			}
		}
	}

	{
		Error err = OK;
		_parse_function(err, p_script, p_class, nullptr);
		if (err != OK) {
			return err;
		}
	}
	if (p_class->onready_used) {
		Error err = OK;
		_parse_function(err, p_script, p_class, nullptr, true);
		if (err != OK) {
			return err;
		}
	}
	if (p_class->has_static_data) {
		Error err = OK;
		VLScriptFunction *function = _make_static_initializer(err, p_script, p_class);
		if (err != OK) {
			return err;
		}
		p_script->static_initializer = function;
	}

	if (p_keep_state) {
		for (RBSet<Object *>::Element *E = p_script->instances.front(); E != nullptr;) {
			RBSet<Object *>::Element *next = E->next();
			Object *owner = E->get();
			ScriptInstance *instance = owner->get_script_instance();
			if (instance != nullptr && instance->is_placeholder()) {
				if (p_script->is_tool()) {
					p_script->placeholders.erase(static_cast<PlaceHolderScriptInstance *>(instance));
					VLScriptInstance *created = memnew(VLScriptInstance);
					created->members.resize(p_script->member_indices.size());
					created->script = Ref<VLScript>(p_script);
					created->owner = owner;
					created->owner_id = owner->get_instance_id();
					for (const KeyValue<StringName, VLScript::MemberInfo> &member : p_script->member_indices) {
						created->member_indices_cache[member.key] = member.value.index;
					}
					owner->set_script_instance(created);
					if (p_script->initializer != nullptr) {
						Callable::CallError call_error;
						p_script->initializer->call(created, nullptr, 0, call_error);
					}
				}
			} else if (instance != nullptr) {
				static_cast<VLScriptInstance *>(instance)->reload_members();
			}
			E = next;
		}
	}

	has_static_data = has_static_data || p_class->has_static_data;
	for (int i = 0; i < p_class->members.size(); i++) {
		const Member &member = p_class->members[i];
		if (member.type != Member::MEMBER_CLASS) {
			continue;
		}
		Ref<VLScript> subclass = p_script->subclasses[member.class_node->identifier->name];
		Error err = _compile_class(subclass.ptr(), member.class_node, p_keep_state);
		if (err != OK) {
			return err;
		}
		has_static_data = has_static_data || member.class_node->has_static_data;
	}

	p_script->_static_default_init();
	p_script->valid = true;
	vlscript_methods_changed();
	return OK;
}
