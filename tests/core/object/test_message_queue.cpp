#include "core/object/message_queue.h"

#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> &mq_log() {
	static std::vector<std::string> log;
	return log;
}

class QueueTarget : public Object {
	GDCLASS(QueueTarget, Object);

	int value = 0;

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_value", "value"), &QueueTarget::set_value);
		ClassDB::bind_method(D_METHOD("get_value"), &QueueTarget::get_value);
		ClassDB::bind_method(D_METHOD("record", "text"), &QueueTarget::record);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "value"), "set_value", "get_value");
	}

	void _notification(int p_what) {
		if (p_what >= 1000) {
			mq_log().push_back("notification " + std::to_string(p_what));
		}
	}

public:
	CallQueue *queue = nullptr;
	int requeue_left = 0;
	Error inner_flush = OK;

	void set_value(int p_value) { value = p_value; }
	int get_value() const { return value; }
	void record(const String &p_text) { mq_log().push_back(str(p_text)); }
	void requeue() {
		mq_log().push_back("requeue");
		if (requeue_left-- > 0) {
			queue->push_callable(callable_mp(this, &QueueTarget::requeue));
		}
	}
	void flush_again() { inner_flush = queue->flush(); }
	void many(int p_a, int p_b, int p_c) { mq_log().push_back(std::to_string(p_a + p_b + p_c)); }
};

void static_call() {
	mq_log().push_back("static");
}

class MessageQueueTest : public ::testing::Test {
protected:
	QueueTarget *target = nullptr;

	void SetUp() override {
		ensure_object_test_env();
		ClassDB::register_class<QueueTarget>();
		mq_log().clear();
		target = memnew(QueueTarget);
	}
	void TearDown() override {
		if (target) {
			memdelete(target);
		}
	}
};

} // namespace

TEST_F(MessageQueueTest, RunsCallsSetsAndNotificationsInPushOrder) {
	CallQueue queue;
	EXPECT_FALSE(queue.has_messages());
	EXPECT_EQ(queue.get_max_buffer_usage(), 0);
	EXPECT_EQ(queue.push_call(target, "record", String("first")), OK);
	EXPECT_EQ(queue.push_set(target, "value", 42), OK);
	EXPECT_EQ(queue.push_notification(target, 1234), OK);
	EXPECT_EQ(queue.push_callable(callable_mp(target, &QueueTarget::many), 1, 2, 3), OK);
	EXPECT_TRUE(queue.has_messages());
	EXPECT_EQ(queue.get_max_buffer_usage(), 4096);
	EXPECT_EQ(target->get_value(), 0);

	EXPECT_EQ(queue.flush(), OK);
	EXPECT_EQ(target->get_value(), 42);
	EXPECT_EQ(mq_log(), std::vector<std::string>({ "first", "notification 1234", "6" }));
	EXPECT_FALSE(queue.has_messages());
}

TEST_F(MessageQueueTest, PageAndArgumentLimits) {
	CallQueue queue;
	std::vector<Variant> values(170, Variant(1));
	std::vector<const Variant *> ptrs;
	for (Variant &v : values) {
		ptrs.push_back(&v);
	}
	// 24 + 169 * 24 = 4080 bytes fit on a page.
	EXPECT_EQ(queue.push_callp(target, "record", ptrs.data(), 169), OK);

	ErrorCapture errors;
	EXPECT_EQ(queue.push_callp(target, "record", ptrs.data(), 170), ERR_INVALID_PARAMETER);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().message, "Message is too large to fit on a page (4096 bytes), consider passing less arguments.");

	// Counts that would wrap the size computation are refused too.
	EXPECT_EQ(queue.push_callp(target, "record", ptrs.data(), -1), ERR_INVALID_PARAMETER);
	EXPECT_EQ(queue.push_callp(target, "record", nullptr, 2), ERR_INVALID_PARAMETER);
	queue.clear();
	EXPECT_FALSE(queue.has_messages());
}

TEST_F(MessageQueueTest, NotificationCodesMustFitSixteenBits) {
	CallQueue queue;
	ErrorCapture errors;
	EXPECT_EQ(queue.push_notification(target, -1), ERR_INVALID_PARAMETER);
	EXPECT_EQ(errors.last().error, "Condition \"p_notification < 0\" is true. Returning: ERR_INVALID_PARAMETER");
	EXPECT_EQ(queue.push_notification(target, 40000), ERR_INVALID_PARAMETER);
	EXPECT_EQ(queue.push_notification(target, 32767), OK);
	EXPECT_FALSE(queue.push_notification(target, 32768) == OK);
	queue.flush();
	EXPECT_EQ(mq_log(), std::vector<std::string>({ "notification 32767" }));
}

TEST_F(MessageQueueTest, SetThatDoesNotFitGoesToNextPage) {
	CallQueue queue;
	std::vector<Variant> values(168, Variant(1));
	std::vector<const Variant *> ptrs;
	for (Variant &v : values) {
		ptrs.push_back(&v);
	}
	// 24 + 168 * 24 = 4056 bytes: 40 bytes stay free, less than a set needs.
	ASSERT_EQ(queue.push_callp(target, "many", ptrs.data(), 168), OK);
	EXPECT_EQ(queue.get_max_buffer_usage(), 4096);
	ASSERT_EQ(queue.push_set(target, "value", 5), OK);
	EXPECT_EQ(queue.get_max_buffer_usage(), 8192);
	queue.clear();
	// Pages are kept for reuse.
	EXPECT_EQ(queue.get_max_buffer_usage(), 8192);
}

TEST_F(MessageQueueTest, OutOfMemoryKeepsQueuedMessages) {
	CallQueue queue(nullptr, 1);
	int pushed = 0;
	Error err = OK;
	while (err == OK) {
		err = queue.push_notification(target, 1000 + (pushed % 100));
		if (err == OK) {
			pushed++;
		}
	}
	EXPECT_EQ(err, ERR_OUT_OF_MEMORY);
	EXPECT_EQ(pushed, 4096 / 24);
	EXPECT_EQ(queue.flush(), OK);
	EXPECT_EQ((int)mq_log().size(), pushed);
}

TEST_F(MessageQueueTest, RequeuedCallsRunInTheSameFlush) {
	CallQueue queue;
	target->queue = &queue;
	target->requeue_left = 3;
	queue.push_callable(callable_mp(target, &QueueTarget::requeue));
	EXPECT_EQ(queue.flush(), OK);
	EXPECT_EQ(mq_log().size(), 4u);
	EXPECT_FALSE(queue.has_messages());
}

TEST_F(MessageQueueTest, EndlessRequeueStopsAtPageLimit) {
	CallQueue queue(nullptr, 2);
	target->queue = &queue;
	target->requeue_left = 1000000;
	queue.push_callable(callable_mp(target, &QueueTarget::requeue));
	EXPECT_EQ(queue.flush(), OK);
	EXPECT_GT(mq_log().size(), 10u);
	EXPECT_FALSE(queue.has_messages());
}

TEST_F(MessageQueueTest, FlushInsideFlushIsBusy) {
	CallQueue queue;
	target->queue = &queue;
	queue.push_callable(callable_mp(target, &QueueTarget::flush_again));
	EXPECT_FALSE(queue.is_flushing());
	EXPECT_EQ(queue.flush(), OK);
	EXPECT_EQ(target->inner_flush, ERR_BUSY);
}

TEST_F(MessageQueueTest, FreedTargetsAreDroppedAndObjectlessCallsRun) {
	CallQueue queue;
	queue.push_call(target, "record", String("gone"));
	queue.push_set(target, "value", 3);
	queue.push_callable(callable_mp_static(&static_call));
	memdelete(target);
	target = nullptr;
	ErrorCapture errors;
	EXPECT_EQ(queue.flush(), OK);
	EXPECT_EQ(mq_log(), std::vector<std::string>({ "static" }));
	EXPECT_TRUE(errors.empty());
}

TEST_F(MessageQueueTest, FailedCallReportsOnlyWithShowError) {
	CallQueue queue;
	queue.push_callp(target, "set_value", nullptr, 0, false);
	queue.push_callp(target, "set_value", nullptr, 0, true);
	ErrorCapture errors;
	queue.flush();
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error.rfind("Error calling deferred method: ", 0), 0u) << errors.last().error;
}

TEST_F(MessageQueueTest, SharedAllocatorAndMainQueue) {
	CallQueue::PageAllocator allocator;
	{
		CallQueue a(&allocator);
		CallQueue b(&allocator);
		a.push_set(target, "value", 1);
		b.push_set(target, "value", 2);
		EXPECT_EQ(allocator.get_used_count(), 2u);
	}
	EXPECT_EQ(allocator.get_used_count(), 0u);

	EXPECT_EQ(MessageQueue::get_max_pages_for_size_mb(1), 256u);
	EXPECT_EQ(MessageQueue::get_max_pages_for_size_mb(32), 8192u);

	CallQueue *previous_main = MessageQueue::get_main_singleton();
	if (!previous_main) {
		MessageQueue main_queue;
		EXPECT_EQ(MessageQueue::get_main_singleton(), &main_queue);
		EXPECT_EQ(MessageQueue::get_singleton(), &main_queue);
		ErrorCapture errors;
		{
			MessageQueue second;
			EXPECT_EQ(errors.last().message, "A MessageQueue singleton already exists.");
			EXPECT_EQ(MessageQueue::get_main_singleton(), &main_queue);
		}
		EXPECT_EQ(MessageQueue::get_main_singleton(), &main_queue);

		CallQueue own;
		MessageQueue::set_thread_singleton_override(&own);
		EXPECT_EQ(MessageQueue::get_singleton(), &own);
		own.push_call(target, "record", String("own"));
		own.flush();
		MessageQueue::set_thread_singleton_override(nullptr);
		EXPECT_EQ(MessageQueue::get_singleton(), &main_queue);
		EXPECT_EQ(mq_log(), std::vector<std::string>({ "own" }));
	}
}
