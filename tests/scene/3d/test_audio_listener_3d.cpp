#include "scene/3d/audio_listener_3d.h"

#include "scene/main/viewport.h"
#include "tests/scene/3d/camera_3d_test_common.h"

#include <gtest/gtest.h>

namespace {

class AudioListenerTest : public Camera3DFixture {
protected:
	AudioListener3D *listener(const char *p_name, Node *p_parent = nullptr) {
		AudioListener3D *l = memnew(AudioListener3D);
		l->set_name(p_name);
		if (p_parent) {
			p_parent->add_child(l);
		}
		return l;
	}
};

TEST_F(AudioListenerTest, FirstListenerBecomesCurrentAndTheRoleComesBack) {
	AudioListener3D *a = listener("A", root());
	AudioListener3D *b = listener("B", root());
	EXPECT_EQ(root()->get_audio_listener_3d(), a);
	EXPECT_FALSE(b->is_current());

	root()->remove_child(a);
	EXPECT_EQ(root()->get_audio_listener_3d(), b);
	EXPECT_TRUE(a->is_current());

	root()->add_child(a);
	EXPECT_EQ(root()->get_audio_listener_3d(), a);
	memdelete(a);
	EXPECT_EQ(root()->get_audio_listener_3d(), b);
}

TEST_F(AudioListenerTest, ClearingTheOnlyListenerLeavesNone) {
	camera("C", root());
	AudioListener3D *a = listener("A", root());
	a->clear_current();
	EXPECT_EQ(root()->get_audio_listener_3d(), nullptr);
	EXPECT_FALSE(a->is_current());
	a->make_current();
	EXPECT_EQ(root()->get_audio_listener_3d(), a);
}

TEST_F(AudioListenerTest, CurrentIsAStoredPropertyOfItsOwn) {
	AudioListener3D *a = listener("A", root());
	AudioListener3D *b = listener("B");
	// As when a scene is loaded: set while outside the tree.
	b->set("current", true);
	EXPECT_TRUE(bool(b->get("current")));
	root()->add_child(b);
	EXPECT_EQ(root()->get_audio_listener_3d(), b);
	EXPECT_FALSE(bool(a->get("current")));

	List<PropertyInfo> props;
	b->get_property_list(&props);
	bool listed = false;
	for (const PropertyInfo &pi : props) {
		if (pi.name == "current") {
			listed = (pi.usage & PROPERTY_USAGE_STORAGE) != 0;
		}
	}
	EXPECT_TRUE(listed);

	b->set("current", false);
	EXPECT_EQ(root()->get_audio_listener_3d(), a);
}

TEST_F(AudioListenerTest, ListenerTransformDropsScale) {
	AudioListener3D *a = listener("A", root());
	a->set_scale(Vector3(2, 2, 2));
	a->set_position(Vector3(1, 2, 3));
	const Transform3D t = a->get_listener_transform();
	EXPECT_TRUE(t.basis.is_equal_approx(Basis()));
	EXPECT_TRUE(approx(t.origin, Vector3(1, 2, 3)));
}

TEST_F(AudioListenerTest, DopplerVelocityIsZeroWhileDisabled) {
	AudioListener3D *a = listener("A", root());
	a->set_position(Vector3(10, 0, 0));
	EXPECT_EQ(a->get_doppler_tracked_velocity(), Vector3());
	a->set_doppler_tracking(AudioListener3D::DOPPLER_TRACKING_PHYSICS_STEP);
	EXPECT_EQ(a->get_doppler_tracking(), AudioListener3D::DOPPLER_TRACKING_PHYSICS_STEP);
	EXPECT_EQ(a->get_doppler_tracked_velocity(), Vector3()); // Only one position yet.
}

} // namespace

#include "core/config/engine.h"

namespace {

TEST_F(AudioListenerTest, FirstListenerOfTheEditedSceneStaysNonCurrent) {
	Engine engine;
	engine.set_editor_hint(true);
	Node *scene = memnew(Node);
	root()->add_child(scene);
	tree->set_edited_scene_root(scene);
	AudioListener3D *a = listener("A", scene);
	EXPECT_EQ(root()->get_audio_listener_3d(), nullptr);
	EXPECT_FALSE(bool(a->get("current")));
	tree->set_edited_scene_root(nullptr);
	root()->remove_child(scene);
	memdelete(scene);
}

} // namespace

namespace {

TEST_F(AudioListenerTest, ReadyViewportPicksTheFirstInTreeOrder) {
	Engine engine;
	engine.set_editor_hint(true);
	// A viewport whose listeners and cameras entered without taking the role.
	Viewport *vp = memnew(Viewport);
	Node *scene = memnew(Node);
	vp->add_child(scene);
	AudioListener3D *a = listener("A", scene);
	AudioListener3D *b = listener("B", scene);
	Camera3D *c = camera("C", scene);
	tree->set_edited_scene_root(scene);
	root()->add_child(vp);
	EXPECT_EQ(vp->get_audio_listener_3d(), a);
	EXPECT_FALSE(b->is_current());
	EXPECT_EQ(vp->get_camera_3d(), c);
	tree->set_edited_scene_root(nullptr);
	root()->remove_child(vp);
	memdelete(vp);
}

} // namespace
