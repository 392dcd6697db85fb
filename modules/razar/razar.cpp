#include "modules/razar/razar.h"

#include "core/config/project_settings.h"
#include "servers/display/display_server.h"

static RazarCompressor *razar = nullptr;
static Mutex razar_mutex;

void RazarCompressor::init() {
	// A device can only be made where the display server allows one; no
	// rendering device driver exists in this build either way.
	has_device = false;
	if (!DisplayServer::can_create_rendering_device()) {
		return;
	}
}

Error RazarCompressor::compress(RazarFormat p_format, Image *r_image) {
	ERR_FAIL_NULL_V(r_image, ERR_INVALID_PARAMETER);
	if (!has_device) {
		return ERR_CANT_CREATE;
	}
	if (r_image->is_compressed()) {
		return ERR_INVALID_DATA;
	}
	return ERR_UNAVAILABLE;
}

void RazarCompressor::finish() {
	has_device = false;
}

void ensure_razar_exists() {
	MutexLock lock(razar_mutex);
	if (!razar) {
		razar = memnew(RazarCompressor);
		razar->init();
	}
}

void free_device() {
	MutexLock lock(razar_mutex);
	if (razar) {
		razar->finish();
		memdelete(razar);
		razar = nullptr;
	}
}

RazarCompressor *razar_get_compressor() {
	return razar;
}

static void apply_caching_rule() {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	const bool cache = !ps || bool(ps->get_setting_with_override("rendering/textures/vram_compression/cache_gpu_compressor"));
	if (!cache) {
		free_device();
	}
}

// Runs one request on the compressor, then applies the caching rule.
static Error run_request(RazarFormat p_format, Image *r_image) {
	ensure_razar_exists();
	Error err = ERR_UNAVAILABLE;
	if (p_format != RAZAR_FORMAT_MAX) {
		// The request holds the lock so that a release after another
		// request cannot free the compressor under it.
		MutexLock lock(razar_mutex);
		err = razar->compress(p_format, r_image);
	}
	apply_caching_rule();
	return err;
}

Error _razar_compress_s3tc(Image *r_image, Image::UsedChannels p_channels) {
	return run_request(razar_s3tc_format(p_channels), r_image);
}

Error _razar_compress_bptc(Image *r_image, Image::UsedChannels p_channels) {
	return run_request(razar_bptc_format(r_image), r_image);
}
