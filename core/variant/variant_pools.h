#pragma once

// Fixed-size buckets for the larger math payloads of Variant, from thread-safe
// paged allocators with pages of 4096 buckets. Small buckets hold six reals
// (Transform2D, AABB), medium twelve (Basis, Transform3D), large sixteen (Projection).
namespace VariantPools {

void *alloc_small();
void free_small(void *p_bucket);
void *alloc_medium();
void free_medium(void *p_bucket);
void *alloc_large();
void free_large(void *p_bucket);

} // namespace VariantPools
