#include "servers/camera/camera_feed.h"

void CameraFeed::_bind_methods() {
	ClassDB::bind_method(D_METHOD("get_id"), &CameraFeed::get_id);

	ClassDB::bind_method(D_METHOD("is_active"), &CameraFeed::is_active);
	ClassDB::bind_method(D_METHOD("set_active", "active"), &CameraFeed::set_active);

	ClassDB::bind_method(D_METHOD("get_name"), &CameraFeed::get_name);
	ClassDB::bind_method(D_METHOD("set_name", "name"), &CameraFeed::set_name);

	ClassDB::bind_method(D_METHOD("get_position"), &CameraFeed::get_position);
	ClassDB::bind_method(D_METHOD("set_position", "position"), &CameraFeed::set_position);

	ClassDB::bind_method(D_METHOD("get_transform"), &CameraFeed::get_transform);
	ClassDB::bind_method(D_METHOD("set_transform", "transform"), &CameraFeed::set_transform);

	ClassDB::bind_method(D_METHOD("set_rgb_image", "rgb_image"), &CameraFeed::set_rgb_image);
	ClassDB::bind_method(D_METHOD("set_ycbcr_image", "ycbcr_image"), &CameraFeed::set_ycbcr_image);
	ClassDB::bind_method(D_METHOD("set_ycbcr_images", "y_image", "cbcr_image"), &CameraFeed::set_ycbcr_images);
	ClassDB::bind_method(D_METHOD("set_external", "width", "height"), &CameraFeed::set_external);
	ClassDB::bind_method(D_METHOD("get_texture_tex_id", "feed_image_type"), &CameraFeed::get_texture_tex_id);

	ClassDB::bind_method(D_METHOD("get_datatype"), &CameraFeed::get_datatype);

	ClassDB::bind_method(D_METHOD("get_formats"), &CameraFeed::get_formats);
	ClassDB::bind_method(D_METHOD("set_format", "index", "parameters"), &CameraFeed::set_format);

	GDVIRTUAL_BIND(_activate_feed);
	GDVIRTUAL_BIND(_deactivate_feed);

	ADD_SIGNAL(MethodInfo("frame_changed"));
	ADD_SIGNAL(MethodInfo("format_changed"));

	ADD_GROUP("Feed", "feed_");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "feed_is_active"), "set_active", "is_active");
	ADD_PROPERTY(PropertyInfo(Variant::TRANSFORM2D, "feed_transform"), "set_transform", "get_transform");
	ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "formats"), "", "get_formats");

	BIND_ENUM_CONSTANT(FEED_NOIMAGE);
	BIND_ENUM_CONSTANT(FEED_RGB);
	BIND_ENUM_CONSTANT(FEED_YCBCR);
	BIND_ENUM_CONSTANT(FEED_YCBCR_SEP);
	BIND_ENUM_CONSTANT(FEED_EXTERNAL);

	BIND_ENUM_CONSTANT(FEED_UNSPECIFIED);
	BIND_ENUM_CONSTANT(FEED_FRONT);
	BIND_ENUM_CONSTANT(FEED_BACK);
}

int CameraFeed::get_id() const {
	return id;
}

bool CameraFeed::is_active() const {
	return active;
}

void CameraFeed::set_active(bool p_is_active) {
	if (p_is_active == active) {
		return;
	}
	if (p_is_active) {
		// Activating may fail: then the feed stays off.
		if (activate_feed()) {
			active = true;
		}
	} else {
		deactivate_feed();
		active = false;
	}
}

String CameraFeed::get_name() const {
	return name;
}

void CameraFeed::set_name(String p_name) {
	name = p_name;
}

int CameraFeed::get_base_width() const {
	return base_width;
}

int CameraFeed::get_base_height() const {
	return base_height;
}

CameraFeed::FeedDataType CameraFeed::get_datatype() const {
	return datatype;
}

CameraFeed::FeedPosition CameraFeed::get_position() const {
	return position;
}

void CameraFeed::set_position(CameraFeed::FeedPosition p_position) {
	position = p_position;
}

Transform2D CameraFeed::get_transform() const {
	return transform;
}

void CameraFeed::set_transform(const Transform2D &p_transform) {
	transform = p_transform;
}

RID CameraFeed::get_texture(CameraServer::FeedImage p_which) {
	ERR_FAIL_INDEX_V(p_which, CameraServer::FEED_IMAGES, RID());
	return texture[p_which];
}

uint64_t CameraFeed::get_texture_tex_id(CameraServer::FeedImage p_which) {
	ERR_FAIL_INDEX_V(p_which, CameraServer::FEED_IMAGES, 0);
	const CameraServer::TextureBackend &backend = CameraServer::get_texture_backend();
	if (!backend.texture_get_native_handle) {
		return 0;
	}
	return backend.texture_get_native_handle(texture[p_which]);
}

CameraFeed::CameraFeed() {
	// Ids come from the server when the feed is made, not when it is added.
	id = CameraServer::get_singleton() ? CameraServer::get_singleton()->get_free_id() : 0;
	name = "???";
	active = false;
	datatype = CameraFeed::FEED_RGB;
	position = CameraFeed::FEED_UNSPECIFIED;
	transform = Transform2D(1.0, 0.0, 0.0, -1.0, 0.0, 1.0);

	const CameraServer::TextureBackend &backend = CameraServer::get_texture_backend();
	if (backend.texture_2d_placeholder_create) {
		texture[CameraServer::FEED_Y_IMAGE] = backend.texture_2d_placeholder_create();
		texture[CameraServer::FEED_CBCR_IMAGE] = backend.texture_2d_placeholder_create();
	}
}

CameraFeed::CameraFeed(String p_name, FeedPosition p_position) :
		CameraFeed() {
	name = p_name;
	datatype = CameraFeed::FEED_NOIMAGE;
	position = p_position;
}

CameraFeed::~CameraFeed() {
	const CameraServer::TextureBackend &backend = CameraServer::get_texture_backend();
	ERR_FAIL_COND_MSG(!backend.free, "Parameter \"RenderingServer::get_singleton()\" is null.");
	for (int i = 0; i < CameraServer::FEED_IMAGES; i++) {
		if (texture[i].is_valid()) {
			backend.free(texture[i]);
		}
	}
}

void CameraFeed::_emit_deferred(const StringName &p_signal) {
	call_deferred("emit_signal", p_signal);
}

void CameraFeed::_replace_texture(int p_index, const Ref<Image> &p_image) {
	const CameraServer::TextureBackend &backend = CameraServer::get_texture_backend();
	if (!backend.texture_2d_create || !backend.texture_replace) {
		return;
	}
	const RID new_texture = backend.texture_2d_create(p_image);
	backend.texture_replace(texture[p_index], new_texture);
}

void CameraFeed::set_rgb_image(const Ref<Image> &p_rgb_img) {
	ERR_FAIL_COND(p_rgb_img.is_null());
	if (!active) {
		return;
	}
	const int new_width = p_rgb_img->get_width();
	const int new_height = p_rgb_img->get_height();

	if (datatype != CameraFeed::FEED_RGB || base_width != new_width || base_height != new_height) {
		_emit_deferred(format_changed_signal_name);
	}

	if (base_width == new_width && base_height == new_height) {
		const CameraServer::TextureBackend &backend = CameraServer::get_texture_backend();
		if (backend.texture_2d_update) {
			backend.texture_2d_update(texture[CameraServer::FEED_RGBA_IMAGE], p_rgb_img);
		}
	} else {
		// A new size: new content behind the same texture id.
		base_width = new_width;
		base_height = new_height;
		_replace_texture(CameraServer::FEED_RGBA_IMAGE, p_rgb_img);
	}

	datatype = CameraFeed::FEED_RGB;
	_emit_deferred(frame_changed_signal_name);
}

void CameraFeed::set_ycbcr_image(const Ref<Image> &p_ycbcr_img) {
	ERR_FAIL_COND(p_ycbcr_img.is_null());
	if (!active) {
		return;
	}
	const int new_width = p_ycbcr_img->get_width();
	const int new_height = p_ycbcr_img->get_height();

	if (datatype != CameraFeed::FEED_YCBCR || base_width != new_width || base_height != new_height) {
		_emit_deferred(format_changed_signal_name);
	}

	if (base_width == new_width && base_height == new_height) {
		const CameraServer::TextureBackend &backend = CameraServer::get_texture_backend();
		if (backend.texture_2d_update) {
			backend.texture_2d_update(texture[CameraServer::FEED_RGBA_IMAGE], p_ycbcr_img);
		}
	} else {
		base_width = new_width;
		base_height = new_height;
		_replace_texture(CameraServer::FEED_RGBA_IMAGE, p_ycbcr_img);
	}

	datatype = CameraFeed::FEED_YCBCR;
	_emit_deferred(frame_changed_signal_name);
}

void CameraFeed::set_ycbcr_images(const Ref<Image> &p_y_img, const Ref<Image> &p_cbcr_img) {
	ERR_FAIL_COND(p_y_img.is_null());
	ERR_FAIL_COND(p_cbcr_img.is_null());
	if (!active) {
		return;
	}
	const int new_y_width = p_y_img->get_width();
	const int new_y_height = p_y_img->get_height();

	if (datatype != CameraFeed::FEED_YCBCR_SEP || base_width != new_y_width || base_height != new_y_height) {
		_emit_deferred(format_changed_signal_name);
	}

	if (base_width == new_y_width && base_height == new_y_height) {
		const CameraServer::TextureBackend &backend = CameraServer::get_texture_backend();
		if (backend.texture_2d_update) {
			backend.texture_2d_update(texture[CameraServer::FEED_Y_IMAGE], p_y_img);
			backend.texture_2d_update(texture[CameraServer::FEED_CBCR_IMAGE], p_cbcr_img);
		}
	} else {
		base_width = new_y_width;
		base_height = new_y_height;
		_replace_texture(CameraServer::FEED_Y_IMAGE, p_y_img);
		_replace_texture(CameraServer::FEED_CBCR_IMAGE, p_cbcr_img);
	}

	datatype = CameraFeed::FEED_YCBCR_SEP;
	_emit_deferred(frame_changed_signal_name);
}

void CameraFeed::set_external(int p_width, int p_height) {
	if (datatype != CameraFeed::FEED_EXTERNAL || base_width != p_width || base_height != p_height) {
		_emit_deferred(format_changed_signal_name);
	}

	if (base_width != p_width || base_height != p_height) {
		base_width = p_width;
		base_height = p_height;
		const CameraServer::TextureBackend &backend = CameraServer::get_texture_backend();
		if (backend.texture_external_create && backend.texture_replace) {
			const RID new_texture = backend.texture_external_create(p_width, p_height);
			backend.texture_replace(texture[CameraServer::FEED_YCBCR_IMAGE], new_texture);
		}
	}

	datatype = CameraFeed::FEED_EXTERNAL;
	_emit_deferred(frame_changed_signal_name);
}

bool CameraFeed::activate_feed() {
	bool ret = true;
	GDVIRTUAL_CALL(_activate_feed, ret);
	return ret;
}

void CameraFeed::deactivate_feed() {
	GDVIRTUAL_CALL(_deactivate_feed);
}

bool CameraFeed::set_format(int p_index, const Dictionary &p_parameters) {
	return false;
}

Array CameraFeed::get_formats() const {
	return Array();
}

CameraFeed::FeedFormat CameraFeed::get_format() const {
	FeedFormat feed_format = {};
	return feed_format;
}
