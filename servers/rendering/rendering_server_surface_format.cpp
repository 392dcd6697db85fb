#include "servers/rendering_server.h"

// Offsets and strides of the packed surface streams.

void RenderingServer::mesh_surface_make_offsets_from_format(uint64_t p_format, int p_vertex_len, int p_index_len, uint32_t *r_offsets, uint32_t &r_vertex_element_size, uint32_t &r_normal_element_size, uint32_t &r_attrib_element_size, uint32_t &r_skin_element_size) const {
	r_vertex_element_size = 0;
	r_normal_element_size = 0;
	r_attrib_element_size = 0;
	r_skin_element_size = 0;

	uint32_t *size_accum = nullptr;

	for (int i = 0; i < ARRAY_MAX; i++) {
		r_offsets[i] = 0;
		if (!(p_format & (1ULL << i))) {
			continue;
		}

		uint32_t elem_size = 0;
		switch (i) {
			case ARRAY_VERTEX: {
				if ((p_format & ARRAY_FLAG_USE_2D_VERTICES) || (p_format & ARRAY_FLAG_COMPRESS_ATTRIBUTES)) {
					elem_size = 2;
				} else {
					elem_size = 3;
				}
				elem_size *= sizeof(float);
				size_accum = &r_vertex_element_size;
			} break;
			case ARRAY_NORMAL: {
				elem_size = 4;
				size_accum = &r_normal_element_size;
			} break;
			case ARRAY_TANGENT: {
				elem_size = (p_format & ARRAY_FLAG_COMPRESS_ATTRIBUTES) ? 0 : 4;
				size_accum = &r_normal_element_size;
			} break;
			case ARRAY_COLOR: {
				elem_size = 4;
				size_accum = &r_attrib_element_size;
			} break;
			case ARRAY_TEX_UV:
			case ARRAY_TEX_UV2: {
				elem_size = (p_format & ARRAY_FLAG_COMPRESS_ATTRIBUTES) ? 4 : 8;
				size_accum = &r_attrib_element_size;
			} break;
			case ARRAY_CUSTOM0:
			case ARRAY_CUSTOM1:
			case ARRAY_CUSTOM2:
			case ARRAY_CUSTOM3: {
				uint64_t format = (p_format >> (ARRAY_FORMAT_CUSTOM_BASE + (ARRAY_FORMAT_CUSTOM_BITS * (i - ARRAY_CUSTOM0)))) & ARRAY_FORMAT_CUSTOM_MASK;
				switch (format) {
					case ARRAY_CUSTOM_RGBA8_UNORM:
					case ARRAY_CUSTOM_RGBA8_SNORM:
					case ARRAY_CUSTOM_RG_HALF:
					case ARRAY_CUSTOM_R_FLOAT:
						elem_size = 4;
						break;
					case ARRAY_CUSTOM_RGBA_HALF:
					case ARRAY_CUSTOM_RG_FLOAT:
						elem_size = 8;
						break;
					case ARRAY_CUSTOM_RGB_FLOAT:
						elem_size = 12;
						break;
					case ARRAY_CUSTOM_RGBA_FLOAT:
						elem_size = 16;
						break;
				}
				size_accum = &r_attrib_element_size;
			} break;
			case ARRAY_BONES:
			case ARRAY_WEIGHTS: {
				elem_size = sizeof(uint16_t) * ((p_format & ARRAY_FLAG_USE_8_BONE_WEIGHTS) ? 8 : 4);
				size_accum = &r_skin_element_size;
			} break;
			case ARRAY_INDEX: {
				if (p_index_len <= 0) {
					ERR_PRINT("index_array_len==NO_INDEX_ARRAY");
					break;
				}
				r_offsets[i] = (p_vertex_len >= 1 && p_vertex_len <= (1 << 16)) ? 2 : 4;
				continue;
			}
		}

		if (size_accum != nullptr) {
			r_offsets[i] = (*size_accum);
			if (i == ARRAY_NORMAL || i == ARRAY_TANGENT) {
				r_offsets[i] += r_vertex_element_size * p_vertex_len;
			}
			(*size_accum) += elem_size;
		}
	}
}

namespace {

// The offsets and the four strides of a format without its index array.
struct FormatLayout {
	uint32_t offsets[RenderingServer::ARRAY_MAX];
	uint32_t vertex = 0;
	uint32_t normal_tangent = 0;
	uint32_t attribute = 0;
	uint32_t skin = 0;

	FormatLayout(const RenderingServer *p_rs, uint64_t p_format, int p_vertex_count) {
		p_rs->mesh_surface_make_offsets_from_format(p_format & ~uint64_t(RenderingServer::ARRAY_FORMAT_INDEX), p_vertex_count, 0, offsets, vertex, normal_tangent, attribute, skin);
	}
};

} // namespace

uint32_t RenderingServer::mesh_surface_get_format_offset(BitField<ArrayFormat> p_format, int p_vertex_count, int p_array_index) const {
	ERR_FAIL_INDEX_V(p_array_index, ARRAY_MAX, 0);
	return FormatLayout(this, int64_t(p_format), p_vertex_count).offsets[p_array_index];
}

uint32_t RenderingServer::mesh_surface_get_format_vertex_stride(BitField<ArrayFormat> p_format, int p_vertex_count) const {
	return FormatLayout(this, int64_t(p_format), p_vertex_count).vertex;
}

uint32_t RenderingServer::mesh_surface_get_format_normal_tangent_stride(BitField<ArrayFormat> p_format, int p_vertex_count) const {
	return FormatLayout(this, int64_t(p_format), p_vertex_count).normal_tangent;
}

uint32_t RenderingServer::mesh_surface_get_format_attribute_stride(BitField<ArrayFormat> p_format, int p_vertex_count) const {
	return FormatLayout(this, int64_t(p_format), p_vertex_count).attribute;
}

uint32_t RenderingServer::mesh_surface_get_format_skin_stride(BitField<ArrayFormat> p_format, int p_vertex_count) const {
	return FormatLayout(this, int64_t(p_format), p_vertex_count).skin;
}

uint32_t RenderingServer::mesh_surface_get_format_index_stride(BitField<ArrayFormat> p_format, int p_vertex_count) const {
	if (!(int64_t(p_format) & ARRAY_FORMAT_INDEX)) {
		return 0;
	}
	return (p_vertex_count >= 1 && p_vertex_count <= (1 << 16)) ? 2 : 4;
}
