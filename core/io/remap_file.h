#pragma once

// Reading of ".remap" and ".import" files: "[section]" tags and
// "key = value" assignments in the variant text syntax.

#include "core/io/file_access.h"
#include "core/variant/variant_parser.h"

namespace remap_file {

// Hands each entry to p_entry(tag name, key, value) in file order: a tag
// with an empty key, an assignment with an empty tag name. Stops when
// p_entry returns false or the file ends (OK); on a syntax error returns it
// with the line and the parser's message.
template <typename F>
Error scan(const Ref<FileAccess> &p_file, int &r_line, String &r_error_text, F p_entry) {
	VariantParser::StreamFile stream;
	stream.file = p_file;
	r_line = 0;
	while (true) {
		String assign;
		Variant value;
		VariantParser::Tag next_tag;
		const Error err = VariantParser::parse_tag_assign_eof(&stream, r_line, r_error_text, next_tag, assign, value, nullptr, true);
		if (err == ERR_FILE_EOF) {
			return OK;
		}
		if (err != OK) {
			return err;
		}
		if (!p_entry(next_tag.name, assign, value)) {
			return OK;
		}
	}
}

} // namespace remap_file
