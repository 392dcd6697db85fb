#pragma once

#include "core/io/file_access.h"
#include "servers/movie_writer/movie_writer.h"

// Writes an AVI file: every frame as a JPEG image and the audio as PCM, one
// audio chunk per frame, with the legacy index at the end.
class MovieWriterMJPEG : public MovieWriter {
	GDCLASS(MovieWriterMJPEG, MovieWriter);

	uint32_t mix_rate = 48000;
	AudioServer::SpeakerMode speaker_mode = AudioServer::SPEAKER_MODE_STEREO;
	uint32_t audio_bit_depth = 16;
	float quality = 0.75f;
	String base_path;
	Ref<FileAccess> file;
	uint32_t fps = 0;
	uint32_t frame_count = 0;
	uint32_t audio_block_size = 0;
	Vector<uint32_t> jpg_frame_sizes;

	uint64_t total_frames_pos = 0;
	uint64_t video_length_pos = 0;
	uint64_t dmlh_frames_pos = 0;
	uint64_t audio_length_pos = 0;
	uint64_t movi_size_pos = 0;

protected:
	uint32_t get_audio_mix_rate() const override;
	AudioServer::SpeakerMode get_audio_speaker_mode() const override;

	Error write_begin(const Size2i &p_movie_size, uint32_t p_fps, const String &p_base_path) override;
	Error write_frame(const Ref<Image> &p_image, const int32_t *p_audio_data) override;
	void write_end() override;

	bool handles_file(const String &p_path) const override;
	void get_supported_extensions(List<String> *r_extensions) const override;

public:
	// The file the recording goes to, once begun.
	String get_output_path() const { return base_path; }

	MovieWriterMJPEG();
	~MovieWriterMJPEG() override;
};
