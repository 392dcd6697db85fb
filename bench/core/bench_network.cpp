// TCP stream peers over loopback against plain send and recv, and SHA-256
// and AES-CBC through the hashing and AES contexts against direct Mbed TLS
// calls.

#include "core/crypto/aes_context.h"
#include "core/crypto/hashing_context.h"
#include "core/io/stream_peer_tcp.h"
#include "core/io/tcp_server.h"
#include "core/object/class_db.h"
#include "core/string/string_name.h"
#include "drivers/unix/net_socket_unix.h"

#include <benchmark/benchmark.h>

#include <mbedtls/aes.h>
#include <mbedtls/sha256.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int64_t TRANSFER = int64_t(1) << 30; // 1 GiB.
constexpr int WRITE_SIZE = 64 << 10;
constexpr int HASH_DATA = 64 << 20;

void ensure_setup() {
	static bool done = false;
	if (done) {
		return;
	}
	done = true;
	if (!StringName::is_configured()) {
		StringName::setup();
	}
	ClassDB::register_class<Object>();
	ClassDB::register_class<RefCounted>();
	ClassDB::register_abstract_class<StreamPeer>();
	ClassDB::register_abstract_class<StreamPeerSocket>();
	ClassDB::register_class<StreamPeerTCP>();
	ClassDB::register_abstract_class<SocketServer>();
	ClassDB::register_class<TCPServer>();
	ClassDB::register_class<HashingContext>();
	ClassDB::register_class<AESContext>();
	NetSocketUnix::make_default();
}

std::vector<uint8_t> pattern(size_t p_size) {
	std::vector<uint8_t> v(p_size);
	uint32_t x = 1;
	for (uint8_t &b : v) {
		x = x * 1664525u + 1013904223u;
		b = uint8_t(x >> 24);
	}
	return v;
}

void BM_TcpStreamPeer(benchmark::State &state) {
	ensure_setup();
	const std::vector<uint8_t> chunk = pattern(WRITE_SIZE);
	for (auto _ : state) {
		Ref<TCPServer> server;
		server.instantiate();
		server->listen(0, IPAddress("127.0.0.1"));
		Ref<StreamPeerTCP> client;
		client.instantiate();
		client->connect_to_host(IPAddress("127.0.0.1"), server->get_local_port());
		Ref<StreamPeerTCP> conn;
		while (conn.is_null() || client->get_status() != StreamPeerSocket::STATUS_CONNECTED) {
			client->poll();
			if (conn.is_null()) {
				conn = server->take_connection();
			}
		}
		std::thread reader([&]() {
			std::vector<uint8_t> buf(WRITE_SIZE);
			int64_t total = 0;
			while (total < TRANSFER) {
				int got = 0;
				if (conn->get_partial_data(buf.data(), WRITE_SIZE, got) != OK) {
					break;
				}
				if (got == 0) {
					conn->wait(NetSocket::POLL_TYPE_IN, -1);
				}
				total += got;
			}
		});
		for (int64_t sent = 0; sent < TRANSFER; sent += WRITE_SIZE) {
			client->put_data(chunk.data(), WRITE_SIZE);
		}
		reader.join();
	}
	state.SetBytesProcessed(state.iterations() * TRANSFER);
}

void BM_TcpPlainSocket(benchmark::State &state) {
	const std::vector<uint8_t> chunk = pattern(WRITE_SIZE);
	for (auto _ : state) {
		const int ls = socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in addr = {};
		addr.sin_family = AF_INET;
		addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		bind(ls, (sockaddr *)&addr, sizeof(addr));
		listen(ls, 8);
		socklen_t len = sizeof(addr);
		getsockname(ls, (sockaddr *)&addr, &len);
		const int cs = socket(AF_INET, SOCK_STREAM, 0);
		connect(cs, (sockaddr *)&addr, sizeof(addr));
		const int as = accept(ls, nullptr, nullptr);
		std::thread reader([&]() {
			std::vector<uint8_t> buf(WRITE_SIZE);
			int64_t total = 0;
			while (total < TRANSFER) {
				const ssize_t got = recv(as, buf.data(), WRITE_SIZE, 0);
				if (got <= 0) {
					break;
				}
				total += got;
			}
		});
		for (int64_t sent = 0; sent < TRANSFER; sent += WRITE_SIZE) {
			size_t off = 0;
			while (off < (size_t)WRITE_SIZE) {
				const ssize_t n = send(cs, chunk.data() + off, WRITE_SIZE - off, MSG_NOSIGNAL);
				if (n <= 0) {
					break;
				}
				off += n;
			}
		}
		reader.join();
		close(as);
		close(cs);
		close(ls);
	}
	state.SetBytesProcessed(state.iterations() * TRANSFER);
}

// The pieces a script would pass: one array per update.
std::vector<Vector<uint8_t>> pieces_of(const std::vector<uint8_t> &p_raw) {
	std::vector<Vector<uint8_t>> pieces;
	for (size_t off = 0; off < p_raw.size(); off += WRITE_SIZE) {
		Vector<uint8_t> p;
		p.resize(WRITE_SIZE);
		memcpy(p.ptrw(), p_raw.data() + off, WRITE_SIZE);
		pieces.push_back(p);
	}
	return pieces;
}

void BM_Sha256HashingContext(benchmark::State &state) {
	ensure_setup();
	const std::vector<Vector<uint8_t>> pieces = pieces_of(pattern(HASH_DATA));
	for (auto _ : state) {
		Ref<HashingContext> ctx;
		ctx.instantiate();
		ctx->start(HashingContext::HASH_SHA256);
		for (const Vector<uint8_t> &p : pieces) {
			ctx->update(p);
		}
		benchmark::DoNotOptimize(ctx->finish());
	}
	state.SetBytesProcessed(state.iterations() * HASH_DATA);
}

void BM_Sha256MbedTLS(benchmark::State &state) {
	const std::vector<uint8_t> data = pattern(HASH_DATA);
	for (auto _ : state) {
		mbedtls_sha256_context ctx;
		mbedtls_sha256_init(&ctx);
		mbedtls_sha256_starts_ret(&ctx, 0);
		for (int off = 0; off < HASH_DATA; off += WRITE_SIZE) {
			mbedtls_sha256_update_ret(&ctx, data.data() + off, WRITE_SIZE);
		}
		unsigned char out[32];
		mbedtls_sha256_finish_ret(&ctx, out);
		mbedtls_sha256_free(&ctx);
		benchmark::DoNotOptimize(out);
	}
	state.SetBytesProcessed(state.iterations() * HASH_DATA);
}

void BM_AesCbcAESContext(benchmark::State &state) {
	ensure_setup();
	Vector<uint8_t> key;
	key.resize(32);
	Vector<uint8_t> iv;
	iv.resize(16);
	const std::vector<Vector<uint8_t>> pieces = pieces_of(pattern(HASH_DATA));
	for (auto _ : state) {
		Ref<AESContext> ctx;
		ctx.instantiate();
		ctx->start(AESContext::MODE_CBC_ENCRYPT, key, iv);
		for (const Vector<uint8_t> &p : pieces) {
			benchmark::DoNotOptimize(ctx->update(p));
		}
		ctx->finish();
	}
	state.SetBytesProcessed(state.iterations() * HASH_DATA);
}

void BM_AesCbcMbedTLS(benchmark::State &state) {
	const std::vector<uint8_t> raw = pattern(HASH_DATA);
	std::vector<uint8_t> out(WRITE_SIZE);
	const unsigned char key[32] = {};
	for (auto _ : state) {
		mbedtls_aes_context ctx;
		mbedtls_aes_init(&ctx);
		mbedtls_aes_setkey_enc(&ctx, key, 256);
		unsigned char iv[16] = {};
		for (int off = 0; off < HASH_DATA; off += WRITE_SIZE) {
			mbedtls_aes_crypt_cbc(&ctx, MBEDTLS_AES_ENCRYPT, WRITE_SIZE, iv, raw.data() + off, out.data());
			benchmark::DoNotOptimize(out.data());
		}
		mbedtls_aes_free(&ctx);
	}
	state.SetBytesProcessed(state.iterations() * HASH_DATA);
}

} // namespace

BENCHMARK(BM_TcpStreamPeer)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_TcpPlainSocket)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Sha256HashingContext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sha256MbedTLS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AesCbcAESContext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AesCbcMbedTLS)->Unit(benchmark::kMillisecond);
