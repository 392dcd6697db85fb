#pragma once

// The built-in controller mappings, ended by a null entry.
class DefaultControllerMappings {
public:
	static const char *mappings[];
};
