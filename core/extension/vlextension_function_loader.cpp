#include "core/extension/vlextension_function_loader.h"

#include "core/extension/vlextension.h"

Error VLExtensionFunctionLoader::open_library(const String &p_path) {
	ERR_FAIL_COND_V_MSG(!p_path.begins_with("libvorel://"), ERR_FILE_NOT_FOUND, "Function based VLExtensions should have a path starting with libvorel://");
	ERR_FAIL_NULL_V_MSG(initialization_function, ERR_DOES_NOT_EXIST, "Initialization function is required for function based VLExtensions.");
	library_path = p_path;
	return OK;
}

Error VLExtensionFunctionLoader::initialize(VLExtensionInterfaceGetProcAddress p_get_proc_address, const Ref<VLExtension> &p_extension, VLExtensionInitialization *r_initialization) {
	ERR_FAIL_NULL_V_MSG(initialization_function, ERR_DOES_NOT_EXIST, "Initialization function is required for function based VLExtensions.");
	if (initialization_function(p_get_proc_address, p_extension.ptr(), r_initialization)) {
		return OK;
	}
	ERR_FAIL_V_MSG(FAILED, "VLExtension initialization function for '" + library_path + "' returned an error.");
}

void VLExtensionFunctionLoader::close_library() {
	initialization_function = nullptr;
	library_path.clear();
}
