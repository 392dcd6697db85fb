#include "scene/property_list_helper.h"

#include "core/object/class_db.h"
#include "tests/scene/main/scene_test_common.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An owner with a list of items, each with a text and an id.
class ItemOwner : public Object {
	GDCLASS(ItemOwner, Object);

public:
	static PropertyListHelper base_property_helper;
	PropertyListHelper property_helper;

	std::vector<std::string> texts;
	std::vector<int> ids;
	std::vector<int> set_calls;

	int get_item_count() const { return int(texts.size()); }
	void set_item_text(int p_index, const String &p_text) {
		set_calls.push_back(p_index);
		if (p_index >= 0 && p_index < int(texts.size())) {
			texts[p_index] = p_text.utf8().get_data();
		}
	}
	String get_item_text(int p_index) const { return String::utf8(texts[p_index].c_str()); }
	void set_item_id(int p_index, int p_id) { ids[p_index] = p_id; }
	int get_item_id(int p_index) const { return ids[p_index]; }

	void add_item(const char *p_text) {
		texts.push_back(p_text);
		ids.push_back(0);
	}

	static void setup_base() {
		if (base_property_helper.is_initialized()) {
			return;
		}
		base_property_helper.set_prefix("item_");
		base_property_helper.set_array_length_getter(&ItemOwner::get_item_count);
		base_property_helper.register_property(PropertyInfo(Variant::STRING, "text"), String(), &ItemOwner::set_item_text, &ItemOwner::get_item_text);
		base_property_helper.register_property(PropertyInfo(Variant::INT, "id", PROPERTY_HINT_RANGE, "0,10,1,or_greater", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_STORE_IF_NULL), 0, &ItemOwner::set_item_id, &ItemOwner::get_item_id);
		PropertyListHelper::register_base_helper(&base_property_helper);
	}

	ItemOwner() {
		setup_base();
		property_helper.setup_for_instance(base_property_helper, this);
	}
};

PropertyListHelper ItemOwner::base_property_helper;

class PropertyListHelperTest : public testing::Test {
protected:
	ItemOwner *owner = nullptr;
	void SetUp() override {
		owner = memnew(ItemOwner);
		owner->add_item("");
		owner->add_item("one");
		owner->add_item("two");
	}
	void TearDown() override { memdelete(owner); }
};

TEST_F(PropertyListHelperTest, NameGrammar) {
	const PropertyListHelper &h = owner->property_helper;
	Variant v;
	EXPECT_TRUE(h.property_get_value("item_2/text", v));
	EXPECT_EQ(v, Variant("two"));
	EXPECT_TRUE(h.property_get_value("item_+1/text", v));
	EXPECT_EQ(v, Variant("one"));

	struct Case {
		const char *name;
		bool valid;
		bool gettable;
	};
	const Case cases[] = {
		{ "item_3/text", true, false },
		{ "item_-1/text", true, false },
		{ "item_/text", false, false },
		{ "item_1", false, false },
		{ "item_1/foo", false, false },
		{ "item_x/text", false, false },
		{ "item_2/text/extra", false, false },
		{ "other_1/text", false, false },
		{ "item_4294967297/text", true, false }, // past the 32-bit range: no wrap to 1
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		v = "untouched";
		EXPECT_EQ(h.is_property_valid(c.name), c.valid);
		EXPECT_EQ(h.property_can_revert(c.name), c.valid);
		EXPECT_EQ(h.property_get_value(c.name, v), c.gettable);
		EXPECT_EQ(v, Variant("untouched"));
		EXPECT_FALSE(h.property_set_value(c.name, "x"));
	}
	EXPECT_TRUE(owner->set_calls.empty());

	int index = -5;
	EXPECT_TRUE(h.is_property_valid("item_7/id", &index));
	EXPECT_EQ(index, 7);
}

TEST_F(PropertyListHelperTest, SetRevertAndOutOfBounds) {
	PropertyListHelper &h = owner->property_helper;
	EXPECT_TRUE(h.property_set_value("item_0/text", "zero"));
	EXPECT_EQ(owner->texts[0], "zero");

	Variant revert;
	EXPECT_TRUE(h.property_get_revert("item_1/id", revert));
	EXPECT_EQ(revert, Variant(0));
	EXPECT_FALSE(h.property_get_revert("item_3/id", revert));

	EXPECT_FALSE(h.property_set_value("item_3/text", "x"));
	h.enable_out_of_bounds_assign();
	EXPECT_TRUE(h.property_set_value("item_3/text", "x"));
	ASSERT_EQ(owner->set_calls.size(), 2u);
	EXPECT_EQ(owner->set_calls.back(), 3);
	EXPECT_FALSE(h.property_set_value("item_-1/text", "x"));
}

TEST_F(PropertyListHelperTest, PropertyListOrderAndStorage) {
	List<PropertyInfo> list;
	owner->property_helper.get_property_list(&list);
	std::vector<std::string> names;
	std::vector<bool> stored;
	for (const PropertyInfo &pi : list) {
		names.push_back(str(pi.name));
		stored.push_back(pi.usage & PROPERTY_USAGE_STORAGE);
	}
	EXPECT_EQ(names, (std::vector<std::string>{ "item_0/text", "item_0/id", "item_1/text", "item_1/id", "item_2/text", "item_2/id" }));
	// Empty text is at its default and not stored; ids are always stored.
	EXPECT_EQ(stored, (std::vector<bool>{ false, true, true, true, true, true }));
}

TEST(PropertyListHelperBase, ClearBaseHelpers) {
	ItemOwner::setup_base();
	ASSERT_TRUE(ItemOwner::base_property_helper.is_initialized());
	PropertyListHelper::clear_base_helpers();
	EXPECT_FALSE(ItemOwner::base_property_helper.is_initialized());
	// Setting up again works after a clear.
	ItemOwner::setup_base();
	EXPECT_TRUE(ItemOwner::base_property_helper.is_initialized());
	PropertyListHelper::clear_base_helpers();
}

} // namespace
