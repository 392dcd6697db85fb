#pragma once

#include "core/io/file_access.h"
#include "core/io/image.h"
#include "modules/dds/dds_enums.h"

#include <cstdint>

// Texture kinds read from a DDS header; DDS_TYPE_ARRAY is added for arrays.
enum DDSType : int {
	DDS_TYPE_2D = 1,
	DDS_TYPE_CUBEMAP = 2,
	DDS_TYPE_VOLUME = 3,
	DDS_TYPE_ARRAY = 0x80,
};

DDSFormat _dxgi_to_dds_format(uint32_t p_dxgi_format);

// Reads one layer (all its mipmap levels) at the file's position.
Ref<Image> _dds_load_layer(Ref<FileAccess> p_file, DDSFormat p_dds_format, uint32_t p_width, uint32_t p_height, uint32_t p_mipmaps, uint32_t p_pitch, uint32_t p_flags, Vector<uint8_t> &r_src_data, const String &p_path = String());

Vector<Ref<Image>> _dds_load_images(Ref<FileAccess> p_file, DDSFormat p_dds_format, uint32_t p_width, uint32_t p_height, uint32_t p_mipmaps, uint32_t p_pitch, uint32_t p_flags, uint32_t p_layer_count, const String &p_path = String());

// Reads the header, picks the layout and loads every layer.
Vector<Ref<Image>> _dds_load_images_from_buffer(Ref<FileAccess> p_file, DDSFormat &r_dds_format, uint32_t &r_width, uint32_t &r_height, uint32_t &r_mipmaps, uint32_t &r_pitch, uint32_t &r_flags, uint32_t &r_layer_count, uint32_t &r_dds_type, const String &p_path = String());

// The first image (layer 0 with its mipmaps) of DDS bytes in memory.
Ref<Image> load_mem_dds(const uint8_t *p_dds, int p_size);
