#include "modules/razar/razar_shaders.h"

const RazarShaderInfo RAZAR_SHADERS[RAZAR_SHADER_MAX] = {
	{ &RAZAR_BC1_SHADER_SOURCE, "standard", "Razar BC1 compress shader" },
	{ &RAZAR_BC4_SHADER_SOURCE, "unsigned", "Razar BC4 compress shader" },
	{ &RAZAR_BC6_SHADER_SOURCE, "signed", "Razar BC6 compress shader" },
	{ &RAZAR_BC6_SHADER_SOURCE, "unsigned", "Razar BC6 compress shader" },
	{ &RAZAR_STITCH_SHADER_SOURCE, "", "Razar alpha stitch shader" },
	{ &RAZAR_RGB_TO_RGBA_SHADER_SOURCE, "version_float", "Razar RGB to RGBA shader" },
	{ &RAZAR_RGB_TO_RGBA_SHADER_SOURCE, "version_half", "Razar RGB to RGBA shader" },
	{ &RAZAR_RGB_TO_RGBA_SHADER_SOURCE, "version_unorm8", "Razar RGB to RGBA shader" },
	{ &RAZAR_RGB_TO_RGBA_SHADER_SOURCE, "version_unorm16", "Razar RGB to RGBA shader" },
};

const char *RAZAR_BC1_SHADER_SOURCE = R"GLSL(#[versions]

standard = "";

#[compute]

#version 450

#VERSION_DEFINES

// One BC1 block per invocation; the single-colour tables come from binding 2.

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(binding = 0) uniform sampler2D srcTex;
layout(binding = 1, rg32ui) uniform restrict writeonly uimage2D dstTexture;

layout(std430, binding = 2) readonly restrict buffer globalBuffer {
	vec2 c_oMatch5[256];
	vec2 c_oMatch6[256];
};

layout(push_constant, std430) uniform Params {
	uint p_numRefinements;
	uint p_padding[3];
}
params;

const float k_05 = 0.5;

float dot3(vec3 a, vec3 b) {
	return a.x * b.x + a.y * b.y + a.z * b.z;
}

uvec2 single_colour(vec3 c) {
	uvec3 i = uvec3(c);
	float mx = c_oMatch5[i.r].x * 2048.0 + c_oMatch6[i.g].x * 32.0 + c_oMatch5[i.b].x;
	float mn = c_oMatch5[i.r].y * 2048.0 + c_oMatch6[i.g].y * 32.0 + c_oMatch5[i.b].y;
	return uvec2(mx, mn);
}

vec3 expand565(uint c) {
	return floor(vec3(float((c >> 11u) & 31u) * 8.25, float((c >> 5u) & 63u) * 4.0625, float(c & 31u) * 8.25));
}

uint pack565(vec3 c) {
	uvec3 q = uvec3(floor(c * vec3(31.0, 63.0, 31.0) / 255.0 + k_05));
	return q.r * 2048u + q.g * 32u + q.b;
}

// Texels are in 0..255.
uint match_colours(vec3 texels[16], uint max_ep, uint min_ep) {
	vec3 c0 = expand565(max_ep);
	vec3 c1 = expand565(min_ep);
	vec3 c2 = floor((2.0 * c0 + c1) / 3.0);
	vec3 c3 = floor((2.0 * c1 + c0) / 3.0);
	vec3 dir = c0 - c1;
	float stop0 = dot3(c0, dir);
	float stop1 = dot3(c1, dir);
	float stop2 = dot3(c2, dir);
	float stop3 = dot3(c3, dir);
	float t0 = trunc((stop1 + stop3) * 0.5);
	float half_point = trunc((stop3 + stop2) * 0.5);
	float t3 = trunc((stop2 + stop0) * 0.5);
	uint mask = 0u;
	for (int i = 15; i >= 0; --i) {
		mask <<= 2u;
		float d = dot3(texels[i], dir);
		if (d < half_point) {
			mask |= (d < t0) ? 1u : 3u;
		} else {
			mask |= (d < t3) ? 2u : 0u;
		}
	}
	return mask;
}

bool refine(vec3 texels[16], uint mask, inout uint max_ep, inout uint min_ep) {
	uint old_max = max_ep;
	uint old_min = min_ep;
	if ((mask ^ (mask << 2u)) < 4u) {
		vec3 sum = vec3(0.0);
		for (int i = 0; i < 16; ++i) {
			sum += texels[i];
		}
		uvec2 ep = single_colour(floor((sum + 8.0) / 16.0));
		max_ep = ep.x;
		min_ep = ep.y;
	} else {
		const float w1[4] = float[4](3.0, 0.0, 2.0, 1.0);
		const float prods[4] = float[4](589824.0, 2304.0, 262402.0, 66562.0);
		float acc = 0.0;
		vec3 at1 = vec3(0.0);
		vec3 at2 = vec3(0.0);
		uint cm = mask;
		for (int i = 0; i < 16; ++i, cm >>= 2u) {
			uint s = cm & 3u;
			acc += prods[s];
			at1 += texels[i] * w1[s];
			at2 += texels[i];
		}
		at2 = 3.0 * at2 - at1;
		float xx = floor(acc / 65535.0);
		float yy = floor(mod(acc, 65535.0) / 256.0);
		float xy = mod(acc, 256.0);
		float frb = (3.0 * 31.0 / 255.0) / (xx * yy - xy * xy);
		float fg = frb * 63.0 / 31.0;
		vec3 f = vec3(frb, fg, frb);
		vec3 mx = clamp(floor((at1 * yy - at2 * xy) * f + k_05), vec3(0.0), vec3(31.0, 63.0, 31.0));
		vec3 mn = clamp(floor((at2 * xx - at1 * xy) * f + k_05), vec3(0.0), vec3(31.0, 63.0, 31.0));
		max_ep = uint(mx.r) * 2048u + uint(mx.g) * 32u + uint(mx.b);
		min_ep = uint(mn.r) * 2048u + uint(mn.g) * 32u + uint(mn.b);
	}
	return old_max != max_ep || old_min != min_ep;
}

void main() {
	uvec2 block = gl_GlobalInvocationID.xy;
	if (any(greaterThanEqual(block, uvec2(imageSize(dstTexture))))) {
		return;
	}

	vec3 texels[16];
	uint packed0 = 0u;
	bool single = true;
	for (int k = 0; k < 16; ++k) {
		// Sources narrower than a block repeat their last row and column.
		ivec2 p = min(ivec2(block * 4u) + ivec2(k & 3, k >> 2), textureSize(srcTex, 0) - 1);
		vec3 c = texelFetch(srcTex, p, 0).rgb;
		uint packed = packUnorm4x8(vec4(c, 1.0));
		if (k == 0) {
			packed0 = packed;
		} else if (packed != packed0) {
			single = false;
		}
		texels[k] = vec3(unpackUnorm4x8(packed).rgb) * 255.0;
		texels[k] = floor(texels[k] + k_05);
	}

	uint max_ep;
	uint min_ep;
	uint mask;
	if (single) {
		uvec2 ep = single_colour(texels[0]);
		max_ep = ep.x;
		min_ep = ep.y;
		mask = 0xAAAAAAAAu;
	} else {
		vec3 sum = vec3(0.0);
		vec3 lo = vec3(255.0);
		vec3 hi = vec3(0.0);
		for (int i = 0; i < 16; ++i) {
			sum += texels[i];
			lo = min(lo, texels[i]);
			hi = max(hi, texels[i]);
		}
		vec3 avg = round(sum / 16.0);
		float cov[6] = float[6](0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
		for (int i = 0; i < 16; ++i) {
			vec3 d = texels[i] - avg;
			cov[0] += d.r * d.r;
			cov[1] += d.r * d.g;
			cov[2] += d.r * d.b;
			cov[3] += d.g * d.g;
			cov[4] += d.g * d.b;
			cov[5] += d.b * d.b;
		}
		for (int i = 0; i < 6; ++i) {
			cov[i] /= 255.0;
		}
		vec3 v = hi - lo;
		for (int iter = 0; iter < 4; ++iter) {
			v = vec3(v.r * cov[0] + v.g * cov[1] + v.b * cov[2],
					v.r * cov[1] + v.g * cov[3] + v.b * cov[4],
					v.r * cov[2] + v.g * cov[4] + v.b * cov[5]);
		}
		float m = max(abs(v.r), max(abs(v.g), abs(v.b)));
		v = (m < 4.0) ? vec3(299.0, 587.0, 114.0) : trunc(v * 512.0 / m);

		int min_i = 0;
		int max_i = 0;
		float min_d = dot3(texels[0], v);
		float max_d = min_d;
		for (int i = 1; i < 16; ++i) {
			float d = dot3(texels[i], v);
			if (d < min_d) {
				min_d = d;
				min_i = i;
			}
			if (d > max_d) {
				max_d = d;
				max_i = i;
			}
		}
		max_ep = pack565(texels[max_i]);
		min_ep = pack565(texels[min_i]);
		mask = (max_ep != min_ep) ? match_colours(texels, max_ep, min_ep) : 0u;

		for (uint r = 0u; r < params.p_numRefinements; ++r) {
			uint last_mask = mask;
			if (refine(texels, mask, max_ep, min_ep)) {
				if (max_ep != min_ep) {
					mask = match_colours(texels, max_ep, min_ep);
				} else {
					mask = 0u;
					break;
				}
			}
			if (mask == last_mask) {
				break;
			}
		}
	}

	if (max_ep < min_ep) {
		uint t = max_ep;
		max_ep = min_ep;
		min_ep = t;
		mask ^= 0x55555555u;
	}
	imageStore(dstTexture, ivec2(block), uvec4(max_ep | (min_ep << 16u), mask, 0u, 0u));
}
)GLSL";

const char *RAZAR_BC4_SHADER_SOURCE = R"GLSL(#[versions]

unsigned = "";

#[compute]

#version 450

#VERSION_DEFINES

// Four invocations per BC4 block, one row of four texels each; 4 x 4 blocks
// per work group. Local x is the row, global y and z the block.

layout(local_size_x = 4, local_size_y = 4, local_size_z = 4) in;

layout(binding = 0) uniform sampler2D srcTex;
layout(binding = 1, rg32ui) uniform restrict writeonly uimage2D dstTexture;

layout(push_constant, std430) uniform Params {
	uint p_channelIdx;
	uint p_padding[3];
}
params;

shared vec2 g_minMaxValues[4u * 4u * 4u];
shared uvec2 g_mask[4u * 4u];

void main() {
	uint t = gl_LocalInvocationID.x;
	uint block_index = gl_LocalInvocationID.z * 4u + gl_LocalInvocationID.y;
	uvec2 block = gl_GlobalInvocationID.yz;
	bool inside = all(lessThan(block, uvec2(imageSize(dstTexture))));

	float values[4];
	for (uint i = 0u; i < 4u; ++i) {
		vec4 c = texelFetch(srcTex, min(ivec2(block * 4u) + ivec2(i, t), textureSize(srcTex, 0) - 1), 0);
		float v = params.p_channelIdx == 0u ? c.r : (params.p_channelIdx == 1u ? c.g : c.a);
		values[i] = floor(v * 255.0 + 0.5);
	}

	float mn = min(min(values[0], values[1]), min(values[2], values[3]));
	float mx = max(max(values[0], values[1]), max(values[2], values[3]));
	g_minMaxValues[block_index * 4u + t] = vec2(mn, mx);
	g_mask[block_index] = uvec2(0u, 0u);

	memoryBarrierShared();
	barrier();

	for (uint i = 0u; i < 4u; ++i) {
		vec2 other = g_minMaxValues[block_index * 4u + i];
		mn = min(mn, other.x);
		mx = max(mx, other.y);
	}

	float dist = mx - mn;
	float bias = (dist < 8.0 ? dist - 1.0 : trunc(dist * 0.5) + 2.0) - mn * 7.0;

	uvec2 mask = uvec2(0u, 0u);
	for (uint i = 0u; i < 4u; ++i) {
		float a = values[i] * 7.0 + bias;
		int index = 0;
		if (a >= dist * 4.0) {
			index = 4;
			a -= dist * 4.0;
		}
		if (a >= dist * 2.0) {
			index += 2;
			a -= dist * 2.0;
		}
		if (a >= dist) {
			index += 1;
		}
		index = (-index) & 7;
		index ^= (index < 2) ? 1 : 0;

		uint bit = 16u + 3u * (t * 4u + i);
		if (bit < 32u) {
			mask.x |= uint(index) << bit;
			if (bit > 29u) {
				mask.y |= uint(index) >> (32u - bit);
			}
		} else {
			mask.y |= uint(index) << (bit - 32u);
		}
	}

	atomicOr(g_mask[block_index].x, mask.x);
	atomicOr(g_mask[block_index].y, mask.y);

	memoryBarrierShared();
	barrier();

	if (t == 0u && inside) {
		uvec2 final_mask = g_mask[block_index];
		imageStore(dstTexture, ivec2(block), uvec4(uint(mx) | (uint(mn) << 8u) | final_mask.x, final_mask.y, 0u, 0u));
	}
}
)GLSL";

const char *RAZAR_STITCH_SHADER_SOURCE = R"GLSL(#[compute]

#version 450

#VERSION_DEFINES

// Joins two 8-byte block textures into one 16-byte block texture.

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(binding = 0) uniform usampler2D srcFirst;
layout(binding = 1) uniform usampler2D srcSecond;
layout(binding = 2, rgba32ui) uniform restrict writeonly uimage2D dstTexture;

void main() {
	ivec2 block = ivec2(gl_GlobalInvocationID.xy);
	if (any(greaterThanEqual(block, imageSize(dstTexture)))) {
		return;
	}
	uvec2 first = texelFetch(srcFirst, block, 0).xy;
	uvec2 second = texelFetch(srcSecond, block, 0).xy;
	imageStore(dstTexture, block, uvec4(first, second));
}
)GLSL";

const char *RAZAR_RGB_TO_RGBA_SHADER_SOURCE = R"GLSL(#[versions]

version_float = "#define VERSION_FLOAT";
version_half = "#define VERSION_HALF";
version_unorm8 = "#define VERSION_UNORM8";
version_unorm16 = "#define VERSION_UNORM16";

#[compute]

#version 450

#VERSION_DEFINES

// Expands tightly packed three-channel pixels into a four-channel texture.

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(std430, binding = 0) readonly restrict buffer Source {
	uint data[];
}
src;

#if defined(VERSION_FLOAT)
layout(binding = 1, rgba32f) uniform restrict writeonly image2D dstTexture;
#elif defined(VERSION_HALF)
layout(binding = 1, rgba16f) uniform restrict writeonly image2D dstTexture;
#elif defined(VERSION_UNORM8)
layout(binding = 1, rgba8) uniform restrict writeonly image2D dstTexture;
#else
layout(binding = 1, rgba16) uniform restrict writeonly image2D dstTexture;
#endif

layout(push_constant, std430) uniform Params {
	uint p_width;
	uint p_height;
	uint p_padding[2];
}
params;

void main() {
	uvec2 pos = gl_GlobalInvocationID.xy;
	if (pos.x >= params.p_width || pos.y >= params.p_height) {
		return;
	}
	uint t = pos.y * params.p_width + pos.x;
	vec3 rgb;

#if defined(VERSION_FLOAT)
	rgb = vec3(uintBitsToFloat(src.data[3u * t]), uintBitsToFloat(src.data[3u * t + 1u]), uintBitsToFloat(src.data[3u * t + 2u]));
#elif defined(VERSION_UNORM8)
	uint d = t - t / 4u;
	uint phase = (3u * t) % 4u;
	if (phase == 0u) {
		rgb = unpackUnorm4x8(src.data[d]).rgb;
	} else if (phase == 1u) {
		rgb = unpackUnorm4x8(src.data[d - 1u]).gba;
	} else if (phase == 2u) {
		vec4 a = unpackUnorm4x8(src.data[d - 1u]);
		vec4 b = unpackUnorm4x8(src.data[d]);
		rgb = vec3(a.b, a.a, b.r);
	} else {
		vec4 a = unpackUnorm4x8(src.data[d - 1u]);
		vec4 b = unpackUnorm4x8(src.data[d]);
		rgb = vec3(a.a, b.r, b.g);
	}
#else
	uint d = t + t / 2u;
#if defined(VERSION_HALF)
	vec2 a = unpackHalf2x16(src.data[d]);
	vec2 b = unpackHalf2x16(src.data[d + 1u]);
#else
	vec2 a = unpackUnorm2x16(src.data[d]);
	vec2 b = unpackUnorm2x16(src.data[d + 1u]);
#endif
	rgb = ((3u * t) % 2u == 0u) ? vec3(a.x, a.y, b.x) : vec3(a.y, b.x, b.y);
#endif

	imageStore(dstTexture, ivec2(pos), vec4(rgb, 1.0));
}
)GLSL";
