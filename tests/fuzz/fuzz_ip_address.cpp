// Parses bytes as the text of an IP address and prints the result back.

#include "core/io/ip_address.h"
#include "core/core_globals.h"
#include "core/string/ustring.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	CoreGlobals::print_error_enabled = false;
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	if (size > 256) {
		return 0;
	}
	const String text = String::utf8((const char *)data, (int)size);
	const bool valid = IPAddress::is_valid_ip_address(text);
	const IPAddress ip(text);
	if (valid != ip.is_valid()) {
		__builtin_trap(); // The check and the parser must agree.
	}
	if (ip.is_valid()) {
		// What is printed parses back to the same address.
		const IPAddress again = IPAddress(String(ip));
		if (!(again == ip)) {
			__builtin_trap();
		}
	}
	return 0;
}
