#pragma once

#include "core/doc_data.h"
#include "core/error/error_list.h"
#include "core/templates/hash_map.h"

// The class reference as XML files: generated from the class database,
// merged with the descriptions already written, saved one file per class.
class MainDocTools {
public:
	HashMap<String, DocData::ClassDoc> class_list;

	// Generation flags, as "--no-docbase" and "--vlextension-docs" set them.
	enum {
		FLAG_SKIP_BASIC_TYPES = 1,
		FLAG_EXTENSION_CLASSES_ONLY = 2,
	};

	// Fills the store from the class database.
	void generate(int p_flags);
	// Reads every class file of a folder; descriptions only matter.
	Error load_classes(const String &p_dir);
	// Takes the written descriptions of the other store where names match.
	void merge_from(const MainDocTools &p_other);
	// Saves every class into its folder (the index folder unless mapped).
	Error save_classes(const String &p_default_path, const HashMap<String, String> &p_class_path, bool p_use_relative_schema);
	void add_doc(const DocData::ClassDoc &p_class_doc);

	static Error erase_classes(const String &p_dir);
	// One class from XML text; false when the text is no class file.
	static bool parse_class_xml(const String &p_text, DocData::ClassDoc &r_doc);
	static String class_to_xml(const DocData::ClassDoc &p_doc, bool p_use_relative_schema);
};
