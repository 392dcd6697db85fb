#pragma once

// A running tree with a rendering server that records camera calls.

#include "scene/3d/camera_3d.h"
#include "scene/main/viewport.h"
#include "tests/scene/3d/node_3d_test_common.h"
#include "tests/servers/rendering/headless_rendering_server.h"

#include <string>
#include <vector>

class CameraRecordingServer : public RenderingServerDefault {
public:
	std::vector<std::string> calls;

	explicit CameraRecordingServer(bool p_thread) :
			RenderingServerDefault(p_thread) {}
	void camera_set_perspective(RID p_camera, float p_fovy_degrees, float p_z_near, float p_z_far) override {
		calls.push_back("perspective " + std::to_string(p_fovy_degrees) + " " + std::to_string(p_z_near) + " " + std::to_string(p_z_far));
		RenderingServerDefault::camera_set_perspective(p_camera, p_fovy_degrees, p_z_near, p_z_far);
	}
	void camera_set_orthogonal(RID p_camera, float p_size, float p_z_near, float p_z_far) override {
		calls.push_back("orthogonal " + std::to_string(p_size) + " " + std::to_string(p_z_near) + " " + std::to_string(p_z_far));
		RenderingServerDefault::camera_set_orthogonal(p_camera, p_size, p_z_near, p_z_far);
	}
	void camera_set_cull_mask(RID p_camera, uint32_t p_layers) override {
		calls.push_back("cull_mask " + std::to_string(p_layers));
		RenderingServerDefault::camera_set_cull_mask(p_camera, p_layers);
	}
	void camera_set_environment(RID p_camera, RID p_env) override {
		calls.push_back("environment " + std::to_string(p_env.get_id()));
	}
};

class Camera3DFixture : public Node3DFixture {
protected:
	HeadlessServerOf<CameraRecordingServer> *rs = nullptr;

	void SetUp() override {
		Node3DFixture::SetUp();
		rs = new HeadlessServerOf<CameraRecordingServer>();
	}
	void TearDown() override {
		Node3DFixture::TearDown();
		delete rs;
	}

	Window *root() const { return tree->get_root(); }

	Camera3D *camera(const char *p_name, Node *p_parent = nullptr) {
		Camera3D *c = memnew(Camera3D);
		c->set_name(p_name);
		if (p_parent) {
			p_parent->add_child(c);
		}
		return c;
	}

	std::vector<std::string> &calls() { return rs->rs->calls; }
};
