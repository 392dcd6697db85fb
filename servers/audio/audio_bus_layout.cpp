// The bus layout resource and the server operations that apply and produce it.

#include "servers/audio_server.h"

#include "core/config/project_settings.h"
#include "core/io/resource_loader.h"

namespace {

const StringName &master_name() {
	static const StringName name("Master", true);
	return name;
}

// The bus or effect index of a property name, or -1 when it is out of range.
int64_t layout_index(const String &p_slice, int64_t p_limit) {
	const int64_t index = p_slice.to_int();
	return (index >= 0 && index < p_limit) ? index : -1;
}

} // namespace

bool AudioBusLayout::_set(const StringName &p_name, const Variant &p_value) {
	const String s = p_name;
	if (!s.begins_with("bus/")) {
		return false;
	}
	// Indices come from files: each is bounded before anything grows.
	const int64_t index = layout_index(s.get_slicec('/', 1), MAX_LAYOUT_BUSES);
	if (index < 0) {
		return false;
	}
	if (buses.size() <= index) {
		buses.resize(index + 1);
	}

	Bus &bus = buses.write[index];

	const String what = s.get_slicec('/', 2);

	if (what == "name") {
		bus.name = p_value;
	} else if (what == "solo") {
		bus.solo = p_value;
	} else if (what == "mute") {
		bus.mute = p_value;
	} else if (what == "bypass_fx") {
		bus.bypass = p_value;
	} else if (what == "volume_db") {
		bus.volume_db = p_value;
	} else if (what == "send") {
		bus.send = p_value;
	} else if (what == "effect") {
		const int64_t which = layout_index(s.get_slicec('/', 3), MAX_LAYOUT_EFFECTS);
		if (which < 0) {
			return false;
		}
		if (bus.effects.size() <= which) {
			bus.effects.resize(which + 1);
		}

		Bus::Effect &fx = bus.effects.write[which];

		const String fxwhat = s.get_slicec('/', 4);
		if (fxwhat == "effect") {
			fx.effect = Ref<AudioEffect>(Object::cast_to<AudioEffect>(p_value.operator Object *()));
		} else if (fxwhat == "enabled") {
			fx.enabled = p_value;
		} else {
			return false;
		}

		return true;
	} else {
		return false;
	}

	return true;
}

bool AudioBusLayout::_get(const StringName &p_name, Variant &r_ret) const {
	const String s = p_name;
	if (!s.begins_with("bus/")) {
		return false;
	}
	const int64_t index = s.get_slicec('/', 1).to_int();
	if (index < 0 || index >= buses.size()) {
		return false;
	}

	const Bus &bus = buses[index];

	const String what = s.get_slicec('/', 2);

	if (what == "name") {
		r_ret = bus.name;
	} else if (what == "solo") {
		r_ret = bus.solo;
	} else if (what == "mute") {
		r_ret = bus.mute;
	} else if (what == "bypass_fx") {
		r_ret = bus.bypass;
	} else if (what == "volume_db") {
		r_ret = bus.volume_db;
	} else if (what == "send") {
		r_ret = bus.send;
	} else if (what == "effect") {
		const int64_t which = s.get_slicec('/', 3).to_int();
		if (which < 0 || which >= bus.effects.size()) {
			return false;
		}

		const Bus::Effect &fx = bus.effects[which];

		const String fxwhat = s.get_slicec('/', 4);
		if (fxwhat == "effect") {
			r_ret = fx.effect;
		} else if (fxwhat == "enabled") {
			r_ret = fx.enabled;
		} else {
			return false;
		}

		return true;
	} else {
		return false;
	}

	return true;
}

void AudioBusLayout::_get_property_list(List<PropertyInfo> *p_list) const {
	const uint32_t usage = PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL;
	for (int i = 0; i < buses.size(); i++) {
		const String prefix = "bus/" + itos(i) + "/";
		p_list->push_back(PropertyInfo(Variant::STRING, prefix + "name", PROPERTY_HINT_NONE, "", usage));
		p_list->push_back(PropertyInfo(Variant::BOOL, prefix + "solo", PROPERTY_HINT_NONE, "", usage));
		p_list->push_back(PropertyInfo(Variant::BOOL, prefix + "mute", PROPERTY_HINT_NONE, "", usage));
		p_list->push_back(PropertyInfo(Variant::BOOL, prefix + "bypass_fx", PROPERTY_HINT_NONE, "", usage));
		p_list->push_back(PropertyInfo(Variant::FLOAT, prefix + "volume_db", PROPERTY_HINT_NONE, "", usage));
		p_list->push_back(PropertyInfo(Variant::STRING, prefix + "send", PROPERTY_HINT_NONE, "", usage));

		for (int j = 0; j < buses[i].effects.size(); j++) {
			const String fx_prefix = prefix + "effect/" + itos(j) + "/";
			p_list->push_back(PropertyInfo(Variant::OBJECT, fx_prefix + "effect", PROPERTY_HINT_NONE, "", usage));
			p_list->push_back(PropertyInfo(Variant::BOOL, fx_prefix + "enabled", PROPERTY_HINT_NONE, "", usage));
		}
	}
}

int AudioBusLayout::get_bus_effect_count(int p_bus) const {
	ERR_FAIL_INDEX_V(p_bus, buses.size(), 0);
	return buses[p_bus].effects.size();
}

AudioBusLayout::AudioBusLayout() {
	buses.resize(1);
	buses.write[0].name = master_name();
}

// Server side

void AudioServer::set_bus_layout(const Ref<AudioBusLayout> &p_bus_layout) {
	ERR_FAIL_COND(p_bus_layout.is_null() || p_bus_layout->buses.is_empty());

	lock();
	for (int i = 0; i < buses.size(); i++) {
		memdelete(buses[i]);
	}
	buses.resize(p_bus_layout->buses.size());
	bus_map.clear();
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->set_sample_bus_count(buses.size());
	}
	for (int i = 0; i < p_bus_layout->buses.size(); i++) {
		const AudioBusLayout::Bus &layout_bus = p_bus_layout->buses[i];
		Bus *bus = memnew(Bus);
		if (i == 0) {
			bus->name = master_name();
			if (AudioDriver::get_singleton()) {
				AudioDriver::get_singleton()->set_sample_bus_send(i, StringName());
			}
		} else {
			bus->name = layout_bus.name;
			bus->send = layout_bus.send;
			if (AudioDriver::get_singleton()) {
				AudioDriver::get_singleton()->set_sample_bus_send(i, bus->send);
			}
		}

		bus->solo = layout_bus.solo;
		bus->bypass = layout_bus.bypass;
		bus->mute = layout_bus.mute;
		bus->volume_db = layout_bus.volume_db;
		if (AudioDriver::get_singleton()) {
			AudioDriver::get_singleton()->set_sample_bus_solo(i, bus->solo);
			AudioDriver::get_singleton()->set_sample_bus_mute(i, bus->mute);
			AudioDriver::get_singleton()->set_sample_bus_volume_db(i, bus->volume_db);
		}

		for (int j = 0; j < layout_bus.effects.size(); j++) {
			const Ref<AudioEffect> fx = layout_bus.effects[j].effect;
			if (fx.is_valid()) {
				Bus::Effect bfx;
				bfx.effect = fx;
				bfx.enabled = layout_bus.effects[j].enabled;
				bfx.prof_time = 0;
				bus->effects.push_back(bfx);
			}
		}

		bus_map[bus->name] = bus;
		buses.write[i] = bus;

		buses[i]->channels.resize(channel_count);
		for (int j = 0; j < channel_count; j++) {
			buses[i]->channels.write[j].buffer.resize(buffer_size);
		}
		_update_bus_effects(i);
	}
#ifdef TOOLS_ENABLED
	set_edited(false);
#endif
	unlock();
}

Ref<AudioBusLayout> AudioServer::generate_bus_layout() const {
	Ref<AudioBusLayout> state;
	state.instantiate();

	state->buses.resize(buses.size());

	for (int i = 0; i < buses.size(); i++) {
		AudioBusLayout::Bus &layout_bus = state->buses.write[i];
		layout_bus.name = buses[i]->name;
		layout_bus.send = buses[i]->send;
		layout_bus.mute = buses[i]->mute;
		layout_bus.solo = buses[i]->solo;
		layout_bus.bypass = buses[i]->bypass;
		layout_bus.volume_db = buses[i]->volume_db;
		for (int j = 0; j < buses[i]->effects.size(); j++) {
			AudioBusLayout::Bus::Effect fx;
			fx.effect = buses[i]->effects[j].effect;
			fx.enabled = buses[i]->effects[j].enabled;
			layout_bus.effects.push_back(fx);
		}
	}

	return state;
}

void AudioServer::load_default_bus_layout() {
	String layout_path = "res://default_bus_layout.tres";
	if (ProjectSettings::get_singleton() && ProjectSettings::get_singleton()->has_setting("audio/buses/default_bus_layout")) {
		layout_path = GLOBAL_GET("audio/buses/default_bus_layout");
	}

	if (ResourceLoader::exists(layout_path)) {
		Ref<AudioBusLayout> default_layout = ResourceLoader::load(layout_path, "", ResourceFormatLoader::CACHE_MODE_REUSE);
		if (default_layout.is_valid()) {
			set_bus_layout(default_layout);
		}
	}
}
