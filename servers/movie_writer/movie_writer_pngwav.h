#pragma once

#include "core/io/file_access.h"
#include "servers/movie_writer/movie_writer.h"

// Writes every frame as a numbered PNG file and the sound as one WAV file.
class MovieWriterPNGWAV : public MovieWriter {
	GDCLASS(MovieWriterPNGWAV, MovieWriter);

	enum {
		MAX_TRAILING_ZEROS = 8 // More than 10 days at 60fps, no one needs more than this.
	};

	uint32_t mix_rate = 48000;
	AudioServer::SpeakerMode speaker_mode = AudioServer::SPEAKER_MODE_STEREO;
	String base_path;
	uint32_t frame_count = 0;
	uint32_t fps = 0;

	uint32_t audio_block_size = 0;

	Ref<FileAccess> f_wav;
	uint32_t wav_data_size_pos = 0;

	String zeros_str(uint32_t p_index);

protected:
	uint32_t get_audio_mix_rate() const override;
	AudioServer::SpeakerMode get_audio_speaker_mode() const override;
	void get_supported_extensions(List<String> *r_extensions) const override;

	Error write_begin(const Size2i &p_movie_size, uint32_t p_fps, const String &p_base_path) override;
	Error write_frame(const Ref<Image> &p_image, const int32_t *p_audio_data) override;
	void write_end() override;

	bool handles_file(const String &p_path) const override;

public:
	static uint32_t channels_for_speaker_mode(AudioServer::SpeakerMode p_mode);

	MovieWriterPNGWAV();
};
