#include "modules/razar/razar_shaders.h"

const char *RAZAR_BC6_SHADER_SOURCE = R"GLSL(#[versions]

signed = "#define SIGNED";
unsigned = "#define QUALITY";

#[compute]

#version 450

#VERSION_DEFINES

// One BC6H block per invocation: mode 11 always; the unsigned version also
// tries the two-region modes 2 and 6 on the best-fitting partition.

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(binding = 0) uniform sampler2D srcTexture;
layout(binding = 1, rgba32ui) uniform restrict writeonly uimage2D dstTexture;

layout(push_constant, std430) uniform Params {
	vec2 p_textureSizeRcp;
	uint p_padding0;
	uint p_padding1;
}
params;

const float HALF_MAX = 65504.0;

// Two-region partitions (bit i set: texel i is in region 1) and the anchor
// texel of region 1.
const uint PATTERNS[32] = uint[32](
		0xCCCCu, 0x8888u, 0xEEEEu, 0xECC8u, 0xC880u, 0xFEECu, 0xFEC8u, 0xEC80u,
		0xC800u, 0xFFECu, 0xFE80u, 0xE800u, 0xFFE8u, 0xFF00u, 0xFFF0u, 0xF000u,
		0xF710u, 0x008Eu, 0x7100u, 0x08CEu, 0x008Cu, 0x7310u, 0x3100u, 0x8CCEu,
		0x088Cu, 0x3110u, 0x6666u, 0x366Cu, 0x17E8u, 0x0FF0u, 0x718Eu, 0x399Cu);
const uint ANCHORS[32] = uint[32](
		15u, 15u, 15u, 15u, 15u, 15u, 15u, 15u,
		15u, 15u, 15u, 15u, 15u, 15u, 15u, 15u,
		15u, 2u, 8u, 2u, 2u, 8u, 8u, 15u,
		2u, 8u, 2u, 2u, 8u, 8u, 2u, 2u);

float f32_to_f16(float x) {
	return float(packHalf2x16(vec2(x, 0.0)) & 0xFFFFu);
}

vec3 f32_to_f16(vec3 v) {
	return vec3(f32_to_f16(v.x), f32_to_f16(v.y), f32_to_f16(v.z));
}

float f16_to_f32(uint bits) {
	return unpackHalf2x16(bits).x;
}

#ifdef SIGNED
float log_space(float x) {
	return sign(x) * log2(abs(x) + 1.0);
}
float from_log_space(float x) {
	return sign(x) * (exp2(abs(x)) - 1.0);
}
vec3 quantize(vec3 x, float bits) {
	return sign(x) * f32_to_f16(abs(x)) * exp2(bits - 1.0) / 31744.0;
}
vec3 unquantize(vec3 q, float bits) {
	vec3 r = sign(q) * (abs(q) * 32768.0 + 16384.0) / exp2(bits - 1.0);
	return mix(r, sign(q) * 32767.0, greaterThanEqual(abs(q), vec3(exp2(bits - 1.0))));
}
vec3 finish_unquantize(vec3 u0, vec3 u1, float w) {
	vec3 v = trunc((u0 * (64.0 - w) + u1 * w + 32.0) * 31.0 / 2048.0);
	return vec3(sign(v.x) * f16_to_f32(uint(abs(v.x))), sign(v.y) * f16_to_f32(uint(abs(v.y))), sign(v.z) * f16_to_f32(uint(abs(v.z))));
}
float channel_error(float texel, float decoded) {
	if (sign(texel) * sign(decoded) < 0.0) {
		float a = log2(abs(texel) + 1.0);
		float b = log2(abs(decoded) + 1.0);
		return a * a + b * b;
	}
	float e = log2((abs(decoded) + 1.0) / (abs(texel) + 1.0));
	return e * e;
}
#else
float log_space(float x) {
	return log2(x + 1.0);
}
float from_log_space(float x) {
	return exp2(x) - 1.0;
}
vec3 quantize(vec3 x, float bits) {
	return f32_to_f16(x) * exp2(bits) / 31744.0;
}
vec3 unquantize(vec3 q, float bits) {
	return (q * 65536.0 + 32768.0) / exp2(bits);
}
vec3 finish_unquantize(vec3 u0, vec3 u1, float w) {
	vec3 v = trunc((u0 * (64.0 - w) + u1 * w + 32.0) * 31.0 / 4096.0);
	return vec3(f16_to_f32(uint(v.x)), f16_to_f32(uint(v.y)), f16_to_f32(uint(v.z)));
}
float channel_error(float texel, float decoded) {
	float e = log2((decoded + 1.0) / (texel + 1.0));
	return e * e;
}
#endif

float block_error(vec3 texel, vec3 decoded) {
	return channel_error(texel.x, decoded.x) + channel_error(texel.y, decoded.y) + channel_error(texel.z, decoded.z);
}

// Writes p_bits bits of p_value from bit p_pos of the 128-bit block.
void put_bits(inout uvec4 block, uint pos, uint value, uint bits) {
	for (uint i = 0u; i < bits; ++i) {
		uint p = pos + i;
		block[p >> 5u] |= ((value >> i) & 1u) << (p & 31u);
	}
}

void put_bit(inout uvec4 block, uint pos, uint value, uint bit) {
	put_bits(block, pos, (value >> bit) & 1u, 1u);
}

vec3 direction(vec3 lo, vec3 hi) {
	vec3 d = hi - lo;
	return d / max(d.x + d.y + d.z, 1e-8);
}

// Signed positions keep their order: the magnitude's half bits, signed.
float f16_position(float x) {
#ifdef SIGNED
	return sign(x) * f32_to_f16(abs(x));
#else
	return f32_to_f16(x);
#endif
}

float index_ratio(vec3 texel, vec3 dir, float pos0, float pos1) {
	float pos = f16_position(dot(texel, dir));
	// Endpoints may be swapped, so the span keeps its sign.
	float span = pos1 - pos0;
	return (pos - pos0) / (abs(span) < 1e-8 ? 1e-8 : span);
}

void encode_mode11(vec3 texels[16], out uvec4 block, out float error) {
	vec3 block_min = texels[0];
	vec3 block_max = texels[0];
	for (uint i = 1u; i < 16u; ++i) {
		block_min = min(block_min, texels[i]);
		block_max = max(block_max, texels[i]);
	}
	vec3 refined_min = block_max;
	vec3 refined_max = block_min;
	for (uint i = 0u; i < 16u; ++i) {
		if (any(notEqual(texels[i], block_min))) {
			refined_min = min(refined_min, texels[i]);
		}
		if (any(notEqual(texels[i], block_max))) {
			refined_max = max(refined_max, texels[i]);
		}
	}
	vec3 log_min = vec3(log_space(block_min.x), log_space(block_min.y), log_space(block_min.z));
	vec3 log_max = vec3(log_space(block_max.x), log_space(block_max.y), log_space(block_max.z));
	vec3 log_rmin = vec3(log_space(refined_min.x), log_space(refined_min.y), log_space(refined_min.z));
	vec3 log_rmax = vec3(log_space(refined_max.x), log_space(refined_max.y), log_space(refined_max.z));
	vec3 delta = (log_max - log_min) / 32.0;
	log_min = min(log_rmin, log_min + delta);
	log_max = max(log_rmax, log_max - delta);
	vec3 ep0 = vec3(from_log_space(log_min.x), from_log_space(log_min.y), from_log_space(log_min.z));
	vec3 ep1 = vec3(from_log_space(log_max.x), from_log_space(log_max.y), from_log_space(log_max.z));

	vec3 dir = direction(ep0, ep1);
	float pos0 = f16_position(dot(ep0, dir));
	float pos1 = f16_position(dot(ep1, dir));
	vec3 q0 = quantize(ep0, 10.0);
	vec3 q1 = quantize(ep1, 10.0);
#ifdef SIGNED
	q0 = clamp(q0, vec3(-511.0), vec3(511.0));
	q1 = clamp(q1, vec3(-511.0), vec3(511.0));
#endif

	float first = clamp(index_ratio(texels[0], dir, pos0, pos1) * 14.93333 + 0.03333 + 0.5, 0.0, 15.0);
	if (trunc(first) > 7.0) {
		vec3 t = q0;
		q0 = q1;
		q1 = t;
		float p = pos0;
		pos0 = pos1;
		pos1 = p;
	}
	vec3 u0 = unquantize(trunc(q0), 10.0);
	vec3 u1 = unquantize(trunc(q1), 10.0);

	block = uvec4(0u);
	put_bits(block, 0u, 0x03u, 5u);
#ifdef SIGNED
	ivec3 i0 = ivec3(trunc(q0));
	ivec3 i1 = ivec3(trunc(q1));
	uvec3 e0 = uvec3(i0) & 0x3FFu;
	uvec3 e1 = uvec3(i1) & 0x3FFu;
#else
	uvec3 e0 = uvec3(q0);
	uvec3 e1 = uvec3(q1);
#endif
	put_bits(block, 5u, e0.x, 10u);
	put_bits(block, 15u, e0.y, 10u);
	put_bits(block, 25u, e0.z, 10u);
	put_bits(block, 35u, e1.x, 10u);
	put_bits(block, 45u, e1.y, 10u);
	put_bits(block, 55u, e1.z, 10u);

	error = 0.0;
	uint pos = 65u;
	for (uint i = 0u; i < 16u; ++i) {
		float r = index_ratio(texels[i], dir, pos0, pos1);
		uint index = uint(clamp(r * 14.93333 + 0.03333 + 0.5, 0.0, 15.0));
		uint bits = (i == 0u) ? 3u : 4u;
		put_bits(block, pos, index, bits);
		pos += bits;
		float w = floor(float(index) * 64.0 / 15.0 + 0.5);
		error += block_error(texels[i], finish_unquantize(u0, u1, w));
	}
}

#ifdef QUALITY
// Modes 2 (7-bit base, 6-bit deltas) and 6 (9-bit base, 5-bit deltas).
void encode_two_regions(vec3 texels[16], uint pattern_index, vec3 lo[2], vec3 hi[2], bool mode6, out uvec4 block, out float error) {
	uint pattern = PATTERNS[pattern_index];
	uint anchor1 = ANCHORS[pattern_index];
	float base_bits = mode6 ? 9.0 : 7.0;
	float delta_limit = mode6 ? 15.0 : 31.0;
	uint delta_mask = mode6 ? 0x1Fu : 0x3Fu;

	vec3 ep[4];
	float pos_a[2];
	float pos_b[2];
	vec3 dirs[2];
	for (uint r = 0u; r < 2u; ++r) {
		dirs[r] = direction(lo[r], hi[r]);
		ep[r * 2u] = lo[r];
		ep[r * 2u + 1u] = hi[r];
		pos_a[r] = f16_position(dot(lo[r], dirs[r]));
		pos_b[r] = f16_position(dot(hi[r], dirs[r]));
		uint anchor = (r == 0u) ? 0u : anchor1;
		float idx = clamp(index_ratio(texels[anchor], dirs[r], pos_a[r], pos_b[r]) * 6.98182 + 0.00909 + 0.5, 0.0, 7.0);
		if (trunc(idx) > 3.0) {
			vec3 t = ep[r * 2u];
			ep[r * 2u] = ep[r * 2u + 1u];
			ep[r * 2u + 1u] = t;
			float p = pos_a[r];
			pos_a[r] = pos_b[r];
			pos_b[r] = p;
		}
	}

	vec3 base = floor(quantize(ep[0], base_bits));
	vec3 deltas[3];
	vec3 q[4];
	q[0] = base;
	for (uint k = 1u; k < 4u; ++k) {
		deltas[k - 1u] = clamp(floor(quantize(ep[k], base_bits)) - base, vec3(-delta_limit), vec3(delta_limit));
		q[k] = base + deltas[k - 1u];
	}
	vec3 u[4];
	for (uint k = 0u; k < 4u; ++k) {
		u[k] = unquantize(clamp(q[k], vec3(0.0), vec3(exp2(base_bits) - 1.0)), base_bits);
	}

	uvec3 w = uvec3(base);
	uvec3 x = uvec3(ivec3(deltas[0])) & delta_mask;
	uvec3 y = uvec3(ivec3(deltas[1])) & delta_mask;
	uvec3 z = uvec3(ivec3(deltas[2])) & delta_mask;

	block = uvec4(0u);
	if (mode6) {
		put_bits(block, 0u, 0x0Eu, 5u);
		put_bits(block, 5u, w.x, 9u);
		put_bit(block, 14u, y.z, 4u);
		put_bits(block, 15u, w.y, 9u);
		put_bit(block, 24u, y.y, 4u);
		put_bits(block, 25u, w.z, 9u);
		put_bit(block, 34u, z.z, 4u);
		put_bits(block, 35u, x.x, 5u);
		put_bit(block, 40u, z.y, 4u);
		put_bits(block, 41u, y.y, 4u);
		put_bits(block, 45u, x.y, 5u);
		put_bit(block, 50u, z.z, 0u);
		put_bits(block, 51u, z.y, 4u);
		put_bits(block, 55u, x.z, 5u);
		put_bit(block, 60u, z.z, 1u);
		put_bits(block, 61u, y.z, 4u);
		put_bits(block, 65u, y.x, 5u);
		put_bit(block, 70u, z.z, 2u);
		put_bits(block, 71u, z.x, 5u);
		put_bit(block, 76u, z.z, 3u);
	} else {
		put_bits(block, 0u, 0x01u, 2u);
		put_bit(block, 2u, y.y, 5u);
		put_bit(block, 3u, z.y, 4u);
		put_bit(block, 4u, z.y, 5u);
		put_bits(block, 5u, w.x, 7u);
		put_bit(block, 12u, z.z, 0u);
		put_bit(block, 13u, z.z, 1u);
		put_bit(block, 14u, y.z, 4u);
		put_bits(block, 15u, w.y, 7u);
		put_bit(block, 22u, y.z, 5u);
		put_bit(block, 23u, z.z, 2u);
		put_bit(block, 24u, y.y, 4u);
		put_bits(block, 25u, w.z, 7u);
		put_bit(block, 32u, z.z, 3u);
		put_bit(block, 33u, z.z, 5u);
		put_bit(block, 34u, z.z, 4u);
		put_bits(block, 35u, x.x, 6u);
		put_bits(block, 41u, y.y, 4u);
		put_bits(block, 45u, x.y, 6u);
		put_bits(block, 51u, z.y, 4u);
		put_bits(block, 55u, x.z, 6u);
		put_bits(block, 61u, y.z, 4u);
		put_bits(block, 65u, y.x, 6u);
		put_bits(block, 71u, z.x, 6u);
	}
	put_bits(block, 77u, pattern_index, 5u);

	error = 0.0;
	uint pos = 82u;
	for (uint i = 0u; i < 16u; ++i) {
		uint r = (pattern >> i) & 1u;
		float ratio = index_ratio(texels[i], dirs[r], pos_a[r], pos_b[r]);
		uint index = uint(clamp(ratio * 6.98182 + 0.00909 + 0.5, 0.0, 7.0));
		uint bits = (i == 0u || i == anchor1) ? 2u : 3u;
		put_bits(block, pos, index, bits);
		pos += bits;
		float weight = floor(float(index) * 64.0 / 7.0 + 0.5);
		error += block_error(texels[i], finish_unquantize(u[r * 2u], u[r * 2u + 1u], weight));
	}
}
#endif

void main() {
	uvec2 block_pos = gl_GlobalInvocationID.xy;
	if (any(greaterThanEqual(block_pos, uvec2(imageSize(dstTexture))))) {
		return;
	}

	vec3 texels[16];
	const uvec2 quadrants[4] = uvec2[4](uvec2(0u, 0u), uvec2(2u, 0u), uvec2(0u, 2u), uvec2(2u, 2u));
	for (uint q = 0u; q < 4u; ++q) {
		vec2 uv = (vec2(block_pos * 4u + quadrants[q]) + 1.0) * params.p_textureSizeRcp;
		vec4 r = textureGather(srcTexture, uv, 0);
		vec4 g = textureGather(srcTexture, uv, 1);
		vec4 b = textureGather(srcTexture, uv, 2);
		uint i = quadrants[q].y * 4u + quadrants[q].x;
		texels[i] = vec3(r.w, g.w, b.w);
		texels[i + 1u] = vec3(r.z, g.z, b.z);
		texels[i + 4u] = vec3(r.x, g.x, b.x);
		texels[i + 5u] = vec3(r.y, g.y, b.y);
	}

	uvec4 block;
	float error;
	encode_mode11(texels, block, error);

#ifdef QUALITY
	uint best_pattern = 0u;
	float best_score = 3.40282e38;
	vec3 best_lo[2];
	vec3 best_hi[2];
	for (uint p = 0u; p < 32u; ++p) {
		uint pattern = PATTERNS[p];
		vec3 lo[2] = vec3[2](vec3(HALF_MAX), vec3(HALF_MAX));
		vec3 hi[2] = vec3[2](vec3(0.0), vec3(0.0));
		for (uint i = 0u; i < 16u; ++i) {
			uint r = (pattern >> i) & 1u;
			lo[r] = min(lo[r], texels[i]);
			hi[r] = max(hi[r], texels[i]);
		}
		float score = 0.0;
		for (uint i = 0u; i < 16u; ++i) {
			uint r = (pattern >> i) & 1u;
			vec3 axis = hi[r] - lo[r];
			float len = length(axis);
			axis = len > 0.0 ? axis / len : vec3(0.0);
			vec3 d = texels[i] - lo[r];
			float along = dot(d, axis);
			score += dot(d, d) - along * along;
		}
		if (score < best_score) {
			best_score = score;
			best_pattern = p;
			best_lo = lo;
			best_hi = hi;
		}
	}

	uvec4 block2;
	float error2;
	encode_two_regions(texels, best_pattern, best_lo, best_hi, false, block2, error2);
	uvec4 block6;
	float error6;
	encode_two_regions(texels, best_pattern, best_lo, best_hi, true, block6, error6);
	if (error6 < error2) {
		block2 = block6;
		error2 = error6;
	}
	if (error2 < error) {
		block = block2;
	}
#endif

	imageStore(dstTexture, ivec2(block_pos), block);
}
)GLSL";
