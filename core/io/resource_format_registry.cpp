#include "core/io/resource_format_registry.h"

#include "core/error/error_macros.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "core/templates/local_vector.h"

namespace resource_format_registry {

bool has_script_path(const Object *p_format, const String &p_script_path) {
	const Ref<Script> s = p_format->get_script();
	return s.is_valid() && s->get_path() == p_script_path;
}

bool instantiate_scripted(const String &p_script_path, const StringName &p_base_class, const char *p_kind, Object *&r_object) {
	r_object = nullptr;
	Ref<Resource> res = ResourceLoader::load(p_script_path, "", ResourceFormatLoader::CACHE_MODE_REUSE);
	ERR_FAIL_COND_V(res.is_null(), false);
	ERR_FAIL_COND_V(!res->is_class("Script"), false);

	Ref<Script> s = res;
	const StringName ibt = s->get_instance_base_type();
	const bool valid_type = ClassDB::is_parent_class(ibt, p_base_class);
	ERR_FAIL_COND_V_MSG(!valid_type, false, vformat("Failed to add a custom resource %s, script '%s' does not inherit '%s'.", p_kind, p_script_path, p_base_class));

	Object *obj = ClassDB::instantiate(ibt);
	ERR_FAIL_NULL_V_MSG(obj, false, vformat("Failed to add a custom resource %s, cannot instantiate '%s'.", p_kind, ibt));
	obj->set_script(s);
	r_object = obj;
	return true;
}

Vector<String> global_class_paths(const StringName &p_base_class) {
	Vector<String> paths;
	LocalVector<StringName> global_classes;
	ScriptServer::get_global_class_list(global_classes);
	for (const StringName &class_name : global_classes) {
		if (ScriptServer::get_global_class_native_base(class_name) == p_base_class) {
			paths.push_back(ScriptServer::get_global_class_path(class_name));
		}
	}
	return paths;
}

} // namespace resource_format_registry
