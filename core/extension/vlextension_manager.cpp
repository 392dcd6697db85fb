#include "core/extension/vlextension_manager.h"

#include "core/config/engine.h"
#include "core/extension/vlextension_function_loader.h"
#include "core/extension/vlextension_library_loader.h"
#include "core/extension/vlextension_special_compat_hashes.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "core/os/os.h"

GDVIRTUAL_NATIVE_PTR(VLExtensionInitializationFunction)

VLExtensionManager *VLExtensionManager::singleton = nullptr;
bool VLExtensionManager::extensions_disabled = false;

VLExtensionManager::LoadStatus VLExtensionManager::_load_extension_internal(const Ref<VLExtension> &p_extension, bool p_first_load) {
	if (level >= 0) {
		int32_t minimum_level = 0;
		if (!p_first_load) {
			minimum_level = p_extension->get_minimum_library_initialization_level();
			if (minimum_level < MIN(level, VLExtension::INITIALIZATION_LEVEL_SCENE)) {
				return LOAD_STATUS_NEEDS_RESTART;
			}
		}
		for (int32_t i = minimum_level; i <= level; i++) {
			p_extension->initialize_library(VLExtension::InitializationLevel(i));
		}
	}
	for (const KeyValue<String, String> &kv : p_extension->class_icon_paths) {
		extension_icon_paths[kv.key] = kv.value;
	}
	return LOAD_STATUS_OK;
}

VLExtensionManager::LoadStatus VLExtensionManager::_unload_extension_internal(const Ref<VLExtension> &p_extension) {
	emit_signal("extension_unloading", p_extension);
	if (!shutdown_callback_called && p_extension->shutdown_func) {
		p_extension->shutdown_func();
	}
	if (level >= 0) {
		for (int32_t i = level; i >= 0; i--) {
			p_extension->deinitialize_library(VLExtension::InitializationLevel(i));
		}
	}
	for (const KeyValue<String, String> &kv : p_extension->class_icon_paths) {
		extension_icon_paths.erase(kv.key);
	}
	p_extension->startup_func = nullptr;
	p_extension->shutdown_func = nullptr;
	p_extension->frame_func = nullptr;
	return LOAD_STATUS_OK;
}

void VLExtensionManager::_finish_load_extension(const Ref<VLExtension> &p_extension) {
	emit_signal("extension_loaded", p_extension);
	if (startup_callback_called && p_extension->startup_func) {
		p_extension->startup_func();
	}
}

VLExtensionManager::LoadStatus VLExtensionManager::load_extension(const String &p_path) {
	if (Engine::get_singleton()->is_recovery_mode_hint()) {
		return LOAD_STATUS_FAILED;
	}
	Ref<VLExtensionLibraryLoader> loader;
	loader.instantiate();
	return load_extension_with_loader(p_path, loader);
}

VLExtensionManager::LoadStatus VLExtensionManager::load_extension_from_function(const String &p_path, VLExtensionInitializationFunction p_init_func) {
	Ref<VLExtensionFunctionLoader> func_loader;
	func_loader.instantiate();
	func_loader->set_initialization_function(p_init_func);
	return load_extension_with_loader(p_path, func_loader);
}

VLExtensionManager::LoadStatus VLExtensionManager::_load_extension_from_function_bind(const String &p_path, VLExtensionConstPtr<const VLExtensionInitializationFunction> p_init_func) {
	const VLExtensionInitializationFunction *func = p_init_func;
	return load_extension_from_function(p_path, func ? *func : nullptr);
}

VLExtensionManager::LoadStatus VLExtensionManager::load_extension_with_loader(const String &p_path, const Ref<VLExtensionLoader> &p_loader) {
	DEV_ASSERT(p_loader.is_valid());
	if (extension_map.has(p_path)) {
		return LOAD_STATUS_ALREADY_LOADED;
	}
	Ref<VLExtension> extension;
	extension.instantiate();
	if (extension->open_library(p_path, p_loader) != OK) {
		return LOAD_STATUS_FAILED;
	}
	LoadStatus status = _load_extension_internal(extension, true);
	if (status != LOAD_STATUS_OK) {
		return status;
	}
	_finish_load_extension(extension);
	extension->set_path(p_path);
	extension_map[p_path] = extension;
	return LOAD_STATUS_OK;
}

VLExtensionManager::LoadStatus VLExtensionManager::reload_extension(const String &p_path) {
	ERR_FAIL_COND_V_MSG(!Engine::get_singleton()->is_extension_reloading_enabled(), LOAD_STATUS_FAILED, "VLExtension reloading is disabled.");
	if (Engine::get_singleton()->is_recovery_mode_hint()) {
		return LOAD_STATUS_FAILED;
	}
	if (!extension_map.has(p_path)) {
		return LOAD_STATUS_NOT_LOADED;
	}
	Ref<VLExtension> extension = extension_map[p_path];
	ERR_FAIL_COND_V_MSG(!extension->is_reloadable(), LOAD_STATUS_FAILED, vformat("This VLExtension is not marked as 'reloadable' or doesn't support reloading: %s.", p_path));

	extension->prepare_reload();
	if (extension->is_library_open()) {
		LoadStatus status = _unload_extension_internal(extension);
		extension->clear_instance_bindings();
		if (status != LOAD_STATUS_OK) {
			return status;
		}
		extension->close_library();
	}

	if (extension->open_library(p_path, extension->loader) != OK) {
		return LOAD_STATUS_FAILED;
	}
	LoadStatus status = _load_extension_internal(extension, false);
	if (status != LOAD_STATUS_OK) {
		return status;
	}
	extension->finish_reload();
	_finish_load_extension(extension);
	return LOAD_STATUS_OK;
}

VLExtensionManager::LoadStatus VLExtensionManager::unload_extension(const String &p_path) {
	if (Engine::get_singleton()->is_recovery_mode_hint()) {
		return LOAD_STATUS_FAILED;
	}
	if (!extension_map.has(p_path)) {
		return LOAD_STATUS_NOT_LOADED;
	}
	Ref<VLExtension> extension = extension_map[p_path];
	LoadStatus status = _unload_extension_internal(extension);
	if (status != LOAD_STATUS_OK) {
		return status;
	}
	extension_map.erase(p_path);
	return LOAD_STATUS_OK;
}

bool VLExtensionManager::is_extension_loaded(const String &p_path) const {
	return extension_map.has(p_path);
}

PackedStringArray VLExtensionManager::get_loaded_extensions() const {
	PackedStringArray loaded;
	for (const KeyValue<String, Ref<VLExtension>> &E : extension_map) {
		loaded.push_back(E.key);
	}
	return loaded;
}

Ref<VLExtension> VLExtensionManager::get_extension(const String &p_path) {
	HashMap<String, Ref<VLExtension>>::Iterator E = extension_map.find(p_path);
	ERR_FAIL_COND_V(!E, Ref<VLExtension>());
	return E->value;
}

bool VLExtensionManager::class_has_icon_path(const String &p_class) const {
	return extension_icon_paths.has(p_class);
}

String VLExtensionManager::class_get_icon_path(const String &p_class) const {
	const String *path = extension_icon_paths.getptr(p_class);
	return path ? *path : String();
}

void VLExtensionManager::initialize_extensions(VLExtension::InitializationLevel p_level) {
	if (Engine::get_singleton()->is_recovery_mode_hint()) {
		return;
	}
	ERR_FAIL_COND(int32_t(p_level) - 1 != level);
	for (KeyValue<String, Ref<VLExtension>> &E : extension_map) {
		E.value->initialize_library(p_level);
		if (p_level == VLExtension::INITIALIZATION_LEVEL_EDITOR) {
			for (const KeyValue<String, String> &kv : E.value->class_icon_paths) {
				extension_icon_paths[kv.key] = kv.value;
			}
		}
	}
	level = p_level;
}

void VLExtensionManager::deinitialize_extensions(VLExtension::InitializationLevel p_level) {
	if (Engine::get_singleton()->is_recovery_mode_hint()) {
		return;
	}
	ERR_FAIL_COND(int32_t(p_level) != level);
	for (KeyValue<String, Ref<VLExtension>> &E : extension_map) {
		E.value->deinitialize_library(p_level);
	}
	level = int32_t(p_level) - 1;
}

void VLExtensionManager::track_instance_binding(void *p_token, Object *p_object) {
	for (KeyValue<String, Ref<VLExtension>> &E : extension_map) {
		if (E.value.ptr() == p_token) {
			if (E.value->is_reloadable()) {
				E.value->track_instance_binding(p_object);
			}
			return;
		}
	}
}

void VLExtensionManager::untrack_instance_binding(void *p_token, Object *p_object) {
	for (KeyValue<String, Ref<VLExtension>> &E : extension_map) {
		if (E.value.ptr() == p_token) {
			if (E.value->is_reloadable()) {
				E.value->untrack_instance_binding(p_object);
			}
			return;
		}
	}
}

void VLExtensionManager::_reload_all_scripts() {
	for (int i = 0; i < ScriptServer::get_language_count(); i++) {
		ScriptServer::get_language(i)->reload_all_scripts();
	}
}

void VLExtensionManager::load_extensions() {
	if (Engine::get_singleton()->is_recovery_mode_hint() || extensions_disabled) {
		return;
	}
	const String list_file = VLExtension::get_extension_list_config_file();
	Ref<FileAccess> f = list_file.is_empty() ? Ref<FileAccess>() : FileAccess::open(list_file, FileAccess::READ);
	while (f.is_valid() && !f->eof_reached()) {
		const String s = f->get_line().strip_edges();
		if (s.is_empty()) {
			continue;
		}
		LoadStatus err = load_extension(s);
		ERR_CONTINUE_MSG(err == LOAD_STATUS_FAILED, vformat("Error loading extension: '%s'.", s));
	}
	OS::get_singleton()->load_platform_vlextensions();
}

void VLExtensionManager::reload_extensions() {
	if (Engine::get_singleton()->is_recovery_mode_hint()) {
		return;
	}
	bool reloaded = false;
	Vector<String> paths;
	for (const KeyValue<String, Ref<VLExtension>> &E : extension_map) {
		if (E.value->is_reloadable() && E.value->has_library_changed()) {
			paths.push_back(E.value->get_path());
		}
	}
	for (const String &path : paths) {
		reloaded = true;
		reload_extension(path);
	}
	if (reloaded) {
		emit_signal("extensions_reloaded");
		callable_mp_static(&VLExtensionManager::_reload_all_scripts).call_deferred();
	}
}

bool VLExtensionManager::ensure_extensions_loaded(const HashSet<String> &p_extensions) {
	Vector<String> extensions_added;
	Vector<String> extensions_removed;
	for (const String &E : p_extensions) {
		if (!is_extension_loaded(E)) {
			extensions_added.push_back(E);
		}
	}
	for (const KeyValue<String, Ref<VLExtension>> &E : extension_map) {
		if (!p_extensions.has(E.key) && E.value->get_loader().is_valid() && !E.value->get_loader()->library_exists()) {
			extensions_removed.push_back(E.key);
		}
	}

	const String list_file = VLExtension::get_extension_list_config_file();
	if (!p_extensions.is_empty()) {
		if (!extensions_added.is_empty() || !extensions_removed.is_empty()) {
			Ref<FileAccess> f = FileAccess::open(list_file, FileAccess::WRITE);
			if (f.is_valid()) {
				for (const String &E : p_extensions) {
					f->store_line(E);
				}
			}
		}
	} else if (!extension_map.is_empty() || FileAccess::exists(list_file)) {
		Ref<DirAccess> da = DirAccess::create(DirAccess::ACCESS_RESOURCES);
		da->remove(list_file);
	}

	bool needs_restart = false;
	for (const String &path : extensions_added) {
		if (load_extension(path) == LOAD_STATUS_NEEDS_RESTART) {
			needs_restart = true;
		}
	}
	for (const String &path : extensions_removed) {
		if (unload_extension(path) == LOAD_STATUS_NEEDS_RESTART) {
			needs_restart = true;
		}
	}
	if (!extensions_added.is_empty() || !extensions_removed.is_empty()) {
		emit_signal("extensions_reloaded");
		callable_mp_static(&VLExtensionManager::_reload_all_scripts).call_deferred();
	}
	return needs_restart;
}

void VLExtensionManager::startup() {
	startup_callback_called = true;
	for (const KeyValue<String, Ref<VLExtension>> &E : extension_map) {
		if (E.value->startup_func) {
			E.value->startup_func();
		}
	}
}

void VLExtensionManager::shutdown() {
	shutdown_callback_called = true;
	for (const KeyValue<String, Ref<VLExtension>> &E : extension_map) {
		if (E.value->shutdown_func) {
			E.value->shutdown_func();
		}
	}
}

void VLExtensionManager::frame() {
	for (const KeyValue<String, Ref<VLExtension>> &E : extension_map) {
		if (E.value->frame_func) {
			E.value->frame_func();
		}
	}
}

VLExtensionManager *VLExtensionManager::get_singleton() {
	return singleton;
}

void VLExtensionManager::_bind_methods() {
	ClassDB::bind_method(D_METHOD("load_extension", "path"), &VLExtensionManager::load_extension);
	ClassDB::bind_method(D_METHOD("load_extension_from_function", "path", "init_func"), &VLExtensionManager::_load_extension_from_function_bind);
	ClassDB::bind_method(D_METHOD("reload_extension", "path"), &VLExtensionManager::reload_extension);
	ClassDB::bind_method(D_METHOD("unload_extension", "path"), &VLExtensionManager::unload_extension);
	ClassDB::bind_method(D_METHOD("is_extension_loaded", "path"), &VLExtensionManager::is_extension_loaded);
	ClassDB::bind_method(D_METHOD("get_loaded_extensions"), &VLExtensionManager::get_loaded_extensions);
	ClassDB::bind_method(D_METHOD("get_extension", "path"), &VLExtensionManager::get_extension);

	BIND_ENUM_CONSTANT(LOAD_STATUS_OK);
	BIND_ENUM_CONSTANT(LOAD_STATUS_FAILED);
	BIND_ENUM_CONSTANT(LOAD_STATUS_ALREADY_LOADED);
	BIND_ENUM_CONSTANT(LOAD_STATUS_NOT_LOADED);
	BIND_ENUM_CONSTANT(LOAD_STATUS_NEEDS_RESTART);

	ADD_SIGNAL(MethodInfo("extensions_reloaded"));
	ADD_SIGNAL(MethodInfo("extension_loaded", PropertyInfo(Variant::OBJECT, "extension", PROPERTY_HINT_RESOURCE_TYPE, "VLExtension")));
	ADD_SIGNAL(MethodInfo("extension_unloading", PropertyInfo(Variant::OBJECT, "extension", PROPERTY_HINT_RESOURCE_TYPE, "VLExtension")));
}

VLExtensionManager::VLExtensionManager() {
	ERR_FAIL_COND(singleton != nullptr);
	singleton = this;
	VLExtensionSpecialCompatHashes::initialize();
}

VLExtensionManager::~VLExtensionManager() {
	if (singleton == this) {
		singleton = nullptr;
	}
	VLExtensionSpecialCompatHashes::finalize();
}
