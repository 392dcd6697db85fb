#include "main/main.h"
#include "main/main_state.h"
#include "main/performance.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/debugger/engine_debugger.h"
#include "core/extension/vlextension_manager.h"
#include "core/input/input.h"
#include "core/io/dir_access.h"
#include "core/object/message_queue.h"
#include "core/object/script_language.h"
#include "core/os/main_loop.h"
#include "core/os/os.h"
#include "scene/main/scene_tree.h"
#include "servers/audio_server.h"
#include "servers/display/display_server.h"
#include "servers/movie_writer/movie_writer.h"
#include "servers/navigation_2d/navigation_server_2d.h"
#include "servers/navigation_3d/navigation_server_3d.h"
#include "servers/physics_3d/physics_server_3d.h"
#include "servers/xr_server.h"
#include "servers/physics_2d/physics_server_2d.h"
#include "servers/rendering_server.h"
#include "core/string/print_string.h"

bool Main::is_iterating() {
	return iterating > 0;
}

void Main::force_redraw() {
	force_redraw_requested = true;
}

static void _flush_message_queue() {
	if (CallQueue *queue = MessageQueue::get_singleton()) {
		queue->flush();
	}
}

bool Main::iteration() {
	MainState &st = main_state;
	OS *os = OS::get_singleton();
	Engine *engine = Engine::get_singleton();

	iterating++;

	const uint64_t ticks = os->get_ticks_usec();
	engine->set_frame_ticks(ticks);
	st.main_timer_sync.set_cpu_ticks_usec(ticks);
	st.main_timer_sync.set_fixed_fps(st.fixed_fps);

	const uint64_t ticks_elapsed = ticks - last_ticks;

	const int physics_ticks_per_second = engine->get_user_physics_ticks_per_second();
	const double physics_step = 1.0 / physics_ticks_per_second;
	const double time_scale = engine->get_effective_time_scale();

	MainFrameTime advance = st.main_timer_sync.advance(physics_step, physics_ticks_per_second);
	double process_step = advance.process_step;
	const double scaled_step = process_step * time_scale;

	engine->set_process_step(process_step);
	engine->set_physics_interpolation_fraction(advance.interpolation_fraction);

	uint64_t physics_process_ticks = 0;
	uint64_t process_ticks = 0;

	frame += uint32_t(ticks_elapsed);
	last_ticks = ticks;

	const int max_physics_steps = engine->get_user_max_physics_steps_per_frame();
	if (st.fixed_fps == -1 && advance.physics_steps > max_physics_steps) {
		process_step -= (advance.physics_steps - max_physics_steps) * physics_step;
		advance.physics_steps = max_physics_steps;
	}

	bool exit = false;

	XRServer::get_singleton()->_process();

	Input *input = Input::get_singleton();
	for (int iters = 0; iters < advance.physics_steps; ++iters) {
		if (input && input->is_agile_input_event_flushing()) {
			input->flush_buffered_events();
		}

		engine->set_in_physics_frame(true);
		engine->increment_physics_frames();

		const uint64_t physics_begin = os->get_ticks_usec();

		MainLoop *main_loop = os->get_main_loop();
		if (main_loop) {
			main_loop->iteration_prepare();
		}

		PhysicsServer3D::get_singleton()->sync();
		PhysicsServer3D::get_singleton()->flush_queries();
		PhysicsServer2D::get_singleton()->sync();
		PhysicsServer2D::get_singleton()->flush_queries();

		main_loop = os->get_main_loop();
		if (main_loop && main_loop->physics_process(physics_step * time_scale)) {
			PhysicsServer3D::get_singleton()->end_sync();
			PhysicsServer2D::get_singleton()->end_sync();
			engine->set_in_physics_frame(false);
			exit = true;
			break;
		}

		const uint64_t navigation_begin = os->get_ticks_usec();
		NavigationServer2D::get_singleton()->physics_process(physics_step * time_scale);
		NavigationServer3D::get_singleton()->physics_process(physics_step * time_scale);
		st.navigation_process_max = MAX(os->get_ticks_usec() - navigation_begin, st.navigation_process_max);

		_flush_message_queue();

		PhysicsServer3D::get_singleton()->end_sync();
		PhysicsServer3D::get_singleton()->step(physics_step * time_scale);
		PhysicsServer2D::get_singleton()->end_sync();
		PhysicsServer2D::get_singleton()->step(physics_step * time_scale);

		_flush_message_queue();

		main_loop = os->get_main_loop();
		if (main_loop) {
			main_loop->iteration_end();
		}

		physics_process_ticks = MAX(physics_process_ticks, os->get_ticks_usec() - physics_begin);
		st.physics_process_max = MAX(os->get_ticks_usec() - physics_begin, st.physics_process_max);
		engine->set_in_physics_frame(false);
	}

	if (input && input->is_agile_input_event_flushing()) {
		input->flush_buffered_events();
	}

	const uint64_t process_begin = os->get_ticks_usec();
	if (MainLoop *main_loop = os->get_main_loop()) {
		if (main_loop->process(process_step * time_scale)) {
			exit = true;
		}
	}
	_flush_message_queue();
	NavigationServer2D::get_singleton()->process(process_step * time_scale);
	NavigationServer3D::get_singleton()->process(process_step * time_scale);

	RenderingServer *rs = RenderingServer::get_singleton();
	DisplayServer *ds = DisplayServer::get_singleton();
	rs->sync();
	// A rendering device with pending resources also draws, without
	// presenting unless a redraw was forced, once the device exists.
	const bool wants_present = (ds->can_any_window_draw() || ds->has_additional_outputs()) && rs->is_render_loop_enabled();
	if (wants_present) {
		const bool present = true;
		if (force_redraw_requested || !os->is_in_low_processor_usage_mode()) {
			rs->draw(present, scaled_step);
			engine->increment_frames_drawn();
			force_redraw_requested = false;
		} else if (rs->has_changed()) {
			rs->draw(present, scaled_step);
			engine->increment_frames_drawn();
		}
	}

	process_ticks = os->get_ticks_usec() - process_begin;
	st.process_max = MAX(process_ticks, st.process_max);
	const uint64_t frame_time = os->get_ticks_usec() - ticks;

	if (VLExtensionManager *extensions = VLExtensionManager::get_singleton()) {
		extensions->frame();
	}
	for (int i = 0; i < ScriptServer::get_language_count(); i++) {
		ScriptServer::get_language(i)->frame();
	}
	AudioServer::get_singleton()->update();

	if (EngineDebugger::is_active()) {
		EngineDebugger::get_singleton()->iteration(frame_time, process_ticks, physics_process_ticks, physics_step);
	}

	frames++;
	engine->increment_process_frames();

	if (frame > 1000000) {
		if (hide_print_fps_attempts == 0) {
			if (st.editor || st.project_manager) {
				if (st.print_fps) {
					print_line(vformat("Editor FPS: %d (%s mspf)", frames, rtos(1000.0 / frames).pad_decimals(2)));
				}
			} else if (st.print_fps || bool(GLOBAL_GET("debug/settings/stdout/print_fps"))) {
				print_line(vformat("Project FPS: %d (%s mspf)", frames, rtos(1000.0 / frames).pad_decimals(2)));
			}
		} else {
			hide_print_fps_attempts--;
		}

		engine->set_frames_per_second(frames);
		if (Performance *performance = Performance::get_singleton()) {
			performance->set_process_time(st.process_max / 1000000.0);
			performance->set_physics_process_time(st.physics_process_max / 1000000.0);
			performance->set_navigation_process_time(st.navigation_process_max / 1000000.0);
		}
		st.process_max = 0;
		st.physics_process_max = 0;
		st.navigation_process_max = 0;

		frame %= 1000000;
		frames = 0;
	}

	iterating--;

	if (st.movie_writer) {
		st.movie_writer->add_frame();
	}

	if (st.quit_after > 0 && engine->get_process_frames() >= st.quit_after) {
		exit = true;
	}
	// While the editor's first file-system scan runs, "--quit" waits for it;
	// the editor file system comes with the editor.

	if (st.fixed_fps != -1) {
		return exit;
	}

	// Assistive technologies need events handled while the frame waits.
	const SceneTree *tree = Object::cast_to<SceneTree>(os->get_main_loop());
	os->add_frame_delay(ds->window_can_draw(), tree && tree->is_accessibility_enabled());

	if (st.auto_build_solutions) {
		st.auto_build_solutions = false;
		// The editor node comes with the editor; until then no project is
		// being edited.
		os->set_exit_code(1);
		ERR_FAIL_V_MSG(true, "Command line option --build-solutions was passed, but no project is being edited. Aborting.");
	}

	// Quitting by frame count unloads the editor's add-ons here once the
	// editor exists.
	return exit;
}

Vector<String> get_files_with_extension(const String &p_root, const String &p_extension) {
	Vector<String> paths;
	Ref<DirAccess> dir = DirAccess::open(p_root);
	if (dir.is_null()) {
		return paths;
	}
	dir->list_dir_begin();
	String file = dir->get_next();
	while (!file.is_empty()) {
		if (file != "." && file != ".." && !dir->current_is_hidden()) {
			const String path = p_root.path_join(file);
			if (dir->current_is_dir()) {
				paths.append_array(get_files_with_extension(path, p_extension));
			} else if (file.get_extension() == p_extension) {
				paths.push_back(path);
			}
		}
		file = dir->get_next();
	}
	dir->list_dir_end();
	return paths;
}
