#include "core/string/string_name.h"

#include "core/core_globals.h"
#include "core/os/mutex.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/templates/sort_array.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

// Rounds up to a power of two; 0 stays 0.
static constexpr uint32_t nearest_power_of_2_templated(uint32_t x) {
	--x;
	x |= x >> 1;
	x |= x >> 2;
	x |= x >> 4;
	x |= x >> 8;
	x |= x >> 16;
	++x;
	return x;
}

struct StringName::Table {
	static constexpr uint32_t TABLE_BITS = 16;
	static constexpr uint32_t TABLE_LEN = 1 << TABLE_BITS;
	static constexpr uint32_t TABLE_MASK = TABLE_LEN - 1;
	static constexpr uint32_t PAGE_SIZE = nearest_power_of_2_templated(4096);

	static inline _Data *table[TABLE_LEN];
	static inline BinaryMutex mutex;

	// Pool of entries in pages with a stack of free slots; guarded by `mutex`.
	struct Allocator {
		std::vector<_Data *> pages;
		std::vector<_Data *> retired_pages; // Kept for stale names, never reused.
		std::vector<_Data *> available;

		_Data *alloc() {
			if (available.empty()) {
				_Data *page = static_cast<_Data *>(::operator new(sizeof(_Data) * PAGE_SIZE));
				pages.push_back(page);
				available.reserve(available.size() + PAGE_SIZE);
				for (uint32_t i = PAGE_SIZE; i > 0; i--) {
					available.push_back(&page[i - 1]);
				}
			}
			_Data *slot = available.back();
			available.pop_back();
			return new (slot) _Data();
		}

		void free(_Data *p_data) {
			p_data->~_Data();
			available.push_back(p_data);
		}

		// Frees an entry at teardown. Its slot is never handed out again:
		// names that outlive `cleanup` keep pointing at it and must find it
		// marked retired rather than reused by a later table.
		void retire(_Data *p_data) {
			p_data->~_Data();
			new (p_data) _Data();
			p_data->refcount.init(0); // Copies of a stale name stay empty.
			p_data->retired = true;
		}

		// Starts over with fresh pages; the old ones stay allocated for the
		// stale names that may still point into them.
		void retire_pages() {
			available.clear();
			retired_pages.insert(retired_pages.end(), pages.begin(), pages.end());
			pages.clear();
		}
	};
	// Never destroyed: static names of other files are released after this
	// file's statics are gone, and still return their entries here.
	static Allocator &allocator() {
		static Allocator *instance = new Allocator;
		return *instance;
	}
};

static const char32_t _empty_name_text = 0;

uint32_t StringName::get_empty_hash() {
	static const uint32_t empty_hash = String::hash(&_empty_name_text);
	return empty_hash;
}

void StringName::setup() {
	ERR_FAIL_COND(configured);
	for (uint32_t i = 0; i < Table::TABLE_LEN; i++) {
		Table::table[i] = nullptr;
	}
	configured = true;
}

void StringName::cleanup() {
	MutexLock lock(Table::mutex);

	if (debug_stringname) {
		std::vector<_Data *> data;
		for (uint32_t i = 0; i < Table::TABLE_LEN; i++) {
			_Data *d = Table::table[i];
			while (d) {
				data.push_back(d);
				d = d->next;
			}
		}

		print_line("\nStringName reference ranking (from most to least referenced):\n");

		std::sort(data.begin(), data.end(), DebugSortReferences());
		int unreferenced_stringnames = 0;
		int rarely_referenced_stringnames = 0;
		for (size_t i = 0; i < data.size(); i++) {
			print_line(itos(int64_t(i) + 1) + ": " + data[i]->name + " - " + itos(data[i]->debug_references));
			if (data[i]->debug_references == 0) {
				unreferenced_stringnames += 1;
			} else if (data[i]->debug_references < 5) {
				rarely_referenced_stringnames += 1;
			}
		}

		const int total = int(data.size());
		const float never_pct = total ? unreferenced_stringnames / float(total) * 100.0f : 0.0f;
		const float rarely_pct = total ? rarely_referenced_stringnames / float(total) * 100.0f : 0.0f;
		print_line(vformat("\nOut of %d StringNames, %d StringNames were never referenced during this run (0 times) (%.2f%%).", total, unreferenced_stringnames, never_pct));
		print_line(vformat("Out of %d StringNames, %d StringNames were rarely referenced during this run (1-4 times) (%.2f%%).", total, rarely_referenced_stringnames, rarely_pct));
	}

	const bool stdout_verbose = OS::get_singleton() && OS::get_singleton()->is_stdout_verbose();
	int lost_strings = 0;
	for (uint32_t i = 0; i < Table::TABLE_LEN; i++) {
		while (Table::table[i]) {
			_Data *d = Table::table[i];
			if (d->static_count.get() != d->refcount.get()) {
				lost_strings++;

				if (stdout_verbose) {
					print_line(vformat("Orphan StringName: %s (static: %d, total: %d)", d->name, d->static_count.get(), d->refcount.get()));
				}
			}

			Table::table[i] = Table::table[i]->next;
			Table::allocator().retire(d);
		}
	}
	Table::allocator().retire_pages();
	if (lost_strings) {
		print_verbose(vformat("StringName: %d unclaimed string names at exit.", lost_strings));
	}
	configured = false;
}

void StringName::unref() {
	ERR_FAIL_COND(!configured);

	if (_data && _data->retired) { // Left over from a torn-down table.
		_data = nullptr;
		return;
	}

	if (_data && _data->refcount.unref()) {
		MutexLock lock(Table::mutex);

		if (CoreGlobals::leak_reporting_enabled && _data->static_count.get() > 0) {
			ERR_PRINT("BUG: Unreferenced static string to 0: " + _data->name);
		}
		if (_data->prev) {
			_data->prev->next = _data->next;
		} else {
			const uint32_t idx = _data->hash & Table::TABLE_MASK;
			if (Table::table[idx] == _data) {
				Table::table[idx] = _data->next;
			}
		}

		if (_data->next) {
			_data->next->prev = _data->prev;
		}
		Table::allocator().free(_data);
	}

	_data = nullptr;
}

bool StringName::operator==(const String &p_name) const {
	if (_data) {
		return _data->name == p_name;
	}
	return p_name.is_empty();
}

bool StringName::operator==(const char *p_name) const {
	if (_data) {
		return _data->name == p_name;
	}
	return !p_name || p_name[0] == 0;
}

bool StringName::operator!=(const String &p_name) const {
	return !(operator==(p_name));
}

bool StringName::operator!=(const char *p_name) const {
	return !(operator==(p_name));
}

bool operator==(const String &p_name, const StringName &p_string_name) {
	return p_string_name == p_name;
}

bool operator!=(const String &p_name, const StringName &p_string_name) {
	return p_string_name != p_name;
}

bool operator==(const char *p_name, const StringName &p_string_name) {
	return p_string_name == p_name;
}

bool operator!=(const char *p_name, const StringName &p_string_name) {
	return p_string_name != p_name;
}

const char32_t *StringName::get_data() const {
	return _data ? _data->name.get_data() : &_empty_name_text;
}

char32_t StringName::operator[](int p_index) const {
	if (_data) {
		return _data->name[p_index];
	}
	CRASH_BAD_INDEX(p_index, 0);
	return 0;
}

int StringName::length() const {
	if (_data) {
		return _data->name.length();
	}
	return 0;
}

StringName &StringName::operator=(const StringName &p_name) {
	if (this == &p_name) {
		return *this;
	}

	unref();

	if (p_name._data && p_name._data->refcount.ref()) {
		_data = p_name._data;
	}

	return *this;
}

StringName &StringName::operator=(StringName &&p_name) {
	if (_data == p_name._data) {
		return *this;
	}

	unref();
	_data = p_name._data;
	p_name._data = nullptr;
	return *this;
}

StringName::StringName(const StringName &p_name) {
	_data = nullptr;

	ERR_FAIL_COND(!configured);

	if (p_name._data && p_name._data->refcount.ref()) {
		_data = p_name._data;
	}
}

StringName::StringName(const char *p_name, bool p_static) {
	_data = nullptr;

	ERR_FAIL_COND(!configured);

	if (!p_name || p_name[0] == 0) {
		return;
	}

	const uint32_t hash = String::hash(p_name);
	const uint32_t idx = hash & Table::TABLE_MASK;

	MutexLock lock(Table::mutex);
	_data = Table::table[idx];

	while (_data) {
		if (_data->hash == hash && _data->name == p_name) {
			break;
		}
		_data = _data->next;
	}

	if (_data && _data->refcount.ref()) {
		if (p_static) {
			_data->static_count.increment();
		}
		if (unlikely(debug_stringname)) {
			_data->debug_references++;
		}
		return;
	}

	_data = Table::allocator().alloc();
	_data->name = p_name;
	_data->refcount.init();
	_data->static_count.set(p_static ? 1 : 0);
	_data->hash = hash;
	_data->next = Table::table[idx];
	_data->prev = nullptr;

	if (unlikely(debug_stringname)) {
		// Debug mode keeps every entry until the ranking at cleanup.
		_data->refcount.ref();
		_data->static_count.increment();
	}

	if (Table::table[idx]) {
		Table::table[idx]->prev = _data;
	}
	Table::table[idx] = _data;
}

StringName::StringName(const String &p_name, bool p_static) {
	_data = nullptr;

	ERR_FAIL_COND(!configured);

	if (p_name.is_empty()) {
		return;
	}

	const uint32_t hash = p_name.hash();
	const uint32_t idx = hash & Table::TABLE_MASK;

	MutexLock lock(Table::mutex);
	_data = Table::table[idx];

	while (_data) {
		if (_data->hash == hash && _data->name == p_name) {
			break;
		}
		_data = _data->next;
	}

	if (_data && _data->refcount.ref()) {
		if (p_static) {
			_data->static_count.increment();
		}
		if (unlikely(debug_stringname)) {
			_data->debug_references++;
		}
		return;
	}

	_data = Table::allocator().alloc();
	_data->name = p_name;
	_data->refcount.init();
	_data->static_count.set(p_static ? 1 : 0);
	_data->hash = hash;
	_data->next = Table::table[idx];
	_data->prev = nullptr;

	if (unlikely(debug_stringname)) {
		// Debug mode keeps every entry until the ranking at cleanup.
		_data->refcount.ref();
		_data->static_count.increment();
	}

	if (Table::table[idx]) {
		Table::table[idx]->prev = _data;
	}
	Table::table[idx] = _data;
}
