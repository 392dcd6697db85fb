#include "drivers/unix/string_conversion.h"

#include "core/typedefs.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace conv {

int convert(const char *p_to, const char *p_from, const char *p_input, size_t p_size, std::vector<char> &r_output) {
	iconv_t ctx = iconv_open(p_to, p_from);
	if (ctx == (iconv_t)-1) {
		return UNKNOWN_ENCODING;
	}

	char *in_ptr = (char *)p_input;
	size_t in_left = p_size;
	r_output.resize(MAX(p_size, (size_t)4));
	size_t written = 0;
	int error = 0;
	// The last pass, with no input, writes what a stateful encoding still holds.
	bool flushing = false;
	while (true) {
		char *out_ptr = r_output.data() + written;
		size_t out_left = r_output.size() - written;
		const size_t ret = flushing ? iconv(ctx, nullptr, nullptr, &out_ptr, &out_left) : iconv(ctx, &in_ptr, &in_left, &out_ptr, &out_left);
		written = r_output.size() - out_left;
		if (ret != (size_t)-1) {
			if (flushing) {
				break;
			}
			flushing = true;
			continue;
		}
		if (errno != E2BIG) {
			error = errno;
			break;
		}
		// Grow by the ratio seen so far, and at least by the input left.
		const size_t consumed = p_size - in_left;
		const size_t rate = consumed > 0 ? r_output.size() / consumed : 0;
		r_output.resize(r_output.size() + MAX(in_left * MAX(rate, (size_t)1), (size_t)16));
	}
	iconv_close(ctx);
	r_output.resize(error ? 0 : written);
	return error;
}

static NativeString _to_native(const char *p_from, const char *p_input, size_t p_size) {
	NativeString ret;
	std::vector<char> out;
	if (convert("UTF-16LE", p_from, p_input, p_size, out) != 0) {
		return ret;
	}
	ret.units.resize(out.size() / 2);
	for (size_t i = 0; i < ret.units.size(); i++) {
		ret.units[i] = (char16_t)((uint8_t)out[i * 2] | ((uint8_t)out[i * 2 + 1] << 8));
	}
	ret.valid = true;
	return ret;
}

NativeString to_native_string(const String &p_string) {
	std::vector<char> bytes((size_t)p_string.length() * 4);
	const char32_t *chars = p_string.ptr();
	for (int i = 0; i < p_string.length(); i++) {
		const uint32_t c = (uint32_t)chars[i];
		for (int b = 0; b < 4; b++) {
			bytes[(size_t)i * 4 + b] = (char)((c >> (8 * b)) & 0xFF);
		}
	}
	return _to_native("UTF-32LE", bytes.data(), bytes.size());
}

NativeString to_native_string(const CharString &p_string) {
	return _to_native("UTF-8", p_string.get_data(), (size_t)p_string.length());
}

String to_string(const NativeString &p_string) {
	if (!p_string.valid || p_string.units.empty()) {
		return String();
	}
	std::vector<char> bytes(p_string.units.size() * 2);
	for (size_t i = 0; i < p_string.units.size(); i++) {
		bytes[i * 2] = (char)(p_string.units[i] & 0xFF);
		bytes[i * 2 + 1] = (char)(p_string.units[i] >> 8);
	}
	std::vector<char> out;
	if (convert("UTF-32LE", "UTF-16LE", bytes.data(), bytes.size(), out) != 0) {
		// Some units do not convert (an unpaired surrogate).
		return String::utf16(p_string.units.data(), (int)p_string.units.size());
	}
	String ret;
	ret.resize_uninitialized((int64_t)(out.size() / 4) + 1);
	char32_t *w = ret.ptrw();
	for (size_t i = 0; i < out.size() / 4; i++) {
		w[i] = (char32_t)((uint8_t)out[i * 4] | ((uint8_t)out[i * 4 + 1] << 8) | ((uint8_t)out[i * 4 + 2] << 16) | ((uint32_t)(uint8_t)out[i * 4 + 3] << 24));
	}
	w[out.size() / 4] = 0;
	return ret;
}

} // namespace conv
