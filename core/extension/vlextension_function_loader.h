#pragma once

// Loads an extension whose entry function is linked into the program; such
// extensions are named by "libvorel://" paths.

#include "core/extension/vlextension_interface.h"

class VLExtensionFunctionLoader : public VLExtensionLoader {
	GDCLASS(VLExtensionFunctionLoader, VLExtensionLoader);

	String library_path;
	VLExtensionInitializationFunction initialization_function = nullptr;

public:
	void set_initialization_function(VLExtensionInitializationFunction p_initialization_function) { initialization_function = p_initialization_function; }

	virtual Error open_library(const String &p_path) override;
	virtual Error initialize(VLExtensionInterfaceGetProcAddress p_get_proc_address, const Ref<VLExtension> &p_extension, VLExtensionInitialization *r_initialization) override;
	virtual void close_library() override;
	virtual bool is_library_open() const override { return !library_path.is_empty(); }
	virtual bool has_library_changed() const override { return false; }
	virtual bool library_exists() const override { return true; }
};
