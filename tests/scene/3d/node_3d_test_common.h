#pragma once

// Test helpers for 3D nodes: a Node3D that logs what it is told, a gizmo
// that counts its calls, and a fixture with a running tree.

#include "scene/3d/node_3d.h"
#include "tests/scene/main/scene_test_common.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline bool approx(const Vector3 &p_a, const Vector3 &p_b) {
	return p_a.is_equal_approx(p_b);
}

inline bool approx(const Transform3D &p_a, const Transform3D &p_b) {
	return p_a.is_equal_approx(p_b);
}

class LogNode3D : public Node3D {
	GDCLASS(LogNode3D, Node3D);

public:
	std::vector<std::string> *log = nullptr;
	int transform_changed = 0;
	int local_transform_changed = 0;
	int visibility_changed = 0;
	int resets = 0;

	Transform3D cached_interpolated() const { return _get_cached_global_transform_interpolated(); }

protected:
	void _notification(int p_what) {
		const char *what = nullptr;
		switch (p_what) {
			case NOTIFICATION_TRANSFORM_CHANGED:
				transform_changed++;
				what = "xform";
				break;
			case NOTIFICATION_LOCAL_TRANSFORM_CHANGED:
				local_transform_changed++;
				what = "local";
				break;
			case NOTIFICATION_VISIBILITY_CHANGED:
				visibility_changed++;
				what = "visibility";
				break;
			case NOTIFICATION_ENTER_WORLD:
				what = "enter_world";
				break;
			case NOTIFICATION_EXIT_WORLD:
				what = "exit_world";
				break;
			case NOTIFICATION_RESET_PHYSICS_INTERPOLATION:
				resets++;
				what = "reset";
				break;
		}
		if (log && what) {
			log->push_back(str(get_name()) + ":" + what);
		}
	}
};

class CountingGizmo : public Node3DGizmo {
	GDCLASS(CountingGizmo, Node3DGizmo);

public:
	int created = 0;
	int transformed = 0;
	int cleared = 0;
	int redrawn = 0;
	int freed = 0;

	void create() override { created++; }
	void transform() override { transformed++; }
	void clear() override { cleared++; }
	void redraw() override { redrawn++; }
	void free() override { freed++; }
};

class Node3DFixture : public SceneTreeFixture {
protected:
	void SetUp() override {
		SceneTreeFixture::SetUp();
		ClassDB::register_class<LogNode3D>();
		ClassDB::register_class<CountingGizmo>();
	}

	LogNode3D *make3d(const char *p_name, Node *p_parent = nullptr) {
		LogNode3D *n = memnew(LogNode3D);
		n->set_name(p_name);
		n->log = &log;
		if (p_parent) {
			p_parent->add_child(n);
		}
		return n;
	}

	void flush() {
		MessageQueue::get_singleton()->flush();
		tree->flush_transform_notifications();
	}
};
