#include "core/object/message_queue.h"

#include "core/object/class_db.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

namespace {

class MQTTarget : public Object {
	GDCLASS(MQTTarget, Object);

protected:
	void _notification(int p_what) {
		if (p_what >= 100) {
			last = p_what;
		}
	}

public:
	int last = 0;
};

class MessageQueueTest : public testing::Test {
protected:
	void SetUp() override { ensure_object_test_env(); }
};

} // namespace

TEST_F(MessageQueueTest, NotificationCodesMustFitSixteenBits) {
	CallQueue queue;
	MQTTarget *target = memnew(MQTTarget);
	EXPECT_EQ(queue.push_notification(target, 32767), OK);
	queue.flush();
	EXPECT_EQ(target->last, 32767);

	ErrorCapture errors;
	EXPECT_EQ(queue.push_notification(target, 32768), ERR_INVALID_PARAMETER);
	EXPECT_EQ(queue.push_notification(target, -1), ERR_INVALID_PARAMETER);
	EXPECT_EQ(errors.count(), 2u);
	EXPECT_FALSE(queue.has_messages());
	memdelete(target);
}

TEST_F(MessageQueueTest, MessagesLargerThanAPageAreRefused) {
	CallQueue queue;
	MQTTarget *target = memnew(MQTTarget);
	Variant arg = 1;
	const Variant *args[170];
	for (int i = 0; i < 170; i++) {
		args[i] = &arg;
	}
	EXPECT_EQ(queue.push_callp(target, "x", args, 169), OK);
	ErrorCapture errors;
	EXPECT_EQ(queue.push_callp(target, "x", args, 170), ERR_INVALID_PARAMETER);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().message, "Message is too large to fit on a page (4096 bytes), consider passing less arguments.");
	queue.clear();
	memdelete(target);
}
