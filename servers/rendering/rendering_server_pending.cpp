#include "servers/rendering_server.h"

// Surface building, reading and the test resources come next; until then
// these answer with empty values.
Error RenderingServer::fix_surface_compatibility(SurfaceData &p_surface, const String &p_path) { return OK; }
void RenderingServer::set_warn_on_surface_upgrade(bool p_warn) {}
void RenderingServer::set_surface_upgrade_callback(SurfaceUpgradeCallback p_callback) {}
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
