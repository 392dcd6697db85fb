#include "core/string/smaz.h"

#include <cstdint>
#include <cstring>

namespace {

const char *const smaz_codebook[254] = {
	" ", "the", "e", "t", "a", "of", "o", "and", "i", "n",
	"s", "e ", "r", " th", " t", "in", "he", "th", "h", "he ",
	"to", "\r\n", "l", "s ", "d", " a", "an", "er", "c", " o",
	"d ", "on", " of", "re", "of ", "t ", ", ", "is", "u", "at",
	"   ", "n ", "or", "which", "f", "m", "as", "it", "that", "\n",
	"was", "en", "  ", " w", "es", " an", " i", "\r", "f ", "g",
	"p", "nd", " s", "nd ", "ed ", "w", "ed", "http://", "for", "te",
	"ing", "y ", "The", " c", "ti", "r ", "his", "st", " in", "ar",
	"nt", ",", " to", "y", "ng", " h", "with", "le", "al", "to ",
	"b", "ou", "be", "were", " b", "se", "o ", "ent", "ha", "ng ",
	"their", "\"", "hi", "from", " f", "in ", "de", "ion", "me", "v",
	".", "ve", "all", "re ", "ri", "ro", "is ", "co", "f t", "are",
	"ea", ". ", "her", " m", "er ", " p", "es ", "by", "they", "di",
	"ra", "ic", "not", "s, ", "d t", "at ", "ce", "la", "h ", "ne",
	"as ", "tio", "on ", "n t", "io", "we", " a ", "om", ", a", "s o",
	"ur", "li", "ll", "ch", "had", "this", "e t", "g ", "e\r\n", " wh",
	"ere", " co", "e o", "a ", "us", " d", "ss", "\n\r\n", "\r\n\r", "=\"",
	" be", " e", "s a", "ma", "one", "t t", "or ", "but", "el", "so",
	"l ", "e s", "s,", "no", "ter", " wa", "iv", "ho", "e a", " r",
	"hat", "s t", "ns", "ch ", "wh", "tr", "ut", "/", "have", "ly ",
	"ta", " ha", " on", "tha", "-", " l", "ati", "en ", "pe", " re",
	"there", "ass", "si", " fo", "wa", "ec", "our", "who", "its", "z",
	"fo", "rs", ">", "ot", "un", "<", "im", "th ", "nc", "ate",
	"><", "ver", "ad", " we", "ly", "ee", " n", "id", " cl", "ac",
	"il", "</", "rt", " wi", "div", "e, ", " it", "whi", " ma", "ge",
	"x", "e c", "men", ".com",
};

const int SMAZ_MAX_ENTRY = 7;

// Codes of the entries grouped by their first byte, for the compressor.
struct SmazIndex {
	uint8_t lengths[254];
	uint8_t first_code[256];
	uint8_t next_code[254];

	SmazIndex() {
		memset(first_code, 0xFF, sizeof(first_code));
		memset(next_code, 0xFF, sizeof(next_code));
		// Build the chains back to front so that each chain lists codes in table order.
		for (int i = 253; i >= 0; i--) {
			lengths[i] = uint8_t(strlen(smaz_codebook[i]));
			const uint8_t first = uint8_t(smaz_codebook[i][0]);
			next_code[i] = first_code[first];
			first_code[first] = uint8_t(i);
		}
	}
};

const SmazIndex &get_index() {
	static const SmazIndex index;
	return index;
}

// Writes pending literal bytes. Returns false when the output is full.
bool flush_verbatim(const char *p_verb, int p_verb_len, char *p_out, int p_out_len, int &r_pos) {
	if (p_verb_len == 0) {
		return true;
	}
	const int needed = p_verb_len == 1 ? 2 : 2 + p_verb_len;
	if (r_pos + needed > p_out_len) {
		return false;
	}
	if (p_verb_len == 1) {
		p_out[r_pos++] = char(254);
		p_out[r_pos++] = p_verb[0];
	} else {
		p_out[r_pos++] = char(255);
		p_out[r_pos++] = char(p_verb_len - 1);
		memcpy(p_out + r_pos, p_verb, p_verb_len);
		r_pos += p_verb_len;
	}
	return true;
}

} // namespace

int smaz_compress(const char *p_in, int p_in_len, char *p_out, int p_out_len) {
	if (p_in_len <= 0) {
		return 0;
	}
	if (p_out_len < 0) {
		p_out_len = 0;
	}
	const SmazIndex &index = get_index();
	char verb[256];
	int verb_len = 0;
	int pos = 0;
	int i = 0;
	while (i < p_in_len) {
		// Longest codebook entry that starts here; the earlier code wins a tie.
		int best_code = -1;
		int best_len = 0;
		const int remaining = p_in_len - i;
		for (int code = index.first_code[uint8_t(p_in[i])]; code != 0xFF; code = index.next_code[code]) {
			const int len = index.lengths[code];
			if (len > best_len && len <= remaining && memcmp(smaz_codebook[code], p_in + i, len) == 0) {
				best_code = code;
				best_len = len;
				if (len == SMAZ_MAX_ENTRY) {
					break;
				}
			}
		}
		if (best_code >= 0) {
			if (!flush_verbatim(verb, verb_len, p_out, p_out_len, pos)) {
				return p_out_len + 1;
			}
			verb_len = 0;
			if (pos + 1 > p_out_len) {
				return p_out_len + 1;
			}
			p_out[pos++] = char(best_code);
			i += best_len;
		} else {
			verb[verb_len++] = p_in[i++];
			if (verb_len == 256) {
				if (!flush_verbatim(verb, verb_len, p_out, p_out_len, pos)) {
					return p_out_len + 1;
				}
				verb_len = 0;
			}
		}
	}
	if (!flush_verbatim(verb, verb_len, p_out, p_out_len, pos)) {
		return p_out_len + 1;
	}
	return pos;
}

int smaz_decompress(const char *p_in, int p_in_len, char *p_out, int p_out_len) {
	if (p_out_len < 0) {
		p_out_len = 0;
	}
	int pos = 0;
	int i = 0;
	while (i < p_in_len) {
		const uint8_t c = uint8_t(p_in[i]);
		const char *src;
		int len;
		if (c == 254) {
			if (i + 1 >= p_in_len) {
				break; // Truncated.
			}
			src = p_in + i + 1;
			len = 1;
			i += 2;
		} else if (c == 255) {
			if (i + 1 >= p_in_len) {
				break;
			}
			len = int(uint8_t(p_in[i + 1])) + 1;
			if (i + 2 + len > p_in_len) {
				break;
			}
			src = p_in + i + 2;
			i += 2 + len;
		} else {
			src = smaz_codebook[c];
			len = get_index().lengths[c];
			i++;
		}
		if (pos + len > p_out_len) {
			return p_out_len + 1;
		}
		memcpy(p_out + pos, src, len);
		pos += len;
	}
	return pos;
}
