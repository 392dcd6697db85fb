#pragma once

#include "core/io/image.h"
#include "core/math/transform_2d.h"
#include "core/object/gdvirtual.gen.inc"
#include "core/object/ref_counted.h"
#include "servers/camera_server.h"

// One camera: turns the pictures it receives into rendering-server textures
// whose ids never change.
class CameraFeed : public RefCounted {
	GDCLASS(CameraFeed, RefCounted);

public:
	enum FeedDataType : int {
		FEED_NOIMAGE,
		FEED_RGB,
		FEED_YCBCR,
		FEED_YCBCR_SEP,
		FEED_EXTERNAL,
	};

	enum FeedPosition : int {
		FEED_UNSPECIFIED,
		FEED_FRONT,
		FEED_BACK
	};

	struct FeedFormat {
		int width = 0;
		int height = 0;
		String format;
		int frame_numerator = 0;
		int frame_denominator = 0;
		uint32_t pixel_format = 0;
	};

private:
	int id;
	const StringName format_changed_signal_name = "format_changed";
	const StringName frame_changed_signal_name = "frame_changed";

protected:
	String name;
	FeedDataType datatype;
	FeedPosition position;
	// Applied when the picture is shown; the default flips it vertically.
	Transform2D transform;
	int base_width = 0;
	int base_height = 0;
	Vector<FeedFormat> formats;
	Dictionary parameters;
	int selected_format = -1;

	// Only an active feed takes pictures.
	bool active;
	RID texture[CameraServer::FEED_IMAGES];

	static void _bind_methods();

	GDVIRTUAL0R(bool, _activate_feed)
	GDVIRTUAL0(_deactivate_feed)

	// Replaces the content behind texture p_index with a new texture from the image.
	void _replace_texture(int p_index, const Ref<Image> &p_image);
	void _emit_deferred(const StringName &p_signal);

public:
	int get_id() const;

	bool is_active() const;
	void set_active(bool p_is_active);

	String get_name() const;
	void set_name(String p_name);

	int get_base_width() const;
	int get_base_height() const;

	FeedPosition get_position() const;
	void set_position(FeedPosition p_position);

	Transform2D get_transform() const;
	void set_transform(const Transform2D &p_transform);

	RID get_texture(CameraServer::FeedImage p_which);
	uint64_t get_texture_tex_id(CameraServer::FeedImage p_which);

	CameraFeed();
	CameraFeed(String p_name, FeedPosition p_position = CameraFeed::FEED_UNSPECIFIED);
	virtual ~CameraFeed();

	FeedDataType get_datatype() const;
	void set_rgb_image(const Ref<Image> &p_rgb_img);
	void set_ycbcr_image(const Ref<Image> &p_ycbcr_img);
	void set_ycbcr_images(const Ref<Image> &p_y_img, const Ref<Image> &p_cbcr_img);
	void set_external(int p_width, int p_height);

	virtual bool set_format(int p_index, const Dictionary &p_parameters);
	virtual Array get_formats() const;
	virtual FeedFormat get_format() const;

	virtual bool activate_feed();
	virtual void deactivate_feed();
};

VARIANT_ENUM_CAST(CameraFeed::FeedDataType)
VARIANT_ENUM_CAST(CameraFeed::FeedPosition)
