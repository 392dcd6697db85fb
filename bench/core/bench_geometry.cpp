// Path finding and polygon union throughput.

#include "core/math/a_star.h"
#include "core/math/a_star_grid_2d.h"
#include "core/math/geometry_2d.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

struct Lcg {
	uint32_t state;
	explicit Lcg(uint32_t p_seed) :
			state(p_seed) {}
	uint32_t next() {
		state = state * 1664525u + 1013904223u;
		return state >> 8;
	}
	float unit() { return (float)next() / (float)(1 << 24); }
};

constexpr int GRID = 512;

// A 512x512 grid with 30% random walls; the two corners are kept open and
// the seed is one whose corners are joined.
void make_maze(AStarGrid2D &g) {
	g.set_region(Rect2i(0, 0, GRID, GRID));
	g.update();
	Lcg lcg(2024);
	for (int y = 0; y < GRID; y++) {
		for (int x = 0; x < GRID; x++) {
			if (lcg.next() % 100 < 30) {
				g.set_point_solid(Vector2i(x, y));
			}
		}
	}
	g.set_point_solid(Vector2i(0, 0), false);
	g.set_point_solid(Vector2i(GRID - 1, GRID - 1), false);
}

void BM_AStarGrid2D_Maze(benchmark::State &state) {
	Ref<AStarGrid2D> g;
	g.instantiate();
	make_maze(*g.ptr());
	g->set_jumping_enabled(state.range(0) != 0);
	int64_t length = 0;
	for (auto _ : state) {
		Vector<Vector2i> path = g->get_id_path(Vector2i(0, 0), Vector2i(GRID - 1, GRID - 1));
		length = path.size();
		benchmark::DoNotOptimize(path.ptr());
	}
	state.counters["path_points"] = (double)length;
	state.SetLabel(state.range(0) ? "jump point search" : "A*");
}
BENCHMARK(BM_AStarGrid2D_Maze)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// About 100k points on a jittered 47x47x46 lattice, joined to their six
// neighbours; a path between opposite corners.
void BM_AStar3D_100k(benchmark::State &state) {
	Ref<AStar3D> a;
	a.instantiate();
	const int nx = 47, ny = 47, nz = 46;
	auto id = [&](int x, int y, int z) { return (int64_t)((z * ny + y) * nx + x); };
	Lcg lcg(7);
	a->reserve_space(nx * ny * nz);
	for (int z = 0; z < nz; z++) {
		for (int y = 0; y < ny; y++) {
			for (int x = 0; x < nx; x++) {
				a->add_point(id(x, y, z), Vector3(x + lcg.unit() * 0.3f, y + lcg.unit() * 0.3f, z + lcg.unit() * 0.3f), 1.0f + lcg.unit());
			}
		}
	}
	for (int z = 0; z < nz; z++) {
		for (int y = 0; y < ny; y++) {
			for (int x = 0; x < nx; x++) {
				if (x + 1 < nx) {
					a->connect_points(id(x, y, z), id(x + 1, y, z));
				}
				if (y + 1 < ny) {
					a->connect_points(id(x, y, z), id(x, y + 1, z));
				}
				if (z + 1 < nz) {
					a->connect_points(id(x, y, z), id(x, y, z + 1));
				}
			}
		}
	}
	int64_t length = 0;
	for (auto _ : state) {
		Vector<int64_t> path = a->get_id_path(id(0, 0, 0), id(nx - 1, ny - 1, nz - 1));
		length = path.size();
		benchmark::DoNotOptimize(path.ptr());
	}
	state.counters["points"] = (double)a->get_point_count();
	state.counters["path_points"] = (double)length;
}
BENCHMARK(BM_AStar3D_100k)->Unit(benchmark::kMillisecond);

// The union of 1,000 overlapping random quadrilaterals.
void BM_Geometry2D_Union1000(benchmark::State &state) {
	Vector<Vector<Vector2>> polygons;
	Lcg lcg(99);
	for (int i = 0; i < 1000; i++) {
		Vector2 c(lcg.unit() * 100, lcg.unit() * 100);
		float r = 1 + lcg.unit() * 4;
		float skew = lcg.unit();
		polygons.push_back({ c + Vector2(-r, -r * skew), c + Vector2(r, -r), c + Vector2(r * skew, r), c + Vector2(-r, r) });
	}
	size_t outlines_count = 0, holes_count = 0;
	for (auto _ : state) {
		Vector<Vector<Vector2>> outlines, holes;
		Geometry2D::merge_many_polygons(polygons, outlines, holes);
		outlines_count = outlines.size();
		holes_count = holes.size();
		benchmark::DoNotOptimize(outlines.ptr());
	}
	state.counters["outlines"] = (double)outlines_count;
	state.counters["holes"] = (double)holes_count;
}
BENCHMARK(BM_Geometry2D_Union1000)->Unit(benchmark::kMillisecond);

} // namespace
