#include "core/error/error_macros.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int fail_cond_v(bool p_cond) {
	ERR_FAIL_COND_V(p_cond, -1);
	return 1;
}

int fail_cond_v_msg(bool p_cond) {
	ERR_FAIL_COND_V_MSG(p_cond, 7 * 6, "custom message");
	return 1;
}

void fail_cond(bool p_cond, int *r_reached) {
	ERR_FAIL_COND(p_cond);
	*r_reached = 1;
}

int fail_index_v(int64_t p_index, int64_t p_size) {
	ERR_FAIL_INDEX_V(p_index, p_size, -1);
	return 0;
}

int fail_null_v(const int *p_ptr) {
	ERR_FAIL_NULL_V(p_ptr, -1);
	return *p_ptr;
}

constexpr int ERR_X = -1;

int fail_v() {
	ERR_FAIL_V(ERR_X);
}

int loops(int *r_continued) {
	int n = 0;
	for (int i = 0; i < 4; i++) {
		ERR_CONTINUE(i == 1);
		ERR_BREAK(i == 3);
		n++;
	}
	*r_continued = n;
	return n;
}

int print_once_site() {
	ERR_PRINT_ONCE("printed once");
	return 0;
}

void deprecated_site() {
	WARN_DEPRECATED;
}

} // namespace

TEST(ErrorMacros, ConditionTexts) {
	ErrorCapture cap;
	EXPECT_EQ(fail_cond_v(false), 1);
	EXPECT_TRUE(cap.empty());

	EXPECT_EQ(fail_cond_v(true), -1);
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().error, "Condition \"p_cond\" is true. Returning: -1");
	EXPECT_EQ(cap.last().message, "");
	EXPECT_EQ(cap.last().function, "fail_cond_v");
	EXPECT_EQ(cap.last().file, "tests/core/error/test_error_macros.cpp");
	EXPECT_EQ(cap.last().type, ERR_HANDLER_ERROR);
	EXPECT_FALSE(cap.last().editor_notify);

	EXPECT_EQ(fail_cond_v_msg(true), 42);
	EXPECT_EQ(cap.last().error, "Condition \"p_cond\" is true. Returning: 7 * 6");
	EXPECT_EQ(cap.last().message, "custom message");

	int reached = 0;
	fail_cond(true, &reached);
	EXPECT_EQ(reached, 0);
	EXPECT_EQ(cap.last().error, "Condition \"p_cond\" is true.");
	fail_cond(false, &reached);
	EXPECT_EQ(reached, 1);
}

TEST(ErrorMacros, IndexNullFailTexts) {
	ErrorCapture cap;
	EXPECT_EQ(fail_index_v(-1, 3), -1);
	EXPECT_EQ(cap.last().error, "Index p_index = -1 is out of bounds (p_size = 3).");
	EXPECT_EQ(fail_index_v(3, 3), -1);
	EXPECT_EQ(cap.last().error, "Index p_index = 3 is out of bounds (p_size = 3).");
	EXPECT_EQ(fail_index_v(2, 3), 0);
	EXPECT_EQ(cap.count(), 2u);

	EXPECT_EQ(fail_null_v(nullptr), -1);
	EXPECT_EQ(cap.last().error, "Parameter \"p_ptr\" is null.");

	EXPECT_EQ(fail_v(), -1);
	EXPECT_EQ(cap.last().error, "Method/function failed. Returning: ERR_X");
}

TEST(ErrorMacros, IndexTextBuiltAtRunTime) {
	ErrorCapture cap;
	_err_print_index_error("f", "a.cpp", 3, -1, 3, "p_index", "size()");
	EXPECT_EQ(cap.last().error, "Index p_index = -1 is out of bounds (size() = 3).");
	_err_print_index_error("f", "a.cpp", 3, -1, 3, "p_index", "size()", "msg", false, true);
	EXPECT_EQ(cap.last().error, "FATAL: Index p_index = -1 is out of bounds (size() = 3).");
	EXPECT_EQ(cap.last().message, "msg");
	_err_print_index_error("f", "a.cpp", 3, INT64_MIN, INT64_MAX, "i", "n");
	EXPECT_EQ(cap.last().error, "Index i = -9223372036854775808 is out of bounds (n = 9223372036854775807).");
}

TEST(ErrorMacros, LoopChecks) {
	ErrorCapture cap;
	int n = 0;
	loops(&n);
	EXPECT_EQ(n, 2);
	ASSERT_EQ(cap.count(), 2u);
	EXPECT_EQ(cap.errors[0].error, "Condition \"i == 1\" is true. Continuing.");
	EXPECT_EQ(cap.errors[1].error, "Condition \"i == 3\" is true. Breaking.");
}

TEST(ErrorMacros, PrintsWarningsAndOnce) {
	ErrorCapture cap;
	WARN_PRINT("a warning");
	EXPECT_EQ(cap.last().error, "a warning");
	EXPECT_EQ(cap.last().type, ERR_HANDLER_WARNING);
	ERR_PRINT_ED("an error");
	EXPECT_EQ(cap.last().type, ERR_HANDLER_ERROR);
	EXPECT_TRUE(cap.last().editor_notify);

	cap.clear();
	for (int i = 0; i < 3; i++) {
		print_once_site();
		deprecated_site();
	}
	ASSERT_EQ(cap.count(), 2u);
	EXPECT_EQ(cap.errors[0].error, "printed once");
	EXPECT_EQ(cap.errors[1].error, "This method has been deprecated and will be removed in the future.");
	EXPECT_EQ(cap.errors[1].type, ERR_HANDLER_WARNING);
}

TEST(ErrorMacros, TypeStrings) {
	EXPECT_STREQ(_error_handler_type_string(ERR_HANDLER_ERROR), "ERROR");
	EXPECT_STREQ(_error_handler_type_string(ERR_HANDLER_WARNING), "WARNING");
	EXPECT_STREQ(_error_handler_type_string(ERR_HANDLER_SCRIPT), "SCRIPT ERROR");
	EXPECT_STREQ(_error_handler_type_string(ERR_HANDLER_SHADER), "SHADER ERROR");
	EXPECT_STREQ(_error_handler_type_string((ErrorHandlerType)7), "UNKNOWN ERROR");
}

TEST(ErrorMacros, FallbackLayout) {
	testing::internal::CaptureStderr();
	_err_print_fallback("f", "a.cpp", 3, "T", ERR_HANDLER_ERROR, false);
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: T\n   at: f (a.cpp:3)\n");

	testing::internal::CaptureStderr();
	_err_print_fallback(nullptr, "a.cpp", 3, "T", ERR_HANDLER_WARNING, false);
	_err_print_fallback("f", nullptr, 3, "U", (ErrorHandlerType)7, false);
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "WARNING: T\nUNKNOWN ERROR: U\n");

	testing::internal::CaptureStderr();
	_err_print_fallback("f", "a.cpp", 3, "T", ERR_HANDLER_SHADER, true);
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "While attempting to print an error, another error was printed:\nSHADER ERROR: T\n   at: f (a.cpp:3)\n");
}

namespace {

struct ReentrantState {
	int calls = 0;
};

void reentrant_handler(void *p_ud, const char *, const char *, int, const char *, const char *, bool, ErrorHandlerType) {
	ReentrantState *st = static_cast<ReentrantState *>(p_ud);
	st->calls++;
	_err_print_error("inner", "b.cpp", 9, "inner error", "inner message");
}

} // namespace

TEST(ErrorMacros, ReentrantReportGoesToFallbackOnly) {
	ReentrantState st;
	ErrorHandlerList h;
	h.errfunc = reentrant_handler;
	h.userdata = &st;
	add_error_handler(&h);

	testing::internal::CaptureStderr();
	_err_print_error("outer", "a.cpp", 3, "outer error");
	const std::string out = testing::internal::GetCapturedStderr();
	remove_error_handler(&h);

	EXPECT_EQ(st.calls, 1);
	EXPECT_NE(out.find("While attempting to print an error, another error was printed:\nERROR: inner message\n   at: inner (b.cpp:9)\n"), std::string::npos) << out;
}

TEST(ErrorMacros, HandlerRegistration) {
	ErrorCapture a;
	ErrorCapture b;
	ErrorHandlerList extra;
	int extra_calls = 0;
	extra.userdata = &extra_calls;
	extra.errfunc = [](void *p_ud, const char *, const char *, int, const char *, const char *, bool, ErrorHandlerType) {
		(*static_cast<int *>(p_ud))++;
	};

	add_error_handler(&extra);
	add_error_handler(&extra); // Twice: still one entry.
	ERR_PRINT("x");
	EXPECT_EQ(extra_calls, 1);
	EXPECT_EQ(a.count(), 1u);
	EXPECT_EQ(b.count(), 1u);

	remove_error_handler(&extra);
	remove_error_handler(&extra); // Not registered: ignored.
	ERR_PRINT("y");
	EXPECT_EQ(extra_calls, 1);
	EXPECT_EQ(a.count(), 2u);
	EXPECT_EQ(b.count(), 2u);
}

TEST(ErrorMacros, HandlersSeeErrorAndMessage) {
	ErrorCapture cap;
	_err_print_error("f", "a.cpp", 3, "T", "M", true, ERR_HANDLER_SCRIPT);
	EXPECT_EQ(cap.last().function, "f");
	EXPECT_EQ(cap.last().file, "a.cpp");
	EXPECT_EQ(cap.last().line, 3);
	EXPECT_EQ(cap.last().error, "T");
	EXPECT_EQ(cap.last().message, "M");
	EXPECT_TRUE(cap.last().editor_notify);
	EXPECT_EQ(cap.last().type, ERR_HANDLER_SCRIPT);
}

TEST(ErrorMacros, AsapHasNoLocation) {
	ErrorCapture cap;
	_err_print_error_asap_utf8("device lost", ERR_HANDLER_ERROR);
	EXPECT_EQ(cap.last().function, "");
	EXPECT_EQ(cap.last().file, "");
	EXPECT_EQ(cap.last().line, 0);
	EXPECT_EQ(cap.last().error, "device lost");
}

TEST(ErrorMacrosDeathTest, FatalFormsStop) {
	EXPECT_DEATH({ CRASH_COND(1 + 1 == 2); }, "FATAL: Condition \"1 \\+ 1 == 2\" is true\\.");
	EXPECT_DEATH({ DEV_ASSERT(1 == 2); }, "FATAL: DEV_ASSERT failed  \"1 == 2\" is false\\.");
	EXPECT_DEATH({ CRASH_NOW_MSG("boom"); }, "boom");
	EXPECT_DEATH({
		int i = 5;
		CRASH_BAD_INDEX(i, 3);
	},
			"FATAL: Index i = 5 is out of bounds \\(3 = 3\\)\\.");
}

namespace {

void dev_check_site(int p_value) {
	DEV_CHECK_ONCE(p_value > 0);
}

} // namespace

TEST(ErrorMacros, DevCheckOncePrintsFirstFailureOnly) {
	ErrorCapture cap;
	dev_check_site(1); // Passing checks do not use up the site's report.
	EXPECT_EQ(cap.count(), 0u);
	for (int i = 0; i < 3; i++) {
		dev_check_site(0);
	}
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().error, "DEV_CHECK_ONCE failed  \"p_value > 0\" is false.");
	EXPECT_EQ(cap.last().type, ERR_HANDLER_ERROR);
	EXPECT_EQ(cap.last().function, "dev_check_site");
}
