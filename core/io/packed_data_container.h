#pragma once

#include "core/io/resource.h"
#include "core/templates/vector.h"

// Values packed into one byte buffer for reading in place. Least form: the
// buffer and its length.
class PackedDataContainer : public Resource {
	GDCLASS(PackedDataContainer, Resource);

	Vector<uint8_t> data;
	int datalen = 0;

protected:
	static void _bind_methods() {}

public:
	const Vector<uint8_t> &get_data() const { return data; }
	int size_bytes() const { return datalen; }
};
