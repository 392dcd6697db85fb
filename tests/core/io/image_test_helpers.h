#pragma once

// Test helpers for Image: numbered pixels, byte lists and error texts.

#include "core/io/image.h"
#include "tests/core/error_capture.h"

#include <string>
#include <vector>

namespace image_test {

// An image whose bytes count up from 1.
inline Ref<Image> numbered(int p_w, int p_h, Image::Format p_format = Image::FORMAT_L8) {
	Ref<Image> img = Image::create_empty(p_w, p_h, false, p_format);
	Vector<uint8_t> d = img->get_data();
	for (int64_t i = 0; i < d.size(); i++) {
		d.write[i] = uint8_t(i + 1);
	}
	img->set_data(p_w, p_h, false, p_format, d);
	return img;
}

inline Vector<uint8_t> bytes_of(std::initializer_list<int> p_values) {
	Vector<uint8_t> v;
	for (int x : p_values) {
		v.push_back((uint8_t)x);
	}
	return v;
}

// Every byte of the image, all levels.
inline std::vector<int> bytes(const Ref<Image> &p_img) {
	std::vector<int> out;
	for (int64_t i = 0; i < p_img->get_data_size(); i++) {
		out.push_back(p_img->get_data()[i]);
	}
	return out;
}

// True when a report's condition or message contains the text.
inline bool has_message(const ErrorCapture &p_cap, const std::string &p_text) {
	for (const CapturedError &e : p_cap.errors) {
		if (e.message.find(p_text) != std::string::npos || e.error.find(p_text) != std::string::npos) {
			return true;
		}
	}
	return false;
}

} // namespace image_test
