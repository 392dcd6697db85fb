#include "core/extension/vlextension_interface.h"

#include "core/config/engine.h"
#include "core/extension/vlextension.h"
#include "core/extension/vlextension_editor_help.h"
#include "core/extension/vlextension_editor_plugins.h"
#include "core/extension/vlextension_interface_families.h"
#include "core/extension/vlextension_special_compat_hashes.h"
#include "core/io/image.h"
#include "core/object/class_db.h"
#include "core/object/method_bind.h"
#include "core/object/ref_counted.h"
#include "core/object/script_language.h"
#include "core/templates/hashfuncs.h"
#include "core/variant/callable.h"

// Objects, method binds, custom callables, class database queries, editor
// hooks and image data.

namespace {

const StringName &as_name(VLExtensionConstStringNamePtr p) {
	return *reinterpret_cast<const StringName *>(p);
}

typedef void (*CallableCustomCall)(void *, const VLExtensionConstVariantPtr *, VLExtensionInterfaceInt, VLExtensionVariantPtr, VLExtensionCallError *);
typedef VLExtensionInterfaceBool (*CallableCustomIsValid)(void *);
typedef void (*CallableCustomFree)(void *);
typedef uint32_t (*CallableCustomHash)(void *);
typedef VLExtensionInterfaceBool (*CallableCustomEqual)(void *, void *);
typedef VLExtensionInterfaceBool (*CallableCustomLessThan)(void *, void *);
typedef void (*CallableCustomToString)(void *, VLExtensionInterfaceBool *, VLExtensionStringPtr);
typedef VLExtensionInterfaceInt (*CallableCustomGetArgumentCount)(void *, VLExtensionInterfaceBool *);

// The first form of the record; the second adds one member at the end.
struct CallableCustomInfo {
	void *callable_userdata;
	void *token;
	VLObjectInstanceID object_id;
	CallableCustomCall call_func;
	CallableCustomIsValid is_valid_func;
	CallableCustomFree free_func;
	CallableCustomHash hash_func;
	CallableCustomEqual equal_func;
	CallableCustomLessThan less_than_func;
	CallableCustomToString to_string_func;
};

struct CallableCustomInfo2 : CallableCustomInfo {
	CallableCustomGetArgumentCount get_argument_count_func;
};

static_assert(sizeof(void *) != 8 || sizeof(CallableCustomInfo2) == 88, "The custom callable record is 88 bytes.");

class CallableCustomExtension : public CallableCustom {
	CallableCustomInfo2 info;
	uint32_t cached_hash = 0;

	static bool default_compare_equal(const CallableCustom *p_a, const CallableCustom *p_b) {
		const CallableCustomExtension *a = static_cast<const CallableCustomExtension *>(p_a);
		const CallableCustomExtension *b = static_cast<const CallableCustomExtension *>(p_b);
		return a->info.call_func == b->info.call_func && a->info.callable_userdata == b->info.callable_userdata;
	}

	static bool default_compare_less(const CallableCustom *p_a, const CallableCustom *p_b) {
		const CallableCustomExtension *a = static_cast<const CallableCustomExtension *>(p_a);
		const CallableCustomExtension *b = static_cast<const CallableCustomExtension *>(p_b);
		if (a->info.call_func == b->info.call_func) {
			return uintptr_t(a->info.callable_userdata) < uintptr_t(b->info.callable_userdata);
		}
		return uintptr_t(a->info.call_func) < uintptr_t(b->info.call_func);
	}

	static bool custom_compare_equal(const CallableCustom *p_a, const CallableCustom *p_b) {
		const CallableCustomExtension *a = static_cast<const CallableCustomExtension *>(p_a);
		const CallableCustomExtension *b = static_cast<const CallableCustomExtension *>(p_b);
		if (a->info.equal_func != b->info.equal_func) {
			return false;
		}
		return a->info.equal_func(a->info.callable_userdata, b->info.callable_userdata);
	}

	static bool custom_compare_less(const CallableCustom *p_a, const CallableCustom *p_b) {
		const CallableCustomExtension *a = static_cast<const CallableCustomExtension *>(p_a);
		const CallableCustomExtension *b = static_cast<const CallableCustomExtension *>(p_b);
		if (a->info.less_than_func == b->info.less_than_func) {
			return a->info.less_than_func(a->info.callable_userdata, b->info.callable_userdata);
		}
		return default_compare_less(p_a, p_b);
	}

public:
	explicit CallableCustomExtension(const CallableCustomInfo2 &p_info) :
			info(p_info) {
		if (info.hash_func) {
			cached_hash = info.hash_func(info.callable_userdata);
		} else {
			cached_hash = hash_murmur3_one_64(uint64_t(uintptr_t(info.call_func)));
			cached_hash = hash_murmur3_one_64(uint64_t(uintptr_t(info.callable_userdata)), cached_hash);
		}
	}

	virtual ~CallableCustomExtension() {
		if (info.free_func) {
			info.free_func(info.callable_userdata);
		}
	}

	virtual uint32_t hash() const override { return cached_hash; }

	virtual String get_as_text() const override {
		if (info.to_string_func) {
			VLExtensionInterfaceBool is_valid = false;
			String ret;
			info.to_string_func(info.callable_userdata, &is_valid, &ret);
			if (is_valid) {
				return ret;
			}
		}
		return "<CallableCustom>";
	}

	virtual CompareEqualFunc get_compare_equal_func() const override {
		return info.equal_func ? custom_compare_equal : default_compare_equal;
	}

	virtual CompareLessFunc get_compare_less_func() const override {
		return info.less_than_func ? custom_compare_less : default_compare_less;
	}

	virtual bool is_valid() const override {
		if (info.is_valid_func && !info.is_valid_func(info.callable_userdata)) {
			return false;
		}
		return info.call_func != nullptr;
	}

	virtual StringName get_method() const override { return StringName(); }

	virtual ObjectID get_object() const override { return ObjectID(info.object_id); }

	virtual void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const override {
		VLExtensionCallError error{ VLEXTENSION_CALL_OK, 0, 0 };
		info.call_func(info.callable_userdata, reinterpret_cast<const VLExtensionConstVariantPtr *>(p_arguments), p_argcount, &r_return_value, &error);
		r_call_error.error = Callable::CallError::Error(error.error);
		r_call_error.argument = error.argument;
		r_call_error.expected = error.expected;
	}

	virtual int get_argument_count(bool &r_is_valid) const override {
		if (info.get_argument_count_func) {
			VLExtensionInterfaceBool is_valid = false;
			const VLExtensionInterfaceInt count = info.get_argument_count_func(info.callable_userdata, &is_valid);
			if (is_valid) {
				r_is_valid = true;
				return int(count);
			}
		}
		r_is_valid = false;
		return 0;
	}

	void *get_userdata(void *p_token) const {
		return p_token == info.token ? info.callable_userdata : nullptr;
	}
};

} // namespace

static void vlextension_object_method_bind_call(VLExtensionMethodBindPtr p_method_bind, VLExtensionObjectPtr p_instance, const VLExtensionConstVariantPtr *p_args, VLExtensionInterfaceInt p_arg_count, VLExtensionUninitializedVariantPtr r_ret, VLExtensionCallError *r_error) {
	const MethodBind *mb = reinterpret_cast<const MethodBind *>(p_method_bind);
	Object *o = reinterpret_cast<Object *>(p_instance);
	Callable::CallError error;
	memnew_placement(r_ret, Variant(mb->call(o, reinterpret_cast<const Variant **>(const_cast<VLExtensionConstVariantPtr *>(p_args)), int(p_arg_count), error)));
	vlextension_copy_call_error(error, r_error);
}

static void vlextension_object_method_bind_ptrcall(VLExtensionMethodBindPtr p_method_bind, VLExtensionObjectPtr p_instance, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret) {
	const MethodBind *mb = reinterpret_cast<const MethodBind *>(p_method_bind);
	mb->ptrcall(reinterpret_cast<Object *>(p_instance), reinterpret_cast<const void **>(const_cast<VLExtensionConstTypePtr *>(p_args)), r_ret);
}

static void vlextension_object_destroy(VLExtensionObjectPtr p_o) {
	memdelete(reinterpret_cast<Object *>(p_o));
}

static VLExtensionObjectPtr vlextension_global_get_singleton(VLExtensionConstStringNamePtr p_name) {
	return Engine::get_singleton()->get_singleton_object(as_name(p_name));
}

static void *vlextension_object_get_instance_binding(VLExtensionObjectPtr p_o, void *p_token, const VLExtensionInstanceBindingCallbacks *p_callbacks) {
	return reinterpret_cast<Object *>(p_o)->get_instance_binding(p_token, p_callbacks);
}

static void vlextension_object_set_instance_binding(VLExtensionObjectPtr p_o, void *p_token, void *p_binding, const VLExtensionInstanceBindingCallbacks *p_callbacks) {
	reinterpret_cast<Object *>(p_o)->set_instance_binding(p_token, p_binding, p_callbacks);
}

static void vlextension_object_free_instance_binding(VLExtensionObjectPtr p_o, void *p_token) {
	reinterpret_cast<Object *>(p_o)->free_instance_binding(p_token);
}

static void vlextension_object_set_instance(VLExtensionObjectPtr p_o, VLExtensionConstStringNamePtr p_classname, VLExtensionClassInstancePtr p_instance) {
	ClassDB::set_object_extension_instance(reinterpret_cast<Object *>(p_o), as_name(p_classname), p_instance);
}

static VLExtensionInterfaceBool vlextension_object_get_class_name(VLExtensionConstObjectPtr p_object, VLExtensionClassLibraryPtr p_library, VLExtensionUninitializedStringNamePtr r_class_name) {
	if (!p_object) {
		return false;
	}
	const Object *o = reinterpret_cast<const Object *>(p_object);
	memnew_placement(r_class_name, StringName(o->get_class_name_for_extension(reinterpret_cast<VLExtension *>(p_library))));
	return true;
}

static VLExtensionObjectPtr vlextension_object_cast_to(VLExtensionConstObjectPtr p_object, void *p_class_tag) {
	if (!p_object) {
		return nullptr;
	}
	Object *o = const_cast<Object *>(reinterpret_cast<const Object *>(p_object));
	return o->is_class_ptr(p_class_tag) ? o : nullptr;
}

static VLExtensionObjectPtr vlextension_object_get_instance_from_id(VLObjectInstanceID p_instance_id) {
	return ObjectDB::get_instance(ObjectID(p_instance_id));
}

static VLObjectInstanceID vlextension_object_get_instance_id(VLExtensionConstObjectPtr p_object) {
	return uint64_t(reinterpret_cast<const Object *>(p_object)->get_instance_id());
}

static VLExtensionInterfaceBool vlextension_object_has_script_method(VLExtensionConstObjectPtr p_object, VLExtensionConstStringNamePtr p_method) {
	const Object *o = reinterpret_cast<const Object *>(p_object);
	ScriptInstance *si = o->get_script_instance();
	return si && si->has_method(as_name(p_method));
}

static void vlextension_object_call_script_method(VLExtensionObjectPtr p_object, VLExtensionConstStringNamePtr p_method, const VLExtensionConstVariantPtr *p_args, VLExtensionInterfaceInt p_argument_count, VLExtensionUninitializedVariantPtr r_return, VLExtensionCallError *r_error) {
	Object *o = reinterpret_cast<Object *>(p_object);
	Variant *ret = memnew_placement(r_return, Variant);
	Callable::CallError error;
	ScriptInstance *si = o->get_script_instance();
	if (si) {
		*ret = si->callp(as_name(p_method), reinterpret_cast<const Variant **>(const_cast<VLExtensionConstVariantPtr *>(p_args)), int(p_argument_count), error);
	} else {
		error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
	}
	vlextension_copy_call_error(error, r_error);
}

static VLExtensionObjectPtr vlextension_ref_get_object(VLExtensionConstRefPtr p_ref) {
	const Ref<RefCounted> *ref = reinterpret_cast<const Ref<RefCounted> *>(p_ref);
	if (ref == nullptr || ref->is_null()) {
		return nullptr;
	}
	return ref->ptr();
}

static void vlextension_ref_set_object(VLExtensionRefPtr p_ref, VLExtensionObjectPtr p_object) {
	Ref<RefCounted> *ref = reinterpret_cast<Ref<RefCounted> *>(p_ref);
	ERR_FAIL_NULL(ref);
	ref->reference_ptr(reinterpret_cast<RefCounted *>(p_object));
}

static void vlextension_callable_custom_create(VLExtensionUninitializedTypePtr r_callable, CallableCustomInfo *p_info) {
	CallableCustomInfo2 info2;
	static_cast<CallableCustomInfo &>(info2) = *p_info;
	info2.get_argument_count_func = nullptr;
	memnew_placement(r_callable, Callable(memnew(CallableCustomExtension(info2))));
}

static void vlextension_callable_custom_create2(VLExtensionUninitializedTypePtr r_callable, CallableCustomInfo2 *p_info) {
	memnew_placement(r_callable, Callable(memnew(CallableCustomExtension(*p_info))));
}

static void *vlextension_callable_custom_get_userdata(VLExtensionConstTypePtr p_callable, void *p_token) {
	const Callable &callable = *reinterpret_cast<const Callable *>(p_callable);
	if (!callable.is_custom()) {
		return nullptr;
	}
	const CallableCustomExtension *custom = dynamic_cast<CallableCustomExtension *>(callable.get_custom());
	return custom ? custom->get_userdata(p_token) : nullptr;
}

static VLExtensionObjectPtr vlextension_classdb_construct_object(VLExtensionConstStringNamePtr p_classname) {
	return ClassDB::instantiate_no_placeholders(as_name(p_classname));
}

static VLExtensionObjectPtr vlextension_classdb_construct_object2(VLExtensionConstStringNamePtr p_classname) {
	return ClassDB::instantiate_without_postinitialization(as_name(p_classname));
}

static VLExtensionMethodBindPtr vlextension_classdb_get_method_bind(VLExtensionConstStringNamePtr p_classname, VLExtensionConstStringNamePtr p_methodname, VLExtensionInterfaceInt p_hash) {
	const StringName classname = as_name(p_classname);
	const StringName methodname = as_name(p_methodname);
	bool exists = false;
	MethodBind *mb = ClassDB::get_method_with_compatibility(classname, methodname, p_hash, &exists);
	uint32_t current_hash = 0;
	if (!mb && exists && VLExtensionSpecialCompatHashes::lookup_current_hash(classname, methodname, uint32_t(p_hash), &current_hash)) {
		mb = ClassDB::get_method_with_compatibility(classname, methodname, current_hash);
	}
	if (!mb && exists) {
		ERR_PRINT(vformat("Method '%s.%s' has changed and no compatibility fallback has been provided. Please open an issue.", classname, methodname));
		return nullptr;
	}
	ERR_FAIL_NULL_V_MSG(mb, nullptr, vformat("Method '%s.%s' with hash %d not found.", classname, methodname, p_hash));
	return mb;
}

static void *vlextension_classdb_get_class_tag(VLExtensionConstStringNamePtr p_classname) {
	ClassDB::ClassInfo *class_info = ClassDB::classes.getptr(as_name(p_classname));
	return class_info ? class_info->class_tag : nullptr;
}

static void vlextension_editor_add_plugin(VLExtensionConstStringNamePtr p_class_name) {
	VLExtensionEditorPlugins::add_extension_class(as_name(p_class_name));
}

static void vlextension_editor_remove_plugin(VLExtensionConstStringNamePtr p_class_name) {
	VLExtensionEditorPlugins::remove_extension_class(as_name(p_class_name));
}

static void vlextension_editor_help_load_xml_from_utf8_chars_and_len(const char *p_data, VLExtensionInterfaceInt p_size) {
	VLExtensionEditorHelp::load_xml_buffer(reinterpret_cast<const uint8_t *>(p_data), int(p_size));
}

static void vlextension_editor_help_load_xml_from_utf8_chars(const char *p_data) {
	vlextension_editor_help_load_xml_from_utf8_chars_and_len(p_data, int64_t(strlen(p_data)));
}

static uint8_t *vlextension_image_ptrw(VLExtensionObjectPtr p_instance) {
	return reinterpret_cast<Image *>(p_instance)->ptrw();
}

static const uint8_t *vlextension_image_ptr(VLExtensionObjectPtr p_instance) {
	return reinterpret_cast<const Image *>(p_instance)->ptr();
}

void vlextension_setup_object_interface() {
	REGISTER_INTERFACE_FUNC(object_method_bind_call);
	REGISTER_INTERFACE_FUNC(object_method_bind_ptrcall);
	REGISTER_INTERFACE_FUNC(object_destroy);
	REGISTER_INTERFACE_FUNC(global_get_singleton);
	REGISTER_INTERFACE_FUNC(object_get_instance_binding);
	REGISTER_INTERFACE_FUNC(object_set_instance_binding);
	REGISTER_INTERFACE_FUNC(object_free_instance_binding);
	REGISTER_INTERFACE_FUNC(object_set_instance);
	REGISTER_INTERFACE_FUNC(object_get_class_name);
	REGISTER_INTERFACE_FUNC(object_cast_to);
	REGISTER_INTERFACE_FUNC(object_get_instance_from_id);
	REGISTER_INTERFACE_FUNC(object_get_instance_id);
	REGISTER_INTERFACE_FUNC(object_has_script_method);
	REGISTER_INTERFACE_FUNC(object_call_script_method);
	REGISTER_INTERFACE_FUNC(ref_get_object);
	REGISTER_INTERFACE_FUNC(ref_set_object);
	REGISTER_INTERFACE_FUNC(callable_custom_create);
	REGISTER_INTERFACE_FUNC(callable_custom_create2);
	REGISTER_INTERFACE_FUNC(callable_custom_get_userdata);
	REGISTER_INTERFACE_FUNC(classdb_construct_object);
	REGISTER_INTERFACE_FUNC(classdb_construct_object2);
	REGISTER_INTERFACE_FUNC(classdb_get_method_bind);
	REGISTER_INTERFACE_FUNC(classdb_get_class_tag);
	REGISTER_INTERFACE_FUNC(editor_add_plugin);
	REGISTER_INTERFACE_FUNC(editor_remove_plugin);
	REGISTER_INTERFACE_FUNC(editor_help_load_xml_from_utf8_chars);
	REGISTER_INTERFACE_FUNC(editor_help_load_xml_from_utf8_chars_and_len);
	REGISTER_INTERFACE_FUNC(image_ptrw);
	REGISTER_INTERFACE_FUNC(image_ptr);
}
