#pragma once

// Editor plugin classes that native extensions register. Names registered
// before the editor exists wait in a list that the editor takes over.

#include "core/string/string_name.h"
#include "core/templates/vector.h"

class VLExtensionEditorPlugins {
public:
	typedef void (*EditorNodeAddPlugin)(const StringName &p_class_name);
	typedef void (*EditorNodeRemovePlugin)(const StringName &p_class_name);

private:
	static Vector<StringName> extension_classes;

public:
	static EditorNodeAddPlugin editor_node_add_plugin;
	static EditorNodeRemovePlugin editor_node_remove_plugin;

	static void add_extension_class(const StringName &p_class_name);
	static void remove_extension_class(const StringName &p_class_name);
	static Vector<StringName> &get_extension_classes() { return extension_classes; }
};
