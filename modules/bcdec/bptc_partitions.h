#pragma once

// The BPTC two-subset partitions, shared with the encoders: bit i of a mask
// puts texel i in subset 1; the anchor is subset 1's first index texel.

#include <cstdint>

extern const uint16_t (&bptc_partition_masks2)[64];
extern const uint8_t (&bptc_anchors2)[64];
