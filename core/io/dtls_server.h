#pragma once

#include "core/object/ref_counted.h"

class PacketPeerDTLS;
class PacketPeerUDP;
class TLSOptions;

// Accepts DTLS connections over UDP peers. The TLS module installs the
// factory and provides the implementation.
class DTLSServer : public RefCounted {
	GDCLASS(DTLSServer, RefCounted);

protected:
	static DTLSServer *(*_create)(bool p_notify_postinitialize);
	static bool available;

	static void _bind_methods();

public:
	virtual Error setup(const Ref<TLSOptions> &p_options) = 0;
	virtual void stop() = 0;
	virtual Ref<PacketPeerDTLS> take_connection(Ref<PacketPeerUDP> p_peer) = 0;

	static void set_create_func(DTLSServer *(*p_create)(bool), bool p_available) {
		_create = p_create;
		available = p_available;
	}
	static DTLSServer *create(bool p_notify_postinitialize = true);
	static bool is_available() { return available; }
};
