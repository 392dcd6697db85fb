#include "tests/scene/main/scene_test_common.h"

#include "core/io/marshalls.h"
#include "scene/main/multiplayer_api.h"
#include "scene/main/multiplayer_peer.h"
#include "tests/core/object/fake_script_instance.h"

#include <map>

namespace {

std::vector<uint8_t> encode_one(const Variant &p_value) {
	int len = 0;
	EXPECT_EQ(MultiplayerAPI::encode_and_compress_variant(p_value, nullptr, len, false), OK);
	std::vector<uint8_t> out(len);
	int len2 = 0;
	EXPECT_EQ(MultiplayerAPI::encode_and_compress_variant(p_value, out.data(), len2, false), OK);
	EXPECT_EQ(len, len2);
	return out;
}

class MultiplayerEncoding : public testing::Test {
protected:
	static void SetUpTestSuite() { ensure_scene_test_env(); }
};

TEST_F(MultiplayerEncoding, CompactBoolsAndInts) {
	struct Case {
		Variant value;
		std::vector<uint8_t> bytes;
	};
	const Case cases[] = {
		{ true, { 0x81 } },
		{ false, { 0x01 } },
		{ 0, { 0x02, 0x00 } },
		{ 127, { 0x02, 0x7F } },
		{ -1, { 0x02, 0xFF } },
		{ -128, { 0x02, 0x80 } },
		{ 128, { 0x42, 0x80, 0x00 } },
		{ -129, { 0x42, 0x7F, 0xFF } },
		{ -32768, { 0x42, 0x00, 0x80 } },
		{ 32768, { 0x82, 0x00, 0x80, 0x00, 0x00 } },
		{ int64_t(-2147483648LL), { 0x82, 0x00, 0x00, 0x00, 0x80 } },
		{ int64_t(2147483648LL), { 0xC2, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00 } },
		{ int64_t(INT64_MIN), { 0xC2, 0, 0, 0, 0, 0, 0, 0, 0x80 } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(str(c.value.operator String()));
		const std::vector<uint8_t> bytes = encode_one(c.value);
		EXPECT_EQ(bytes, c.bytes);

		Variant back;
		int used = 0;
		ASSERT_EQ(MultiplayerAPI::decode_and_decompress_variant(back, bytes.data(), bytes.size(), &used, false), OK);
		EXPECT_EQ(used, int(bytes.size()));
		EXPECT_EQ(back.get_type(), c.value.get_type());
		EXPECT_EQ(back, c.value);
	}
}

TEST_F(MultiplayerEncoding, OtherTypesUseTheBinaryEncoding) {
	const Variant values[] = { Variant(), 1.5, String("héllo"), Vector2(1, 2), PackedByteArray() };
	for (const Variant &v : values) {
		int len = 0;
		ASSERT_EQ(encode_variant(v, nullptr, len, false), OK);
		std::vector<uint8_t> binary(len);
		ASSERT_EQ(encode_variant(v, binary.data(), len, false), OK);
		EXPECT_EQ(encode_one(v), binary);

		Variant back;
		int used = 0;
		ASSERT_EQ(MultiplayerAPI::decode_and_decompress_variant(back, binary.data(), binary.size(), &used, false), OK);
		EXPECT_EQ(back, v);
		EXPECT_EQ(used, len);
	}
}

TEST_F(MultiplayerEncoding, RefusesShortOrUnknownInput) {
	QuietErrors quiet;
	ErrorCapture errors;
	Variant v;
	const struct {
		std::vector<uint8_t> bytes;
		const char *condition;
	} cases[] = {
		{ {}, "Condition \"p_len < 1\" is true. Returning: ERR_INVALID_DATA" },
		{ { 0x02 }, "Condition \"len < 1\" is true. Returning: ERR_INVALID_DATA" },
		{ { 0x42, 0x01 }, "Condition \"len < 2\" is true. Returning: ERR_INVALID_DATA" },
		{ { 0x82, 1, 2, 3 }, "Condition \"len < 4\" is true. Returning: ERR_INVALID_DATA" },
		{ { 0xC2, 1, 2, 3, 4, 5, 6, 7 }, "Condition \"len < 8\" is true. Returning: ERR_INVALID_DATA" },
		{ { 39 }, "Condition \"type >= Variant::VARIANT_MAX\" is true. Returning: ERR_INVALID_DATA" },
		{ { 0x3F, 0, 0, 0 }, "Condition \"type >= Variant::VARIANT_MAX\" is true. Returning: ERR_INVALID_DATA" },
	};
	for (const auto &c : cases) {
		errors.clear();
		EXPECT_EQ(MultiplayerAPI::decode_and_decompress_variant(v, c.bytes.data(), c.bytes.size(), nullptr, false), ERR_INVALID_DATA);
		EXPECT_NE(errors.last().error.find(c.condition), std::string::npos) << errors.last().error << " / " << c.condition;
	}
}

TEST_F(MultiplayerEncoding, ArgumentListsAndRawByteArrays) {
	PackedByteArray raw;
	raw.push_back(9);
	raw.push_back(8);
	raw.push_back(7);
	const Variant one = raw;
	const Variant *single[] = { &one };

	bool raw_flag = false;
	int len = 0;
	ASSERT_EQ(MultiplayerAPI::encode_and_compress_variants(single, 1, nullptr, len, &raw_flag, false), OK);
	EXPECT_EQ(len, 3);
	EXPECT_TRUE(raw_flag);
	uint8_t buf[64] = {};
	ASSERT_EQ(MultiplayerAPI::encode_and_compress_variants(single, 1, buf, len, &raw_flag, false), OK);
	EXPECT_EQ(buf[0], 9);
	EXPECT_EQ(buf[2], 7);

	Vector<Variant> decoded;
	decoded.resize(1);
	int used = 0;
	ASSERT_EQ(MultiplayerAPI::decode_and_decompress_variants(decoded, buf, len, used, true, false), OK);
	EXPECT_EQ(decoded[0], one);
	EXPECT_EQ(used, 3);

	// Two values: encoded one after the other, the flag as the caller left it.
	const Variant two_a = 5;
	const Variant *pair[] = { &two_a, &one };
	raw_flag = true;
	ASSERT_EQ(MultiplayerAPI::encode_and_compress_variants(pair, 2, buf, len, &raw_flag, false), OK);
	EXPECT_TRUE(raw_flag);
	EXPECT_EQ(buf[0], 0x02);
	EXPECT_EQ(buf[1], 5);
	decoded.resize(2);
	ASSERT_EQ(MultiplayerAPI::decode_and_decompress_variants(decoded, buf, len, used, false, false), OK);
	EXPECT_EQ(decoded[0], two_a);
	EXPECT_EQ(decoded[1], one);
	EXPECT_EQ(used, len);

	// A single non-byte-array value clears the flag.
	const Variant *just_int[] = { &two_a };
	raw_flag = true;
	ASSERT_EQ(MultiplayerAPI::encode_and_compress_variants(just_int, 1, buf, len, &raw_flag, false), OK);
	EXPECT_FALSE(raw_flag);
	EXPECT_EQ(len, 2);

	// No values: raw, nothing written.
	raw_flag = false;
	ASSERT_EQ(MultiplayerAPI::encode_and_compress_variants(nullptr, 0, buf, len, &raw_flag, false), OK);
	EXPECT_TRUE(raw_flag);
	EXPECT_EQ(len, 0);
}

TEST_F(MultiplayerEncoding, ShortArgumentListsFail) {
	QuietErrors quiet;
	ErrorCapture errors;
	const uint8_t two_ints[] = { 0x02, 1, 0x02, 2 };
	Vector<Variant> values;
	values.resize(3);
	int used = 0;
	EXPECT_EQ(MultiplayerAPI::decode_and_decompress_variants(values, two_ints, sizeof(two_ints), used, false, false), ERR_INVALID_DATA);
	EXPECT_TRUE(errors.has_report("Invalid packet received. Size too small."));
	// Values decoded so far stay.
	EXPECT_EQ(values[0], Variant(1));
	EXPECT_EQ(values[1], Variant(2));

	errors.clear();
	const uint8_t truncated[] = { 0x02, 1, 0xC2, 1 };
	values.resize(2);
	EXPECT_EQ(MultiplayerAPI::decode_and_decompress_variants(values, truncated, sizeof(truncated), used, false, false), ERR_INVALID_DATA);
	EXPECT_TRUE(errors.has_report("Invalid packet received. Unable to decode state variable."));

	errors.clear();
	EXPECT_EQ(MultiplayerAPI::decode_and_decompress_variants(values, truncated, sizeof(truncated), used, true, false), ERR_INVALID_DATA);
	EXPECT_TRUE(errors.has_error("Condition \"p_raw && argc != 1\" is true. Returning: ERR_INVALID_DATA"));
}

// A script that answers the overridable methods it was given.
class AnsweringInstance : public StubScriptInstance {
public:
	std::map<std::string, Variant> answers;
	std::vector<Variant> last_args;

	bool has_method(const StringName &p_method) const override { return answers.count(str(p_method)) > 0; }
	Variant callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override {
		auto it = answers.find(str(p_method));
		if (it == answers.end()) {
			r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
			return Variant();
		}
		last_args.clear();
		for (int i = 0; i < p_argcount; i++) {
			last_args.push_back(*p_args[i]);
		}
		r_error.error = Callable::CallError::CALL_OK;
		return it->second;
	}
};

TEST_F(MultiplayerEncoding, DefaultInterface) {
	QuietErrors quiet;
	ErrorCapture errors;
	ASSERT_EQ(MultiplayerAPI::get_default_interface(), StringName());

	Ref<MultiplayerAPI> api = MultiplayerAPI::create_default_interface();
	ASSERT_TRUE(api.is_valid());
	EXPECT_TRUE(Object::cast_to<MultiplayerAPIExtension>(api.ptr()) != nullptr);
	EXPECT_EQ(api->get_unique_id(), 1);
	EXPECT_TRUE(api->is_server());
	EXPECT_FALSE(api->has_multiplayer_peer());
	EXPECT_EQ(api->poll(), OK);
	EXPECT_EQ(api->get_remote_sender_id(), 0);
	EXPECT_EQ(api->object_configuration_add(nullptr, Variant()), ERR_UNAVAILABLE);

	// Through the bound method, without an override.
	Node *target = memnew(Node);
	Callable::CallError ce;
	Variant peer = 0, obj = target, method = StringName("x");
	const Variant *args[] = { &peer, &obj, &method };
	EXPECT_EQ(int(api->callp("rpc", args, 3, ce)), int(ERR_UNAVAILABLE));
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);

	// A class that is no multiplayer interface is refused.
	MultiplayerAPI::set_default_interface("Node");
	EXPECT_TRUE(errors.has_report("Can't make Node the default multiplayer interface since it does not extend MultiplayerAPI."));
	EXPECT_EQ(MultiplayerAPI::get_default_interface(), StringName());

	MultiplayerAPI::set_default_interface("MultiplayerAPIExtension");
	EXPECT_EQ(MultiplayerAPI::get_default_interface(), StringName("MultiplayerAPIExtension"));
	Ref<MultiplayerAPI> made = MultiplayerAPI::create_default_interface();
	EXPECT_TRUE(made.is_valid());
	MultiplayerAPI::set_default_interface("MultiplayerAPI");
	EXPECT_TRUE(MultiplayerAPI::create_default_interface().is_null()); // abstract
	memdelete(target);
}

TEST_F(MultiplayerEncoding, ExtensionOverridesReachTheScript) {
	Ref<MultiplayerAPIExtension> api;
	api.instantiate();
	AnsweringInstance *si = memnew(AnsweringInstance);
	si->owner = api.ptr();
	si->answers["_get_unique_id"] = 7;
	si->answers["_rpc"] = int(ERR_BUSY);
	PackedInt32Array ids;
	ids.push_back(3);
	ids.push_back(4);
	si->answers["_get_peer_ids"] = ids;
	api->set_script_instance(si);

	EXPECT_EQ(api->get_unique_id(), 7);
	EXPECT_FALSE(api->is_server());
	EXPECT_EQ(api->get_peer_ids().size(), 2);

	Node *target = memnew(Node);
	Array args;
	args.push_back(1);
	args.push_back("two");
	Variant peer = 5, obj = target, method = StringName("hit"), arr = args;
	const Variant *argv[] = { &peer, &obj, &method, &arr };
	Callable::CallError ce;
	EXPECT_EQ(int(api->callp("rpc", argv, 4, ce)), int(ERR_BUSY));
	ASSERT_EQ(si->last_args.size(), 4u);
	EXPECT_EQ(si->last_args[0], Variant(5)); // peer first
	EXPECT_EQ(si->last_args[1], Variant(target));
	EXPECT_EQ(si->last_args[2], Variant(StringName("hit")));
	EXPECT_EQ(si->last_args[3], Variant(args));
	api->set_script_instance(nullptr);
	memdelete(target);
}

class PeerCounter : public MultiplayerPeer {
	GDCLASS(PeerCounter, MultiplayerPeer);

public:
	int get_available_packet_count() const override { return 0; }
	Error get_packet(const uint8_t *&, int &) override { return FAILED; }
	Error put_packet(const uint8_t *, int) override { return FAILED; }
	int get_max_packet_size() const override { return 0; }
	void set_target_peer(int) override {}
	int get_packet_peer() const override { return 0; }
	TransferMode get_packet_mode() const override { return TRANSFER_MODE_RELIABLE; }
	int get_packet_channel() const override { return 0; }
	int last_disconnect = -1;
	bool last_force = true;
	void disconnect_peer(int p_peer, bool p_force) override {
		last_disconnect = p_peer;
		last_force = p_force;
	}
	bool is_server() const override { return false; }
	void poll() override {}
	void close() override {}
	int get_unique_id() const override { return 9; }
	ConnectionStatus get_connection_status() const override { return CONNECTION_DISCONNECTED; }
};

TEST_F(MultiplayerEncoding, PeerBaseAndOfflinePeer) {
	ClassDB::register_class<PeerCounter>();
	Ref<PeerCounter> peer;
	peer.instantiate();
	EXPECT_EQ(peer->get_transfer_channel(), 0);
	EXPECT_EQ(peer->get_transfer_mode(), MultiplayerPeer::TRANSFER_MODE_RELIABLE);
	EXPECT_FALSE(peer->is_refusing_new_connections());
	EXPECT_FALSE(peer->is_server_relay_supported());

	// Scripts calling disconnect_peer without the second argument pass false.
	Variant who = 4;
	const Variant *args[] = { &who };
	Callable::CallError ce;
	peer->callp("disconnect_peer", args, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(peer->last_disconnect, 4);
	EXPECT_FALSE(peer->last_force);

	for (int i = 0; i < 2000; i++) {
		const uint32_t id = peer->generate_unique_id();
		ASSERT_GE(id, 2u);
		ASSERT_LE(id, uint32_t(INT32_MAX));
	}

	Ref<OfflineMultiplayerPeer> offline;
	offline.instantiate();
	EXPECT_EQ(offline->get_connection_status(), MultiplayerPeer::CONNECTION_CONNECTED);
	EXPECT_EQ(offline->get_unique_id(), 1);
	EXPECT_TRUE(offline->is_server());
	const uint8_t data[] = { 1, 2, 3 };
	EXPECT_EQ(offline->put_packet(data, 3), OK);
	EXPECT_EQ(offline->get_available_packet_count(), 0);
	const uint8_t *got = data;
	int size = 5;
	EXPECT_EQ(offline->get_packet(got, size), OK);
	EXPECT_EQ(got, nullptr);
	EXPECT_EQ(size, 0);
}

TEST_F(MultiplayerEncoding, PeerExtensionPacketForms) {
	QuietErrors quiet;
	ErrorCapture errors;
	Ref<MultiplayerPeerExtension> peer;
	peer.instantiate();

	// Neither packet form: FAILED each time, warned once.
	const uint8_t *buf = nullptr;
	int size = 0;
	EXPECT_EQ(peer->get_packet(buf, size), FAILED);
	EXPECT_EQ(peer->get_packet(buf, size), FAILED);
	int warnings = 0;
	for (const CapturedError &e : errors.errors) {
		warnings += e.message.find("_get_packet_native is unimplemented") != std::string::npos || e.error.find("_get_packet_native is unimplemented") != std::string::npos;
	}
	EXPECT_LE(warnings, 1);

	// A negative size is refused before any override.
	errors.clear();
	EXPECT_EQ(peer->put_packet(nullptr, -1), ERR_INVALID_PARAMETER);
	EXPECT_TRUE(errors.has_error("Condition \"p_buffer_size < 0\" is true. Returning: ERR_INVALID_PARAMETER"));

	AnsweringInstance *si = memnew(AnsweringInstance);
	si->owner = peer.ptr();
	si->answers["_get_packet_script"] = PackedByteArray();
	si->answers["_put_packet_script"] = int(OK);
	peer->set_script_instance(si);
	EXPECT_EQ(peer->get_packet(buf, size), ERR_UNAVAILABLE);

	PackedByteArray pkt;
	pkt.push_back(42);
	pkt.push_back(43);
	si->answers["_get_packet_script"] = pkt;
	ASSERT_EQ(peer->get_packet(buf, size), OK);
	ASSERT_EQ(size, 2);
	EXPECT_EQ(buf[0], 42);
	EXPECT_EQ(buf[1], 43);

	const uint8_t out[] = { 5, 6, 7 };
	EXPECT_EQ(peer->put_packet(out, 3), OK);
	ASSERT_EQ(si->last_args.size(), 1u);
	EXPECT_EQ(PackedByteArray(si->last_args[0]).size(), 3);

	// Without its own answer the refusal flag is the base's.
	peer->set_refuse_new_connections(true);
	EXPECT_TRUE(peer->is_refusing_new_connections());
	peer->set_script_instance(nullptr);

	// Required overrides that are missing: the defaults, reported once.
	errors.clear();
	EXPECT_EQ(peer->get_unique_id(), 0);
	EXPECT_EQ(peer->get_unique_id(), 0);
	EXPECT_EQ(peer->get_connection_status(), MultiplayerPeer::CONNECTION_DISCONNECTED);
	EXPECT_EQ(peer->get_transfer_mode(), MultiplayerPeer::TRANSFER_MODE_UNRELIABLE);
	EXPECT_FALSE(peer->is_server());
	int reports = 0;
	for (const CapturedError &e : errors.errors) {
		reports += e.error == "Required virtual method MultiplayerPeerExtension::_get_unique_id must be overridden before calling.";
	}
	EXPECT_EQ(reports, 1); // once per process
	EXPECT_FALSE(peer->is_server_relay_supported());
}

} // namespace
