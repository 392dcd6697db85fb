#include "tests/modules/vlscript/vlscript_test_utils.h"

#include <gtest/gtest.h>

namespace {

TEST(VLScriptParserTree, PrintsTheDocumentedExample) {
	VLParseResult r = vl_parse(
			"extends Node\n"
			"var speed: int = 2\n"
			"func run(x):\n"
			"\tif x > 1:\n"
			"\t\treturn x * speed\n"
			"\tpass\n");
	EXPECT_EQ(r.errors, "");
	EXPECT_EQ(r.tree,
			"Class <unnamed> Extends Node :\n"
			"|   Variable speed : int\n"
			"|   |   = 2\n"
			"\n"
			"|   Function run( x ) :\n"
			"|   |   If (x > 1) :\n"
			"|   |   |   Return (x * speed)\n"
			"|   |   Pass\n");
}

} // namespace
