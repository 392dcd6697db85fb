#include "core/error_capture.h"
#include "tests/servers/audio/audio_test_common.h"

namespace {

// Source frames counting up from 1 at a chosen rate; ends after `length`.
class RampPlayback : public AudioStreamPlaybackResampled {
public:
	float rate = 48000.0f;
	int produced = 0;
	int length = INT_MAX;
	int chunks = 0;

	void start(double p_from_pos) override {
		produced = 0;
		begin_resample();
	}
	float get_stream_sampling_rate() override { return rate; }
	int _mix_internal(AudioFrame *p_buffer, int p_frames) override {
		chunks++;
		const int n = MIN(p_frames, length - produced);
		for (int i = 0; i < p_frames; i++) {
			const float v = i < n ? float(produced + i + 1) : 0.0f;
			p_buffer[i] = AudioFrame(v, -v);
		}
		produced += n;
		return n;
	}
};

using AudioStreams = AudioServerTest;

TEST_F(AudioStreams, ResamplingAtTheMixRateReadsTwoFramesBehind) {
	RampPlayback pb;
	pb.start(0);
	AudioFrame out[300];
	EXPECT_EQ(pb.mix(out, 1.0f, 300), 300);
	// y1 of the first output is the second history entry (0); from the third
	// output on each output is the source frame two places behind.
	EXPECT_EQ(out[0].left, 0.0f);
	EXPECT_EQ(out[1].left, 0.0f);
	EXPECT_EQ(out[2].left, 1.0f);
	EXPECT_EQ(out[129].left, 128.0f);
	EXPECT_EQ(out[130].left, 129.0f);
	EXPECT_EQ(out[299].left, 298.0f);
	EXPECT_EQ(out[299].right, -298.0f);
}

TEST_F(AudioStreams, ResamplingHalvesTheStepForHalfTheRate) {
	RampPlayback pb;
	pb.rate = 24000.0f;
	pb.start(0);
	AudioFrame out[64];
	pb.mix(out, 1.0f, 64);
	// Between source frames the cubic interpolation of a straight ramp is exact.
	EXPECT_FLOAT_EQ(out[10].left, 4.0f);
	EXPECT_FLOAT_EQ(out[11].left, 4.5f);
	// Pitch and the server's speed scale multiply the step.
	RampPlayback fast;
	fast.rate = 24000.0f;
	fast.start(0);
	server->set_playback_speed_scale(2.0f);
	fast.mix(out, 1.0f, 64);
	EXPECT_FLOAT_EQ(out[10].left, 9.0f);
	server->set_playback_speed_scale(1.0f);
}

TEST_F(AudioStreams, ShortRefillReportsTheEndButFillsTheBuffer) {
	RampPlayback pb;
	pb.length = 128 + 100;
	pb.start(0);
	AudioFrame out[512];
	for (AudioFrame &f : out) {
		f = AudioFrame(7, 7);
	}
	// The end shows when the raw index (history included) reaches 100.
	EXPECT_EQ(pb.mix(out, 1.0f, 512), 128 + 96);
	EXPECT_EQ(out[511].left, 0.0f);
}

TEST_F(AudioStreams, ZeroFramesAndZeroRate) {
	RampPlayback pb;
	pb.start(0);
	AudioFrame out[8];
	EXPECT_EQ(pb.mix(out, 1.0f, 0), 0);
	RampPlayback still;
	still.rate = 0.0f;
	still.start(0);
	EXPECT_EQ(still.mix(out, 1.0f, 8), 8);
	EXPECT_EQ(out[0].left, out[7].left);
	EXPECT_EQ(pb.mix_audio(1.0f, 0).size(), 0);
}

TEST_F(AudioStreams, ResampledPlaybackMixesThroughTheServer) {
	Ref<RampPlayback> pb;
	pb.instantiate();
	pb->length = 5000;
	server->start_playback_stream(pb, "Master", volumes(0.0001f));
	mix(512 * 12);
	EXPECT_FALSE(server->is_playback_active(pb));
	EXPECT_GE(pb->chunks, 5000 / 128);
}

TEST_F(AudioStreams, StreamWithoutOverridesAnswersDefaults) {
	Ref<AudioStream> stream;
	stream.instantiate();
	EXPECT_EQ(stream->get_length(), 0.0);
	EXPECT_EQ(stream->get_bpm(), 0.0);
	EXPECT_EQ(stream->get_beat_count(), 0);
	EXPECT_EQ(stream->get_bar_beats(), 0);
	EXPECT_FALSE(stream->has_loop());
	EXPECT_TRUE(stream->is_monophonic());
	EXPECT_EQ(stream->get_stream_name(), "");
	EXPECT_TRUE(stream->get_tags().is_empty());
	EXPECT_FALSE(stream->can_be_sampled());
	EXPECT_FALSE(stream->is_meta_stream());
	List<AudioStream::Parameter> params;
	stream->get_parameter_list(&params);
	EXPECT_EQ(params.size(), 0);

	QuietErrors quiet;
	ErrorCapture errors;
	EXPECT_TRUE(stream->instantiate_playback().is_null());
	EXPECT_TRUE(stream->instantiate_playback().is_null());
	size_t required = 0;
	for (const CapturedError &e : errors.errors) {
		if (e.error.find("_instantiate_playback must be overridden") != std::string::npos) {
			required++;
		}
	}
	EXPECT_LE(required, 1u); // Once per run.
	EXPECT_TRUE(stream->generate_sample().is_null());
	EXPECT_TRUE(errors.has_report("Cannot generate a sample for a stream that cannot be sampled."));
}

TEST_F(AudioStreams, TaggingKeepsEightOffsetsPerMixStep) {
	Ref<AudioStream> stream;
	stream.instantiate();
	for (int i = 0; i < 9; i++) {
		stream->tag_used(float(i));
	}
	EXPECT_EQ(stream->get_tagged_frame_count(), 8u);
	EXPECT_EQ(stream->get_tagged_frame_offset(7), 7.0f);
	mix(512);
	stream->tag_used(42.0f);
	EXPECT_EQ(stream->get_tagged_frame(), 512u);
	EXPECT_EQ(stream->get_tagged_frame_count(), 1u);
	EXPECT_EQ(stream->get_tagged_frame_offset(0), 42.0f);
	QuietErrors quiet;
	ErrorCapture errors;
	EXPECT_EQ(stream->get_tagged_frame_offset(8), 0.0f);
	EXPECT_TRUE(errors.has_error("Index p_index = 8 is out of bounds (MAX_TAGGED_OFFSETS = 8)."));
}

TEST_F(AudioStreams, EffectBaseWithoutOverridesDoesNothing) {
	Ref<AudioEffectInstance> instance;
	instance.instantiate();
	EXPECT_FALSE(instance->process_silence());
	Ref<AudioEffect> effect;
	effect.instantiate();
	QuietErrors quiet;
	EXPECT_TRUE(effect->instantiate().is_null());
	// An effect without instances is skipped by the mix.
	server->add_bus_effect(0, effect);
	play();
	EXPECT_EQ(mix_left(512)[100], driver_sample(0.5f));
}

TEST(AudioStreamPlaybackBase, MixAudioKeepsWhatThePlaybackProduced) {
	Ref<ConstantPlayback> pb;
	pb.instantiate();
	pb->remaining = 3;
	const Vector<AudioFrame> frames = pb->mix_audio(1.0f, 10);
	ASSERT_EQ(frames.size(), 3);
	EXPECT_EQ(frames[2].left, 0.5f);
}

TEST(AudioStreamClasses, VirtualFlagsAndRegistration) {
	register_audio_test_classes();
	EXPECT_TRUE(ClassDB::is_virtual("AudioEffect"));
	EXPECT_TRUE(ClassDB::is_virtual("AudioEffectInstance"));
	EXPECT_TRUE(ClassDB::is_virtual("AudioStreamPlaybackResampled"));
	EXPECT_TRUE(ClassDB::can_instantiate("AudioBusLayout"));
	EXPECT_TRUE(ClassDB::has_signal("AudioStream", "parameter_list_changed"));
	EXPECT_TRUE(ClassDB::has_method("AudioStreamPlayback", "mix_audio"));
	EXPECT_TRUE(ClassDB::has_method("AudioStreamPlaybackResampled", "begin_resample"));
}

} // namespace
