#include "core/variant/variant_call_tables.h"

// Methods of planes, quaternions, colors, RIDs, node paths, callables and signals.

// Instance functions of this part of the table.
struct _VariantCallMisc {
	static int func_Callable_get_argument_count(Callable *p_instance) {
		return p_instance->get_argument_count();
	}

	static void func_Callable_call(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
		const Callable *callable = &VariantInternalAccessor<Callable>::get(p_base);
		callable->callp(p_args, p_argcount, r_ret, r_error);
	}

	static void func_Callable_call_deferred(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
		const Callable *callable = &VariantInternalAccessor<Callable>::get(p_base);
		callable->call_deferredp(p_args, p_argcount);
	}

	static void func_Callable_rpc(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
		const Callable *callable = &VariantInternalAccessor<Callable>::get(p_base);
		callable->rpcp(0, p_args, p_argcount, r_error);
	}

	static void func_Callable_rpc_id(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
		if (p_argcount == 0) {
			r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
			r_error.expected = 1;
			return;
		}
		if (p_args[0]->get_type() != Variant::INT) {
			r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
			r_error.argument = 0;
			r_error.expected = Variant::INT;
			return;
		}
		const Callable *callable = &VariantInternalAccessor<Callable>::get(p_base);
		r_error.error = Callable::CallError::CALL_OK;
		callable->rpcp(int(int64_t(*p_args[0])), &p_args[1], p_argcount - 1, r_error);
	}

	static void func_Callable_bind(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
		const Callable *callable = &VariantInternalAccessor<Callable>::get(p_base);
		r_ret = callable->bindp(p_args, p_argcount);
	}

	static void func_Signal_emit(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
		const Signal *signal = &VariantInternalAccessor<Signal>::get(p_base);
		signal->emit(p_args, p_argcount);
	}

	static Variant func_Plane_intersect_3(Plane *p_instance, const Plane &p_b, const Plane &p_c) {
		Vector3 result;
		if (p_instance->intersect_3(p_b, p_c, &result)) {
			return result;
		}
		return Variant();
	}

	static Variant func_Plane_intersects_ray(Plane *p_instance, const Vector3 &p_from, const Vector3 &p_dir) {
		Vector3 result;
		if (p_instance->intersects_ray(p_from, p_dir, &result)) {
			return result;
		}
		return Variant();
	}

	static Variant func_Plane_intersects_segment(Plane *p_instance, const Vector3 &p_from, const Vector3 &p_to) {
		Vector3 result;
		if (p_instance->intersects_segment(p_from, p_to, &result)) {
			return result;
		}
		return Variant();
	}
};

void variant_call_register_misc_methods() {
	// Plane
	bind_method(Plane, normalized, sarray(), varray());
	bind_method(Plane, get_center, sarray(), varray());
	bind_method(Plane, is_equal_approx, sarray("to_plane"), varray());
	bind_method(Plane, is_finite, sarray(), varray());
	bind_method(Plane, is_point_over, sarray("point"), varray());
	bind_method(Plane, distance_to, sarray("point"), varray());
	bind_method(Plane, has_point, sarray("point", "tolerance"), varray(0.00001));
	bind_method(Plane, project, sarray("point"), varray());
	bind_function(Plane, intersect_3, &_VariantCallMisc::func_Plane_intersect_3, true, sarray("b", "c"), varray());
	bind_function(Plane, intersects_ray, &_VariantCallMisc::func_Plane_intersects_ray, true, sarray("from", "dir"), varray());
	bind_function(Plane, intersects_segment, &_VariantCallMisc::func_Plane_intersects_segment, true, sarray("from", "to"), varray());
	// Quaternion
	bind_method(Quaternion, length, sarray(), varray());
	bind_method(Quaternion, length_squared, sarray(), varray());
	bind_method(Quaternion, normalized, sarray(), varray());
	bind_method(Quaternion, is_normalized, sarray(), varray());
	bind_method(Quaternion, is_equal_approx, sarray("to"), varray());
	bind_method(Quaternion, is_finite, sarray(), varray());
	bind_method(Quaternion, inverse, sarray(), varray());
	bind_method(Quaternion, log, sarray(), varray());
	bind_method(Quaternion, exp, sarray(), varray());
	bind_method(Quaternion, angle_to, sarray("to"), varray());
	bind_method(Quaternion, dot, sarray("with"), varray());
	bind_method(Quaternion, slerp, sarray("to", "weight"), varray());
	bind_method(Quaternion, slerpni, sarray("to", "weight"), varray());
	bind_method(Quaternion, spherical_cubic_interpolate, sarray("b", "pre_a", "post_b", "weight"), varray());
	bind_method(Quaternion, spherical_cubic_interpolate_in_time, sarray("b", "pre_a", "post_b", "weight", "b_t", "pre_a_t", "post_b_t"), varray());
	bind_methodv(Quaternion, get_euler, static_cast<Vector3 (Quaternion::*)(EulerOrder) const>(&Quaternion::get_euler), sarray("order"), varray(2));
	bind_static_method(Quaternion, from_euler, &Quaternion::from_euler, sarray("euler"), varray());
	bind_method(Quaternion, get_axis, sarray(), varray());
	bind_method(Quaternion, get_angle, sarray(), varray());
	// Color
	bind_method(Color, to_argb32, sarray(), varray());
	bind_method(Color, to_abgr32, sarray(), varray());
	bind_method(Color, to_rgba32, sarray(), varray());
	bind_method(Color, to_argb64, sarray(), varray());
	bind_method(Color, to_abgr64, sarray(), varray());
	bind_method(Color, to_rgba64, sarray(), varray());
	bind_method(Color, to_html, sarray("with_alpha"), varray(true));
	bind_method(Color, clamp, sarray("min", "max"), varray(Color(0, 0, 0, 0), Color(1, 1, 1, 1)));
	bind_method(Color, inverted, sarray(), varray());
	bind_method(Color, lerp, sarray("to", "weight"), varray());
	bind_method(Color, lightened, sarray("amount"), varray());
	bind_method(Color, darkened, sarray("amount"), varray());
	bind_method(Color, blend, sarray("over"), varray());
	bind_method(Color, get_luminance, sarray(), varray());
	bind_method(Color, srgb_to_linear, sarray(), varray());
	bind_method(Color, linear_to_srgb, sarray(), varray());
	bind_method(Color, is_equal_approx, sarray("to"), varray());
	bind_static_method(Color, hex, &Color::hex, sarray("hex"), varray());
	bind_static_method(Color, hex64, &Color::hex64, sarray("hex"), varray());
	bind_static_method(Color, html, &Color::html, sarray("rgba"), varray());
	bind_static_method(Color, html_is_valid, &Color::html_is_valid, sarray("color"), varray());
	bind_static_method(Color, from_string, &Color::from_string, sarray("str", "default"), varray());
	bind_static_method(Color, from_hsv, &Color::from_hsv, sarray("h", "s", "v", "alpha"), varray(1.0));
	bind_static_method(Color, from_ok_hsl, &Color::from_ok_hsl, sarray("h", "s", "l", "alpha"), varray(1.0));
	bind_static_method(Color, from_rgbe9995, &Color::from_rgbe9995, sarray("rgbe"), varray());
	bind_static_method(Color, from_rgba8, &Color::from_rgba8, sarray("r8", "g8", "b8", "a8"), varray(255));
	// RID
	bind_method(RID, is_valid, sarray(), varray());
	bind_method(RID, get_id, sarray(), varray());
	// NodePath
	bind_method(NodePath, is_absolute, sarray(), varray());
	bind_method(NodePath, get_name_count, sarray(), varray());
	bind_method(NodePath, get_name, sarray("idx"), varray());
	bind_method(NodePath, get_subname_count, sarray(), varray());
	bind_method(NodePath, hash, sarray(), varray());
	bind_method(NodePath, get_subname, sarray("idx"), varray());
	bind_method(NodePath, get_concatenated_names, sarray(), varray());
	bind_method(NodePath, get_concatenated_subnames, sarray(), varray());
	bind_method(NodePath, slice, sarray("begin", "end"), varray(2147483647));
	bind_method(NodePath, get_as_property_path, sarray(), varray());
	bind_method(NodePath, is_empty, sarray(), varray());
	// Callable
	bind_static_method(Callable, create, &Callable::create, sarray("variant", "method"), varray());
	bind_method(Callable, callv, sarray("arguments"), varray());
	bind_method(Callable, is_null, sarray(), varray());
	bind_method(Callable, is_custom, sarray(), varray());
	bind_method(Callable, is_standard, sarray(), varray());
	bind_method(Callable, is_valid, sarray(), varray());
	bind_method(Callable, get_object, sarray(), varray());
	bind_method(Callable, get_object_id, sarray(), varray());
	bind_method(Callable, get_method, sarray(), varray());
	bind_function(Callable, get_argument_count, &_VariantCallMisc::func_Callable_get_argument_count, true, sarray(), varray());
	bind_method(Callable, get_bound_arguments_count, sarray(), varray());
	bind_method(Callable, get_bound_arguments, sarray(), varray());
	bind_method(Callable, get_unbound_arguments_count, sarray(), varray());
	bind_method(Callable, hash, sarray(), varray());
	bind_method(Callable, bindv, sarray("arguments"), varray());
	bind_method(Callable, unbind, sarray("argcount"), varray());
	bind_vararg(Callable, call, &_VariantCallMisc::func_Callable_call, true, Variant, 0, Variant::NIL);
	bind_vararg(Callable, call_deferred, &_VariantCallMisc::func_Callable_call_deferred, false, void, 0, Variant::NIL);
	bind_vararg(Callable, rpc, &_VariantCallMisc::func_Callable_rpc, false, void, 0, Variant::NIL);
	bind_vararg(Callable, rpc_id, &_VariantCallMisc::func_Callable_rpc_id, false, void, 1, Variant::INT);
	bind_vararg(Callable, bind, &_VariantCallMisc::func_Callable_bind, true, Callable, 0, Variant::NIL);
	// Signal
	bind_method(Signal, is_null, sarray(), varray());
	bind_method(Signal, get_object, sarray(), varray());
	bind_method(Signal, get_object_id, sarray(), varray());
	bind_method(Signal, get_name, sarray(), varray());
	bind_method(Signal, connect, sarray("callable", "flags"), varray(0));
	bind_method(Signal, disconnect, sarray("callable"), varray());
	bind_method(Signal, is_connected, sarray("callable"), varray());
	bind_method(Signal, get_connections, sarray(), varray());
	bind_method(Signal, has_connections, sarray(), varray());
	bind_vararg(Signal, emit, &_VariantCallMisc::func_Signal_emit, false, void, 0, Variant::NIL);
}
