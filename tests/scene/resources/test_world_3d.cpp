#include "scene/resources/3d/world_3d.h"

#include "core/object/callable_method_pointer.h"
#include "servers/navigation_3d/navigation_server_3d_dummy.h"
#include "servers/physics_3d/physics_server_3d_dummy.h"
#include "tests/scene/main/scene_test_common.h"
#include "tests/servers/rendering/headless_rendering_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> *server_log = nullptr;

void note(const std::string &p_line) {
	if (server_log) {
		server_log->push_back(p_line);
	}
}

std::string rid_text(RID p_rid) {
	return std::to_string(p_rid.get_id());
}

const RID kScenario = RID::from_uint64(101);
const RID kSpace = RID::from_uint64(202);
const RID kMap = RID::from_uint64(303);

class RecordingRenderingServer : public RenderingServerDefault {
public:
	explicit RecordingRenderingServer(bool p_thread) :
			RenderingServerDefault(p_thread) {}
	RID scenario_create() override {
		note("scenario_create");
		return kScenario;
	}
	void scenario_set_environment(RID p_scenario, RID p_environment) override { note("environment " + rid_text(p_environment)); }
	void scenario_set_fallback_environment(RID p_scenario, RID p_environment) override { note("fallback " + rid_text(p_environment)); }
	void scenario_set_camera_attributes(RID p_scenario, RID p_attributes) override { note("attributes " + rid_text(p_attributes)); }
	void free_rid(RID p_rid) override {
		if (p_rid == kScenario) {
			note("rs free " + rid_text(p_rid));
		} else {
			RenderingServerDefault::free_rid(p_rid);
		}
	}
};

class RecordingPhysicsServer : public PhysicsServer3DDummy {
	PhysicsDirectSpaceState3DDummy *state = memnew(PhysicsDirectSpaceState3DDummy);

public:
	~RecordingPhysicsServer() { memdelete(state); }
	PhysicsDirectSpaceState3D *space_get_direct_state(RID p_space) override {
		note("direct_state " + rid_text(p_space));
		return state;
	}
	RID space_create() override {
		note("space_create");
		return kSpace;
	}
	void space_set_active(RID p_space, bool p_active) override { note(std::string("space_set_active ") + (p_active ? "true" : "false")); }
	void area_set_param(RID p_area, AreaParameter p_param, const Variant &p_value) override {
		note("area_set_param " + std::to_string(p_param) + " " + str(p_value.stringify()));
	}
	void free_rid(RID p_rid) override { note("ps free " + rid_text(p_rid)); }
};

class RecordingNavigationServer : public NavigationServer3DDummy {
public:
	RID map_create() override {
		note("map_create");
		return kMap;
	}
	void map_set_active(RID p_map, bool p_active) override { note("map_set_active"); }
	void map_set_cell_size(RID p_map, real_t p_size) override { note("cell_size " + std::to_string(p_size)); }
	void map_set_up(RID p_map, Vector3 p_up) override { note("up " + str(String(Variant(p_up)))); }
	void map_set_link_connection_radius(RID p_map, real_t p_radius) override { note("link_radius " + std::to_string(p_radius)); }
	void free_rid(RID p_rid) override { note("ns free " + rid_text(p_rid)); }
};

// A resource whose server object is known.
class RidResource : public Resource {
	RID rid;

public:
	explicit RidResource(uint64_t p_id) :
			rid(RID::from_uint64(p_id)) {}
	RID get_rid() const override { return rid; }
};

class World3DTest : public SceneTreeFixture {
protected:
	std::vector<std::string> calls;
	HeadlessServerOf<RecordingRenderingServer> *rs = nullptr;
	RecordingPhysicsServer *ps = nullptr;
	RecordingNavigationServer *ns = nullptr;

	void SetUp() override {
		SceneTreeFixture::SetUp();
		rs = new HeadlessServerOf<RecordingRenderingServer>();
		ps = memnew(RecordingPhysicsServer);
		ns = memnew(RecordingNavigationServer);
		server_log = &calls;
	}
	void TearDown() override {
		server_log = nullptr;
		if (ns) {
			memdelete(ns);
		}
		if (ps) {
			memdelete(ps);
		}
		delete rs;
		SceneTreeFixture::TearDown();
	}
};

TEST_F(World3DTest, SpaceIsMadeOnceFromTheSettingsOfThatMoment) {
	ProjectSettings::get_singleton()->set_setting("physics/3d/default_gravity", 4.5);
	Ref<World3D> w;
	w.instantiate();
	EXPECT_EQ(w->get_scenario(), kScenario);
	calls.clear();
	EXPECT_EQ(w->get_space(), kSpace);
	ProjectSettings::get_singleton()->set_setting("physics/3d/default_gravity", 1.0);
	EXPECT_EQ(w->get_space(), kSpace);
	const std::vector<std::string> expected = {
		"space_create",
		"space_set_active true",
		"area_set_param " + std::to_string(PhysicsServer3D::AREA_PARAM_GRAVITY) + " 4.5",
		"area_set_param " + std::to_string(PhysicsServer3D::AREA_PARAM_GRAVITY_VECTOR) + " (0.0, -1.0, 0.0)",
		"area_set_param " + std::to_string(PhysicsServer3D::AREA_PARAM_LINEAR_DAMP) + " 0.1",
		"area_set_param " + std::to_string(PhysicsServer3D::AREA_PARAM_ANGULAR_DAMP) + " 0.1",
	};
	EXPECT_EQ(calls, expected);
	ProjectSettings::get_singleton()->set_setting("physics/3d/default_gravity", 9.8);

	// The direct state comes with the space.
	Ref<World3D> fresh;
	fresh.instantiate();
	calls.clear();
	EXPECT_NE(fresh->get_direct_space_state(), nullptr);
	EXPECT_EQ(calls.front(), "space_create");
	EXPECT_EQ(calls.back(), "direct_state " + rid_text(kSpace));
}

TEST_F(World3DTest, NavigationMapIsConfiguredOnce) {
	Ref<World3D> w;
	w.instantiate();
	calls.clear();
	EXPECT_EQ(w->get_navigation_map(), kMap);
	EXPECT_EQ(w->get_navigation_map(), kMap);
	ASSERT_GE(calls.size(), 5u);
	EXPECT_EQ(calls[0], "map_create");
	EXPECT_EQ(calls[1], "map_set_active");
	EXPECT_EQ(calls[2], "cell_size 0.250000");
	EXPECT_EQ(calls[3], "up (0.0, 1.0, 0.0)");
	EXPECT_EQ(calls.back(), "link_radius 1.000000");
	EXPECT_EQ(std::count(calls.begin(), calls.end(), "map_create"), 1);
}

TEST_F(World3DTest, DestructionFreesWhatWasMade) {
	{
		Ref<World3D> w;
		w.instantiate();
		calls.clear();
	}
	EXPECT_EQ(calls, (std::vector<std::string>{ "rs free " + rid_text(kScenario) }));

	{
		Ref<World3D> w;
		w.instantiate();
		w->get_space();
		w->get_navigation_map();
		calls.clear();
	}
	EXPECT_EQ(calls, (std::vector<std::string>{ "rs free " + rid_text(kScenario), "ps free " + rid_text(kSpace), "ns free " + rid_text(kMap) }));

	// A server already gone: reported, and nothing is freed.
	Ref<World3D> w;
	w.instantiate();
	w->get_space();
	memdelete(ps);
	ps = nullptr;
	calls.clear();
	ErrorCapture errors;
	w.unref();
	EXPECT_TRUE(errors.has_error("Parameter \"PhysicsServer3D::get_singleton()\" is null."));
	EXPECT_TRUE(calls.empty());
}

TEST_F(World3DTest, EnvironmentSettersPassServerObjects) {
	Ref<World3D> w;
	w.instantiate();
	LogNode *listener = make("L");
	w->connect_changed(callable_mp((LogNode *)listener, &LogNode::ping).bind(0));
	Ref<Resource> env = memnew(RidResource(55));
	calls.clear();

	w->set_environment(env);
	w->set_environment(env);
	EXPECT_EQ(listener->calls, 1);
	w->set_environment(Ref<Resource>());
	EXPECT_EQ(listener->calls, 2);
	EXPECT_EQ(calls, (std::vector<std::string>{ "environment 55", "environment 0" }));
	EXPECT_TRUE(w->get_environment().is_null());

	calls.clear();
	w->set_fallback_environment(env);
	EXPECT_EQ(w->get_fallback_environment(), env);
	EXPECT_EQ(calls, (std::vector<std::string>{ "fallback 55" }));
	EXPECT_EQ(listener->calls, 3);

	// Camera attributes: no comparison, no signal.
	calls.clear();
	Ref<Resource> attributes = memnew(RidResource(66));
	w->set_camera_attributes(attributes);
	w->set_camera_attributes(attributes);
	EXPECT_EQ(calls, (std::vector<std::string>{ "attributes 66", "attributes 66" }));
	EXPECT_EQ(listener->calls, 3);
	memdelete(listener);
}

} // namespace
