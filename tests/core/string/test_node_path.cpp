#include "core/string/node_path.h"

#include "core/templates/hash_map.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

class NodePathTest : public testing::Test {
protected:
	static void SetUpTestSuite() {
		if (!StringName::is_configured()) {
			StringName::setup();
		}
	}
};

std::string text_of(const NodePath &p_path) {
	return String(p_path).utf8().get_data();
}

std::string name_text(const StringName &p_name) {
	return String(p_name).utf8().get_data();
}

std::vector<std::string> names_of(const Vector<StringName> &p_names) {
	std::vector<std::string> out;
	for (int i = 0; i < p_names.size(); i++) {
		out.push_back(name_text(p_names[i]));
	}
	return out;
}

Vector<StringName> sn_list(std::initializer_list<const char *> p_names) {
	Vector<StringName> out;
	for (const char *n : p_names) {
		out.push_back(StringName(n));
	}
	return out;
}

} // namespace

TEST_F(NodePathTest, EmptyText) {
	NodePath p("");
	EXPECT_TRUE(p.is_empty());
	EXPECT_EQ(text_of(p), "");
	EXPECT_EQ(p.hash(), 0u);
	EXPECT_FALSE(p.is_absolute());
	EXPECT_EQ(p.get_name_count(), 0);
	EXPECT_EQ(p.get_subname_count(), 0);
	EXPECT_EQ(p.get_total_name_count(), 0);
	EXPECT_EQ(p, NodePath());
}

TEST_F(NodePathTest, RootOnly) {
	NodePath p("/");
	EXPECT_FALSE(p.is_empty());
	EXPECT_TRUE(p.is_absolute());
	EXPECT_EQ(p.get_name_count(), 0);
	EXPECT_EQ(text_of(p), "/");
	EXPECT_NE(p, NodePath());
	EXPECT_EQ(p.hash(), 1u);
}

TEST_F(NodePathTest, NamesAndSubnames) {
	NodePath p("a/b:c:d");
	EXPECT_FALSE(p.is_absolute());
	EXPECT_EQ(names_of(p.get_names()), (std::vector<std::string>{ "a", "b" }));
	EXPECT_EQ(names_of(p.get_subnames()), (std::vector<std::string>{ "c", "d" }));
	EXPECT_EQ(name_text(p.get_concatenated_names()), "a/b");
	EXPECT_EQ(name_text(p.get_concatenated_subnames()), "c:d");
	EXPECT_EQ(p.get_total_name_count(), 4);
	EXPECT_EQ(name_text(p.get_name(1)), "b");
	EXPECT_EQ(name_text(p.get_subname(0)), "c");
	EXPECT_EQ(text_of(p), "a/b:c:d");
}

TEST_F(NodePathTest, ParseTable) {
	struct Case {
		const char *input;
		const char *text;
		bool absolute;
		int names;
		int subnames;
	};
	const Case cases[] = {
		{ "a:", "a", false, 1, 0 },
		{ ":x", ":x", false, 0, 1 },
		{ "//a///b//", "/a/b", true, 2, 0 },
		{ "a//b/", "a/b", false, 2, 0 },
		{ "Player/Camera:position:x", "Player/Camera:position:x", false, 2, 2 },
		{ "%Unique/child", "%Unique/child", false, 2, 0 },
		{ "../a/.", "../a/.", false, 3, 0 },
		{ "/root:a/b", "/root:a/b", true, 1, 1 },
		{ "a:b:", "a:b", false, 1, 1 },
	};
	for (const Case &c : cases) {
		NodePath p(c.input);
		EXPECT_EQ(text_of(p), c.text) << c.input;
		EXPECT_EQ(p.is_absolute(), c.absolute) << c.input;
		EXPECT_EQ(p.get_name_count(), c.names) << c.input;
		EXPECT_EQ(p.get_subname_count(), c.subnames) << c.input;
	}
	EXPECT_EQ(NodePath("a:"), NodePath("a"));
	EXPECT_EQ(NodePath("%Unique/child").get_name(0).is_node_unique_name(), true);
}

TEST_F(NodePathTest, ColonOnlyIsEmpty) {
	EXPECT_TRUE(NodePath(":").is_empty());
	EXPECT_TRUE(NodePath("///").is_absolute());
	EXPECT_EQ(NodePath("///").get_name_count(), 0);
}

TEST_F(NodePathTest, InvalidDoubleColon) {
	const char *bad[] = { "a::b", "a::", "::", "/x:y::z" };
	for (const char *text : bad) {
		ErrorCapture cap;
		NodePath p(text);
		EXPECT_TRUE(p.is_empty()) << text;
		ASSERT_EQ(cap.count(), 1u) << text;
		EXPECT_EQ(cap.last().message, std::string("Invalid NodePath '") + text + "'.");
		EXPECT_EQ(cap.last().error, "Method/function failed.");
		EXPECT_EQ(cap.last().function, "NodePath");
	}
}

TEST_F(NodePathTest, EmptyPathAccessorsReport) {
	NodePath p;
	ErrorCapture cap;
	EXPECT_TRUE(p.get_name(0).is_empty());
	EXPECT_TRUE(p.get_subname(0).is_empty());
	EXPECT_TRUE(p.get_concatenated_names().is_empty());
	EXPECT_TRUE(p.get_concatenated_subnames().is_empty());
	ASSERT_EQ(cap.count(), 4u);
	for (const CapturedError &e : cap.errors) {
		EXPECT_EQ(e.error, "Parameter \"data\" is null.");
	}
	EXPECT_TRUE(p.get_names().is_empty());
	EXPECT_TRUE(p.get_subnames().is_empty());
}

TEST_F(NodePathTest, IndexOutOfRangeReports) {
	NodePath p("a/b:c");
	ErrorCapture cap;
	EXPECT_TRUE(p.get_name(2).is_empty());
	EXPECT_TRUE(p.get_subname(-1).is_empty());
	ASSERT_EQ(cap.count(), 2u);
	EXPECT_EQ(cap.errors[0].error, "Index p_idx = 2 is out of bounds (data->names.size() = 2).");
	EXPECT_EQ(cap.errors[1].error, "Index p_idx = -1 is out of bounds (data->subnames.size() = 1).");
}

TEST_F(NodePathTest, ListConstructors) {
	EXPECT_TRUE(NodePath(Vector<StringName>(), false).is_empty());
	EXPECT_FALSE(NodePath(Vector<StringName>(), true).is_empty());
	EXPECT_TRUE(NodePath(Vector<StringName>(), Vector<StringName>(), false).is_empty());

	NodePath p(sn_list({ "a", "b" }), sn_list({ "c" }), true);
	EXPECT_EQ(text_of(p), "/a/b:c");
	EXPECT_EQ(p, NodePath("/a/b:c"));
	EXPECT_EQ(text_of(NodePath(sn_list({ "x" }), false)), "x");
}

TEST_F(NodePathTest, CopiesShareAndCompare) {
	NodePath a("x/y:z");
	NodePath b = a;
	EXPECT_EQ(a, b);
	NodePath c;
	c = a;
	EXPECT_EQ(c, a);
	c = c;
	EXPECT_EQ(text_of(c), "x/y:z");
	NodePath d("x/y:z");
	EXPECT_EQ(a, d);
	EXPECT_NE(a, NodePath("/x/y:z"));
	EXPECT_NE(a, NodePath("x/y"));
	EXPECT_NE(a, NodePath("x/y:w"));
	NodePath moved = std::move(b);
	EXPECT_EQ(moved, a);
	EXPECT_TRUE(b.is_empty());
}

TEST_F(NodePathTest, HashIgnoresOrderButEqualityDoesNot) {
	NodePath ab("a/b");
	NodePath ba("b/a");
	EXPECT_EQ(ab.hash(), ba.hash());
	EXPECT_NE(ab, ba);
	EXPECT_EQ(ab.hash(), StringName("a").hash() ^ StringName("b").hash());
	EXPECT_EQ(NodePath("/a:b").hash(), 1u ^ StringName("a").hash() ^ StringName("b").hash());
	// Different cached hashes reject at once; equal paths share the hash.
	NodePath ab2("a/b");
	EXPECT_EQ(ab.hash(), ab2.hash());
	EXPECT_EQ(ab, ab2);
	EXPECT_NE(ab, NodePath("a/c"));
}

TEST_F(NodePathTest, Slice) {
	struct Case {
		const char *path;
		int begin;
		int end;
		const char *expected;
	};
	const Case cases[] = {
		{ "a/b:c", 1, 3, "b:c" },
		{ "a/b:c", 2, 3, ":c" },
		{ "/a/b", 0, 1, "/a" },
		{ "/a/b", 1, 2, "b" },
		{ "/a/b:c:d", 0, INT_MAX, "/a/b:c:d" },
		{ "/a/b:c:d", -2, INT_MAX, ":c:d" },
		{ "/a/b:c:d", 1, -1, "b:c" },
		{ "a/b/c", -100, 100, "a/b/c" },
		{ "a/b/c", 3, 3, "" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(text_of(NodePath(c.path).slice(c.begin, c.end)), c.expected) << c.path << " " << c.begin << " " << c.end;
	}
	EXPECT_TRUE(NodePath("a/b/c").slice(3, 3).is_empty());
}

TEST_F(NodePathTest, SliceBeginAfterEndReports) {
	ErrorCapture cap;
	NodePath r = NodePath("a/b/c").slice(2, 1);
	EXPECT_TRUE(r.is_empty());
	EXPECT_TRUE(cap.has_error("Condition \"begin > end\" is true. Returning: result"));
}

TEST_F(NodePathTest, RelPathTo) {
	EXPECT_EQ(text_of(NodePath("/root/a/b").rel_path_to(NodePath("/root/c"))), "../../c");
	EXPECT_EQ(text_of(NodePath("/root/a").rel_path_to(NodePath("/root/a"))), ".");
	EXPECT_EQ(text_of(NodePath("/root/a").rel_path_to(NodePath("/root/a/b/c:prop"))), "b/c:prop");
	EXPECT_EQ(text_of(NodePath("/x").rel_path_to(NodePath("/y"))), "../y");
	EXPECT_FALSE(NodePath("/root/a").rel_path_to(NodePath("/root/c")).is_absolute());

	ErrorCapture cap;
	EXPECT_TRUE(NodePath("root/a").rel_path_to(NodePath("/root")).is_empty());
	EXPECT_TRUE(NodePath("/root").rel_path_to(NodePath("root/a")).is_empty());
	ASSERT_EQ(cap.count(), 2u);
	EXPECT_EQ(cap.errors[0].error, "Condition \"!is_absolute()\" is true. Returning: NodePath()");
	EXPECT_EQ(cap.errors[1].error, "Condition \"!p_np.is_absolute()\" is true. Returning: NodePath()");
}

TEST_F(NodePathTest, AsPropertyPath) {
	EXPECT_EQ(text_of(NodePath("/root/a:b").get_as_property_path()), ":root/a:b");
	EXPECT_EQ(text_of(NodePath("Player/Camera:position").get_as_property_path()), ":Player/Camera:position");
	NodePath sub(":b");
	NodePath same = sub.get_as_property_path();
	EXPECT_EQ(text_of(same), ":b");
	EXPECT_EQ(same, sub);
	EXPECT_TRUE(NodePath().get_as_property_path().is_empty());
	NodePath prop = NodePath("/a/b").get_as_property_path();
	EXPECT_EQ(prop.get_name_count(), 0);
	EXPECT_EQ(prop.get_subname_count(), 1);
	EXPECT_FALSE(prop.is_absolute());
}

TEST_F(NodePathTest, Simplify) {
	struct Case {
		const char *path;
		const char *expected;
	};
	const Case cases[] = {
		{ "a/./b/../c", "a/c" },
		{ "a/..", "." },
		{ "../a", "../a" },
		{ ".", "." },
		{ "..", ".." },
		{ "../../a", "../../a" },
		{ "./a", "a" },
		{ "a/.", "a" },
		{ "/root/a/../b", "/root/b" },
		{ "a/b/../../c", "c" },
		{ "a/b/c:prop", "a/b/c:prop" },
		{ "./..", ".." },
	};
	for (const Case &c : cases) {
		NodePath p(c.path);
		p.simplify();
		EXPECT_EQ(text_of(p), c.expected) << c.path;
	}
}

TEST_F(NodePathTest, SimplifiedLeavesOriginalAndCopies) {
	NodePath original("a/./b");
	NodePath copy = original;
	EXPECT_EQ(text_of(original), "a/./b"); // Fills the cache.
	NodePath s = original.simplified();
	EXPECT_EQ(text_of(s), "a/b");
	EXPECT_EQ(text_of(original), "a/./b");
	EXPECT_EQ(text_of(copy), "a/./b");
	EXPECT_EQ(original.get_name_count(), 3);

	// simplify() on a shared block unshares it first.
	NodePath shared = original;
	shared.simplify();
	EXPECT_EQ(text_of(shared), "a/b");
	EXPECT_EQ(text_of(original), "a/./b");
	EXPECT_NE(shared, original);
	EXPECT_EQ(shared, NodePath("a/b"));
}

TEST_F(NodePathTest, PrependPeriod) {
	NodePath p("a/b");
	NodePath copy = p;
	EXPECT_EQ(text_of(p), "a/b");
	uint32_t h = p.hash();
	p.prepend_period();
	EXPECT_EQ(text_of(p), "./a/b");
	EXPECT_EQ(text_of(copy), "a/b");
	EXPECT_EQ(p.hash(), h ^ StringName(".").hash());

	NodePath q("./a");
	q.prepend_period();
	EXPECT_EQ(text_of(q), "./a");

	NodePath abs("/a");
	abs.prepend_period();
	EXPECT_EQ(text_of(abs), "/./a");

	NodePath sub(":x");
	sub.prepend_period();
	EXPECT_EQ(text_of(sub), ":x");
	NodePath empty;
	empty.prepend_period();
	EXPECT_TRUE(empty.is_empty());
}

TEST_F(NodePathTest, ConcurrentCacheFill) {
	// Const lookups on several threads fill the shared caches at once.
	for (int round = 0; round < 50; round++) {
		NodePath p(String("n") + String::num_int64(round) + "/child/leaf:prop:sub");
		std::atomic<int> bad{ 0 };
		std::vector<std::thread> threads;
		for (int t = 0; t < 4; t++) {
			threads.emplace_back([&, p]() {
				NodePath local = p;
				for (int i = 0; i < 20; i++) {
					if (String(local.get_concatenated_names()) != String("n") + String::num_int64(round) + "/child/leaf") {
						bad++;
					}
					if (String(local.get_concatenated_subnames()) != String("prop:sub")) {
						bad++;
					}
					if (local.hash() != p.hash()) {
						bad++;
					}
				}
			});
		}
		for (std::thread &th : threads) {
			th.join();
		}
		EXPECT_EQ(bad.load(), 0);
	}
}

TEST_F(NodePathTest, AsHashMapKey) {
	// "a/b" and "b/a" share a hash but stay distinct keys.
	HashMap<NodePath, int> map;
	map.insert(NodePath("a/b"), 1);
	map.insert(NodePath("b/a"), 2);
	map.insert(NodePath("/a/b"), 3);
	EXPECT_EQ(map.size(), 3u);
	EXPECT_EQ(map[NodePath("a/b")], 1);
	EXPECT_EQ(map[NodePath("b/a")], 2);
	EXPECT_EQ(map[NodePath("/a/b")], 3);
	EXPECT_FALSE(map.has(NodePath("a/c")));
}
