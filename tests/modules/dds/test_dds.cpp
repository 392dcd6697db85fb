#include "modules/dds/image_saver_dds.h"
#include "modules/dds/register_types.h"
#include "modules/dds/texture_loader_dds.h"

#include "core/io/file_access_memory.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"
#include "tests/modules/image_reader_test_helpers.h"

#include <gtest/gtest.h>

using namespace image_reader_test;

namespace {

struct DDSHeader {
	uint32_t magic = 0x20534444;
	uint32_t size = 124;
	uint32_t flags = 0;
	uint32_t width = 1;
	uint32_t height = 1;
	uint32_t pitch = 0;
	uint32_t depth = 0;
	uint32_t mipmaps = 0;
	uint32_t pf_flags = 0x40;
	uint32_t fourcc = 0;
	uint32_t bits = 32;
	uint32_t masks[4] = { 0xff, 0xff00, 0xff0000, 0xff000000 }; // r, g, b, a
	uint32_t caps2 = 0;
	bool dx10 = false;
	uint32_t dxgi = 0;
	uint32_t dimension = 3;
	uint32_t array_size = 1;
};

uint32_t fourcc(const char *p_s) {
	return uint32_t(p_s[0]) | (uint32_t(p_s[1]) << 8) | (uint32_t(p_s[2]) << 16) | (uint32_t(p_s[3]) << 24);
}

Bytes dds(const DDSHeader &h) {
	Bytes b;
	b.u32(h.magic).u32(h.size).u32(h.flags).u32(h.height).u32(h.width).u32(h.pitch).u32(h.depth).u32(h.mipmaps);
	b.fill(44, 0);
	b.u32(32).u32(h.pf_flags).u32(h.fourcc).u32(h.bits);
	for (uint32_t m : h.masks) {
		b.u32(m);
	}
	b.u32(0).u32(h.caps2).u32(0).u32(0).u32(0);
	if (h.dx10) {
		b.u32(h.dxgi).u32(h.dimension).u32(0).u32(h.array_size).u32(0);
	}
	return b;
}

DDSHeader rgb(uint32_t p_bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a, bool p_alpha) {
	DDSHeader h;
	h.pf_flags = 0x40 | (p_alpha ? 1 : 0);
	h.bits = p_bits;
	h.masks[0] = r;
	h.masks[1] = g;
	h.masks[2] = b;
	h.masks[3] = a;
	return h;
}

DDSHeader four_cc(const char *p_code) {
	DDSHeader h;
	h.pf_flags = 0x4;
	h.fourcc = fourcc(p_code);
	h.width = h.height = 4;
	return h;
}

struct Loaded {
	Vector<Ref<Image>> images;
	uint32_t layers = 0;
	uint32_t kind = 0;
};

Loaded load_dds(const Vector<uint8_t> &p_bytes) {
	Vector<uint8_t> storage = p_bytes;
	storage.push_back(0);
	Ref<FileAccessMemory> f;
	f.instantiate();
	f->open_custom(storage.ptr(), p_bytes.size());
	DDSFormat format;
	uint32_t w, h, mips, pitch, flags;
	Loaded r;
	r.images = _dds_load_images_from_buffer(f, format, w, h, mips, pitch, flags, r.layers, r.kind);
	return r;
}

class DDSTest : public ::testing::Test {
protected:
	QuietErrors quiet;
	ErrorCapture errors;
};

TEST_F(DDSTest, HeaderFailures) {
	struct Case {
		const char *name;
		Vector<uint8_t> bytes;
		const char *message;
	};
	DDSHeader bad_magic;
	bad_magic.magic = 0x12345678;
	DDSHeader small;
	small.size = 123;
	DDSHeader big;
	big.size = 125;
	DDSHeader dx10_unknown = four_cc("DX10");
	dx10_unknown.dx10 = true;
	dx10_unknown.dxgi = 1000;
	const Case cases[] = {
		{ "empty", Vector<uint8_t>(), "Empty DDS texture file." },
		{ "bad magic", dds(bad_magic).fill(4, 0).v, "Invalid or unsupported DDS texture file ''." },
		{ "header 123", dds(small).fill(4, 0).v, "Invalid or unsupported DDS texture file ''." },
		{ "header 125", dds(big).fill(4, 0).v, "Invalid or unsupported DDS texture file ''." },
		{ "truncated header", dds(DDSHeader()).v.slice(0, 60), "Invalid or unsupported DDS texture file ''." },
		{ "unknown FourCC", dds(four_cc("ABCD")).fill(16, 0).v, "Unrecognized or unsupported FourCC in DDS ''." },
		{ "unknown masks", dds(rgb(32, 1, 2, 3, 4, true)).fill(4, 0).v, "Unrecognized or unsupported color layout in DDS ''." },
		{ "DX10 unknown DXGI", dds(dx10_unknown).fill(16, 0).v, "Unrecognized or unsupported color layout in DDS ''." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		errors.clear();
		EXPECT_TRUE(load_dds(c.bytes).images.is_empty());
		EXPECT_TRUE(errors.has_report(c.message));
	}
}

TEST_F(DDSTest, OversizedAndShortDataFail) {
	struct Case {
		const char *name;
		DDSHeader h;
		int data;
	};
	auto sized = [](uint32_t w, uint32_t hh, uint32_t mips, uint32_t flags) {
		DDSHeader h;
		h.width = w;
		h.height = hh;
		h.mipmaps = mips;
		h.flags = flags;
		return h;
	};
	DDSHeader volume = sized(1, 1, 0, 0);
	volume.caps2 = 0x200000;
	volume.depth = 0xFFFFFFFF;
	DDSHeader arrays = four_cc("DX10");
	arrays.dx10 = true;
	arrays.dxgi = 28;
	arrays.array_size = 0xFFFFFFFF;
	const Case cases[] = {
		{ "huge size", sized(0xFFFFFFFF, 0xFFFFFFFF, 0, 0), 16 },
		{ "zero width", sized(0, 1, 0, 0), 16 },
		{ "data one byte short", sized(2, 2, 0, 0), 15 },
		{ "too many mipmaps", sized(4, 4, 40, 0x20000), 4096 },
		{ "huge volume", volume, 16 },
		{ "huge array", arrays, 64 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_TRUE(load_dds(dds(c.h).fill(c.data, 0).v).images.is_empty());
	}
}

TEST_F(DDSTest, UncompressedLayouts) {
	struct Case {
		const char *name;
		DDSHeader h;
		Vector<uint8_t> stored;
		Image::Format format;
		Vector<uint8_t> pixel;
	};
	const Case cases[] = {
		{ "RGBA8", rgb(32, 0xff, 0xff00, 0xff0000, 0xff000000, true), Bytes().list({ 1, 2, 3, 4 }).v, Image::FORMAT_RGBA8, Bytes().list({ 1, 2, 3, 4 }).v },
		{ "BGRA8", rgb(32, 0xff0000, 0xff00, 0xff, 0xff000000, true), Bytes().list({ 1, 2, 3, 4 }).v, Image::FORMAT_RGBA8, Bytes().list({ 3, 2, 1, 4 }).v },
		{ "BGRX8", rgb(32, 0xff0000, 0xff00, 0xff, 0, false), Bytes().list({ 1, 2, 3, 4 }).v, Image::FORMAT_RGB8, Bytes().list({ 3, 2, 1 }).v },
		{ "RGBX8", rgb(32, 0xff, 0xff00, 0xff0000, 0, false), Bytes().list({ 1, 2, 3, 4 }).v, Image::FORMAT_RGB8, Bytes().list({ 1, 2, 3 }).v },
		{ "BGR8", rgb(24, 0xff0000, 0xff00, 0xff, 0, false), Bytes().list({ 1, 2, 3 }).v, Image::FORMAT_RGB8, Bytes().list({ 3, 2, 1 }).v },
		{ "BGR5A1 red", rgb(16, 0x7c00, 0x3e0, 0x1f, 0x8000, true), Bytes().u16(0xFC00).v, Image::FORMAT_RGBA8, Bytes().list({ 248, 0, 0, 255 }).v },
		{ "B2GR3", rgb(8, 0xe0, 0x1c, 0x3, 0, false), Bytes().u8(0xFF).v, Image::FORMAT_RGB8, Bytes().list({ 0xE0, 0xE0, 0xC0 }).v },
		{ "B2GR3A8", rgb(16, 0xe0, 0x1c, 0x3, 0xff00, true), Bytes().list({ 0xE0, 7 }).v, Image::FORMAT_RGBA8, Bytes().list({ 0xE0, 0, 0, 7 }).v },
		{ "BGR10A2 alpha 01", rgb(32, 0x3ff00000, 0xffc00, 0x3ff, 0xc0000000, true), Bytes().u32(0x40000000 | (0x3FFu << 20)).v, Image::FORMAT_RGBA8, Bytes().list({ 255, 0, 0, 64 }).v },
		{ "RGB10A2 alpha 11", rgb(32, 0x3ff, 0xffc00, 0x3ff00000, 0xc0000000, true), Bytes().u32(0xC0000000 | 0x3FFu).v, Image::FORMAT_RGBA8, Bytes().list({ 255, 0, 0, 255 }).v },
		{ "BGRA4", rgb(16, 0xf00, 0xf0, 0xf, 0xf000, true), Bytes().list({ 0x21, 0x43 }).v, Image::FORMAT_RGBA4444, Bytes().list({ 0x14, 0x32 }).v },
		{ "BGR565", rgb(16, 0xf800, 0x7e0, 0x1f, 0, false), Bytes().u16(0xF800).v, Image::FORMAT_RGB565, Bytes().u16(0xF800).v },
		{ "RG16 no alpha", rgb(32, 0xffff, 0xffff0000, 0, 0, false), Bytes().u32(0x12345678).v, Image::FORMAT_RG16, Bytes().u32(0x12345678).v },
		{ "RG16 alpha", rgb(32, 0xffff, 0xffff0000, 0, 0, true), Bytes().u32(0x12345678).v, Image::FORMAT_RG16, Bytes().u32(0x12345678).v },
		{ "luminance by mask", rgb(8, 0xff, 0, 0, 0, false), Bytes().u8(9).v, Image::FORMAT_L8, Bytes().u8(9).v },
		{ "luminance alpha 4", rgb(8, 0xf, 0, 0, 0xf0, true), Bytes().u8(0x3F).v, Image::FORMAT_LA8, Bytes().list({ 255, 51 }).v },
		{ "luminance alpha", rgb(16, 0xff, 0, 0, 0xff00, true), Bytes().list({ 5, 6 }).v, Image::FORMAT_LA8, Bytes().list({ 5, 6 }).v },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Bytes file = dds(c.h);
		file.v.append_array(c.stored);
		Loaded r = load_dds(file.v);
		ASSERT_EQ(r.images.size(), 1);
		EXPECT_EQ(r.images[0]->get_format(), c.format);
		EXPECT_EQ(r.images[0]->get_data(), c.pixel);
	}
}

TEST_F(DDSTest, CompressedLevelsAndPitch) {
	// FourCC "DXT2" reads as DXT3; "DXT4" as DXT5.
	for (const char *code : { "DXT2", "DXT4" }) {
		Loaded r = load_dds(dds(four_cc(code)).fill(16, 0).v);
		ASSERT_EQ(r.images.size(), 1);
		EXPECT_EQ(r.images[0]->get_format(), strcmp(code, "DXT2") == 0 ? Image::FORMAT_DXT3 : Image::FORMAT_DXT5);
	}
	// Without the mipmap flag a count of 5 reads one level.
	DDSHeader no_flag = four_cc("DXT1");
	no_flag.mipmaps = 5;
	Loaded r = load_dds(dds(no_flag).fill(8, 0).v);
	ASSERT_EQ(r.images.size(), 1);
	EXPECT_FALSE(r.images[0]->has_mipmaps());

	// The linear size must match when flagged, and be 0 when not.
	DDSHeader linear = four_cc("DXT1");
	linear.flags = 0x80000;
	linear.pitch = 8;
	EXPECT_EQ(load_dds(dds(linear).fill(8, 0).v).images.size(), 1);
	linear.pitch = 0;
	EXPECT_TRUE(load_dds(dds(linear).fill(8, 0).v).images.is_empty());
	DDSHeader stray = four_cc("DXT1");
	stray.pitch = 8;
	EXPECT_TRUE(load_dds(dds(stray).fill(8, 0).v).images.is_empty());

	// 6x6 warns twice and its levels take 4 blocks then 1.
	DDSHeader uneven = four_cc("DXT1");
	uneven.width = uneven.height = 6;
	uneven.mipmaps = 3;
	uneven.flags = 0x20000;
	errors.clear();
	r = load_dds(dds(uneven).fill(8 * (4 + 1 + 1), 0).v);
	int warnings = 0;
	for (const CapturedError &e : errors.errors) {
		warnings += e.type == ERR_HANDLER_WARNING;
	}
	EXPECT_EQ(warnings, 2);
	ASSERT_EQ(r.images.size(), 1);
	EXPECT_TRUE(r.images[0]->has_mipmaps());
}

TEST_F(DDSTest, LayersAndKinds) {
	DDSHeader cube = rgb(8, 0xff, 0, 0, 0, false);
	cube.caps2 = 0x200;
	Loaded r = load_dds(dds(cube).list({ 1, 2, 3, 4, 5, 6 }).v);
	ASSERT_EQ(r.images.size(), 6);
	EXPECT_EQ(r.kind, uint32_t(DDS_TYPE_CUBEMAP));
	EXPECT_EQ(r.images[5]->get_data()[0], 6);

	DDSHeader cube_array = four_cc("DX10");
	cube_array.width = cube_array.height = 1;
	cube_array.caps2 = 0x200;
	cube_array.dx10 = true;
	cube_array.dxgi = 61;
	cube_array.array_size = 2;
	r = load_dds(dds(cube_array).fill(12, 7).v);
	EXPECT_EQ(r.images.size(), 12);
	EXPECT_EQ(r.kind, uint32_t(DDS_TYPE_CUBEMAP | DDS_TYPE_ARRAY));

	cube_array.dimension = 4;
	cube_array.array_size = 1;
	cube_array.depth = 3;
	r = load_dds(dds(cube_array).fill(3, 7).v);
	EXPECT_EQ(r.images.size(), 3);
	EXPECT_EQ(r.kind, uint32_t(DDS_TYPE_VOLUME));

	// The memory hook returns the first face only.
	initialize_dds_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	const Vector<uint8_t> bytes = dds(cube).list({ 1, 2, 3, 4, 5, 6 }).v;
	Ref<Image> img;
	img.instantiate();
	ASSERT_EQ(img->load_dds_from_buffer(bytes), OK);
	EXPECT_EQ(img->get_data()[0], 1);
	EXPECT_TRUE(load_mem_dds(bytes.ptr(), 0).is_null());
	EXPECT_TRUE(load_mem_dds(nullptr, 4).is_null());
	uninitialize_dds_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_EQ(Image::_dds_mem_loader_func, &load_mem_dds);
}

} // namespace

namespace {

uint32_t word(const Vector<uint8_t> &p_v, int p_ofs) {
	return uint32_t(p_v[p_ofs]) | (uint32_t(p_v[p_ofs + 1]) << 8) | (uint32_t(p_v[p_ofs + 2]) << 16) | (uint32_t(p_v[p_ofs + 3]) << 24);
}

Ref<Image> patterned(int p_w, int p_h, bool p_mipmaps, Image::Format p_format) {
	Vector<uint8_t> data;
	data.resize(Image::get_image_data_size(p_w, p_h, p_format, p_mipmaps));
	for (int i = 0; i < data.size(); i++) {
		data.write[i] = uint8_t(i * 31 + 7);
	}
	if (p_format == Image::FORMAT_RH || p_format == Image::FORMAT_RGH || p_format == Image::FORMAT_RGBAH || p_format == Image::FORMAT_RF || p_format == Image::FORMAT_RGF || p_format == Image::FORMAT_RGBF || p_format == Image::FORMAT_RGBAF) {
		memset(data.ptrw(), 0, data.size()); // plain bytes could be NaN patterns; zeros compare exactly
	}
	return Image::create_from_data(p_w, p_h, p_mipmaps, p_format, data);
}

class DDSSaveTest : public ::testing::Test {
protected:
	QuietErrors quiet;
	void SetUp() override { initialize_dds_module(MODULE_INITIALIZATION_LEVEL_SCENE); }
	void TearDown() override { uninitialize_dds_module(MODULE_INITIALIZATION_LEVEL_SCENE); }
};

TEST_F(DDSSaveTest, RoundTripThroughTheLoader) {
	struct Case {
		Image::Format saved;
		Image::Format loaded;
	} cases[] = {
		{ Image::FORMAT_L8, Image::FORMAT_L8 },
		{ Image::FORMAT_R8, Image::FORMAT_L8 },
		{ Image::FORMAT_LA8, Image::FORMAT_LA8 },
		{ Image::FORMAT_RG8, Image::FORMAT_LA8 },
		{ Image::FORMAT_RGB8, Image::FORMAT_RGB8 },
		{ Image::FORMAT_RGBA8, Image::FORMAT_RGBA8 },
		{ Image::FORMAT_RGBA4444, Image::FORMAT_RGBA4444 },
		{ Image::FORMAT_RGB565, Image::FORMAT_RGB565 },
		{ Image::FORMAT_R16, Image::FORMAT_R16 },
		{ Image::FORMAT_RG16, Image::FORMAT_RG16 },
		{ Image::FORMAT_RF, Image::FORMAT_RF },
		{ Image::FORMAT_RGF, Image::FORMAT_RGF },
		{ Image::FORMAT_RGBAF, Image::FORMAT_RGBAF },
		{ Image::FORMAT_RH, Image::FORMAT_RH },
		{ Image::FORMAT_RGH, Image::FORMAT_RGH },
		{ Image::FORMAT_RGBAH, Image::FORMAT_RGBAH },
		{ Image::FORMAT_RGBA16, Image::FORMAT_RGBA16 },
		{ Image::FORMAT_DXT1, Image::FORMAT_DXT1 },
		{ Image::FORMAT_DXT3, Image::FORMAT_DXT3 },
		{ Image::FORMAT_DXT5, Image::FORMAT_DXT5 },
		{ Image::FORMAT_RGTC_R, Image::FORMAT_RGTC_R },
		{ Image::FORMAT_RGTC_RG, Image::FORMAT_RGTC_RG },
		{ Image::FORMAT_RGBF, Image::FORMAT_RGBF },
		{ Image::FORMAT_RGBE9995, Image::FORMAT_RGBE9995 },
		{ Image::FORMAT_BPTC_RGBA, Image::FORMAT_BPTC_RGBA },
		{ Image::FORMAT_BPTC_RGBF, Image::FORMAT_BPTC_RGBF },
		{ Image::FORMAT_BPTC_RGBFU, Image::FORMAT_BPTC_RGBFU },
		{ Image::FORMAT_R16I, Image::FORMAT_R16I },
		{ Image::FORMAT_RG16I, Image::FORMAT_RG16I },
		{ Image::FORMAT_RGBA16I, Image::FORMAT_RGBA16I },
	};
	for (const Case &c : cases) {
		for (bool mipmaps : { false, true }) {
			SCOPED_TRACE(std::string(Image::get_format_name(c.saved).utf8().get_data()) + (mipmaps ? " with mipmaps" : ""));
			Ref<Image> src = patterned(8, 4, mipmaps, c.saved);
			const Vector<uint8_t> file = Image::save_dds_buffer_func(src);
			ASSERT_FALSE(file.is_empty());
			Ref<Image> back = load_mem_dds(file.ptr(), file.size());
			ASSERT_TRUE(back.is_valid());
			EXPECT_EQ(back->get_format(), c.loaded);
			EXPECT_EQ(back->has_mipmaps(), mipmaps);
			EXPECT_EQ(back->get_data(), src->get_data());
		}
	}
}

TEST_F(DDSSaveTest, HeaderFields) {
	Vector<uint8_t> f = save_dds_buffer(patterned(1, 1, false, Image::FORMAT_DXT1));
	ASSERT_EQ(f.size(), 128 + 8);
	EXPECT_EQ(word(f, 20), 8u);
	EXPECT_EQ(word(f, 84), uint32_t(fourcc("DXT1")));

	f = save_dds_buffer(patterned(640, 480, false, Image::FORMAT_RGBA8));
	EXPECT_EQ(word(f, 8), 0x8100Fu);
	EXPECT_EQ(word(f, 20), 2560u);
	EXPECT_EQ(word(f, 24), 1u);
	EXPECT_EQ(word(f, 28), 1u);
	EXPECT_EQ(word(f, 108), 0x8u);
	f = save_dds_buffer(patterned(4, 4, true, Image::FORMAT_RGBA8));
	EXPECT_EQ(word(f, 8), 0x8100Fu | 0x20000u);
	EXPECT_EQ(word(f, 28), 3u);

	f = save_dds_buffer(patterned(4, 4, false, Image::FORMAT_BPTC_RGBA));
	ASSERT_EQ(f.size(), 148 + 16);
	EXPECT_EQ(word(f, 84), uint32_t(fourcc("DX10")));
	EXPECT_EQ(word(f, 128), 98u);
	EXPECT_EQ(word(f, 108), 0x80000u);
}

class DDSSaveFileTest : public io_test::ScratchTest {
protected:
	QuietErrors quiet;
	void SetUp() override {
		io_test::ScratchTest::SetUp();
		initialize_dds_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	}
	void TearDown() override {
		uninitialize_dds_module(MODULE_INITIALIZATION_LEVEL_SCENE);
		io_test::ScratchTest::TearDown();
	}
};

TEST_F(DDSSaveFileTest, UnsavableFormatsWriteNothing) {
	EXPECT_TRUE(save_dds_buffer(patterned(4, 4, false, Image::FORMAT_RGBH)).is_empty());
	EXPECT_TRUE(save_dds_buffer(Ref<Image>()).is_empty());
	io_test::write_file(path("keep.dds"), io_test::bytes("old"));
	EXPECT_NE(Image::save_dds_func(path("keep.dds"), patterned(4, 4, false, Image::FORMAT_RGBH)), OK);
	EXPECT_EQ(io_test::text(io_test::read_file(path("keep.dds"))), "old");
	EXPECT_EQ(Image::save_dds_func(path("a.dds"), patterned(4, 4, false, Image::FORMAT_RGB8)), OK);
	EXPECT_EQ(io_test::read_file(path("a.dds")), save_dds_buffer(patterned(4, 4, false, Image::FORMAT_RGB8)));
	EXPECT_EQ(Image::save_dds_func(path("no/such/dir/a.dds"), patterned(4, 4, false, Image::FORMAT_RGB8)), ERR_CANT_CREATE);
}

} // namespace
