#pragma once

// Base of the loaders that bring an extension's native code into the program.

#include "core/object/ref_counted.h"

class VLExtension;
struct VLExtensionInitialization;
typedef void (*VLExtensionInterfaceFunctionPtr)();
typedef VLExtensionInterfaceFunctionPtr (*VLExtensionInterfaceGetProcAddress)(const char *p_function_name);

class VLExtensionLoader : public RefCounted {
	GDCLASS(VLExtensionLoader, RefCounted);

public:
	virtual Error open_library(const String &p_path) = 0;
	virtual Error initialize(VLExtensionInterfaceGetProcAddress p_get_proc_address, const Ref<VLExtension> &p_extension, VLExtensionInitialization *r_initialization) = 0;
	virtual void close_library() = 0;
	virtual bool is_library_open() const = 0;
	virtual bool has_library_changed() const = 0;
	virtual bool library_exists() const = 0;
};
