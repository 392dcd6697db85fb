#pragma once

#include "core/io/stream_peer.h"
#include "core/variant/type_info.h"

class TLSOptions;

// A TLS connection over another stream peer. The TLS module installs the
// factory and provides the implementation.
class StreamPeerTLS : public StreamPeer {
	GDCLASS(StreamPeerTLS, StreamPeer);

protected:
	static StreamPeerTLS *(*_create)(bool p_notify_postinitialize);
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
	virtual Error accept_stream(Ref<StreamPeer> p_base, const Ref<TLSOptions> &p_options) = 0;
	virtual Error connect_to_stream(Ref<StreamPeer> p_base, const String &p_common_name, const Ref<TLSOptions> &p_options) = 0;
	virtual Status get_status() const = 0;
	virtual Ref<StreamPeer> get_stream() const = 0;
	virtual void disconnect_from_stream() = 0;

	static void set_create_func(StreamPeerTLS *(*p_create)(bool)) { _create = p_create; }
	static StreamPeerTLS *create(bool p_notify_postinitialize = true);
	static bool is_available() { return _create != nullptr; }
};

VARIANT_ENUM_CAST(StreamPeerTLS::Status);
