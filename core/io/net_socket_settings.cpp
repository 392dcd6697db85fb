#include "core/io/net_socket_settings.h"

#include "core/string/ustring.h"

#include <atomic>

namespace {

std::atomic<NetSocketSettings::IntReader> int_reader{ nullptr };

int64_t read_int(const char *p_name, int64_t p_default, int64_t p_min, int64_t p_max) {
	const NetSocketSettings::IntReader reader = int_reader.load();
	const int64_t value = reader ? reader(String(p_name), p_default) : p_default;
	return value < p_min ? p_min : (value > p_max ? p_max : value);
}

} // namespace

void NetSocketSettings::set_int_reader(IntReader p_reader) {
	int_reader.store(p_reader);
}

int NetSocketSettings::tcp_connect_timeout_seconds() {
	return (int)read_int("network/limits/tcp/connect_timeout_seconds", 30, 1, 1800);
}

int NetSocketSettings::unix_connect_timeout_seconds() {
	return (int)read_int("network/limits/unix/connect_timeout_seconds", 30, 1, 1800);
}

int NetSocketSettings::packet_peer_stream_max_buffer_po2() {
	return (int)read_int("network/limits/packet_peer_stream/max_buffer_po2", 16, 8, 30);
}
