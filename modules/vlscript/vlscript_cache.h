#pragma once

#include "core/object/ref_counted.h"
#include "core/os/mutex.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/rb_set.h"
#include "core/templates/vector.h"

class VLScriptParser;
class VLScriptAnalyzer;
class VLScript;

// Shared handle on the cached parse and analysis of one script path.
class VLScriptParserRef : public RefCounted {
public:
	enum Status : int {
		EMPTY,
		PARSED,
		INHERITANCE_RESOLVED,
		INTERFACE_RESOLVED,
		BODY_RESOLVED,
		INHERITANCE_SOLVED = INHERITANCE_RESOLVED,
		INTERFACE_SOLVED = INTERFACE_RESOLVED,
		FULLY_SOLVED = BODY_RESOLVED,
	};

private:
	VLScriptParser *parser = nullptr;
	VLScriptAnalyzer *analyzer = nullptr;
	Status status = EMPTY;
	Error result = OK;
	String path;
	uint32_t source_hash = 0;
	bool clearing = false;
	bool detached = false;

public:
	Status get_status() const { return status; }
	String get_path() const { return path; }
	uint32_t get_source_hash() const { return source_hash; }
	VLScriptParser *get_parser();
	VLScriptAnalyzer *get_analyzer();
	Error raise_status(Status p_new_status);
	void clear();

	// Set by the cache.
	void set_path(const String &p_path) { path = p_path; }
	void set_detached(bool p_detached) { detached = p_detached; }
	bool is_detached() const { return detached; }

	VLScriptParserRef() {}
	~VLScriptParserRef();
};

// The cache's lock: one binary mutex that the holding thread may take again
// (nested takes are counted and the mutex is released with the outermost),
// and whose outermost guard can be handed to the worker thread pool, so that
// other threads get the cache while this one waits for pool tasks.
class VLScriptCacheLock {
public:
	VLScriptCacheLock();
	~VLScriptCacheLock();
	// The guard of the calling thread's outermost take; only while it holds the lock.
	static const MutexLock<BinaryMutex> &get_held_guard();
	static bool is_held();

	VLScriptCacheLock(const VLScriptCacheLock &) = delete;
	VLScriptCacheLock &operator=(const VLScriptCacheLock &) = delete;
};

// The process-wide registry through which scripts find each other's parses and
// classes while they load: parser references, shallow (uncompiled) and full
// scripts, scripts kept for their static data, and who asked for whom.
class VLScriptCache {
	HashMap<String, VLScriptParserRef *> parsers;
	HashMap<String, Vector<ObjectID>> abandoned_parsers;
	HashMap<String, Ref<VLScript>> shallow_scripts;
	HashMap<String, Ref<VLScript>> full_scripts;
	HashMap<String, Ref<VLScript>> static_scripts;
	HashMap<String, HashSet<String>> dependencies;
	HashMap<String, HashSet<String>> inverse_dependencies;
	bool cleared = false;

	static VLScriptCache *singleton;

	static void _record_dependency(const String &p_path, const String &p_owner, bool p_inverse);

	friend class VLScript;

public:
	// A dying parser reference drops its own entry.
	void _erase_parser_entry(const String &p_path);

public:
	static Ref<VLScriptParserRef> get_parser(const String &p_path, VLScriptParserRef::Status p_status, Error &r_error, const String &p_owner = String());
	static bool has_parser(const String &p_path);
	static void remove_parser(const String &p_path);
	static String get_source_code(const String &p_path);
	static Vector<uint8_t> get_binary_tokens(const String &p_path);
	static Ref<VLScript> get_shallow_script(const String &p_path, Error &r_error, const String &p_owner = String());
	static Ref<VLScript> get_full_script(const String &p_path, Error &r_error, const String &p_owner = String(), bool p_update_from_disk = false);
	static Ref<VLScript> get_cached_script(const String &p_path);
	static Error finish_compiling(const String &p_owner);
	static void move_script(const String &p_from, const String &p_to);
	static void remove_script(const String &p_path);
	static void add_static_script(const Ref<VLScript> &p_script);
	static void remove_static_script(const String &p_fqcn);
	static void clear();

	static VLScriptCache *get_singleton() { return singleton; }

	VLScriptCache();
	~VLScriptCache();
};
