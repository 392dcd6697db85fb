#include "tests/scene/main/scene_test_common.h"

#include "core/io/resource.h"
#include "scene/main/resource_preloader.h"

namespace {

class ResourcePreloaderTest : public testing::Test {
protected:
	ResourcePreloader *pre = nullptr;
	static void SetUpTestSuite() { ensure_scene_test_env(); }
	void SetUp() override { pre = memnew(ResourcePreloader); }
	void TearDown() override { memdelete(pre); }

	static Ref<Resource> res() {
		Ref<Resource> r;
		r.instantiate();
		return r;
	}
	std::vector<std::string> names() {
		std::vector<std::string> out;
		List<StringName> list;
		pre->get_resource_list(&list);
		for (const StringName &n : list) {
			out.push_back(str(n));
		}
		return out;
	}
};

TEST_F(ResourcePreloaderTest, TakenNamesGetNumbers) {
	Ref<Resource> a1 = res(), a2 = res(), a3 = res(), a22 = res();
	pre->add_resource("a", a1);
	pre->add_resource("a", a2);
	pre->add_resource("a", a3);
	pre->add_resource("a 2", a22);
	EXPECT_EQ(names(), (std::vector<std::string>{ "a", "a 2", "a 3", "a 2 2" }));
	EXPECT_EQ(pre->get_resource("a 2"), a2);
	EXPECT_EQ(pre->get_resource("a 2 2"), a22);

	pre->remove_resource("a");
	pre->add_resource("a", a1);
	EXPECT_EQ(pre->get_resource("a"), a1);
	EXPECT_EQ(names().back(), "a");
}

TEST_F(ResourcePreloaderTest, RenameAndRefusals) {
	QuietErrors quiet;
	ErrorCapture errors;
	Ref<Resource> x = res(), y = res();
	pre->add_resource("x", x);
	pre->add_resource("y", y);
	pre->rename_resource("x", "y");
	EXPECT_FALSE(pre->has_resource("x"));
	EXPECT_EQ(pre->get_resource("y 2"), x);
	EXPECT_EQ(pre->get_resource("y"), y);

	errors.clear();
	pre->rename_resource("nope", "z");
	EXPECT_TRUE(errors.has_error("Condition \"!resources.has(p_from_name)\" is true."));
	errors.clear();
	pre->remove_resource("nope");
	EXPECT_TRUE(errors.has_error("Condition \"!resources.has(p_name)\" is true."));
	errors.clear();
	EXPECT_TRUE(pre->get_resource("nope").is_null());
	EXPECT_FALSE(errors.empty());
	errors.clear();
	EXPECT_FALSE(pre->has_resource("nope"));
	EXPECT_TRUE(errors.empty());
	pre->add_resource("null", Ref<Resource>());
	EXPECT_TRUE(errors.has_error("Condition \"p_resource.is_null()\" is true."));
	EXPECT_FALSE(pre->has_resource("null"));
}

TEST_F(ResourcePreloaderTest, StoredFormIsSortedAndRoundTrips) {
	Ref<Resource> b = res(), a = res();
	pre->add_resource("b", b);
	pre->add_resource("a", a);
	const Array stored = pre->get("resources");
	ASSERT_EQ(stored.size(), 2);
	const PackedStringArray names_stored = stored[0];
	const Array resources = stored[1];
	ASSERT_EQ(names_stored.size(), 2);
	EXPECT_EQ(names_stored[0], "a");
	EXPECT_EQ(names_stored[1], "b");
	EXPECT_EQ(Ref<Resource>(resources[0]), a);
	EXPECT_EQ(Ref<Resource>(resources[1]), b);
	EXPECT_EQ(names(), (std::vector<std::string>{ "b", "a" }));

	ResourcePreloader *other = memnew(ResourcePreloader);
	other->set("resources", stored);
	EXPECT_EQ(other->get_resource("a"), a);
	EXPECT_EQ(other->get_resource("b"), b);
	memdelete(other);
}

TEST_F(ResourcePreloaderTest, BadStoredFormsLeaveItEmpty) {
	QuietErrors quiet;
	ErrorCapture errors;
	pre->add_resource("keep", res());

	Array one;
	one.push_back(PackedStringArray());
	pre->set("resources", one);
	EXPECT_TRUE(errors.has_error("Condition \"p_data.size() != 2\" is true."));
	EXPECT_TRUE(names().empty());

	PackedStringArray three;
	three.push_back("a");
	three.push_back("b");
	three.push_back("c");
	Array two_res;
	two_res.push_back(res());
	two_res.push_back(res());
	Array mismatch;
	mismatch.push_back(three);
	mismatch.push_back(two_res);
	errors.clear();
	pre->set("resources", mismatch);
	EXPECT_TRUE(errors.has_error("Condition \"names.size() != resdata.size()\" is true."));
	EXPECT_TRUE(names().empty());

	// A nil entry is skipped, the rest kept.
	PackedStringArray two;
	two.push_back("a");
	two.push_back("b");
	Array with_nil;
	with_nil.push_back(Variant());
	with_nil.push_back(res());
	Array data;
	data.push_back(two);
	data.push_back(with_nil);
	errors.clear();
	pre->set("resources", data);
	EXPECT_FALSE(errors.empty());
	EXPECT_EQ(names(), (std::vector<std::string>{ "b" }));
}

} // namespace
