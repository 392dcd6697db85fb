#pragma once

#include "core/io/resource.h"
#include "core/math/audio_frame.h"
#include "core/object/gdvirtual.gen.inc"
#include "servers/audio/audio_stream.h"

// The running state of a bus effect on one channel pair of one bus.
class AudioEffectInstance : public RefCounted {
	GDCLASS(AudioEffectInstance, RefCounted);

protected:
	GDVIRTUAL3_REQUIRED(_process, VLExtensionConstPtr<const AudioFrame>, VLExtensionPtr<AudioFrame>, int)
	GDVIRTUAL0RC(bool, _process_silence)
	static void _bind_methods();

public:
	// Reads p_frame_count frames of p_src_frames and writes as many to p_dst_frames.
	virtual void process(const AudioFrame *p_src_frames, AudioFrame *p_dst_frames, int p_frame_count);
	// Whether the instance runs while its channel pair carries no audio.
	virtual bool process_silence() const;
};

// The settings of a bus effect; saved with the bus layout.
class AudioEffect : public Resource {
	GDCLASS(AudioEffect, Resource);

protected:
	GDVIRTUAL0R_REQUIRED(Ref<AudioEffectInstance>, _instantiate)
	static void _bind_methods();

public:
	// A new instance on every call.
	virtual Ref<AudioEffectInstance> instantiate();
};
