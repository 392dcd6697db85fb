#include "servers/rendering_server.h"

// Surface building, reading and the test resources come next; until then
// these answer with empty values.
Error RenderingServer::mesh_create_surface_data_from_arrays(SurfaceData *r_surface_data, PrimitiveType p_primitive, const Array &p_arrays, const Array &p_blend_shapes, const Dictionary &p_lods, uint64_t p_compress_format) { return ERR_UNAVAILABLE; }
Array RenderingServer::mesh_create_arrays_from_surface_data(const SurfaceData &p_data) const { return Array(); }
Array RenderingServer::mesh_surface_get_arrays(RID p_mesh, int p_surface) const { return Array(); }
TypedArray<Array> RenderingServer::mesh_surface_get_blend_shape_arrays(RID p_mesh, int p_surface) const { return TypedArray<Array>(); }
Dictionary RenderingServer::mesh_surface_get_lods(RID p_mesh, int p_surface) const { return Dictionary(); }
Error RenderingServer::fix_surface_compatibility(SurfaceData &p_surface, const String &p_path) { return OK; }
void RenderingServer::set_warn_on_surface_upgrade(bool p_warn) {}
void RenderingServer::set_surface_upgrade_callback(SurfaceUpgradeCallback p_callback) {}
void RenderingServer::mesh_add_surface_from_arrays(RID p_mesh, PrimitiveType p_primitive, const Array &p_arrays, const Array &p_blend_shapes, const Dictionary &p_lods, BitField<ArrayFormat> p_compress_format) {}
RID RenderingServer::_mesh_create_from_surfaces(const TypedArray<Dictionary> &p_surfaces, int p_blend_shape_count) { return RID(); }
void RenderingServer::_mesh_add_surface(RID p_mesh, const Dictionary &p_surface) {}
Dictionary RenderingServer::_mesh_get_surface(RID p_mesh, int p_surface) { return Dictionary(); }
Dictionary RenderingServer::surface_data_to_dictionary(const SurfaceData &p_data) { return Dictionary(); }
Error RenderingServer::surface_data_from_dictionary(const Dictionary &p_dict, SurfaceData &r_data) { return OK; }
RID RenderingServer::make_sphere_mesh(int p_latitudes, int p_longitudes, float p_radius) { return RID(); }
RID RenderingServer::get_test_texture() { return RID(); }
RID RenderingServer::get_white_texture() { return RID(); }
RID RenderingServer::_make_test_cube() { return RID(); }
void RenderingServer::_free_internal_rids() {}
void RenderingServer::init() {}
