// Feeds bytes to a packet peer stream as what its stream received and takes
// every packet out, with an input buffer size from the first byte.

#include "core/io/packet_peer.h"
#include "core/core_globals.h"
#include "core/object/class_db.h"
#include "core/string/string_name.h"
#include "core/variant/variant.h"
#include "tests/fuzz/fuzz_common.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_setup();
	ClassDB::register_abstract_class<StreamPeer>();
	ClassDB::register_class<StreamPeerBuffer>();
	ClassDB::register_abstract_class<PacketPeer>();
	ClassDB::register_class<PacketPeerStream>();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	if (size < 1 || size > (1 << 20)) {
		return 0;
	}
	Ref<StreamPeerBuffer> wire;
	wire.instantiate();
	wire->put_data(data + 1, (int)size - 1);
	wire->seek(0);

	Ref<PacketPeerStream> pps;
	pps.instantiate();
	pps->set_input_buffer_max_size(16 << (data[0] & 7));
	pps->set_stream_peer(wire);
	for (size_t i = 0; i < size + 4; i++) {
		if (pps->get_available_packet_count() <= 0) {
			break;
		}
		Variant v;
		if (pps->get_var(v) != OK) {
			break;
		}
	}
	// Whatever is left is refused without reading past the buffer.
	const uint8_t *packet = nullptr;
	int packet_size = 0;
	pps->get_packet(packet, packet_size);
	return 0;
}
