#include "core/os/thread.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct Seen {
	int nice = 100;
	Thread::Settings inner_settings;
	int inner_nice = 100;
	bool nest = false;
};

int current_nice() {
	errno = 0;
	return getpriority(PRIO_PROCESS, (id_t)gettid());
}

void record_nice(void *p_seen) {
	Seen *seen = static_cast<Seen *>(p_seen);
	seen->nice = current_nice();
	if (seen->nest) {
		// A thread started from this one gets its own priority, not this one's.
		Seen inner;
		Thread t;
		t.start(record_nice, &inner, seen->inner_settings);
		t.wait_to_finish();
		seen->inner_nice = inner.nice;
	}
}

} // namespace

TEST(ThreadPriority, NicenessFollowsPriority) {
	const int base = getpriority(PRIO_PROCESS, (id_t)getpid());
	struct Case {
		Thread::Priority priority;
		int expected;
	} cases[] = {
		{ Thread::PRIORITY_LOW, MIN(base + Thread::NICE_LOW, 19) },
		{ Thread::PRIORITY_NORMAL, base },
	};
	for (const Case &c : cases) {
		Seen seen;
		Thread::Settings settings;
		settings.priority = c.priority;
		Thread t;
		t.start(record_nice, &seen, settings);
		t.wait_to_finish();
		EXPECT_EQ(seen.nice, c.expected) << c.priority;
	}

	// High priority without the permission to raise it stays at the process's.
	Seen high;
	Thread::Settings settings;
	settings.priority = Thread::PRIORITY_HIGH;
	Thread t;
	t.start(record_nice, &high, settings);
	t.wait_to_finish();
	EXPECT_EQ(high.nice, geteuid() == 0 ? MAX(base + Thread::NICE_HIGH, -20) : base);

	// Normal from inside a low thread goes back to the process's niceness
	// (lowering niceness needs the permission to raise priority).
	if (geteuid() != 0) {
		return;
	}
	Seen low;
	low.nest = true;
	settings.priority = Thread::PRIORITY_LOW;
	low.inner_settings.priority = Thread::PRIORITY_NORMAL;
	t.start(record_nice, &low, settings);
	t.wait_to_finish();
	EXPECT_EQ(low.inner_nice, base);
}
