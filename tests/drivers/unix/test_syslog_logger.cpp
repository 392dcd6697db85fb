#include "drivers/unix/syslog_logger.h"

#include "core/object/script_backtrace.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <syslog.h>
#include <vector>

namespace {

struct Entry {
	int priority;
	std::string category;
	std::string text;
};

class RecordingSyslogLogger : public SyslogLogger {
protected:
	void _write(int p_priority, const char *p_category, const char *p_text) override {
		entries.push_back({ p_priority, p_category ? p_category : "", p_text });
	}

public:
	std::vector<Entry> entries;

	void log(bool p_err, const char *p_format, ...) {
		va_list list;
		va_start(list, p_format);
		logv(p_format, list, p_err);
		va_end(list);
	}

	RecordingSyslogLogger() :
			SyslogLogger("org.quibengine.test") {}
};

} // namespace

TEST(SyslogLogger, PlainMessages) {
	RecordingSyslogLogger logger;
	logger.log(false, "hello %d", 5);
	logger.log(true, "bad %s", "thing");
	ASSERT_EQ(logger.entries.size(), 2u);
	EXPECT_EQ(logger.entries[0].priority, LOG_INFO);
	EXPECT_EQ(logger.entries[0].category, "engine");
	EXPECT_EQ(logger.entries[0].text, "hello 5");
	EXPECT_EQ(logger.entries[1].priority, LOG_ERR);
	EXPECT_EQ(logger.entries[1].text, "bad thing");
}

TEST(SyslogLogger, LongMessageKeptWhole) {
	RecordingSyslogLogger logger;
	const std::string big(3000, 'x');
	logger.log(false, "%s!", big.c_str());
	ASSERT_EQ(logger.entries.size(), 1u);
	EXPECT_EQ(logger.entries[0].text, big + "!");
}

TEST(SyslogLogger, ErrorsByType) {
	struct Case {
		Logger::ErrorType type;
		int priority;
		const char *category;
	} cases[] = {
		{ Logger::ERR_ERROR, LOG_ERR, "ERROR" },
		{ Logger::ERR_WARNING, LOG_NOTICE, "WARNING" },
		{ Logger::ERR_SCRIPT, LOG_ERR, "SCRIPT ERROR" },
		{ Logger::ERR_SHADER, LOG_ERR, "SHADER ERROR" },
		{ (Logger::ErrorType)9, LOG_ERR, "ERROR" },
	};
	for (const Case &c : cases) {
		RecordingSyslogLogger logger;
		logger.log_error("func", "file.cpp", 12, "code", "why", false, c.type);
		ASSERT_EQ(logger.entries.size(), 1u);
		EXPECT_EQ(logger.entries[0].priority, c.priority) << c.category;
		EXPECT_EQ(logger.entries[0].category, c.category);
		EXPECT_EQ(logger.entries[0].text, "file.cpp:12:func(): why code");
	}
	// Without a rationale the code stands in for it.
	RecordingSyslogLogger logger;
	logger.log_error("func", "file.cpp", 3, "x == 0", "");
	ASSERT_EQ(logger.entries.size(), 1u);
	EXPECT_EQ(logger.entries[0].text, "file.cpp:3:func(): x == 0 x == 0");
}
