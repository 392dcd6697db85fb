#include "servers/rendering/renderer_scene_occlusion_cull.h"

#include <cfloat>

RendererSceneOcclusionCull *RendererSceneOcclusionCull::singleton = nullptr;
bool RendererSceneOcclusionCull::HZBuffer::occlusion_jitter_enabled = false;

const Vector3 RendererSceneOcclusionCull::HZBuffer::corners[8] = {
	Vector3(0, 0, 0),
	Vector3(0, 0, 1),
	Vector3(0, 1, 0),
	Vector3(0, 1, 1),
	Vector3(1, 0, 0),
	Vector3(1, 0, 1),
	Vector3(1, 1, 0),
	Vector3(1, 1, 1)
};

RendererSceneOcclusionCull::HZBuffer::HZBuffer(const HZBuffer &p_other) {
	*this = p_other;
}

RendererSceneOcclusionCull::HZBuffer &RendererSceneOcclusionCull::HZBuffer::operator=(const HZBuffer &p_other) {
	if (this == &p_other) {
		return *this;
	}
	data = p_other.data;
	sizes = p_other.sizes;
	// The level pointers point into this buffer's own copy of the data.
	mips.resize(sizes.size());
	float *ptr = data.ptr();
	for (uint32_t i = 0; i < sizes.size(); i++) {
		mips[i] = ptr;
		ptr += sizes[i].x * sizes[i].y;
	}
	debug_texture = p_other.debug_texture;
	debug_image = p_other.debug_image;
	debug_data = p_other.debug_data;
	debug_tex_range = p_other.debug_tex_range;
	occlusion_frame = p_other.occlusion_frame;
	occlusion_buffer_size = p_other.occlusion_buffer_size;
	return *this;
}

void RendererSceneOcclusionCull::HZBuffer::clear() {
	if (sizes.is_empty()) {
		return; // Already cleared.
	}

	data.clear();
	sizes.clear();
	mips.clear();

	debug_data.clear();
	if (debug_image.is_valid()) {
		debug_image.unref();
	}
	if (debug_texture.is_valid() && RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->free_rid(debug_texture);
	}
	debug_texture = RID();
}

void RendererSceneOcclusionCull::HZBuffer::resize(const Size2i &p_size) {
	occlusion_buffer_size = p_size;

	if (p_size == Size2i()) {
		clear();
		return;
	}

	if (!sizes.is_empty() && p_size == sizes[0]) {
		return; // Size didn't change.
	}

	int mip_count = 0;
	int data_size = 0;
	int w = p_size.x;
	int h = p_size.y;

	while (true) {
		data_size += h * w;

		w = MAX(1, w >> 1);
		h = MAX(1, h >> 1);

		mip_count++;

		if (w == 1U && h == 1U) {
			data_size += 1U;
			mip_count++;
			break;
		}
	}

	data.resize(data_size);
	mips.resize(mip_count);
	sizes.resize(mip_count);

	w = p_size.x;
	h = p_size.y;
	float *ptr = data.ptr();

	for (int i = 0; i < mip_count; i++) {
		sizes[i] = Size2i(w, h);
		mips[i] = ptr;

		ptr = &ptr[w * h];
		w = MAX(1, w >> 1);
		h = MAX(1, h >> 1);
	}

	for (uint32_t i = 0; i < data.size(); i++) {
		data[i] = FLT_MAX;
	}

	debug_data.resize(sizes[0].x * sizes[0].y);
	if (debug_texture.is_valid() && RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->free_rid(debug_texture);
		debug_texture = RID();
	}
}

void RendererSceneOcclusionCull::HZBuffer::update_mips() {
	if (sizes.is_empty()) {
		return;
	}

	for (uint32_t mip = 1; mip < mips.size(); mip++) {
		for (int y = 0; y < sizes[mip].y; y++) {
			for (int x = 0; x < sizes[mip].x; x++) {
				int prev_x = x * 2;
				int prev_y = y * 2;

				int prev_w = sizes[mip - 1].width;
				int prev_h = sizes[mip - 1].height;

				bool odd_w = (prev_w % 2) != 0;
				bool odd_h = (prev_h % 2) != 0;

#define CHECK_OFFSET(xx, yy) max_depth = MAX(max_depth, mips[mip - 1][MIN(prev_h - 1, prev_y + (yy)) * prev_w + MIN(prev_w - 1, prev_x + (xx))])

				float max_depth = mips[mip - 1][prev_y * sizes[mip - 1].x + prev_x];
				CHECK_OFFSET(0, 1);
				CHECK_OFFSET(1, 0);
				CHECK_OFFSET(1, 1);

				if (odd_w) {
					CHECK_OFFSET(2, 0);
					CHECK_OFFSET(2, 1);
				}

				if (odd_h) {
					CHECK_OFFSET(0, 2);
					CHECK_OFFSET(1, 2);
				}

				if (odd_w && odd_h) {
					CHECK_OFFSET(2, 2);
				}

				mips[mip][y * sizes[mip].x + x] = max_depth;
#undef CHECK_OFFSET
			}
		}
	}
}
