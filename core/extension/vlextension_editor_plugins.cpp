#include "core/extension/vlextension_editor_plugins.h"
#include "core/extension/vlextension_editor_help.h"
#include "core/error/error_macros.h"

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

VLExtensionEditorHelp::EditorHelpLoadXmlBufferFunc VLExtensionEditorHelp::editor_help_load_xml_buffer = nullptr;
VLExtensionEditorHelp::EditorHelpRemoveClassFunc VLExtensionEditorHelp::editor_help_remove_class = nullptr;

void VLExtensionEditorHelp::load_xml_buffer(const uint8_t *p_buffer, int p_size) {
	ERR_FAIL_NULL(editor_help_load_xml_buffer);
	editor_help_load_xml_buffer(p_buffer, p_size);
}

void VLExtensionEditorHelp::remove_class(const String &p_class) {
	ERR_FAIL_NULL(editor_help_remove_class);
	editor_help_remove_class(p_class);
}
