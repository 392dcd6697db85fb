// Audio bus layouts from files: the stored properties, read as config text,
// set on a layout, read back, and applied to an audio server that then mixes.

#include "tests/fuzz/fuzz_common.h"

#include "core/config/project_settings.h"
#include "core/io/config_file.h"
#include "servers/audio/audio_driver_dummy.h"
#include "servers/audio_server.h"

static AudioServer *server = nullptr;
static AudioDriverDummy *driver = nullptr;

extern "C" int LLVMFuzzerInitialize(int *p_argc, char ***p_argv) {
	fuzz_setup();
	memnew(ProjectSettings); // Lives as long as the process.
	register_audio_server_classes();
	driver = AudioDriverDummy::get_dummy_singleton();
	driver->set_use_threads(false);
	driver->set_mix_rate(8000);
	driver->init();
	driver->set_singleton();
	server = memnew(AudioServer);
	server->init();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	Ref<ConfigFile> config;
	config.instantiate();
	if (config->parse(String::utf8(reinterpret_cast<const char *>(p_data), int(p_size))) != OK) {
		return 0;
	}
	Ref<AudioBusLayout> layout;
	layout.instantiate();
	for (const String &section : config->get_sections()) {
		for (const String &key : config->get_section_keys(section)) {
			layout->set(key, config->get_value(section, key));
		}
	}
	FUZZ_CHECK(layout->get_bus_count() <= AudioServer::MAX_BUS_COUNT);

	List<PropertyInfo> properties;
	layout->get_property_list(&properties);
	for (const PropertyInfo &pi : properties) {
		bool valid = false;
		layout->get(pi.name, &valid);
	}

	server->set_bus_layout(layout);
	FUZZ_CHECK(server->get_bus_count() == layout->get_bus_count());
	int32_t out[1024 * 2];
	driver->mix_audio(1024, out);
	return 0;
}
