#pragma once

// Writes the C header of the extension interface from its JSON description.

class String;

class VLExtensionInterfaceHeaderGenerator {
public:
	static void generate_vlextension_interface_header(const String &p_path);
	// The header text, as the generator writes it; empty when the description cannot be read.
	static String make_vlextension_interface_header();
};
