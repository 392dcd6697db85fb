#pragma once

// OpenEXR streams over memory, for reading files held in a buffer and for
// writing into one. Include only from the codec's own .cpp files.

#include <ImfIO.h>

#include <cstdint>
#include <cstring>
#include <vector>

class ExrMemoryInput : public Imf::IStream {
	const char *data;
	uint64_t size;
	uint64_t pos = 0;

public:
	ExrMemoryInput(const uint8_t *p_data, uint64_t p_size) :
			Imf::IStream("memory"), data(reinterpret_cast<const char *>(p_data)), size(p_size) {}

	bool read(char p_dst[], int p_count) override;
	uint64_t tellg() override { return pos; }
	void seekg(uint64_t p_pos) override { pos = p_pos; }
};

class ExrMemoryOutput : public Imf::OStream {
	uint64_t pos = 0;

public:
	std::vector<char> bytes;

	ExrMemoryOutput() :
			Imf::OStream("memory") {}

	void write(const char p_src[], int p_count) override;
	uint64_t tellp() override { return pos; }
	void seekp(uint64_t p_pos) override { pos = p_pos; }
};
