#pragma once

// FastLZ block format (levels 1 and 2). Compression writes level 1 blocks;
// decompression reads both levels.

// Compresses `length` bytes into `output`, which must hold at least
// length + length / 16 + 66 bytes (and 66 at least). Returns the size written.
int fastlz_compress(const void *input, int length, void *output);

// Decompresses a block into at most `maxout` bytes. Returns the size written,
// or 0 when the block is damaged or does not fit.
int fastlz_decompress(const void *input, int length, void *output, int maxout);
