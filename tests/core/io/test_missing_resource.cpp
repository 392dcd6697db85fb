#include "core/io/missing_resource.h"

#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

using namespace io_test;

TEST(MissingResource, RecordsWhatTheResourceDoesNotKnow) {
	Ref<MissingResource> m;
	m.instantiate();
	m->set_original_class("GoneClass");
	EXPECT_EQ(u8(m->get_save_class()), "GoneClass");

	// Not recording: unknown properties are not taken.
	m->set("early", 1);
	EXPECT_EQ(m->get("early").get_type(), Variant::NIL);

	m->set_recording_properties(true);
	m->set("resource_name", "named");
	m->set("power", 9);
	m->set("label", "x");
	m->set("power", 10);
	m->set_recording_properties(false);
	EXPECT_EQ(u8(m->get_name()), "named");

	List<PropertyInfo> props;
	m->get_property_list(&props);
	std::vector<std::string> recorded;
	for (const PropertyInfo &p : props) {
		if (p.name == StringName("power") || p.name == StringName("label")) {
			recorded.push_back(u8(p.name));
			EXPECT_TRUE(p.usage & PROPERTY_USAGE_STORAGE);
		}
	}
	ASSERT_EQ(recorded.size(), 2u);
	EXPECT_EQ(recorded[0], "power");
	EXPECT_EQ(recorded[1], "label");

	// After recording, known entries are overwritten and new ones refused.
	m->set("power", 11);
	EXPECT_EQ(int(m->get("power")), 11);
	m->set("other", 1);
	EXPECT_EQ(m->get("other").get_type(), Variant::NIL);
}
