#pragma once

#include "core/object/gdvirtual.gen.inc"
#include "core/object/ref_counted.h"
#include "core/variant/typed_array.h"
#include "scene/main/multiplayer_peer.h"

// The high-level multiplayer interface the scene tree keeps per root or
// branch, and the compact value encoding its packets use.
class MultiplayerAPI : public RefCounted {
	GDCLASS(MultiplayerAPI, RefCounted);

	static StringName default_interface;

protected:
	static void _bind_methods();
	Error _rpc_bind(int p_peer, Object *p_obj, const StringName &p_method, const Array &p_args = Array());

public:
	enum RPCMode : int {
		RPC_MODE_DISABLED, // No rpc for this method, calls to this will be blocked (default).
		RPC_MODE_ANY_PEER, // Any peer can call this RPC.
		RPC_MODE_AUTHORITY, // Only the node's multiplayer authority (server by default) can call this RPC.
	};

	static Ref<MultiplayerAPI> create_default_interface();
	static void set_default_interface(const StringName &p_interface);
	static StringName get_default_interface();

	// A null buffer only computes r_len.
	static Error encode_and_compress_variant(const Variant &p_variant, uint8_t *p_buffer, int &r_len, bool p_allow_object_decoding);
	static Error decode_and_decompress_variant(Variant &r_variant, const uint8_t *p_buffer, int p_len, int *r_len, bool p_allow_object_decoding);
	static Error encode_and_compress_variants(const Variant **p_variants, int p_count, uint8_t *p_buffer, int &r_len, bool *r_raw = nullptr, bool p_allow_object_decoding = false);
	static Error decode_and_decompress_variants(Vector<Variant> &r_variants, const uint8_t *p_buffer, int p_len, int &r_len, bool p_raw = false, bool p_allow_object_decoding = false);

	virtual Error poll() = 0;
	virtual void set_multiplayer_peer(const Ref<MultiplayerPeer> &p_peer) = 0;
	virtual Ref<MultiplayerPeer> get_multiplayer_peer() = 0;
	virtual int get_unique_id() = 0;
	virtual Vector<int> get_peer_ids() = 0;

	virtual Error rpcp(Object *p_obj, int p_peer_id, const StringName &p_method, const Variant **p_arg, int p_argcount) = 0;
	virtual int get_remote_sender_id() = 0;

	virtual Error object_configuration_add(Object *p_obj, Variant p_config) = 0;
	virtual Error object_configuration_remove(Object *p_obj, Variant p_config) = 0;

	bool has_multiplayer_peer() { return get_multiplayer_peer().is_valid(); }
	bool is_server() { return get_unique_id() == MultiplayerPeer::TARGET_PEER_SERVER; }

	MultiplayerAPI() {}
	virtual ~MultiplayerAPI() {}
};

VARIANT_ENUM_CAST(MultiplayerAPI::RPCMode);

// A multiplayer interface supplied by a script or a native extension.
class MultiplayerAPIExtension : public MultiplayerAPI {
	GDCLASS(MultiplayerAPIExtension, MultiplayerAPI);

protected:
	static void _bind_methods();

public:
	Error poll() override;
	void set_multiplayer_peer(const Ref<MultiplayerPeer> &p_peer) override;
	Ref<MultiplayerPeer> get_multiplayer_peer() override;
	int get_unique_id() override;
	Vector<int> get_peer_ids() override;

	Error rpcp(Object *p_obj, int p_peer_id, const StringName &p_method, const Variant **p_arg, int p_argcount) override;
	int get_remote_sender_id() override;

	Error object_configuration_add(Object *p_obj, Variant p_config) override;
	Error object_configuration_remove(Object *p_obj, Variant p_config) override;

	GDVIRTUAL0R(Error, _poll);
	GDVIRTUAL1(_set_multiplayer_peer, Ref<MultiplayerPeer>);
	GDVIRTUAL0R(Ref<MultiplayerPeer>, _get_multiplayer_peer);
	GDVIRTUAL0RC(int, _get_unique_id);
	GDVIRTUAL0RC(PackedInt32Array, _get_peer_ids);
	GDVIRTUAL4R(Error, _rpc, int, Object *, StringName, Array);
	GDVIRTUAL0RC(int, _get_remote_sender_id);
	GDVIRTUAL2R(Error, _object_configuration_add, Object *, Variant);
	GDVIRTUAL2R(Error, _object_configuration_remove, Object *, Variant);
};
