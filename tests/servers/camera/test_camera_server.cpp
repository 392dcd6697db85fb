#include "core/error_capture.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/message_queue.h"
#include "servers/camera/camera_feed.h"
#include "servers/camera_server.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A texture store that records what the feeds ask of it.
struct FakeTextures {
	uint64_t next = 100;
	std::vector<std::pair<uint64_t, uint64_t>> replaced;
	std::vector<uint64_t> updated;
	std::vector<uint64_t> freed;
};
FakeTextures *textures = nullptr;

RID fake_placeholder() {
	return RID::from_uint64(textures->next++);
}
RID fake_create(const Ref<Image> &p_image) {
	return RID::from_uint64(textures->next++);
}
void fake_update(RID p_texture, const Ref<Image> &p_image) {
	textures->updated.push_back(p_texture.get_id());
}
RID fake_external(int p_width, int p_height) {
	return RID::from_uint64(textures->next++);
}
void fake_replace(RID p_texture, RID p_by) {
	textures->replaced.push_back({ p_texture.get_id(), p_by.get_id() });
}
void fake_free(RID p_rid) {
	textures->freed.push_back(p_rid.get_id());
}

struct FeedSignals : Object {
	std::vector<std::string> events;
	void frame() { events.push_back("frame"); }
	void format() { events.push_back("format"); }
	void added(int p_id) { events.push_back("added " + std::to_string(p_id)); }
	void removed(int p_id) { events.push_back("removed " + std::to_string(p_id)); }
};

class RefusingFeed : public CameraFeed {
public:
	bool activate_feed() override { return false; }
};

class CameraServerTest : public testing::Test {
protected:
	MessageQueue queue;
	FakeTextures store;
	CameraServer *server = nullptr;
	FeedSignals *signals = nullptr;

	void SetUp() override {
		static bool registered = false;
		if (!registered) {
			registered = true;
			GDREGISTER_CLASS(CameraServer);
			GDREGISTER_CLASS(CameraFeed);
		}
		textures = &store;
		CameraServer::TextureBackend backend;
		backend.texture_2d_placeholder_create = fake_placeholder;
		backend.texture_2d_create = fake_create;
		backend.texture_2d_update = fake_update;
		backend.texture_external_create = fake_external;
		backend.texture_replace = fake_replace;
		backend.free = fake_free;
		CameraServer::set_texture_backend(backend);
		server = CameraServer::create();
		signals = memnew(FeedSignals);
		server->connect("camera_feed_added", callable_mp(signals, &FeedSignals::added));
		server->connect("camera_feed_removed", callable_mp(signals, &FeedSignals::removed));
	}
	void TearDown() override {
		queue.flush();
		memdelete(server);
		memdelete(signals);
		CameraServer::set_texture_backend(CameraServer::TextureBackend());
		textures = nullptr;
	}
	Ref<CameraFeed> make_feed(const String &p_name) {
		Ref<CameraFeed> feed;
		feed.instantiate(p_name, CameraFeed::FEED_FRONT);
		feed->connect("frame_changed", callable_mp(signals, &FeedSignals::frame));
		feed->connect("format_changed", callable_mp(signals, &FeedSignals::format));
		return feed;
	}
	Ref<Image> picture(int p_width, int p_height) {
		return Image::create_empty(p_width, p_height, false, Image::FORMAT_RGBA8);
	}
};

TEST_F(CameraServerTest, FreeIdsFillTheGapsAndAreTakenAtConstruction) {
	EXPECT_EQ(server->get_free_id(), 1);
	Ref<CameraFeed> feeds[4];
	for (int i = 0; i < 4; i++) {
		feeds[i] = make_feed("cam");
		server->add_feed(feeds[i]);
	}
	server->remove_feed(feeds[2]);
	EXPECT_EQ(server->get_free_id(), 3);
	const Ref<CameraFeed> x = make_feed("x");
	const Ref<CameraFeed> y = make_feed("y");
	EXPECT_EQ(x->get_id(), y->get_id());
	EXPECT_EQ(signals->events, (std::vector<std::string>{ "added 1", "added 2", "added 3", "added 4", "removed 3" }));
}

TEST_F(CameraServerTest, ListQueriesNeedMonitoring) {
	Ref<CameraFeed> feed = make_feed("cam");
	server->add_feed(feed);
	QuietErrors quiet;
	ErrorCapture errors;
	EXPECT_EQ(server->get_feed_count(), 0);
	EXPECT_TRUE(errors.has_report("CameraServer is not actively monitoring feeds; call set_monitoring_feeds(true) first."));
	EXPECT_TRUE(errors.has_error("Condition \"!monitoring_feeds\" is true. Returning: 0"));
	EXPECT_EQ(server->get_feed_index(feed->get_id()), -1);
	EXPECT_TRUE(server->get_feed_by_id(feed->get_id()).is_null());
	EXPECT_EQ(server->get_feeds().size(), 0);
	EXPECT_EQ(server->feed_texture(feed->get_id(), CameraServer::FEED_RGBA_IMAGE), RID());

	server->set_monitoring_feeds(true);
	errors.clear();
	EXPECT_EQ(server->get_feed_count(), 1);
	EXPECT_EQ(server->get_feed_by_id(feed->get_id()), feed);
	EXPECT_EQ(server->get_feeds().size(), 1);
	EXPECT_EQ(server->feed_texture(feed->get_id(), CameraServer::FEED_Y_IMAGE), feed->get_texture(CameraServer::FEED_RGBA_IMAGE));
	EXPECT_TRUE(errors.empty());
	EXPECT_EQ(server->get_feed_index(99), -1);
	EXPECT_EQ(server->feed_texture(99, CameraServer::FEED_RGBA_IMAGE), RID());
	EXPECT_TRUE(errors.has_error("Condition \"index == -1\" is true. Returning: RID()"));
	EXPECT_TRUE(server->get_feed(1).is_null());
	EXPECT_TRUE(errors.has_error("Index p_index = 1 is out of bounds (feeds.size() = 1)."));
}

TEST_F(CameraServerTest, PicturesKeepTheTextureIdAndAnnounceFormatChanges) {
	Ref<CameraFeed> feed = make_feed("cam");
	EXPECT_EQ(feed->get_datatype(), CameraFeed::FEED_NOIMAGE);
	EXPECT_EQ(feed->get_transform(), Transform2D(1, 0, 0, -1, 0, 1));
	const RID tex0 = feed->get_texture(CameraServer::FEED_RGBA_IMAGE);

	feed->set_rgb_image(picture(4, 2)); // Inactive: ignored.
	queue.flush();
	EXPECT_TRUE(signals->events.empty());
	EXPECT_EQ(feed->get_base_width(), 0);

	feed->set_active(true);
	feed->set_rgb_image(picture(4, 2));
	EXPECT_TRUE(signals->events.empty()); // Deferred.
	queue.flush();
	EXPECT_EQ(signals->events, (std::vector<std::string>{ "format", "frame" }));
	ASSERT_EQ(store.replaced.size(), 1u);
	EXPECT_EQ(store.replaced[0].first, tex0.get_id());
	EXPECT_EQ(feed->get_texture(CameraServer::FEED_RGBA_IMAGE), tex0);
	EXPECT_EQ(feed->get_datatype(), CameraFeed::FEED_RGB);

	signals->events.clear();
	feed->set_rgb_image(picture(4, 2));
	queue.flush();
	EXPECT_EQ(signals->events, std::vector<std::string>{ "frame" });
	EXPECT_EQ(store.updated, std::vector<uint64_t>{ tex0.get_id() });

	signals->events.clear();
	feed->set_ycbcr_images(picture(4, 2), picture(2, 1));
	queue.flush();
	EXPECT_EQ(signals->events, (std::vector<std::string>{ "format", "frame" }));
	EXPECT_EQ(store.updated.size(), 3u); // Same Y size: both planes updated in place.

	signals->events.clear();
	feed->set_active(false);
	feed->set_external(8, 8); // Works while inactive.
	queue.flush();
	EXPECT_EQ(signals->events, (std::vector<std::string>{ "format", "frame" }));
	EXPECT_EQ(feed->get_datatype(), CameraFeed::FEED_EXTERNAL);
	EXPECT_EQ(feed->get_base_width(), 8);

	QuietErrors quiet;
	ErrorCapture errors;
	feed->set_rgb_image(Ref<Image>());
	EXPECT_TRUE(errors.has_error("Condition \"p_rgb_img.is_null()\" is true."));
}

TEST_F(CameraServerTest, ActivationCanBeRefusedAndFeedsFreeTheirTextures) {
	Ref<RefusingFeed> refusing;
	refusing.instantiate();
	refusing->set_active(true);
	EXPECT_FALSE(refusing->is_active());

	{
		Ref<CameraFeed> feed = make_feed("cam");
		feed->set_active(true);
		EXPECT_TRUE(feed->is_active());
		EXPECT_EQ(feed->get_name(), "cam");
		EXPECT_EQ(feed->get_position(), CameraFeed::FEED_FRONT);
		EXPECT_EQ(feed->get_formats().size(), 0);
		EXPECT_FALSE(feed->set_format(0, Dictionary()));
	}
	EXPECT_EQ(store.freed.size(), 2u);
}

} // namespace
