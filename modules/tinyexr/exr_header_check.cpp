#include "modules/tinyexr/exr_header_check.h"

#include <cstring>
#include <vector>

#include <zlib.h>

namespace {

// Little-endian fields read from a bounded span; every read past the end
// fails and leaves the reader failed.
struct ByteReader {
	const uint8_t *data;
	size_t size;
	size_t pos = 0;
	bool failed = false;

	bool has(size_t p_count) const { return !failed && pos <= size && p_count <= size - pos; }

	uint64_t take(int p_bytes) {
		if (!has(size_t(p_bytes))) {
			failed = true;
			return 0;
		}
		uint64_t v = 0;
		for (int i = p_bytes - 1; i >= 0; i--) {
			v = (v << 8) | data[pos + i];
		}
		pos += size_t(p_bytes);
		return v;
	}
	int32_t take_i32() { return int32_t(uint32_t(take(4))); }
	uint32_t take_u32() { return uint32_t(take(4)); }
	uint64_t take_u64() { return take(8); }
	uint8_t take_u8() { return uint8_t(take(1)); }

	// A zero-terminated name of at most 255 bytes; its length, or -1.
	int take_name(const char **r_name) {
		for (size_t i = 0; i < 256; i++) {
			if (!has(i + 1)) {
				break;
			}
			if (data[pos + i] == 0) {
				*r_name = reinterpret_cast<const char *>(data + pos);
				pos += i + 1;
				return int(i);
			}
		}
		failed = true;
		return -1;
	}
};

bool is(const char *p_a, const char *p_b) {
	return strcmp(p_a, p_b) == 0;
}

// Scanlines per chunk of each compression the library decodes (none, RLE,
// ZIP per line, ZIP per 16 lines, PIZ).
int lines_per_chunk(int p_compression) {
	static const int lines[] = { 1, 1, 1, 16, 32 };
	return lines[p_compression];
}

int64_t ceil_div(int64_t p_a, int64_t p_b) {
	return (p_a + p_b - 1) / p_b;
}

// The number of levels of a side for mipmaps and ripmaps.
int level_count(int64_t p_side, bool p_round_up) {
	int levels = 1;
	int64_t s = p_side;
	while (s > 1) {
		s = p_round_up ? (s + 1) / 2 : s / 2;
		levels++;
	}
	return levels;
}

int64_t level_side(int64_t p_side, int p_level, bool p_round_up) {
	const int64_t div = int64_t(1) << p_level;
	const int64_t s = p_round_up ? ceil_div(p_side, div) : p_side / div;
	return s < 1 ? 1 : s;
}

// The uncompressed bytes of the samples of a channel in lines [p_y0, p_y1] and
// columns [p_x0, p_x1]: only coordinates divisible by the sampling hold one.
int64_t sample_count(int64_t p_from, int64_t p_to, int64_t p_sampling) {
	auto floor_div = [](int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
	return floor_div(p_to, p_sampling) - floor_div(p_from - 1, p_sampling);
}

// Whether a compressed chunk unpacks to exactly p_raw bytes. Data as large as
// its pixels is stored uncompressed. PIZ data is not checked here.
bool payload_fits(int p_compression, const uint8_t *p_data, int64_t p_size, int64_t p_raw) {
	if (p_compression == 0) {
		return p_size == p_raw;
	}
	if (p_size == p_raw) {
		return true;
	}
	if (p_compression == 1) {
		// Run-length: a negative count copies that many bytes, else repeats the next byte count + 1 times.
		int64_t out = 0;
		int64_t i = 0;
		while (i < p_size) {
			const int8_t count = int8_t(p_data[i++]);
			if (count < 0) {
				out += -int64_t(count);
				i += -int64_t(count);
			} else {
				out += int64_t(count) + 1;
				i += 1;
			}
			if (i > p_size || out > p_raw) {
				return false;
			}
		}
		return out == p_raw;
	}
	if (p_compression == 2 || p_compression == 3) {
		std::vector<uint8_t> out(size_t(p_raw) + 1);
		uLongf out_size = uLongf(out.size());
		return uncompress(out.data(), &out_size, p_data, uLong(p_size)) == Z_OK && int64_t(out_size) == p_raw;
	}
	return true;
}

struct Attribute {
	const char *name;
	const char *type;
	const uint8_t *value;
	int32_t size;
};

} // namespace

const char *ExrHeaderCheck::check(const uint8_t *p_data, size_t p_size) {
	ByteReader r{ p_data, p_size };
	if (r.take_u32() != 20000630u) {
		return "Not an OpenEXR file.";
	}
	const uint32_t version = r.take_u32();
	if ((version & 0xFF) != 2) {
		return "Unsupported OpenEXR version.";
	}
	const uint32_t flags = version >> 8;
	static constexpr uint32_t FLAG_TILED = 0x02, FLAG_LONG_NAMES = 0x04, FLAG_NON_IMAGE = 0x08, FLAG_MULTIPART = 0x10;
	if (flags & (FLAG_NON_IMAGE | FLAG_MULTIPART)) {
		return "Deep and multi-part OpenEXR files are not supported.";
	}
	if (flags & ~(FLAG_TILED | FLAG_LONG_NAMES)) {
		return "Unknown OpenEXR version flags.";
	}
	tiled = flags & FLAG_TILED;

	bool has_channels = false, has_compression = false, has_data_window = false, has_tiles = false;
	int compression = 0;
	int64_t bytes_per_pixel = 0; // All channels together.
	int32_t min_x = 0, min_y = 0, max_x = 0, max_y = 0;
	uint32_t tile_w = 0, tile_h = 0;
	int level_mode = 0;
	bool round_up = false;
	int other_attributes = 0;
	struct Sampling {
		int bytes;
		int32_t x;
		int32_t y;
	};
	std::vector<Sampling> samplings;

	while (true) {
		Attribute a;
		const int name_len = r.take_name(&a.name);
		if (name_len < 0) {
			return "OpenEXR header ends early.";
		}
		if (name_len == 0) {
			break; // The end of the header.
		}
		if (r.take_name(&a.type) <= 0) {
			return "OpenEXR attribute without a type.";
		}
		a.size = r.take_i32();
		if (r.failed || a.size < 0 || !r.has(size_t(a.size))) {
			return "OpenEXR attribute size is out of range.";
		}
		a.value = p_data + r.pos;
		r.pos += size_t(a.size);
		ByteReader v{ a.value, size_t(a.size) };

		// The attributes the decoder reads must have their standard type and size.
		if (is(a.name, "channels")) {
			if (has_channels || !is(a.type, "chlist")) {
				return "Invalid OpenEXR channel list.";
			}
			has_channels = true;
			while (true) {
				const char *channel;
				const int len = v.take_name(&channel);
				if (len < 0) {
					return "Invalid OpenEXR channel list.";
				}
				if (len == 0) {
					break;
				}
				const int32_t pixel_type = v.take_i32();
				v.take_u32(); // Linear flag and reserved bytes.
				const int32_t x_sampling = v.take_i32();
				const int32_t y_sampling = v.take_i32();
				if (v.failed || pixel_type < 0 || pixel_type > 2 || x_sampling < 1 || y_sampling < 1) {
					return "Invalid OpenEXR channel.";
				}
				if (++channel_count > MAX_CHANNELS) {
					return "Too many OpenEXR channels.";
				}
				bytes_per_pixel += pixel_type == 1 ? 2 : 4;
				samplings.push_back({ pixel_type == 1 ? 2 : 4, x_sampling, y_sampling });
			}
			if (channel_count == 0) {
				return "OpenEXR image without channels.";
			}
		} else if (is(a.name, "compression")) {
			if (has_compression || !is(a.type, "compression") || a.size != 1) {
				return "Invalid OpenEXR compression attribute.";
			}
			has_compression = true;
			compression = a.value[0];
			if (compression > 4) {
				return "Unsupported OpenEXR compression.";
			}
		} else if (is(a.name, "dataWindow") || is(a.name, "displayWindow")) {
			if (!is(a.type, "box2i") || a.size != 16) {
				return "Invalid OpenEXR window.";
			}
			if (is(a.name, "dataWindow")) {
				if (has_data_window) {
					return "Invalid OpenEXR window.";
				}
				has_data_window = true;
				min_x = v.take_i32();
				min_y = v.take_i32();
				max_x = v.take_i32();
				max_y = v.take_i32();
			}
		} else if (is(a.name, "lineOrder")) {
			if (!is(a.type, "lineOrder") || a.size != 1 || a.value[0] > 2) {
				return "Invalid OpenEXR line order.";
			}
		} else if (is(a.name, "pixelAspectRatio") || is(a.name, "screenWindowWidth")) {
			if (!is(a.type, "float") || a.size != 4) {
				return "Invalid OpenEXR screen attribute.";
			}
		} else if (is(a.name, "screenWindowCenter")) {
			if (!is(a.type, "v2f") || a.size != 8) {
				return "Invalid OpenEXR screen attribute.";
			}
		} else if (is(a.name, "tiles")) {
			if (has_tiles || !is(a.type, "tiledesc") || a.size != 9) {
				return "Invalid OpenEXR tile description.";
			}
			has_tiles = true;
			tile_w = v.take_u32();
			tile_h = v.take_u32();
			const uint8_t mode = v.take_u8();
			level_mode = mode & 0x0F;
			round_up = (mode >> 4) == 1;
			if (tile_w < 1 || tile_h < 1 || tile_w > uint32_t(MAX_SIDE) || tile_h > uint32_t(MAX_SIDE) || level_mode > 2 || (mode >> 4) > 1) {
				return "Invalid OpenEXR tile description.";
			}
		} else if (is(a.name, "type")) {
			// Only the two single-part image kinds.
			const bool scanline = a.size == 13 && memcmp(a.value, "scanlineimage", 13) == 0;
			const bool tiles = a.size == 10 && memcmp(a.value, "tiledimage", 10) == 0;
			if (!is(a.type, "string") || !(scanline || tiles) || tiles != tiled) {
				return "Unsupported OpenEXR part type.";
			}
		} else if (is(a.name, "chunkCount") || is(a.name, "version")) {
			if (!is(a.type, "int") || a.size != 4) {
				return "Invalid OpenEXR attribute.";
			}
		} else if (is(a.name, "name")) {
			if (!is(a.type, "string")) {
				return "Invalid OpenEXR attribute.";
			}
		} else if (++other_attributes > MAX_OTHER_ATTRIBUTES) {
			return "Too many OpenEXR attributes.";
		}
	}

	if (!has_channels || !has_compression || !has_data_window || (tiled && !has_tiles)) {
		return "OpenEXR header lacks a required attribute.";
	}

	width = int64_t(max_x) - min_x + 1;
	height = int64_t(max_y) - min_y + 1;
	if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE || width * height > MAX_PIXELS ||
			width * height * channel_count > MAX_PIXELS * 4) {
		return "OpenEXR image size is out of range.";
	}

	// The chunk table: one offset per chunk, each to a chunk inside the file
	// whose data is no larger than the pixels it holds uncompressed.
	// Mipmap levels follow the longer side; ripmap levels each side.
	int levels_x = 1, levels_y = 1;
	if (level_mode == 1) {
		levels_x = levels_y = level_count(width > height ? width : height, round_up);
	} else if (level_mode == 2) {
		levels_x = level_count(width, round_up);
		levels_y = level_count(height, round_up);
	}
	const int lines = lines_per_chunk(compression);
	if (tiled) {
		chunk_count = 0;
		for (int ly = 0; ly < levels_y; ly++) {
			for (int lx = 0; lx < levels_x; lx++) {
				if (level_mode == 1 && lx != ly) {
					continue;
				}
				chunk_count += ceil_div(level_side(width, lx, round_up), tile_w) * ceil_div(level_side(height, ly, round_up), tile_h);
			}
		}
	} else {
		chunk_count = ceil_div(height, lines);
	}
	if (!r.has(size_t(chunk_count) * 8)) {
		return "OpenEXR chunk table lies past the end of the file.";
	}
	const size_t table_end = r.pos + size_t(chunk_count) * 8;
	for (int64_t i = 0; i < chunk_count; i++) {
		const uint64_t offset = r.take_u64();
		if (offset < table_end || offset >= p_size) {
			return "OpenEXR chunk offset is out of range.";
		}
		ByteReader c{ p_data, p_size, size_t(offset) };
		int64_t raw_size;
		if (tiled) {
			const int32_t tx = c.take_i32();
			const int32_t ty = c.take_i32();
			const int32_t lx = c.take_i32();
			const int32_t ly = c.take_i32();
			if (c.failed || lx < 0 || ly < 0 || lx >= levels_x || ly >= levels_y || (level_mode == 1 && lx != ly) || tx < 0 || ty < 0 ||
					tx >= ceil_div(level_side(width, lx, round_up), tile_w) || ty >= ceil_div(level_side(height, ly, round_up), tile_h)) {
				return "OpenEXR tile is out of range.";
			}
			// Tiles on the right and bottom edges of a level are cut short.
			const int64_t level_w = level_side(width, lx, round_up);
			const int64_t level_h = level_side(height, ly, round_up);
			const int64_t cut_w = level_w - int64_t(tx) * tile_w < tile_w ? level_w - int64_t(tx) * tile_w : tile_w;
			const int64_t cut_h = level_h - int64_t(ty) * tile_h < tile_h ? level_h - int64_t(ty) * tile_h : tile_h;
			raw_size = bytes_per_pixel * cut_w * cut_h;
		} else {
			const int32_t y = c.take_i32();
			if (c.failed || y < min_y || y > max_y || (int64_t(y) - min_y) % lines != 0) {
				return "OpenEXR scanline chunk is out of range.";
			}
			const int64_t last = int64_t(y) + lines - 1 < max_y ? int64_t(y) + lines - 1 : max_y;
			raw_size = 0;
			for (const Sampling &ch : samplings) {
				raw_size += ch.bytes * sample_count(min_x, max_x, ch.x) * sample_count(y, last, ch.y);
			}
		}
		const int32_t data_size = c.take_i32();
		if (c.failed || data_size < 0 || data_size > raw_size || !c.has(size_t(data_size))) {
			return "OpenEXR chunk size is out of range.";
		}
		if (!payload_fits(compression, p_data + c.pos, data_size, raw_size)) {
			return "OpenEXR chunk data is damaged.";
		}
	}
	return nullptr;
}
