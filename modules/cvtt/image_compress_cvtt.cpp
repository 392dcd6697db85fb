#include "modules/cvtt/image_compress_cvtt.h"

#include "core/object/worker_thread_pool.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "modules/bcdec/image_decompress_bcdec.h"

#include <algorithm>
#include <cstring>

namespace {

uint64_t ticks_msec() {
	return OS::get_singleton() ? OS::get_singleton()->get_ticks_msec() : 0;
}

// Without pool threads the group task runs as one element on the caller.
uint32_t element_count() {
	WorkerThreadPool *pool = WorkerThreadPool::get_singleton();
	const int threads = pool ? pool->get_thread_count() : 0;
	return uint32_t(std::max(1, threads));
}

int raise_to_block(int p_side) {
	return p_side > 2 ? (p_side + 3) & ~3 : p_side;
}

// The level's pixels at the level size: as stored, or extended to the right
// and downwards by repeating the last column and row.
Vector<uint8_t> level_buffer(const Image *p_image, int p_level, int p_width, int p_height, int p_pixel_size) {
	const int source_level = std::min(p_level, p_image->get_mipmap_count());
	int64_t ofs = 0, size = 0;
	int sw = 0, sh = 0;
	p_image->get_mipmap_offset_size_and_dimensions(source_level, ofs, size, sw, sh);
	const uint8_t *src = p_image->ptr() + ofs;
	Vector<uint8_t> buffer;
	if (sw == p_width && sh == p_height) {
		buffer.resize(size);
		memcpy(buffer.ptrw(), src, size);
		return buffer;
	}
	buffer.resize(int64_t(p_width) * p_height * p_pixel_size);
	uint8_t *dst = buffer.ptrw();
	const int64_t row_bytes = int64_t(p_width) * p_pixel_size;
	const int copy_w = std::min(sw, p_width);
	for (int y = 0; y < p_height; y++) {
		uint8_t *row = dst + y * row_bytes;
		if (y >= sh) {
			memcpy(row, row - row_bytes, row_bytes);
			continue;
		}
		memcpy(row, src + int64_t(y) * sw * p_pixel_size, int64_t(copy_w) * p_pixel_size);
		for (int x = copy_w; x < p_width; x++) {
			memcpy(row + x * p_pixel_size, row + (x - 1) * p_pixel_size, p_pixel_size);
		}
	}
	return buffer;
}

} // namespace

cvtt::Options _cvtt_options(Image::UsedChannels p_channels) {
	cvtt::Options options;
	options.flags = cvtt::Flags::Default | cvtt::Flags::BC7_RespectPunchThrough;
	if (p_channels == Image::USED_CHANNELS_RG) {
		options.flags |= cvtt::Flags::Uniform;
	}
	return options;
}

void _job_queue_slice(uint32_t p_tasks, uint32_t p_elements, uint32_t p_index, uint32_t &r_first, uint32_t &r_end) {
	r_first = p_index * p_tasks / p_elements;
	r_end = p_index + 1 == p_elements ? p_tasks : (p_index + 1) * p_tasks / p_elements;
}

void _digest_row_task(const CVTTCompressionJobParams &p_params, const CVTTCompressionRowTask &p_task) {
	const uint8_t *src = p_task.in_mm_bytes.ptr();
	uint8_t *dst = p_task.out_mm_bytes;
	const int pixel_size = p_params.bytes_per_pixel;
	cvtt::PixelBlockU8 ldr_blocks[cvtt::NumParallelBlocks];
	cvtt::PixelBlockF16 hdr_blocks[cvtt::NumParallelBlocks];
	uint8_t out[cvtt::NumParallelBlocks * 16];

	for (int x0 = 0; x0 < p_task.width; x0 += 32) {
		for (int y = p_task.y_start; y < p_task.y_start + 4; y++) {
			const int sy = std::min(y, p_task.height - 1);
			for (int x = x0; x < x0 + 32; x++) {
				const int sx = std::min(x, p_task.width - 1);
				const uint8_t *px = src + (int64_t(sy) * p_task.width + sx) * pixel_size;
				const int block = (x - x0) / 4;
				const int pos = (x - x0) % 4 + 4 * (y - p_task.y_start);
				if (p_params.is_hdr) {
					int16_t *hdr = hdr_blocks[block].m_pixels[pos];
					memcpy(hdr, px, 6);
					hdr[3] = 0x3C00;
				} else {
					memcpy(ldr_blocks[block].m_pixels[pos], px, 4);
				}
			}
		}
		if (!p_params.is_hdr) {
			cvtt::Kernels::EncodeBC7(out, ldr_blocks, p_params.options, p_params.bc7_plan);
		} else if (p_params.is_signed) {
			cvtt::Kernels::EncodeBC6HS(out, hdr_blocks, p_params.options);
		} else {
			cvtt::Kernels::EncodeBC6HU(out, hdr_blocks, p_params.options);
		}
		const int blocks = std::min(8, (p_task.width - x0 + 3) / 4);
		memcpy(dst, out, blocks * 16);
		dst += blocks * 16;
	}
}

void _digest_job_queue(void *p_job_queue, uint32_t p_index) {
	const CVTTCompressionJobQueue *queue = static_cast<const CVTTCompressionJobQueue *>(p_job_queue);
	uint32_t first = 0, end = 0;
	_job_queue_slice(queue->num_tasks, element_count(), p_index, first, end);
	for (uint32_t i = first; i < end; i++) {
		_digest_row_task(queue->job_params, queue->job_tasks[i]);
	}
}

void image_compress_cvtt(Image *p_image, Image::UsedChannels p_channels) {
	const uint64_t start_time = ticks_msec();
	if (p_image->is_compressed()) {
		return;
	}
	int w = p_image->get_width();
	int h = p_image->get_height();
	if (w % 4 != 0 || h % 4 != 0) {
		w = raise_to_block(w);
		h = raise_to_block(h);
	}

	const Image::Format source_format = p_image->get_format();
	const bool is_ldr = source_format >= Image::FORMAT_L8 && source_format <= Image::FORMAT_RGBA8;
	const bool is_hdr = source_format >= Image::FORMAT_RF && source_format <= Image::FORMAT_RGBE9995;
	if (!is_ldr && !is_hdr) {
		return;
	}

	CVTTCompressionJobParams params;
	params.options = _cvtt_options(p_channels);
	cvtt::Kernels::ConfigureBC7EncodingPlanFromQuality(params.bc7_plan, 5);

	Image::Format target_format;
	if (is_hdr) {
		if (source_format != Image::FORMAT_RGBH) {
			p_image->convert(Image::FORMAT_RGBH);
		}
		params.is_hdr = true;
		params.is_signed = p_image->detect_signed(true);
		params.bytes_per_pixel = 6;
		target_format = params.is_signed ? Image::FORMAT_BPTC_RGBF : Image::FORMAT_BPTC_RGBFU;
	} else {
		p_image->convert(Image::FORMAT_RGBA8);
		params.bytes_per_pixel = 4;
		target_format = Image::FORMAT_BPTC_RGBA;
	}

	const bool mipmaps = p_image->has_mipmaps();
	Vector<uint8_t> result;
	result.resize(Image::get_image_data_size(w, h, target_format, mipmaps));
	uint8_t *result_ptr = result.ptrw();
	const int levels = mipmaps ? Image::get_image_required_mipmaps(w, h, target_format) + 1 : 1;

	Vector<CVTTCompressionRowTask> tasks;
	for (int i = 0; i < levels; i++) {
		int lw = 0, lh = 0;
		const int64_t level_ofs = Image::get_image_mipmap_offset_and_dimensions(w, h, target_format, i, lw, lh);
		const int pw = (lw + 3) & ~3;
		const Vector<uint8_t> pixels = level_buffer(p_image, i, lw, lh, params.bytes_per_pixel);
		uint8_t *dst = result_ptr + level_ofs;
		for (int y = 0; y < lh; y += 4) {
			CVTTCompressionRowTask task;
			task.in_mm_bytes = pixels;
			task.out_mm_bytes = dst;
			task.y_start = y;
			task.width = lw;
			task.height = lh;
			tasks.push_back(task);
			dst += pw / 4 * 16;
		}
	}

	CVTTCompressionJobQueue queue;
	queue.job_params = params;
	queue.job_tasks = tasks.ptr();
	queue.num_tasks = uint32_t(tasks.size());
	WorkerThreadPool *pool = WorkerThreadPool::get_singleton();
	const WorkerThreadPool::GroupID group = pool->add_native_group_task(_digest_job_queue, &queue, int(element_count()), -1, true, "CVTT Compress");
	pool->wait_for_group_task_completion(group);

	p_image->set_data(w, h, mipmaps, target_format, result);
	print_verbose(vformat("CVTT: Encoding took %d ms.", int(ticks_msec() - start_time)));
}

void image_decompress_cvtt(Image *p_image) {
	const Image::Format format = p_image->get_format();
	if (format < Image::FORMAT_BPTC_RGBA || format > Image::FORMAT_BPTC_RGBFU) {
		return;
	}
	image_decompress_bcdec(p_image);
}
