#pragma once

// Reader of Khronos texture containers, KTX 1 and KTX 2: the header, the
// data format descriptor of KTX 2, the level index and the level data (with
// Zstandard or zlib supercompression undone). Level 0 is the largest.

#include "core/io/file_access.h"
#include "core/templates/vector.h"

#include <cstdint>

struct KTXTexture {
	struct Level {
		uint64_t offset = 0; // into data
		uint64_t size = 0;
	};

	enum {
		SUPERCOMPRESSION_NONE = 0,
		SUPERCOMPRESSION_BASIS_LZ = 1,
		SUPERCOMPRESSION_ZSTD = 2,
		SUPERCOMPRESSION_ZLIB = 3,
	};
	enum {
		COLOR_MODEL_ETC1S = 163,
		COLOR_MODEL_UASTC = 166,
	};
	enum {
		TRANSFER_LINEAR = 1,
		TRANSFER_SRGB = 2,
	};

	uint32_t version = 0; // 1 or 2
	bool is_array = false;
	bool is_cubemap = false;
	uint32_t base_width = 0;
	uint32_t base_height = 0;
	uint32_t base_depth = 0;
	uint32_t num_dimensions = 0;
	uint32_t num_levels = 0;
	uint32_t num_faces = 0;
	uint32_t num_layers = 0;

	uint32_t gl_internal_format = 0; // KTX 1
	uint32_t vk_format = 0; // KTX 2
	uint32_t supercompression = SUPERCOMPRESSION_NONE;

	// From the basic data format descriptor block of KTX 2.
	uint32_t color_model = 0;
	uint32_t transfer_function = 0;
	uint32_t sample_count = 0;
	uint8_t sample_channels[2] = { 0, 0 };

	Vector<uint8_t> global_data; // supercompression global data (KTX 2)
	Vector<Level> levels;
	Vector<uint8_t> data;

	// Opens a container at the file's current position; every level's data is
	// read (and inflated) at once. ERR_FILE_CORRUPT on anything malformed.
	Error open(Ref<FileAccess> p_file);

	// The Basis Universal payloads (ETC1S or UASTC) need transcoding.
	bool needs_transcoding() const;
	int get_num_components() const;
	uint64_t get_image_size(uint32_t p_level) const;
	Error get_image_offset(uint32_t p_level, uint32_t p_layer, uint32_t p_face, uint64_t &r_offset) const;

private:
	Error _set_shape(uint32_t p_array_elements);
	Error _open_v1(Ref<FileAccess> p_file);
	Error _open_v2(Ref<FileAccess> p_file, uint64_t p_start);
	void _read_dfd(const uint8_t *p_dfd, uint32_t p_size);
};
