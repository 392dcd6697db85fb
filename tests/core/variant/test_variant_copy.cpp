// Copy construction and copy assignment between values of every kind of
// storage: plain bytes, owned payloads, pooled payloads and shared handles.

#include "core/variant/variant.h"

#include "core/math/transform_3d.h"
#include "core/variant/array.h"
#include "tests/core/variant/variant_test_helpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<Variant> samples() {
	return {
		Variant(),
		Variant(true),
		Variant(int64_t(-5)),
		Variant(2.5),
		Variant(Vector3(1, 2, 3)),
		Variant(Color(0.1, 0.2, 0.3, 0.4)),
		Variant(String("text")),
		Variant(StringName("name")),
		Variant(Transform3D(Basis(), Vector3(4, 5, 6))),
		Variant(Array({ 1, 2 })),
	};
}

TEST(VariantCopy, EveryPairOfKinds) {
	ensure_variant_test_env();
	const std::vector<Variant> sources = samples();
	for (size_t from = 0; from < sources.size(); from++) {
		const Variant &src = sources[from];
		SCOPED_TRACE(int(src.get_type()));

		Variant constructed(src);
		EXPECT_EQ(constructed.get_type(), src.get_type());
		EXPECT_TRUE(constructed.hash_compare(src));

		for (size_t to = 0; to < sources.size(); to++) {
			SCOPED_TRACE(int(sources[to].get_type()));
			Variant target = sources[to];
			target = src;
			EXPECT_EQ(target.get_type(), src.get_type());
			EXPECT_TRUE(target.hash_compare(src));
			// The target lives on its own after the source goes.
			Variant scratch = src;
			target = scratch;
			scratch = Variant();
			EXPECT_TRUE(target.hash_compare(src));
		}
	}
	// Sources are untouched by all of it.
	const std::vector<Variant> fresh = samples();
	for (size_t i = 0; i < sources.size(); i++) {
		EXPECT_TRUE(sources[i].hash_compare(fresh[i]));
	}
}

// A copy of nil is nil with a cleared payload, whatever the source's bytes.
TEST(VariantCopy, NilAfterMoveCopiesAsEmpty) {
	ensure_variant_test_env();
	Variant moved = int64_t(77);
	Variant taker = std::move(moved);
	Variant copy(moved);
	EXPECT_EQ(copy.get_type(), Variant::NIL);
	Variant target = int64_t(1);
	target = moved;
	EXPECT_EQ(target.get_type(), Variant::NIL);
	EXPECT_EQ(taker, Variant(77));
}

} // namespace
