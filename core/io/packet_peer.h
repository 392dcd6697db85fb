#pragma once

#include "core/io/stream_peer.h"
#include "core/object/ref_counted.h"
#include "core/templates/ring_buffer.h"
#include "core/templates/vector.h"

class Variant;

// Packet connection: whole packets in and out, and single values in the
// binary variant encoding.
class PacketPeer : public RefCounted {
	GDCLASS(PacketPeer, RefCounted);

	Error last_get_error = OK;
	int encode_buffer_max_size = 8 * 1024 * 1024;
	Vector<uint8_t> encode_buffer;

protected:
	static void _bind_methods();

	Variant _bnd_get_var(bool p_allow_objects = false);
	Error _put_packet(const Vector<uint8_t> &p_buffer);
	Vector<uint8_t> _get_packet();
	Error _get_packet_error() const { return last_get_error; }

public:
	virtual int get_available_packet_count() const = 0;
	// The buffer stays valid until the next call on the peer.
	virtual Error get_packet(const uint8_t *&r_buffer, int &r_buffer_size) = 0;
	virtual Error put_packet(const uint8_t *p_buffer, int p_buffer_size) = 0;
	virtual int get_max_packet_size() const = 0;

	virtual Error get_packet_buffer(Vector<uint8_t> &r_buffer);
	virtual Error put_packet_buffer(const Vector<uint8_t> &p_buffer);
	virtual Error get_var(Variant &r_variant, bool p_allow_objects = false);
	virtual Error put_var(const Variant &p_packet, bool p_full_objects = false);

	Error get_last_get_error() const { return last_get_error; }
	void set_encode_buffer_max_size(int p_max_size);
	int get_encode_buffer_max_size() const { return encode_buffer_max_size; }
};

// A packet peer that scripts and native extensions implement by overriding
// its virtual methods.
class PacketPeerExtension : public PacketPeer {
	GDCLASS(PacketPeerExtension, PacketPeer);

protected:
	static void _bind_methods();

public:
	Error get_packet(const uint8_t *&r_buffer, int &r_buffer_size) override;
	Error put_packet(const uint8_t *p_buffer, int p_buffer_size) override;
	int get_available_packet_count() const override;
	int get_max_packet_size() const override;

	GDVIRTUAL2R(Error, _get_packet, VLExtensionConstPtr<const uint8_t *>, VLExtensionPtr<int32_t>);
	GDVIRTUAL2R(Error, _put_packet, VLExtensionConstPtr<const uint8_t>, int);
	GDVIRTUAL0RC(int, _get_available_packet_count);
	GDVIRTUAL0RC(int, _get_max_packet_size);
};

// Packets over a stream peer, each framed by a 4-byte little-endian length.
class PacketPeerStream : public PacketPeer {
	GDCLASS(PacketPeerStream, PacketPeer);

	Ref<StreamPeer> peer;
	mutable RingBuffer<uint8_t> ring_buffer;
	mutable Vector<uint8_t> input_buffer;
	Vector<uint8_t> output_buffer;

	Error _poll_buffer() const;

protected:
	static void _bind_methods();

public:
	int get_available_packet_count() const override;
	Error get_packet(const uint8_t *&r_buffer, int &r_buffer_size) override;
	Error put_packet(const uint8_t *p_buffer, int p_buffer_size) override;
	int get_max_packet_size() const override;

	void set_stream_peer(const Ref<StreamPeer> &p_peer);
	Ref<StreamPeer> get_stream_peer() const { return peer; }
	void set_input_buffer_max_size(int p_max_size);
	int get_input_buffer_max_size() const { return input_buffer.size() - 4; }
	void set_output_buffer_max_size(int p_max_size);
	int get_output_buffer_max_size() const { return output_buffer.size() - 4; }

	PacketPeerStream();
};
