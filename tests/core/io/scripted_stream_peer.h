#pragma once

#include "core/io/stream_peer.h"

#include <string>

// A stream whose incoming bytes are scripted and whose outgoing bytes are
// kept; once the script is used up it reads as closed when asked to.
class ScriptedStreamPeer : public StreamPeer {
	GDCLASS(ScriptedStreamPeer, StreamPeer);

public:
	std::string incoming;
	size_t read_pos = 0;
	std::string sent;
	bool closed = false;
	int max_read = 1 << 30; // Largest piece one read hands out.

	Error put_data(const uint8_t *p_data, int p_bytes) override {
		sent.append((const char *)p_data, p_bytes);
		return OK;
	}
	Error put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) override {
		r_sent = p_bytes;
		return put_data(p_data, p_bytes);
	}
	Error get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) override {
		const size_t left = incoming.size() - read_pos;
		r_received = (int)std::min<size_t>(std::min<size_t>(left, (size_t)p_bytes), (size_t)max_read);
		memcpy(p_buffer, incoming.data() + read_pos, r_received);
		read_pos += r_received;
		if (r_received == 0 && closed && p_bytes > 0) {
			return ERR_FILE_EOF;
		}
		return OK;
	}
	Error get_data(uint8_t *p_buffer, int p_bytes) override {
		int got = 0;
		const Error err = get_partial_data(p_buffer, p_bytes, got);
		return (err == OK && got == p_bytes) ? OK : FAILED;
	}
	int get_available_bytes() const override { return (int)(incoming.size() - read_pos); }
};
