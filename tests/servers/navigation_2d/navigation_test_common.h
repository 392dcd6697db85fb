#pragma once

// Shared set-up of the navigation server tests: the navigation classes, and
// project settings and a message queue when the test program has none.

#include "core/config/project_settings.h"
#include "core/object/message_queue.h"
#include "servers/servers_test_registry.h"

#include <gtest/gtest.h>

class NavigationTest : public ::testing::Test {
protected:
	ProjectSettings *own_settings = nullptr;
	MessageQueue *own_queue = nullptr;

	void SetUp() override {
		servers_test_register_navigation_classes();
		if (!ProjectSettings::get_singleton()) {
			own_settings = memnew(ProjectSettings);
		}
		if (!MessageQueue::get_singleton()) {
			own_queue = memnew(MessageQueue);
		}
	}
	void TearDown() override {
		if (own_queue) {
			own_queue->flush();
			memdelete(own_queue);
		}
		if (own_settings) {
			memdelete(own_settings);
		}
	}
};
