#include "modules/vlscript/vlscript.h"

#include "core/config/engine.h"
#include "core/io/resource_loader.h"
#include "core/os/os.h"
#include "core/templates/sort_list.h"

namespace {
// A script sorts before the scripts that inherit from it.
struct VLScriptDepSort {
	bool operator()(const Ref<VLScript> &A, const Ref<VLScript> &B) const {
		if (A == B) {
			return false;
		}
		const VLScript *I = B->get_base().ptr();
		while (I) {
			if (I == A.ptr()) {
				return true;
			}
			I = I->get_base().ptr();
		}
		return false;
	}
};

typedef HashMap<ObjectID, List<Pair<StringName, Variant>>> SavedStates;
} // namespace

void VLScriptLanguage::reload_scripts(const Array &p_scripts, bool p_soft_reload) {
	List<Ref<VLScript>> scripts;
	{
		MutexLock lock(mutex);
		SelfList<VLScript> *elem = script_list.first();
		while (elem) {
			// Inner classes are reloaded with their root script.
			if (elem->self()->is_root_script() && !elem->self()->get_path().is_empty()) {
				Ref<VLScript> ref;
				ref.reference_ptr(elem->self());
				if (ref.is_valid()) {
					scripts.push_back(ref);
				}
			}
			elem = elem->next();
		}
	}

	// Base classes before the classes that extend them. A stable insertion sort
	// keeps it exact for this partial order.
	Vector<Ref<VLScript>> ordered;
	for (const Ref<VLScript> &scr : scripts) {
		int insert_at = ordered.size();
		for (int i = 0; i < ordered.size(); i++) {
			if (VLScriptDepSort()(scr, ordered[i])) {
				insert_at = i;
				break;
			}
		}
		ordered.insert(insert_at, scr);
	}

	Vector<Ref<VLScript>> marked;
	HashMap<const VLScript *, SavedStates> to_reload;

	for (const Ref<VLScript> &scr : ordered) {
		bool reload = p_scripts.has(scr) || to_reload.has(scr->get_base().ptr());
		if (!reload) {
			continue;
		}

		to_reload.insert(scr.ptr(), SavedStates());
		marked.push_back(scr);

		if (!p_soft_reload) {
			SavedStates &map = to_reload[scr.ptr()];
			while (true) {
				Object *obj;
				{
					MutexLock lock(mutex);
					if (scr->instances.is_empty()) {
						break;
					}
					obj = scr->instances.front()->get();
				}
				if (obj->get_script_instance()) {
					List<Pair<StringName, Variant>> state;
					obj->get_script_instance()->get_property_state(state);
					map[obj->get_instance_id()] = state;
					obj->set_script(Variant());
				} else {
					// An owner without instance cannot stay listed.
					MutexLock lock(mutex);
					scr->instances.erase(obj);
				}
			}

#ifdef TOOLS_ENABLED
			while (scr->placeholders.size()) {
				Object *obj = (*scr->placeholders.begin())->get_owner();
				if (obj->get_script_instance()) {
					List<Pair<StringName, Variant>> state;
					obj->get_script_instance()->get_property_state(state);
					map[obj->get_instance_id()] = state;
					obj->set_script(Variant());
				} else {
					// No instance: drop the placeholder so that the loop ends.
					scr->placeholders.erase(*scr->placeholders.begin());
				}
			}
#endif

			for (const KeyValue<ObjectID, List<Pair<StringName, Variant>>> &F : scr->pending_reload_state) {
				map[F.key] = F.value; // Pending state wins over what was just saved.
			}
		}
	}

	for (const Ref<VLScript> &scr : marked) {
		const SavedStates &saved = to_reload[scr.ptr()];

		print_verbose("VLScript: Reloading: " + scr->get_path());
		if (scr->is_built_in()) {
			// Built-in script of a scene: the source is taken from a fresh load of the scene.
			Ref<Resource> scene = ResourceLoader::load(scr->get_path().get_slice("::", 0), "", ResourceFormatLoader::CACHE_MODE_IGNORE_DEEP);
			ERR_CONTINUE(scene.is_null());
			Ref<VLScript> fresh;
			ERR_CONTINUE(fresh.is_null());
		} else {
			scr->load_source_code(scr->get_path());
		}
		scr->reload(p_soft_reload);

		for (const KeyValue<ObjectID, List<Pair<StringName, Variant>>> &F : saved) {
			const List<Pair<StringName, Variant>> &saved_state = F.value;
			Object *obj = ObjectDB::get_instance(F.key);
			if (!obj) {
				continue;
			}

			if (!p_soft_reload) {
				// Clear it just in case (may be a pending reload state).
				obj->set_script(Variant());
			}
			obj->set_script(scr);

			ScriptInstance *script_inst = obj->get_script_instance();
			if (!script_inst) {
				// Failed: keep the values for a later reload.
				if (!scr->pending_reload_state.has(obj->get_instance_id())) {
					scr->pending_reload_state[obj->get_instance_id()] = saved_state;
				}
				continue;
			}

			if (script_inst->is_placeholder() && scr->is_placeholder_fallback_enabled()) {
				PlaceHolderScriptInstance *placeholder = static_cast<PlaceHolderScriptInstance *>(script_inst);
				for (const Pair<StringName, Variant> &G : saved_state) {
					placeholder->property_set_fallback(G.first, G.second);
				}
			} else {
				for (const Pair<StringName, Variant> &G : saved_state) {
					script_inst->set(G.first, G.second);
				}
			}

			scr->pending_reload_state.erase(obj->get_instance_id());
		}
	}
}

void VLScriptLanguage::reload_all_scripts() {
	print_verbose("VLScript: Reloading all scripts");
	Array scripts;
	{
		MutexLock lock(mutex);
		SelfList<VLScript> *elem = script_list.first();
		while (elem) {
			if (elem->self()->get_path().is_resource_file()) {
				print_verbose("VLScript: Found: " + elem->self()->get_path());
				Ref<VLScript> ref;
				ref.reference_ptr(elem->self());
				if (ref.is_valid()) {
					scripts.push_back(ref);
				}
			}
			elem = elem->next();
		}
#ifdef TOOLS_ENABLED
		if (Engine::get_singleton()->is_editor_hint()) {
			// Reload the singletons' current objects into their globals.
			List<Engine::Singleton> singletons;
			Engine::get_singleton()->get_singletons(&singletons);
			for (const Engine::Singleton &E : singletons) {
				if (global_map.has(E.name)) {
					_add_global(E.name, E.ptr);
				}
			}
		}
#endif
	}

	reload_scripts(scripts, true);
}

void VLScriptLanguage::reload_tool_script(const Ref<Script> &p_script, bool p_soft_reload) {
	Array scripts;
	scripts.push_back(p_script);
	reload_scripts(scripts, p_soft_reload);
}
