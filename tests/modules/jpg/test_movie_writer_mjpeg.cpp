#include "modules/jpg/image_loader_libjpeg_turbo.h"
#include "modules/jpg/movie_writer_mjpeg.h"
#include "modules/jpg/register_types.h"

#include "core/config/project_settings.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Opens the writing steps to the tests.
class ProbeWriter : public MovieWriterMJPEG {
public:
	using MovieWriterMJPEG::get_audio_mix_rate;
	using MovieWriterMJPEG::get_audio_speaker_mode;
	using MovieWriterMJPEG::get_supported_extensions;
	using MovieWriterMJPEG::handles_file;
	using MovieWriterMJPEG::write_begin;
	using MovieWriterMJPEG::write_end;
	using MovieWriterMJPEG::write_frame;
};

struct AviReader {
	Vector<uint8_t> bytes;

	uint32_t u32(int64_t p_at) const {
		uint32_t v = 0;
		memcpy(&v, bytes.ptr() + p_at, 4);
		return v;
	}
	uint16_t u16(int64_t p_at) const {
		uint16_t v = 0;
		memcpy(&v, bytes.ptr() + p_at, 2);
		return v;
	}
	std::string code(int64_t p_at) const { return std::string((const char *)bytes.ptr() + p_at, 4); }
};

struct Chunk {
	std::string id;
	int64_t at; // Position of the identifier.
	uint32_t size;
};

// Walks the movie data from byte 332 up to the index; returns the chunks.
std::vector<Chunk> movie_chunks(const AviReader &p_avi, int64_t &r_index_at) {
	std::vector<Chunk> chunks;
	int64_t at = 332;
	while (at + 8 <= p_avi.bytes.size() && p_avi.code(at) != "idx1") {
		const Chunk c = { p_avi.code(at), at, p_avi.u32(at + 4) };
		chunks.push_back(c);
		at += 8 + c.size + (c.size & 1);
	}
	r_index_at = at;
	return chunks;
}

Vector<uint8_t> fake_jpeg(int p_size) {
	Vector<uint8_t> v;
	v.resize(p_size);
	memset(v.ptrw(), 0x55, p_size);
	v.write[0] = 0xFF;
	v.write[1] = 0xD8;
	return v;
}

// JPEG sizes handed out by the fake encoder, frame by frame.
std::vector<int> fake_sizes;
size_t fake_next = 0;
Vector<uint8_t> fake_encoder(const Ref<Image> &p_image, float p_quality) {
	return fake_jpeg(fake_sizes[fake_next++ % fake_sizes.size()]);
}

class MJPEGWriterTest : public io_test::ScratchTest {
protected:
	QuietErrors quiet;
	SaveJPGBufferFunc saved_encoder = nullptr;
	std::vector<std::pair<String, Variant>> saved_settings;
	ProjectSettings *own_settings = nullptr;

	void SetUp() override {
		ScratchTest::SetUp();
		saved_encoder = Image::save_jpg_buffer_func;
		if (!ProjectSettings::get_singleton()) {
			own_settings = memnew(ProjectSettings);
		}
	}
	void TearDown() override {
		Image::save_jpg_buffer_func = saved_encoder;
		for (const auto &s : saved_settings) {
			ProjectSettings::get_singleton()->set_setting(s.first, s.second);
		}
		if (own_settings) {
			memdelete(own_settings);
		}
		ScratchTest::TearDown();
	}
	void set_setting(const char *p_key, const Variant &p_value) {
		ProjectSettings *ps = ProjectSettings::get_singleton();
		saved_settings.push_back({ p_key, ps->has_setting(p_key) ? ps->get_setting(p_key) : Variant() });
		ps->set_setting(p_key, p_value);
	}
	void use_fake_encoder(std::vector<int> p_sizes) {
		fake_sizes = p_sizes;
		fake_next = 0;
		Image::save_jpg_buffer_func = fake_encoder;
	}
	AviReader read(const String &p_path) {
		AviReader r;
		r.bytes = io_test::read_file(p_path);
		return r;
	}
	static Ref<Image> frame() { return Image::create_empty(16, 8, false, Image::FORMAT_RGB8); }
};

TEST_F(MJPEGWriterTest, HeaderIndexAndChunksAt60Fps) {
	use_fake_encoder({ 33, 40, 33 });
	ProbeWriter writer;
	ASSERT_EQ(writer.get_audio_mix_rate(), 48000u);
	ASSERT_EQ(writer.write_begin(Size2i(16, 8), 60, path("take.avi")), OK);
	// 800 sample frames of 2 channels; sample i holds i in its top half.
	std::vector<int32_t> audio(1600);
	for (int i = 0; i < 1600; i++) {
		audio[i] = int32_t(uint32_t(i - 800) << 16) | 0x7FFF;
	}
	for (int f = 0; f < 3; f++) {
		ASSERT_EQ(writer.write_frame(frame(), audio.data()), OK);
	}
	writer.write_end();

	const AviReader avi = read(path("take.avi"));
	ASSERT_GT(avi.bytes.size(), 332);
	EXPECT_EQ(avi.code(0), "RIFF");
	EXPECT_EQ(avi.u32(4), uint32_t(avi.bytes.size() - 8));
	EXPECT_EQ(avi.code(8), "AVI ");
	EXPECT_EQ(avi.code(12), "LIST");
	EXPECT_EQ(avi.u32(16), 300u);
	EXPECT_EQ(avi.code(24), "avih");
	EXPECT_EQ(avi.u32(32), 16666u);
	EXPECT_EQ(avi.u32(44), 0x10u);
	EXPECT_EQ(avi.u32(48), 3u);
	EXPECT_EQ(avi.u32(64), 16u);
	EXPECT_EQ(avi.u32(68), 8u);
	EXPECT_EQ(avi.code(108), "vids");
	EXPECT_EQ(avi.code(112), "MJPG");
	EXPECT_EQ(avi.u32(132), 60u);
	EXPECT_EQ(avi.u32(140), 3u);
	EXPECT_EQ(avi.u32(184), 48u * 8);
	EXPECT_EQ(avi.code(212), "odml");
	EXPECT_EQ(avi.u32(224), 3u);
	EXPECT_EQ(avi.code(248), "auds");
	EXPECT_EQ(avi.u32(268), 4u); // Block align.
	EXPECT_EQ(avi.u32(272), 192000u);
	EXPECT_EQ(avi.u32(280), 2400u); // 3 frames of 800 samples.
	EXPECT_EQ(avi.u32(284), 12288u);
	EXPECT_EQ(avi.u32(288), 0xFFFFFFFFu);
	EXPECT_EQ(avi.u16(304), 1u);
	EXPECT_EQ(avi.u16(306), 2u);
	EXPECT_EQ(avi.u32(308), 48000u);
	EXPECT_EQ(avi.u16(318), 16u);
	EXPECT_EQ(avi.code(320), "LIST");
	EXPECT_EQ(avi.code(328), "movi");

	int64_t index_at = 0;
	const std::vector<Chunk> chunks = movie_chunks(avi, index_at);
	ASSERT_EQ(chunks.size(), 6u);
	const uint32_t jpeg_sizes[3] = { 33, 40, 33 };
	for (int f = 0; f < 3; f++) {
		const Chunk &v = chunks[f * 2];
		const Chunk &a = chunks[f * 2 + 1];
		EXPECT_EQ(v.id, "00db");
		EXPECT_EQ(v.size, jpeg_sizes[f]);
		EXPECT_EQ(avi.bytes[v.at + 8], 0xFF); // Start of image.
		EXPECT_EQ(avi.bytes[v.at + 9], 0xD8);
		if (v.size & 1) {
			EXPECT_EQ(avi.bytes[v.at + 8 + v.size], 0); // Pad byte.
		}
		EXPECT_EQ(a.id, "01wb");
		EXPECT_EQ(a.size, 3200u);
		EXPECT_EQ(int16_t(avi.u16(a.at + 8)), -800);
		EXPECT_EQ(int16_t(avi.u16(a.at + 8 + 2 * 1599)), 799);
	}
	EXPECT_EQ(avi.u32(324), uint32_t(index_at - 328));

	ASSERT_EQ(avi.code(index_at), "idx1");
	EXPECT_EQ(avi.u32(index_at + 4), 3u * 32);
	EXPECT_EQ(index_at + 8 + 96, avi.bytes.size());
	for (size_t i = 0; i < chunks.size(); i++) {
		const int64_t e = index_at + 8 + 16 * int64_t(i);
		EXPECT_EQ(avi.code(e), chunks[i].id);
		EXPECT_EQ(avi.u32(e + 4), 0x10u);
		EXPECT_EQ(avi.u32(e + 8), uint32_t(chunks[i].at - 328)) << i;
		EXPECT_EQ(avi.u32(e + 12), chunks[i].size + (chunks[i].size & 1)) << i;
	}
}

TEST_F(MJPEGWriterTest, RealFramesAreJpegFiles) {
	Ref<ImageLoaderLibJPEGTurbo> loader;
	loader.instantiate(); // Installs the JPEG encoder.
	ProbeWriter writer;
	ASSERT_EQ(writer.write_begin(Size2i(16, 8), 30, path("real")), OK);
	EXPECT_EQ(writer.get_output_path(), path("real.avi"));
	std::vector<int32_t> audio(1600 * 2, 0);
	Ref<Image> img = frame();
	img->fill(Color(1, 0.5, 0));
	ASSERT_EQ(writer.write_frame(img, audio.data()), OK);
	ASSERT_EQ(writer.write_frame(img, audio.data()), OK);
	writer.write_end();

	const AviReader avi = read(path("real.avi"));
	int64_t index_at = 0;
	const std::vector<Chunk> chunks = movie_chunks(avi, index_at);
	ASSERT_EQ(chunks.size(), 4u);
	for (int f = 0; f < 2; f++) {
		const Chunk &v = chunks[f * 2];
		ASSERT_GT(v.size, 100u);
		Vector<uint8_t> jpeg = avi.bytes.slice(v.at + 8, v.at + 8 + v.size);
		Ref<Image> back;
		back.instantiate();
		ASSERT_EQ(back->load_jpg_from_buffer(jpeg), OK);
		EXPECT_EQ(back->get_width(), 16);
		EXPECT_NEAR(back->get_pixel(4, 4).r, 1.0f, 0.05f);
		EXPECT_EQ(chunks[f * 2 + 1].size, 1600u * 4);
	}
}

TEST_F(MJPEGWriterTest, UnevenRateKeepsWholeSampleFrames) {
	use_fake_encoder({ 10 });
	ProbeWriter writer;
	ASSERT_EQ(writer.write_begin(Size2i(4, 4), 7, path("seven.avi")), OK);
	std::vector<int32_t> audio(6857 * 2, 0);
	for (int f = 0; f < 7; f++) {
		writer.write_frame(frame(), audio.data());
	}
	writer.write_end();
	const AviReader avi = read(path("seven.avi"));
	EXPECT_EQ(avi.u32(32), 142857u);
	EXPECT_EQ(avi.u32(280), 48000u);
	int64_t index_at = 0;
	const std::vector<Chunk> chunks = movie_chunks(avi, index_at);
	ASSERT_EQ(chunks.size(), 14u);
	EXPECT_EQ(chunks[1].size, 6857u * 4);
}

TEST_F(MJPEGWriterTest, SurroundAnd32BitSettings) {
	set_setting("editor/movie_writer/speaker_mode", 2);
	set_setting("editor/movie_writer/audio_bit_depth", 32);
	set_setting("editor/movie_writer/mix_rate", 8000);
	use_fake_encoder({ 12 });
	ProbeWriter writer;
	EXPECT_EQ(writer.get_audio_speaker_mode(), AudioServer::SPEAKER_SURROUND_51);
	EXPECT_EQ(writer.get_audio_mix_rate(), 8000u);
	ASSERT_EQ(writer.write_begin(Size2i(4, 4), 10, path("surround.avi")), OK);
	std::vector<int32_t> audio(800 * 6);
	for (size_t i = 0; i < audio.size(); i++) {
		audio[i] = int32_t(0x01020304 * (i + 1));
	}
	writer.write_frame(frame(), audio.data());
	writer.write_end();
	const AviReader avi = read(path("surround.avi"));
	EXPECT_EQ(avi.u16(306), 6u);
	EXPECT_EQ(avi.u16(316), 24u);
	EXPECT_EQ(avi.u16(318), 32u);
	EXPECT_EQ(avi.u32(268), 24u);
	EXPECT_EQ(avi.u32(312), 8000u * 24);
	int64_t index_at = 0;
	const std::vector<Chunk> chunks = movie_chunks(avi, index_at);
	ASSERT_EQ(chunks.size(), 2u);
	ASSERT_EQ(chunks[1].size, 800u * 24);
	EXPECT_EQ(memcmp(avi.bytes.ptr() + chunks[1].at + 8, audio.data(), 800 * 24), 0);
}

TEST_F(MJPEGWriterTest, FailedEncodingLeavesEmptyVideoChunks) {
	set_setting("editor/movie_writer/video_quality", 0.0);
	Ref<ImageLoaderLibJPEGTurbo> loader;
	loader.instantiate();
	ProbeWriter writer;
	ASSERT_EQ(writer.write_begin(Size2i(16, 8), 60, path("q0.avi")), OK);
	std::vector<int32_t> audio(1600, 0);
	EXPECT_EQ(writer.write_frame(frame(), audio.data()), OK);
	EXPECT_EQ(writer.write_frame(frame(), audio.data()), OK);
	writer.write_end();
	const AviReader avi = read(path("q0.avi"));
	EXPECT_EQ(avi.u32(48), 2u);
	int64_t index_at = 0;
	const std::vector<Chunk> chunks = movie_chunks(avi, index_at);
	ASSERT_EQ(chunks.size(), 4u);
	EXPECT_EQ(chunks[0].size, 0u);
	EXPECT_EQ(chunks[1].size, 3200u);
	EXPECT_EQ(chunks[2].size, 0u);
}

TEST_F(MJPEGWriterTest, PathsAndFailures) {
	use_fake_encoder({ 8 });
	{
		io_test::ResourceRoot root(dir);
		ProbeWriter writer;
		for (const char *base : { "take", "take.avi" }) {
			ASSERT_EQ(writer.write_begin(Size2i(4, 4), 60, base), OK);
			EXPECT_EQ(writer.get_output_path(), "res://take.avi");
			writer.write_end();
		}
		EXPECT_TRUE(FileAccess::exists(path("take.avi")));
	}
	ProbeWriter writer;
	ASSERT_EQ(writer.write_begin(Size2i(4, 4), 60, path("first.avi")), OK); // Never ended.
	ErrorCapture errors;
	EXPECT_EQ(writer.write_begin(Size2i(4, 4), 60, path("missing/dir/x.avi")), ERR_CANT_OPEN);
	EXPECT_TRUE(errors.has_report("Condition \"f.is_null()\" is true. Returning: ERR_CANT_OPEN"));
	std::vector<int32_t> audio(1600, 0);
	EXPECT_EQ(writer.write_frame(frame(), audio.data()), ERR_UNCONFIGURED);
	EXPECT_TRUE(errors.has_report("Condition \"f.is_null()\" is true. Returning: ERR_UNCONFIGURED"));
	writer.write_end(); // Nothing to finish.
	EXPECT_FALSE(FileAccess::exists(path("missing/dir/x.avi")));

	// A zero rate would divide by zero.
	EXPECT_EQ(writer.write_begin(Size2i(4, 4), 0, path("zero.avi")), ERR_INVALID_PARAMETER);
}

TEST_F(MJPEGWriterTest, RegisteredForAviFiles) {
	ProbeWriter probe;
	EXPECT_TRUE(probe.handles_file("a/b.AVI"));
	EXPECT_FALSE(probe.handles_file("a/b.avi.png"));
	List<String> extensions;
	probe.get_supported_extensions(&extensions);
	ASSERT_EQ(extensions.size(), 1);
	EXPECT_EQ(extensions.front()->get(), "avi");

	initialize_jpg_module(MODULE_INITIALIZATION_LEVEL_SERVERS);
	MovieWriter *found = MovieWriter::find_writer_for_file("movie.avi");
	ASSERT_NE(found, nullptr);
	EXPECT_NE(Object::cast_to<MovieWriterMJPEG>(found), nullptr);
	uninitialize_jpg_module(MODULE_INITIALIZATION_LEVEL_SERVERS);
	EXPECT_EQ(MovieWriter::find_writer_for_file("movie.avi"), nullptr);
}

} // namespace
