#include "platform/linuxbsd/os_linuxbsd.h"

#include "core/io/file_access.h"
#include "core/templates/hash_set.h"

#include <gtest/gtest.h>

namespace {

OS_LinuxBSD *os() {
	return static_cast<OS_LinuxBSD *>(OS::get_singleton());
}

bool has_dejavu() {
	return os()->get_system_fonts().has("DejaVu Sans");
}

TEST(OSLinuxBSDFonts, FamilyListIsCleanAndUnique) {
	const Vector<String> fonts = os()->get_system_fonts();
	HashSet<String> seen;
	for (const String &name : fonts) {
		EXPECT_FALSE(name.is_empty());
		EXPECT_FALSE(name.begins_with("."));
		EXPECT_NE(name.to_lower(), "lastresort");
		EXPECT_FALSE(seen.has(name)) << name.utf8().get_data();
		seen.insert(name);
	}
}

TEST(OSLinuxBSDFonts, PathsByFamilyWeightAndSlant) {
	if (!has_dejavu()) {
		GTEST_SKIP() << "DejaVu fonts are not installed";
	}
	const String regular = os()->get_system_font_path("DejaVu Sans");
	EXPECT_TRUE(regular.ends_with("DejaVuSans.ttf")) << regular.utf8().get_data();
	EXPECT_TRUE(FileAccess::exists(regular));
	const String bold = os()->get_system_font_path("DejaVu Sans", 700);
	EXPECT_TRUE(bold.ends_with("DejaVuSans-Bold.ttf")) << bold.utf8().get_data();
	// Case is ignored for family names.
	EXPECT_EQ(os()->get_system_font_path("dejavu sans"), regular);

	// Generic names reach some installed face, whatever their case.
	for (const char *generic : { "sans-serif", "Sans-Serif", "monospace", "serif" }) {
		const String path = os()->get_system_font_path(generic);
		EXPECT_FALSE(path.is_empty()) << generic;
		EXPECT_TRUE(FileAccess::exists(path)) << generic;
	}
	EXPECT_EQ(os()->get_system_font_path("No Such Family Anywhere"), String());
	EXPECT_EQ(os()->get_system_font_path(""), String());
}

TEST(OSLinuxBSDFonts, FaceForText) {
	if (!has_dejavu()) {
		GTEST_SKIP() << "DejaVu fonts are not installed";
	}
	const Vector<String> latin = os()->get_system_font_path_for_text("DejaVu Sans", "Hello");
	ASSERT_EQ(latin.size(), 1);
	EXPECT_TRUE(latin[0].ends_with("DejaVuSans.ttf"));
	// An unknown family still finds a face that can draw the text.
	const Vector<String> fallback = os()->get_system_font_path_for_text("No Such Family Anywhere", "Hello");
	ASSERT_EQ(fallback.size(), 1);
	EXPECT_TRUE(FileAccess::exists(fallback[0]));
}

} // namespace
