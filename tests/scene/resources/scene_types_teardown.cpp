// Tears the scene types down before the core at the end of the test
// program: formats the scene layer installed must be released while the
// object database still exists.

#include "core/object/class_db.h"
#include "scene/register_scene_types.h"

#include <gtest/gtest.h>

namespace {

class SceneTypesTeardown : public testing::EmptyTestEventListener {
	void OnEnvironmentsTearDownStart(const testing::UnitTest &p_unit_test) override {
		if (ClassDB::class_exists("PackedScene")) {
			unregister_scene_types();
		}
	}
};

const bool installed = [] {
	testing::UnitTest::GetInstance()->listeners().Append(new SceneTypesTeardown);
	return true;
}();

} // namespace
