#include "core/io/ip.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/net_test_helpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace net_test;

namespace {

// Answers from a table, counting lookups; a lookup can be held until released.
class TableIP : public IP {
	GDCLASS(TableIP, IP);

public:
	mutable std::atomic<int> lookups{ 0 };
	mutable std::mutex gate_mutex;
	mutable std::condition_variable gate_cv;
	mutable bool gate_closed = false;
	mutable std::atomic<bool> in_lookup{ false };

	void _resolve_hostname(List<IPAddress> &r_addresses, const String &p_hostname, Type p_type) const override {
		lookups++;
		{
			std::unique_lock<std::mutex> lock(gate_mutex);
			in_lookup = true;
			gate_cv.wait_for(lock, std::chrono::seconds(5), [this]() { return !gate_closed; });
			in_lookup = false;
		}
		if (p_hostname == "two.test") {
			r_addresses.push_back(IPAddress("10.0.0.1"));
			r_addresses.push_back(IPAddress("fe80::1"));
		} else if (p_hostname == "one.test") {
			r_addresses.push_back(IPAddress("192.168.1.1"));
		}
	}

	void get_local_interfaces(HashMap<String, Interface_Info> *r_interfaces) const override {
		Interface_Info a;
		a.name = "a";
		a.name_friendly = "A";
		a.index = "1";
		a.ip_addresses.push_back(IPAddress("10.0.0.1"));
		a.ip_addresses.push_back(IPAddress("10.0.0.2"));
		r_interfaces->insert("a", a);
	}

	void close_gate() {
		std::lock_guard<std::mutex> lock(gate_mutex);
		gate_closed = true;
	}
	void open_gate() {
		{
			std::lock_guard<std::mutex> lock(gate_mutex);
			gate_closed = false;
		}
		gate_cv.notify_all();
	}

	static IP *create_table() { return memnew(TableIP); }
};

class IPTest : public ::testing::Test {
protected:
	TableIP *ip = nullptr;

	void SetUp() override {
		register_test_classes<>();
		ClassDB::register_abstract_class<IP>();
		IP::set_create_func(&TableIP::create_table);
		ip = static_cast<TableIP *>(IP::create());
		ASSERT_NE(ip, nullptr);
	}
	void TearDown() override {
		ip->open_gate();
		memdelete(ip);
		IP::set_create_func(nullptr);
	}

	IP::ResolverStatus wait_done(IP::ResolverID p_id) {
		wait_for([&]() { return ip->get_resolve_item_status(p_id) != IP::RESOLVER_STATUS_WAITING; });
		return ip->get_resolve_item_status(p_id);
	}
};

TEST_F(IPTest, SingletonAndCreation) {
	QuietErrors quiet;
	ErrorCapture errors;
	EXPECT_EQ(IP::get_singleton(), ip);
	EXPECT_EQ(IP::create(), nullptr);
	EXPECT_TRUE(errors.has_report("IP singleton already exists."));
}

TEST_F(IPTest, BlockingLookupsAreCachedUnlessEmpty) {
	const PackedStringArray two = ip->resolve_hostname_addresses("two.test");
	ASSERT_EQ(two.size(), 2);
	EXPECT_EQ(two[0], "10.0.0.1");
	EXPECT_EQ(two[1], "fe80:0:0:0:0:0:0:1");
	EXPECT_EQ(String(ip->resolve_hostname("two.test")), "10.0.0.1");
	EXPECT_EQ(ip->lookups.load(), 1);

	// Another type is another key.
	ip->resolve_hostname_addresses("two.test", IP::TYPE_IPV4);
	EXPECT_EQ(ip->lookups.load(), 2);

	EXPECT_FALSE(ip->resolve_hostname("none.test").is_valid());
	EXPECT_FALSE(ip->resolve_hostname("none.test").is_valid());
	EXPECT_EQ(ip->lookups.load(), 4);

	// clear_cache of one host drops all its types, and only its own.
	ip->resolve_hostname("one.test");
	const int before = ip->lookups.load();
	ip->clear_cache("two.test");
	ip->resolve_hostname("one.test");
	EXPECT_EQ(ip->lookups.load(), before);
	ip->resolve_hostname("two.test", IP::TYPE_IPV4);
	ip->resolve_hostname("two.test");
	EXPECT_EQ(ip->lookups.load(), before + 2);
	ip->clear_cache();
	ip->resolve_hostname("one.test");
	EXPECT_EQ(ip->lookups.load(), before + 3);
}

TEST_F(IPTest, QueuedLookups) {
	QuietErrors quiet;
	ErrorCapture errors;

	const IP::ResolverID id = ip->resolve_hostname_queue_item("two.test");
	ASSERT_EQ(id, 0);
	ASSERT_EQ(wait_done(id), IP::RESOLVER_STATUS_DONE);
	EXPECT_EQ(String(ip->get_resolve_item_address(id)), "10.0.0.1");
	EXPECT_EQ(ip->get_resolve_item_addresses(id).size(), 2);

	// A cached answer completes at once.
	const IP::ResolverID cached = ip->resolve_hostname_queue_item("two.test");
	EXPECT_EQ(cached, 1);
	EXPECT_EQ(ip->get_resolve_item_status(cached), IP::RESOLVER_STATUS_DONE);

	const IP::ResolverID missing = ip->resolve_hostname_queue_item("none.test");
	EXPECT_EQ(wait_done(missing), IP::RESOLVER_STATUS_ERROR);
	errors.clear();
	EXPECT_FALSE(ip->get_resolve_item_address(missing).is_valid());
	EXPECT_TRUE(errors.has_report("Resolve of 'none.test' didn't complete yet."));

	// Erased slots are reused lowest first; out-of-range ids are refused.
	ip->erase_resolve_item(id);
	errors.clear();
	EXPECT_EQ(ip->get_resolve_item_status(id), IP::RESOLVER_STATUS_NONE);
	EXPECT_TRUE(errors.has_report("Condition status == IP::RESOLVER_STATUS_NONE"));
	EXPECT_EQ(ip->resolve_hostname_queue_item("two.test"), id);
	errors.clear();
	EXPECT_EQ(ip->get_resolve_item_status(IP::RESOLVER_MAX_QUERIES), IP::RESOLVER_STATUS_NONE);
	EXPECT_FALSE(errors.empty());
}

TEST_F(IPTest, FullTableRefusesTheNextQuery) {
	QuietErrors quiet;
	ErrorCapture errors;
	ip->resolve_hostname("one.test"); // Cached: every query completes at once.
	for (int i = 0; i < IP::RESOLVER_MAX_QUERIES; i++) {
		ASSERT_EQ(ip->resolve_hostname_queue_item("one.test"), i);
	}
	EXPECT_EQ(ip->resolve_hostname_queue_item("one.test"), IP::RESOLVER_INVALID_ID);
	EXPECT_TRUE(errors.has_report("Out of resolver queries"));
	ip->erase_resolve_item(17);
	EXPECT_EQ(ip->resolve_hostname_queue_item("one.test"), 17);
}

TEST_F(IPTest, AnswerOfAnErasedQueryIsDropped) {
	ip->close_gate();
	const IP::ResolverID id = ip->resolve_hostname_queue_item("two.test");
	ASSERT_TRUE(wait_for([&]() { return ip->in_lookup.load(); }));
	ip->erase_resolve_item(id);
	// The slot goes to a new query while the old lookup still runs.
	const IP::ResolverID reused = ip->resolve_hostname_queue_item("one.test");
	EXPECT_EQ(reused, id);
	ip->open_gate();

	ASSERT_EQ(wait_done(reused), IP::RESOLVER_STATUS_DONE);
	EXPECT_EQ(String(ip->get_resolve_item_address(reused)), "192.168.1.1");
	// Nothing was cached for the erased lookup.
	const int before = ip->lookups.load();
	ip->resolve_hostname("two.test");
	EXPECT_EQ(ip->lookups.load(), before + 1);
}

TEST_F(IPTest, LocalAddressesAndInterfaces) {
	List<IPAddress> addresses;
	ip->get_local_addresses(&addresses);
	ASSERT_EQ(addresses.size(), 2);
	// Inserted at the front: the reverse of the record's order.
	EXPECT_EQ(String(addresses.front()->get()), "10.0.0.2");

	const Array interfaces = ip->call("get_local_interfaces");
	ASSERT_EQ(interfaces.size(), 1);
	const Dictionary a = interfaces[0];
	EXPECT_EQ(String(a["friendly"]), "A");
	EXPECT_EQ(String(a["index"]), "1");
	const Array list = a["addresses"];
	ASSERT_EQ(list.size(), 2);
	EXPECT_EQ(String(list[0]), "10.0.0.2");
}

} // namespace
