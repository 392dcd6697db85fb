#pragma once

#include "core/string/ustring.h"
#include "main/main_doc_tools.h"

// What "--doctool" and its companion options asked for.
struct MainDocToolOptions {
	enum {
		FLAG_SKIP_BASIC_TYPES = MainDocTools::FLAG_SKIP_BASIC_TYPES,
		FLAG_EXTENSION_CLASSES_ONLY = MainDocTools::FLAG_EXTENSION_CLASSES_ONLY,
	};
	String path;
	bool implicit_path = false;
	String vlscript_source;
	int flags = 0;
};

// Regenerates the class reference under the documentation path; 0 when
// done, 1 when it failed.
int main_generate_class_reference(const MainDocToolOptions &p_options);
// Writes the documentation of the script classes under the source folder;
// 0 when done, 1 when it failed.
int main_generate_script_docs(const MainDocToolOptions &p_options);
