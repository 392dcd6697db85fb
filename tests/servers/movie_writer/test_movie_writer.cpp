#include "core/config/engine.h"
#include "core/error_capture.h"
#include "core/io/io_test_helpers.h"
#include "drivers/png/image_loader_png.h"
#include "drivers/png/resource_saver_png.h"
#include "servers/movie_writer/movie_writer_pngwav.h"
#include "tests/servers/audio/audio_test_common.h"

namespace {

// The writer's protected steps, for the tests that call them one by one.
class OpenPNGWAV : public MovieWriterPNGWAV {
public:
	using MovieWriterPNGWAV::get_audio_mix_rate;
	using MovieWriterPNGWAV::write_begin;
	using MovieWriterPNGWAV::write_end;
	using MovieWriterPNGWAV::write_frame;
};

uint32_t u32_at(const Vector<uint8_t> &p_data, int p_offset) {
	return uint32_t(p_data[p_offset]) | uint32_t(p_data[p_offset + 1]) << 8 | uint32_t(p_data[p_offset + 2]) << 16 | uint32_t(p_data[p_offset + 3]) << 24;
}

uint16_t u16_at(const Vector<uint8_t> &p_data, int p_offset) {
	return uint16_t(p_data[p_offset] | p_data[p_offset + 1] << 8);
}

Ref<Image> frame_image(int p_width = 16, int p_height = 8) {
	Ref<Image> image = Image::create_empty(p_width, p_height, false, Image::FORMAT_RGBA8);
	for (int y = 0; y < p_height; y++) {
		for (int x = 0; x < p_width; x++) {
			image->set_pixel(x, y, Color((x % 256) / 255.0f, (y % 256) / 255.0f, 0.5f));
		}
	}
	return image;
}

class MovieWriterTest : public AudioServerTest {
protected:
	String dir;
	io_test::ResourceRoot *root = nullptr;
	Ref<ResourceSaverPNG> png_saver;
	Ref<ImageLoaderPNG> png_loader;

	void SetUp() override {
		AudioServerTest::SetUp();
		png_saver.instantiate(); // Installs the PNG encoder.
		png_loader.instantiate(); // And the decoder, to read the frames back.
		const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
		dir = String("/tmp/vorel_movie_") + itos(getpid()) + "_" + info->name();
		DirAccess::make_dir_recursive_absolute(dir);
		root = new io_test::ResourceRoot(dir);
	}
	void TearDown() override {
		delete root;
		const std::string cmd = "rm -rf '" + io_test::u8(dir) + "'";
		(void)system(cmd.c_str());
		AudioServerTest::TearDown();
	}
	bool exists(const String &p_file) const { return FileAccess::exists(dir.path_join(p_file)); }
	Vector<uint8_t> read(const String &p_file) const { return FileAccess::get_file_as_bytes(dir.path_join(p_file)); }
};

TEST_F(MovieWriterTest, EachFrameWritesAPngAndOneFramesShareOfAudio) {
	MovieWriterPNGWAV writer;
	play();
	writer.begin(Size2i(16, 8), 60, "res://movie.png");
	ASSERT_TRUE(exists("movie.wav"));
	EXPECT_EQ(writer.get_audio_frames_per_frame(), 800u);

	for (int i = 0; i < 3; i++) {
		writer.add_frame(frame_image());
		EXPECT_TRUE(exists(vformat("movie%08d.png", i))) << i;
	}
	EXPECT_FALSE(exists("movie00000003.png"));
	writer.end();

	const Vector<uint8_t> wav = read("movie.wav");
	ASSERT_EQ(wav.size(), 44 + 3 * 6400);
	EXPECT_EQ(io_test::text(wav.slice(0, 4)), "RIFF");
	EXPECT_EQ(u32_at(wav, 4), 36u + 3 * 6400);
	EXPECT_EQ(io_test::text(wav.slice(8, 16)), "WAVEfmt ");
	EXPECT_EQ(u32_at(wav, 16), 16u);
	EXPECT_EQ(u16_at(wav, 20), 1);
	EXPECT_EQ(u16_at(wav, 22), 2);
	EXPECT_EQ(u32_at(wav, 24), 48000u);
	EXPECT_EQ(u32_at(wav, 28), 48000u * 8);
	EXPECT_EQ(u16_at(wav, 32), 8);
	EXPECT_EQ(u16_at(wav, 34), 32);
	EXPECT_EQ(io_test::text(wav.slice(36, 40)), "data");
	EXPECT_EQ(u32_at(wav, 40), 3u * 6400);
	// The audio is the server's mix: silent look-ahead, then the playback.
	EXPECT_EQ(u32_at(wav, 44), 0u);
	EXPECT_EQ(int32_t(u32_at(wav, 44 + 64 * 8)), driver_sample(0.5f));
	EXPECT_EQ(int32_t(u32_at(wav, 44 + 6400 * 2 + 4)), driver_sample(0.5f));

	Ref<Image> back;
	back.instantiate();
	ASSERT_EQ(back->load_png_from_buffer(read("movie00000001.png")), OK);
	EXPECT_EQ(back->get_size(), Size2i(16, 8));
}

TEST_F(MovieWriterTest, FramesAreBroughtToTheMovieSize) {
	MovieWriterPNGWAV writer;
	writer.begin(Size2i(32, 16), 30, "res://sized.png");
	writer.add_frame(frame_image(64, 16));
	writer.end();
	Ref<Image> back;
	back.instantiate();
	ASSERT_EQ(back->load_png_from_buffer(read("sized00000000.png")), OK);
	EXPECT_EQ(back->get_size(), Size2i(32, 16));
	// 30 fps at 48000 Hz: 1600 frames of stereo audio each.
	EXPECT_EQ(read("sized.wav").size(), 44 + 1600 * 8);
}

TEST_F(MovieWriterTest, RelativePathsGoUnderTheProjectFolder) {
	DirAccess::make_dir_recursive_absolute(dir.path_join("out"));
	MovieWriterPNGWAV writer;
	writer.begin(Size2i(16, 8), 60, "out/take.png");
	writer.add_frame(frame_image());
	writer.end();
	EXPECT_TRUE(exists("out/take00000000.png"));
	EXPECT_TRUE(exists("out/take.wav"));
}

TEST_F(MovieWriterTest, ASecondRecordingRemovesTheFramesOfTheFirst) {
	{
		MovieWriterPNGWAV writer;
		writer.begin(Size2i(16, 8), 60, "res://again.png");
		for (int i = 0; i < 3; i++) {
			writer.add_frame(frame_image());
		}
		writer.end();
	}
	io_test::write_file(dir.path_join("again00000005.png"), io_test::bytes("keep"));
	MovieWriterPNGWAV writer;
	writer.begin(Size2i(16, 8), 60, "res://again.png");
	writer.add_frame(frame_image());
	writer.end();
	EXPECT_TRUE(exists("again00000000.png"));
	EXPECT_FALSE(exists("again00000001.png"));
	EXPECT_FALSE(exists("again00000002.png"));
	EXPECT_TRUE(exists("again00000005.png")); // Past the first gap.
	EXPECT_EQ(read("again.wav").size(), 44 + 6400);
}

TEST_F(MovieWriterTest, MissingFolderAndUnopenedWavFail) {
	QuietErrors quiet;
	ErrorCapture errors;
	OpenPNGWAV writer;
	EXPECT_EQ(writer.write_begin(Size2i(16, 8), 60, "res://nowhere/movie.png"), FAILED);
	EXPECT_TRUE(errors.has_error("Condition \"d.is_null()\" is true. Returning: FAILED"));
	int32_t audio[1600] = {};
	EXPECT_EQ(writer.write_frame(frame_image(), audio), ERR_UNCONFIGURED);
	EXPECT_TRUE(errors.has_error("Condition \"f_wav.is_null()\" is true. Returning: ERR_UNCONFIGURED"));
	writer.write_end();
	EXPECT_FALSE(exists("nowhere"));
}

TEST_F(MovieWriterTest, ZeroFrameRateIsRefusedWithoutDividing) {
	QuietErrors quiet;
	ErrorCapture errors;
	MovieWriterPNGWAV writer;
	writer.begin(Size2i(16, 8), 0, "res://zero.png");
	EXPECT_FALSE(errors.empty());
	EXPECT_FALSE(exists("zero.wav"));
	writer.add_frame(frame_image());
	writer.add_frame();
	writer.end();
	EXPECT_FALSE(exists("zero00000000.png"));

	OpenPNGWAV open;
	EXPECT_EQ(open.write_begin(Size2i(16, 8), 0, "res://zero.png"), ERR_INVALID_PARAMETER);
	EXPECT_EQ(MovieWriter::frame_time_text(10, 0), "00:00:00:00");
}

TEST_F(MovieWriterTest, UnevenFrameRatesWarnAndDropTheRemainder) {
	QuietErrors quiet;
	ErrorCapture errors;
	MovieWriterPNGWAV writer;
	writer.begin(Size2i(16, 8), 144, "res://fast.png");
	EXPECT_TRUE(errors.has_error("MovieWriter's audio mix rate (48000) can not be divided by the recording FPS (144). Audio may go out of sync over time."));
	EXPECT_EQ(writer.get_audio_frames_per_frame(), 333u);
	writer.add_frame(frame_image());
	writer.end();
	EXPECT_EQ(read("fast.wav").size(), 44 + 333 * 8);
}

TEST_F(MovieWriterTest, SurroundSevenOneUsesEightChannels) {
	ProjectSettings::get_singleton()->set_setting("editor/movie_writer/speaker_mode", 3);
	MovieWriterPNGWAV writer;
	ProjectSettings::get_singleton()->set_setting("editor/movie_writer/speaker_mode", 0);
	play();
	writer.begin(Size2i(16, 8), 60, "res://wide.png");
	EXPECT_EQ(writer.get_audio_channel_count(), 8u);
	writer.add_frame(frame_image());
	writer.add_frame(frame_image());
	writer.end();
	const Vector<uint8_t> wav = read("wide.wav");
	ASSERT_EQ(wav.size(), 44 + 2 * 800 * 32);
	EXPECT_EQ(u16_at(wav, 22), 8);
	EXPECT_EQ(u32_at(wav, 28), 48000u * 32);
	EXPECT_EQ(u16_at(wav, 32), 32);
	EXPECT_EQ(server->get_bus_channels(0), 4);
	// Every channel of every sample frame after the look-ahead carries the playback.
	for (int frame = 64; frame < 1600; frame++) {
		for (int k = 0; k < 8; k++) {
			ASSERT_EQ(int32_t(u32_at(wav, 44 + frame * 32 + k * 4)), driver_sample(0.5f)) << frame << " " << k;
		}
	}
}

String last_title;
void capture_title(const String &p_title) {
	last_title = p_title;
}
Ref<Image> wide_frame() {
	return frame_image(64, 8);
}
void fixed_render_times(float &r_cpu_ms, float &r_gpu_ms) {
	r_cpu_ms = 2.0f;
	r_gpu_ms = 1.0f;
}

TEST_F(MovieWriterTest, FramesFromTheFrameSourceAreTitledAndFitted) {
	Engine engine;
	ProjectSettings::get_singleton()->set_setting("application/config/name", "Demo");
	MovieWriter::FrameSource source;
	source.get_frame_image = wide_frame;
	source.set_window_title = capture_title;
	source.get_render_times = fixed_render_times;
	MovieWriter::set_frame_source(source);

	MovieWriterPNGWAV writer;
	writer.begin(Size2i(16, 8), 60, "res://drawn.png");
	for (int i = 0; i < 126; i++) {
		engine.increment_frames_drawn();
	}
	writer.add_frame();
	writer.end();
	MovieWriter::set_frame_source(MovieWriter::FrameSource());

	EXPECT_EQ(last_title, "MovieWriter: Frame 126 (time: 00:00:02:06) - Demo");
	Ref<Image> back;
	back.instantiate();
	ASSERT_EQ(back->load_png_from_buffer(read("drawn00000000.png")), OK);
	EXPECT_EQ(back->get_size(), Size2i(16, 8));
	EXPECT_EQ(read("drawn.wav").size(), 44 + 6400);
}

TEST(MovieWriterHelpers, TimeTextAndFitting) {
	EXPECT_EQ(MovieWriter::frame_time_text(125, 60), "00:00:02:05");
	EXPECT_EQ(MovieWriter::frame_time_text(60 * 3725 + 7, 60), "01:02:05:07");

	struct Case {
		Size2i image;
		Size2i movie;
		Vector2i source_of_origin; // Where the new top-left pixel came from.
	};
	const Case cases[] = {
		{ Size2i(256, 108), Size2i(192, 108), Vector2i(32, 0) },
		{ Size2i(192, 120), Size2i(192, 108), Vector2i(0, 6) },
	};
	for (const Case &c : cases) {
		const Ref<Image> fitted = MovieWriter::fit_to_size(frame_image(c.image.x, c.image.y), c.movie);
		EXPECT_EQ(fitted->get_size(), c.movie);
		const Color expected = frame_image(c.image.x, c.image.y)->get_pixelv(c.source_of_origin);
		EXPECT_TRUE(fitted->get_pixel(0, 0).is_equal_approx(expected)) << c.image.x;
	}
	EXPECT_EQ(MovieWriter::fit_to_size(frame_image(128, 72), Size2i(192, 108))->get_size(), Size2i(192, 108));
	const Ref<Image> same = frame_image();
	EXPECT_EQ(MovieWriter::fit_to_size(same, Size2i(16, 8)), same);
}

// Writers that only claim extensions.
class ClaimWriter : public MovieWriter {
public:
	String ext;
	bool handles_file(const String &p_path) const override { return p_path.get_extension().to_lower() == ext; }
	void get_supported_extensions(List<String> *r_extensions) const override { r_extensions->push_back(ext); }
};

// The registry is process-wide and keeps its entries: these checks run in a
// child process so that the writers they add go with it.
int registry_checks() {
	ClaimWriter writers[9];
	const char *exts[] = { "png", "mp4", "avi", "png", "ogv", "mp4", "png", "avi", "png" };
	ErrorCapture errors;
	for (int i = 0; i < 9; i++) {
		writers[i].ext = exts[i];
		MovieWriter::add_writer(&writers[i]);
	}
	if (!errors.has_error("Condition \"writer_count == MAX_WRITERS\" is true.")) {
		return 1;
	}
	if (MovieWriter::find_writer_for_file("res://a.PNG") != &writers[6] || MovieWriter::find_writer_for_file("a.avi") != &writers[7] ||
			MovieWriter::find_writer_for_file("a.mkv") != nullptr) {
		return 2;
	}
	ProjectSettings *settings = ProjectSettings::get_singleton() ? ProjectSettings::get_singleton() : memnew(ProjectSettings);
	settings->set_setting("editor/movie_writer/movie_file", "");
	MovieWriter::set_extensions_hint();
	const PropertyInfo *pi = settings->get_custom_property_info().getptr("editor/movie_writer/movie_file");
	if (!pi || pi->hint != PROPERTY_HINT_GLOBAL_SAVE_FILE || pi->hint_string != "*.avi,*.mp4,*.ogv,*.png") {
		return 3;
	}
	return 0;
}

TEST(MovieWriterRegistry, LaterWritersWinAndTheTableHoldsEight) {
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(_exit(registry_checks()), testing::ExitedWithCode(0), "");
}

} // namespace
