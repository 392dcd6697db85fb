#include "core/io/plist.h"

#include "core/os/time.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

using namespace io_test;

namespace {

std::string wrap(const std::string &p_body) {
	return "<?xml version=\"1.0\"?>\n<!DOCTYPE plist>\n<plist version=\"1.0\">\n" + p_body + "</plist>\n";
}

// Builds a binary property list from object bodies (object n at index n).
std::string bplist(const std::vector<std::string> &p_objects, uint64_t p_top = 0, uint8_t p_ref_size = 1, int64_t p_count = -1) {
	std::string out = "bplist00";
	std::vector<uint64_t> offsets;
	for (const std::string &o : p_objects) {
		offsets.push_back(out.size());
		out += o;
	}
	const uint64_t table = out.size();
	for (uint64_t o : offsets) {
		out += char(o >> 8);
		out += char(o & 0xFF);
	}
	std::string trailer(6, '\0');
	trailer += char(2); // offset size
	trailer += char(p_ref_size);
	auto be64 = [&](uint64_t v) {
		for (int i = 7; i >= 0; i--) {
			trailer += char((v >> (i * 8)) & 0xFF);
		}
	};
	be64(p_count < 0 ? p_objects.size() : (uint64_t)p_count);
	be64(p_top);
	be64(table);
	return out + trailer;
}

class PListTest : public ScratchTest {
protected:
	Ref<PList> load_bytes(const std::string &p_bytes, bool p_expect_ok) {
		write_file(path("p.plist"), bytes(p_bytes));
		Ref<PList> pl;
		pl.instantiate();
		EXPECT_EQ(pl->load_file(path("p.plist")), p_expect_ok);
		return pl;
	}
};

} // namespace

TEST(PList, XmlReadValues) {
	Ref<PList> pl;
	pl.instantiate();
	String err;
	ASSERT_TRUE(pl->load_string(str(wrap("<dict>\n\t<key>name</key>\n\t<string> A &amp; B </string>\n\t<key>n</key><integer>-42</integer>\n\t<key>r</key><real>1.5</real>\n"
											   "\t<key>t</key><true/>\n\t<key>f</key><false/>\n\t<key>d</key><data>AQID</data>\n\t<key>when</key><date>2001-01-02T00:00:00Z</date>\n"
											   "\t<key>list</key><array><string>x</string><integer>1</integer></array>\n</dict>\n")),
			err))
			<< u8(err);
	Dictionary d = pl->get_root()->get_value();
	EXPECT_EQ(String(d["name"]), " A & B ");
	EXPECT_EQ(int64_t(d["n"]), -42);
	EXPECT_EQ(double(d["r"]), 1.5);
	EXPECT_EQ(bool(d["t"]), true);
	EXPECT_EQ(bool(d["f"]), false);
	PackedByteArray data = d["d"];
	EXPECT_EQ(data.size(), 3);
	EXPECT_EQ(data[2], 3);
	EXPECT_EQ(String(d["when"]), "2001-01-02T00:00:00Z");
	EXPECT_EQ(pl->get_root()->data_dict["when"]->data_real, 86400.0);
	Array list = d["list"];
	EXPECT_EQ(list.size(), 2);
}

TEST(PList, XmlErrors) {
	struct Case {
		std::string text;
		const char *message;
	};
	const Case cases[] = {
		{ "no tags", "Unexpected end of data. No tags found." },
		{ "<dict></dict>", "Node outside of <plist> tag." },
		{ wrap("<dict></dict><dict></dict>"), "Root node already set." },
		{ wrap("<string>x</string>"), "Can't push subnode, invalid parent type." },
		{ wrap("<dict><key>a</key><true/><key>a</key><false/></dict>"), "Can't push subnode, invalid parent type." },
		{ wrap("<dict/>"), "Invalid value type: dict." },
		{ wrap("<array></dict>"), "Mismatched </dict> tag." },
		{ wrap("<dict><string>x</str></dict>"), "Mismatched <string> and <str> token pair." },
		{ wrap("<dict><blob>x</blob></dict>"), "Invalid value type: blob." },
		{ "<plist><dict></plist>", "Unexpected end of data. Root node is not closed." },
		{ "<plist><dict><key>x", "Mismatched <key> tag." },
		{ "<plist><>", "Invalid token name." },
	};
	for (const Case &c : cases) {
		Ref<PList> pl;
		pl.instantiate();
		String err;
		EXPECT_FALSE(pl->load_string(str(c.text), err)) << c.text;
		EXPECT_EQ(u8(err), c.message) << c.text;
	}
	Ref<PList> none;
	none.instantiate();
	String err;
	EXPECT_TRUE(none->load_string("<plist></plist>", err));
	EXPECT_TRUE(none->get_root().is_null());
}

TEST(PList, TextWriterEscapesAndRoundTrips) {
	Dictionary d;
	d["a<b>"] = "x & \"y\" <z>";
	d["n"] = 7;
	Array arr;
	arr.push_back(true);
	arr.push_back(2.5);
	d["arr"] = arr;
	PackedByteArray bytes_value;
	bytes_value.push_back(0xFF);
	d["raw"] = bytes_value;

	Ref<PList> pl;
	pl.instantiate();
	pl->get_root()->push_subnode(PListNode::new_node(d), "root");
	String text = pl->save_text();
	EXPECT_TRUE(text.begins_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\""));
	EXPECT_TRUE(text.ends_with("</plist>\n\n"));
	EXPECT_NE(text.find("\t\t<key>a&lt;b&gt;</key>\n\t\t<string>x &amp; &quot;y&quot; &lt;z&gt;</string>\n"), -1) << u8(text);
	EXPECT_NE(text.find("\t\t<data>\n\t\t/w==\n\t\t</data>\n"), -1);

	Ref<PList> back;
	back.instantiate();
	String err;
	ASSERT_TRUE(back->load_string(text, err)) << u8(err);
	Dictionary again = Dictionary(back->get_root()->get_value())["root"];
	EXPECT_EQ(String(again["a<b>"]), "x & \"y\" <z>");
	EXPECT_EQ(int64_t(again["n"]), 7);
	EXPECT_EQ(double(Array(again["arr"])[1]), 2.5);
	EXPECT_EQ(PackedByteArray(again["raw"]), bytes_value);

	ErrorCapture cap;
	EXPECT_TRUE(PListNode::new_node(Callable()).is_null());
	EXPECT_EQ(cap.last().message, "Unsupported data type.");
	Ref<PListNode> s = PListNode::new_string("x");
	EXPECT_FALSE(s->push_subnode(PListNode::new_int(1)));
	EXPECT_EQ(cap.last().message, "PList: Invalid parent node type, should be DICT or ARRAY.");
}

TEST(PList, Asn1Form) {
	Ref<PList> pl;
	pl.instantiate();
	Ref<PListNode> root = pl->get_root();
	root->push_subnode(PListNode::new_bool(true), "k");
	root->push_subnode(PListNode::new_int(0x1234), "i");
	PackedByteArray out = pl->save_asn1();
	const uint8_t expect[] = { 0x31, 19, 0x30, 6, 0x0C, 1, 'k', 0x01, 1, 1, 0x30, 9, 0x0C, 1, 'i', 0x02, 4, 0, 0, 0x12, 0x34 };
	ASSERT_EQ(out.size(), (int64_t)sizeof(expect));
	for (size_t i = 0; i < sizeof(expect); i++) {
		EXPECT_EQ(out[i], expect[i]) << i;
	}

	// Content of 127 bytes takes one length octet, 128 takes two.
	for (int len : { 127 - 2, 128 - 2 }) {
		Ref<PList> p;
		p.instantiate();
		p->get_root()->data_type = PListNode::PL_NODE_TYPE_ARRAY;
		p->get_root()->push_subnode(PListNode::new_string(String("x").repeat(len)));
		PackedByteArray o = p->save_asn1();
		EXPECT_EQ(o[1], len == 125 ? 127 : 0x82) << len;
	}

	ErrorCapture cap;
	root->push_subnode(PListNode::new_data("AA=="), "d");
	EXPECT_TRUE(pl->save_asn1().is_empty());
	Ref<PList> empty;
	empty.instantiate();
	String err;
	empty->load_string("<plist></plist>", err);
	EXPECT_TRUE(empty->save_asn1().is_empty());
	EXPECT_EQ(cap.last().message, "PList: Invalid PList, no root node.");
	EXPECT_EQ(empty->save_text(), "");
}

TEST_F(PListTest, BinaryRead) {
	// 0: dict {1: 2, 3: 4}; 1 "a"; 2 int 300; 3 "b"; 4 array [5, 6, 7, 8]
	const std::vector<std::string> objects = {
		std::string("\xD2\x01\x03\x02\x04", 5),
		std::string("\x51" "a", 2),
		std::string("\x11\x01\x2C", 3),
		std::string("\x51" "b", 2),
		std::string("\xA4\x05\x06\x07\x08", 5),
		std::string("\x09", 1),
		std::string("\x43\x01\x02\x03", 4),
		std::string("\x62\x00\x68\x00\xE9", 5),
		std::string("\x33\x40\xF5\x18\x00\x00\x00\x00\x00", 9), // 86400.0
	};
	Ref<PList> pl = load_bytes(bplist(objects), true);
	Dictionary d = pl->get_root()->get_value();
	EXPECT_EQ(int64_t(d["a"]), 300);
	Array arr = d["b"];
	ASSERT_EQ(arr.size(), 4);
	EXPECT_EQ(bool(arr[0]), true);
	EXPECT_EQ(PackedByteArray(arr[1]).size(), 3);
	EXPECT_EQ(String(arr[2]), String::utf8("h\xC3\xA9"));
	EXPECT_EQ(String(arr[3]), "2001-01-02T00:00:00");

	// An empty ASCII string.
	Ref<PList> s = load_bytes(bplist({ std::string("\x50", 1) }), true);
	EXPECT_EQ(String(s->get_root()->get_value()), "");
}

TEST_F(PListTest, BinaryDatesBeyondTheIntegerRangeAreClamped) {
	// An array of dates: -1e87, 1e300 and NaN seconds.
	const std::vector<std::string> objects = {
		std::string("\xA3\x01\x02\x03", 4),
		std::string("\x33\xD2\x00\x16\x0B\xCB\x58\xC1\x6C", 9),
		std::string("\x33\x7E\x37\xE4\x3C\x88\x00\x75\x9C", 9),
		std::string("\x33\x7F\xF8\x00\x00\x00\x00\x00\x00", 9),
	};
	Ref<PList> pl = load_bytes(bplist(objects), true);
	const Array dates = pl->get_root()->get_value();
	ASSERT_EQ(dates.size(), 3);
	const Time *time = Time::get_singleton();
	// Seconds since 2001 saturate at the int64 limits before the 2001 epoch is added.
	EXPECT_EQ(String(dates[0]), time->get_datetime_string_from_unix_time(INT64_MIN + 978307200, false));
	EXPECT_EQ(String(dates[1]), time->get_datetime_string_from_unix_time(INT64_MAX, false));
	EXPECT_EQ(String(dates[2]), "2001-01-01T00:00:00");
}

TEST_F(PListTest, DocumentWithoutRoot) {
	// "</plist>" alone loads, with no root to read.
	Ref<PList> pl = load_bytes("</plist>", true);
	EXPECT_TRUE(pl->get_root().is_null());
}

TEST_F(PListTest, BinaryRefusals) {
	ErrorCapture cap;
	// A dictionary whose key is an integer.
	load_bytes(bplist({ std::string("\xD1\x01\x01", 3), std::string("\x10\x05", 2) }), false);
	// An array that contains itself.
	Ref<PList> loop = load_bytes(bplist({ std::string("\xA1\x00", 2) }), false);
	EXPECT_TRUE(loop->get_root().is_null());
	// Object numbers and counts past the file.
	load_bytes(bplist({ std::string("\xA1\x09", 2) }), false);
	load_bytes(bplist({ std::string("\x5F\x13\x7F\xFF\xFF\xFF", 6) }), false);
	load_bytes(bplist({ std::string("\xAF\x13\x7F\xFF\xFF\xFF", 6) }), false);
	load_bytes(bplist({ std::string("\x51" "a", 2) }, 5), false);
	load_bytes(bplist({ std::string("\x51" "a", 2) }, 0, 1, 1000000), true);
	load_bytes(bplist({ std::string("\x0F", 1) }), false);
	load_bytes(bplist({ std::string("\xF0", 1) }), false);
	load_bytes("bplist00short", false);
	std::string bad_trailer = bplist({ std::string("\x09", 1) });
	bad_trailer[bad_trailer.size() - 26] = 0;
	load_bytes(bad_trailer, false);
	EXPECT_FALSE(cap.empty());
}
