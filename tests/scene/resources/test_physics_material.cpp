#include "scene/resources/physics_material.h"

#include "tests/scene/resources/resource_test_common.h"

namespace {

class PhysicsMaterialTest : public SceneResourceTest {};

TEST_F(PhysicsMaterialTest, FlagsCarryTheSignOfTheComputedValues) {
	Ref<PhysicsMaterial> m;
	m.instantiate();
	EXPECT_FLOAT_EQ(m->computed_friction(), 1.0f);
	EXPECT_FLOAT_EQ(m->computed_bounce(), 0.0f);
	m->set_friction(0.5);
	m->set_rough(true);
	m->set_bounce(0.3);
	m->set_absorbent(true);
	EXPECT_FLOAT_EQ(m->computed_friction(), -0.5f);
	EXPECT_FLOAT_EQ(m->computed_bounce(), -0.3f);
	m->set_rough(false);
	m->set_absorbent(false);
	EXPECT_FLOAT_EQ(m->computed_friction(), 0.5f);
	EXPECT_FLOAT_EQ(m->computed_bounce(), 0.3f);
	EXPECT_EQ(m->get_base_extension(), "phymat");
}

TEST_F(PhysicsMaterialTest, EverySetterEmitsChangedEvenWithoutChange) {
	Ref<PhysicsMaterial> m;
	m.instantiate();
	SignalCounter *c = memnew(SignalCounter);
	c->watch(m.ptr(), "changed");
	m->set_friction(1.0);
	m->set_rough(false);
	m->set_bounce(0.0);
	m->set_absorbent(false);
	EXPECT_EQ(c->count, 4);
	memdelete(c);
}

TEST_F(PhysicsMaterialTest, ScriptInterfaceAndBinaryRoundTrip) {
	Ref<PhysicsMaterial> m;
	m.instantiate();
	m->set("friction", 2.5);
	m->set("rough", true);
	m->set("bounce", 0.75);
	m->set("absorbent", true);
	Ref<PhysicsMaterial> back = binary_round_trip(m);
	ASSERT_TRUE(back.is_valid());
	EXPECT_FLOAT_EQ(back->get_friction(), 2.5f);
	EXPECT_TRUE(back->is_rough());
	EXPECT_FLOAT_EQ(back->get_bounce(), 0.75f);
	EXPECT_TRUE(back->is_absorbent());
	EXPECT_FLOAT_EQ(float(back->call("get_friction")), 2.5f);
}

} // namespace
