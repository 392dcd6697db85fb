#pragma once

// Class documentation that native extensions hand to the editor help.

#include "core/string/ustring.h"

class VLExtensionEditorHelp {
public:
	typedef void (*EditorHelpLoadXmlBufferFunc)(const uint8_t *p_buffer, int p_size);
	typedef void (*EditorHelpRemoveClassFunc)(const String &p_class);

	static EditorHelpLoadXmlBufferFunc editor_help_load_xml_buffer;
	static EditorHelpRemoveClassFunc editor_help_remove_class;

	static void load_xml_buffer(const uint8_t *p_buffer, int p_size);
	static void remove_class(const String &p_class);
};
