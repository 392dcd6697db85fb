#include "modules/tinyexr/exr_header_check.h"
#include "modules/tinyexr/image_loader_tinyexr.h"
#include "modules/tinyexr/image_saver_tinyexr.h"
#include "modules/tinyexr/register_types.h"

#include "tests/core/error_capture.h"
#include "tests/modules/image_reader_test_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <tinyexr.h>

using namespace image_reader_test;

namespace {

Ref<Image> make_image(int p_width, int p_height, Image::Format p_format, const Vector<uint8_t> &p_data) {
	Ref<Image> img;
	img.instantiate();
	img->set_data(p_width, p_height, false, p_format, p_data);
	return img;
}

Vector<uint8_t> floats(std::initializer_list<float> p_values) {
	Vector<uint8_t> out;
	for (float f : p_values) {
		uint8_t b[4];
		memcpy(b, &f, 4);
		for (uint8_t x : b) {
			out.push_back(x);
		}
	}
	return out;
}

uint16_t half_at(const Ref<Image> &p_image, int p_index) {
	uint16_t h;
	memcpy(&h, p_image->get_data().ptr() + p_index * 2, 2);
	return h;
}

float float_at(const Ref<Image> &p_image, int p_index) {
	float f;
	memcpy(&f, p_image->get_data().ptr() + p_index * 4, 4);
	return f;
}

// Renames a one-letter channel in the header's channel list ("X\0" followed by its type word).
void rename_channel(Vector<uint8_t> &r_file, char p_from, char p_to) {
	const char list_name[] = "channels";
	uint8_t *w = r_file.ptrw();
	int64_t start = -1;
	for (int64_t i = 0; i + 8 < r_file.size(); i++) {
		if (memcmp(w + i, list_name, 8) == 0) {
			start = i;
			break;
		}
	}
	ASSERT_NE(start, -1);
	for (int64_t i = start + 8; i + 2 < r_file.size() && i < start + 200; i++) {
		if (w[i - 1] == 0 && w[i] == uint8_t(p_from) && w[i + 1] == 0) {
			w[i] = uint8_t(p_to);
			return;
		}
	}
	FAIL() << "channel not found";
}

class TinyEXRTest : public ::testing::Test {
protected:
	ImageLoaderTinyEXR loader;
	Ref<Image> img;
};

TEST_F(TinyEXRTest, ByteImagesBecomeTruncatedHalves) {
	const Vector<uint8_t> pixels = { 255, 77, 0, 255, 10, 20, 30, 40 };
	const Vector<uint8_t> file = save_exr_buffer(make_image(2, 1, Image::FORMAT_RGBA8, pixels), false);
	ASSERT_FALSE(file.is_empty());
	ASSERT_EQ(load(loader, file, img), OK);
	EXPECT_EQ(img->get_format(), Image::FORMAT_RGBAH);
	EXPECT_EQ(img->get_width(), 2);
	EXPECT_FALSE(img->has_mipmaps());
	EXPECT_EQ(half_at(img, 0), 0x3C00); // 255 is 1.0.
	EXPECT_EQ(half_at(img, 1), 0x34D4); // 77/255 truncated; rounding would give 0x34D5.
	EXPECT_EQ(half_at(img, 2), 0x0000);
	EXPECT_EQ(half_at(img, 3), 0x3C00);
}

TEST_F(TinyEXRTest, FormatsRoundTrip) {
	struct Case {
		Image::Format saved;
		Image::Format loaded;
		int channels;
	};
	const Case cases[] = {
		{ Image::FORMAT_RF, Image::FORMAT_RF, 1 },
		{ Image::FORMAT_RGF, Image::FORMAT_RGF, 2 },
		{ Image::FORMAT_RGBF, Image::FORMAT_RGBF, 3 },
		{ Image::FORMAT_RGBAF, Image::FORMAT_RGBAF, 4 },
		{ Image::FORMAT_RH, Image::FORMAT_RH, 1 },
		{ Image::FORMAT_RGBH, Image::FORMAT_RGBH, 3 },
		{ Image::FORMAT_R8, Image::FORMAT_RH, 1 },
		{ Image::FORMAT_RG8, Image::FORMAT_RGH, 2 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(Image::get_format_name(c.saved).utf8().get_data());
		const int w = 5, h = 3;
		Ref<Image> src;
		src.instantiate();
		src->initialize_data(w, h, false, c.saved);
		Vector<uint8_t> data = src->get_data();
		for (int i = 0; i < data.size(); i++) {
			data.write[i] = uint8_t(i * 37);
		}
		if (c.saved == Image::FORMAT_RH || c.saved == Image::FORMAT_RGBH) {
			// Normal halves of both signs (subnormals flush to zero on loading).
			for (int i = 0; i < data.size() / 2; i++) {
				const uint16_t h = uint16_t(0x3800 + (i * 37) % 0x800) | (i % 2 ? 0x8000 : 0);
				memcpy(data.ptrw() + i * 2, &h, 2);
			}
		}
		if (c.saved == Image::FORMAT_RF || c.saved == Image::FORMAT_RGF || c.saved == Image::FORMAT_RGBF || c.saved == Image::FORMAT_RGBAF) {
			Vector<uint8_t> values;
			for (int i = 0; i < w * h * c.channels; i++) {
				values.append_array(floats({ float(i % 9) - 2.5f }));
			}
			data = values;
		}
		src->set_data(w, h, false, c.saved, data);
		const Vector<uint8_t> file = save_exr_buffer(src, false);
		ASSERT_FALSE(file.is_empty());
		ASSERT_EQ(load(loader, file, img), OK);
		EXPECT_EQ(img->get_format(), c.loaded);
		EXPECT_EQ(img->get_width(), w);
		EXPECT_EQ(img->get_height(), h);
		if (c.saved == c.loaded) {
			EXPECT_EQ(img->get_data(), data);
		}
	}
}

TEST_F(TinyEXRTest, GreyscaleIsOneLuminanceChannel) {
	const Vector<uint8_t> data = floats({ 0.25f, 2.0f });
	const Vector<uint8_t> file = save_exr_buffer(make_image(2, 1, Image::FORMAT_RF, data), true);
	ASSERT_FALSE(file.is_empty());
	ASSERT_EQ(load(loader, file, img), OK);
	// Y feeds R, G and B.
	EXPECT_EQ(img->get_format(), Image::FORMAT_RGBF);
	EXPECT_EQ(float_at(img, 0), 0.25f);
	EXPECT_EQ(float_at(img, 1), 0.25f);
	EXPECT_EQ(float_at(img, 2), 0.25f);
	EXPECT_EQ(float_at(img, 3), 2.0f);

	ErrorCapture capture;
	EXPECT_TRUE(save_exr_buffer(make_image(1, 1, Image::FORMAT_RGF, floats({ 1, 2 })), true).is_empty());
	EXPECT_TRUE(capture.has_report("Condition \"p_grayscale && channel_count != 1\" is true. Returning: Vector<uint8_t>()"));
}

TEST_F(TinyEXRTest, UnsupportedFormatsAreRefused) {
	EXPECT_FALSE(is_supported_format(Image::FORMAT_RGBE9995));
	EXPECT_EQ(get_channel_count(Image::FORMAT_DXT1), -1);
	EXPECT_EQ(get_target_pixel_type(Image::FORMAT_RGBA8), EXR_PIXEL_TYPE_HALF);
	EXPECT_EQ(get_target_pixel_type(Image::FORMAT_RGBAF), EXR_PIXEL_TYPE_FLOAT);
	EXPECT_EQ(get_pixel_type_size(EXR_PIXEL_TYPE_UINT), -1);

	Ref<Image> rgbe;
	rgbe.instantiate();
	rgbe->initialize_data(2, 2, false, Image::FORMAT_RGBE9995);
	ErrorCapture capture;
	EXPECT_TRUE(save_exr_buffer(rgbe, false).is_empty());
	EXPECT_TRUE(capture.has_report("Image format not supported for saving as EXR. Consider saving as PNG."));
	EXPECT_EQ(save_exr("/nonexistent/none.exr", rgbe, false), ERR_FILE_CANT_WRITE);
	EXPECT_TRUE(capture.has_report("Saving EXR failed."));
}

TEST_F(TinyEXRTest, ForceLinearConvertsColourButNotAlpha) {
	const Vector<uint8_t> data = floats({ 0.5f, 0.5f, 0.5f, 0.5f });
	const Vector<uint8_t> file = save_exr_buffer(make_image(1, 1, Image::FORMAT_RGBAF, data), false);
	ASSERT_EQ(load(loader, file, img, ImageFormatLoader::FLAG_FORCE_LINEAR), OK);
	const float expected = Color(0.5f, 0.5f, 0.5f).srgb_to_linear().r;
	EXPECT_FLOAT_EQ(float_at(img, 0), expected);
	EXPECT_FLOAT_EQ(float_at(img, 2), expected);
	EXPECT_EQ(float_at(img, 3), 0.5f);
}

TEST_F(TinyEXRTest, RequiredChannels) {
	Vector<uint8_t> file = save_exr_buffer(make_image(1, 1, Image::FORMAT_RGBF, floats({ 1, 2, 3 })), false);
	rename_channel(file, 'G', 'C'); // Now B, C, R: blue without green.
	ErrorCapture capture;
	EXPECT_EQ(load(loader, file, img), ERR_FILE_CORRUPT);
	EXPECT_TRUE(capture.has_report("Condition \"idxG == -1\" is true. Returning: ERR_FILE_CORRUPT"));
}

TEST_F(TinyEXRTest, DamagedFilesFailCleanly) {
	const Vector<uint8_t> good = save_exr_buffer(make_image(8, 8, Image::FORMAT_RGBAF, Vector<uint8_t>([] {
		Vector<uint8_t> v;
		v.resize(8 * 8 * 16);
		for (int i = 0; i < v.size(); i++) {
			v.write[i] = uint8_t(i * 31);
		}
		return v;
	}())),
			false);
	ASSERT_FALSE(good.is_empty());
	QuietErrors quiet;
	EXPECT_EQ(load(loader, Vector<uint8_t>(), img), ERR_FILE_CORRUPT);
	EXPECT_EQ(load(loader, Bytes().text("not an exr file").v, img), ERR_FILE_CORRUPT);
	for (int cut : { 4, 12, 40, int(good.size()) / 2, int(good.size()) - 1 }) {
		SCOPED_TRACE(cut);
		EXPECT_EQ(load(loader, good.slice(0, cut), img), ERR_FILE_CORRUPT);
	}
	for (int i = 8; i < good.size(); i += 7) {
		Vector<uint8_t> bad = good;
		bad.write[i] ^= 0xA5;
		load(loader, bad, img); // Any result but a crash.
	}
}

// A float R, G, B file stored in 4x4 tiles, those on the right and bottom
// edges cut short; value i of channel c is c * 100 + i.
Vector<uint8_t> tiled_file(int p_width, int p_height) {
	std::vector<float> planes[3];
	unsigned char *ptrs[3];
	EXRChannelInfo channels[3];
	memset(channels, 0, sizeof(channels));
	int types[3] = { TINYEXR_PIXELTYPE_FLOAT, TINYEXR_PIXELTYPE_FLOAT, TINYEXR_PIXELTYPE_FLOAT };
	int requested[3] = { TINYEXR_PIXELTYPE_FLOAT, TINYEXR_PIXELTYPE_FLOAT, TINYEXR_PIXELTYPE_FLOAT };
	for (int c = 0; c < 3; c++) {
		planes[c].resize(p_width * p_height);
		for (int i = 0; i < p_width * p_height; i++) {
			planes[c][i] = c * 100.0f + i;
		}
		ptrs[2 - c] = reinterpret_cast<unsigned char *>(planes[c].data());
		channels[2 - c].name[0] = "RGB"[c];
	}
	EXRImage image;
	InitEXRImage(&image);
	image.images = ptrs;
	image.num_channels = 3;
	image.width = p_width;
	image.height = p_height;
	EXRHeader header;
	InitEXRHeader(&header);
	header.num_channels = 3;
	header.channels = channels;
	header.pixel_types = types;
	header.requested_pixel_types = requested;
	header.tiled = 1;
	header.tile_size_x = 4;
	header.tile_size_y = 4;
	unsigned char *mem = nullptr;
	const char *err = nullptr;
	const size_t size = SaveEXRImageToMemory(&image, &header, &mem, &err);
	Vector<uint8_t> out;
	if (size) {
		out.resize(size);
		memcpy(out.ptrw(), mem, size);
	}
	free(mem);
	return out;
}

TEST_F(TinyEXRTest, TiledFilesAreReassembled) {
	const Vector<uint8_t> file = tiled_file(10, 7);
	ASSERT_FALSE(file.is_empty());
	ASSERT_EQ(load(loader, file, img), OK);
	ASSERT_EQ(img->get_format(), Image::FORMAT_RGBF);
	ASSERT_EQ(img->get_width(), 10);
	ASSERT_EQ(img->get_height(), 7);
	for (int i = 0; i < 70; i++) {
		EXPECT_EQ(float_at(img, i * 3), float(i)) << i;
		EXPECT_EQ(float_at(img, i * 3 + 1), 100.0f + i) << i;
		EXPECT_EQ(float_at(img, i * 3 + 2), 200.0f + i) << i;
	}
}

TEST_F(TinyEXRTest, UnsignedIntegerChannelsLoadByValue) {
	uint32_t values[4] = { 0, 7, 1000, 70000 };
	unsigned char *ptrs[1] = { reinterpret_cast<unsigned char *>(values) };
	EXRChannelInfo channel;
	memset(&channel, 0, sizeof(channel));
	channel.name[0] = 'R';
	int types[1] = { TINYEXR_PIXELTYPE_UINT };
	EXRImage image;
	InitEXRImage(&image);
	image.images = ptrs;
	image.num_channels = 1;
	image.width = 2;
	image.height = 2;
	EXRHeader header;
	InitEXRHeader(&header);
	header.num_channels = 1;
	header.channels = &channel;
	header.pixel_types = types;
	header.requested_pixel_types = types;
	unsigned char *mem = nullptr;
	const char *err = nullptr;
	const size_t size = SaveEXRImageToMemory(&image, &header, &mem, &err);
	ASSERT_GT(size, 0u);
	Vector<uint8_t> file;
	file.resize(size);
	memcpy(file.ptrw(), mem, size);
	free(mem);

	ASSERT_EQ(load(loader, file, img), OK);
	ASSERT_EQ(img->get_format(), Image::FORMAT_RF);
	for (int i = 0; i < 4; i++) {
		EXPECT_EQ(float_at(img, i), float(values[i]));
	}
}

// Hand-made OpenEXR files for the header check: attributes, then a
// scanline file of float R values stored uncompressed.
std::string exr_attr(const std::string &p_name, const std::string &p_type, const std::string &p_value) {
	const int32_t size = int32_t(p_value.size());
	return p_name + '\0' + p_type + '\0' + std::string(reinterpret_cast<const char *>(&size), 4) + p_value;
}

template <typename... T>
std::string exr_le(T... p_values) {
	std::string out;
	((out += std::string(reinterpret_cast<const char *>(&p_values), sizeof(p_values))), ...);
	return out;
}

struct ExrFile {
	uint32_t version = 2;
	int32_t width = 2;
	int32_t height = 2;
	std::string channels = std::string("R") + '\0' + exr_le(int32_t(2), int32_t(0), int32_t(1), int32_t(1)) + '\0';
	std::string compression = std::string(1, '\0');
	std::string extra; // More attributes.
	bool with_window = true;
	// Per chunk: the offset (0: where it lies), its first line (-1: its own) and its size (INT32_MIN: the real one).
	int64_t chunk_offset = 0;
	int32_t chunk_y = -1;
	int32_t chunk_size = INT32_MIN;
	bool with_table = true;

	Vector<uint8_t> bytes() const {
		std::string header = exr_le(uint32_t(20000630), version);
		header += exr_attr("channels", "chlist", channels);
		header += exr_attr("compression", "compression", compression);
		if (with_window) {
			header += exr_attr("dataWindow", "box2i", exr_le(int32_t(0), int32_t(0), width - 1, height - 1));
		}
		header += exr_attr("displayWindow", "box2i", exr_le(int32_t(0), int32_t(0), int32_t(1), int32_t(1)));
		header += exr_attr("lineOrder", "lineOrder", std::string(1, '\0'));
		header += exr_attr("pixelAspectRatio", "float", exr_le(1.0f));
		header += exr_attr("screenWindowCenter", "v2f", exr_le(0.0f, 0.0f));
		header += exr_attr("screenWindowWidth", "float", exr_le(1.0f));
		header += extra;
		header += '\0';
		std::string table, chunks;
		const int64_t rows = with_table ? std::max(height, 0) : 0;
		for (int32_t y = 0; y < rows && y < 64; y++) {
			const uint64_t at = chunk_offset ? uint64_t(chunk_offset) : header.size() + rows * 8 + chunks.size();
			table += exr_le(at);
			const std::string data(size_t(std::max(width, 0)) * 4, '\x01');
			chunks += exr_le(chunk_y < 0 ? y : chunk_y, chunk_size == INT32_MIN ? int32_t(data.size()) : chunk_size) + data;
		}
		const std::string file = header + table + chunks;
		Vector<uint8_t> out;
		out.resize(file.size());
		memcpy(out.ptrw(), file.data(), file.size());
		return out;
	}
};

TEST_F(TinyEXRTest, HeaderCheckRefusesWhatTheLibraryMustNotSee) {
	struct Case {
		const char *what;
		std::function<void(ExrFile &)> change;
		const char *problem;
	};
	const std::string bad_sampling = std::string("R") + '\0' + exr_le(int32_t(2), int32_t(0), int32_t(1), int32_t(-134217727)) + '\0';
	const std::string bad_pixel_type = std::string("R") + '\0' + exr_le(int32_t(3), int32_t(0), int32_t(1), int32_t(1)) + '\0';
	const Case cases[] = {
		{ "good", [](ExrFile &) {}, nullptr },
		{ "unknown flags", [](ExrFile &f) { f.version = 0x6E000002; }, "Unknown OpenEXR version flags." },
		{ "multi-part", [](ExrFile &f) { f.version = 0x1002; }, "Deep and multi-part OpenEXR files are not supported." },
		{ "deep", [](ExrFile &f) { f.version = 0x802; }, "Deep and multi-part OpenEXR files are not supported." },
		{ "version 1", [](ExrFile &f) { f.version = 1; }, "Unsupported OpenEXR version." },
		{ "untyped attribute", [](ExrFile &f) { f.extra = exr_attr("type", "", std::string(1, '\x13')); }, "OpenEXR attribute without a type." },
		{ "unknown part type", [](ExrFile &f) { f.extra = exr_attr("type", "string", "abc"); }, "Unsupported OpenEXR part type." },
		{ "deep part type", [](ExrFile &f) { f.extra = exr_attr("type", "string", "deepscanline"); }, "Unsupported OpenEXR part type." },
		{ "tiled part type in a scanline file", [](ExrFile &f) { f.extra = exr_attr("type", "string", "tiledimage"); }, "Unsupported OpenEXR part type." },
		{ "scanline part type", [](ExrFile &f) { f.extra = exr_attr("type", "string", "scanlineimage"); }, nullptr },
		{ "custom attribute", [](ExrFile &f) { f.extra = exr_attr("owner", "string", "me") + exr_attr("shade", "mytype", "xyz"); }, nullptr },
		{ "bad sampling", [&](ExrFile &f) { f.channels = bad_sampling; }, "Invalid OpenEXR channel." },
		{ "bad pixel type", [&](ExrFile &f) { f.channels = bad_pixel_type; }, "Invalid OpenEXR channel." },
		{ "no channels", [](ExrFile &f) { f.channels = std::string(1, '\0'); }, "OpenEXR image without channels." },
		{ "compression", [](ExrFile &f) { f.compression = std::string(1, '\x05'); }, "Unsupported OpenEXR compression." },
		{ "compression size", [](ExrFile &f) { f.compression = std::string(2, '\0'); }, "Invalid OpenEXR compression attribute." },
		{ "very wide window", [](ExrFile &f) { f.width = 4128772; f.height = 9; f.with_table = false; }, "OpenEXR image size is out of range." },
		{ "empty window", [](ExrFile &f) { f.height = 0; }, "OpenEXR image size is out of range." },
		{ "no window", [](ExrFile &f) { f.with_window = false; }, "OpenEXR header lacks a required attribute." },
		{ "tiled without tiles", [](ExrFile &f) { f.version = 0x202; }, "OpenEXR header lacks a required attribute." },
		{ "empty tiles", [](ExrFile &f) { f.version = 0x202; f.extra = exr_attr("tiles", "tiledesc", exr_le(uint32_t(0), uint32_t(4)) + '\0'); }, "Invalid OpenEXR tile description." },
		{ "attribute past the end", [](ExrFile &f) { f.extra = exr_attr("x", "int", "") + "y" + '\0' + "int" + '\0' + exr_le(int32_t(1000)); }, "OpenEXR attribute size is out of range." },
		{ "no chunk table", [](ExrFile &f) { f.with_table = false; }, "OpenEXR chunk table lies past the end of the file." },
		{ "chunk offset", [](ExrFile &f) { f.chunk_offset = 3; }, "OpenEXR chunk offset is out of range." },
		{ "chunk line", [](ExrFile &f) { f.chunk_y = 5; }, "OpenEXR scanline chunk is out of range." },
		{ "chunk size", [](ExrFile &f) { f.chunk_size = 9; }, "OpenEXR chunk size is out of range." },
		{ "negative chunk size", [](ExrFile &f) { f.chunk_size = -7; }, "OpenEXR chunk size is out of range." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		ExrFile file;
		c.change(file);
		const Vector<uint8_t> bytes = file.bytes();
		ExrHeaderCheck check;
		const char *problem = check.check(bytes.ptr(), bytes.size());
		EXPECT_STREQ(problem, c.problem);
		// The loader refuses with the same text, before the library sees the file.
		ErrorCapture cap;
		const Error err = load(loader, bytes, img);
		if (c.problem) {
			EXPECT_EQ(err, ERR_FILE_CORRUPT);
			// The library refuses some versions itself, without a message.
			if (!cap.empty()) {
				EXPECT_EQ(cap.last().error, c.problem);
			}
		} else {
			EXPECT_EQ(err, OK);
			EXPECT_EQ(img->get_width(), 2);
		}
	}
}

TEST_F(TinyEXRTest, SavedFilesPassTheHeaderCheck) {
	for (Image::Format format : { Image::FORMAT_RF, Image::FORMAT_RGBAH }) {
		Ref<Image> src = Image::create_empty(33, 70, false, format);
		const Vector<uint8_t> file = save_exr_buffer(src, false);
		ASSERT_FALSE(file.is_empty());
		ExrHeaderCheck check;
		EXPECT_EQ(check.check(file.ptr(), file.size()), nullptr);
		EXPECT_EQ(check.width, 33);
		EXPECT_EQ(check.height, 70);
		EXPECT_EQ(check.chunk_count, 3); // PIZ: 32 lines a chunk.
	}
}

TEST(TinyEXRModule, InstallsAndRemovesHooks) {
	initialize_tinyexr_module(MODULE_INITIALIZATION_LEVEL_CORE);
	EXPECT_EQ(Image::save_exr_func, nullptr);
	initialize_tinyexr_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_EQ(Image::save_exr_buffer_func, &save_exr_buffer);
	EXPECT_EQ(Image::_exr_mem_loader_func, &_tinyexr_mem_loader_func);
	Ref<Image> img;
	img.instantiate();
	img->initialize_data(3, 2, false, Image::FORMAT_RGBAH);
	const Vector<uint8_t> buffer = img->save_exr_to_buffer();
	ASSERT_FALSE(buffer.is_empty());
	Ref<Image> back;
	back.instantiate();
	EXPECT_EQ(back->load_exr_from_buffer(buffer), OK);
	EXPECT_EQ(back->get_format(), Image::FORMAT_RGBAH);
	uninitialize_tinyexr_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_EQ(Image::save_exr_func, nullptr);
}

} // namespace
