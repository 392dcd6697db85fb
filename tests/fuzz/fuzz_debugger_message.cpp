// Reads bytes as the debugger peer reads its connection: length-prefixed
// frames, each decoded into one message Array, until a length is refused or
// the bytes run out.

#include "core/core_globals.h"
#include "core/debugger/remote_debugger_peer.h"
#include "core/io/marshalls.h"
#include "core/object/class_db.h"
#include "core/string/string_name.h"
#include "core/variant/variant.h"
#include "tests/fuzz/fuzz_common.h"

#include <cstdint>

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	if (size > (1 << 20)) {
		return 0;
	}
	size_t pos = 0;
	while (size - pos >= 4) {
		const uint32_t len = decode_uint32(data + pos);
		pos += 4;
		// The peer closes the connection here.
		if (!RemoteDebuggerPeerTCP::is_valid_length(len) || len > size - pos) {
			break;
		}
		Array message;
		if (RemoteDebuggerPeerTCP::decode_message(data + pos, (int)len, message)) {
			// A message is routed by its envelope: name, thread id, data.
			if (message.size() == 3) {
				(void)message[0].get_type();
				(void)message[2].get_type();
			}
		}
		pos += len;
	}
	return 0;
}
