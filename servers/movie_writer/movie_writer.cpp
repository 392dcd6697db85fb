#include "servers/movie_writer/movie_writer.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/io/dir_access.h"
#include "core/io/project_paths.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/templates/rb_set.h"
#include "servers/audio/audio_driver_dummy.h"

MovieWriter *MovieWriter::writers[MovieWriter::MAX_WRITERS];
uint32_t MovieWriter::writer_count = 0;

static MovieWriter::FrameSource frame_source;

void MovieWriter::set_frame_source(const FrameSource &p_source) {
	frame_source = p_source;
}

void MovieWriter::add_writer(MovieWriter *p_writer) {
	ERR_FAIL_COND(writer_count == MAX_WRITERS);
	writers[writer_count++] = p_writer;
}

void MovieWriter::remove_writer(MovieWriter *p_writer) {
	for (uint32_t i = 0; i < writer_count; i++) {
		if (writers[i] == p_writer) {
			for (uint32_t j = i + 1; j < writer_count; j++) {
				writers[j - 1] = writers[j];
			}
			writer_count--;
			return;
		}
	}
}

MovieWriter *MovieWriter::find_writer_for_file(const String &p_file) {
	// Later writers win.
	for (int32_t i = int32_t(writer_count) - 1; i >= 0; i--) {
		if (writers[i]->handles_file(p_file)) {
			return writers[i];
		}
	}
	return nullptr;
}

uint32_t MovieWriter::get_audio_mix_rate() const {
	uint32_t ret = 48000;
	GDVIRTUAL_CALL(_get_audio_mix_rate, ret);
	return ret;
}

AudioServer::SpeakerMode MovieWriter::get_audio_speaker_mode() const {
	AudioServer::SpeakerMode ret = AudioServer::SPEAKER_MODE_STEREO;
	GDVIRTUAL_CALL(_get_audio_speaker_mode, ret);
	return ret;
}

Error MovieWriter::write_begin(const Size2i &p_movie_size, uint32_t p_fps, const String &p_base_path) {
	Error ret = ERR_UNCONFIGURED;
	GDVIRTUAL_CALL(_write_begin, p_movie_size, p_fps, p_base_path, ret);
	return ret;
}

Error MovieWriter::write_frame(const Ref<Image> &p_image, const int32_t *p_audio_data) {
	Error ret = ERR_UNCONFIGURED;
	GDVIRTUAL_CALL(_write_frame, p_image, p_audio_data, ret);
	return ret;
}

void MovieWriter::write_end() {
	GDVIRTUAL_CALL(_write_end);
}

bool MovieWriter::handles_file(const String &p_path) const {
	bool ret = false;
	GDVIRTUAL_CALL(_handles_file, p_path, ret);
	return ret;
}

void MovieWriter::get_supported_extensions(List<String> *r_extensions) const {
	Vector<String> exts;
	GDVIRTUAL_CALL(_get_supported_extensions, exts);
	for (int i = 0; i < exts.size(); i++) {
		r_extensions->push_back(exts[i]);
	}
}

void MovieWriter::set_extensions_hint() {
	RBSet<String> found;
	for (uint32_t i = 0; i < writer_count; i++) {
		List<String> extensions;
		writers[i]->get_supported_extensions(&extensions);
		for (const String &ext : extensions) {
			found.insert(ext);
		}
	}

	String ext_hint;
	for (const String &S : found) {
		if (!ext_hint.is_empty()) {
			ext_hint += ",";
		}
		ext_hint += "*." + S;
	}
	if (ProjectSettings::get_singleton()) {
		ProjectSettings::get_singleton()->set_custom_property_info(PropertyInfo(Variant::STRING, "editor/movie_writer/movie_file", PROPERTY_HINT_GLOBAL_SAVE_FILE, ext_hint));
	}
}

String MovieWriter::frame_time_text(uint64_t p_frames, uint64_t p_fps) {
	if (p_fps == 0) {
		return "00:00:00:00";
	}
	const uint64_t seconds = p_frames / p_fps;
	const uint64_t frame_in_second = p_frames % p_fps;
	return vformat("%s:%s:%s:%s",
			String::num_uint64(seconds / 3600).pad_zeros(2),
			String::num_uint64((seconds % 3600) / 60).pad_zeros(2),
			String::num_uint64(seconds % 60).pad_zeros(2),
			String::num_uint64(frame_in_second).pad_zeros(2));
}

Ref<Image> MovieWriter::fit_to_size(const Ref<Image> &p_image, const Size2i &p_size) {
	ERR_FAIL_COND_V(p_image.is_null(), p_image);
	const Size2i image_size = p_image->get_size();
	if (image_size == p_size || p_size.x <= 0 || p_size.y <= 0 || image_size.x <= 0 || image_size.y <= 0) {
		return p_image;
	}
	Ref<Image> image = p_image->duplicate();
	const float image_aspect = float(image_size.x) / float(image_size.y);
	const float movie_aspect = float(p_size.x) / float(p_size.y);
	if (image_aspect > movie_aspect) {
		// Wider than the movie: keep the middle.
		const int new_width = MAX(1, int(image_size.y * movie_aspect));
		image->crop_from_point((image_size.x - new_width) / 2, 0, new_width, image_size.y);
	} else if (image_aspect < movie_aspect) {
		const int new_height = MAX(1, int(image_size.x / movie_aspect));
		image->crop_from_point(0, (image_size.y - new_height) / 2, image_size.x, new_height);
	}
	image->resize(p_size.x, p_size.y, Image::INTERPOLATE_BILINEAR);
	return image;
}

void MovieWriter::begin(const Size2i &p_movie_size, uint32_t p_fps, const String &p_base_path) {
	project_name = ProjectSettings::get_singleton() && ProjectSettings::get_singleton()->has_setting("application/config/name") ? String(GLOBAL_GET("application/config/name")) : String();
	movie_size = p_movie_size;

	print_line(vformat(U"Movie Maker mode enabled, recording movie in %s×%s @ %d FPS...", movie_size.width, movie_size.height, p_fps));

	// Free space of the volume that will hold the movie.
	String dir = p_base_path.get_base_dir();
	if (dir.is_relative_path()) {
		dir = "res://" + dir;
	}
	Ref<DirAccess> dir_access = DirAccess::open(dir);
	if (dir_access.is_valid()) {
		const uint64_t space_left = dir_access->get_space_left();
		if (space_left < 10 * Math::pow(1024.0, 3.0)) {
			WARN_PRINT(vformat("Current available space on disk is low (%s). MovieWriter will fail during movie recording if the disk runs out of available space.", String::humanize_size(space_left)));
		}
	}

	cpu_time = 0.0f;
	gpu_time = 0.0f;
	encoding_time_usec = 0;

	mix_rate = get_audio_mix_rate();
	AudioDriverDummy *dummy = AudioDriverDummy::get_dummy_singleton();
	dummy->set_mix_rate(mix_rate);
	dummy->set_speaker_mode(AudioDriverDummy::SpeakerMode(get_audio_speaker_mode()));

	// Every frame divides by the rate.
	ERR_FAIL_COND_MSG(p_fps == 0, "Movie frame rate must be at least 1 FPS.");
	fps = p_fps;
	if ((mix_rate % fps) != 0) {
		WARN_PRINT("MovieWriter's audio mix rate (" + itos(mix_rate) + ") can not be divided by the recording FPS (" + itos(fps) + "). Audio may go out of sync over time.");
	}

	audio_channels = dummy->get_channels();
	audio_mix_buffer.resize(mix_rate * audio_channels / fps);

	write_begin(p_movie_size, p_fps, p_base_path);
}

void MovieWriter::add_frame() {
	if (fps == 0) {
		return; // Not begun.
	}
	const uint64_t frames_drawn = Engine::get_singleton() ? Engine::get_singleton()->get_frames_drawn() : 0;
	if (frame_source.set_window_title) {
		frame_source.set_window_title(vformat("MovieWriter: Frame %d (time: %s) - %s", frames_drawn, frame_time_text(frames_drawn, fps), project_name));
	}

	Ref<Image> image = frame_source.get_frame_image ? frame_source.get_frame_image() : Ref<Image>();
	if (image.is_null()) {
		// No picture this frame: a black one keeps the timeline.
		image = Image::create_empty(MAX(movie_size.width, 1), MAX(movie_size.height, 1), false, Image::FORMAT_RGBA8);
	}
	if (frame_source.is_frame_hdr_2d && frame_source.is_frame_hdr_2d()) {
		image = image->duplicate();
		image->convert(Image::FORMAT_RGBA8);
		image->linear_to_srgb();
	}
	if (frame_source.get_render_times) {
		float cpu_ms = 0.0f;
		float gpu_ms = 0.0f;
		frame_source.get_render_times(cpu_ms, gpu_ms);
		cpu_time += cpu_ms;
		gpu_time += gpu_ms;
	}
	add_frame(image);
}

void MovieWriter::add_frame(const Ref<Image> &p_image) {
	if (fps == 0) {
		return; // Not begun.
	}
	const Ref<Image> image = fit_to_size(p_image, movie_size);

	AudioDriverDummy::get_dummy_singleton()->mix_audio(mix_rate / fps, audio_mix_buffer.ptr());

	const uint64_t ticks = OS::get_singleton()->get_ticks_usec();
	write_frame(image, audio_mix_buffer.ptr());
	encoding_time_usec += OS::get_singleton()->get_ticks_usec() - ticks;
}

void MovieWriter::end() {
	const uint64_t ticks = OS::get_singleton()->get_ticks_usec();
	write_end();
	encoding_time_usec += OS::get_singleton()->get_ticks_usec() - ticks;

	const String movie_path = Engine::get_singleton() ? Engine::get_singleton()->get_write_movie_path() : String();
	const String full_path = movie_path.is_relative_path() ? ProjectPaths::globalize_path("res://").path_join(movie_path) : movie_path;

	const uint64_t frames_drawn = Engine::get_singleton() ? Engine::get_singleton()->get_frames_drawn() : 0;
	const uint64_t real_time_seconds = OS::get_singleton()->get_ticks_msec() / 1000;
	const uint64_t movie_seconds = fps ? frames_drawn / fps : 0;
	const String real_time_text = vformat("%s:%s:%s",
			String::num_uint64(real_time_seconds / 3600).pad_zeros(2),
			String::num_uint64((real_time_seconds % 3600) / 60).pad_zeros(2),
			String::num_uint64(real_time_seconds % 60).pad_zeros(2));
	const float speed = float(MAX<uint64_t>(1, movie_seconds)) / float(MAX<uint64_t>(1, real_time_seconds)) * 100.0f;
	const double frames = double(MAX<uint64_t>(frames_drawn, 1));

	print_line(String("-").repeat(80));
	print_line(vformat("Done recording movie at path: %s", full_path));
	print_line(vformat("%d frames at %d FPS (movie length: %s), recorded in %s (%d%% of real-time speed).", frames_drawn, fps, frame_time_text(frames_drawn, fps), real_time_text, int(speed)));
	print_line(vformat("CPU render time: %.2f seconds (average: %.2f ms/frame)", cpu_time / 1000, cpu_time / frames));
	print_line(vformat("GPU render time: %.2f seconds (average: %.2f ms/frame)", gpu_time / 1000, gpu_time / frames));
	print_line(vformat("Encoding time: %.2f seconds (average: %.2f ms/frame)", encoding_time_usec / 1000000.0, encoding_time_usec / 1000.0 / frames));
	print_line(String("-").repeat(80));
}

void MovieWriter::_bind_methods() {
	ClassDB::bind_static_method("MovieWriter", D_METHOD("add_writer", "writer"), &MovieWriter::add_writer);

	GDVIRTUAL_BIND(_get_audio_mix_rate)
	GDVIRTUAL_BIND(_get_audio_speaker_mode)

	GDVIRTUAL_BIND(_handles_file, "path")

	GDVIRTUAL_BIND(_write_begin, "movie_size", "fps", "base_path")
	GDVIRTUAL_BIND(_write_frame, "frame_image", "audio_frame_block")
	GDVIRTUAL_BIND(_write_end)
	GDVIRTUAL_BIND(_get_supported_extensions)

	if (!ProjectSettings::get_singleton()) {
		return;
	}
	GLOBAL_DEF(PropertyInfo(Variant::INT, "editor/movie_writer/mix_rate", PROPERTY_HINT_RANGE, "8000,192000,1,suffix:Hz"), 48000);
	GLOBAL_DEF(PropertyInfo(Variant::INT, "editor/movie_writer/speaker_mode", PROPERTY_HINT_ENUM, "Stereo,3.1,5.1,7.1"), 0);
	GLOBAL_DEF(PropertyInfo(Variant::FLOAT, "editor/movie_writer/video_quality", PROPERTY_HINT_RANGE, "0.0,1.0,0.01"), 0.75);
	GLOBAL_DEF(PropertyInfo(Variant::INT, "editor/movie_writer/audio_bit_depth", PROPERTY_HINT_ENUM, "16:16,32:32"), 16);
	GLOBAL_DEF(PropertyInfo(Variant::FLOAT, "editor/movie_writer/ogv/audio_quality", PROPERTY_HINT_RANGE, "-0.1,1.0,0.01"), 0.5);
	GLOBAL_DEF(PropertyInfo(Variant::INT, "editor/movie_writer/ogv/encoding_speed", PROPERTY_HINT_ENUM, "Fastest (Lowest Efficiency):4,Fast (Low Efficiency):3,Slow (High Efficiency):2,Slowest (Highest Efficiency):1"), 4);
	GLOBAL_DEF(PropertyInfo(Variant::INT, "editor/movie_writer/ogv/keyframe_interval", PROPERTY_HINT_RANGE, "1,1024,1"), 64);
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::STRING, "editor/movie_writer/ffmpeg/ffmpeg_path"), "");
	GLOBAL_DEF(PropertyInfo(Variant::STRING, "editor/movie_writer/ffmpeg/video_codec"), "libx264");
	GLOBAL_DEF(PropertyInfo(Variant::STRING, "editor/movie_writer/ffmpeg/audio_codec"), "aac");
	GLOBAL_DEF(PropertyInfo(Variant::STRING, "editor/movie_writer/ffmpeg/preset"), "medium");
	GLOBAL_DEF(PropertyInfo(Variant::INT, "editor/movie_writer/ffmpeg/crf", PROPERTY_HINT_RANGE, "0,51,1"), 18);
	GLOBAL_DEF(PropertyInfo(Variant::INT, "editor/movie_writer/ffmpeg/video_bitrate_kbps", PROPERTY_HINT_RANGE, "0,500000,1,suffix:kbps"), 0);
	GLOBAL_DEF(PropertyInfo(Variant::INT, "editor/movie_writer/ffmpeg/audio_bitrate_kbps", PROPERTY_HINT_RANGE, "0,1024,1,suffix:kbps"), 192);
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::BOOL, "editor/movie_writer/ffmpeg/keep_intermediate"), false);
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::STRING, "editor/movie_writer/movie_file"), "");
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::BOOL, "editor/movie_writer/disable_vsync"), false);
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::INT, "editor/movie_writer/fps", PROPERTY_HINT_RANGE, "1,300,1,suffix:FPS"), 60);
}
