#include "servers/rendering_server.h"

#include "core/object/class_db.h"
#include "core/os/os.h"

RenderingServer *RenderingServer::singleton = nullptr;
RenderingServer *(*RenderingServer::create_func)() = nullptr;

RenderingServer *RenderingServer::create() {
	ERR_FAIL_COND_V(singleton, nullptr);
	if (create_func) {
		return create_func();
	}
	return nullptr;
}

RenderingServer::RenderingServer() {
	singleton = this;
}

RenderingServer::~RenderingServer() {
	if (singleton == this) {
		singleton = nullptr;
	}
}

void RenderingServer::_bind_methods() {
	BIND_CONSTANT(NO_INDEX_ARRAY);
	BIND_CONSTANT(ARRAY_WEIGHTS_SIZE);
	BIND_CONSTANT(CANVAS_ITEM_Z_MIN);
	BIND_CONSTANT(CANVAS_ITEM_Z_MAX);
	BIND_CONSTANT(CANVAS_LAYER_MIN);
	BIND_CONSTANT(CANVAS_LAYER_MAX);
	BIND_CONSTANT(MAX_GLOW_LEVELS);
	BIND_CONSTANT(MAX_CURSORS);
	BIND_CONSTANT(MAX_2D_DIRECTIONAL_LIGHTS);
	BIND_CONSTANT(MAX_MESH_SURFACES);

	_bind_methods_resources();
	_bind_methods_lights();
	_bind_methods_scene();
	_bind_methods_environment();
	_bind_methods_canvas();
	_bind_methods_frame();
}

void RenderingServer::_bind_compatibility_methods() {
	ClassDB::bind_compatibility_method(D_METHOD("multimesh_allocate_data", "multimesh", "instances", "transform_format", "color_format", "custom_data_format"), &RenderingServer::_multimesh_allocate_data_bind_compat_99455, DEFVAL(false), DEFVAL(false));
	ClassDB::bind_compatibility_method(D_METHOD("environment_set_fog", "env", "enable", "light_color", "light_energy", "sun_scatter", "density", "height", "height_density", "aerial_perspective", "sky_affect"), &RenderingServer::_environment_set_fog_bind_compat_84792);
	ClassDB::bind_compatibility_method(D_METHOD("canvas_item_add_multiline", "item", "points", "colors", "width"), &RenderingServer::_canvas_item_add_multiline_bind_compat_84523, DEFVAL(-1.0));
	ClassDB::bind_compatibility_method(D_METHOD("canvas_item_add_rect", "item", "rect", "color"), &RenderingServer::_canvas_item_add_rect_bind_compat_84523);
	ClassDB::bind_compatibility_method(D_METHOD("canvas_item_add_circle", "item", "pos", "radius", "color"), &RenderingServer::_canvas_item_add_circle_bind_compat_84523);
	ClassDB::bind_compatibility_method(D_METHOD("instance_set_interpolated", "instance", "interpolated"), &RenderingServer::_instance_set_interpolated_bind_compat_104269);
	ClassDB::bind_compatibility_method(D_METHOD("instance_reset_physics_interpolation", "instance"), &RenderingServer::_instance_reset_physics_interpolation_bind_compat_104269);
}

void RenderingServer::_multimesh_allocate_data_bind_compat_99455(RID p_multimesh, int p_instances, int p_transform_format, bool p_use_colors, bool p_use_custom_data) {
	multimesh_allocate_data(p_multimesh, p_instances, MultimeshTransformFormat(p_transform_format), p_use_colors, p_use_custom_data, false);
}

void RenderingServer::_environment_set_fog_bind_compat_84792(RID p_env, bool p_enable, const Color &p_light_color, float p_light_energy, float p_sun_scatter, float p_density, float p_height, float p_height_density, float p_aerial_perspective, float p_sky_affect) {
	environment_set_fog(p_env, p_enable, p_light_color, p_light_energy, p_sun_scatter, p_density, p_height, p_height_density, p_aerial_perspective, p_sky_affect, ENV_FOG_MODE_EXPONENTIAL);
}

void RenderingServer::_canvas_item_add_multiline_bind_compat_84523(RID p_item, const Vector<Vector2> &p_points, const Vector<Color> &p_colors, float p_width) {
	canvas_item_add_multiline(p_item, p_points, p_colors, p_width, false);
}

void RenderingServer::_canvas_item_add_rect_bind_compat_84523(RID p_item, const Rect2 &p_rect, const Color &p_color) {
	canvas_item_add_rect(p_item, p_rect, p_color, false);
}

void RenderingServer::_canvas_item_add_circle_bind_compat_84523(RID p_item, const Vector2 &p_pos, float p_radius, const Color &p_color) {
	canvas_item_add_circle(p_item, p_pos, p_radius, p_color, false);
}

void RenderingServer::_instance_set_interpolated_bind_compat_104269(RID p_instance, bool p_interpolated) {
	WARN_PRINT_ONCE("instance_set_interpolated() is deprecated.");
}

void RenderingServer::_instance_reset_physics_interpolation_bind_compat_104269(RID p_instance) {
	WARN_PRINT_ONCE("instance_reset_physics_interpolation() is deprecated.");
}

void RenderingServer::get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const {
	if (p_idx == 0) {
		const String pf = p_function;
		if (pf == "global_shader_parameter_set" || pf == "global_shader_parameter_set_override" ||
				pf == "global_shader_parameter_get" || pf == "global_shader_parameter_get_type" ||
				pf == "global_shader_parameter_remove") {
			for (const StringName &E : global_shader_parameter_get_list()) {
				r_options->push_back(String(E).quote());
			}
		} else if (pf == "has_os_feature") {
			for (const char *E : { "\"rgtc\"", "\"s3tc\"", "\"bptc\"", "\"etc\"", "\"etc2\"", "\"astc\"" }) {
				r_options->push_back(E);
			}
		}
	}
	Object::get_argument_options(p_function, p_idx, r_options);
}

// Interface-level operations.

RID RenderingServer::instance_create2(RID p_base, RID p_scenario) {
	RID instance = instance_create();
	instance_set_base(instance, p_base);
	instance_set_scenario(instance, p_scenario);
	return instance;
}

void RenderingServer::set_boot_image(const Ref<Image> &p_image, const Color &p_color, bool p_scale, bool p_use_filter) {
	set_boot_image_with_stretch(p_image, p_color, p_scale ? SPLASH_STRETCH_MODE_KEEP : SPLASH_STRETCH_MODE_DISABLED, p_use_filter);
}

bool RenderingServer::is_render_loop_enabled() const {
	return render_loop_enabled;
}

void RenderingServer::set_render_loop_enabled(bool p_enabled) {
	render_loop_enabled = p_enabled;
}

Rect2 RenderingServer::debug_canvas_item_get_rect(RID p_item) {
	return _debug_canvas_item_get_rect(p_item);
}

String RenderingServer::get_current_rendering_driver_name() const {
	return OS::get_singleton()->get_current_rendering_driver_name();
}

String RenderingServer::get_current_rendering_method() const {
	return OS::get_singleton()->get_current_rendering_method();
}

RenderingDevice *RenderingServer::get_rendering_device() const {
	// No rendering device exists in this build.
	return nullptr;
}

RenderingDevice *RenderingServer::create_local_rendering_device() const {
	return nullptr;
}

// Adapters between script values and the engine's forms.

static Vector<Ref<Image>> _get_imgvec(const TypedArray<Image> &p_layers) {
	Vector<Ref<Image>> images;
	images.resize(p_layers.size());
	for (int i = 0; i < p_layers.size(); i++) {
		images.write[i] = p_layers[i];
	}
	return images;
}

RID RenderingServer::_texture_2d_layered_create(const TypedArray<Image> &p_layers, TextureLayeredType p_layered_type) {
	return texture_2d_layered_create(_get_imgvec(p_layers), p_layered_type);
}

RID RenderingServer::_texture_3d_create(Image::Format p_format, int p_width, int p_height, int p_depth, bool p_mipmaps, const TypedArray<Image> &p_data) {
	return texture_3d_create(p_format, p_width, p_height, p_depth, p_mipmaps, _get_imgvec(p_data));
}

void RenderingServer::_texture_3d_update(RID p_texture, const TypedArray<Image> &p_data) {
	texture_3d_update(p_texture, _get_imgvec(p_data));
}

TypedArray<Image> RenderingServer::_texture_3d_get(RID p_texture) const {
	Vector<Ref<Image>> images = texture_3d_get(p_texture);
	TypedArray<Image> ret;
	ret.resize(images.size());
	for (int i = 0; i < images.size(); i++) {
		ret[i] = images[i];
	}
	return ret;
}

TypedArray<Dictionary> RenderingServer::_shader_get_shader_parameter_list(RID p_shader) const {
	List<PropertyInfo> list;
	get_shader_parameter_list(p_shader, &list);
	return convert_property_list(&list);
}

Array RenderingServer::_texture_debug_usage_bind() {
	List<TextureInfo> list;
	texture_debug_usage(&list);
	Array arr;
	for (const TextureInfo &E : list) {
		Dictionary dict;
		dict["texture"] = E.texture;
		dict["width"] = E.width;
		dict["height"] = E.height;
		dict["depth"] = E.depth;
		dict["format"] = E.format;
		dict["bytes"] = E.bytes;
		dict["path"] = E.path;
		arr.push_back(dict);
	}
	return arr;
}

void RenderingServer::_particles_set_trail_bind_poses(RID p_particles, const TypedArray<Transform3D> &p_bind_poses) {
	Vector<Transform3D> tbposes;
	tbposes.resize(p_bind_poses.size());
	for (int i = 0; i < p_bind_poses.size(); i++) {
		tbposes.write[i] = p_bind_poses[i];
	}
	particles_set_trail_bind_poses(p_particles, tbposes);
}

TypedArray<Dictionary> RenderingServer::_instance_geometry_get_shader_parameter_list(RID p_instance) const {
	List<PropertyInfo> params;
	instance_geometry_get_shader_parameter_list(p_instance, &params);
	return convert_property_list(&params);
}

static PackedInt64Array _object_ids_to_array(const Vector<ObjectID> &p_ids) {
	PackedInt64Array ret;
	ret.resize(p_ids.size());
	for (int i = 0; i < p_ids.size(); i++) {
		ret.write[i] = int64_t(uint64_t(p_ids[i]));
	}
	return ret;
}

PackedInt64Array RenderingServer::_instances_cull_aabb_bind(const AABB &p_aabb, RID p_scenario) const {
	return _object_ids_to_array(instances_cull_aabb(p_aabb, p_scenario));
}

PackedInt64Array RenderingServer::_instances_cull_ray_bind(const Vector3 &p_from, const Vector3 &p_to, RID p_scenario) const {
	return _object_ids_to_array(instances_cull_ray(p_from, p_to, p_scenario));
}

PackedInt64Array RenderingServer::_instances_cull_convex_bind(const ConvexPlanes &p_convex, RID p_scenario) const {
	Vector<Plane> planes;
	for (int i = 0; i < p_convex.planes.size(); ++i) {
		const Variant &v = p_convex.planes[i];
		ERR_FAIL_COND_V(v.get_type() != Variant::PLANE, PackedInt64Array());
		planes.push_back(v);
	}
	return _object_ids_to_array(instances_cull_convex(planes, p_scenario));
}

TypedArray<Dictionary> RenderingServer::_canvas_item_get_instance_shader_parameter_list(RID p_instance) const {
	List<PropertyInfo> params;
	canvas_item_get_instance_shader_parameter_list(p_instance, &params);
	return convert_property_list(&params);
}

TypedArray<StringName> RenderingServer::_global_shader_parameter_get_list() const {
	TypedArray<StringName> gsp;
	Vector<StringName> gsp_sn = global_shader_parameter_get_list();
	gsp.resize(gsp_sn.size());
	for (int i = 0; i < gsp_sn.size(); i++) {
		gsp[i] = gsp_sn[i];
	}
	return gsp;
}

ShaderLanguage::DataType RenderingServer::global_shader_uniform_type_get_shader_datatype(GlobalShaderParameterType p_type) {
	static const ShaderLanguage::DataType types[GLOBAL_VAR_TYPE_MAX] = {
		ShaderLanguage::TYPE_BOOL,
		ShaderLanguage::TYPE_BVEC2,
		ShaderLanguage::TYPE_BVEC3,
		ShaderLanguage::TYPE_BVEC4,
		ShaderLanguage::TYPE_INT,
		ShaderLanguage::TYPE_IVEC2,
		ShaderLanguage::TYPE_IVEC3,
		ShaderLanguage::TYPE_IVEC4,
		ShaderLanguage::TYPE_IVEC4, // Rect2i
		ShaderLanguage::TYPE_UINT,
		ShaderLanguage::TYPE_UVEC2,
		ShaderLanguage::TYPE_UVEC3,
		ShaderLanguage::TYPE_UVEC4,
		ShaderLanguage::TYPE_FLOAT,
		ShaderLanguage::TYPE_VEC2,
		ShaderLanguage::TYPE_VEC3,
		ShaderLanguage::TYPE_VEC4,
		ShaderLanguage::TYPE_VEC4, // Color
		ShaderLanguage::TYPE_VEC4, // Rect2
		ShaderLanguage::TYPE_MAT2,
		ShaderLanguage::TYPE_MAT3,
		ShaderLanguage::TYPE_MAT4,
		ShaderLanguage::TYPE_MAT3, // Transform2D
		ShaderLanguage::TYPE_MAT4, // Transform3D
		ShaderLanguage::TYPE_SAMPLER2D,
		ShaderLanguage::TYPE_SAMPLER2DARRAY,
		ShaderLanguage::TYPE_SAMPLER3D,
		ShaderLanguage::TYPE_SAMPLERCUBE,
		ShaderLanguage::TYPE_SAMPLEREXT,
	};
	if (p_type < 0 || p_type >= GLOBAL_VAR_TYPE_MAX) {
		return ShaderLanguage::TYPE_MAX;
	}
	return types[p_type];
}

Rect2 RenderingServer::get_splash_stretched_screen_rect(const Size2 &p_image_size, const Size2 &p_window_size, SplashStretchMode p_stretch_mode) {
	const Size2 &window = p_window_size;
	const Size2 &img = p_image_size;
	Rect2 r;
	auto fit_width = [&]() {
		// An empty image keeps its place instead of dividing by zero.
		real_t h = img.width != 0 ? img.height * window.width / img.width : 0;
		r.size = Size2(window.width, h);
		r.position = Point2(0, (window.height - h) / 2);
	};
	auto fit_height = [&]() {
		real_t w = img.height != 0 ? img.width * window.height / img.height : 0;
		r.size = Size2(w, window.height);
		r.position = Point2((window.width - w) / 2, 0);
	};
	switch (p_stretch_mode) {
		case SPLASH_STRETCH_MODE_DISABLED: {
			r.size = img;
			r.position = ((window - img) / 2).floor();
		} break;
		case SPLASH_STRETCH_MODE_KEEP: {
			if (window.width > window.height) {
				fit_height();
			} else {
				fit_width();
			}
		} break;
		case SPLASH_STRETCH_MODE_KEEP_WIDTH: {
			fit_width();
		} break;
		case SPLASH_STRETCH_MODE_KEEP_HEIGHT: {
			fit_height();
		} break;
		case SPLASH_STRETCH_MODE_COVER: {
			double window_aspect = window.height != 0 ? double(window.width) / window.height : 0.0;
			double img_aspect = img.height != 0 ? double(img.width) / img.height : 0.0;
			if (window_aspect > img_aspect) {
				fit_width();
			} else {
				fit_height();
			}
		} break;
		case SPLASH_STRETCH_MODE_IGNORE: {
			r.position = Point2();
			r.size = window;
		} break;
	}
	return r;
}
