#include "core/os/time.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <string>

static std::string u8(const String &p_s) {
	return std::string(p_s.utf8().get_data());
}

class TimeTest : public ::testing::Test {
protected:
	Time *time = nullptr;
	bool owned = false;

	void SetUp() override {
		time = Time::get_singleton();
		if (!time) {
			time = new Time;
			owned = true;
		}
	}
	void TearDown() override {
		if (owned) {
			delete time;
		}
	}
};

TEST_F(TimeTest, UnixTimeToStrings) {
	struct Case {
		int64_t unix_time;
		const char *datetime;
		const char *datetime_space;
		const char *date;
		const char *time;
	} cases[] = {
		{ 0, "1970-01-01T00:00:00", "1970-01-01 00:00:00", "1970-01-01", "00:00:00" },
		{ -1, "1969-12-31T23:59:59", "1969-12-31 23:59:59", "1969-12-31", "23:59:59" },
		{ 951782400, "2000-02-29T00:00:00", "2000-02-29 00:00:00", "2000-02-29", "00:00:00" },
		{ 951782400 + 86400, "2000-03-01T00:00:00", "2000-03-01 00:00:00", "2000-03-01", "00:00:00" },
		{ 4107542400, "2100-03-01T00:00:00", "2100-03-01 00:00:00", "2100-03-01", "00:00:00" },
		{ 4107542400 - 86400, "2100-02-28T00:00:00", "2100-02-28 00:00:00", "2100-02-28", "00:00:00" },
		{ 1738332309, "2025-01-31T14:05:09", "2025-01-31 14:05:09", "2025-01-31", "14:05:09" },
		{ -62167219200, "0000-01-01T00:00:00", "0000-01-01 00:00:00", "0000-01-01", "00:00:00" },
		{ 253402300799, "9999-12-31T23:59:59", "9999-12-31 23:59:59", "9999-12-31", "23:59:59" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8(time->get_datetime_string_from_unix_time(c.unix_time)), c.datetime) << c.unix_time;
		EXPECT_EQ(u8(time->get_datetime_string_from_unix_time(c.unix_time, true)), c.datetime_space) << c.unix_time;
		EXPECT_EQ(u8(time->get_date_string_from_unix_time(c.unix_time)), c.date) << c.unix_time;
		EXPECT_EQ(u8(time->get_time_string_from_unix_time(c.unix_time)), c.time) << c.unix_time;
	}
}

TEST_F(TimeTest, StringToUnixTimeRoundTrips) {
	const int64_t samples[] = { 0, -1, 951782400, 4107542400, 1738332309, -62167219200, 253402300799, -86400 * 366 * 3 };
	for (int64_t t : samples) {
		EXPECT_EQ(time->get_unix_time_from_datetime_string(time->get_datetime_string_from_unix_time(t)), t);
		EXPECT_EQ(time->get_unix_time_from_datetime_string(time->get_datetime_string_from_unix_time(t, true)), t);
	}
}

TEST_F(TimeTest, StringForms) {
	EXPECT_EQ(time->get_unix_time_from_datetime_string("2000-02-29T00:00:00"), 951782400);
	EXPECT_EQ(time->get_unix_time_from_datetime_string("2000-02-29 00:00:00"), 951782400);
	EXPECT_EQ(time->get_unix_time_from_datetime_string("2000-02-29"), 951782400);
	EXPECT_EQ(time->get_unix_time_from_datetime_string("12:30:05"), 12 * 3600 + 30 * 60 + 5);
	EXPECT_EQ(time->get_unix_time_from_datetime_string(""), 0);
	// Extra pieces are ignored.
	EXPECT_EQ(time->get_unix_time_from_datetime_string("2000-02-29T00:00:00:99"), 951782400);
}

TEST_F(TimeTest, NegativeYear) {
	const int64_t t = time->get_unix_time_from_datetime_string("-0044-03-15");
	const std::string date = u8(time->get_date_string_from_unix_time(t));
	EXPECT_EQ(date.substr(date.size() - 6), "-03-15");
	EXPECT_EQ(date.substr(0, 1), "-");
	// 45 BC (year -44) lies 2013 years and a bit before 1970.
	EXPECT_LT(t, -62167219200);
	EXPECT_EQ(time->get_unix_time_from_datetime_string("-0044-03-15T00:00:00"), t);
}

TEST_F(TimeTest, ValidationMessages) {
	struct Case {
		const char *text;
		const char *condition;
		const char *message;
	} cases[] = {
		{ "2001-02-29", "Condition \"day > days_in_this_month\" is true. Returning: 0", "Invalid day value of: 29 which is larger than the maximum for this month, 28." },
		{ "2000-13-01", "Condition \"month > 12\" is true. Returning: 0", "Invalid month value of: 13. See the Time.Month enum for valid values." },
		{ "2000-00-01", "Condition \"month == 0\" is true. Returning: 0", "Invalid month value of: 0, months are 1-indexed and cannot be 0. See the Time.Month enum for valid values." },
		{ "2000-01-00", "Condition \"day == 0\" is true. Returning: 0", "Invalid day value of: 0, days are 1-indexed and cannot be 0." },
		{ "2000-01-01T24:00:00", "Condition \"hour > 23\" is true. Returning: 0", "Invalid hour value of: 24." },
		{ "2000-01-01T00:60:00", "Condition \"minute > 59\" is true. Returning: 0", "Invalid minute value of: 60." },
		{ "2000-01-01T00:00:60", "Condition \"second > 59\" is true. Returning: 0", "Invalid second value of: 60 (leap seconds are not supported)." },
	};
	for (const Case &c : cases) {
		ErrorCapture capture;
		EXPECT_EQ(time->get_unix_time_from_datetime_string(c.text), 0) << c.text;
		ASSERT_EQ(capture.count(), 1u) << c.text;
		EXPECT_EQ(capture.last().error, c.condition);
		EXPECT_EQ(capture.last().message, c.message);
		EXPECT_EQ(capture.last().function, "get_unix_time_from_datetime_string");
	}
}

TEST_F(TimeTest, ParseFailures) {
	struct Case {
		const char *text;
		const char *condition;
		const char *message;
	} cases[] = {
		{ "2000-02T00:00:00", "Condition \"array.size() < 3\" is true. Returning: -1", "Invalid ISO 8601 date string." },
		{ "2000-02-01T00:00", "Condition \"array.size() < 3\" is true. Returning: -1", "Invalid ISO 8601 time string." },
		{ "12:30", "Condition \"array.size() < 3\" is true. Returning: -1", "Invalid ISO 8601 time string." },
	};
	for (const Case &c : cases) {
		ErrorCapture capture;
		EXPECT_EQ(time->get_unix_time_from_datetime_string(c.text), -1) << c.text;
		ASSERT_EQ(capture.count(), 1u) << c.text;
		EXPECT_EQ(capture.last().error, c.condition);
		EXPECT_EQ(capture.last().message, c.message);
	}
}

TEST_F(TimeTest, OffsetStrings) {
	EXPECT_EQ(u8(time->get_offset_string_from_offset_minutes(0)), "+00:00");
	EXPECT_EQ(u8(time->get_offset_string_from_offset_minutes(-330)), "-05:30");
	EXPECT_EQ(u8(time->get_offset_string_from_offset_minutes(345)), "+05:45");
	EXPECT_EQ(u8(time->get_offset_string_from_offset_minutes(-720)), "-12:00");
}

TEST_F(TimeTest, SystemValues) {
	const String utc = time->get_datetime_string_from_system(true);
	const int64_t now = (int64_t)time->get_unix_time_from_system();
	const int64_t parsed = time->get_unix_time_from_datetime_string(utc);
	EXPECT_LE(std::llabs(parsed - now), 2);
	EXPECT_EQ(time->get_datetime_string_from_system(true, true).length(), 19);
	EXPECT_EQ(time->get_date_string_from_system().length(), 10);
	EXPECT_EQ(time->get_time_string_from_system().length(), 8);
	const uint64_t t0 = time->get_ticks_usec();
	EXPECT_GE(time->get_ticks_usec(), t0);
}

TEST_F(TimeTest, SecondSingletonIsRefused) {
	ErrorCapture capture;
	Time second;
	EXPECT_EQ(Time::get_singleton(), time);
	EXPECT_TRUE(capture.has_error("Condition \"singleton\" is true."));
}
