#include "core/extension/vlextension_interface.h"

#include "core/extension/vlextension.h"
#include "core/extension/vlextension_interface_families.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

// Elements of packed arrays, arrays and dictionaries.

namespace {

template <typename A>
auto *element(VLExtensionTypePtr p_self, VLExtensionInterfaceInt p_index) {
	A *self = reinterpret_cast<A *>(p_self);
	using E = std::remove_reference_t<decltype(self->ptrw()[0])>;
	if (p_index < 0 || p_index >= self->size()) {
		return static_cast<E *>(nullptr);
	}
	return &self->ptrw()[p_index];
}

template <typename A>
const auto *element_const(VLExtensionConstTypePtr p_self, VLExtensionInterfaceInt p_index) {
	const A *self = reinterpret_cast<const A *>(p_self);
	using E = std::remove_reference_t<decltype(self->ptr()[0])>;
	if (p_index < 0 || p_index >= self->size()) {
		return static_cast<E *>(nullptr);
	}
	return &self->ptr()[p_index];
}

} // namespace

#define PACKED_ACCESSORS(m_kind, m_array, m_ret)                                                                                            \
	static m_ret *vlextension_packed_##m_kind##_array_operator_index(VLExtensionTypePtr p_self, VLExtensionInterfaceInt p_index) {                     \
		return (m_ret *)element<m_array>(p_self, p_index);                                                                                    \
	}                                                                                                                                         \
	static const m_ret *vlextension_packed_##m_kind##_array_operator_index_const(VLExtensionConstTypePtr p_self, VLExtensionInterfaceInt p_index) {   \
		return (const m_ret *)element_const<m_array>(p_self, p_index);                                                                      \
	}

PACKED_ACCESSORS(byte, PackedByteArray, uint8_t)
PACKED_ACCESSORS(color, PackedColorArray, void)
PACKED_ACCESSORS(float32, PackedFloat32Array, float)
PACKED_ACCESSORS(float64, PackedFloat64Array, double)
PACKED_ACCESSORS(int32, PackedInt32Array, int32_t)
PACKED_ACCESSORS(int64, PackedInt64Array, int64_t)
PACKED_ACCESSORS(string, PackedStringArray, void)
PACKED_ACCESSORS(vector2, PackedVector2Array, void)
PACKED_ACCESSORS(vector3, PackedVector3Array, void)
PACKED_ACCESSORS(vector4, PackedVector4Array, void)

#undef PACKED_ACCESSORS

static VLExtensionVariantPtr vlextension_array_operator_index(VLExtensionTypePtr p_self, VLExtensionInterfaceInt p_index) {
	Array *self = reinterpret_cast<Array *>(p_self);
	if (p_index < 0 || p_index >= self->size()) {
		return nullptr;
	}
	return &self->operator[](int(p_index));
}

static VLExtensionVariantPtr vlextension_array_operator_index_const(VLExtensionConstTypePtr p_self, VLExtensionInterfaceInt p_index) {
	const Array *self = reinterpret_cast<const Array *>(p_self);
	if (p_index < 0 || p_index >= self->size()) {
		return nullptr;
	}
	return (VLExtensionVariantPtr)&self->operator[](int(p_index));
}

static void vlextension_array_ref(VLExtensionTypePtr p_self, VLExtensionConstTypePtr p_from) {
	Array *self = reinterpret_cast<Array *>(p_self);
	const Array *from = reinterpret_cast<const Array *>(p_from);
	if (self != from) {
		*self = *from;
	}
}

static void vlextension_array_set_typed(VLExtensionTypePtr p_self, VLExtensionVariantType p_type, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstVariantPtr p_script) {
	reinterpret_cast<Array *>(p_self)->set_typed(p_type, *reinterpret_cast<const StringName *>(p_class_name), *reinterpret_cast<const Variant *>(p_script));
}

static VLExtensionVariantPtr vlextension_dictionary_operator_index(VLExtensionTypePtr p_self, VLExtensionConstVariantPtr p_key) {
	return &reinterpret_cast<Dictionary *>(p_self)->operator[](*reinterpret_cast<const Variant *>(p_key));
}

static VLExtensionVariantPtr vlextension_dictionary_operator_index_const(VLExtensionConstTypePtr p_self, VLExtensionConstVariantPtr p_key) {
	return (VLExtensionVariantPtr)&reinterpret_cast<const Dictionary *>(p_self)->operator[](*reinterpret_cast<const Variant *>(p_key));
}

static void vlextension_dictionary_set_typed(VLExtensionTypePtr p_self, VLExtensionVariantType p_key_type, VLExtensionConstStringNamePtr p_key_class_name, VLExtensionConstVariantPtr p_key_script, VLExtensionVariantType p_value_type, VLExtensionConstStringNamePtr p_value_class_name, VLExtensionConstVariantPtr p_value_script) {
	reinterpret_cast<Dictionary *>(p_self)->set_typed(p_key_type, *reinterpret_cast<const StringName *>(p_key_class_name), *reinterpret_cast<const Variant *>(p_key_script), p_value_type, *reinterpret_cast<const StringName *>(p_value_class_name), *reinterpret_cast<const Variant *>(p_value_script));
}

void vlextension_setup_containers_interface() {
	REGISTER_INTERFACE_FUNC(packed_byte_array_operator_index);
	REGISTER_INTERFACE_FUNC(packed_byte_array_operator_index_const);
	REGISTER_INTERFACE_FUNC(packed_color_array_operator_index);
	REGISTER_INTERFACE_FUNC(packed_color_array_operator_index_const);
	REGISTER_INTERFACE_FUNC(packed_float32_array_operator_index);
	REGISTER_INTERFACE_FUNC(packed_float32_array_operator_index_const);
	REGISTER_INTERFACE_FUNC(packed_float64_array_operator_index);
	REGISTER_INTERFACE_FUNC(packed_float64_array_operator_index_const);
	REGISTER_INTERFACE_FUNC(packed_int32_array_operator_index);
	REGISTER_INTERFACE_FUNC(packed_int32_array_operator_index_const);
	REGISTER_INTERFACE_FUNC(packed_int64_array_operator_index);
	REGISTER_INTERFACE_FUNC(packed_int64_array_operator_index_const);
	REGISTER_INTERFACE_FUNC(packed_string_array_operator_index);
	REGISTER_INTERFACE_FUNC(packed_string_array_operator_index_const);
	REGISTER_INTERFACE_FUNC(packed_vector2_array_operator_index);
	REGISTER_INTERFACE_FUNC(packed_vector2_array_operator_index_const);
	REGISTER_INTERFACE_FUNC(packed_vector3_array_operator_index);
	REGISTER_INTERFACE_FUNC(packed_vector3_array_operator_index_const);
	REGISTER_INTERFACE_FUNC(packed_vector4_array_operator_index);
	REGISTER_INTERFACE_FUNC(packed_vector4_array_operator_index_const);
	REGISTER_INTERFACE_FUNC(array_operator_index);
	REGISTER_INTERFACE_FUNC(array_operator_index_const);
	REGISTER_INTERFACE_FUNC(array_ref);
	REGISTER_INTERFACE_FUNC(array_set_typed);
	REGISTER_INTERFACE_FUNC(dictionary_operator_index);
	REGISTER_INTERFACE_FUNC(dictionary_operator_index_const);
	REGISTER_INTERFACE_FUNC(dictionary_set_typed);
}
