#include "tests/scene/main/scene_test_common.h"

#include "core/config/engine.h"
#include "scene/main/viewport.h"
#include "scene/resources/3d/world_3d.h"

namespace {

using TreeWorld = SceneTreeFixture;

TEST_F(TreeWorld, EditorFollowsTheDefaultEnvironmentSetting) {
	Engine *own_engine = Engine::get_singleton() ? nullptr : memnew(Engine);
	Engine::get_singleton()->set_editor_hint(true);
	ProjectSettings *ps = ProjectSettings::get_singleton();
	const Ref<World3D> world = tree->get_root()->get_world_3d();
	ASSERT_TRUE(world.is_valid());

	// A resource already in the cache under the path is reused.
	Ref<Resource> env;
	env.instantiate();
	env->set_path("res://editor_fallback_env.tres");
	ps->set_setting("rendering/environment/defaults/default_environment", " res://editor_fallback_env.tres ");
	tree->process(0);
	EXPECT_EQ(world->get_fallback_environment(), env);

	// A path that does not load clears both the setting and the fallback.
	ps->set_setting("rendering/environment/defaults/default_environment", "res://missing_fallback_env.tres");
	{
		QuietErrors quiet;
		tree->process(0);
	}
	EXPECT_TRUE(world->get_fallback_environment().is_null());
	EXPECT_EQ(String(ps->get_setting("rendering/environment/defaults/default_environment")), String());

	// An unknown UID changes nothing this frame.
	world->set_fallback_environment(env);
	ps->set_setting("rendering/environment/defaults/default_environment", "uid://nonexistent");
	tree->process(0);
	EXPECT_EQ(world->get_fallback_environment(), env);

	// Outside the editor nothing is refreshed.
	Engine::get_singleton()->set_editor_hint(false);
	ps->set_setting("rendering/environment/defaults/default_environment", "");
	tree->process(0);
	EXPECT_EQ(world->get_fallback_environment(), env);
	if (own_engine) {
		memdelete(own_engine);
	}
}

TEST_F(TreeWorld, RootListensAndOwnsItsWorld) {
	Window *root = tree->get_root();
	EXPECT_TRUE(root->is_audio_listener_2d());
	EXPECT_TRUE(root->is_audio_listener_3d());
	EXPECT_FALSE(root->is_using_own_world_3d());
	EXPECT_EQ(root->find_world_3d(), root->get_world_3d());

	// A nested viewport follows; its own private world is empty at first.
	Viewport *sub = memnew(Viewport);
	root->add_child(sub);
	EXPECT_EQ(sub->find_world_3d(), root->get_world_3d());
	EXPECT_TRUE(sub->get_world_3d().is_null());
	sub->set_use_own_world_3d(true);
	EXPECT_TRUE(sub->find_world_3d().is_valid());
	EXPECT_NE(sub->find_world_3d(), root->get_world_3d());
	sub->set_use_own_world_3d(false);
	EXPECT_EQ(sub->find_world_3d(), root->get_world_3d());
}

} // namespace
