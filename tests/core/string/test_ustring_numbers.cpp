#include "core/string/ustring.h"

#include "core/error_capture.h"
#include "core/string/string_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

// ---------------------------------------------------------------- shortest float text

TEST(StringNumScientific, Layouts) {
	struct Case {
		double value;
		const char *text;
	};
	const Case cases[] = {
		{ 0.1, "0.1" },
		{ 1e22, "1e+22" },
		{ -0.0, "-0" },
		{ 0.0, "0" },
		{ 123456.0, "123456" },
		{ 0.00001, "1e-05" },
		{ 0.0001, "0.0001" },
		{ 1e15, "1e+15" },
		{ 1e14, "100000000000000" },
		{ 100.0, "100" },
		{ 1.5, "1.5" },
		{ -2.25, "-2.25" },
		{ 123.456, "123.456" },
		{ 0.000123, "0.000123" },
		{ 1.2345e-5, "1.2345e-05" },
		{ 1.5e300, "1.5e+300" },
		{ 5e-324, "5e-324" },
		{ 1.7976931348623157e308, "1.7976931348623157e+308" },
		{ 123456789012345.6, "123456789012345.6" },
		{ 1234567890123456.0, "1.234567890123456e+15" },
		{ std::nan(""), "nan" },
		{ std::numeric_limits<double>::infinity(), "inf" },
		{ -std::numeric_limits<double>::infinity(), "-inf" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8s(String::num_scientific(c.value)), c.text) << c.text;
	}
	EXPECT_EQ(u8s(rtoss(0.1)), "0.1");
}

TEST(StringNumScientific, FloatOverloadUsesSinglePrecisionDigits) {
	EXPECT_EQ(u8s(String::num_scientific(0.1f)), "0.1");
	EXPECT_EQ(u8s(String::num_scientific(double(0.1f))), "0.10000000149011612");
	EXPECT_EQ(u8s(String::num_scientific(3.4028235e38f)), "3.4028235e+38");
	EXPECT_EQ(u8s(String::num_scientific(-1e-7f)), "-1e-07");
}

TEST(StringNumScientific, RoundTripsThroughTheParser) {
	std::mt19937_64 rng(42);
	for (int i = 0; i < 2000; i++) {
		uint64_t bits = rng();
		double d;
		memcpy(&d, &bits, sizeof(d));
		if (!std::isfinite(d)) {
			continue;
		}
		const String text = String::num_scientific(d);
		const CharString cs = text.utf8();
		EXPECT_EQ(std::strtod(cs.get_data(), nullptr), d) << cs.get_data();
	}
}

// ---------------------------------------------------------------- decimal integers

TEST(StringNumbersParse, ToIntOverflowAndSigns) {
	struct Case {
		const char *text;
		int64_t value;
		const char *report; // Empty: no report.
	};
	const Case cases[] = {
		{ "9223372036854775807", INT64_MAX, "" },
		{ "9223372036854775808", INT64_MAX, "Cannot represent 9223372036854775808 as a 64-bit signed integer, since the value is too large." },
		{ "-9223372036854775808", INT64_MIN, "" },
		{ "-9223372036854775809", INT64_MIN, "Cannot represent -9223372036854775809 as a 64-bit signed integer, since the value is too small." },
		{ "9999999999999999999", INT64_MAX, "Cannot represent 9999999999999999999 as a 64-bit signed integer, since the value is too large." },
		{ "12.9", 12, "" },
		{ "1a2", 12, "" },
		{ "--5", 5, "" },
		{ "0-5", -5, "" },
		{ "", 0, "" },
	};
	for (const Case &c : cases) {
		for (int form = 0; form < 3; form++) {
			ErrorCapture ec;
			int64_t value = 0;
			if (form == 0) {
				value = String(c.text).to_int();
			} else if (form == 1) {
				value = String::to_int(c.text);
			} else {
				const String wide(c.text);
				value = String::to_int(reinterpret_cast<const wchar_t *>(wide.get_data()));
			}
			EXPECT_EQ(value, c.value) << c.text << " form " << form;
			if (*c.report) {
				ASSERT_EQ(ec.count(), 1u) << c.text;
				EXPECT_EQ(ec.last().message, c.report);
				EXPECT_EQ(ec.last().error, "Condition \"overflow\" is true. Returning: positive ? 9223372036854775807LL : (-9223372036854775807LL-1)");
			} else {
				EXPECT_TRUE(ec.empty()) << c.text;
			}
		}
	}
	// The 32-bit form reports a method failure, or clamps silently.
	ErrorCapture ec;
	EXPECT_EQ(String::to_int(U"-99999999999999999999x", -1), INT64_MIN);
	ASSERT_EQ(ec.count(), 1u);
	EXPECT_EQ(ec.last().message, "Cannot represent -99999999999999999999x as a 64-bit signed integer, since the value is too small.");
	EXPECT_EQ(ec.last().error, "Method/function failed. Returning: positive ? 9223372036854775807LL : (-9223372036854775807LL-1)");
	EXPECT_EQ(String::to_int(U"99999999999999999999", 5), 99999);
	EXPECT_EQ(String::to_int(U"99999999999999999999", -1, true), INT64_MAX);
	EXPECT_EQ(ec.count(), 1u);
}

TEST(StringNumbersParse, ToIntWithLength) {
	// With a length the "." is just skipped.
	EXPECT_EQ(String::to_int("12.9", 4), 129);
	EXPECT_EQ(String::to_int("12.9", 2), 12);
	EXPECT_EQ(String::to_int("12.9"), 12);
	EXPECT_EQ(String::to_int(L"7.5", 3), 75);
}

// ---------------------------------------------------------------- hexadecimal and binary

TEST(StringNumbersParse, HexToInt) {
	struct Case {
		const char *text;
		int64_t value;
		const char *report;
	};
	const Case cases[] = {
		{ "-0x10", -16, "" },
		{ "0x1F", 31, "" },
		{ "0XaB", 171, "" },
		{ "ff", 255, "" },
		{ "", 0, "" },
		{ "0x", 0, "Invalid hexadecimal notation character \"x\" (U+0078) in string \"0x\"." },
		{ "0xZ", 0, "Invalid hexadecimal notation character \"Z\" (U+005A) in string \"0xZ\"." },
		{ "-8000000000000000", INT64_MIN, "" },
		{ "8000000000000000", INT64_MAX, "Cannot represent 8000000000000000 as a 64-bit signed integer, since the value is too large." },
		{ "7fffffffffffffff", INT64_MAX, "" },
		{ "-8000000000000001", INT64_MIN, "Cannot represent -8000000000000001 as a 64-bit signed integer, since the value is too small." },
		{ "-80000000000000000", INT64_MIN, "Cannot represent -80000000000000000 as a 64-bit signed integer, since the value is too small." },
	};
	for (const Case &c : cases) {
		ErrorCapture ec;
		EXPECT_EQ(String(c.text).hex_to_int(), c.value) << c.text;
		if (*c.report) {
			ASSERT_EQ(ec.count(), 1u) << c.text;
			EXPECT_EQ(ec.last().message, c.report);
		} else {
			EXPECT_TRUE(ec.empty()) << c.text;
		}
	}
}

TEST(StringNumbersParse, BinToInt) {
	EXPECT_EQ(String("0b101").bin_to_int(), 5);
	EXPECT_EQ(String("-0B11").bin_to_int(), -3);
	EXPECT_EQ(String("101").bin_to_int(), 5);
	{
		ErrorCapture ec;
		EXPECT_EQ(String("102").bin_to_int(), 0);
		EXPECT_TRUE(ec.empty()); // Silent.
	}
	const String min = "-1" + String("0").repeat(63);
	EXPECT_EQ(min.bin_to_int(), INT64_MIN);
	const String max = String("1").repeat(63);
	EXPECT_EQ(max.bin_to_int(), INT64_MAX);
	ErrorCapture ec;
	EXPECT_EQ(("1" + String("0").repeat(63)).bin_to_int(), INT64_MAX);
	EXPECT_EQ(ec.count(), 1u);
}

// ---------------------------------------------------------------- float parser

TEST(StringNumbersParse, BuiltInStrtod) {
	struct Case {
		const char32_t *text;
		double value;
		int end; // Characters used.
	};
	const Case cases[] = {
		{ U" -1.5e3", -1500.0, 7 },
		{ U"1.5e", 1.5, 3 },
		{ U"1.5e+", 1.5, 3 },
		{ U"abc", 0.0, 0 },
		{ U"  ", 0.0, 0 },
		{ U"\t\n+2.", 2.0, 5 },
		{ U"\r1", 0.0, 0 }, // Only blank, tab and line feed are skipped.
		{ U"25e-1x", 2.5, 5 },
		{ U".5", 0.5, 2 },
		{ U"1.2.3", 1.2, 3 },
		{ U"123456789012345678901", 123456789012345678901.0, 21 },
	};
	for (const Case &c : cases) {
		const char32_t *end = nullptr;
		const double v = String::to_float(c.text, &end);
		EXPECT_DOUBLE_EQ(v, c.value) << u8s(String(c.text));
		EXPECT_EQ(int(end - c.text), c.end) << u8s(String(c.text));
	}
	EXPECT_EQ(String("0.1").to_float(), 1.0 / 10.0);
	EXPECT_EQ(String::to_float("0.1"), 1.0 / 10.0);
	EXPECT_TRUE(std::signbit(String("-").to_float()));
	EXPECT_EQ(String().to_float(), 0.0);

	ErrorCapture ec;
	EXPECT_TRUE(std::isinf(String("1e600").to_float()));
	ASSERT_EQ(ec.count(), 1u);
	EXPECT_EQ(ec.last().error, "Exponent too high");
	EXPECT_EQ(ec.last().type, ERR_HANDLER_WARNING);
}

// ---------------------------------------------------------------- validity

TEST(StringNumbersValidity, IsNumeric) {
	const std::pair<const char *, bool> cases[] = {
		{ "", false }, { "-", true }, { ".", true }, { "12", true }, { "-1.5", true },
		{ "1.2.3", false }, { "+1", false }, { "1e5", false }, { "--1", false },
	};
	for (const auto &c : cases) {
		EXPECT_EQ(String(c.first).is_numeric(), c.second) << c.first;
	}
}

TEST(StringNumbersValidity, IsValidHexNumber) {
	struct Case {
		const char *text;
		bool prefix;
		bool valid;
	};
	const Case cases[] = {
		{ "0X1F", true, false },
		{ "-0x1F", true, true },
		{ "0x1f", true, true },
		{ "0x", true, false },
		{ "+0x", true, false },
		{ "1F", true, false },
		{ "1F", false, true },
		{ "-aB", false, true },
		{ "+", false, false },
		{ "-", false, false },
		{ "", false, false },
		{ "0x1F", false, false },
		{ "g", false, false },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(String(c.text).is_valid_hex_number(c.prefix), c.valid) << c.text << " " << c.prefix;
	}
}

TEST(StringNumbersValidity, IsValidFloat) {
	const std::pair<const char *, bool> cases[] = {
		{ "1e", true }, { ".5", true }, { "5.", true }, { "1e+", true }, { ".", false },
		{ "", false }, { "+", false }, { "-1.5e-3", true }, { "1E5", true }, { "e5", false },
		{ "1e5.0", false }, { "1.2.3", false }, { "1e+-5", false }, { "1e5+", false },
		{ "1+", false }, { "1a", false }, { "--1", false }, { "1ee5", false },
	};
	for (const auto &c : cases) {
		EXPECT_EQ(String(c.first).is_valid_float(), c.second) << c.first;
	}
}

// ---------------------------------------------------------------- sizes and padding

TEST(StringNumbersFormat, NumCharacters) {
	const std::pair<int64_t, int> cases[] = {
		{ 0, 1 }, { 9, 1 }, { 10, 2 }, { -1, 2 }, { -10, 3 }, { INT64_MAX, 19 }, { INT64_MIN, 20 },
	};
	for (const auto &c : cases) {
		EXPECT_EQ(String::num_characters(c.first), c.second) << c.first;
	}
}

TEST(StringNumbersFormat, HumanizeSize) {
	const std::pair<uint64_t, const char *> cases[] = {
		{ 0, "0 B" },
		{ 1024, "1024 B" },
		{ 1025, "1.00 KiB" },
		{ 1536, "1.50 KiB" },
		{ 150 * 1024, "150.0 KiB" },
		{ 1024 * 1024, "1024 KiB" },
		{ 5ull * 1024 * 1024 * 1024, "5.00 GiB" },
		{ UINT64_MAX, "16.00 EiB" },
	};
	for (const auto &c : cases) {
		EXPECT_EQ(u8s(String::humanize_size(c.first)), c.second) << c.first;
	}
}

TEST(StringNumbersFormat, PadDecimalsAndZeros) {
	struct Case {
		const char *text;
		int digits;
		const char *decimals;
		const char *zeros;
	};
	const Case cases[] = {
		{ "1.23456", 2, "1.23", "01.23456" },
		{ "7", 3, "7.000", "007" },
		{ "7.5", 0, "7", "7.5" },
		{ "7", 0, "7", "7" },
		{ "-5.2", 3, "-5.200", "-005.2" },
		{ ".5", 2, ".50", ".5" },
		{ "123", 2, "123.00", "123" },
		{ "-", 2, "-.00", "-00" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8s(String(c.text).pad_decimals(c.digits)), c.decimals) << c.text;
		EXPECT_EQ(u8s(String(c.text).pad_zeros(c.digits)), c.zeros) << c.text;
	}
	const String same = "12.5";
	EXPECT_EQ(same.pad_zeros(2).ptr(), same.ptr());
}
