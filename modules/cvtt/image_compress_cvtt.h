#pragma once

#include "core/io/image.h"
#include "modules/cvtt/bptc_kernels.h"

#include <cstdint>

struct CVTTCompressionJobParams {
	bool is_hdr = false;
	bool is_signed = false;
	int bytes_per_pixel = 0;
	cvtt::BC7EncodingPlan bc7_plan;
	cvtt::Options options;
};

// One row of 4x4 blocks of one mipmap level.
struct CVTTCompressionRowTask {
	Vector<uint8_t> in_mm_bytes; // The level's pixels, shared by its rows.
	uint8_t *out_mm_bytes = nullptr; // The row's first block.
	int y_start = 0;
	int width = 0;
	int height = 0;
};

struct CVTTCompressionJobQueue {
	CVTTCompressionJobParams job_params;
	const CVTTCompressionRowTask *job_tasks = nullptr;
	uint32_t num_tasks = 0;
};

// The encoder options for the channels in use.
cvtt::Options _cvtt_options(Image::UsedChannels p_channels);

// Compresses an 8-bit image to BC7 and a floating-point one to BC6H, in place.
void image_compress_cvtt(Image *p_image, Image::UsedChannels p_channels);
// Decodes a BPTC image in place; not installed as a hook.
void image_decompress_cvtt(Image *p_image);

void _digest_job_queue(void *p_job_queue, uint32_t p_index);
void _digest_row_task(const CVTTCompressionJobParams &p_params, const CVTTCompressionRowTask &p_task);
// The first and the past-the-end task of element `p_index` out of `p_elements`.
void _job_queue_slice(uint32_t p_tasks, uint32_t p_elements, uint32_t p_index, uint32_t &r_first, uint32_t &r_end);
