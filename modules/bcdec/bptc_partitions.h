#pragma once

// The BPTC partitions, shared with the encoders. Two subsets: bit i of a
// mask puts texel i in subset 1. Three subsets: the subset of each texel.
// Anchors are the texels whose index is stored one bit shorter.

#include <cstdint>

extern const uint16_t (&bptc_partition_masks2)[64];
extern const uint8_t (&bptc_anchors2)[64];
extern const uint8_t (&bptc_partition_subsets3)[64][16];
extern const uint8_t (&bptc_anchors3_second)[64];
extern const uint8_t (&bptc_anchors3_third)[64];
