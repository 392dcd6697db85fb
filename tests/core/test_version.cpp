#include "core/version.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Version, FullNameIsComposedFromItsParts) {
	EXPECT_STREQ(VOREL_VERSION_FULL_CONFIG, "4.6.quib.1.40.custom_build");
	EXPECT_STREQ(VOREL_VERSION_FULL_NAME, "Quib Engine v4.6.quib.1.40.custom_build");
	EXPECT_EQ(VOREL_VERSION_HEX, (VOREL_VERSION_MAJOR << 16) | (VOREL_VERSION_MINOR << 8) | VOREL_VERSION_PATCH);
}

TEST(Version, HashIsEmptyOrFortyHexDigits) {
	const char *hash = VOREL_VERSION_HASH;
	const size_t len = std::strlen(hash);
	ASSERT_TRUE(len == 0 || len == 40);
	for (size_t i = 0; i < len; i++) {
		EXPECT_TRUE(std::strchr("0123456789abcdef", hash[i]) != nullptr);
	}
}
