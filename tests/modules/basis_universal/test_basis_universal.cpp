#include "modules/basis_universal/image_compress_basisu.h"

#include "tests/core/error_capture.h"
#include "tests/modules/ktx/ktx_test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace ktx_test;

namespace {

std::function<bool(const char *)> features(std::initializer_list<const char *> p_list) {
	std::vector<std::string> list(p_list.begin(), p_list.end());
	return [list](const char *p_feature) {
		return std::find(list.begin(), list.end(), p_feature) != list.end();
	};
}

TEST(BasisUnpackChoice, FirstSupportedFeatureWins) {
	struct Case {
		BasisDecompressFormat format;
		std::function<bool(const char *)> has;
		BasisTranscodeTarget target;
		Image::Format image_format;
		Image::Format convert_to;
	};
	const Image::Format none = Image::FORMAT_MAX;
	const Case cases[] = {
		{ BASIS_DECOMPRESS_RG, features({ "etc2" }), BASIS_TARGET_ETC2_EAC_RG11, Image::FORMAT_ETC2_RG11, none },
		{ BASIS_DECOMPRESS_RG, features({ "s3tc", "etc2" }), BASIS_TARGET_BC3_RGBA, Image::FORMAT_DXT5_RA_AS_RG, none },
		{ BASIS_DECOMPRESS_RG, features({}), BASIS_TARGET_RGBA32, Image::FORMAT_RGBA8, Image::FORMAT_RG8 },
		{ BASIS_DECOMPRESS_RGB, features({ "s3tc", "astc" }), BASIS_TARGET_ASTC_4x4_RGBA, Image::FORMAT_ASTC_4x4, none },
		{ BASIS_DECOMPRESS_RGB, features({ "etc2" }), BASIS_TARGET_ETC1_RGB, Image::FORMAT_ETC2_RGB8, none },
		{ BASIS_DECOMPRESS_RGBA, features({ "bptc", "astc" }), BASIS_TARGET_BC7_RGBA, Image::FORMAT_BPTC_RGBA, none },
		{ BASIS_DECOMPRESS_RGBA, features({ "s3tc" }), BASIS_TARGET_BC3_RGBA, Image::FORMAT_DXT5, none },
		{ BASIS_DECOMPRESS_RG_AS_RA, features({ "rgtc", "etc2" }), BASIS_TARGET_ETC2_RGBA, Image::FORMAT_ETC2_RA_AS_RG, none },
		{ BASIS_DECOMPRESS_RG_AS_RA, features({ "rgtc" }), BASIS_TARGET_RGBA32, Image::FORMAT_RGBA8, Image::FORMAT_RG8 },
		{ BASIS_DECOMPRESS_R, features({ "s3tc" }), BASIS_TARGET_BC1_RGB, Image::FORMAT_DXT1, none },
		{ BASIS_DECOMPRESS_R, features({}), BASIS_TARGET_RGBA32, Image::FORMAT_RGBA8, Image::FORMAT_R8 },
		{ BASIS_DECOMPRESS_HDR_RGB, features({ "astc", "s3tc" }), BASIS_TARGET_RGB_9E5, Image::FORMAT_RGBE9995, none },
		{ BASIS_DECOMPRESS_HDR_RGB, features({ "astc_hdr" }), BASIS_TARGET_ASTC_HDR_4x4_RGBA, Image::FORMAT_ASTC_4x4_HDR, none },
		{ BASIS_DECOMPRESS_HDR_RGB, features({ "bptc", "astc_hdr" }), BASIS_TARGET_BC6H, Image::FORMAT_BPTC_RGBFU, none },
	};
	int row = 0;
	for (const Case &c : cases) {
		const BasisUnpackChoice choice = basis_unpack_choice(c.format, c.has);
		EXPECT_EQ(choice.target, c.target) << row;
		EXPECT_EQ(choice.image_format, c.image_format) << row;
		EXPECT_EQ(choice.convert_to, c.convert_to) << row;
		EXPECT_EQ(choice.ra_to_rg, c.convert_to == Image::FORMAT_RG8) << row;
		row++;
	}
	EXPECT_EQ(basis_unpack_choice(BASIS_DECOMPRESS_MAX, features({})).target, BASIS_TARGET_MAX);
	EXPECT_EQ(basis_unpack_choice(BasisDecompressFormat(77), features({})).target, BASIS_TARGET_MAX);
}

TEST(BasisPacking, DecompressFormatByChannels) {
	EXPECT_EQ(basis_decompress_format_for_channels(Image::USED_CHANNELS_L), BASIS_DECOMPRESS_RGB);
	EXPECT_EQ(basis_decompress_format_for_channels(Image::USED_CHANNELS_RGB), BASIS_DECOMPRESS_RGB);
	EXPECT_EQ(basis_decompress_format_for_channels(Image::USED_CHANNELS_LA), BASIS_DECOMPRESS_RGBA);
	EXPECT_EQ(basis_decompress_format_for_channels(Image::USED_CHANNELS_RGBA), BASIS_DECOMPRESS_RGBA);
	EXPECT_EQ(basis_decompress_format_for_channels(Image::USED_CHANNELS_R), BASIS_DECOMPRESS_R);
	EXPECT_EQ(basis_decompress_format_for_channels(Image::USED_CHANNELS_RG), BASIS_DECOMPRESS_RG);
	EXPECT_EQ(basis_decompress_format_for_channels(Image::UsedChannels(42)), BASIS_DECOMPRESS_MAX);
}

Ref<Image> numbered(int p_w, int p_h, bool p_mipmaps) {
	Ref<Image> img = Image::create_empty(p_w, p_h, p_mipmaps, Image::FORMAT_RGBA8);
	for (int y = 0; y < p_h; y++) {
		for (int x = 0; x < p_w; x++) {
			img->set_pixel(x, y, Color(x * 10 / 255.0, y * 10 / 255.0, 0, 1));
		}
	}
	return img;
}

TEST(BasisPacking, UnalignedMipmappedLevelsArePadded) {
	Vector<BasisSourceLevel> levels = basis_source_levels(numbered(6, 6, true), 4);
	ASSERT_EQ(levels.size(), 3);
	EXPECT_EQ(levels[0].width, 8);
	EXPECT_EQ(levels[0].height, 8);
	EXPECT_EQ(levels[1].width, 4);
	EXPECT_EQ(levels[1].height, 4);
	EXPECT_EQ(levels[2].width, 1);
	EXPECT_EQ(levels[2].height, 1);
	EXPECT_EQ(levels[2].data.size(), 4);
	const uint8_t *p = levels[0].data.ptr();
	auto px = [&](int x, int y) { return p + (y * 8 + x) * 4; };
	EXPECT_EQ(px(5, 2)[0], 50); // original
	EXPECT_EQ(px(7, 2)[0], 50); // last column repeated
	EXPECT_EQ(px(7, 2)[1], 20);
	EXPECT_EQ(px(3, 7)[1], 50); // last row repeated
	EXPECT_EQ(px(7, 7)[0], 50);

	Vector<BasisSourceLevel> plain = basis_source_levels(numbered(6, 6, false), 4);
	ASSERT_EQ(plain.size(), 1);
	EXPECT_EQ(plain[0].width, 6);
	EXPECT_EQ(plain[0].data.size(), 6 * 6 * 4);

	Vector<BasisSourceLevel> aligned = basis_source_levels(numbered(8, 4, true), 4);
	ASSERT_GE(aligned.size(), 2);
	EXPECT_EQ(aligned[1].width, 4);
	EXPECT_EQ(aligned[1].height, 2);
}

TEST(BasisPacking, PackerLeavesTheImageAloneWithoutAnEncoder) {
	Ref<Image> img = numbered(4, 4, false);
	img->convert(Image::FORMAT_RG8);
	const Vector<uint8_t> before = img->get_data();
	ErrorCapture errors;
	EXPECT_TRUE(basis_universal_packer(img, Image::USED_CHANNELS_RG, Image::BasisUniversalPackerParams()).is_empty());
	EXPECT_EQ(img->get_format(), Image::FORMAT_RG8);
	EXPECT_EQ(img->get_data(), before);
}

Vector<uint8_t> packed(uint32_t p_prefix, const Vector<uint8_t> &p_container) {
	Vector<uint8_t> v;
	image_reader_test::Bytes b;
	b.u32(p_prefix);
	v = b.v;
	v.append_array(p_container);
	return v;
}

KTX2File uastc(int p_size) {
	KTX2File f;
	f.vk_format = 0;
	f.width = p_size;
	f.height = p_size;
	f.color_model = 166;
	f.transfer = 1;
	f.sample_channels = { 3 };
	f.levels = { ramp((p_size / 4) * (p_size / 4) * 16) };
	return f;
}

TEST(BasisUnpacking, Refusals) {
	ErrorCapture errors;
	EXPECT_TRUE(basis_universal_unpacker_ptr(nullptr, 10).is_null());
	EXPECT_EQ(errors.last().message, "Cannot unpack invalid BasisUniversal data.");

	const uint8_t two[2] = { 2, 0 };
	errors.clear();
	EXPECT_TRUE(basis_universal_unpacker_ptr(two, 2).is_null());
	EXPECT_EQ(errors.last().message, "Cannot unpack invalid BasisUniversal data.");

	errors.clear();
	EXPECT_TRUE(basis_universal_unpacker(packed(0x80000009, ramp(8))).is_null());
	EXPECT_EQ(errors.last().error, "Method/function failed. Returning: image");

	errors.clear();
	EXPECT_TRUE(basis_universal_unpacker(packed(0x80000002, ramp(40))).is_null());
	EXPECT_EQ(errors.last().error, "Condition \"!transcoder.init(src_ptr, src_size)\" is true. Returning: image");

	// A plain (not Basis) KTX 2 file is not a payload to transcode.
	KTX2File plain;
	plain.vk_format = 41;
	plain.levels = { ramp(4) };
	errors.clear();
	EXPECT_TRUE(basis_universal_unpacker(packed(0x80000002, build_ktx2(plain))).is_null());
	EXPECT_EQ(errors.last().error, "Condition \"!transcoder.init(src_ptr, src_size)\" is true. Returning: image");

	// The older container and UASTC blocks are refused plainly, never as
	// blank pixels.
	errors.clear();
	EXPECT_TRUE(basis_universal_unpacker(packed(0x00000002, ramp(40))).is_null());
	EXPECT_FALSE(errors.empty());
	errors.clear();
	EXPECT_TRUE(basis_universal_unpacker(packed(0x80000002, build_ktx2(uastc(8)))).is_null());
	EXPECT_FALSE(errors.empty());
	EXPECT_NE(errors.last().message.find("not available"), std::string::npos);
}

} // namespace
