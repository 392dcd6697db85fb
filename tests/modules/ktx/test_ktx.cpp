#include "modules/ktx/texture_loader_ktx.h"

#include "modules/basis_universal/image_compress_basisu.h"
#include "modules/basis_universal/register_types.h"
#include "modules/ktx/register_types.h"

#include "core/io/file_access_memory.h"
#include "scene/resources/image_texture.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"
#include "tests/modules/ktx/ktx_test_files.h"
#include "tests/servers/rendering/headless_rendering_server.h"

#include <gtest/gtest.h>

using namespace ktx_test;

namespace {

Ref<Image> decode(const Vector<uint8_t> &p_bytes, Error &r_error) {
	Ref<FileAccessMemory> f;
	f.instantiate();
	Vector<uint8_t> storage = p_bytes;
	storage.push_back(0);
	f->open_custom(storage.ptr(), p_bytes.size());
	r_error = ERR_BUG;
	return load_from_file_access(f, &r_error);
}

Ref<Image> decode(const Vector<uint8_t> &p_bytes) {
	Error err;
	return decode(p_bytes, err);
}

// Decodes bytes expected to fail and returns the reported message.
std::string refusal(const Vector<uint8_t> &p_bytes) {
	ErrorCapture errors;
	Error err;
	Ref<Image> img = decode(p_bytes, err);
	EXPECT_TRUE(img.is_null());
	EXPECT_EQ(err, ERR_BUG); // untouched on failure
	return errors.last().message;
}

KTX1File rgba8_2x2() {
	KTX1File f;
	f.width = 2;
	f.height = 2;
	f.levels = { ramp(16, 10) };
	return f;
}

TEST(KTX1, UncompressedRGBA8) {
	Error err;
	Ref<Image> img = decode(build_ktx1(rgba8_2x2()), err);
	ASSERT_TRUE(img.is_valid());
	EXPECT_EQ(err, OK);
	EXPECT_EQ(img->get_format(), Image::FORMAT_RGBA8);
	EXPECT_EQ(img->get_width(), 2);
	EXPECT_EQ(img->get_height(), 2);
	EXPECT_FALSE(img->has_mipmaps());
	EXPECT_EQ(img->get_data(), ramp(16, 10));
}

TEST(KTX1, KeyValueDataIsSkipped) {
	KTX1File f = rgba8_2x2();
	f.key_value_bytes = 12;
	Ref<Image> img = decode(build_ktx1(f));
	ASSERT_TRUE(img.is_valid());
	EXPECT_EQ(img->get_data(), ramp(16, 10));
}

TEST(KTX1, MipmapsAreConcatenated) {
	KTX1File f;
	f.width = 4;
	f.height = 4;
	f.levels = { ramp(64), ramp(16, 3), ramp(4, 7) };
	Ref<Image> img = decode(build_ktx1(f));
	ASSERT_TRUE(img.is_valid());
	EXPECT_TRUE(img->has_mipmaps());
	EXPECT_EQ(img->get_mipmap_count(), 2);
	Vector<uint8_t> expected = ramp(64);
	expected.append_array(ramp(16, 3));
	expected.append_array(ramp(4, 7));
	EXPECT_EQ(img->get_data(), expected);
}

TEST(KTX1, SRGBDataIsConvertedToLinear) {
	KTX1File f = rgba8_2x2();
	f.levels = { bytes({ 128, 64, 255, 128, 0, 0, 0, 0, 255, 255, 255, 255, 188, 188, 188, 10 }) };
	Ref<Image> plain = decode(build_ktx1(f));
	f.gl_internal_format = 0x8C43; // GL_SRGB8_ALPHA8
	Ref<Image> srgb = decode(build_ktx1(f));
	ASSERT_TRUE(plain.is_valid());
	ASSERT_TRUE(srgb.is_valid());
	EXPECT_EQ(plain->get_data(), f.levels[0]);
	EXPECT_EQ(srgb->get_format(), Image::FORMAT_RGBA8);
	const Color c = srgb->get_pixel(0, 0);
	// sRGB 128 is about 0.216 linear; alpha is unchanged.
	EXPECT_NEAR(c.r, 0.216, 0.01);
	EXPECT_NEAR(c.b, 1.0, 0.001);
	EXPECT_NEAR(c.a, 128 / 255.0, 0.001);
	EXPECT_NEAR(srgb->get_pixel(1, 1).r, 0.5, 0.02);
}

TEST(KTX1, PaddedRowsAreRefused) {
	// 3 x 3 RGB8: rows of 9 bytes padded to 12.
	KTX1File f;
	f.gl_internal_format = 0x8051; // GL_RGB8
	f.width = 3;
	f.height = 3;
	f.levels = { ramp(36) };
	EXPECT_EQ(refusal(build_ktx1(f)), "Unsupported padded KTX texture file.");
}

TEST(KTX1, PaddedLaterLevelKeepsOnlyTheFirst) {
	KTX1File f;
	f.gl_internal_format = 0x8051; // GL_RGB8
	f.width = 4;
	f.height = 4;
	f.levels = { ramp(48), ramp(16), ramp(4) }; // 2 x 2: 12 bytes packed, 16 padded
	Ref<Image> img = decode(build_ktx1(f));
	ASSERT_TRUE(img.is_valid());
	EXPECT_FALSE(img->has_mipmaps());
	EXPECT_EQ(img->get_format(), Image::FORMAT_RGB8);
	EXPECT_EQ(img->get_data(), ramp(48));
}

TEST(KTX1, PartialMipChainKeepsTheFirstLevel) {
	KTX1File f;
	f.width = 4;
	f.height = 4;
	f.levels = { ramp(64), ramp(16, 3) }; // 1 x 1 missing
	Error err;
	Ref<Image> img = decode(build_ktx1(f), err);
	ASSERT_TRUE(img.is_valid());
	EXPECT_EQ(err, OK);
	EXPECT_FALSE(img->has_mipmaps());
	EXPECT_EQ(img->get_data(), ramp(64));
}

TEST(KTX1, BlockFormatsWithMipmaps) {
	struct Case {
		uint32_t gl;
		Image::Format format;
		int block_bytes;
	};
	const Case cases[] = {
		{ 0x83F0, Image::FORMAT_DXT1, 8 },
		{ 0x83F3, Image::FORMAT_DXT5, 16 },
		{ 0x8DBD, Image::FORMAT_RGTC_RG, 16 },
		{ 0x8E8C, Image::FORMAT_BPTC_RGBA, 16 },
		{ 0x8D64, Image::FORMAT_ETC, 8 },
		{ 0x9274, Image::FORMAT_ETC2_RGB8, 8 },
		{ 0x9278, Image::FORMAT_ETC2_RGBA8, 16 },
		{ 0x93B0, Image::FORMAT_ASTC_4x4_HDR, 16 },
	};
	for (const Case &c : cases) {
		KTX1File f;
		f.gl_internal_format = c.gl;
		f.width = 8;
		f.height = 8;
		// 8 x 8 is four blocks, then one block per level down to 1 x 1.
		f.levels = { ramp(4 * c.block_bytes), ramp(c.block_bytes, 2), ramp(c.block_bytes, 3), ramp(c.block_bytes, 5) };
		Ref<Image> img = decode(build_ktx1(f));
		ASSERT_TRUE(img.is_valid()) << c.gl;
		EXPECT_EQ(img->get_format(), c.format) << c.gl;
		EXPECT_TRUE(img->has_mipmaps()) << c.gl;
		EXPECT_EQ(img->get_data().size(), 7 * c.block_bytes) << c.gl;
		EXPECT_EQ(img->get_data()[4 * c.block_bytes + 1], 2) << c.gl;
	}
}

TEST(KTX1, BigEndianFilesAreSwapped) {
	KTX1File f;
	f.big_endian = true;
	f.gl_internal_format = 0x805B; // GL_RGBA16
	f.gl_type_size = 2;
	f.width = 1;
	f.height = 1;
	f.levels = { bytes({ 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0 }) };
	Ref<Image> img = decode(build_ktx1(f));
	ASSERT_TRUE(img.is_valid());
	EXPECT_EQ(img->get_format(), Image::FORMAT_RGBA16);
	EXPECT_EQ(img->get_data(), bytes({ 0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, 0xF0, 0xDE }));
}

TEST(KTX1, Refusals) {
	struct Case {
		const char *name;
		KTX1File file;
		std::string message;
	};
	std::vector<Case> cases;
	KTX1File cube = rgba8_2x2();
	cube.faces = 6;
	cases.push_back({ "cube", cube, "Unsupported cube map KTX texture file." });
	KTX1File array = rgba8_2x2();
	array.array_elements = 3;
	array.levels = { ramp(48) };
	cases.push_back({ "array", array, "Unsupported array KTX texture file." });
	KTX1File volume = rgba8_2x2();
	volume.depth = 2;
	volume.levels = { ramp(32) };
	cases.push_back({ "3d", volume, "Unsupported non-2D KTX texture file." });
	KTX1File line = rgba8_2x2();
	line.height = 0;
	line.levels = { ramp(8) };
	cases.push_back({ "1d", line, "Unsupported non-2D KTX texture file." });
	KTX1File rgba = rgba8_2x2();
	rgba.gl_internal_format = 0x1908; // GL_RGBA, unsized
	cases.push_back({ "format", rgba, "Unsupported format 6408 of KTX1 texture file." });
	KTX1File no_width = rgba8_2x2();
	no_width.width = 0;
	cases.push_back({ "width", no_width, "Invalid or unsupported KTX texture file." });
	KTX1File faces = rgba8_2x2();
	faces.faces = 2;
	cases.push_back({ "faces", faces, "Invalid or unsupported KTX texture file." });
	KTX1File too_many_levels = rgba8_2x2();
	too_many_levels.levels = { ramp(16), ramp(4), ramp(4) };
	cases.push_back({ "levels", too_many_levels, "Invalid or unsupported KTX texture file." });
	for (const Case &c : cases) {
		EXPECT_EQ(refusal(build_ktx1(c.file)), c.message) << c.name;
	}
}

TEST(KTX1, TruncatedAndForeignDataIsRefused) {
	Vector<uint8_t> full = build_ktx1(rgba8_2x2());
	for (int cut : { 0, 5, 12, 40, 64, 67, int(full.size()) - 1 }) {
		Vector<uint8_t> part = full.slice(0, cut);
		EXPECT_EQ(refusal(part), "Invalid or unsupported KTX texture file.") << cut;
	}
	EXPECT_EQ(refusal(image_reader_test::Bytes().text("not a texture file at all, really").v), "Invalid or unsupported KTX texture file.");
	// A level size larger than the file.
	Vector<uint8_t> lying = full;
	lying.write[64] = 0xFF;
	lying.write[65] = 0xFF;
	EXPECT_EQ(refusal(lying), "Invalid or unsupported KTX texture file.");
}

KTX2File ktx2_rgba(uint32_t p_vk_format) {
	KTX2File f;
	f.vk_format = p_vk_format;
	f.width = 2;
	f.height = 2;
	f.levels = { ramp(16, 9) };
	return f;
}

TEST(KTX2, FormatsOfTheTable) {
	struct Case {
		uint32_t vk;
		int bytes;
		Image::Format format;
	};
	const Case cases[] = {
		{ 9, 4, Image::FORMAT_L8 },
		{ 16, 8, Image::FORMAT_LA8 },
		{ 41, 16, Image::FORMAT_RGBA8 },
		{ 97, 32, Image::FORMAT_RGBAH },
		{ 109, 64, Image::FORMAT_RGBAF },
		{ 123, 16, Image::FORMAT_RGBE9995 },
		{ 145, 16, Image::FORMAT_BPTC_RGBA },
		{ 144, 16, Image::FORMAT_BPTC_RGBF },
		{ 131, 8, Image::FORMAT_DXT1 },
		{ 153, 8, Image::FORMAT_ETC2_R11 },
		{ 158, 16, Image::FORMAT_ASTC_4x4 },
	};
	for (const Case &c : cases) {
		KTX2File f = ktx2_rgba(c.vk);
		f.levels = { ramp(c.bytes, 3) };
		Error err;
		Ref<Image> img = decode(build_ktx2(f), err);
		ASSERT_TRUE(img.is_valid()) << c.vk;
		EXPECT_EQ(err, OK);
		EXPECT_EQ(img->get_format(), c.format) << c.vk;
		EXPECT_EQ(img->get_data(), ramp(c.bytes, 3)) << c.vk;
	}
}

TEST(KTX2, SRGBFormatIsConvertedAndUnormIsRefused) {
	Ref<Image> srgb = decode(build_ktx2(ktx2_rgba(43)));
	Ref<Image> plain = decode(build_ktx2(ktx2_rgba(41)));
	ASSERT_TRUE(srgb.is_valid());
	ASSERT_TRUE(plain.is_valid());
	EXPECT_EQ(plain->get_data(), ramp(16, 9));
	EXPECT_NE(srgb->get_data(), ramp(16, 9));
	EXPECT_LT(srgb->get_data()[5], 45); // sRGB 45 is darker in linear
	EXPECT_EQ(srgb->get_data()[7], 63); // alpha unchanged

	EXPECT_EQ(refusal(build_ktx2(ktx2_rgba(37))), "Unsupported format 37 of KTX2 texture file.");
	EXPECT_EQ(refusal(build_ktx2(ktx2_rgba(23))), "Unsupported format 23 of KTX2 texture file.");
}

TEST(KTX2, ZstdSupercompressedLevels) {
	KTX2File f = ktx2_rgba(41);
	f.width = 4;
	f.height = 4;
	f.supercompression = 2;
	f.levels = { ramp(64, 1), ramp(16, 4), ramp(4, 8) };
	Ref<Image> img = decode(build_ktx2(f));
	ASSERT_TRUE(img.is_valid());
	EXPECT_TRUE(img->has_mipmaps());
	Vector<uint8_t> expected = ramp(64, 1);
	expected.append_array(ramp(16, 4));
	expected.append_array(ramp(4, 8));
	EXPECT_EQ(img->get_data(), expected);

	// A damaged stream is refused.
	Vector<uint8_t> damaged = build_ktx2(f);
	damaged.write[damaged.size() - 20] ^= 0xFF;
	damaged.write[damaged.size() - 30] ^= 0xFF;
	EXPECT_EQ(refusal(damaged), "Invalid or unsupported KTX texture file.");
}

TEST(KTX2, Refusals) {
	struct Case {
		const char *name;
		KTX2File file;
		std::string message;
	};
	std::vector<Case> cases;
	KTX2File cube = ktx2_rgba(41);
	cube.faces = 6;
	cube.levels = { ramp(96) };
	cases.push_back({ "cube", cube, "Unsupported cube map KTX texture file." });
	KTX2File array = ktx2_rgba(41);
	array.layers = 2;
	array.levels = { ramp(32) };
	cases.push_back({ "array", array, "Unsupported array KTX texture file." });
	KTX2File volume = ktx2_rgba(41);
	volume.depth = 2;
	volume.levels = { ramp(32) };
	cases.push_back({ "3d", volume, "Unsupported non-2D KTX texture file." });
	KTX2File undefined = ktx2_rgba(0);
	cases.push_back({ "undefined", undefined, "Invalid VK_FORMAT_UNDEFINED of KTX2 texture file." });
	KTX2File uastc = ktx2_rgba(0);
	uastc.color_model = 166;
	uastc.transfer = 1;
	uastc.sample_channels = { 3 };
	cases.push_back({ "uastc", uastc, "Failed to transcode KTX2 texture file." });
	KTX2File components = uastc;
	components.sample_channels = { 9 };
	cases.push_back({ "components", components, "Invalid components of KTX2 texture file." });
	KTX2File padded = ktx2_rgba(41);
	padded.levels = { ramp(20) };
	cases.push_back({ "padded", padded, "Unsupported padded KTX texture file." });
	for (const Case &c : cases) {
		EXPECT_EQ(refusal(build_ktx2(c.file)), c.message) << c.name;
	}
}

TEST(KTX2, LevelIndexOutsideTheFileIsRefused) {
	Vector<uint8_t> file = build_ktx2(ktx2_rgba(41));
	file.write[80 + 3] = 0x7F; // level 0 byte offset
	EXPECT_EQ(refusal(file), "Invalid or unsupported KTX texture file.");
	file = build_ktx2(ktx2_rgba(41));
	file.write[80 + 8 + 2] = 0x10; // level 0 byte length
	EXPECT_EQ(refusal(file), "Invalid or unsupported KTX texture file.");
}

TEST(KTX2, BasisTargetByComponentsAndFeatures) {
	auto has = [](std::initializer_list<const char *> p_features) {
		std::vector<std::string> list(p_features.begin(), p_features.end());
		return [list](const char *p_feature) {
			return std::find(list.begin(), list.end(), p_feature) != list.end();
		};
	};
	EXPECT_EQ(ktx2_basis_target(4, false, has({ "astc", "bptc" })), BASIS_TARGET_ASTC_4x4_RGBA);
	EXPECT_EQ(ktx2_basis_target(4, false, has({ "etc2", "s3tc" })), BASIS_TARGET_BC3_RGBA);
	EXPECT_EQ(ktx2_basis_target(4, false, has({ "etc2" })), BASIS_TARGET_ETC2_RGBA);
	EXPECT_EQ(ktx2_basis_target(4, false, has({})), BASIS_TARGET_RGBA32);
	EXPECT_EQ(ktx2_basis_target(4, true, has({ "astc", "bptc" })), BASIS_TARGET_RGBA32);
	EXPECT_EQ(ktx2_basis_target(3, false, has({ "astc", "s3tc", "bptc" })), BASIS_TARGET_BC7_RGBA);
	EXPECT_EQ(ktx2_basis_target(3, false, has({ "astc", "etc2" })), BASIS_TARGET_ETC1_RGB);
	EXPECT_EQ(ktx2_basis_target(2, false, has({ "rgtc" })), BASIS_TARGET_BC5_RG);
	EXPECT_EQ(ktx2_basis_target(2, false, has({ "s3tc" })), BASIS_TARGET_RGBA32);
	EXPECT_EQ(ktx2_basis_target(1, false, has({ "rgtc" })), BASIS_TARGET_BC4_R);
	EXPECT_EQ(ktx2_basis_target(0, false, has({})), BASIS_TARGET_MAX);
	EXPECT_EQ(ktx2_basis_target(5, true, has({})), BASIS_TARGET_MAX);
}

TEST(KTXFormatTables, SpotChecks) {
	bool srgb = true;
	EXPECT_EQ(ktx1_gl_format_to_image(0x83F1, srgb), Image::FORMAT_DXT1);
	EXPECT_FALSE(srgb);
	EXPECT_EQ(ktx1_gl_format_to_image(0x8C41, srgb), Image::FORMAT_RGB8);
	EXPECT_TRUE(srgb);
	EXPECT_EQ(ktx1_gl_format_to_image(0x93D7, srgb), Image::FORMAT_ASTC_8x8);
	EXPECT_FALSE(srgb);
	EXPECT_EQ(ktx1_gl_format_to_image(0x8232, srgb), Image::FORMAT_R8);
	EXPECT_EQ(ktx2_vk_format_to_image(29, srgb), Image::FORMAT_RGB8);
	EXPECT_TRUE(srgb);
	EXPECT_EQ(ktx2_vk_format_to_image(157, srgb), Image::FORMAT_ASTC_4x4_HDR);
	EXPECT_FALSE(srgb);
	EXPECT_EQ(ktx2_vk_format_to_image(172, srgb), Image::FORMAT_ASTC_8x8);
	EXPECT_EQ(ktx2_vk_format_to_image(37, srgb), Image::FORMAT_MAX);
	EXPECT_EQ(ktx2_vk_format_to_image(146, srgb), Image::FORMAT_MAX);
}

class KTXLoader : public io_test::ScratchTest {
protected:
	void SetUp() override {
		io_test::ScratchTest::SetUp();
		if (!ClassDB::class_exists("ImageTexture")) {
			GDREGISTER_VIRTUAL_CLASS(Texture);
			GDREGISTER_VIRTUAL_CLASS(Texture2D);
			GDREGISTER_CLASS(ImageTexture);
		}
	}
};

TEST_F(KTXLoader, TypesAndExtensions) {
	Ref<ResourceFormatKTX> loader;
	loader.instantiate();
	List<String> extensions;
	loader->get_recognized_extensions(&extensions);
	ASSERT_EQ(extensions.size(), 2);
	EXPECT_EQ(extensions.front()->get(), "ktx");
	EXPECT_EQ(extensions.back()->get(), "ktx2");
	EXPECT_EQ(loader->get_resource_type("res://a.ktx"), "ImageTexture");
	EXPECT_EQ(loader->get_resource_type("res://a.KTX2"), "ImageTexture");
	EXPECT_EQ(loader->get_resource_type("res://a.png"), "");
	EXPECT_TRUE(loader->handles_type("Texture2D"));
	EXPECT_TRUE(loader->handles_type("ImageTexture"));
	EXPECT_FALSE(loader->handles_type("Image"));
	EXPECT_FALSE(loader->handles_type("Texture3D"));
}

TEST_F(KTXLoader, LoadsFilesAsImageTextures) {
	HeadlessRenderingServer rs;
	Ref<ResourceFormatKTX> loader;
	loader.instantiate();
	KTX1File f;
	f.width = 4;
	f.height = 2;
	f.levels = { ramp(32, 5) };
	io_test::write_file(path("a.ktx"), build_ktx1(f));
	Error err = ERR_BUG;
	Ref<ImageTexture> tex = loader->load(path("a.ktx"), "", &err);
	ASSERT_TRUE(tex.is_valid());
	EXPECT_EQ(err, OK);
	EXPECT_EQ(tex->get_width(), 4);
	EXPECT_EQ(tex->get_height(), 2);
	EXPECT_EQ(tex->get_image()->get_data(), ramp(32, 5));

	ErrorCapture errors;
	err = ERR_BUG;
	EXPECT_TRUE(loader->load(path("missing.ktx"), "", &err).is_null());
	EXPECT_EQ(err, ERR_CANT_OPEN);

	io_test::write_file(path("bad.ktx2"), image_reader_test::Bytes().text("garbage").v);
	err = ERR_BUG;
	EXPECT_TRUE(loader->load(path("bad.ktx2"), "", &err).is_null());
	EXPECT_EQ(err, ERR_FILE_CORRUPT);
}

TEST(KTXMemoryHook, InstalledByTheLoader) {
	Ref<ResourceFormatKTX> loader;
	loader.instantiate();
	ASSERT_EQ(Image::_ktx_mem_loader_func, &_ktx_mem_loader_func);
	Ref<Image> img;
	img.instantiate();
	EXPECT_EQ(img->load_ktx_from_buffer(build_ktx1(rgba8_2x2())), OK);
	EXPECT_EQ(img->get_data(), ramp(16, 10));

	ErrorCapture errors;
	Vector<uint8_t> bad = image_reader_test::Bytes().text("nope").v;
	EXPECT_TRUE(_ktx_mem_loader_func(bad.ptr(), bad.size()).is_null());
	EXPECT_TRUE(errors.has_error("Condition \"err\" is true. Returning: Ref<Image>()"));
}

} // namespace


namespace {

TEST(KTXModule, RegistersItsLoaderAtTheSceneLevel) {
	const int before = ResourceLoader::get_loader_count();
	initialize_ktx_module(MODULE_INITIALIZATION_LEVEL_CORE);
	EXPECT_EQ(ResourceLoader::get_loader_count(), before);
	initialize_ktx_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_EQ(ResourceLoader::get_loader_count(), before + 1);
	EXPECT_EQ(Image::_ktx_mem_loader_func, &_ktx_mem_loader_func);
	uninitialize_ktx_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_EQ(ResourceLoader::get_loader_count(), before);
}

TEST(BasisModule, SetsAndClearsTheUnpackHooks) {
	ErrorCapture errors; // the settings need a ProjectSettings, absent here
	initialize_basis_universal_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_EQ(Image::basis_universal_unpacker_ptr, &basis_universal_unpacker_ptr);
	EXPECT_EQ(Image::basis_universal_unpacker, &basis_universal_unpacker);
	EXPECT_EQ(Image::basis_universal_packer, nullptr);
	uninitialize_basis_universal_module(MODULE_INITIALIZATION_LEVEL_SCENE);
	EXPECT_EQ(Image::basis_universal_unpacker_ptr, nullptr);
	EXPECT_EQ(Image::basis_universal_unpacker, nullptr);
}

} // namespace
