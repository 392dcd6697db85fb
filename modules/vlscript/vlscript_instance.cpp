#include "modules/vlscript/vlscript.h"
#include "modules/vlscript/vlscript_rpc_callable.h"

#include "core/object/class_db.h"

namespace {
// Calls a script function on an instance if the class is valid and has it.
bool _call_if_present(VLScript *p_script, VLScriptInstance *p_instance, const StringName &p_name, const Variant **p_args, int p_argcount, Variant &r_ret) {
	if (!likely(p_script->is_valid())) {
		return false;
	}
	HashMap<StringName, VLScriptFunction *>::ConstIterator E = p_script->debug_get_member_functions().find(p_name);
	if (!E) {
		return false;
	}
	Callable::CallError err;
	r_ret = E->value->call(p_instance, p_args, p_argcount, err);
	return err.error == Callable::CallError::CALL_OK;
}
} // namespace

VLScriptInstance::SetResult VLScriptInstance::_set_through_setter(const VLScript::MemberInfo &p_member, bool p_class_valid, const Variant &p_value, Variant &r_value) {
	if (!_coerce_to_member_type(p_member, p_value, r_value)) {
		return SET_REFUSED;
	}
	if (likely(p_class_valid) && p_member.setter) {
		const Variant *args = &r_value;
		Callable::CallError err;
		callp(p_member.setter, &args, 1, err);
		return err.error == Callable::CallError::CALL_OK ? SET_DONE : SET_REFUSED;
	}
	return SET_STORE;
}

bool VLScriptInstance::set(const StringName &p_name, const Variant &p_value) {
	{
		HashMap<StringName, VLScript::MemberInfo>::ConstIterator E = script->member_indices.find(p_name);
		if (E) {
			Variant value;
			const SetResult result = _set_through_setter(E->value, script->valid, p_value, value);
			if (result != SET_STORE) {
				return result == SET_DONE;
			}
			ERR_FAIL_INDEX_V(E->value.index, members.size(), false);
			members.write[E->value.index] = value;
			return true;
		}
	}

	VLScript *sptr = script.ptr();
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	while (sptr) {
		{
			HashMap<StringName, VLScript::MemberInfo>::ConstIterator E = sptr->static_variables_indices.find(p_name);
			if (E) {
				Variant value;
				const SetResult result = _set_through_setter(E->value, sptr->valid, p_value, value);
				if (result != SET_STORE) {
					return result == SET_DONE;
				}
				return sptr->set_static_variable(p_name, value);
			}
		}

		if (lang) {
			Variant name = p_name;
			const Variant *args[2] = { &name, &p_value };
			Variant ret;
			if (_call_if_present(sptr, this, lang->strings._set, args, 2, ret) && ret.get_type() == Variant::BOOL && ret.operator bool()) {
				return true;
			}
		}
		sptr = sptr->base.ptr();
	}

	return false;
}

bool VLScriptInstance::get(const StringName &p_name, Variant &r_ret) const {
	{
		HashMap<StringName, VLScript::MemberInfo>::ConstIterator E = script->member_indices.find(p_name);
		if (E) {
			if (likely(script->valid) && E->value.getter) {
				Callable::CallError err;
				const Variant ret = const_cast<VLScriptInstance *>(this)->callp(E->value.getter, nullptr, 0, err);
				r_ret = (err.error == Callable::CallError::CALL_OK) ? ret : Variant();
				return true;
			}
			ERR_FAIL_INDEX_V(E->value.index, members.size(), false);
			r_ret = members[E->value.index];
			return true;
		}
	}

	const VLScript *sptr = script.ptr();
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	while (sptr) {
		{
			HashMap<StringName, Variant>::ConstIterator E = sptr->constants.find(p_name);
			if (E) {
				r_ret = E->value;
				return true;
			}
		}
		{
			HashMap<StringName, VLScript::MemberInfo>::ConstIterator E = sptr->static_variables_indices.find(p_name);
			if (E) {
				if (likely(sptr->valid) && E->value.getter) {
					Callable::CallError ce;
					const Variant ret = const_cast<VLScript *>(sptr)->callp(E->value.getter, nullptr, 0, ce);
					r_ret = (ce.error == Callable::CallError::CALL_OK) ? ret : Variant();
					return true;
				}
				sptr->get_static_variable(p_name, r_ret);
				return true;
			}
		}
		{
			HashMap<StringName, MethodInfo>::ConstIterator E = sptr->signals.find(p_name);
			if (E) {
				r_ret = Signal(owner, E->key);
				return true;
			}
		}
		if (likely(sptr->valid)) {
			HashMap<StringName, VLScriptFunction *>::ConstIterator E = sptr->member_functions.find(p_name);
			if (E) {
				if (sptr->rpc_config.has(p_name)) {
					r_ret = Callable(memnew(VLScriptRPCCallable(owner, E->key)));
				} else {
					r_ret = Callable(owner, E->key);
				}
				return true;
			}
		}
		{
			HashMap<StringName, Ref<VLScript>>::ConstIterator E = sptr->subclasses.find(p_name);
			if (E) {
				r_ret = E->value;
				return true;
			}
		}
		if (lang) {
			Variant name = p_name;
			const Variant *args[1] = { &name };
			Variant ret;
			if (_call_if_present(const_cast<VLScript *>(sptr), const_cast<VLScriptInstance *>(this), lang->strings._get, args, 1, ret) && ret.get_type() != Variant::NIL) {
				r_ret = ret;
				return true;
			}
		}
		sptr = sptr->base.ptr();
	}

	return false;
}

Variant::Type VLScriptInstance::get_property_type(const StringName &p_name, bool *r_is_valid) const {
	if (script->member_indices.has(p_name)) {
		if (r_is_valid) {
			*r_is_valid = true;
		}
		return script->member_indices[p_name].property_info.type;
	}
	if (r_is_valid) {
		*r_is_valid = false;
	}
	return Variant::NIL;
}

void VLScriptInstance::validate_property(PropertyInfo &p_property) const {
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	if (!lang) {
		return;
	}
	const VLScript *sptr = script.ptr();
	while (sptr) {
		if (likely(sptr->valid)) {
			HashMap<StringName, VLScriptFunction *>::ConstIterator E = sptr->member_functions.find(lang->strings._validate_property);
			if (E) {
				Variant property = (Dictionary)p_property;
				const Variant *args[1] = { &property };
				Callable::CallError err;
				E->value->call(const_cast<VLScriptInstance *>(this), args, 1, err);
				if (err.error == Callable::CallError::CALL_OK) {
					p_property = PropertyInfo::from_dict(property);
					return;
				}
			}
		}
		sptr = sptr->base.ptr();
	}
}

void VLScriptInstance::get_property_list(List<PropertyInfo> *p_properties) const {
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	const VLScript *sptr = script.ptr();

	List<PropertyInfo> props;

	while (sptr) {
		if (likely(sptr->valid) && lang) {
			HashMap<StringName, VLScriptFunction *>::ConstIterator E = sptr->member_functions.find(lang->strings._get_property_list);
			if (E) {
				Callable::CallError err;
				Variant ret = E->value->call(const_cast<VLScriptInstance *>(this), nullptr, 0, err);
				if (err.error == Callable::CallError::CALL_OK) {
					ERR_FAIL_COND_MSG(ret.get_type() != Variant::ARRAY, "Wrong type for _get_property_list, must be an array of dictionaries.");

					Array arr = ret;
					for (int i = 0; i < arr.size(); i++) {
						Dictionary d = arr[i];
						ERR_CONTINUE(!d.has("name"));
						ERR_CONTINUE(!d.has("type"));

						PropertyInfo pinfo;
						pinfo.name = d["name"];
						pinfo.type = Variant::Type(d["type"].operator int());
						if (d.has("hint")) {
							pinfo.hint = PropertyHint(d["hint"].operator int());
						}
						if (d.has("hint_string")) {
							pinfo.hint_string = d["hint_string"];
						}
						if (d.has("usage")) {
							pinfo.usage = d["usage"];
						}
						if (d.has("class_name")) {
							pinfo.class_name = d["class_name"];
						}

						ERR_CONTINUE(pinfo.name.is_empty() && (pinfo.usage & PROPERTY_USAGE_STORAGE));
						ERR_CONTINUE(pinfo.type < 0 || pinfo.type >= Variant::VARIANT_MAX);

						props.push_back(pinfo);
					}
				}
			}
		}

		// Own members first, in declaration order.
		List<PropertyInfo> own;
		sptr->_get_own_member_properties(&own);
		for (List<PropertyInfo>::Element *F = own.back(); F; F = F->prev()) {
			props.push_front(F->get());
		}

		p_properties->push_back(sptr->get_class_category());

		for (PropertyInfo &prop : props) {
			validate_property(prop);
			p_properties->push_back(prop);
		}

		props.clear();

		sptr = sptr->base.ptr();
	}
}

bool VLScriptInstance::property_can_revert(const StringName &p_name) const {
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	if (!lang) {
		return false;
	}
	Variant name = p_name;
	const Variant *args[1] = { &name };
	const VLScript *sptr = script.ptr();
	while (sptr) {
		Variant ret;
		if (_call_if_present(const_cast<VLScript *>(sptr), const_cast<VLScriptInstance *>(this), lang->strings._property_can_revert, args, 1, ret) && ret.get_type() == Variant::BOOL && ret.operator bool()) {
			return true;
		}
		sptr = sptr->base.ptr();
	}
	return false;
}

bool VLScriptInstance::property_get_revert(const StringName &p_name, Variant &r_ret) const {
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	if (!lang) {
		return false;
	}
	Variant name = p_name;
	const Variant *args[1] = { &name };
	const VLScript *sptr = script.ptr();
	while (sptr) {
		Variant ret;
		if (_call_if_present(const_cast<VLScript *>(sptr), const_cast<VLScriptInstance *>(this), lang->strings._property_get_revert, args, 1, ret) && ret.get_type() != Variant::NIL) {
			r_ret = ret;
			return true;
		}
		sptr = sptr->base.ptr();
	}
	return false;
}

void VLScriptInstance::get_method_list(List<MethodInfo> *p_list) const {
	const VLScript *sptr = script.ptr();
	while (sptr) {
		for (const KeyValue<StringName, VLScriptFunction *> &E : sptr->member_functions) {
			p_list->push_back(E.value->get_method_info());
		}
		sptr = sptr->base.ptr();
	}
}

bool VLScriptInstance::has_method(const StringName &p_method) const {
	const VLScript *sptr = script.ptr();
	while (sptr) {
		if (sptr->member_functions.has(p_method)) {
			return true;
		}
		sptr = sptr->base.ptr();
	}
	return false;
}

int VLScriptInstance::get_method_argument_count(const StringName &p_method, bool *r_is_valid) const {
	const VLScript *sptr = script.ptr();
	while (sptr) {
		HashMap<StringName, VLScriptFunction *>::ConstIterator E = sptr->member_functions.find(p_method);
		if (E) {
			if (r_is_valid) {
				*r_is_valid = true;
			}
			return E->value->get_argument_count();
		}
		sptr = sptr->base.ptr();
	}
	if (r_is_valid) {
		*r_is_valid = false;
	}
	return 0;
}

Variant VLScriptInstance::callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	VLScript *sptr = script.ptr();
	if (unlikely(p_method == SNAME("_ready"))) {
		// Members initialised when the node is ready get their values first, root base first.
		List<VLScript *> chain;
		for (VLScript *s = sptr; s; s = s->base.ptr()) {
			chain.push_front(s);
		}
		for (VLScript *s : chain) {
			if (likely(s->valid) && s->implicit_ready) {
				Callable::CallError err;
				s->implicit_ready->call(this, nullptr, 0, err);
			}
		}
	}

	while (sptr) {
		if (likely(sptr->valid)) {
			HashMap<StringName, VLScriptFunction *>::Iterator E = sptr->member_functions.find(p_method);
			if (E) {
				return E->value->call(this, p_args, p_argcount, r_error);
			}
		}
		sptr = sptr->base.ptr();
	}
	r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
	return Variant();
}

void VLScriptInstance::notification(int p_notification, bool p_reversed) {
	if (unlikely(!script->valid)) {
		return;
	}
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	if (!lang) {
		return;
	}

	Variant value = p_notification;
	const Variant *args[1] = { &value };

	List<VLScript *> pl;
	VLScript *sptr = script.ptr();
	while (sptr) {
		if (p_reversed) {
			pl.push_back(sptr);
		} else {
			pl.push_front(sptr);
		}
		sptr = sptr->base.ptr();
	}
	for (VLScript *sc : pl) {
		if (likely(sc->valid)) {
			HashMap<StringName, VLScriptFunction *>::Iterator E = sc->member_functions.find(lang->strings._notification);
			if (E) {
				Callable::CallError err;
				E->value->call(this, args, 1, err);
			}
		}
	}
}

String VLScriptInstance::to_string(bool *r_valid) {
	if (has_method(CoreStringName(_to_string))) {
		Callable::CallError ce;
		Variant ret = callp(CoreStringName(_to_string), nullptr, 0, ce);
		if (ce.error == Callable::CallError::CALL_OK) {
			if (ret.get_type() != Variant::STRING) {
				if (r_valid) {
					*r_valid = false;
				}
				ERR_FAIL_V_MSG(String(), "Wrong type for " + String(CoreStringName(_to_string)) + ", must be a String.");
			}
			if (r_valid) {
				*r_valid = true;
			}
			return ret.operator String();
		}
	}
	if (r_valid) {
		*r_valid = false;
	}
	return String();
}

Ref<Script> VLScriptInstance::get_script() const {
	return script;
}

ScriptLanguage *VLScriptInstance::get_language() {
	return VLScriptLanguage::get_singleton();
}

const Variant VLScriptInstance::get_rpc_config() const {
	return script->get_rpc_config();
}

void VLScriptInstance::reload_members() {
	Vector<Variant> new_members;
	new_members.resize(script->member_indices.size());

	// Keep values of members that still exist, by name, where they still fit the declared type.
	for (const KeyValue<StringName, VLScript::MemberInfo> &E : script->member_indices) {
		HashMap<StringName, int>::ConstIterator old = member_indices_cache.find(E.key);
		if (!old || old->value < 0 || old->value >= members.size()) {
			continue;
		}
		ERR_CONTINUE(E.value.index < 0 || E.value.index >= new_members.size());
		Variant value;
		if (!_coerce_to_member_type(E.value, members[old->value], value)) {
			// The old value does not fit the new declared type.
			value = VLScriptFunction::_get_default_variant_for_data_type(E.value.data_type);
		}
		new_members.write[E.value.index] = value;
	}

	if (VLScriptFunction::is_running_on(this)) {
		retired_members.push_back(members);
	}
	members = new_members;

	member_indices_cache.clear();
	for (const KeyValue<StringName, VLScript::MemberInfo> &E : script->member_indices) {
		member_indices_cache[E.key] = E.value.index;
	}
}

VLScriptInstance::~VLScriptInstance() {
	VLScriptLanguageLock lock;

	// A call suspended on this instance never resumes after the instance is gone.
	VLScript::_cancel_pending_states(pending_function_states, false);

	if (script.is_valid() && owner) {
		script->instances.erase(owner);
	}
}
