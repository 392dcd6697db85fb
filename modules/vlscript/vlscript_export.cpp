#include "modules/vlscript/vlscript_export.h"

#include "modules/vlscript/vlscript_tokenizer_buffer.h"

#include "core/io/file_access.h"

bool VLScriptExport::convert_file(const String &p_path, int p_mode, String &r_new_path, Vector<uint8_t> &r_bytes) {
	if (p_path.get_extension() != "vl" || p_mode == MODE_SCRIPT_TEXT) {
		return false;
	}
	Vector<uint8_t> file = FileAccess::get_file_as_bytes(p_path);
	if (file.is_empty()) {
		return false;
	}
	String source;
	source.append_utf8((const char *)file.ptr(), file.size());
	const VLScriptTokenizerBuffer::CompressMode compress_mode = p_mode == MODE_SCRIPT_BINARY_TOKENS_COMPRESSED ? VLScriptTokenizerBuffer::COMPRESS_ZSTD : VLScriptTokenizerBuffer::COMPRESS_NONE;
	Vector<uint8_t> tokens = VLScriptTokenizerBuffer::parse_code_string(source, compress_mode);
	if (tokens.is_empty()) {
		return false;
	}
	r_new_path = p_path.get_basename() + ".vlc";
	r_bytes = tokens;
	return true;
}
