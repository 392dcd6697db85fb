#include "main/main.h"
#include "scene/property_list_helper.h"
#include "scene/register_scene_types.h"
#include "main/main_restart.h"
#include "main/main_state.h"
#include "main/performance.h"
#include "main/platform_apis.h"

#include "core/config/engine.h"
#include "core/extension/vlextension.h"
#include "core/extension/vlextension_manager.h"
#include "core/config/project_settings.h"
#include "core/debugger/engine_debugger.h"
#include "core/input/input.h"
#include "core/input/input_map.h"
#include "core/io/file_access_pack.h"
#include "core/io/image_loader.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"
#include "core/object/message_queue.h"
#include "core/object/script_language.h"
#include "core/object/worker_thread_pool.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/register_core_types.h"
#include "core/string/translation_server.h"
#include "drivers/register_driver_types.h"
#include "modules/register_module_types.h"
#include "servers/audio_server.h"
#include "servers/camera_server.h"
#include "servers/navigation_2d/navigation_server_2d_manager.h"
#include "servers/navigation_3d/navigation_server_3d_manager.h"
#include "servers/physics_2d/physics_server_2d.h"
#include "servers/physics_3d/physics_server_3d.h"
#include "servers/register_server_types.h"
#include "servers/rendering_server.h"
#include "servers/movie_writer/movie_writer.h"
#include "servers/xr/xr_interface.h"
#include "servers/xr_server.h"
#include "servers/text/text_server_manager.h"

static const char *const RESTART_CHAIN_VARIABLE = "QUIB_EDITOR_RESTART_CHAIN";

MainRestartDecision main_restart_decide(const String &p_chain, uint64_t p_now_usec) {
	int chain_count = 0;
	uint64_t last_restart_usec = 0;
	if (!p_chain.is_empty()) {
		const Vector<String> parts = p_chain.split(":");
		if (parts.size() >= 2) {
			chain_count = int(MAX(int64_t(0), MIN(parts[0].to_int(), int64_t(INT32_MAX))));
			last_restart_usec = uint64_t(MAX(int64_t(0), parts[1].to_int()));
		}
	}
	// Both times are wall-clock microseconds, so instances compare: each
	// process's own clock starts at 0 and could not tell a quick restart of
	// a young instance from a new chain. A restart more than 30 seconds after
	// the previous one, or before it, starts a new chain.
	if (last_restart_usec == 0 || p_now_usec < last_restart_usec || p_now_usec - last_restart_usec > 30000000) {
		chain_count = 0;
	}

	MainRestartDecision decision;
	if (chain_count >= 3) {
		decision.restart = false;
		return decision;
	}
	decision.restart = true;
	decision.chain = itos(chain_count + 1) + ":" + uitos(p_now_usec);
	return decision;
}

static void _restart_if_requested() {
	OS *os = OS::get_singleton();
	if (!os->is_restart_on_exit_set()) {
		return;
	}
	const Vector<String> args = os->get_restart_on_exit_arguments();
	const uint64_t now_usec = uint64_t(os->get_unix_time() * 1000000.0);
	const MainRestartDecision decision = main_restart_decide(os->get_environment(RESTART_CHAIN_VARIABLE), now_usec);
	if (!decision.restart) {
		print_line("Quib Engine: blocked a restart loop (3 restarts in 30s). Launch with --project-manager-no-auto-open to recover.");
		os->unset_environment(RESTART_CHAIN_VARIABLE);
	} else {
		os->set_environment(RESTART_CHAIN_VARIABLE, decision.chain);
		os->create_instance(args);
	}
	os->set_restart_on_exit(false, Vector<String>());
}

void Main::cleanup(bool p_force) {
	MainState &st = main_state;
	OS *os = OS::get_singleton();

	main_benchmark_begin("Shutdown", "Main::Cleanup");
	if (!p_force) {
		const bool _start_success = st.start_success;
		ERR_FAIL_COND(!_start_success);
	}

	if (Input *input = Input::get_singleton()) {
		input->flush_frame_parsed_events();
	}
	if (VLExtensionManager *extensions = VLExtensionManager::get_singleton()) {
		extensions->shutdown();
	}
	if (TextServerManager *tsman = TextServerManager::get_singleton()) {
		for (int i = 0; i < tsman->get_interface_count(); i++) {
			tsman->get_interface(i)->cleanup();
		}
	}
	if (st.movie_writer) {
		st.movie_writer->end();
	}

	ResourceLoader::clear_thread_load_tasks();
	ResourceLoader::remove_custom_loaders();
	ResourceSaver::remove_custom_savers();
	PropertyListHelper::clear_base_helpers();

	if (os->get_exit_code() == 0) {
		os->remove_lock_file();
	}

	if (CallQueue *queue = MessageQueue::get_main_singleton()) {
		queue->flush();
	}
	Main::OSAccess::delete_main_loop();

	Main::OSAccess::clear_cmdline();

	ResourceLoader::clear_translation_remaps();

	WorkerThreadPool::get_singleton()->exit_languages_threads();
	ScriptServer::finish_languages();

	if (st.rendering_server) {
		st.rendering_server->sync();
		st.rendering_server->global_shader_parameters_clear();
	}
	if (XRServer::get_singleton()) {
		XRServer::get_singleton()->set_primary_interface(Ref<XRInterface>());
	}

	// Editor level; the editor types are unregistered here once they exist.
	main_extensions_deinitialize(VLExtension::INITIALIZATION_LEVEL_EDITOR);
	uninitialize_modules(MODULE_INITIALIZATION_LEVEL_EDITOR);

	ImageLoader::cleanup();

	main_extensions_deinitialize(VLExtension::INITIALIZATION_LEVEL_SCENE);
	uninitialize_modules(MODULE_INITIALIZATION_LEVEL_SCENE);
	unregister_platform_apis();
	unregister_driver_types();
	unregister_scene_types();
	// The theme database is torn down here once it exists.
	NavigationServer2DManager::finalize_server();
	NavigationServer2DManager::finalize_server_manager();
	NavigationServer3DManager::finalize_server();
	NavigationServer3DManager::finalize_server_manager();
	finalize_physics();

	main_extensions_deinitialize(VLExtension::INITIALIZATION_LEVEL_SERVERS);
	uninitialize_modules(MODULE_INITIALIZATION_LEVEL_SERVERS);
	unregister_server_types();

	EngineDebugger::deinitialize();

	main_delete_owned(st.xr_server);
	if (st.audio_server) {
		st.audio_server->finish();
		main_delete_owned(st.audio_server);
	}
	main_delete_owned(st.camera_server);

	Main::OSAccess::finalize();

	finalize_display();

	main_delete_owned(st.input);
	if (st.packed_data) {
		memdelete(st.packed_data);
		st.packed_data = nullptr;
		st.zip_packed_data = nullptr;
	}
	main_delete_owned(st.performance);
	main_delete_owned(st.input_map);
	main_delete_owned(st.translation_server);
	main_delete_owned(st.tsman);
	main_delete_owned(st.physics_server_3d_manager);
	main_delete_owned(st.physics_server_2d_manager);
	main_delete_owned(st.globals);

	_restart_if_requested();

	if (st.message_queue) {
		st.message_queue->flush();
		memdelete(st.message_queue);
		st.message_queue = nullptr;
	}

	unregister_core_driver_types();
	unregister_core_extensions();
	uninitialize_modules(MODULE_INITIALIZATION_LEVEL_CORE);

	main_delete_owned(st.engine);
	main_close_file_logger();
	unregister_core_types();

	main_benchmark_end("Shutdown", "Main::Cleanup");
	os->benchmark_dump();
	Main::OSAccess::finalize_core();
}
