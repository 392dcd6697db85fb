#pragma once

// Builders of small KTX 1 and KTX 2 files for the loader tests.

#include "core/io/compression.h"
#include "tests/modules/image_reader_test_helpers.h"

#include <vector>

namespace ktx_test {

using image_reader_test::Bytes;

struct KTX1File {
	uint32_t gl_internal_format = 0x8058; // GL_RGBA8
	uint32_t gl_type_size = 1;
	uint32_t width = 1;
	uint32_t height = 1;
	uint32_t depth = 0;
	uint32_t array_elements = 0;
	uint32_t faces = 1;
	uint32_t key_value_bytes = 0;
	bool big_endian = false;
	std::vector<Vector<uint8_t>> levels;
};

inline Bytes &identifier(Bytes &b, bool p_v2) {
	return b.list({ 0xAB, 'K', 'T', 'X', ' ', uint8_t(p_v2 ? '2' : '1'), uint8_t(p_v2 ? '0' : '1'), 0xBB, '\r', '\n', 0x1A, '\n' });
}

inline Vector<uint8_t> build_ktx1(const KTX1File &p) {
	Bytes b;
	identifier(b, false);
	auto u32 = [&](uint32_t v) {
		if (p.big_endian) {
			b.u8(v >> 24).u8((v >> 16) & 0xFF).u8((v >> 8) & 0xFF).u8(v & 0xFF);
		} else {
			b.u32(v);
		}
	};
	u32(0x04030201);
	u32(0x1401); // glType
	u32(p.gl_type_size);
	u32(0x1908); // glFormat
	u32(p.gl_internal_format);
	u32(0x1908); // glBaseInternalFormat
	u32(p.width);
	u32(p.height);
	u32(p.depth);
	u32(p.array_elements);
	u32(p.faces);
	u32(uint32_t(p.levels.size()));
	u32(p.key_value_bytes);
	b.fill(p.key_value_bytes, 0x55);
	const uint32_t images = (p.faces == 6 && p.array_elements == 0) ? 6 : 1;
	for (const Vector<uint8_t> &level : p.levels) {
		u32(uint32_t(level.size()));
		for (uint32_t i = 0; i < images; i++) {
			for (int j = 0; j < level.size(); j++) {
				b.u8(level[j]);
			}
			b.fill((4 - level.size() % 4) % 4, 0);
		}
	}
	return b.v;
}

struct KTX2File {
	uint32_t vk_format = 43; // R8G8B8A8_SRGB
	uint32_t type_size = 1;
	uint32_t width = 1;
	uint32_t height = 1;
	uint32_t depth = 0;
	uint32_t layers = 0;
	uint32_t faces = 1;
	uint32_t supercompression = 0;
	uint8_t color_model = 1; // RGBSDA
	uint8_t transfer = 2; // sRGB
	std::vector<uint8_t> sample_channels = { 0, 1, 2, 15 };
	std::vector<Vector<uint8_t>> levels;
};

inline Vector<uint8_t> build_ktx2(const KTX2File &p) {
	std::vector<Vector<uint8_t>> stored;
	for (const Vector<uint8_t> &level : p.levels) {
		if (p.supercompression == 2) {
			Vector<uint8_t> z;
			z.resize(Compression::get_max_compressed_buffer_size(level.size(), Compression::MODE_ZSTD));
			int64_t n = Compression::compress(z.ptrw(), level.ptr(), level.size(), Compression::MODE_ZSTD);
			z.resize(n);
			stored.push_back(z);
		} else {
			stored.push_back(level);
		}
	}
	const uint32_t n_levels = uint32_t(p.levels.size());
	const uint32_t dfd_offset = 80 + 24 * n_levels;
	const uint32_t block_size = 24 + 16 * uint32_t(p.sample_channels.size());
	const uint32_t dfd_length = 4 + block_size;
	uint64_t data_offset = dfd_offset + dfd_length;

	Bytes b;
	identifier(b, true);
	b.u32(p.vk_format).u32(p.type_size).u32(p.width).u32(p.height).u32(p.depth).u32(p.layers).u32(p.faces).u32(n_levels).u32(p.supercompression);
	b.u32(dfd_offset).u32(dfd_length).u32(0).u32(0); // no key/value data
	b.u32(0).u32(0).u32(0).u32(0); // no global data
	for (uint32_t i = 0; i < n_levels; i++) {
		b.u32(uint32_t(data_offset)).u32(0).u32(stored[i].size()).u32(0).u32(p.levels[i].size()).u32(0);
		data_offset += stored[i].size();
	}
	b.u32(dfd_length);
	b.u32(0).u16(2).u16(block_size);
	b.u8(p.color_model).u8(1).u8(p.transfer).u8(0);
	b.fill(4, 0).fill(8, 0);
	for (size_t i = 0; i < p.sample_channels.size(); i++) {
		b.u16(uint16_t(i * 8)).u8(7).u8(p.sample_channels[i]).fill(4, 0).u32(0).u32(255);
	}
	for (const Vector<uint8_t> &s : stored) {
		for (int j = 0; j < s.size(); j++) {
			b.u8(s[j]);
		}
	}
	return b.v;
}

inline Vector<uint8_t> bytes(std::initializer_list<uint8_t> p_list) {
	Vector<uint8_t> v;
	for (uint8_t x : p_list) {
		v.push_back(x);
	}
	return v;
}

inline Vector<uint8_t> ramp(int p_size, int p_step = 1) {
	Vector<uint8_t> v;
	for (int i = 0; i < p_size; i++) {
		v.push_back(uint8_t(i * p_step));
	}
	return v;
}

} // namespace ktx_test
