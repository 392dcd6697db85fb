#include "core/extension/vlextension_editor_plugins.h"

#include "core/object/callable_method_pointer.h"

Vector<StringName> VLExtensionEditorPlugins::extension_classes;
VLExtensionEditorPlugins::EditorNodeAddPlugin VLExtensionEditorPlugins::editor_node_add_plugin = nullptr;
VLExtensionEditorPlugins::EditorNodeRemovePlugin VLExtensionEditorPlugins::editor_node_remove_plugin = nullptr;

void VLExtensionEditorPlugins::add_extension_class(const StringName &p_class_name) {
	if (editor_node_add_plugin) {
		callable_mp_static(editor_node_add_plugin).call_deferred(p_class_name);
	} else {
		extension_classes.push_back(p_class_name);
	}
}

void VLExtensionEditorPlugins::remove_extension_class(const StringName &p_class_name) {
	if (editor_node_remove_plugin) {
		editor_node_remove_plugin(p_class_name);
	} else {
		extension_classes.erase(p_class_name);
	}
}
