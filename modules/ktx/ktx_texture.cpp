#include "modules/ktx/ktx_texture.h"

#include "core/io/compression.h"

#include <zlib.h>

#include <cstring>

namespace {

const uint8_t KTX1_IDENTIFIER[12] = { 0xAB, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n' };
const uint8_t KTX2_IDENTIFIER[12] = { 0xAB, 'K', 'T', 'X', ' ', '2', '0', 0xBB, '\r', '\n', 0x1A, '\n' };

// Largest side a container may declare; matches the image limits.
const uint32_t MAX_SIDE = 16384;

uint32_t le32(const uint8_t *p) {
	return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint64_t le64(const uint8_t *p) {
	return uint64_t(le32(p)) | (uint64_t(le32(p + 4)) << 32);
}

uint32_t swap32(uint32_t v) {
	return (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24);
}

uint32_t max_levels(uint32_t p_w, uint32_t p_h, uint32_t p_d) {
	uint32_t m = MAX(p_w, MAX(p_h, p_d));
	uint32_t n = 1;
	while (m > 1) {
		m >>= 1;
		n++;
	}
	return n;
}

bool read_exact(Ref<FileAccess> p_file, uint8_t *p_dst, uint64_t p_size) {
	return p_file->get_buffer(p_dst, p_size) == p_size;
}

} // namespace

Error KTXTexture::open(Ref<FileAccess> p_file) {
	ERR_FAIL_COND_V(p_file.is_null(), ERR_INVALID_PARAMETER);
	const uint64_t start = p_file->get_position();
	uint8_t id[12];
	if (!read_exact(p_file, id, 12)) {
		return ERR_FILE_CORRUPT;
	}
	if (memcmp(id, KTX1_IDENTIFIER, 12) == 0) {
		return _open_v1(p_file);
	}
	if (memcmp(id, KTX2_IDENTIFIER, 12) == 0) {
		return _open_v2(p_file, start);
	}
	return ERR_FILE_UNRECOGNIZED;
}

// Checks the sizes, faces and level count read from a header and derives the
// dimension count, array and cube-map flags.
Error KTXTexture::_set_shape(uint32_t p_array_elements) {
	if (base_width == 0 || (base_depth > 0 && base_height == 0)) {
		return ERR_FILE_CORRUPT;
	}
	if (base_width > MAX_SIDE || base_height > MAX_SIDE || base_depth > MAX_SIDE || p_array_elements > 2048) {
		return ERR_FILE_CORRUPT;
	}
	if (num_faces != 1 && num_faces != 6) {
		return ERR_FILE_CORRUPT;
	}
	num_dimensions = base_depth > 0 ? 3 : (base_height > 0 ? 2 : 1);
	is_array = p_array_elements > 0;
	is_cubemap = num_faces == 6;
	num_layers = MAX(p_array_elements, 1u);
	if (num_levels == 0) {
		num_levels = 1;
	}
	if (num_levels > max_levels(base_width, MAX(base_height, 1u), MAX(base_depth, 1u))) {
		return ERR_FILE_CORRUPT;
	}
	return OK;
}

Error KTXTexture::_open_v1(Ref<FileAccess> p_file) {
	uint8_t raw[52];
	if (!read_exact(p_file, raw, sizeof(raw))) {
		return ERR_FILE_CORRUPT;
	}
	uint32_t h[13];
	for (int i = 0; i < 13; i++) {
		h[i] = le32(raw + i * 4);
	}
	bool swap = false;
	if (h[0] == 0x01020304) {
		swap = true;
		for (int i = 0; i < 13; i++) {
			h[i] = swap32(h[i]);
		}
	} else if (h[0] != 0x04030201) {
		return ERR_FILE_CORRUPT;
	}
	const uint32_t gl_type_size = h[2];
	gl_internal_format = h[4];
	base_width = h[6];
	base_height = h[7];
	base_depth = h[8];
	const uint32_t array_elements = h[9];
	num_faces = h[10];
	num_levels = h[11];
	const uint32_t kv_bytes = h[12];

	if (gl_type_size != 1 && gl_type_size != 2 && gl_type_size != 4) {
		return ERR_FILE_CORRUPT;
	}
	if (_set_shape(array_elements) != OK) {
		return ERR_FILE_CORRUPT;
	}
	if (kv_bytes > p_file->get_length() - p_file->get_position()) {
		return ERR_FILE_CORRUPT;
	}
	p_file->seek(p_file->get_position() + kv_bytes);

	// One image per face for a cube map that is not an array, else one per level.
	const uint32_t images_per_level = (is_cubemap && !is_array) ? 6 : 1;
	levels.resize(num_levels);
	for (uint32_t l = 0; l < num_levels; l++) {
		uint8_t size_raw[4];
		if (!read_exact(p_file, size_raw, 4)) {
			return ERR_FILE_CORRUPT;
		}
		uint32_t image_size = le32(size_raw);
		if (swap) {
			image_size = swap32(image_size);
		}
		const uint64_t remaining = p_file->get_length() - p_file->get_position();
		const uint64_t padded = (uint64_t(image_size) + 3) & ~uint64_t(3);
		if (padded * images_per_level > remaining) {
			return ERR_FILE_CORRUPT;
		}
		Level level;
		level.offset = data.size();
		level.size = image_size;
		levels.write[l] = level;
		const int64_t at = data.size();
		if (data.resize(at + int64_t(image_size) * images_per_level) != OK) {
			return ERR_OUT_OF_MEMORY;
		}
		for (uint32_t i = 0; i < images_per_level; i++) {
			if (!read_exact(p_file, data.ptrw() + at + int64_t(i) * image_size, image_size)) {
				return ERR_FILE_CORRUPT;
			}
			p_file->seek(p_file->get_position() + (padded - image_size));
		}
		if (swap && gl_type_size > 1) {
			uint8_t *p = data.ptrw() + at;
			const int64_t n = int64_t(image_size) * images_per_level;
			for (int64_t i = 0; i + gl_type_size <= n; i += gl_type_size) {
				if (gl_type_size == 2) {
					SWAP(p[i], p[i + 1]);
				} else {
					SWAP(p[i], p[i + 3]);
					SWAP(p[i + 1], p[i + 2]);
				}
			}
		}
	}
	version = 1;
	return OK;
}

Error KTXTexture::_open_v2(Ref<FileAccess> p_file, uint64_t p_start) {
	uint8_t raw[68];
	if (!read_exact(p_file, raw, sizeof(raw))) {
		return ERR_FILE_CORRUPT;
	}
	vk_format = le32(raw + 0);
	base_width = le32(raw + 8);
	base_height = le32(raw + 12);
	base_depth = le32(raw + 16);
	const uint32_t layer_count = le32(raw + 20);
	num_faces = le32(raw + 24);
	num_levels = le32(raw + 28);
	supercompression = le32(raw + 32);
	const uint32_t dfd_offset = le32(raw + 36);
	const uint32_t dfd_length = le32(raw + 40);
	const uint64_t sgd_offset = le64(raw + 52);
	const uint64_t sgd_length = le64(raw + 60);

	if (_set_shape(layer_count) != OK) {
		return ERR_FILE_CORRUPT;
	}
	if (supercompression > SUPERCOMPRESSION_ZLIB) {
		return ERR_FILE_CORRUPT;
	}
	if (supercompression == SUPERCOMPRESSION_BASIS_LZ && vk_format != 0) {
		return ERR_FILE_CORRUPT;
	}

	const uint64_t file_end = p_file->get_length();
	struct Entry {
		uint64_t offset, length, uncompressed;
	};
	Vector<Entry> index;
	index.resize(num_levels);
	for (uint32_t l = 0; l < num_levels; l++) {
		uint8_t e[24];
		if (!read_exact(p_file, e, 24)) {
			return ERR_FILE_CORRUPT;
		}
		Entry entry = { le64(e), le64(e + 8), le64(e + 16) };
		if (entry.offset > file_end || entry.length > file_end - p_start || p_start + entry.offset > file_end - entry.length) {
			return ERR_FILE_CORRUPT;
		}
		index.write[l] = entry;
	}

	if (dfd_length > 0) {
		if (dfd_length < 4 || p_start + dfd_offset > file_end || dfd_length > file_end - p_start - dfd_offset) {
			return ERR_FILE_CORRUPT;
		}
		Vector<uint8_t> dfd;
		dfd.resize(dfd_length);
		p_file->seek(p_start + dfd_offset);
		if (!read_exact(p_file, dfd.ptrw(), dfd_length)) {
			return ERR_FILE_CORRUPT;
		}
		_read_dfd(dfd.ptr(), dfd_length);
	}
	if (sgd_length > 0) {
		if (sgd_offset > file_end || sgd_length > file_end - p_start || p_start + sgd_offset > file_end - sgd_length) {
			return ERR_FILE_CORRUPT;
		}
		global_data.resize(sgd_length);
		p_file->seek(p_start + sgd_offset);
		if (!read_exact(p_file, global_data.ptrw(), sgd_length)) {
			return ERR_FILE_CORRUPT;
		}
	}

	levels.resize(num_levels);
	const bool inflate = supercompression == SUPERCOMPRESSION_ZSTD || supercompression == SUPERCOMPRESSION_ZLIB;
	for (uint32_t l = 0; l < num_levels; l++) {
		const Entry &e = index[l];
		Vector<uint8_t> src;
		src.resize(e.length);
		p_file->seek(p_start + e.offset);
		if (!read_exact(p_file, src.ptrw(), e.length)) {
			return ERR_FILE_CORRUPT;
		}
		uint64_t size = e.length;
		if (inflate) {
			// Bound what a level may expand to: 16 bytes per texel of its
			// images at most.
			const uint64_t texels = uint64_t(MAX(base_width >> l, 1u)) * MAX(MAX(base_height, 1u) >> l, 1u) * MAX(MAX(base_depth, 1u) >> l, 1u);
			const uint64_t bound = (texels + 16) * 16 * num_layers * num_faces;
			if (e.uncompressed == 0 || e.uncompressed > bound) {
				return ERR_FILE_CORRUPT;
			}
			size = e.uncompressed;
		}
		const int64_t at = data.size();
		if (data.resize(at + int64_t(size)) != OK) {
			return ERR_OUT_OF_MEMORY;
		}
		if (supercompression == SUPERCOMPRESSION_ZSTD) {
			int64_t got = Compression::decompress(data.ptrw() + at, int64_t(size), src.ptr(), src.size(), Compression::MODE_ZSTD);
			if (got != int64_t(size)) {
				return ERR_FILE_CORRUPT;
			}
		} else if (supercompression == SUPERCOMPRESSION_ZLIB) {
			uLongf out_len = uLongf(size);
			if (uncompress(data.ptrw() + at, &out_len, src.ptr(), uLong(src.size())) != Z_OK || out_len != size) {
				return ERR_FILE_CORRUPT;
			}
		} else if (size > 0) {
			memcpy(data.ptrw() + at, src.ptr(), size);
		}
		Level level;
		level.offset = at;
		level.size = size;
		levels.write[l] = level;
	}
	version = 2;
	return OK;
}

void KTXTexture::_read_dfd(const uint8_t *p_dfd, uint32_t p_size) {
	// Total size, then the basic descriptor block: a 24-byte header and
	// 16 bytes per sample.
	if (p_size < 4 + 24) {
		return;
	}
	const uint8_t *block = p_dfd + 4;
	const uint32_t block_size = uint32_t(block[6]) | (uint32_t(block[7]) << 8);
	color_model = block[8];
	transfer_function = block[10];
	if (block_size < 24 || block_size > p_size - 4) {
		return;
	}
	sample_count = (block_size - 24) / 16;
	for (uint32_t i = 0; i < MIN(sample_count, 2u); i++) {
		sample_channels[i] = block[24 + i * 16 + 3] & 0x0F;
	}
}

bool KTXTexture::needs_transcoding() const {
	return version == 2 && (color_model == COLOR_MODEL_ETC1S || color_model == COLOR_MODEL_UASTC);
}

int KTXTexture::get_num_components() const {
	if (color_model == COLOR_MODEL_UASTC) {
		switch (sample_channels[0]) {
			case 0: // RGB
				return 3;
			case 3: // RGBA
				return 4;
			case 4: // RRR
				return 1;
			case 5: // RRRG
			case 6: // RG
				return 2;
			default:
				return 0;
		}
	}
	if (color_model == COLOR_MODEL_ETC1S) {
		const bool rrr = sample_channels[0] == 3;
		if (sample_count == 1) {
			return rrr ? 1 : 3;
		}
		if (sample_count == 2) {
			return rrr ? 2 : 4;
		}
		return 0;
	}
	return int(sample_count);
}

uint64_t KTXTexture::get_image_size(uint32_t p_level) const {
	ERR_FAIL_UNSIGNED_INDEX_V(p_level, uint32_t(levels.size()), 0);
	if (version == 1) {
		return levels[p_level].size;
	}
	const uint64_t depth = MAX(MAX(base_depth, 1u) >> p_level, 1u);
	return levels[p_level].size / (uint64_t(num_layers) * num_faces * depth);
}

Error KTXTexture::get_image_offset(uint32_t p_level, uint32_t p_layer, uint32_t p_face, uint64_t &r_offset) const {
	if (p_level >= uint32_t(levels.size()) || p_layer >= num_layers || p_face >= num_faces) {
		return ERR_INVALID_PARAMETER;
	}
	const uint64_t image = get_image_size(p_level);
	r_offset = levels[p_level].offset + (uint64_t(p_layer) * num_faces + p_face) * image;
	if (r_offset + image > uint64_t(data.size())) {
		return ERR_INVALID_DATA;
	}
	return OK;
}
