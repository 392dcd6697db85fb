#include "core/extension/vorel_instance.h"

#include "core/extension/vlextension_manager.h"
#include "core/object/class_db.h"
#include "core/os/main_loop.h"
#include "core/os/os.h"

VorelInstance::EngineHooks VorelInstance::hooks;

void VorelInstance::_bind_methods() {
	ClassDB::bind_method(D_METHOD("start"), &VorelInstance::start);
	ClassDB::bind_method(D_METHOD("is_started"), &VorelInstance::is_started);
	ClassDB::bind_method(D_METHOD("iteration"), &VorelInstance::iteration);
	ClassDB::bind_method(D_METHOD("focus_in"), &VorelInstance::focus_in);
	ClassDB::bind_method(D_METHOD("focus_out"), &VorelInstance::focus_out);
	ClassDB::bind_method(D_METHOD("pause"), &VorelInstance::pause);
	ClassDB::bind_method(D_METHOD("resume"), &VorelInstance::resume);
}

bool VorelInstance::initialize(VLExtensionInitializationFunction p_init_func) {
	print_verbose("Vorel Instance initialization");
	VLExtensionManager *manager = VLExtensionManager::get_singleton();
	return manager->load_extension_from_function("libvorel://main", p_init_func) == VLExtensionManager::LOAD_STATUS_OK;
}

bool VorelInstance::start() {
	print_verbose("VorelInstance::start()");
	ERR_FAIL_COND_V_MSG(!hooks.setup2 || !hooks.start, false, "The engine's start-up steps are not available.");
	if (hooks.setup2(true) != OK) {
		return false;
	}
	started = hooks.start() == EXIT_SUCCESS;
	if (started && OS::get_singleton()->get_main_loop()) {
		OS::get_singleton()->get_main_loop()->initialize();
	}
	return started;
}

bool VorelInstance::iteration() {
	ERR_FAIL_NULL_V_MSG(hooks.iteration, true, "The engine's frame step is not available.");
	return hooks.iteration();
}

void VorelInstance::_notify_main_loop(int p_notification, const char *p_message) {
	print_verbose(p_message);
	MainLoop *main_loop = OS::get_singleton()->get_main_loop();
	if (started && main_loop) {
		main_loop->notification(p_notification);
	}
}

void VorelInstance::focus_in() {
	_notify_main_loop(MainLoop::NOTIFICATION_APPLICATION_FOCUS_IN, "VorelInstance::focus_in()");
}

void VorelInstance::focus_out() {
	_notify_main_loop(MainLoop::NOTIFICATION_APPLICATION_FOCUS_OUT, "VorelInstance::focus_out()");
}

void VorelInstance::pause() {
	_notify_main_loop(MainLoop::NOTIFICATION_APPLICATION_PAUSED, "VorelInstance::pause()");
}

void VorelInstance::resume() {
	_notify_main_loop(MainLoop::NOTIFICATION_APPLICATION_RESUMED, "VorelInstance::resume()");
}

void VorelInstance::stop() {
	print_verbose("VorelInstance::stop()");
	if (started && OS::get_singleton()->get_main_loop()) {
		OS::get_singleton()->get_main_loop()->finalize();
	}
	started = false;
}
