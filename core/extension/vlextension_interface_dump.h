#pragma once

// The JSON document that describes the extension interface, written for
// "--dump-vlextension-interface-json" and read by the header generator.

#include "core/templates/vector.h"

class String;

class VLExtensionInterfaceDump {
public:
	static Vector<uint8_t> load_vlextension_interface_file();
	static void generate_vlextension_interface_file(const String &p_path);
};
