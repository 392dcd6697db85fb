#include "core/io/dtls_server.h"
#include "core/io/image_loader.h"
#include "core/io/logger.h"
#include "core/io/net_socket.h"
#include "core/io/packed_data_container.h"
#include "core/io/packet_peer.h"
#include "core/io/packet_peer_dtls.h"
#include "core/io/pck_packer.h"
#include "core/io/plist.h"
#include "core/io/remote_filesystem_client.h"
#include "core/io/resource_importer.h"
#include "core/io/stream_peer_tls.h"
#include "core/io/tcp_server.h"
#include "core/io/uds_server.h"
#include "core/io/xml_parser.h"

#include "core/object/class_db.h"
#include "core/string/string_name.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

/* Loggers */

TEST(BaseDefaults, LoggerTypeStringsAlignTheLocationLine) {
	struct Case {
		int type;
		const char *text;
		int indent;
	};
	const Case cases[] = {
		{ 0, "ERROR", 3 },
		{ 1, "WARNING", 5 },
		{ 2, "SCRIPT ERROR", 10 },
		{ 3, "SHADER ERROR", 10 },
		{ 4, "UNKNOWN ERROR", 11 },
		{ -1, "UNKNOWN ERROR", 11 },
	};
	for (const Case &c : cases) {
		const Logger::ErrorType type = Logger::ErrorType(c.type);
		EXPECT_STREQ(Logger::error_type_string(type), c.text) << c.type;
		EXPECT_EQ(std::string(Logger::error_type_indent(type)), std::string(c.indent, ' ')) << c.type;
		EXPECT_EQ(strlen(Logger::error_type_indent(type)) + strlen("at: "), strlen(Logger::error_type_string(type)) + strlen(": ")) << c.type;
	}
}

/* Importers */

class MinimalImporter : public ResourceImporter {
public:
	String get_importer_name() const override { return "minimal"; }
	String get_visible_name() const override { return "Minimal"; }
	void get_recognized_extensions(List<String> *p_extensions) const override { p_extensions->push_back("min"); }
	String get_save_extension() const override { return "res"; }
	String get_resource_type() const override { return "Resource"; }
	void get_import_options(const String &, List<ImportOption> *, int) const override {}
	bool get_option_visibility(const String &, const String &, const HashMap<StringName, Variant> &) const override { return true; }
	Error import(int64_t, const String &, const String &, const HashMap<StringName, Variant> &, List<String> *, List<String> *, Variant *) override { return OK; }
};

TEST(BaseDefaults, ResourceImporterDefaults) {
	Ref<MinimalImporter> importer = memnew(MinimalImporter);
	EXPECT_FLOAT_EQ(importer->get_priority(), 1.0f);
	EXPECT_EQ(importer->get_import_order(), 0);
	EXPECT_EQ(importer->get_format_version(), 0);
	EXPECT_FALSE(importer->has_advanced_options());
	EXPECT_EQ(importer->get_preset_count(), 0);
	EXPECT_EQ(importer->get_preset_name(0), "");
	EXPECT_EQ(importer->get_option_group_file(), "");
	EXPECT_FALSE(importer->can_import_threaded());
	EXPECT_EQ(importer->import_group_file("g", HashMap<String, HashMap<StringName, Variant>>(), HashMap<String, String>()), ERR_UNAVAILABLE);
	EXPECT_TRUE(importer->are_import_settings_valid("res://a.min", Dictionary()));
	EXPECT_EQ(importer->get_import_settings_string(), "");

	HashMap<StringName, Variant> options;
	options["x"] = 1;
	importer->handle_compatibility_options(options);
	EXPECT_EQ(options.size(), 1u);
	importer->show_advanced_options("res://a.min");
	importer->import_threaded_begin();
	importer->import_threaded_end();

	HashSet<String> deps;
	importer->get_build_dependencies("res://a.min", &deps);
	EXPECT_TRUE(deps.is_empty());

	const ResourceImporter::ImportOption empty;
	EXPECT_EQ(empty.option.name, "");
	EXPECT_EQ(empty.default_value.get_type(), Variant::NIL);
	ResourceImporter::ImportOption option(PropertyInfo(Variant::INT, "count"), 3);
	ResourceImporter::ImportOption copy = option;
	EXPECT_EQ(copy.option.name, "count");
	EXPECT_EQ(copy.option.type, Variant::INT);
	EXPECT_EQ(copy.default_value, Variant(3));
}

/* Sockets */

// A socket whose pending connections and received bytes are scripted.
class FakeSocket : public NetSocket {
public:
	bool open_state = true;
	int pending = 0;
	std::deque<std::string> incoming;
	std::string sent;
	bool blocking = true;
	int closes = 0;

	Error open(Family, Type, IP::Type &) override {
		open_state = true;
		return OK;
	}
	void close() override {
		open_state = false;
		closes++;
	}
	Error bind(Address) override { return OK; }
	Error listen(int) override { return OK; }
	Error connect_to_host(Address) override { return OK; }
	Error poll(PollType p_type, int) const override {
		if (!open_state) {
			return ERR_UNCONFIGURED;
		}
		if (p_type == POLL_TYPE_IN) {
			return (pending > 0 || !incoming.empty()) ? OK : ERR_BUSY;
		}
		return OK;
	}
	Error recv(uint8_t *p_buffer, int p_len, int &r_read) override {
		if (incoming.empty()) {
			return ERR_BUSY;
		}
		std::string &front = incoming.front();
		r_read = std::min<int>(p_len, (int)front.size());
		memcpy(p_buffer, front.data(), r_read);
		front.erase(0, r_read);
		if (front.empty()) {
			incoming.pop_front();
		}
		return OK;
	}
	Error recvfrom(uint8_t *, int, int &, IPAddress &, uint16_t &, bool) override { return ERR_UNAVAILABLE; }
	Error send(const uint8_t *p_buffer, int p_len, int &r_sent) override {
		sent.append((const char *)p_buffer, p_len);
		r_sent = p_len;
		return OK;
	}
	Error sendto(const uint8_t *, int, int &, IPAddress, uint16_t) override { return ERR_UNAVAILABLE; }
	Ref<NetSocket> accept(Address &r_addr) override {
		if (pending == 0) {
			return Ref<NetSocket>();
		}
		pending--;
		r_addr = Address(IPAddress(String("10.1.2.3")), 4242);
		Ref<FakeSocket> conn = memnew(FakeSocket);
		last_accepted = conn;
		return conn;
	}
	bool is_open() const override { return open_state; }
	int get_available_bytes() const override {
		int n = 0;
		for (const std::string &s : incoming) {
			n += (int)s.size();
		}
		return n;
	}
	Error get_socket_address(Address *) const override { return OK; }
	Error set_broadcasting_enabled(bool) override { return OK; }
	void set_blocking_enabled(bool p_enabled) override { blocking = p_enabled; }
	void set_ipv6_only_enabled(bool) override {}
	void set_tcp_no_delay_enabled(bool) override {}
	void set_reuse_address_enabled(bool) override {}
	Error join_multicast_group(const IPAddress &, const String &) override { return OK; }
	Error leave_multicast_group(const IPAddress &, const String &) override { return OK; }

	static Ref<FakeSocket> last_accepted;
	static NetSocket *create_fake() { return memnew(FakeSocket); }
};

Ref<FakeSocket> FakeSocket::last_accepted;

// Gives the fake sockets to everything made while it lives.
class FakeSocketFactory {
public:
	FakeSocketFactory() { NetSocket::set_create_func(&FakeSocket::create_fake); }
	~FakeSocketFactory() {
		NetSocket::set_create_func(nullptr);
		FakeSocket::last_accepted.unref();
	}
};

class SocketDefaultsTest : public ::testing::Test {
protected:
	void SetUp() override {
		register_test_classes<>();
		ClassDB::register_abstract_class<StreamPeer>();
		ClassDB::register_abstract_class<StreamPeerSocket>();
		ClassDB::register_class<StreamPeerTCP>();
		ClassDB::register_class<StreamPeerUDS>();
	}
};

TEST_F(SocketDefaultsTest, AddressForms) {
	const NetSocket::Address none;
	EXPECT_EQ(none.get_family(), NetSocket::Family::NONE);
	EXPECT_EQ(int(none.get_family()), 0);
	EXPECT_EQ(none.port(), 0);
	EXPECT_EQ(none.get_path().length(), 0);
	EXPECT_FALSE(none.ip().is_valid());

	const NetSocket::Address inet(IPAddress(String("1.2.3.4")), 80);
	EXPECT_EQ(int(inet.get_family()), 1);
	EXPECT_EQ(inet.port(), 80);
	EXPECT_EQ(String(inet.ip()), "1.2.3.4");
	EXPECT_EQ(inet.get_path().length(), 0);

	const NetSocket::Address local(String("/tmp/sock").utf8());
	EXPECT_EQ(int(local.get_family()), 2);
	EXPECT_EQ(local.port(), 0);
	EXPECT_STREQ(local.get_path().get_data(), "/tmp/sock");
	EXPECT_FALSE(local.ip().is_valid());

	NetSocket::Address assigned;
	assigned = inet;
	EXPECT_EQ(assigned.port(), 80);
	EXPECT_TRUE(assigned.ip() == inet.ip());
	NetSocket::Address moved;
	moved = NetSocket::Address(local);
	EXPECT_EQ(moved.get_family(), NetSocket::Family::UNIX);
	EXPECT_STREQ(moved.get_path().get_data(), "/tmp/sock");
}

TEST_F(SocketDefaultsTest, CreateWithoutPlatformSockets) {
	ErrorCapture capture;
	EXPECT_TRUE(NetSocket::create().is_null());
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Unable to create network socket, platform not supported");

	// A server without a socket refuses politely.
	capture.clear();
	Ref<TCPServer> server = memnew(TCPServer);
	capture.clear();
	EXPECT_FALSE(server->is_connection_available());
	EXPECT_EQ(capture.last().error, "Condition \"_sock.is_null()\" is true. Returning: false");
	EXPECT_TRUE(server->take_connection().is_null());
}

TEST_F(SocketDefaultsTest, TcpServerHandsOutAcceptedConnections) {
	FakeSocketFactory factory;
	Ref<TCPServer> server = memnew(TCPServer);
	ASSERT_TRUE(server->is_listening());

	// Nothing pending: null, without a message.
	{
		ErrorCapture capture;
		EXPECT_TRUE(server->take_connection().is_null());
		EXPECT_TRUE(capture.empty());
	}

	Ref<StreamPeerTCP> conn;
	FakeSocket *listener = nullptr;
	{
		struct Peek : public TCPServer {
			static NetSocket *sock_of(TCPServer *p_server) { return (p_server->*(&Peek::_sock)).ptr(); } // No downcast: the server is no Peek.
		};
		listener = static_cast<FakeSocket *>(Peek::sock_of(server.ptr()));
	}
	ASSERT_NE(listener, nullptr);
	listener->pending = 1;
	conn = server->take_connection();
	ASSERT_TRUE(conn.is_valid());
	EXPECT_EQ(conn->get_status(), StreamPeerSocket::STATUS_CONNECTED);
	EXPECT_EQ(String(conn->get_connected_host()), "10.1.2.3");
	EXPECT_EQ(conn->get_connected_port(), 4242);
	ASSERT_TRUE(FakeSocket::last_accepted.is_valid());
	EXPECT_FALSE(FakeSocket::last_accepted->blocking);

	// Reading and writing go through the accepted socket.
	FakeSocket::last_accepted->incoming.push_back("hello");
	uint8_t buf[5];
	EXPECT_EQ(conn->get_data(buf, 5), OK);
	EXPECT_EQ(std::string((const char *)buf, 5), "hello");
	const uint8_t out[3] = { 'a', 'b', 'c' };
	EXPECT_EQ(conn->put_data(out, 3), OK);
	EXPECT_EQ(FakeSocket::last_accepted->sent, "abc");
	int received = -1;
	EXPECT_EQ(conn->get_partial_data(buf, 5, received), OK);
	EXPECT_EQ(received, 0);

	server->stop();
	EXPECT_FALSE(server->is_listening());
	EXPECT_TRUE(server->take_connection().is_null());
}

TEST_F(SocketDefaultsTest, UdsServerLeavesThePeerAddressEmpty) {
	FakeSocketFactory factory;
	Ref<UDSServer> server = memnew(UDSServer);
	struct Peek : public UDSServer {
		static NetSocket *sock_of(UDSServer *p_server) { return (p_server->*(&Peek::_sock)).ptr(); } // No downcast: the server is no Peek.
	};
	FakeSocket *listener = static_cast<FakeSocket *>(Peek::sock_of(server.ptr()));
	ASSERT_NE(listener, nullptr);
	listener->pending = 1;
	Ref<StreamPeerSocket> generic = server->take_socket_connection();
	ASSERT_TRUE(generic.is_valid());
	Ref<StreamPeerUDS> conn = generic;
	ASSERT_TRUE(conn.is_valid());
	EXPECT_EQ(conn->get_status(), StreamPeerSocket::STATUS_CONNECTED);
	EXPECT_EQ(conn->get_connected_path(), "");
}

TEST_F(SocketDefaultsTest, ReadAtEndOfStreamDisconnects) {
	FakeSocketFactory factory;
	Ref<TCPServer> server = memnew(TCPServer);
	struct Peek : public TCPServer {
		static NetSocket *sock_of(TCPServer *p_server) { return (p_server->*(&Peek::_sock)).ptr(); } // No downcast: the server is no Peek.
	};
	static_cast<FakeSocket *>(Peek::sock_of(server.ptr()))->pending = 1;
	Ref<StreamPeerTCP> conn = server->take_connection();
	ASSERT_TRUE(conn.is_valid());

	// Readable with nothing pending: the remote end closed.
	FakeSocket::last_accepted->incoming.push_back("");
	EXPECT_EQ(conn->poll(), OK);
	EXPECT_EQ(conn->get_status(), StreamPeerSocket::STATUS_NONE);
	uint8_t buf[1];
	EXPECT_EQ(conn->get_data(buf, 1), FAILED);
}

TEST(BaseDefaults, SecurePeersNeedTheirModule) {
	EXPECT_EQ(StreamPeerTLS::create(), nullptr);
	EXPECT_FALSE(StreamPeerTLS::is_available());
	EXPECT_EQ(PacketPeerDTLS::create(), nullptr);
	EXPECT_FALSE(PacketPeerDTLS::is_available());
	EXPECT_EQ(DTLSServer::create(), nullptr);
	EXPECT_FALSE(DTLSServer::is_available());
}

/* Packets */

class OnePacket : public PacketPeer {
public:
	std::vector<uint8_t> packet;
	std::vector<uint8_t> put;
	int puts = 0;
	Error error = OK;

	int get_available_packet_count() const override { return 1; }
	Error get_packet(const uint8_t *&r_buffer, int &r_buffer_size) override {
		if (error) {
			return error;
		}
		r_buffer = packet.data();
		r_buffer_size = (int)packet.size();
		return OK;
	}
	Error put_packet(const uint8_t *p_buffer, int p_size) override {
		puts++;
		put.assign(p_buffer, p_buffer + p_size);
		return OK;
	}
	int get_max_packet_size() const override { return 1 << 16; }
};

TEST(BaseDefaults, PacketBuffers) {
	Ref<OnePacket> peer = memnew(OnePacket);
	EXPECT_EQ(peer->get_last_get_error(), OK);
	EXPECT_EQ(peer->get_encode_buffer_max_size(), 8388608);

	peer->packet = { 1, 2, 3 };
	Vector<uint8_t> got;
	EXPECT_EQ(peer->get_packet_buffer(got), OK);
	ASSERT_EQ(got.size(), 3);
	EXPECT_EQ(got[2], 3);

	peer->error = ERR_BUSY;
	got.clear();
	EXPECT_EQ(peer->get_packet_buffer(got), ERR_BUSY);
	EXPECT_EQ(got.size(), 0);

	EXPECT_EQ(peer->put_packet_buffer(Vector<uint8_t>()), OK);
	EXPECT_EQ(peer->puts, 0);
	Vector<uint8_t> data;
	data.push_back(9);
	EXPECT_EQ(peer->put_packet_buffer(data), OK);
	EXPECT_EQ(peer->puts, 1);
	EXPECT_EQ(peer->put, std::vector<uint8_t>{ 9 });
}

/* Small data classes */

TEST(BaseDefaults, NewObjectsOfTheFileLayer) {
	Ref<PCKPacker> packer = memnew(PCKPacker);
	EXPECT_FALSE(packer->is_open());
	EXPECT_EQ(packer->get_alignment(), 0);
	EXPECT_EQ(packer->get_key().size(), 0);
	EXPECT_FALSE(packer->is_directory_encrypted());
	EXPECT_EQ(packer->get_files_base_offset(), 0u);
	EXPECT_EQ(packer->get_file_base_offset(), 0u);
	EXPECT_EQ(packer->get_directory_base_offset(), 0u);
	EXPECT_EQ(packer->get_file_count(), 0);

	Ref<PackedDataContainer> container = memnew(PackedDataContainer);
	EXPECT_EQ(container->get_data().size(), 0);
	EXPECT_EQ(container->size_bytes(), 0);

	Ref<XMLParser> parser = memnew(XMLParser);
	EXPECT_EQ(parser->get_node_type(), XMLParser::NODE_NONE);
	EXPECT_EQ(parser->get_node_name(), "");
	EXPECT_FALSE(parser->is_empty());
	EXPECT_EQ(parser->get_node_offset(), 0u);
	EXPECT_EQ(parser->get_attribute_count(), 0);
	EXPECT_EQ(parser->get_current_line(), 0);
	EXPECT_FALSE(parser->has_data());
	EXPECT_EQ(parser->get_length(), 0u);
	EXPECT_EQ(parser->get_read_position(), 0u);

	Ref<PListNode> node = memnew(PListNode);
	EXPECT_EQ(node->data_type, PListNode::PL_NODE_TYPE_NIL);
	EXPECT_EQ(node->data_string.length(), 0);
	EXPECT_EQ(node->data_array.size(), 0);
	EXPECT_EQ(node->data_dict.size(), 0u);
	EXPECT_EQ(node->data_int, 0);
	// A new document holds an empty dictionary.
	Ref<PList> plist = memnew(PList);
	ASSERT_TRUE(plist->get_root().is_valid());
	EXPECT_EQ(plist->get_root()->data_type, PListNode::PL_NODE_TYPE_DICT);
	EXPECT_EQ(plist->get_root()->data_dict.size(), 0u);

	RemoteFilesystemClient client;
	EXPECT_EQ(client.get_cache_path(), "");
	EXPECT_EQ(client.get_created_directory_count(), 0);
}

} // namespace
