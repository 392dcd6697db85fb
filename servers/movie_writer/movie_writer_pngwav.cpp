#include "servers/movie_writer/movie_writer_pngwav.h"

#include "core/config/project_settings.h"
#include "core/io/dir_access.h"

MovieWriterPNGWAV::MovieWriterPNGWAV() {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	if (ps && ps->has_setting("editor/movie_writer/mix_rate")) {
		mix_rate = GLOBAL_GET("editor/movie_writer/mix_rate");
	}
	if (ps && ps->has_setting("editor/movie_writer/speaker_mode")) {
		speaker_mode = AudioServer::SpeakerMode(int(GLOBAL_GET("editor/movie_writer/speaker_mode")));
	}
}

uint32_t MovieWriterPNGWAV::channels_for_speaker_mode(AudioServer::SpeakerMode p_mode) {
	switch (p_mode) {
		case AudioServer::SPEAKER_SURROUND_31:
			return 4;
		case AudioServer::SPEAKER_SURROUND_51:
			return 6;
		case AudioServer::SPEAKER_SURROUND_71:
			return 8;
		case AudioServer::SPEAKER_MODE_STEREO:
		default:
			return 2;
	}
}

uint32_t MovieWriterPNGWAV::get_audio_mix_rate() const {
	return mix_rate;
}

AudioServer::SpeakerMode MovieWriterPNGWAV::get_audio_speaker_mode() const {
	return speaker_mode;
}

void MovieWriterPNGWAV::get_supported_extensions(List<String> *r_extensions) const {
	r_extensions->push_back("png");
}

bool MovieWriterPNGWAV::handles_file(const String &p_path) const {
	return p_path.get_extension().to_lower() == "png";
}

String MovieWriterPNGWAV::zeros_str(uint32_t p_index) {
	// The frame number as exactly eight digits.
	char zeros[MAX_TRAILING_ZEROS + 1];
	for (uint32_t i = 0; i < MAX_TRAILING_ZEROS; i++) {
		const uint32_t idx = MAX_TRAILING_ZEROS - i - 1;
		const uint32_t digit = (p_index / uint32_t(Math::pow(double(10), double(i)))) % 10;
		zeros[idx] = '0' + digit;
	}
	zeros[MAX_TRAILING_ZEROS] = 0;
	return zeros;
}

Error MovieWriterPNGWAV::write_begin(const Size2i &p_movie_size, uint32_t p_fps, const String &p_base_path) {
	// Each frame's audio block divides by the rate.
	ERR_FAIL_COND_V_MSG(p_fps == 0, ERR_INVALID_PARAMETER, "Movie frame rate must be at least 1 FPS.");

	base_path = p_base_path.get_basename();
	if (base_path.is_relative_path()) {
		base_path = "res://" + base_path;
	}

	{
		// Frames of an earlier recording under the same name go first.
		Ref<DirAccess> d = DirAccess::open(base_path.get_base_dir());
		ERR_FAIL_COND_V(d.is_null(), FAILED);
		const String file = base_path.get_file();
		for (uint32_t i = 0;; i++) {
			if (d->remove(file + zeros_str(i) + ".png") != OK) {
				break;
			}
		}
	}

	f_wav = FileAccess::open(base_path + ".wav", FileAccess::WRITE_READ);
	ERR_FAIL_COND_V(f_wav.is_null(), ERR_CANT_OPEN);

	fps = p_fps;

	f_wav->store_buffer((const uint8_t *)"RIFF", 4);
	const int total_size = 4 /* WAVE */ + 8 /* fmt+size */ + 16 /* format */ + 8 /* data+size */;
	f_wav->store_32(total_size); // Patched at the end.
	f_wav->store_buffer((const uint8_t *)"WAVEfmt ", 8);

	f_wav->store_32(16); // Standard format, no extra fields.
	f_wav->store_16(1); // Integer PCM.

	const uint32_t channels = channels_for_speaker_mode(speaker_mode);
	f_wav->store_16(channels);
	f_wav->store_32(mix_rate);
	f_wav->store_32(mix_rate * channels * 4); // Bytes per second.
	f_wav->store_16(channels * 4); // Block align.
	f_wav->store_16(32); // Bits per sample.

	f_wav->store_buffer((const uint8_t *)"data", 4);
	f_wav->store_32(0); // Data size, patched at the end.

	audio_block_size = (mix_rate / fps) * channels * 4;

	wav_data_size_pos = f_wav->get_position();

	return OK;
}

Error MovieWriterPNGWAV::write_frame(const Ref<Image> &p_image, const int32_t *p_audio_data) {
	ERR_FAIL_COND_V(f_wav.is_null(), ERR_UNCONFIGURED);

	Error err = OK;
	const String frame_path = base_path + zeros_str(frame_count) + ".png";
	const Vector<uint8_t> png_buffer = p_image.is_valid() ? p_image->save_png_to_buffer() : Vector<uint8_t>();
	if (png_buffer.is_empty()) {
		ERR_PRINT("Can't encode movie frame as PNG: " + frame_path);
		err = ERR_CANT_CREATE;
	} else {
		Ref<FileAccess> fi = FileAccess::open(frame_path, FileAccess::WRITE);
		if (fi.is_null()) {
			ERR_PRINT("Can't create movie frame file: " + frame_path);
			err = ERR_CANT_CREATE;
		} else {
			fi->store_buffer(png_buffer);
		}
	}

	// The sound keeps its place even when a picture is lost.
	if (p_audio_data && audio_block_size) {
		f_wav->store_buffer((const uint8_t *)p_audio_data, audio_block_size);
	}

	frame_count++;

	return err;
}

void MovieWriterPNGWAV::write_end() {
	if (f_wav.is_valid()) {
		const uint64_t data_size = f_wav->get_position() - wav_data_size_pos;
		// The size fields are 32 bits: a longer track keeps the largest size they hold.
		const uint32_t stored = uint32_t(MIN<uint64_t>(data_size, UINT32_MAX - 36));
		f_wav->seek(4);
		f_wav->store_32(36 + stored);
		f_wav->seek(40);
		f_wav->store_32(stored);
		f_wav->flush();
	}
}
