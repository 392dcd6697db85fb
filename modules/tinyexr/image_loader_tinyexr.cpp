#include "modules/tinyexr/image_loader_tinyexr.h"

#include "core/error/error_macros.h"
#include "core/io/file_access_memory.h"
#include "core/math/color.h"
#include "core/math/half_float.h"
#include "modules/tinyexr/exr_memory_stream.h"

#include <ImfChannelList.h>
#include <ImfCheckFile.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfInputFile.h>
#include <ImfVersion.h>

#include <exception>
#include <vector>

bool ExrMemoryInput::read(char p_dst[], int p_count) {
	if (p_count < 0 || uint64_t(p_count) > size || pos > size - uint64_t(p_count)) {
		throw Iex::InputExc("Unexpected end of file.");
	}
	memcpy(p_dst, data + pos, p_count);
	pos += p_count;
	return pos < size;
}

void ExrMemoryOutput::write(const char p_src[], int p_count) {
	if (pos + p_count > bytes.size()) {
		bytes.resize(pos + p_count);
	}
	memcpy(bytes.data() + pos, p_src, p_count);
	pos += p_count;
}

Error ImageLoaderTinyEXR::load_from_memory(Ref<Image> p_image, const uint8_t *p_data, uint64_t p_size, bool p_force_linear) {
	if (p_size < 8 || !Imf::isImfMagic(reinterpret_cast<const char *>(p_data))) {
		return ERR_FILE_CORRUPT;
	}
	// The library's own checker reads the whole file with bounded memory and
	// time first, so that damaged files fail here instead of mid-decode.
	if (Imf::checkOpenEXRFile(reinterpret_cast<const char *>(p_data), p_size, true, true, false)) {
		ERR_PRINT("Invalid or unsupported EXR file.");
		return ERR_FILE_CORRUPT;
	}

	try {
		ExrMemoryInput stream(p_data, p_size);
		Imf::InputFile file(stream);
		const Imf::Header &header = file.header();
		const Imath::Box2i window = header.dataWindow();
		const int64_t width = int64_t(window.max.x) - window.min.x + 1;
		const int64_t height = int64_t(window.max.y) - window.min.y + 1;
		if (width <= 0 || height <= 0 || width > Image::MAX_WIDTH || height > Image::MAX_HEIGHT || width * height > Image::MAX_PIXELS) {
			ERR_PRINT("EXR image size is out of range.");
			return ERR_FILE_CORRUPT;
		}

		// Channel sources in the file's order; a later match wins.
		int idxR = -1, idxG = -1, idxB = -1, idxA = -1;
		bool any_half = false;
		std::vector<std::string> names;
		for (Imf::ChannelList::ConstIterator it = header.channels().begin(); it != header.channels().end(); ++it) {
			const int index = int(names.size());
			const std::string name = it.name();
			names.push_back(name);
			if (it.channel().type == Imf::HALF) {
				any_half = true;
			}
			if (name == "R") {
				idxR = index;
			} else if (name == "G") {
				idxG = index;
			} else if (name == "B") {
				idxB = index;
			} else if (name == "A") {
				idxA = index;
			} else if (name == "Y") {
				idxR = index;
				idxG = index;
				idxB = index;
			}
		}

		int channels;
		Image::Format format;
		if (idxA != -1) {
			ERR_FAIL_COND_V(idxR == -1, ERR_FILE_CORRUPT);
			channels = 4;
			format = any_half ? Image::FORMAT_RGBAH : Image::FORMAT_RGBAF;
		} else if (idxB != -1) {
			ERR_FAIL_COND_V(idxG == -1, ERR_FILE_CORRUPT);
			ERR_FAIL_COND_V(idxR == -1, ERR_FILE_CORRUPT);
			channels = 3;
			format = any_half ? Image::FORMAT_RGBH : Image::FORMAT_RGBF;
		} else if (idxG != -1) {
			ERR_FAIL_COND_V(idxR == -1, ERR_FILE_CORRUPT);
			channels = 2;
			format = any_half ? Image::FORMAT_RGH : Image::FORMAT_RGF;
		} else {
			ERR_FAIL_COND_V(idxR == -1, ERR_FILE_CORRUPT);
			channels = 1;
			format = any_half ? Image::FORMAT_RH : Image::FORMAT_RF;
		}

		// Every channel is read as float (halves widen exactly); missing
		// channels keep the starting colour.
		const size_t pixel_count = size_t(width) * size_t(height);
		std::vector<std::vector<float>> planes(names.size());
		Imf::FrameBuffer frame;
		for (size_t i = 0; i < names.size(); i++) {
			planes[i].assign(pixel_count, 0.0f);
			char *base = reinterpret_cast<char *>(planes[i].data()) - (int64_t(window.min.x) + int64_t(window.min.y) * width) * int64_t(sizeof(float));
			frame.insert(names[i], Imf::Slice(Imf::FLOAT, base, sizeof(float), sizeof(float) * width));
		}
		file.setFrameBuffer(frame);
		file.readPixels(window.min.y, window.max.y);

		const int value_size = any_half ? 2 : 4;
		Vector<uint8_t> bytes;
		bytes.resize(int64_t(pixel_count) * channels * value_size);
		uint8_t *w = bytes.ptrw();
		for (size_t p = 0; p < pixel_count; p++) {
			Color color(0, 0, 0, 1);
			color.r = planes[idxR][p];
			if (idxG != -1) {
				color.g = planes[idxG][p];
			}
			if (idxB != -1) {
				color.b = planes[idxB][p];
			}
			if (idxA != -1) {
				color.a = planes[idxA][p];
			}
			if (p_force_linear) {
				const float alpha = color.a;
				color = color.srgb_to_linear();
				color.a = alpha;
			}
			const float values[4] = { color.r, color.g, color.b, color.a };
			for (int c = 0; c < channels; c++) {
				if (any_half) {
					const uint16_t h = float_to_half(values[c]);
					memcpy(w, &h, 2);
				} else {
					memcpy(w, &values[c], 4);
				}
				w += value_size;
			}
		}
		p_image->set_data(int(width), int(height), false, format, bytes);
		return OK;
	} catch (const std::exception &e) {
		ERR_PRINT(String::utf8(e.what()));
		return ERR_FILE_CORRUPT;
	} catch (...) {
		return ERR_FILE_CORRUPT;
	}
}

Error ImageLoaderTinyEXR::load_image(Ref<Image> p_image, Ref<FileAccess> f, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) {
	const uint64_t src_image_len = f->get_length();
	ERR_FAIL_COND_V(src_image_len == 0, ERR_FILE_CORRUPT);
	Vector<uint8_t> src_image;
	src_image.resize(src_image_len);
	if (f->get_buffer(src_image.ptrw(), src_image_len) != src_image_len) {
		return ERR_FILE_CORRUPT;
	}
	return load_from_memory(p_image, src_image.ptr(), src_image_len, p_flags.has_flag(FLAG_FORCE_LINEAR));
}

void ImageLoaderTinyEXR::get_recognized_extensions(List<String> *p_extensions) const {
	p_extensions->push_back("exr");
}

ImageLoaderTinyEXR::ImageLoaderTinyEXR() {
	Image::_exr_mem_loader_func = _tinyexr_mem_loader_func;
}

Ref<Image> _tinyexr_mem_loader_func(const uint8_t *p_data, int p_size) {
	Ref<FileAccessMemory> memfile;
	memfile.instantiate();
	const Error open_memfile_error = memfile->open_custom(p_data, p_size);
	ERR_FAIL_COND_V_MSG(open_memfile_error, Ref<Image>(), "Could not create memfile for EXR image buffer.");

	Ref<Image> img;
	img.instantiate();
	Ref<ImageLoaderTinyEXR> loader;
	loader.instantiate();
	const Error load_error = loader->load_image(img, memfile, BitField<ImageFormatLoader::LoaderFlags>(), 1.0f);
	ERR_FAIL_COND_V_MSG(load_error, Ref<Image>(), "Failed to load EXR image.");
	return img;
}
