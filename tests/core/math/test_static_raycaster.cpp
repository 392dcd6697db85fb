#include "core/math/static_raycaster.h"

#include "core/templates/local_vector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Casts against the axis-aligned unit squares z = 0 of each added mesh.
class FakeRaycaster : public StaticRaycaster {
	LocalVector<uint32_t> meshes;
	HashSet<int32_t> filter;
	bool committed = false;

public:
	static int created;

	bool intersect(Ray &p_ray) override {
		if (!committed || p_ray.direction.z == 0) {
			return false;
		}
		const float t = -p_ray.origin.z / p_ray.direction.z;
		if (t < p_ray.near || t > p_ray.far) {
			return false;
		}
		for (uint32_t id : meshes) {
			if (!filter.has((int32_t)id)) {
				p_ray.far = t;
				p_ray.geometry_id = id;
				p_ray.normal = Vector3(0, 0, 1);
				return true;
			}
		}
		return false;
	}
	void intersect(Vector<Ray> &r_rays) override {
		for (Ray &r : r_rays) {
			intersect(r);
		}
	}
	void add_mesh(const Vector<Vector3> &p_vertices, const Vector<int32_t> &p_indices, uint32_t p_id) override { meshes.push_back(p_id); }
	void commit() override { committed = true; }
	void set_mesh_filter(const HashSet<int32_t> &p_mesh_ids) override { filter = p_mesh_ids; }
	void clear_mesh_filter() override { filter.clear(); }

	FakeRaycaster() { created++; }
};

int FakeRaycaster::created = 0;

StaticRaycaster *create_fake() {
	return memnew(FakeRaycaster);
}

} // namespace

TEST(StaticRaycaster, CreateWithoutAndWithAModule) {
	StaticRaycaster::create_function = nullptr;
	EXPECT_TRUE(StaticRaycaster::create().is_null());
	EXPECT_TRUE(StaticRaycaster::create().is_null());

	StaticRaycaster::create_function = create_fake;
	FakeRaycaster::created = 0;
	Ref<StaticRaycaster> a = StaticRaycaster::create();
	Ref<StaticRaycaster> b = StaticRaycaster::create();
	ASSERT_TRUE(a.is_valid());
	ASSERT_TRUE(b.is_valid());
	EXPECT_NE(a, b);
	EXPECT_EQ(FakeRaycaster::created, 2);
	EXPECT_EQ(a->get_reference_count(), 1);
	StaticRaycaster::create_function = nullptr;
}

TEST(StaticRaycaster, RayRecordDefaultsAndInterface) {
	StaticRaycaster::Ray ray(Vector3(0.5f, 0.5f, 3), Vector3(0, 0, -1));
	EXPECT_EQ(ray.near, 0.0f);
	EXPECT_TRUE(std::isinf(ray.far));
	EXPECT_EQ(ray.geometry_id, 4294967295u);
	EXPECT_EQ(StaticRaycaster::INVALID_GEOMETRY_ID, 4294967295u);

	Ref<StaticRaycaster> rc = Ref<StaticRaycaster>(memnew(FakeRaycaster));
	rc->add_mesh(Vector<Vector3>(), Vector<int32_t>(), 7);
	rc->add_mesh(Vector<Vector3>(), Vector<int32_t>(), 9);
	rc->commit();
	ASSERT_TRUE(rc->intersect(ray));
	EXPECT_EQ(ray.geometry_id, 7u);
	EXPECT_EQ(ray.far, 3.0f);

	HashSet<int32_t> filter;
	filter.insert(7);
	rc->set_mesh_filter(filter);
	Vector<StaticRaycaster::Ray> rays;
	rays.push_back(StaticRaycaster::Ray(Vector3(0, 0, 2), Vector3(0, 0, -2)));
	rays.push_back(StaticRaycaster::Ray(Vector3(0, 0, 2), Vector3(1, 0, 0)));
	rc->intersect(rays);
	EXPECT_EQ(rays[0].geometry_id, 9u);
	EXPECT_EQ(rays[0].far, 1.0f);
	EXPECT_EQ(rays[1].geometry_id, StaticRaycaster::INVALID_GEOMETRY_ID);
	rc->clear_mesh_filter();
	StaticRaycaster::Ray again(Vector3(0, 0, 1), Vector3(0, 0, -1));
	rc->intersect(again);
	EXPECT_EQ(again.geometry_id, 7u);
}
