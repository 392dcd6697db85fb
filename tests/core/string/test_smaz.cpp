#include "core/string/smaz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string roundtrip(const std::string &p_in, int *r_compressed_len = nullptr) {
	std::vector<char> comp(p_in.size() * 2 + 16);
	const int clen = smaz_compress(p_in.data(), int(p_in.size()), comp.data(), int(comp.size()));
	EXPECT_LE(clen, int(comp.size()));
	if (r_compressed_len) {
		*r_compressed_len = clen;
	}
	std::vector<char> out(p_in.size() + 1);
	const int dlen = smaz_decompress(comp.data(), clen, out.data(), int(p_in.size()));
	EXPECT_EQ(dlen, int(p_in.size()));
	return std::string(out.data(), dlen);
}

} // namespace

TEST(Smaz, KnownCodes) {
	struct Case {
		std::string in;
		std::vector<uint8_t> out;
	};
	const Case cases[] = {
		{ " ", { 0 } },
		{ "the", { 1 } },
		{ "http://", { 67 } },
		{ ".com", { 253 } },
		{ "Q", { 254, 'Q' } },
		{ "QJ", { 255, 1, 'Q', 'J' } },
		{ std::string("\0", 1), { 254, 0 } },
		{ "the Q", { 1, 0, 254, 'Q' } },
	};
	for (const Case &c : cases) {
		char out[64];
		const int len = smaz_compress(c.in.data(), int(c.in.size()), out, sizeof(out));
		ASSERT_EQ(len, int(c.out.size())) << c.in;
		for (int i = 0; i < len; i++) {
			EXPECT_EQ(uint8_t(out[i]), c.out[i]) << c.in << " byte " << i;
		}
	}
}

TEST(Smaz, RoundTrips) {
	int clen = 0;
	EXPECT_EQ(roundtrip("This is a small string", &clen), "This is a small string");
	EXPECT_LT(clen, 22);
	EXPECT_EQ(roundtrip(std::string("with zero\0", 10)), std::string("with zero\0", 10));
	std::string all;
	for (int i = 0; i < 256; i++) {
		all += char(i);
	}
	EXPECT_EQ(roundtrip(all), all);
	std::string long_verbatim(700, 'Q');
	EXPECT_EQ(roundtrip(long_verbatim), long_verbatim);
	EXPECT_EQ(roundtrip(u8"Ĥéłłô wörld, ÿes"), u8"Ĥéłłô wörld, ÿes");
	EXPECT_EQ(roundtrip(""), "");
}

TEST(Smaz, OutputLimits) {
	const std::string in = "QQQQQQQQQQ";
	char out[64];
	EXPECT_EQ(smaz_compress(in.data(), int(in.size()), out, 5), 6); // Does not fit.
	EXPECT_EQ(smaz_compress(in.data(), int(in.size()), out, 12), 12);

	char comp[16];
	const int clen = smaz_compress("the the the", 11, comp, sizeof(comp));
	char dec[16];
	EXPECT_EQ(smaz_decompress(comp, clen, dec, 5), 6);
	EXPECT_EQ(smaz_decompress(comp, clen, dec, 11), 11);
}

TEST(Smaz, TruncatedInputIsSafe) {
	char out[600];
	const char lone_literal[] = { char(254) };
	EXPECT_EQ(smaz_decompress(lone_literal, 1, out, sizeof(out)), 0);
	const char short_run[] = { 1, char(255), 10, 'a', 'b' };
	EXPECT_EQ(smaz_decompress(short_run, 5, out, sizeof(out)), 3); // "the" only.
	const char lone_count[] = { char(255) };
	EXPECT_EQ(smaz_decompress(lone_count, 1, out, sizeof(out)), 0);
}
