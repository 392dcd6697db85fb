#include "drivers/unix/ip_unix.h"

#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

namespace {

class IPUnixTest : public ::testing::Test {
protected:
	IP *ip = nullptr;
	bool owned = false;

	void SetUp() override {
		register_test_classes<>();
		// The OS start-up installs the resolver; the core creates it.
		ip = IP::get_singleton();
		if (!ip) {
			IPUnix::make_default();
			ip = IP::create();
			owned = true;
		}
		ASSERT_NE(ip, nullptr);
		ASSERT_NE(dynamic_cast<IPUnix *>(ip), nullptr);
	}
	void TearDown() override {
		if (owned) {
			memdelete(ip);
		}
	}
};

TEST_F(IPUnixTest, ResolvesNumericTextOnce) {
	List<IPAddress> found;
	ip->_resolve_hostname(found, "127.0.0.1", IP::TYPE_ANY);
	// One entry although the resolver answers once per socket type.
	ASSERT_EQ(found.size(), 1);
	EXPECT_EQ(String(found.front()->get()), "127.0.0.1");

	found.clear();
	ip->_resolve_hostname(found, "127.0.0.1", IP::TYPE_IPV6);
	EXPECT_TRUE(found.is_empty());

	found.clear();
	ip->_resolve_hostname(found, "no-such-host.invalid", IP::TYPE_ANY);
	EXPECT_TRUE(found.is_empty());
}

TEST_F(IPUnixTest, ListsTheLoopbackInterface) {
	HashMap<String, IP::Interface_Info> interfaces;
	ip->get_local_interfaces(&interfaces);
	ASSERT_TRUE(interfaces.has("lo"));
	const IP::Interface_Info &lo = interfaces["lo"];
	EXPECT_EQ(lo.name, "lo");
	EXPECT_EQ(lo.name_friendly, "lo");
	EXPECT_GT(lo.index.to_int(), 0);
	bool has_v4 = false;
	for (const IPAddress &a : lo.ip_addresses) {
		has_v4 = has_v4 || String(a) == "127.0.0.1";
	}
	EXPECT_TRUE(has_v4);

	List<IPAddress> all;
	ip->get_local_addresses(&all);
	EXPECT_GE(all.size(), lo.ip_addresses.size());
}

} // namespace
