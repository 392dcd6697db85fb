#include "core/error/error_list.h"

#include <gtest/gtest.h>

#include <string>

TEST(ErrorList, ValuesAndTexts) {
	struct Case {
		Error value;
		int number;
		const char *text;
	};
	const Case cases[] = {
		{ OK, 0, "OK" },
		{ FAILED, 1, "Failed" },
		{ ERR_PARAMETER_RANGE_ERROR, 5, "Parameter out of range" },
		{ ERR_OUT_OF_MEMORY, 6, "Out of memory" },
		{ ERR_FILE_BAD_DRIVE, 8, "File: Bad drive" },
		{ ERR_FILE_NO_PERMISSION, 10, "File: Permission denied" },
		{ ERR_FILE_CANT_OPEN, 12, "Can't open file" },
		{ ERR_FILE_MISSING_DEPENDENCIES, 17, "Missing dependencies for file" },
		{ ERR_FILE_EOF, 18, "End of file" },
		{ ERR_CANT_ACQUIRE_RESOURCE, 28, "Can't acquire resource" },
		{ ERR_INVALID_PARAMETER, 31, "Invalid parameter" },
		{ ERR_CYCLIC_LINK, 40, "Cyclic link detected" },
		{ ERR_HELP, 46, "Help" },
		{ ERR_PRINTER_ON_FIRE, 48, "Printer on fire" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ((int)c.value, c.number);
		EXPECT_STREQ(error_names[c.value], c.text);
	}
	EXPECT_EQ((int)ERR_MAX, 49);
}
