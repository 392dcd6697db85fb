#pragma once

// Shared helpers of the debugger tests: a loopback listener and a bounded wait.

#include "core/io/tcp_server.h"
#include "core/os/os.h"

#include <functional>

// Polls the condition until it holds or the time is up.
inline bool wait_until(const std::function<bool()> &p_cond, uint64_t p_timeout_msec = 5000) {
	const uint64_t end = OS::get_singleton()->get_ticks_msec() + p_timeout_msec;
	while (!p_cond()) {
		if (OS::get_singleton()->get_ticks_msec() > end) {
			return false;
		}
		OS::get_singleton()->delay_usec(1000);
	}
	return true;
}

// A listener on a free loopback port.
struct LoopbackServer {
	Ref<TCPServer> server;
	int port = 0;

	// Listens once the platform sockets are set up.
	bool start() {
		server.instantiate();
		if (server->listen(0, IPAddress("127.0.0.1")) == OK) {
			port = server->get_local_port();
		}
		return port > 0;
	}
	~LoopbackServer() {
		if (server.is_valid()) {
			server->stop();
		}
	}

	String uri() const { return "tcp://127.0.0.1:" + itos(port); }

	Ref<StreamPeerTCP> accept() {
		if (!wait_until([&]() { return server->is_connection_available(); })) {
			return Ref<StreamPeerTCP>();
		}
		return server->take_connection();
	}
};
