#include "core/variant/variant_pools.h"

#include "core/templates/paged_allocator.h"

// The buckets carry no behaviour: values are copied into and out of them.
struct alignas(8) BucketSmall {
	uint8_t mem[sizeof(real_t) * 6];
};
struct alignas(8) BucketMedium {
	uint8_t mem[sizeof(real_t) * 12];
};
struct alignas(8) BucketLarge {
	uint8_t mem[sizeof(real_t) * 16];
};

// Constructed at load time in this order, destroyed at process exit.
static PagedAllocator<BucketSmall, true> _bucket_small;
static PagedAllocator<BucketMedium, true> _bucket_medium;
static PagedAllocator<BucketLarge, true> _bucket_large;

namespace VariantPools {

void *alloc_small() {
	return _bucket_small.alloc();
}
void free_small(void *p_bucket) {
	_bucket_small.free(static_cast<BucketSmall *>(p_bucket));
}
void *alloc_medium() {
	return _bucket_medium.alloc();
}
void free_medium(void *p_bucket) {
	_bucket_medium.free(static_cast<BucketMedium *>(p_bucket));
}
void *alloc_large() {
	return _bucket_large.alloc();
}
void free_large(void *p_bucket) {
	_bucket_large.free(static_cast<BucketLarge *>(p_bucket));
}

} // namespace VariantPools
