#include "core/debugger/remote_debugger_peer.h"

#include "core/debugger/debugger_settings.h"
#include "core/io/ip.h"
#include "core/io/marshalls.h"
#include "core/io/stream_peer_tcp.h"
#include "core/io/stream_peer_uds.h"
#include "core/os/os.h"
#include "core/string/print_string.h"

RemoteDebuggerPeer::RemoteDebuggerPeer() {
	max_queued_messages = DebuggerSettings::max_queued_messages();
}

Error RemoteDebuggerPeerTCP::put_message(const Array &p_arr) {
	MutexLock lock(mutex);
	if (out_queue.size() >= max_queued_messages) {
		return ERR_OUT_OF_MEMORY;
	}
	out_queue.push_back(p_arr);
	return OK;
}

bool RemoteDebuggerPeerTCP::has_message() {
	MutexLock lock(mutex);
	return !in_queue.is_empty();
}

Array RemoteDebuggerPeerTCP::get_message() {
	Array out;
	bool queued = false;
	{
		MutexLock lock(mutex);
		queued = !in_queue.is_empty();
		if (queued) {
			out = in_queue.front()->get();
			in_queue.pop_front();
		}
	}
	// Reported outside the lock: the report may be sent through this peer.
	ERR_FAIL_COND_V_MSG(!queued, Array(), "No remote debugger messages in queue.");
	return out;
}

void RemoteDebuggerPeerTCP::close() {
	running = false;
	if (thread.is_started()) {
		thread.wait_to_finish();
	}
	stream->disconnect_from_host();
	out_buf.clear();
	in_buf.clear();
}

RemoteDebuggerPeerTCP::RemoteDebuggerPeerTCP(Ref<StreamPeerSocket> p_stream) {
	DEV_ASSERT(p_stream.is_valid());
	stream = p_stream;
	// Both buffers are reused for every message.
	in_buf.resize(IN_BUFFER_SIZE);
	out_buf.resize(OUT_BUFFER_SIZE);
	connected = true;
	running = true;
	thread.start(_thread_func, this);
}

RemoteDebuggerPeerTCP::~RemoteDebuggerPeerTCP() {
	close();
}

void RemoteDebuggerPeerTCP::_write_out() {
	while (stream->get_status() == StreamPeerSocket::STATUS_CONNECTED && stream->wait(NetSocket::POLL_TYPE_OUT) == OK) {
		uint8_t *buf = out_buf.ptrw();
		if (out_remaining <= 0) {
			Array arr;
			{
				MutexLock lock(mutex);
				if (out_queue.is_empty()) {
					break;
				}
				arr = out_queue.front()->get();
				out_queue.pop_front();
			}
			int size = 0;
			Error err = encode_variant(arr, nullptr, size);
			ERR_CONTINUE(err != OK || size > out_buf.size() - 4);
			encode_variant(arr, &buf[4], size);
			encode_uint32(uint32_t(size), buf);
			out_remaining = size + 4;
			out_pos = 0;
		}
		int sent = 0;
		stream->put_partial_data(buf + out_pos, out_remaining, sent);
		out_remaining -= sent;
		out_pos += sent;
		if (sent == 0) {
			break;
		}
	}
}

void RemoteDebuggerPeerTCP::_read_in() {
	while (stream->get_status() == StreamPeerSocket::STATUS_CONNECTED && stream->wait(NetSocket::POLL_TYPE_IN) == OK) {
		uint8_t *buf = in_buf.ptrw();
		if (in_remaining <= 0) {
			// Leave the bytes in the socket while the reader is behind.
			int queued = 0;
			{
				MutexLock lock(mutex);
				queued = in_queue.size();
			}
			if (queued > max_queued_messages || stream->get_available_bytes() < 4) {
				break;
			}
			int read = 0;
			Error err = stream->get_partial_data(buf, 4, read);
			uint32_t size = decode_uint32(buf);
			if (read != 4 || err != OK || !is_valid_length(size)) {
				// Whatever follows cannot be framed any more: drop the connection
				// instead of reading a length from the middle of a payload.
				ERR_PRINT(vformat("Remote Debugger: Invalid message length %d received, closing the connection.", int64_t(size)));
				stream->disconnect_from_host();
				connected = false;
				break;
			}
			in_remaining = int(size);
			in_pos = 0;
		}
		int read = 0;
		stream->get_partial_data(buf + in_pos, in_remaining, read);
		in_remaining -= read;
		in_pos += read;
		if (in_remaining == 0) {
			Array message;
			if (!decode_message(buf, in_pos, message)) {
				continue;
			}
			MutexLock lock(mutex);
			in_queue.push_back(message);
		} else if (read == 0) {
			break;
		}
	}
}

bool RemoteDebuggerPeerTCP::decode_message(const uint8_t *p_buf, int p_size, Array &r_message) {
	Variant var;
	int read = 0;
	Error err = decode_variant(var, p_buf, p_size, &read, false);
	if (read != p_size || err != OK) {
		ERR_PRINT("Condition \"read != in_pos || err != OK\" is true. Continuing.");
		return false;
	}
	ERR_FAIL_COND_V_MSG(var.get_type() != Variant::ARRAY, false, "Malformed packet received, not an Array.");
	r_message = var;
	return true;
}

void RemoteDebuggerPeerTCP::_poll() {
	stream->poll();
	if (connected) {
		_write_out();
		_read_in();
		if (connected) {
			connected = stream->get_status() == StreamPeerSocket::STATUS_CONNECTED;
		}
	}
}

void RemoteDebuggerPeerTCP::_thread_func(void *p_ud) {
	// One cycle takes at least this long, so an idle peer costs little.
	const uint64_t min_tick = 6900;
	RemoteDebuggerPeerTCP *peer = static_cast<RemoteDebuggerPeerTCP *>(p_ud);
	while (peer->running && peer->is_peer_connected()) {
		uint64_t ticks_usec = OS::get_singleton()->get_ticks_usec();
		peer->_poll();
		if (!peer->is_peer_connected()) {
			break;
		}
		ticks_usec = OS::get_singleton()->get_ticks_usec() - ticks_usec;
		if (ticks_usec < min_tick) {
			OS::get_singleton()->delay_usec(min_tick - ticks_usec);
		}
	}
}

Error RemoteDebuggerPeerTCP::_try_connect(Ref<StreamPeerSocket> p_stream) {
	static const int waits[] = { 1, 10, 100, 1000, 1000, 1000 };
	for (int wait : waits) {
		p_stream->poll();
		if (p_stream->get_status() == StreamPeerSocket::STATUS_CONNECTED) {
			print_verbose("Remote Debugger: Connected!");
			break;
		}
		OS::get_singleton()->delay_usec(uint32_t(wait) * 1000);
		print_verbose("Remote Debugger: Connection failed with status: '" + String::num_int64(p_stream->get_status()) + "', retrying in " + String::num_int64(wait) + " msec.");
	}
	if (p_stream->get_status() != StreamPeerSocket::STATUS_CONNECTED) {
		ERR_PRINT(vformat("Remote Debugger: Unable to connect. Status: %s.", String::num_int64(p_stream->get_status())));
		return FAILED;
	}
	return OK;
}

void RemoteDebuggerPeerTCP::parse_host_port(const String &p_text, String &r_host, int &r_port) {
	r_host = p_text;
	r_port = DEFAULT_PORT;
	if (p_text.begins_with("[")) {
		// "[v6]" or "[v6]:port": the colons inside the brackets are the address.
		int end = p_text.find_char(']');
		if (end != -1) {
			r_host = p_text.substr(1, end - 1);
			String rest = p_text.substr(end + 1);
			if (rest.begins_with(":")) {
				r_port = rest.substr(1).to_int();
			}
			return;
		}
	}
	int sep = p_text.rfind_char(':');
	if (sep != -1) {
		r_port = p_text.substr(sep + 1).to_int();
		r_host = p_text.substr(0, sep);
	}
}

RemoteDebuggerPeer *RemoteDebuggerPeerTCP::create_tcp(const String &p_uri) {
	ERR_FAIL_COND_V(!p_uri.begins_with("tcp://"), nullptr);

	String debug_host;
	int debug_port = DEFAULT_PORT;
	parse_host_port(p_uri.replace_first("tcp://", ""), debug_host, debug_port);

	IPAddress ip;
	if (IPAddress::is_valid_ip_address(debug_host)) {
		ip = IPAddress(debug_host);
	} else if (IP::get_singleton()) {
		ip = IP::get_singleton()->resolve_hostname(debug_host);
	}

	Ref<StreamPeerTCP> stream;
	stream.instantiate();
	Error err = stream->connect_to_host(ip, debug_port);
	ERR_FAIL_COND_V_MSG(err != OK, nullptr, vformat("Remote Debugger: Unable to connect to host '%s:%d'.", debug_host, debug_port));
	if (_try_connect(stream) != OK) {
		return nullptr;
	}
	return memnew(RemoteDebuggerPeerTCP(stream));
}

RemoteDebuggerPeer *RemoteDebuggerPeerTCP::create_unix(const String &p_uri) {
	ERR_FAIL_COND_V(!p_uri.begins_with("unix://"), nullptr);

	String path = p_uri.replace_first("unix://", "");
	Ref<StreamPeerUDS> stream;
	stream.instantiate();
	Error err = stream->connect_to_host(path);
	ERR_FAIL_COND_V_MSG(err != OK && err != ERR_BUSY, nullptr, vformat("Remote Debugger: Unable to connect to socket path '%s'.", path));
	if (_try_connect(stream) != OK) {
		return nullptr;
	}
	return memnew(RemoteDebuggerPeerTCP(stream));
}
