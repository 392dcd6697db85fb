#include "scene/resources/resource_format_text.h"

#include "core/error/error_macros.h"
#include "core/io/dir_access.h"
#include "core/io/missing_resource.h"
#include "core/io/project_paths.h"
#include "core/io/resource_uid.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "scene/property_utils.h"
#include "scene/resources/packed_scene.h"

ResourceFormatSaverText *ResourceFormatSaverText::singleton = nullptr;

bool ResourceFormatSaverTextInstance::NonPersistentKey::operator<(const NonPersistentKey &p_key) const {
	if (base == p_key.base) {
		return property < p_key.property;
	}
	return base.ptr() < p_key.base.ptr();
}

// The class written for a resource: the one a placeholder stands for.
static String _resource_class(const Ref<Resource> &p_resource) {
	if (MissingResource *mr = Object::cast_to<MissingResource>(p_resource.ptr())) {
		return mr->get_original_class();
	}
	return p_resource->get_class();
}

static String _quoted(const String &p_text) {
	return "\"" + p_text.c_escape() + "\"";
}

String ResourceFormatSaverTextInstance::_write_resources(void *ud, const Ref<Resource> &p_resource) {
	return static_cast<ResourceFormatSaverTextInstance *>(ud)->_write_resource(p_resource);
}

String ResourceFormatSaverTextInstance::_write_resource(const Ref<Resource> &p_resource) {
	if (p_resource->get_meta("_skip_save_", false)) {
		return "null";
	}
	if (const String *id = external_ids.getptr(p_resource)) {
		return "ExtResource(" + _quoted(*id) + ")";
	}
	if (const String *id = internal_ids.getptr(p_resource)) {
		return "SubResource(" + _quoted(*id) + ")";
	}
	if (!p_resource->is_built_in()) {
		if (p_resource->get_path() == target_local_path) {
			return "null";
		}
		// Relative to the saved file's folder, as the loader reads it.
		String path = write_relative_paths ? target_local_path.get_base_dir().path_to_file(p_resource->get_path()) : p_resource->get_path();
		return "Resource(" + _quoted(path) + ")";
	}
	ERR_FAIL_V_MSG("null", "Resource was not pre cached for the resource section, bug?");
}

String ResourceFormatSaverTextInstance::_value_text(const Variant &p_value) {
	String text;
	VariantWriter::write_to_string(p_value, text, _write_resources, this, compatible_values);
	return text;
}

void ResourceFormatSaverTextInstance::_find_resources(const Variant &p_variant, bool p_main) {
	switch (p_variant.get_type()) {
		case Variant::OBJECT: {
			Ref<Resource> res = p_variant;
			if (res.is_null() || external_ids.has(res) || res->get_meta("_skip_save_", false)) {
				return;
			}
			if (!p_main && !embed_all && !res->is_built_in()) {
				if (res->get_path() == target_local_path) {
					ERR_PRINT("Circular reference to resource being saved found: '" + target_local_path + "' will be null next time it's loaded.");
					return;
				}
				external_ids[res] = itos(external_ids.size() + 1) + "_" + Resource::generate_scene_unique_id();
				return;
			}
			if (embedded_set.has(res)) {
				return;
			}
			embedded_set.insert(res);

			List<PropertyInfo> plist;
			res->get_property_list(&plist);
			plist.sort();
			for (const PropertyInfo &pi : plist) {
				if (!(pi.usage & PROPERTY_USAGE_STORAGE)) {
					continue;
				}
				Variant v = res->get(pi.name);
				if (pi.usage & PROPERTY_USAGE_RESOURCE_NOT_PERSISTENT) {
					NonPersistentKey key;
					key.base = res;
					key.property = pi.name;
					non_persistent_values[key] = v;
					Ref<Resource> sres = v;
					if (sres.is_valid()) {
						if (!embedded_set.has(sres)) {
							embedded_set.insert(sres);
							embed_order.push_back(sres);
						}
					} else {
						_find_resources(v);
					}
				} else {
					_find_resources(v);
				}
			}
			embed_order.push_back(res);
		} break;
		case Variant::DICTIONARY: {
			Dictionary d = p_variant;
			_find_resources(d.get_typed_key_script());
			_find_resources(d.get_typed_value_script());
			for (const KeyValue<Variant, Variant> &kv : d) {
				_find_resources(kv.key);
				_find_resources(kv.value);
			}
		} break;
		case Variant::ARRAY: {
			Array a = p_variant;
			_find_resources(a.get_typed_script());
			for (int i = 0; i < a.size(); i++) {
				_find_resources(a[i]);
			}
		} break;
		case Variant::PACKED_BYTE_ARRAY: {
			if (compatible_values && PackedByteArray(p_variant).size() > 64) {
				compatible_values = false;
			}
		} break;
		case Variant::PACKED_VECTOR4_ARRAY: {
			compatible_values = false;
		} break;
		default:
			break;
	}
}

Error ResourceFormatSaverTextInstance::_write_properties(Ref<FileAccess> p_f, const Ref<Resource> &p_resource) {
	Dictionary missing = p_resource->get_meta("_missing_resources", Dictionary());
	List<PropertyInfo> plist;
	p_resource->get_property_list(&plist);
	for (const PropertyInfo &pi : plist) {
		if (!ResourceSaver::is_saved_property(pi, missing, omit_editor_properties)) {
			continue;
		}
		const String name = pi.name;

		Variant value;
		if (pi.usage & PROPERTY_USAGE_RESOURCE_NOT_PERSISTENT) {
			NonPersistentKey key;
			key.base = p_resource;
			key.property = pi.name;
			RBMap<NonPersistentKey, Variant>::Element *found = non_persistent_values.find(key);
			if (found) {
				value = found->get();
			}
		} else {
			value = p_resource->get(pi.name);
		}

		if (pi.type == Variant::OBJECT && missing.has(pi.name)) {
			Ref<Resource> res = value;
			if (res.is_null()) {
				value = missing[pi.name];
			}
		}

		if (pi.name != CoreStringName(script)) {
			Variant default_value = PropertyUtils::get_property_default_value(p_resource.ptr(), pi.name);
			if (default_value.get_type() != Variant::NIL) {
				Variant equal;
				bool eval_valid = false;
				Variant::evaluate(Variant::OP_EQUAL, value, default_value, equal, eval_valid);
				if (eval_valid && bool(equal)) {
					continue;
				}
			}
		}

		if (pi.type == Variant::OBJECT && value.is_zero() && !(pi.usage & PROPERTY_USAGE_STORE_IF_NULL)) {
			continue;
		}

		p_f->store_string(name.property_name_encode() + " = " + _value_text(value) + "\n");
	}
	return OK;
}

Error ResourceFormatSaverTextInstance::_write_scene(Ref<FileAccess> p_f) {
	Ref<SceneState> state = scene->get_state();
	for (int i = 0; i < state->get_node_count(); i++) {
		const StringName type = state->get_node_type(i);
		const StringName name = state->get_node_name(i);
		const int index = state->get_node_index(i);
		const NodePath path = state->get_node_path(i, true);
		const NodePath owner = state->get_node_owner_path(i);
		Ref<PackedScene> instance = state->get_node_instance(i);
		const String instance_placeholder = state->get_node_instance_placeholder(i);
		Vector<StringName> groups = state->get_node_groups(i);
		const Vector<String> deferred = state->get_node_deferred_nodepath_properties(i);

		String header = "[node name=" + _quoted(name);
		if (type != StringName()) {
			header += " type=" + _quoted(type);
		}
		if (path != NodePath()) {
			header += " parent=" + _quoted(String(path.simplified()));
			const Vector<int> id_path = state->get_node_parent_id_path(i);
			if (!id_path.is_empty()) {
				header += " parent_id_path=" + Variant(PackedInt32Array(id_path)).get_construct_string();
			}
		}
		if (owner != NodePath() && owner != NodePath(".")) {
			header += " owner=" + _quoted(String(owner.simplified()));
			const Vector<int> id_path = state->get_node_owner_id_path(i);
			if (!id_path.is_empty()) {
				header += " owner_uid_path=" + Variant(PackedInt32Array(id_path)).get_construct_string();
			}
		}
		if (index >= 0) {
			header += " index=\"" + itos(index) + "\"";
		}
		const int unique_id = state->get_node_unique_id(i);
		if (unique_id != 0) {
			header += " unique_id=" + itos(unique_id);
		}
		if (!deferred.is_empty()) {
			PackedStringArray props;
			for (const String &p : deferred) {
				props.push_back(p);
			}
			header += " node_paths=" + Variant(props).get_construct_string();
		}
		if (!groups.is_empty()) {
			groups.sort_custom<StringName::AlphCompare>();
			String sgroups = " groups=[";
			for (int j = 0; j < groups.size(); j++) {
				if (j > 0) {
					sgroups += ", ";
				}
				sgroups += _quoted(groups[j]);
			}
			header += sgroups + "]";
		}
		p_f->store_string(header);

		if (!instance_placeholder.is_empty()) {
			p_f->store_string(" instance_placeholder=" + _value_text(instance_placeholder));
		}
		if (instance.is_valid()) {
			p_f->store_string(" instance=" + _value_text(instance));
		}
		p_f->store_line("]");

		for (int j = 0; j < state->get_node_property_count(i); j++) {
			const String pname = state->get_node_property_name(i, j);
			p_f->store_string(pname.property_name_encode() + " = " + _value_text(state->get_node_property_value(i, j)) + "\n");
		}
		if (i < state->get_node_count() - 1) {
			p_f->store_line(String());
		}
	}

	for (int i = 0; i < state->get_connection_count(); i++) {
		if (i == 0) {
			p_f->store_line("");
		}
		String connstr = "[connection signal=" + _quoted(state->get_connection_signal(i));
		connstr += " from=" + _quoted(String(state->get_connection_source(i).simplified()));
		connstr += " to=" + _quoted(String(state->get_connection_target(i).simplified()));
		connstr += " method=" + _quoted(state->get_connection_method(i));
		const int flags = state->get_connection_flags(i);
		if (flags != Object::CONNECT_PERSIST) {
			connstr += " flags=" + itos(flags);
		}
		const Vector<int> from_id = state->get_connection_source_id_path(i);
		if (!from_id.is_empty()) {
			connstr += " from_uid_path=" + Variant(PackedInt32Array(from_id)).get_construct_string();
		}
		const Vector<int> to_id = state->get_connection_target_id_path(i);
		if (!to_id.is_empty()) {
			connstr += " to_uid_path=" + Variant(PackedInt32Array(to_id)).get_construct_string();
		}
		const int unbinds = state->get_connection_unbinds(i);
		if (unbinds > 0) {
			connstr += " unbinds=" + itos(unbinds);
		}
		p_f->store_string(connstr);
		const Array binds = state->get_connection_binds(i);
		if (!binds.is_empty()) {
			p_f->store_string(" binds= " + _value_text(binds));
		}
		p_f->store_line("]");
	}

	const Vector<NodePath> editable = state->get_editable_instances();
	for (int i = 0; i < editable.size(); i++) {
		if (i == 0) {
			p_f->store_line("");
		}
		p_f->store_line("[editable path=" + _quoted(String(editable[i])) + "]");
	}
	return OK;
}

Error ResourceFormatSaverTextInstance::save(const String &p_path, const Ref<Resource> &p_resource, uint32_t p_flags) {
	Resource::seed_scene_unique_id(p_path.hash());

	if (p_path.ends_with(".tscn")) {
		scene = p_resource;
	}

	// Written beside the target and renamed over it once complete, so a
	// failed save never leaves a truncated file in its place.
	const String temp_path = p_path + ".tmp";
	Error err;
	Ref<FileAccess> f = FileAccess::open(temp_path, FileAccess::WRITE, &err);
	ERR_FAIL_COND_V_MSG(err != OK || f.is_null(), ERR_CANT_OPEN, "Cannot save file '" + p_path + "'.");

	target_local_path = ProjectPaths::localize_path(p_path);
	replace_subresource_paths = (p_flags & ResourceSaver::FLAG_REPLACE_SUBRESOURCE_PATHS) && p_path.begins_with("res://");
	write_relative_paths = p_flags & ResourceSaver::FLAG_RELATIVE_PATHS;
	embed_all = p_flags & ResourceSaver::FLAG_BUNDLE_RESOURCES;
	omit_editor_properties = p_flags & ResourceSaver::FLAG_OMIT_EDITOR_PROPERTIES;
	compatible_values = true;

	_find_resources(p_resource, true);

	if (scene.is_valid()) {
		Ref<SceneState> state = scene->get_state();
		for (int i = 0; i < state->get_node_count(); i++) {
			if (state->is_node_instance_placeholder(i)) {
				continue;
			}
			Ref<PackedScene> instance = state->get_node_instance(i);
			if (instance.is_valid() && !external_ids.has(instance)) {
				external_ids[instance] = itos(external_ids.size() + 1) + "_" + Resource::generate_scene_unique_id();
			}
		}
	}

	{
		String title = scene.is_valid() ? "[vl_scene " : "[vl_resource ";
		if (scene.is_null()) {
			title += "type=" + _quoted(_resource_class(p_resource)) + " ";
			Ref<Script> script = p_resource->get_script();
			if (script.is_valid() && script->get_global_name() != StringName()) {
				title += "script_class=" + _quoted(script->get_global_name()) + " ";
			}
		}
		title += "format=" + itos(compatible_values ? 3 : 4);
		const int64_t uid = ResourceSaver::get_resource_id_for_path(target_local_path, true);
		if (uid != ResourceUID::INVALID_ID) {
			title += " uid=\"" + ResourceUID::get_singleton()->id_to_text(uid) + "\"";
		}
		f->store_string(title);
		f->store_line("]\n");
	}

	// External ids: keep the one this file used before when it is free.
	{
		HashSet<String> claimed;
		Vector<Ref<Resource>> unclaimed;
		for (KeyValue<Ref<Resource>, String> &E : external_ids) {
			const String old_id = E.key->get_id_for_path(target_local_path);
			if (!old_id.is_empty() && !claimed.has(old_id)) {
				E.value = old_id;
				claimed.insert(old_id);
			} else {
				const int cut = E.value.find("_");
				E.value = cut >= 0 ? E.value.substr(0, cut + 1) : String();
				unclaimed.push_back(E.key);
			}
		}
		for (const Ref<Resource> &res : unclaimed) {
			String &id = external_ids[res];
			const String prefix = id;
			String attempt;
			do {
				attempt = prefix + Resource::generate_scene_unique_id();
			} while (claimed.has(attempt));
			claimed.insert(attempt);
			id = attempt;
			res->set_id_for_path(target_local_path, attempt);
		}

		Vector<ResourceSort> sorted;
		for (const KeyValue<Ref<Resource>, String> &E : external_ids) {
			ResourceSort rs;
			rs.resource = E.key;
			rs.id = E.value;
			sorted.push_back(rs);
		}
		sorted.sort();
		for (const ResourceSort &rs : sorted) {
			String line = "[ext_resource type=" + _quoted(rs.resource->get_save_class());
			const int64_t uid = ResourceSaver::get_resource_id_for_path(rs.resource->get_path(), false);
			if (uid != ResourceUID::INVALID_ID) {
				line += " uid=\"" + ResourceUID::get_singleton()->id_to_text(uid) + "\"";
			}
			line += " path=" + _quoted(rs.resource->get_path()) + " id=" + _quoted(rs.id) + "]";
			f->store_line(line);
		}
		if (!sorted.is_empty()) {
			f->store_line(String());
		}
	}

	// Sub-resource ids: a later duplicate loses its id.
	HashSet<String> used_unique_ids;
	for (List<Ref<Resource>>::Element *E = embed_order.front(); E && E->next(); E = E->next()) {
		Ref<Resource> res = E->get();
		if (res->is_built_in()) {
			const String id = res->get_scene_unique_id();
			if (!id.is_empty()) {
				if (used_unique_ids.has(id)) {
					res->set_scene_unique_id("");
				} else {
					used_unique_ids.insert(id);
				}
			}
		}
	}

	for (List<Ref<Resource>>::Element *E = embed_order.front(); E; E = E->next()) {
		Ref<Resource> res = E->get();
		const bool main = E->next() == nullptr;
		if (main && scene.is_valid()) {
			break;
		}
		if (main) {
			f->store_line("[resource]");
		} else {
			String id = res->get_scene_unique_id();
			if (id.is_empty()) {
				String attempt;
				do {
					attempt = _resource_class(res) + "_" + Resource::generate_scene_unique_id();
				} while (used_unique_ids.has(attempt));
				id = attempt;
				res->set_scene_unique_id(id);
				used_unique_ids.insert(id);
			}
			f->store_line("[sub_resource type=" + _quoted(_resource_class(res)) + " id=" + _quoted(id) + "]");
			if (replace_subresource_paths) {
				res->set_path(p_path + "::" + id, true);
			}
			internal_ids[res] = id;
			res->set_edited(false);
		}

		_write_properties(f, res);
		if (E->next()) {
			f->store_line(String());
		}
	}

	if (scene.is_valid()) {
		_write_scene(f);
	}

	err = f->get_error();
	f.unref();
	if (err != OK && err != ERR_FILE_EOF) {
		DirAccess::remove_absolute(ProjectPaths::globalize_path(temp_path));
		return ERR_CANT_CREATE;
	}
	if (DirAccess::rename_absolute(ProjectPaths::globalize_path(temp_path), ProjectPaths::globalize_path(p_path)) != OK) {
		DirAccess::remove_absolute(ProjectPaths::globalize_path(temp_path));
		return ERR_CANT_CREATE;
	}
	return OK;
}

Error ResourceFormatSaverText::save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags) {
	if (p_path.ends_with(".tscn") && !Object::cast_to<PackedScene>(p_resource.ptr())) {
		return ERR_FILE_UNRECOGNIZED;
	}
	ResourceFormatSaverTextInstance saver;
	return saver.save(p_path, p_resource, p_flags);
}

bool ResourceFormatSaverText::recognize(const Ref<Resource> &p_resource) const {
	return true;
}

void ResourceFormatSaverText::get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions) const {
	if (Object::cast_to<PackedScene>(p_resource.ptr())) {
		p_extensions->push_back("tscn");
	} else {
		p_extensions->push_back("tres");
	}
}
