#pragma once

// The GPU block compressor: one process-wide compressor, created on the first
// request, that would run the compute shaders on a rendering device of its
// own. Without a device every request fails quietly and the CPU compressors
// serve.

#include "core/object/object.h"
#include "core/os/mutex.h"
#include "modules/razar/razar_common.h"

class RazarCompressor : public Object {
	GDCLASS(RazarCompressor, Object);

	bool has_device = false;

public:
	void init();
	Error compress(RazarFormat p_format, Image *r_image);
	void finish();

	bool is_device_available() const { return has_device; }
};

// The hooks of Image for S3TC/RGTC and BPTC compression.
Error _razar_compress_s3tc(Image *r_image, Image::UsedChannels p_channels);
Error _razar_compress_bptc(Image *r_image, Image::UsedChannels p_channels);

void ensure_razar_exists();
void free_device();
// The process-wide compressor, or null.
RazarCompressor *razar_get_compressor();
