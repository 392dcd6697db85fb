#include "scene/resources/material.h"

#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

namespace {

// A material with no overrides, as a script-derived one without methods.
class BareMaterial : public Material {
	GDCLASS(BareMaterial, Material);

public:
	int dirty_calls = 0;
	void add_to_dirty_list() { dirty_calls++; }
	void init_now() { _mark_initialized(callable_mp(this, &BareMaterial::add_to_dirty_list), Callable()); }
	bool initialized() { return _is_initialized(); }
};

void register_materials() {
	if (!ClassDB::class_exists("Material")) {
		GDREGISTER_VIRTUAL_CLASS(Material);
		GDREGISTER_CLASS(PlaceholderMaterial);
	}
	if (!ClassDB::class_exists("BareMaterial")) {
		GDREGISTER_CLASS(BareMaterial);
	}
}

Ref<BareMaterial> make() {
	register_materials();
	Ref<BareMaterial> m;
	m.instantiate();
	return m;
}

} // namespace

TEST(Material, NextPassRefusesCyclesAcceptsChains) {
	Ref<BareMaterial> a = make(), b = make(), c = make();
	ErrorCapture errors;
	a->set_next_pass(a);
	EXPECT_TRUE(a->get_next_pass().is_null());
	EXPECT_TRUE(errors.has_error("Condition \"pass_child == this\" is true."));
	EXPECT_NE(errors.last().message.find("recursive loop"), std::string::npos);

	a->set_next_pass(b);
	b->set_next_pass(c);
	EXPECT_EQ(a->get_next_pass(), b);
	EXPECT_EQ(b->get_next_pass(), c);
	errors.clear();
	c->set_next_pass(a);
	EXPECT_TRUE(c->get_next_pass().is_null());
	EXPECT_EQ(errors.count(), 1u);
	a->set_next_pass(Ref<Material>());
	c->set_next_pass(a);
	EXPECT_EQ(c->get_next_pass(), a);
}

TEST(Material, RenderPriorityBounds) {
	Ref<BareMaterial> m = make();
	EXPECT_EQ(m->get_render_priority(), 0);
	m->set_render_priority(-128);
	EXPECT_EQ(m->get_render_priority(), -128);
	m->set_render_priority(127);
	EXPECT_EQ(m->get_render_priority(), 127);
	ErrorCapture errors;
	m->set_render_priority(128);
	m->set_render_priority(-129);
	EXPECT_EQ(m->get_render_priority(), 127);
	EXPECT_TRUE(errors.has_error("Condition \"p_priority > RENDER_PRIORITY_MAX\" is true."));
	EXPECT_TRUE(errors.has_error("Condition \"p_priority < RENDER_PRIORITY_MIN\" is true."));
}

TEST(Material, MissingRequiredOverridesAndPlaceholder) {
	Ref<BareMaterial> m = make();
	ErrorCapture errors;
	EXPECT_FALSE(m->get_shader_rid().is_valid());
	EXPECT_EQ(int(m->get_shader_mode()), 5);
	EXPECT_TRUE(errors.has_error("Required virtual method BareMaterial::_get_shader_rid must be overridden before calling."));
	EXPECT_FALSE(m->get_rid().is_valid());

	Ref<Material> placeholder = m->create_placeholder();
	ASSERT_TRUE(placeholder.is_valid());
	EXPECT_TRUE(Object::cast_to<PlaceholderMaterial>(placeholder.ptr()) != nullptr);
	EXPECT_FALSE(placeholder->get_shader_rid().is_valid());
	EXPECT_EQ(placeholder->get_shader_mode(), RS::SHADER_CANVAS_ITEM);
	EXPECT_EQ(placeholder->get_base_extension(), "material");
	EXPECT_EQ(placeholder->get_save_class(), "Material");
}

TEST(Material, OutsideALoadReadyAtOnce) {
	Ref<BareMaterial> m = make();
	EXPECT_FALSE(m->initialized());
	m->init_now();
	EXPECT_TRUE(m->initialized());
	EXPECT_EQ(m->dirty_calls, 1);
}

TEST(Material, ScriptInterfaceHidesUnusableSettings) {
	Ref<BareMaterial> m = make();
	List<PropertyInfo> props;
	m->get_property_list(&props);
	for (const PropertyInfo &pi : props) {
		if (pi.name == "next_pass" || pi.name == "render_priority") {
			EXPECT_EQ(pi.usage, PROPERTY_USAGE_NONE) << String(pi.name).utf8().get_data();
		}
	}
	EXPECT_EQ(ClassDB::get_integer_constant("Material", "RENDER_PRIORITY_MIN"), -128);
	MethodBind *mb = ClassDB::get_method("Material", "inspect_native_shader_code");
	ASSERT_NE(mb, nullptr);
	EXPECT_EQ(mb->get_hint_flags() & METHOD_FLAG_EDITOR, uint32_t(METHOD_FLAG_EDITOR));
	List<MethodInfo> virtuals;
	ClassDB::get_virtual_methods("Material", &virtuals, true);
	ASSERT_EQ(virtuals.size(), 4);
	EXPECT_EQ(virtuals.front()->get().name, StringName("_get_shader_rid"));
	EXPECT_TRUE(virtuals.front()->get().flags & METHOD_FLAG_VIRTUAL_REQUIRED);
}
