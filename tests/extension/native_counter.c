/* A small native extension used by the engine's tests. It registers the
 * class "NativeCounter" (an Object) with a method, a property and a signal.
 * NATIVE_COUNTER_VERSION tells two builds apart for the hot-reload test. */

#include "vlextension_interface.h"

#include <string.h>

#ifndef NATIVE_COUNTER_VERSION
#define NATIVE_COUNTER_VERSION 1
#endif

/* Storage for engine values, large and aligned enough for any of them. */
typedef union {
	uint64_t align;
	uint8_t data[64];
} Opaque;

typedef struct {
	VLExtensionObjectPtr owner;
	int64_t value;
} Counter;

static VLExtensionClassLibraryPtr library;

static VLExtensionInterfaceMemAlloc2 mem_alloc2;
static VLExtensionInterfaceMemFree2 mem_free2;
static VLExtensionInterfaceStringNameNewWithLatin1Chars string_name_new;
static VLExtensionInterfaceStringNewWithUtf8Chars string_new;
static VLExtensionInterfaceVariantGetPtrDestructor get_destructor;
static VLExtensionInterfaceGetVariantFromTypeConstructor get_from_type;
static VLExtensionInterfaceGetVariantToTypeConstructor get_to_type;
static VLExtensionInterfaceVariantCall variant_call;
static VLExtensionInterfaceVariantDestroy variant_destroy;
static VLExtensionInterfaceVariantGetType variant_get_type;
static VLExtensionInterfaceClassdbConstructObject2 construct_object;
static VLExtensionInterfaceObjectSetInstance object_set_instance;
static VLExtensionInterfaceClassdbRegisterExtensionClass5 register_class;
static VLExtensionInterfaceClassdbRegisterExtensionClassMethod register_method;
static VLExtensionInterfaceClassdbRegisterExtensionClassProperty register_property;
static VLExtensionInterfaceClassdbRegisterExtensionClassSignal register_signal;
static VLExtensionInterfaceClassdbUnregisterExtensionClass unregister_class;

static VLExtensionVariantFromTypeConstructorFunc variant_from_int;
static VLExtensionVariantFromTypeConstructorFunc variant_from_object;
static VLExtensionVariantFromTypeConstructorFunc variant_from_string_name;
static VLExtensionTypeFromVariantConstructorFunc int_from_variant;
static VLExtensionPtrDestructor string_name_destructor;
static VLExtensionPtrDestructor string_destructor;

enum {
	NAME_CLASS,
	NAME_PARENT,
	NAME_GET_VALUE,
	NAME_SET_VALUE,
	NAME_ADD,
	NAME_GET_VERSION,
	NAME_VALUE,
	NAME_AMOUNT,
	NAME_CHANGED,
	NAME_EMIT_SIGNAL,
	NAME_EMPTY,
	NAME_COUNT,
};

static const char *const name_texts[NAME_COUNT] = {
	"NativeCounter", "Object", "get_value", "set_value", "add", "get_version",
	"value", "amount", "changed", "emit_signal", "",
};

static Opaque names[NAME_COUNT];
static Opaque empty_string;

static void emit_changed(Counter *p_counter) {
	Opaque self, signal_name, value, ret;
	VLExtensionConstVariantPtr args[2];
	VLExtensionCallError error;
	variant_from_object(&self, &p_counter->owner);
	variant_from_string_name(&signal_name, &names[NAME_CHANGED]);
	variant_from_int(&value, &p_counter->value);
	args[0] = &signal_name;
	args[1] = &value;
	variant_call(&self, &names[NAME_EMIT_SIGNAL], args, 2, &ret, &error);
	variant_destroy(&ret);
	variant_destroy(&value);
	variant_destroy(&signal_name);
	variant_destroy(&self);
}

static int64_t counter_add(Counter *p_counter, int64_t p_amount) {
	p_counter->value += p_amount * NATIVE_COUNTER_VERSION;
	emit_changed(p_counter);
	return p_counter->value;
}

/* Reads an integer argument; reports a wrong type through the error record. */
static int read_int(VLExtensionConstVariantPtr p_arg, int32_t p_index, int64_t *r_value, VLExtensionCallError *r_error) {
	if (variant_get_type(p_arg) != VLEXTENSION_VARIANT_TYPE_INT) {
		r_error->error = VLEXTENSION_CALL_ERROR_INVALID_ARGUMENT;
		r_error->argument = p_index;
		r_error->expected = VLEXTENSION_VARIANT_TYPE_INT;
		return 0;
	}
	int_from_variant(r_value, (VLExtensionVariantPtr)p_arg);
	return 1;
}

static int check_count(VLExtensionInt p_count, int32_t p_expected, VLExtensionCallError *r_error) {
	if (p_count == p_expected) {
		return 1;
	}
	r_error->error = p_count < p_expected ? VLEXTENSION_CALL_ERROR_TOO_FEW_ARGUMENTS : VLEXTENSION_CALL_ERROR_TOO_MANY_ARGUMENTS;
	r_error->expected = p_expected;
	return 0;
}

static void get_value_call(void *p_userdata, VLExtensionClassInstancePtr p_instance, const VLExtensionConstVariantPtr *p_args, VLExtensionInt p_count, VLExtensionVariantPtr r_return, VLExtensionCallError *r_error) {
	(void)p_userdata;
	(void)p_args;
	if (check_count(p_count, 0, r_error)) {
		variant_from_int(r_return, &((Counter *)p_instance)->value);
	}
}

static void get_value_ptrcall(void *p_userdata, VLExtensionClassInstancePtr p_instance, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret) {
	(void)p_userdata;
	(void)p_args;
	*(int64_t *)r_ret = ((Counter *)p_instance)->value;
}

static void set_value_call(void *p_userdata, VLExtensionClassInstancePtr p_instance, const VLExtensionConstVariantPtr *p_args, VLExtensionInt p_count, VLExtensionVariantPtr r_return, VLExtensionCallError *r_error) {
	int64_t value;
	(void)p_userdata;
	(void)r_return;
	if (check_count(p_count, 1, r_error) && read_int(p_args[0], 0, &value, r_error)) {
		((Counter *)p_instance)->value = value;
	}
}

static void set_value_ptrcall(void *p_userdata, VLExtensionClassInstancePtr p_instance, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret) {
	(void)p_userdata;
	(void)r_ret;
	((Counter *)p_instance)->value = *(const int64_t *)p_args[0];
}

static void add_call(void *p_userdata, VLExtensionClassInstancePtr p_instance, const VLExtensionConstVariantPtr *p_args, VLExtensionInt p_count, VLExtensionVariantPtr r_return, VLExtensionCallError *r_error) {
	int64_t amount, result;
	(void)p_userdata;
	if (check_count(p_count, 1, r_error) && read_int(p_args[0], 0, &amount, r_error)) {
		result = counter_add((Counter *)p_instance, amount);
		variant_from_int(r_return, &result);
	}
}

static void add_ptrcall(void *p_userdata, VLExtensionClassInstancePtr p_instance, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret) {
	(void)p_userdata;
	*(int64_t *)r_ret = counter_add((Counter *)p_instance, *(const int64_t *)p_args[0]);
}

static void get_version_call(void *p_userdata, VLExtensionClassInstancePtr p_instance, const VLExtensionConstVariantPtr *p_args, VLExtensionInt p_count, VLExtensionVariantPtr r_return, VLExtensionCallError *r_error) {
	int64_t version = NATIVE_COUNTER_VERSION;
	(void)p_userdata;
	(void)p_instance;
	(void)p_args;
	if (check_count(p_count, 0, r_error)) {
		variant_from_int(r_return, &version);
	}
}

static void get_version_ptrcall(void *p_userdata, VLExtensionClassInstancePtr p_instance, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret) {
	(void)p_userdata;
	(void)p_instance;
	(void)p_args;
	*(int64_t *)r_ret = NATIVE_COUNTER_VERSION;
}

static Counter *new_counter(VLExtensionObjectPtr p_owner) {
	Counter *counter = (Counter *)mem_alloc2(sizeof(Counter), 0);
	counter->owner = p_owner;
	counter->value = 0;
	return counter;
}

static VLExtensionObjectPtr create_instance(void *p_class_userdata, VLExtensionBool p_notify_postinitialize) {
	VLExtensionObjectPtr object;
	(void)p_class_userdata;
	(void)p_notify_postinitialize;
	object = construct_object(&names[NAME_PARENT]);
	object_set_instance(object, &names[NAME_CLASS], new_counter(object));
	return object;
}

static VLExtensionClassInstancePtr recreate_instance(void *p_class_userdata, VLExtensionObjectPtr p_object) {
	(void)p_class_userdata;
	return new_counter(p_object);
}

static void free_instance(void *p_class_userdata, VLExtensionClassInstancePtr p_instance) {
	(void)p_class_userdata;
	mem_free2(p_instance, 0);
}

static VLExtensionPropertyInfo int_info(int p_name) {
	VLExtensionPropertyInfo info;
	info.type = VLEXTENSION_VARIANT_TYPE_INT;
	info.name = &names[p_name];
	info.class_name = &names[NAME_EMPTY];
	info.hint = 0;
	info.hint_string = &empty_string;
	info.usage = 6; /* Stored and shown in the editor. */
	return info;
}

static void register_int_method(int p_name, VLExtensionClassMethodCall p_call, VLExtensionClassMethodPtrCall p_ptrcall, int p_argument, int p_returns, uint32_t p_flags) {
	VLExtensionClassMethodInfo method;
	VLExtensionPropertyInfo return_info = int_info(NAME_VALUE);
	VLExtensionPropertyInfo argument_info;
	VLExtensionClassMethodArgumentMetadata metadata = VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_INT64;
	memset(&method, 0, sizeof(method));
	method.name = &names[p_name];
	method.call_func = p_call;
	method.ptrcall_func = p_ptrcall;
	method.method_flags = p_flags;
	method.has_return_value = (VLExtensionBool)p_returns;
	method.return_value_info = &return_info;
	method.return_value_metadata = metadata;
	if (p_argument >= 0) {
		argument_info = int_info(p_argument);
		method.argument_count = 1;
		method.arguments_info = &argument_info;
		method.arguments_metadata = &metadata;
	}
	register_method(library, &names[NAME_CLASS], &method);
}

static void initialize(void *p_userdata, VLExtensionInitializationLevel p_level) {
	VLExtensionClassCreationInfo4 info;
	VLExtensionPropertyInfo value_info;
	(void)p_userdata;
	if (p_level != VLEXTENSION_INITIALIZATION_CORE) {
		return;
	}
	memset(&info, 0, sizeof(info));
	info.is_exposed = 1;
	info.create_instance_func = create_instance;
	info.free_instance_func = free_instance;
	info.recreate_instance_func = recreate_instance;
	register_class(library, &names[NAME_CLASS], &names[NAME_PARENT], &info);

	register_int_method(NAME_GET_VALUE, get_value_call, get_value_ptrcall, -1, 1, VLEXTENSION_METHOD_FLAGS_DEFAULT | VLEXTENSION_METHOD_FLAG_CONST);
	register_int_method(NAME_SET_VALUE, set_value_call, set_value_ptrcall, NAME_VALUE, 0, VLEXTENSION_METHOD_FLAGS_DEFAULT);
	register_int_method(NAME_ADD, add_call, add_ptrcall, NAME_AMOUNT, 1, VLEXTENSION_METHOD_FLAGS_DEFAULT);
	register_int_method(NAME_GET_VERSION, get_version_call, get_version_ptrcall, -1, 1, VLEXTENSION_METHOD_FLAGS_DEFAULT | VLEXTENSION_METHOD_FLAG_CONST);

	value_info = int_info(NAME_VALUE);
	register_property(library, &names[NAME_CLASS], &value_info, &names[NAME_SET_VALUE], &names[NAME_GET_VALUE]);
	register_signal(library, &names[NAME_CLASS], &names[NAME_CHANGED], &value_info, 1);
}

static void deinitialize(void *p_userdata, VLExtensionInitializationLevel p_level) {
	int i;
	(void)p_userdata;
	if (p_level != VLEXTENSION_INITIALIZATION_CORE) {
		return;
	}
	unregister_class(library, &names[NAME_CLASS]);
	for (i = 0; i < NAME_COUNT; i++) {
		string_name_destructor(&names[i]);
	}
	string_destructor(&empty_string);
}

#define LOOKUP(m_var, m_type, m_name)                        \
	m_var = (m_type)p_get_proc_address(m_name);              \
	if (!m_var) {                                            \
		return 0;                                            \
	}

VLExtensionBool native_counter_init(VLExtensionInterfaceGetProcAddress p_get_proc_address, VLExtensionClassLibraryPtr p_library, VLExtensionInitialization *r_initialization) {
	int i;
	library = p_library;
	LOOKUP(mem_alloc2, VLExtensionInterfaceMemAlloc2, "mem_alloc2");
	LOOKUP(mem_free2, VLExtensionInterfaceMemFree2, "mem_free2");
	LOOKUP(string_name_new, VLExtensionInterfaceStringNameNewWithLatin1Chars, "string_name_new_with_latin1_chars");
	LOOKUP(string_new, VLExtensionInterfaceStringNewWithUtf8Chars, "string_new_with_utf8_chars");
	LOOKUP(get_destructor, VLExtensionInterfaceVariantGetPtrDestructor, "variant_get_ptr_destructor");
	LOOKUP(get_from_type, VLExtensionInterfaceGetVariantFromTypeConstructor, "get_variant_from_type_constructor");
	LOOKUP(get_to_type, VLExtensionInterfaceGetVariantToTypeConstructor, "get_variant_to_type_constructor");
	LOOKUP(variant_call, VLExtensionInterfaceVariantCall, "variant_call");
	LOOKUP(variant_destroy, VLExtensionInterfaceVariantDestroy, "variant_destroy");
	LOOKUP(variant_get_type, VLExtensionInterfaceVariantGetType, "variant_get_type");
	LOOKUP(construct_object, VLExtensionInterfaceClassdbConstructObject2, "classdb_construct_object2");
	LOOKUP(object_set_instance, VLExtensionInterfaceObjectSetInstance, "object_set_instance");
	LOOKUP(register_class, VLExtensionInterfaceClassdbRegisterExtensionClass5, "classdb_register_extension_class5");
	LOOKUP(register_method, VLExtensionInterfaceClassdbRegisterExtensionClassMethod, "classdb_register_extension_class_method");
	LOOKUP(register_property, VLExtensionInterfaceClassdbRegisterExtensionClassProperty, "classdb_register_extension_class_property");
	LOOKUP(register_signal, VLExtensionInterfaceClassdbRegisterExtensionClassSignal, "classdb_register_extension_class_signal");
	LOOKUP(unregister_class, VLExtensionInterfaceClassdbUnregisterExtensionClass, "classdb_unregister_extension_class");

	variant_from_int = get_from_type(VLEXTENSION_VARIANT_TYPE_INT);
	variant_from_object = get_from_type(VLEXTENSION_VARIANT_TYPE_OBJECT);
	variant_from_string_name = get_from_type(VLEXTENSION_VARIANT_TYPE_STRING_NAME);
	int_from_variant = get_to_type(VLEXTENSION_VARIANT_TYPE_INT);
	string_name_destructor = get_destructor(VLEXTENSION_VARIANT_TYPE_STRING_NAME);
	string_destructor = get_destructor(VLEXTENSION_VARIANT_TYPE_STRING);

	for (i = 0; i < NAME_COUNT; i++) {
		string_name_new(&names[i], name_texts[i], 0);
	}
	string_new(&empty_string, "");

	r_initialization->minimum_initialization_level = VLEXTENSION_INITIALIZATION_CORE;
	r_initialization->userdata = NULL;
	r_initialization->initialize = initialize;
	r_initialization->deinitialize = deinitialize;
	return 1;
}

/* An entry function that refuses to initialise. */
VLExtensionBool native_counter_refuse(VLExtensionInterfaceGetProcAddress p_get_proc_address, VLExtensionClassLibraryPtr p_library, VLExtensionInitialization *r_initialization) {
	(void)p_get_proc_address;
	(void)p_library;
	(void)r_initialization;
	return 0;
}
