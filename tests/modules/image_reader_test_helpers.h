#pragma once

// Test helpers for image readers: byte builders and a load from memory.

#include "core/io/file_access_memory.h"
#include "core/io/image.h"
#include "core/io/image_loader.h"

#include <cstdint>
#include <initializer_list>

namespace image_reader_test {

// Little-endian byte builder.
struct Bytes {
	Vector<uint8_t> v;
	Bytes &u8(uint8_t p_b) {
		v.push_back(p_b);
		return *this;
	}
	Bytes &u16(uint16_t p_w) { return u8(p_w & 0xFF).u8(p_w >> 8); }
	Bytes &u32(uint32_t p_w) { return u16(p_w & 0xFFFF).u16(p_w >> 16); }
	Bytes &list(std::initializer_list<uint8_t> p_bytes) {
		for (uint8_t b : p_bytes) {
			u8(b);
		}
		return *this;
	}
	Bytes &fill(int p_count, uint8_t p_b) {
		for (int i = 0; i < p_count; i++) {
			u8(p_b);
		}
		return *this;
	}
	Bytes &text(const char *p_s) {
		while (*p_s) {
			u8(uint8_t(*p_s++));
		}
		return *this;
	}
};

// Loads p_bytes with p_loader into a fresh image; r_image stays null on failure.
inline Error load(ImageFormatLoader &p_loader, const Vector<uint8_t> &p_bytes, Ref<Image> &r_image, uint32_t p_flags = 0) {
	Ref<FileAccessMemory> f;
	f.instantiate();
	// The memory file refuses a null buffer; one spare byte keeps empty input valid.
	Vector<uint8_t> storage = p_bytes;
	storage.push_back(0);
	f->open_custom(storage.ptr(), p_bytes.size());
	Ref<Image> img;
	img.instantiate();
	Error err = p_loader.load_image(img, f, p_flags, 1.0);
	r_image = err == OK ? img : Ref<Image>();
	return err;
}


// The RGBA8 bytes of one pixel.
inline Vector<uint8_t> rgba_at(const Ref<Image> &p_image, int p_x, int p_y) {
	const Vector<uint8_t> data = p_image->get_data();
	const int ofs = (p_y * p_image->get_width() + p_x) * 4;
	return data.slice(ofs, ofs + 4);
}

inline Vector<uint8_t> rgba(uint8_t p_r, uint8_t p_g, uint8_t p_b, uint8_t p_a) {
	Vector<uint8_t> v;
	v.push_back(p_r);
	v.push_back(p_g);
	v.push_back(p_b);
	v.push_back(p_a);
	return v;
}

} // namespace image_reader_test
