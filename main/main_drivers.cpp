#include "main/main_state.h"

#include "servers/audio_server.h"
#include "servers/display/display_server.h"

Vector<MainDisplayDriverInfo> main_display_drivers() {
	Vector<MainDisplayDriverInfo> drivers;
	for (int i = 0; i < DisplayServer::get_create_function_count(); i++) {
		MainDisplayDriverInfo info;
		info.name = String::utf8(DisplayServer::get_create_function_name(i));
		info.rendering_drivers = DisplayServer::get_create_function_rendering_drivers(i);
		drivers.push_back(info);
	}
	return drivers;
}

Vector<String> main_audio_driver_names() {
	Vector<String> names;
	for (int i = 0; i < AudioDriverManager::get_driver_count(); i++) {
		names.push_back(String::utf8(AudioDriverManager::get_driver(i)->get_name()));
	}
	return names;
}

String main_quoted_list(const Vector<String> &p_names) {
	String list;
	for (int i = 0; i < p_names.size(); i++) {
		if (i > 0) {
			list += (i == p_names.size() - 1) ? " and " : ", ";
		}
		list += "'" + p_names[i] + "'";
	}
	return list;
}
