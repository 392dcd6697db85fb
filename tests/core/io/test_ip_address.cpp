#include "core/io/ip_address.h"

#include "core/variant/variant.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

using namespace io_test;

namespace {

// Address texts: whether each parses, and how it prints back.
struct AddressCase {
	const char *text;
	bool valid;
	const char *printed; // Empty when invalid.
};
const AddressCase address_cases[] = {
	{ "127.0.0.1", true, "127.0.0.1" },
	{ "0.0.0.0", true, "0.0.0.0" },
	{ "255.255.255.255", true, "255.255.255.255" },
	{ "001.002.003.004", true, "1.2.3.4" },
	{ "256.0.0.1", false, "" },
	{ "1.2.3", false, "" },
	{ "1.2.3.4.5", false, "" },
	{ ".1.2.3", false, "" },
	{ "1..2.3", false, "" },
	{ "1.2.3.", false, "" },
	{ "1.2.3.a", false, "" },
	{ "::1", true, "0:0:0:0:0:0:0:1" },
	{ "::", true, "0:0:0:0:0:0:0:0" },
	{ "fe80::1", true, "fe80:0:0:0:0:0:0:1" },
	{ "1::", true, "1:0:0:0:0:0:0:0" },
	{ "FE80:0:0:0:0:0:0:ABCD", true, "fe80:0:0:0:0:0:0:abcd" },
	{ "2001:db8:0:0:0:0:2:1", true, "2001:db8:0:0:0:0:2:1" },
	{ "2001:db8::2:1", true, "2001:db8:0:0:0:0:2:1" },
	{ "1:2:3:4::5:6:7", true, "1:2:3:4:0:5:6:7" },
	{ "1:2:3:4:5:6:7:8", true, "1:2:3:4:5:6:7:8" },
	{ "1:2:3::4:5:6:7:8", true, "1:2:3:4:5:6:7:8" }, // "::" between groups may stand for none.
	{ "::1:2:3:4:5:6:7:8", false, "" },
	{ "1:2:3:4:5:6:7:8::", false, "" },
	{ "1:2:3:4:5:6:7", false, "" },
	{ "1:2:3:4:5:6:7:8:9", false, "" },
	{ "1::2::3", false, "" },
	{ ":1::2", false, "" },
	{ "1:2:", false, "" },
	{ "1:::2", false, "" },
	{ "12345::1", false, "" },
	{ "g::1", false, "" },
	{ "::ffff:1.2.3.4", true, "1.2.3.4" },
	{ "::FFFF:1.2.3.4", true, "1.2.3.4" },
	{ "0:0:0:0:0:ffff:1.2.3.4", true, "1.2.3.4" },
	{ "::1.2.3.4", false, "" },
	{ "1::ffff:1.2.3.4", false, "" },
	{ "::ffff:1.2.3", false, "" },
	{ "::ffff:1.2.3.4:5", false, "" },
};
TEST(IPAddress, ParsesAndPrints) {
	for (const AddressCase &c : address_cases) {
		ErrorCapture capture;
		const IPAddress ip{ String(c.text) };
		EXPECT_EQ(ip.is_valid(), c.valid) << c.text;
		EXPECT_EQ(u8(String(ip)), c.printed) << c.text;
		EXPECT_EQ(IPAddress::is_valid_ip_address(c.text), c.valid) << c.text;
		EXPECT_EQ(capture.count(), c.valid ? 0u : 1u) << c.text;
	}
}

// The script method of String answers with the same parser, silently.
TEST(IPAddress, StringMethodUsesTheSameParser) {
	for (const AddressCase &c : address_cases) {
		ErrorCapture capture;
		Variant text = String(c.text);
		Callable::CallError ce;
		Variant ret;
		text.callp("is_valid_ip_address", nullptr, 0, ret, ce);
		ASSERT_EQ(ce.error, Callable::CallError::CALL_OK) << c.text;
		EXPECT_EQ(ret, Variant(c.valid)) << c.text;
		EXPECT_TRUE(capture.empty()) << c.text;
	}
	const String long_text("0000:0000:0000:0000:0000:0000:0000:0000:1");
	Variant v = long_text;
	EXPECT_EQ(v.call("is_valid_ip_address"), Variant(false));
	v = String("*");
	EXPECT_EQ(v.call("is_valid_ip_address"), Variant(false));
}

TEST(IPAddress, IPv4OfAnIPv6AddressIsReported) {
	ErrorCapture capture;
	const IPAddress v4(String("10.1.2.3"));
	EXPECT_EQ(v4.get_ipv4()[3], 3);
	EXPECT_TRUE(capture.empty());
	const IPAddress v6(String("fe80::1:2"));
	const uint8_t *tail = v6.get_ipv4();
	EXPECT_EQ(tail[1], 1);
	EXPECT_EQ(tail[3], 2);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message, "IPv4 requested, but current IP is IPv6.");
	EXPECT_EQ(capture.last().error.rfind("Condition \"!is_ipv4()\" is true.", 0), 0u) << capture.last().error;
}

TEST(IPAddress, FailureMessages) {
	ErrorCapture capture;
	IPAddress v6(String("1::2::3"));
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Invalid IPv6 address: 1::2::3");
	capture.clear();
	IPAddress v4(String("1.2.3.x"));
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Invalid IPv4 address: 1.2.3.x");
	capture.clear();
	IPAddress long_text(String("1234567890.123456"));
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Invalid IP address.");
	EXPECT_FALSE(IPAddress::is_valid_ip_address("1234567890.123456"));
}

TEST(IPAddress, WildcardAndEquality) {
	const IPAddress wildcard(String("*"));
	EXPECT_TRUE(wildcard.is_wildcard());
	EXPECT_FALSE(wildcard.is_valid());
	EXPECT_EQ(String(wildcard), "*");
	EXPECT_FALSE(IPAddress::is_valid_ip_address("*"));
	EXPECT_FALSE(wildcard == wildcard);

	const IPAddress empty;
	EXPECT_FALSE(empty.is_valid());
	EXPECT_FALSE(empty.is_ipv4());
	EXPECT_FALSE(empty == empty);
	EXPECT_EQ(String(empty), "");

	const IPAddress a(String("10.0.0.1"));
	const IPAddress b(10, 0, 0, 1);
	EXPECT_TRUE(a == b);
	EXPECT_TRUE(a.is_ipv4());
	EXPECT_TRUE(a == IPAddress(String("::ffff:10.0.0.1")));
	EXPECT_TRUE(a != IPAddress(10, 0, 0, 2));
}

TEST(IPAddress, ConstructorsAndAccessors) {
	const IPAddress v4(1, 2, 3, 0x1FF);
	EXPECT_EQ(String(v4), "1.2.3.255");
	const uint8_t *b = v4.get_ipv4();
	EXPECT_EQ(b[3], 0xFF);

	const IPAddress v6(0x20010db8, 0, 0, 1, true);
	EXPECT_TRUE(v6.is_valid());
	EXPECT_FALSE(v6.is_ipv4());
	EXPECT_EQ(String(v6), "2001:db8:0:0:0:0:0:1");

	IPAddress ip;
	const uint8_t octets[4] = { 192, 168, 0, 9 };
	ip.set_ipv4(octets);
	EXPECT_EQ(String(ip), "192.168.0.9");
	uint8_t raw[16] = {};
	raw[15] = 1;
	ip.set_ipv6(raw);
	EXPECT_EQ(String(ip), "0:0:0:0:0:0:0:1");
	ip.clear();
	EXPECT_FALSE(ip.is_valid());
}

} // namespace
