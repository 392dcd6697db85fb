#include "core/io/config_file.h"

#include "core/io/file_access.h"
#include "core/object/class_db.h"
#include "core/string/string_name.h"
#include "core/variant/variant.h"
#include "drivers/unix/file_access_unix.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

class ConfigFileTest : public ::testing::Test {
protected:
	void SetUp() override {
		if (!StringName::is_configured()) {
			StringName::setup();
		}
		Variant::register_types();
		FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_FILESYSTEM);
		path = String::utf8(("/tmp/vorel_config_test_" + std::to_string(getpid()) + ".cfg").c_str());
	}
	void TearDown() override { std::remove(path.utf8().get_data()); }

	String path;
};

std::string u8(const String &p_str) {
	return std::string(p_str.utf8().get_data());
}

std::vector<std::string> list(const PackedStringArray &p_arr) {
	std::vector<std::string> out;
	for (int i = 0; i < p_arr.size(); i++) {
		out.push_back(u8(p_arr[i]));
	}
	return out;
}

TEST_F(ConfigFileTest, ScriptInterface) {
	ClassDB::register_class<Object>();
	ClassDB::register_class<RefCounted>();
	ClassDB::register_class<ConfigFile>();
	EXPECT_TRUE(ClassDB::can_instantiate("ConfigFile"));
	const char *methods[] = { "set_value", "get_value", "has_section", "has_section_key", "get_sections", "get_section_keys", "erase_section", "erase_section_key", "load", "parse", "save", "encode_to_text", "load_encrypted", "load_encrypted_pass", "save_encrypted", "save_encrypted_pass", "clear" };
	for (const char *m : methods) {
		EXPECT_TRUE(ClassDB::has_method("ConfigFile", m)) << m;
	}
	const Vector<Error> errs = ClassDB::get_method_error_return_values("ConfigFile", "load");
	ASSERT_EQ(errs.size(), 1);
	EXPECT_EQ(errs[0], ERR_FILE_CANT_OPEN);
}

TEST_F(ConfigFileTest, EncodeLayout) {
	Ref<ConfigFile> cf;
	cf.instantiate();
	cf->set_value("", "a", 1);
	cf->set_value("s", "b", 2);
	EXPECT_EQ(u8(cf->encode_to_text()), "a=1\n\n[s]\n\nb=2\n");

	// Keys of the unnamed section go first even when set last.
	Ref<ConfigFile> late;
	late.instantiate();
	late->set_value("s", "b", 2);
	late->set_value("t", "c", "x");
	late->set_value("", "a", 1);
	EXPECT_EQ(u8(late->encode_to_text()), "a=1\n\n[s]\n\nb=2\n\n[t]\n\nc=\"x\"\n");
	EXPECT_EQ(list(late->get_sections()), (std::vector<std::string>{ "", "s", "t" }));
}

TEST_F(ConfigFileTest, SectionWithBracketRoundTrips) {
	Ref<ConfigFile> cf;
	cf.instantiate();
	cf->set_value("a]b", "k", 1);
	const String text = cf->encode_to_text();
	EXPECT_EQ(u8(text), "[a\\]b]\n\nk=1\n");

	Ref<ConfigFile> back;
	back.instantiate();
	ASSERT_EQ(back->parse(text), OK);
	EXPECT_EQ(list(back->get_sections()), (std::vector<std::string>{ "a]b" }));

	ASSERT_EQ(cf->save(path), OK);
	Ref<ConfigFile> loaded;
	loaded.instantiate();
	ASSERT_EQ(loaded->load(path), OK);
	EXPECT_EQ(loaded->get_value("a]b", "k"), Variant(1));
}

TEST_F(ConfigFileTest, QuotedKeys) {
	Ref<ConfigFile> cf;
	cf.instantiate();
	cf->set_value("s", "a b", 1);
	cf->set_value("s", "x=y", 2);
	cf->set_value("s", "q\"t", 3);
	const String text = cf->encode_to_text();
	EXPECT_EQ(u8(text), "[s]\n\n\"a b\"=1\n\"x=y\"=2\n\"q\\\"t\"=3\n");

	Ref<ConfigFile> back;
	back.instantiate();
	ASSERT_EQ(back->parse(text), OK);
	EXPECT_EQ(list(back->get_section_keys("s")), (std::vector<std::string>{ "a b", "x=y", "q\"t" }));

	Ref<ConfigFile> bare;
	bare.instantiate();
	ASSERT_EQ(bare->parse("[s]\na b=1\n"), OK);
	EXPECT_TRUE(bare->has_section_key("s", "ab"));
}

TEST_F(ConfigFileTest, NilErasesAndEmptySectionsVanish) {
	ErrorCapture cap;
	Ref<ConfigFile> cf;
	cf.instantiate();
	cf->set_value("missing", "k", Variant());
	EXPECT_TRUE(cap.empty());
	EXPECT_FALSE(cf->has_section("missing"));

	cf->set_value("s", "a", 1);
	cf->set_value("s", "b", 2);
	cf->set_value("s", "a", 3);
	EXPECT_EQ(list(cf->get_section_keys("s")), (std::vector<std::string>{ "a", "b" }));
	cf->set_value("s", "a", Variant());
	cf->set_value("s", "b", Variant());
	EXPECT_FALSE(cf->has_section("s"));
	EXPECT_TRUE(cf->get_sections().is_empty());
	EXPECT_TRUE(cap.empty());
}

TEST_F(ConfigFileTest, AccessorReports) {
	Ref<ConfigFile> cf;
	cf.instantiate();
	cf->set_value("s", "k", 1);

	ErrorCapture cap;
	EXPECT_EQ(cf->get_value("s", "nope", 5), Variant(5));
	EXPECT_TRUE(cap.empty());

	EXPECT_EQ(cf->get_value("s", "nope").get_type(), Variant::NIL);
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().error, "Condition \"p_default.get_type() == Variant::NIL\" is true. Returning: Variant()");
	EXPECT_EQ(cap.last().message, "Couldn't find the given section \"s\" and key \"nope\", and no default was given.");

	struct Case {
		void (*call)(ConfigFile *);
		const char *message;
	};
	const Case cases[] = {
		{ [](ConfigFile *c) { c->get_section_keys("x"); }, "Cannot get keys from nonexistent section \"x\"." },
		{ [](ConfigFile *c) { c->erase_section("x"); }, "Cannot erase nonexistent section \"x\"." },
		{ [](ConfigFile *c) { c->erase_section_key("x", "k"); }, "Cannot erase key \"k\" from nonexistent section \"x\"." },
		{ [](ConfigFile *c) { c->erase_section_key("s", "z"); }, "Cannot erase nonexistent key \"z\" from section \"s\"." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.message);
		cap.clear();
		c.call(cf.ptr());
		EXPECT_TRUE(cap.has_report(c.message));
	}
	EXPECT_EQ(cf->get_value("s", "k"), Variant(1));

	cf->erase_section_key("s", "k");
	EXPECT_FALSE(cf->has_section("s"));
}

TEST_F(ConfigFileTest, ParseCommentsMultilineAndMerging) {
	Ref<ConfigFile> cf;
	cf.instantiate();
	cf->set_value("keep", "old", 1);
	cf->set_value("s", "a", 1);
	ASSERT_EQ(cf->parse("; comment\n[s]\n; another\na=[1,\n2]\nb=\"x\"\n"), OK);
	EXPECT_EQ(cf->get_value("keep", "old"), Variant(1));
	const Array a = cf->get_value("s", "a");
	ASSERT_EQ(a.size(), 2);
	EXPECT_EQ(a[1], Variant(2));
	EXPECT_EQ(cf->get_value("s", "b"), Variant("x"));

	// A null value read from text erases.
	ASSERT_EQ(cf->parse("[s]\nb=null\n"), OK);
	EXPECT_FALSE(cf->has_section_key("s", "b"));
}

TEST_F(ConfigFileTest, ParseErrorReportsZeroBasedLine) {
	Ref<ConfigFile> cf;
	cf.instantiate();
	ErrorCapture cap;
	const Error err = cf->parse("a=1\nb=2\nc=@@@\nd=4\n");
	EXPECT_NE(err, OK);
	ASSERT_FALSE(cap.empty());
	const std::string msg = cap.last().message.empty() ? cap.last().error : cap.last().message;
	EXPECT_EQ(msg.rfind("ConfigFile parse error at <string>:2: ", 0), 0u) << msg;
	EXPECT_EQ(msg.back(), '.');
	// Keys before the error stay.
	EXPECT_EQ(cf->get_value("", "b"), Variant(2));
	EXPECT_FALSE(cf->has_section_key("", "d"));
}

TEST_F(ConfigFileTest, EmptyKeyIsNotReadBack) {
	Ref<ConfigFile> cf;
	cf.instantiate();
	cf->set_value("s", "", 1);
	const String text = cf->encode_to_text();
	EXPECT_EQ(u8(text), "[s]\n\n=1\n");
	Ref<ConfigFile> back;
	back.instantiate();
	EXPECT_EQ(back->parse(text), OK);
	EXPECT_FALSE(back->has_section_key("s", ""));
}

TEST_F(ConfigFileTest, LoadMissingFileKeepsContent) {
	Ref<ConfigFile> cf;
	cf.instantiate();
	cf->set_value("s", "k", 1);
	ErrorCapture cap;
	EXPECT_NE(cf->load("/tmp/vorel_no_such_dir/none.cfg"), OK);
	EXPECT_TRUE(cap.empty());
	EXPECT_EQ(cf->get_value("s", "k"), Variant(1));
}

TEST_F(ConfigFileTest, SaveAndLoadValues) {
	Ref<ConfigFile> cf;
	cf.instantiate();
	cf->set_value("", "top", true);
	cf->set_value("v", "vec", Vector3(1, 2.5, -3));
	cf->set_value("v", "str", String::utf8("é \"q\"\nline"));
	Dictionary d;
	d["k"] = 1;
	cf->set_value("v", "dict", d);
	ASSERT_EQ(cf->save(path), OK);

	Ref<ConfigFile> back;
	back.instantiate();
	back->set_value("other", "x", 1);
	ASSERT_EQ(back->load(path), OK);
	EXPECT_EQ(back->get_value("", "top"), Variant(true));
	EXPECT_EQ(back->get_value("v", "vec"), Variant(Vector3(1, 2.5, -3)));
	EXPECT_EQ(back->get_value("v", "str"), Variant(String::utf8("é \"q\"\nline")));
	EXPECT_EQ(Dictionary(back->get_value("v", "dict"))["k"], Variant(1));
	EXPECT_EQ(back->get_value("other", "x"), Variant(1));
	EXPECT_EQ(back->encode_to_text().length() > 0, true);
	EXPECT_EQ(u8(FileAccess::get_file_as_string(path)), u8(cf->encode_to_text()));
}

TEST_F(ConfigFileTest, EncryptedRoundTrip) {
	Ref<ConfigFile> cf;
	cf.instantiate();
	cf->set_value("s", "k", String("secret"));
	Vector<uint8_t> key;
	key.resize(32);
	for (int i = 0; i < 32; i++) {
		key.write[i] = uint8_t(i * 7);
	}
	ASSERT_EQ(cf->save_encrypted(path, key), OK);
	EXPECT_EQ(u8(FileAccess::get_file_as_string(path)).find("secret"), std::string::npos);

	Ref<ConfigFile> back;
	back.instantiate();
	ASSERT_EQ(back->load_encrypted(path, key), OK);
	EXPECT_EQ(back->get_value("s", "k"), Variant("secret"));

	ASSERT_EQ(cf->save_encrypted_pass(path, "pw"), OK);
	Ref<ConfigFile> by_pass;
	by_pass.instantiate();
	ASSERT_EQ(by_pass->load_encrypted_pass(path, "pw"), OK);
	EXPECT_EQ(by_pass->get_value("s", "k"), Variant("secret"));

	ErrorCapture cap;
	Ref<ConfigFile> wrong;
	wrong.instantiate();
	EXPECT_NE(wrong->load_encrypted_pass(path, "other"), OK);
	EXPECT_FALSE(wrong->has_section("s"));
}

TEST_F(ConfigFileTest, HostileTextNeverCrashes) {
	const char *texts[] = { "[", "[abc", "a=", "a=[", "a=[1,", "a={\"k\":", "\"unterminated", "a=Vector2(1,", "=", "a=\"\\" };
	for (const char *t : texts) {
		SCOPED_TRACE(t);
		Ref<ConfigFile> cf;
		cf.instantiate();
		ErrorCapture cap;
		cf->parse(String::utf8(t));
	}
	String deep = "a=";
	for (int i = 0; i < 100000; i++) {
		deep += "[";
	}
	Ref<ConfigFile> cf;
	cf.instantiate();
	ErrorCapture cap;
	EXPECT_NE(cf->parse(deep), OK);
}

} // namespace
