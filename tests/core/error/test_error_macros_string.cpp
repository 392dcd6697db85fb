#include "core/error/error_macros.h"

#include "core/string/ustring.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

namespace {

int fail_with_string_message(int p_index) {
	ERR_FAIL_INDEX_V_MSG(p_index, 2, -1, String::utf8("bad \xc3\xa9"));
	return 0;
}

} // namespace

TEST(ErrorMacrosString, StringFormsConvertToUtf8) {
	ErrorCapture cap;
	const String e = String::utf8("caf\xc3\xa9");
	const String m = String::utf8("m\xc3\xa9ssage");

	_err_print_error("f", "a.cpp", 1, e);
	EXPECT_EQ(cap.last().error, "caf\xc3\xa9");
	EXPECT_EQ(cap.last().message, "");

	_err_print_error("f", "a.cpp", 1, e, "plain");
	EXPECT_EQ(cap.last().error, "caf\xc3\xa9");
	EXPECT_EQ(cap.last().message, "plain");

	_err_print_error("f", "a.cpp", 1, "plain", m, true, ERR_HANDLER_WARNING);
	EXPECT_EQ(cap.last().error, "plain");
	EXPECT_EQ(cap.last().message, "m\xc3\xa9ssage");
	EXPECT_TRUE(cap.last().editor_notify);
	EXPECT_EQ(cap.last().type, ERR_HANDLER_WARNING);

	_err_print_error("f", "a.cpp", 1, e, m);
	EXPECT_EQ(cap.last().error, "caf\xc3\xa9");
	EXPECT_EQ(cap.last().message, "m\xc3\xa9ssage");

	EXPECT_EQ(fail_with_string_message(5), -1);
	EXPECT_EQ(cap.last().error, "Index p_index = 5 is out of bounds (2 = 2).");
	EXPECT_EQ(cap.last().message, "bad \xc3\xa9");

	_err_print_error_asap(e, ERR_HANDLER_SHADER);
	EXPECT_EQ(cap.last().error, "caf\xc3\xa9");
	EXPECT_EQ(cap.last().function, "");
	EXPECT_EQ(cap.last().type, ERR_HANDLER_SHADER);

	ERR_PRINT(String("from a String"));
	EXPECT_EQ(cap.last().error, "from a String");
}
