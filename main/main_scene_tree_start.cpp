#include "main/main_scene_tree_start.h"
#include "main/main_state.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/crypto/crypto.h"
#include "core/io/dir_access.h"
#include "core/io/image.h"
#include "core/io/image_loader.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"
#include "core/io/resource_uid.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "core/string/translation_server.h"
#include "scene/main/scene_tree.h"
#include "scene/main/window.h"
#include "scene/resources/packed_scene.h"
#include "servers/audio_server.h"
#include "servers/display/display_server.h"
#include "servers/navigation_2d/navigation_server_2d.h"
#include "servers/navigation_3d/navigation_server_3d.h"
#include "servers/rendering_server.h"

static void _apply_debug_options(SceneTree *p_tree, const MainState &p_st) {
	if (p_st.debug_collisions) {
		p_tree->set_debug_collisions_hint(true);
	}
	if (p_st.debug_paths) {
		p_tree->set_debug_paths_hint(true);
	}
	NavigationServer2D *nav_2d = NavigationServer2D::get_singleton();
	NavigationServer3D *nav_3d = NavigationServer3D::get_singleton();
	if (p_st.debug_navigation) {
		p_tree->set_debug_navigation_hint(true);
		if (nav_2d) {
			nav_2d->set_debug_navigation_enabled(true);
		}
		if (nav_3d) {
			nav_3d->set_debug_navigation_enabled(true);
		}
	}
	if (p_st.debug_avoidance) {
		if (nav_2d) {
			nav_2d->set_debug_avoidance_enabled(true);
		}
		if (nav_3d) {
			nav_3d->set_debug_avoidance_enabled(true);
		}
	}
	if (p_st.debug_navigation || p_st.debug_avoidance) {
		if (nav_2d) {
			nav_2d->set_active(true);
			nav_2d->set_debug_enabled(true);
		}
		if (nav_3d) {
			nav_3d->set_active(true);
			nav_3d->set_debug_enabled(true);
		}
	}
	if (p_st.debug_canvas_item_redraw && RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->canvas_item_set_debug_redraw(true);
	}
	if (p_st.debug_mute_audio && AudioServer::get_singleton()) {
		AudioServer::get_singleton()->set_debug_mute(true);
	}
	if (p_st.single_threaded_scene) {
		p_tree->set_threading_disabled(true);
	}
}

static void _set_global_constant_in_languages(const StringName &p_name, const Variant &p_value) {
	for (int i = 0; i < ScriptServer::get_language_count(); i++) {
		ScriptServer::get_language(i)->add_global_constant(p_name, p_value);
	}
}

// The node of one autoload, or null after reporting why there is none.
static Node *_instantiate_autoload(const ProjectSettings::AutoloadInfo &p_info) {
	Node *n = nullptr;
	if (ResourceLoader::get_resource_type(p_info.path) == "PackedScene") {
		Ref<PackedScene> scn;
		scn.instantiate();
		scn->set_path(ResourceUID::ensure_path(p_info.path));
		scn->reload_from_file();
		if (scn->can_instantiate()) {
			n = scn->instantiate();
		}
	} else {
		const Ref<Resource> res = ResourceLoader::load(p_info.path);
		if (res.is_null()) {
			ERR_PRINT(vformat("Failed to instantiate an autoload, can't load from path: %s.", p_info.path));
			return nullptr;
		}
		const Ref<Script> script_res = res;
		if (script_res.is_valid()) {
			const StringName ibt = script_res->get_instance_base_type();
			if (!ClassDB::is_parent_class(ibt, "Node")) {
				ERR_PRINT(vformat("Failed to instantiate an autoload, script '%s' does not inherit from 'Node'.", p_info.path));
				return nullptr;
			}
			Object *obj = ClassDB::instantiate(ibt);
			n = Object::cast_to<Node>(obj);
			if (!n) {
				if (obj) {
					memdelete(obj);
				}
				ERR_PRINT(vformat("Failed to instantiate an autoload, cannot instantiate '%s'.", ibt));
				return nullptr;
			}
			n->set_script(script_res);
		}
	}
	if (!n) {
		ERR_PRINT(vformat("Failed to instantiate an autoload, path is not pointing to a scene or a script: %s.", p_info.path));
	}
	return n;
}

bool main_embeds_subwindows() {
	const MainState &st = main_state;
	const DisplayServer *ds = DisplayServer::get_singleton();
	return st.single_window ||
			(!st.editor && !st.project_manager && bool(GLOBAL_GET("display/window/subwindows/embed_subwindows"))) ||
			(ds && !ds->has_feature(DisplayServer::FEATURE_SUBWINDOWS));
}

void main_add_autoloads(SceneTree *p_tree) {
	main_benchmark_begin("Startup", "Load Autoloads");
	// A copy: the scripts that run below may change the list.
	const HashMap<StringName, ProjectSettings::AutoloadInfo> autoloads = ProjectSettings::get_singleton()->get_autoload_list();

	// Every singleton's name is known, as null, before any autoload is made.
	for (const KeyValue<StringName, ProjectSettings::AutoloadInfo> &E : autoloads) {
		if (E.value.is_singleton) {
			_set_global_constant_in_languages(E.key, Variant());
		}
	}

	Vector<Node *> to_add;
	for (const KeyValue<StringName, ProjectSettings::AutoloadInfo> &E : autoloads) {
		const ProjectSettings::AutoloadInfo &info = E.value;
		Node *n = _instantiate_autoload(info);
		if (!n) {
			continue;
		}
		n->set_name(info.name);
		to_add.push_back(n);
		if (info.is_singleton) {
			_set_global_constant_in_languages(info.name, n);
		}
	}

	for (Node *n : to_add) {
		p_tree->get_root()->add_child(n);
	}
	main_benchmark_end("Startup", "Load Autoloads");
}

void main_apply_game_window_settings(Window *p_root) {
	const String stretch_mode = GLOBAL_GET("display/window/stretch/mode");
	const String stretch_aspect = GLOBAL_GET("display/window/stretch/aspect");
	const String stretch_scale_mode = GLOBAL_GET("display/window/stretch/scale_mode");
	const Size2i stretch_size = Size2i(GLOBAL_GET("display/window/size/viewport_width"), GLOBAL_GET("display/window/size/viewport_height"));
	const real_t stretch_scale = GLOBAL_GET("display/window/stretch/scale");

	Window::ContentScaleMode cs_mode = Window::CONTENT_SCALE_MODE_DISABLED;
	if (stretch_mode == "canvas_items") {
		cs_mode = Window::CONTENT_SCALE_MODE_CANVAS_ITEMS;
	} else if (stretch_mode == "viewport") {
		cs_mode = Window::CONTENT_SCALE_MODE_VIEWPORT;
	}

	Window::ContentScaleAspect cs_aspect = Window::CONTENT_SCALE_ASPECT_IGNORE;
	if (stretch_aspect == "keep") {
		cs_aspect = Window::CONTENT_SCALE_ASPECT_KEEP;
	} else if (stretch_aspect == "keep_width") {
		cs_aspect = Window::CONTENT_SCALE_ASPECT_KEEP_WIDTH;
	} else if (stretch_aspect == "keep_height") {
		cs_aspect = Window::CONTENT_SCALE_ASPECT_KEEP_HEIGHT;
	} else if (stretch_aspect == "expand") {
		cs_aspect = Window::CONTENT_SCALE_ASPECT_EXPAND;
	}

	const Window::ContentScaleStretch cs_stretch = stretch_scale_mode == "integer" ? Window::CONTENT_SCALE_STRETCH_INTEGER : Window::CONTENT_SCALE_STRETCH_FRACTIONAL;

	p_root->set_content_scale_mode(cs_mode);
	p_root->set_content_scale_aspect(cs_aspect);
	p_root->set_content_scale_stretch(cs_stretch);
	p_root->set_content_scale_size(stretch_size);
	p_root->set_content_scale_factor(stretch_scale);

	if (DisplayServer *ds = DisplayServer::get_singleton()) {
		const String name = GLOBAL_GET("application/config/name");
		String translated = name;
		if (TranslationServer::get_singleton()) {
			translated = TranslationServer::get_singleton()->translate(name, StringName());
		}
		ds->window_set_title(vformat("%s (DEBUG)", translated), DisplayServer::MAIN_WINDOW_ID);
	}

	p_root->set_snap_controls_to_pixels(GLOBAL_GET("gui/common/snap_controls_to_pixels"));
	p_root->set_drag_threshold(GLOBAL_GET("gui/common/drag_threshold"));
	p_root->set_use_oversampling(GLOBAL_GET("gui/fonts/dynamic_fonts/use_oversampling"));
	const int texture_filter = GLOBAL_GET("rendering/textures/canvas_textures/default_texture_filter");
	const int texture_repeat = GLOBAL_GET("rendering/textures/canvas_textures/default_texture_repeat");
	p_root->set_default_canvas_item_texture_filter(Window::DefaultCanvasItemTextureFilter(texture_filter));
	p_root->set_default_canvas_item_texture_repeat(Window::DefaultCanvasItemTextureRepeat(texture_repeat));
}

Error main_localize_game_path(const String &p_game_path, String &r_local_path) {
	String local_game_path = p_game_path.replace("\\", "/");
	const bool absolute = (local_game_path.length() > 0 && local_game_path[0] == '/') || (local_game_path.length() > 1 && local_game_path[1] == ':');
	if (!local_game_path.begins_with("res://") && !absolute) {
		if (ProjectSettings::get_singleton()->is_using_datapack()) {
			local_game_path = "res://" + local_game_path;
		} else {
			const int sep = local_game_path.rfind("/");
			if (sep == -1) {
				const Ref<DirAccess> da = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
				ERR_FAIL_COND_V(da.is_null(), ERR_CANT_CREATE);
				local_game_path = da->get_current_dir().path_join(local_game_path);
			} else {
				const Ref<DirAccess> da = DirAccess::open(local_game_path.substr(0, sep));
				if (da.is_valid()) {
					local_game_path = da->get_current_dir().path_join(local_game_path.substr(sep + 1));
				}
			}
		}
	}
	r_local_path = ProjectSettings::get_singleton()->localize_path(local_game_path);
	return OK;
}

void main_apply_window_icon(MainStartOptions &r_options) {
	DisplayServer *ds = DisplayServer::get_singleton();
	if (!ds) {
		return;
	}
	const String native_icon = GLOBAL_GET("application/config/macos_native_icon");
	if (ds->has_feature(DisplayServer::FEATURE_NATIVE_ICON) && !native_icon.is_empty() && !r_options.has_icon) {
		ds->set_native_icon(native_icon);
		r_options.has_icon = true;
	}
	const String icon_path = GLOBAL_GET("application/config/icon");
	if (ds->has_feature(DisplayServer::FEATURE_ICON) && !icon_path.is_empty() && !r_options.has_icon) {
		Ref<Image> icon;
		icon.instantiate();
		if (ImageLoader::load_image(icon_path, icon) == OK) {
			ds->set_icon(icon);
			r_options.has_icon = true;
		}
	}
}

// Loads the main scene and makes it the tree's current scene; 1 when it did
// not load, else -1.
static int _start_game(SceneTree *p_tree, const String &p_local_game_path, MainStartOptions &r_options) {
	main_benchmark_begin("Startup", "Load Game");
	Crypto::load_default_certificates(GLOBAL_GET("network/tls/certificate_bundle_override"));

	int result = -1;
	if (!r_options.game_path.is_empty()) {
		Node *scene = nullptr;
		const Ref<PackedScene> scenedata = ResourceLoader::load(p_local_game_path);
		if (scenedata.is_valid()) {
			scene = scenedata->instantiate();
		}
		if (!scene) {
			ERR_PRINT("Failed loading scene: " + p_local_game_path + ".");
			result = 1;
		} else {
			p_tree->add_current_scene(scene);
			main_apply_window_icon(r_options);
		}
	}
	main_benchmark_end("Startup", "Load Game");
	return result;
}

int main_start_scene_tree(SceneTree *p_tree, MainStartOptions &r_options) {
	const MainState &st = main_state;
	const bool game = !st.editor && !st.project_manager;
	_apply_debug_options(p_tree, st);

	if (main_embeds_subwindows()) {
		p_tree->get_root()->set_embedding_subwindows(true);
	}

	ResourceLoader::add_custom_loaders();
	ResourceSaver::add_custom_savers();

	if (game && (!r_options.game_path.is_empty() || !r_options.script.is_empty())) {
		main_add_autoloads(p_tree);
	}

	if (!r_options.doc.path.is_empty() && !r_options.doc.vlscript_source.is_empty()) {
		const int result = main_generate_script_docs(r_options.doc);
		// The tool ends the process: without a main loop the tree never runs.
		Main::OSAccess::delete_main_loop();
		return result;
	}

	// The editor is created here once it exists.

	p_tree->set_auto_accept_quit(GLOBAL_GET("application/config/auto_accept_quit"));
	p_tree->set_quit_on_go_back(GLOBAL_GET("application/config/quit_on_go_back"));

	if (game) {
		main_apply_game_window_settings(p_tree->get_root());
	}

	String local_game_path;
	if (!r_options.game_path.is_empty() && !st.project_manager) {
		if (main_localize_game_path(r_options.game_path, local_game_path) != OK) {
			return 1;
		}
		// The editor opens the scene and starts its debugger server here once
		// it exists.
	}

	if (game) {
		const int result = _start_game(p_tree, local_game_path, r_options);
		if (result != -1) {
			return result;
		}
	}

	// The project manager is created here, and the editor's TLS
	// certificates loaded, once they exist.

	if (st.recovery_mode) {
		Engine::get_singleton()->set_recovery_mode_hint(true);
	}
	return -1;
}
