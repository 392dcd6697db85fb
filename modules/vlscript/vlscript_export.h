#pragma once

// Scripts in exported projects: the source of a ".vl" file replaced by its
// binary token form in a ".vlc" file of the same name.

#include "core/string/ustring.h"
#include "core/templates/vector.h"

class VLScriptExport {
public:
	// The export preset's script export modes.
	enum ScriptExportMode : int {
		MODE_SCRIPT_TEXT = 0,
		MODE_SCRIPT_BINARY_TOKENS = 1,
		MODE_SCRIPT_BINARY_TOKENS_COMPRESSED = 2,
	};

	// True with the new file's path and bytes when the file at p_path is
	// exported as binary tokens; false when it is exported unchanged.
	static bool convert_file(const String &p_path, int p_mode, String &r_new_path, Vector<uint8_t> &r_bytes);
};
