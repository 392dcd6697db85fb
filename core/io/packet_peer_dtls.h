#pragma once

#include "core/io/packet_peer.h"
#include "core/variant/type_info.h"

class PacketPeerUDP;
class TLSOptions;

// A DTLS connection over a UDP peer. The TLS module installs the factory
// and provides the implementation.
class PacketPeerDTLS : public PacketPeer {
	GDCLASS(PacketPeerDTLS, PacketPeer);

protected:
	static PacketPeerDTLS *(*_create)(bool p_notify_postinitialize);
	static bool available;

	static void _bind_methods();

public:
	enum Status : int {
		STATUS_DISCONNECTED,
		STATUS_HANDSHAKING,
		STATUS_CONNECTED,
		STATUS_ERROR,
		STATUS_ERROR_HOSTNAME_MISMATCH
	};

	virtual void poll() = 0;
	virtual Error connect_to_peer(Ref<PacketPeerUDP> p_base, const String &p_hostname, const Ref<TLSOptions> &p_options) = 0;
	virtual void disconnect_from_peer() = 0;
	virtual Status get_status() const = 0;

	static void set_create_func(PacketPeerDTLS *(*p_create)(bool), bool p_available) {
		_create = p_create;
		available = p_available;
	}
	static PacketPeerDTLS *create(bool p_notify_postinitialize = true);
	static bool is_available() { return available; }
};

VARIANT_ENUM_CAST(PacketPeerDTLS::Status);
