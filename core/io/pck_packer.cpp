#include "core/io/pck_packer.h"

#include "core/io/file_access.h"

bool PCKPacker::is_open() const {
	return file.is_valid();
}

PCKPacker::PCKPacker() {
}

PCKPacker::~PCKPacker() {
}
