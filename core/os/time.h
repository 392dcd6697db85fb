#pragma once

#include "core/object/object.h"
#include "core/os/time_enums.h"
#include "core/string/ustring.h"
#include "core/typedefs.h"

class Dictionary;

// Calendar and clock conversions on the proleptic Gregorian calendar with
// astronomical year numbering. Every conversion of a Unix time is in UTC.
class Time : public Object {
	GDCLASS(Time, Object);

	static Time *singleton;

protected:
	static void _bind_methods();

public:
	static Time *get_singleton();

	// Unix time to fields.
	Dictionary get_datetime_dict_from_unix_time(int64_t p_unix_time_val) const;
	Dictionary get_date_dict_from_unix_time(int64_t p_unix_time_val) const;
	Dictionary get_time_dict_from_unix_time(int64_t p_unix_time_val) const;

	// Unix time to text.
	String get_datetime_string_from_unix_time(int64_t p_unix_time_val, bool p_use_space = false) const;
	String get_date_string_from_unix_time(int64_t p_unix_time_val) const;
	String get_time_string_from_unix_time(int64_t p_unix_time_val) const;
	String get_offset_string_from_offset_minutes(int64_t p_offset_minutes) const;

	// Text and fields to each other and to Unix time; -1 for text that cannot
	// be parsed, 0 (or an empty String) for invalid fields.
	Dictionary get_datetime_dict_from_datetime_string(const String &p_datetime, bool p_weekday = true) const;
	String get_datetime_string_from_datetime_dict(const Dictionary &p_datetime, bool p_use_space = false) const;
	int64_t get_unix_time_from_datetime_dict(const Dictionary &p_datetime) const;
	int64_t get_unix_time_from_datetime_string(const String &p_datetime) const;

	// Current values from the system clock.
	Dictionary get_datetime_dict_from_system(bool p_utc = false) const;
	Dictionary get_date_dict_from_system(bool p_utc = false) const;
	Dictionary get_time_dict_from_system(bool p_utc = false) const;
	Dictionary get_time_zone_from_system() const;
	String get_datetime_string_from_system(bool p_utc = false, bool p_use_space = false) const;
	String get_date_string_from_system(bool p_utc = false) const;
	String get_time_string_from_system(bool p_utc = false) const;
	double get_unix_time_from_system() const;
	uint64_t get_ticks_msec() const;
	uint64_t get_ticks_usec() const;

	Time();
	virtual ~Time();
};
