#pragma once

// Test helper: finds locks held while an error is reported. From inside every
// report it runs a probe on another thread and waits for it a while; a probe
// that needs a lock the reporting thread holds cannot finish in time. Such a
// lock inverts the order against the report path (the error handlers run
// under the global lock and take the subsystems' locks).

#include "core/error/error_macros.h"

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

class ReportProbe {
	ErrorHandlerList handler;
	std::function<void()> probe;
	std::vector<std::thread> threads;

	static void _handle(void *p_self, const char *p_function, const char *p_file, int p_line, const char *p_error, const char *p_message, bool p_editor_notify, ErrorHandlerType p_type) {
		ReportProbe *self = static_cast<ReportProbe *>(p_self);
		self->reports++;
		std::shared_ptr<std::promise<void>> done = std::make_shared<std::promise<void>>();
		std::future<void> finished = done->get_future();
		self->threads.emplace_back([probe = self->probe, done]() {
			probe();
			done->set_value();
		});
		if (finished.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
			self->blocked++;
		}
	}

public:
	int reports = 0;
	// Reports during which the probe could not run.
	int blocked = 0;

	explicit ReportProbe(std::function<void()> p_probe) :
			probe(std::move(p_probe)) {
		handler.errfunc = _handle;
		handler.userdata = this;
		add_error_handler(&handler);
	}
	~ReportProbe() {
		remove_error_handler(&handler);
		for (std::thread &t : threads) {
			t.join();
		}
	}
};
