#include "modules/vlscript/vlscript_utility_functions.h"

#include "modules/vlscript/vlscript.h"

#include "core/io/resource_loader.h"
#include "core/math/color.h"
#include "core/object/class_db.h"
#include "core/templates/hash_map.h"

namespace {

// Argument checks shared by the bodies: count first, then each typed argument.
bool _check_count(int p_argcount, int p_min, int p_max, Variant *r_ret, Callable::CallError &r_error) {
	if (p_argcount < p_min) {
		*r_ret = Variant();
		r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
		r_error.expected = p_min;
		return false;
	}
	if (p_argcount > p_max) {
		*r_ret = Variant();
		r_error.error = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
		r_error.expected = p_max;
		return false;
	}
	return true;
}

bool _check_type(const Variant **p_args, int p_arg, Variant::Type p_type, Variant *r_ret, Callable::CallError &r_error) {
	if (!Variant::can_convert_strict(p_args[p_arg]->get_type(), p_type)) {
		*r_ret = Variant();
		r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
		r_error.argument = p_arg;
		r_error.expected = p_type;
		return false;
	}
	return true;
}

void _fail(Variant *r_ret, Callable::CallError &r_error, const String &p_reason, Callable::CallError::Error p_error, int p_argument, int p_expected) {
	*r_ret = RTR(p_reason);
	r_error.error = p_error;
	r_error.argument = p_argument;
	r_error.expected = p_expected;
}

} // namespace

#define VALIDATE_ARG_COUNT(m_min, m_max)                              \
	if (!_check_count(p_arg_count, m_min, m_max, r_ret, r_error)) { \
		return;                                                     \
	}

#define VALIDATE_ARG_TYPE(m_arg, m_type)                            \
	if (!_check_type(p_args, m_arg, m_type, r_ret, r_error)) {    \
		return;                                                   \
	}

class VLScriptUtilityFunctionsDefinitions {
public:
	static void convert(Variant *r_ret, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		VALIDATE_ARG_COUNT(2, 2);
		VALIDATE_ARG_TYPE(1, Variant::INT);
		int type = *p_args[1];
		if (type < 0 || type >= Variant::VARIANT_MAX) {
			_fail(r_ret, r_error, "Invalid type argument to convert(), use TYPE_* constants.", Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 1, Variant::INT);
			return;
		}
		Variant::construct(Variant::Type(type), *r_ret, p_args, 1, r_error);
	}

	static void type_exists(Variant *r_ret, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		VALIDATE_ARG_COUNT(1, 1);
		VALIDATE_ARG_TYPE(0, Variant::STRING_NAME);
		*r_ret = ClassDB::class_exists(*p_args[0]);
	}

	static void _char(Variant *r_ret, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		VALIDATE_ARG_COUNT(1, 1);
		VALIDATE_ARG_TYPE(0, Variant::INT);
		const int64_t code = *p_args[0];
		if (code < 0 || code > UINT32_MAX) {
			_fail(r_ret, r_error, "Expected an integer between 0 and 2^32 - 1.", Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::INT);
			return;
		}
		*r_ret = String::chr(code);
	}

	static void ord(Variant *r_ret, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		VALIDATE_ARG_COUNT(1, 1);
		VALIDATE_ARG_TYPE(0, Variant::STRING);
		const String string = *p_args[0];
		if (string.length() != 1) {
			_fail(r_ret, r_error, "Expected a string of length 1 (a character).", Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::STRING);
			return;
		}
		*r_ret = string.get(0);
	}

	static void range(Variant *r_ret, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		VALIDATE_ARG_COUNT(1, 3);
		for (int i = 0; i < p_arg_count; i++) {
			VALIDATE_ARG_TYPE(i, Variant::INT);
		}
		int64_t from = 0;
		int64_t to = 0;
		int64_t step = 1;
		if (p_arg_count == 1) {
			to = *p_args[0];
		} else {
			from = *p_args[0];
			to = *p_args[1];
			if (p_arg_count == 3) {
				step = *p_args[2];
			}
		}
		if (step == 0) {
			_fail(r_ret, r_error, "Step argument is zero!", Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 2, Variant::INT);
			return;
		}
		if ((step > 0 && from >= to) || (step < 0 && from <= to)) {
			*r_ret = Array();
			return;
		}

		// The distance and the count in unsigned arithmetic: to - from may not fit in 64 signed bits.
		const uint64_t distance = step > 0 ? uint64_t(to) - uint64_t(from) : uint64_t(from) - uint64_t(to);
		const uint64_t abs_step = step > 0 ? uint64_t(step) : uint64_t(0) - uint64_t(step);
		const uint64_t count = distance / abs_step + (distance % abs_step != 0 ? 1 : 0);
		if (count > INT32_MAX) {
			_fail(r_ret, r_error, "Range too big.", Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND, 0, 0);
			return;
		}

		Array arr;
		if (arr.resize(count) != OK) {
			_fail(r_ret, r_error, "Cannot resize array.", Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND, 0, 0);
			return;
		}
		for (uint64_t k = 0; k < count; k++) {
			// Wrapping arithmetic in unsigned: every element lies between from and to.
			arr[k] = int64_t(uint64_t(from) + k * uint64_t(step));
		}
		*r_ret = arr;
	}

	static void load(Variant *r_ret, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		VALIDATE_ARG_COUNT(1, 1);
		VALIDATE_ARG_TYPE(0, Variant::STRING);
		Ref<Resource> res = ResourceLoader::load(*p_args[0]);
		*r_ret = res.is_valid() ? Variant(res) : Variant();
	}

	static void inst_to_dict(Variant *r_ret, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		VALIDATE_ARG_COUNT(1, 1);
		VALIDATE_ARG_TYPE(0, Variant::OBJECT);

		if (p_args[0]->get_type() == Variant::NIL) {
			*r_ret = Variant();
			return;
		}
		Object *obj = *p_args[0];
		if (!obj) {
			*r_ret = Variant();
			return;
		}
		if (!obj->get_script_instance() || obj->get_script_instance()->get_language() != VLScriptLanguage::get_singleton()) {
			_fail(r_ret, r_error, "Not a script with an instance.", Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::OBJECT);
			return;
		}

		VLScriptInstance *inst = static_cast<VLScriptInstance *>(obj->get_script_instance());
		Ref<VLScript> base = inst->get_script();
		if (base.is_null()) {
			_fail(r_ret, r_error, "Not based on a script.", Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::OBJECT);
			return;
		}

		VLScript *p = base.ptr();
		String path = p->get_script_path();
		Vector<StringName> sname;
		while (p->outer_script) {
			sname.push_back(p->local_name);
			p = p->outer_script;
		}
		sname.reverse();

		if (!path.is_resource_file()) {
			_fail(r_ret, r_error, "Not based on a resource file.", Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::OBJECT);
			return;
		}

		NodePath cp(sname, Vector<StringName>(), false);

		Dictionary d;
		d["@subpath"] = cp;
		d["@path"] = path;

		for (const KeyValue<StringName, VLScript::MemberInfo> &E : base->member_indices) {
			if (!d.has(E.key)) {
				d[E.key] = inst->members[E.value.index];
			}
		}
		*r_ret = d;
	}

	static void dict_to_inst(Variant *r_ret, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		VALIDATE_ARG_COUNT(1, 1);
		VALIDATE_ARG_TYPE(0, Variant::DICTIONARY);

		Dictionary d = *p_args[0];
		if (!d.has("@path")) {
			_fail(r_ret, r_error, "Invalid instance dictionary format (missing @path).", Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::DICTIONARY);
			return;
		}

		// Only a script file of this language is loaded: the path comes from data.
		const String script_path = d["@path"];
		if (!script_path.is_resource_file() || ResourceLoader::get_resource_type(script_path) != "VLScript") {
			_fail(r_ret, r_error, "Invalid instance dictionary format (can't load script at @path).", Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::DICTIONARY);
			return;
		}
		Ref<Script> scr = ResourceLoader::load(script_path);
		if (scr.is_null()) {
			_fail(r_ret, r_error, "Invalid instance dictionary format (can't load script at @path).", Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::DICTIONARY);
			return;
		}

		VLScript *gdscr = Object::cast_to<VLScript>(scr.ptr());
		if (!gdscr) {
			_fail(r_ret, r_error, "Invalid instance dictionary format (invalid script at @path).", Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::DICTIONARY);
			return;
		}

		NodePath sub;
		if (d.has("@subpath")) {
			sub = d["@subpath"];
		}

		for (int i = 0; i < sub.get_name_count(); i++) {
			const Ref<VLScript> *inner = gdscr->subclasses.getptr(sub.get_name(i));
			if (!inner || inner->is_null()) {
				_fail(r_ret, r_error, "Invalid instance dictionary (invalid subclasses).", Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::DICTIONARY);
				return;
			}
			gdscr = inner->ptr();
		}

		*r_ret = gdscr->_new(nullptr, -1 /* skip initializer */, r_error);

		if (r_error.error != Callable::CallError::CALL_OK) {
			*r_ret = RTR("Cannot instantiate VLScript class.");
			return;
		}
		Object *obj = *r_ret;
		if (!obj || !obj->get_script_instance()) {
			_fail(r_ret, r_error, "Cannot instantiate VLScript class.", Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::DICTIONARY);
			return;
		}

		VLScriptInstance *inst = static_cast<VLScriptInstance *>(obj->get_script_instance());
		Ref<VLScript> gd_ref = inst->get_script();

		for (KeyValue<StringName, VLScript::MemberInfo> &E : gd_ref->member_indices) {
			if (!d.has(E.key)) {
				continue;
			}
			// A value that does not fit a typed member is converted like a typed
			// assignment, or skipped when it cannot be.
			Variant value;
			if (VLScriptInstance::_coerce_to_member_type(E.value, d[E.key], value)) {
				inst->members.write[E.value.index] = value;
			}
		}
	}

	static void Color8(Variant *r_ret, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		VALIDATE_ARG_COUNT(3, 4);
		VALIDATE_ARG_TYPE(0, Variant::INT);
		VALIDATE_ARG_TYPE(1, Variant::INT);
		VALIDATE_ARG_TYPE(2, Variant::INT);

		int64_t alpha = 255;
		if (p_arg_count == 4) {
			VALIDATE_ARG_TYPE(3, Variant::INT);
			alpha = *p_args[3];
		}
		const int64_t r = *p_args[0];
		const int64_t g = *p_args[1];
		const int64_t b = *p_args[2];
		*r_ret = Color(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(alpha) / 255.0f);
	}

	static void print_debug(Variant *r_ret, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		String s;
		for (int i = 0; i < p_arg_count; i++) {
			s += p_args[i]->operator String();
		}
		VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
		if (lang && lang->debug_get_stack_level_count() > 0) {
			s += "\n   At: " + lang->debug_get_stack_level_source(0) + ":" + itos(lang->debug_get_stack_level_line(0)) + ":" + lang->debug_get_stack_level_function(0) + "()";
		}
		print_line(s);
		*r_ret = Variant();
	}

	static void print_stack(Variant *r_ret, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		VALIDATE_ARG_COUNT(0, 0);
		VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
		if (lang) {
			for (int i = 0; i < lang->debug_get_stack_level_count(); i++) {
				print_line("Frame " + itos(i) + " - " + lang->debug_get_stack_level_source(i) + ":" + itos(lang->debug_get_stack_level_line(i)) + " in function '" + lang->debug_get_stack_level_function(i) + "'");
			}
		}
		*r_ret = Variant();
	}

	static void get_stack(Variant *r_ret, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		VALIDATE_ARG_COUNT(0, 0);
		Array ret;
		ret.set_typed(Variant::DICTIONARY, StringName(), Variant());
		VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
		if (lang) {
			for (int i = 0; i < lang->debug_get_stack_level_count(); i++) {
				Dictionary frame;
				frame["source"] = lang->debug_get_stack_level_source(i);
				frame["function"] = lang->debug_get_stack_level_function(i);
				frame["line"] = lang->debug_get_stack_level_line(i);
				ret.push_back(frame);
			}
		}
		*r_ret = ret;
	}

	static void len(Variant *r_ret, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		VALIDATE_ARG_COUNT(1, 1);
		switch (p_args[0]->get_type()) {
			case Variant::STRING:
			case Variant::STRING_NAME: {
				String d = *p_args[0];
				*r_ret = d.length();
			} break;
			case Variant::DICTIONARY: {
				Dictionary d = *p_args[0];
				*r_ret = d.size();
			} break;
			case Variant::ARRAY: {
				Array d = *p_args[0];
				*r_ret = d.size();
			} break;
			case Variant::PACKED_BYTE_ARRAY: {
				*r_ret = p_args[0]->operator PackedByteArray().size();
			} break;
			case Variant::PACKED_INT32_ARRAY: {
				*r_ret = p_args[0]->operator PackedInt32Array().size();
			} break;
			case Variant::PACKED_INT64_ARRAY: {
				*r_ret = p_args[0]->operator PackedInt64Array().size();
			} break;
			case Variant::PACKED_FLOAT32_ARRAY: {
				*r_ret = p_args[0]->operator PackedFloat32Array().size();
			} break;
			case Variant::PACKED_FLOAT64_ARRAY: {
				*r_ret = p_args[0]->operator PackedFloat64Array().size();
			} break;
			case Variant::PACKED_STRING_ARRAY: {
				*r_ret = p_args[0]->operator PackedStringArray().size();
			} break;
			case Variant::PACKED_VECTOR2_ARRAY: {
				*r_ret = p_args[0]->operator PackedVector2Array().size();
			} break;
			case Variant::PACKED_VECTOR3_ARRAY: {
				*r_ret = p_args[0]->operator PackedVector3Array().size();
			} break;
			case Variant::PACKED_COLOR_ARRAY: {
				*r_ret = p_args[0]->operator PackedColorArray().size();
			} break;
			case Variant::PACKED_VECTOR4_ARRAY: {
				*r_ret = p_args[0]->operator PackedVector4Array().size();
			} break;
			default: {
				_fail(r_ret, r_error, vformat("Value of type '%s' can't provide a length.", Variant::get_type_name(p_args[0]->get_type())), Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::NIL);
			} break;
		}
	}

	static void is_instance_of(Variant *r_ret, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) {
		VALIDATE_ARG_COUNT(2, 2);

		if (p_args[1]->get_type() == Variant::INT) {
			int builtin_type = *p_args[1];
			if (builtin_type < 0 || builtin_type >= Variant::VARIANT_MAX) {
				_fail(r_ret, r_error, "Invalid type argument for is_instance_of(), use TYPE_* constants for built-in types.", Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 1, Variant::NIL);
				return;
			}
			*r_ret = p_args[0]->get_type() == builtin_type;
			return;
		}

		bool was_type_freed = false;
		Object *type_object = p_args[1]->get_validated_object_with_check(was_type_freed);
		if (was_type_freed) {
			_fail(r_ret, r_error, "Type argument is a previously freed instance.", Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 1, Variant::NIL);
			return;
		}
		if (!type_object) {
			_fail(r_ret, r_error, "Invalid type argument for is_instance_of(), should be a TYPE_* constant, a class or a script.", Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 1, Variant::NIL);
			return;
		}

		bool was_value_freed = false;
		Object *value_object = p_args[0]->get_validated_object_with_check(was_value_freed);
		if (was_value_freed) {
			_fail(r_ret, r_error, "Value argument is a previously freed instance.", Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 0, Variant::NIL);
			return;
		}
		if (!value_object) {
			*r_ret = false;
			return;
		}

		VLScriptNativeClass *native_type = Object::cast_to<VLScriptNativeClass>(type_object);
		if (native_type) {
			*r_ret = ClassDB::is_parent_class(value_object->get_class_name(), native_type->get_name());
			return;
		}

		Script *script_type = Object::cast_to<Script>(type_object);
		if (script_type) {
			bool result = false;
			if (value_object->get_script_instance()) {
				Script *script_ptr = value_object->get_script_instance()->get_script().ptr();
				while (script_ptr) {
					if (script_ptr == script_type) {
						result = true;
						break;
					}
					script_ptr = script_ptr->get_base_script().ptr();
				}
			}
			*r_ret = result;
			return;
		}

		_fail(r_ret, r_error, "Invalid type argument for is_instance_of(), should be a TYPE_* constant, a class or a script.", Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT, 1, Variant::NIL);
	}
};

struct VLScriptUtilityFunctionInfo {
	VLScriptUtilityFunctions::FunctionPtr function = nullptr;
	MethodInfo info;
	bool is_constant = false;
};

static HashMap<StringName, VLScriptUtilityFunctionInfo> utility_function_table;
static List<StringName> utility_function_name_table;

static void _register_function(const StringName &p_name, const MethodInfo &p_method_info, VLScriptUtilityFunctions::FunctionPtr p_function, bool p_is_const) {
	ERR_FAIL_COND(utility_function_table.has(p_name));

	VLScriptUtilityFunctionInfo function;
	function.function = p_function;
	function.info = p_method_info;
	function.is_constant = p_is_const;

	utility_function_table.insert(p_name, function);
	utility_function_name_table.push_back(p_name);
}

static PropertyInfo _arg(Variant::Type p_type, const String &p_name) {
	return PropertyInfo(p_type, p_name);
}

static PropertyInfo _any(const String &p_name) {
	return PropertyInfo(Variant::NIL, p_name, PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NIL_IS_VARIANT);
}

static MethodInfo _info(const StringName &p_name, const PropertyInfo &p_ret, const Vector<PropertyInfo> &p_args, bool p_vararg = false) {
	MethodInfo info(p_name);
	info.return_value = p_ret;
	// Return values carry no class name, whatever the hint.
	info.return_value.class_name = StringName();
	for (const PropertyInfo &arg : p_args) {
		info.arguments.push_back(arg);
	}
	if (p_vararg) {
		info.flags |= METHOD_FLAG_VARARG;
	}
	return info;
}

void VLScriptUtilityFunctions::register_functions() {
	typedef VLScriptUtilityFunctionsDefinitions D;
	const PropertyInfo nothing = PropertyInfo(Variant::NIL, "");

	_register_function("convert", _info("convert", _any(""), { _any("what"), PropertyInfo(Variant::INT, "type", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_CLASS_IS_ENUM, "Variant.Type") }), D::convert, true);
	_register_function("type_exists", _info("type_exists", _arg(Variant::BOOL, ""), { _arg(Variant::STRING_NAME, "type") }), D::type_exists, true);
	_register_function("char", _info("char", _arg(Variant::STRING, ""), { _arg(Variant::INT, "code") }), D::_char, true);
	_register_function("ord", _info("ord", _arg(Variant::INT, ""), { _arg(Variant::STRING, "char") }), D::ord, true);
	_register_function("range", _info("range", _arg(Variant::ARRAY, ""), {}, true), D::range, false);
	_register_function("load", _info("load", PropertyInfo(Variant::OBJECT, "", PROPERTY_HINT_RESOURCE_TYPE, "Resource"), { _arg(Variant::STRING, "path") }), D::load, false);
	_register_function("inst_to_dict", _info("inst_to_dict", _arg(Variant::DICTIONARY, ""), { _arg(Variant::OBJECT, "instance") }), D::inst_to_dict, false);
	_register_function("dict_to_inst", _info("dict_to_inst", _arg(Variant::OBJECT, ""), { _arg(Variant::DICTIONARY, "dictionary") }), D::dict_to_inst, false);
	MethodInfo color8 = _info("Color8", _arg(Variant::COLOR, ""), { _arg(Variant::INT, "r8"), _arg(Variant::INT, "g8"), _arg(Variant::INT, "b8"), _arg(Variant::INT, "a8") });
	color8.default_arguments.push_back(255);
	_register_function("Color8", color8, D::Color8, true);
	_register_function("print_debug", _info("print_debug", nothing, {}, true), D::print_debug, false);
	_register_function("print_stack", _info("print_stack", nothing, {}), D::print_stack, false);
	_register_function("get_stack", _info("get_stack", _arg(Variant::ARRAY, ""), {}), D::get_stack, false);
	_register_function("len", _info("len", _arg(Variant::INT, ""), { _any("var") }), D::len, true);
	_register_function("is_instance_of", _info("is_instance_of", _arg(Variant::BOOL, ""), { _any("value"), _any("type") }), D::is_instance_of, true);
}

void VLScriptUtilityFunctions::unregister_functions() {
	utility_function_name_table.clear();
	utility_function_table.clear();
}

#define GET_INFO_OR_FAIL(m_name, m_ret)                                                                                          \
	const VLScriptUtilityFunctionInfo *info = utility_function_table.getptr(m_name);                                          \
	if (unlikely(info == nullptr)) {                                                                                         \
		_err_print_error(FUNCTION_STR, "modules/vlscript/vlscript_utility_functions", __LINE__, "Parameter \"info\" is null."); \
		return m_ret;                                                                                                        \
	}

VLScriptUtilityFunctions::FunctionPtr VLScriptUtilityFunctions::get_function(const StringName &p_function) {
	GET_INFO_OR_FAIL(p_function, nullptr);
	return info->function;
}

bool VLScriptUtilityFunctions::has_function_return_value(const StringName &p_function) {
	GET_INFO_OR_FAIL(p_function, false);
	return info->info.return_value.type != Variant::NIL || info->info.return_value.usage & PROPERTY_USAGE_NIL_IS_VARIANT;
}

Variant::Type VLScriptUtilityFunctions::get_function_return_type(const StringName &p_function) {
	GET_INFO_OR_FAIL(p_function, Variant::NIL);
	return info->info.return_value.type;
}

StringName VLScriptUtilityFunctions::get_function_return_class(const StringName &p_function) {
	GET_INFO_OR_FAIL(p_function, StringName());
	return info->info.return_value.class_name;
}

Variant::Type VLScriptUtilityFunctions::get_function_argument_type(const StringName &p_function, int p_arg) {
	GET_INFO_OR_FAIL(p_function, Variant::NIL);
	ERR_FAIL_INDEX_V(p_arg, (int)info->info.arguments.size(), Variant::NIL);
	return info->info.arguments[p_arg].type;
}

int VLScriptUtilityFunctions::get_function_argument_count(const StringName &p_function) {
	GET_INFO_OR_FAIL(p_function, 0);
	return info->info.arguments.size();
}

bool VLScriptUtilityFunctions::is_function_vararg(const StringName &p_function) {
	GET_INFO_OR_FAIL(p_function, false);
	return (bool)(info->info.flags & METHOD_FLAG_VARARG);
}

bool VLScriptUtilityFunctions::is_function_constant(const StringName &p_function) {
	GET_INFO_OR_FAIL(p_function, false);
	return info->is_constant;
}

bool VLScriptUtilityFunctions::function_exists(const StringName &p_function) {
	return utility_function_table.has(p_function);
}

void VLScriptUtilityFunctions::get_function_list(List<StringName> *r_functions) {
	for (const StringName &E : utility_function_name_table) {
		r_functions->push_back(E);
	}
}

MethodInfo VLScriptUtilityFunctions::get_function_info(const StringName &p_function) {
	GET_INFO_OR_FAIL(p_function, MethodInfo());
	return info->info;
}
