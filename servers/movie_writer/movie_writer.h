#pragma once

#include "core/io/image.h"
#include "core/object/gdvirtual.gen.inc"
#include "core/templates/local_vector.h"
#include "servers/audio_server.h"

// Base of the writers that turn drawn frames and their share of mixed audio
// into movie files, and the registry that picks a writer by file name.
class MovieWriter : public Object {
	GDCLASS(MovieWriter, Object);

	uint64_t fps = 0;
	uint64_t mix_rate = 0;
	uint32_t audio_channels = 0;
	Size2i movie_size;

	float cpu_time = 0.0f;
	float gpu_time = 0.0f;
	uint64_t encoding_time_usec = 0;

	String project_name;

	LocalVector<int32_t> audio_mix_buffer;

	enum {
		MAX_WRITERS = 8
	};
	static MovieWriter *writers[];
	static uint32_t writer_count;

public:
	// How a recording reaches the window and the drawn picture. Start-up wires
	// these to the display and rendering servers; all are optional.
	struct FrameSource {
		// The main viewport's picture of the frame just drawn.
		Ref<Image> (*get_frame_image)() = nullptr;
		// Whether that picture is 2D in HDR (then it is brought to sRGB).
		bool (*is_frame_hdr_2d)() = nullptr;
		// Milliseconds the frame took to render on the CPU and the GPU.
		void (*get_render_times)(float &r_cpu_ms, float &r_gpu_ms) = nullptr;
		// Sets the main window's title, when there is a main window.
		void (*set_window_title)(const String &p_title) = nullptr;
	};
	static void set_frame_source(const FrameSource &p_source);

protected:
	virtual uint32_t get_audio_mix_rate() const;
	virtual AudioServer::SpeakerMode get_audio_speaker_mode() const;

	virtual Error write_begin(const Size2i &p_movie_size, uint32_t p_fps, const String &p_base_path);
	virtual Error write_frame(const Ref<Image> &p_image, const int32_t *p_audio_data);
	virtual void write_end();

	GDVIRTUAL0RC_REQUIRED(uint32_t, _get_audio_mix_rate)
	GDVIRTUAL0RC_REQUIRED(AudioServer::SpeakerMode, _get_audio_speaker_mode)

	GDVIRTUAL1RC_REQUIRED(bool, _handles_file, const String &)
	GDVIRTUAL0RC_REQUIRED(Vector<String>, _get_supported_extensions)

	GDVIRTUAL3R_REQUIRED(Error, _write_begin, const Size2i &, uint32_t, const String &)
	GDVIRTUAL2R_REQUIRED(Error, _write_frame, const Ref<Image> &, VLExtensionConstPtr<void>)
	GDVIRTUAL0_REQUIRED(_write_end)

	static void _bind_methods();

public:
	virtual bool handles_file(const String &p_path) const;
	virtual void get_supported_extensions(List<String> *r_extensions) const;

	static void add_writer(MovieWriter *p_writer);
	// Takes a writer out of the registry before it is destroyed.
	static void remove_writer(MovieWriter *p_writer);
	static MovieWriter *find_writer_for_file(const String &p_file);
	static void set_extensions_hint();

	void begin(const Size2i &p_movie_size, uint32_t p_fps, const String &p_base_path);
	// Records the frame just drawn, with the picture from the frame source.
	void add_frame();
	// Records one frame with the given picture and one frame's share of audio.
	void add_frame(const Ref<Image> &p_image);
	void end();

	// The time text of a frame count: hours, minutes, seconds and frame.
	static String frame_time_text(uint64_t p_frames, uint64_t p_fps);
	// Brings a picture to the movie size: centred crop to the movie's aspect, then resize.
	static Ref<Image> fit_to_size(const Ref<Image> &p_image, const Size2i &p_size);

	uint32_t get_audio_frames_per_frame() const { return fps ? uint32_t(mix_rate / fps) : 0; }
	uint32_t get_audio_channel_count() const { return audio_channels; }
};
