#include "modules/jpg/movie_writer_mjpeg.h"

#include "core/config/project_settings.h"
#include "servers/movie_writer/movie_writer_pngwav.h"

namespace {

void store_code(const Ref<FileAccess> &p_file, const char *p_code) {
	p_file->store_buffer((const uint8_t *)p_code, 4);
}

} // namespace

MovieWriterMJPEG::MovieWriterMJPEG() {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	if (!ps) {
		return;
	}
	if (ps->has_setting("editor/movie_writer/mix_rate")) {
		mix_rate = GLOBAL_GET("editor/movie_writer/mix_rate");
	}
	if (ps->has_setting("editor/movie_writer/speaker_mode")) {
		speaker_mode = AudioServer::SpeakerMode(int(GLOBAL_GET("editor/movie_writer/speaker_mode")));
	}
	if (ps->has_setting("editor/movie_writer/video_quality")) {
		quality = GLOBAL_GET("editor/movie_writer/video_quality");
	}
	if (ps->has_setting("editor/movie_writer/audio_bit_depth")) {
		audio_bit_depth = GLOBAL_GET("editor/movie_writer/audio_bit_depth");
	}
}

MovieWriterMJPEG::~MovieWriterMJPEG() {
	file.unref();
	jpg_frame_sizes.clear();
}

uint32_t MovieWriterMJPEG::get_audio_mix_rate() const {
	return mix_rate;
}

AudioServer::SpeakerMode MovieWriterMJPEG::get_audio_speaker_mode() const {
	return speaker_mode;
}

bool MovieWriterMJPEG::handles_file(const String &p_path) const {
	return p_path.has_extension("avi");
}

void MovieWriterMJPEG::get_supported_extensions(List<String> *r_extensions) const {
	r_extensions->push_back("avi");
}

Error MovieWriterMJPEG::write_begin(const Size2i &p_movie_size, uint32_t p_fps, const String &p_base_path) {
	// The frame time and each frame's audio share divide by the rate.
	ERR_FAIL_COND_V_MSG(p_fps == 0, ERR_INVALID_PARAMETER, "Movie frame rate must be at least 1 FPS.");

	base_path = p_base_path.get_basename();
	if (base_path.is_relative_path()) {
		base_path = "res://" + base_path;
	}
	base_path += ".avi";

	file.unref(); // A recording that cannot start leaves no earlier file open.
	Ref<FileAccess> f = FileAccess::open(base_path, FileAccess::WRITE_READ);
	fps = p_fps;
	ERR_FAIL_COND_V(f.is_null(), ERR_CANT_OPEN);
	file = f;
	frame_count = 0;
	jpg_frame_sizes.clear();

	const uint32_t width = p_movie_size.width;
	const uint32_t height = p_movie_size.height;

	store_code(f, "RIFF");
	f->store_32(0); // File size, patched at the end.
	store_code(f, "AVI ");
	store_code(f, "LIST");
	f->store_32(300); // Header list size.
	store_code(f, "hdrl");

	store_code(f, "avih");
	f->store_32(56);
	f->store_32(1000000 / fps); // Microseconds per frame.
	f->store_32(7000); // Maximum bytes per second.
	f->store_32(0); // Padding granularity.
	f->store_32(0x10); // Has an index.
	total_frames_pos = f->get_position();
	f->store_32(0); // Total frames, patched.
	f->store_32(0); // Initial frames.
	f->store_32(2); // Streams: video and audio.
	f->store_32(0); // Suggested buffer size.
	f->store_32(width);
	f->store_32(height);
	for (int i = 0; i < 4; i++) {
		f->store_32(0); // Reserved.
	}

	// Video stream.
	store_code(f, "LIST");
	f->store_32(132);
	store_code(f, "strl");
	store_code(f, "strh");
	f->store_32(48);
	store_code(f, "vids");
	store_code(f, "MJPG");
	f->store_32(0); // Flags.
	f->store_16(0); // Priority.
	f->store_16(0); // Language.
	f->store_32(0); // Initial frames.
	f->store_32(1); // Scale.
	f->store_32(fps); // Rate.
	f->store_32(0); // Start.
	video_length_pos = f->get_position();
	f->store_32(0); // Length in frames, patched.
	f->store_32(0); // Suggested buffer size.
	f->store_32(0); // Quality.
	f->store_32(0); // Sample size.

	store_code(f, "strf");
	f->store_32(40);
	f->store_32(40); // Bitmap header size.
	f->store_32(width);
	f->store_32(height);
	f->store_16(1); // Planes.
	f->store_16(24); // Bits per pixel.
	store_code(f, "MJPG");
	f->store_32(((width * 24 / 8 + 3) & 0xFFFFFFFC) * height); // Image size.
	f->store_32(0); // Horizontal pixels per metre.
	f->store_32(0); // Vertical pixels per metre.
	f->store_32(0); // Colours used.
	f->store_32(0); // Important colours.

	store_code(f, "LIST");
	f->store_32(16);
	store_code(f, "odml");
	store_code(f, "dmlh");
	f->store_32(4);
	dmlh_frames_pos = f->get_position();
	f->store_32(0); // Total frames, patched.

	// Audio stream.
	const uint32_t channels = MovieWriterPNGWAV::channels_for_speaker_mode(speaker_mode);
	const uint32_t block_align = (audio_bit_depth / 8) * channels;
	audio_block_size = (mix_rate / fps) * block_align;

	store_code(f, "LIST");
	f->store_32(84);
	store_code(f, "strl");
	store_code(f, "strh");
	f->store_32(48);
	store_code(f, "auds");
	f->store_32(0); // No handler.
	f->store_32(0); // Flags.
	f->store_16(0); // Priority.
	f->store_16(0); // Language.
	f->store_32(0); // Initial frames.
	f->store_32(block_align); // Scale.
	f->store_32(mix_rate * block_align); // Rate.
	f->store_32(0); // Start.
	audio_length_pos = f->get_position();
	f->store_32(0); // Length in samples, patched.
	f->store_32(12288); // Suggested buffer size.
	f->store_32(0xFFFFFFFF); // Default quality.
	f->store_32(block_align); // Sample size.

	store_code(f, "strf");
	f->store_32(16);
	f->store_16(1); // PCM.
	f->store_16(channels);
	f->store_32(mix_rate);
	f->store_32(mix_rate * block_align); // Average bytes per second.
	f->store_16(block_align);
	f->store_16(audio_bit_depth);

	store_code(f, "LIST");
	movi_size_pos = f->get_position();
	f->store_32(0); // Movie data size, patched.
	store_code(f, "movi");
	return OK;
}

Error MovieWriterMJPEG::write_frame(const Ref<Image> &p_image, const int32_t *p_audio_data) {
	Ref<FileAccess> f = file;
	ERR_FAIL_COND_V(f.is_null(), ERR_UNCONFIGURED);

	const Vector<uint8_t> jpg = p_image.is_valid() ? p_image->save_jpg_to_buffer(quality) : Vector<uint8_t>();
	const uint32_t size = uint32_t(jpg.size());
	store_code(f, "00db");
	f->store_32(size);
	f->store_buffer(jpg);
	if (size & 1) {
		f->store_8(0);
	}
	jpg_frame_sizes.push_back(size + (size & 1));

	store_code(f, "01wb");
	f->store_32(audio_block_size);
	if (audio_bit_depth == 16) {
		const uint32_t samples = audio_block_size / 2;
		Vector<uint8_t> pcm;
		pcm.resize(audio_block_size);
		uint8_t *w = pcm.ptrw();
		for (uint32_t i = 0; i < samples; i++) {
			const uint16_t s = uint16_t(int16_t(p_audio_data[i] >> 16));
			w[i * 2] = uint8_t(s);
			w[i * 2 + 1] = uint8_t(s >> 8);
		}
		f->store_buffer(pcm);
	} else {
		f->store_buffer((const uint8_t *)p_audio_data, audio_block_size);
	}
	frame_count++;
	return OK;
}

void MovieWriterMJPEG::write_end() {
	Ref<FileAccess> f = file;
	if (f.is_null()) {
		return;
	}
	store_code(f, "idx1");
	f->store_32(frame_count * 32);
	uint32_t offset = 4;
	uint64_t movi_size = 4;
	for (int i = 0; i < jpg_frame_sizes.size(); i++) {
		const uint32_t video_size = jpg_frame_sizes[i];
		store_code(f, "00db");
		f->store_32(0x10); // Key frame.
		f->store_32(offset);
		f->store_32(video_size);
		offset += video_size + 8;

		store_code(f, "01wb");
		f->store_32(0x10);
		f->store_32(offset);
		f->store_32(audio_block_size);
		offset += audio_block_size + 8;

		movi_size += video_size + audio_block_size + 16;
	}

	const uint64_t file_size = f->get_position();
	f->seek(4);
	f->store_32(uint32_t(file_size - 8));
	f->seek(total_frames_pos);
	f->store_32(frame_count);
	f->seek(video_length_pos);
	f->store_32(frame_count);
	f->seek(dmlh_frames_pos);
	f->store_32(frame_count);
	f->seek(audio_length_pos);
	f->store_32(uint32_t(uint64_t(frame_count) * mix_rate / fps));
	f->seek(movi_size_pos);
	f->store_32(uint32_t(movi_size));
	file.unref();
}
