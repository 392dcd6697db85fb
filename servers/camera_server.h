#pragma once

#include "core/io/image.h"
#include "core/object/class_db.h"
#include "core/object/ref_counted.h"
#include "core/os/thread_safe.h"
#include "core/templates/rid.h"
#include "core/variant/typed_array.h"

class CameraFeed;

// The machine's cameras as feeds: the list of feeds, their ids, and the
// announcements of feeds coming and going.
class CameraServer : public Object {
	GDCLASS(CameraServer, Object);
	_THREAD_SAFE_CLASS_

public:
	enum FeedImage : int {
		FEED_RGBA_IMAGE = 0,
		FEED_YCBCR_IMAGE = 0,
		FEED_Y_IMAGE = 0,
		FEED_CBCR_IMAGE = 1,
		FEED_IMAGES = 2
	};

	typedef CameraServer *(*CreateFunc)();

	// How feeds reach the rendering server's textures. The rendering server
	// installs it; without it feeds keep null textures.
	struct TextureBackend {
		RID (*texture_2d_placeholder_create)() = nullptr;
		RID (*texture_2d_create)(const Ref<Image> &p_image) = nullptr;
		void (*texture_2d_update)(RID p_texture, const Ref<Image> &p_image) = nullptr;
		RID (*texture_external_create)(int p_width, int p_height) = nullptr;
		// The content of p_by_texture moves behind p_texture, whose id stays.
		void (*texture_replace)(RID p_texture, RID p_by_texture) = nullptr;
		void (*free)(RID p_rid) = nullptr;
		uint64_t (*texture_get_native_handle)(RID p_texture) = nullptr;
	};
	static void set_texture_backend(const TextureBackend &p_backend);
	static const TextureBackend &get_texture_backend();

protected:
	static CreateFunc create_func;

	bool monitoring_feeds = false;
	Vector<Ref<CameraFeed>> feeds;

	static CameraServer *singleton;

	static void _bind_methods();

	template <typename T>
	static CameraServer *_create_builtin() {
		return memnew(T);
	}

public:
	static CameraServer *get_singleton();

	template <typename T>
	static void make_default() {
		create_func = _create_builtin<T>;
	}

	static CameraServer *create() {
		CameraServer *server = create_func ? create_func() : memnew(CameraServer);
		return server;
	}

	virtual void set_monitoring_feeds(bool p_monitoring_feeds);
	bool is_monitoring_feeds() const { return monitoring_feeds; }

	// The smallest id of 1 or more that no listed feed uses.
	int get_free_id();
	int get_feed_index(int p_id);
	Ref<CameraFeed> get_feed_by_id(int p_id);

	void add_feed(const Ref<CameraFeed> &p_feed);
	void remove_feed(const Ref<CameraFeed> &p_feed);

	Ref<CameraFeed> get_feed(int p_index);
	int get_feed_count();
	TypedArray<CameraFeed> get_feeds();

	// The id of texture p_texture of the feed with id p_id.
	RID feed_texture(int p_id, FeedImage p_texture);

	virtual void handle_application_pause() {}
	virtual void handle_application_resume() {}
	virtual void handle_display_rotation_change(int p_orientation) {}

	CameraServer();
	~CameraServer();
};

VARIANT_ENUM_CAST(CameraServer::FeedImage)
