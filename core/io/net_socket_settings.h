#pragma once

#include <cstdint>

class String;

// The project settings that the network layer reads, all in one place.
// The settings layer installs the reader; without one every setting reads
// as its default.
struct NetSocketSettings {
	// Returns the integer setting p_name, or p_default when it is not set.
	using IntReader = int64_t (*)(const String &p_name, int64_t p_default);

	static void set_int_reader(IntReader p_reader);

	// "network/limits/tcp/connect_timeout_seconds": 30, 1 to 1800.
	static int tcp_connect_timeout_seconds();
	// "network/limits/unix/connect_timeout_seconds": 30, 1 to 1800.
	static int unix_connect_timeout_seconds();
	// "network/limits/packet_peer_stream/max_buffer_po2": 16, 8 or more
	// (kept below 31 so that the buffer size fits an int).
	static int packet_peer_stream_max_buffer_po2();
};
