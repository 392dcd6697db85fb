#pragma once

#include "core/object/ref_counted.h"
#include "core/string/ustring.h"

class VLScriptParser;
class VLScriptAnalyzer;

// Shared handle on the cached parse and analysis of one script path.
class VLScriptParserRef : public RefCounted {
public:
	enum Status {
		EMPTY,
		PARSED,
		INHERITANCE_RESOLVED,
		INTERFACE_RESOLVED,
		BODY_RESOLVED,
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
