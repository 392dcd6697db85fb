#include "servers/rendering_server.h"

#include "servers/rendering/rendering_server_surface_codec.h"

// Packing arrays into surface streams.

static const Vector2 SMALL_VEC2(0.00001, 0.00001);
static const Vector3 SMALL_VEC3(0.00001, 0.00001, 0.00001);

float SurfaceCodec::get_axis_angle(const Vector3 &p_normal, const Vector4 &p_tangent, Vector3 &r_axis) {
	Vector3 normal = p_normal.normalized();
	Vector3 tangent = Vector3(p_tangent.x, p_tangent.y, p_tangent.z).normalized();
	float d = p_tangent.w;
	Vector3 binormal = normal.cross(tangent).normalized();
	real_t angle;

	Basis tbn;
	tbn.rows[0] = tangent;
	tbn.rows[1] = binormal;
	tbn.rows[2] = normal;
	tbn.get_axis_angle(r_axis, angle);
	angle /= Math_PI;

	if (d < 0.0) {
		angle = CLAMP((1.0 - angle) * 0.5, 0.0, 0.49999);
	} else {
		angle = CLAMP(angle * 0.5 + 0.5, 0.500008, 1.0);
	}
	return angle;
}

void SurfaceCodec::get_tbn_from_axis_angle(const Vector3 &p_axis, float p_angle, Vector3 &r_normal, Vector4 &r_tangent) {
	float r_dsign = p_angle > 0.5f ? 1.0f : -1.0f;
	float angle = Math::abs(p_angle * 2.0f - 1.0f) * Math_PI;
	Basis tbn(p_axis, angle);
	Vector3 tan = tbn.rows[0];
	r_tangent = Vector4(tan.x, tan.y, tan.z, r_dsign);
	r_normal = tbn.rows[2];
}

static AABB _compute_aabb_from_points(const Vector3 *p_data, int p_length) {
	if (p_length == 0) {
		return AABB();
	}
	Vector3 min = p_data[0];
	Vector3 max = p_data[0];
	for (int i = 1; i < p_length; ++i) {
		min = min.min(p_data[i]);
		max = max.max(p_data[i]);
	}
	return AABB(min, max - min);
}

// A position quantised in the surface box, with a fourth 16-bit value.
static void _store_compressed_position(uint8_t *p_dst, const Vector3 &p_position, const AABB &p_aabb, float p_fourth) {
	Vector3 pos = (p_position - p_aabb.position) / p_aabb.size;
	uint16_t vector[4] = {
		SurfaceCodec::quantize_unorm16(pos.x),
		SurfaceCodec::quantize_unorm16(pos.y),
		SurfaceCodec::quantize_unorm16(pos.z),
		SurfaceCodec::quantize_unorm16(p_fourth)
	};
	memcpy(p_dst, vector, sizeof(uint16_t) * 4);
}

// A list of tangent numbers given as 32-bit or 64-bit floats, as 32-bit.
static Vector<float> _read_float_list(const Variant &p_value) {
	if (p_value.get_type() == Variant::PACKED_FLOAT64_ARRAY) {
		PackedFloat64Array src = p_value;
		Vector<float> ret;
		ret.resize(src.size());
		for (int i = 0; i < src.size(); i++) {
			ret.write[i] = float(src[i]);
		}
		return ret;
	}
	return p_value;
}

Error RenderingServer::_surface_set_data(const Array &p_arrays, uint64_t p_format, uint32_t *p_offsets, uint32_t p_vertex_stride, uint32_t p_normal_stride, uint32_t p_attrib_stride, uint32_t p_skin_stride, Vector<uint8_t> &r_vertex_array, Vector<uint8_t> &r_attrib_array, Vector<uint8_t> &r_skin_array, int p_vertex_array_len, Vector<uint8_t> &r_index_array, int p_index_array_len, AABB &r_aabb, Vector<AABB> &r_bone_aabb, Vector4 &r_uv_scale) {
	uint8_t *vw = r_vertex_array.ptrw();
	uint8_t *aw = r_attrib_array.ptrw();
	uint8_t *sw = r_skin_array.ptrw();
	uint8_t *iw = nullptr;
	if (r_index_array.size()) {
		iw = r_index_array.ptrw();
	}

	int max_bone = 0;

	// The stream sizes must cover every element written below.
	ERR_FAIL_COND_V(r_vertex_array.size() < int64_t(p_vertex_stride + p_normal_stride) * p_vertex_array_len, ERR_INVALID_DATA);
	ERR_FAIL_COND_V(r_attrib_array.size() < int64_t(p_attrib_stride) * p_vertex_array_len, ERR_INVALID_DATA);
	ERR_FAIL_COND_V(r_skin_array.size() < int64_t(p_skin_stride) * p_vertex_array_len, ERR_INVALID_DATA);

	// Preprocess UVs if compression is enabled.
	if (p_format & ARRAY_FLAG_COMPRESS_ATTRIBUTES && ((p_format & ARRAY_FORMAT_TEX_UV) || (p_format & ARRAY_FORMAT_TEX_UV2))) {
		const Vector2 *uv_src = nullptr;
		Vector<Vector2> uv_array;
		if (p_format & ARRAY_FORMAT_TEX_UV) {
			uv_array = p_arrays[ARRAY_TEX_UV];
			uv_src = uv_array.ptr();
		}

		const Vector2 *uv2_src = nullptr;
		Vector<Vector2> uv2_array;
		if (p_format & ARRAY_FORMAT_TEX_UV2) {
			uv2_array = p_arrays[ARRAY_TEX_UV2];
			uv2_src = uv2_array.ptr();
		}

		Vector2 max_val = Vector2(0.0, 0.0);
		Vector2 min_val = Vector2(0.0, 0.0);
		Vector2 max_val2 = Vector2(0.0, 0.0);
		Vector2 min_val2 = Vector2(0.0, 0.0);

		for (int i = 0; i < p_vertex_array_len; i++) {
			if (uv_src && i < uv_array.size()) {
				max_val = max_val.max(uv_src[i]);
				min_val = min_val.min(uv_src[i]);
			}
			if (uv2_src && i < uv2_array.size()) {
				max_val2 = max_val2.max(uv2_src[i]);
				min_val2 = min_val2.min(uv2_src[i]);
			}
		}

		max_val = max_val.abs().max(min_val.abs());
		max_val2 = max_val2.abs().max(min_val2.abs());

		if (min_val.x >= 0.0 && min_val2.x >= 0.0 && max_val.x <= 1.0 && max_val2.x <= 1.0 &&
				min_val.y >= 0.0 && min_val2.y >= 0.0 && max_val.y <= 1.0 && max_val2.y <= 1.0) {
			// UVs already within [0, 1]: stored as they are.
			r_uv_scale = Vector4(0, 0, 0, 0);
		} else {
			r_uv_scale = Vector4(max_val.x, max_val.y, max_val2.x, max_val2.y) * Vector4(2.0, 2.0, 2.0, 2.0);
		}
	}

	for (int ai = 0; ai < RS::ARRAY_MAX; ai++) {
		if (!(p_format & (1ULL << ai))) {
			continue;
		}

		switch (ai) {
			case RS::ARRAY_VERTEX: {
				if (p_format & RS::ARRAY_FLAG_USE_2D_VERTICES) {
					Vector<Vector2> array = p_arrays[ai];
					ERR_FAIL_COND_V(array.size() != p_vertex_array_len, ERR_INVALID_PARAMETER);

					const Vector2 *src = array.ptr();

					// Set the 2D bounding box along the way.
					Rect2 aabb;
					for (int i = 0; i < p_vertex_array_len; i++) {
						float vector[2] = { (float)src[i].x, (float)src[i].y };
						memcpy(&vw[p_offsets[ai] + i * p_vertex_stride], vector, sizeof(float) * 2);
						if (i == 0) {
							aabb = Rect2(src[i], SMALL_VEC2);
						} else {
							aabb.expand_to(src[i]);
						}
					}

					r_aabb = AABB(Vector3(aabb.position.x, aabb.position.y, 0), Vector3(aabb.size.x, aabb.size.y, 0));

				} else {
					Vector<Vector3> array = p_arrays[ai];
					ERR_FAIL_COND_V(array.size() != p_vertex_array_len, ERR_INVALID_PARAMETER);

					const Vector3 *src = array.ptr();

					r_aabb = _compute_aabb_from_points(src, p_vertex_array_len);
					r_aabb.size = r_aabb.size.max(SMALL_VEC3);

					if (p_format & ARRAY_FLAG_COMPRESS_ATTRIBUTES) {
						if (!(p_format & RS::ARRAY_FORMAT_NORMAL)) {
							// The fourth value is free: no normal/tangent frame.
							for (int i = 0; i < p_vertex_array_len; i++) {
								_store_compressed_position(&vw[p_offsets[ai] + i * p_vertex_stride], src[i], r_aabb, 0.0f);
							}
						} else {
							ERR_FAIL_COND_V(p_arrays[RS::ARRAY_NORMAL].get_type() != Variant::PACKED_VECTOR3_ARRAY, ERR_INVALID_PARAMETER);
							Vector<Vector3> normal_array = p_arrays[RS::ARRAY_NORMAL];
							ERR_FAIL_COND_V(normal_array.size() != p_vertex_array_len, ERR_INVALID_PARAMETER);
							const Vector3 *normal_src = normal_array.ptr();

							Variant::Type tangent_type = p_arrays[RS::ARRAY_TANGENT].get_type();
							ERR_FAIL_COND_V(tangent_type != Variant::PACKED_FLOAT32_ARRAY && tangent_type != Variant::PACKED_FLOAT64_ARRAY && tangent_type != Variant::NIL, ERR_INVALID_PARAMETER);

							if (tangent_type == Variant::NIL) {
								for (int i = 0; i < p_vertex_array_len; i++) {
									const Vector3 &normal = normal_src[i];
									const Vector3 generated = SurfaceCodec::generated_tangent(normal);
									const Vector4 tangent = Vector4(generated.x, generated.y, generated.z, 1);
									Vector3 axis;
									float angle = SurfaceCodec::get_axis_angle(normal, tangent, axis);

									// Store the axis in the normal slot.
									SurfaceCodec::store_normal(&vw[p_offsets[RS::ARRAY_NORMAL] + i * p_normal_stride], axis);

									_store_compressed_position(&vw[p_offsets[ai] + i * p_vertex_stride], src[i], r_aabb, angle);
								}
							} else {
								Vector<float> tangent_array = _read_float_list(p_arrays[RS::ARRAY_TANGENT]);
								ERR_FAIL_COND_V(tangent_array.size() != p_vertex_array_len * 4, ERR_INVALID_PARAMETER);
								const float *tangent_src = tangent_array.ptr();

								for (int i = 0; i < p_vertex_array_len; i++) {
									const Vector3 &normal = normal_src[i];
									Vector4 tangent = Vector4(tangent_src[i * 4 + 0], tangent_src[i * 4 + 1], tangent_src[i * 4 + 2], tangent_src[i * 4 + 3]);
									Vector3 axis;
									float angle = SurfaceCodec::get_axis_angle(normal, tangent, axis);

									SurfaceCodec::store_normal(&vw[p_offsets[RS::ARRAY_NORMAL] + i * p_normal_stride], axis);

									_store_compressed_position(&vw[p_offsets[ai] + i * p_vertex_stride], src[i], r_aabb, angle);
								}
							}
						}
					} else {
						for (int i = 0; i < p_vertex_array_len; i++) {
							float vector[3] = { (float)src[i].x, (float)src[i].y, (float)src[i].z };
							memcpy(&vw[p_offsets[ai] + i * p_vertex_stride], vector, sizeof(float) * 3);
						}
					}
				}

			} break;
			case RS::ARRAY_NORMAL: {
				// With compression the normal went in with the position.
				if (!(p_format & RS::ARRAY_FLAG_COMPRESS_ATTRIBUTES)) {
					ERR_FAIL_COND_V(p_arrays[ai].get_type() != Variant::PACKED_VECTOR3_ARRAY, ERR_INVALID_PARAMETER);

					Vector<Vector3> array = p_arrays[ai];
					ERR_FAIL_COND_V(array.size() != p_vertex_array_len, ERR_INVALID_PARAMETER);

					const Vector3 *src = array.ptr();
					for (int i = 0; i < p_vertex_array_len; i++) {
						SurfaceCodec::store_normal(&vw[p_offsets[ai] + i * p_normal_stride], src[i]);
					}
				}
			} break;

			case RS::ARRAY_TANGENT: {
				if (!(p_format & RS::ARRAY_FLAG_COMPRESS_ATTRIBUTES)) {
					Variant::Type type = p_arrays[ai].get_type();
					ERR_FAIL_COND_V(type != Variant::PACKED_FLOAT32_ARRAY && type != Variant::PACKED_FLOAT64_ARRAY && type != Variant::NIL, ERR_INVALID_PARAMETER);

					if (type == Variant::NIL) {
						ERR_FAIL_COND_V(p_arrays[RS::ARRAY_NORMAL].get_type() != Variant::PACKED_VECTOR3_ARRAY, ERR_INVALID_PARAMETER);

						Vector<Vector3> normal_array = p_arrays[RS::ARRAY_NORMAL];
						ERR_FAIL_COND_V(normal_array.size() != p_vertex_array_len, ERR_INVALID_PARAMETER);
						const Vector3 *normal_src = normal_array.ptr();
						for (int i = 0; i < p_vertex_array_len; i++) {
							SurfaceCodec::store_tangent(&vw[p_offsets[ai] + i * p_normal_stride], SurfaceCodec::generated_tangent(normal_src[i]), 1.0f);
						}
					} else {
						Vector<float> array = _read_float_list(p_arrays[ai]);
						ERR_FAIL_COND_V(array.size() != p_vertex_array_len * 4, ERR_INVALID_PARAMETER);
						const float *src = array.ptr();
						for (int i = 0; i < p_vertex_array_len; i++) {
							SurfaceCodec::store_tangent(&vw[p_offsets[ai] + i * p_normal_stride], Vector3(src[i * 4 + 0], src[i * 4 + 1], src[i * 4 + 2]), src[i * 4 + 3]);
						}
					}
				}
			} break;
			case RS::ARRAY_COLOR: {
				ERR_FAIL_COND_V(p_arrays[ai].get_type() != Variant::PACKED_COLOR_ARRAY, ERR_INVALID_PARAMETER);

				Vector<Color> array = p_arrays[ai];
				ERR_FAIL_COND_V(array.size() != p_vertex_array_len, ERR_INVALID_PARAMETER);

				const Color *src = array.ptr();
				for (int i = 0; i < p_vertex_array_len; i++) {
					uint8_t color8[4] = {
						SurfaceCodec::quantize_unorm8(src[i].r),
						SurfaceCodec::quantize_unorm8(src[i].g),
						SurfaceCodec::quantize_unorm8(src[i].b),
						SurfaceCodec::quantize_unorm8(src[i].a)
					};
					memcpy(&aw[p_offsets[ai] + i * p_attrib_stride], color8, 4);
				}
			} break;
			case RS::ARRAY_TEX_UV:
			case RS::ARRAY_TEX_UV2: {
				ERR_FAIL_COND_V(p_arrays[ai].get_type() != Variant::PACKED_VECTOR3_ARRAY && p_arrays[ai].get_type() != Variant::PACKED_VECTOR2_ARRAY, ERR_INVALID_PARAMETER);

				Vector<Vector2> array = p_arrays[ai];
				ERR_FAIL_COND_V(array.size() != p_vertex_array_len, ERR_INVALID_PARAMETER);

				const Vector2 *src = array.ptr();
				if (p_format & ARRAY_FLAG_COMPRESS_ATTRIBUTES) {
					const bool scaled = !r_uv_scale.is_zero_approx();
					const Vector2 scale = ai == RS::ARRAY_TEX_UV ? Vector2(r_uv_scale.x, r_uv_scale.y) : Vector2(r_uv_scale.z, r_uv_scale.w);
					for (int i = 0; i < p_vertex_array_len; i++) {
						Vector2 vec = src[i];
						if (scaled) {
							// A zero component of the scale would divide by
							// zero; such a set only holds zeros there.
							vec.x = scale.x != 0 ? vec.x / scale.x + 0.5 : 0.5;
							vec.y = scale.y != 0 ? vec.y / scale.y + 0.5 : 0.5;
						}
						uint16_t uv[2] = { SurfaceCodec::quantize_unorm16(vec.x), SurfaceCodec::quantize_unorm16(vec.y) };
						memcpy(&aw[p_offsets[ai] + i * p_attrib_stride], uv, 4);
					}
				} else {
					for (int i = 0; i < p_vertex_array_len; i++) {
						float uv[2] = { (float)src[i].x, (float)src[i].y };
						memcpy(&aw[p_offsets[ai] + i * p_attrib_stride], uv, 2 * 4);
					}
				}
			} break;
			case RS::ARRAY_CUSTOM0:
			case RS::ARRAY_CUSTOM1:
			case RS::ARRAY_CUSTOM2:
			case RS::ARRAY_CUSTOM3: {
				uint32_t type = (p_format >> (ARRAY_FORMAT_CUSTOM_BASE + ARRAY_FORMAT_CUSTOM_BITS * (ai - RS::ARRAY_CUSTOM0))) & ARRAY_FORMAT_CUSTOM_MASK;
				switch (type) {
					case ARRAY_CUSTOM_RGBA8_UNORM:
					case ARRAY_CUSTOM_RGBA8_SNORM:
					case ARRAY_CUSTOM_RG_HALF:
					case ARRAY_CUSTOM_RGBA_HALF: {
						const uint32_t s = type == ARRAY_CUSTOM_RGBA_HALF ? 8 : 4;
						ERR_FAIL_COND_V(p_arrays[ai].get_type() != Variant::PACKED_BYTE_ARRAY, ERR_INVALID_PARAMETER);

						Vector<uint8_t> array = p_arrays[ai];
						ERR_FAIL_COND_V(array.size() != int64_t(p_vertex_array_len) * s, ERR_INVALID_PARAMETER);

						const uint8_t *src = array.ptr();
						for (int i = 0; i < p_vertex_array_len; i++) {
							memcpy(&aw[p_offsets[ai] + i * p_attrib_stride], &src[i * s], s);
						}
					} break;
					case ARRAY_CUSTOM_R_FLOAT:
					case ARRAY_CUSTOM_RG_FLOAT:
					case ARRAY_CUSTOM_RGB_FLOAT:
					case ARRAY_CUSTOM_RGBA_FLOAT: {
						const uint32_t s = type - ARRAY_CUSTOM_R_FLOAT + 1;

						ERR_FAIL_COND_V(p_arrays[ai].get_type() != Variant::PACKED_FLOAT32_ARRAY, ERR_INVALID_PARAMETER);
						Vector<float> array = p_arrays[ai];
						ERR_FAIL_COND_V(array.size() != int64_t(p_vertex_array_len) * s, ERR_INVALID_PARAMETER);

						const float *src = array.ptr();
						for (int i = 0; i < p_vertex_array_len; i++) {
							memcpy(&aw[p_offsets[ai] + i * p_attrib_stride], &src[i * s], sizeof(float) * s);
						}
					} break;
					default: {
					}
				}
			} break;
			case RS::ARRAY_WEIGHTS: {
				Variant::Type type = p_arrays[ai].get_type();
				ERR_FAIL_COND_V(type != Variant::PACKED_FLOAT32_ARRAY && type != Variant::PACKED_FLOAT64_ARRAY, ERR_INVALID_PARAMETER);
				uint32_t bone_count = (p_format & ARRAY_FLAG_USE_8_BONE_WEIGHTS) ? 8 : 4;
				if (type == Variant::PACKED_FLOAT32_ARRAY) {
					Vector<float> array = p_arrays[ai];
					ERR_FAIL_COND_V(array.size() != (int32_t)(p_vertex_array_len * bone_count), ERR_INVALID_PARAMETER);
					const float *src = array.ptr();
					for (int i = 0; i < p_vertex_array_len; i++) {
						uint16_t data[8];
						for (uint32_t j = 0; j < bone_count; j++) {
							data[j] = SurfaceCodec::quantize_unorm16(src[i * bone_count + j]);
						}
						memcpy(&sw[p_offsets[ai] + i * p_skin_stride], data, 2 * bone_count);
					}
				} else {
					Vector<double> array = p_arrays[ai];
					ERR_FAIL_COND_V(array.size() != (int32_t)(p_vertex_array_len * bone_count), ERR_INVALID_PARAMETER);
					const double *src = array.ptr();
					for (int i = 0; i < p_vertex_array_len; i++) {
						uint16_t data[8];
						for (uint32_t j = 0; j < bone_count; j++) {
							data[j] = uint16_t(CLAMP(src[i * bone_count + j] * 65535.0, 0.0, 65535.0));
						}
						memcpy(&sw[p_offsets[ai] + i * p_skin_stride], data, 2 * bone_count);
					}
				}
			} break;
			case RS::ARRAY_BONES: {
				ERR_FAIL_COND_V(p_arrays[ai].get_type() != Variant::PACKED_INT32_ARRAY && p_arrays[ai].get_type() != Variant::PACKED_FLOAT32_ARRAY, ERR_INVALID_PARAMETER);

				Vector<int> array = p_arrays[ai];
				uint32_t bone_count = (p_format & ARRAY_FLAG_USE_8_BONE_WEIGHTS) ? 8 : 4;
				ERR_FAIL_COND_V(array.size() != (int32_t)(p_vertex_array_len * bone_count), ERR_INVALID_PARAMETER);

				const int *src = array.ptr();
				for (int i = 0; i < p_vertex_array_len; i++) {
					uint16_t data[8];
					for (uint32_t j = 0; j < bone_count; j++) {
						data[j] = uint16_t(src[i * bone_count + j]);
						max_bone = MAX(data[j], max_bone);
					}
					memcpy(&sw[p_offsets[ai] + i * p_skin_stride], data, 2 * bone_count);
				}
			} break;
			case RS::ARRAY_INDEX: {
				ERR_FAIL_NULL_V(iw, ERR_INVALID_DATA);
				ERR_FAIL_COND_V(p_index_array_len <= 0, ERR_INVALID_DATA);
				ERR_FAIL_COND_V(p_arrays[ai].get_type() != Variant::PACKED_INT32_ARRAY, ERR_INVALID_PARAMETER);

				Vector<int> indices = p_arrays[ai];
				ERR_FAIL_COND_V(indices.is_empty(), ERR_INVALID_PARAMETER);
				ERR_FAIL_COND_V(indices.size() != p_index_array_len, ERR_INVALID_PARAMETER);

				const int *src = indices.ptr();
				const bool wide = p_vertex_array_len > (1 << 16) || p_vertex_array_len < 1;
				ERR_FAIL_COND_V(r_index_array.size() < int64_t(p_index_array_len) * (wide ? 4 : 2), ERR_INVALID_DATA);
				for (int i = 0; i < p_index_array_len; i++) {
					if (wide) {
						uint32_t v = src[i];
						memcpy(&iw[i * 4], &v, 4);
					} else {
						uint16_t v = src[i];
						memcpy(&iw[i * 2], &v, 2);
					}
				}
			} break;
			default: {
				ERR_FAIL_V(ERR_INVALID_DATA);
			}
		}
	}

	if (p_format & RS::ARRAY_FORMAT_BONES) {
		// Bone boxes in mesh space.
		int total_bones = max_bone + 1;

		bool first = r_bone_aabb.is_empty();

		r_bone_aabb.resize(total_bones);

		int weight_count = (p_format & ARRAY_FLAG_USE_8_BONE_WEIGHTS) ? 8 : 4;

		if (first) {
			for (int i = 0; i < total_bones; i++) {
				r_bone_aabb.write[i].size = Vector3(-1, -1, -1); // Not used yet.
			}
		}

		Vector<Vector3> vertices = p_arrays[RS::ARRAY_VERTEX];
		Vector<int> bones = p_arrays[RS::ARRAY_BONES];
		Vector<float> weights = p_arrays[RS::ARRAY_WEIGHTS];

		bool any_valid = false;

		if (vertices.size() && bones.size() == vertices.size() * weight_count && weights.size() == bones.size()) {
			int vs = vertices.size();
			const Vector3 *rv = vertices.ptr();
			const int *rb = bones.ptr();
			const float *rw = weights.ptr();

			AABB *bptr = r_bone_aabb.ptrw();

			for (int i = 0; i < vs; i++) {
				Vector3 v = rv[i];
				for (int j = 0; j < weight_count; j++) {
					int idx = rb[i * weight_count + j];
					float w = rw[i * weight_count + j];
					if (w == 0) {
						continue; // Unused.
					}

					ERR_FAIL_INDEX_V(idx, total_bones, ERR_INVALID_DATA);

					if (bptr[idx].size.x < 0) {
						// The first vertex of this bone.
						bptr[idx] = AABB(v, SMALL_VEC3);
						any_valid = true;
					} else {
						bptr[idx].expand_to(v);
					}
				}
			}
		}

		if (!any_valid && first) {
			r_bone_aabb.clear();
		}
	}
	return OK;
}

Error RenderingServer::mesh_create_surface_data_from_arrays(SurfaceData *r_surface_data, PrimitiveType p_primitive, const Array &p_arrays, const Array &p_blend_shapes, const Dictionary &p_lods, uint64_t p_compress_format) {
	ERR_FAIL_INDEX_V(p_primitive, RS::PRIMITIVE_MAX, ERR_INVALID_PARAMETER);
	ERR_FAIL_COND_V(p_arrays.size() != RS::ARRAY_MAX, ERR_INVALID_PARAMETER);

	uint64_t format = 0;

	// Validation.
	int index_array_len = 0;
	int array_len = 0;

	for (int i = 0; i < p_arrays.size(); i++) {
		if (p_arrays[i].get_type() == Variant::NIL) {
			continue;
		}

		format |= (1ULL << i);

		if (i == RS::ARRAY_VERTEX) {
			switch (p_arrays[i].get_type()) {
				case Variant::PACKED_VECTOR2_ARRAY: {
					Vector<Vector2> v2 = p_arrays[i];
					array_len = v2.size();
					format |= ARRAY_FLAG_USE_2D_VERTICES;
				} break;
				case Variant::PACKED_VECTOR3_ARRAY: {
					ERR_FAIL_COND_V(p_compress_format & ARRAY_FLAG_USE_2D_VERTICES, ERR_INVALID_PARAMETER);
					Vector<Vector3> v3 = p_arrays[i];
					array_len = v3.size();
				} break;
				default: {
					ERR_FAIL_V_MSG(ERR_INVALID_DATA, "Vertex array must be a PackedVector2Array or PackedVector3Array.");
				} break;
			}
			ERR_FAIL_COND_V(array_len == 0, ERR_INVALID_DATA);
		} else if (i == RS::ARRAY_NORMAL) {
			if (p_arrays[RS::ARRAY_TANGENT].get_type() == Variant::NIL) {
				// Tangents will be generated.
				format |= (1ULL << RS::ARRAY_TANGENT);
			}
		} else if (i == RS::ARRAY_BONES) {
			switch (p_arrays[i].get_type()) {
				case Variant::PACKED_INT32_ARRAY: {
					Vector<Vector3> vertices = p_arrays[RS::ARRAY_VERTEX];
					Vector<int32_t> bones = p_arrays[i];
					int32_t bone_8_group_count = bones.size() / (ARRAY_WEIGHTS_SIZE * 2);
					int32_t vertex_count = vertices.size();
					if (vertex_count == bone_8_group_count) {
						format |= RS::ARRAY_FLAG_USE_8_BONE_WEIGHTS;
					}
				} break;
				default: {
					ERR_FAIL_V_MSG(ERR_INVALID_DATA, "Bones array must be a PackedInt32Array.");
				} break;
			}
		} else if (i == RS::ARRAY_INDEX) {
			index_array_len = PackedInt32Array(p_arrays[i]).size();
		}
	}

	if (p_blend_shapes.size()) {
		// Validate format for morphs.
		for (int i = 0; i < p_blend_shapes.size(); i++) {
			uint64_t bsformat = 0;
			Array arr = p_blend_shapes[i];
			for (int j = 0; j < arr.size(); j++) {
				if (arr[j].get_type() != Variant::NIL) {
					bsformat |= (1ULL << j);
				}
			}
			if (bsformat & RS::ARRAY_FORMAT_NORMAL) {
				// Tangents are generated when none are given.
				bsformat |= RS::ARRAY_FORMAT_TANGENT;
			}

			ERR_FAIL_COND_V_MSG(bsformat != (format & RS::ARRAY_FORMAT_BLEND_SHAPE_MASK), ERR_INVALID_PARAMETER, "Blend shape format must match the main array format for Vertex, Normal and Tangent arrays.");
		}
	}

	// The custom formats and flags of the compress word are kept.
	uint64_t mask = (1ULL << ARRAY_MAX) - 1ULL;
	format |= (~mask) & p_compress_format;
	format &= ~(uint64_t(ARRAY_FLAG_FORMAT_VERSION_MASK) << ARRAY_FLAG_FORMAT_VERSION_SHIFT);
	format |= ARRAY_FLAG_FORMAT_CURRENT_VERSION;

	uint32_t offsets[RS::ARRAY_MAX];

	uint32_t vertex_element_size;
	uint32_t normal_element_size;
	uint32_t attrib_element_size;
	uint32_t skin_element_size;

	mesh_surface_make_offsets_from_format(format, array_len, index_array_len, offsets, vertex_element_size, normal_element_size, attrib_element_size, skin_element_size);

	if ((format & RS::ARRAY_FORMAT_VERTEX) == 0 && !(format & RS::ARRAY_FLAG_USES_EMPTY_VERTEX_ARRAY)) {
		ERR_PRINT("Mesh created without vertex array. This mesh will not be visible with the default shader. If using an empty vertex array is intentional, create the mesh with the ARRAY_FLAG_USES_EMPTY_VERTEX_ARRAY flag to silence this error.");
		// Set the flag here after warning to suppress errors down the pipeline.
		format |= RS::ARRAY_FLAG_USES_EMPTY_VERTEX_ARRAY;
	}

	if ((format & RS::ARRAY_FLAG_COMPRESS_ATTRIBUTES) && ((format & RS::ARRAY_FORMAT_NORMAL) || (format & RS::ARRAY_FORMAT_TANGENT))) {
		// If using normals or tangents, then we need all three.
		ERR_FAIL_COND_V_MSG(!(format & RS::ARRAY_FORMAT_VERTEX), ERR_INVALID_PARAMETER, "Can't use compression flag 'ARRAY_FLAG_COMPRESS_ATTRIBUTES' while using normals or tangents without vertex array.");
		ERR_FAIL_COND_V_MSG(!(format & RS::ARRAY_FORMAT_NORMAL), ERR_INVALID_PARAMETER, "Can't use compression flag 'ARRAY_FLAG_COMPRESS_ATTRIBUTES' while using tangents without normal array.");
	}

	int vertex_array_size = (vertex_element_size + normal_element_size) * array_len;
	int attrib_array_size = attrib_element_size * array_len;
	int skin_array_size = skin_element_size * array_len;
	int index_array_size = offsets[RS::ARRAY_INDEX] * index_array_len;

	Vector<uint8_t> vertex_array;
	vertex_array.resize(vertex_array_size);

	Vector<uint8_t> attrib_array;
	attrib_array.resize(attrib_array_size);

	Vector<uint8_t> skin_array;
	skin_array.resize(skin_array_size);

	Vector<uint8_t> index_array;
	index_array.resize(index_array_size);

	AABB aabb;
	Vector<AABB> bone_aabb;

	Vector4 uv_scale = Vector4(0.0, 0.0, 0.0, 0.0);

	Error err = _surface_set_data(p_arrays, format, offsets, vertex_element_size, normal_element_size, attrib_element_size, skin_element_size, vertex_array, attrib_array, skin_array, array_len, index_array, index_array_len, aabb, bone_aabb, uv_scale);
	ERR_FAIL_COND_V_MSG(err != OK, ERR_INVALID_DATA, "Invalid array format for surface.");

	Vector<uint8_t> blend_shape_data;

	if (p_blend_shapes.size()) {
		// Each shape is a block of the main vertex stream's size, encoded
		// uncompressed and 3D at the offsets of its own format so that no
		// write leaves the block.
		uint64_t bs_format = format & RS::ARRAY_FORMAT_BLEND_SHAPE_MASK;
		uint32_t bs_offsets[RS::ARRAY_MAX];
		uint32_t bs_vertex_size, bs_normal_size, bs_attrib_size, bs_skin_size;
		mesh_surface_make_offsets_from_format(bs_format, array_len, 0, bs_offsets, bs_vertex_size, bs_normal_size, bs_attrib_size, bs_skin_size);
		const int block_size = (bs_vertex_size + bs_normal_size) * array_len;

		for (int i = 0; i < p_blend_shapes.size(); i++) {
			Vector<uint8_t> vertex_array_shape;
			vertex_array_shape.resize(block_size);
			Vector<uint8_t> noindex;
			Vector<uint8_t> noattrib;
			Vector<uint8_t> noskin;

			AABB laabb;
			Vector4 bs_uv_scale;
			Error err2 = _surface_set_data(p_blend_shapes[i], bs_format, bs_offsets, bs_vertex_size, bs_normal_size, 0, 0, vertex_array_shape, noattrib, noskin, array_len, noindex, 0, laabb, bone_aabb, bs_uv_scale);
			aabb.merge_with(laabb);
			ERR_FAIL_COND_V_MSG(err2 != OK, ERR_INVALID_DATA, "Invalid blend shape array format for surface.");

			blend_shape_data.append_array(vertex_array_shape);
		}
	}
	Vector<SurfaceData::LOD> lods;
	if (index_array_len) {
		// Ascending edge lengths.
		Array keys = p_lods.keys();
		keys.sort();
		for (int k = 0; k < keys.size(); k++) {
			const Variant E = keys[k];
			float distance = E;
			ERR_CONTINUE(distance <= 0.0);
			Vector<int> indices = p_lods[E];
			ERR_CONTINUE(indices.is_empty());
			uint32_t index_count = indices.size();
			ERR_CONTINUE(index_count >= (uint32_t)index_array_len); // Should be smaller..

			const int *r = indices.ptr();

			Vector<uint8_t> data;
			if (array_len <= 65536) {
				// 16 bits indices
				data.resize(indices.size() * 2);
				uint8_t *w = data.ptrw();
				for (uint32_t i = 0; i < index_count; i++) {
					uint16_t v = r[i];
					memcpy(&w[i * 2], &v, 2);
				}
			} else {
				// 32 bits indices
				data.resize(indices.size() * 4);
				uint8_t *w = data.ptrw();
				for (uint32_t i = 0; i < index_count; i++) {
					uint32_t v = r[i];
					memcpy(&w[i * 4], &v, 4);
				}
			}

			SurfaceData::LOD lod;
			lod.edge_length = distance;
			lod.index_data = data;
			lods.push_back(lod);
		}
	}

	SurfaceData &surface_data = *r_surface_data;
	surface_data.format = format;
	surface_data.primitive = p_primitive;
	surface_data.aabb = aabb;
	surface_data.uv_scale = uv_scale;
	surface_data.vertex_data = vertex_array;
	surface_data.attribute_data = attrib_array;
	surface_data.skin_data = skin_array;
	surface_data.vertex_count = array_len;
	surface_data.index_data = index_array;
	surface_data.index_count = index_array_len;
	surface_data.blend_shape_data = blend_shape_data;
	surface_data.bone_aabbs = bone_aabb;
	surface_data.lods = lods;

	return OK;
}

void RenderingServer::mesh_add_surface_from_arrays(RID p_mesh, PrimitiveType p_primitive, const Array &p_arrays, const Array &p_blend_shapes, const Dictionary &p_lods, BitField<ArrayFormat> p_compress_format) {
	SurfaceData sd;
	Error err = mesh_create_surface_data_from_arrays(&sd, p_primitive, p_arrays, p_blend_shapes, p_lods, int64_t(p_compress_format));
	if (err != OK) {
		return;
	}
	mesh_add_surface(p_mesh, sd);
}
