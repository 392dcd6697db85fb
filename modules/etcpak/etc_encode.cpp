#include "modules/etcpak/block_source.h"
#include "modules/etcpak/etc_blocks.h"

#include <cmath>

using namespace etcpak_internal;
using namespace etc_tables;

namespace {

// A block's pixels as RGB, indexed [y * 4 + x], from BGRA input.
struct RgbBlock {
	int px[16][3];
	int alpha[16];
};

void load_bgra(const uint8_t *p_pixels, RgbBlock &r_block) {
	for (int i = 0; i < 16; i++) {
		r_block.px[i][0] = p_pixels[i * 4 + 2];
		r_block.px[i][1] = p_pixels[i * 4 + 1];
		r_block.px[i][2] = p_pixels[i * 4 + 0];
		r_block.alpha[i] = p_pixels[i * 4 + 3];
	}
}

int block_error(const RgbBlock &p_block, const uint8_t *p_encoded) {
	uint8_t decoded[64];
	DecodeRGBBlock(p_encoded, decoded, 4);
	int err = 0;
	for (int i = 0; i < 16; i++) {
		for (int c = 0; c < 3; c++) {
			const int d = p_block.px[i][c] - decoded[i * 4 + c];
			err += d * d;
		}
	}
	return err;
}

// Best modifier table for a half block around `base`; fills the 2-bit
// indices (ETC order: +small, +large, -small, -large) per pixel.
int half_block(const RgbBlock &p_block, const int *p_members, const int p_base[3], int &r_table, int r_indices[8]) {
	int best_total = 1 << 30;
	for (int t = 0; t < 8; t++) {
		int total = 0;
		int idx[8];
		for (int k = 0; k < 8; k++) {
			const int *px = p_block.px[p_members[k]];
			int best = 0;
			int best_err = 1 << 30;
			for (int m = 0; m < 4; m++) {
				const int mod = (m & 2) ? -modifiers[t][m & 1] : modifiers[t][m & 1];
				int err = 0;
				for (int c = 0; c < 3; c++) {
					const int d = px[c] - clamp_int(p_base[c] + mod, 0, 255);
					err += d * d;
				}
				if (err < best_err) {
					best_err = err;
					best = m;
				}
			}
			idx[k] = best;
			total += best_err;
		}
		if (total < best_total) {
			best_total = total;
			r_table = t;
			for (int k = 0; k < 8; k++) {
				r_indices[k] = idx[k];
			}
		}
	}
	return best_total;
}

inline int ext4(int v) {
	return v * 17;
}
inline int ext5(int v) {
	return (v << 3) | (v >> 2);
}

// Individual or differential ETC1 block, both flips tried.
uint64_t encode_etc1(const RgbBlock &p_block) {
	uint64_t best_block = 0;
	int best_err = 1 << 30;
	for (int flip = 0; flip < 2; flip++) {
		int members[2][8];
		int count[2] = { 0, 0 };
		for (int y = 0; y < 4; y++) {
			for (int x = 0; x < 4; x++) {
				const int sub = flip ? (y >= 2) : (x >= 2);
				members[sub][count[sub]++] = y * 4 + x;
			}
		}
		float avg[2][3] = {};
		for (int s = 0; s < 2; s++) {
			for (int k = 0; k < 8; k++) {
				for (int c = 0; c < 3; c++) {
					avg[s][c] += p_block.px[members[s][k]][c] / 8.0f;
				}
			}
		}
		for (int diff = 0; diff < 2; diff++) {
			int q[2][3];
			int base[2][3];
			for (int s = 0; s < 2; s++) {
				for (int c = 0; c < 3; c++) {
					q[s][c] = clamp_int(int(std::lround(avg[s][c] * (diff ? 31 : 15) / 255.0f)), 0, diff ? 31 : 15);
				}
			}
			if (diff) {
				for (int c = 0; c < 3; c++) {
					q[1][c] = clamp_int(q[1][c], q[0][c] - 4, q[0][c] + 3);
				}
			}
			for (int s = 0; s < 2; s++) {
				for (int c = 0; c < 3; c++) {
					base[s][c] = diff ? ext5(q[s][c]) : ext4(q[s][c]);
				}
			}
			int table[2];
			int idx[2][8];
			const int err = half_block(p_block, members[0], base[0], table[0], idx[0]) + half_block(p_block, members[1], base[1], table[1], idx[1]);
			if (err >= best_err) {
				continue;
			}
			best_err = err;
			uint64_t v = 0;
			for (int c = 0; c < 3; c++) {
				const int shift = 56 - c * 8;
				if (diff) {
					v |= uint64_t(q[0][c] << 3 | ((q[1][c] - q[0][c]) & 7)) << shift;
				} else {
					v |= uint64_t(q[0][c] << 4 | q[1][c]) << shift;
				}
			}
			v |= uint64_t(table[0]) << 37 | uint64_t(table[1]) << 34 | uint64_t(diff) << 33 | uint64_t(flip) << 32;
			for (int s = 0; s < 2; s++) {
				for (int k = 0; k < 8; k++) {
					const int p = members[s][k];
					const int i = (p & 3) * 4 + (p >> 2);
					v |= uint64_t(idx[s][k] >> 1) << (16 + i) | uint64_t(idx[s][k] & 1) << i;
				}
			}
			best_block = v;
		}
	}
	return best_block;
}

// Planar block from a least-squares plane through the block's colours.
uint64_t encode_planar(const RgbBlock &p_block) {
	int o[3];
	int h[3];
	int vv[3];
	for (int c = 0; c < 3; c++) {
		float mean = 0, sx = 0, sy = 0;
		for (int y = 0; y < 4; y++) {
			for (int x = 0; x < 4; x++) {
				const float v = float(p_block.px[y * 4 + x][c]);
				mean += v / 16.0f;
				sx += (x - 1.5f) * v;
				sy += (y - 1.5f) * v;
			}
		}
		const float bx = sx / 20.0f;
		const float by = sy / 20.0f;
		const float a = mean - 1.5f * bx - 1.5f * by;
		const int bits = c == 1 ? 127 : 63;
		o[c] = clamp_int(int(std::lround(a * bits / 255.0f)), 0, bits);
		h[c] = clamp_int(int(std::lround((a + 4 * bx) * bits / 255.0f)), 0, bits);
		vv[c] = clamp_int(int(std::lround((a + 4 * by) * bits / 255.0f)), 0, bits);
	}
	uint64_t v = 0;
	v |= uint64_t(o[0]) << 57 | uint64_t(o[1] >> 6) << 56 | uint64_t(o[1] & 63) << 49 | uint64_t(o[2] >> 5) << 48;
	v |= uint64_t((o[2] >> 3) & 3) << 43 | uint64_t(o[2] & 7) << 39;
	v |= uint64_t(h[0] >> 1) << 34 | uint64_t(1) << 33 | uint64_t(h[0] & 1) << 32;
	v |= uint64_t(h[1]) << 25 | uint64_t(h[2]) << 19 | uint64_t(vv[0]) << 13 | uint64_t(vv[1]) << 6 | uint64_t(vv[2]);
	// Spare bits: red and green must stay in range, blue must overflow.
	auto sdelta = [](int d) { return d >= 4 ? d - 8 : d; };
	if (int((v >> 59) & 15) + sdelta(int((v >> 56) & 7)) < 0) {
		v |= uint64_t(1) << 63;
	}
	if (int((v >> 51) & 15) + sdelta(int((v >> 48) & 7)) < 0) {
		v |= uint64_t(1) << 55;
	}
	const int b_low = int((v >> 43) & 3);
	const int d_low = int((v >> 40) & 3);
	if (b_low + d_low >= 4) {
		v |= uint64_t(7) << 45;
	} else {
		v |= uint64_t(1) << 42;
	}
	return v;
}

// T mode for blocks of two distinct colours: the pixels are split around the
// two that lie farthest apart; one group keeps its colour, the other gets a
// colour with a distance on either side.
uint64_t encode_t_mode(const RgbBlock &p_block) {
	int fa = 0;
	int fb = 0;
	int far_d = -1;
	for (int i = 0; i < 16; i++) {
		for (int j = i + 1; j < 16; j++) {
			int d = 0;
			for (int c = 0; c < 3; c++) {
				const int e = p_block.px[i][c] - p_block.px[j][c];
				d += e * e;
			}
			if (d > far_d) {
				far_d = d;
				fa = i;
				fb = j;
			}
		}
	}
	int sum[2][3] = {};
	int count[2] = { 0, 0 };
	for (int i = 0; i < 16; i++) {
		int da = 0;
		int db = 0;
		for (int c = 0; c < 3; c++) {
			const int ea = p_block.px[i][c] - p_block.px[fa][c];
			const int eb = p_block.px[i][c] - p_block.px[fb][c];
			da += ea * ea;
			db += eb * eb;
		}
		const int g = db < da ? 1 : 0;
		count[g]++;
		for (int c = 0; c < 3; c++) {
			sum[g][c] += p_block.px[i][c];
		}
	}
	int q[2][3];
	for (int g = 0; g < 2; g++) {
		for (int c = 0; c < 3; c++) {
			q[g][c] = count[g] ? clamp_int((sum[g][c] * 15 + count[g] * 255 / 2) / (count[g] * 255), 0, 15) : 0;
		}
	}
	uint64_t best_block = 0;
	int best_err = 1 << 30;
	for (int order = 0; order < 2; order++) {
		const int *c1 = q[order];
		const int *c2 = q[1 - order];
		for (int d = 0; d < 8; d++) {
			int paint[4][3];
			for (int c = 0; c < 3; c++) {
				paint[0][c] = ext4(c1[c]);
				paint[1][c] = clamp_int(ext4(c2[c]) + distances[d], 0, 255);
				paint[2][c] = ext4(c2[c]);
				paint[3][c] = clamp_int(ext4(c2[c]) - distances[d], 0, 255);
			}
			int err = 0;
			uint32_t low = 0;
			for (int i = 0; i < 16; i++) {
				int best = 0;
				int best_e = 1 << 30;
				for (int k = 0; k < 4; k++) {
					int e = 0;
					for (int c = 0; c < 3; c++) {
						const int x = p_block.px[i][c] - paint[k][c];
						e += x * x;
					}
					if (e < best_e) {
						best_e = e;
						best = k;
					}
				}
				err += best_e;
				const int pos = (i & 3) * 4 + (i >> 2);
				low |= uint32_t(best >> 1) << (16 + pos) | uint32_t(best & 1) << pos;
			}
			if (err >= best_err) {
				continue;
			}
			best_err = err;
			uint64_t v = low;
			v |= uint64_t(c1[0] >> 2) << 59 | uint64_t(c1[0] & 3) << 56 | uint64_t(c1[1]) << 52 | uint64_t(c1[2]) << 48;
			v |= uint64_t(c2[0]) << 44 | uint64_t(c2[1]) << 40 | uint64_t(c2[2]) << 36;
			v |= uint64_t(d >> 1) << 34 | uint64_t(1) << 33 | uint64_t(d & 1) << 32;
			// Spare bits make red overflow, which selects this mode.
			if ((c1[0] >> 2) + (c1[0] & 3) >= 4) {
				v |= uint64_t(7) << 61;
			} else {
				v |= uint64_t(1) << 58;
			}
			best_block = v;
		}
	}
	return best_block;
}

uint64_t encode_etc2_rgb(const RgbBlock &p_block) {
	// Every candidate mode is decoded and the closest one kept.
	const uint64_t candidates[3] = { encode_etc1(p_block), encode_planar(p_block), encode_t_mode(p_block) };
	uint64_t best = candidates[0];
	int best_err = 1 << 30;
	for (uint64_t candidate : candidates) {
		uint8_t bytes[8];
		write_be64(bytes, candidate);
		const int err = block_error(p_block, bytes);
		if (err < best_err) {
			best_err = err;
			best = candidate;
		}
	}
	return best;
}

// EAC block for 16 values (indexed [y * 4 + x]): 8-bit alpha, or 11-bit
// values when `eleven` (the targets then are 0..2047).
uint64_t encode_eac(const int p_values[16], bool p_eleven) {
	int lo = p_values[0];
	int hi = p_values[0];
	for (int i = 1; i < 16; i++) {
		lo = p_values[i] < lo ? p_values[i] : lo;
		hi = p_values[i] > hi ? p_values[i] : hi;
	}
	const int scale = p_eleven ? 8 : 1;
	const int top = p_eleven ? 2047 : 255;
	uint64_t best_block = 0;
	int64_t best_err = INT64_MAX;
	for (int t = 0; t < 16; t++) {
		const int *mods = eac_modifiers[t];
		const int span = mods[7] - mods[3];
		const int m0 = (hi - lo) / (span * scale);
		for (int m = clamp_int(m0 - 1, 1, 15); m <= m0 + 2 && m <= 15; m++) {
			const float center = ((lo - mods[3] * m * scale) + (hi - mods[7] * m * scale)) * 0.5f;
			const int cb = int(std::lround((center - (p_eleven ? 4 : 0)) / scale));
			for (int base = cb - 1; base <= cb + 1; base++) {
				if (base < 0 || base > 255) {
					continue;
				}
				int64_t err = 0;
				uint64_t indices = 0;
				for (int i = 0; i < 16 && err < best_err; i++) {
					int best_d = 1 << 30;
					int best_k = 0;
					for (int k = 0; k < 8; k++) {
						const int value = clamp_int(p_eleven ? base * 8 + 4 + mods[k] * m * 8 : base + mods[k] * m, 0, top);
						const int d = value > p_values[i] ? value - p_values[i] : p_values[i] - value;
						if (d < best_d) {
							best_d = d;
							best_k = k;
						}
					}
					err += int64_t(best_d) * best_d;
					const int pos = (i & 3) * 4 + (i >> 2);
					indices |= uint64_t(best_k) << (45 - pos * 3);
				}
				if (err < best_err) {
					best_err = err;
					best_block = uint64_t(base) << 56 | uint64_t(m) << 52 | uint64_t(t) << 48 | indices;
				}
			}
		}
	}
	return best_block;
}

void channel_values(const uint8_t *p_pixels, int p_byte, bool p_eleven, int r_values[16]) {
	for (int i = 0; i < 16; i++) {
		const int v = p_pixels[i * 4 + p_byte];
		r_values[i] = p_eleven ? (v * 2047 + 127) / 255 : v;
	}
}

} // namespace

void CompressEtc1RgbDither(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width) {
	compress_blocks(p_src, p_dst, p_blocks, p_width, [](const uint8_t *p_px, uint8_t *p_out) {
		RgbBlock block;
		load_bgra(p_px, block);
		write_be64(p_out, encode_etc1(block));
		return p_out + 8;
	});
}

void CompressEtc2Rgb(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width, bool p_heuristics) {
	compress_blocks(p_src, p_dst, p_blocks, p_width, [](const uint8_t *p_px, uint8_t *p_out) {
		RgbBlock block;
		load_bgra(p_px, block);
		write_be64(p_out, encode_etc2_rgb(block));
		return p_out + 8;
	});
}

void CompressEtc2Rgba(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width, bool p_heuristics) {
	compress_blocks(p_src, p_dst, p_blocks, p_width, [](const uint8_t *p_px, uint8_t *p_out) {
		RgbBlock block;
		load_bgra(p_px, block);
		write_be64(p_out, encode_eac(block.alpha, false));
		write_be64(p_out + 8, encode_etc2_rgb(block));
		return p_out + 16;
	});
}

void CompressEacR(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width) {
	compress_blocks(p_src, p_dst, p_blocks, p_width, [](const uint8_t *p_px, uint8_t *p_out) {
		int values[16];
		channel_values(p_px, 2, true, values);
		write_be64(p_out, encode_eac(values, true));
		return p_out + 8;
	});
}

void CompressEacRg(const uint32_t *p_src, uint64_t *p_dst, uint32_t p_blocks, size_t p_width) {
	compress_blocks(p_src, p_dst, p_blocks, p_width, [](const uint8_t *p_px, uint8_t *p_out) {
		int values[16];
		channel_values(p_px, 2, true, values);
		write_be64(p_out, encode_eac(values, true));
		channel_values(p_px, 1, true, values);
		write_be64(p_out + 8, encode_eac(values, true));
		return p_out + 16;
	});
}
