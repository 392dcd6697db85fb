#pragma once

// Sources of the compressor's compute shaders, in the rendering device's
// versioned shader-file format, and which version each shader slot uses.

#include "modules/razar/razar_common.h"

extern const char *RAZAR_BC1_SHADER_SOURCE;
extern const char *RAZAR_BC4_SHADER_SOURCE;
extern const char *RAZAR_BC6_SHADER_SOURCE;
extern const char *RAZAR_STITCH_SHADER_SOURCE;
extern const char *RAZAR_RGB_TO_RGBA_SHADER_SOURCE;

struct RazarShaderInfo {
	const char *const *source;
	const char *version; // empty: the file's default version
	const char *name; // shown with the file's parse errors
};

// Indexed by RazarShaderSlot.
extern const RazarShaderInfo RAZAR_SHADERS[RAZAR_SHADER_MAX];
