#include "core/io/xml_parser.h"

#include "core/os/memory.h"

XMLParser::~XMLParser() {
	if (data_copy) {
		memdelete_arr(data_copy);
		data_copy = nullptr;
	}
}
