#include "servers/rendering_server.h"

#include "servers/rendering/rendering_server_surface_codec.h"

// Reading arrays back from surface streams.

Error RenderingServer::surface_data_check(const SurfaceData &p_data, bool p_check_indices) const {
	const uint64_t format = p_data.format;
	ERR_FAIL_INDEX_V_MSG(p_data.primitive, PRIMITIVE_MAX, ERR_INVALID_DATA, "Surface primitive type is out of range.");
	// Bits 30 to 34 and 43 to 63 are unused.
	const uint64_t known_bits = ((1ULL << (ARRAY_COMPRESS_FLAGS_BASE + 5)) - 1) | (uint64_t(ARRAY_FLAG_FORMAT_VERSION_MASK) << ARRAY_FLAG_FORMAT_VERSION_SHIFT);
	ERR_FAIL_COND_V_MSG(format & ~known_bits, ERR_INVALID_DATA, "Surface format has unknown bits set.");
	ERR_FAIL_COND_V_MSG(p_data.vertex_count > uint32_t(INT32_MAX) || p_data.index_count > uint32_t(INT32_MAX), ERR_INVALID_DATA, "Surface vertex or index count is too large.");

	const int vertex_count = p_data.vertex_count;
	const int index_count = (format & ARRAY_FORMAT_INDEX) ? int(p_data.index_count) : 0;
	ERR_FAIL_COND_V_MSG((format & ARRAY_FORMAT_INDEX) && index_count <= 0, ERR_INVALID_DATA, "Surface has an index array but no indices.");

	uint32_t offsets[ARRAY_MAX];
	uint32_t vs, ns, as, ss;
	mesh_surface_make_offsets_from_format(format, vertex_count, index_count > 0 ? index_count : 0, offsets, vs, ns, as, ss);

	ERR_FAIL_COND_V_MSG(int64_t(p_data.vertex_data.size()) < int64_t(vs + ns) * vertex_count, ERR_INVALID_DATA, "Surface vertex data is smaller than its format needs.");
	ERR_FAIL_COND_V_MSG(int64_t(p_data.attribute_data.size()) < int64_t(as) * vertex_count, ERR_INVALID_DATA, "Surface attribute data is smaller than its format needs.");
	ERR_FAIL_COND_V_MSG(int64_t(p_data.skin_data.size()) < int64_t(ss) * vertex_count, ERR_INVALID_DATA, "Surface skin data is smaller than its format needs.");

	const uint32_t index_width = (vertex_count > (1 << 16) || vertex_count < 1) ? 4 : 2;
	if (index_count > 0) {
		ERR_FAIL_COND_V_MSG(int64_t(p_data.index_data.size()) < int64_t(index_width) * index_count, ERR_INVALID_DATA, "Surface index data is smaller than its index count needs.");
	}

	if (p_check_indices && vertex_count > 0) {
		// Indices name vertices of this surface, in the main list and in
		// every level of detail.
		const uint8_t *ir = p_data.index_data.ptr();
		for (int i = 0; i < index_count; i++) {
			uint32_t idx = index_width == 4 ? SurfaceCodec::load<uint32_t>(ir + i * 4) : SurfaceCodec::load<uint16_t>(ir + i * 2);
			ERR_FAIL_COND_V_MSG(idx >= uint32_t(vertex_count), ERR_INVALID_DATA, "Surface index " + itos(idx) + " is out of range.");
		}
		const uint32_t lod_width = vertex_count > 65536 ? 4 : 2;
		for (int l = 0; l < p_data.lods.size(); l++) {
			const Vector<uint8_t> &lod = p_data.lods[l].index_data;
			ERR_FAIL_COND_V_MSG(lod.size() % lod_width != 0, ERR_INVALID_DATA, "Surface level of detail has a partial index.");
			const uint8_t *lr = lod.ptr();
			for (int i = 0; i < lod.size() / int(lod_width); i++) {
				uint32_t idx = lod_width == 4 ? SurfaceCodec::load<uint32_t>(lr + i * 4) : SurfaceCodec::load<uint16_t>(lr + i * 2);
				ERR_FAIL_COND_V_MSG(idx >= uint32_t(vertex_count), ERR_INVALID_DATA, "Surface level of detail index " + itos(idx) + " is out of range.");
			}
		}
	}

	if (!p_data.blend_shape_data.is_empty()) {
		uint64_t bs_format = format & ARRAY_FORMAT_BLEND_SHAPE_MASK;
		mesh_surface_make_offsets_from_format(bs_format, vertex_count, 0, offsets, vs, ns, as, ss);
		const int64_t block = int64_t(vs + ns) * vertex_count;
		ERR_FAIL_COND_V_MSG(block == 0 || p_data.blend_shape_data.size() % block != 0, ERR_INVALID_DATA, "Surface blend shape data is not a whole number of shapes.");
	}
	return OK;
}

Array RenderingServer::_get_array_from_surface(uint64_t p_format, const Vector<uint8_t> &p_vertex_data, const Vector<uint8_t> &p_attrib_data, const Vector<uint8_t> &p_skin_data, int p_vertex_len, const Vector<uint8_t> &p_index_data, int p_index_len, const AABB &p_aabb, const Vector4 &p_uv_scale) const {
	uint32_t offsets[RS::ARRAY_MAX];

	uint32_t vertex_elem_size;
	uint32_t normal_elem_size;
	uint32_t attrib_elem_size;
	uint32_t skin_elem_size;

	mesh_surface_make_offsets_from_format(p_format, p_vertex_len, p_index_len, offsets, vertex_elem_size, normal_elem_size, attrib_elem_size, skin_elem_size);

	Array ret;
	ret.resize(RS::ARRAY_MAX);

	// Every read below stays inside these sizes.
	if (p_vertex_len < 0 || p_vertex_data.size() < int64_t(vertex_elem_size + normal_elem_size) * p_vertex_len ||
			p_attrib_data.size() < int64_t(attrib_elem_size) * p_vertex_len || p_skin_data.size() < int64_t(skin_elem_size) * p_vertex_len) {
		ERR_FAIL_V_MSG(Array(), "Surface data is smaller than its format needs.");
	}

	const uint8_t *r = p_vertex_data.ptr();
	const uint8_t *ar = p_attrib_data.ptr();
	const uint8_t *sr = p_skin_data.ptr();

	for (int i = 0; i < RS::ARRAY_MAX; i++) {
		if (!(p_format & (1ULL << i))) {
			continue;
		}

		switch (i) {
			case RS::ARRAY_VERTEX: {
				if (p_format & ARRAY_FLAG_USE_2D_VERTICES) {
					Vector<Vector2> arr_2d;
					arr_2d.resize(p_vertex_len);
					Vector2 *w = arr_2d.ptrw();
					for (int j = 0; j < p_vertex_len; j++) {
						const uint8_t *v = &r[j * vertex_elem_size + offsets[i]];
						w[j] = Vector2(SurfaceCodec::load<float>(v), SurfaceCodec::load<float>(v + 4));
					}
					ret[i] = arr_2d;
				} else {
					Vector<Vector3> arr_3d;
					arr_3d.resize(p_vertex_len);
					Vector3 *w = arr_3d.ptrw();

					if (p_format & ARRAY_FLAG_COMPRESS_ATTRIBUTES) {
						// Positions from the box; with normals, the frame
						// from the axis and the angle number.
						const bool has_normals = p_format & ARRAY_FORMAT_NORMAL;
						Vector<Vector3> normals;
						Vector<float> tangents;
						if (has_normals) {
							normals.resize(p_vertex_len);
							tangents.resize(p_vertex_len * 4);
						}
						Vector3 *nw = normals.ptrw();
						float *tw = tangents.ptrw();

						for (int j = 0; j < p_vertex_len; j++) {
							const uint8_t *v = &r[j * vertex_elem_size + offsets[i]];
							uint16_t q[4];
							memcpy(q, v, 8);
							Vector3 vec = Vector3(float(q[0]) / 65535.0, float(q[1]) / 65535.0, float(q[2]) / 65535.0);
							w[j] = (vec * p_aabb.size) + p_aabb.position;

							if (has_normals) {
								const uint8_t *n = &r[j * normal_elem_size + offsets[RS::ARRAY_NORMAL]];
								Vector3 axis = Vector3::octahedron_decode(SurfaceCodec::load_unorm16_pair(n));
								Vector3 normal;
								Vector4 tangent;
								SurfaceCodec::get_tbn_from_axis_angle(axis, float(q[3]) / 65535.0f, normal, tangent);
								nw[j] = normal;
								tw[j * 4 + 0] = tangent.x;
								tw[j * 4 + 1] = tangent.y;
								tw[j * 4 + 2] = tangent.z;
								tw[j * 4 + 3] = tangent.w;
							}
						}
						if (has_normals) {
							ret[RS::ARRAY_NORMAL] = normals;
							ret[RS::ARRAY_TANGENT] = tangents;
						}
					} else {
						for (int j = 0; j < p_vertex_len; j++) {
							const uint8_t *v = &r[j * vertex_elem_size + offsets[i]];
							w[j] = Vector3(SurfaceCodec::load<float>(v), SurfaceCodec::load<float>(v + 4), SurfaceCodec::load<float>(v + 8));
						}
					}
					ret[i] = arr_3d;
				}

			} break;
			case RS::ARRAY_NORMAL: {
				if (!(p_format & ARRAY_FLAG_COMPRESS_ATTRIBUTES)) {
					Vector<Vector3> arr;
					arr.resize(p_vertex_len);
					Vector3 *w = arr.ptrw();
					for (int j = 0; j < p_vertex_len; j++) {
						const uint8_t *n = &r[j * normal_elem_size + offsets[i]];
						w[j] = Vector3::octahedron_decode(SurfaceCodec::load_unorm16_pair(n));
					}
					ret[i] = arr;
				}
			} break;

			case RS::ARRAY_TANGENT: {
				if (!(p_format & ARRAY_FLAG_COMPRESS_ATTRIBUTES)) {
					Vector<float> arr;
					arr.resize(p_vertex_len * 4);
					float *w = arr.ptrw();
					for (int j = 0; j < p_vertex_len; j++) {
						const uint8_t *t = &r[j * normal_elem_size + offsets[i]];
						float sign;
						Vector3 res = Vector3::octahedron_tangent_decode(SurfaceCodec::load_unorm16_pair(t), &sign);
						w[j * 4 + 0] = res.x;
						w[j * 4 + 1] = res.y;
						w[j * 4 + 2] = res.z;
						w[j * 4 + 3] = sign;
					}
					ret[i] = arr;
				}
			} break;
			case RS::ARRAY_COLOR: {
				Vector<Color> arr;
				arr.resize(p_vertex_len);
				Color *w = arr.ptrw();
				for (int32_t j = 0; j < p_vertex_len; j++) {
					const uint8_t *v = &ar[j * attrib_elem_size + offsets[i]];
					w[j] = Color(v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, v[3] / 255.0);
				}
				ret[i] = arr;
			} break;
			case RS::ARRAY_TEX_UV:
			case RS::ARRAY_TEX_UV2: {
				Vector<Vector2> arr;
				arr.resize(p_vertex_len);
				Vector2 *w = arr.ptrw();
				if (p_format & ARRAY_FLAG_COMPRESS_ATTRIBUTES) {
					const bool scaled = !p_uv_scale.is_zero_approx();
					const Vector2 scale = i == RS::ARRAY_TEX_UV ? Vector2(p_uv_scale.x, p_uv_scale.y) : Vector2(p_uv_scale.z, p_uv_scale.w);
					for (int j = 0; j < p_vertex_len; j++) {
						Vector2 vec = SurfaceCodec::load_unorm16_pair(&ar[j * attrib_elem_size + offsets[i]]);
						if (scaled) {
							vec = (vec - Vector2(0.5, 0.5)) * scale;
						}
						w[j] = vec;
					}
				} else {
					for (int j = 0; j < p_vertex_len; j++) {
						const uint8_t *v = &ar[j * attrib_elem_size + offsets[i]];
						w[j] = Vector2(SurfaceCodec::load<float>(v), SurfaceCodec::load<float>(v + 4));
					}
				}
				ret[i] = arr;
			} break;
			case RS::ARRAY_CUSTOM0:
			case RS::ARRAY_CUSTOM1:
			case RS::ARRAY_CUSTOM2:
			case RS::ARRAY_CUSTOM3: {
				uint32_t type = (p_format >> (ARRAY_FORMAT_CUSTOM_BASE + ARRAY_FORMAT_CUSTOM_BITS * (i - RS::ARRAY_CUSTOM0))) & ARRAY_FORMAT_CUSTOM_MASK;
				switch (type) {
					case ARRAY_CUSTOM_RGBA8_UNORM:
					case ARRAY_CUSTOM_RGBA8_SNORM:
					case ARRAY_CUSTOM_RG_HALF:
					case ARRAY_CUSTOM_RGBA_HALF: {
						const uint32_t s = type == ARRAY_CUSTOM_RGBA_HALF ? 8 : 4;
						Vector<uint8_t> arr;
						arr.resize(s * p_vertex_len);
						uint8_t *w = arr.ptrw();
						for (int j = 0; j < p_vertex_len; j++) {
							memcpy(&w[j * s], &ar[j * attrib_elem_size + offsets[i]], s);
						}
						ret[i] = arr;
					} break;
					case ARRAY_CUSTOM_R_FLOAT:
					case ARRAY_CUSTOM_RG_FLOAT:
					case ARRAY_CUSTOM_RGB_FLOAT:
					case ARRAY_CUSTOM_RGBA_FLOAT: {
						const uint32_t s = type - ARRAY_CUSTOM_R_FLOAT + 1;
						Vector<float> arr;
						arr.resize(s * p_vertex_len);
						float *w = arr.ptrw();
						for (int j = 0; j < p_vertex_len; j++) {
							memcpy(&w[j * s], &ar[j * attrib_elem_size + offsets[i]], s * sizeof(float));
						}
						ret[i] = arr;
					} break;
					default: {
					}
				}
			} break;
			case RS::ARRAY_WEIGHTS: {
				uint32_t bone_count = (p_format & ARRAY_FLAG_USE_8_BONE_WEIGHTS) ? 8 : 4;
				Vector<float> arr;
				arr.resize(p_vertex_len * bone_count);
				float *w = arr.ptrw();
				for (int j = 0; j < p_vertex_len; j++) {
					const uint8_t *v = &sr[j * skin_elem_size + offsets[i]];
					for (uint32_t k = 0; k < bone_count; k++) {
						w[j * bone_count + k] = float(SurfaceCodec::load<uint16_t>(v + k * 2) / 65535.0);
					}
				}
				ret[i] = arr;
			} break;
			case RS::ARRAY_BONES: {
				uint32_t bone_count = (p_format & ARRAY_FLAG_USE_8_BONE_WEIGHTS) ? 8 : 4;
				Vector<int> arr;
				arr.resize(p_vertex_len * bone_count);
				int *w = arr.ptrw();
				for (int j = 0; j < p_vertex_len; j++) {
					const uint8_t *v = &sr[j * skin_elem_size + offsets[i]];
					for (uint32_t k = 0; k < bone_count; k++) {
						w[j * bone_count + k] = SurfaceCodec::load<uint16_t>(v + k * 2);
					}
				}
				ret[i] = arr;
			} break;
			case RS::ARRAY_INDEX: {
				// An index array without indices (or with fewer bytes than
				// they need) is refused instead of read past its end.
				const bool wide = p_vertex_len > (1 << 16) || p_vertex_len < 1;
				ERR_FAIL_COND_V_MSG(p_index_len <= 0 || p_index_data.size() < int64_t(p_index_len) * (wide ? 4 : 2), Array(), "Surface index data is smaller than its index count needs.");
				const uint8_t *ir = p_index_data.ptr();
				Vector<int> arr;
				arr.resize(p_index_len);
				int *w = arr.ptrw();
				for (int j = 0; j < p_index_len; j++) {
					w[j] = wide ? int(SurfaceCodec::load<uint32_t>(ir + j * 4)) : int(SurfaceCodec::load<uint16_t>(ir + j * 2));
				}
				ret[i] = arr;
			} break;
			default: {
				ERR_FAIL_V(ret);
			}
		}
	}

	return ret;
}

Array RenderingServer::mesh_create_arrays_from_surface_data(const SurfaceData &p_data) const {
	Vector<uint8_t> vertex_data = p_data.vertex_data;
	ERR_FAIL_COND_V(vertex_data.is_empty() && (p_data.format & RS::ARRAY_FORMAT_VERTEX), Array());
	ERR_FAIL_COND_V(p_data.vertex_count > uint32_t(INT32_MAX) || p_data.index_count > uint32_t(INT32_MAX), Array());
	return _get_array_from_surface(p_data.format, vertex_data, p_data.attribute_data, p_data.skin_data, p_data.vertex_count, p_data.index_data, p_data.index_count, p_data.aabb, p_data.uv_scale);
}

Array RenderingServer::mesh_surface_get_arrays(RID p_mesh, int p_surface) const {
	SurfaceData sd = mesh_get_surface(p_mesh, p_surface);
	return mesh_create_arrays_from_surface_data(sd);
}

Dictionary RenderingServer::mesh_surface_get_lods(RID p_mesh, int p_surface) const {
	SurfaceData sd = mesh_get_surface(p_mesh, p_surface);
	ERR_FAIL_COND_V(sd.vertex_count == 0, Dictionary());

	Dictionary ret;

	for (int i = 0; i < sd.lods.size(); i++) {
		Vector<int> lods;
		const uint8_t *r = sd.lods[i].index_data.ptr();
		if (sd.vertex_count > 65536) {
			uint32_t lc = sd.lods[i].index_data.size() / 4;
			lods.resize(lc);
			int *w = lods.ptrw();
			for (uint32_t j = 0; j < lc; j++) {
				w[j] = int(SurfaceCodec::load<uint32_t>(r + j * 4));
			}
		} else {
			uint32_t lc = sd.lods[i].index_data.size() / 2;
			lods.resize(lc);
			int *w = lods.ptrw();
			for (uint32_t j = 0; j < lc; j++) {
				w[j] = SurfaceCodec::load<uint16_t>(r + j * 2);
			}
		}

		ret[sd.lods[i].edge_length] = lods;
	}

	return ret;
}

TypedArray<Array> RenderingServer::mesh_surface_get_blend_shape_arrays(RID p_mesh, int p_surface) const {
	SurfaceData sd = mesh_get_surface(p_mesh, p_surface);
	ERR_FAIL_COND_V(sd.vertex_count == 0, Array());

	Vector<uint8_t> blend_shape_data = sd.blend_shape_data;

	if (blend_shape_data.size() > 0) {
		uint32_t bs_offsets[RS::ARRAY_MAX];
		uint32_t bs_format = (sd.format & RS::ARRAY_FORMAT_BLEND_SHAPE_MASK);
		uint32_t vertex_elem_size;
		uint32_t normal_elem_size;
		uint32_t attrib_elem_size;
		uint32_t skin_elem_size;

		mesh_surface_make_offsets_from_format(bs_format, sd.vertex_count, 0, bs_offsets, vertex_elem_size, normal_elem_size, attrib_elem_size, skin_elem_size);

		int divisor = (vertex_elem_size + normal_elem_size) * sd.vertex_count;
		ERR_FAIL_COND_V(divisor == 0 || (blend_shape_data.size() % divisor) != 0, Array());

		uint32_t blend_shape_count = blend_shape_data.size() / divisor;

		ERR_FAIL_COND_V(blend_shape_count != (uint32_t)mesh_get_blend_shape_count(p_mesh), Array());

		TypedArray<Array> blend_shape_array;
		blend_shape_array.resize(mesh_get_blend_shape_count(p_mesh));
		for (uint32_t i = 0; i < blend_shape_count; i++) {
			Vector<uint8_t> bs_data = blend_shape_data.slice(i * divisor, (i + 1) * divisor);
			Vector<uint8_t> unused;
			blend_shape_array.set(i, _get_array_from_surface(bs_format, bs_data, unused, unused, sd.vertex_count, unused, 0, sd.aabb, sd.uv_scale));
		}

		return blend_shape_array;
	} else {
		return TypedArray<Array>();
	}
}
