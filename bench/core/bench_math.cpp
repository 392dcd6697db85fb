// 3D math throughput against the same computations written with GLM.

#include "core/math/basis.h"
#include "core/math/quaternion.h"
#include "core/math/transform_3d.h"

#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace {

constexpr int COUNT = 1 << 20; // About one million elements per pass.
constexpr int TRANSFORM_POOL = 64;

// Deterministic pseudo-random floats in [-1, 1].
struct Lcg {
	uint32_t state = 12345;
	float next() {
		state = state * 1664525u + 1013904223u;
		return (float)(state >> 8) / (float)(1 << 24) * 2.0f - 1.0f;
	}
};

std::vector<Transform3D> make_transforms() {
	Lcg lcg;
	std::vector<Transform3D> out;
	for (int i = 0; i < TRANSFORM_POOL; i++) {
		Vector3 axis = Vector3(lcg.next(), lcg.next(), lcg.next() + 2.0f).normalized();
		Basis b(axis, lcg.next() * 3.0f);
		out.push_back(Transform3D(b, Vector3(lcg.next(), lcg.next(), lcg.next())));
	}
	return out;
}

struct GlmTransform {
	glm::mat3 basis;
	glm::vec3 origin;
};

// The same transforms in GLM's column-major layout.
std::vector<GlmTransform> to_glm(const std::vector<Transform3D> &p_transforms) {
	std::vector<GlmTransform> out;
	for (const Transform3D &t : p_transforms) {
		GlmTransform g;
		for (int c = 0; c < 3; c++) {
			const Vector3 col = t.basis.get_column(c);
			g.basis[c] = glm::vec3(col.x, col.y, col.z);
		}
		g.origin = glm::vec3(t.origin.x, t.origin.y, t.origin.z);
		out.push_back(g);
	}
	return out;
}

std::vector<Vector3> make_points() {
	Lcg lcg;
	std::vector<Vector3> out(COUNT);
	for (Vector3 &v : out) {
		v = Vector3(lcg.next() * 10.0f, lcg.next() * 10.0f, lcg.next() * 10.0f);
	}
	return out;
}

void BM_Transform3D_Compose(benchmark::State &state) {
	const std::vector<Transform3D> pool = make_transforms();
	for (auto _ : state) {
		Transform3D acc;
		for (int i = 0; i < COUNT; i++) {
			acc = acc * pool[i & (TRANSFORM_POOL - 1)];
			// Keep the chain bounded.
			acc.origin *= 0.5f;
		}
		benchmark::DoNotOptimize(acc);
	}
	state.SetItemsProcessed(state.iterations() * COUNT);
}

void BM_Glm_Compose(benchmark::State &state) {
	const std::vector<GlmTransform> pool = to_glm(make_transforms());
	for (auto _ : state) {
		GlmTransform acc{ glm::mat3(1.0f), glm::vec3(0.0f) };
		for (int i = 0; i < COUNT; i++) {
			const GlmTransform &t = pool[i & (TRANSFORM_POOL - 1)];
			acc.origin = acc.basis * t.origin + acc.origin;
			acc.basis = acc.basis * t.basis;
			acc.origin *= 0.5f;
		}
		benchmark::DoNotOptimize(acc);
	}
	state.SetItemsProcessed(state.iterations() * COUNT);
}

// Both point loops sit behind a call, as library code would.
_NO_INLINE_ void xform_points(const Transform3D &p_t, const Vector3 *p_in, Vector3 *p_out, int p_count) {
	for (int i = 0; i < p_count; i++) {
		p_out[i] = p_t.xform(p_in[i]);
	}
}

_NO_INLINE_ void glm_xform_points(const GlmTransform &p_t, const glm::vec3 *p_in, glm::vec3 *p_out, int p_count) {
	for (int i = 0; i < p_count; i++) {
		p_out[i] = p_t.basis * p_in[i] + p_t.origin;
	}
}

void BM_Transform3D_XformPoints(benchmark::State &state) {
	const Transform3D t = make_transforms()[3];
	const std::vector<Vector3> in = make_points();
	std::vector<Vector3> out(COUNT);
	for (auto _ : state) {
		xform_points(t, in.data(), out.data(), COUNT);
		benchmark::DoNotOptimize(out.data());
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * COUNT);
}

void BM_Glm_XformPoints(benchmark::State &state) {
	const GlmTransform t = to_glm(make_transforms())[3];
	const std::vector<Vector3> pts = make_points();
	std::vector<glm::vec3> in(COUNT);
	for (int i = 0; i < COUNT; i++) {
		in[i] = glm::vec3(pts[i].x, pts[i].y, pts[i].z);
	}
	std::vector<glm::vec3> out(COUNT);
	for (auto _ : state) {
		glm_xform_points(t, in.data(), out.data(), COUNT);
		benchmark::DoNotOptimize(out.data());
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * COUNT);
}

std::vector<Basis> make_skewed_bases() {
	Lcg lcg;
	std::vector<Basis> out(COUNT / 16);
	for (Basis &b : out) {
		b = Basis(1 + lcg.next() * 0.3f, lcg.next() * 0.3f, lcg.next() * 0.3f,
				lcg.next() * 0.3f, 1 + lcg.next() * 0.3f, lcg.next() * 0.3f,
				lcg.next() * 0.3f, lcg.next() * 0.3f, 1 + lcg.next() * 0.3f);
	}
	return out;
}

void BM_Basis_Orthonormalize(benchmark::State &state) {
	const std::vector<Basis> in = make_skewed_bases();
	std::vector<Basis> out(in.size());
	for (auto _ : state) {
		for (size_t i = 0; i < in.size(); i++) {
			out[i] = in[i].orthonormalized();
		}
		benchmark::DoNotOptimize(out.data());
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * (int64_t)in.size());
}

// Gram-Schmidt on the columns, the same steps with GLM's vector functions.
glm::mat3 glm_orthonormalize(const glm::mat3 &p_m) {
	glm::vec3 x = p_m[0];
	glm::vec3 y = p_m[1];
	glm::vec3 z = p_m[2];
	x = glm::normalize(x);
	y = glm::normalize(y - x * glm::dot(x, y));
	z = glm::normalize(z - x * glm::dot(x, z) - y * glm::dot(y, z));
	return glm::mat3(x, y, z);
}

void BM_Glm_Orthonormalize(benchmark::State &state) {
	const std::vector<Basis> bases = make_skewed_bases();
	std::vector<glm::mat3> in(bases.size());
	for (size_t i = 0; i < bases.size(); i++) {
		for (int c = 0; c < 3; c++) {
			const Vector3 col = bases[i].get_column(c);
			in[i][c] = glm::vec3(col.x, col.y, col.z);
		}
	}
	std::vector<glm::mat3> out(in.size());
	for (auto _ : state) {
		for (size_t i = 0; i < in.size(); i++) {
			out[i] = glm_orthonormalize(in[i]);
		}
		benchmark::DoNotOptimize(out.data());
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * (int64_t)in.size());
}

std::vector<Quaternion> make_rotations() {
	Lcg lcg;
	std::vector<Quaternion> out(COUNT / 16);
	for (Quaternion &q : out) {
		Vector3 axis = Vector3(lcg.next(), lcg.next(), lcg.next() + 2.0f).normalized();
		q = Quaternion(axis, lcg.next() * 3.0f);
	}
	return out;
}

void BM_Quaternion_Slerp(benchmark::State &state) {
	const std::vector<Quaternion> a = make_rotations();
	std::vector<Quaternion> out(a.size());
	for (auto _ : state) {
		for (size_t i = 0; i + 1 < a.size(); i++) {
			out[i] = a[i].slerp(a[i + 1], 0.3f);
		}
		benchmark::DoNotOptimize(out.data());
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * (int64_t)(a.size() - 1));
}

void BM_Glm_Slerp(benchmark::State &state) {
	const std::vector<Quaternion> src = make_rotations();
	std::vector<glm::quat> a(src.size());
	for (size_t i = 0; i < src.size(); i++) {
		a[i] = glm::quat(src[i].w, src[i].x, src[i].y, src[i].z);
	}
	std::vector<glm::quat> out(a.size());
	for (auto _ : state) {
		for (size_t i = 0; i + 1 < a.size(); i++) {
			out[i] = glm::slerp(a[i], a[i + 1], 0.3f);
		}
		benchmark::DoNotOptimize(out.data());
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * (int64_t)(a.size() - 1));
}

} // namespace

BENCHMARK(BM_Transform3D_Compose);
BENCHMARK(BM_Glm_Compose);
BENCHMARK(BM_Transform3D_XformPoints);
BENCHMARK(BM_Glm_XformPoints);
BENCHMARK(BM_Basis_Orthonormalize);
BENCHMARK(BM_Glm_Orthonormalize);
BENCHMARK(BM_Quaternion_Slerp);
BENCHMARK(BM_Glm_Slerp);
