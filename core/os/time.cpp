#include "core/os/time.h"

#include "core/error/error_macros.h"
#include "core/object/class_db.h"
#include "core/os/os.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

#include <cmath>

#define UNIX_EPOCH_YEAR_AD 1970 // 1970
#define SECONDS_PER_DAY (24 * 60 * 60) // 86400
#define IS_LEAP_YEAR(m_year) (((m_year) % 4 == 0) && (((m_year) % 100 != 0) || ((m_year) % 400 == 0)))

// Table of number of days in each month (for regular year and leap year).
static const uint8_t MONTH_DAYS_TABLE[2][12] = {
	{ 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 },
	{ 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 }
};

// Leap years from year 0 up to, not including, the given year.
static int64_t total_leap_days(int64_t p_year) {
	if (p_year > 0) {
		--p_year;
		return 1 + (p_year / 4 - p_year / 100 + p_year / 400);
	}

	return p_year / 4 - p_year / 100 + p_year / 400;
}

// Days from 0000-01-01 to the start of the given year.
static int64_t year_to_days(int64_t p_year) {
	return p_year * 365 + total_leap_days(p_year);
}

// The year that holds the day with that number (day 0 is 0000-01-01).
static int64_t days_to_year(int64_t p_days) {
	int64_t year = 400 * p_days / year_to_days(400);
	if (year < 0) {
		--year;
	}
	if (year_to_days(year) > p_days) {
		--year;
	}
	if (year_to_days(year + 1) <= p_days) {
		++year;
	}
	return year;
}

struct _CalendarFields {
	int64_t year = UNIX_EPOCH_YEAR_AD;
	int month = MONTH_JANUARY;
	int day = 1;
	int weekday = WEEKDAY_THURSDAY;
	int hour = 0;
	int minute = 0;
	int second = 0;
};

static _CalendarFields _unix_time_to_fields(int64_t p_unix_time_val) {
	_CalendarFields f;

	// Floored modulo and division, so negative times land on the day before.
	int64_t day_clock = p_unix_time_val % SECONDS_PER_DAY;
	if (day_clock < 0) {
		day_clock += SECONDS_PER_DAY;
	}
	f.second = (int)(day_clock % 60);
	f.minute = (int)((day_clock % 3600) / 60);
	f.hour = (int)(day_clock / 3600);

	const int64_t day_number = (int64_t)std::floor(p_unix_time_val / (double)SECONDS_PER_DAY);
	const int64_t days_since_0 = day_number + year_to_days(UNIX_EPOCH_YEAR_AD);
	f.year = days_to_year(days_since_0);
	int64_t day_of_year = days_since_0 - year_to_days(f.year);

	const int leap = IS_LEAP_YEAR(f.year) ? 1 : 0;
	int month = 0;
	while (month < 11 && day_of_year >= MONTH_DAYS_TABLE[leap][month]) {
		day_of_year -= MONTH_DAYS_TABLE[leap][month];
		month++;
	}
	f.month = month + 1;
	f.day = (int)day_of_year + 1;

	int64_t weekday = (day_number + WEEKDAY_THURSDAY) % 7;
	if (weekday < 0) {
		weekday += 7;
	}
	f.weekday = (int)weekday;
	return f;
}

// Days since the Unix epoch of the start of the given date; the month is 1-12.
static int64_t _fields_to_unix_days(int64_t year, int month, int day) {
	int64_t days = day - 1;
	const int leap = IS_LEAP_YEAR(year) ? 1 : 0;
	for (int i = 0; i < month - 1; i++) {
		days += MONTH_DAYS_TABLE[leap][i];
	}
	days += year_to_days(year) - year_to_days(UNIX_EPOCH_YEAR_AD);
	return days;
}

// Refuses out-of-range fields with the message of the first failing test.
#define VALIDATE_YMDHMS(m_ret)                                                                                                                                                            \
	ERR_FAIL_COND_V_MSG(month == 0, m_ret, "Invalid month value of: " + itos(month) + ", months are 1-indexed and cannot be 0. See the Time.Month enum for valid values.");              \
	ERR_FAIL_COND_V_MSG(month < 0, m_ret, "Invalid month value of: " + itos(month) + ".");                                                                                              \
	ERR_FAIL_COND_V_MSG(month > 12, m_ret, "Invalid month value of: " + itos(month) + ". See the Time.Month enum for valid values.");                                                   \
	ERR_FAIL_COND_V_MSG(hour > 23, m_ret, "Invalid hour value of: " + itos(hour) + ".");                                                                                                \
	ERR_FAIL_COND_V_MSG(hour < 0, m_ret, "Invalid hour value of: " + itos(hour) + ".");                                                                                                 \
	ERR_FAIL_COND_V_MSG(minute > 59, m_ret, "Invalid minute value of: " + itos(minute) + ".");                                                                                          \
	ERR_FAIL_COND_V_MSG(minute < 0, m_ret, "Invalid minute value of: " + itos(minute) + ".");                                                                                           \
	ERR_FAIL_COND_V_MSG(second > 59, m_ret, "Invalid second value of: " + itos(second) + " (leap seconds are not supported).");                                                        \
	ERR_FAIL_COND_V_MSG(second < 0, m_ret, "Invalid second value of: " + itos(second) + ".");                                                                                           \
	ERR_FAIL_COND_V_MSG(day == 0, m_ret, "Invalid day value of: " + itos(day) + ", days are 1-indexed and cannot be 0.");                                                               \
	ERR_FAIL_COND_V_MSG(day < 0, m_ret, "Invalid day value of: " + itos(day) + ".");                                                                                                    \
	/* Do this check after month is tested as valid. */                                                                                                                               \
	const uint8_t days_in_this_month = MONTH_DAYS_TABLE[IS_LEAP_YEAR(year) ? 1 : 0][month - 1];                                                                                        \
	ERR_FAIL_COND_V_MSG(day > days_in_this_month, m_ret, "Invalid day value of: " + itos(day) + " which is larger than the maximum for this month, " + itos(days_in_this_month) + ".");

// Splits an ISO 8601-like date/time text into the calendar fields; the fields
// start at the epoch and only the parts present are read.
#define PARSE_ISO8601_STRING(m_ret)                                                   \
	int64_t year = UNIX_EPOCH_YEAR_AD;                                                \
	int month = MONTH_JANUARY;                                                        \
	int day = 1;                                                                      \
	int hour = 0;                                                                     \
	int minute = 0;                                                                   \
	int second = 0;                                                                   \
	{                                                                                 \
		bool has_date = false, has_time = false;                                      \
		String date, time;                                                            \
		if (p_datetime.find_char('T') > 0) {                                          \
			has_date = has_time = true;                                               \
			Vector<String> array = p_datetime.split("T");                             \
			ERR_FAIL_COND_V_MSG(array.size() < 2, m_ret, "Invalid ISO 8601 date/time string."); \
			date = array[0];                                                          \
			time = array[1];                                                          \
		} else if (p_datetime.find_char(' ') > 0) {                                   \
			has_date = has_time = true;                                               \
			Vector<String> array = p_datetime.split(" ");                             \
			ERR_FAIL_COND_V_MSG(array.size() < 2, m_ret, "Invalid ISO 8601 date/time string."); \
			date = array[0];                                                          \
			time = array[1];                                                          \
		} else if (p_datetime.find_char('-', 1) > 0) {                                \
			has_date = true;                                                          \
			date = p_datetime;                                                        \
		} else if (p_datetime.find_char(':', 1) > 0) {                                \
			has_time = true;                                                          \
			time = p_datetime;                                                        \
		}                                                                             \
		if (has_date) {                                                               \
			Vector<int> array = date.split_ints("-", false);                          \
			ERR_FAIL_COND_V_MSG(array.size() < 3, m_ret, "Invalid ISO 8601 date string."); \
			year = array[0];                                                          \
			month = array[1];                                                         \
			day = array[2];                                                           \
			/* Handle negative years. */                                              \
			if (p_datetime.find_char('-') == 0) {                                     \
				year *= -1;                                                           \
			}                                                                         \
		}                                                                             \
		if (has_time) {                                                               \
			Vector<int> array = time.split_ints(":", false);                          \
			ERR_FAIL_COND_V_MSG(array.size() < 3, m_ret, "Invalid ISO 8601 time string."); \
			hour = array[0];                                                          \
			minute = array[1];                                                        \
			second = array[2];                                                        \
		}                                                                             \
	}

// Reads the fields present in a date/time dictionary; the others keep the epoch values.
#define EXTRACT_FROM_DICTIONARY                                                          \
	int64_t year = p_datetime.has(YEAR_KEY) ? (int64_t)p_datetime[YEAR_KEY] : UNIX_EPOCH_YEAR_AD; \
	int month = p_datetime.has(MONTH_KEY) ? (int)p_datetime[MONTH_KEY] : (int)MONTH_JANUARY; \
	int day = p_datetime.has(DAY_KEY) ? (int)p_datetime[DAY_KEY] : 1;                   \
	int hour = p_datetime.has(HOUR_KEY) ? (int)p_datetime[HOUR_KEY] : 0;                \
	int minute = p_datetime.has(MINUTE_KEY) ? (int)p_datetime[MINUTE_KEY] : 0;          \
	int second = p_datetime.has(SECOND_KEY) ? (int)p_datetime[SECOND_KEY] : 0;

static const char *YEAR_KEY = "year";
static const char *MONTH_KEY = "month";
static const char *DAY_KEY = "day";
static const char *WEEKDAY_KEY = "weekday";
static const char *HOUR_KEY = "hour";
static const char *MINUTE_KEY = "minute";
static const char *SECOND_KEY = "second";
static const char *DST_KEY = "dst";

static void _put_date(Dictionary &r_dict, int64_t p_year, int p_month, int p_day, int p_weekday) {
	r_dict[YEAR_KEY] = p_year;
	r_dict[MONTH_KEY] = p_month;
	r_dict[DAY_KEY] = p_day;
	r_dict[WEEKDAY_KEY] = p_weekday;
}

static void _put_time(Dictionary &r_dict, int p_hour, int p_minute, int p_second) {
	r_dict[HOUR_KEY] = p_hour;
	r_dict[MINUTE_KEY] = p_minute;
	r_dict[SECOND_KEY] = p_second;
}

Time *Time::singleton = nullptr;

Time *Time::get_singleton() {
	return singleton;
}

Dictionary Time::get_datetime_dict_from_unix_time(int64_t p_unix_time_val) const {
	const _CalendarFields f = _unix_time_to_fields(p_unix_time_val);
	Dictionary datetime;
	_put_date(datetime, f.year, f.month, f.day, f.weekday);
	_put_time(datetime, f.hour, f.minute, f.second);
	return datetime;
}

Dictionary Time::get_date_dict_from_unix_time(int64_t p_unix_time_val) const {
	const _CalendarFields f = _unix_time_to_fields(p_unix_time_val);
	Dictionary datetime;
	_put_date(datetime, f.year, f.month, f.day, f.weekday);
	return datetime;
}

Dictionary Time::get_time_dict_from_unix_time(int64_t p_unix_time_val) const {
	const _CalendarFields f = _unix_time_to_fields(p_unix_time_val);
	Dictionary datetime;
	_put_time(datetime, f.hour, f.minute, f.second);
	return datetime;
}

String Time::get_datetime_string_from_unix_time(int64_t p_unix_time_val, bool p_use_space) const {
	const _CalendarFields f = _unix_time_to_fields(p_unix_time_val);
	if (p_use_space) {
		return vformat("%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute, f.second);
	}
	return vformat("%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute, f.second);
}

String Time::get_date_string_from_unix_time(int64_t p_unix_time_val) const {
	const _CalendarFields f = _unix_time_to_fields(p_unix_time_val);
	return vformat("%04d-%02d-%02d", f.year, f.month, f.day);
}

String Time::get_time_string_from_unix_time(int64_t p_unix_time_val) const {
	const _CalendarFields f = _unix_time_to_fields(p_unix_time_val);
	return vformat("%02d:%02d:%02d", f.hour, f.minute, f.second);
}

Dictionary Time::get_datetime_dict_from_datetime_string(const String &p_datetime, bool p_weekday) const {
	PARSE_ISO8601_STRING(Dictionary())
	Dictionary dict;
	dict[YEAR_KEY] = year;
	// The month is kept in a byte, as the parser does not check its range.
	const uint8_t month_byte = (uint8_t)month;
	dict[MONTH_KEY] = (int)month_byte;
	dict[DAY_KEY] = day;
	if (p_weekday) {
		// A month outside the calendar counts as the nearest valid one.
		const int weekday_month = CLAMP((int)month_byte, 1, 12);
		int64_t weekday = (_fields_to_unix_days(year, weekday_month, day) + WEEKDAY_THURSDAY) % 7;
		if (weekday < 0) {
			weekday += 7;
		}
		dict[WEEKDAY_KEY] = weekday;
	}
	_put_time(dict, hour, minute, second);
	return dict;
}

String Time::get_datetime_string_from_datetime_dict(const Dictionary &p_datetime, bool p_use_space) const {
	ERR_FAIL_COND_V_MSG(p_datetime.is_empty(), "", "Invalid datetime Dictionary: Dictionary is empty.");
	EXTRACT_FROM_DICTIONARY
	VALIDATE_YMDHMS("")
	if (p_use_space) {
		return vformat("%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
	}
	return vformat("%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
}

int64_t Time::get_unix_time_from_datetime_dict(const Dictionary &p_datetime) const {
	ERR_FAIL_COND_V_MSG(p_datetime.is_empty(), 0, "Invalid datetime Dictionary: Dictionary is empty");
	EXTRACT_FROM_DICTIONARY
	VALIDATE_YMDHMS(0)
	const int64_t days = _fields_to_unix_days(year, month, day);
	return days * SECONDS_PER_DAY + hour * 3600 + minute * 60 + second;
}

int64_t Time::get_unix_time_from_datetime_string(const String &p_datetime) const {
	PARSE_ISO8601_STRING(-1)
	VALIDATE_YMDHMS(0)
	const int64_t days = _fields_to_unix_days(year, month, day);
	return days * SECONDS_PER_DAY + hour * 3600 + minute * 60 + second;
}

String Time::get_offset_string_from_offset_minutes(int64_t p_offset_minutes) const {
	String sign;
	if (p_offset_minutes < 0) {
		sign = "-";
		p_offset_minutes = -p_offset_minutes;
	} else {
		sign = "+";
	}
	const int64_t offset_hours = p_offset_minutes / 60;
	const int64_t offset_minutes = p_offset_minutes % 60;
	return vformat("%s%02d:%02d", sign, offset_hours, offset_minutes);
}

Dictionary Time::get_datetime_dict_from_system(bool p_utc) const {
	const OS::DateTime dt = OS::get_singleton()->get_datetime(p_utc);
	Dictionary datetime;
	_put_date(datetime, dt.year, (int)dt.month, dt.day, (int)dt.weekday);
	_put_time(datetime, dt.hour, dt.minute, dt.second);
	datetime[DST_KEY] = dt.dst;
	return datetime;
}

Dictionary Time::get_date_dict_from_system(bool p_utc) const {
	const OS::DateTime dt = OS::get_singleton()->get_datetime(p_utc);
	Dictionary date;
	_put_date(date, dt.year, (int)dt.month, dt.day, (int)dt.weekday);
	return date;
}

Dictionary Time::get_time_dict_from_system(bool p_utc) const {
	const OS::DateTime dt = OS::get_singleton()->get_datetime(p_utc);
	Dictionary time;
	_put_time(time, dt.hour, dt.minute, dt.second);
	return time;
}

Dictionary Time::get_time_zone_from_system() const {
	const OS::TimeZoneInfo info = OS::get_singleton()->get_time_zone_info();
	Dictionary ret_timezone;
	ret_timezone["bias"] = info.bias;
	ret_timezone["name"] = info.name;
	return ret_timezone;
}

String Time::get_datetime_string_from_system(bool p_utc, bool p_use_space) const {
	const OS::DateTime dt = OS::get_singleton()->get_datetime(p_utc);
	if (p_use_space) {
		return vformat("%04d-%02d-%02d %02d:%02d:%02d", dt.year, (int)dt.month, dt.day, dt.hour, dt.minute, dt.second);
	}
	return vformat("%04d-%02d-%02dT%02d:%02d:%02d", dt.year, (int)dt.month, dt.day, dt.hour, dt.minute, dt.second);
}

String Time::get_date_string_from_system(bool p_utc) const {
	const OS::DateTime dt = OS::get_singleton()->get_datetime(p_utc);
	return vformat("%04d-%02d-%02d", dt.year, (int)dt.month, dt.day);
}

String Time::get_time_string_from_system(bool p_utc) const {
	const OS::DateTime dt = OS::get_singleton()->get_datetime(p_utc);
	return vformat("%02d:%02d:%02d", dt.hour, dt.minute, dt.second);
}

double Time::get_unix_time_from_system() const {
	return OS::get_singleton()->get_unix_time();
}

uint64_t Time::get_ticks_msec() const {
	return OS::get_singleton()->get_ticks_msec();
}

uint64_t Time::get_ticks_usec() const {
	return OS::get_singleton()->get_ticks_usec();
}

void Time::_bind_methods() {
	ClassDB::bind_method(D_METHOD("get_datetime_dict_from_unix_time", "unix_time_val"), &Time::get_datetime_dict_from_unix_time);
	ClassDB::bind_method(D_METHOD("get_date_dict_from_unix_time", "unix_time_val"), &Time::get_date_dict_from_unix_time);
	ClassDB::bind_method(D_METHOD("get_time_dict_from_unix_time", "unix_time_val"), &Time::get_time_dict_from_unix_time);
	ClassDB::bind_method(D_METHOD("get_datetime_string_from_unix_time", "unix_time_val", "use_space"), &Time::get_datetime_string_from_unix_time, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_date_string_from_unix_time", "unix_time_val"), &Time::get_date_string_from_unix_time);
	ClassDB::bind_method(D_METHOD("get_time_string_from_unix_time", "unix_time_val"), &Time::get_time_string_from_unix_time);
	ClassDB::bind_method(D_METHOD("get_datetime_dict_from_datetime_string", "datetime", "weekday"), &Time::get_datetime_dict_from_datetime_string);
	ClassDB::bind_method(D_METHOD("get_datetime_string_from_datetime_dict", "datetime", "use_space"), &Time::get_datetime_string_from_datetime_dict);
	ClassDB::bind_method(D_METHOD("get_unix_time_from_datetime_dict", "datetime"), &Time::get_unix_time_from_datetime_dict);
	ClassDB::bind_method(D_METHOD("get_unix_time_from_datetime_string", "datetime"), &Time::get_unix_time_from_datetime_string);
	ClassDB::bind_method(D_METHOD("get_offset_string_from_offset_minutes", "offset_minutes"), &Time::get_offset_string_from_offset_minutes);

	ClassDB::bind_method(D_METHOD("get_datetime_dict_from_system", "utc"), &Time::get_datetime_dict_from_system, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_date_dict_from_system", "utc"), &Time::get_date_dict_from_system, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_time_dict_from_system", "utc"), &Time::get_time_dict_from_system, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_datetime_string_from_system", "utc", "use_space"), &Time::get_datetime_string_from_system, DEFVAL(false), DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_date_string_from_system", "utc"), &Time::get_date_string_from_system, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_time_string_from_system", "utc"), &Time::get_time_string_from_system, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_time_zone_from_system"), &Time::get_time_zone_from_system);
	ClassDB::bind_method(D_METHOD("get_unix_time_from_system"), &Time::get_unix_time_from_system);
	ClassDB::bind_method(D_METHOD("get_ticks_msec"), &Time::get_ticks_msec);
	ClassDB::bind_method(D_METHOD("get_ticks_usec"), &Time::get_ticks_usec);

	BIND_ENUM_CONSTANT(MONTH_JANUARY);
	BIND_ENUM_CONSTANT(MONTH_FEBRUARY);
	BIND_ENUM_CONSTANT(MONTH_MARCH);
	BIND_ENUM_CONSTANT(MONTH_APRIL);
	BIND_ENUM_CONSTANT(MONTH_MAY);
	BIND_ENUM_CONSTANT(MONTH_JUNE);
	BIND_ENUM_CONSTANT(MONTH_JULY);
	BIND_ENUM_CONSTANT(MONTH_AUGUST);
	BIND_ENUM_CONSTANT(MONTH_SEPTEMBER);
	BIND_ENUM_CONSTANT(MONTH_OCTOBER);
	BIND_ENUM_CONSTANT(MONTH_NOVEMBER);
	BIND_ENUM_CONSTANT(MONTH_DECEMBER);

	BIND_ENUM_CONSTANT(WEEKDAY_SUNDAY);
	BIND_ENUM_CONSTANT(WEEKDAY_MONDAY);
	BIND_ENUM_CONSTANT(WEEKDAY_TUESDAY);
	BIND_ENUM_CONSTANT(WEEKDAY_WEDNESDAY);
	BIND_ENUM_CONSTANT(WEEKDAY_THURSDAY);
	BIND_ENUM_CONSTANT(WEEKDAY_FRIDAY);
	BIND_ENUM_CONSTANT(WEEKDAY_SATURDAY);
}

Time::Time() {
	ERR_FAIL_COND_MSG(singleton, "Singleton for Time already exists.");
	singleton = this;
}

Time::~Time() {
	if (singleton == this) {
		singleton = nullptr;
	}
}
