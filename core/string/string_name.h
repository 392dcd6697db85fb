#pragma once

#include "core/string/ustring.h"
#include "core/templates/safe_refcount.h"

// Interned name: a counted reference to the one entry of the global table
// that holds its text. Names compare by identity.
class StringName {
	struct Table;

	struct _Data {
		SafeRefCount refcount;
		SafeNumeric<uint32_t> static_count;
		String name;
		uint32_t debug_references = 0;
		uint32_t hash = 0;
		_Data *prev = nullptr;
		_Data *next = nullptr;
		// Set when `cleanup` freed the entry; names still pointing at it are
		// stale and never touch it again, even after a new `setup`.
		bool retired = false;
		_Data() {}
	};

	_Data *_data = nullptr;

	void unref();

	static uint32_t get_empty_hash();
	static inline bool configured = false;
	static inline bool debug_stringname = false;

	struct DebugSortReferences {
		bool operator()(const _Data *p_left, const _Data *p_right) const {
			return p_left->debug_references > p_right->debug_references;
		}
	};

public:
	// Table control: `setup` early at start-up, `cleanup` near the end of shut-down.
	static void setup();
	static void cleanup();
	static bool is_configured() { return configured; }
	static void set_debug_stringnames(bool p_enable) { debug_stringname = p_enable; }

	_FORCE_INLINE_ explicit operator bool() const { return _data; }

	bool operator==(const String &p_name) const;
	bool operator==(const char *p_name) const;
	bool operator!=(const String &p_name) const;
	bool operator!=(const char *p_name) const;

	const char32_t *get_data() const;
	char32_t operator[](int p_index) const;
	int length() const;
	_FORCE_INLINE_ bool is_empty() const { return !_data; }

	_FORCE_INLINE_ bool is_node_unique_name() const {
		if (!_data) {
			return false;
		}
		return _data->name.get_data()[0] == '%';
	}

	_FORCE_INLINE_ bool operator<(const StringName &p_name) const { return _data < p_name._data; }
	_FORCE_INLINE_ bool operator<=(const StringName &p_name) const { return _data <= p_name._data; }
	_FORCE_INLINE_ bool operator>(const StringName &p_name) const { return _data > p_name._data; }
	_FORCE_INLINE_ bool operator>=(const StringName &p_name) const { return _data >= p_name._data; }
	_FORCE_INLINE_ bool operator==(const StringName &p_name) const { return _data == p_name._data; }
	_FORCE_INLINE_ bool operator!=(const StringName &p_name) const { return _data != p_name._data; }

	_FORCE_INLINE_ uint32_t hash() const {
		if (_data) {
			return _data->hash;
		}
		return get_empty_hash();
	}

	_FORCE_INLINE_ const void *data_unique_pointer() const { return (void *)_data; }

	_FORCE_INLINE_ operator String() const {
		if (_data) {
			return _data->name;
		}
		return String();
	}

	// Reference counts of the entry (0 for the empty name); for diagnostics.
	uint32_t get_reference_count() const { return _data ? _data->refcount.get() : 0; }
	uint32_t get_static_count() const { return _data ? _data->static_count.get() : 0; }

	struct AlphCompare {
		template <typename LT, typename RT>
		_FORCE_INLINE_ static bool compare(const LT &l, const RT &r) {
			return str_compare(l.get_data(), r.get_data()) < 0;
		}
		template <typename LT, typename RT>
		_FORCE_INLINE_ bool operator()(const LT &l, const RT &r) const {
			return compare(l, r);
		}
	};

	StringName &operator=(const StringName &p_name);
	StringName &operator=(StringName &&p_name);
	StringName(const char *p_name, bool p_static = false);
	StringName(const StringName &p_name);
	StringName(StringName &&p_name) {
		_data = p_name._data;
		p_name._data = nullptr;
	}
	StringName(const String &p_name, bool p_static = false);
	StringName() {}

	~StringName() {
		if (likely(configured) && _data) { // Entries are gone after cleanup.
			unref();
		}
	}
};

bool operator==(const String &p_name, const StringName &p_string_name);
bool operator!=(const String &p_name, const StringName &p_string_name);
bool operator==(const char *p_name, const StringName &p_string_name);
bool operator!=(const char *p_name, const StringName &p_string_name);

// Static name made once per call site and kept until the table is torn down.
#define SNAME(m_arg) ([]() -> const StringName & { static StringName sname = StringName(m_arg, true); return sname; })()

// Names used throughout the core, made after the table is set up.
class CoreStringNames {
	inline static CoreStringNames *singleton = nullptr;

public:
	// Keeps a live set: names handed out from it stay valid.
	static void create() {
		if (!singleton) {
			singleton = new CoreStringNames;
		}
	}
	static void destroy() {
		delete singleton;
		singleton = nullptr;
	}

	_FORCE_INLINE_ static CoreStringNames *get_singleton() { return singleton; }

	const StringName free = "free";
	const StringName changed = "changed";
	const StringName script = "script";
	const StringName script_changed = "script_changed";
	const StringName _iter_init = "_iter_init";
	const StringName _iter_next = "_iter_next";
	const StringName _iter_get = "_iter_get";
	const StringName get_rid = "get_rid";
	const StringName _to_string = "_to_string";
	const StringName _custom_features = "_custom_features";

	const StringName x = "x";
	const StringName y = "y";
	const StringName z = "z";
	const StringName w = "w";
	const StringName r = "r";
	const StringName g = "g";
	const StringName b = "b";
	const StringName a = "a";
	const StringName position = "position";
	const StringName size = "size";
	const StringName end = "end";
	const StringName basis = "basis";
	const StringName origin = "origin";
	const StringName normal = "normal";
	const StringName d = "d";
	const StringName h = "h";
	const StringName s = "s";
	const StringName v = "v";
	const StringName r8 = "r8";
	const StringName g8 = "g8";
	const StringName b8 = "b8";
	const StringName a8 = "a8";

	const StringName call = "call";
	const StringName call_deferred = "call_deferred";
	const StringName bind = "bind";
	const StringName notification = "notification";
	const StringName property_list_changed = "property_list_changed";
};

#define CoreStringName(m_name) CoreStringNames::get_singleton()->m_name
