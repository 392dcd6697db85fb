#include "servers/rendering/rendering_server_default.h"

#include "core/object/callable_method_pointer.h"
#include "core/object/worker_thread_pool.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "servers/rendering/environment/renderer_fog.h"
#include "servers/rendering/environment/renderer_gi.h"
#include "servers/rendering/renderer_canvas_cull.h"
#include "servers/rendering/renderer_canvas_render.h"
#include "servers/rendering/renderer_compositor.h"
#include "servers/rendering/renderer_viewport.h"
#include "servers/rendering/rendering_method.h"
#include "servers/rendering/storage/camera_attributes_storage.h"
#include "servers/rendering/storage/light_storage.h"
#include "servers/rendering/storage/material_storage.h"
#include "servers/rendering/storage/mesh_storage.h"
#include "servers/rendering/storage/particles_storage.h"
#include "servers/rendering/storage/texture_storage.h"
#include "servers/rendering/storage/utilities.h"

std::atomic<int> RenderingServerDefault::changes{ 0 };

// Until the scene culler comes, it answers with the ids it hands out.
class RendererSceneCull : public RenderingMethod {
};

void RenderingServerDefault::_sync_warning(const char *p_function, int p_line) {
	if (!Thread::is_main_thread()) {
		return;
	}
	if (Engine::get_singleton() && Engine::get_singleton()->notify_frame_server_synced()) {
		_err_print_error(p_function, "servers/rendering/rendering_server_default", p_line, "Call to " + String(p_function) + " causing RenderingServer synchronizations on every frame. This significantly affects performance.", false, ERR_HANDLER_WARNING);
	}
}

/* Freeing */

void RenderingServerDefault::_free(RID p_rid) {
	if (unlikely(p_rid.is_null())) {
		return;
	}
	if (RSG::utilities->free(p_rid)) {
		return;
	}
	if (RSG::canvas->free(p_rid)) {
		return;
	}
	if (RSG::viewport->free(p_rid)) {
		return;
	}
	RSG::scene->free(p_rid);
}

void RenderingServerDefault::free_rid(RID p_rid) {
	if (_on_server_thread()) {
		command_queue.flush_if_pending();
		_free(p_rid);
	} else {
		command_queue.push(this, &RenderingServerDefault::_free, p_rid);
	}
}

/* Frames */

void RenderingServerDefault::request_frame_drawn_callback(const Callable &p_callable) {
	frame_drawn_callbacks.push_back(p_callable);
}

void RenderingServerDefault::_draw(bool p_swap_buffers, double frame_step) {
	RSG::rasterizer->begin_frame(frame_step);

	const bool capturing = RSG::utilities->is_capturing_timestamps();
	if (capturing) {
		RSG::utilities->capture_timestamps_begin();
	}

	uint64_t time_usec = OS::get_singleton()->get_ticks_usec();

	if (capturing) {
		RSG::utilities->capture_timestamp("Prepare Render Frame");
	}

	RSG::scene->update();
	RSG::canvas->update();

	frame_setup_time = double(OS::get_singleton()->get_ticks_usec() - time_usec) / 1000.0;

	RSG::particles_storage->update_particles();
	RSG::scene->render_probes();
	RSG::viewport->draw_viewports(p_swap_buffers);
	RSG::canvas_render->update();

	RSG::rasterizer->end_frame(p_swap_buffers);

	RSG::canvas->update_visibility_notifiers();
	RSG::scene->update_visibility_notifiers();

	if (create_thread) {
		callable_mp(this, &RenderingServerDefault::_run_post_draw_steps).call_deferred();
	} else {
		_run_post_draw_steps();
	}

	const uint32_t count = RSG::utilities->get_captured_timestamps_count();
	if (count) {
		Vector<FrameProfileArea> new_profile;
		if (RSG::utilities->is_capturing_timestamps()) {
			new_profile.resize(count);
		}

		const uint64_t base_cpu = RSG::utilities->get_captured_timestamp_cpu_time(0);
		const uint64_t base_gpu = RSG::utilities->get_captured_timestamp_gpu_time(0);
		for (uint32_t i = 0; i < count; i++) {
			const uint64_t time_gpu = RSG::utilities->get_captured_timestamp_gpu_time(i);
			const uint64_t time_cpu = RSG::utilities->get_captured_timestamp_cpu_time(i);
			const String name = RSG::utilities->get_captured_timestamp_name(i);

			if (name.begins_with("vp_")) {
				RSG::viewport->handle_timestamp(name, time_cpu, time_gpu);
			}

			if (RSG::utilities->is_capturing_timestamps()) {
				new_profile.write[i].gpu_time = double((time_gpu - base_gpu) / 1000) / 1000.0;
				new_profile.write[i].cpu_time = double(time_cpu - base_cpu) / 1000.0;
				new_profile.write[i].name = RSG::utilities->get_captured_timestamp_name(i);
			}
		}

		MutexLock lock(frame_profile_mutex);
		frame_profile = new_profile;
	}

	frame_profile_frame = RSG::utilities->get_captured_timestamps_frame();

	if (print_gpu_profile) {
		_print_gpu_profile();
	}

	RSG::utilities->update_memory_info();
}

void RenderingServerDefault::_print_gpu_profile() {
	if (print_frame_profile_ticks_from == 0) {
		print_frame_profile_ticks_from = OS::get_singleton()->get_ticks_usec();
	}
	Vector<FrameProfileArea> profile;
	{
		MutexLock lock(frame_profile_mutex);
		profile = frame_profile;
	}
	double total_time = 0.0;

	for (int i = 0; i < profile.size() - 1; i++) {
		String name = profile[i].name;
		if (name[0] == '<' || name[0] == '>') {
			continue;
		}

		double time = profile[i + 1].gpu_time - profile[i].gpu_time;

		if (name[0] != '<' && name[0] != '>') {
			if (print_gpu_profile_sums.has(name)) {
				print_gpu_profile_sums[name] += time;
			} else {
				print_gpu_profile_sums[name] = time;
			}
		}
	}

	if (profile.size()) {
		total_time = profile[profile.size() - 1].gpu_time;
	}

	uint64_t ticks_elapsed = OS::get_singleton()->get_ticks_usec() - print_frame_profile_ticks_from;
	print_frame_profile_frame_count++;
	if (ticks_elapsed > 1000000) {
		print_line("GPU PROFILE (total " + rtos(total_time) + "ms): ");

		float print_threshold = 0.01;
		for (const KeyValue<String, float> &E : print_gpu_profile_sums) {
			double time = E.value / double(print_frame_profile_frame_count);
			if (time > print_threshold) {
				print_line("\t-" + E.key + ": " + rtos(time) + "ms");
			}
		}
		print_gpu_profile_sums.clear();
		print_frame_profile_ticks_from = OS::get_singleton()->get_ticks_usec();
		print_frame_profile_frame_count = 0;
	}
}

void RenderingServerDefault::_run_post_draw_steps() {
	while (frame_drawn_callbacks.front()) {
		Callable c = frame_drawn_callbacks.front()->get();
		Variant result;
		Callable::CallError ce;
		c.callp(nullptr, 0, result, ce);
		if (ce.error != Callable::CallError::CALL_OK) {
			String err = Variant::get_callable_error_text(c, nullptr, 0, ce);
			ERR_PRINT("Error calling frame drawn function: " + err);
		}
		frame_drawn_callbacks.pop_front();
	}

	emit_signal(SNAME("frame_post_draw"));
}

double RenderingServerDefault::get_frame_setup_time_cpu() const {
	return frame_setup_time;
}

bool RenderingServerDefault::has_changed() const {
	return changes.load() > 0;
}

void RenderingServerDefault::_init() {
	RSG::threaded = create_thread;

	RSG::canvas = memnew(RendererCanvasCull);
	RSG::viewport = memnew(RendererViewport);
	RendererSceneCull *sr = memnew(RendererSceneCull);
	RSG::camera_attributes = memnew(RendererCameraAttributes);
	RSG::scene = sr;
	RSG::rasterizer = RendererCompositor::create();
	RSG::utilities = RSG::rasterizer->get_utilities();
	RSG::rasterizer->initialize();
	RSG::light_storage = RSG::rasterizer->get_light_storage();
	RSG::material_storage = RSG::rasterizer->get_material_storage();
	RSG::mesh_storage = RSG::rasterizer->get_mesh_storage();
	RSG::particles_storage = RSG::rasterizer->get_particles_storage();
	RSG::texture_storage = RSG::rasterizer->get_texture_storage();
	RSG::gi = RSG::rasterizer->get_gi();
	RSG::fog = RSG::rasterizer->get_fog();
	RSG::canvas_render = RSG::rasterizer->get_canvas();
	sr->set_scene_render(RSG::rasterizer->get_scene());
}

void RenderingServerDefault::_finish() {
	if (test_cube.is_valid()) {
		free_rid(test_cube);
		test_cube = RID();
	}
	_free_internal_rids();

	RSG::canvas->finalize();
	memdelete(RSG::canvas);
	RSG::rasterizer->finalize();
	memdelete(RSG::viewport);
	memdelete(RSG::rasterizer);
	memdelete(RSG::scene);
	memdelete(RSG::camera_attributes);

	RSG::canvas = nullptr;
	RSG::viewport = nullptr;
	RSG::rasterizer = nullptr;
	RSG::scene = nullptr;
	RSG::camera_attributes = nullptr;
	RSG::utilities = nullptr;
	RSG::light_storage = nullptr;
	RSG::material_storage = nullptr;
	RSG::mesh_storage = nullptr;
	RSG::particles_storage = nullptr;
	RSG::texture_storage = nullptr;
	RSG::gi = nullptr;
	RSG::fog = nullptr;
	RSG::canvas_render = nullptr;
}

void RenderingServerDefault::init() {
	if (create_thread) {
		print_verbose("RenderingServerWrapMT: Starting render thread");
		WorkerThreadPool::TaskID tid = WorkerThreadPool::get_singleton()->add_task(callable_mp(this, &RenderingServerDefault::_thread_loop), true, "Rendering Server pump task", true);
		command_queue.set_pump_task_id(tid);
		command_queue.push(this, &RenderingServerDefault::_assign_mt_ids, tid);
		command_queue.push_and_sync(this, &RenderingServerDefault::_init);
		CRASH_COND_MSG(server_task_id.load() != tid, "FATAL: DEV_ASSERT failed  \"server_task_id == tid\" is false.");
	} else {
		server_thread = Thread::MAIN_ID;
		_init();
	}
}

void RenderingServerDefault::finish() {
	if (create_thread) {
		command_queue.push(this, &RenderingServerDefault::_finish);
		command_queue.push(this, &RenderingServerDefault::_thread_exit);
		if (server_task_id.load() != WorkerThreadPool::INVALID_TASK_ID) {
			WorkerThreadPool::get_singleton()->wait_for_task_completion(server_task_id.load());
			server_task_id = WorkerThreadPool::INVALID_TASK_ID;
		}
		command_queue.set_pump_task_id(WorkerThreadPool::INVALID_TASK_ID);
		server_thread = Thread::MAIN_ID;
	} else {
		_finish();
	}
}

/* Informational and debugging operations */

uint64_t RenderingServerDefault::get_rendering_info(RenderingInfo p_info) {
	switch (p_info) {
		case RENDERING_INFO_TOTAL_OBJECTS_IN_FRAME:
			return RSG::viewport->get_total_objects_drawn();
		case RENDERING_INFO_TOTAL_PRIMITIVES_IN_FRAME:
			return RSG::viewport->get_total_primitives_drawn();
		case RENDERING_INFO_TOTAL_DRAW_CALLS_IN_FRAME:
			return RSG::viewport->get_total_draw_calls_used();
		case RENDERING_INFO_PIPELINE_COMPILATIONS_CANVAS:
			return RSG::canvas_render->get_pipeline_compilations(PIPELINE_SOURCE_CANVAS);
		case RENDERING_INFO_PIPELINE_COMPILATIONS_MESH:
			return RSG::canvas_render->get_pipeline_compilations(PIPELINE_SOURCE_MESH) + RSG::scene->get_pipeline_compilations(PIPELINE_SOURCE_MESH);
		case RENDERING_INFO_PIPELINE_COMPILATIONS_SURFACE:
			return RSG::scene->get_pipeline_compilations(PIPELINE_SOURCE_SURFACE);
		case RENDERING_INFO_PIPELINE_COMPILATIONS_DRAW:
			return RSG::canvas_render->get_pipeline_compilations(PIPELINE_SOURCE_DRAW) + RSG::scene->get_pipeline_compilations(PIPELINE_SOURCE_DRAW);
		case RENDERING_INFO_PIPELINE_COMPILATIONS_SPECIALIZATION:
			return RSG::canvas_render->get_pipeline_compilations(PIPELINE_SOURCE_SPECIALIZATION) + RSG::scene->get_pipeline_compilations(PIPELINE_SOURCE_SPECIALIZATION);
		default:
			return RSG::utilities->get_rendering_info(p_info);
	}
}

String RenderingServerDefault::get_video_adapter_name() const {
	const_cast<RenderingServerDefault *>(this)->redraw_request();
	return _call_sync<String>(__func__, __LINE__, RSG::utilities, &RendererUtilities::get_video_adapter_name);
}

String RenderingServerDefault::get_video_adapter_vendor() const {
	redraw_request();
	return _call_sync<String>(__func__, __LINE__, RSG::utilities, &RendererUtilities::get_video_adapter_vendor);
}

RenderingDeviceCommons::DeviceType RenderingServerDefault::get_video_adapter_type() const {
	return RSG::utilities->get_video_adapter_type();
}

String RenderingServerDefault::get_video_adapter_api_version() const {
	redraw_request();
	return _call_sync<String>(__func__, __LINE__, RSG::utilities, &RendererUtilities::get_video_adapter_api_version);
}

void RenderingServerDefault::set_frame_profiling_enabled(bool p_enable) {
	RSG::utilities->set_capturing_timestamps(p_enable);
}

Vector<RenderingServer::FrameProfileArea> RenderingServerDefault::get_frame_profile() {
	MutexLock lock(frame_profile_mutex);
	return frame_profile;
}

uint64_t RenderingServerDefault::get_frame_profile_frame() {
	return frame_profile_frame;
}

void RenderingServerDefault::set_print_gpu_profile(bool p_enable) {
	RSG::utilities->set_capturing_timestamps(p_enable);
	print_gpu_profile = p_enable;
}

RID RenderingServerDefault::get_test_cube() {
	if (!test_cube.is_valid()) {
		test_cube = _make_test_cube();
	}
	return test_cube;
}

void RenderingServerDefault::set_boot_image_with_stretch(const Ref<Image> &p_image, const Color &p_color, SplashStretchMode p_stretch_mode, bool p_use_filter) {
	redraw_request();
	_call_sync_list(__func__, __LINE__, RSG::rasterizer, &RendererCompositor::set_boot_image_with_stretch, p_image, p_color, p_stretch_mode, p_use_filter);
}

Color RenderingServerDefault::get_default_clear_color() {
	return RSG::texture_storage->get_default_clear_color();
}

void RenderingServerDefault::set_default_clear_color(const Color &p_color) {
	RSG::texture_storage->set_default_clear_color(p_color);
}

bool RenderingServerDefault::has_os_feature(const String &p_feature) const {
	if (RSG::utilities) {
		return RSG::utilities->has_os_feature(p_feature);
	}
	return false;
}

void RenderingServerDefault::set_debug_generate_wireframes(bool p_generate) {
	RSG::utilities->set_debug_generate_wireframes(p_generate);
}

bool RenderingServerDefault::is_low_end() const {
	return RendererCompositor::is_low_end();
}

Size2i RenderingServerDefault::get_maximum_viewport_size() const {
	if (RSG::utilities) {
		return RSG::utilities->get_maximum_viewport_size();
	}
	return Size2i();
}

bool RenderingServerDefault::has_feature(Features p_feature) const {
	return false;
}

void RenderingServerDefault::gi_set_use_half_resolution(bool p_enable) {
	_call_queued(RSG::scene, &RenderingMethod::gi_set_use_half_resolution, p_enable);
}

void RenderingServerDefault::set_physics_interpolation_enabled(bool p_enabled) {
	RSG::canvas->set_physics_interpolation_enabled(p_enabled);
	RSG::scene->set_physics_interpolation_enabled(p_enabled);
}

void RenderingServerDefault::tick() {
	RSG::canvas->tick();
	RSG::scene->tick();
}

void RenderingServerDefault::pre_draw(bool p_will_draw) {
	RSG::scene->pre_draw(p_will_draw);
}

/* Compound creations */

RID RenderingServerDefault::shader_create_from_code(const String &p_code, const String &p_path_hint) {
	RID shader = RSG::material_storage->shader_allocate();
	const bool on_thread = _on_server_thread();
	if (on_thread || RSG::rasterizer->can_create_resources_async()) {
		if (on_thread) {
			command_queue.flush_if_pending();
		}
		RSG::material_storage->shader_initialize(shader);
		RSG::material_storage->shader_set_code(shader, p_code);
		RSG::material_storage->shader_set_path_hint(shader, p_path_hint);
	} else {
		command_queue.push(RSG::material_storage, &RendererMaterialStorage::shader_initialize, shader);
		command_queue.push(RSG::material_storage, &RendererMaterialStorage::shader_set_code, shader, p_code);
		command_queue.push(RSG::material_storage, &RendererMaterialStorage::shader_set_path_hint, shader, p_path_hint);
	}
	return shader;
}

RID RenderingServerDefault::material_create_from_shader(RID p_next_pass, int p_render_priority, RID p_shader) {
	RID material = RSG::material_storage->material_allocate();
	const bool on_thread = _on_server_thread();
	if (on_thread || RSG::rasterizer->can_create_resources_async()) {
		if (on_thread) {
			command_queue.flush_if_pending();
		}
		RSG::material_storage->material_initialize(material);
		RSG::material_storage->material_set_next_pass(material, p_next_pass);
		RSG::material_storage->material_set_render_priority(material, p_render_priority);
		RSG::material_storage->material_set_shader(material, p_shader);
	} else {
		command_queue.push(RSG::material_storage, &RendererMaterialStorage::material_initialize, material);
		command_queue.push(RSG::material_storage, &RendererMaterialStorage::material_set_next_pass, material, p_next_pass);
		command_queue.push(RSG::material_storage, &RendererMaterialStorage::material_set_render_priority, material, p_render_priority);
		command_queue.push(RSG::material_storage, &RendererMaterialStorage::material_set_shader, material, p_shader);
	}
	return material;
}

RID RenderingServerDefault::mesh_create_from_surfaces(const Vector<SurfaceData> &p_surfaces, int p_blend_shape_count) {
	RID mesh = RSG::mesh_storage->mesh_allocate();
	const bool on_thread = _on_server_thread();
	if (on_thread || RSG::rasterizer->can_create_resources_async()) {
		if (on_thread) {
			command_queue.flush_if_pending();
		}
		RSG::mesh_storage->mesh_initialize(mesh);
		RSG::mesh_storage->mesh_set_blend_shape_count(mesh, p_blend_shape_count);
		for (int i = 0; i < p_surfaces.size(); i++) {
			RSG::mesh_storage->mesh_add_surface(mesh, p_surfaces[i]);
		}
	} else {
		command_queue.push(RSG::mesh_storage, &RendererMeshStorage::mesh_initialize, mesh);
		command_queue.push(RSG::mesh_storage, &RendererMeshStorage::mesh_set_blend_shape_count, mesh, p_blend_shape_count);
		for (int i = 0; i < p_surfaces.size(); i++) {
			command_queue.push(RSG::mesh_storage, &RendererMeshStorage::mesh_add_surface, mesh, p_surfaces[i]);
		}
	}
	return mesh;
}

/* The render thread */

void RenderingServerDefault::_assign_mt_ids(int64_t p_pump_task_id) {
	server_thread = Thread::get_caller_id();
	server_task_id = p_pump_task_id;
}

void RenderingServerDefault::_thread_exit() {
	exit = true;
}

void RenderingServerDefault::_thread_loop() {
	while (!exit.load()) {
		WorkerThreadPool::get_singleton()->yield();
		command_queue.flush_all();
	}
}

bool RenderingServerDefault::is_on_render_thread() {
	return _on_server_thread();
}

void RenderingServerDefault::_call_on_render_thread(const Callable &p_callable) {
	p_callable.call();
}

void RenderingServerDefault::call_on_render_thread(const Callable &p_callable) {
	if (_on_server_thread()) {
		command_queue.flush_if_pending();
		_call_on_render_thread(p_callable);
	} else {
		command_queue.push(this, &RenderingServerDefault::_call_on_render_thread, p_callable);
	}
}

void RenderingServerDefault::sync() {
	if (create_thread) {
		command_queue.sync();
	} else {
		command_queue.flush_all();
	}
}

void RenderingServerDefault::draw(bool p_swap_buffers, double p_frame_step) {
	ERR_FAIL_COND_MSG(!Thread::is_main_thread(), "Manually triggering the draw function from the RenderingServer can only be done on the main thread. Call this function from the main thread or use call_deferred().");
	emit_signal(SNAME("frame_pre_draw"));
	changes.store(0);
	if (create_thread) {
		command_queue.push(this, &RenderingServerDefault::_draw, p_swap_buffers, p_frame_step);
	} else {
		_draw(p_swap_buffers, p_frame_step);
	}
}

RenderingServerDefault::RenderingServerDefault(bool p_create_thread) {
	RenderingServer::init();
	create_thread = p_create_thread;
}

RenderingServerDefault::~RenderingServerDefault() {
}
