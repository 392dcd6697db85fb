#include "core/io/xml_parser.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

using namespace io_test;

namespace {

Ref<XMLParser> parser_for(const std::string &p_text) {
	Ref<XMLParser> p;
	p.instantiate();
	EXPECT_EQ(p->open_buffer(bytes(p_text)), OK);
	return p;
}

// "type:name" of every node up to the end.
std::vector<std::string> nodes(const std::string &p_text) {
	Ref<XMLParser> p = parser_for(p_text);
	std::vector<std::string> out;
	for (int guard = 0; guard < 1000 && p->read() == OK; guard++) {
		const bool text = p->get_node_type() == XMLParser::NODE_TEXT;
		out.push_back(std::to_string(p->get_node_type()) + ":" + u8(text ? p->get_node_data() : p->get_node_name()));
	}
	return out;
}

} // namespace

TEST(XMLParser, NodeKinds) {
	EXPECT_EQ(nodes("<?xml version=\"1.0\"?><a x=\"1\">hi &lt;there&gt;</a><!-- c > d --><![CDATA[&lt;x]]><b/>\n"),
			(std::vector<std::string>{ "6:?xml version=\"1.0\"?", "1:a", "3:hi <there>", "2:a", "4: c > d ", "5:&lt;x", "1:b" }));
	// Two bytes of white space are dropped, three make a text node.
	EXPECT_EQ(nodes("<a>  </a><b>   </b>\n"), (std::vector<std::string>{ "1:a", "2:a", "1:b", "3:   ", "2:b" }));
	// A declaration with an internal subset is one comment node.
	EXPECT_EQ(nodes("<!DOCTYPE x [<!ENTITY a \"b\">]><r/>\n"), (std::vector<std::string>{ "4:DOCTYPE x [<!ENTITY a \"b\">]", "1:r" }));
}

TEST(XMLParser, Attributes) {
	Ref<XMLParser> p = parser_for("<e a='1' b=\"x &amp; y\" c=d e=\"5\"/>\n");
	ASSERT_EQ(p->read(), OK);
	EXPECT_EQ(p->get_node_name(), "e");
	EXPECT_TRUE(p->is_empty());
	ASSERT_EQ(p->get_attribute_count(), 3);
	EXPECT_EQ(p->get_attribute_value(0), "1");
	EXPECT_EQ(p->get_named_attribute_value("b"), "x & y");
	// An unquoted value takes the next quoted one, which is not reported.
	EXPECT_EQ(p->get_attribute_name(2), "c");
	EXPECT_EQ(p->get_attribute_value(2), "5");
	EXPECT_FALSE(p->has_attribute("e"));
	ErrorCapture cap;
	EXPECT_EQ(p->get_named_attribute_value("zz"), "");
	EXPECT_EQ(cap.last().message, "Attribute not found: 'zz'.");
	EXPECT_EQ(p->get_named_attribute_value_safe("zz"), "");
	EXPECT_EQ(p->get_attribute_name(7), "");
	EXPECT_EQ(p->get_node_data(), "");
}

TEST(XMLParser, LinesSeekAndSkip) {
	const std::string text = "<r>\n<a><b>t</b>\n</a><c/>\n<!--\n-->\n</r>\n";
	Ref<XMLParser> p = parser_for(text);
	ASSERT_EQ(p->read(), OK); // r
	ASSERT_EQ(p->read(), OK); // a (after the short white space)
	EXPECT_EQ(p->get_node_name(), "a");
	const uint64_t a_offset = p->get_node_offset();
	p->skip_section();
	EXPECT_EQ(p->get_node_type(), XMLParser::NODE_ELEMENT_END);
	EXPECT_EQ(p->get_node_name(), "a");
	ASSERT_EQ(p->read(), OK);
	EXPECT_EQ(p->get_node_name(), "c");
	EXPECT_EQ(p->get_current_line(), 2);
	while (p->read() == OK) {
	}
	EXPECT_EQ(p->get_current_line(), 5);

	EXPECT_EQ(p->seek(a_offset), OK);
	EXPECT_EQ(p->get_node_name(), "a");
	ErrorCapture cap;
	EXPECT_EQ(p->seek(text.size()), ERR_FILE_EOF);
}

TEST(XMLParser, EndOfTextAndOpening) {
	// One byte after the last node is never parsed.
	Ref<XMLParser> p = parser_for("<a/>x");
	EXPECT_EQ(p->read(), OK);
	EXPECT_EQ(p->read(), ERR_FILE_EOF);

	Ref<XMLParser> empty;
	empty.instantiate();
	EXPECT_EQ(empty->read(), ERR_FILE_EOF);
	ErrorCapture cap;
	EXPECT_EQ(empty->open_buffer(Vector<uint8_t>()), ERR_INVALID_DATA);
	EXPECT_EQ(empty->seek(0), ERR_FILE_EOF);
	EXPECT_NE(empty->open("/nonexistent/x.xml"), OK);
	EXPECT_EQ(cap.last().message, "Cannot open file '/nonexistent/x.xml'.");

	// Unterminated constructs stop at the end of the text.
	for (const char *t : { "<!-- open", "<![CDATA[abc", "<![CDATA", "<a b='x", "<a b", "</a", "<?x", "<!DOCTYPE <<", "<" }) {
		std::vector<std::string> n = nodes(std::string(t) + " ");
		EXPECT_LE(n.size(), 2u) << t;
	}
}

class XMLParserFileTest : public ScratchTest {};

TEST_F(XMLParserFileTest, OpenFile) {
	write_file(path("a.xml"), bytes("<a k=\"v\"/>\n"));
	write_file(path("empty.xml"), Vector<uint8_t>());
	Ref<XMLParser> p;
	p.instantiate();
	ASSERT_EQ(p->open(path("a.xml")), OK);
	ASSERT_EQ(p->read(), OK);
	EXPECT_EQ(p->get_named_attribute_value("k"), "v");
	ErrorCapture cap;
	EXPECT_EQ(p->open(path("empty.xml")), ERR_FILE_CORRUPT);
	p->close();
	EXPECT_EQ(p->read(), ERR_FILE_EOF);
	EXPECT_EQ(p->get_node_type(), XMLParser::NODE_NONE);
}
