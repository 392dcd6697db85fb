#include "core/io/translation_loader_po.h"

#include "core/io/file_access.h"
#include "core/string/translation.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

#include <string>

using namespace io_test;

namespace {

const char *HEADER = "msgid \"\"\n"
					 "msgstr \"\"\n"
					 "\"Language: fr\\n\"\n"
					 "\"Plural-Forms: nplurals=2; plural=(n > 1);\\n\"\n\n";

class TranslationLoaderPOTest : public ScratchTest {
protected:
	Ref<TranslationLoaderPO> loader;

	void SetUp() override {
		ScratchTest::SetUp();
		loader.instantiate();
	}

	Ref<Translation> load(const std::string &p_text, const char *p_name = "t.po", Error *r_error = nullptr) {
		write_file(path(p_name), bytes(p_text));
		return loader->load(path(p_name), "", r_error);
	}
};

struct MoMessage {
	std::string id;
	std::string str;
};

// A little-endian MO file with the messages in order.
std::string mo_file(const std::vector<MoMessage> &p_messages, uint16_t p_major = 0) {
	auto u32 = [](std::string &s, uint32_t v) {
		for (int i = 0; i < 4; i++) {
			s.push_back(char((v >> (8 * i)) & 0xFF));
		}
	};
	const uint32_t n = (uint32_t)p_messages.size();
	const uint32_t ids_at = 28;
	const uint32_t strs_at = ids_at + n * 8;
	uint32_t data_at = strs_at + n * 8;
	std::string head;
	u32(head, 0x950412de);
	head.push_back(char(p_major & 0xFF));
	head.push_back(char(p_major >> 8));
	head.push_back(0);
	head.push_back(0);
	u32(head, n);
	u32(head, ids_at);
	u32(head, strs_at);
	u32(head, 0);
	u32(head, 0);
	std::string ids, strs, data;
	for (const MoMessage &m : p_messages) {
		u32(ids, (uint32_t)m.id.size());
		u32(ids, data_at + (uint32_t)data.size());
		data += m.id;
		data.push_back(0);
	}
	for (const MoMessage &m : p_messages) {
		u32(strs, (uint32_t)m.str.size());
		u32(strs, data_at + (uint32_t)data.size());
		data += m.str;
		data.push_back(0);
	}
	return head + ids + strs + data;
}

} // namespace

TEST_F(TranslationLoaderPOTest, HeaderMessagesContextsAndPlurals) {
	const std::string po = std::string(HEADER) +
			"msgid \"Hello\"\n"
			"msgstr \"Bonjour\"\n\n"
			"msgctxt \"menu\"\n"
			"msgid \"File\"\n"
			"msgstr \"Fichier\"\n\n"
			"msgid \"Open\"\n"
			"msgstr \"Ouvrir\"\n\n"
			"#, fuzzy\n"
			"msgid \"Draft\"\n"
			"msgstr \"Brouillon\"\n\n"
			"msgid \"\"\n"
			"\"Multi \"\n"
			"\"line\"\n"
			"msgstr \"Multi \\\"ligne\\\" \\\\\"\n\n"
			"msgid \"apple\"\n"
			"msgid_plural \"apples\"\n"
			"msgstr[0] \"pomme\"\n"
			"msgstr[1] \"pommes\"\n";
	Error err = FAILED;
	Ref<Translation> t = load(po, "t.po", &err);
	ASSERT_EQ(err, OK);
	ASSERT_TRUE(t.is_valid());
	EXPECT_EQ(u8(t->get_locale()), "fr");
	EXPECT_EQ(t->get_nplurals(), 2);
	EXPECT_EQ(u8(t->get_message("Hello")), "Bonjour");
	EXPECT_EQ(u8(t->get_message("File", "menu")), "Fichier");
	EXPECT_EQ(u8(t->get_message("File")), "");
	EXPECT_EQ(u8(t->get_message("Open")), "Ouvrir");
	EXPECT_EQ(u8(t->get_message("Draft")), "");
	EXPECT_EQ(u8(t->get_message("Multi line")), "Multi \"ligne\" \\");
	EXPECT_EQ(u8(t->get_plural_message("apple", "apples", 1)), "pomme");
	EXPECT_EQ(u8(t->get_plural_message("apple", "apples", 5)), "pommes");
	EXPECT_EQ(loader->get_resource_type("x/y.PO"), "Translation");
	EXPECT_EQ(loader->get_resource_type("x/y.txt"), "");
}

TEST_F(TranslationLoaderPOTest, BrokenCataloguesAreRefused) {
	struct Case {
		const char *name;
		std::string text;
		const char *message_start;
	};
	const Case cases[] = {
		{ "no header", "msgid \"a\"\nmsgstr \"b\"\n", "No config found in file" },
		{ "msgctxt first", "msgctxt \"c\"\nmsgid \"a\"\nmsgstr \"b\"\n", "Unexpected 'msgctxt'" },
		{ "plural without rule", "msgid \"\"\nmsgstr \"Language: fr\\n\"\n\nmsgid \"a\"\nmsgid_plural \"b\"\n", "PO file uses 'msgid_plural'" },
		{ "too few plural forms", std::string(HEADER) + "msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[0] \"x\"\n\nmsgid \"c\"\nmsgstr \"d\"\n", "Number of 'msgstr[]'" },
		{ "too few plural forms at the end", std::string(HEADER) + "msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[0] \"x\"\n", "Unexpected EOF" },
		{ "too many plural forms", std::string(HEADER) + "msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[0] \"x\"\nmsgstr[1] \"y\"\nmsgstr[2] \"z\"\n", "Unexpected plural form" },
		{ "no closing quote", std::string(HEADER) + "msgid \"a\nmsgstr \"b\"\n", "Expected '\"' at end of message" },
		{ "garbage line", std::string(HEADER) + "hello\n", "Invalid line 'hello'" },
		{ "msgstr first", "msgstr \"b\"\n", "Unexpected 'msgstr'" },
		{ "big-endian MO", std::string("\x95\x04\x12\xde\0\0\0\0", 8), "Invalid line" },
	};
	for (const Case &c : cases) {
		ErrorCapture capture;
		Error err = OK;
		EXPECT_TRUE(load(c.text, "bad.po", &err).is_null()) << c.name;
		EXPECT_EQ(err, ERR_FILE_CORRUPT) << c.name;
		EXPECT_EQ(capture.last().message.rfind(c.message_start, 0), 0u) << c.name << ": " << capture.last().message;
	}
}

TEST_F(TranslationLoaderPOTest, MoFiles) {
	const std::string mo = mo_file({
			{ "", "Language: de\nPlural-Forms: nplurals=2; plural=(n != 1);" },
			{ "Hello", "Hallo" },
			{ std::string("menu\x04" "File"), "Datei" },
			{ std::string("apple\0apples", 12), std::string("Apfel\0Äpfel", 12) },
	});
	Error err = FAILED;
	Ref<Translation> t = load(mo, "t.mo", &err);
	ASSERT_EQ(err, OK);
	ASSERT_TRUE(t.is_valid());
	EXPECT_EQ(u8(t->get_locale()), "de");
	EXPECT_EQ(t->get_nplurals(), 2);
	EXPECT_EQ(u8(t->get_message("Hello")), "Hallo");
	EXPECT_EQ(u8(t->get_message("File", "menu")), "Datei");
	EXPECT_EQ(u8(t->get_plural_message("apple", "apples", 2)), "Äpfel");

	ErrorCapture capture;
	EXPECT_TRUE(load(mo_file({ { "", "Language: de" } }, 2), "v.mo", &err).is_null());
	EXPECT_EQ(capture.last().message.rfind("Unsupported MO file", 0), 0u);

	// Damaged tables and strings fail cleanly.
	std::string huge_count = mo;
	huge_count[8] = huge_count[9] = huge_count[10] = char(0xFF);
	std::string bad_offset = mo;
	bad_offset[28 + 8 + 4] = char(0xFF);
	bad_offset[28 + 8 + 7] = char(0x7F);
	for (const std::string &bad : { huge_count, bad_offset, mo.substr(0, 40) }) {
		err = OK;
		EXPECT_TRUE(load(bad, "d.mo", &err).is_null());
		EXPECT_EQ(err, ERR_FILE_CORRUPT);
	}
}
