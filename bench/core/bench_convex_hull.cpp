// 3D convex hull of random point clouds, against Qhull when it is available.

#include "core/math/convex_hull.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#ifdef VOREL_BENCH_QHULL
extern "C" {
#include <libqhull_r/libqhull_r.h>
}
#endif

namespace {

enum CloudKind {
	CLOUD_CUBE = 0, // Uniform in a cube: few hull vertices.
	CLOUD_SPHERE = 1, // On a sphere: every point is a vertex.
};

const std::vector<Vector3> &cloud(int p_kind, int p_count) {
	static std::vector<Vector3> cache[2];
	static int cached_count[2] = { 0, 0 };
	if (cached_count[p_kind] != p_count) {
		std::mt19937 rng(1234);
		std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
		std::vector<Vector3> &pts = cache[p_kind];
		pts.clear();
		for (int i = 0; i < p_count; i++) {
			Vector3 p(unit(rng), unit(rng), unit(rng));
			if (p_kind == CLOUD_SPHERE) {
				p = p.normalized();
			}
			pts.push_back(p * 50.0f);
		}
		cached_count[p_kind] = p_count;
	}
	return cache[p_kind];
}

void BM_ConvexHullComputer(benchmark::State &state) {
	const std::vector<Vector3> &pts = cloud(state.range(0), state.range(1));
	size_t vertices = 0;
	for (auto _ : state) {
		ConvexHullComputer ch;
		ch.compute(pts.data(), pts.size(), -1, -1);
		vertices = ch.vertices.size();
		benchmark::DoNotOptimize(ch.faces.ptr());
	}
	state.counters["hull_vertices"] = vertices;
}
BENCHMARK(BM_ConvexHullComputer)->Args({ CLOUD_CUBE, 100000 })->Args({ CLOUD_SPHERE, 100000 })->Unit(benchmark::kMillisecond);

void BM_ConvexHullToMesh(benchmark::State &state) {
	const std::vector<Vector3> &pts = cloud(state.range(0), state.range(1));
	Vector<Vector3> points;
	points.resize(pts.size());
	for (size_t i = 0; i < pts.size(); i++) {
		points.set(i, pts[i]);
	}
	for (auto _ : state) {
		Geometry3D::MeshData mesh;
		ConvexHullComputer::convex_hull(points, mesh);
		benchmark::DoNotOptimize(mesh.faces.ptr());
	}
}
BENCHMARK(BM_ConvexHullToMesh)->Args({ CLOUD_CUBE, 100000 })->Args({ CLOUD_SPHERE, 100000 })->Unit(benchmark::kMillisecond);

#ifdef VOREL_BENCH_QHULL
void BM_Qhull(benchmark::State &state) {
	const std::vector<Vector3> &pts = cloud(state.range(0), state.range(1));
	std::vector<coordT> coords;
	coords.reserve(pts.size() * 3);
	for (const Vector3 &p : pts) {
		coords.push_back(p.x);
		coords.push_back(p.y);
		coords.push_back(p.z);
	}
	size_t vertices = 0;
	for (auto _ : state) {
		qhT qh_qh;
		qhT *qh = &qh_qh;
		qh_zero(qh, stderr);
		char flags[] = "qhull Qt";
		int exitcode = qh_new_qhull(qh, 3, (int)pts.size(), coords.data(), False, flags, nullptr, stderr);
		if (exitcode) {
			state.SkipWithError("qhull failed");
		}
		vertices = qh->num_vertices;
		qh_freeqhull(qh, !qh_ALL);
		int curlong, totlong;
		qh_memfreeshort(qh, &curlong, &totlong);
	}
	state.counters["hull_vertices"] = vertices;
}
BENCHMARK(BM_Qhull)->Args({ CLOUD_CUBE, 100000 })->Args({ CLOUD_SPHERE, 100000 })->Unit(benchmark::kMillisecond);
#endif

} // namespace
