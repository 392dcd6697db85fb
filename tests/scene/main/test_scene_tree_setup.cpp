#include "tests/scene/main/scene_test_common.h"

#include "core/config/engine.h"
#include "core/input/input_event.h"
#include "scene/main/shader_globals_override.h"
#include "scene/main/status_indicator.h"
#include "scene/main/viewport.h"
#include "scene/resources/3d/world_3d.h"
#include "scene/resources/packed_scene.h"

namespace {

using TreeSetup = SceneTreeFixture;

TEST_F(TreeSetup, ConstructionAppliesSettingDefaults) {
	Window *root = tree->get_root();
	EXPECT_EQ(str(root->get_name()), "root");
	EXPECT_EQ(root->get_min_size(), Size2i(64, 64));
	EXPECT_EQ(root->get_process_mode(), Node::PROCESS_MODE_PAUSABLE);
	const Viewport::RootOptions &opt = root->root_options;
	EXPECT_EQ(opt.msaa_2d, 0);
	EXPECT_EQ(opt.screen_space_aa, 0);
	EXPECT_FALSE(opt.use_taa);
	EXPECT_EQ(opt.vrs_mode, 0);
	EXPECT_EQ(opt.positional_shadow_atlas_size, 4096);
	const int quadrants[4] = { 2, 2, 3, 4 };
	for (int i = 0; i < 4; i++) {
		EXPECT_EQ(opt.positional_shadow_atlas_quadrant_subdiv[i], quadrants[i]);
	}
	EXPECT_EQ(opt.sdf_oversize, 1);
	EXPECT_EQ(opt.sdf_scale, 1);
	EXPECT_TRUE(opt.physics_object_picking);
	EXPECT_TRUE(opt.vrs_image.is_null());
	ASSERT_TRUE(root->get_world_3d().is_valid());
	EXPECT_TRUE(root->get_world_3d()->get_fallback_environment().is_null());
	EXPECT_TRUE(root->is_audio_listener_3d());
	EXPECT_TRUE(root->is_audio_listener_2d());

	EXPECT_EQ(tree->get_collision_debug_contact_count(), 10000);
	EXPECT_FLOAT_EQ(tree->get_debug_paths_width(), 2.0f);
	EXPECT_EQ(tree->get_debug_collisions_color(), Color(0.0, 0.6, 0.7, 0.42));
	EXPECT_FALSE(tree->is_debugging_collisions_hint());
	EXPECT_FALSE(tree->is_debugging_paths_hint());
	EXPECT_FALSE(tree->is_debugging_navigation_hint());
	EXPECT_TRUE(ProjectSettings::get_singleton()->has_setting("debug/shapes/collision/draw_2d_outlines"));

	// A second tree leaves the singleton on the first.
	SceneTree *second = memnew(SceneTree);
	EXPECT_EQ(SceneTree::get_singleton(), tree);
	memdelete(second);
	EXPECT_EQ(SceneTree::get_singleton(), tree);
}

TEST_F(TreeSetup, MissingVrsTextureAndEnvironmentAreReported) {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	ps->set_setting("rendering/vrs/mode", 1);
	ps->set_setting("rendering/vrs/texture", "  res://missing_vrs.png ");
	ps->set_setting("rendering/environment/defaults/default_environment", "res://missing_env.tres");
	SceneTree *other = nullptr;
	{
		ErrorCapture errors;
		other = memnew(SceneTree);
		EXPECT_TRUE(errors.has_report("Non-existing or invalid VRS texture at 'res://missing_vrs.png'."));
		EXPECT_TRUE(errors.has_report("Default Environment as specified in the project setting \"rendering/environment/defaults/default_environment\" could not be loaded."));
	}
	EXPECT_TRUE(other->get_root()->root_options.vrs_image.is_null());
	memdelete(other);
	ps->set_setting("rendering/vrs/mode", 0);
	ps->set_setting("rendering/vrs/texture", "");
	ps->set_setting("rendering/environment/defaults/default_environment", "");

	// With mode 0 the path is not even loaded, and spaces count as empty.
	ps->set_setting("rendering/vrs/texture", "res://missing_vrs.png");
	ps->set_setting("rendering/environment/defaults/default_environment", "   ");
	{
		ErrorCapture errors;
		other = memnew(SceneTree);
		EXPECT_TRUE(errors.empty());
	}
	memdelete(other);
	ps->set_setting("rendering/vrs/texture", "");
	ps->set_setting("rendering/environment/defaults/default_environment", "");
}

TEST_F(TreeSetup, PauseAndSuspendStates) {
	LogNode *n = make("N");
	tree->get_root()->add_child(n);
	log.clear();
	tree->set_pause(true);
	tree->set_pause(true);
	EXPECT_EQ(std::count(log.begin(), log.end(), "N:paused"), 1);

	tree->set_suspend(true);
	{
		ErrorCapture errors;
		tree->set_pause(false);
		EXPECT_TRUE(errors.has_report("Pause state cannot be modified while suspended."));
	}
	EXPECT_TRUE(tree->is_paused());
	EXPECT_FALSE(n->can_process());
	n->set_process_mode(Node::PROCESS_MODE_ALWAYS);
	EXPECT_FALSE(n->can_process()); // suspended stops everything
	tree->set_suspend(false);
	EXPECT_TRUE(tree->is_paused());
	EXPECT_TRUE(n->can_process());
	tree->set_pause(false);
	tree->get_root()->remove_child(n);
	memdelete(n);
}

// Counts native input callbacks and optionally marks the input handled or
// removes another node from the tree.
class InputNode : public Node {
	GDCLASS(InputNode, Node);

public:
	std::vector<std::string> *log = nullptr;
	bool handle = false;
	Node *remove_on_input = nullptr;

	void input(const Ref<InputEvent> &p_event) override {
		log->push_back(str(get_name()) + ":input");
		if (remove_on_input) {
			remove_on_input->get_parent()->remove_child(remove_on_input);
		}
		if (handle) {
			get_viewport()->set_input_as_handled();
		}
	}
	void unhandled_input(const Ref<InputEvent> &p_event) override {
		log->push_back(str(get_name()) + ":unhandled");
	}
};

class TreeInput : public SceneTreeFixture {
protected:
	void SetUp() override {
		SceneTreeFixture::SetUp();
		ClassDB::register_class<InputNode>();
	}
	InputNode *input_node(const char *p_name) {
		InputNode *n = memnew(InputNode);
		n->set_name(p_name);
		n->log = &log;
		n->set_process_input(true);
		n->set_process_unhandled_input(true);
		tree->get_root()->add_child(n);
		return n;
	}
};

TEST_F(TreeInput, ReverseTreeOrderStopsWhenHandled) {
	InputNode *a = input_node("A");
	InputNode *b = input_node("B");
	InputNode *c = input_node("C");
	Ref<InputEventAction> ev;
	ev.instantiate();

	tree->get_root()->push_input(ev);
	EXPECT_EQ(log, (std::vector<std::string>{ "C:input", "B:input", "A:input", "C:unhandled", "B:unhandled", "A:unhandled" }));

	log.clear();
	b->handle = true;
	tree->get_root()->push_input(ev);
	EXPECT_EQ(log, (std::vector<std::string>{ "C:input", "B:input" }));

	// A pausable node gets nothing while the tree is paused.
	log.clear();
	b->handle = false;
	c->set_process_mode(Node::PROCESS_MODE_ALWAYS);
	tree->set_pause(true);
	tree->get_root()->push_input(ev);
	EXPECT_EQ(log, (std::vector<std::string>{ "C:input", "C:unhandled" }));
	tree->set_pause(false);

	for (Node *n : { (Node *)a, (Node *)b, (Node *)c }) {
		tree->get_root()->remove_child(n);
		memdelete(n);
	}
}

TEST_F(TreeInput, NodeRemovedDuringDeliveryIsSkipped) {
	InputNode *a = input_node("A");
	InputNode *b = input_node("B");
	b->remove_on_input = a;
	Ref<InputEventAction> ev;
	ev.instantiate();
	tree->_call_input_pause(StringName("_vp_input" + itos(tree->get_root()->get_instance_id())), SceneTree::CALL_INPUT_TYPE_INPUT, ev, tree->get_root());
	EXPECT_EQ(log, (std::vector<std::string>{ "B:input" }));
	// Nothing is delivered for a group that does not exist.
	log.clear();
	tree->_call_input_pause("_vp_input_none", SceneTree::CALL_INPUT_TYPE_INPUT, ev, tree->get_root());
	EXPECT_TRUE(log.empty());
	tree->get_root()->remove_child(b);
	memdelete(a);
	memdelete(b);
}

TEST_F(TreeSetup, SceneChangeFailuresKeepTheCurrentScene) {
	Node *scene = memnew(Node);
	tree->add_current_scene(scene);
	EXPECT_EQ(tree->change_scene_to_file("res://does_not_exist.scn"), ERR_CANT_OPEN);
	EXPECT_EQ(tree->get_current_scene(), scene);
	{
		ErrorCapture errors;
		EXPECT_EQ(tree->change_scene_to_packed(Ref<PackedScene>()), ERR_INVALID_PARAMETER);
		EXPECT_TRUE(errors.has_report("Can't change to a null scene. Use unload_current_scene() if you wish to unload it."));
	}
	// A scene not loaded from a file cannot be reloaded.
	EXPECT_EQ(tree->reload_current_scene(), ERR_CANT_OPEN);
	EXPECT_EQ(tree->get_current_scene(), scene);
	tree->unload_current_scene();
	EXPECT_EQ(tree->get_current_scene(), nullptr);
	ErrorCapture errors;
	EXPECT_EQ(tree->reload_current_scene(), ERR_UNCONFIGURED);
}

TEST_F(TreeSetup, GroupArgumentCompletionOffersGlobalGroups) {
	ProjectSettings::get_singleton()->set_setting("global_group/enemies", "");
	List<String> options;
	tree->get_argument_options("call_group", 0, &options);
	const bool offered = options.find("\"enemies\"") != nullptr;
	List<String> second;
	tree->get_argument_options("call_group", 1, &second);
	List<String> flags;
	tree->get_argument_options("set_group_flags", 1, &flags);
	ProjectSettings::get_singleton()->set_setting("global_group/enemies", Variant());
	EXPECT_TRUE(offered);
	EXPECT_EQ(second.find("\"enemies\""), nullptr);
	EXPECT_NE(flags.find("\"enemies\""), nullptr);
}

TEST_F(TreeSetup, AccessibilityQueueHoldsIdsUntilAnUpdate) {
	Node *n = memnew(Node);
	n->queue_accessibility_update(); // outside the tree: nothing
	EXPECT_FALSE(tree->_is_accessibility_queued(n));
	tree->get_root()->add_child(n);
	n->queue_accessibility_update();
	n->queue_accessibility_update();
	EXPECT_TRUE(tree->_is_accessibility_queued(n));
	// Without a screen reader the flush keeps the queue.
	tree->process(0.0);
	EXPECT_TRUE(tree->_is_accessibility_queued(n));
	tree->_accessibility_notify_change(n, true);
	EXPECT_FALSE(tree->_is_accessibility_queued(n));

	// The edited scene is never queued.
	Engine *own_engine = Engine::get_singleton() ? nullptr : memnew(Engine);
	tree->set_edited_scene_root(n);
	Engine::get_singleton()->set_editor_hint(true);
	n->queue_accessibility_update();
	Engine::get_singleton()->set_editor_hint(false);
	tree->set_edited_scene_root(nullptr);
	EXPECT_FALSE(tree->_is_accessibility_queued(n));
	if (own_engine) {
		memdelete(own_engine);
	}
	tree->get_root()->remove_child(n);
	memdelete(n);
}

TEST_F(TreeSetup, TimerTimeLeftAndOneShot) {
	Ref<SceneTreeTimer> t = tree->create_timer(-1.0);
	EXPECT_EQ(t->get_time_left(), 0.0);
	LogNode *counter = make("Counter");
	t->connect("timeout", Callable(counter, "ping").bind(1));
	tree->process(0.0);
	EXPECT_EQ(counter->calls, 1);
	tree->process(0.0);
	EXPECT_EQ(counter->calls, 1); // fires once
	EXPECT_TRUE(tree->get_processed_timers().is_empty());

	Ref<SceneTreeTimer> paused_timer = tree->create_timer(1.0, false);
	tree->set_pause(true);
	tree->process(0.5);
	EXPECT_DOUBLE_EQ(paused_timer->get_time_left(), 1.0);
	tree->set_pause(false);
	tree->process(0.5);
	EXPECT_DOUBLE_EQ(paused_timer->get_time_left(), 0.5);
	memdelete(counter);
}

TEST_F(TreeSetup, StatusIndicatorWithoutDisplayFeature) {
	StatusIndicator *si = memnew(StatusIndicator);
	EXPECT_EQ(si->get_rect(), Rect2());
	tree->get_root()->add_child(si);
	si->set_tooltip("tip");
	si->set_visible(false);
	si->set_visible(true);
	EXPECT_EQ(si->get_rect(), Rect2());
	EXPECT_EQ(str(si->get_tooltip()), "tip");
	tree->get_root()->remove_child(si);
	memdelete(si);
}

TEST_F(TreeSetup, OnlyFirstShaderGlobalsOverrideIsActive) {
	ShaderGlobalsOverride *first = memnew(ShaderGlobalsOverride);
	ShaderGlobalsOverride *second = memnew(ShaderGlobalsOverride);
	tree->get_root()->add_child(first);
	tree->get_root()->add_child(second);
	EXPECT_TRUE(first->is_active());
	EXPECT_FALSE(second->is_active());
	EXPECT_EQ(second->get_configuration_warnings().size(), 1);
	EXPECT_TRUE(first->get_configuration_warnings().is_empty());

	second->set("params/tint", Color(1, 0, 0));
	EXPECT_EQ(Color(second->get("params/tint")), Color(1, 0, 0));
	EXPECT_EQ(second->get("not_a_param").get_type(), Variant::NIL);

	tree->get_root()->remove_child(first);
	EXPECT_FALSE(second->is_active()); // after the deferred call
	MessageQueue::get_singleton()->flush();
	EXPECT_TRUE(second->is_active());
	memdelete(first);
	tree->get_root()->remove_child(second);
	memdelete(second);
}

TEST(SceneTreeInterface, ClassDatabaseListsTheScriptInterface) {
	ensure_scene_test_env();
	List<PropertyInfo> props;
	ClassDB::get_property_list("SceneTree", &props, true);
	std::vector<std::string> pnames;
	for (const PropertyInfo &p : props) {
		pnames.push_back(str(p.name));
	}
	for (const char *name : { "auto_accept_quit", "quit_on_go_back", "debug_collisions_hint", "debug_paths_hint", "debug_navigation_hint", "paused", "edited_scene_root", "current_scene", "root", "physics_interpolation" }) {
		EXPECT_EQ(std::count(pnames.begin(), pnames.end(), name), 1) << name;
	}
	List<MethodInfo> signals;
	ClassDB::get_signal_list("SceneTree", &signals, true);
	std::vector<std::string> snames;
	for (const MethodInfo &m : signals) {
		snames.push_back(str(m.name));
	}
	EXPECT_EQ(snames, (std::vector<std::string>{ "tree_changed", "scene_changed", "tree_process_mode_changed", "node_added", "node_removed", "node_renamed", "node_configuration_warning_changed", "process_frame", "physics_frame" }));
	for (const char *m : { "is_auto_accept_quit", "set_debug_paths_hint", "is_debugging_navigation_hint", "set_physics_interpolation_enabled", "call_group", "get_node_count_in_group" }) {
		EXPECT_TRUE(ClassDB::has_method("SceneTree", m)) << m;
	}
	EXPECT_TRUE(ClassDB::has_method("SceneTree", "get_processed_tweens"));
	EXPECT_TRUE(ClassDB::has_method("SceneTree", "create_tween"));
}

} // namespace
