#include "core/io/fastlz.h"

#include <cstdint>
#include <cstring>

// Block layout. The first byte's top three bits hold the level minus one.
// Each instruction starts with a byte c:
// - c >> 5 == 0: a literal run of (c & 31) + 1 bytes follows.
// - otherwise a back reference. Level 1: length field L = c >> 5 (7 means one
//   more byte is added), distance high bits c & 31, then the low distance byte;
//   the copy is L + 2 (plus the extra byte) bytes from distance + 1 back.
//   Level 2 is the same with 255-continued length bytes and a 16-bit far
//   distance escape.

static const int MAX_LITERALS = 32;
static const int MAX_L1_DISTANCE = 8192;
static const int MAX_L1_MATCH = 264; // 7 + 255 + 2
static const int MAX_L2_DISTANCE = 8191;
static const int HASH_LOG = 13;
static const int HASH_SIZE = 1 << HASH_LOG;

static inline uint32_t _read3(const uint8_t *p) {
	return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
}

static inline uint32_t _hash(uint32_t v) {
	return (v * 2654435761u) >> (32 - HASH_LOG);
}

static uint8_t *_flush_literals(uint8_t *op, const uint8_t *start, const uint8_t *end) {
	while (start < end) {
		const int run = int(end - start) > MAX_LITERALS ? MAX_LITERALS : int(end - start);
		*op++ = uint8_t(run - 1);
		memcpy(op, start, run);
		op += run;
		start += run;
	}
	return op;
}

int fastlz_compress(const void *input, int length, void *output) {
	const uint8_t *ip = static_cast<const uint8_t *>(input);
	const uint8_t *const ip_start = ip;
	const uint8_t *const ip_end = ip + (length > 0 ? length : 0);
	uint8_t *op = static_cast<uint8_t *>(output);
	uint8_t *const op_start = op;

	if (length <= 0) {
		return 0;
	}
	if (length < 4) {
		op = _flush_literals(op, ip, ip_end);
		return int(op - op_start);
	}

	int32_t table[HASH_SIZE];
	for (int i = 0; i < HASH_SIZE; i++) {
		table[i] = -1;
	}

	const uint8_t *anchor = ip;
	// The first byte always starts a literal run, which also carries the level.
	ip++;
	const uint8_t *const ip_bound = ip_end - 3; // Last position where 3 bytes can be hashed.

	while (ip <= ip_bound) {
		const uint32_t seq = _read3(ip);
		const uint32_t h = _hash(seq);
		const int32_t ref_pos = table[h];
		const int32_t pos = int32_t(ip - ip_start);
		table[h] = pos;

		if (ref_pos < 0 || pos - ref_pos > MAX_L1_DISTANCE || _read3(ip_start + ref_pos) != seq) {
			ip++;
			continue;
		}

		// Extend the match.
		const uint8_t *ref = ip_start + ref_pos;
		int len = 3;
		while (ip + len < ip_end && len < MAX_L1_MATCH && ref[len] == ip[len]) {
			len++;
		}

		op = _flush_literals(op, anchor, ip);

		const uint32_t dist = uint32_t(pos - ref_pos - 1);
		const int l = len - 2;
		if (l < 7) {
			*op++ = uint8_t((l << 5) | (dist >> 8));
		} else {
			*op++ = uint8_t((7 << 5) | (dist >> 8));
			*op++ = uint8_t(l - 7);
		}
		*op++ = uint8_t(dist & 255);

		ip += len;
		anchor = ip;
		// Index the bytes just passed so that later matches can find them.
		if (ip <= ip_bound) {
			const int32_t p = int32_t(ip - ip_start) - 1;
			if (p > 0 && ip - 1 + 3 <= ip_end) {
				table[_hash(_read3(ip - 1))] = p;
			}
		}
	}

	op = _flush_literals(op, anchor, ip_end);
	return int(op - op_start);
}

int fastlz_decompress(const void *input, int length, void *output, int maxout) {
	if (length <= 0 || maxout < 0 || !input || !output) {
		return 0;
	}
	const uint8_t *ip = static_cast<const uint8_t *>(input);
	const uint8_t *const ip_end = ip + length;
	uint8_t *op = static_cast<uint8_t *>(output);
	uint8_t *const op_start = op;
	uint8_t *const op_end = op + maxout;

	const int level = (ip[0] >> 5) + 1;
	if (level != 1 && level != 2) {
		return 0;
	}

	uint32_t ctrl = *ip++ & 31;
	while (true) {
		if (ctrl >= 32) {
			uint32_t len = (ctrl >> 5) - 1;
			uint32_t ofs = (ctrl & 31) << 8;
			uint64_t back = uint64_t(ofs) + 1;
			if (level == 1) {
				if (len == 7 - 1) {
					if (ip >= ip_end) {
						return 0;
					}
					len += *ip++;
				}
				if (ip >= ip_end) {
					return 0;
				}
				back += *ip++;
			} else {
				if (len == 7 - 1) {
					uint32_t code;
					do {
						if (ip >= ip_end) {
							return 0;
						}
						code = *ip++;
						len += code;
					} while (code == 255);
				}
				if (ip >= ip_end) {
					return 0;
				}
				const uint32_t code = *ip++;
				back += code;
				if (code == 255 && ofs == (31u << 8)) {
					if (ip + 2 > ip_end) {
						return 0;
					}
					ofs = uint32_t(ip[0]) << 8 | ip[1];
					ip += 2;
					back = uint64_t(ofs) + MAX_L2_DISTANCE + 1;
				}
			}
			len += 3;
			if (back > uint64_t(op - op_start) || uint64_t(op_end - op) < len) {
				return 0;
			}
			const uint8_t *ref = op - back;
			// Byte by byte: the source may overlap what is being written.
			for (uint32_t i = 0; i < len; i++) {
				*op++ = *ref++;
			}
		} else {
			const uint32_t run = ctrl + 1;
			if (uint64_t(ip_end - ip) < run || uint64_t(op_end - op) < run) {
				return 0;
			}
			memcpy(op, ip, run);
			op += run;
			ip += run;
		}
		if (ip >= ip_end) {
			break;
		}
		ctrl = *ip++;
	}
	return int(op - op_start);
}
