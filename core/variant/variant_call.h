#pragma once

#include "core/templates/list.h"
#include "core/variant/variant.h"

// Entry points of the built-in method tables beyond those declared on Variant.
typedef void (*VariantBuiltinValidatedCall)(Variant *p_base, const Variant **p_args, int p_argcount, Variant *r_ret);
typedef void (*VariantBuiltinPtrCall)(void *p_base, const void **p_args, void *r_ret, int p_argcount);

struct MethodInfo;

namespace VariantBuiltinMethods {

void call_const(const Variant &p_self, const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error);
void call_static(Variant::Type p_type, const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error);
bool has_method(const Variant &p_self, const StringName &p_method);
void get_method_list(const Variant &p_self, List<MethodInfo> *p_list);

VariantBuiltinValidatedCall get_validated_builtin_method(Variant::Type p_type, const StringName &p_method);
VariantBuiltinPtrCall get_ptr_builtin_method(Variant::Type p_type, const StringName &p_method);
VariantBuiltinPtrCall get_ptr_builtin_method_with_compatibility(Variant::Type p_type, const StringName &p_method, uint32_t p_hash);
MethodInfo get_builtin_method_info(Variant::Type p_type, const StringName &p_method);
Variant::Type get_builtin_method_argument_type(Variant::Type p_type, const StringName &p_method, int p_argument);
String get_builtin_method_argument_name(Variant::Type p_type, const StringName &p_method, int p_argument);
Vector<Variant> get_builtin_method_default_arguments(Variant::Type p_type, const StringName &p_method);
bool has_builtin_method_return_value(Variant::Type p_type, const StringName &p_method);
Variant::Type get_builtin_method_return_type(Variant::Type p_type, const StringName &p_method);
bool is_builtin_method_const(Variant::Type p_type, const StringName &p_method);
bool is_builtin_method_static(Variant::Type p_type, const StringName &p_method);
bool is_builtin_method_vararg(Variant::Type p_type, const StringName &p_method);
Vector<uint32_t> get_builtin_method_compatibility_hashes(Variant::Type p_type, const StringName &p_method);
void get_builtin_method_list(Variant::Type p_type, List<StringName> *p_list);
int get_builtin_method_count(Variant::Type p_type);

} // namespace VariantBuiltinMethods
