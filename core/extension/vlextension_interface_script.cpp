#include "core/extension/vlextension_interface.h"

#include "core/extension/vlextension.h"
#include "core/extension/vlextension_interface_families.h"
#include "core/object/script_language.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

// Script instances whose behaviour a native library supplies.

namespace {

typedef void *DataPtr;
typedef VLExtensionInterfaceBool Bool;

typedef Bool (*SISet)(DataPtr, VLExtensionConstStringNamePtr, VLExtensionConstVariantPtr);
typedef Bool (*SIGet)(DataPtr, VLExtensionConstStringNamePtr, VLExtensionVariantPtr);
typedef const VLExtensionPropertyInfo *(*SIGetPropertyList)(DataPtr, uint32_t *);
typedef void (*SIFreePropertyList)(DataPtr, const VLExtensionPropertyInfo *);
typedef void (*SIFreePropertyList2)(DataPtr, const VLExtensionPropertyInfo *, uint32_t);
typedef Bool (*SIGetClassCategory)(DataPtr, VLExtensionPropertyInfo *);
typedef VLExtensionVariantType (*SIGetPropertyType)(DataPtr, VLExtensionConstStringNamePtr, Bool *);
typedef Bool (*SIValidateProperty)(DataPtr, VLExtensionPropertyInfo *);
typedef Bool (*SIPropertyCanRevert)(DataPtr, VLExtensionConstStringNamePtr);
typedef Bool (*SIPropertyGetRevert)(DataPtr, VLExtensionConstStringNamePtr, VLExtensionVariantPtr);
typedef VLExtensionObjectPtr (*SIGetOwner)(DataPtr);
typedef void (*SIPropertyStateAdd)(VLExtensionConstStringNamePtr, VLExtensionConstVariantPtr, void *);
typedef void (*SIGetPropertyState)(DataPtr, SIPropertyStateAdd, void *);
typedef const VLExtensionMethodInfo *(*SIGetMethodList)(DataPtr, uint32_t *);
typedef void (*SIFreeMethodList)(DataPtr, const VLExtensionMethodInfo *);
typedef void (*SIFreeMethodList2)(DataPtr, const VLExtensionMethodInfo *, uint32_t);
typedef Bool (*SIHasMethod)(DataPtr, VLExtensionConstStringNamePtr);
typedef VLExtensionInterfaceInt (*SIGetMethodArgumentCount)(DataPtr, VLExtensionConstStringNamePtr, Bool *);
typedef void (*SICall)(DataPtr, VLExtensionConstStringNamePtr, const VLExtensionConstVariantPtr *, VLExtensionInterfaceInt, VLExtensionVariantPtr, VLExtensionCallError *);
typedef void (*SINotification)(DataPtr, int32_t);
typedef void (*SINotification2)(DataPtr, int32_t, Bool);
typedef void (*SIToString)(DataPtr, Bool *, VLExtensionStringPtr);
typedef void (*SIRefCountIncremented)(DataPtr);
typedef Bool (*SIRefCountDecremented)(DataPtr);
typedef VLExtensionObjectPtr (*SIGetScript)(DataPtr);
typedef Bool (*SIIsPlaceholder)(DataPtr);
typedef void *(*SIGetLanguage)(DataPtr);
typedef void (*SIFree)(DataPtr);

struct ScriptInstanceInfo {
	SISet set_func;
	SIGet get_func;
	SIGetPropertyList get_property_list_func;
	SIFreePropertyList free_property_list_func;
	SIPropertyCanRevert property_can_revert_func;
	SIPropertyGetRevert property_get_revert_func;
	SIGetOwner get_owner_func;
	SIGetPropertyState get_property_state_func;
	SIGetMethodList get_method_list_func;
	SIFreeMethodList free_method_list_func;
	SIGetPropertyType get_property_type_func;
	SIHasMethod has_method_func;
	SICall call_func;
	SINotification notification_func;
	SIToString to_string_func;
	SIRefCountIncremented refcount_incremented_func;
	SIRefCountDecremented refcount_decremented_func;
	SIGetScript get_script_func;
	SIIsPlaceholder is_placeholder_func;
	SISet set_fallback_func;
	SIGet get_fallback_func;
	SIGetLanguage get_language_func;
	SIFree free_func;
};

struct ScriptInstanceInfo2 {
	SISet set_func;
	SIGet get_func;
	SIGetPropertyList get_property_list_func;
	SIFreePropertyList free_property_list_func;
	SIGetClassCategory get_class_category_func;
	SIPropertyCanRevert property_can_revert_func;
	SIPropertyGetRevert property_get_revert_func;
	SIGetOwner get_owner_func;
	SIGetPropertyState get_property_state_func;
	SIGetMethodList get_method_list_func;
	SIFreeMethodList free_method_list_func;
	SIGetPropertyType get_property_type_func;
	SIValidateProperty validate_property_func;
	SIHasMethod has_method_func;
	SICall call_func;
	SINotification2 notification_func;
	SIToString to_string_func;
	SIRefCountIncremented refcount_incremented_func;
	SIRefCountDecremented refcount_decremented_func;
	SIGetScript get_script_func;
	SIIsPlaceholder is_placeholder_func;
	SISet set_fallback_func;
	SIGet get_fallback_func;
	SIGetLanguage get_language_func;
	SIFree free_func;
};

struct ScriptInstanceInfo3 {
	SISet set_func;
	SIGet get_func;
	SIGetPropertyList get_property_list_func;
	SIFreePropertyList2 free_property_list_func;
	SIGetClassCategory get_class_category_func;
	SIPropertyCanRevert property_can_revert_func;
	SIPropertyGetRevert property_get_revert_func;
	SIGetOwner get_owner_func;
	SIGetPropertyState get_property_state_func;
	SIGetMethodList get_method_list_func;
	SIFreeMethodList2 free_method_list_func;
	SIGetPropertyType get_property_type_func;
	SIValidateProperty validate_property_func;
	SIHasMethod has_method_func;
	SIGetMethodArgumentCount get_method_argument_count_func;
	SICall call_func;
	SINotification2 notification_func;
	SIToString to_string_func;
	SIRefCountIncremented refcount_incremented_func;
	SIRefCountDecremented refcount_decremented_func;
	SIGetScript get_script_func;
	SIIsPlaceholder is_placeholder_func;
	SISet set_fallback_func;
	SIGet get_fallback_func;
	SIGetLanguage get_language_func;
	SIFree free_func;
};

static_assert(sizeof(void *) != 8 || sizeof(ScriptInstanceInfo3) == 26 * 8, "The script instance record has 26 members.");

// The older callbacks kept for records made from the first two forms.
struct DeprecatedNativeInfo {
	SINotification notification_func = nullptr;
	SIFreePropertyList free_property_list_func = nullptr;
	SIFreeMethodList free_method_list_func = nullptr;
};

} // namespace

class ScriptInstanceExtension : public ScriptInstance {
public:
	ScriptInstanceInfo3 *info = nullptr;
	bool owns_info = false;
	DeprecatedNativeInfo *deprecated_info = nullptr;
	DataPtr instance_data = nullptr;

	virtual bool set(const StringName &p_name, const Variant &p_value) override {
		return info->set_func && info->set_func(instance_data, &p_name, &p_value);
	}

	virtual bool get(const StringName &p_name, Variant &r_ret) const override {
		return info->get_func && info->get_func(instance_data, &p_name, &r_ret);
	}

	virtual void get_property_list(List<PropertyInfo> *p_list) const override {
		if (!info->get_property_list_func) {
			return;
		}
		uint32_t count = 0;
		const VLExtensionPropertyInfo *list = info->get_property_list_func(instance_data, &count);
		if (count > 0) {
			if (info->get_class_category_func) {
				VLExtensionPropertyInfo category = {};
				if (info->get_class_category_func(instance_data, &category)) {
					p_list->push_back(PropertyInfo(category));
				}
			} else {
				Ref<Script> script = const_cast<ScriptInstanceExtension *>(this)->get_script();
				if (script.is_valid()) {
					p_list->push_back(script->get_class_category());
				}
			}
		}
		for (uint32_t i = 0; i < count; i++) {
			p_list->push_back(PropertyInfo(list[i]));
		}
		if (info->free_property_list_func) {
			info->free_property_list_func(instance_data, list, count);
		} else if (deprecated_info && deprecated_info->free_property_list_func) {
			deprecated_info->free_property_list_func(instance_data, list);
		}
	}

	virtual Variant::Type get_property_type(const StringName &p_name, bool *r_is_valid = nullptr) const override {
		if (!info->get_property_type_func) {
			return Variant::NIL;
		}
		Bool is_valid = 0;
		const Variant::Type type = Variant::Type(info->get_property_type_func(instance_data, &p_name, &is_valid));
		if (r_is_valid) {
			*r_is_valid = is_valid != 0;
		}
		return type;
	}

	virtual void validate_property(PropertyInfo &p_property) const override {
		if (!info->validate_property_func) {
			return;
		}
		StringName name = p_property.name;
		StringName class_name = p_property.class_name;
		String hint_string = p_property.hint_string;
		VLExtensionPropertyInfo record;
		record.type = uint32_t(p_property.type);
		record.name = &name;
		record.class_name = &class_name;
		record.hint = p_property.hint;
		record.hint_string = &hint_string;
		record.usage = p_property.usage;
		if (info->validate_property_func(instance_data, &record)) {
			p_property.type = Variant::Type(record.type);
			p_property.name = *reinterpret_cast<StringName *>(record.name);
			p_property.class_name = *reinterpret_cast<StringName *>(record.class_name);
			p_property.hint = PropertyHint(record.hint);
			p_property.hint_string = *reinterpret_cast<String *>(record.hint_string);
			p_property.usage = record.usage;
		}
	}

	virtual bool property_can_revert(const StringName &p_name) const override {
		return info->property_can_revert_func && info->property_can_revert_func(instance_data, &p_name);
	}

	virtual bool property_get_revert(const StringName &p_name, Variant &r_ret) const override {
		return info->property_get_revert_func && info->property_get_revert_func(instance_data, &p_name, &r_ret);
	}

	virtual Object *get_owner() override {
		return info->get_owner_func ? reinterpret_cast<Object *>(info->get_owner_func(instance_data)) : nullptr;
	}

	static void _add_property_with_state(VLExtensionConstStringNamePtr p_name, VLExtensionConstVariantPtr p_value, void *p_userdata) {
		List<Pair<StringName, Variant>> *state = reinterpret_cast<List<Pair<StringName, Variant>> *>(p_userdata);
		state->push_back(Pair<StringName, Variant>(*reinterpret_cast<const StringName *>(p_name), *reinterpret_cast<const Variant *>(p_value)));
	}

	virtual void get_property_state(List<Pair<StringName, Variant>> &state) override {
		if (info->get_property_state_func) {
			info->get_property_state_func(instance_data, _add_property_with_state, &state);
		} else {
			ScriptInstance::get_property_state(state);
		}
	}

	virtual void get_method_list(List<MethodInfo> *p_list) const override {
		if (!info->get_method_list_func) {
			return;
		}
		uint32_t count = 0;
		const VLExtensionMethodInfo *list = info->get_method_list_func(instance_data, &count);
		for (uint32_t i = 0; i < count; i++) {
			p_list->push_back(MethodInfo(list[i]));
		}
		if (info->free_method_list_func) {
			info->free_method_list_func(instance_data, list, count);
		} else if (deprecated_info && deprecated_info->free_method_list_func) {
			deprecated_info->free_method_list_func(instance_data, list);
		}
	}

	virtual bool has_method(const StringName &p_method) const override {
		return info->has_method_func && info->has_method_func(instance_data, &p_method);
	}

	virtual int get_method_argument_count(const StringName &p_method, bool *r_is_valid = nullptr) const override {
		if (!info->get_method_argument_count_func) {
			return ScriptInstance::get_method_argument_count(p_method, r_is_valid);
		}
		Bool is_valid = 0;
		const VLExtensionInterfaceInt count = info->get_method_argument_count_func(instance_data, &p_method, &is_valid);
		if (r_is_valid) {
			*r_is_valid = is_valid != 0;
		}
		return int(count);
	}

	virtual Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override {
		Variant ret;
		if (info->call_func) {
			VLExtensionCallError error{ VLEXTENSION_CALL_OK, 0, 0 };
			info->call_func(instance_data, &p_method, reinterpret_cast<const VLExtensionConstVariantPtr *>(p_args), p_argcount, &ret, &error);
			r_error.error = Callable::CallError::Error(error.error);
			r_error.argument = error.argument;
			r_error.expected = error.expected;
		}
		return ret;
	}

	virtual void notification(int p_notification, bool p_reversed = false) override {
		if (info->notification_func) {
			info->notification_func(instance_data, p_notification, p_reversed);
		} else if (deprecated_info && deprecated_info->notification_func) {
			deprecated_info->notification_func(instance_data, p_notification);
		}
	}

	virtual String to_string(bool *r_valid) override {
		if (!info->to_string_func) {
			return String();
		}
		Bool is_valid = 0;
		String ret;
		info->to_string_func(instance_data, &is_valid, &ret);
		if (r_valid) {
			*r_valid = is_valid != 0;
		}
		return ret;
	}

	virtual void refcount_incremented() override {
		if (info->refcount_incremented_func) {
			info->refcount_incremented_func(instance_data);
		}
	}

	virtual bool refcount_decremented() override {
		return info->refcount_decremented_func && info->refcount_decremented_func(instance_data);
	}

	virtual Ref<Script> get_script() const override {
		if (!info->get_script_func) {
			return Ref<Script>();
		}
		Ref<Script> script;
		script.reference_ptr(reinterpret_cast<Script *>(info->get_script_func(instance_data)));
		return script;
	}

	virtual bool is_placeholder() const override {
		return info->is_placeholder_func && info->is_placeholder_func(instance_data);
	}

	virtual void property_set_fallback(const StringName &p_name, const Variant &p_value, bool *r_valid) override {
		if (info->set_fallback_func) {
			const bool ret = info->set_fallback_func(instance_data, &p_name, &p_value);
			if (r_valid) {
				*r_valid = ret;
			}
		}
	}

	virtual Variant property_get_fallback(const StringName &p_name, bool *r_valid) override {
		Variant ret;
		if (info->get_fallback_func) {
			const bool valid = info->get_fallback_func(instance_data, &p_name, &ret);
			if (r_valid) {
				*r_valid = valid;
			}
		}
		return ret;
	}

	virtual ScriptLanguage *get_language() override {
		return info->get_language_func ? reinterpret_cast<ScriptLanguage *>(info->get_language_func(instance_data)) : nullptr;
	}

	virtual ~ScriptInstanceExtension() {
		if (info->free_func) {
			info->free_func(instance_data);
		}
		if (owns_info) {
			memdelete(info);
		}
		if (deprecated_info) {
			memdelete(deprecated_info);
		}
	}
};

namespace {

// Members both records have, copied by name.
template <typename T>
ScriptInstanceInfo3 *common_info(const T *p_info) {
	ScriptInstanceInfo3 *info3 = memnew(ScriptInstanceInfo3);
	*info3 = {};
	info3->set_func = p_info->set_func;
	info3->get_func = p_info->get_func;
	info3->get_property_list_func = p_info->get_property_list_func;
	info3->property_can_revert_func = p_info->property_can_revert_func;
	info3->property_get_revert_func = p_info->property_get_revert_func;
	info3->get_owner_func = p_info->get_owner_func;
	info3->get_property_state_func = p_info->get_property_state_func;
	info3->get_method_list_func = p_info->get_method_list_func;
	info3->get_property_type_func = p_info->get_property_type_func;
	info3->has_method_func = p_info->has_method_func;
	info3->call_func = p_info->call_func;
	info3->to_string_func = p_info->to_string_func;
	info3->refcount_incremented_func = p_info->refcount_incremented_func;
	info3->refcount_decremented_func = p_info->refcount_decremented_func;
	info3->get_script_func = p_info->get_script_func;
	info3->is_placeholder_func = p_info->is_placeholder_func;
	info3->set_fallback_func = p_info->set_fallback_func;
	info3->get_fallback_func = p_info->get_fallback_func;
	info3->get_language_func = p_info->get_language_func;
	info3->free_func = p_info->free_func;
	return info3;
}

ScriptInstanceExtension *new_instance(ScriptInstanceInfo3 *p_info, bool p_owns_info, DeprecatedNativeInfo *p_deprecated, DataPtr p_instance_data) {
	ScriptInstanceExtension *instance = memnew(ScriptInstanceExtension);
	instance->info = p_info;
	instance->owns_info = p_owns_info;
	instance->deprecated_info = p_deprecated;
	instance->instance_data = p_instance_data;
	return instance;
}

} // namespace

static void *vlextension_script_instance_create(const ScriptInstanceInfo *p_info, DataPtr p_instance_data) {
	ScriptInstanceInfo3 *info3 = common_info(p_info);
	DeprecatedNativeInfo *deprecated = memnew(DeprecatedNativeInfo);
	deprecated->notification_func = p_info->notification_func;
	deprecated->free_property_list_func = p_info->free_property_list_func;
	deprecated->free_method_list_func = p_info->free_method_list_func;
	return static_cast<ScriptInstance *>(new_instance(info3, true, deprecated, p_instance_data));
}

static void *vlextension_script_instance_create2(const ScriptInstanceInfo2 *p_info, DataPtr p_instance_data) {
	ScriptInstanceInfo3 *info3 = common_info(p_info);
	info3->get_class_category_func = p_info->get_class_category_func;
	info3->validate_property_func = p_info->validate_property_func;
	info3->notification_func = p_info->notification_func;
	DeprecatedNativeInfo *deprecated = memnew(DeprecatedNativeInfo);
	deprecated->free_property_list_func = p_info->free_property_list_func;
	deprecated->free_method_list_func = p_info->free_method_list_func;
	return static_cast<ScriptInstance *>(new_instance(info3, true, deprecated, p_instance_data));
}

static void *vlextension_script_instance_create3(const ScriptInstanceInfo3 *p_info, DataPtr p_instance_data) {
	return static_cast<ScriptInstance *>(new_instance(const_cast<ScriptInstanceInfo3 *>(p_info), false, nullptr, p_instance_data));
}

static void *vlextension_placeholder_script_instance_create(VLExtensionObjectPtr p_language, VLExtensionObjectPtr p_script, VLExtensionObjectPtr p_owner) {
	Ref<Script> script;
	script.reference_ptr(reinterpret_cast<Script *>(p_script));
	return static_cast<ScriptInstance *>(memnew(PlaceHolderScriptInstance(reinterpret_cast<ScriptLanguage *>(p_language), script, reinterpret_cast<Object *>(p_owner))));
}

static void vlextension_placeholder_script_instance_update(void *p_placeholder, VLExtensionConstTypePtr p_properties, VLExtensionConstTypePtr p_values) {
	PlaceHolderScriptInstance *placeholder = dynamic_cast<PlaceHolderScriptInstance *>(reinterpret_cast<ScriptInstance *>(p_placeholder));
	ERR_FAIL_NULL_MSG(placeholder, "Unable to update placeholder, expected a PlaceHolderScriptInstance but received an invalid type.");
	const Array &properties = *reinterpret_cast<const Array *>(p_properties);
	const Dictionary &values = *reinterpret_cast<const Dictionary *>(p_values);
	List<PropertyInfo> property_list;
	for (int i = 0; i < properties.size(); i++) {
		property_list.push_back(PropertyInfo::from_dict(properties[i]));
	}
	HashMap<StringName, Variant> value_map;
	for (const Variant &key : values.keys()) {
		value_map[key] = values[key];
	}
	placeholder->update(property_list, value_map);
}

static DataPtr vlextension_object_get_script_instance(VLExtensionConstObjectPtr p_object, VLExtensionObjectPtr p_language) {
	if (!p_object || !p_language) {
		return nullptr;
	}
	const Object *o = reinterpret_cast<const Object *>(p_object);
	ScriptInstanceExtension *instance = dynamic_cast<ScriptInstanceExtension *>(o->get_script_instance());
	if (!instance || instance->get_language() != reinterpret_cast<ScriptLanguage *>(p_language)) {
		return nullptr;
	}
	return instance->instance_data;
}

static void vlextension_object_set_script_instance(VLExtensionObjectPtr p_object, DataPtr p_script_instance) {
	ERR_FAIL_NULL(p_object);
	reinterpret_cast<Object *>(p_object)->set_script_instance(reinterpret_cast<ScriptInstance *>(p_script_instance));
}

void vlextension_setup_script_interface() {
	REGISTER_INTERFACE_FUNC(script_instance_create);
	REGISTER_INTERFACE_FUNC(script_instance_create2);
	REGISTER_INTERFACE_FUNC(script_instance_create3);
	REGISTER_INTERFACE_FUNC(placeholder_script_instance_create);
	REGISTER_INTERFACE_FUNC(placeholder_script_instance_update);
	REGISTER_INTERFACE_FUNC(object_get_script_instance);
	REGISTER_INTERFACE_FUNC(object_set_script_instance);
}
