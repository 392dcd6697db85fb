#include "core/error_capture.h"
#include "tests/servers/audio/audio_test_common.h"

#include <cmath>

namespace {

using AudioMix = AudioServerTest;

constexpr int STEP = 512;
constexpr int LOOKAHEAD = AudioServer::LOOKAHEAD_BUFFER_SIZE;

TEST_F(AudioMix, PlaybackIsDelayedByTheLookaheadWithoutFadeIn) {
	Ref<ConstantPlayback> pb = play();
	const std::vector<int32_t> left = mix_left(STEP * 2);
	for (int i = 0; i < LOOKAHEAD; i++) {
		ASSERT_EQ(left[i], 0) << i;
	}
	for (int i = LOOKAHEAD; i < STEP * 2; i++) {
		ASSERT_EQ(left[i], driver_sample(0.5f)) << i;
	}
	EXPECT_TRUE(server->is_playback_active(pb));
	EXPECT_EQ(server->get_mixed_frames(), uint64_t(STEP * 2));
}

TEST_F(AudioMix, SamplesBecomeTwentyBitsShiftedToTheTop) {
	struct Case {
		float in;
		int32_t out;
	};
	const Case cases[] = {
		{ 1.0f, 1048575 * 2048 },
		{ -1.0f, -1048575 * 2048 },
		{ 1.5f, 1048575 * 2048 },
		{ -3.0f, -1048575 * 2048 },
		{ 0.25f, 262143 * 2048 },
		{ NAN, 0 },
	};
	for (const Case &c : cases) {
		Ref<ConstantPlayback> pb = play();
		pb->value = AudioFrame(c.in, c.in);
		const std::vector<int32_t> all = mix(STEP);
		EXPECT_EQ(all[size_t(LOOKAHEAD + 10) * 2], c.out) << c.in;
		EXPECT_EQ(all[size_t(LOOKAHEAD + 10) * 2] & 0x7ff, 0);
		server->stop_playback_stream(pb);
		mix(STEP * 2);
		server->update();
	}
}

TEST_F(AudioMix, DebugMuteSendsExactZeros) {
	play();
	server->set_debug_mute(true);
	for (int32_t s : mix(STEP)) {
		ASSERT_EQ(s, 0);
	}
	server->set_debug_mute(false);
	EXPECT_EQ(mix_left(STEP)[100], driver_sample(0.5f));
}

TEST_F(AudioMix, PauseRampsDownOverOneStepAndResumeRampsUp) {
	Ref<ConstantPlayback> pb = play();
	mix(STEP);
	server->set_playback_paused(pb, true);
	EXPECT_FALSE(server->is_playback_active(pb));
	EXPECT_TRUE(server->is_playback_paused(pb));
	std::vector<int32_t> left = mix_left(STEP);
	EXPECT_EQ(left[0], driver_sample(0.5f));
	EXPECT_EQ(left[256], driver_sample(0.5f * 0.5f));
	EXPECT_EQ(left[511], driver_sample(0.5f * (1.0f / 512.0f)));

	const int mixes = pb->mixes;
	left = mix_left(STEP);
	EXPECT_EQ(pb->mixes, mixes); // Paused: not mixed.
	EXPECT_EQ(left[100], 0);
	EXPECT_TRUE(server->is_playback_paused(pb));

	server->set_playback_paused(pb, false);
	EXPECT_TRUE(server->is_playback_active(pb));
	left = mix_left(STEP);
	EXPECT_EQ(left[0], 0);
	EXPECT_EQ(left[256], driver_sample(0.5f * 0.5f));
	left = mix_left(STEP);
	EXPECT_EQ(left[0], driver_sample(0.5f));
}

TEST_F(AudioMix, EndedStreamFadesGeometricallyAndIsRemoved) {
	Ref<ConstantPlayback> pb = play();
	pb->remaining = 100;
	const std::vector<int32_t> left = mix_left(STEP);
	EXPECT_EQ(left[LOOKAHEAD + 35], driver_sample(0.5f));
	float g = 1.0f;
	for (int i = 100; i < LOOKAHEAD + 100; i++) {
		g *= 0.94f;
		ASSERT_EQ(left[i], driver_sample(0.5f * g)) << i;
	}
	EXPECT_EQ(left[LOOKAHEAD + 100], 0);
	EXPECT_FALSE(server->is_playback_active(pb));
	EXPECT_FALSE(server->is_playback_paused(pb));
	const int mixes = pb->mixes;
	mix(STEP);
	EXPECT_EQ(pb->mixes, mixes);
	EXPECT_EQ(pb->get_reference_count(), 2); // The list node holds it until update.
	server->update();
	EXPECT_EQ(pb->get_reference_count(), 1);
}

TEST_F(AudioMix, StopOfPausedPlaybackMixesOnceSilentlyThenRemovesIt) {
	Ref<ConstantPlayback> pb = play();
	mix(STEP);
	server->set_playback_paused(pb, true);
	mix(STEP);
	mix(STEP);
	const int mixes = pb->mixes;
	server->stop_playback_stream(pb);
	EXPECT_FALSE(server->is_playback_paused(pb));
	const std::vector<int32_t> left = mix_left(STEP);
	EXPECT_EQ(pb->mixes, mixes + 1);
	for (int32_t s : left) {
		ASSERT_EQ(s, 0);
	}
	mix(STEP);
	EXPECT_EQ(pb->mixes, mixes + 1);
	EXPECT_FALSE(server->is_playback_active(pb));
}

TEST_F(AudioMix, VolumeChangesRampOverOneStep) {
	Ref<ConstantPlayback> pb = play();
	mix(STEP);
	HashMap<StringName, Vector<AudioFrame>> map;
	map["Master"] = volumes(0.5f);
	server->set_playback_bus_volumes_linear(pb, map);
	std::vector<int32_t> left = mix_left(STEP);
	EXPECT_EQ(left[0], driver_sample(0.5f));
	EXPECT_EQ(left[256], driver_sample(0.5f * 0.75f));
	left = mix_left(STEP);
	EXPECT_EQ(left[0], driver_sample(0.25f));

	server->set_playback_all_bus_volumes_linear(pb, volumes(1.0f));
	left = mix_left(STEP);
	EXPECT_EQ(left[256], driver_sample(0.5f * 0.75f));
	// The replaced records are freed by the second update after their replacement.
	server->update();
	server->update();
}

TEST_F(AudioMix, MovingToAnotherBusRampsTheOldOneDownAndStartsTheNewOneAtOnce) {
	server->set_bus_count(2);
	server->set_bus_mute(1, true); // Only the master's own slot is heard.
	Ref<ConstantPlayback> pb = play();
	mix(STEP);
	server->set_playback_bus_exclusive(pb, "New Bus", volumes(1.0f));
	const std::vector<int32_t> left = mix_left(STEP);
	EXPECT_EQ(left[0], driver_sample(0.5f));
	EXPECT_EQ(left[256], driver_sample(0.25f));
	EXPECT_TRUE(server->is_bus_channel_active(1, 0));
	EXPECT_NEAR(server->get_bus_peak_volume_left_db(1, 0), -200.0f, 0.5f); // Muted after the volume.
}

TEST_F(AudioMix, SoloKeepsTheSendPathAudible) {
	server->set_bus_count(4);
	server->set_bus_name(1, "B1");
	server->set_bus_name(2, "B2");
	server->set_bus_name(3, "B3");
	server->set_bus_send(2, "B1");
	Ref<ConstantPlayback> a = play("B2");
	a->value = AudioFrame(0.25f, 0.25f);
	Ref<ConstantPlayback> b = play("B3");
	b->value = AudioFrame(0.125f, 0.125f);
	EXPECT_EQ(mix_left(STEP)[100], driver_sample(0.375f));
	server->set_bus_solo(2, true);
	EXPECT_EQ(mix_left(STEP)[100], driver_sample(0.25f));
	server->set_bus_solo(2, false);
	server->set_bus_solo(3, true);
	EXPECT_EQ(mix_left(STEP)[100], driver_sample(0.125f));
}

TEST_F(AudioMix, SendsToItselfLaterOrMissingBusesReachTheMaster) {
	server->set_bus_count(3);
	server->set_bus_name(1, "B1");
	server->set_bus_name(2, "B2");
	const char *sends[] = { "B1", "B2", "Nowhere" };
	for (const char *send : sends) {
		server->set_bus_send(1, send);
		Ref<ConstantPlayback> pb = play("B1");
		EXPECT_EQ(mix_left(STEP)[100], driver_sample(0.5f)) << send;
		server->stop_playback_stream(pb);
		mix(STEP);
	}
	// A slot naming no bus plays on the master.
	Ref<ConstantPlayback> pb = play("Missing");
	EXPECT_EQ(mix_left(STEP)[100], driver_sample(0.5f));
}

TEST_F(AudioMix, SilentPairsGoInactiveAfterTheDisableTime) {
	Ref<ConstantPlayback> pb = play();
	pb->remaining = 10;
	mix(STEP);
	EXPECT_TRUE(server->is_bus_channel_active(0, 0));
	// 2 seconds at 48000 Hz.
	const int steps = 96000 / STEP;
	for (int i = 0; i < steps; i++) {
		mix(STEP);
	}
	EXPECT_TRUE(server->is_bus_channel_active(0, 0));
	EXPECT_LT(server->get_bus_peak_volume_left_db(0, 0), -199.0f);
	mix(STEP * 2);
	EXPECT_FALSE(server->is_bus_channel_active(0, 0));
	EXPECT_EQ(server->get_bus_peak_volume_left_db(0, 0), -200.0f);
	EXPECT_EQ(server->get_bus_peak_volume_right_db(0, 0), -200.0f);
}

TEST_F(AudioMix, EffectsProcessActivePairsUnlessBypassed) {
	Ref<ScaleEffect> fx;
	fx.instantiate();
	fx->scale = 0.5f;
	server->add_bus_effect(0, fx);

	mix(STEP);
	EXPECT_EQ(fx->process_count, 0); // Nothing playing: the pair is inactive.

	play();
	EXPECT_EQ(mix_left(STEP)[100], driver_sample(0.25f));
	EXPECT_EQ(fx->process_count, 1);

	server->set_bus_bypass_effects(0, true);
	EXPECT_EQ(mix_left(STEP)[100], driver_sample(0.5f));
	EXPECT_EQ(fx->process_count, 1);

	server->set_bus_bypass_effects(0, false);
	server->set_bus_effect_enabled(0, 0, false);
	EXPECT_EQ(mix_left(STEP)[100], driver_sample(0.5f));
	EXPECT_EQ(fx->process_count, 1);
}

TEST_F(AudioMix, SilenceProcessingEffectsRunOnInactivePairs) {
	Ref<ScaleEffect> fx;
	fx.instantiate();
	fx->silence = true;
	server->add_bus_effect(0, fx);
	mix(STEP * 3);
	EXPECT_EQ(fx->process_count, 3);
	EXPECT_FALSE(server->is_bus_channel_active(0, 0));
}

TEST_F(AudioMix, BusVolumeAndMuteApplyAfterEffects) {
	play();
	server->set_bus_volume_linear(0, 0.5f);
	EXPECT_NEAR(mix_left(STEP)[100] / 2048.0, 0.25 * 1048575, 2.0);
	EXPECT_NEAR(server->get_bus_peak_volume_left_db(0, 0), 20.0f * std::log10(0.25f), 1e-3f);
	server->set_bus_mute(0, true);
	EXPECT_EQ(mix_left(STEP)[100], 0);
}

TEST_F(AudioMix, HighShelfFilterLeavesLowFrequenciesThrough) {
	Ref<ConstantPlayback> pb;
	pb.instantiate();
	HashMap<StringName, Vector<AudioFrame>> map;
	map["Master"] = volumes(1.0f);
	server->start_playback_stream(pb, map, 0, 1, 0.25f, 2000.0f);
	mix(STEP * 4);
	// A constant is the lowest frequency: the shelf leaves it.
	const std::vector<int32_t> left = mix_left(STEP);
	EXPECT_NEAR(left[200] / double(driver_sample(0.5f)), 1.0, 0.01);
	server->set_playback_highshelf_params(pb, 0.0f, 2000.0f);
	EXPECT_EQ(mix_left(STEP)[200], driver_sample(0.5f));
}

TEST_F(AudioMix, CallbacksRunWhereTheyBelongAndRemoveCompletely) {
	int mixes = 0;
	int updates = 0;
	auto count = [](void *p_counter) { (*static_cast<int *>(p_counter))++; };
	server->add_mix_callback(count, &mixes);
	server->add_update_callback(count, &updates);
	server->add_update_callback(count, &updates);
	mix(STEP * 3);
	EXPECT_EQ(mixes, 3);
	server->update();
	EXPECT_EQ(updates, 2);
	server->remove_update_callback(count, &updates);
	server->remove_mix_callback(count, &mixes);
	server->update();
	mix(STEP);
	EXPECT_EQ(updates, 2);
	EXPECT_EQ(mixes, 3);

	int listeners = 0;
	server->add_listener_changed_callback(count, &listeners);
	server->notify_listener_changed();
	EXPECT_EQ(listeners, 1);
	server->remove_listener_changed_callback(count, &listeners);
	server->notify_listener_changed();
	EXPECT_EQ(listeners, 1);
}

TEST_F(AudioMix, TaggingAsksPlayingPlaybacksEveryStep) {
	Ref<ConstantPlayback> pb = play();
	mix(STEP);
	EXPECT_EQ(pb->tags, 0);
	server->set_enable_tagging_used_audio_streams(true);
	mix(STEP * 2);
	EXPECT_EQ(pb->tags, 2);
}

TEST_F(AudioMix, WrongVolumeVectorsLeaveThePlaybackUnlisted) {
	QuietErrors quiet;
	ErrorCapture errors;
	Ref<ConstantPlayback> pb;
	pb.instantiate();
	Vector<AudioFrame> two;
	two.push_back(AudioFrame(1, 1));
	two.push_back(AudioFrame(1, 1));
	server->start_playback_stream(pb, "Master", two);
	EXPECT_TRUE(pb->playing); // Started, but never listed.
	EXPECT_FALSE(server->is_playback_active(pb));
	EXPECT_TRUE(errors.has_error("Method/function failed."));

	server->start_playback_stream(Ref<AudioStreamPlayback>(), "Master", volumes(1));
	EXPECT_TRUE(errors.has_error("Condition \"p_playback.is_null()\" is true."));
	// Operations on unlisted playbacks do nothing.
	errors.clear();
	server->set_playback_paused(pb, true);
	server->set_playback_pitch_scale(pb, 2.0f);
	EXPECT_TRUE(errors.empty());
}

TEST_F(AudioMix, SpeedScaleRejectsZero) {
	QuietErrors quiet;
	ErrorCapture errors;
	server->set_playback_speed_scale(2.0f);
	server->set_playback_speed_scale(0.0f);
	EXPECT_EQ(server->get_playback_speed_scale(), 2.0f);
	EXPECT_TRUE(errors.has_error("Condition \"p_scale <= 0\" is true."));
}

class AudioMixSurround : public AudioServerTest {
protected:
	AudioDriver::SpeakerMode speaker_mode() const override { return AudioDriver::SPEAKER_SURROUND_51; }
};

TEST_F(AudioMixSurround, FiveOneFramesCarryThreePairs) {
	EXPECT_EQ(driver->get_channels(), 6u);
	EXPECT_EQ(server->get_bus_channels(0), 3);
	Ref<ConstantPlayback> pb = play();
	const std::vector<int32_t> all = mix(STEP);
	ASSERT_EQ(all.size(), size_t(STEP * 6));
	for (int k = 0; k < 6; k++) {
		EXPECT_EQ(all[size_t(100) * 6 + k], driver_sample(0.5f)) << k;
	}
}

} // namespace
