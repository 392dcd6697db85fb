// Config file text: ConfigFile::parse, then writing it out and parsing again.

#include "tests/fuzz/fuzz_common.h"

#include "core/io/config_file.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	Ref<ConfigFile> config;
	config.instantiate();
	if (config->parse(String::utf8(reinterpret_cast<const char *>(p_data), int(p_size))) != OK) {
		return 0;
	}
	for (const String &section : config->get_sections()) {
		for (const String &key : config->get_section_keys(section)) {
			config->get_value(section, key);
		}
	}
	Ref<ConfigFile> again;
	again.instantiate();
	again->parse(config->encode_to_text());
	return 0;
}
