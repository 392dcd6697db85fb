#pragma once

#include "core/object/gdvirtual.gen.inc"
#include "core/object/ref_counted.h"
#include "core/variant/array.h"
#include "core/variant/variant.h"

// Byte stream with whole and partial reads and writes. The byte order flag
// applies to the typed reads and writes, never to raw data.
class StreamPeer : public RefCounted {
	GDCLASS(StreamPeer, RefCounted);

	bool big_endian = false;

protected:
	static void _bind_methods();

	// Script forms: results come as [error, data] arrays.
	Error _put_data(const Vector<uint8_t> &p_data);
	Array _put_partial_data(const Vector<uint8_t> &p_data);
	Array _get_data(int p_bytes);
	Array _get_partial_data(int p_bytes);

	// Writes the value's bytes in the selected order.
	void _put_ordered(uint64_t p_bits, int p_size);
	uint64_t _get_ordered(int p_size);

public:
	virtual Error put_data(const uint8_t *p_data, int p_bytes) = 0;
	virtual Error put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) = 0;
	virtual Error get_data(uint8_t *p_buffer, int p_bytes) = 0;
	virtual Error get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) = 0;
	virtual int get_available_bytes() const = 0;

	void set_big_endian(bool p_big_endian) { big_endian = p_big_endian; }
	bool is_big_endian_enabled() const { return big_endian; }

	void put_8(int8_t p_val);
	void put_u8(uint8_t p_val);
	void put_16(int16_t p_val);
	void put_u16(uint16_t p_val);
	void put_32(int32_t p_val);
	void put_u32(uint32_t p_val);
	void put_64(int64_t p_val);
	void put_u64(uint64_t p_val);
	void put_half(float p_val);
	void put_float(float p_val);
	void put_double(double p_val);
	void put_string(const String &p_string);
	void put_utf8_string(const String &p_string);
	void put_var(const Variant &p_variant, bool p_full_objects = false);

	uint8_t get_u8();
	int8_t get_8();
	uint16_t get_u16();
	int16_t get_16();
	uint32_t get_u32();
	int32_t get_32();
	uint64_t get_u64();
	int64_t get_64();
	float get_half();
	float get_float();
	double get_double();
	String get_string(int p_bytes = -1);
	String get_utf8_string(int p_bytes = -1);
	Variant get_var(bool p_allow_objects = false);

	// IEEE 754 half conversions of the wire form.
	static uint16_t float_to_half(float p_value);
	static float half_to_float(uint16_t p_half);
};

// An in-memory stream with one position shared by reads and writes.
class StreamPeerBuffer : public StreamPeer {
	GDCLASS(StreamPeerBuffer, StreamPeer);

	Vector<uint8_t> data;
	int pointer = 0;

protected:
	static void _bind_methods();

public:
	Error put_data(const uint8_t *p_data, int p_bytes) override;
	Error put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) override;
	Error get_data(uint8_t *p_buffer, int p_bytes) override;
	Error get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) override;
	int get_available_bytes() const override;

	void seek(int p_pos);
	int get_size() const { return data.size(); }
	int get_position() const { return pointer; }
	void resize(int p_size);

	void set_data_array(const Vector<uint8_t> &p_data);
	Vector<uint8_t> get_data_array() const { return data; }

	void clear();
	Ref<StreamPeerBuffer> duplicate() const;
};

// A stream peer that scripts and native extensions implement by overriding
// its virtual methods.
class StreamPeerExtension : public StreamPeer {
	GDCLASS(StreamPeerExtension, StreamPeer);

protected:
	static void _bind_methods();

public:
	Error put_data(const uint8_t *p_data, int p_bytes) override;
	Error put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) override;
	Error get_data(uint8_t *p_buffer, int p_bytes) override;
	Error get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) override;
	int get_available_bytes() const override;

	GDVIRTUAL3R(Error, _get_data, VLExtensionPtr<uint8_t>, int, VLExtensionPtr<int32_t>);
	GDVIRTUAL3R(Error, _get_partial_data, VLExtensionPtr<uint8_t>, int, VLExtensionPtr<int32_t>);
	GDVIRTUAL3R(Error, _put_data, VLExtensionConstPtr<const uint8_t>, int, VLExtensionPtr<int32_t>);
	GDVIRTUAL3R(Error, _put_partial_data, VLExtensionConstPtr<const uint8_t>, int, VLExtensionPtr<int32_t>);
	GDVIRTUAL0RC(int, _get_available_bytes);
};
