#include "core/io/http_client_tcp.h"

#include "core/crypto/crypto.h"
#include "core/error/error_macros.h"
#include "core/io/ip.h"
#include "core/io/stream_peer_tls.h"
#include "core/object/class_db.h"
#include "core/os/os.h"
#include "core/version.h"

#include <cstring>

HTTPClient *(*HTTPClient::_create)(bool p_notify_postinitialize) = HTTPClientTCP::_create_func;

namespace {

bool ends_with(const Vector<uint8_t> &p_bytes, const char *p_tail) {
	const int len = (int)strlen(p_tail);
	const int size = p_bytes.size();
	if (size < len) {
		return false;
	}
	return memcmp(p_bytes.ptr() + size - len, p_tail, len) == 0;
}

bool is_decimal(const String &p_text) {
	if (p_text.is_empty() || p_text.length() > 18) {
		return false;
	}
	for (int i = 0; i < p_text.length(); i++) {
		if (p_text[i] < '0' || p_text[i] > '9') {
			return false;
		}
	}
	return true;
}

} // namespace

HTTPClient *HTTPClientTCP::_create_func(bool p_notify_postinitialize) {
	return static_cast<HTTPClient *>(ClassDB::creator<HTTPClientTCP>(p_notify_postinitialize));
}

Error HTTPClientTCP::connect_to_host(const String &p_host, int p_port, Ref<TLSOptions> p_options) {
	close();

	conn_port = p_port;
	conn_host = p_host;
	tls_options = p_options;
	ip_candidates.clear();

	const String host_lower = conn_host.to_lower();
	if (host_lower.begins_with("http://")) {
		conn_host = conn_host.substr(7);
		tls_options.unref();
	} else if (host_lower.begins_with("https://")) {
		if (tls_options.is_null()) {
			tls_options = TLSOptions::client();
		}
		conn_host = conn_host.substr(8);
	}

	ERR_FAIL_COND_V(tls_options.is_valid() && tls_options->is_server(), ERR_INVALID_PARAMETER);
	ERR_FAIL_COND_V_MSG(tls_options.is_valid() && !StreamPeerTLS::is_available(), ERR_UNAVAILABLE, "HTTPS is not available in this build.");
	ERR_FAIL_COND_V(conn_host.length() < HOST_MIN_LEN, ERR_INVALID_PARAMETER);

	if (conn_port < 0) {
		conn_port = tls_options.is_valid() ? PORT_HTTPS : PORT_HTTP;
	}

	connection = tcp_connection;

	if (tls_options.is_valid() && https_proxy_port != -1) {
		proxy_client.instantiate(); // Opens the tunnel first.
		server_host = https_proxy_host;
		server_port = https_proxy_port;
	} else if (tls_options.is_null() && http_proxy_port != -1) {
		server_host = http_proxy_host;
		server_port = http_proxy_port;
	} else {
		server_host = conn_host;
		server_port = conn_port;
	}

	if (IPAddress::is_valid_ip_address(server_host)) {
		// A literal address: connect at once.
		const Error err = tcp_connection->connect_to_host(IPAddress(server_host), server_port);
		if (err) {
			status = STATUS_CANT_CONNECT;
			return err;
		}
		status = STATUS_CONNECTING;
	} else {
		// A host name: queue its lookup.
		ERR_FAIL_NULL_V(IP::get_singleton(), ERR_UNAVAILABLE);
		resolving = IP::get_singleton()->resolve_hostname_queue_item(server_host);
		if (resolving == IP::RESOLVER_INVALID_ID) {
			status = STATUS_CANT_RESOLVE;
			return ERR_CANT_RESOLVE;
		}
		status = STATUS_RESOLVING;
	}
	return OK;
}

void HTTPClientTCP::set_connection(const Ref<StreamPeer> &p_connection) {
	ERR_FAIL_COND_MSG(p_connection.is_null(), "Connection is not a reference to a valid StreamPeer object.");

	if (tls_options.is_valid()) {
		ERR_FAIL_NULL_MSG(Object::cast_to<StreamPeerTLS>(p_connection.ptr()),
				"Connection is not a reference to a valid StreamPeerTLS object.");
	}

	if (connection == p_connection) {
		return;
	}

	close();
	connection = p_connection;
	status = STATUS_CONNECTED;
}

Ref<StreamPeer> HTTPClientTCP::get_connection() const {
	return connection;
}

bool HTTPClientTCP::check_request_url(Method p_method, const String &p_url) {
	// Blanks and control characters would split the request line.
	for (int i = 0; i < p_url.length(); i++) {
		if (p_url[i] <= ' ' || p_url[i] == 0x7f) {
			return false;
		}
	}
	switch (p_method) {
		case METHOD_CONNECT: {
			// An authority: host, colon, port.
			const int pos = p_url.find_char(':');
			return 0 < pos && pos < p_url.length() - 1;
		}
		case METHOD_OPTIONS: {
			if (p_url == "*") {
				return true;
			}
			[[fallthrough]];
		}
		default:
			return p_url.begins_with("/") || p_url.begins_with("http://") || p_url.begins_with("https://");
	}
}

Error HTTPClientTCP::request(Method p_method, const String &p_url, const Vector<String> &p_headers, const uint8_t *p_body, int p_body_size) {
	ERR_FAIL_INDEX_V(p_method, METHOD_MAX, ERR_INVALID_PARAMETER);
	ERR_FAIL_COND_V(!check_request_url(p_method, p_url), ERR_INVALID_PARAMETER);
	ERR_FAIL_COND_V(status != STATUS_CONNECTED, ERR_INVALID_PARAMETER);
	ERR_FAIL_COND_V(connection.is_null(), ERR_INVALID_DATA);
	ERR_FAIL_COND_V(p_body_size < 0, ERR_INVALID_PARAMETER);

	const Error err = verify_headers(p_headers);
	if (err) {
		return err;
	}

	// Bytes left over from the last response mean the stream is out of step.
	if (connection->get_available_bytes() > 0) {
		_fail_connection("HTTP response data left over from the previous request.");
		return ERR_CONNECTION_ERROR;
	}

	String uri = p_url;
	if (tls_options.is_null() && http_proxy_port != -1) {
		uri = vformat("http://%s:%d%s", conn_host, conn_port, p_url);
	}

	String request = String(_methods[p_method]) + " " + uri + " HTTP/1.1\r\n";
	bool add_host = true;
	bool add_clen = p_body_size > 0;
	bool add_uagent = true;
	bool add_accept = true;
	for (int i = 0; i < p_headers.size(); i++) {
		request += p_headers[i] + "\r\n";
		if (add_host && p_headers[i].findn("Host:") == 0) {
			add_host = false;
		}
		if (add_clen && p_headers[i].findn("Content-Length:") == 0) {
			add_clen = false;
		}
		if (add_uagent && p_headers[i].findn("User-Agent:") == 0) {
			add_uagent = false;
		}
		if (add_accept && p_headers[i].findn("Accept:") == 0) {
			add_accept = false;
		}
	}
	if (add_host) {
		if ((tls_options.is_valid() && conn_port == PORT_HTTPS) || (tls_options.is_null() && conn_port == PORT_HTTP)) {
			// The default port of the scheme is left out.
			request += "Host: " + conn_host + "\r\n";
		} else {
			request += "Host: " + conn_host + ":" + itos(conn_port) + "\r\n";
		}
	}
	if (add_clen) {
		request += "Content-Length: " + itos(p_body_size) + "\r\n";
	}
	if (add_uagent) {
		const String os_name = OS::get_singleton() ? OS::get_singleton()->get_name() : String("Unknown");
		request += "User-Agent: VidedUdiviv/" + String(VOREL_VERSION_FULL_CONFIG) + " (" + os_name + ")\r\n";
	}
	if (add_accept) {
		request += "Accept: */*\r\n";
	}
	request += "\r\n";

	const CharString cs = request.utf8();
	request_buffer->clear();
	request_buffer->put_data((const uint8_t *)cs.get_data(), cs.length());
	if (p_body_size > 0) {
		request_buffer->put_data(p_body, p_body_size);
	}
	request_buffer->seek(0);

	status = STATUS_REQUESTING;
	head_request = p_method == METHOD_HEAD;
	return OK;
}

bool HTTPClientTCP::has_response() const {
	return response_headers.size() != 0;
}

bool HTTPClientTCP::is_response_chunked() const {
	return chunked;
}

int HTTPClientTCP::get_response_code() const {
	return response_num;
}

Error HTTPClientTCP::get_response_headers(List<String> *r_response) {
	if (!response_headers.size()) {
		return ERR_INVALID_PARAMETER;
	}
	for (int i = 0; i < response_headers.size(); i++) {
		r_response->push_back(response_headers[i]);
	}
	response_headers.clear();
	return OK;
}

void HTTPClientTCP::close() {
	if (tcp_connection->get_status() != StreamPeerTCP::STATUS_NONE) {
		tcp_connection->disconnect_from_host();
	}

	connection.unref();
	proxy_client.unref();
	status = STATUS_DISCONNECTED;
	head_request = false;
	if (resolving != IP::RESOLVER_INVALID_ID) {
		if (IP::get_singleton()) {
			IP::get_singleton()->erase_resolve_item(resolving);
		}
		resolving = IP::RESOLVER_INVALID_ID;
	}

	ip_candidates.clear();
	response_headers.clear();
	response_str.clear();
	response_line_start = 0;
	request_buffer->clear();
	chunk.clear();
	body_size = -1;
	body_left = 0;
	chunk_left = 0;
	chunk_trailer_part = false;
	read_until_eof = false;
	response_num = 0;
	handshaking = false;
}

void HTTPClientTCP::_fail_connection(const char *p_message) {
	ERR_PRINT(p_message);
	close();
	status = STATUS_CONNECTION_ERROR;
}

Error HTTPClientTCP::_connect_next_candidate(Error p_none_left) {
	Error err = p_none_left;
	while (ip_candidates.size() > 0) {
		tcp_connection->disconnect_from_host();
		err = tcp_connection->connect_to_host(IPAddress(String(ip_candidates.pop_front())), server_port);
		if (err == OK) {
			return OK;
		}
	}
	return err;
}

Error HTTPClientTCP::_parse_response_head() {
	if (response_str.size() > MAX_RESPONSE_HEAD_BYTES) {
		_fail_connection("HTTP response head is too large.");
		return ERR_CONNECTION_ERROR;
	}
	const String response = String::utf8((const char *)response_str.ptr(), response_str.size());
	const Vector<String> responses = response.split("\n");
	body_size = -1;
	chunked = false;
	body_left = 0;
	chunk_left = 0;
	chunk_trailer_part = false;
	read_until_eof = false;
	response_str.clear();
	response_line_start = 0;
	response_headers.clear();
	response_num = RESPONSE_OK;

	// HTTP/1.1 keeps the connection unless the server says otherwise;
	// HTTP/1.0 closes it unless the server asks to keep it.
	bool close_requested = false;
	bool keep_alive_requested = false;
	bool http_1_0 = false;

	for (int i = 0; i < responses.size(); i++) {
		const String header = responses[i].strip_edges();
		const String s = header.to_lower();
		if (s.length() == 0) {
			continue;
		}
		if (s.begins_with("content-length:")) {
			const String value = s.substr(s.find_char(':') + 1).strip_edges();
			if (!is_decimal(value)) {
				_fail_connection("HTTP Content-Length is not a number.");
				return ERR_CONNECTION_ERROR;
			}
			body_size = value.to_int();
			body_left = body_size;
		} else if (s.begins_with("transfer-encoding:")) {
			// Coding names are case-insensitive; chunked is always the last one.
			const Vector<String> codings = s.substr(s.find_char(':') + 1).split(",");
			if (!codings.is_empty() && codings[codings.size() - 1].strip_edges() == "chunked") {
				chunked = true;
			}
		} else if (s.begins_with("connection:")) {
			for (const String &option : s.substr(s.find_char(':') + 1).split(",")) {
				const String name = option.strip_edges();
				close_requested = close_requested || name == "close";
				keep_alive_requested = keep_alive_requested || name == "keep-alive";
			}
		}

		if (i == 0 && responses[i].begins_with("HTTP")) {
			const String num = responses[i].get_slicec(' ', 1);
			response_num = num.to_int();
			http_1_0 = responses[i].begins_with("HTTP/1.0 ");
		} else {
			response_headers.push_back(header);
		}
	}
	const bool keep_alive = !close_requested && (!http_1_0 || keep_alive_requested);

	// A HEAD response has no body, whatever its length says.
	if (head_request) {
		body_size = 0;
		body_left = 0;
	}

	if (body_size != -1 || chunked) {
		status = STATUS_BODY;
	} else if (!keep_alive) {
		read_until_eof = true;
		status = STATUS_BODY;
	} else {
		status = STATUS_CONNECTED;
	}
	return OK;
}

Error HTTPClientTCP::poll() {
	if (tcp_connection.is_valid()) {
		tcp_connection->poll();
	}
	switch (status) {
		case STATUS_RESOLVING: {
			ERR_FAIL_COND_V(resolving == IP::RESOLVER_INVALID_ID, ERR_BUG);
			ERR_FAIL_NULL_V(IP::get_singleton(), ERR_BUG);

			const IP::ResolverStatus rstatus = IP::get_singleton()->get_resolve_item_status(resolving);
			switch (rstatus) {
				case IP::RESOLVER_STATUS_WAITING:
					return OK;

				case IP::RESOLVER_STATUS_DONE: {
					ip_candidates = IP::get_singleton()->get_resolve_item_addresses(resolving);
					IP::get_singleton()->erase_resolve_item(resolving);
					resolving = IP::RESOLVER_INVALID_ID;

					const Error err = _connect_next_candidate(ERR_BUG);
					if (err) {
						status = STATUS_CANT_CONNECT;
						return err;
					}
					status = STATUS_CONNECTING;
				} break;
				case IP::RESOLVER_STATUS_NONE:
				case IP::RESOLVER_STATUS_ERROR: {
					IP::get_singleton()->erase_resolve_item(resolving);
					resolving = IP::RESOLVER_INVALID_ID;
					close();
					status = STATUS_CANT_RESOLVE;
					return ERR_CANT_RESOLVE;
				} break;
			}
		} break;
		case STATUS_CONNECTING: {
			const StreamPeerTCP::Status s = tcp_connection->get_status();
			switch (s) {
				case StreamPeerTCP::STATUS_CONNECTING: {
					return OK;
				} break;
				case StreamPeerTCP::STATUS_CONNECTED: {
					if (tls_options.is_valid() && proxy_client.is_valid()) {
						Error err = proxy_client->poll();
						if (err == ERR_UNCONFIGURED) {
							proxy_client->set_connection(tcp_connection);
							const Vector<String> headers = { vformat("Host: %s:%d", conn_host, conn_port) };
							err = proxy_client->request(METHOD_CONNECT, vformat("%s:%d", conn_host, conn_port), headers, nullptr, 0);
							if (err != OK) {
								status = STATUS_CANT_CONNECT;
								return err;
							}
						} else if (err != OK) {
							status = STATUS_CANT_CONNECT;
							return err;
						}
						switch (proxy_client->get_status()) {
							case STATUS_REQUESTING: {
								return OK;
							} break;
							case STATUS_BODY: {
								proxy_client->read_response_body_chunk();
								return OK;
							} break;
							case STATUS_CONNECTED: {
								if (proxy_client->get_response_code() != RESPONSE_OK) {
									status = STATUS_CANT_CONNECT;
									return ERR_CANT_CONNECT;
								}
								proxy_client.unref();
								return OK;
							}
							case STATUS_DISCONNECTED:
							case STATUS_RESOLVING:
							case STATUS_CONNECTING: {
								status = STATUS_CANT_CONNECT;
								ERR_FAIL_V(ERR_BUG);
							} break;
							default: {
								status = STATUS_CANT_CONNECT;
								return ERR_CANT_CONNECT;
							} break;
						}
					} else if (tls_options.is_valid()) {
						Ref<StreamPeerTLS> tls_conn;
						if (!handshaking) {
							tls_conn = Ref<StreamPeerTLS>(StreamPeerTLS::create());
							const Error err = tls_conn.is_valid() ? tls_conn->connect_to_stream(tcp_connection, conn_host, tls_options) : ERR_UNAVAILABLE;
							if (err != OK) {
								close();
								status = STATUS_TLS_HANDSHAKE_ERROR;
								return ERR_CANT_CONNECT;
							}
							connection = tls_conn;
							handshaking = true;
						} else {
							tls_conn = static_cast<Ref<StreamPeerTLS>>(connection);
							if (tls_conn.is_null()) {
								close();
								status = STATUS_TLS_HANDSHAKE_ERROR;
								return ERR_CANT_CONNECT;
							}
							tls_conn->poll();
						}

						if (tls_conn->get_status() == StreamPeerTLS::STATUS_CONNECTED) {
							handshaking = false;
							ip_candidates.clear();
							status = STATUS_CONNECTED;
							return OK;
						} else if (tls_conn->get_status() != StreamPeerTLS::STATUS_HANDSHAKING) {
							close();
							status = STATUS_TLS_HANDSHAKE_ERROR;
							return ERR_CANT_CONNECT;
						}
						// Still handshaking.
					} else {
						ip_candidates.clear();
						status = STATUS_CONNECTED;
					}
					return OK;
				} break;
				case StreamPeerTCP::STATUS_ERROR:
				case StreamPeerTCP::STATUS_NONE: {
					const Error err = _connect_next_candidate(ERR_CANT_CONNECT);
					if (err == OK) {
						return OK;
					}
					close();
					status = STATUS_CANT_CONNECT;
					return err;
				} break;
			}
		} break;
		case STATUS_BODY:
		case STATUS_CONNECTED: {
			// Is the connection still alive?
			if (tls_options.is_valid()) {
				Ref<StreamPeerTLS> tmp = connection;
				if (tmp.is_null()) {
					status = STATUS_CONNECTION_ERROR;
					return ERR_CONNECTION_ERROR;
				}
				tmp->poll();
				if (tmp->get_status() != StreamPeerTLS::STATUS_CONNECTED) {
					status = STATUS_CONNECTION_ERROR;
					return ERR_CONNECTION_ERROR;
				}
			} else if (connection == tcp_connection && tcp_connection->get_status() != StreamPeerTCP::STATUS_CONNECTED) {
				status = STATUS_CONNECTION_ERROR;
				return ERR_CONNECTION_ERROR;
			}
			return OK;
		} break;
		case STATUS_REQUESTING: {
			if (request_buffer->get_available_bytes()) {
				int avail = request_buffer->get_available_bytes();
				int pos = request_buffer->get_position();
				const Vector<uint8_t> data = request_buffer->get_data_array();
				int wrote = 0;
				Error err;
				if (blocking) {
					err = connection->put_data(data.ptr() + pos, avail);
					wrote += avail;
				} else {
					err = connection->put_partial_data(data.ptr() + pos, avail, wrote);
				}
				if (err != OK) {
					close();
					status = STATUS_CONNECTION_ERROR;
					return ERR_CONNECTION_ERROR;
				}
				pos += wrote;
				request_buffer->seek(pos);
				if (avail - wrote > 0) {
					return OK;
				}
				request_buffer->clear();
			}
			while (true) {
				uint8_t byte;
				int rec = 0;
				const Error err = _get_http_data(&byte, 1, rec);
				if (err != OK) {
					close();
					status = STATUS_CONNECTION_ERROR;
					return ERR_CONNECTION_ERROR;
				}

				if (rec == 0) {
					return OK; // The rest comes with a later poll.
				}

				response_str.push_back(byte);
				if (response_str.size() > MAX_RESPONSE_HEAD_BYTES) {
					_fail_connection("HTTP response head is too large.");
					return ERR_CONNECTION_ERROR;
				}
				if (byte != '\n') {
					// Bound every line of the head, not only the whole.
					if (response_str.size() - response_line_start > MAX_RESPONSE_LINE_BYTES) {
						_fail_connection("HTTP response header line is too long.");
						return ERR_CONNECTION_ERROR;
					}
					continue;
				}
				response_line_start = response_str.size();
				if (ends_with(response_str, "\n\n") || ends_with(response_str, "\r\n\r\n")) {
					return _parse_response_head();
				}
			}
		} break;
		case STATUS_DISCONNECTED: {
			return ERR_UNCONFIGURED;
		} break;
		case STATUS_CONNECTION_ERROR:
		case STATUS_TLS_HANDSHAKE_ERROR: {
			return ERR_CONNECTION_ERROR;
		} break;
		case STATUS_CANT_CONNECT: {
			return ERR_CANT_CONNECT;
		} break;
		case STATUS_CANT_RESOLVE: {
			return ERR_CANT_RESOLVE;
		} break;
	}
	return OK;
}

int64_t HTTPClientTCP::get_response_body_length() const {
	return body_size;
}

PackedByteArray HTTPClientTCP::read_response_body_chunk() {
	ERR_FAIL_COND_V(status != STATUS_BODY, PackedByteArray());

	PackedByteArray ret;
	Error err = OK;

	if (chunked) {
		while (true) {
			if (chunk_trailer_part) {
				// Trailer lines are read and dropped up to the empty line.
				uint8_t b;
				int rec = 0;
				err = _get_http_data(&b, 1, rec);
				if (rec == 0) {
					break;
				}
				chunk.push_back(b);
				if (chunk.size() > MAX_RESPONSE_LINE_BYTES) {
					_fail_connection("HTTP chunk trailer line is too long.");
					return PackedByteArray();
				}
				const int cs = chunk.size();
				if ((cs >= 2 && chunk[cs - 2] == '\r' && chunk[cs - 1] == '\n')) {
					if (cs == 2) {
						chunk_trailer_part = false;
						status = STATUS_CONNECTED;
						chunk.clear();
						break;
					} else {
						chunk.clear();
					}
				}
			} else if (chunk_left == 0) {
				// A chunk-size line.
				uint8_t b;
				int rec = 0;
				err = _get_http_data(&b, 1, rec);
				if (rec == 0) {
					break;
				}
				chunk.push_back(b);

				// Extensions after the size may make the line longer than the
				// size alone could be.
				if (chunk.size() > MAX_CHUNK_SIZE_LINE_BYTES && (chunk.size() > MAX_RESPONSE_LINE_BYTES || !memchr(chunk.ptr(), ';', MAX_CHUNK_SIZE_LINE_BYTES))) {
					_fail_connection("HTTP Invalid chunk hex len");
					return PackedByteArray();
				}

				if (chunk.size() > 2 && chunk[chunk.size() - 2] == '\r' && chunk[chunk.size() - 1] == '\n') {
					const int end = chunk.size() - 2;
					int len = 0;
					int pos = 0;
					for (; pos < end; pos++) {
						const char c = chunk[pos];
						int v = 0;
						if (c >= '0' && c <= '9') {
							v = c - '0';
						} else if (c >= 'a' && c <= 'f') {
							v = c - 'a' + 10;
						} else if (c >= 'A' && c <= 'F') {
							v = c - 'A' + 10;
						} else {
							break;
						}
						len <<= 4;
						len |= v;
						if (len > MAX_CHUNK_SIZE) {
							_fail_connection("HTTP Chunk too big!! >16mb");
							return PackedByteArray();
						}
					}
					// Chunk extensions (";name=value" after optional blanks) are ignored.
					int ext = pos;
					while (ext < end && (chunk[ext] == ' ' || chunk[ext] == '\t')) {
						ext++;
					}
					if (pos == 0 || (pos < end && (ext == end || chunk[ext] != ';'))) {
						_fail_connection("HTTP Chunk len not in hex!!");
						return PackedByteArray();
					}

					if (len == 0) {
						chunk_trailer_part = true;
						chunk.clear();
						break;
					}

					chunk_left = len + 2;
					chunk.resize(chunk_left);
				}
			} else {
				int rec = 0;
				err = _get_http_data(&chunk.write[chunk.size() - chunk_left], chunk_left, rec);
				if (rec == 0) {
					break;
				}
				chunk_left -= rec;

				if (chunk_left == 0) {
					const int cs = chunk.size();
					if (chunk[cs - 2] != '\r' || chunk[cs - 1] != '\n') {
						_fail_connection("HTTP Invalid chunk terminator (not \\r\\n)");
						return PackedByteArray();
					}

					ret.resize(cs - 2);
					{
						uint8_t *w = ret.ptrw();
						memcpy(w, chunk.ptr(), cs - 2);
					}
					chunk.clear();
				}
				break;
			}
		}

	} else {
		int to_read = !read_until_eof ? (int)MIN(body_left, (int64_t)read_chunk_size) : read_chunk_size;
		ret.resize(to_read);
		int _offset = 0;
		while (to_read > 0) {
			int rec = 0;
			{
				uint8_t *w = ret.ptrw();
				err = _get_http_data(w + _offset, to_read, rec);
			}
			if (rec <= 0) {
				ret.resize(_offset);
				break;
			} else {
				_offset += rec;
				to_read -= rec;
				if (!read_until_eof) {
					body_left -= rec;
				}
			}
			if (err != OK) {
				ret.resize(_offset);
				break;
			}
		}
	}

	if (err != OK) {
		// A body cut short of its announced size, or of its last chunk, is
		// an error, not an end.
		const bool cut_short = chunked || (!read_until_eof && body_left > 0);
		close();
		if (err == ERR_FILE_EOF && !cut_short) {
			status = STATUS_DISCONNECTED;
		} else {
			status = STATUS_CONNECTION_ERROR;
		}
	} else if (body_left == 0 && !chunked && !read_until_eof) {
		status = STATUS_CONNECTED;
		// A server that sends more than it announced leaves the stream out of step.
		if (connection.is_valid() && connection->get_available_bytes() > 0) {
			_fail_connection("HTTP body is longer than its Content-Length.");
		}
	}
	return ret;
}

HTTPClientTCP::Status HTTPClientTCP::get_status() const {
	return status;
}

void HTTPClientTCP::set_blocking_mode(bool p_enable) {
	blocking = p_enable;
}

bool HTTPClientTCP::is_blocking_mode_enabled() const {
	return blocking;
}

Error HTTPClientTCP::_get_http_data(uint8_t *p_buffer, int p_bytes, int &r_received) {
	if (blocking) {
		// Partial reads in a loop: get_data would hide how much came before
		// the end of the stream.
		Error err = ERR_FILE_EOF;
		int read = 0;
		int left = p_bytes;
		r_received = 0;
		while (left > 0) {
			err = connection->get_partial_data(p_buffer + r_received, left, read);
			if (err == OK) {
				r_received += read;
				if (read == 0 && connection == tcp_connection) {
					// Sleep in the socket's poll rather than spin.
					tcp_connection->wait(NetSocket::POLL_TYPE_IN, 100);
				}
			} else if (err == ERR_FILE_EOF) {
				r_received += read;
				return err;
			} else {
				return err;
			}
			left -= read;
		}
		return err;
	}
	return connection->get_partial_data(p_buffer, p_bytes, r_received);
}

void HTTPClientTCP::set_read_chunk_size(int p_size) {
	ERR_FAIL_COND(p_size < 256 || p_size > (1 << 24));
	read_chunk_size = p_size;
}

int HTTPClientTCP::get_read_chunk_size() const {
	return read_chunk_size;
}

namespace {

// An empty host or port -1 clears the proxy.
void store_proxy(String &r_host, int &r_port, const String &p_host, int p_port) {
	if (p_host.is_empty() || p_port == -1) {
		r_host = "";
		r_port = -1;
	} else {
		r_host = p_host;
		r_port = p_port;
	}
}

} // namespace

void HTTPClientTCP::set_http_proxy(const String &p_host, int p_port) {
	store_proxy(http_proxy_host, http_proxy_port, p_host, p_port);
}

void HTTPClientTCP::set_https_proxy(const String &p_host, int p_port) {
	store_proxy(https_proxy_host, https_proxy_port, p_host, p_port);
}

HTTPClientTCP::HTTPClientTCP() {
	tcp_connection.instantiate();
	request_buffer.instantiate();
}
