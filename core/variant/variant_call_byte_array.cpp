#include "core/variant/variant_call_tables.h"

#include "core/io/compression.h"
#include "core/io/marshalls.h"
#include "core/os/os.h"

#include <algorithm>
#include <cstring>

// Methods of the byte array.

// The own methods of byte arrays.
struct _VariantCallBytes {
	static String func_PackedByteArray_get_string_from_ascii(PackedByteArray *p_instance) {
		String s;
		if (p_instance->size() > 0) {
			const uint8_t *r = p_instance->ptr();
			CharString cs;
			cs.resize_uninitialized(p_instance->size() + 1);
			memcpy(cs.ptrw(), r, p_instance->size());
			cs[(int)p_instance->size()] = 0;
			s = String::latin1(Span<char>(cs.get_data(), strlen(cs.get_data())));
		}
		return s;
	}

	static String func_PackedByteArray_get_string_from_utf8(PackedByteArray *p_instance) {
		String s;
		if (p_instance->size() > 0) {
			s.append_utf8((const char *)p_instance->ptr(), int(p_instance->size()));
		}
		return s;
	}

	static String func_PackedByteArray_get_string_from_utf16(PackedByteArray *p_instance) {
		String s;
		if (p_instance->size() > 0) {
			const int64_t units = p_instance->size() / 2;
			LocalVector<char16_t> buf;
			buf.resize(units);
			memcpy(buf.ptr(), p_instance->ptr(), units * 2);
			s.append_utf16(buf.ptr(), int(units), true);
		}
		return s;
	}

	static String func_PackedByteArray_get_string_from_utf32(PackedByteArray *p_instance) {
		String s;
		if (p_instance->size() > 0) {
			const int64_t units = p_instance->size() / 4;
			LocalVector<char32_t> buf;
			buf.resize(units);
			for (int64_t i = 0; i < units; i++) {
				buf[i] = char32_t(decode_uint32(p_instance->ptr() + i * 4));
			}
			s.append_utf32(Span<char32_t>(buf.ptr(), units));
		}
		return s;
	}

	static String func_PackedByteArray_get_string_from_wchar(PackedByteArray *p_instance) {
		return func_PackedByteArray_get_string_from_utf32(p_instance);
	}

	static String func_PackedByteArray_get_string_from_multibyte_char(PackedByteArray *p_instance, const String &p_encoding) {
		if (p_instance->is_empty() || !OS::get_singleton()) {
			return String();
		}
		return OS::get_singleton()->multibyte_to_string(p_encoding, *p_instance);
	}

	static String func_PackedByteArray_hex_encode(PackedByteArray *p_instance) {
		static const char digits[] = "0123456789abcdef";
		String s;
		for (int64_t i = 0; i < p_instance->size(); i++) {
			const uint8_t b = p_instance->get(i);
			s += char32_t(digits[b >> 4]);
			s += char32_t(digits[b & 0xF]);
		}
		return s;
	}

	static PackedByteArray func_PackedByteArray_compress(PackedByteArray *p_instance, int p_mode) {
		PackedByteArray compressed;
		if (p_instance->size() > 0) {
			const Compression::Mode mode = (Compression::Mode)(p_mode);
			const int64_t bound = Compression::get_max_compressed_buffer_size(p_instance->size(), mode);
			if (bound < 0) {
				return compressed;
			}
			compressed.resize(bound);
			const int64_t result = Compression::compress(compressed.ptrw(), p_instance->ptr(), p_instance->size(), mode);
			compressed.resize(result >= 0 ? result : 0);
		}
		return compressed;
	}

	static PackedByteArray func_PackedByteArray_decompress(PackedByteArray *p_instance, int64_t p_buffer_size, int p_mode) {
		PackedByteArray decompressed;
		const Compression::Mode mode = (Compression::Mode)(p_mode);
		const int64_t buffer_size = p_buffer_size;
		if (buffer_size <= 0) {
			ERR_FAIL_V_MSG(decompressed, "Decompression buffer size must be greater than zero.");
		}
		if (p_instance->is_empty()) {
			ERR_FAIL_V_MSG(decompressed, "Compressed buffer size must be greater than zero.");
		}
		decompressed.resize(buffer_size);
		const int64_t result = Compression::decompress(decompressed.ptrw(), buffer_size, p_instance->ptr(), p_instance->size(), mode);
		decompressed.resize(result >= 0 ? result : 0);
		return decompressed;
	}

	static PackedByteArray func_PackedByteArray_decompress_dynamic(PackedByteArray *p_instance, int64_t p_buffer_size, int p_mode) {
		PackedByteArray decompressed;
		const Compression::Mode mode = (Compression::Mode)(p_mode);
		const int result = Compression::decompress_dynamic(&decompressed, p_buffer_size, p_instance->ptr(), p_instance->size(), mode);
		if (result != OK) {
			decompressed.clear();
			ERR_FAIL_V_MSG(decompressed, "Decompression failed.");
		}
		return decompressed;
	}

	static int64_t func_PackedByteArray_decode_u8(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > int64_t(size) - 1, 0);
		return p_instance->ptr()[p_offset];
	}
	static int64_t func_PackedByteArray_decode_s8(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > int64_t(size) - 1, 0);
		return int8_t(p_instance->ptr()[p_offset]);
	}
	static int64_t func_PackedByteArray_decode_u16(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > (int64_t(size) - 2), 0);
		return decode_uint16(p_instance->ptr() + p_offset);
	}
	static int64_t func_PackedByteArray_decode_s16(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > (int64_t(size) - 2), 0);
		return int16_t(decode_uint16(p_instance->ptr() + p_offset));
	}
	static int64_t func_PackedByteArray_decode_u32(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > (int64_t(size) - 4), 0);
		return decode_uint32(p_instance->ptr() + p_offset);
	}
	static int64_t func_PackedByteArray_decode_s32(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > (int64_t(size) - 4), 0);
		return int32_t(decode_uint32(p_instance->ptr() + p_offset));
	}
	static int64_t func_PackedByteArray_decode_u64(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > (int64_t(size) - 8), 0);
		return int64_t(decode_uint64(p_instance->ptr() + p_offset));
	}
	static int64_t func_PackedByteArray_decode_s64(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > (int64_t(size) - 8), 0);
		return int64_t(decode_uint64(p_instance->ptr() + p_offset));
	}

	static float _half_to_float(uint16_t p_half) {
		const uint32_t s = uint32_t(p_half >> 15) << 31;
		uint32_t e = (p_half >> 10) & 0x1F;
		uint32_t m = p_half & 0x3FF;
		uint32_t bits;
		if (e == 0 && m == 0) {
			bits = s;
		} else if (e == 0) {
			m <<= 1;
			int k = 0;
			while (!(m & 0x400)) {
				m <<= 1;
				k++;
			}
			bits = s | (uint32_t(112 - k) << 23) | ((m & 0x3FF) << 13);
		} else if (e == 31) {
			bits = s | (255u << 23) | (m << 13);
		} else {
			bits = s | ((e + 112) << 23) | (m << 13);
		}
		float f;
		memcpy(&f, &bits, 4);
		return f;
	}

	static uint16_t _float_to_half(float p_value) {
		uint32_t bits;
		memcpy(&bits, &p_value, 4);
		const uint32_t s = bits >> 31;
		const uint32_t e = (bits >> 23) & 0xFF;
		const uint32_t m = bits & 0x7FFFFF;
		if (e >= 143) {
			if (e == 255 && m != 0) {
				return uint16_t((s << 15) | 0x7C00 | 0x3FF);
			}
			return uint16_t((s << 15) | 0x7C00);
		}
		if (e <= 112) {
			return 0;
		}
		return uint16_t((s << 15) | ((e - 112) << 10) | (m >> 13));
	}

	static double func_PackedByteArray_decode_half(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > (int64_t(size) - 2), 0);
		return _half_to_float(decode_uint16(p_instance->ptr() + p_offset));
	}
	static double func_PackedByteArray_decode_float(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > (int64_t(size) - 4), 0);
		return decode_float(p_instance->ptr() + p_offset);
	}
	static double func_PackedByteArray_decode_double(PackedByteArray *p_instance, int64_t p_offset) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND_V(p_offset < 0 || p_offset > (int64_t(size) - 8), 0);
		const uint64_t bits = decode_uint64(p_instance->ptr() + p_offset);
		double d;
		memcpy(&d, &bits, 8);
		return d;
	}

	// One encoded value read from the bytes between the offset and the end.
	// Only decode_var keeps the objects it builds.
	static Error _decode_var_at(const PackedByteArray *p_instance, int64_t p_offset, bool p_allow_objects, Variant *r_value, int *r_len) {
		const int64_t size = p_instance->size();
		const int64_t left = p_offset < size ? size - p_offset : 0;
		// Lengths are 32-bit: a longer tail is read as far as that reaches.
		const int len = int(MIN(left, int64_t(INT32_MAX)));
		const uint8_t *ptr = left > 0 ? p_instance->ptr() + p_offset : nullptr;
		if (r_value) {
			return decode_variant(*r_value, ptr, len, r_len, p_allow_objects, 0);
		}
		return check_encoded_variant(ptr, len, r_len, p_allow_objects);
	}
	static bool func_PackedByteArray_has_encoded_var(PackedByteArray *p_instance, int64_t p_offset, bool p_allow_objects) {
		ERR_FAIL_COND_V(p_offset < 0, false);
		return _decode_var_at(p_instance, p_offset, p_allow_objects, nullptr, nullptr) == OK;
	}
	static Variant func_PackedByteArray_decode_var(PackedByteArray *p_instance, int64_t p_offset, bool p_allow_objects) {
		ERR_FAIL_COND_V(p_offset < 0, Variant());
		Variant ret;
		if (_decode_var_at(p_instance, p_offset, p_allow_objects, &ret, nullptr) != OK) {
			return Variant();
		}
		return ret;
	}
	static int64_t func_PackedByteArray_decode_var_size(PackedByteArray *p_instance, int64_t p_offset, bool p_allow_objects) {
		ERR_FAIL_COND_V(p_offset < 0, 0);
		int r_size = 0;
		if (_decode_var_at(p_instance, p_offset, p_allow_objects, nullptr, &r_size) != OK) {
			return 0;
		}
		return r_size;
	}

	// Reports name the calling body.
	template <typename T, size_t S>
	static Vector<T> _typed_view(const char *p_function, PackedByteArray *p_instance, const char *p_message) {
		Vector<T> dest;
		if (p_instance->is_empty()) {
			return dest;
		}
		if (unlikely(p_instance->size() % S)) {
			_err_print_error(p_function, __FILE__, __LINE__, "Condition \"p_instance->size() % sizeof(T)\" is true. Returning: dest", p_message);
			return dest;
		}
		dest.resize(p_instance->size() / S);
		if (unlikely(dest.is_empty())) {
			_err_print_error(p_function, __FILE__, __LINE__, "Condition \"dest.is_empty()\" is true. Returning: dest");
			return dest;
		}
		memcpy((void *)dest.ptrw(), p_instance->ptr(), p_instance->size());
		return dest;
	}

	static PackedInt32Array func_PackedByteArray_to_int32_array(PackedByteArray *p_instance) {
		return _typed_view<int32_t, 4>("func_PackedByteArray_to_int32_array", p_instance, "PackedByteArray size must be a multiple of 4 (size of 32-bit integer) to convert to PackedInt32Array.");
	}
	static PackedInt64Array func_PackedByteArray_to_int64_array(PackedByteArray *p_instance) {
		return _typed_view<int64_t, 8>("func_PackedByteArray_to_int64_array", p_instance, "PackedByteArray size must be a multiple of 8 (size of 64-bit integer) to convert to PackedInt64Array.");
	}
	static PackedFloat32Array func_PackedByteArray_to_float32_array(PackedByteArray *p_instance) {
		return _typed_view<float, 4>("func_PackedByteArray_to_float32_array", p_instance, "PackedByteArray size must be a multiple of 4 (size of 32-bit float) to convert to PackedFloat32Array.");
	}
	static PackedFloat64Array func_PackedByteArray_to_float64_array(PackedByteArray *p_instance) {
		return _typed_view<double, 8>("func_PackedByteArray_to_float64_array", p_instance, "PackedByteArray size must be a multiple of 8 (size of 64-bit double) to convert to PackedFloat64Array.");
	}
	static PackedVector2Array func_PackedByteArray_to_vector2_array(PackedByteArray *p_instance) {
		return _typed_view<Vector2, sizeof(Vector2)>("func_PackedByteArray_to_vector2_array", p_instance, "PackedByteArray size must be a multiple of 8 (size of Vector2) to convert to PackedVector2Array.");
	}
	static PackedVector3Array func_PackedByteArray_to_vector3_array(PackedByteArray *p_instance) {
		return _typed_view<Vector3, sizeof(Vector3)>("func_PackedByteArray_to_vector3_array", p_instance, "PackedByteArray size must be a multiple of 12 (size of Vector3) to convert to PackedVector3Array.");
	}
	static PackedVector4Array func_PackedByteArray_to_vector4_array(PackedByteArray *p_instance) {
		return _typed_view<Vector4, sizeof(Vector4)>("func_PackedByteArray_to_vector4_array", p_instance, "PackedByteArray size must be a multiple of 16 (size of Vector4) to convert to PackedVector4Array.");
	}
	static PackedColorArray func_PackedByteArray_to_color_array(PackedByteArray *p_instance) {
		return _typed_view<Color, sizeof(Color)>("func_PackedByteArray_to_color_array", p_instance, "PackedByteArray size must be a multiple of 16 (size of Color variant) to convert to PackedColorArray.");
	}

#define BSWAP_BODY(m_width, m_swap)                                                \
	const int64_t sz = p_instance->size();                                         \
	if (sz == 0 || p_count == 0) {                                                 \
		return;                                                                    \
	}                                                                              \
	ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(sz) - m_width);               \
	if (p_count < 0) {                                                             \
		p_count = floor((sz - p_offset) / m_width);                                \
	}                                                                              \
	ERR_FAIL_COND(p_count > floor((sz - p_offset) / m_width));                     \
	uint8_t *w = p_instance->ptrw() + p_offset;                                    \
	for (int64_t i = 0; i < p_count; i++) {                                        \
		m_swap;                                                                    \
	}

	static void func_PackedByteArray_bswap16(PackedByteArray *p_instance, int64_t p_offset, int64_t p_count) {
		BSWAP_BODY(2, std::reverse(w + i * 2, w + i * 2 + 2));
	}
	static void func_PackedByteArray_bswap32(PackedByteArray *p_instance, int64_t p_offset, int64_t p_count) {
		BSWAP_BODY(4, std::reverse(w + i * 4, w + i * 4 + 4));
	}
	static void func_PackedByteArray_bswap64(PackedByteArray *p_instance, int64_t p_offset, int64_t p_count) {
		BSWAP_BODY(8, std::reverse(w + i * 8, w + i * 8 + 8));
	}
#undef BSWAP_BODY

	static void func_PackedByteArray_encode_u8(PackedByteArray *p_instance, int64_t p_offset, int64_t p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 1);
		p_instance->ptrw()[p_offset] = uint8_t(p_value);
	}
	static void func_PackedByteArray_encode_s8(PackedByteArray *p_instance, int64_t p_offset, int64_t p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 1);
		p_instance->ptrw()[p_offset] = uint8_t(p_value);
	}
	static void func_PackedByteArray_encode_u16(PackedByteArray *p_instance, int64_t p_offset, int64_t p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 2);
		encode_uint16(uint16_t(p_value), p_instance->ptrw() + p_offset);
	}
	static void func_PackedByteArray_encode_s16(PackedByteArray *p_instance, int64_t p_offset, int64_t p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 2);
		encode_uint16(uint16_t(p_value), p_instance->ptrw() + p_offset);
	}
	static void func_PackedByteArray_encode_u32(PackedByteArray *p_instance, int64_t p_offset, int64_t p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 4);
		encode_uint32(uint32_t(p_value), p_instance->ptrw() + p_offset);
	}
	static void func_PackedByteArray_encode_s32(PackedByteArray *p_instance, int64_t p_offset, int64_t p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 4);
		encode_uint32(uint32_t(p_value), p_instance->ptrw() + p_offset);
	}
	static void func_PackedByteArray_encode_u64(PackedByteArray *p_instance, int64_t p_offset, int64_t p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 8);
		encode_uint64(uint64_t(p_value), p_instance->ptrw() + p_offset);
	}
	static void func_PackedByteArray_encode_s64(PackedByteArray *p_instance, int64_t p_offset, int64_t p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 8);
		encode_uint64(uint64_t(p_value), p_instance->ptrw() + p_offset);
	}
	static void func_PackedByteArray_encode_half(PackedByteArray *p_instance, int64_t p_offset, double p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 2);
		encode_uint16(_float_to_half(float(p_value)), p_instance->ptrw() + p_offset);
	}
	static void func_PackedByteArray_encode_float(PackedByteArray *p_instance, int64_t p_offset, double p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 4);
		encode_float(float(p_value), p_instance->ptrw() + p_offset);
	}
	static void func_PackedByteArray_encode_double(PackedByteArray *p_instance, int64_t p_offset, double p_value) {
		const uint64_t size = p_instance->size();
		ERR_FAIL_COND(p_offset < 0 || p_offset > int64_t(size) - 8);
		uint64_t bits;
		memcpy(&bits, &p_value, 8);
		encode_uint64(bits, p_instance->ptrw() + p_offset);
	}
	static int64_t func_PackedByteArray_encode_var(PackedByteArray *p_instance, int64_t p_offset, const Variant &p_value, bool p_allow_objects) {
		ERR_FAIL_COND_V(p_offset < 0, -1);
		const int64_t size = p_instance->size();
		int len = 0;
		if (encode_variant(p_value, nullptr, len, p_allow_objects, 0) != OK) {
			return -1;
		}
		if (p_offset + len > size) {
			return -1;
		}
		const int room = int(MIN(size - p_offset, int64_t(INT32_MAX)));
		if (encode_variant_bounded(p_value, p_instance->ptrw() + p_offset, room, len, p_allow_objects, 0) != OK) {
			return -1;
		}
		return len;
	}
};

void variant_call_register_byte_array_own_methods() {
#define bind_bytes(m_name, m_is_const, m_names, m_defaults) \
	bind_function(PackedByteArray, m_name, &_VariantCallBytes::func_PackedByteArray_##m_name, m_is_const, m_names, m_defaults)
	bind_bytes(get_string_from_ascii, true, sarray(), varray());
	bind_bytes(get_string_from_utf8, true, sarray(), varray());
	bind_bytes(get_string_from_utf16, true, sarray(), varray());
	bind_bytes(get_string_from_utf32, true, sarray(), varray());
	bind_bytes(get_string_from_wchar, true, sarray(), varray());
	bind_bytes(get_string_from_multibyte_char, true, sarray("encoding"), varray(String()));
	bind_bytes(hex_encode, true, sarray(), varray());
	bind_bytes(compress, true, sarray("compression_mode"), varray(0));
	bind_bytes(decompress, true, sarray("buffer_size", "compression_mode"), varray(0));
	bind_bytes(decompress_dynamic, true, sarray("max_output_size", "compression_mode"), varray(0));
	bind_bytes(decode_u8, true, sarray("byte_offset"), varray());
	bind_bytes(decode_s8, true, sarray("byte_offset"), varray());
	bind_bytes(decode_u16, true, sarray("byte_offset"), varray());
	bind_bytes(decode_s16, true, sarray("byte_offset"), varray());
	bind_bytes(decode_u32, true, sarray("byte_offset"), varray());
	bind_bytes(decode_s32, true, sarray("byte_offset"), varray());
	bind_bytes(decode_u64, true, sarray("byte_offset"), varray());
	bind_bytes(decode_s64, true, sarray("byte_offset"), varray());
	bind_bytes(decode_half, true, sarray("byte_offset"), varray());
	bind_bytes(decode_float, true, sarray("byte_offset"), varray());
	bind_bytes(decode_double, true, sarray("byte_offset"), varray());
	bind_bytes(has_encoded_var, true, sarray("byte_offset", "allow_objects"), varray(false));
	bind_bytes(decode_var, true, sarray("byte_offset", "allow_objects"), varray(false));
	bind_bytes(decode_var_size, true, sarray("byte_offset", "allow_objects"), varray(false));
	bind_bytes(to_int32_array, true, sarray(), varray());
	bind_bytes(to_int64_array, true, sarray(), varray());
	bind_bytes(to_float32_array, true, sarray(), varray());
	bind_bytes(to_float64_array, true, sarray(), varray());
	bind_bytes(to_vector2_array, true, sarray(), varray());
	bind_bytes(to_vector3_array, true, sarray(), varray());
	bind_bytes(to_vector4_array, true, sarray(), varray());
	bind_bytes(to_color_array, true, sarray(), varray());
	bind_bytes(bswap16, false, sarray("offset", "count"), varray(0, -1));
	bind_bytes(bswap32, false, sarray("offset", "count"), varray(0, -1));
	bind_bytes(bswap64, false, sarray("offset", "count"), varray(0, -1));
	bind_bytes(encode_u8, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_s8, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_u16, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_s16, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_u32, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_s32, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_u64, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_s64, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_half, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_float, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_double, false, sarray("byte_offset", "value"), varray());
	bind_bytes(encode_var, false, sarray("byte_offset", "value", "allow_objects"), varray(false));
#undef bind_bytes
}

void variant_call_register_byte_array_methods() {
	_register_packed_array_methods<PackedByteArray>();
}
