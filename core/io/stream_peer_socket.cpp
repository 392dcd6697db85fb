#include "core/io/stream_peer_socket.h"

#include "core/error/error_macros.h"
#include "core/object/class_db.h"
#include "core/os/os.h"

namespace {

enum class Retry {
	AGAIN, // The socket is ready again.
	STOP, // Would block and blocking was not asked for.
	LOST, // The connection failed.
};

// What follows a send or receive that did not go through.
Retry retry_after(NetSocket &p_sock, Error p_err, NetSocket::PollType p_wait_for, bool p_block) {
	if (p_err != ERR_BUSY) {
		return Retry::LOST;
	}
	if (!p_block) {
		return Retry::STOP;
	}
	return p_sock.poll(p_wait_for, -1) == OK ? Retry::AGAIN : Retry::LOST;
}

} // namespace

uint64_t StreamPeerSocket::_ticks_msec() {
	return OS::get_singleton() ? OS::get_singleton()->get_ticks_msec() : 0;
}

Error StreamPeerSocket::poll() {
	if (status == STATUS_CONNECTED) {
		Error err = _sock->poll(NetSocket::POLL_TYPE_IN, 0);
		if (err == OK) {
			// Readable with nothing pending: the remote end has closed.
			if (_sock->get_available_bytes() == 0) {
				disconnect_from_host();
				return OK;
			}
		}
		err = _sock->poll(NetSocket::POLL_TYPE_IN_OUT, 0);
		if (err != OK && err != ERR_BUSY) {
			disconnect_from_host();
			status = STATUS_ERROR;
			return err;
		}
		return OK;
	}

	if (status != STATUS_CONNECTING) {
		return OK;
	}

	const Error err = _sock->connect_to_host(peer_address);
	if (err == OK) {
		status = STATUS_CONNECTED;
		return OK;
	}
	if (err == ERR_BUSY && _ticks_msec() <= timeout) {
		return OK; // Still connecting.
	}
	disconnect_from_host();
	status = STATUS_ERROR;
	return ERR_CONNECTION_ERROR;
}

Error StreamPeerSocket::write(const uint8_t *p_data, int p_bytes, int &r_sent, bool p_block) {
	ERR_FAIL_COND_V(_sock.is_null(), ERR_UNAVAILABLE);

	if (status != STATUS_CONNECTED) {
		return FAILED;
	}
	ERR_FAIL_COND_V(p_bytes < 0, ERR_INVALID_PARAMETER);

	int data_to_send = p_bytes;
	const uint8_t *offset = p_data;
	int total_sent = 0;

	while (data_to_send) {
		int sent_amount = 0;
		const Error err = _sock->send(offset, data_to_send, sent_amount);

		if (err != OK) {
			const Retry next = retry_after(*_sock.ptr(), err, NetSocket::POLL_TYPE_OUT, p_block);
			if (next == Retry::LOST) {
				disconnect_from_host();
				return FAILED;
			}
			if (next == Retry::STOP) {
				break;
			}
			continue;
		}

		data_to_send -= sent_amount;
		offset += sent_amount;
		total_sent += sent_amount;
	}

	r_sent = total_sent;
	return OK;
}

Error StreamPeerSocket::read(uint8_t *p_buffer, int p_bytes, int &r_received, bool p_block) {
	if (status != STATUS_CONNECTED) {
		return FAILED;
	}
	ERR_FAIL_COND_V(p_bytes < 0, ERR_INVALID_PARAMETER);

	int to_read = p_bytes;
	int total_read = 0;
	r_received = 0;

	while (to_read) {
		int read = 0;
		const Error err = _sock->recv(p_buffer + total_read, to_read, read);

		if (err != OK) {
			const Retry next = retry_after(*_sock.ptr(), err, NetSocket::POLL_TYPE_IN, p_block);
			if (next == Retry::LOST) {
				disconnect_from_host();
				return FAILED;
			}
			if (next == Retry::STOP) {
				break;
			}
			continue;
		}

		if (read == 0) {
			disconnect_from_host();
			r_received = total_read;
			return ERR_FILE_EOF;
		}

		to_read -= read;
		total_read += read;

		if (!p_block) {
			break;
		}
	}

	r_received = total_read;
	return OK;
}

void StreamPeerSocket::disconnect_from_host() {
	if (_sock.is_valid() && _sock->is_open()) {
		_sock->close();
	}
	timeout = 0;
	status = STATUS_NONE;
	peer_address = NetSocket::Address();
}

Error StreamPeerSocket::wait(NetSocket::PollType p_type, int p_timeout) {
	ERR_FAIL_COND_V(_sock.is_null() || !_sock->is_open(), ERR_UNAVAILABLE);
	return _sock->poll(p_type, p_timeout);
}

Error StreamPeerSocket::put_data(const uint8_t *p_data, int p_bytes) {
	int total;
	return write(p_data, p_bytes, total, true);
}

Error StreamPeerSocket::put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) {
	return write(p_data, p_bytes, r_sent, false);
}

Error StreamPeerSocket::get_data(uint8_t *p_buffer, int p_bytes) {
	int total;
	return read(p_buffer, p_bytes, total, true);
}

Error StreamPeerSocket::get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) {
	return read(p_buffer, p_bytes, r_received, false);
}

int StreamPeerSocket::get_available_bytes() const {
	ERR_FAIL_COND_V(_sock.is_null(), -1);
	return _sock->get_available_bytes();
}

StreamPeerSocket::StreamPeerSocket() :
		_sock(NetSocket::create()) {
}

StreamPeerSocket::~StreamPeerSocket() {
	disconnect_from_host();
}

Error StreamPeerSocket::_connect_socket(const NetSocket::Address &p_addr) {
	const Error err = _sock->connect_to_host(p_addr);
	if (err == OK) {
		status = STATUS_CONNECTED;
	} else if (err == ERR_BUSY) {
		status = STATUS_CONNECTING;
	} else {
		ERR_PRINT("Connection to remote host failed!");
		disconnect_from_host();
		return FAILED;
	}
	peer_address = p_addr;
	return OK;
}

void StreamPeerSocket::_bind_compatibility_methods() {
	ClassDB::bind_compatibility_method(D_METHOD("get_status"), &StreamPeerSocket::_get_status_bind_compat);
}

void StreamPeerSocket::_bind_methods() {
	ClassDB::bind_method(D_METHOD("poll"), &StreamPeerSocket::poll);
	ClassDB::bind_method(D_METHOD("get_status"), &StreamPeerSocket::get_status);
	ClassDB::bind_method(D_METHOD("disconnect_from_host"), &StreamPeerSocket::disconnect_from_host);

	BIND_ENUM_CONSTANT(STATUS_NONE);
	BIND_ENUM_CONSTANT(STATUS_CONNECTING);
	BIND_ENUM_CONSTANT(STATUS_CONNECTED);
	BIND_ENUM_CONSTANT(STATUS_ERROR);
}
