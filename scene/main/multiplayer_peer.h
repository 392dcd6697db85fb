#pragma once

#include "core/io/packet_peer.h"
#include "core/object/gdvirtual.gen.inc"

// The packet transport under the multiplayer interface: peers known by id,
// packets sent to a target peer with a transfer mode on a channel.
class MultiplayerPeer : public PacketPeer {
	GDCLASS(MultiplayerPeer, PacketPeer);

public:
	enum TransferMode : int {
		TRANSFER_MODE_UNRELIABLE,
		TRANSFER_MODE_UNRELIABLE_ORDERED,
		TRANSFER_MODE_RELIABLE
	};

	enum ConnectionStatus : int {
		CONNECTION_DISCONNECTED,
		CONNECTION_CONNECTING,
		CONNECTION_CONNECTED,
	};

	enum {
		TARGET_PEER_BROADCAST = 0,
		TARGET_PEER_SERVER = 1
	};

private:
	int transfer_channel = 0;
	TransferMode transfer_mode = TRANSFER_MODE_RELIABLE;
	bool refuse_connections = false;

protected:
	static void _bind_methods();

public:
	virtual void set_transfer_channel(int p_channel);
	virtual int get_transfer_channel() const;
	virtual void set_transfer_mode(TransferMode p_mode);
	virtual TransferMode get_transfer_mode() const;
	virtual void set_refuse_new_connections(bool p_enable);
	virtual bool is_refusing_new_connections() const;
	virtual bool is_server_relay_supported() const;

	virtual void set_target_peer(int p_peer_id) = 0;

	virtual int get_packet_peer() const = 0;
	virtual TransferMode get_packet_mode() const = 0;
	virtual int get_packet_channel() const = 0;

	virtual void disconnect_peer(int p_peer, bool p_force = false) = 0;

	virtual bool is_server() const = 0;

	virtual void poll() = 0;
	virtual void close() = 0;

	virtual int get_unique_id() const = 0;

	virtual ConnectionStatus get_connection_status() const = 0;

	uint32_t generate_unique_id() const;

	MultiplayerPeer() {}
};

VARIANT_ENUM_CAST(MultiplayerPeer::ConnectionStatus);
VARIANT_ENUM_CAST(MultiplayerPeer::TransferMode);

// Always connected, always the server, never carries a packet: the peer of a
// multiplayer interface before a network peer is set.
class OfflineMultiplayerPeer : public MultiplayerPeer {
	GDCLASS(OfflineMultiplayerPeer, MultiplayerPeer);

public:
	int get_available_packet_count() const override { return 0; }
	Error get_packet(const uint8_t *&r_buffer, int &r_buffer_size) override {
		r_buffer = nullptr;
		r_buffer_size = 0;
		return OK;
	}
	Error put_packet(const uint8_t *p_buffer, int p_buffer_size) override { return OK; }
	int get_max_packet_size() const override { return 0; }

	void set_target_peer(int p_peer_id) override {}
	int get_packet_peer() const override { return 0; }
	TransferMode get_packet_mode() const override { return TRANSFER_MODE_RELIABLE; }
	int get_packet_channel() const override { return 0; }
	void disconnect_peer(int p_peer, bool p_force = false) override {}
	bool is_server() const override { return true; }
	void poll() override {}
	void close() override {}
	int get_unique_id() const override { return TARGET_PEER_SERVER; }
	ConnectionStatus get_connection_status() const override { return CONNECTION_CONNECTED; }
};

// A transport supplied by a script or a native extension.
class MultiplayerPeerExtension : public MultiplayerPeer {
	GDCLASS(MultiplayerPeerExtension, MultiplayerPeer);

protected:
	static void _bind_methods();

	PackedByteArray script_buffer;

public:
	Error get_packet(const uint8_t *&r_buffer, int &r_buffer_size) override;
	Error put_packet(const uint8_t *p_buffer, int p_buffer_size) override;
	int get_available_packet_count() const override;
	int get_max_packet_size() const override;

	void set_transfer_channel(int p_channel) override;
	int get_transfer_channel() const override;
	void set_transfer_mode(TransferMode p_mode) override;
	TransferMode get_transfer_mode() const override;
	void set_target_peer(int p_peer_id) override;
	int get_packet_peer() const override;
	TransferMode get_packet_mode() const override;
	int get_packet_channel() const override;
	bool is_server() const override;
	void poll() override;
	void close() override;
	void disconnect_peer(int p_peer, bool p_force = false) override;
	int get_unique_id() const override;
	void set_refuse_new_connections(bool p_enable) override;
	bool is_refusing_new_connections() const override;
	bool is_server_relay_supported() const override;
	ConnectionStatus get_connection_status() const override;

	// Native forms first, then the byte-array forms scripts use.
	GDVIRTUAL2R(Error, _get_packet, VLExtensionConstPtr<const uint8_t *>, VLExtensionPtr<int>);
	GDVIRTUAL2R(Error, _put_packet, VLExtensionConstPtr<const uint8_t>, int);
	GDVIRTUAL0RC_REQUIRED(int, _get_available_packet_count);
	GDVIRTUAL0RC_REQUIRED(int, _get_max_packet_size);

	GDVIRTUAL0R(PackedByteArray, _get_packet_script);
	GDVIRTUAL1R(Error, _put_packet_script, PackedByteArray);

	GDVIRTUAL0RC_REQUIRED(int, _get_packet_channel);
	GDVIRTUAL0RC_REQUIRED(TransferMode, _get_packet_mode);

	GDVIRTUAL1_REQUIRED(_set_transfer_channel, int);
	GDVIRTUAL0RC_REQUIRED(int, _get_transfer_channel);
	GDVIRTUAL1_REQUIRED(_set_transfer_mode, TransferMode);
	GDVIRTUAL0RC_REQUIRED(TransferMode, _get_transfer_mode);
	GDVIRTUAL1_REQUIRED(_set_target_peer, int);
	GDVIRTUAL0RC_REQUIRED(int, _get_packet_peer);
	GDVIRTUAL0RC_REQUIRED(bool, _is_server);
	GDVIRTUAL0_REQUIRED(_poll);
	GDVIRTUAL0_REQUIRED(_close);
	GDVIRTUAL2_REQUIRED(_disconnect_peer, int, bool);
	GDVIRTUAL0RC_REQUIRED(int, _get_unique_id);
	GDVIRTUAL1(_set_refuse_new_connections, bool);
	GDVIRTUAL0RC(bool, _is_refusing_new_connections);
	GDVIRTUAL0RC(bool, _is_server_relay_supported);
	GDVIRTUAL0RC_REQUIRED(ConnectionStatus, _get_connection_status);
};
