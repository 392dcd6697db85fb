#include "core/os/time.h"

#include "core/object/class_db.h"

#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <string>

static std::string u8(const String &p_s) {
	return std::string(p_s.utf8().get_data());
}

// "key=value,..." in the dictionary's order, values in their text form.
static std::string layout(const Dictionary &p_dict) {
	std::string out;
	const Array keys = p_dict.keys();
	for (int i = 0; i < keys.size(); i++) {
		if (i) {
			out += ",";
		}
		const Variant &value = p_dict[keys[i]];
		out += u8(String(keys[i])) + "=" + u8(String(value));
		if (value.get_type() == Variant::BOOL) {
			out += "(b)";
		}
	}
	return out;
}

class TimeTest : public ::testing::Test {
protected:
	Time *time = nullptr;
	bool owned = false;

	void SetUp() override {
		time = Time::get_singleton();
		if (!time) {
			time = memnew(Time);
			owned = true;
		}
	}
	void TearDown() override {
		if (owned) {
			memdelete(time);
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

TEST_F(TimeTest, UnixTimeToDictionaries) {
	struct Case {
		int64_t unix_time;
		const char *datetime;
	} cases[] = {
		{ 0, "year=1970,month=1,day=1,weekday=4,hour=0,minute=0,second=0" },
		{ -1, "year=1969,month=12,day=31,weekday=3,hour=23,minute=59,second=59" },
		{ 951782400, "year=2000,month=2,day=29,weekday=2,hour=0,minute=0,second=0" },
		{ 4107542400 - 86400, "year=2100,month=2,day=28,weekday=0,hour=0,minute=0,second=0" },
		{ 1738332309, "year=2025,month=1,day=31,weekday=5,hour=14,minute=5,second=9" },
		{ -62167219200 - 1, "year=-1,month=12,day=31,weekday=5,hour=23,minute=59,second=59" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(layout(time->get_datetime_dict_from_unix_time(c.unix_time)), c.datetime) << c.unix_time;
		const Dictionary date = time->get_date_dict_from_unix_time(c.unix_time);
		EXPECT_EQ(layout(date), std::string(c.datetime).substr(0, std::string(c.datetime).find(",hour"))) << c.unix_time;
		const Dictionary clock = time->get_time_dict_from_unix_time(c.unix_time);
		EXPECT_EQ(layout(clock), std::string(c.datetime).substr(std::string(c.datetime).find("hour"))) << c.unix_time;
		EXPECT_EQ(time->get_unix_time_from_datetime_dict(time->get_datetime_dict_from_unix_time(c.unix_time)), c.unix_time);
	}
	const Dictionary d = time->get_datetime_dict_from_unix_time(0);
	EXPECT_EQ(d["year"].get_type(), Variant::INT);
	EXPECT_EQ(d["weekday"].get_type(), Variant::INT);
}

TEST_F(TimeTest, DatetimeStringToDictionary) {
	struct Case {
		const char *text;
		bool weekday;
		const char *dict;
	} cases[] = {
		{ "2000-02-29T12:30:05", true, "year=2000,month=2,day=29,weekday=2,hour=12,minute=30,second=5" },
		{ "2000-02-29 12:30:05", false, "year=2000,month=2,day=29,hour=12,minute=30,second=5" },
		{ "2000-02-29", true, "year=2000,month=2,day=29,weekday=2,hour=0,minute=0,second=0" },
		{ "12:30:05", true, "year=1970,month=1,day=1,weekday=4,hour=12,minute=30,second=5" },
		{ "", true, "year=1970,month=1,day=1,weekday=4,hour=0,minute=0,second=0" },
		{ "-0044-03-15", false, "year=-44,month=3,day=15,hour=0,minute=0,second=0" },
		// Ranges are not checked; the month keeps its low byte.
		{ "2000-13-40T25:61:61", false, "year=2000,month=13,day=40,hour=25,minute=61,second=61" },
		{ "2000-257-01", false, "year=2000,month=1,day=1,hour=0,minute=0,second=0" },
	};
	for (const Case &c : cases) {
		ErrorCapture capture;
		EXPECT_EQ(layout(time->get_datetime_dict_from_datetime_string(c.text, c.weekday)), c.dict) << c.text;
		EXPECT_EQ(capture.count(), 0u) << c.text;
	}
	// Out-of-range months still give a weekday in 0-6.
	const Dictionary odd = time->get_datetime_dict_from_datetime_string("2000-13-01", true);
	const int weekday = odd["weekday"];
	EXPECT_GE(weekday, 0);
	EXPECT_LE(weekday, 6);
}

TEST_F(TimeTest, DatetimeStringToDictionaryFailures) {
	struct Case {
		const char *text;
		const char *message;
	} cases[] = {
		{ "2000-02T00:00:00", "Invalid ISO 8601 date string." },
		{ "2000-02-01T00:00", "Invalid ISO 8601 time string." },
	};
	for (const Case &c : cases) {
		ErrorCapture capture;
		EXPECT_TRUE(time->get_datetime_dict_from_datetime_string(c.text, true).is_empty()) << c.text;
		ASSERT_EQ(capture.count(), 1u) << c.text;
		EXPECT_EQ(capture.last().error, "Condition \"array.size() < 3\" is true. Returning: Dictionary()");
		EXPECT_EQ(capture.last().message, c.message);
		EXPECT_EQ(capture.last().function, "get_datetime_dict_from_datetime_string");
	}
}

TEST_F(TimeTest, DictionaryToStringAndUnixTime) {
	Dictionary only_year;
	only_year["year"] = 2024;
	EXPECT_EQ(u8(time->get_datetime_string_from_datetime_dict(only_year, false)), "2024-01-01T00:00:00");
	EXPECT_EQ(time->get_unix_time_from_datetime_dict(only_year), 1704067200);

	Dictionary full = time->get_datetime_dict_from_unix_time(1738332309);
	EXPECT_EQ(u8(time->get_datetime_string_from_datetime_dict(full, true)), "2025-01-31 14:05:09");
	EXPECT_EQ(u8(time->get_datetime_string_from_datetime_dict(full, false)), "2025-01-31T14:05:09");

	// Unknown keys alone still count as entries: every field takes the epoch value.
	Dictionary other;
	other["weekday"] = 6;
	EXPECT_EQ(time->get_unix_time_from_datetime_dict(other), 0);
	EXPECT_EQ(u8(time->get_datetime_string_from_datetime_dict(other, false)), "1970-01-01T00:00:00");
}

TEST_F(TimeTest, DictionaryValidation) {
	struct Case {
		const char *key;
		int value;
		const char *test;
		const char *message;
	} cases[] = {
		{ "month", 0, "month == 0", "Invalid month value of: 0, months are 1-indexed and cannot be 0. See the Time.Month enum for valid values." },
		{ "month", -1, "month < 0", "Invalid month value of: -1." },
		{ "month", 13, "month > 12", "Invalid month value of: 13. See the Time.Month enum for valid values." },
		{ "hour", 24, "hour > 23", "Invalid hour value of: 24." },
		{ "hour", -3, "hour < 0", "Invalid hour value of: -3." },
		{ "minute", 60, "minute > 59", "Invalid minute value of: 60." },
		{ "minute", -1, "minute < 0", "Invalid minute value of: -1." },
		{ "second", 60, "second > 59", "Invalid second value of: 60 (leap seconds are not supported)." },
		{ "second", -1, "second < 0", "Invalid second value of: -1." },
		{ "day", 0, "day == 0", "Invalid day value of: 0, days are 1-indexed and cannot be 0." },
		{ "day", -2, "day < 0", "Invalid day value of: -2." },
		{ "day", 32, "day > days_in_this_month", "Invalid day value of: 32 which is larger than the maximum for this month, 31." },
	};
	for (const Case &c : cases) {
		Dictionary d;
		d["year"] = 2001;
		d[c.key] = c.value;
		{
			ErrorCapture capture;
			EXPECT_EQ(u8(time->get_datetime_string_from_datetime_dict(d, false)), "") << c.test;
			ASSERT_EQ(capture.count(), 1u) << c.test;
			EXPECT_EQ(capture.last().error, std::string("Condition \"") + c.test + "\" is true. Returning: \"\"");
			EXPECT_EQ(capture.last().message, c.message);
			EXPECT_EQ(capture.last().function, "get_datetime_string_from_datetime_dict");
		}
		{
			ErrorCapture capture;
			EXPECT_EQ(time->get_unix_time_from_datetime_dict(d), 0) << c.test;
			ASSERT_EQ(capture.count(), 1u) << c.test;
			EXPECT_EQ(capture.last().error, std::string("Condition \"") + c.test + "\" is true. Returning: 0");
			EXPECT_EQ(capture.last().message, c.message);
		}
	}
	// February of a common and of a leap year.
	Dictionary feb;
	feb["year"] = 2001;
	feb["month"] = 2;
	feb["day"] = 29;
	{
		ErrorCapture capture;
		EXPECT_EQ(time->get_unix_time_from_datetime_dict(feb), 0);
		EXPECT_EQ(capture.last().message, "Invalid day value of: 29 which is larger than the maximum for this month, 28.");
	}
	feb["year"] = 2000;
	EXPECT_EQ(time->get_unix_time_from_datetime_dict(feb), 951782400);
}

TEST_F(TimeTest, EmptyDictionaryIsRefused) {
	{
		ErrorCapture capture;
		EXPECT_EQ(u8(time->get_datetime_string_from_datetime_dict(Dictionary(), false)), "");
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().error, "Condition \"p_datetime.is_empty()\" is true. Returning: \"\"");
		EXPECT_EQ(capture.last().message, "Invalid datetime Dictionary: Dictionary is empty.");
	}
	{
		ErrorCapture capture;
		EXPECT_EQ(time->get_unix_time_from_datetime_dict(Dictionary()), 0);
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().error, "Condition \"p_datetime.is_empty()\" is true. Returning: 0");
		EXPECT_EQ(capture.last().message, "Invalid datetime Dictionary: Dictionary is empty");
	}
}

TEST_F(TimeTest, SystemDictionaries) {
	const Dictionary dt = time->get_datetime_dict_from_system(true);
	const Array keys = dt.keys();
	ASSERT_EQ(keys.size(), 8);
	const char *names[] = { "year", "month", "day", "weekday", "hour", "minute", "second", "dst" };
	for (int i = 0; i < 8; i++) {
		EXPECT_EQ(u8(String(keys[i])), names[i]);
	}
	EXPECT_EQ(dt["dst"].get_type(), Variant::BOOL);
	EXPECT_EQ(dt["year"].get_type(), Variant::INT);
	const int64_t from_dict = time->get_unix_time_from_datetime_dict(dt);
	EXPECT_LE(std::llabs(from_dict - (int64_t)time->get_unix_time_from_system()), 2);

	EXPECT_EQ(time->get_date_dict_from_system().keys().size(), 4);
	EXPECT_EQ(u8(String(time->get_date_dict_from_system().keys()[3])), "weekday");
	EXPECT_EQ(time->get_time_dict_from_system().keys().size(), 3);
	EXPECT_EQ(u8(String(time->get_time_dict_from_system().keys()[0])), "hour");

	const Dictionary tz = time->get_time_zone_from_system();
	ASSERT_EQ(tz.keys().size(), 2);
	EXPECT_EQ(u8(String(tz.keys()[0])), "bias");
	EXPECT_EQ(u8(String(tz.keys()[1])), "name");
	EXPECT_EQ(tz["bias"].get_type(), Variant::INT);
	EXPECT_EQ(tz["name"].get_type(), Variant::STRING);
}

TEST_F(TimeTest, ScriptFacingCalls) {
	EXPECT_EQ(u8(time->get_class()), "Time");
	EXPECT_EQ(u8(String(time->call("get_datetime_string_from_unix_time", 0))), "1970-01-01T00:00:00");
	EXPECT_EQ(u8(String(time->call("get_datetime_string_from_unix_time", 0, true))), "1970-01-01 00:00:00");
	EXPECT_EQ((int64_t)time->call("get_unix_time_from_datetime_string", "2000-02-29"), 951782400);
	const Dictionary d = time->call("get_datetime_dict_from_unix_time", -1);
	EXPECT_EQ(layout(d), "year=1969,month=12,day=31,weekday=3,hour=23,minute=59,second=59");
	EXPECT_EQ((int64_t)time->call("get_unix_time_from_datetime_dict", d), -1);
	EXPECT_EQ(u8(String(time->call("get_offset_string_from_offset_minutes", -330))), "-05:30");
	const Dictionary sys = time->call("get_datetime_dict_from_system");
	EXPECT_EQ(sys.size(), 8);
	EXPECT_TRUE(time->has_method("get_ticks_usec"));
	EXPECT_TRUE(time->has_method("get_time_zone_from_system"));
	bool valid = false;
	EXPECT_EQ((int64_t)ClassDB::get_integer_constant("Time", "MONTH_DECEMBER", &valid), 12);
	EXPECT_TRUE(valid);
	EXPECT_EQ((int64_t)ClassDB::get_integer_constant("Time", "WEEKDAY_SATURDAY", &valid), 6);
}
