#include "servers/rendering_server.h"

// Upgrade of surfaces stored in the older interleaved layout.

static RenderingServer::SurfaceUpgradeCallback surface_upgrade_callback = nullptr;
static bool warn_on_surface_upgrade = true;
static bool surface_upgrade_warned = false;

void RenderingServer::set_surface_upgrade_callback(SurfaceUpgradeCallback p_callback) {
	surface_upgrade_callback = p_callback;
}

void RenderingServer::set_warn_on_surface_upgrade(bool p_warn) {
	warn_on_surface_upgrade = p_warn;
}

// One interleaved element a vertex becomes a position block followed by a
// normal/tangent block.
static Vector<uint8_t> _convert_surface_version_1_to_surface_version_2(const Vector<uint8_t> &p_data, uint64_t p_format, uint32_t p_vertex_count, uint32_t p_old_stride, uint32_t p_position_size, uint32_t p_normal_size, uint32_t p_new_position_stride, uint32_t p_new_normal_tangent_stride) {
	Vector<uint8_t> out;
	out.resize(p_data.size());
	const uint8_t *src = p_data.ptr();
	uint8_t *dst = out.ptrw();
	const int64_t size = p_data.size();
	for (uint32_t j = 0; j < p_vertex_count; j++) {
		const int64_t in = int64_t(j) * p_old_stride;
		if (p_format & RenderingServer::ARRAY_FORMAT_VERTEX) {
			const int64_t o = int64_t(j) * p_new_position_stride;
			if (in + p_position_size <= size && o + p_position_size <= size) {
				memcpy(dst + o, src + in, p_position_size);
			}
		}
		const int64_t nt = int64_t(p_vertex_count) * p_new_position_stride + int64_t(j) * p_new_normal_tangent_stride;
		if (p_format & RenderingServer::ARRAY_FORMAT_NORMAL) {
			if (in + p_position_size + 4 <= size && nt + 4 <= size) {
				memcpy(dst + nt, src + in + p_position_size, 4);
			}
		}
		if (p_format & RenderingServer::ARRAY_FORMAT_TANGENT) {
			if (in + p_position_size + p_normal_size + 4 <= size && nt + p_normal_size + 4 <= size) {
				memcpy(dst + nt + p_normal_size, src + in + p_position_size + p_normal_size, 4);
			}
		}
	}
	return out;
}

Error RenderingServer::fix_surface_compatibility(SurfaceData &p_surface, const String &p_path) {
	const uint64_t version_mask = uint64_t(ARRAY_FLAG_FORMAT_VERSION_MASK) << ARRAY_FLAG_FORMAT_VERSION_SHIFT;
	const uint64_t surface_version = p_surface.format & version_mask;
	ERR_FAIL_COND_V_MSG(surface_version > ARRAY_FLAG_FORMAT_CURRENT_VERSION, ERR_UNAVAILABLE, "Cannot convert surface with version provided (" + itos((surface_version >> ARRAY_FLAG_FORMAT_VERSION_SHIFT) & ARRAY_FLAG_FORMAT_VERSION_MASK) + ") to current version (" + itos((uint64_t(ARRAY_FLAG_FORMAT_CURRENT_VERSION) >> ARRAY_FLAG_FORMAT_VERSION_SHIFT) & ARRAY_FLAG_FORMAT_VERSION_MASK) + ")");

	if (surface_upgrade_callback && warn_on_surface_upgrade) {
		surface_upgrade_callback();
	}

	if (warn_on_surface_upgrade) {
		if (!surface_upgrade_warned) {
			surface_upgrade_warned = true;
			WARN_PRINT_ED("At least one surface uses an old surface format and needs to be upgraded. The upgrade happens automatically at load time every time until the mesh is saved again or re-imported. Once saved (or re-imported), this mesh will be incompatible with earlier versions of Vorel.");
		}
		if (!p_path.is_empty()) {
			WARN_PRINT("A surface of " + p_path + " uses an old surface format and needs to be upgraded.");
		}
	}

	if (surface_version == ARRAY_FLAG_FORMAT_VERSION_1 && !p_surface.vertex_data.is_empty() && p_surface.vertex_count > 0) {
		const uint64_t format = p_surface.format;
		const uint32_t position_size = (format & ARRAY_FORMAT_VERTEX) ? ((format & ARRAY_FLAG_USE_2D_VERTICES) ? 8 : 12) : 0;
		const uint32_t normal_size = (format & ARRAY_FORMAT_NORMAL) ? 4 : 0;
		const uint32_t tangent_size = (format & ARRAY_FORMAT_TANGENT) ? 4 : 0;
		const uint32_t vertex_count = p_surface.vertex_count;
		// Every vertex of the old layout takes at least one byte, so the data
		// bounds the count (and the conversion loops below).
		ERR_FAIL_COND_V_MSG(int64_t(vertex_count) > p_surface.vertex_data.size(), ERR_INVALID_DATA, "Surface vertex count is larger than its vertex data.");
		const uint32_t old_stride = p_surface.vertex_data.size() / vertex_count;
		// Data too small for its vertex count cannot hold the old layout.
		ERR_FAIL_COND_V_MSG(old_stride < position_size + normal_size + tangent_size, ERR_INVALID_DATA, "Surface vertex data is smaller than its format needs.");

		p_surface.vertex_data = _convert_surface_version_1_to_surface_version_2(p_surface.vertex_data, format, vertex_count, old_stride, position_size, normal_size, position_size, normal_size + tangent_size);

		if (!p_surface.blend_shape_data.is_empty()) {
			const int64_t divisor = int64_t(position_size + normal_size + tangent_size) * vertex_count;
			ERR_FAIL_COND_V(divisor == 0 || (p_surface.blend_shape_data.size() % divisor) != 0, ERR_INVALID_DATA);
			Vector<uint8_t> new_blend_shape_data;
			const int64_t count = p_surface.blend_shape_data.size() / divisor;
			for (int64_t i = 0; i < count; i++) {
				Vector<uint8_t> block = p_surface.blend_shape_data.slice(i * divisor, (i + 1) * divisor);
				new_blend_shape_data.append_array(_convert_surface_version_1_to_surface_version_2(block, format, vertex_count, old_stride, position_size, normal_size, position_size, normal_size + tangent_size));
			}
			ERR_FAIL_COND_V(p_surface.blend_shape_data.size() != new_blend_shape_data.size(), ERR_INVALID_DATA);
			p_surface.blend_shape_data = new_blend_shape_data;
		}
	}

	p_surface.format &= ~version_mask;
	p_surface.format |= ARRAY_FLAG_FORMAT_CURRENT_VERSION;
	return OK;
}
