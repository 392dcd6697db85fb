#include "core/extension/vlextension_method_bind.h"

#include "core/variant/variant_internal.h"

namespace {

// The library-side instance of an object, which only the object model may read.
struct ExtensionInstanceAccess : public Object {
	static VLExtensionClassInstancePtr of(const Object *p_object) {
		return (p_object->*(&ExtensionInstanceAccess::_get_extension_instance))();
	}
};

} // namespace

VLExtensionMethodBind::VLExtensionMethodBind(const VLExtensionClassMethodInfo *p_method_info) {
	update(p_method_info);
}

Variant::Type VLExtensionMethodBind::_gen_argument_type(int p_arg) const {
	if (p_arg < 0) {
		return return_value_info.type;
	}
	return arguments_info.get(p_arg).type;
}

PropertyInfo VLExtensionMethodBind::_gen_argument_type_info(int p_arg) const {
	if (p_arg < 0) {
		return return_value_info;
	}
	return arguments_info.get(p_arg);
}

VorelTypeInfo::Metadata VLExtensionMethodBind::get_argument_meta(int p_arg) const {
	if (p_arg < 0) {
		return return_value_metadata;
	}
	return arguments_metadata.get(p_arg);
}

void VLExtensionMethodBind::update(const VLExtensionClassMethodInfo *p_method_info) {
	name = *reinterpret_cast<const StringName *>(p_method_info->name);
	method_userdata = p_method_info->method_userdata;
	call_func = p_method_info->call_func;
	validated_call_func = nullptr;
	ptrcall_func = p_method_info->ptrcall_func;
	set_name(name);

	if (p_method_info->has_return_value) {
		return_value_info = PropertyInfo(*p_method_info->return_value_info);
		return_value_metadata = VorelTypeInfo::Metadata(p_method_info->return_value_metadata);
	}

	arguments_info.clear();
	arguments_metadata.clear();
	for (uint32_t i = 0; i < p_method_info->argument_count; i++) {
		arguments_info.push_back(PropertyInfo(p_method_info->arguments_info[i]));
		arguments_metadata.push_back(VorelTypeInfo::Metadata(p_method_info->arguments_metadata ? p_method_info->arguments_metadata[i] : 0));
	}

	set_hint_flags(p_method_info->method_flags);
	argument_count = p_method_info->argument_count;
	vararg = p_method_info->method_flags & VLEXTENSION_METHOD_FLAG_VARARG;
	_set_returns(p_method_info->has_return_value);
	_set_const(p_method_info->method_flags & VLEXTENSION_METHOD_FLAG_CONST);
	_set_static(p_method_info->method_flags & VLEXTENSION_METHOD_FLAG_STATIC);

	_generate_argument_types(argument_count);
	set_argument_count(argument_count);

	Vector<Variant> defargs;
	defargs.resize(p_method_info->default_argument_count);
	for (uint32_t i = 0; i < p_method_info->default_argument_count; i++) {
		defargs.write[i] = *static_cast<Variant *>(p_method_info->default_arguments[i]);
	}
	set_default_arguments(defargs);
}

bool VLExtensionMethodBind::try_update(const VLExtensionClassMethodInfo *p_method_info) {
	const uint32_t flags = p_method_info->method_flags;
	if (is_static() != bool(flags & VLEXTENSION_METHOD_FLAG_STATIC)) {
		return false;
	}
	if (vararg != bool(flags & VLEXTENSION_METHOD_FLAG_VARARG)) {
		return false;
	}
	if (has_return() != bool(p_method_info->has_return_value)) {
		return false;
	}
	if (has_return() && return_value_info.type != Variant::Type(p_method_info->return_value_info->type)) {
		return false;
	}
	if (argument_count != p_method_info->argument_count) {
		return false;
	}
	int i = 0;
	for (const PropertyInfo &arg : arguments_info) {
		if (arg.type != Variant::Type(p_method_info->arguments_info[i].type)) {
			return false;
		}
		i++;
	}
	update(p_method_info);
	return true;
}

bool VLExtensionMethodBind::_refuse_call(Object *p_object) const {
	ERR_FAIL_COND_V_MSG(!valid, true, vformat("Cannot call invalid VLExtension method bind '%s'. It's probably cached - you may need to restart Vorel.", name));
	ERR_FAIL_COND_V_MSG(p_object && p_object->is_extension_placeholder(), true, vformat("Cannot call VLExtension method bind '%s' on placeholder instance.", name));
	return false;
}

Variant VLExtensionMethodBind::call(Object *p_object, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) const {
	if (_refuse_call(p_object)) {
		return Variant();
	}
	VLExtensionClassInstancePtr extension_instance = (is_static() || !p_object) ? nullptr : ExtensionInstanceAccess::of(p_object);
	Variant ret;
	VLExtensionCallError ce{ VLEXTENSION_CALL_OK, 0, 0 };
	call_func(method_userdata, extension_instance, reinterpret_cast<const VLExtensionConstVariantPtr *>(p_args), p_arg_count, &ret, &ce);
	r_error.error = Callable::CallError::Error(ce.error);
	r_error.argument = ce.argument;
	r_error.expected = ce.expected;
	return ret;
}

void *VLExtensionMethodBind::get_payload_pointer(Variant *v) {
	switch (v->get_type()) {
		case Variant::NIL:
			return nullptr;
		case Variant::BOOL:
			return VariantInternal::get_bool(v);
		case Variant::INT:
			return VariantInternal::get_int(v);
		case Variant::FLOAT:
			return VariantInternal::get_float(v);
		case Variant::STRING:
			return VariantInternal::get_string(v);
		case Variant::VECTOR2:
			return VariantInternal::get_vector2(v);
		case Variant::VECTOR2I:
			return VariantInternal::get_vector2i(v);
		case Variant::RECT2:
			return VariantInternal::get_rect2(v);
		case Variant::RECT2I:
			return VariantInternal::get_rect2i(v);
		case Variant::VECTOR3:
			return VariantInternal::get_vector3(v);
		case Variant::VECTOR3I:
			return VariantInternal::get_vector3i(v);
		case Variant::TRANSFORM2D:
			return VariantInternal::get_transform2d(v);
		case Variant::VECTOR4:
			return VariantInternal::get_vector4(v);
		case Variant::VECTOR4I:
			return VariantInternal::get_vector4i(v);
		case Variant::PLANE:
			return VariantInternal::get_plane(v);
		case Variant::QUATERNION:
			return VariantInternal::get_quaternion(v);
		case Variant::AABB:
			return VariantInternal::get_aabb(v);
		case Variant::BASIS:
			return VariantInternal::get_basis(v);
		case Variant::TRANSFORM3D:
			return VariantInternal::get_transform(v);
		case Variant::PROJECTION:
			return VariantInternal::get_projection(v);
		case Variant::COLOR:
			return VariantInternal::get_color(v);
		case Variant::STRING_NAME:
			return VariantInternal::get_string_name(v);
		case Variant::NODE_PATH:
			return VariantInternal::get_node_path(v);
		case Variant::RID:
			return VariantInternal::get_rid(v);
		case Variant::OBJECT:
			return VariantInternal::get_object(v);
		case Variant::CALLABLE:
			return VariantInternal::get_callable(v);
		case Variant::SIGNAL:
			return VariantInternal::get_signal(v);
		case Variant::DICTIONARY:
			return VariantInternal::get_dictionary(v);
		case Variant::ARRAY:
			return VariantInternal::get_array(v);
		case Variant::PACKED_BYTE_ARRAY:
			return VariantInternal::get_byte_array(v);
		case Variant::PACKED_INT32_ARRAY:
			return VariantInternal::get_int32_array(v);
		case Variant::PACKED_INT64_ARRAY:
			return VariantInternal::get_int64_array(v);
		case Variant::PACKED_FLOAT32_ARRAY:
			return VariantInternal::get_float32_array(v);
		case Variant::PACKED_FLOAT64_ARRAY:
			return VariantInternal::get_float64_array(v);
		case Variant::PACKED_STRING_ARRAY:
			return VariantInternal::get_string_array(v);
		case Variant::PACKED_VECTOR2_ARRAY:
			return VariantInternal::get_vector2_array(v);
		case Variant::PACKED_VECTOR3_ARRAY:
			return VariantInternal::get_vector3_array(v);
		case Variant::PACKED_COLOR_ARRAY:
			return VariantInternal::get_color_array(v);
		case Variant::PACKED_VECTOR4_ARRAY:
			return VariantInternal::get_vector4_array(v);
		default:
			return nullptr;
	}
}

void VLExtensionMethodBind::validated_call(Object *p_object, const Variant **p_args, Variant *r_ret) const {
	if (_refuse_call(p_object)) {
		return;
	}
	ERR_FAIL_COND_MSG(vararg, "Vararg methods don't have validated call support. This is most likely an engine bug.");
	VLExtensionClassInstancePtr extension_instance = (is_static() || !p_object) ? nullptr : ExtensionInstanceAccess::of(p_object);

	const void **argptrs = (const void **)alloca(sizeof(void *) * (argument_count ? argument_count : 1));
	for (uint32_t i = 0; i < argument_count; i++) {
		argptrs[i] = get_payload_pointer(const_cast<Variant *>(p_args[i]));
	}

	void *ret_opaque = nullptr;
	if (r_ret) {
		VariantInternal::initialize(r_ret, return_value_info.type);
		ret_opaque = return_value_info.type == Variant::NIL ? (void *)r_ret : get_payload_pointer(r_ret);
	}
	ptrcall_func(method_userdata, extension_instance, reinterpret_cast<const VLExtensionConstTypePtr *>(argptrs), (VLExtensionTypePtr)ret_opaque);

	if (r_ret && r_ret->get_type() == Variant::OBJECT) {
		Variant::ObjData &od = VariantInternal::get_obj_data(r_ret);
		od.id = od.obj ? od.obj->get_instance_id() : ObjectID();
	}
}

void VLExtensionMethodBind::ptrcall(Object *p_object, const void **p_args, void *r_ret) const {
	if (_refuse_call(p_object)) {
		return;
	}
	ERR_FAIL_COND_MSG(vararg, "Vararg methods don't have ptrcall support. This is most likely an engine bug.");
	VLExtensionClassInstancePtr extension_instance = (is_static() || !p_object) ? nullptr : ExtensionInstanceAccess::of(p_object);
	ptrcall_func(method_userdata, extension_instance, reinterpret_cast<const VLExtensionConstTypePtr *>(p_args), (VLExtensionTypePtr)r_ret);
}
