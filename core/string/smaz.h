#pragma once

// Short-string compression with a fixed codebook of 254 frequent fragments.
//
// Encoded stream: a byte 0..253 stands for that codebook entry; 254 is followed
// by one literal byte; 255 is followed by a count byte c and then c + 1 literal
// bytes.

// Compresses p_in_len bytes of p_in into p_out. Returns the compressed length,
// or p_out_len + 1 when the output does not fit in p_out_len bytes.
int smaz_compress(const char *p_in, int p_in_len, char *p_out, int p_out_len);

// Decompresses p_in_len bytes of p_in into p_out. Returns the number of bytes
// written, or p_out_len + 1 when the output does not fit. A truncated stream
// ends the output at the last complete item.
int smaz_decompress(const char *p_in, int p_in_len, char *p_out, int p_out_len);
