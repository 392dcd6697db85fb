#pragma once

// Fixed-width values in raw byte buffers, least significant byte first,
// whatever the host's byte order and alignment. The caller guarantees room.
// Below them, the binary form of one Variant value.

#include "core/error/error_list.h"
#include "core/object/ref_counted.h"
#include "core/typedefs.h"

#include <cstring>

class Script;
struct Vector3;

static inline unsigned int encode_uint16(uint16_t p_uint, uint8_t *p_arr) {
	for (int i = 0; i < 2; i++) {
		*p_arr = p_uint & 0xFF;
		p_arr++;
		p_uint >>= 8;
	}
	return sizeof(uint16_t);
}

static inline unsigned int encode_uint32(uint32_t p_uint, uint8_t *p_arr) {
	for (int i = 0; i < 4; i++) {
		*p_arr = p_uint & 0xFF;
		p_arr++;
		p_uint >>= 8;
	}
	return sizeof(uint32_t);
}

static inline unsigned int encode_uint64(uint64_t p_uint, uint8_t *p_arr) {
	for (int i = 0; i < 8; i++) {
		*p_arr = p_uint & 0xFF;
		p_arr++;
		p_uint >>= 8;
	}
	return sizeof(uint64_t);
}

static inline unsigned int encode_float(float p_float, uint8_t *p_arr) {
	uint32_t bits;
	memcpy(&bits, &p_float, sizeof(bits));
	return encode_uint32(bits, p_arr);
}

static inline unsigned int encode_double(double p_double, uint8_t *p_arr) {
	uint64_t bits;
	memcpy(&bits, &p_double, sizeof(bits));
	return encode_uint64(bits, p_arr);
}

// The unsigned integer as wide as a real.
static inline unsigned int encode_uintr(uint32_t p_uint, uint8_t *p_arr) {
	return encode_uint32(p_uint, p_arr);
}

static inline unsigned int encode_real(real_t p_real, uint8_t *p_arr) {
	uint32_t bits;
	memcpy(&bits, &p_real, sizeof(bits));
	return encode_uintr(bits, p_arr);
}

static inline uint16_t decode_uint16(const uint8_t *p_arr) {
	uint16_t u = 0;
	for (int i = 0; i < 2; i++) {
		u |= uint16_t(p_arr[i]) << (i * 8);
	}
	return u;
}

static inline uint32_t decode_uint32(const uint8_t *p_arr) {
	uint32_t u = 0;
	for (int i = 0; i < 4; i++) {
		u |= uint32_t(p_arr[i]) << (i * 8);
	}
	return u;
}

static inline uint64_t decode_uint64(const uint8_t *p_arr) {
	uint64_t u = 0;
	for (int i = 0; i < 8; i++) {
		u |= uint64_t(p_arr[i]) << (i * 8);
	}
	return u;
}

static inline float decode_float(const uint8_t *p_arr) {
	const uint32_t bits = decode_uint32(p_arr);
	float f;
	memcpy(&f, &bits, sizeof(f));
	return f;
}

static inline double decode_double(const uint8_t *p_arr) {
	const uint64_t bits = decode_uint64(p_arr);
	double d;
	memcpy(&d, &bits, sizeof(d));
	return d;
}

// Copies a NUL-terminated byte string with its terminator when a destination
// is given; returns the length plus 1 either way.
static inline int encode_cstring(const char *p_string, uint8_t *p_data) {
	int len = 0;
	while (*p_string) {
		if (p_data) {
			*p_data = (uint8_t)*p_string;
			p_data++;
		}
		p_string++;
		len++;
	}
	if (p_data) {
		*p_data = 0;
	}
	return len + 1;
}

// Stands for an object that travelled by its instance id only.
class EncodedObjectAsID : public RefCounted {
	GDCLASS(EncodedObjectAsID, RefCounted);

	ObjectID id;

protected:
	static void _bind_methods();

public:
	void set_object_id(ObjectID p_id) { id = p_id; }
	ObjectID get_object_id() const { return id; }
};

// Writes one value with everything nested in it. With a null buffer only
// r_len is computed; it is exactly what a second call with a buffer writes.
// Objects go in full (class and stored properties) or as their instance id.
Error encode_variant(const Variant &p_variant, uint8_t *r_buffer, int &r_len, bool p_full_objects = false, int p_depth = 0);

// The same into a buffer of p_capacity bytes: a value whose objects report
// more than fits (their state changed since the size was measured) fails with
// ERR_BUG and nothing is written past the end.
Error encode_variant_bounded(const Variant &p_variant, uint8_t *r_buffer, int p_capacity, int &r_len, bool p_full_objects = false, int p_depth = 0);

// Both passes: the value's bytes, sized to what was written.
Error encode_variant_to_bytes(const Variant &p_variant, Vector<uint8_t> &r_bytes, bool p_full_objects = false);

// Reads one value from p_len bytes; r_len (when given) receives the bytes
// consumed. Objects in full are built only with p_allow_objects; on failure
// r_variant keeps its value and every object built on the way is freed.
Error decode_variant(Variant &r_variant, const uint8_t *p_buffer, int p_len, int *r_len = nullptr, bool p_allow_objects = false, int p_depth = 0);
// As decode_variant without objects, except objects of the classes that the
// predicate accepts; these are built without scripts.
Error decode_variant_with_classes(Variant &r_variant, const uint8_t *p_buffer, int p_len, bool (*p_class_allowed)(const String &p_class), int *r_len = nullptr);

// Reads one value as decode_variant does, to learn whether it is whole and
// how many bytes it takes; every object built on the way is freed again.
Error check_encoded_variant(const uint8_t *p_buffer, int p_len, int *r_len = nullptr, bool p_allow_objects = false);

// x, y and z of each vector in turn.
Vector<float> vector3_to_float32_array(const Vector3 *p_vectors, size_t p_count);

// How decoding reaches scripts by resource path (the "script" property of an
// object, script-typed containers): whether a script resource exists there,
// and loading it through the resource cache. Both default to the resource
// loader; while either is unset every script path is refused.
extern bool (*marshalls_script_exists_func)(const String &p_path);
extern Ref<Script> (*marshalls_script_load_func)(const String &p_path);
