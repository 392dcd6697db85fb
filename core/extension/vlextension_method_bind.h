#pragma once

// A method that a native extension registered for one of its classes.

#include "core/extension/vlextension_interface.h"
#include "core/object/method_bind.h"

class VLExtensionMethodBind : public MethodBind {
	VLExtensionClassMethodCall call_func = nullptr;
	VLExtensionClassMethodValidatedCall validated_call_func = nullptr;
	VLExtensionClassMethodPtrCall ptrcall_func = nullptr;
	void *method_userdata = nullptr;
	bool vararg = false;
	uint32_t argument_count = 0;
	PropertyInfo return_value_info;
	VorelTypeInfo::Metadata return_value_metadata = VorelTypeInfo::META_NONE;
	List<PropertyInfo> arguments_info;
	List<VorelTypeInfo::Metadata> arguments_metadata;
	StringName name;
	bool is_reloading = false;
	bool valid = true;

	friend class VLExtension;

	bool _refuse_call(Object *p_object) const;

protected:
	virtual Variant::Type _gen_argument_type(int p_arg) const override;
	virtual PropertyInfo _gen_argument_type_info(int p_arg) const override;

public:
	virtual VorelTypeInfo::Metadata get_argument_meta(int p_arg) const override;
	virtual bool is_valid() const override { return valid; }
	virtual Variant call(Object *p_object, const Variant **p_args, int p_arg_count, Callable::CallError &r_error) const override;
	virtual void validated_call(Object *p_object, const Variant **p_args, Variant *r_ret) const override;
	virtual void ptrcall(Object *p_object, const void **p_args, void *r_ret) const override;
	virtual bool is_vararg() const override { return vararg; }

	void update(const VLExtensionClassMethodInfo *p_method_info);
	bool try_update(const VLExtensionClassMethodInfo *p_method_info);

	// The address of a value's payload for its current type, as raw calls expect it.
	static void *get_payload_pointer(Variant *p_variant);

	explicit VLExtensionMethodBind(const VLExtensionClassMethodInfo *p_method_info);
};
