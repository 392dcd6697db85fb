#pragma once

// The whole API of this build as one JSON document for extension binders,
// and the check of an earlier document against it.

#include "core/error/error_list.h"

class Dictionary;
class String;

class VLExtensionAPIDump {
public:
	static Dictionary generate_extension_api(bool p_include_docs);
	static void generate_extension_json_file(const String &p_path, bool p_include_docs);
	static Error validate_extension_json_file(const String &p_path);
};
