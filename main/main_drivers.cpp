#include "main/main_state.h"

Vector<MainDisplayDriverInfo> main_display_drivers() {
	Vector<MainDisplayDriverInfo> drivers;
	// Waits for the display server registry.
	return drivers;
}

Vector<String> main_audio_driver_names() {
	Vector<String> names;
	// Waits for the audio driver registry.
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
